#pragma once
// Start-up of the application, before its main window: its name and icon, its face, Tab into a
// group of options as on the desktop, and Qt's own texts (file dialogs, standard buttons) in
// Spanish, from the translations installed with Qt.
class QApplication;

namespace vl {

// Returns whether Qt's Spanish texts were found and installed.
bool PreparaAplicacion(QApplication& app);

}  // namespace vl
