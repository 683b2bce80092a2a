#pragma once
// The about box: product, version, date and authorship; nothing in it changes.
#include <QDialog>

class QPushButton;

namespace vl {

class frmAcerca : public QDialog {
    Q_OBJECT
  public:
    explicit frmAcerca(QWidget* parent = nullptr);
    QPushButton* cmdAceptar() const { return cmdAceptar_; }

  private:
    QPushButton* cmdAceptar_;
};

}  // namespace vl
