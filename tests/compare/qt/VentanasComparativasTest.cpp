// The comparison windows driven as a user would: the picker, the statistics window and the
// table window, offscreen, with scripted message boxes and printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <memory>

#include "../ArchivosPrueba.h"
#include "compare/qt/frmCampos.h"
#include "compare/qt/frmSeleccion.h"
#include "compare/qt/frmTablas.h"
#include "platform/qt/ImpresoraQt.h"
#include "platform/qt/Twips.h"
#include "support/Dobles.h"
#include "support/qt/Colores.h"

// Texts shown as texts in a failure's message.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vl::prueba {
namespace {

// Runs `accion` once on the first shown window of type T, while a modal loop waits for it;
// it stops watching when it goes.
class Vigia {
  public:
    // Polls every 5 ms instead of acting at once, because a modal window blocks the test that
    // opens it. Its nested event loop still delivers timer events, and that is where the action
    // runs. Keep the returned object alive until the window has been dealt with, since destroying
    // it destroys the timer.
    template <typename T>
    static std::unique_ptr<Vigia> AlAbrirse(std::function<void(T&)> accion) {
        auto v = std::make_unique<Vigia>();
        // The lambda holds the timer's address, not the unique_ptr. The timer lives inside the
        // heap object, so the address stays valid when ownership moves to the caller, and the
        // connection dies with the timer.
        QTimer* reloj = &v->reloj_;
        reloj->setInterval(5);
        QObject::connect(reloj, &QTimer::timeout, [reloj, accion] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                    // Stopped before the action, so that an action which itself processes events
                    // cannot start a second one. The return after it matters too, as the action
                    // may close windows that are still in the list being walked.
                    reloj->stop();
                    accion(*t);
                    return;
                }
            }
        });
        reloj->start();
        return v;
    }

  private:
    QTimer reloj_;
};

QStringList Textos(const QListWidget* l) {
    QStringList v;
    for (int i = 0; i < l->count(); ++i) v << l->item(i)->text();
    return v;
}

// A double click on the item at `fila`, as the window system delivers it (press, release, press,
// release), to the shown window.
void DobleClic(QListWidget* l, int fila) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(l->window()));
    const QPoint centro = l->visualItemRect(l->item(fila)).center();
    QTest::mouseDClick(l->window()->windowHandle(), Qt::LeftButton, {},
                       l->viewport()->mapTo(l->window(), centro));
}

// setCurrentRow selects the row or not depending on the list's selection mode, so the item is also
// selected explicitly.
void Elige(QListWidget* l, int fila) {
    l->setCurrentRow(fila);
    l->item(fila)->setSelected(true);
}

// Fills slot 0 for the first level and slots 2 and 3 for the lower ones, leaving slot 1 as it is
// by default. The 12345 reads are what the table tests later find as "12.345".
Ejecucion Sencilla(std::uint8_t niveles) {
    Ejecucion e;
    e.datos.NumNiveles = niveles;
    e.caches[0] = CacheSimple(8, 0);
    e.caches[0].c.mNumLect = 12345;
    if (niveles >= 2) e.caches[2] = CacheSimple(64, 2);
    if (niveles >= 3) e.caches[3] = CacheSimple(256, 3);
    return e;
}

class Comparativas : public ::testing::Test {
  protected:
    PlataformaGuion plataforma;
    CarpetaResultados dir;
    // Members are initialised in declaration order, so dir has to stand before the two files
    // written into it. The first file has only level 1 and the second has levels 1 and 2, which
    // the tests about absent levels rely on.
    std::string uno = dir.Escribe("uno.rst", Sencilla(1));
    std::string dos = dir.Escribe("dos.rst", Sencilla(2));
    QString carpeta = QString::fromStdString(dir.Ruta(""));
};

