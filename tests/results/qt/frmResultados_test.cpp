#include "results/qt/frmResultados.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Entorno.h"
#include "platform/qt/ImpresoraQt.h"
#include "results/ArchivoResultados.h"
#include "results/InformeResultados.h"
#include "results/NivelPrueba.h"
#include "support/Dobles.h"
#include "support/qt/Colores.h"

namespace vl {
namespace {

namespace fs = std::filesystem;
using E = Etiqueta;
using prueba::PlataformaGuion;

// Binary mode keeps the line ends, so two files compare byte for byte. A file that can't be opened
// gives an empty string.
std::string Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The process id keeps runs going on at the same time from sharing a file.
fs::path Temporal(const std::string& nombre) {
    return fs::temp_directory_path() / ("vl_frmres_" + std::to_string(::getpid()) + "_" + nombre);
}

// A window filled as a creator fills it.
std::unique_ptr<frmResultados> Ventana(std::unique_ptr<Niveles> (*run)(DatosCache&)) {
    auto w = std::make_unique<frmResultados>();
    DatosCache d;
    // `run` also fills `d`, so it has to come before setDatos.
    auto n = run(d);
    w->setDatos(d);
    w->setNiveles(std::move(n));
    w->LeeResultados();
    // The caption is more than decoration: the printed report takes its heading from it.
    w->setWindowTitle("Resultados de traza.txt");
    return w;
}

// The ASSERT leaves only this function, not the calling test; it keeps a wrong name from
// dereferencing null. The click runs the button's handler before it returns, so callers can check
// the outcome on the next line.
void Pulsa(frmResultados& w, const char* boton) {
    auto* b = w.findChild<QPushButton*>(boton);
    ASSERT_NE(b, nullptr) << boton;
    b->click();
}

TEST(frmResultados, MuestraElModelo) {
    PlataformaGuion plataforma;
    auto w = Ventana(prueba::RunPartidaDosNiveles);
    w->show();
    const ModeloResultados& m = w->Modelo();
    QTabWidget* t = w->Resultados();
    // All eight tabs exist in any configuration; the unused ones are just hidden, so tab indexes
    // never shift.
    ASSERT_EQ(t->count(), 8);
    EXPECT_EQ(t->currentIndex(), 0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t->isTabVisible(i), m.Pestanas[static_cast<std::size_t>(i)].Visible) << i;
        EXPECT_EQ(t->tabText(i).toLatin1().toStdString(),
                  m.Pestanas[static_cast<std::size_t>(i)].Titulo);
    }
    EXPECT_EQ(t->tabText(4), QString::fromUtf8("Caché L2 (1/2)"));
    EXPECT_EQ(w->PestanasPorFila(), 6);
    for (int k = 0; k < NumRanuras; ++k)
        for (int e = 0; e < NumEtiquetas; ++e) {
            const auto et = static_cast<E>(e);
            // Labels are named after the enumerator and the slot, as in NumLin_2. The name is
            // passed with its length, so it needs no terminator.
            QLabel* l = w->findChild<QLabel*>(
                QString("%1_%2")
                    .arg(QString::fromLatin1(NombreEtiqueta(et).data(), NombreEtiqueta(et).size()))
                    .arg(k));
            ASSERT_NE(l, nullptr) << NombreEtiqueta(et) << k;
            EXPECT_EQ(l->text().toLatin1().toStdString(),
                      m.Ranuras[static_cast<std::size_t>(k)][et]);
            EXPECT_EQ(l->toolTip().toLatin1().toStdString(), Tooltip(et, k));
        }
    EXPECT_EQ(w->EtiquetaValor(E::ConfCache, 0)->text(),
              QString::fromUtf8("Tamaño:16   Kb.  Nº Palabras: 8 WriteThrough  No WriteAllocate."));
    EXPECT_EQ(w->EtiquetaValor(E::NumLin, 2)->toolTip(),
              QString::fromUtf8("Nº de líneas es esta caché"));
    // This run has no level in slot 3, so the label still shows its design caption.
    EXPECT_EQ(w->EtiquetaValor(E::NumAccesos, 3)->text(), "numaccesos");
    // Sub-blocks and prefetch show where the cache has them.
    const auto visible = [&](E e, int k) {
        QLabel* l = w->EtiquetaValor(e, k);
        // Tests against the parent because a label on a page that isn't the current one is not
        // visible on screen, whatever its own setting.
        return l->isVisibleTo(l->parentWidget());
    };
    // Follows the run's configuration: slot 0 has 2-byte sub-blocks, slot 1 prefetches to depth 1,
    // and slot 2 has neither.
    EXPECT_TRUE(visible(E::SubBloques, 0));
    EXPECT_TRUE(visible(E::Prebusqueda, 1));
    EXPECT_FALSE(visible(E::SubBloques, 2));
    EXPECT_FALSE(visible(E::Prebusqueda, 2));
}

// Every hierarchy shape, and the tabs of each row of its window, top row first.
const struct Forma {
    int tipoC, numNiveles;
    std::vector<std::vector<int>> filas;
} kFormas[] = {
    {0, 1, {{0, 1}}},
    {1, 1, {{0, 1, 2, 3}}},
    {0, 2, {{0, 1, 4, 5}}},
    {1, 2, {{0, 1, 2, 3, 4, 5}}},
    {0, 3, {{0, 1, 4, 5, 6, 7}}},
    {1, 3, {{0, 1, 2, 3}, {4, 5, 6, 7}}},
};

TEST(frmResultados, FilasDePestanas) {
    PlataformaGuion plataforma;
    for (const auto& c : kFormas) {
        SCOPED_TRACE(testing::Message() << c.tipoC << "/" << c.numNiveles);
        frmResultados w;
        w.setDatos(DatosCache{32, static_cast<std::uint8_t>(c.tipoC),
                              static_cast<std::uint8_t>(c.numNiveles)});
        w.LeeResultados();
        w.show();
        ASSERT_EQ(w.NumFilasPestanas(), static_cast<int>(c.filas.size()));
        for (std::size_t f = 0; f < c.filas.size(); ++f) {
            EXPECT_EQ(w.FilaPestanasDe(static_cast<int>(f)), c.filas[f]);
            QTabBar* barra = w.FilaPestanasBarra(static_cast<int>(f));
            ASSERT_NE(barra, nullptr);
            EXPECT_TRUE(barra->isVisible());
            // Every tab of a row is drawn whole: the strip never scrolls nor elides.
            for (int j = 0; j < barra->count(); ++j)
                EXPECT_LE(barra->tabRect(j).right(), barra->width()) << j;
        }
        // The pages keep their designed height; the window grows by the added rows.
        const int alto = w.FilaPestanasBarra(0)->sizeHint().height();
        EXPECT_EQ(w.height(), TwipsAPixeles(6960) + alto * (w.NumFilasPestanas() - 1));
    }

    // Two rows: a tab of the row away from the pages selects its page, and its row moves next
    // to the pages.
    frmResultados w;
    w.setDatos(DatosCache{32, 1, 3});
    w.LeeResultados();
    w.show();
    QTabBar* arriba = w.FilaPestanasBarra(1);  // tabs 4 to 7, above while tab 0 is selected
    QTabBar* abajo = w.FilaPestanasBarra(0);
    ASSERT_TRUE(arriba && abajo);
    EXPECT_LT(arriba->y(), abajo->y());
    QTest::mouseClick(arriba, Qt::LeftButton, {}, arriba->tabRect(2).center());
    EXPECT_EQ(w.Resultados()->currentIndex(), 6);
    EXPECT_GT(arriba->y(), abajo->y());
    QTest::mouseClick(abajo, Qt::LeftButton, {}, abajo->tabRect(0).center());
    EXPECT_EQ(w.Resultados()->currentIndex(), 0);
    EXPECT_LT(arriba->y(), abajo->y());
}

// A window of one shape as a child of a work area, as the main window holds it, active.
struct EnArea {
    explicit EnArea(const Forma& f) : forma(f) {
        w = new frmResultados;
        w->setDatos(DatosCache{32, static_cast<std::uint8_t>(f.tipoC),
                               static_cast<std::uint8_t>(f.numNiveles)});
        w->LeeResultados();
        sub = area.addSubWindow(w);
        area.resize(1000, 800);
        area.show();
        sub->show();
        area.activateWindow();
        activa = QTest::qWaitForWindowActive(&area);
    }
    std::vector<int> Paginas() const {
        std::vector<int> todas;
        for (const auto& fila : forma.filas) todas.insert(todas.end(), fila.begin(), fila.end());
        return todas;
    }
    // The strip, or the row, that holds tab `pestana`.
    QTabBar* BarraDe(int pestana) const {
        for (int f = 0; f < w->NumFilasPestanas(); ++f) {
            const std::vector<int> fila = w->FilaPestanasDe(f);
            if (std::find(fila.begin(), fila.end(), pestana) != fila.end())
                return w->FilaPestanasBarra(f);
        }
        return nullptr;
    }
    int Actual() const { return w->Resultados()->currentIndex(); }

