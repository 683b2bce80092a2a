#include "shell/qt/ListaFilasEnteras.h"

namespace vl {

ListaFilasEnteras::ListaFilasEnteras(QWidget* parent) : QListWidget(parent) {
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The blank strip below the last whole row is the list's own, in the colour of its rows.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

int ListaFilasEnteras::AltoFila() const { return count() > 0 ? sizeHintForRow(0) : 0; }

void ListaFilasEnteras::updateGeometries() {
    const QMargins antes = viewportMargins();
    const int sitio = viewport()->height() + antes.bottom();
    const int fila = AltoFila();
    const int sobra = fila > 0 && sitio > fila ? sitio % fila : 0;
    // Setting the margin resizes the view, which calls this again: the room is the same then,
    // so the margin is too and nothing more happens.
    if (sobra != antes.bottom())
        setViewportMargins(antes.left(), antes.top(), antes.right(), sobra);
    QListWidget::updateGeometries();
}

}  // namespace vl
