#include "platform/qt/Pestanas.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace vl {
namespace {

// A control that takes Ctrl+PageDown and Ctrl+PageUp for its own, as Qt asks it to: it
// accepts them when they are offered as a shortcut, and counts the presses it is given.
class Propia : public QWidget {
  public:
    using QWidget::QWidget;
    int pulsadas = 0;

  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride && EsDePagina(*static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!EsDePagina(*e)) return QWidget::keyPressEvent(e);
        ++pulsadas;
    }

  private:
    static bool EsDePagina(const QKeyEvent& e) {
        return (e.key() == Qt::Key_PageDown || e.key() == Qt::Key_PageUp) &&
               e.modifiers() == Qt::ControlModifier;
    }
};

// Two pages: a drop-down list and a control of its own on the first, nothing on the second.
struct Ventana {
    Ventana() {
        tabs = new QTabWidget(&w);
        auto* pagina = new QWidget;
        lista = new QComboBox(pagina);
        lista->addItems({"uno", "dos", "tres"});
        propia = new Propia(pagina);
        propia->setFocusPolicy(Qt::StrongFocus);
        auto* l = new QVBoxLayout(pagina);
        l->addWidget(lista);
        l->addWidget(propia);
        tabs->addTab(pagina, "Una");
        tabs->addTab(new QWidget, "Otra");
        pestanas::ConTeclasDePagina(*tabs, w);
        w.show();
        QApplication::setActiveWindow(&w);
        activa = QTest::qWaitForWindowActive(&w);
    }
    QWidget w;
    QTabWidget* tabs = nullptr;
    QComboBox* lista = nullptr;
    Propia* propia = nullptr;
    bool activa = false;
};

TEST(ConTeclasDePagina, UnControlQueLasTomaComoSuyasLasConserva) {
    Ventana v;
    ASSERT_TRUE(v.activa);
    v.propia->setFocus(Qt::TabFocusReason);
    QTest::keyClick(v.propia, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(v.tabs->currentIndex(), 0);
    EXPECT_EQ(v.propia->pulsadas, 1);
}

TEST(ConTeclasDePagina, ConLaListaAbiertaLaPaginaSeQueda) {
    Ventana v;
    ASSERT_TRUE(v.activa);
    v.lista->setFocus(Qt::TabFocusReason);
    v.lista->showPopup();
    ASSERT_TRUE(v.lista->view()->isVisible());
    QTest::keyClick(v.lista->view(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(v.tabs->currentIndex(), 0);
    EXPECT_TRUE(v.lista->view()->isVisible());
}

}  // namespace
}  // namespace vl
