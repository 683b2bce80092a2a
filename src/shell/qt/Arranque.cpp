#include "shell/qt/Arranque.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "shell/qt/Iconos.h"

namespace vl {

bool PreparaAplicacion(QApplication& app) {
    QApplication::setApplicationName("Vireluma");
    QApplication::setWindowIcon(Icono(Imagen::Chip));
    // Every text of the program is Spanish, whatever the desktop's language: Qt's own are too.
    auto* qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::Spanish, QLocale::Spain), "qtbase", "_",
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

}  // namespace vl
