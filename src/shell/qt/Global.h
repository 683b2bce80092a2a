#pragma once
// What several windows share: the application's one configuration.
#include <memory>

#include "core/Configuracion.h"

namespace vl {

// The configuration the dialog edits, the main window loads and saves, and every run command
// copies. The main window creates it with the defaults when it loads and releases it at the
// stop; there is never more than one.
inline std::unique_ptr<Configuracion> ConfGlobal;

}  // namespace vl
