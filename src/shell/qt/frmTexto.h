#pragma once
// The trace window: a small trace file shown as numbered lines. The lines the user selects are
// the breakpoints of the next run from this window. The window shows each line as its
// 24-character item but keeps the whole line, which is what a run reads.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class QListWidget;

namespace vl {

class FuenteTraza;
class frmMenu;

class frmTexto : public QWidget {
    Q_OBJECT
  public:
    // Tells `menu` that a trace window exists (and, when it goes, that it went away).
    explicit frmTexto(frmMenu* menu, QWidget* parent = nullptr);
    ~frmTexto() override;

    // Shows the file: the caption becomes its full path and every line becomes an item.
    void Carga(const std::string& ruta, std::vector<std::string> lineas);

    QListWidget* lstLista() const { return lstLista_; }
    int ListCount() const { return static_cast<int>(lineas_.size()); }
    const std::string& Linea(int i) const { return lineas_[static_cast<std::size_t>(i)]; }
    bool Selected(int i) const;
    void DeseleccionaTodo();
    // True once the window has accepted its close: from then on a run reads it as empty.
    bool Cerrada() const { return cerrada_; }

    // The window as a run reads it; the handle outlives the window.
    std::shared_ptr<FuenteTraza> Fuente();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void Descarga();

    QPointer<frmMenu> menu_;
    QListWidget* lstLista_;
    std::vector<std::string> lineas_;
    bool cerrada_ = false;
    bool contado_ = false;
};

}  // namespace vl
