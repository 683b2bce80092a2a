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

#include "levels/Niveles.h"
#include "results/ModeloResultados.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace vl {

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
    // Tabs per row the arrangement asks for; Qt draws them in one row.
    int PestanasPorFila() const { return modelo_.PestanasPorFila; }
    QLabel* EtiquetaValor(Etiqueta e, int ranura) const;

    void Guardar_Click();
    void Imprimir_Click();
    void Cerrar_Click();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void CreaPestanas();
    void CreaPrimeraPestana(QWidget* pagina, int ranura);
    void CreaSegundaPestana(QWidget* pagina, int ranura);
    void CreaBotones(QWidget* pagina, int pestana);
    void Muestra();
    std::string Titulo() const;

    std::unique_ptr<Niveles> niveles_;
    DatosCache datos_;
    ModeloResultados modelo_;
    QTabWidget* tabs_ = nullptr;
    std::array<std::array<QLabel*, NumEtiquetas>, NumRanuras> etiquetas_{};
    std::array<QLabel*, NumRanuras> encabezadoSub_{};
    std::array<QLabel*, NumRanuras> encabezadoPreb_{};
};

}  // namespace vl
