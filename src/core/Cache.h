#pragma once
// The run driver. One Cache is made for every run of a trace: it builds the chain of levels the
// run's configuration asks for, feeds it the trace one line at a time, shows how far it got in a
// progress window (through which the user may cancel), takes breakpoint snapshots and, at the
// end, completes the statistics of every level and hands the levels to a results window.
//
// The driver never touches a window itself. It reaches the desktop through AnfitrionCache (the
// host): the Qt main window is one host, AnfitrionSinVentanas (tests, benchmark) another.
//
// Lifetimes. The launcher owns the driver and keeps it alive for the whole Dorvala or
// DorvalaArchivo call. The run yields to the event loop between lines; inside that yield the
// user may close the progress window (cancel), close the trace window, open a modal dialog or
// start a whole other run with its own driver. So the driver keeps no raw pointer to anything
// a window owns across a yield: the trace window comes as a shared handle that stays valid
// after the window is gone (it then reads as empty and fails with 381), and the progress
// window as a handle owned by the driver that does nothing once the window is gone. The levels
// are owned by the driver until they are handed over; after the hand-over the results window
// owns them and keeps what it needs of the driver as DatosCache.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Configuracion.h"
#include "levels/Nivel.h"
#include "levels/Niveles.h"

namespace vl {

class Cache;
class LectorLineas;
class Entorno;
class Mensajes;

// The trace window as a run reads it: its list of lines and their selection (the breakpoints).
// The list holds whole lines. Once the user has closed the window the list reads as empty:
// ListCount() gives 0 and List(i) or Selected(i) throw vl::Error(381), as they do for any i at or
// beyond ListCount().
class FuenteTraza {
  public:
    virtual ~FuenteTraza() = default;
    virtual int ListCount() const = 0;
    // The text of line i (from 0), the bytes of the trace line. The view stays valid until the
    // next call on this object or the next yield, whichever comes first.
    virtual std::string_view List(int i) = 0;
    virtual bool Selected(int i) = 0;
    // Closes the trace window (after a failed run). Does nothing when it is already gone.
    virtual void Cierra() = 0;
};

// The progress window of one run, as the driver holds it. The handle belongs to the driver; the
// window behind it may go away during a yield (the user confirmed the cancel), after which
// every operation on the handle does nothing. Destroying the handle cuts the window's link to
// the driver: from then on the window never calls the driver.
class VentanaCarga {
  public:
    virtual ~VentanaCarga() = default;
    virtual void setTamanoNombre(int puntos) = 0;          // font size of the name label
    virtual void setNombre(const std::string& texto) = 0;  // text of the name label
    virtual std::string Caption() const = 0;
    virtual void setCaption(const std::string& texto) = 0;
    virtual void setMaximo(std::int32_t n) = 0;  // the bar's maximum (minimum is 0)
    virtual void setValor(std::int32_t n) = 0;   // the bar's value
    virtual bool EnEjecucion() const = 0;        // blnEnEjecucion; true when made
    virtual void setEnEjecucion(bool b) = 0;
    virtual void Muestra() = 0;  // shows it without blocking
    // Closes it. While EnEjecucion() is true a close asks the user whether to cancel (and may
    // be refused); the driver clears the flag first, so its own closes never ask.
    virtual void Cierra() = 0;
};

// What the driver needs of the desktop.
class AnfitrionCache {
  public:
    virtual ~AnfitrionCache() = default;
    // A new, loaded progress window for the run of `cache` (captioned "Avance de la
    // Dorvalación", flag set, not yet shown). When the user closes it while the run goes on and
    // confirms, the window calls cache.CancelarDorvalacion(), inside the run's yield.
    virtual std::unique_ptr<VentanaCarga> CreaCarga(Cache& cache) = 0;
    // Opens a results window that owns `niveles` from now on, fills it from them (the counters
    // and configuration properties; no level operation is called), captions it and shows it
    // without blocking. The levels' Padre is unset. May throw vl::Error; a window made before
    // the failure is destroyed, not left behind.
    virtual void MuestraResultados(std::unique_ptr<Niveles> niveles, const DatosCache& datos,
                                   const std::string& caption) = 0;
    virtual Mensajes& Mensajeria() = 0;
    virtual Entorno& Escritorio() = 0;  // Cede() is the run's yield
};

// How a run entry ended (the launcher of a batch stops at the first refused configuration).
enum class FinDorvalacion {
    Completada,        // a results window shows the levels
    SinInstrucciones,  // Dorvala on an empty trace window: nothing was built
    Rechazada,         // the configuration cannot be simulated; nothing opened
    LineaNoValida,     // an invalid trace line ended the run
    Cancelada,         // the user cancelled
    Fallida,           // an error ended the run (reported)
};

// How often the run yields: the clock is read every `lineasPorConsulta` run lines, and the run
// yields when `intervalo` has passed since the last yield. {1, 0} yields after every line it
// runs.
struct RitmoCesion {
    int lineasPorConsulta = 256;
    std::chrono::nanoseconds intervalo = std::chrono::milliseconds(15);
};

// Makes the level object of a placement code; nullptr for an unknown code.
using FabricaNivel = std::function<std::unique_ptr<Nivel>(std::uint8_t modoU)>;

class Cache final : public PadreNivel {
  public:
    explicit Cache(AnfitrionCache& anfitrion);
    ~Cache() override;
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // The run's configuration; copies NumNiveles, TipoC and BitsPal. Set first.
    void setConf(const Configuracion& conf);
    const Configuracion& Conf() const { return conf_; }
    // Syntax of the trace lines: 0 X-DIN, 1 DIN, 2 Visual Caché.
    void setFormato(std::uint8_t f) { formato_ = f; }
    std::uint8_t Formato() const { return formato_; }
    // The trace window a Dorvala run reads.
    void setTexto(std::shared_ptr<FuenteTraza> texto) { texto_ = std::move(texto); }
    void setActivoCortes(bool b) { activoCortes_ = b; }
    bool ActivoCortes() const { return activoCortes_; }
    // The name shown for a run of a trace window (its caption, the path of its file).
    void setNombreFichero(std::string n) { nombreFichero_ = std::move(n); }
    const std::string& NombreFichero() const { return nombreFichero_; }

