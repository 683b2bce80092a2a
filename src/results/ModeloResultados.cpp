/*
 * Turns the counters and configuration of a run's caches into the finished caption texts that the
 * window, the results file and the printed report share. A new model starts with placeholder texts
 * and visible tabs; LeeResultados then retitles or hides tabs by the driver's settings and passes
 * each level found to MuestraNivel, which overwrites the texts of its slot. The constant tables at
 * the top supply names, placeholders, tooltips and tab titles, and are indexed directly by label
 * or tab number, so their order must match the enum and the tab layout.
 */
#include "results/ModeloResultados.h"

#include <cstdint>

#include "platform/Numeros.h"
#include "results/TextoLatin1.h"

namespace vl {

namespace {

// A row is found by position alone. Two swapped rows still compile and mislabel values, and a
// missing row leaves the last labels with empty texts without a build error. The views refer to
// literals of static storage, so the lookup functions can hand them out without copying.
struct InfoEtiqueta {
    std::string_view nombre;
    // Kept apart from the name because it can't be derived from it: "NumAccesos" starts as
    // "numaccesos", but "AccBus" starts as "AccBus" and "TamanoPal" gains an "ñ".
    std::string_view inicial;
    std::string_view tooltip;  // the same in every slot unless the slot table below says otherwise
};

// In the order of Etiqueta.
constexpr std::array<InfoEtiqueta, NumEtiquetas> kEtiquetas{{
    {"NumAccesos", "numaccesos", "Número de Accesos"_l1},
    {"PorNumAccesos", "pornumaccesos", "% de accesos respecto al número de accesos"_l1},
    {"FNumAccesos", "fnumaccesos", "Número de fallos en los accesos"_l1},
    {"FPorNumAccesos", "fpornumaccesos",
     "% de fallos en los accesos con respecto al total de accesos"_l1},
    {"NumInstrucciones", "numinstrucciones", "Número de instrucciones"_l1},
    {"PNumInstrucciones", "pnuminstrucciones",
     "% de instrucciones con respecto al total de accesos"_l1},
    {"FNumInstrucciones", "fnuminstrucciones", "Número de fallos en las instrucciones"_l1},
    {"FPNumInstrucciones", "fpnuminstrucciones",
     "% de fallos en las intrucciones con respecto al número de instrucciones"_l1},
    {"NumDatos", "numdatos", "Número de accesos a datos"_l1},
    {"PNumDatos", "pnumdatos", "% de accesos a datos con respecto al número total de accesos"_l1},
    {"FNumDatos", "fnumdatos", "Número de fallos en los accesos a datos"_l1},
    {"PFNumDatos", "pfnumdatos",
     "% de fallos en los accesos a datos con respecto al número de accesos a datos"_l1},
    {"NumLecturas", "numlecturas", "Número de lecturas"_l1},
    {"PNumLecturas", "pnumlecturas", "% de lecturas con respecto al número de accesos a datos"_l1},
    {"FNumLecturas", "fnumlecturas", "Número de fallos en las lecturas"_l1},
    {"PFNumLecturas", "pfnumlecturas",
     "% de fallos en lecturas con respecto al número de lecturas"_l1},
    {"NumEscrituras", "numescrituras", "Número de escrituras"_l1},
    {"PNUmEscrituras", "pnumescrituras",
     "% de escrituras con respecto al número de accesos a datos"_l1},
    {"FNumEscrituras", "fnumescrituras", "Número de fallos en escrituras"_l1},
    {"PFNUmEscrituras", "pfnumescrituras",
     "% de fallos en escrituras con respecto al número de escrituras"_l1},
    {"NumOtros", "numotros", "Número de Otros tipos"_l1},
    {"PNumOtros", "pnumotros", "% de otros tipos con respecto al número de accesos a datos"_l1},
    {"FNumOtros", "fnumotros", "Número de fallos en otros tipos"_l1},
    {"FPNumOtros", "fpnumotros",
     "% de fallos en otros tipos con respecto al número de otros tipos"_l1},
    {"PalMem", "palmem", "Bytes leídos del siguiente nivel de memoria"_l1},
    {"PalCopied", "palcopied", "Bytes escritos en el siguiente nivel de memoria"_l1},
    {"PalTrafico", "paltrafico",
     "Total de bytes escritos y leídos en el siguiente nivel de memoria"_l1},
    {"Escrituras", "Escrituras",
     "Bytes escritos en el siguiente nivel de memoria al terminar la dorvalación"_l1},
    {"PEscrituras", "PEscrituras",
     "Porcentaje de bytes escritos en memoria al terminar la dorvalación con respecto al "
     "número de bytes escritos"_l1},
    {"PPalCopied", "ppalcopied", "Bytes escritos en el siguiente nivel / número de escrituras"_l1},
    {"AccBus", "AccBus", "Accesos de más debidos a la anchura del bus"_l1},
    {"PAccBus", "PAccBus",
     "Porcentaje de accesos de más debido a la anchura del bus con respecto al nº de "
     "accesos de más"_l1},
    {"AccDes", "AccDes", "Accesos de más debidos a los accesos desalineados"_l1},
    {"PAccDes", "PAccDes",
     "Porcentaje de accesos de más debido a accesos desalineados con respecto al nº de "
     "accesos de más"_l1},
    {"AccTotal", "AccTotal", "Número total de accesos de más"_l1},
    {"NumLin", "NumLin", "Nº de líneas de esta caché"_l1},
    {"AccLect1", "AccLect1",
     "Lecturas media por línea con respecto al número de líneas de esta caché"_l1},
    {"AccEscr1", "AccEscr1",
     "Escrituras media por línea con respecto al número de líneas de esta caché"_l1},
    {"LinAcc", "LinAcc", "Nº de líneas diferentes accedidas durante la dorvalación"_l1},
    {"AccLect2", "AccLect2",
     "Lecturas media por línea con respecto al número de líneas accedidas durante la "
     "dorvalación"_l1},
    {"AccEscr2", "AccEscr2",
     "Escrituras media por línea con respecto al número de líneas accedidas durante la "
     "dorvalación"_l1},
    {"ConfCache", "confcache", ""},
    {"Politicas", "politicas", ""},
    {"Prebusqueda", "prebusqueda", ""},
    {"SubBloques", "SubBloques", ""},
    {"BitsAncho", "BitsAncho", ""},
    {"TamanoPal", "TamañoPal"_l1, ""},
}};

// Tooltips that differ from slot to slot (the slips are the window's own and are kept).
struct TooltipRanura {
    Etiqueta e;
    int ranura;
    std::string_view texto;
};
// Tooltip takes the first entry that matches, so a label and slot pair belongs here once. The
// array size is explicit and must grow with a new entry.
constexpr std::array<TooltipRanura, 4> kTooltipsRanura{{
    {Etiqueta::FPNumOtros, 0,
     "% de fallos en en otros tipos con respecto al número de otros tipos"_l1},
    {Etiqueta::FPNumOtros, 1,
     "% de fallos en otras instrucciones con respecto al número de otros tipos"_l1},
    {Etiqueta::PEscrituras, 0,
     "Porcentaje de bytes escritas en memoria al terminar la dorvalación con respecto al "
     "número de bytes escritos"_l1},
    {Etiqueta::NumLin, 2, "Nº de líneas es esta caché"_l1},
}};

// Slot k owns tabs 2k and 2k+1, so L2 (slot 2) has tabs 4 and 5. The first four titles suit a
// split first level; LeeResultados replaces the first two for a unified one.
constexpr std::array<std::string_view, NumPestanas> kPestanas{
    "L1 Datos (1/2)",    "L1 Datos (2/2)",    "L1 Instruc. (1/2)", "L1 Instruc. (2/2)",
    "Caché L2 (1/2)"_l1, "Caché L2 (2/2)"_l1, "Cache L3 (1/2)",    "Caché L3 (2/2)"_l1};

// The start of a configuration caption. These two are constants rather than literals in the
// caption's code: clang 14 crashes on a local string initialised straight from a Latin-1 literal.
constexpr std::string_view kTamano = "Tamaño:"_l1;
// The blanks are part of the format, since header values are cut out of the caption by character
// position.
constexpr std::string_view kPalabras = "   Kb.  Nº Palabras: "_l1;

// Fixed texts of a quotient whose divisor is 0; the same in every locale.
constexpr std::string_view kCeroPorc = "0,00%";
constexpr std::string_view kCeroDos = "0,00";

std::string Cuenta(std::uint64_t n) { return TextoCuenta(n); }

// Quotients are taken of the exact counts and rounded to single precision before formatting.
float Cociente(std::uint64_t a, std::uint64_t b) {
    // Requires b other than 0; the two callers below test it first. Single precision holds about
    // seven digits, so large quotients visibly change: 1234567.89 becomes 1234567.875 before it is
    // formatted.
    return static_cast<float>(static_cast<double>(a) / static_cast<double>(b));
}
std::string Porcentaje(std::uint64_t a, std::uint64_t b) {
    // The formatter receives the fraction, not a value out of 100: 1 of 4 goes in as 0.25.
    return b == 0 ? std::string(kCeroPorc) : FormatoPorcentaje(Cociente(a, b));
}
std::string DosDecimales(std::uint64_t a, std::uint64_t b) {
    return b == 0 ? std::string(kCeroDos) : Formato2(Cociente(a, b));
}

// The text begins with a blank because it is appended to the associativity caption. An unknown
// code adds nothing, so the caption simply ends earlier.
std::string TextoAlgoritmo(std::uint8_t a) {
    switch (a) {
        case 0:
            return " Algoritmo: LRU";
        case 1:
            return " Algoritmo: FIFO";
        case 2:
            return " Algoritmo: Aleatorio";
        default:
            return "";
    }
}

}  // namespace

std::string_view NombreEtiqueta(Etiqueta e) { return kEtiquetas[static_cast<int>(e)].nombre; }
std::string_view TextoInicial(Etiqueta e) { return kEtiquetas[static_cast<int>(e)].inicial; }
// Looks for an exception for this slot first and falls back to the common text, so a slot without
// an entry needs no special handling.
std::string_view Tooltip(Etiqueta e, int ranura) {
    for (const auto& t : kTooltipsRanura)
        if (t.e == e && t.ranura == ranura) return t.texto;
    return kEtiquetas[static_cast<int>(e)].tooltip;
}
std::string_view TituloInicialPestana(int i) { return kPestanas[static_cast<std::size_t>(i)]; }

// Placeholders stay in place for a cache the run lacks, and the results file writes them as they
// are for such a slot.
Ranura::Ranura() {
    for (int i = 0; i < NumEtiquetas; ++i)
        Textos[static_cast<std::size_t>(i)] =
            std::string(kEtiquetas[static_cast<std::size_t>(i)].inicial);
}

ModeloResultados::ModeloResultados() {
    for (int i = 0; i < NumPestanas; ++i)
        Pestanas[static_cast<std::size_t>(i)].Titulo =
            std::string(kPestanas[static_cast<std::size_t>(i)]);
}

// Expects a slot still in its initial state: visibility flags are only ever switched on here, and
// some captions are left untouched when their feature is absent. The slot number must be 0 to 3
// and is not checked.
void MuestraNivel(ModeloResultados& m, const Nivel& nivel, int k, int bitsPal) {
    Ranura& r = m.Ranuras[static_cast<std::size_t>(k)];
    const PropiedadesNivel& p = nivel.Props;
    const Contadores& c = nivel.Cuentas;
    using E = Etiqueta;

    // Configuration captions. Numbers are plain decimal text with no blank around them.
    std::string conf = std::string(kTamano) + std::to_string(p.TamK) + std::string(kPalabras) +
                       std::to_string(p.NumPal);
    // With 32 KB, 8 words, codes 0 and 0, the caption reads "Tamaño:32   Kb.  Nº Palabras: 8
    // Copyback  WriteAllocate.", with two blanks between the policies because each part brings its
    // own. A code other than 0 or 1 adds no text.
    if (k != 1) {  // the L1 instruction cache shares the policies of L1 and does not state them
        if (p.TipoU == 0)
            conf += " Copyback ";
        else if (p.TipoU == 1)
            conf += " WriteThrough ";
        if (p.UbicacionE == 0)
            conf += " WriteAllocate.";
        else if (p.UbicacionE == 1)
            conf += " No WriteAllocate.";
    }
    r[E::ConfCache] = conf;

    switch (p.ModoU) {
        case 0:
            r[E::Politicas] = "Mapeado Directo";
            break;
        case 1:
            r[E::Politicas] = "Asociativas Por " + std::to_string(p.NumVias) +
                              std::string(" Vías. "_l1) + TextoAlgoritmo(p.Algoritmo);
            break;
        case 2:
            r[E::Politicas] = "Totalmente Asociativa " + TextoAlgoritmo(p.Algoritmo);
            break;
        // An unknown mode keeps the placeholder "politicas".
        default:
            break;
    }

    r[E::TamanoPal] = std::to_string(bitsPal) + " bits";

    if (p.TamSub != 0) {
        r[E::SubBloques] = std::to_string(p.TamSub) + " Bytes";
        // The heading belongs to the slot the level names as its own configuration index.
        if (p.Nivel >= 0 && p.Nivel < NumRanuras)
            m.Ranuras[static_cast<std::size_t>(p.Nivel)].EncabezadoSubVisible = true;
        r.SubBloquesVisible = true;
    }
    // Depth 0 means no prefetch: the text keeps its placeholder and both labels stay hidden. Depth
    // 2 with a nonzero kind gives "Profundidad: 2. Fallo.".
    if (p.ProfPreb != 0) {
        r[E::Prebusqueda] = "Profundidad: " + std::to_string(p.ProfPreb);
        r.EncabezadoPrebVisible = true;
        r.PrebusquedaVisible = true;
        r[E::Prebusqueda] += p.TipoPreb != 0 ? ". Fallo." : ". Siempre.";
    }
    // A slot that is never filled keeps "BitsAncho", whose first three letters are the "Bit" that
    // the results file gives for a missing bus.
    r[E::BitsAncho] = std::to_string(p.Ancho) + "  Bits";

    // Statistics, from the exact counts.
    const std::uint64_t I = c.mNumInst, R = c.mNumLect, W = c.mNumEscr, M = c.mNumMisc;
    const std::uint64_t FI = c.mFallosInst, FR = c.mFLecturas, FW = c.mFEscrituras, FM = c.mFMisc;
    // Each total uses the ones declared before it, so the order matters. With I = 600, R = 300, W
    // = 80 and M = 20, D is 400 and T is 1000.
    const std::uint64_t D = R + W + M, T = I + D, FD = FR + FW + FM, F = FI + FD;

    r[E::NumAccesos] = Cuenta(T);
    r[E::NumInstrucciones] = Cuenta(I);
    r[E::NumDatos] = Cuenta(D);
    r[E::NumLecturas] = Cuenta(R);
    r[E::NumEscrituras] = Cuenta(W);
    r[E::NumOtros] = Cuenta(M);
    // A total is wholly its own share, so no division is made and the decimal comma is fixed in
    // every locale.
    r[E::PorNumAccesos] = T == 0 ? "0,00%" : "100,00%";
    r[E::PNumInstrucciones] = Porcentaje(I, T);
    r[E::PNumDatos] = Porcentaje(D, T);
    // Reads, writes and others are shares of the data accesses, not of all accesses: 300 reads of
    // 400 data accesses give 75%, although they are 30% of the 1000 in total.
    r[E::PNumLecturas] = Porcentaje(R, D);
    r[E::PNUmEscrituras] = Porcentaje(W, D);
    r[E::PNumOtros] = Porcentaje(M, D);
    r[E::FNumAccesos] = Cuenta(F);
    r[E::FNumInstrucciones] = Cuenta(FI);
    r[E::FNumDatos] = Cuenta(FD);
    r[E::FNumLecturas] = Cuenta(FR);
    r[E::FNumEscrituras] = Cuenta(FW);
    r[E::FNumOtros] = Cuenta(FM);
    // Misses are measured against accesses of their own kind, so these percentages don't add up to
    // 100.
    r[E::FPorNumAccesos] = Porcentaje(F, T);
    r[E::FPNumInstrucciones] = Porcentaje(FI, I);
    r[E::PFNumDatos] = Porcentaje(FD, D);
    r[E::PFNumLecturas] = Porcentaje(FR, R);
    r[E::PFNUmEscrituras] = Porcentaje(FW, W);
    r[E::FPNumOtros] = Porcentaje(FM, M);

    r[E::PalMem] = Cuenta(c.mNPLeidas);
    r[E::PalCopied] = Cuenta(c.mNPEscritas);
    r[E::PalTrafico] = Cuenta(c.mNPLeidas + c.mNPEscritas);
    r[E::PPalCopied] = DosDecimales(c.mNPEscritas, W);
    r[E::Escrituras] = Cuenta(c.mEscrituras);
    r[E::PEscrituras] = Porcentaje(c.mEscrituras, c.mNPEscritas);

    const std::uint64_t extra = c.mAccBus + c.mAccDes;
    r[E::AccBus] = Cuenta(c.mAccBus);
    r[E::AccDes] = Cuenta(c.mAccDes);
    r[E::AccTotal] = Cuenta(extra);
    // A zero count gets the fixed text even when the other cause has accesses, instead of passing
    // 0 through the formatter. A nonzero count makes the divisor nonzero too.
    r[E::PAccBus] = c.mAccBus == 0 ? std::string(kCeroPorc) : Porcentaje(c.mAccBus, extra);
    r[E::PAccDes] = c.mAccDes == 0 ? std::string(kCeroPorc) : Porcentaje(c.mAccDes, extra);

    r[E::NumLin] = Cuenta(c.mNumLin);
    // Instruction fetches count as reads here, while accesses of other types enter neither
    // average. With 600 fetches, 300 reads and 128 lines, the average is 7.03.
    r[E::AccLect1] = DosDecimales(R + I, c.mNumLin);
    r[E::AccEscr1] = DosDecimales(W, c.mNumLin);
    r[E::LinAcc] = Cuenta(c.mLinAcc);
    // Same numerators as above, divided by the lines actually touched; if none were, the text is
    // "0,00".
    r[E::AccLect2] = DosDecimales(R + I, c.mLinAcc);
    r[E::AccEscr2] = DosDecimales(W, c.mLinAcc);
    r.Llena = true;
}

ModeloResultados LeeResultados(const Niveles& niveles, const DatosCache& datos) {
    ModeloResultados m;
    // Counts the visible tabs, two per cache, starting with the pair of the first level that is
    // always shown.
    int n = 2;
    if (datos.TipoC != 0) {
        n += 2;
    } else {
        // A unified first level lives in slot 0, so its tabs lose the data title and the pair of
        // slot 1 is hidden.
        m.Pestanas[0].Titulo = "Caché L1 (1/2)"_l1;
        m.Pestanas[1].Titulo = "Caché L1 (2/2)"_l1;
        m.Pestanas[2].Visible = m.Pestanas[3].Visible = false;
    }
    if (datos.NumNiveles == 1) {
        for (int i = 4; i < 8; ++i) m.Pestanas[static_cast<std::size_t>(i)].Visible = false;
    } else if (datos.NumNiveles == 2) {
        m.Pestanas[6].Visible = m.Pestanas[7].Visible = false;
        n += 2;
    } else {
        // Any level count other than 1 or 2 is treated as three levels, with all the L2 and L3
        // tabs left visible.
        n += 4;
    }
    // Only eight tabs are split, into rows of four. Six tabs would give three per row, below the
    // minimum of four, so they stay in a single row of six.
    m.PestanasPorFila = n / 2 >= 4 ? n / 2 : n;

    // Filling depends on the level being in the collection, not on its tabs being visible. A slot
    // without a level keeps its placeholders and Llena stays false.
    for (int k = 0; k < NumRanuras; ++k)
        if (const Nivel* nivel = niveles.Busca(k)) MuestraNivel(m, *nivel, k, datos.BitsPal);
    return m;
}

}  // namespace vl
