#include "shell/qt/AnfitrionMenu.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/qt/frmCarga.h"
#include "platform/Entorno.h"
#include "platform/Mensajes.h"
#include "platform/Servicios.h"
#include "results/qt/frmResultados.h"
#include "shell/qt/frmMenu.h"

namespace vl {

namespace {

class AnfitrionMenu : public AnfitrionCache {
  public:
    explicit AnfitrionMenu(frmMenu& m) : menu_(m) {}

    std::unique_ptr<VentanaCarga> CreaCarga(Cache& cache) override {
        auto* w = new frmCarga;
        w->setCache(&cache);
        // Not shown yet: the driver names it first and then shows it.
        menu_.Acoge(w);
        return AsaCarga(w);
    }

    void MuestraResultados(std::unique_ptr<Niveles> niveles, const DatosCache& datos,
                           const std::string& caption) override {
        // Filled before it joins the work area, so a failure leaves no window behind.
        auto w = std::make_unique<frmResultados>();
        w->setDatos(datos);
        w->setNiveles(std::move(niveles));
        w->LeeResultados();
        w->setWindowTitle(QString::fromStdString(caption));
        // Its design size is the whole window, frame included, unless it has a layout to size
        // the frame from.
        const QSize diseno = w->sizeHint().isValid() ? QSize() : w->size();
        menu_.AnadeHija(w.release(), diseno);
    }

    // Resolved at each call: tests install their own services over the application's.
    Mensajes& Mensajeria() override { return *Plataforma().mensajes; }
    Entorno& Escritorio() override { return *Plataforma().entorno; }

  private:
    frmMenu& menu_;
};

}  // namespace

std::unique_ptr<AnfitrionCache> CreaAnfitrion(frmMenu& menu) {
    return std::make_unique<AnfitrionMenu>(menu);
}

}  // namespace vl
