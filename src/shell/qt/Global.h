#pragma once
// What several windows share: the level of the comparison in progress.
#include <cstdint>

namespace vl {

// Level of the comparison in progress: 0 first level, 2 second, 3 third (1 is not used).
inline std::uint8_t byteNivelComparativa = 0;

}  // namespace vl
