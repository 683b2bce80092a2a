// A configuration file read as the main window reads it, then the check a run makes, then,
// when the check lets it run, a short run of a fixed trace through the headless host. A file
// that fails must leave the record as it was.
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
#include "platform/Error.h"

namespace {

// A trace window with a few lines of every kind, some of them breakpoints.
class TrazaFija : public vl::FuenteTraza {
  public:
    int ListCount() const override { return static_cast<int>(kLineas.size()); }
    std::string_view List(int i) override {
        if (i < 0 || i >= ListCount()) throw vl::Error(381);
        return kLineas[static_cast<std::size_t>(i)];
    }
    bool Selected(int i) override { return i == 5 || i == 11; }
    void Cierra() override {}

  private:
    static inline const std::vector<std::string_view> kLineas{
        "I 00400000 4",  "R 10000000 4", "W 10000004 8", "I 00400004 4", "M 10000040 4",
        "R 10000020 20", "W 2000fffe 4", "I 00400008 4", "R 10000000 1", "W 10000004 4",
        "C 00000000 4",  "V 00001000 4", "N 00000008 4", "R fffffffc 8", "I 00400000 4"};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    static vl::fuzz::ArchivoMemoria archivo;
    archivo.Pon({reinterpret_cast<const char*>(datos), n});

    vl::Configuracion conf;
    const vl::Configuracion antes = conf;
    try {
        conf.CargaConfiguracion(archivo.Ruta());
    } catch (const vl::Error&) {
        VL_FUZZ_EXIGE(conf == antes);
        return 0;
    }
    if (!vl::CompruebaConfiguracion(conf).empty()) return 0;

    vl::fuzz::MensajesMudos mensajes;
    vl::fuzz::EntornoQuieto entorno;
    vl::AnfitrionSinVentanas anfitrion(mensajes, entorno);
    vl::Cache cache(anfitrion);
    cache.setConf(conf);
    cache.setFormato(0);
    cache.setTexto(std::make_shared<TrazaFija>());
    cache.setActivoCortes(true);
    (void)cache.Dorvala();
    return 0;
}
