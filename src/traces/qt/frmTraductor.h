#pragma once
// The translator: converts one trace file at a time between X-DIN, DIN and Visual Caché.
// A file under 40000 bytes is loaded into the input list and translated in memory into the
// output list, which "&Guardar Archivo" saves; a larger one is only named in the input list
// and translated from file to file into a file chosen when "&Traducir" is pressed. A small file
// whose translation is too long for the output list (a few lines of large Visual Caché sizes
// make millions of DIN lines) is translated into a file chosen then, too.
//
// Modal: open it with `frmTraductor dlg(parent); dlg.exec();`. It is the host of the
// conversions it starts: their progress goes to its bar, their messages to the platform's
// message boxes.
#include <QDialog>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "traces/Traza.h"
#include "traces/qt/ListaLineas.h"

class QAbstractButton;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vl {

class frmTraductor : public QDialog, public AnfitrionTraza {
    Q_OBJECT
  public:
    explicit frmTraductor(QWidget* parent = nullptr);
    ~frmTraductor() override;

    // One more input line taken by the conversion running now.
    void IncrementaBarra() override;
    // The conversion is at work: the event loop runs if it has not for a while, so the window
    // repaints and answers the desktop. Its controls do nothing until the conversion ends.
    void Trabajando() override;
    Respuesta Muestra(const std::string& texto, Icono icono, Botones botones) override;
    // An output too long for the list: says so and asks for the file it goes to instead.
    std::string ArchivoDeSalida(std::uint64_t lineas) override;

    // The controls, by their names. The syntax index is 0 X-DIN, 1 Visual Caché, 3 DIN (there is
    // no 2) in both option arrays.
    QRadioButton* Entrada(int indice) const;
    QRadioButton* Salida(int indice) const;
    QPushButton* Abrir() const { return Abrir_; }
    QAbstractButton* Traducir() const { return Traducir_; }
    QPushButton* Guardar() const { return Guardar_; }
    QAbstractButton* Cerrar() const { return Cerrar_; }
    ListaLineas* Ent() const { return Ent_; }
    ListaLineas* Sal() const { return Sal_; }
    QProgressBar* Barra() const { return Barra_; }
    QGroupBox* MarcoEntrada() const { return marcoEntrada_; }
    QGroupBox* MarcoSalida() const { return marcoSalida_; }

    // A file of this many bytes or more is translated from file to file.
    static constexpr std::uint64_t kTamanoGrande = 40000;
    // While a conversion works the event loop runs once every this long, at most.
    static constexpr std::chrono::milliseconds kIntervaloCesion{250};

    // The clock that times the event loop's turns (the tests give one of their own).
    using Reloj = std::function<std::chrono::steady_clock::time_point()>;
    void UsaReloj(Reloj r) { reloj_ = std::move(r); }

    // Closing is refused while a conversion runs (it runs to its end).
    void reject() override;

  private:
    void AbrirClick();
    void TraducirClick();
    void GuardarClick();
    void Traduce(int entrada, int salida);
    // The end of a translation cut short by an error: `salVaciada` once the output list has
    // been cleared for it.
    void Interrumpida(bool salVaciada);
    int Elegido(QRadioButton* const (&opciones)[4]) const;

    QGroupBox* marcoEntrada_;
    QGroupBox* marcoSalida_;
    QRadioButton* entrada_[4] = {};
    QRadioButton* salida_[4] = {};
    QPushButton* Abrir_;
    QPushButton* Guardar_;
    QAbstractButton* Traducir_;
    QAbstractButton* Cerrar_;
    ListaLineas* Ent_;
    ListaLineas* Sal_;
    QProgressBar* Barra_;

    bool blnGrande = false;       // the file last opened is translated from file to file
    std::string mNombreEntrada;   // ... its path
    std::int64_t mNumLineas = 0;  // ... and its line count, the maximum of the bar
    std::string mNombreSalida;    // the output file of a translation from file to file

    // The bar counts every line but is repainted only when its drawing can change.
    std::int64_t valorBarra_ = 0;
    std::int64_t siguientePintado_ = 0;
    std::int64_t pasoPintado_ = 1;

    bool traduciendo_ = false;  // a conversion runs: the buttons and closing do nothing
    Reloj reloj_ = [] { return std::chrono::steady_clock::now(); };
    std::chrono::steady_clock::time_point ultimaCesion_;
};

}  // namespace vl
