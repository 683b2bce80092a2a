#pragma once
// Doubles for the run driver's tests: a level that records what reaches it, a trace window
// whose lines and selection a test scripts, and a bench that wires a driver to a windowless
// host with scripted messages and yield.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/AnfitrionSinVentanas.h"
#include "core/Cache.h"
#include "support/Dobles.h"

namespace vl::prueba {

// Every event of every recording level, in order: "0 R 00001000 4" for an access reaching
// level 0, "fin 0" for its end of run, "conf 0" for its Configurate. Copies prefix a '*'.
struct Bitacora {
    std::vector<std::string> eventos;
    std::vector<std::string> De(const std::string& prefijo) const;  // events starting so
};

// A level that records, counts reads/writes/fetches/misc in Cuentas, and passes every access
// on unchanged to its next level. At its end of run it passes one "W" of 4 bytes at 0xFFFF000k
// on, so that the end-of-run traffic along the links can be seen. `fallaEn` makes the n-th
// access (1-based, counting this level's accesses) throw vl::Error(6).
class NivelGrabador : public Nivel {
  public:
    explicit NivelGrabador(std::shared_ptr<Bitacora> b) : b_(std::move(b)) {}
    void Configurate() override;
    void DorvalaAcceso(std::uint32_t dir, std::int32_t lngTam, char tipo, bool blnInc) override;
    void CalculaAccesosMedios() override;
    std::unique_ptr<Nivel> Clonar() const override;

    bool copia = false;
    int fallaEn = 0;
    int accesos = 0;

  private:
    std::string Clave() const;
    std::shared_ptr<Bitacora> b_;
};

// A factory of recording levels; `fallaNivel`/`fallaEn` arm a failing access on one level.
FabricaNivel FabricaGrabadora(std::shared_ptr<Bitacora> b, int fallaNivel = -1, int fallaEn = 0);

// The trace window: whole lines, a selection, and its closing. Once closed it reads as empty
// and counts the reads that came after.
class TrazaGuion : public FuenteTraza {
  public:
    explicit TrazaGuion(std::vector<std::string> l) : lineas(std::move(l)) {}
    int ListCount() const override { return cerrada ? 0 : static_cast<int>(lineas.size()); }
    std::string_view List(int i) override;
    bool Selected(int i) override;
    void Cierra() override {
        ++cierres;
        cerrada = true;
    }

    std::vector<std::string> lineas;
    std::set<int> seleccion;
    bool cerrada = false;
    int cierres = 0;
    int lecturasCerrada = 0;  // reads made while it was closed (each threw 381)
};

// A driver wired to a windowless host with scripted messages and yield; yields after every
// line it runs.
struct BancoCache {
    MensajesGuion mensajes;
    EntornoGuion entorno;
    AnfitrionSinVentanas anfitrion{mensajes, entorno};
    std::shared_ptr<Bitacora> bitacora = std::make_shared<Bitacora>();

    std::unique_ptr<Cache> Driver(const Configuracion& c, FabricaNivel f = {});
    // A trace window run with name "traza.txt".
    FinDorvalacion Dorvala(const Configuracion& c, std::shared_ptr<TrazaGuion> t,
                           bool cortes = false);
};

// A temporary file with these lines (LF ends), removed when it goes.
class ArchivoTemporal {
  public:
    explicit ArchivoTemporal(const std::vector<std::string>& lineas);
    ~ArchivoTemporal();
    const std::string& Ruta() const { return ruta_; }

  private:
    std::string ruta_;
};

}  // namespace vl::prueba
