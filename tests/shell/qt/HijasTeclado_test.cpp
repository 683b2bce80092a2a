// Child windows at the keyboard: whatever is shown or activated holds the focus, a child's own
// access keys win over the menu bar's, and a maximised child of any kind can be restored.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionComplex>
#include <QTest>
#include <chrono>
#include <functional>
#include <set>

#include "PruebaMenu.h"
#include "results/qt/frmResultados.h"

namespace vl {
namespace {

using prueba::MenuTest;
using Tipo = frmMenu::Tipo;

const std::string Traza4 = "R 00000000 4\nW 00000010 4\nI 00000020 4\nR 00000030 4\n";

class HijasTeclado : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        m_->setRitmo({1, std::chrono::nanoseconds(0)});
        m_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_.get()));
    }
    // The child that holds the keyboard focus, or null.
    static QMdiSubWindow* ConFoco() {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (auto* s = qobject_cast<QMdiSubWindow*>(w)) return s;
        return nullptr;
    }
    // A key as the user presses it, to whatever holds the focus.
    static void Pulsa(Qt::Key k, Qt::KeyboardModifiers mod = Qt::AltModifier) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        QTest::keyClick(f, k, mod);
    }
    // Waits a little for a button pressed by its access key (it clicks once its press is shown).
    static bool Espera(const std::function<bool()>& hecho) {
        for (int i = 0; i < 50 && !hecho(); ++i) QTest::qWait(10);
        return hecho();
    }
    // Runs the open trace window with its second line as a breakpoint: a snapshot, then the
    // results.
    void EjecutaConCorte() {
        Activa(Tipo::Texto);
        Texto()->lstLista()->item(1)->setSelected(true);
        if (!m_->Boton(15)->isChecked()) Boton(15)->click();
        Boton(3)->click();
        Borra();
    }
};

TEST_F(HijasTeclado, CadaVentanaDeResultadosMostradaOActivadaTieneElTeclado) {
    // Every hierarchy shape: with three split levels the tabs stand in rows above the pages.
    for (int niveles = 1; niveles <= 3; ++niveles) {
        for (int separadas = 0; separadas <= 1; ++separadas) {
            SCOPED_TRACE(std::to_string(niveles) + (separadas ? " separadas" : " unificada"));
            m_->Conf()->setNumNiveles(static_cast<std::uint8_t>(niveles));
            m_->Conf()->setTipoC(static_cast<std::uint8_t>(separadas));
            // Each window, progress windows included, holds the focus at the first yield after
            // it shows.
            Abre(Archivo("a.txt", Traza4));
            std::set<QMdiSubWindow*> vistas;
            for (QMdiSubWindow* s : m_->Area()->subWindowList()) vistas.insert(s);
            int sinFoco = 0;
            p_.entorno.alCeder = [&] {
                for (QMdiSubWindow* s : m_->Area()->subWindowList())
                    if (s->isVisible() && vistas.insert(s).second && ConFoco() != s) ++sinFoco;
            };
            EjecutaConCorte();
            p_.entorno.alCeder = nullptr;
            EXPECT_EQ(sinFoco, 0);
            const auto resultados = Hijas(Tipo::Resultados);
            ASSERT_EQ(resultados.size(), 2u);  // the snapshot and the final results
            EXPECT_EQ(ConFoco(), m_->Activa());
            EXPECT_EQ(m_->TipoActiva(), Tipo::Resultados);
            EXPECT_TRUE(Textos().empty());

            // Each, activated as the window list does it, answers its own access keys.
            for (QMdiSubWindow* r : resultados) {
                m_->Area()->setActiveSubWindow(Hijas(Tipo::Lista).at(0));
                m_->Area()->setActiveSubWindow(r);
                ASSERT_EQ(ConFoco(), r);
                const auto pedidas = p_.dialogos.peticionesGuardar.size();
                Pulsa(Qt::Key_G);
                EXPECT_TRUE(Espera([&] { return p_.dialogos.peticionesGuardar.size() > pedidas; }));
                p_.mensajes.respuestas = {Respuesta::No};
                Pulsa(Qt::Key_I);
                EXPECT_TRUE(Espera([&] { return !Textos().empty(); }));
                EXPECT_EQ(Textos(), std::vector<std::string>{"¿Desea imprimir los resultados "
                                                             "obtenidos?"});
                p_.mensajes.Limpia();
                // Tab moves within the window, not to another child.
                Pulsa(Qt::Key_Tab, Qt::NoModifier);
                EXPECT_EQ(ConFoco(), r);
                EXPECT_EQ(m_->Activa(), r);
            }
            for (Tipo t : {Tipo::Resultados, Tipo::Texto})
                for (QMdiSubWindow* s : Hijas(t)) s->close();
            Borra();
        }
    }
}

