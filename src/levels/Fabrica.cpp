/*
 * Turns a placement code into a new, still unconfigured level that the caller owns.
 */
#include "levels/Fabrica.h"

#include "levels/MapeadoDirecto.h"
#include "levels/Politicas.h"
#include "levels/PorVias.h"
#include "levels/TotAsociativa.h"

namespace vl {

std::unique_ptr<Nivel> CreaNivel(std::uint8_t modoU) {
    switch (UbicacionDe(modoU)) {
        case Ubicacion::MapeadoDirecto:
            return std::make_unique<MapeadoDirecto>();
        case Ubicacion::PorVias:
            return std::make_unique<PorVias>();
        case Ubicacion::TotAsociativa:
            return std::make_unique<TotAsociativa>();
        case Ubicacion::Ninguna:
            // Falls out to the null result below, which the caller has to test for.
            break;
    }
    return nullptr;
}

}  // namespace vl
