#pragma once
// Where the comparisons find each value in a results file ("*.rst"): one value per line, lines
// numbered from 1. Lines 1 to 44 describe the configuration of the run, then four blocks of 41
// statistics follow, one per configuration slot (0 L1 unified or data, 1 L1 instructions, 2 L2,
// 3 L3), whether the run had that cache or not. A reader trims the blanks around every line.
#include "results/ModeloResultados.h"

namespace vl::mapa {

constexpr int NumNiveles = 1;  // 1, 2 or 3
constexpr int TipoC = 2;       // 0 unified first level, 1 split
constexpr int BitsPal = 3;     // "8 " or two digits
// Bus widths: 0 processor-L1, 1 L1-L2, 2 L2-L3 ("Bit" when the level is missing).
constexpr int Ancho(int bus) { return 4 + bus; }
// Per configuration slot k (0..3).
constexpr int Tam(int k) { return 7 + k; }
constexpr int NumPal(int k) { return 11 + k; }
constexpr int ModoU(int k) { return 15 + k; }  // 0 direct, 1 set associative, 2 fully assoc.
constexpr int NumVias(int k) { return 19 + k; }
constexpr int Algoritmo(int k) { return 23 + k; }     // 0 LRU, 1 FIFO, 2 random
constexpr int TamSub(int k) { return 33 + k; }        // 0 without sub-blocks
constexpr int ProfPreb(int k) { return 37 + 2 * k; }  // 0 without prefetch
constexpr int TipoPreb(int k) { return 38 + 2 * k; }  // "Siempre" or "Fallo"
// Per level n (0 L1, 1 L2, 2 L3).
constexpr int TipoU(int n) { return 27 + n; }       // 0 CopyBack, 1 WriteThrough
constexpr int UbicacionE(int n) { return 30 + n; }  // 0 Write Allocate, 1 No Write Allocate

constexpr int LineasEstadisticas = 41;
constexpr int PrimeraEstadistica = 45;
// The statistic at `offset` (0..40, in the order of the results window's labels) of slot k.
constexpr int Estadistica(int k, int offset) {
    return PrimeraEstadistica + LineasEstadisticas * k + offset;
}
constexpr int TotalLineas = Estadistica(3, LineasEstadisticas - 1);  // 208

// Offsets of the statistics within a block: the results window's value labels, which the results
// file writes in this same order.
using namespace etiquetas;
static_assert(LineasEstadisticas == NumEstadisticas);

static_assert(TotalLineas == 208);
static_assert(Estadistica(1, 0) == 86 && Estadistica(2, 0) == 127 && Estadistica(3, 0) == 168);

}  // namespace vl::mapa
