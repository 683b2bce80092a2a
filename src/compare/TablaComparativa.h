#pragma once
// The comparison table of one cache level, built from saved results files: row 0 holds
// "NOMBRE FICHERO" and the path of each file taken into the table, column 0 the row labels,
// and every further column the cells of one file. The table window only shows this model and
// the printout only lays it out.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compare/EleccionCampos.h"
#include "platform/Error.h"

namespace vl {

enum class Alineacion {
    General,          // as a new grid column: numbers to the right, texts to the left
    IzquierdaCentro,  // every cell left-aligned and centred vertically
};

struct TablaComparativa {
    int nivel = 0;                                 // the level code it was built for: 0, 2 or 3
    std::vector<std::vector<std::string>> celdas;  // [row][column], every row as wide as row 0
    std::vector<int> anchos;                       // width of each column in twips
    std::vector<Alineacion> alineaciones;          // per column
    // Messages for the files left out, in the order the files were read (information icon).
    std::vector<std::string> avisos;
    // Files left out because they lack the level (levels 2 and 3).
    std::int32_t sinNivel = 0;
    // The failure that ended the build, if any (shown as the generic error report after the
    // messages above).
    std::optional<Error> error;

    int Filas() const { return static_cast<int>(celdas.size()); }
    int Columnas() const { return celdas.empty() ? 0 : static_cast<int>(celdas[0].size()); }
    const std::string& Celda(int fila, int columna) const { return celdas[fila][columna]; }

    // True when a level-2 or level-3 table left out every one of the `seleccionados` files.
    bool CompruebaArchivos(std::size_t seleccionados) const;
};

// The width a new grid column has before the build widens it (twips).
constexpr int AnchoColumnaInicial = 1500;

// Builds the table of level code `byteNivel` (0 first level, 2 second, 3 third) from the files
// at `rutas`, in order, with the boxes and options of `campos`. Any other level code gives the
// heading row only. A file that cannot be opened or read, lacks a line the table reads (or holds
// it longer than the line reader takes, or ends inside its value), holds a count beyond the
// 64-bit range or, on the first level, a count it adds up that is no whole number of 0 or more,
// is left out with a message in `avisos`, and the others are built as if it had not been chosen.
// Never throws: any other failure ends the build and is kept in `error`.
TablaComparativa ConstruyeTabla(int byteNivel, const std::vector<std::string>& rutas,
                                const EleccionCampos& campos,
                                int anchoColumna = AnchoColumnaInicial);

TablaComparativa TablaNivel1(const std::vector<std::string>& rutas, const EleccionCampos& campos,
                             int anchoColumna = AnchoColumnaInicial);
TablaComparativa TablaNivel2(const std::vector<std::string>& rutas, const CasillasNivel& casillas,
                             int anchoColumna = AnchoColumnaInicial);
TablaComparativa TablaNivel3(const std::vector<std::string>& rutas, const CasillasNivel& casillas,
                             int anchoColumna = AnchoColumnaInicial);

// True when `texto`, the trimmed line `linea` (from 1) of a results file, is a whole value in the
// form the writer gives that line: a count as a whole number, a quotient with its two decimals, a
// share with its two decimals and "%", or the statistic's placeholder of an unfilled slot. A
// line of the configuration has no form told here and never passes: every table reads on past
// it into the statistics.
bool ValorEnteroDeLinea(int linea, std::string_view texto);

// Position (from 1) of the last TAB of `texto`; 1 when it holds none.
long PosicionUltimoTab(const std::string& texto);

// True when a value cell reads as a number or, trimmed, ends in "%": it is shown and printed
// flush right unless it holds two values joined by "/".
bool EsValorNumerico(const std::string& celda);

}  // namespace vl
