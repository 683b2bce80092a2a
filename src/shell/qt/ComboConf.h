#pragma once
// The combo box of the configuration dialog: a text field with a drop-down list whose rules
// must not depend on Qt's own signals (currentIndexChanged is silent when the index does not
// change, and activated does not come from the program). It gives exactly three notifications:
//   chosen(i)   an entry was chosen: picked by the user (list, arrow keys, wheel) or selected by
//               the program through Selecciona(); PonTexto() raises nothing;
//   lostFocus() the focus went from the box to another control of the same window (its own
//               drop-down list and focus that leaves the window do not count);
// and, when built with filtraTeclas, it discards every key that would produce a character, so
// its value can only be chosen from its list. Typed text never joins the list.
#include <QComboBox>
#include <QStringList>

namespace vl {

class ComboConf : public QComboBox {
    Q_OBJECT
  public:
    ComboConf(const QStringList& lista, bool filtraTeclas, QWidget* parent = nullptr);
    ~ComboConf() override;

    // Selects entry i as a choice of the program: the text becomes the entry's and chosen(i)
    // follows, whether or not the entry was already selected.
    void Selecciona(int i);
    // Shows a text without choosing any entry (it need not be in the list).
    void PonTexto(const QString& texto);
    QString Texto() const { return currentText(); }

    // The width, not below the present one, at which every entry of the list and every text of
    // `tecleables` shows in full in the text field with this box's font and style.
    int AnchoParaVer(const QStringList& tecleables = {}) const;

    // True for a key press that would put a character into the text: printable keys and the
    // control characters (Backspace, Enter, Escape, Ctrl+letter). Tab and Delete produce none.
    static bool ProduceCaracter(const QKeyEvent& e);

  signals:
    void chosen(int i);
    void lostFocus();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

  private:
    bool EsMio(const QWidget* w) const;
    void CambioFoco(QWidget* antes, QWidget* ahora);

    bool filtraTeclas_;
};

}  // namespace vl
