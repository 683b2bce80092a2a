/*
 * Keeps a checkable list of trace files in two places at once: the widget rows, each showing a
 * short text with the full path stored in the item's data, and the set Ficheros, which pairs each
 * path with its line count. Adding, removing and clearing change both together so that the two
 * stay in step. Queries take ticks and paths from the rows and line counts from the set.
 */
#include "shell/qt/frmLista.h"

#include <QListWidget>

#include "platform/Entorno.h"
#include "platform/Mensajes.h"
#include "platform/Servicios.h"
#include "shell/LineasTraza.h"

namespace vl {

namespace {
constexpr int RolRuta = Qt::UserRole + 1;
std::string RutaDe(const QListWidgetItem* it) { return it->data(RolRuta).toString().toStdString(); }
}  // namespace

frmLista::frmLista(QWidget* parent) : QWidget(parent) {
    setWindowTitle("Archivos de traza");
    lstArchivos_ = new QListWidget(this);
    lstArchivos_->setObjectName("lstArchivos");
    lstArchivos_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstArchivos_->setGeometry(0, 0, TwipsAPixeles(5415), TwipsAPixeles(2535));
    setFixedSize(TwipsAPixeles(5415), TwipsAPixeles(2535));
}

void frmLista::AgregaElemento(const std::string& strNombre, std::int64_t lngLineas) {
    const std::string mostrado = TextoMostrado(strNombre);
    // A true answer means the path was already there, and then no row is made. The set is given
    // the full path, not the shown text, since the short text need not tell two files apart.
    if (Ficheros.AnadeFichero(strNombre, lngLineas)) {
        Plataforma().mensajes->Muestra("El fichero ya estaba añadido a la lista.",
                                       Icono::Exclamacion);
        return;
    }
    auto* it = new QListWidgetItem(QString::fromStdString(mostrado), lstArchivos_);
    it->setData(RolRuta, QString::fromStdString(strNombre));
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
}

void frmLista::EliminaElementos() {
    // Collect first, then remove: removing shifts the rows behind.
    std::vector<QListWidgetItem*> marcados;
    for (int i = 0; i < lstArchivos_->count(); ++i)
        if (lstArchivos_->item(i)->checkState() == Qt::Checked)
            marcados.push_back(lstArchivos_->item(i));
    for (QListWidgetItem* it : marcados) {
        // The path is stored in the item, so it must be copied out before the delete, which also
        // takes the row out of the widget.
        const std::string ruta = RutaDe(it);
        delete it;
        Ficheros.EliminaFichero(ruta);
    }
}

void frmLista::LimpiaLista() {
    while (lstArchivos_->count() > 0) {
        QListWidgetItem* it = lstArchivos_->item(0);
        const std::string ruta = RutaDe(it);
        delete it;
        Ficheros.EliminaFichero(ruta);
    }
}

std::int64_t frmLista::NumeroLineas(const std::string& strNombre) const {
    return Ficheros.NumeroLineas(strNombre);
}

std::vector<std::string> frmLista::Marcados() const {
    std::vector<std::string> r;
    for (int i = 0; i < lstArchivos_->count(); ++i)
        if (lstArchivos_->item(i)->checkState() == Qt::Checked)
            r.push_back(RutaDe(lstArchivos_->item(i)));
    return r;
}

std::vector<std::string> frmLista::Rutas() const {
    std::vector<std::string> r;
    for (int i = 0; i < lstArchivos_->count(); ++i) r.push_back(RutaDe(lstArchivos_->item(i)));
    return r;
}

}  // namespace vl
