#pragma once
// Groups of option buttons at the keyboard, as on the desktop: Tab and Shift+Tab into a group
// stop on its chosen option, so that a Space typed next keeps the choice as it is. Qt stops on
// the group's first option in the tab order until one of them has had the focus.
class QApplication;

namespace vl::opciones {

// From now on, in every window of `app`: the focus that Tab or Shift+Tab gives an option that is
// not chosen, in a group of exclusive options that has one chosen, goes to the chosen one.
void TabALaElegida(QApplication& app);

}  // namespace vl::opciones
