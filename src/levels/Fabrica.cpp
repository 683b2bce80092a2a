/*
 * Turns a placement code into a newly made, unconfigured level that the caller owns; codes above 2
 * yield null, so test the result before use.
 */
#include "levels/Fabrica.h"

#include "levels/MapeadoDirecto.h"
#include "levels/PorVias.h"
#include "levels/TotAsociativa.h"

namespace vl {

std::unique_ptr<Nivel> CreaNivel(std::uint8_t modoU) {
    switch (modoU) {
        case 0:
            return std::make_unique<MapeadoDirecto>();
        case 1:
            return std::make_unique<PorVias>();
        case 2:
            return std::make_unique<TotAsociativa>();
        default:
            return nullptr;
    }
}

}  // namespace vl
