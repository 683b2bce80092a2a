// A whole run of a fuzzed trace through the driver and the headless host, from a file as the
// trace-file list runs it or from a trace window with breakpoints. The first byte picks one of
// a few hierarchies and the syntax, the second the way of running; the rest is the trace.
// Every level of every result, breakpoint snapshots included, must count no more misses than
// accesses of each kind, and no more records used than it has.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Apoyo.h"
#include "core/AnfitrionSinVentanas.h"
#include "core/Cache.h"
#include "core/CompruebaConfiguracion.h"
#include "core/Configuracion.h"
#include "levels/Nivel.h"
#include "levels/Niveles.h"
#include "platform/Error.h"

namespace {

// The hierarchies a run may be given: small caches, so that the trace evicts.
vl::Configuracion Jerarquia(int i) {
    vl::Configuracion c;
    c.setNumNiveles(1);
    c.setTipoC(0);
    for (int k = 0; k < 4; ++k) {
        c.setTam(k, 1);
        c.setNumPal(k, 4);
        c.setNumVias(k, 2);
    }
    switch (i) {
        case 0:  // direct mapped
            break;
        case 1:  // 4-way LRU, write-through, no allocation
            c.setModoU(0, 1);
            c.setNumVias(0, 4);
            c.setTipoU(0, 1);
            c.setUbicacionE(0, 1);
            break;
        case 2:  // 2-way FIFO with prefetch
            c.setModoU(0, 1);
            c.setAlgoritmo(0, 1);
            c.setProfPreb(0, 2);
            c.setTipoPreb(0, 1);
            break;
        case 3:  // fully associative, random, sub-blocks
            c.setModoU(0, 2);
            c.setAlgoritmo(0, 2);
            c.setNumPal(0, 8);
            c.setTamSub(0, 2);
            break;
        case 4:  // split first level over a second
            c.setNumNiveles(2);
            c.setTipoC(1);
            c.setModoU(1, 1);
            c.setModoU(2, 1);
            c.setTam(2, 2);
            c.setNumPal(2, 8);
            c.setProfPreb(0, 1);
            break;
        case 5:  // three levels, sub-blocks below, narrow buses
            c.setNumNiveles(3);
            c.setModoU(2, 1);
            c.setModoU(3, 2);
            c.setTam(2, 2);
            c.setTam(3, 4);
            c.setNumPal(2, 8);
            c.setNumPal(3, 8);
            c.setTamSub(3, 4);
            c.setAncho(0, 16);
            c.setAncho(1, 8);
            c.setTipoU(1, 1);
            break;
        case 6:  // direct mapped with sub-blocks and prefetch
            c.setNumPal(0, 8);
            c.setTamSub(0, 4);
            c.setProfPreb(0, 3);
            c.setTipoPreb(0, 2);
            break;
        default:  // 8-way with sub-blocks, split, 16-bit words
            c.setTipoC(1);
            c.setBitsPal(16);
            c.setModoU(0, 1);
            c.setModoU(1, 2);
            c.setNumVias(0, 8);
            c.setNumPal(0, 8);
            c.setTamSub(0, 2);
            break;
    }
    return c;
}

class TrazaVentana : public vl::FuenteTraza {
  public:
    TrazaVentana(std::vector<std::string> lineas, unsigned cortes)
        : lineas_(std::move(lineas)), cortes_(cortes) {}
    int ListCount() const override { return static_cast<int>(lineas_.size()); }
    std::string_view List(int i) override {
        if (i < 0 || i >= ListCount()) throw vl::Error(381);
        // An exact copy: a parser that reads past the line is caught.
        actual_ = std::make_unique<vl::fuzz::CopiaExacta>(lineas_[static_cast<std::size_t>(i)]);
        return actual_->Vista();
    }
    bool Selected(int i) override { return cortes_ != 0 && i % static_cast<int>(cortes_) == 0; }
    void Cierra() override {}

  private:
    std::vector<std::string> lineas_;
    unsigned cortes_;
    std::unique_ptr<vl::fuzz::CopiaExacta> actual_;
};

void CompruebaCuentas(const vl::Niveles& niveles) {
    for (const int k : niveles.Claves()) {
        const vl::Contadores& c = niveles.Item(k).Cuentas;
        VL_FUZZ_EXIGE(c.mFallosInst <= c.mNumInst);
        VL_FUZZ_EXIGE(c.mFLecturas <= c.mNumLect);
        VL_FUZZ_EXIGE(c.mFEscrituras <= c.mNumEscr);
        VL_FUZZ_EXIGE(c.mFMisc <= c.mNumMisc);
        VL_FUZZ_EXIGE(c.mLinAcc <= c.mNumLin);
    }
}

}  // namespace

// Every hierarchy must pass the run's check, or the target would fuzz nothing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int i = 0; i < 8; ++i) VL_FUZZ_EXIGE(vl::CompruebaConfiguracion(Jerarquia(i)).empty());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 2) return 0;
    static vl::fuzz::ArchivoMemoria archivo;
    const std::string_view traza(reinterpret_cast<const char*>(datos) + 2, n - 2);

    vl::fuzz::MensajesMudos mensajes;
    mensajes.si = (datos[1] & 0x80) != 0;  // the answer to a question the run may ask
    vl::fuzz::EntornoQuieto entorno;
    vl::AnfitrionSinVentanas anfitrion(mensajes, entorno);
    vl::Cache cache(anfitrion);
    cache.setConf(Jerarquia(datos[0] & 7));
    cache.setFormato(static_cast<std::uint8_t>((datos[0] >> 3) % 3));
    cache.setRitmo({1 + (datos[1] & 0x0F), std::chrono::nanoseconds(0)});
    if ((datos[1] & 0x40) == 0) {
        archivo.Pon(traza);
        (void)cache.DorvalaArchivo(archivo.Ruta(), 0);
    } else {
        cache.setTexto(std::make_shared<TrazaVentana>(vl::fuzz::Lineas(traza), datos[1] & 0x30));
        cache.setActivoCortes(true);
        (void)cache.Dorvala();
    }
    for (const auto& r : anfitrion.resultados) CompruebaCuentas(*r.niveles);
    return 0;
}
