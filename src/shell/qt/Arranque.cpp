#include "shell/qt/Arranque.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/qt/Opciones.h"
#include "platform/qt/Twips.h"
#include "shell/qt/Iconos.h"

namespace vl {

namespace {

// Qt's Spanish catalogue. Qt 6 names the file types of its file dialogs ("Folder", "Drive",
// "Shortcut", ...) from a class the catalogue has no texts for yet; it still holds the same
// texts under the file dialog, where Qt 5 had them, and those answer for the new class.
class CatalogoQt final : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char* contexto, const char* texto, const char* desambiguacion,
                      int n) const override {
        QString t = QTranslator::translate(contexto, texto, desambiguacion, n);
        if (t.isEmpty() && qstrcmp(contexto, "QAbstractFileIconProvider") == 0)
            t = QTranslator::translate("QFileDialog", texto, desambiguacion, n);
        return t;
    }
};

}  // namespace

bool PreparaAplicacion(QApplication& app) {
    QApplication::setApplicationName("Vireluma");
    QApplication::setWindowIcon(Icono(Imagen::Chip));
    // Menus, toolbar and captions in the dialogs' own face: the desktop's sans-serif may be
    // anything, a monospace face on a minimal system. The desktop keeps its size.
    QFont cara = QApplication::font();
    cara.setFamilies({twips::FuenteVentana().family()});
    QApplication::setFont(cara);
    // Tab into a group of options stops on the chosen one, as on the desktop.
    opciones::TabALaElegida(app);
    // Every text of the program is Spanish, whatever the desktop's language: Qt's own are too,
    // and Qt's widgets take the Spanish locale (a file dialog names its file types by it, and
    // writes its sizes and dates in it). The program's own figures never go through a locale.
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    QLocale::setDefault(espanol);
    auto* qt = new CatalogoQt(&app);
    if (!qt->load(espanol, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

}  // namespace vl
