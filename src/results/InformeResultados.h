#pragma once
// The printed report of a results window: a title, then one section per cache the window shows,
// as plain lines in a fixed-pitch font. Built as a list of printer operations from the model's
// captions, so it can be checked without a printer, then played on a vl::Impresora.
#include <string>
#include <vector>

#include "platform/Impresora.h"
#include "results/ModeloResultados.h"

namespace vl {

struct OpImpresion {
    enum class Tipo { Fuente, Linea, NuevaPagina, FinDocumento };
    Tipo tipo = Tipo::Linea;
    std::string texto;  // Linea: the line (UTF-8); Fuente: the font name
    double puntos = 0;
    bool negrita = false;
    bool operator==(const OpImpresion&) const = default;
};

// The report of what the model shows, under the window caption `titulo` (UTF-8), which is
// printed in capitals. Fields are right-aligned to their width; a wider value is printed whole
// and makes its line longer. Ends with the end of the document.
std::vector<OpImpresion> InformeResultados(const ModeloResultados& m, const std::string& titulo);

// Plays a report on a printer. false when the printer offered nothing to print on (nothing
// printed). A failure drops the document begun and is thrown on (vl::Error).
bool ImprimeInforme(const std::vector<OpImpresion>& ops, Impresora& impresora);

// Capitals of a UTF-8 text: ASCII and the Latin-1 letters.
std::string MayusculasUtf8(const std::string& s);

}  // namespace vl
