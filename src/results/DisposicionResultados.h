#pragma once
// The layout of the results file ("*.rst"), told once: the writer walks its lines in this order
// and the comparisons find each value through it. One value per line, lines numbered from 1,
// every line at a fixed place whether the run had that cache or not: the configuration first,
// then one block of statistics per slot.
//
// Indexes: a slot is one cache by its configuration index (0 L1 unified or data, 1 L1
// instructions, 2 L2, 3 L3); a level is 0 L1, 1 L2, 2 L3 (a split first level has one write
// policy); a bus is 0 processor-L1, 1 L1-L2, 2 L2-L3.
#include "results/ModeloResultados.h"

namespace vl::disposicion {

enum class Campo : int {
    NumNiveles,    // 1, 2 or 3
    TipoC,         // 0 unified first level, 1 split
    BitsPal,       // word size: "8 " (its blank kept) or its digits
    Ancho,         // per bus: its width in bits, "Bit" when the bus is missing
    Tam,           // per slot: size in KB
    NumPal,        // per slot: words per block
    ModoU,         // per slot: 0 direct, 1 set associative, 2 fully associative
    NumVias,       // per slot: ways of a set-associative cache, 0 otherwise
    Algoritmo,     // per slot: 0 LRU, 1 FIFO, 2 random
    TipoU,         // per level: 0 CopyBack, 1 WriteThrough
    UbicacionE,    // per level: 0 Write Allocate, 1 No Write Allocate
    TamSub,        // per slot: sub-block size in bytes, 0 without sub-blocks
    Prebusqueda,   // per slot, two lines: the depth (0 without prefetch), the kind
    Estadisticas,  // per slot, one line per statistic (offsets: etiquetas::NumAccesos..)
};

// The two lines of a slot's prefetch.
constexpr int ProfPreb = 0;  // the depth
constexpr int TipoPreb = 1;  // "Siempre" or "Fallo" (0 without prefetch)

// A run of lines: `veces` items (slots, levels or buses) of `lineas` lines each.
struct Tramo {
    Campo campo;
    int veces;
    int lineas;
};

// The whole file, in the order of its lines.
inline constexpr Tramo kTramos[] = {
    {Campo::NumNiveles, 1, 1},  {Campo::TipoC, 1, 1},
    {Campo::BitsPal, 1, 1},     {Campo::Ancho, 3, 1},
    {Campo::Tam, 4, 1},         {Campo::NumPal, 4, 1},
    {Campo::ModoU, 4, 1},       {Campo::NumVias, 4, 1},
    {Campo::Algoritmo, 4, 1},   {Campo::TipoU, 3, 1},
    {Campo::UbicacionE, 3, 1},  {Campo::TamSub, 4, 1},
    {Campo::Prebusqueda, 4, 2}, {Campo::Estadisticas, NumRanuras, NumEstadisticas},
};

// Line (from 1) of line `j` of item `i` of a field.
constexpr int Linea(Campo campo, int i = 0, int j = 0) {
    int primera = 1;
    for (const Tramo& t : kTramos) {
        if (t.campo == campo) return primera + i * t.lineas + j;
        primera += t.veces * t.lineas;
    }
    return 0;
}

// Line of statistic `offset` of slot k.
constexpr int LineaEstadistica(int k, int offset) { return Linea(Campo::Estadisticas, k, offset); }

// How the writer gives statistic `offset` of a filled slot: a count in whole digits, a share
// "##,#0.00%" or a quotient "##,#0.00". A slot the run did not fill holds the placeholder of
// each statistic instead (TextoInicial).
enum class Forma { Cuenta, Porcentaje, DosDecimales };
constexpr Forma FormaEstadistica(int offset) {
    using namespace etiquetas;
    switch (offset) {
        case PorNumAccesos:
        case FPorNumAccesos:
        case PNumInstrucciones:
        case FPNumInstrucciones:
        case PNumDatos:
        case PFNumDatos:
        case PNumLecturas:
        case PFNumLecturas:
        case PNUmEscrituras:
        case PFNUmEscrituras:
        case PNumOtros:
        case FPNumOtros:
        case PEscrituras:
        case PAccBus:
        case PAccDes:
            return Forma::Porcentaje;
        case PPalCopied:
        case AccLect1:
        case AccEscr1:
        case AccLect2:
        case AccEscr2:
            return Forma::DosDecimales;
        default:
            return Forma::Cuenta;
    }
}

constexpr int TotalLineas = [] {
    int n = 0;
    for (const Tramo& t : kTramos) n += t.veces * t.lineas;
    return n;
}();

// The slot of the cache that holds level n's write policy and allocation, or stands after bus
// n: the first level's unified or data cache, L2, L3.
constexpr int RanuraDeNivel(int n) { return n == 0 ? 0 : n + 1; }

static_assert(TotalLineas == 208);
static_assert(Linea(Campo::Ancho) == 4 && Linea(Campo::TipoU) == 27);
static_assert(Linea(Campo::Prebusqueda, 3, TipoPreb) == 44);
static_assert(LineaEstadistica(0, 0) == 45 && LineaEstadistica(1, 0) == 86 &&
              LineaEstadistica(2, 0) == 127 && LineaEstadistica(3, NumEstadisticas - 1) == 208);

}  // namespace vl::disposicion
