#pragma once
// What a results window shows, without the window: the caption of every value label of the four
// slots, the tabs with their captions and visibility, and the tooltips. A slot is one cache,
// numbered by its configuration index: 0 L1 unified or data, 1 L1 instructions, 2 L2, 3 L3.
//
// Built once from the levels of a run (or of a snapshot); from then on these texts are the only
// record of the results: the results file and the printed report are made from them. All texts
// are Latin-1, one byte per character (see TextoLatin1.h).
#include <array>
#include <string>
#include <string_view>

#include "levels/Niveles.h"

namespace vl {

// The value labels of a slot. The first 41 are the statistics in the order of the results file,
// which is also how a reader of the file finds them (their values are the offsets in a block).
namespace etiquetas {
enum Etiqueta : int {
    NumAccesos,
    PorNumAccesos,
    FNumAccesos,
    FPorNumAccesos,
    NumInstrucciones,
    PNumInstrucciones,
    FNumInstrucciones,
    FPNumInstrucciones,
    NumDatos,
    PNumDatos,
    FNumDatos,
    PFNumDatos,
    NumLecturas,
    PNumLecturas,
    FNumLecturas,
    PFNumLecturas,
    NumEscrituras,
    PNUmEscrituras,
    FNumEscrituras,
    PFNUmEscrituras,
    NumOtros,
    PNumOtros,
    FNumOtros,
    FPNumOtros,
    PalMem,
    PalCopied,
    PalTrafico,
    Escrituras,
    PEscrituras,
    PPalCopied,
    AccBus,
    PAccBus,
    AccDes,
    PAccDes,
    AccTotal,
    NumLin,
    AccLect1,
    AccEscr1,
    LinAcc,
    AccLect2,
    AccEscr2,
    // configuration captions
    ConfCache,
    Politicas,
    Prebusqueda,
    SubBloques,
    BitsAncho,
    TamanoPal,
};
}  // namespace etiquetas
using etiquetas::Etiqueta;
constexpr int NumEstadisticas = 41;
constexpr int NumEtiquetas = 47;
constexpr int NumRanuras = 4;
constexpr int NumPestanas = 8;

// The label's name ("PNUmEscrituras", "TamanoPal"), ASCII.
std::string_view NombreEtiqueta(Etiqueta e);
// What the label shows until its slot is filled ("numaccesos", "confcache", "TamañoPal").
std::string_view TextoInicial(Etiqueta e);
// The label's tooltip in slot k; empty for the configuration captions.
std::string_view Tooltip(Etiqueta e, int ranura);
// The design caption of tab i (0..7).
std::string_view TituloInicialPestana(int i);

struct Pestana {
    std::string Titulo;
    bool Visible = true;
};

struct Ranura {
    Ranura();
    std::array<std::string, NumEtiquetas> Textos;
    // The value labels SubBloques and Prebusqueda and their headings start hidden.
    bool SubBloquesVisible = false;
    bool PrebusquedaVisible = false;
    bool EncabezadoSubVisible = false;
    bool EncabezadoPrebVisible = false;
    bool Llena = false;  // filled from a level of the run

    const std::string& operator[](Etiqueta e) const { return Textos[static_cast<int>(e)]; }
    std::string& operator[](Etiqueta e) { return Textos[static_cast<int>(e)]; }
};

struct ModeloResultados {
    ModeloResultados();
    std::array<Pestana, NumPestanas> Pestanas;
    int PestanasPorFila = 4;
    std::array<Ranura, NumRanuras> Ranuras;
};

// Arranges the tabs for the driver's TipoC and NumNiveles, and fills every slot whose level is in
// the collection.
ModeloResultados LeeResultados(const Niveles& niveles, const DatosCache& datos);

// Fills slot `ranura` of the model from one level (the word size comes from the driver).
void MuestraNivel(ModeloResultados& m, const Nivel& nivel, int ranura, int bitsPal);

}  // namespace vl
