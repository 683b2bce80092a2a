/*
 * Stands in for the windows a Cache run expects, keeping in memory what they would show. CreaCarga
 * gives the driver a handle and keeps the record behind it in `cargas`; MuestraResultados takes
 * over the finished levels. Closing, by the driver or as a user, goes through CierraComoUsuario,
 * which may ask for and pass on a cancellation.
 */
#include "core/AnfitrionSinVentanas.h"

#include <iostream>

namespace vl {

namespace {

constexpr const char* kPreguntaCancelar = "¿Desea cancelar la dorvalación?";

// Holds only a reference, so the stream must outlive the host.
class MensajesFlujo : public Mensajes {
  public:
    explicit MensajesFlujo(std::ostream& o) : o_(o) {}
    Respuesta Muestra(const std::string& texto, Icono, Botones botones) override {
        o_ << texto << '\n';
        return botones == Botones::SiNo ? Respuesta::No : Respuesta::Aceptar;
    }

  private:
    std::ostream& o_;
};

class EntornoInerte : public Entorno {
  public:
    void Cede() override {}
    void PunteroOcupado() override {}
    void PunteroNormal() override {}
    int AnchoPantallaTwips() const override { return 0; }
    int AltoPantallaTwips() const override { return 0; }
};

// The driver owns the handle, but the record is shared with the host and can still be read after
// the handle is destroyed. The destructor clears `cache`, so a later close cannot call a driver
// that may be gone.
class AsaCarga : public VentanaCarga {
  public:
    AsaCarga(AnfitrionSinVentanas& a, std::shared_ptr<AnfitrionSinVentanas::Carga> c)
        : a_(a), c_(std::move(c)) {}
    ~AsaCarga() override { c_->cache = nullptr; }

    void setTamanoNombre(int puntos) override { c_->tamanoNombre = puntos; }
    void setNombre(const std::string& t) override { c_->nombre = t; }
    std::string Caption() const override { return c_->caption; }
    void setCaption(const std::string& t) override { c_->caption = t; }
    void setMaximo(std::int32_t n) override { c_->maximo = n; }
    void setValor(std::int32_t n) override {
        c_->valor = n;
        ++c_->valoresPuestos;
    }
    bool EnEjecucion() const override { return c_->enEjecucion; }
    void setEnEjecucion(bool b) override { c_->enEjecucion = b; }
    void Muestra() override { c_->mostrada = true; }
    // Asks nothing at the end of a run, because Cache::CierraCarga turns enEjecucion off first.
    void Cierra() override { a_.CierraComoUsuario(*c_); }

  private:
    AnfitrionSinVentanas& a_;
    std::shared_ptr<AnfitrionSinVentanas::Carga> c_;
};

}  // namespace

AnfitrionSinVentanas::AnfitrionSinVentanas() : AnfitrionSinVentanas(std::cerr) {}

// The pointers are taken from the owned objects, which works because the header declares those
// members first.
AnfitrionSinVentanas::AnfitrionSinVentanas(std::ostream& salida)
    : mensajesPropios_(std::make_unique<MensajesFlujo>(salida)),
      entornoPropio_(std::make_unique<EntornoInerte>()),
      mensajes_(mensajesPropios_.get()),
      entorno_(entornoPropio_.get()) {}

// The owned pointers stay null; the caller's objects must outlive the host.
AnfitrionSinVentanas::AnfitrionSinVentanas(Mensajes& mensajes, Entorno& entorno)
    : mensajes_(&mensajes), entorno_(&entorno) {}

AnfitrionSinVentanas::~AnfitrionSinVentanas() = default;

std::unique_ptr<VentanaCarga> AnfitrionSinVentanas::CreaCarga(Cache& cache) {
    auto c = std::make_shared<Carga>();
    c->caption = "Avance de la Dorvalación";
    c->nombre = "Nombre fichero";
    c->cache = &cache;
    cargas.push_back(c);
    return std::make_unique<AsaCarga>(*this, c);
}

// A throw from alRecibir travels back into the driver's run, which then ends as Fallida.
// Breakpoint copies arrive here too: a completed run that stopped at two leaves three results, the
// final one last.
void AnfitrionSinVentanas::MuestraResultados(std::unique_ptr<Niveles> niveles,
                                             const DatosCache& datos, const std::string& caption) {
    Resultado r{caption, datos, std::move(niveles)};
    if (alRecibir) alRecibir(r);  // a throw drops r: the window it stands for is gone
    resultados.push_back(std::move(r));
}

bool AnfitrionSinVentanas::CierraComoUsuario(Carga& c) {
    if (c.cerrada) return true;
    if (c.enEjecucion) {
        if (!mensajes_->Pregunta(kPreguntaCancelar)) return false;
        c.enEjecucion = false;
        // Read after the question, as the handle may have gone meanwhile. Cancelling only sets a
        // flag; when the run stops, its own Cierra finds the record closed and returns at once.
        if (Cache* d = c.cache) {
            c.cache = nullptr;
            d->CancelarDorvalacion();
        }
    }
    c.cache = nullptr;
    c.cerrada = true;
    return true;
}

}  // namespace vl
