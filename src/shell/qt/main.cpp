// Vireluma: the main window and the platform services it reaches the desktop through.
#include <QApplication>

#include "platform/Servicios.h"
#include "platform/qt/DialogoArchivosQt.h"
#include "platform/qt/EntornoQt.h"
#include "platform/qt/MensajesQt.h"
#include "shell/qt/frmMenu.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vireluma");

    vl::MensajesQt mensajes;
    vl::DialogoArchivosQt dialogos;
    vl::EntornoQt entorno;
    vl::Servicios s;
    s.mensajes = &mensajes;
    s.dialogos = &dialogos;
    s.entorno = &entorno;
    vl::InstalaPlataforma(s);

    vl::frmMenu menu;
    menu.show();
    return app.exec();
}
