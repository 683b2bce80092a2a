#pragma once
// The desktop side of a run started from the main window: progress windows and results windows
// become child windows of the main window, messages and the yield go through the platform.
#include <memory>

#include "core/Cache.h"

namespace vl {

class frmMenu;

std::unique_ptr<AnfitrionCache> CreaAnfitrion(frmMenu& menu);

}  // namespace vl
