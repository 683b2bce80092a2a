#pragma once
// The choice of statistics: per cache level a tab of 41 check boxes in seven arrays (A1..A7 on
// "Nivel L1", C1..C7 on "Nivel L2", D1..D7 on "Nivel L3") and, on the first level, whether a
// split first level is shown joined or apart. "&Tablas" opens the comparison table of the tab's
// level. The controls of a tab are indexed by the level code 0, 2 or 3.
#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "compare/EleccionCampos.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vl {

class frmCampos : public QDialog {
    Q_OBJECT
  public:
    // `seleccionados`: the picker's chosen files, in order.
    explicit frmCampos(std::vector<std::string> seleccionados, QWidget* parent = nullptr);

    // The box `item` (0..5) of array `array` (1..7) on the tab of level code 0, 2 or 3;
    // null for a box that does not exist.
    QCheckBox* Casilla(int nivel, int array, int item) const;
    QPushButton* Sel(int nivel) const { return Tab(nivel).sel; }
    QPushButton* DeSel(int nivel) const { return Tab(nivel).desel; }
    QPushButton* Tablas(int nivel) const { return Tab(nivel).tablas; }
    QPushButton* Graficas(int nivel) const { return Tab(nivel).graficas; }
    QPushButton* Volver(int nivel) const { return Tab(nivel).volver; }
    QRadioButton* optJuntas() const { return optJuntas_; }
    QRadioButton* optSeparados() const { return optSeparados_; }
    QTabWidget* SSTab1() const { return sstab1_; }
    QLineEdit* Cont() const { return cont_; }

    // The ticked boxes of every tab and the option, as the table builders read them.
    EleccionCampos Eleccion() const;

    void MarcaResultados(int nivel, int valor);
    int CuentaResultadosL1() const;
    int CuentaResultadosL2() const;
    int CuentaResultadosL3() const;

    void Sel_Click(int index) { MarcaResultados(index, 1); }
    void DeSel_Click(int index) { MarcaResultados(index, 0); }
    void Tablas_Click(int index);
    void Graficas_Click(int index);

  private:
    struct Pestana {
        QFrame* frame1 = nullptr;
        QFrame* frame2 = nullptr;
        std::array<std::array<QCheckBox*, 6>, 7> casillas{};
        QPushButton *sel = nullptr, *desel = nullptr, *tablas = nullptr, *graficas = nullptr,
                    *volver = nullptr;
    };
    static int Posicion(int nivel);  // 0, 1, 2 for the level codes 0, 2, 3; -1 otherwise
    const Pestana& Tab(int nivel) const { return tabs_[static_cast<std::size_t>(Posicion(nivel))]; }
    void ConstruyePestana(int nivel, QWidget* pagina);
    int Cuenta(int nivel) const;

    std::vector<std::string> seleccionados_;
    QTabWidget* sstab1_;
    std::array<Pestana, 3> tabs_;
    QGroupBox* frame3_ = nullptr;
    QRadioButton* optJuntas_ = nullptr;
    QRadioButton* optSeparados_ = nullptr;
    QLineEdit* cont_;
};

}  // namespace vl