TEST_F(HijasTeclado, LasTeclasDeAccesoDeLaHijaGananALasDelMenu) {
    // "&Cerrar" of the results window against "&Configuración" of the menu bar: the window's
    // own wins; a window with no such key leaves it to the menu bar.
    Abre(Archivo("a.txt", Traza4));
    Activa(Tipo::Texto);
    Boton(3)->click();
    auto* conf = m_->menuBar()->findChild<QMenu*>("mnuConf");
    ASSERT_TRUE(conf);
    struct Caso {
        Tipo tipo;
        bool seCierra, abreMenu;
    } casos[] = {
        {Tipo::Texto, false, true}, {Tipo::Lista, false, true}, {Tipo::Resultados, true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.tipo));
        Activa(c.tipo);
        ASSERT_EQ(ConFoco(), m_->Activa());
        Pulsa(Qt::Key_C);
        EXPECT_EQ(QApplication::activePopupWidget() == conf, c.abreMenu);
        // Left as the user leaves it: Escape closes the menu, and another leaves the menu bar.
        if (QWidget* p = QApplication::activePopupWidget()) QTest::keyClick(p, Qt::Key_Escape);
        if (QApplication::focusWidget() == m_->menuBar())
            QTest::keyClick(m_->menuBar(), Qt::Key_Escape);
        // The offscreen platform leaves the closed menu as the active window.
        m_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_.get()));
        EXPECT_EQ(Espera([&] {
                      Borra();
                      return Hijas(c.tipo).empty();
                  }),
                  c.seCierra);
        EXPECT_TRUE(m_->menuBar()->isEnabled());
    }
    EXPECT_TRUE(Textos().empty());
}

// Clicks the restore button that a maximised child puts at the right of the menu bar, laid out
// as the style lays out the buttons `visibles`.
void PulsaRestaurarDelMenu(QMenuBar* barra, QStyle::SubControls visibles) {
    QWidget* botones = barra->cornerWidget(Qt::TopRightCorner);
    ASSERT_TRUE(botones && botones->isVisible());
    // Laid out for the buttons it now holds, not squeezed into the room of the former ones.
    EXPECT_GE(botones->width(), botones->sizeHint().width());
    QStyleOptionComplex o;
    o.initFrom(botones);
    o.subControls = visibles;
    const QRect r = botones->style()->subControlRect(QStyle::CC_MdiControls, &o,
                                                     QStyle::SC_MdiNormalButton, botones);
    QTest::mouseClick(botones, Qt::LeftButton, {}, r.center());
}

