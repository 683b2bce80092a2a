// The main window driven as a user would: menu entries, toolbar clicks, scripted answers.
#include "shell/qt/frmMenu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>

#include "PruebaMenu.h"
#include "core/qt/frmCarga.h"
#include "platform/Dialogos.h"
#include "platform/Error.h"
#include "platform/Servicios.h"
#include "results/qt/frmResultados.h"
#include "shell/qt/frmLista.h"
#include "shell/qt/frmTexto.h"
#include "support/Dobles.h"

namespace vl {
namespace {

namespace fs = std::filesystem;
using prueba::CierraModal;
using prueba::MensajeMostrado;
using prueba::MenuTest;

// The list window counts in subWindowList() but not in ChildWindowCount(), so a fresh start gives
// 1 and 0. The later counts rest on the same difference.
TEST_F(MenuTest, ArrancaConLaListaLasEntradasYLosBotonesDeSuTabla) {
    EXPECT_EQ(m_->windowTitle(), "Vireluma 1.0");
    ASSERT_EQ(m_->Area()->subWindowList().size(), 1);
    EXPECT_EQ(m_->Area()->subWindowList()[0]->windowTitle(), "Archivos de traza");
    EXPECT_EQ(m_->ChildWindowCount(), 0);
    ASSERT_TRUE(m_->Conf());
    EXPECT_EQ(*m_->Conf(), Configuracion{});

    // An entry's index is its place in the menu with separators counted: in "&Archivos" places 2,
    // 4 and 8 are separators, so "&Ejecutar Dorvalación" is 3. Adding or moving an entry shifts
    // the numbers used throughout these tests.
    const std::vector<std::pair<QAction*, const char*>> entradas = {
        {m_->EntradaArchivo(0), "&Abrir"},
        {m_->EntradaArchivo(1), "&Cerrar"},
        {m_->EntradaArchivo(3), "&Ejecutar Dorvalación"},
        {m_->EntradaArchivo(5), "A&ñadir archivo"},
        {m_->EntradaArchivo(6), "&Quitar archivo(s)"},
        {m_->EntradaArchivo(7), "&Limpiar lista"},
        {m_->EntradaArchivo(9), "&Salir"},
        {m_->EntradaConf(0), "&Editar Configuración"},
        {m_->EntradaConf(1), "&Cargar Configuración"},
        {m_->EntradaConf(2), "&Salvar Configuración"},
        {m_->EntradaConf(4), "&Activar Puntos de Corte"},
        {m_->EntradaConf(5), "&Limpiar los Puntos de Corte"},
        {m_->EntradaTraza(0), "&X-DIN"},
        {m_->EntradaTraza(1), "&Din"},
        {m_->EntradaTraza(2), "&ETCH"},
        {m_->EntradaTraza(3), "&Visual Caché"},
        {m_->EntradaTraza(4), "&Pixie de 32 bits"},
        {m_->EntradaHerramientas(0), "&Comparativas"},
        {m_->EntradaHerramientas(1), "&Traductor"},
        {m_->EntradaAcerca(), "Acerca &de..."},
    };
    for (const auto& [a, texto] : entradas) EXPECT_EQ(a->text(), QString::fromUtf8(texto));
    for (int i : {2, 4, 8}) EXPECT_TRUE(m_->EntradaArchivo(i)->isSeparator()) << i;
    EXPECT_TRUE(m_->EntradaConf(3)->isSeparator());
    QStringList menus;
    for (QAction* a : m_->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, QStringList({"&Archivos", "&Configuración", "&Trazas", "&Herramientas",
                                  "&Ventanas", "Acerca &de..."}));

    // Buttons have their own numbering, with separators at 8, 14 and 17. Buttons 9 to 13 stand for
    // the trace syntaxes 0 to 4, so a syntax and its button differ by 9, and the two unavailable
    // ones, 11 and 13, match entries 2 and 4.
    struct Btn {
        int i;
        const char* ayuda;
        bool activo, marcado;
    } botones[] = {
        {1, "Abrir Archivo", true, false},
        {3, "Ejecutar dorvalación", true, false},
        {5, "Editar Configuración", true, false},
        {7, "Traductor de Formatos de Traza", true, false},
        {9, "Formato X-DIN", true, true},
        {10, "Formato DIN", true, false},
        {11, "Formato ETCH", false, false},
        {12, "Formato de Visual Cache", true, false},
        {13, "Formato Pixie de 32 bits", false, false},
        {15, "Activar/Desactivar puntos de corte", true, false},
        {16, "Limpiar los puntos de corte", true, false},
        {18, "Comparativas", true, false},
    };
    // Two lookups are at work: m_->Boton(i) gives what the window holds at that number, separators
    // included, while the fixture's Boton(i) gives the clickable button and is null where the
    // toolbar has none. The ASSERT guards the dereferences below it.
    for (const auto& b : botones) {
        SCOPED_TRACE(b.i);
        ASSERT_TRUE(Boton(b.i));
        EXPECT_EQ(m_->Boton(b.i)->toolTip(), QString::fromUtf8(b.ayuda));
        EXPECT_EQ(Boton(b.i)->isEnabled(), b.activo);
        EXPECT_EQ(Boton(b.i)->isChecked(), b.marcado);
        EXPECT_TRUE(Boton(b.i)->isVisible());
    }
    for (int i : {8, 14, 17}) EXPECT_TRUE(m_->Boton(i)->isSeparator()) << i;
    for (int i : {2, 4, 6}) EXPECT_FALSE(Boton(i)) << i;  // gaps: no button
    EXPECT_TRUE(m_->EntradaTraza(0)->isChecked());
    EXPECT_FALSE(m_->EntradaTraza(2)->isEnabled());
    EXPECT_FALSE(m_->EntradaTraza(4)->isEnabled());
}

// Both ways out are covered: the menu entry answered with No, then close() answered with Si. After
// No the two subwindows, list and trace, and the configuration must still be there.
TEST_F(MenuTest, LaParadaPreguntaYNoCierraNadaConNo) {
    Abre(Archivo("a.txt", "R 10 4\n"));
    p_.mensajes.respuestas = {Respuesta::No};
    m_->EntradaArchivo(9)->trigger();
    EXPECT_TRUE(m_->isVisible());
    EXPECT_EQ(m_->Area()->subWindowList().size(), 2);
    EXPECT_TRUE(m_->Conf());
    ASSERT_EQ(p_.mensajes.mostrados.size(), 1u);
    EXPECT_EQ(Ultimo(),
              (MensajeMostrado{"¿Desea abandonar el programa?", Icono::Pregunta, Botones::SiNo}));

    // Closing the main window puts the same question, so an answer has to be queued first. Once
    // accepted, Conf() is null, so nothing may use the configuration after this point.
    p_.mensajes.respuestas = {Respuesta::Si};
    EXPECT_TRUE(m_->close());
    EXPECT_FALSE(m_->isVisible());
    EXPECT_FALSE(m_->Conf());
    Borra();
    EXPECT_EQ(m_->ChildWindowCount(), 0);
}

TEST_F(MenuTest, AbrirDecidePorTamanoYMuestraElementosDeVeinticuatro) {
    const std::string pequeno = ArchivoDe("pequeno.txt", 29999);
    const std::string grande = ArchivoDe("grande.txt", 30000);
    Abre(pequeno);
    ASSERT_EQ(Hijas(frmMenu::Tipo::Texto).size(), 1u);
    EXPECT_EQ(m_->ChildWindowCount(), 1);
    frmTexto* t = Texto();
    EXPECT_EQ(t->windowTitle().toStdString(), pequeno);
    EXPECT_EQ(t->ListCount(), 3000);  // 2999 full lines and the last one without an end
    // An item is 24 characters wide: the line number right-aligned in 6, three spaces, then the
    // text padded to 15. Here "R 0000 04" takes 9 and is followed by 6 spaces.
    EXPECT_EQ(t->lstLista()->item(0)->text(), "     1   R 0000 04      ");
    EXPECT_EQ(t->lstLista()->item(2999)->text(), "  3000   xxxxxxxxx      ");
    EXPECT_TRUE(t->lstLista()->selectedItems().isEmpty());
    EXPECT_TRUE(m_->Lista()->Rutas().empty());

    Abre(grande);
    EXPECT_EQ(Hijas(frmMenu::Tipo::Texto).size(), 1u);
    EXPECT_EQ(m_->Lista()->Rutas(), std::vector<std::string>{grande});
    // The count comes from the list, which keeps it per path. Only this second opening changes the
    // pointer: the record below holds a single busy and normal pair for both files.
    EXPECT_EQ(m_->Lista()->NumeroLineas(grande), 3000);
    // The hourglass shows while the lines are counted, and goes.
    EXPECT_EQ(p_.entorno.punteros, (std::vector<std::string>{"ocupado", "normal"}));
    EXPECT_FALSE(p_.entorno.ocupado);
    EXPECT_TRUE(Textos().empty());

    // The dialog starts from the last name chosen, with the trace filter.
    ASSERT_EQ(p_.dialogos.peticionesAbrir.size(), 2u);
    EXPECT_EQ(p_.dialogos.peticionesAbrir[1].nombreInicial, pequeno);
    EXPECT_EQ(p_.dialogos.peticionesAbrir[0].filtro,
              "Archivos de texto (*.txt)|*.txt|Archivos de traza DIN|*.din|Todos los archivos "
              "(*.*)|*.*");
}

// The text column holds 15 characters and "R 00001234 0004" fills it exactly, so " comentario" is
// dropped from the item but stays in the source. The empty first line still gets its number and 18
// spaces, 24 in total, and no carriage return is left in either text.
TEST_F(MenuTest, UnaLineaLargaSeMuestraCortadaPeroSeGuardaEntera) {
    Abre(Archivo("l.txt", "\r\nR 00001234 0004 comentario\r\n"));
    frmTexto* t = Texto();
    ASSERT_EQ(t->ListCount(), 2);
    EXPECT_EQ(t->lstLista()->item(0)->text(), "     1" + QString(18, ' '));
    EXPECT_EQ(t->lstLista()->item(1)->text(), "     2   R 00001234 0004");
    auto f = t->Fuente();
    EXPECT_EQ(f->List(1), "R 00001234 0004 comentario");
    EXPECT_EQ(f->List(0), "");
}

// Three cases must leave the windows as they were and show no message: a cancelled dialog, a
// missing file and a folder. An empty file is different: it exists, so it opens a trace window
// with no lines.
TEST_F(MenuTest, AbrirNadaOCancelarNoHaceNada) {
    const auto antes = m_->Area()->subWindowList().size();
    m_->EntradaArchivo(0)->trigger();         // cancelled
    Abre((dir_ / "no-existe.txt").string());  // no file by that name
    Abre(dir_.string());                      // a folder
    EXPECT_EQ(m_->Area()->subWindowList().size(), antes);
    EXPECT_TRUE(Textos().empty());
    Abre(Archivo("vacio.txt", ""));
    ASSERT_EQ(Hijas(frmMenu::Tipo::Texto).size(), 1u);
    EXPECT_EQ(Texto()->ListCount(), 0);
}

// The file passes the existence check and fails only when read, so the error arises while the
// window is being prepared. No half-made trace window may remain, neither in the area nor in the
// child count.
TEST_F(MenuTest, UnArchivoIlegibleNoDejaVentanaYDaElInformeGenerico) {
    std::string r = Archivo("cerrado.txt", "R 10 4\n");
    fs::permissions(r, fs::perms::none);
    // With rights over every file, a file that opens but fails at its first read.
    if (::access(r.c_str(), R_OK) == 0) r = "/proc/self/mem";
    Abre(r);
    EXPECT_TRUE(Hijas(frmMenu::Tipo::Texto).empty());
    ASSERT_EQ(p_.mensajes.mostrados.size(), 1u);
    EXPECT_EQ(Ultimo().icono, Icono::Ninguno);
    // Only a leading digit is required, because the two possible files may fail with different
    // error numbers. "&Archivos" puts the number first in its report.
    EXPECT_TRUE(isdigit(static_cast<unsigned char>(Ultimo().texto[0]))) << Ultimo().texto;
    EXPECT_EQ(m_->ChildWindowCount(), 0);
}

// The second argument of Abre() is the menu entry to use, 0 by default. Entry 5 sends a file to
// the list whatever its size, even the empty c.txt.
TEST_F(MenuTest, AnadirDuplicadoQuitarYLimpiarConSusPreguntas) {
    const std::string a = Archivo("a.txt", "R 1 4\n"), b = Archivo("b.txt", "R 1 4\nW 2 4\n");
    const std::string c = Archivo("c.txt", "");
    for (const auto& r : {a, b, c}) Abre(r, 5);  // small files too go to the list
    EXPECT_TRUE(Hijas(frmMenu::Tipo::Texto).empty());
    // The same file written with an extra "." in its path must be recognised as a duplicate. The
    // list keeps the path as first added and takes no second entry.
    Abre((dir_ / "." / "a.txt").string(), 5);
    EXPECT_EQ(Textos(), std::vector<std::string>{"El fichero ya estaba añadido a la lista."});
    EXPECT_EQ(Ultimo().icono, Icono::Exclamacion);
    EXPECT_EQ(m_->Lista()->Rutas(), (std::vector<std::string>{a, b, c}));
    EXPECT_EQ(m_->Lista()->NumeroLineas(b), 2);

    // Removal goes by the tick boxes. With rows 0 and 2 ticked, a and c go and b stays.
    QListWidget* l = m_->Lista()->lstArchivos();
    l->item(0)->setCheckState(Qt::Checked);
    l->item(2)->setCheckState(Qt::Checked);
    // The steps share one list, so their order matters. The first No must keep the ticks too,
    // since the next step removes a and c without ticking them again. With nothing ticked the
    // question is still asked and b remains; then clearing is refused once and accepted once.
    struct Paso {
        int entrada;
        Respuesta r;
        std::vector<std::string> quedan;
    } pasos[] = {
        {6, Respuesta::No, {a, b, c}}, {6, Respuesta::Si, {b}},
        {6, Respuesta::Si, {b}},  // nothing ticked
        {7, Respuesta::No, {b}},       {7, Respuesta::Si, {}},
    };
    // Indexed by menu entry number, hence the six blanks before the texts of entries 6 and 7.
    const char* preguntas[] = {
        "",
        "",
        "",
        "",
        "",
        "",
        "¿Desea eliminar los archivos seleccionados de la lista de archivos de traza?",
        "¿Desea limpiar la lista de archivos de traza?"};
    for (const auto& p : pasos) {
        // Emptying the record before each step makes the count of one message below refer to that
        // step alone.
        p_.mensajes.Limpia();
        p_.mensajes.respuestas = {p.r};
        m_->EntradaArchivo(p.entrada)->trigger();
        ASSERT_EQ(p_.mensajes.mostrados.size(), 1u);
        EXPECT_EQ(Ultimo(),
                  (MensajeMostrado{preguntas[p.entrada], Icono::Pregunta, Botones::SiNo}));
        EXPECT_EQ(m_->Lista()->Rutas(), p.quedan);
    }
    // A removed file can be added again.
    Abre(a, 5);
    EXPECT_EQ(m_->Lista()->Rutas(), std::vector<std::string>{a});
}

TEST_F(MenuTest, AnadirALaListaLaTraeAlFrente) {
    // From behind a trace window: a file added, a file too large for a trace window, and one
    // the list already holds (its message shows over the list).
    const std::string a = Archivo("a.txt", "R 1 4\n"), grande = ArchivoDe("g.txt", 30000);
    const struct {
        std::string ruta;
        int entrada;
    } casos[] = {{a, 5}, {grande, 0}, {a, 5}};
    // Each pass first opens a.txt in a trace window, which covers the list, and checks that it is
    // active. Without that, a list already in front would pass the test for nothing. The last
    // window in stacking order is the topmost one.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta);
        Abre(a);
        ASSERT_EQ(m_->TipoActiva(), frmMenu::Tipo::Texto);
        Abre(c.ruta, c.entrada);
        EXPECT_EQ(m_->TipoActiva(), frmMenu::Tipo::Lista);
        EXPECT_EQ(m_->Area()->subWindowList(QMdiArea::StackingOrder).back(), m_->Activa());
    }
    EXPECT_EQ(m_->Lista()->Rutas(), (std::vector<std::string>{a, grande}));
    EXPECT_EQ(Textos(), std::vector<std::string>{"El fichero ya estaba añadido a la lista."});
}

// Unlike "&Cerrar", the list's own button does close it, and Lista() is then null. Adding,
// removing and clearing must each make a new list before they work on it.
TEST_F(MenuTest, LaListaCerradaPorSuBotonVuelveVaciaConLaSiguienteOrden) {
    const std::string a = Archivo("a.txt", "R 1 4\n"), b = Archivo("b.txt", "R 1 4\n");
    struct Caso {
        const char* nombre;
        std::function<void()> orden;
        std::vector<std::string> quedan;
    } casos[] = {
        {"anadir", [&] { Abre(b, 5); }, {b}},
        {"quitar",
         [&] {
             p_.mensajes.respuestas = {Respuesta::Si};
             m_->EntradaArchivo(6)->trigger();
         },
         {}},
        {"limpiar",
         [&] {
             p_.mensajes.respuestas = {Respuesta::Si};
             m_->EntradaArchivo(7)->trigger();
         },
         {}},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!m_->Lista()) Abre(a, 5);  // the first case starts from the list of start-up
        // The list must hold something before it is closed, or an empty new one would prove
        // nothing. In the first case the old list holds a and the new one only b, so nothing is
        // carried over.
        Abre(a, 5);
        ASSERT_TRUE(m_->Lista());
        ASSERT_FALSE(m_->Lista()->Rutas().empty());
        Hijas(frmMenu::Tipo::Lista).at(0)->close();
        Borra();
        EXPECT_FALSE(m_->Lista());
        c.orden();
        ASSERT_TRUE(m_->Lista());
        EXPECT_EQ(Hijas(frmMenu::Tipo::Lista).size(), 1u);
        EXPECT_EQ(m_->Lista()->Rutas(), c.quedan);
        p_.mensajes.Limpia();
    }
}

