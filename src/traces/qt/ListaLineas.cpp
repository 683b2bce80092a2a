#include "traces/qt/ListaLineas.h"

#include <climits>
#include <new>

namespace vl {

int ModeloLineas::rowCount(const QModelIndex& padre) const {
    if (padre.isValid()) return 0;
    return texto_ ? 1 : static_cast<int>(lineas_.size());
}

QString ModeloLineas::Texto(int fila) const {
    if (texto_) return *texto_;
    const std::string& l = lineas_[std::size_t(fila)];
    return QString::fromLatin1(l.data(), qsizetype(l.size()));
}

QVariant ModeloLineas::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= rowCount()) return {};
    if (rol != Qt::DisplayRole && rol != Qt::EditRole) return {};
    return Texto(indice.row());
}

Qt::ItemFlags ModeloLineas::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    // The flags every item of a list box has: selectable, never edited. There is no check
    // state to show and the list neither drags nor drops, so the other two do nothing.
    return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled |
           Qt::ItemIsDragEnabled;
}

void ModeloLineas::Vacia() {
    beginResetModel();
    LineasTraza().swap(lineas_);
    texto_.reset();
    endResetModel();
}

void ModeloLineas::Pon(LineasTraza lineas) {
    // A list counts its rows in an int; more could not be shown, as if memory had run out.
    if (lineas.size() > std::size_t(INT_MAX)) throw std::bad_alloc();
    if (rowCount() > 0) Vacia();
    if (lineas.empty()) return;
    // Emptied, then filled in one insertion: the view sees what it sees when a list box is
    // cleared and its items are added.
    beginInsertRows(QModelIndex(), 0, static_cast<int>(lineas.size()) - 1);
    lineas_ = std::move(lineas);
    endInsertRows();
}

void ModeloLineas::PonTexto(const QString& texto) {
    if (rowCount() > 0) Vacia();
    beginInsertRows(QModelIndex(), 0, 0);
    texto_ = texto;
    endInsertRows();
}

ListaLineas::ListaLineas(QWidget* parent) : QListView(parent), modelo_(new ModeloLineas(this)) {
    setModel(modelo_);
    // Every row is one line in one font, so the view need not measure each one.
    setUniformItemSizes(true);
}

}  // namespace vl