TEST_F(Comparativas, ElSelectorReuneYEligeArchivos) {
    dir.EscribeLineas("Tres.RST", {});
    dir.EscribeLineas("notas.txt", {});
    frmSeleccion s;
    s.show();
    EXPECT_EQ(s.windowTitle(), "Selección de Ficheros de resultados");
    EXPECT_TRUE(s.No()->count() == 0 && s.Si()->count() == 0);
    s.MuestraCarpeta(carpeta);
    ASSERT_EQ(Textos(s.Arbol()), (QStringList{"dos.rst", "Tres.RST", "uno.rst"}));

    // The same file twice, then another one.
    Elige(s.Arbol(), 2);
    s.Arbol_DblClick();
    s.Arbol_DblClick();
    DobleClic(s.Arbol(), 0);
    const QString u = QString::fromStdString(uno), d = QString::fromStdString(dos);
    EXPECT_EQ(Textos(s.No()), (QStringList{u, u, d}));

    s.Der()->click();  // nothing selected: nothing moves
    EXPECT_EQ(s.Si()->count(), 0);
    Elige(s.No(), 2);
    s.Der()->click();
    s.Der()->click();  // the list keeps no selection after a move
    EXPECT_EQ(Textos(s.No()), (QStringList{u, u}));
    EXPECT_EQ(Textos(s.Si()), (QStringList{d}));
    s.TDer()->click();
    EXPECT_EQ(Textos(s.Si()), (QStringList{d, u, u}));
    EXPECT_EQ(s.No()->count(), 0);
    Elige(s.Si(), 0);
    emit s.Si()->itemDoubleClicked(s.Si()->item(0));
    EXPECT_EQ(Textos(s.No()), (QStringList{d}));
    EXPECT_EQ(s.Seleccionados(), (std::vector<std::string>{uno, uno}));
    s.TIzq()->click();
    EXPECT_EQ(Textos(s.No()), (QStringList{d, u, u}));

    EXPECT_EQ(s.Der()->toolTip(), "Añadir archivo seleccionado");
    EXPECT_EQ(s.TIzq()->toolTip(), "Quitar todos los archivos");
}

// Enter (either key) on the current file of the file list adds it to "No" as a double click
// does, also the file that only holds the focus as the user tabs into the list; a double click
// adds it once.
TEST_F(Comparativas, IntroEnUnArchivoLoAnade) {
    frmSeleccion s;
    s.show();
    s.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    s.MuestraCarpeta(carpeta);
    QListWidget* arbol = s.Arbol();
    ASSERT_EQ(Textos(arbol), (QStringList{"dos.rst", "uno.rst"}));
    const QString u = QString::fromStdString(uno), d = QString::fromStdString(dos);
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        QStringList no;  // "No" after the key
    } pasos[] = {
        {Qt::Key_Tab, Qt::ShiftModifier, {}},  // out of the list and back into it
        {Qt::Key_Tab, Qt::NoModifier, {}},    {Qt::Key_Return, Qt::NoModifier, {d}},
        {Qt::Key_Down, Qt::NoModifier, {d}},  {Qt::Key_Return, Qt::NoModifier, {d, u}},
        {Qt::Key_Up, Qt::NoModifier, {d, u}}, {Qt::Key_Enter, Qt::KeypadModifier, {d, u, d}},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(QKeySequence(p.tecla | p.mod).toString().toStdString());
        QTest::keyClick(QApplication::focusWidget(), p.tecla, p.mod);
        EXPECT_EQ(Textos(s.No()), p.no);
    }
    EXPECT_EQ(QApplication::focusWidget(), arbol);
    DobleClic(arbol, 1);
    EXPECT_EQ(Textos(s.No()), (QStringList{d, u, d, u}));
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(plataforma.mensajes.mostrados.empty());
}

// The folder tree opens on the program's folder scrolled into sight, and keeps it there while
// the folders before it are read in and sorted, until the user scrolls it.
TEST_F(Comparativas, ElArbolAbreConLaCarpetaActualALaVista) {
    for (int i = 0; i < 60; ++i)
        std::filesystem::create_directory(
            dir.Ruta(QString("c%1").arg(i, 2, 10, QChar('0')).toStdString()));
    const QString actual = QDir(carpeta).filePath("c59");
    struct VuelveALaCarpeta {
        QString antes = QDir::currentPath();
        ~VuelveALaCarpeta() { QDir::setCurrent(antes); }
    } vuelve;
    ASSERT_TRUE(QDir::setCurrent(actual));
    frmSeleccion s;
    s.show();
    ASSERT_EQ(s.Carpeta(), actual);
    const QPersistentModelIndex i = s.Dir()->currentIndex();
    QTRY_COMPARE_WITH_TIMEOUT(s.Dir()->model()->rowCount(i.parent()), 60, 10000);
    QTest::qWait(200);  // the model sorts what it has read a moment later
    EXPECT_EQ(s.Dir()->currentIndex(), i);
    EXPECT_EQ(i.row(), 59);
    const QRect fila = s.Dir()->visualRect(s.Dir()->currentIndex());
    const QRect vista = s.Dir()->viewport()->rect();
    EXPECT_TRUE(fila.isValid());
    EXPECT_GE(fila.top(), vista.top());
    EXPECT_LE(fila.bottom(), vista.bottom());

    // Once the user scrolls the tree, a folder read in later leaves it where the user put it.
    QScrollBar* barra = s.Dir()->verticalScrollBar();
    barra->triggerAction(QAbstractSlider::SliderToMinimum);
    ASSERT_EQ(barra->value(), 0);
    std::filesystem::create_directory(dir.Ruta("c60"));
    QTRY_COMPARE_WITH_TIMEOUT(s.Dir()->model()->rowCount(i.parent()), 61, 10000);
    QTest::qWait(200);
    EXPECT_EQ(barra->value(), 0);
}