// "&Cerrar" acts on the active window: with the list active it closes nothing, with a trace window
// active it closes that one. The count falls from 3 to 2 and no question is asked.
TEST_F(MenuTest, CerrarSegunLaVentanaActiva) {
    Abre(Archivo("a.txt", "R 1 4\n"));
    Abre(Archivo("b.txt", "R 1 4\n"));
    Abre(Archivo("c.txt", "R 1 4\n"));
    EXPECT_EQ(m_->ChildWindowCount(), 3);
    Activa(frmMenu::Tipo::Lista);
    m_->EntradaArchivo(1)->trigger();
    Borra();
    EXPECT_EQ(Hijas(frmMenu::Tipo::Lista).size(), 1u);
    Activa(frmMenu::Tipo::Texto, 1);
    m_->EntradaArchivo(1)->trigger();
    Borra();
    EXPECT_EQ(Hijas(frmMenu::Tipo::Texto).size(), 2u);
    EXPECT_EQ(m_->ChildWindowCount(), 2);
    EXPECT_TRUE(Textos().empty());

    // With no child window at all "&Cerrar" does nothing.
    m_->Area()->closeAllSubWindows();
    Borra();
    EXPECT_EQ(m_->ChildWindowCount(), 0);
    m_->EntradaArchivo(1)->trigger();
    EXPECT_TRUE(Textos().empty());
    EXPECT_TRUE(m_->Area()->subWindowList().isEmpty());
}