TEST_F(HijasTeclado, TrasMaximizarResultadosCadaHijaSeRestauraYSuContenidoQuedaArriba) {
    Abre(Archivo("a.txt", Traza4));
    Activa(Tipo::Texto);
    Boton(3)->click();
    // The list and a trace window have fixed frames; each, shown maximised, is restored by the
    // menu bar's button or by its system menu (whose first entry is the restore).
    const auto activa = [this](Tipo t) -> std::function<QMdiSubWindow*()> {
        return [this, t] {
            Activa(t);
            return m_->Activa();
        };
    };
    const QStyle::SubControls lista = QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton,
                              traza = lista | QStyle::SC_MdiMinButton;
    struct Caso {
        const char* nombre;
        std::function<QMdiSubWindow*()> muestra;
        QStyle::SubControls botones;
        bool porMenuDeSistema;
    } casos[] = {
        {"lista", activa(Tipo::Lista), lista, false},
        {"traza nueva",
         [this] {
             Abre(Archivo("b.txt", Traza4));
             return m_->Activa();
         },
         traza, true},
        {"lista", activa(Tipo::Lista), lista, true},
        {"traza", activa(Tipo::Texto), traza, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Hijas(Tipo::Resultados).at(0)->showMaximized();
        QMdiSubWindow* sub = c.muestra();
        const Qt::WindowFlags diseno = sub->windowFlags() & ~Qt::WindowMaximizeButtonHint;
        QCoreApplication::processEvents();
        ASSERT_TRUE(sub->isMaximized());
        // The content keeps its design size at the top left.
        EXPECT_EQ(sub->widget()->pos(), sub->contentsRect().topLeft());
        EXPECT_EQ(sub->widget()->size(), sub->widget()->minimumSize());
        if (c.porMenuDeSistema) {
            QAction* restaurar = sub->systemMenu()->actions().at(0);
            ASSERT_TRUE(restaurar->isVisible() && restaurar->isEnabled());
            restaurar->trigger();
        } else {
            PulsaRestaurarDelMenu(m_->menuBar(), c.botones);
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_EQ(sub->windowFlags(), diseno);  // restored, its frame is as designed again
        EXPECT_EQ(sub->widget()->pos(), sub->contentsRect().topLeft());
    }
}

TEST_F(HijasTeclado, LasVentanasDeResultadosEnDosFilasSeRecorrenConElTeclado) {
    // Three split levels: the eight tabs stand in two rows. The snapshot and the final results.
    m_->Conf()->setNumNiveles(3);
    m_->Conf()->setTipoC(1);
    Abre(Archivo("a.txt", Traza4));
    EjecutaConCorte();
    const auto resultados = Hijas(Tipo::Resultados);
    ASSERT_EQ(resultados.size(), 2u);
    const std::vector<int> adelante{1, 2, 3, 4, 5, 6, 7, 0}, atras{7, 6, 5, 4, 3, 2, 1, 0};
    for (QMdiSubWindow* r : resultados) {
        SCOPED_TRACE(r->windowTitle().toStdString());
        auto* w = qobject_cast<frmResultados*>(r->widget());
        ASSERT_TRUE(w);
        ASSERT_EQ(w->NumFilasPestanas(), 2);
        const auto pagina = [w] { return w->Resultados()->currentIndex(); };
        const auto texto = [] {
            auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            return b ? b->text().toStdString() : std::string();
        };
        // Chosen as the window list does it, it gives the focus to the row of the selected tab,
        // where a window of one row gives it to its tab strip.
        m_->Area()->setActiveSubWindow(Hijas(Tipo::Lista).at(0));
        m_->Area()->setActiveSubWindow(r);
        ASSERT_EQ(pagina(), 0);
        EXPECT_EQ(QApplication::focusWidget(), w->FilaPestanasBarra(0));

        // Ctrl+PageDown and Ctrl+PageUp, from the tabs and from "Imprimir", reach every page in
        // turn, and the focus stays in the window.
        for (const bool desdeImprimir : {false, true}) {
            SCOPED_TRACE(desdeImprimir ? "from Imprimir" : "from the tabs");
            if (desdeImprimir) {
                Pulsa(Qt::Key_Tab, Qt::NoModifier);
                ASSERT_EQ(texto(), "&Imprimir");
            }
            for (const auto& [tecla, orden] :
                 {std::pair{Qt::Key_PageDown, adelante}, std::pair{Qt::Key_PageUp, atras}}) {
                std::vector<int> vistas;
                for (std::size_t i = 0; i < orden.size(); ++i) {
                    Pulsa(tecla, Qt::ControlModifier);
                    vistas.push_back(pagina());
                    EXPECT_EQ(ConFoco(), r);
                }
                EXPECT_EQ(vistas, orden);
            }
        }

        // Tab goes round the buttons and the row of tabs, always inside the window.
        ASSERT_EQ(texto(), "&Imprimir");
        std::vector<std::string> paradas;
        for (int i = 0; i < 4; ++i) {
            Pulsa(Qt::Key_Tab, Qt::NoModifier);
            QWidget* f = QApplication::focusWidget();
            ASSERT_TRUE(f && w->isAncestorOf(f) && f->isVisible()) << i;
            paradas.push_back(f == w->FilaPestanasBarra(0) ? "fila" : texto());
        }
        EXPECT_EQ(paradas, (std::vector<std::string>{"&Guardar", "&Cerrar", "fila", "&Imprimir"}));

        // Maximised and restored, by the menu bar's button or by the system menu, the focus is
        // still on "Imprimir".
        for (const bool porMenuDeSistema : {false, true}) {
            SCOPED_TRACE(porMenuDeSistema ? "system menu" : "menu bar");
            r->showMaximized();
            QCoreApplication::processEvents();
            ASSERT_TRUE(r->isMaximized());
            EXPECT_EQ(texto(), "&Imprimir");
            if (porMenuDeSistema)
                r->systemMenu()->actions().at(0)->trigger();
            else
                PulsaRestaurarDelMenu(m_->menuBar(), QStyle::SC_MdiMinButton |
                                                         QStyle::SC_MdiNormalButton |
                                                         QStyle::SC_MdiCloseButton);
            QCoreApplication::processEvents();
            EXPECT_FALSE(r->isMaximized());
            EXPECT_EQ(texto(), "&Imprimir");
            EXPECT_EQ(ConFoco(), r);
        }
    }
}

}  // namespace
}  // namespace vl
