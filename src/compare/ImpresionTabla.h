#pragma once
// The printout of a comparison table as plain fixed-pitch text: page 1 carries the row labels
// and the first file, every later page the next three files without the labels. Every row is
// printed in every group, bold for the heading row and the label column.
#include <string>
#include <vector>

#include "compare/TablaComparativa.h"

namespace vl {

class Impresora;

// One printed piece of a line, with its boldness.
struct Tramo {
    std::string texto;
    bool negrita = false;
    bool operator==(const Tramo&) const = default;
};

// The printout as printer operations: a line (its pieces, in order) or a page break.
struct OrdenImpresion {
    bool nuevaPagina = false;
    std::vector<Tramo> tramos;  // a line when nuevaPagina is false
    std::string Texto() const;  // the pieces joined
};

constexpr const char* FuenteTabla = "Courier New";
constexpr double PuntosTabla = 8;
constexpr std::size_t AnchoEtiquetas = 68;  // characters of the label column on paper
constexpr std::size_t AnchoArchivo = 35;    // characters of a file column

// The cell of row `fila`, column `columna` as printed, without the two blanks that follow it.
std::string CeldaImpresa(const TablaComparativa& t, int fila, int columna);

// Every operation of the printout, from the two blank lines that open page 1 to the last row.
std::vector<OrdenImpresion> DisenaImpresion(const TablaComparativa& t);

// Sends the printout: starts the document, sets the font, prints, ends the document. False
// when there was nothing to print on (the user declined the document). On a failure the
// document is dropped and the error goes to the caller.
bool EnviaImpresion(const std::vector<OrdenImpresion>& ordenes, Impresora& impresora);

}  // namespace vl