TEST_F(MenuTest, TrasCerrarQuedaActivaLaVentanaActivaAntes) {
    // Each "&Cerrar" gives the activation back to the window active before the closed one
    // (not to a neighbour in the order of creation), brought to the front; it stops at the list.
    Abre(Archivo("a.txt", "R 1 4\n"));
    Abre(Archivo("b.txt", "R 1 4\n"));
    Abre(Archivo("c.txt", "R 1 4\n"));
    auto titulo = [this] { return QFileInfo(m_->Activa()->windowTitle()).fileName(); };
    auto cierra = [this] {
        m_->EntradaArchivo(1)->trigger();
        Borra();
    };
    // The order of activation is chosen to differ from the order of creation a, b, c. After a and
    // then c, closing c must return to a, while the neighbour by creation would be b.
    Activa(frmMenu::Tipo::Texto, 0);  // a
    Activa(frmMenu::Tipo::Texto, 2);  // c
    cierra();
    ASSERT_EQ(m_->TipoActiva(), frmMenu::Tipo::Texto);
    EXPECT_EQ(titulo(), "a.txt");
    EXPECT_EQ(m_->Area()->subWindowList(QMdiArea::StackingOrder).back(), m_->Activa());
    // Now b comes just before a, so closing a leads to b. Closing b leaves the list as the only
    // window to go back to.
    Activa(frmMenu::Tipo::Texto, 1);  // b
    Activa(frmMenu::Tipo::Texto, 0);  // a
    cierra();
    ASSERT_EQ(m_->TipoActiva(), frmMenu::Tipo::Texto);
    EXPECT_EQ(titulo(), "b.txt");
    cierra();
    EXPECT_EQ(m_->TipoActiva(), frmMenu::Tipo::Lista);
    cierra();  // the list stays
    EXPECT_EQ(m_->TipoActiva(), frmMenu::Tipo::Lista);
    EXPECT_EQ(m_->Area()->subWindowList().size(), 1);
}