    const Forma& forma;
    QMdiArea area;
    frmResultados* w = nullptr;
    QMdiSubWindow* sub = nullptr;
    bool activa = false;
};

std::string Nombre(const Forma& f) {
    return std::to_string(f.numNiveles) + (f.tipoC ? " separadas" : " unificada");
}

// Runs `prueba` on a window of every hierarchy shape, active in a work area.
template <class Prueba>
void EnCadaForma(Prueba prueba) {
    PlataformaGuion plataforma;
    for (const Forma& f : kFormas) {
        SCOPED_TRACE(Nombre(f));
        EnArea a(f);
        ASSERT_TRUE(a.activa);
        prueba(a);
    }
}

// A key as the user presses it, to whatever holds the focus.
void Tecla(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f, k, mod);
}

// The focus rests on a control the user sees, inside the window.
testing::AssertionResult FocoVisibleEn(const QWidget* w) {
    const QWidget* f = QApplication::focusWidget();
    if (!f) return testing::AssertionFailure() << "no focus";
    if (!w->isAncestorOf(f) || !f->isVisible())
        return testing::AssertionFailure()
               << "focus on " << f->metaObject()->className() << " "
               << f->objectName().toStdString() << (f->isVisible() ? "" : " (hidden)");
    return testing::AssertionSuccess();
}

