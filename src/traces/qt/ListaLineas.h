#pragma once
// The translator's list boxes: a view over trace lines held once, as the bytes read or written,
// shown one per row as Latin-1 text (one byte, one character). A small Visual Caché trace can
// translate into millions of DIN lines, so no row gets an object of its own: the model
// hands a line to the view only when the view draws it, and every row has the size of the first.
//
// To the user it is a plain list box: one row selected at a time, rows never edited, Ctrl+C
// copying the current row.
#include <QAbstractListModel>
#include <QListView>
#include <optional>

#include "traces/Traza.h"

namespace vl {

class ModeloLineas : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // The lines of a trace shown, none while the one row is a text.
    const LineasTraza& Lineas() const { return lineas_; }
    // The row's text as the list shows it.
    QString Texto(int fila) const;
    void Vacia();
    // Replaces the rows by `lineas`, taken over without a copy.
    void Pon(LineasTraza lineas);
    // Replaces the rows by one row of text.
    void PonTexto(const QString& texto);

  private:
    LineasTraza lineas_;
    std::optional<QString> texto_;
};

class ListaLineas : public QListView {
    Q_OBJECT
  public:
    explicit ListaLineas(QWidget* parent = nullptr);

    // The rows, as list boxes count them.
    int count() const { return modelo_->rowCount(); }
    void clear() { modelo_->Vacia(); }
    const LineasTraza& Lineas() const { return modelo_->Lineas(); }
    QString Texto(int fila) const { return modelo_->Texto(fila); }
    // Shows `lineas`, the bytes of a trace, in place of what the list held.
    void Muestra(LineasTraza lineas) { modelo_->Pon(std::move(lineas)); }
    // Shows one row of text (a path) in place of what the list held.
    void MuestraTexto(const QString& texto) { modelo_->PonTexto(texto); }

  private:
    ModeloLineas* modelo_;
};

}  // namespace vl