TEST_F(MenuTest, LasHijasSeAbrenEnCascadaDentroDelAreaVisible) {
    // A fixed size makes the room for the cascade predictable, and the events must be processed
    // before the viewport is measured, so that the layout has taken the new size.
    m_->resize(900, 650);
    QCoreApplication::processEvents();
    const QRect area = m_->Area()->viewport()->rect();
    // Twelve lines at addresses 0, 16 and so on up to 176, enough for the six breakpoint lines
    // selected in the last group.
    std::string lineas;
    for (int i = 0; i < 12; ++i) lineas += "R " + std::to_string(16 * i) + " 4\n";
    const std::string traza = Archivo("t.txt", lineas);
    // A dozen of each kind, one after another, as the commands and a run's host open them. The
    // translator and the comparisons are modal dialogs of their own, not children.
    struct Clase {
        const char* nombre;
        int veces;
        std::function<void()> abre;
    } clases[] = {
        {"traza", 12, [&] { Abre(traza); }},
        {"lista", 12,
         [&] {
             Hijas(frmMenu::Tipo::Lista).at(0)->close();
             Borra();
             Abre(traza, 5);  // "A&ñadir archivo" brings a new list
         }},
        {"avance", 12,
         [&] {
             auto* w = new frmCarga;
             m_->Acoge(w);
             w->setEnEjecucion(false);
             w->Muestra();
         }},
        {"resultados", 12,
         [&] {
             auto* w = new frmResultados;
             m_->AnadeHija(w, w->size());
         }},
        // Two runs with a breakpoint on six lines each: a trace window, six snapshots and the
        // final results per run.
        {"instantaneas", 2,
         [&] {
             Abre(traza);
             m_->Area()->setActiveSubWindow(Hijas(frmMenu::Tipo::Texto).back());
             QListWidget* l = qobject_cast<frmTexto*>(m_->Activa()->widget())->lstLista();
             for (int i = 0; i < 6; ++i) l->item(i)->setSelected(true);
             // The button is a toggle, so a second click in the second run would switch
             // breakpoints off and no snapshots would open. It is clicked only when it is not yet
             // down.
             if (!m_->Boton(15)->isChecked()) Boton(15)->click();
             Boton(3)->click();
             Borra();
         }},
    };
    int reinicios = 0;
    for (const Clase& c : clases) {
        SCOPED_TRACE(c.nombre);
        // Starting left of and above the origin lets the first window of each kind pass wherever
        // the cascade has got to, without comparing it with the last window of the previous kind.
        QPoint anterior(-1, -1);
        int nuevas = 0;
        for (int i = 0; i < c.veces; ++i) {
            c.abre();
            for (QMdiSubWindow* sub : m_->Area()->subWindowList(QMdiArea::CreationOrder)) {
                // The area returns old windows along with new ones, so each is marked once
                // checked. The mark is a property of the window itself and dies with it, so a new
                // window cannot pass for an old one, as it could if addresses were remembered.
                if (sub->property("vlVista").toBool()) continue;
                sub->setProperty("vlVista", true);
                ++nuevas;
                // The geometry is relative to the viewport, as is the area measured above, so the
                // two can be compared directly.
                const QRect marco = sub->frameGeometry();
                EXPECT_TRUE(area.contains(marco)) << sub->windowTitle().toStdString();
                // Each steps down and right from the one before, or starts again at the top left.
                if (marco.topLeft() == QPoint(0, 0))
                    ++reinicios;
                else
                    EXPECT_TRUE(marco.x() > anterior.x() && marco.y() > anterior.y())
                        << sub->windowTitle().toStdString();
                anterior = marco.topLeft();
            }
        }
        EXPECT_GE(nuevas, 12);
    }
    // Twelve opened directly, plus six snapshots and one final window for each of the two runs: 12
    // + 2 * 7 = 26. Snapshots and final results are of the same kind.
    EXPECT_EQ(Hijas(frmMenu::Tipo::Resultados).size(), 12u + 2 * (6u + 1u));
    EXPECT_TRUE(Textos().empty());
    EXPECT_GE(reinicios, 5);  // the cascade did run out of room
    // A child larger than the area goes to the top left, and the scroll bars reach beyond it.
    auto* grande = new QWidget;
    QMdiSubWindow* sub = m_->AnadeHija(grande, area.size() + QSize(200, 100));
    QCoreApplication::processEvents();
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_TRUE(m_->Area()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(m_->Area()->verticalScrollBar()->isVisible());
}

// The label names what the next trigger will do, so it reads "Desactivar" while the switch is on
// and the button is down. Menu and button share one state: the last pair switches on by button and
// off by menu. After the first change the label no longer has the mnemonic it starts with.
TEST_F(MenuTest, ElInterruptorDeCortesYSusRotulos) {
    struct Paso {
        bool porBoton;
        const char* rotulo;
        bool pulsado;
    } pasos[] = {
        {false, "Desactivar puntos de corte", true}, {false, "Activar puntos de corte", false},
        {true, "Desactivar puntos de corte", true},  {true, "Activar puntos de corte", false},
        {true, "Desactivar puntos de corte", true},  {false, "Activar puntos de corte", false},
    };
    for (const auto& p : pasos) {
        if (p.porBoton)
            Boton(15)->click();
        else
            m_->EntradaConf(4)->trigger();
        EXPECT_EQ(m_->EntradaConf(4)->text(), p.rotulo);
        EXPECT_EQ(Boton(15)->isChecked(), p.pulsado);
    }
}

// Clearing needs an active trace window. It is refused when none is open and also when one is open
// behind the list, once from the menu and once from the toolbar.
TEST_F(MenuTest, LimpiarCortesSoloEnUnaVentanaDeTraza) {
    const char* aviso = "Debe tener activa una ventana con traza";
    m_->EntradaConf(5)->trigger();  // no trace window open
    Abre(Archivo("a.txt", "R 1 4\nR 2 4\nR 3 4\nR 4 4\n"));
    Activa(frmMenu::Tipo::Lista);
    Boton(16)->click();
    EXPECT_EQ(Textos(), (std::vector<std::string>{aviso, aviso}));
    EXPECT_EQ(Ultimo().icono, Icono::Exclamacion);

    Boton(15)->click();
    Activa(frmMenu::Tipo::Texto);
    QListWidget* l = Texto()->lstLista();
    // Selected rows are the breakpoints. Clearing deselects them but leaves the switch on, and it
    // works silently: the message count stays at the two earlier refusals.
    for (int i : {0, 2, 3}) l->item(i)->setSelected(true);
    m_->EntradaConf(5)->trigger();
    EXPECT_TRUE(l->selectedItems().isEmpty());
    EXPECT_TRUE(Boton(15)->isChecked());
    EXPECT_EQ(p_.mensajes.mostrados.size(), 2u);
}

// The path of the mark from entry 0 is 3, 1, 0, 3, 3, 3, 0. A button n marks entry n - 9, so
// button 10 gives 1. Triggering unavailable entry 2 or button 13 must leave 3 marked.
TEST_F(MenuTest, LaSintaxisEsUnaSolaEleccionEnMenuYBarra) {
    struct Paso {
        bool porBoton;
        int indice;   // menu entry, or toolbar button
        int marcada;  // entry marked afterwards
    } pasos[] = {{false, 3, 3}, {true, 10, 1}, {false, 0, 0}, {true, 12, 3},
                 {false, 2, 3}, {true, 13, 3}, {true, 9, 0}};  // ETCH and Pixie are unavailable
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.indice);
        if (p.porBoton)
            Boton(p.indice)->click();
        else
            m_->EntradaTraza(p.indice)->trigger();
        EXPECT_EQ(m_->TrazaMarcada(), p.marcada);
        // Checking the five pairs after each step shows that exactly one is marked and that menu
        // and toolbar agree, whichever of them was used.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(m_->EntradaTraza(i)->isChecked(), i == p.marcada);
            EXPECT_EQ(Boton(9 + i)->isChecked(), i == p.marcada);
        }
    }
}

