#pragma once
// A host for runs without any window: the benchmark and the tests. Progress windows are plain
// records that can be closed "as the user would"; results are kept in order of arrival.
// Messages go to the Mensajes given (by default: written to a stream, Yes/No answered No);
// the yield goes to the Entorno given (by default: nothing happens in it).
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/Cache.h"
#include "platform/Entorno.h"
#include "platform/Mensajes.h"

namespace vl {

class AnfitrionSinVentanas : public AnfitrionCache {
  public:
    // What a progress window would show.
    struct Carga {
        std::string caption, nombre;
        int tamanoNombre = 0;
        std::int32_t maximo = 0, valor = 0;
        int valoresPuestos = 0;  // how many times the driver pushed a value
        bool enEjecucion = true, mostrada = false, cerrada = false;
        Cache* cache = nullptr;  // cut when the driver lets go of its handle
    };
    struct Resultado {
        std::string caption;
        DatosCache datos;
        std::unique_ptr<Niveles> niveles;
    };

    AnfitrionSinVentanas();                               // messages to std::cerr
    explicit AnfitrionSinVentanas(std::ostream& salida);  // messages to `salida`
    AnfitrionSinVentanas(Mensajes& mensajes, Entorno& entorno);
    ~AnfitrionSinVentanas() override;

    std::unique_ptr<VentanaCarga> CreaCarga(Cache& cache) override;
    void MuestraResultados(std::unique_ptr<Niveles> niveles, const DatosCache& datos,
                           const std::string& caption) override;
    Mensajes& Mensajeria() override { return *mensajes_; }
    Entorno& Escritorio() override { return *entorno_; }

    // Closes a progress window as its close box would: while its run goes on it asks whether
    // to cancel; Yes cancels the run. Returns whether the window closed.
    bool CierraComoUsuario(Carga& c);

    std::vector<std::shared_ptr<Carga>> cargas;
    std::vector<Resultado> resultados;
    // Runs before a result is kept; may throw to stand for a results window that fails.
    std::function<void(const Resultado&)> alRecibir;

  private:
    std::unique_ptr<Mensajes> mensajesPropios_;
    std::unique_ptr<Entorno> entornoPropio_;
    Mensajes* mensajes_;
    Entorno* entorno_;
};

}  // namespace vl
