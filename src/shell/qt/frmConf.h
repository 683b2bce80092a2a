#pragma once
// The configuration dialog: edits one Configuracion in place. It fills its controls from the
// record when it is built, writes every control back on "&Aceptar" ("&Guardar" then also saves
// the record to a file) and leaves the record alone on "&Cancelar" or the close box. While the
// user edits, rules keep the controls consistent: only what the choices make meaningful is
// enabled, a word wider than a bus in use and a sub-block not smaller than its block are refused.
//
// Usage (modal): frmConf dlg(*menu.Conf(), parent); dlg.exec(); or AbreConfiguracion (Ventanas.h).
#include <QDialog>
#include <QString>
#include <array>
#include <set>
#include <string>

#include "platform/Mensajes.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace vl {

class ComboConf;
class Configuracion;

class frmConf : public QDialog {
    Q_OBJECT
  public:
    explicit frmConf(Configuracion& conf, QWidget* parent = nullptr);
    ~frmConf() override;

  protected:
    // Enter and Escape have no meaning for the dialog as a whole: no button is its default or
    // its cancel button.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    // Building the controls in their initial states.
    void ConstruyeBasica(QWidget* pagina, int arriba);
    void ConstruyeCache(int k, QGroupBox* marco);
    void ConstruyeBotones(int t, QWidget* pagina, int arriba);
    void ConectaReglas();

    // Crossing values between the controls and the record.
    void Form_Load();
    void Aplica();
    void Aceptar_Click();
    void Guardar_Click();
    void Cancelar_Click();

    // Rules; each is the handler of one control event.
    void AnchoP_Click(int b);
    void BitsPalabra_Click();
    void Nivel_Click(int i);
    void TipoCache_Click(int i);
    void Modo_Click(int i);
    void Bloque_Click(int k);  // Palabras_Click and SubBloques_Click are the same check
    void SubBloques_LostFocus(int k);

    // Enabling of the level and placement rules, also used while loading.
    void HabilitaNiveles(int i);
    void HabilitaModo(int g, int p);
    void HabilitaPestana(int t, bool si);  // tab t, its caption drawn as its state shows

    // Runs one rule. The outermost rule of a nest is one choice of the user: each message is
    // shown at most once per choice.
    template <class F>
    void Regla(const F& f);
    void Avisa(const std::string& texto, Icono icono);
    // Resets a box to its entry i, or to the entry whose text is texto, unless the box already
    // shows it (re-choosing what a box holds could start the same rule again and again).
    void Restablece(ComboConf* c, int i);
    void RestableceATexto(ComboConf* c, const QString& texto);

    int NivelesElegidos() const;
    bool CacheEnUso(int k) const;

    Configuracion& conf_;
    bool blnCargando = false;
    int profundidad_ = 0;
    std::set<std::string> avisados_;

    QTabWidget* Conf = nullptr;
    std::array<QLabel*, 8> Label1{};
    std::array<QLabel*, 20> Label2{};
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 3> Nivel{};
    std::array<QGroupBox*, 4> Frame5{};  // 0..2 "Tipo de Escritura" by level, 3 "Datos e ..."
    std::array<QRadioButton*, 2> TipoCache{};
    ComboConf* BitsPalabra = nullptr;
    std::array<ComboConf*, 3> AnchoP{};

    std::array<QGroupBox*, 3> MDatos{};
    QGroupBox* Ins = nullptr;
    std::array<QGroupBox*, 4> Frame4{};
    std::array<QGroupBox*, 4> Frame7{};
    std::array<QGroupBox*, 3> Frame6{};
    std::array<QGroupBox*, 3> frmPre{};
    QGroupBox* Frame1 = nullptr;
    std::array<ComboConf*, 4> Tamano{};
    std::array<ComboConf*, 4> Palabras{};
    std::array<ComboConf*, 4> Vias{};
    std::array<ComboConf*, 4> SubBloques{};
    std::array<ComboConf*, 4> ProfPre{};
    std::array<QRadioButton*, 4> PrebSiempre{};
    std::array<QRadioButton*, 4> PrebFallo{};
    std::array<QRadioButton*, 12> Modo{};
    std::array<QRadioButton*, 12> Sust{};
    std::array<QRadioButton*, 6> Tipo{};
    std::array<QRadioButton*, 6> Ubicacion{};

    std::array<QToolButton*, 4> Guardar{};
    std::array<QToolButton*, 4> Aceptar{};
    std::array<QToolButton*, 4> Cancelar{};
};

}  // namespace vl