// The captions, boxes and options in design colours take them while enabled only: disabled,
// they are greyed as the style greys any control.
TEST_F(Comparativas, LosColoresDeDisenoSeApaganAlDeshabilitarse) {
    frmSeleccion s;
    frmCampos c({uno});
    for (const QWidget* w : {static_cast<const QWidget*>(&s), static_cast<const QWidget*>(&c)}) {
        SCOPED_TRACE(w->metaObject()->className());
        const ColoresDeDiseno colores = MiraColores(*w);
        EXPECT_GT(colores.coloreados, 0);
        EXPECT_EQ(colores.sinApagar, std::vector<std::string>{});
    }
}

TEST_F(Comparativas, SinArchivosElegidosNoSigue) {
    frmSeleccion s;
    s.MuestraCarpeta(carpeta);
    Elige(s.Arbol(), 0);
    s.Arbol_DblClick();
    // The file was only added to the No list, and that does not count as chosen until it moves to
    // Si.
    s.Campos()->click();
    EXPECT_EQ(plataforma.mensajes.mostrados,
              (std::vector<MensajeMostrado>{
                  {"Debe seleccionar al menos un fichero de resultados.", Icono::Informacion}}));
}

TEST_F(Comparativas, UnaUnidadNoDisponibleVuelveALaDeApertura) {
    frmSeleccion s;
    const QString inicial = s.strUnidad();
    s.Drive1()->addItem("/vl-unidad-sin-medio");
    const int i = s.Drive1()->count() - 1;
    s.Drive1()->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit s.Drive1()->activated(i);
    EXPECT_EQ(plataforma.mensajes.mostrados,
              (std::vector<MensajeMostrado>{
                  {"La unidad /vl-unidad-sin-medio no está disponible.", Icono::Exclamacion}}));
    EXPECT_EQ(s.Drive1()->currentText(), inicial);
    EXPECT_EQ(s.Carpeta(), inicial);
}

TEST_F(Comparativas, MarcarYQuitarTodasSoloEnSuPestana) {
    frmCampos c({uno});
    EXPECT_TRUE(c.optJuntas()->isChecked());
    // Sel, DeSel, Graficas and Tablas take the level number, and level 2 is stored in member C of
    // the choice.
    c.Sel(2)->click();
    EXPECT_EQ(c.CuentaResultadosL2(), 41);
    EXPECT_EQ(c.CuentaResultadosL1() + c.CuentaResultadosL3(), 0);
    EXPECT_EQ(c.Eleccion().C.Cuenta(), 41);
    c.DeSel(2)->click();
    EXPECT_EQ(c.CuentaResultadosL2(), 0);
    // What the table builders read: each box by its array and item, and the option.
    c.Casilla(3, 6, 4)->setChecked(true);
    c.optSeparados()->click();
    const EleccionCampos e = c.Eleccion();
    EXPECT_TRUE(e.D.Marcada(6, 4));
    EXPECT_EQ(e.D.Cuenta(), 1);
    EXPECT_FALSE(e.optJuntas);
    c.Casilla(3, 6, 4)->setChecked(false);
    EXPECT_EQ(c.Casilla(0, 6, 5), nullptr);
    for (int nivel : {0, 2, 3}) EXPECT_TRUE(c.Graficas(nivel)->isHidden());
    // The graph command refuses too many and too few statistics.
    c.Sel(0)->click();
    // With all 41 boxes of the level marked the limit of 6 is exceeded, and after DeSel there are
    // none, so the two calls give one message each, in that order.
    c.Graficas_Click(0);
    c.DeSel(0)->click();
    c.Graficas_Click(0);
    EXPECT_EQ(plataforma.mensajes.Textos(),
              (std::vector<std::string>{"El máximo de resultados para la opción de gráficas es 6.",
                                        "Debe elegir al menos un resultado."}));
}

