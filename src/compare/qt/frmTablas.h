#pragma once
// The comparison table of one cache level: one column per chosen results file, one row per setting
// and chosen statistic. Built while the window loads, shown modally above the statistics window,
// printable.
#include <QDialog>
#include <string>
#include <vector>

#include "compare/EleccionCampos.h"
#include "compare/TablaComparativa.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vl {

class frmTablas : public QDialog {
    Q_OBJECT
  public:
    // Loads the window: builds the table of cache level `nivel` (0 first level, 2 second, 3
    // third) of `seleccionados` (the picker's list, in order) with the boxes and options of
    // `eleccion`, telling the user of every file left out. The window opens as wide as the
    // grid's columns need, up to the screen's width.
    frmTablas(int nivel, std::vector<std::string> seleccionados, const EleccionCampos& eleccion,
              QWidget* parent = nullptr);

    // True when the table of level 2 or 3 left out every selected file.
    bool CompruebaArchivos() const;

    const TablaComparativa& Tabla() const { return tabla_; }
    QTableWidget* Grid() const { return grid_; }
    QPushButton* Imprimir() const { return imprimir_; }
    QPushButton* Volver() const { return volver_; }
    // The text the grid shows at row `fila`, column `columna` of the table (row 0 the headings,
    // column 0 the labels).
    QString TextoGrid(int fila, int columna) const;

    void Imprimir_Click();

  protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void MuestraTabla();
    // Widens the window to what the grid's columns need, up to the screen's width; true when
    // its width changed.
    bool AnchoDeLasColumnas();
    // The grid and the buttons placed for the window's size.
    void Acomoda();
    void ColocaEsquina();

    std::vector<std::string> seleccionados_;
    TablaComparativa tabla_;
    QTableWidget* grid_ = nullptr;
    QLabel* esquina_ = nullptr;
    QPushButton* imprimir_ = nullptr;
    QPushButton* volver_ = nullptr;
};

}  // namespace vl
