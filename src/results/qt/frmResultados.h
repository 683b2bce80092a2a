#pragma once
// The results window: the statistics of one run, or of one breakpoint snapshot, cache by cache,
// two tabs per cache; saved as a results file and printed from any tab. A child of the main
// window's MDI area. It owns its levels from setNiveles() until it closes, and keeps of the
// driver only its DatosCache, so it outlives the run.
//
// Creators call, in order: setDatos, setNiveles, LeeResultados, then set the caption and show.
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "levels/Niveles.h"
#include "results/ModeloResultados.h"

class QLabel;
class QPushButton;
class QTabBar;
class QTabWidget;

namespace vl {

class FilaPestanas;

class frmResultados : public QWidget {
    Q_OBJECT

  public:
    explicit frmResultados(QWidget* parent = nullptr);
    ~frmResultados() override;

    void setNiveles(std::unique_ptr<Niveles> niveles);
    void setDatos(const DatosCache& datos);
    // Arranges the tabs and fills every slot whose level was given; with no levels given, every
    // label keeps its design caption.
    void LeeResultados();

    const ModeloResultados& Modelo() const { return modelo_; }
    const Niveles* NivelesPropios() const { return niveles_.get(); }
    QTabWidget* Resultados() const { return tabs_; }
    // Tabs per row the arrangement asks for. When the visible tabs need more than one row, the
    // tab control's own strip is hidden and rows of tabs stand above its pages.
    int PestanasPorFila() const { return modelo_.PestanasPorFila; }
    int NumFilasPestanas() const;
    // The tabs of the tab control in row `fila` (0 the top row), left to right, and its strip.
    std::vector<int> FilaPestanasDe(int fila) const;
    QTabBar* FilaPestanasBarra(int fila) const;
    QLabel* EtiquetaValor(Etiqueta e, int ranura) const;

    void Guardar_Click();
    void Imprimir_Click();
    void Cerrar_Click();

  protected:
    void closeEvent(QCloseEvent* e) override;
    // Left and Right on a focused strip or row of tabs, and the wheel over one, choose the
    // neighbouring page, across rows.
    bool eventFilter(QObject* o, QEvent* e) override;
    // Tab and Shift+Tab go round the window's own stops and never leave for its frame.
    bool focusNextPrevChild(bool next) override;

  private:
    void CreaPestanas();
    void CreaPrimeraPestana(QWidget* pagina, int ranura);
    void CreaSegundaPestana(QWidget* pagina, int ranura);
    void CreaBotones(QWidget* pagina, int pestana);
    void Muestra();
    void ColocaPestanas();
    void MarcaFilaActiva();
    std::vector<QWidget*> Paradas() const;
    std::string Titulo() const;

    std::unique_ptr<Niveles> niveles_;
    DatosCache datos_;
    ModeloResultados modelo_;
    QTabWidget* tabs_ = nullptr;
    QWidget* filas_ = nullptr;
    std::vector<FilaPestanas*> filasPestanas_;
    int ruedaAcumulada_ = 0;  // wheel turned over the tabs short of a notch
    std::array<std::array<QLabel*, NumEtiquetas>, NumRanuras> etiquetas_{};
    std::array<QLabel*, NumRanuras> encabezadoSub_{};
    std::array<QLabel*, NumRanuras> encabezadoPreb_{};
};

}  // namespace vl
