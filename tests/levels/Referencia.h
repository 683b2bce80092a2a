#pragma once
// A deliberately literal model of the levels for the differential tests: addresses, tags and
// indexes are texts of '0' and '1', record numbers come from single-precision conversions,
// the used lines are a set of text keys, and every step is taken in the order the rules give,
// with nothing precomputed. It shares no code with the engine. Counters are exact integers, and
// the engine's deliberate departures are built in (the rest of a split access is handed out,
// later pieces without bytes are not, a prefetch targets the record of its target address and
// its distance has no 8-bit limit, a write-back of sub-blocks sends one write per run of adjacent
// dirty valid sub-blocks, a fetch of sub-blocks starts at the first byte of its first sub-block
// whatever the sub-block size).
//
// New placements join by deriving from NivelRef and giving Acceso (and, for sub-block mode,
// AccesoSub), plus the few hooks below.
#include <cstdint>
#include <functional>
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
    virtual void AccesoSub(std::string& strIndice, std::string& strEtiq, std::string& strTipo,
                           std::string& strDir, int& intBytesMas, std::string strII, int& intDif,
                           int& intTamAcceso, int& intVeces, bool& blnPrimero, bool& blnUltimo,
                           bool& blnInc) = 0;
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
    int SubPorLinea() const;  // v: records per line
    // The address moved down to the first byte of its sub-block.
    std::string InicioSubBloque(const std::string& strDir) const;

    // Write-back runs of sub-blocks: Une adds a dirty record (writing a closed run first), Cierra
    // closes the open run, Termina writes what is left.
    struct Tramos {
        NivelRef* nivel;
        bool finDeEjecucion;
        std::string etiq;
        std::int64_t desde = 0;
        int largo = 0;
        bool abierto = false;
        void Une(std::int64_t r, const std::string& etiqueta);
        void Cierra() { abierto = false; }
        void Termina();
    };

    // Empties the records desde .. desde + v - 1 of every tag but t; their dirty sub-blocks are
    // written back in runs under CopyBack.
    void VaciaRegistrosSub(double desde, double v, const std::string& t);
    // The same for the records whose tag `ajena` tells apart.
    void VaciaRegistrosSub(double desde, double v,
                           const std::function<bool(const std::string&)>& ajena);

    std::int32_t CalculaDimensionMemoria();
    void CalculaLongitudIndiceEtiqueta(std::uint8_t& byteEt, std::uint8_t& byteInd,
                                       std::int32_t& lngTam);
};

class MapeadoDirectoRef final : public NivelRef {
  protected:
    void Acceso(std::string& strIndice, std::string& strEtiq, std::string& strTipo,
                std::string strDir, int& intTamAcc, int& intVeces, bool& blnUltimo,
                bool& blnPrimero, bool& blnInc) override;
    void AccesoSub(std::string& strIndice, std::string& strEtiq, std::string& strTipo,
                   std::string& strDir, int& intBytesMas, std::string strII, int& intDif,
                   int& intTamAcceso, int& intVeces, bool& blnPrimero, bool& blnUltimo,
                   bool& blnInc) override;
    bool PasaIncPropio() const override { return true; }

  private:
    void Prebusqueda(const std::string& strDir, double dblIndice, const std::string& strEtiq,
                     const std::string& strTipo);
    void PrebusquedaSub(const std::string& strDir, double strIndice, const std::string& strEtiq,
                        int intDif, double strII, const std::string& strTipo);
    bool FaltanSubBloques(double n, int k, const std::string& t) const;
    bool MiraDemasSubBloques_V_C(const std::string& t, int intDif, double b) const;
    bool CompletaLineaSub(double b, int intDif, const std::string& t, double n, int k, bool aplica);
    void DesalojaLineaSub(int intDif, double b, const std::string& t, double n,
                          const std::string& strTipo, int k);
};

class PorViasRef final : public NivelRef {
  public:
    void Configurate() override;

  protected:
    void Acceso(std::string& strIndice, std::string& strEtiq, std::string& strTipo,
                std::string strDir, int& intTamAcc, int& intVeces, bool& blnUltimo,
                bool& blnPrimero, bool& blnInc) override;

    void AccesoSub(std::string& strIndice, std::string& strEtiq, std::string& strTipo,
                   std::string& strDir, int& intBytesMas, std::string strII, int& intDif,
                   int& intTamAcceso, int& intVeces, bool& blnPrimero, bool& blnUltimo,
                   bool& blnInc) override;

  private:
    // Sub-block mode.
    double PrimeroDeLinea(int w, const std::string& set, int D) const;
    bool FaltanSubBloques(double r, int n, const std::string& t) const;
    bool MiraDemasSubBloques_V_C_Vias(const std::string& strII, const std::string& t, int D,
                                      double& dblIndice, std::int32_t& lngOrden) const;
    void ActualizaOrdenUsoSub(const std::string& x, std::int32_t p, int D);
    void ActualizaOrdenInvalidacionSub(const std::string& x, std::int32_t p, int D);
    int EligeViaSub(const std::string& x, const std::string& set, int D, const std::string& t,
                    double& registro);
    void DesalojaLineaSub(int D, int via, const std::string& set, const std::string& t);
    bool CompletaLineaSub(int D, const std::string& t, const std::string& set, int k,
                          const std::string& x, int& via, const std::string& strTipo);
    void PrebusquedaSub(const std::string& strDir, const std::string& strIndice,
                        const std::string& strEtiq, int intDif, const std::string& strTipo);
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
    void AccesoSub(std::string& strIndice, std::string& strEtiq, std::string& strTipo,
                   std::string& strDir, int& intBytesMas, std::string strII, int& intDif,
                   int& intTamAcceso, int& intVeces, bool& blnPrimero, bool& blnUltimo,
                   bool& blnInc) override;
    bool SinIndice() const override { return true; }

  private:
    // Sub-block mode.
    std::int64_t EligeLineaSub(int o, const std::string& tag);
    void Desaloja(std::int64_t r, const std::string& t);
    void ActualizaOrdenUsoSub(std::int32_t p);
    void ActualizaOrdenInvalidacionSub(std::int32_t p);
    bool LineaPresente(const std::string& t) const;
    void TrataVCSub(const std::string& strTipo, const std::string& strDir, int intTamAcceso);
    void PrebusquedaSub(const std::string& strDir, const std::string& strEtiq,
                        const std::string& strTipo);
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
