#include "shell/qt/frmTexto.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QListWidget>
#include <QMdiSubWindow>

#include "core/Cache.h"
#include "platform/Entorno.h"
#include "platform/Error.h"
#include "shell/LineasTraza.h"
#include "shell/qt/ListaFilasEnteras.h"
#include "shell/qt/frmMenu.h"

namespace vl {

namespace {

// The lines of a trace window. Every item begins with blanks and the line number, so a search
// by what the user types would only jump the focus (and, with Space, the breakpoint) to the
// next line: typing searches nothing. Space toggles the focused line alone, the arrows move
// the focus without selecting, and a click selects or deselects one line.
class ListaCortes : public ListaFilasEnteras {
  public:
    using ListaFilasEnteras::ListaFilasEnteras;
    void keyboardSearch(const QString&) override {}
};

// A run's view of a trace window. It holds the window weakly: once the user closes it the list
// reads as empty and every read fails with 381, however long the run keeps the handle.
class TrazaDeVentana : public FuenteTraza {
  public:
    explicit TrazaDeVentana(frmTexto* v) : v_(v) {}
    int ListCount() const override { return Viva() ? v_->ListCount() : 0; }
    std::string_view List(int i) override {
        Comprueba(i);
        return v_->Linea(i);
    }
    bool Selected(int i) override {
        Comprueba(i);
        return v_->Selected(i);
    }
    void Cierra() override {
        if (!Viva()) return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(v_->parentWidget()))
            sub->close();
        else
            v_->close();
    }

  private:
    bool Viva() const { return v_ && !v_->Cerrada(); }
    void Comprueba(int i) const {
        if (i < 0 || i >= ListCount()) throw Error(err::IndiceListaNoValido);
    }
    QPointer<frmTexto> v_;
};

}  // namespace

frmTexto::frmTexto(frmMenu* menu, QWidget* parent) : QWidget(parent), menu_(menu) {
    setWindowTitle("Archivo de instrucciones");
    lstLista_ = new ListaCortes(this);
    lstLista_->setObjectName("lstLista");
    lstLista_->setSelectionMode(QAbstractItemView::MultiSelection);
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setFamily("Liberation Mono");
    f.setStyleHint(QFont::Monospace);
    lstLista_->setFont(f);
    lstLista_->setUniformItemSizes(true);
    // The list keeps its design size whatever the window's size: 3255 x 4935 twips in a
    // window of 3350 x 5400.
    lstLista_->setGeometry(0, 0, TwipsAPixeles(3255), TwipsAPixeles(4935));
    setFixedSize(TwipsAPixeles(3255), TwipsAPixeles(4935));
    if (menu_) {
        menu_->WindowCreated();
        contado_ = true;
    }
}

frmTexto::~frmTexto() { Descarga(); }

void frmTexto::Descarga() {
    cerrada_ = true;
    if (contado_ && menu_) menu_->WindowDestroyed();
    contado_ = false;
}

void frmTexto::closeEvent(QCloseEvent* e) {
    e->accept();
    Descarga();
}

void frmTexto::Carga(const std::string& ruta, std::vector<std::string> lineas) {
    setWindowTitle(QString::fromStdString(ruta));
    lineas_ = std::move(lineas);
    QStringList items;
    items.reserve(static_cast<qsizetype>(lineas_.size()));
    std::int64_t n = 0;
    for (const auto& l : lineas_) {
        const std::string it = ElementoTraza(++n, l);
        items << QString::fromLatin1(it.data(), static_cast<qsizetype>(it.size()));
    }
    lstLista_->addItems(items);
}

bool frmTexto::Selected(int i) const {
    const QListWidgetItem* it = lstLista_->item(i);
    return it && it->isSelected();
}

void frmTexto::DeseleccionaTodo() {
    for (int i = 0; i < lstLista_->count(); ++i) lstLista_->item(i)->setSelected(false);
}

std::shared_ptr<FuenteTraza> frmTexto::Fuente() { return std::make_shared<TrazaDeVentana>(this); }

}  // namespace vl
