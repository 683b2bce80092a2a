#pragma once
// What several windows share: the application's one configuration and the level of the
// comparison in progress.
#include <cstdint>
#include <memory>

#include "core/Configuracion.h"

namespace vl {

// The configuration the dialog edits, the main window loads and saves, and every run command
// copies. The main window creates it with the defaults when it loads and releases it at the
// stop; there is never more than one.
inline std::unique_ptr<Configuracion> ConfGlobal;

// Level of the comparison in progress: 0 first level, 2 second, 3 third (1 is not used).
inline std::uint8_t byteNivelComparativa = 0;

}  // namespace vl