TEST_F(Comparativas, TablasDeUnNivelQueNingunArchivoTiene) {
    frmCampos c({uno, dos});
    bool abierta = false;
    auto vigia = Vigia::AlAbrirse<frmTablas>([&](frmTablas& t) {
        abierta = true;
        t.reject();
    });
    c.Tablas(3)->click();
    EXPECT_FALSE(abierta);
    const std::string fin = " no tiene nivel 3 por lo que no estará presente en la comparativa.";
    EXPECT_EQ(plataforma.mensajes.mostrados,
              (std::vector<MensajeMostrado>{
                  {"El archivo:" + uno + fin, Icono::Informacion},
                  {"El archivo:" + dos + fin, Icono::Informacion},
                  {"Ninguno de los archivos seleccionados tiene Nivel 3", Icono::Ninguno}}));
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<frmTablas*>(w));
}

TEST_F(Comparativas, TablasMuestraLaTablaDeLasCasillasMarcadas) {
    frmCampos c({uno, dos});
    c.Casilla(2, 1, 3)->setChecked(true);
    c.Casilla(0, 1, 3)->setChecked(true);
    c.optSeparados()->click();
    std::vector<QString> vistas;
    // Joins the first cells, the last row's label and the grid's column count into one string per
    // window, then clicks Volver so that the modal loop ends and the test goes on.
    auto mira = [&](frmTablas& t) {
        vistas.push_back(t.TextoGrid(0, 0) + "|" + t.TextoGrid(0, 1) + "|" + t.TextoGrid(1, 1) +
                         "|" + t.TextoGrid(t.Tabla().Filas() - 1, 0) + "|" +
                         QString::number(t.Grid()->columnCount()));
        t.Volver()->click();
    };
    auto vigia = Vigia::AlAbrirse<frmTablas>(mira);
    c.Tablas(2)->click();
    // A watcher stops after its first window, so the second table needs a new one.
    vigia = Vigia::AlAbrirse<frmTablas>(mira);
    c.Tablas(0)->click();
    const QString u = QString::fromStdString(uno), d = QString::fromStdString(dos);
    // At level 2 only the second file has data, hence one column headed by it. At level 0 both
    // files take part, and the first one leads. The last row is "Num. Lecturas" because that is
    // the single box marked in each level.
    EXPECT_EQ(vistas,
              (std::vector<QString>{"NOMBRE FICHERO|" + d + "|L2|Num. Lecturas|1",
                                    "NOMBRE FICHERO|" + u + "|L1 Unificado|Num. Lecturas|2"}));
    // The file without level 2 was named as it was left out.
    ASSERT_EQ(plataforma.mensajes.mostrados.size(), 1u);
    EXPECT_EQ(
        plataforma.mensajes.mostrados[0].texto,
        "El archivo:" + uno + " no tiene nivel 2 por lo que no estará presente en la comparativa.");
}

class VentanaTablas : public Comparativas {
  protected:
    std::unique_ptr<frmTablas> Abre(int nivel, std::vector<std::string> rutas) {
        EleccionCampos e;
        e.A.MarcaTodas(true);
        return std::make_unique<frmTablas>(nivel, std::move(rutas), e);
    }
};