// The notice depends on the active window: a list without files says that no file was chosen, by
// menu and by button alike, and having no window at all gives the other text.
TEST_F(MenuTest, EjecutarRechazaLoQueNoEsTrazaNiLista) {
    const char* aviso = "Debe tener activa una ventana con código activa.";
    const char* nada = "No se ha escogido ningún fichero de traza para dorvalar.";
    Activa(frmMenu::Tipo::Lista);
    m_->EntradaArchivo(3)->trigger();
    Boton(3)->click();
    m_->Area()->closeAllSubWindows();
    Borra();
    m_->EntradaArchivo(3)->trigger();
    EXPECT_EQ(Textos(), (std::vector<std::string>{nada, nada, aviso}));
    for (const auto& m : p_.mensajes.mostrados) EXPECT_EQ(m.icono, Icono::Exclamacion);
}

TEST_F(MenuTest, CargarYSalvarConfiguracion) {
    const std::string cfg = (dir_ / "c.cfg").string();
    Abre(Archivo("a.txt", "R 1 4\n"));  // the opening name is forgotten by these commands
    // The values are moved away from the defaults, so that the comparison after loading can tell a
    // restored configuration from a fresh one.
    m_->Conf()->setNumNiveles(3);
    m_->Conf()->setTam(2, 256);

    m_->EntradaConf(2)->trigger();  // cancelled
    p_.dialogos.respuestasGuardar = {cfg};
    m_->EntradaConf(2)->trigger();
    // The cancelled request is recorded too, so both are checked: neither may suggest a name,
    // although a trace file was opened just before.
    ASSERT_EQ(p_.dialogos.peticionesGuardar.size(), 2u);
    for (const auto& p : p_.dialogos.peticionesGuardar) {
        EXPECT_EQ(p.nombreInicial, "");
        EXPECT_EQ(p.filtro, "Archivos de configuracion (*.cfg)|*.cfg|Todos los archivos (*.*)|*.*");
    }
    EXPECT_EQ(Textos(), std::vector<std::string>{"Configuración Salvada"});
    EXPECT_EQ(Ultimo().icono, Icono::Informacion);
    EXPECT_TRUE(fs::exists(cfg));

    const Configuracion guardada = *m_->Conf();
    *m_->Conf() = Configuracion{};
    p_.mensajes.Limpia();
    {
        // The closer has to exist before the command is triggered, because a modal dialog blocks
        // the call until it is dismissed. It also records the titles, which is how a dialog that
        // did not appear is noticed.
        CierraModal modal;
        m_->EntradaConf(1)->trigger();  // cancelled: no message, no dialog
        EXPECT_TRUE(Textos().empty());
        p_.dialogos.respuestasAbrir = {cfg};
        m_->EntradaConf(1)->trigger();
        EXPECT_EQ(Textos(), std::vector<std::string>{"Configuración cargada"});
        EXPECT_EQ(*m_->Conf(), guardada);
        EXPECT_EQ(modal.titulos.size(), 1u);  // the configuration dialog shows the values
    }
    EXPECT_EQ(p_.dialogos.peticionesAbrir.back().nombreInicial, "");

    // A failed load reports its error only and leaves the configuration as it was.
    p_.mensajes.Limpia();
    // Its first lines are good: nothing of them is taken either.
    const std::string malo = Archivo("malo.cfg", "1\r\n1\r\nno es un numero\r\n");
    p_.dialogos.respuestasAbrir = {malo};
    {
        CierraModal modal;
        m_->EntradaConf(1)->trigger();
        EXPECT_TRUE(modal.titulos.empty());
    }
    ASSERT_EQ(p_.mensajes.mostrados.size(), 1u);
    // An error while loading is reported with its number first, whereas one thrown by the file
    // dialog in this same menu has the number last, as the next test shows.
    EXPECT_EQ(Ultimo().texto.substr(0, 3), "13 ");
    EXPECT_EQ(*m_->Conf(), guardada);
    // A failed save confirms nothing.
    p_.mensajes.Limpia();
    // The folders in this path do not exist, so the file cannot be created.
    p_.dialogos.respuestasGuardar = {(dir_ / "no" / "hay" / "c.cfg").string()};
    m_->EntradaConf(2)->trigger();
    ASSERT_EQ(p_.mensajes.mostrados.size(), 1u);
    EXPECT_NE(Ultimo().texto, "Configuración Salvada");
}

