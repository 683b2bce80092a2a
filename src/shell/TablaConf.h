#pragma once
// Where each cache, level and bus of the configuration dialog lives among the dialog's control
// arrays. The arrays were laid out frame by frame as the dialog grew, so their indexes do not
// follow the order of the options on screen: L2 lists its replacement options downwards
// (LRU 5, FIFO 4, Aleatorio 3), L2 starts its write options with the higher index, and so on.
// Building, loading, applying and every rule of the dialog read these tables, and nothing else
// may hard-code an array index.
#include <array>

namespace vl::tablaconf {

// Per cache, by configuration index k (0 L1 unified or data, 1 L1 instructions, 2 L2, 3 L3).
struct Cache {
    std::array<int, 3> modo;  // Modo: "Mapeado Directo", "Asociativa por Vías", "Totalmente ..."
    std::array<int, 3> sust;  // Sust: "LRU", "FIFO", "Aleatorio"
    int grupo;                // placement group g: Modo(3g + p), Frame4(g), Frame7(g)
    int etiquetaTamano;       // Label2 of "Tamaño (Kbytes)"
    int etiquetaPalabras;     // Label2 of "Nº de Palabras por Bloque"
    int etiquetaVias;         // Label2 of "Nº de Vías"
    int etiquetaSubBloques;   // Label2 of "Tamaño SubBloques (Bytes)"
    int etiquetaProfundidad;  // Label2 of "Profundidad de la prebusqueda"
    int nivel;                // level index w of its write options, -1 for the instruction cache
    int bus;                  // bus index b that feeds it
    int pestana;              // tab that shows it
};

inline constexpr std::array<Cache, 4> kCaches{{
    {{0, 1, 2}, {0, 1, 2}, 0, 0, 1, 8, 13, 12, 0, 0, 1},
    {{9, 10, 11}, {9, 10, 11}, 3, 7, 6, 9, 17, 14, -1, 0, 1},
    {{3, 4, 5}, {5, 4, 3}, 1, 5, 10, 4, 3, 2, 1, 1, 2},
    {{6, 7, 8}, {8, 7, 6}, 2, 18, 19, 16, 15, 11, 2, 2, 3},
}};

// A group's placement options are consecutive: Modo(3g), Modo(3g + 1), Modo(3g + 2).
constexpr bool ModosConsecutivos() {
    for (const Cache& c : kCaches)
        for (int p = 0; p < 3; ++p)
            if (c.modo[p] != 3 * c.grupo + p) return false;
    return true;
}
static_assert(ModosConsecutivos());

// Per level, by level index w (0 L1, 1 L2, 2 L3); Frame5(w) and Frame6(w) hold the options.
struct Nivel {
    std::array<int, 2> tipo;       // Tipo: "CopyBack", "WriteThrough"
    std::array<int, 2> ubicacion;  // Ubicacion: "Write Allocate", "No Write Allocate"
    int cache;                     // configuration index of the cache frame that holds them
};

inline constexpr std::array<Nivel, 3> kNiveles{{
    {{0, 1}, {0, 1}, 0},
    {{3, 2}, {3, 2}, 2},
    {{5, 4}, {4, 5}, 3},
}};

// The caches in the order the word-size check walks them.
inline constexpr std::array<int, 4> kOrdenSubBloques{0, 2, 3, 1};

// Configuration index of the cache whose placement group is g.
constexpr int CacheDeGrupo(int g) {
    for (int k = 0; k < 4; ++k)
        if (kCaches[k].grupo == g) return k;
    return -1;
}

// Sizes of the control arrays.
inline constexpr int kModos = 12;
inline constexpr int kSust = 12;
inline constexpr int kTipos = 6;
inline constexpr int kUbicaciones = 6;
inline constexpr int kEtiquetas2 = 20;

// Lists of the combo boxes.
inline constexpr std::array<const char*, 4> kListaBits{"8", "16", "32", "64"};
inline constexpr std::array<const char*, 6> kListaAncho{"8", "16", "32", "64", "128", "256"};
inline constexpr std::array<const char*, 7> kListaTamano{"8",   "16",  "32", "64",
                                                         "128", "256", "512"};
inline constexpr std::array<const char*, 4> kListaPalabras{"1", "2", "4", "8"};
inline constexpr std::array<const char*, 3> kListaVias{"2", "4", "8"};
inline constexpr std::array<const char*, 5> kListaProfundidad{"0", "1", "2", "3", "4"};
inline constexpr std::array<const char*, 5> kListaSubBloques{"0", "1", "2", "4", "8"};

}  // namespace vl::tablaconf
