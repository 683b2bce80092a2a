/*
 * Shows the trace files as tickable rows, while a separate set holds their line counts. Each row
 * carries the full path and the key its set entry was given, so a count is found by going from row
 * to key to set. Adding enters the set first and makes a row only if a key comes back; removing
 * drops the row and its set entry together, which keeps the two in step.
 */
#include "shell/qt/frmLista.h"

#include <QListWidget>

#include "platform/Entorno.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"
#include "platform/Servicios.h"
#include "shell/LineasTraza.h"
#include "shell/qt/ListaFilasEnteras.h"

namespace vl {

namespace {
constexpr int RolRuta = Qt::UserRole + 1;
constexpr int RolClave = Qt::UserRole + 2;  // the set's key, as bytes
std::string RutaDe(const QListWidgetItem* it) { return it->data(RolRuta).toString().toStdString(); }
std::string ClaveDe(const QListWidgetItem* it) {
    return it->data(RolClave).toByteArray().toStdString();
}
}  // namespace

frmLista::frmLista(QWidget* parent) : QWidget(parent) {
    setWindowTitle("Archivos de traza");
    lstArchivos_ = new ListaFilasEnteras(this);
    lstArchivos_->setObjectName("lstArchivos");
    lstArchivos_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstArchivos_->setGeometry(0, 0, TwipsAPixeles(5415), TwipsAPixeles(2535));
    // This also fixes the maximum size, which makes frmMenu::Acoge pin the content to the top left
    // when maximised.
    setFixedSize(TwipsAPixeles(5415), TwipsAPixeles(2535));
}

void frmLista::AgregaElemento(const std::string& strNombre, std::int64_t lngLineas) {
    const std::string mostrado = TextoMostrado(strNombre);
    const auto clave = Ficheros.AnadeFichero(strNombre, lngLineas);
    if (!clave) {
        Plataforma().mensajes->Muestra("El fichero ya estaba añadido a la lista.",
                                       Icono::Exclamacion);
        return;
    }
    // Built with the list as parent, the item joins it as the last row and is owned by it.
    auto* it = new QListWidgetItem(QString::fromStdString(mostrado), lstArchivos_);
    it->setData(RolRuta, QString::fromStdString(strNombre));
    it->setData(RolClave, QByteArray::fromStdString(*clave));
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    // Without a check state the row would show no box to tick.
    it->setCheckState(Qt::Unchecked);
}

void frmLista::EliminaElementos() {
    // Collect first, then remove: removing shifts the rows behind.
    std::vector<QListWidgetItem*> marcados;
    for (int i = 0; i < lstArchivos_->count(); ++i)
        if (lstArchivos_->item(i)->checkState() == Qt::Checked)
            marcados.push_back(lstArchivos_->item(i));
    for (QListWidgetItem* it : marcados) {
        // The key is copied out first because it lives in the item; deleting the item also takes
        // its row out of the list.
        const std::string clave = ClaveDe(it);
        delete it;
        Ficheros.EliminaFichero(clave);
    }
}

void frmLista::LimpiaLista() {
    while (lstArchivos_->count() > 0) {
        QListWidgetItem* it = lstArchivos_->item(0);
        const std::string clave = ClaveDe(it);
        delete it;
        Ficheros.EliminaFichero(clave);
    }
}

std::int64_t frmLista::NumeroLineas(const std::string& strNombre) const {
    for (int i = 0; i < lstArchivos_->count(); ++i)
        if (RutaDe(lstArchivos_->item(i)) == strNombre)
            return Ficheros.NumeroLineas(ClaveDe(lstArchivos_->item(i)));
    // Reached when no row holds exactly this path, so also for an empty list.
    throw Error(err::ArgumentoNoValido);
}

// With nothing ticked the result is empty, which frmMenu::EjecutaLista answers with a message.
std::vector<frmLista::Entrada> frmLista::Marcados() const {
    std::vector<Entrada> r;
    for (int i = 0; i < lstArchivos_->count(); ++i) {
        const QListWidgetItem* it = lstArchivos_->item(i);
        if (it->checkState() == Qt::Checked)
            r.push_back({RutaDe(it), Ficheros.NumeroLineas(ClaveDe(it))});
    }
    return r;
}

std::vector<std::string> frmLista::Rutas() const {
    std::vector<std::string> r;
    for (int i = 0; i < lstArchivos_->count(); ++i) r.push_back(RutaDe(lstArchivos_->item(i)));
    return r;
}

}  // namespace vl