TEST(frmResultados, CadaPaginaSeEligePorTeclado) {
    EnCadaForma([](EnArea& a) {
        const std::vector<int> paginas = a.Paginas();
        // Presses a key once per page and gives the page shown after each press; the focus stays
        // inside, on a control that shows, and on the strip of the selected tab when `enPestanas`.
        const auto recorre = [&a, n = paginas.size()](Qt::Key tecla, Qt::KeyboardModifiers mod,
                                                      bool enPestanas) {
            std::vector<int> vistas;
            for (std::size_t i = 0; i < n; ++i) {
                Tecla(tecla, mod);
                vistas.push_back(a.Actual());
                EXPECT_TRUE(FocoVisibleEn(a.w)) << a.Actual();
                if (enPestanas) {
                    EXPECT_EQ(QApplication::focusWidget(), a.BarraDe(a.Actual())) << a.Actual();
                }
            }
            return vistas;
        };
        // The pages of `orden` after its first, one per press, and then round to its first again,
        // or still on its last.
        const auto siguientes = [](std::vector<int> orden, bool vuelta) {
            const int ultima = vuelta ? orden.front() : orden.back();
            orden.erase(orden.begin());
            orden.push_back(ultima);
            return orden;
        };
        const std::vector<int> haciaAtras(paginas.rbegin(), paginas.rend());

        // Ctrl+PageDown from "Imprimir" goes through every page and round to the first; Ctrl+PageUp
        // comes back the same way.
        auto* imprimir = a.w->findChild<QPushButton*>("Imprimir_0");
        ASSERT_NE(imprimir, nullptr);
        imprimir->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(recorre(Qt::Key_PageDown, Qt::ControlModifier, false), siguientes(paginas, true));
        EXPECT_EQ(recorre(Qt::Key_PageUp, Qt::ControlModifier, false), haciaAtras);

        // Shift+Tab from the first button reaches the tabs; there Right goes through the pages in
        // order, from row to row, never onto a cache the run did not build, and stops at the
        // last; Left comes back. The focus follows the selected tab from row to row.
        ASSERT_EQ(a.Actual(), paginas[0]);
        ASSERT_EQ(QApplication::focusWidget(), imprimir);
        Tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), a.BarraDe(paginas[0]));
        EXPECT_EQ(recorre(Qt::Key_Right, Qt::NoModifier, true), siguientes(paginas, false));
        EXPECT_EQ(recorre(Qt::Key_Left, Qt::NoModifier, true), siguientes(haciaAtras, false));
    });
}

