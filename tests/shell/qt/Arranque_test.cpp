// The start-up routine of the application: Qt's own texts come out in Spanish.
#include "shell/qt/Arranque.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

namespace vl {
namespace {

TEST(Arranque, LosTextosPropiosDeQtSalenEnEspanol) {
    ASSERT_TRUE(PreparaAplicacion(*qApp));
    struct Caso {
        const char* contexto;
        const char* ingles;
        const char* espanol;
    } casos[] = {
        {"QFileSystemModel", "Name", "Nombre"},
        {"QFileSystemModel", "Size", "Tamaño"},
        {"QFileSystemModel", "Date Modified", "Última modificación"},
        {"QFileDialog", "Detail View", "Vista detallada"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(QCoreApplication::translate(c.contexto, c.ingles).toStdString(), c.espanol)
            << c.ingles;
    QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(botones.button(QDialogButtonBox::Cancel)->text(), "Cancelar");
    EXPECT_EQ(botones.button(QDialogButtonBox::Ok)->text(), "Aceptar");
    // The other window tests run with Qt's own texts.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

}  // namespace
}  // namespace vl
