// The run's trace-line parser over one line in each of the three syntaxes. The line lies on a
// heap block of exactly its size, so a read past its end is a finding. The usual X-DIN line
// has a short way of its own; what it gives must be what the general reading gives.
#include <cstddef>
#include <cstdint>

#include "Apoyo.h"
#include "core/LeeInstruccion.h"

namespace {

bool Igual(const vl::Instruccion& a, const vl::Instruccion& b) {
    return a.tipo == b.tipo && a.tieneDir == b.tieneDir && a.dir == b.dir && a.tam == b.tam;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const vl::fuzz::CopiaExacta linea({reinterpret_cast<const char*>(datos), n});
    for (const vl::Formato f : {vl::Formato::XDIN, vl::Formato::DIN, vl::Formato::VisualCache}) {
        const vl::Instruccion general = vl::LeeInstruccionGeneral(linea.Vista(), f);
        const vl::Instruccion rapida = vl::LeeInstruccion(linea.Vista(), f);
        VL_FUZZ_EXIGE(Igual(general, rapida));
        if (general.tieneDir && f == vl::Formato::DIN) VL_FUZZ_EXIGE(general.tam == 4);
        (void)general.Valida();
    }
    return 0;
}
