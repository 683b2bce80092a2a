#pragma once
// The progress window of a run: the run's name, a bar of the lines reached, and the way to
// cancel: closing it while the run goes on asks "¿Desea cancelar la dorvalación?".
//
// It is a plain QWidget meant to live in a QMdiSubWindow of the main window; it works as a
// top-level window too. Either way a refused close refuses the whole close (QMdiSubWindow asks
// its widget first), and Cierra() closes the frame it lives in.
//
// The host makes one per run, links it to the driver and hands the driver AsaCarga(window):
//     auto* w = new frmCarga;
//     w->setCache(&cache);
//     mdi->addSubWindow(w)->setAttribute(Qt::WA_DeleteOnClose);
//     return AsaCarga(w);
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/Cache.h"

class QLabel;
class QProgressBar;

namespace vl {

class frmCarga : public QWidget {
    Q_OBJECT
  public:
    // The window as loaded: its design size, captioned "Avance de la Dorvalación", the flag
    // set, "Nombre fichero" in the name label.
    explicit frmCarga(QWidget* parent = nullptr);
    ~frmCarga() override;

    // The driver it cancels; nullptr cuts the link (the driver let go of the window).
    void setCache(Cache* c) { cache_ = c; }
    Cache* cache() const { return cache_; }
    bool blnEnEjecucion() const { return enEjecucion_; }
    void setEnEjecucion(bool b) { enEjecucion_ = b; }

    // Closes the subwindow it lives in, or itself when it has none. false: refused.
    bool Cierra();
    // Shows the subwindow it lives in (sized to the window's design), or itself.
    void Muestra();
    bool Cerrada() const { return cerrada_; }

    QLabel* Label1;
    QLabel* lblNombre;
    QProgressBar* Barra;

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    Cache* cache_ = nullptr;
    bool enEjecucion_ = true;
    bool preguntando_ = false;
    bool cerrada_ = false;
};

// The driver's handle on a progress window. It does nothing once the window is gone, and its
// destruction cuts the window's link to the driver.
std::unique_ptr<VentanaCarga> AsaCarga(frmCarga* w);

}  // namespace vl
