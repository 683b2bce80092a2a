#pragma once
// The default printer through QPrinter and QPainter, one line at a time. On a machine without
// a printer (or when told to) the document goes to a PDF file whose name the save dialog asks,
// in Prepara() when the caller asks before its work starts, otherwise in Comienza().
#include <memory>

#include "platform/Impresora.h"

namespace vl {

class DialogoArchivos;

class ImpresoraQt : public Impresora {
  public:
    enum class Destino { Automatico, Pdf };
    explicit ImpresoraQt(DialogoArchivos& dialogos, Destino destino = Destino::Automatico);
    ~ImpresoraQt() override;

    bool Prepara() override;
    bool Comienza() override;
    void Fuente(const std::string& nombre, double puntos, bool negrita) override;
    void Linea(const std::string& texto) override;
    bool MezclaFuentes() const override { return true; }
    void Texto(const std::string& texto) override;
    void NuevaPagina() override;
    void FinDocumento() override;
    void Aborta() override;

    // The family a requested font is drawn with: the name itself when installed, otherwise its
    // metric-compatible stand-in ("Courier New" -> "Liberation Mono", "Arial" and
    // "MS Sans Serif" -> "Liberation Sans").
    static std::string FamiliaDisponible(const std::string& nombre);

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace vl