    std::uint8_t BitsPal() const override { return bitsPal_; }
    std::uint8_t TipoC() const { return tipoC_; }
    std::uint8_t NumNiveles() const { return numNiveles_; }
    DatosCache Datos() const { return {bitsPal_, tipoC_, numNiveles_}; }

    // Runs the lines of the trace window, with breakpoints when ActivoCortes is on.
    FinDorvalacion Dorvala();
    // Runs the trace file strNombre from disk; lngNum (its line count) is the progress maximum.
    FinDorvalacion DorvalaArchivo(const std::string& strNombre, std::int32_t lngNum);
    // Called by the progress window, inside the run's yield, when the user confirms the cancel.
    // The run stops at its next test: before the next line, or instead of the end of run.
    void CancelarDorvalacion();
    bool Cancelado() const { return cancelado_; }
    // Trace lines handed to the levels so far (skipped and invalid lines not included).
    std::uint64_t LineasEjecutadas() const { return ejecutadas_; }

    // A snapshot of the statistics so far (lines 0 to i - 1) in a results window of its own,
    // made from copies of the levels; the run goes on untouched.
    void MuestraPuntoCorte(std::int32_t i);

    // For tests and tools: the placement factory and the yield rhythm.
    void setFabrica(FabricaNivel f) { fabrica_ = std::move(f); }
    void setRitmo(RitmoCesion r) { ritmo_ = r; }

  private:
    void ConstruyeCadena();
    void CreaNivelDe(int k);
    void AbreCarga(const std::string& nombre, std::int32_t maximo);
    void CierraCarga();
    void FinDeDorvalacion(const std::string& nombre);
    bool Comprueba();
    void MuestraFallo(int numero, const std::string& descripcion);
    void SueltaTodo();
    // What the run loops read of the driver on every line, taken once before the loop: nothing
    // changes it while the loop runs (a nested run has a driver of its own).
    struct Ruta {
        std::uint8_t formato;  // a vl::Formato
        std::uint8_t tipoC;
        Nivel* n0;
        Nivel* n1;
        // Hands an access to the first levels, by its kind, through the level interface.
        void operator()(std::uint32_t dir, std::int32_t tam, char tipo) const;
    };
    Ruta RutaActual() const;
    enum class Linea : std::uint8_t { Ejecutada, Saltada, Vacia, NoValida };
    // Parses and runs one line through acceso(dir, tam, tipo). Saltada: a line whose first byte
    // is 255, not run.
    template <class Acceso>
    Linea EjecutaLinea(std::string_view texto, std::uint8_t formato, Acceso&& acceso);
    // How the loop of a trace file ended, at its line `numero`.
    struct FinBucle {
        enum Como : std::uint8_t { Fin, NoValida, Cancelada } como = Fin;
        std::int64_t numero = 0;
    };
    template <class Acceso>
    FinBucle BucleArchivo(LectorLineas& lector, std::uint8_t formato, Acceso acceso);
    // The time-slice test after every line run: `hasta` counts down the lines until the clock is
    // read. True when it was read (and the run may have yielded, at line `linea`).
    bool TalVezCede(int& hasta, std::int64_t linea) {
        if (--hasta > 0) return false;
        hasta = ritmo_.lineasPorConsulta;
        CedeSiToca(linea);
        return true;
    }
    // Yields when the slice is over, the bar showing `linea`.
    void CedeSiToca(std::int64_t linea);

    AnfitrionCache& anfitrion_;
    FabricaNivel fabrica_;
    RitmoCesion ritmo_;

    std::unique_ptr<Niveles> niveles_;
    // Cached first levels for routing; point into niveles_, which is not released while the
    // entry runs.
    Nivel* n0_ = nullptr;
    Nivel* n1_ = nullptr;

    Configuracion conf_;
    std::shared_ptr<FuenteTraza> texto_;
    std::unique_ptr<VentanaCarga> carga_;
    std::uint8_t numNiveles_ = 1;
    std::uint8_t tipoC_ = 0;
    std::uint8_t bitsPal_ = 32;
    std::uint8_t formato_ = 0;
    bool activoCortes_ = false;
    std::string nombreFichero_;
    bool cancelado_ = false;
    std::uint64_t ejecutadas_ = 0;

    int cortes_ = 0;
    bool limiteAvisado_ = false;
    std::chrono::steady_clock::time_point ultimaCesion_{};
};

}  // namespace vl