// An error inside a command: "&Archivos" and the toolbar report "<number> <description>",
// "&Configuración" reports "<description> <number>"; neither shows an icon.
TEST_F(MenuTest, ElInformeDeErrorSigueElOrdenDeCadaMenu) {
    struct DialogoQueFalla : DialogoArchivos {
        std::string Abrir(const PeticionArchivo&) override { throw Error(err::PermisoDenegado); }
        std::string Guardar(const PeticionArchivo&) override { throw Error(err::PermisoDenegado); }
    } falla;
    DialogoArchivos* antes = Plataforma().dialogos;
    // The double lives on this function's stack, so the old pointer must be put back before the
    // function ends. The checks in between are EXPECT for that reason: a failing ASSERT would
    // return early and leave a dangling pointer to later tests.
    Plataforma().dialogos = &falla;
    const Error e(err::PermisoDenegado);
    const std::string directo = "70 " + e.Descripcion(), inverso = e.Descripcion() + " 70";
    struct Caso {
        std::function<void()> orden;
        // A reference to one of the two strings above, which must therefore outlive the table.
        const std::string& texto;
    } casos[] = {
        {[&] { m_->EntradaArchivo(0)->trigger(); }, directo},
        {[&] { m_->EntradaArchivo(5)->trigger(); }, directo},
        {[&] { Boton(1)->click(); }, directo},
        {[&] { m_->EntradaConf(1)->trigger(); }, inverso},
        {[&] { m_->EntradaConf(2)->trigger(); }, inverso},
    };
    for (const auto& c : casos) {
        p_.mensajes.Limpia();
        c.orden();
        const MensajeMostrado informe{c.texto, Icono::Ninguno, Botones::Aceptar};
        EXPECT_EQ(p_.mensajes.mostrados, std::vector<MensajeMostrado>{informe});
    }
    Plataforma().dialogos = antes;
}

