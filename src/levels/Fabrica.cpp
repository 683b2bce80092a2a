#include "levels/Fabrica.h"

#include "levels/MapeadoDirecto.h"

namespace vl {

std::unique_ptr<Nivel> CreaNivel(std::uint8_t modoU) {
    switch (modoU) {
        case 0:
            return std::make_unique<MapeadoDirecto>();
        default:
            return nullptr;
    }
}

}  // namespace vl