// The wheel over the tabs, a notch at a time, steps through the pages in order as Right and Left
// do, from row to row and from whichever row the pointer is over: the page shown is always the
// tab drawn selected.
TEST(frmResultados, LaRuedaSobreLasPestanasPasaDePaginaEnOrden) {
    EnCadaForma([](EnArea& a) {
        const std::vector<int> paginas = a.Paginas();
        // One notch over the strip of tab `sobre`: down (-120) for the next page.
        const auto rueda = [&a](int sobre, int angulo) {
            QTabBar* barra = a.BarraDe(sobre);
            const QPointF en = barra->rect().center();
            QWheelEvent e(en, barra->mapToGlobal(en), QPoint(), QPoint(0, angulo), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(barra, &e);
        };
        const auto seleccionada = [&a] {
            const QTabBar* barra = a.BarraDe(a.Actual());  // none for a cache not built
            return barra &&
                   barra->tabText(barra->currentIndex()) == a.w->Resultados()->tabText(a.Actual());
        };
        std::vector<int> vistas;
        for (std::size_t i = 1; i < paginas.size() + 1; ++i) {
            rueda(a.Actual(), -120);
            vistas.push_back(a.Actual());
            EXPECT_TRUE(seleccionada()) << a.Actual();
        }
        std::vector<int> esperadas(paginas.begin() + 1, paginas.end());
        esperadas.push_back(paginas.back());
        EXPECT_EQ(vistas, esperadas);
        // Over the first row, whichever page is shown, a notch up is the page before it.
        rueda(paginas.front(), 120);
        EXPECT_EQ(a.Actual(), paginas[paginas.size() - 2]);
        EXPECT_TRUE(seleccionada());
    });
}

// Tab and Shift+Tab go round the tabs and the three buttons of the page shown, and each stop
// shows that it holds the focus: it looks otherwise with the focus than without.
TEST(frmResultados, ElTabuladorDaLaVueltaPorLosControlesDeLaVentana) {
    EnCadaForma([](EnArea& a) {
        // The style shows the focus once the keyboard has moved it, as any key the user pressed
        // before would have.
        a.area.setAttribute(Qt::WA_KeyboardFocusChange);
        // The first page, and the last, whose tab stands in the other row where there are two.
        for (const int pagina : {a.Paginas().front(), a.Paginas().back()}) {
            SCOPED_TRACE(Nombre(a.forma) + ", page " + std::to_string(pagina));
            a.w->Resultados()->setCurrentIndex(pagina);
            QWidget* botones = a.w->Resultados()->currentWidget();
            const QString textos[] = {"&Imprimir", "&Guardar", "&Cerrar"};
            std::vector<QWidget*> esperadas{a.BarraDe(pagina)};
            for (const QString& t : textos)
                for (auto* b : botones->findChildren<QPushButton*>())
                    if (b->text() == t) esperadas.push_back(b);
            ASSERT_EQ(esperadas.size(), 4u);
            const struct {
                Qt::Key tecla;
                Qt::KeyboardModifiers mod;
                std::vector<QWidget*> orden;
            } vueltas[] = {
                {Qt::Key_Tab,
                 Qt::NoModifier,
                 {esperadas[1], esperadas[2], esperadas[3], esperadas[0]}},
                {Qt::Key_Backtab,
                 Qt::ShiftModifier,
                 {esperadas[3], esperadas[2], esperadas[1], esperadas[0]}},
            };
            for (const auto& v : vueltas) {
                SCOPED_TRACE(v.tecla == Qt::Key_Tab ? "Tab" : "Shift+Tab");
                // Where the tab control hands its focus: the tabs.
                a.w->Resultados()->setFocus(Qt::TabFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), esperadas[0]);
                QWidget* antes = esperadas[0];
                QImage conFoco = antes->grab().toImage();
                std::vector<QWidget*> paradas;
                for (std::size_t i = 0; i < v.orden.size(); ++i) {
                    Tecla(v.tecla, v.mod);
                    paradas.push_back(QApplication::focusWidget());
                    EXPECT_TRUE(FocoVisibleEn(a.w)) << i;
                    EXPECT_NE(antes->grab().toImage(), conFoco)
                        << antes->objectName().toStdString() << " shows no focus";
                    antes = QApplication::focusWidget();
                    if (!antes) break;
                    conFoco = antes->grab().toImage();
                }
                EXPECT_EQ(paradas, v.orden);
            }
        }
    });
}

