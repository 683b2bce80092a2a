// The trace window's and the trace-file list's lists as a user sees and works them: the keys on
// a trace window's lines, and whole rows only in both lists.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <set>

#include "PruebaMenu.h"

namespace vl {
namespace {

using prueba::MenuTest;

std::set<int> Seleccionadas(const QListWidget* l) {
    std::set<int> r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected()) r.insert(i);
    return r;
}

// The rows in sight are whole: the room for rows is a whole number of them, and the row at the
// bottom of the room ends inside it.
void MiraFilasEnteras(QListWidget* l) {
    ASSERT_GT(l->count(), 0);
    const int fila = l->visualRect(l->model()->index(0, 0)).height();
    ASSERT_GT(fila, 0);
    const QRect vista = l->viewport()->rect();
    EXPECT_EQ(vista.height() % fila, 0) << "room " << vista.height() << ", row " << fila;
    // No more than the part of a row is left out.
    const int sitio =
        l->height() - 2 * l->frameWidth() -
        (l->horizontalScrollBar()->isVisible() ? l->horizontalScrollBar()->height() : 0);
    EXPECT_LT(sitio - vista.height(), fila);
    const QModelIndex abajo = l->indexAt(QPoint(1, vista.bottom()));
    if (abajo.isValid()) {
        EXPECT_LE(l->visualRect(abajo).bottom(), vista.bottom());
    }
}

std::string LineasDeTraza(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "R " + std::to_string(1000 + i) + " 4\n";
    return s;
}

// Space toggles the breakpoint of the focused line and only that one; typing searches nothing,
// so neither the focus nor any breakpoint moves. Every item begins with blanks, so a search by
// the typed text would jump to the next line.
TEST_F(MenuTest, EspacioCambiaElCorteDeLaLineaEnfocadaYTeclearNoBusca) {
    Abre(Archivo("t.txt", LineasDeTraza(40)));
    Activa(frmMenu::Tipo::Texto);
    QListWidget* l = Texto()->lstLista();
    auto clic = [l](int fila) {
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualRect(l->model()->index(fila, 0)).center());
    };
    clic(6);
    clic(2);
    ASSERT_EQ(Seleccionadas(l), (std::set<int>{2, 6}));
    ASSERT_EQ(l->currentRow(), 2);
    // What the user types, the breakpoints then, and the focused line; "abajo" is the down
    // arrow.
    struct Paso {
        const char* tecla;
        std::set<int> cortes;
        int enfocada;
    } pasos[] = {
        {" ", {6}, 2}, {" ", {2, 6}, 2}, {"r", {2, 6}, 2},     {"1", {2, 6}, 2},
        {" ", {6}, 2}, {" ", {2, 6}, 2}, {"abajo", {2, 6}, 3}, {" ", {2, 3, 6}, 3},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.tecla);
        if (std::string(p.tecla) == "abajo")
            QTest::keyClick(l, Qt::Key_Down);
        else
            QTest::keyClick(l, p.tecla[0]);
        EXPECT_EQ(Seleccionadas(l), p.cortes);
        EXPECT_EQ(l->currentRow(), p.enfocada);
    }
}

// Both lists show whole rows only, at their design sizes and at other heights, scrolled to the
// top or to the end, and with a scroll bar across the bottom taking a part of the room.
TEST_F(MenuTest, LasListasMuestranFilasEnteras) {
    Abre(Archivo("t.txt", LineasDeTraza(60)));
    const std::string largo(90, 'c');
    for (const char* nombre : {"a.txt", "b.txt"}) Abre(Archivo(nombre, "R 1 4\n"), 5);
    Abre(Archivo(largo + ".txt", "R 1 4\n"), 5);  // a long path: a scroll bar across the bottom
    for (int i = 0; i < 20; ++i) Abre(Archivo(std::to_string(i) + ".txt", "R 1 4\n"), 5);
    QCoreApplication::processEvents();
    for (QListWidget* l : {Texto()->lstLista(), m_->Lista()->lstArchivos()}) {
        SCOPED_TRACE(l->objectName().toStdString());
        {
            SCOPED_TRACE("as laid out");
            MiraFilasEnteras(l);
        }
        const int fila = l->visualRect(l->model()->index(0, 0)).height();
        const QSize disenado = l->size();
        for (int alto : {disenado.height() - 1, disenado.height() - fila / 2,
                         disenado.height() + fila / 3, 5 * fila + 2 * l->frameWidth() + 1}) {
            SCOPED_TRACE(alto);
            l->resize(disenado.width(), alto);
            QCoreApplication::processEvents();
            l->scrollToTop();
            MiraFilasEnteras(l);
            l->scrollToBottom();
            QCoreApplication::processEvents();
            MiraFilasEnteras(l);
            // Scrolled to the end, the last line is in sight and whole.
            const QRect ultima = l->visualRect(l->model()->index(l->count() - 1, 0));
            EXPECT_GE(ultima.top(), 0);
            EXPECT_LE(ultima.bottom(), l->viewport()->rect().bottom());
        }
        l->resize(disenado);
    }
    EXPECT_TRUE(m_->Lista()->lstArchivos()->horizontalScrollBar()->isVisible());
}

}  // namespace
}  // namespace vl