TEST_F(VentanaTablas, AnchosAlineacionYTamano) {
    auto t = Abre(0, {uno, uno});
    t->show();
    const int ancho = t->Grid()->horizontalHeader()->defaultSectionSize();
    // The table's widths; on screen a column whose heading or labels need more is wider.
    EXPECT_GE(t->Grid()->verticalHeader()->width(), TwipsAPixeles(t->Tabla().anchos[0]));
    EXPECT_EQ(t->Tabla().anchos[0], static_cast<int>(std::nearbyint(PixelesATwips(ancho) * 3.5)));
    EXPECT_GE(t->Grid()->columnWidth(0), TwipsAPixeles(t->Tabla().anchos[1]));
    // "Accesos Totales": a number, flush right; the level: a text, flush left.
    int fila = -1;
    for (int r = 0; r < t->Grid()->rowCount(); ++r)
        if (t->Grid()->verticalHeaderItem(r)->text() == "Accesos Totales") fila = r;
    ASSERT_GE(fila, 0);
    EXPECT_EQ(t->Grid()->item(fila, 0)->text(), "12.345");
    EXPECT_TRUE(t->Grid()->item(fila, 0)->textAlignment() & Qt::AlignRight);
    EXPECT_TRUE(t->Grid()->item(0, 0)->textAlignment() & Qt::AlignLeft);

    const QSize antes = t->Grid()->size();
    t->resize(t->size() + QSize(60, 40));
    QApplication::processEvents();
    EXPECT_EQ(t->Grid()->size(), antes + QSize(60, 40));
    const int alto = PixelesATwips(t->frameGeometry().height());
    EXPECT_EQ(t->Volver()->y(), twips::Px(alto - 1290));
    EXPECT_EQ(t->Imprimir()->y(), t->Volver()->y());
    // Too low for the grid: it keeps its height, while its width and the buttons follow.
    t->resize(t->width(), 20);
    QApplication::processEvents();
    EXPECT_EQ(t->Grid()->size(), antes + QSize(60, 40));
    EXPECT_EQ(t->Volver()->y(), twips::Px(PixelesATwips(t->frameGeometry().height()) - 1290));
}

// On screen every heading and every label shows whole, however long the files' paths and the
// labels are: a path cut short could name any of several files.
TEST_F(VentanaTablas, CabecerasYEtiquetasCabenEnSusCeldas) {
    const std::string largo = "una-configuracion-de-cache-con-un-nombre-de-archivo-largo";
    const std::string a = dir.Escribe(largo + "-a.rst", Sencilla(2));
    const std::string b = dir.Escribe(largo + "-b.rst", Sencilla(3));
    for (int nivel : {0, 2}) {
        SCOPED_TRACE(nivel);
        auto t = Abre(nivel, {a, b});
        t->show();
        QHeaderView* arriba = t->Grid()->horizontalHeader();
        QHeaderView* lado = t->Grid()->verticalHeader();
        const int margenes = 2 * t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, arriba);
        auto ancho = [&](const QHeaderView* h, const QString& s) {
            return QFontMetrics(h->font()).horizontalAdvance(s) + margenes;
        };
        ASSERT_EQ(arriba->count(), 2);
        for (int c = 0; c < arriba->count(); ++c) {
            SCOPED_TRACE(c);
            EXPECT_LE(ancho(arriba, t->TextoGrid(0, c + 1)), arriba->sectionSize(c));
        }
        ASSERT_GT(lado->count(), 0);
        for (int r = 0; r < lado->count(); ++r) {
            const QString etiqueta = t->TextoGrid(r + 1, 0);
            SCOPED_TRACE(etiqueta.toStdString());
            EXPECT_LE(ancho(lado, etiqueta), lado->width());
        }
        EXPECT_LE(ancho(lado, t->TextoGrid(0, 0)), lado->width());
        // The paths and, on the first level, "...:NºLin.accedidas" are longer than the widths the
        // table gives their columns; where nothing is longer, the table's width stands.
        EXPECT_GT(arriba->sectionSize(0), TwipsAPixeles(t->Tabla().anchos[1]));
        if (nivel == 0)
            EXPECT_GT(lado->width(), TwipsAPixeles(t->Tabla().anchos[0]));
        else
            EXPECT_EQ(lado->width(), TwipsAPixeles(t->Tabla().anchos[0]));
    }
}

