// main() of the window tests: a QApplication on the offscreen platform, and scripted doubles
// installed as the default platform services (a test may install its own over them).
#include <gtest/gtest.h>

#include <QApplication>

#include "support/Dobles.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vl::prueba::PlataformaGuion plataforma;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