TEST(frmResultados, SinNivelesQuedanLosTextosIniciales) {
    PlataformaGuion plataforma;
    frmResultados w;
    w.setDatos(DatosCache{32, 0, 3});
    // LeeResultados has to work without setNiveles: the tabs come from the DatosCache and the
    // labels stay as designed.
    w.LeeResultados();
    EXPECT_FALSE(w.Resultados()->isTabVisible(2));
    EXPECT_TRUE(w.Resultados()->isTabVisible(6));
    EXPECT_EQ(w.Resultados()->tabText(6), "Cache L3 (1/2)");
    EXPECT_EQ(w.EtiquetaValor(E::TamanoPal, 0)->text(), QString::fromUtf8("TamañoPal"));
    EXPECT_EQ(w.EtiquetaValor(E::PNUmEscrituras, 0)->text(), "pnumescrituras");
}

TEST(frmResultados, Guardar) {
    PlataformaGuion plataforma;
    auto w = Ventana(prueba::RunPartidaDosNiveles);
    const fs::path destino = Temporal("guardado.rst");
    // Removes a leftover, so the bytes compared later can only come from this save.
    fs::remove(destino);

    // Cancelled: nothing written, nothing shown.
    Pulsa(*w, "Guardar_0");
    ASSERT_EQ(plataforma.dialogos.peticionesGuardar.size(), 1u);
    EXPECT_EQ(plataforma.dialogos.peticionesGuardar[0].filtro,
              "Archivos de resultados (*.rst)|*.rst|Todos los archivos (*.*)|*.*");
    EXPECT_EQ(plataforma.dialogos.peticionesGuardar[0].nombreInicial, "");
    EXPECT_TRUE(plataforma.mensajes.mostrados.empty());

    // Any tab's button saves the whole window.
    plataforma.dialogos.respuestasGuardar.push_back(destino.string());
    Pulsa(*w, "Guardar_5");
    // Compares with the stored file for this same run, so any change to the format has to update
    // that file too.
    EXPECT_EQ(Bytes(destino),
              Bytes(fs::path(VL_TEST_DATA) / "results" / "partida_dos_niveles.rst"));
    ASSERT_EQ(plataforma.mensajes.mostrados.size(), 1u);
    EXPECT_EQ(plataforma.mensajes.mostrados[0],
              (prueba::MensajeMostrado{"Resultados Guardados", Icono::Informacion}));
    fs::remove(destino);

    // A failed save shows the generic error report and no success.
    plataforma.mensajes.Limpia();
    plataforma.dialogos.respuestasGuardar.push_back("/no/existe/esta/carpeta/x.rst");
    Pulsa(*w, "Guardar_2");
    ASSERT_EQ(plataforma.mensajes.mostrados.size(), 1u);
    const auto& m = plataforma.mensajes.mostrados[0];
    EXPECT_EQ(m.botones, Botones::Aceptar);
    EXPECT_EQ(m.icono, Icono::Ninguno);
    EXPECT_NE(m.texto, "Resultados Guardados");
    // The report starts with a digit. The empty check comes first because of the index, and the
    // cast is needed because isdigit is undefined for negative values, which a char above 127 may
    // be.
    EXPECT_TRUE(!m.texto.empty() && std::isdigit(static_cast<unsigned char>(m.texto[0])))
        << m.texto;
}

