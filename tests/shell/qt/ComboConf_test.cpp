/*
 * Drives a combo box with real key events and focus changes and checks which of them emit chosen
 * and lostFocus, and which change its text. Each table case builds a fresh window, attaches a
 * signal spy, runs its action and compares the signals seen. Focus and keyboard behaviour depend
 * on the window being active, so these tests need a platform that can activate one.
 */
#include "shell/qt/ComboConf.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

namespace vl {
namespace {

// A window with two boxes side by side, the first refusing typed characters and the second not.
struct Ventana {
    Ventana() {
        ventana.setLayout(new QVBoxLayout);
        // The window is the parent of both boxes and deletes them, so the raw pointers are valid
        // only as long as this struct.
        filtrada = new ComboConf({"8", "16", "32"}, true, &ventana);
        libre = new ComboConf({"0", "1"}, false, &ventana);
        ventana.layout()->addWidget(filtrada);
        ventana.layout()->addWidget(libre);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        // Focus reaches a widget only in the active window, so activation must finish before the
        // first box asks for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
        filtrada->setFocus();
    }
    QWidget ventana;
    ComboConf* filtrada;
    ComboConf* libre;
};

// User pick from the open list (the list has the keyboard while it is open).
void EligeEnLista(ComboConf* c, int i) {
    c->showPopup();
    // This only moves the highlight in the list; the Return key below is what makes the pick.
    c->view()->setCurrentIndex(c->model()->index(i, 0));
    QTest::keyClick(c->view(), Qt::Key_Return);
}

TEST(ComboConf, ChoiceComesFromUserPicksAndProgramSelectionsButNotFromTextSets) {
    struct Caso {
        const char* nombre;
        std::function<void(ComboConf*)> accion;
        // Indexes carried by chosen, in order of emission; an empty list means the signal must not
        // fire.
        QList<int> elegidos;
        QString texto;
    };
    const Caso casos[] = {
        {"pick from the list", [](ComboConf* c) { EligeEnLista(c, 2); }, {2}, "32"},
        {"pick the entry already selected",
         [](ComboConf* c) {
             // Setting the text emits nothing, so the single 1 expected comes from picking the
             // entry that is already current.
             c->PonTexto("16");
             EligeEnLista(c, 1);
         },
         {1},
         "16"},
        {"arrow key", [](ComboConf* c) { QTest::keyClick(c, Qt::Key_Down); }, {1}, "16"},
        {"arrow key moves on from a text set",
         [](ComboConf* c) {
             // Setting a listed text also moves the current index: Down goes from 1 to 2, whereas
             // in the case above it goes from 0 to 1.
             c->PonTexto("16");
             QTest::keyClick(c, Qt::Key_Down);
         },
         {2},
         "32"},
        {"program selection of the current entry",
         [](ComboConf* c) {
             // Both calls must emit, although the second changes nothing.
             c->Selecciona(0);
             c->Selecciona(0);
         },
         {0, 0},
         "8"},
        {"text set, also of a text outside the list",
         [](ComboConf* c) {
             // The second text matches no entry; it is shown all the same, and the count checked
             // below stays at 3.
             c->PonTexto("16");
             c->PonTexto("1024");
         },
         {},
         "1024"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Ventana v;
        // Attached after the window is built, so signals from construction are not counted.
        QSignalSpy elegido(v.filtrada, &ComboConf::chosen);
        caso.accion(v.filtrada);
        QList<int> vistos;
        for (const auto& a : elegido) vistos << a.at(0).toInt();
        EXPECT_EQ(vistos, caso.elegidos);
        EXPECT_EQ(v.filtrada->Texto(), caso.texto);
        EXPECT_EQ(v.filtrada->count(), 3);
    }
}

TEST(ComboConf, LostFocusOnlyWhenAnotherControlOfTheWindowTakesIt) {
    struct Caso {
        const char* nombre;
        std::function<void(Ventana&)> accion;
        int perdidas;
    };
    const Caso casos[] = {
        {"to the other box", [](Ventana& v) { v.libre->setFocus(); }, 1},
        {"to its own list and back",
         [](Ventana& v) {
             // Opening the list takes the focus away from the box, but the list belongs to it, so
             // this is no loss.
             v.filtrada->showPopup();
             v.filtrada->view()->setFocus();
             v.filtrada->hidePopup();
         },
         0},
        {"to another window",
         [](Ventana&) {
             QWidget otra;
             otra.show();
             QApplication::setActiveWindow(&otra);
             otra.setFocus();
         },
         0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Ventana v;
        // Without the focus at the start, the cases that expect 0 losses would prove nothing.
        ASSERT_EQ(QApplication::focusWidget(), v.filtrada);
        QSignalSpy perdido(v.filtrada, &ComboConf::lostFocus);
        caso.accion(v);
        EXPECT_EQ(perdido.count(), caso.perdidas);
    }
}

TEST(ComboConf, KeysThatProduceACharacterAreDiscardedOnlyWhereAsked) {
    Ventana v;
    v.filtrada->PonTexto("16");
    // Starts the free box empty, so that its final text is just what was typed.
    v.libre->PonTexto("");
    for (ComboConf* c : {v.filtrada, v.libre}) {
        // Five characters go in and Backspace takes the last comma, leaving "7a, " in the free
        // box; Return and Escape then change nothing. The other box ignores them all, Backspace
        // included, and stays at "16".
        QTest::keyClicks(c, "7a, ,");
        QTest::keyClick(c, Qt::Key_Backspace);
        QTest::keyClick(c, Qt::Key_Return);
        QTest::keyClick(c, Qt::Key_Escape);
    }
    QTest::keyClick(v.filtrada, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(v.filtrada->Texto(), "16");
    EXPECT_EQ(v.libre->Texto(), "7a, ");
    // Delete produces no character: it still shortens a box that refuses typing.
    QTest::keyClick(v.filtrada, Qt::Key_Home);
    // Home has put the cursor before the "1", so that is the character removed.
    QTest::keyClick(v.filtrada, Qt::Key_Delete);
    EXPECT_EQ(v.filtrada->Texto(), "6");
    // Nothing typed ever joins a list.
    EXPECT_EQ(v.filtrada->count(), 3);
    EXPECT_EQ(v.libre->count(), 2);
}

}  // namespace
}  // namespace vl