// Opened at its size, the table shows the value of every row, flush right in a file's column as
// wide as its path, or a horizontal scroll bar in sight whose range reaches it: the window takes
// the width its columns need, up to the screen's.
TEST_F(VentanaTablas, CadaValorALaVistaOAlAlcanceDeLaBarra) {
    const std::string subcarpeta =
        "resultados de las simulaciones de la asignatura/curso segundo/"
        "configuraciones con tres niveles de cache";
    std::filesystem::create_directories(dir.Ruta(subcarpeta));
    const std::string tres =
        dir.Escribe(subcarpeta + "/jerarquia-de-tres-niveles.rst", Sencilla(3));
    const std::string otro = dir.Escribe(subcarpeta + "/otra-jerarquia-de-tres.rst", Sencilla(3));
    struct Caso {
        int nivel;
        std::vector<std::string> rutas;
        int pantalla;  // pixels
        bool cabe;     // the screen holds every column
    };
    const Caso casos[] = {
        {3, {tres}, 3000, true},
        {3, {tres}, 800, false},
        {0, {tres, otro}, 3000, true},
        {0, {tres, otro}, 900, false},
    };
    EleccionCampos todas;
    for (CasillasNivel* c : {&todas.A, &todas.C, &todas.D}) c->MarcaTodas(true);
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << "nivel " << c.nivel << ", pantalla " << c.pantalla);
        plataforma.entorno.anchoTwips = c.pantalla * TwipsPorPixel;
        frmTablas t(c.nivel, c.rutas, todas);
        t.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
        QApplication::processEvents();
        QTableWidget* g = t.Grid();
        const QWidget* vista = g->viewport();
        const QScrollBar* barra = g->horizontalScrollBar();
        EXPECT_LE(t.frameGeometry().width(), c.pantalla);
        EXPECT_GE(t.width(), twips::Px(9165));
        // Centred: as much of the window stands left of the screen's middle as right of it.
        EXPECT_NEAR(t.frameGeometry().center().x(), c.pantalla / 2, 1);
        EXPECT_EQ(barra->isVisible(), !c.cabe);
        if (barra->isVisible()) {
            const QRect enVentana(barra->mapTo(&t, QPoint(0, 0)), barra->size());
            EXPECT_TRUE(t.rect().contains(enVentana));
        }
        ASSERT_GT(g->rowCount(), 20);
        // The cells out of sight and out of the bar's reach, by row label and column.
        std::vector<std::string> fuera;
        for (int r = 0; r < g->rowCount(); ++r) {
            for (int col = 0; col < g->columnCount(); ++col) {
                // The cell as it stands within the grid's content, scrolled to its left.
                const QRect celda =
                    g->visualRect(g->model()->index(r, col)).translated(barra->value(), 0);
                const int alcance = vista->width() - 1 + (c.cabe ? 0 : barra->maximum());
                if (celda.left() < 0 || celda.right() > alcance)
                    fuera.push_back(t.TextoGrid(r + 1, 0).toStdString() + " " +
                                    std::to_string(col + 1));
            }
        }
        EXPECT_EQ(fuera, std::vector<std::string>{});
    }
}

// Tab and Shift+Tab go round the grid and the two buttons; inside the grid the arrows move the
// current cell.
TEST_F(VentanaTablas, TabVaDeLaCuadriculaALosBotones) {
    auto t = Abre(0, {uno, dos});
    t->show();
    t->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.get()));
    QTableWidget* g = t->Grid();
    ASSERT_EQ(QApplication::focusWidget(), g);
    g->setCurrentCell(0, 0);
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        QWidget* foco;
        int fila, columna;  // the grid's current cell after the key
    } pasos[] = {
        {Qt::Key_Down, Qt::NoModifier, g, 1, 0},
        {Qt::Key_Right, Qt::NoModifier, g, 1, 1},
        {Qt::Key_Tab, Qt::NoModifier, t->Imprimir(), 1, 1},
        {Qt::Key_Tab, Qt::NoModifier, t->Volver(), 1, 1},
        {Qt::Key_Tab, Qt::NoModifier, g, 1, 1},
        {Qt::Key_Up, Qt::NoModifier, g, 0, 1},
        {Qt::Key_Left, Qt::NoModifier, g, 0, 0},
        {Qt::Key_Tab, Qt::ShiftModifier, t->Volver(), 0, 0},
        {Qt::Key_Tab, Qt::ShiftModifier, t->Imprimir(), 0, 0},
        {Qt::Key_Tab, Qt::ShiftModifier, g, 0, 0},
    };
    for (std::size_t i = 0; i < std::size(pasos); ++i) {
        SCOPED_TRACE(i);
        const auto& p = pasos[i];
        QTest::keyClick(QApplication::focusWidget(), p.tecla, p.mod);
        EXPECT_EQ(QApplication::focusWidget(), p.foco);
        EXPECT_EQ(g->currentRow(), p.fila);
        EXPECT_EQ(g->currentColumn(), p.columna);
    }
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(plataforma.mensajes.mostrados.empty());
}

