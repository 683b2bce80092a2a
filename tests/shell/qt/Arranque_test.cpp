// The start-up routine of the application: Qt's own texts, and what Qt's file dialog shows,
// come out in Spanish, and the windows take one proportional face, whatever the desktop.
// tests/CMakeLists.txt also runs these on a bare desktop: LANG=C and only the Liberation fonts.
#include "shell/qt/Arranque.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/qt/DialogoArchivosQt.h"
#include "platform/qt/Twips.h"
#include "shell/qt/frmMenu.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

// The other window tests run with Qt's own texts, locale and face.
class Arranque : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(PreparaAplicacion(*qApp)); }
    void TearDown() override {
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QLocale::setDefault(locale_);
        QApplication::setFont(cara_);
    }

  private:
    const QLocale locale_;
    const QFont cara_ = QApplication::font();
};

TEST_F(Arranque, LosTextosPropiosDeQtSalenEnEspanol) {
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
}

// The rows of the file dialog's detail view, as it shows them, by name.
std::map<std::string, std::vector<std::string>> Filas(QTreeView* vista) {
    std::map<std::string, std::vector<std::string>> filas;
    const QAbstractItemModel* m = vista->model();
    for (int f = 0; f < m->rowCount(vista->rootIndex()); ++f) {
        std::vector<std::string> celdas;
        for (int c = 0; c < m->columnCount(vista->rootIndex()); ++c)
            celdas.push_back(m->index(f, c, vista->rootIndex()).data().toString().toStdString());
        filas[celdas[0]] = celdas;
    }
    return filas;
}

TEST_F(Arranque, ElDialogoDeArchivosMuestraTiposTamanosYFechasEnEspanol) {
    const fs::path dir = fs::temp_directory_path() / ("vl_arranque_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "trazas");
    const fs::path traza = dir / "traza.txt";
    std::ofstream(traza).close();
    fs::resize_file(traza, 2'600'000);
    QFile f(QString::fromStdString(traza.string()));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2027, 1, 3), QTime(9, 5)),
                              QFileDevice::FileModificationTime));
    f.close();

    std::map<std::string, std::vector<std::string>> filas;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        auto* vista = d->findChild<QTreeView*>("treeView");
        // The model fills its cells from a thread of its own.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            filas = Filas(vista);
            for (const char* n : {"trazas", "traza.txt"})
                if (!filas.count(n) || filas[n].size() != 4 || filas[n][2].empty()) return false;
            return true;
        }));
        d->reject();
    });
    PeticionArchivo p;
    p.filtro = "Todos los archivos (*.*)|*.*";
    p.nombreInicial = (dir / "x").string();
    DialogoArchivosQt().Abrir(p);
    fs::remove_all(dir);

    // Name, size, type, date modified.
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas["trazas"][1], "");
    EXPECT_EQ(filas["trazas"][2], "Carpeta");
    EXPECT_EQ(filas["traza.txt"][1], "2,48 MiB");
    EXPECT_EQ(filas["traza.txt"][2], "documento de texto sencillo");
    EXPECT_EQ(filas["traza.txt"][3], "3/1/27 9:05");
}

TEST_F(Arranque, LosMenusTomanLaCaraProporcionalDeLosDialogos) {
    frmMenu menu;
    const QFontInfo cara(menu.menuBar()->font());
    EXPECT_FALSE(cara.fixedPitch());
    EXPECT_EQ(cara.family().toStdString(), twips::FuenteVentana().family().toStdString());
}

}  // namespace
}  // namespace vl