TEST(frmResultados, Imprimir) {
    PlataformaGuion plataforma;
    auto w = Ventana(prueba::RunUnificadaUnNivel);
    const std::string pregunta = "¿Desea imprimir los resultados obtenidos?";

    // No: nothing printed, nothing else shown.
    plataforma.mensajes.respuestas.push_back(Respuesta::No);
    Pulsa(*w, "Imprimir_0");
    EXPECT_TRUE(plataforma.impresora.eventos.empty());
    EXPECT_EQ(plataforma.mensajes.Textos(), std::vector<std::string>{pregunta});
    EXPECT_EQ(plataforma.mensajes.mostrados[0].icono, Icono::Pregunta);

    // Yes: the report of the model under the window caption, then the closing message.
    plataforma.mensajes.Limpia();
    // No answer is queued this time: the scripted question then counts as a yes.
    Pulsa(*w, "Imprimir_4");
    prueba::ImpresoraGrabadora esperada;
    // The expected events come from printing the same report to a recorder. This checks that the
    // window passes on its model and caption, not how the report is laid out.
    ImprimeInforme(InformeResultados(w->Modelo(), "Resultados de traza.txt"), esperada);
    EXPECT_EQ(plataforma.impresora.eventos, esperada.eventos);
    ASSERT_EQ(plataforma.mensajes.mostrados.size(), 2u);
    EXPECT_EQ(plataforma.mensajes.mostrados[1],
              (prueba::MensajeMostrado{"Datos mandados a la impresora.", Icono::Informacion}));
    EXPECT_FALSE(plataforma.entorno.ocupado);
    // Exactly one change to busy and one back. The refused print above left no trace here, so the
    // pointer changes only after the yes.
    EXPECT_EQ(plataforma.entorno.punteros, (std::vector<std::string>{"ocupado", "normal"}));

    // A printer that fails: the document is dropped, the error reported, no closing message.
    plataforma.mensajes.Limpia();
    plataforma.impresora.eventos.clear();
    // The failure is set by call number, so the count restarts to make it the sixth call of this
    // print and not of the earlier one.
    plataforma.impresora.llamadas = 0;
    plataforma.impresora.fallaEnLlamada = 6;
    Pulsa(*w, "Imprimir_0");
    EXPECT_EQ(plataforma.impresora.eventos.back(), "aborta");
    // The question comes first and the error second; a closing message would make three.
    ASSERT_EQ(plataforma.mensajes.mostrados.size(), 2u);
    EXPECT_EQ(plataforma.mensajes.mostrados[1].texto, plataforma.impresora.errorFallo.Texto());
    EXPECT_EQ(plataforma.mensajes.mostrados[1].icono, Icono::Ninguno);
    EXPECT_FALSE(plataforma.entorno.ocupado);

    // Nothing to print on (the PDF name was cancelled): nothing more is shown.
    plataforma.mensajes.Limpia();
    // Switches the failure off, so that only the refusal to begin is at work.
    plataforma.impresora.fallaEnLlamada = 0;
    plataforma.impresora.rechazaComienza = true;
    Pulsa(*w, "Imprimir_0");
    EXPECT_EQ(plataforma.mensajes.Textos(), std::vector<std::string>{pregunta});
    EXPECT_FALSE(plataforma.entorno.ocupado);
}

