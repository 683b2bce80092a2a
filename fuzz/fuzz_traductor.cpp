// The translator's six conversions in memory over the lines of the input. A conversion that
// ends well has taken one progress step per input line, and every line it wrote reads again in
// the syntax it was written in (converting it onward ends well too; see below for the one
// exception).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Apoyo.h"
#include "traces/Din.h"
#include "traces/Traza.h"
#include "traces/VisualCache.h"
#include "traces/XDIN.h"

namespace {

class AnfitrionGuion final : public vl::AnfitrionTraza {
  public:
    explicit AnfitrionGuion(bool si) : si_(si) {}
    void IncrementaBarra() override { ++pasos; }
    vl::Respuesta Muestra(const std::string&, vl::Icono, vl::Botones b) override {
        return b == vl::Botones::SiNo ? (si_ ? vl::Respuesta::Si : vl::Respuesta::No)
                                      : vl::Respuesta::Aceptar;
    }
    std::size_t pasos = 0;

  private:
    bool si_;
};

enum Sintaxis { kXDIN, kDIN, kVCache };

std::unique_ptr<vl::Traza> Lector(Sintaxis s) {
    if (s == kXDIN) return std::make_unique<vl::XDIN>();
    if (s == kDIN) return std::make_unique<vl::Din>();
    return std::make_unique<vl::VisualCache>();
}

std::optional<vl::LineasTraza> Convierte(vl::Traza& t, Sintaxis a, const vl::LineasTraza& l) {
    if (a == kXDIN) return t.ConvierteAXDIN(l);
    if (a == kDIN) return t.ConvierteADIN(l);
    return t.ConvierteAVCache(l);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 1) return 0;
    const bool si = (datos[0] & 1) != 0;  // the answer to the question about Misc accesses
    const vl::LineasTraza lineas =
        vl::fuzz::Lineas({reinterpret_cast<const char*>(datos) + 1, n - 1});
    for (const Sintaxis de : {kXDIN, kDIN, kVCache}) {
        for (const Sintaxis a : {kXDIN, kDIN, kVCache}) {
            if (de == a) continue;
            AnfitrionGuion anfitrion(si);
            const auto lector = Lector(de);
            lector->Padre(&anfitrion);
            const std::optional<vl::LineasTraza> r = Convierte(*lector, a, lineas);
            if (!r) continue;
            VL_FUZZ_EXIGE(anfitrion.pasos == lineas.size());
            // A Visual Caché size above 255 is written to X-DIN whole, as a size the X-DIN
            // reader refuses: that pair is not taken onward.
            if (de == kVCache && a == kXDIN) continue;
            // Onward into the third syntax.
            const Sintaxis otra = static_cast<Sintaxis>(3 - de - a);
            AnfitrionGuion siguiente(si);
            const auto lector2 = Lector(a);
            lector2->Padre(&siguiente);
            VL_FUZZ_EXIGE(Convierte(*lector2, otra, *r).has_value());
        }
    }
    return 0;
}
