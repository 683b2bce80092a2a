#pragma once
// A deliberately literal model of the levels for the differential tests: addresses, tags and
// indexes are texts of '0' and '1', record numbers come from single-precision conversions,
// the used lines are a set of text keys, and every step is taken in the order the rules give,
// with nothing precomputed. It shares no code with the engine. Counters are exact integers, and
// the engine's deliberate departures are built in (the rest of a split access is handed out,
// later pieces without bytes are not, a prefetch targets the record of its target address).
//
// New placements join by deriving from NivelRef and giving Acceso (and, for sub-block mode,
// AccesoSub), plus the few hooks below.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "levels/Nivel.h"
#include "platform/Aleatorio.h"

namespace vl::ref {

// The bit-text routines, written out plainly.
std::string ConvierteABits(const std::string& hex);
std::string ConvierteAHexadecimal(const std::string& cuatro);
float ConvierteANumero(const std::string& bits);
std::string IncrementaIndice(const std::string& ind, int inc = 1);
std::string Long2Base(std::int32_t n, int base);
std::string NumeroABits(std::int32_t n, int bits);
std::string Hex8(std::uint32_t v);  // 8 upper-case hexadecimal digits

// One access passed on by a level, as text.
struct Trafico {
    std::string dir;
    std::int32_t tam = 0;
    std::string tipo;
    bool inc = true;
};

struct Registro {
    bool Valida = false;
    bool Modificada = false;
    double Orden = 0;
    std::string Etiqueta;
};

class NivelRef {
  public:
    virtual ~NivelRef() = default;

    PropiedadesNivel Props;
    Contadores Cuentas;
    int BitsPal = 32;                        // the driver's word size
    NivelRef* SigNivel = nullptr;            // next level, or none
    std::vector<Trafico>* Salida = nullptr;  // records every access passed on, if set
    std::vector<Registro> TablaLineas;
    std::set<std::string> Lineas;  // keys: the decimal text of each record number
    std::uint8_t BitsSub = 0;
    std::uint8_t BitsLinea = 0;
    std::unique_ptr<Aleatorio> Azar;  // random replacement draws from it

    virtual void Configurate();
    void DorvalaAcceso(const std::string& strDir, std::int32_t lngTam, std::string strTipo,
                       bool blnInc = true);
    virtual void CalculaAccesosMedios();

  protected:
    virtual void Acceso(std::string& strIndice, std::string& strEtiq, std::string& strTipo,
                        std::string strDir, int& intTamAcc, int& intVeces, bool& blnUltimo,
                        bool& blnPrimero, bool& blnInc) = 0;
    // The splitter passes the caller's flag on (direct mapped) or a fresh true (the others).
    virtual bool PasaIncPropio() const { return false; }
    // Fully associative levels have no index: the splitter passes empty texts.
    virtual bool SinIndice() const { return false; }

    void LLamaSigNivel(std::string strDir, std::string strTipo, int intTam,
                       bool blnRecortar = false);
    void LLamaSigNivelSub(std::string strDir, std::string strTipo, int intTam,
                          bool blnRecortar = false, bool blnInc = true);
    void CuentaAcceso(const std::string& t);
    void CuentaFallo(const std::string& t);
    void AnadeLinea(double n);
    double LineaBytes() const { return BitsPal / 8.0 * Props.NumPal; }
    int LineaBytes16() const;
    int BitsLin() const { return BitsPal * Props.NumPal; }
    // Tag, then the record's index as Ind digits, then zeros to 32 characters.
    std::string DireccionRegistro(const std::string& etiq, std::int64_t r) const;
    static void SumaA(std::uint64_t& c, double v);

    std::int32_t CalculaDimensionMemoria();
    void CalculaLongitudIndiceEtiqueta(std::uint8_t& byteEt, std::uint8_t& byteInd,
                                       std::int32_t& lngTam);
};

class MapeadoDirectoRef final : public NivelRef {
  protected:
    void Acceso(std::string& strIndice, std::string& strEtiq, std::string& strTipo,
                std::string strDir, int& intTamAcc, int& intVeces, bool& blnUltimo,
                bool& blnPrimero, bool& blnInc) override;
    bool PasaIncPropio() const override { return true; }

  private:
    void Prebusqueda(const std::string& strDir, double dblIndice, const std::string& strEtiq,
                     const std::string& strTipo);
};

class PorViasRef final : public NivelRef {
  public:
    void Configurate() override;

  protected:
    void Acceso(std::string& strIndice, std::string& strEtiq, std::string& strTipo,
                std::string strDir, int& intTamAcc, int& intVeces, bool& blnUltimo,
                bool& blnPrimero, bool& blnInc) override;

  private:
    double RegistroDeVia(int w, const std::string& x) const;
    bool BuscaEtiqueta(const std::string& x, const std::string& t, double& registro,
                       std::int32_t& orden) const;
    void ActualizaOrdenUso(std::int32_t p, const std::string& x);
    void ActualizaOrdenInvalidacion(std::int32_t p, const std::string& x);
    double EligeVictima(const std::string& x);
    void Llena(double v, const std::string& etiq, bool modificada, const std::string& x);
    void Prebusqueda(const std::string& strDir, const std::string& strIndice,
                     const std::string& strEtiq, const std::string& strTipo);
};

class TotAsociativaRef final : public NivelRef {
  public:
    void Configurate() override;

  protected:
    void Acceso(std::string& strIndice, std::string& strEtiq, std::string& strTipo,
                std::string strDir, int& intTamAcc, int& intVeces, bool& blnUltimo,
                bool& blnPrimero, bool& blnInc) override;
    bool SinIndice() const override { return true; }

  private:
    bool BuscaEtiqueta(const std::string& t, std::int64_t& registro, std::int32_t& orden) const;
    std::int64_t EligeLinea();
    void ActualizaOrdenUso(std::int32_t p);
    void ActualizaOrdenInvalidacion(std::int32_t p);
    void Prebusqueda(const std::string& strDir, const std::string& strEtiq,
                     const std::string& strTipo);
};

// The reference level of a placement code, or null.
std::unique_ptr<NivelRef> CreaNivelRef(std::uint8_t modoU);

}  // namespace vl::ref