TEST(frmResultados, ImprimeUnPdf) {
    PlataformaGuion plataforma;
    ImpresoraQt pdf(plataforma.dialogos, ImpresoraQt::Destino::Pdf);
    // Copies the installed services and swaps just the printer, so the scripted dialogs and
    // messages stay in use. The window is declared after `pdf` and is gone before it.
    Servicios s = Plataforma();
    s.impresora = &pdf;
    InstalaPlataforma(s);
    const fs::path destino = Temporal("informe.pdf");
    fs::remove(destino);
    plataforma.dialogos.respuestasGuardar.push_back(destino.string());
    auto w = Ventana(prueba::RunPartidaDosNiveles);
    Pulsa(*w, "Imprimir_0");
    EXPECT_EQ(plataforma.mensajes.Textos().back(), "Datos mandados a la impresora.");
    const std::string bytes = Bytes(destino);
    // Checks the PDF signature and a plausible size, not the contents. A missing file reads as
    // empty and fails here.
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_GT(bytes.size(), 1000u);
    fs::remove(destino);
}

// The second tab of each cache: the two long captions at the right break into lines in the room
// left of their values, and run under no value, caption or frame edge, before and after a run.
TEST(frmResultados, LosRotulosLargosNoPisanSusValores) {
    PlataformaGuion plataforma;
    const struct {
        const char* texto;
        std::vector<E> valores;
    } rotulos[] = {
        {"Bytes a escribir al terminar la dorvalación", {E::Escrituras, E::PEscrituras}},
        {"Bytes escritos / Numero de  Escrituras", {E::PPalCopied}},
    };
    const std::unique_ptr<frmResultados> ventanas[] = {std::make_unique<frmResultados>(),
                                                       Ventana(prueba::RunPartidaDosNiveles)};
    for (const auto& w : ventanas) {
        w->show();
        for (int k = 0; k < NumRanuras; ++k) {
            auto* pagina = w->findChild<QWidget*>(QString("Pestana_%1").arg(2 * k + 1));
            ASSERT_NE(pagina, nullptr);
            const QList<QLabel*> etiquetas = pagina->findChildren<QLabel*>();
            for (const auto& r : rotulos) {
                SCOPED_TRACE(testing::Message() << r.texto << " " << k);
                QLabel* rotulo = nullptr;
                for (QLabel* l : etiquetas)
                    if (l->text() == QString::fromUtf8(r.texto)) rotulo = l;
                ASSERT_NE(rotulo, nullptr);
                const QRect caja = rotulo->geometry();
                // The whole caption shows: its box is as tall as its lines need.
                EXPECT_GE(caja.height(), rotulo->heightForWidth(caja.width()));
                EXPECT_GT(caja.height(), rotulo->fontMetrics().height());  // it did wrap
                for (E e : r.valores) {
                    const QRect valor = w->EtiquetaValor(e, k)->geometry();
                    EXPECT_FALSE(caja.intersects(valor)) << NombreEtiqueta(e);
                    EXPECT_LT(caja.right(), valor.left()) << NombreEtiqueta(e);
                }
                for (QLabel* otra : etiquetas) {
                    if (otra != rotulo && otra->isVisibleTo(pagina)) {
                        EXPECT_FALSE(caja.intersects(otra->geometry()))
                            << otra->text().toStdString();
                    }
                }
                // ... and it stays inside its frame, clear of the frame below.
                QGroupBox* marco = nullptr;
                for (auto* g : pagina->findChildren<QGroupBox*>())
                    if (g->title() == "Bytes en el siguiente nivel") marco = g;
                ASSERT_NE(marco, nullptr);
                EXPECT_TRUE(marco->geometry().contains(caja));
            }
        }
    }
}

