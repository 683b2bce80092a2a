// main() of the window tests: a QApplication on the offscreen platform, with the keyboard rule
// the program sets at start-up, and scripted doubles installed as the default platform services
// (a test may install its own over them).
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/Opciones.h"
#include "support/Dobles.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Option groups at the keyboard as the program has them.
    vl::opciones::TabALaElegida(app);
    vl::prueba::PlataformaGuion plataforma;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
