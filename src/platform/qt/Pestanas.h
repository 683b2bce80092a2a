#pragma once
// The page keys of a tabbed window. Qt's tab control knows Ctrl+Tab only, and inside the main
// window's work area Ctrl+Tab goes to the next child window: Ctrl+PageDown and Ctrl+PageUp are
// the keys that choose the next and the previous page, from whatever control has the focus.
class QTabWidget;
class QWidget;

namespace vl::pestanas {

// Selects the first tab after (paso 1) or before (paso -1) the current one that is visible and
// enabled. Past the last tab it goes round to the first, and past the first to the last, when
// `vuelta`; otherwise the current tab stays.
void Pasa(QTabWidget& tabs, int paso, bool vuelta);

// From now on Ctrl+PageDown and Ctrl+PageUp, keypad ones too, pressed on any control of
// `ventana` step `tabs` forwards and backwards, round. A page changes as by a click on its tab:
// the focus moves from the page left to the page shown, and the control it leaves runs its
// leave rules. The keys go before a control's own handling of PageDown and PageUp (a combo box
// would take them for its next entry); a control that claims them as its own accepts the
// ShortcutOverride event and keeps them. While a drop-down list is open the keys do nothing.
void ConTeclasDePagina(QTabWidget& tabs, QWidget& ventana);

}  // namespace vl::pestanas