TEST_F(MenuTest, VentanasListaLasHijasYMarcaLaActiva) {
    Abre(Archivo("a&b.txt", "R 1 4\n"));
    // popup() returns at once, unlike exec(), so the test can read the entries while the menu is
    // shown.
    m_->MenuVentanas()->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    const auto acciones = m_->MenuVentanas()->actions();
    ASSERT_EQ(acciones.size(), 2);
    EXPECT_EQ(acciones[0]->text(), "&1 Archivos de traza");
    // The "&" in the file name is doubled so that the menu shows it literally. The only mnemonic
    // is the number in front.
    EXPECT_EQ(acciones[1]->text(), "&2 " + QString::fromStdString((dir_ / "a&&b.txt").string()));
    // Only the active window's entry is marked; the others show no empty box either.
    EXPECT_FALSE(acciones[0]->isCheckable());
    EXPECT_TRUE(acciones[1]->isCheckable() && acciones[1]->isChecked());
    m_->MenuVentanas()->hide();
    acciones[0]->trigger();
    EXPECT_EQ(m_->TipoActiva(), frmMenu::Tipo::Lista);
}

TEST_F(MenuTest, AcercaDeEsModalYSeCierraConAceptar) {
    for (int vez = 0; vez < 2; ++vez) {
        std::string titulo, boton;
        // Queued before the trigger because the dialog blocks: the dialog's own event loop runs
        // this code. The captured locals are still alive then, since trigger() returns only after
        // the button is clicked. The second round shows that the dialog can be opened again.
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_TRUE(w);
            titulo = w->windowTitle().toStdString();
            auto* b = w->findChild<QPushButton*>("cmdAceptar");
            ASSERT_TRUE(b);
            boton = b->text().toStdString();
            b->click();
        });
        m_->EntradaAcerca()->trigger();
        EXPECT_EQ(titulo, "Acerca de Vireluma 1.0");
        EXPECT_EQ(boton, "&Aceptar");
    }
}

}  // namespace
}  // namespace vl

