#include "platform/qt/DialogoArchivosQt.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

namespace vl {

QStringList DialogoArchivosQt::FiltrosQt(const std::string& filtro) {
    const QStringList partes =
        QString::fromUtf8(filtro.data(), static_cast<qsizetype>(filtro.size())).split(u'|');
    QStringList filtros;
    // Pieces are taken in pairs, so a last description without patterns is dropped. An empty text
    // splits into one piece and yields no filters at all.
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString desc = partes[i].trimmed();
        QStringList patrones;
        for (const QString& p : partes[i + 1].split(u';', Qt::SkipEmptyParts)) {
            QString t = p.trimmed();
            if (t == QLatin1String("*.*")) t = QStringLiteral("*");
            if (!t.isEmpty()) patrones << t;
        }
        if (patrones.isEmpty()) patrones << QStringLiteral("*");
        // Qt reads the patterns from a parenthesised list at the end of the text: that list is
        // ours, whatever the description showed.
        if (desc.endsWith(u')')) {
            // Only the last parenthesis is cut: "Notas (a) (*.txt)" keeps "Notas (a)" as its
            // description.
            qsizetype abre = desc.lastIndexOf(u'(');
            if (abre >= 0) desc = desc.left(abre).trimmed();
        }
        filtros << desc + QStringLiteral(" (") + patrones.join(u' ') + u')';
    }
    return filtros;
}

namespace {

// Qt's file model writes sizes and dates as the desktop's language does, whatever the program's
// locale; the dialog shows them as the rest of the program does, in the default (Spanish)
// locale. Everything else, sorting included, is the model's.
class TamanosYFechas final : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int rol) const override {
        const auto* m = qobject_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex origen = mapToSource(indice);
        if (rol != Qt::DisplayRole || !m || !origen.isValid())
            return QIdentityProxyModel::data(indice, rol);
        switch (indice.column()) {
            case kTamano:
                // A folder has no size to show.
                if (m->isDir(origen)) break;
                return QLocale().formattedDataSize(m->size(origen));
            case kFecha:
                return QLocale().toString(m->lastModified(origen), QLocale::ShortFormat);
            default:
                break;
        }
        return QIdentityProxyModel::data(indice, rol);
    }

  private:
    static constexpr int kTamano = 1, kFecha = 3;  // the file model's columns
};

// The dialog opens wide enough for its columns; once it shows, its size, type and date columns
// take the width of their values and captions, and the name column the rest.
void AjustaVista(QFileDialog& d) {
    QSize tamano(880, 520);
    if (const QScreen* s = d.screen()) tamano = tamano.boundedTo(s->availableGeometry().size());
    d.resize(d.size().expandedTo(tamano));
    QTimer::singleShot(0, &d, [&d] {
        auto* vista = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!d.isVisible() || !vista) return;
        QHeaderView* h = vista->header();
        h->setStretchLastSection(false);
        h->setSectionResizeMode(QHeaderView::ResizeToContents);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
    });
}

std::string Pregunta(const PeticionArchivo& p, bool abrir) {
    QFileDialog d(QApplication::activeWindow());
    // Qt's own dialog, never the desktop's: only this one speaks Spanish on every desktop.
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setProxyModel(new TamanosYFechas(&d));
    d.setWindowTitle(p.titulo.empty()
                         ? (abrir ? QStringLiteral("Abrir") : QStringLiteral("Guardar como"))
                         : QString::fromUtf8(p.titulo.c_str()));
    d.setAcceptMode(abrir ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    d.setFileMode(abrir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A save replaces a chosen file without a second question, as every save here always has.
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre:"));
    d.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    d.setLabelText(QFileDialog::Accept,
                   abrir ? QStringLiteral("&Abrir") : QStringLiteral("&Guardar"));
    d.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    const QStringList filtros = DialogoArchivosQt::FiltrosQt(p.filtro);
    if (!filtros.isEmpty()) {
        d.setNameFilters(filtros);
        int i = p.indiceFiltro >= 1 && p.indiceFiltro <= filtros.size() ? p.indiceFiltro : 1;
        d.selectNameFilter(filtros[i - 1]);
    }
    if (!p.nombreInicial.empty()) {
        QFileInfo inicial(QString::fromUtf8(p.nombreInicial.c_str()));
        if (p.nombreInicial.find('/') != std::string::npos) d.setDirectory(inicial.absolutePath());
        d.selectFile(inicial.fileName());
    }
    AjustaVista(d);
    if (d.exec() != QDialog::Accepted) return "";
    const QStringList elegidos = d.selectedFiles();
    if (elegidos.isEmpty()) return "";
    return elegidos.front().toStdString();
}

}  // namespace

std::string DialogoArchivosQt::Abrir(const PeticionArchivo& p) { return Pregunta(p, true); }
std::string DialogoArchivosQt::Guardar(const PeticionArchivo& p) { return Pregunta(p, false); }

}  // namespace vl
