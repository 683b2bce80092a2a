#include "core/qt/frmCarga.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>

#include "platform/Entorno.h"
#include "platform/Mensajes.h"
#include "platform/Servicios.h"
#include "platform/qt/Twips.h"

namespace vl {

namespace {

QFont Fuente(double puntos) { return twips::Fuente("MS Sans Serif", puntos, true); }

// Null when the widget has no parent or one of another kind; callers then act on the widget
// itself.
QMdiSubWindow* Marco(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

// The design size, 5475 x 2265 twips: the window's own, and its whole frame's in a subwindow.
QSize TamanoDiseno() { return twips::Rect(0, 0, 5475, 2265).size(); }

}  // namespace

frmCarga::frmCarga(QWidget* parent) : QWidget(parent) {
    setObjectName("frmCarga");
    setWindowTitle(QString::fromUtf8("Avance de la Dorvalación"));
    setFont(Fuente(8.25));

    Label1 = new QLabel(QString::fromUtf8("Estado de la ejecución de la Dorvalación"), this);
    Label1->setObjectName("Label1");
    Label1->setFont(Fuente(12));
    Label1->setGeometry(twips::Rect(120, 120, 5040, 480));

    lblNombre = new QLabel(QStringLiteral("Nombre fichero"), this);
    lblNombre->setObjectName("lblNombre");
    lblNombre->setFont(Fuente(9.75));
    lblNombre->setGeometry(twips::Rect(45, 600, 5115, 240));

    Barra = new QProgressBar(this);
    Barra->setObjectName("Barra");
    Barra->setRange(0, 100);  // until the driver sets the line count
    Barra->setValue(0);
    Barra->setTextVisible(false);
    Barra->setGeometry(twips::Rect(120, 1320, 5070, 435));

    // On load: the design size, and the run owns the window.
    resize(TamanoDiseno());
    enEjecucion_ = true;
}

frmCarga::~frmCarga() = default;

void frmCarga::closeEvent(QCloseEvent* e) {
    // A second close while the question is open (the main window closing its children) waits
    // for the answer to the first.
    if (preguntando_) {
        e->ignore();
        return;
    }
    if (enEjecucion_) {
        // The window may be destroyed while the question is open; the guard is then null and no
        // member may be touched.
        QPointer<frmCarga> vivo(this);
        preguntando_ = true;
        const bool si = Plataforma().mensajes->Pregunta("¿Desea cancelar la dorvalación?");
        if (!vivo) return;
        preguntando_ = false;
        if (!si) {
            e->ignore();
            return;
        }
        enEjecucion_ = false;
        // Read only after the answer, because the handle may have cut the link meanwhile. Flag and
        // link are cleared before the call, so a close arriving during it neither asks nor cancels
        // again.
        if (Cache* c = cache_) {
            cache_ = nullptr;
            c->CancelarDorvalacion();
        }
    }
    cache_ = nullptr;
    cerrada_ = true;
    e->accept();
}

// After an accepted close this gives true without sending another close event.
bool frmCarga::Cierra() {
    if (cerrada_) return true;
    if (QMdiSubWindow* m = Marco(this)) return m->close();
    return close();
}

void frmCarga::Muestra() {
    if (QMdiSubWindow* m = Marco(this)) {
        // The design size is the whole window, frame included.
        m->resize(TamanoDiseno());
        m->show();
        return;
    }
    show();
}

namespace {

class AsaQt : public VentanaCarga {
  public:
    explicit AsaQt(frmCarga* w) : w_(w) {}
    ~AsaQt() override {
        if (w_) w_->setCache(nullptr);
    }
    void setTamanoNombre(int puntos) override {
        if (!w_) return;
        // Changes a copy of the current font, which keeps its family and weight.
        QFont f = w_->lblNombre->font();
        f.setPointSize(puntos);
        w_->lblNombre->setFont(f);
    }
    void setNombre(const std::string& t) override {
        if (w_) w_->lblNombre->setText(QString::fromStdString(t));
    }
    std::string Caption() const override {
        return w_ ? w_->windowTitle().toStdString() : std::string();
    }
    void setCaption(const std::string& t) override {
        if (w_) w_->setWindowTitle(QString::fromStdString(t));
    }
    void setMaximo(std::int32_t n) override {
        if (w_) w_->Barra->setMaximum(n);
    }
    void setValor(std::int32_t n) override {
        // With a maximum of 100, a value of 130 is shown as 100.
        if (!w_) return;
        // The bar refuses values beyond its maximum (a line count that was too small).
        w_->Barra->setValue(std::min(n, w_->Barra->maximum()));
    }
    bool EnEjecucion() const override { return w_ && w_->blnEnEjecucion(); }
    void setEnEjecucion(bool b) override {
        if (w_) w_->setEnEjecucion(b);
    }
    void Muestra() override {
        if (w_) w_->Muestra();
    }
    void Cierra() override {
        if (w_) w_->Cierra();
    }

  private:
    QPointer<frmCarga> w_;
};

}  // namespace

std::unique_ptr<VentanaCarga> AsaCarga(frmCarga* w) { return std::make_unique<AsaQt>(w); }

}  // namespace vl
