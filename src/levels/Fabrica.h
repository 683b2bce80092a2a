#pragma once
// Makes the level object of a placement code: 0 direct mapped, 1 set associative, 2 fully
// associative. A code it does not know gives no level.
#include <cstdint>
#include <memory>

#include "levels/Nivel.h"

namespace vl {

std::unique_ptr<Nivel> CreaNivel(std::uint8_t modoU);

}  // namespace vl