namespace vl {
namespace {

TEST_F(MenuTest, LasVentanasModalesDeMenusYBotones) {
    struct Caso {
        std::function<void(frmMenu&)> orden;
        const char* titulo;
    } casos[] = {
        {[](frmMenu& m) { m.EntradaConf(0)->trigger(); }, "Configuración de las memorias caché"},
        {[this](frmMenu&) { Boton(5)->click(); }, "Configuración de las memorias caché"},
        {[](frmMenu& m) { m.EntradaHerramientas(1)->trigger(); }, "Traductor de Formatos de Traza"},
        {[this](frmMenu&) { Boton(7)->click(); }, "Traductor de Formatos de Traza"},
        {[](frmMenu& m) { m.EntradaHerramientas(0)->trigger(); },
         "Selección de Ficheros de resultados"},
        {[this](frmMenu&) { Boton(18)->click(); }, "Selección de Ficheros de resultados"},
    };
    // A new closer for each case keeps the titles apart, so the comparison proves that the command
    // opened exactly one dialog, the same one by menu and by button.
    for (const auto& c : casos) {
        CierraModal modal;
        c.orden(*m_);
        EXPECT_EQ(modal.titulos, std::vector<std::string>{c.titulo});
    }
    EXPECT_EQ(*m_->Conf(), Configuracion{});  // closed without accepting
}

}  // namespace
}  // namespace vl
