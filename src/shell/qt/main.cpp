// Vireluma: the main window and the platform services it reaches the desktop through.
#include <QApplication>

#include "platform/qt/PlataformaQt.h"
#include "shell/qt/Arranque.h"
#include "shell/qt/frmMenu.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vl::PreparaAplicacion(app);

    vl::PlataformaQt plataforma;
    plataforma.Instala();

    vl::frmMenu menu;
    menu.show();
    return app.exec();
}
