/*
 * Drives the Qt dialogs, message boxes, pointer, unit conversions and PDF printing, and checks
 * what a user would see or find on disk. A call that opens a modal window does not return until
 * the window closes, so the tests queue an action with AlAbrirse first; that action inspects the
 * window and closes it. The printing tests need no window, since a scripted DialogoGuion hands the
 * printer its file names. Tests that write files work in a temporary folder from Carpeta and
 * delete it as their last step.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/qt/DialogoArchivosQt.h"
#include "platform/qt/EntornoQt.h"
#include "platform/qt/ImpresoraQt.h"
#include "platform/qt/MensajesQt.h"
#include "platform/qt/Twips.h"
#include "support/Dobles.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

// Returns an empty folder of this process: Carpeta("pdf") in process 412 gives vl_qt_pdf_412.
// Process ids are reused, so whatever an earlier run left under the same name is removed first.
// The caller deletes the folder.
fs::path Carpeta(const char* nombre) {
    fs::path p = fs::temp_directory_path() /
                 (std::string("vl_qt_") + nombre + "_" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Runs `accion` on the modal window that the next call opens, once it shows.
template <class W>
void AlAbrirse(std::function<void(W*)> accion) {
    // A zero timer fires only once an event loop runs, and the next loop to run is that of the
    // modal window, so this must be called before the call that opens it. The action is copied
    // into the lambda because the parameter is gone by then; what the action itself captures by
    // reference must outlive the dialog call.
    QTimer::singleShot(0, [accion] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        accion(w);
    });
}

// The classic text alternates captions and patterns between bars, and Qt wants one entry per pair.
// "Trazas|*.txt;*.din" becomes "Trazas (*.txt *.din)": the pattern goes in parentheses and the
// semicolon turns into a space. A caption that already carries its pattern does not get it twice,
// and "*.*" becomes "*", which also matches names without a dot.
TEST(DialogoArchivosQt, FiltrosClasicosAQt) {
    struct Caso {
        const char* clasico;
        QStringList qt;
    };
    const Caso casos[] = {
        {"Archivos de texto (*.txt)|*.txt|Archivos de traza DIN|*.din|Todos los archivos (*.*)|*.*",
         {"Archivos de texto (*.txt)", "Archivos de traza DIN (*.din)", "Todos los archivos (*)"}},
        {"Configuración (*.cfg)|*.cfg", {"Configuración (*.cfg)"}},
        {"Trazas|*.txt;*.din", {"Trazas (*.txt *.din)"}},
        {"Resultados (*.rst)|*.rst|", {"Resultados (*.rst)"}},  // a dangling bar adds nothing
        {"", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clasico);
        EXPECT_EQ(DialogoArchivosQt::FiltrosQt(c.clasico), c.qt);
    }
}

TEST(DialogoArchivosQt, AbrirPideArchivoExistenteYGuardarAceptaNombreNuevo) {
    const fs::path dir = Carpeta("dialogo");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before any dialog looks for it.
    std::ofstream(dir / "hay.cfg") << "x";
    const std::string nuevo = (dir / "nuevo.cfg").string();
    PeticionArchivo p{"", "Configuración (*.cfg)|*.cfg|Todos los archivos (*.*)|*.*", 2,
                      (dir / "hay.cfg").string()};
    DialogoArchivosQt d;

    AlAbrirse<QFileDialog>([&](QFileDialog* f) {
        EXPECT_EQ(f->windowTitle(), "Abrir");
        EXPECT_EQ(f->selectedNameFilter(), "Todos los archivos (*)");
        f->selectFile(QString::fromStdString(nuevo));
        // Refused: the file does not exist, and the dialog says so in a box of its own.
        bool avisado = false;
        // Queued before the accept because the warning box blocks inside it: the box's own event
        // loop runs this timer, which closes the box and lets accept return. Queued afterwards, it
        // would never get its turn.
        QTimer::singleShot(0, [&] {
            if (auto* aviso = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                avisado = true;
                aviso->done(0);
            }
        });
        // QFileDialog declares accept as protected, so it is reached by name through the
        // meta-object.
        QMetaObject::invokeMethod(f, "accept");
        EXPECT_TRUE(avisado);
        EXPECT_TRUE(f->isVisible());
        f->reject();
    });
    EXPECT_EQ(d.Abrir(p), "");

    AlAbrirse<QFileDialog>(
        [&](QFileDialog* f) { QMetaObject::invokeMethod(f, "accept"); });  // the starting name
    EXPECT_EQ(fs::path(d.Abrir(p)), dir / "hay.cfg");

    // The same name that Abrir refused is accepted for saving. The refusal created no file, so at
    // this point nuevo.cfg still does not exist.
    AlAbrirse<QFileDialog>([&](QFileDialog* f) {
        f->selectFile(QString::fromStdString(nuevo));
        QMetaObject::invokeMethod(f, "accept");
    });
    EXPECT_EQ(d.Guardar(p), nuevo);
    fs::remove_all(dir);
}

TEST(DialogoArchivosQt, LasColumnasDelDialogoDeQtMuestranSusValores) {
    // Qt's own dialog (this platform has no other): every column as wide as its caption and its
    // cells, all of them within the view.
    const fs::path dir = Carpeta("columnas");
    // A long folder name and a long file name give the name column something to grow for, and the
    // 5000 bytes give the size column a real value. These two entries are the 2 rows awaited
    // below.
    fs::create_directories(dir / "una carpeta con un nombre largo");
    std::ofstream(dir / "un archivo de configuración.cfg") << std::string(5000, 'x');
    PeticionArchivo p{"", "Todos los archivos (*.*)|*.*", 1, (dir / "x.cfg").string()};
    DialogoArchivosQt d;
    AlAbrirse<QFileDialog>([&](QFileDialog* f) {
        // The checks sit in a lambda of their own because a failed ASSERT returns from the
        // function it is in. That way the reject after it still runs; otherwise the dialog would
        // stay open and Abrir would not return.
        [&] {
            auto* vista = f->findChild<QTreeView*>("treeView");
            ASSERT_NE(vista, nullptr);
            // The file model of the dialog reads the folder in the background, so the rows arrive
            // some time after the window shows.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return vista->isVisible() && vista->model()->rowCount(vista->rootIndex()) == 2;
            }));
            // Lets the event loop run a little longer, so that layout work queued by the arrival
            // of the rows is done before the widths are read.
            QTest::qWait(20);
            // QTreeView makes sizeHintForColumn protected while its base class has it public.
            // Calling through the base pointer still reaches the tree's own version, as the method
            // is virtual.
            const QAbstractItemView* celdas = vista;
            QHeaderView* cabecera = vista->header();
            for (int c = 0; c < cabecera->count(); ++c) {
                const QString titulo = vista->model()->headerData(c, Qt::Horizontal).toString();
                SCOPED_TRACE(titulo.toStdString());
                EXPECT_FALSE(cabecera->isSectionHidden(c));
                EXPECT_GE(cabecera->sectionSize(c), cabecera->sectionSizeHint(c));
                EXPECT_GE(cabecera->sectionSize(c), celdas->sizeHintForColumn(c));
            }
            EXPECT_LE(cabecera->length(), vista->viewport()->width());
        }();
        f->reject();
    });
    EXPECT_EQ(d.Abrir(p), "");
    fs::remove_all(dir);
}

// The busy pointer is a state, not a stack: however often it was set, one Normal restores the
// default pointer, and an environment that goes while busy restores it too.
TEST(EntornoQt, PunteroPantallaYCesion) {
    {
        EntornoQt e;
        e.PunteroNormal();  // nothing to restore: Qt's stack of pointers stays untouched
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        e.PunteroOcupado();
        e.PunteroOcupado();
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        e.PunteroNormal();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // Left busy on purpose: the end of this block destroys the environment, and the check
        // after it expects the pointer to be restored.
        e.PunteroOcupado();
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    EntornoQt e;
    const QSize px = QGuiApplication::primaryScreen()->geometry().size();
    // A pixel is 15 twips, that is 1440 twips to the inch at 96 pixels to the inch: a screen 1920
    // pixels wide gives 28800.
    EXPECT_EQ(e.AnchoPantallaTwips(), px.width() * 15);
    EXPECT_EQ(e.AltoPantallaTwips(), px.height() * 15);

    // The yield runs what is pending and returns.
    bool corrido = false;
    // A queued call is only posted, even from the same thread, so the flag can turn true only if
    // Cede really handles pending events.
    QMetaObject::invokeMethod(
        qApp, [&] { corrido = true; }, Qt::QueuedConnection);
    e.Cede();
    EXPECT_TRUE(corrido);
}

// The pairs sit on both sides of the half pixel: 7/15 is 0.47 and gives 0, 8/15 is 0.53 and gives
// 1, 22/15 is 1.47 and gives 1, 23/15 is 1.53 and gives 2. Negative values round to the nearest as
// well, but only twips::Px is checked with them.
TEST(Twips, APixelesRedondeaAlMasCercano) {
    const struct {
        int twips, px;
    } casos[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {22, 1}, {23, 2}, {5475, 365}, {-8, -1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.twips);
        EXPECT_EQ(twips::Px(c.twips), c.px);
        if (c.twips >= 0) {
            EXPECT_EQ(TwipsAPixeles(c.twips), c.px);
        }
    }
    EXPECT_EQ(PixelesATwips(365), 5475);
    EXPECT_EQ(twips::Rect(120, 1320, 5070, 435), QRect(8, 88, 338, 29));
}

TEST(MensajesQt, TituloBotonesYRespuesta) {
    MensajesQt m;
    struct Caso {
        Botones botones;
        const char* pulsa;  // text of the button pressed, "" for Enter
        Respuesta respuesta;
        QStringList textos;
    };
    const Caso casos[] = {
        {Botones::Aceptar, "", Respuesta::Aceptar, {"Aceptar"}},
        {Botones::SiNo, "", Respuesta::Si, {"&Sí", "&No"}},  // Yes is the default button
        {Botones::SiNo, "&No", Respuesta::No, {"&Sí", "&No"}},
    };
    for (const auto& c : casos) {
        AlAbrirse<QMessageBox>([&](QMessageBox* caja) {
            EXPECT_EQ(caja->windowTitle(), "Vireluma");
            EXPECT_EQ(caja->text(), "¿Seguro?");
            EXPECT_EQ(caja->icon(), QMessageBox::Question);
            QStringList textos;
            for (auto* b : caja->buttons()) textos << b->text();
            // Both lists are sorted so that the order in which the box returns its buttons, which
            // may follow the desktop's style, does not count.
            textos.sort();
            QStringList esperados = c.textos;
            esperados.sort();
            EXPECT_EQ(textos, esperados);
            // An empty `pulsa` keeps the default button, so Enter is represented by a click on it;
            // real keys are sent in the next test. Labels are compared with their ampersand, since
            // text() keeps the mark of the access key.
            QPushButton* b = caja->defaultButton();
            if (*c.pulsa) {
                for (auto* x : caja->buttons())
                    if (x->text() == c.pulsa) b = qobject_cast<QPushButton*>(x);
            }
            ASSERT_NE(b, nullptr);
            b->click();
        });
        EXPECT_EQ(m.Muestra("¿Seguro?", Icono::Pregunta, c.botones), c.respuesta);
    }
}

// A box answered from the keyboard, keys sent to the widget holding the focus: S and N with or
// without Alt, Enter the default button, Escape the way out; any other letter leaves the box open
// with no button pressed.
TEST(MensajesQt, TeclasQueContestan) {
    MensajesQt m;
    struct Tecla {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod = Qt::NoModifier;
    };
    struct Caso {
        const char* nombre;
        Botones botones;
        std::vector<Tecla> teclas;  // all but the last leave the box open
        Respuesta respuesta;
    };
    const Caso casos[] = {
        {"S", Botones::SiNo, {{Qt::Key_S}}, Respuesta::Si},
        {"N", Botones::SiNo, {{Qt::Key_N}}, Respuesta::No},
        {"Alt+S", Botones::SiNo, {{Qt::Key_S, Qt::AltModifier}}, Respuesta::Si},
        {"Alt+N", Botones::SiNo, {{Qt::Key_N, Qt::AltModifier}}, Respuesta::No},
        {"Intro", Botones::SiNo, {{Qt::Key_Return}}, Respuesta::Si},
        {"Escape", Botones::SiNo, {{Qt::Key_Escape}}, Respuesta::No},
        {"otra letra, luego N",
         Botones::SiNo,
         {{Qt::Key_A}, {Qt::Key_X}, {Qt::Key_N}},
         Respuesta::No},
        {"Aceptar con Intro", Botones::Aceptar, {{Qt::Key_Return}}, Respuesta::Aceptar},
        {"Aceptar con Escape", Botones::Aceptar, {{Qt::Key_Escape}}, Respuesta::Aceptar},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Shows that the action ran. Without it, a Muestra that returned the right answer without
        // opening a box would pass.
        bool abierta = false;
        AlAbrirse<QMessageBox>([&](QMessageBox* caja) {
            abierta = true;
            // Only an active window has a focus widget, and the keys below are sent to that
            // widget.
            ASSERT_TRUE(QTest::qWaitForWindowActive(caja));
            for (std::size_t i = 0; i < c.teclas.size(); ++i) {
                QWidget* foco = QApplication::focusWidget();
                ASSERT_NE(foco, nullptr);
                ASSERT_EQ(foco->window(), caja);
                QTest::keyClick(foco, c.teclas[i].tecla, c.teclas[i].mod);
                // A key that answers closes the box or presses one of its buttons at once.
                bool contesta = !caja->isVisible() || caja->clickedButton() != nullptr;
                // A button triggered by its shortcut is first held down and clicked a moment
                // later, so right after the key the box may still be open with no clicked button.
                // isDown covers that interval.
                for (QAbstractButton* b : caja->buttons()) contesta |= b->isDown();
                // With the keys A, X, N the first two must leave the box unanswered and the third
                // must answer it.
                if (i + 1 < c.teclas.size()) {
                    EXPECT_FALSE(contesta);
                } else {
                    EXPECT_TRUE(contesta);
                    if (!contesta) caja->done(0);  // a box no key closed would wait for ever
                }
            }
        });
        EXPECT_EQ(m.Muestra("¿Desea abandonar el programa?", Icono::Pregunta, c.botones),
                  c.respuesta);
        EXPECT_TRUE(abierta);
    }
}

TEST(ImpresoraQt, ImprimeEnPdfYCancelarNoImprimeNada) {
    const fs::path dir = Carpeta("pdf");
    const std::string pdf = (dir / "informe.pdf").string();
    prueba::DialogoGuion dialogos;
    ImpresoraQt imp(dialogos, ImpresoraQt::Destino::Pdf);

    // The scripted dialog has no answers yet, which counts as a cancel. The request is still
    // recorded, and nothing may be created in the folder.
    EXPECT_FALSE(imp.Comienza());  // the PDF name is cancelled
    EXPECT_EQ(dialogos.peticionesGuardar.size(), 1u);
    EXPECT_TRUE(fs::is_empty(dir));

    dialogos.respuestasGuardar = {pdf};
    ASSERT_TRUE(imp.Comienza());
    imp.Fuente("Courier New", 12, true);
    imp.Linea("Resultados de la dorvalación");
    imp.Fuente("MS Sans Serif", 8.25, false);
    for (int i = 0; i < 200; ++i) imp.Linea("línea " + std::to_string(i));  // breaks pages
    imp.NuevaPagina();
    imp.Linea("fin");
    imp.FinDocumento();
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 1000u);
    std::ifstream f(pdf, std::ios::binary);
    std::string cabecera(4, '\0');
    f.read(cabecera.data(), 4);
    EXPECT_EQ(cabecera, "%PDF");

    // A document dropped half made leaves no file behind.
    const std::string otro = (dir / "abortado.pdf").string();
    dialogos.respuestasGuardar = {otro};
    ASSERT_TRUE(imp.Comienza());
    imp.Linea("a medias");
    imp.Aborta();
    EXPECT_FALSE(fs::exists(otro));
    EXPECT_THROW(imp.Linea("sin documento"), Error);
    fs::remove_all(dir);
}

// Pages of a PDF written by the Qt printer: its page objects are not compressed.
int PaginasPdf(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    int n = 0;
    // The line end in the pattern matters: it keeps out "/Type /Pages", the node that groups the
    // pages, which would otherwise add to the count.
    for (std::size_t p = s.find("/Type /Page\n"); p != std::string::npos;
         p = s.find("/Type /Page\n", p + 1))
        ++n;
    return n;
}

// Prints the same 150 rows whole and in pieces and expects equal page counts. If Texto moved to a
// new line, each row in pieces would take three lines instead of one, 450 in all, and the second
// document would be longer.
TEST(ImpresoraQt, LasPiezasDeUnaLineaNoAvanzanDeLinea) {
    const fs::path dir = Carpeta("piezas");
    prueba::DialogoGuion dialogos;
    ImpresoraQt imp(dialogos, ImpresoraQt::Destino::Pdf);
    ASSERT_TRUE(imp.MezclaFuentes());
    const auto imprime = [&](const std::string& nombre, bool enPiezas) {
        const std::string pdf = (dir / nombre).string();
        dialogos.respuestasGuardar = {pdf};
        // EXPECT and not ASSERT, because this lambda returns a number and ASSERT can only leave a
        // function that returns nothing.
        EXPECT_TRUE(imp.Comienza());
        for (int i = 0; i < 150; ++i) {
            if (enPiezas) {
                imp.Fuente("Courier New", 10, true);
                imp.Texto("Fila " + std::to_string(i));
                imp.Fuente("Courier New", 10, false);
                imp.Texto("  valor");
            }
            imp.Linea(" fin");
        }
        imp.FinDocumento();
        return PaginasPdf(pdf);
    };
    const int enteras = imprime("enteras.pdf", false);
    EXPECT_GT(enteras, 1);
    EXPECT_EQ(imprime("piezas.pdf", true), enteras);
    fs::remove_all(dir);
}

// The result depends on the fonts installed. Courier New may be present or replaced, and Arial is
// checked only where it is missing.
TEST(ImpresoraQt, FuentesSustitutas) {
    EXPECT_EQ(ImpresoraQt::FamiliaDisponible("Courier New") == "Courier New" ||
                  ImpresoraQt::FamiliaDisponible("Courier New") == "Liberation Mono",
              true);
    if (!QFontDatabase::hasFamily("Arial")) {
        EXPECT_EQ(ImpresoraQt::FamiliaDisponible("Arial"), "Liberation Sans");
    }
    EXPECT_EQ(ImpresoraQt::FamiliaDisponible("MS Sans Serif"), "Liberation Sans");
}

}  // namespace
}  // namespace vl