TEST_F(VentanaTablas, ImprimirPreguntaImprimeYAvisa) {
    auto t = Abre(2, {dos});
    plataforma.mensajes.respuestas = {Respuesta::No};
    t->Imprimir()->click();
    EXPECT_TRUE(plataforma.impresora.eventos.empty());
    EXPECT_EQ(plataforma.mensajes.Textos(),
              (std::vector<std::string>{"¿Desea imprimir la tabla?"}));

    plataforma.mensajes.Limpia();
    plataforma.entorno.punteros.clear();
    // No answer is scripted for this click, and the printing goes ahead, so the scripted box falls
    // back to an answer that accepts.
    t->Imprimir()->click();
    EXPECT_EQ(plataforma.impresora.eventos.back(), "fin");
    EXPECT_EQ(plataforma.impresora.Paginas().size(), 1u);
    EXPECT_EQ(
        plataforma.mensajes.Textos(),
        (std::vector<std::string>{"¿Desea imprimir la tabla?", "Datos enviados a la impresora"}));
    // The pointer must turn busy and then return to normal, in that order and once each.
    EXPECT_EQ(plataforma.entorno.punteros, (std::vector<std::string>{"ocupado", "normal"}));

    // A printer that fails: the document is dropped and the error reported, nothing "sent".
    plataforma.mensajes.Limpia();
    plataforma.impresora.eventos.clear();
    // The call counter restarts so that the failure falls on the fourth printer call of this
    // document, after it has begun, instead of being counted from the earlier print.
    plataforma.impresora.llamadas = 0;
    plataforma.impresora.fallaEnLlamada = 4;
    t->Imprimir()->click();
    EXPECT_EQ(plataforma.impresora.eventos.back(), "aborta");
    EXPECT_EQ(plataforma.mensajes.mostrados.back(),
              (MensajeMostrado{"482 Error de impresora", Icono::Ninguno}));
    // The busy pointer has to be released on the failure path as well.
    EXPECT_FALSE(plataforma.entorno.ocupado);
}

TEST_F(VentanaTablas, ImprimeEnPdf) {
    auto t = Abre(0, {uno, dos, uno, dos});
    ImpresoraQt pdf(plataforma.dialogos, ImpresoraQt::Destino::Pdf);
    const std::string ruta = dir.Ruta("tabla.pdf");
    plataforma.dialogos.respuestasGuardar = {ruta};
    // A copy of the installed services with only the printer replaced, so that message boxes and
    // dialogs stay scripted, and the save dialog answers with the path set above.
    Servicios s = Plataforma();
    s.impresora = &pdf;
    InstalaPlataforma(s);
    t->Imprimir()->click();
    // The scripted printer goes back before any check, because pdf dies with this test and a
    // failed ASSERT returns at once, which would leave the platform pointing at a dead object.
    s.impresora = &plataforma.impresora;
    InstalaPlataforma(s);
    EXPECT_EQ(plataforma.mensajes.Textos().back(), "Datos enviados a la impresora");
    QFile f(QString::fromStdString(ruta));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file starts with this signature, so the check shows that a real document was written
    // and not just an empty file.
    EXPECT_TRUE(f.read(5) == "%PDF-");
}

// With no printer the PDF name is asked first, under the normal pointer; the pointer turns busy
// only for the printing itself, and not at all when the name is cancelled.
TEST_F(VentanaTablas, ElNombreDelPdfSePideAntesDelPunteroOcupado) {
    DialogoQueMiraElPuntero dialogo(plataforma.entorno);
    ImpresoraQt pdf(dialogo, ImpresoraQt::Destino::Pdf);
    Servicios s = Plataforma();
    s.impresora = &pdf;
    InstalaPlataforma(s);
    auto t = Abre(0, {uno});
    const std::string ruta = dir.Ruta("antes.pdf");
    const struct {
        std::string respuesta;
        std::vector<std::string> punteros;
        bool escrito;
    } casos[] = {{"", {}, false}, {ruta, {"ocupado", "normal"}, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        dialogo.ocupadoAlPreguntar.clear();
        plataforma.entorno.punteros.clear();
        dialogo.respuestasGuardar = {c.respuesta};
        t->Imprimir()->click();
        EXPECT_EQ(dialogo.ocupadoAlPreguntar, std::vector<bool>{false});
        EXPECT_EQ(plataforma.entorno.punteros, c.punteros);
        EXPECT_EQ(QFile::exists(QString::fromStdString(ruta)), c.escrito);
    }
    s.impresora = &plataforma.impresora;
    InstalaPlataforma(s);
}

}  // namespace
}  // namespace vl::prueba
