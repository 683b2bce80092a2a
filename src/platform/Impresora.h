#pragma once
// The default printer, one line of text at a time. Texts are UTF-8.
// Where the machine has no printer, the Qt implementation asks for a PDF file name instead;
// cancelling that question makes Comienza() return false, and nothing is printed or shown.
#include <string>

namespace vl {

class Impresora {
  public:
    virtual ~Impresora() = default;
    // Asks the user, before the work of a document starts, what printing it needs: the PDF
    // file name where there is no printer. false: the user cancelled, nothing is to be printed.
    // Comienza() asks whatever was not asked here.
    virtual bool Prepara() { return true; }
    // Starts a document. false: nothing to print on (the user cancelled the PDF name).
    // Throws vl::Error when the printer cannot be opened.
    virtual bool Comienza() = 0;
    virtual void Fuente(const std::string& nombre, double puntos, bool negrita) = 0;
    virtual void Linea(const std::string& texto) = 0;  // prints and moves to the next line
    // Pieces of a line in different fonts: Texto() prints where the line has got to and stays
    // on it, the next Linea() prints its text after the pieces and ends the line. A printer that
    // draws whole lines only answers false to MezclaFuentes(), and its callers print whole lines.
    virtual bool MezclaFuentes() const { return false; }
    virtual void Texto(const std::string& texto) { Linea(texto); }
    virtual void NuevaPagina() = 0;
    virtual void FinDocumento() = 0;  // ends and sends the document
    virtual void Aborta() = 0;        // drops a document half made
};

}  // namespace vl