// The three buttons of every tab carry a picture of their own, also where the desktop has no
// icon theme to give one.
TEST(frmResultados, LosBotonesTienenDibujoSinTemaDeIconos) {
    PlataformaGuion plataforma;
    const QString tema = QIcon::themeName();
    const QStringList rutas = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({});
    QIcon::setThemeName(QString());
    frmResultados w;
    for (const char* boton : {"Imprimir", "Guardar", "Cerrar"})
        for (int i = 0; i < 8; ++i) {
            auto* b = w.findChild<QPushButton*>(QString("%1_%2").arg(boton).arg(i));
            ASSERT_NE(b, nullptr) << boton << i;
            const QImage dibujo = b->icon().pixmap(16, 16).toImage();
            ASSERT_FALSE(dibujo.isNull()) << boton << i;
            int opacos = 0;
            for (int y = 0; y < dibujo.height(); ++y)
                for (int x = 0; x < dibujo.width(); ++x) opacos += qAlpha(dibujo.pixel(x, y)) > 0;
            EXPECT_GT(opacos, 16) << boton << i;
        }
    QIcon::setThemeSearchPaths(rutas);
    QIcon::setThemeName(tema);
}

// With no printer the PDF name is asked first, under the normal pointer; the pointer turns busy
// only for the printing itself, and not at all when the name is cancelled.
TEST(frmResultados, ElNombreDelPdfSePideAntesDelPunteroOcupado) {
    PlataformaGuion plataforma;
    prueba::DialogoQueMiraElPuntero dialogo(plataforma.entorno);
    ImpresoraQt pdf(dialogo, ImpresoraQt::Destino::Pdf);
    Servicios s = Plataforma();
    s.impresora = &pdf;
    InstalaPlataforma(s);
    auto w = Ventana(prueba::RunUnificadaUnNivel);
    const fs::path destino = Temporal("antes.pdf");
    const struct {
        std::string respuesta;
        std::vector<std::string> punteros;
        bool escrito;
    } casos[] = {{"", {}, false}, {destino.string(), {"ocupado", "normal"}, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        fs::remove(destino);
        dialogo.ocupadoAlPreguntar.clear();
        plataforma.entorno.punteros.clear();
        dialogo.respuestasGuardar = {c.respuesta};
        Pulsa(*w, "Imprimir_0");
        EXPECT_EQ(dialogo.ocupadoAlPreguntar, std::vector<bool>{false});
        EXPECT_EQ(plataforma.entorno.punteros, c.punteros);
        EXPECT_EQ(fs::exists(destino), c.escrito);
    }
    fs::remove(destino);
}

// Captions, values and frames take their design colours while enabled only: disabled, they are
// greyed as the style greys any control.
TEST(frmResultados, LosColoresDeDisenoSeApaganAlDeshabilitarse) {
    PlataformaGuion plataforma;
    frmResultados w;
    const prueba::ColoresDeDiseno c = prueba::MiraColores(w);
    EXPECT_GT(c.coloreados, 100);
    EXPECT_EQ(c.sinApagar, std::vector<std::string>{});
}

TEST(frmResultados, CerrarSueltaLosNiveles) {
    PlataformaGuion plataforma;
    bool destruido = false;
    auto n = std::make_unique<Niveles>();
    auto nivel = std::make_unique<prueba::NivelPrueba>();
    // Set before the move, since `nivel` is empty afterwards. The flag is declared first because
    // the level writes to it in its destructor.
    nivel->destruido = &destruido;
    n->Anade(0, std::move(nivel));
    QMdiArea area;
    // Not held by a smart pointer: the subwindow made by addSubWindow becomes its parent and
    // deletes it.
    auto* w = new frmResultados;
    w->setNiveles(std::move(n));
    w->LeeResultados();
    QMdiSubWindow* sub = area.addSubWindow(w);
    // Makes closing delete the subwindow, and with it the window and the levels it owns.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QMdiSubWindow> vigila(sub);
    area.show();
    sub->show();
    EXPECT_NE(w->NivelesPropios(), nullptr);
    EXPECT_FALSE(destruido);
    Pulsa(*w, "Cerrar_7");
    // Closing only posts the deletion, and no event loop runs here to carry it out. Without this
    // call both checks below would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(destruido);
    EXPECT_TRUE(vigila.isNull());
}

}  // namespace
}  // namespace vl
