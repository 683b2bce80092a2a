// What a run refuses before it opens anything, and what it lets through.
#include "core/CompruebaConfiguracion.h"

#include <gtest/gtest.h>

#include <functional>

namespace vl {
namespace {

using V = std::vector<std::string>;

// One row of the table: cambia edits a default Configuracion and problemas is the exact, ordered
// list of messages expected. An empty list means the configuration is accepted.
struct Caso {
    std::string nombre;
    std::function<void(Configuracion&)> cambia;
    V problemas;
};

TEST(CompruebaConfiguracion, RefusesWhatTheLevelsCannotSimulateInTheCachesBuilt) {
    const Caso casos[] = {
        {"defaults", [](Configuracion&) {}, {}},
        {"levels 0",
         [](Configuracion& c) { c.setNumNiveles(0); },
         {"El número de niveles no es válido: 0."}},
        {"levels 4",
         [](Configuracion& c) { c.setNumNiveles(4); },
         {"El número de niveles no es válido: 4."}},
        {"word 24",
         [](Configuracion& c) { c.setBitsPal(24); },
         {"El tamaño de palabra no es válido: 24 bits."}},
        {"word 64, 8 words, 512 KB",
         [](Configuracion& c) {
             // 64-bit words are 8 bytes, so 8 of them make a 64-byte line; each value sits in the
             // accepted range and so does the combination.
             c.setBitsPal(64);
             c.setNumPal(0, 8);
             c.setTam(0, 512);
         },
         {}},
        {"block 3 in L2",
         [](Configuracion& c) {
             // L2 has to be built for its block size to be looked at, so the number of levels goes
             // up first. Index 2 is L2, because 0 and 1 both belong to L1.
             c.setNumNiveles(2);
             c.setNumPal(2, 3);
         },
         {"La caché L2 tiene un tamaño de bloque no válido: 3 palabras."}},
        {"block 16",
         [](Configuracion& c) { c.setNumPal(0, 16); },
         {"La caché L1 tiene un tamaño de bloque no válido: 16 palabras."}},
        {"block 0",
         [](Configuracion& c) { c.setNumPal(0, 0); },
         {"La caché L1 tiene un tamaño de bloque no válido: 0 palabras."}},
        {"processor bus 12",
         [](Configuracion& c) { c.setAncho(0, 12); },
         {"El bus del procesador a L1 tiene un ancho no válido: 12 bits."}},
        {"bus 0 to L3",
         [](Configuracion& c) {
             // Bus 2 joins L2 to L3 and is checked only with three levels. Buses count from the
             // processor: 0 ends at L1, 1 at L2.
             c.setNumNiveles(3);
             c.setAncho(2, 0);
         },
         {"El bus de L2 a L3 tiene un ancho no válido: 0 bits."}},
        {"bus 8 and 256",
         [](Configuracion& c) {
             c.setNumNiveles(2);
             c.setAncho(0, 8);
             c.setAncho(1, 256);
         },
         {}},
        {"placement 3",
         [](Configuracion& c) { c.setModoU(0, 3); },
         {"La caché L1 tiene una ubicación no válida: 3."}},
        {"replacement 3, set associative",
         [](Configuracion& c) {
             // The replacement code matters only where there is a choice of line: placements 1 and
             // 2 reject a 3, while the default placement 0 ignores it.
             c.setModoU(0, 1);
             c.setAlgoritmo(0, 3);
         },
         {"La caché L1 tiene un algoritmo de reemplazo no válido: 3."}},
        {"replacement 3, fully associative",
         [](Configuracion& c) {
             c.setModoU(0, 2);
             c.setAlgoritmo(0, 3);
         },
         {"La caché L1 tiene un algoritmo de reemplazo no válido: 3."}},
        {"replacement 3, direct mapped: unused",
         [](Configuracion& c) { c.setAlgoritmo(0, 3); },
         {}},
        {"ways 3",
         [](Configuracion& c) {
             // The default cache has 8 KB in 4-byte lines, 2048 lines, so 3 ways would fit. The
             // number itself is what gets refused, and only under placement 1.
             c.setModoU(0, 1);
             c.setNumVias(0, 3);
         },
         {"La caché L1 tiene un número de vías no válido: 3."}},
        {"one way",
         [](Configuracion& c) {
             c.setModoU(0, 1);
             c.setNumVias(0, 1);
         },
         {}},
        {"ways beyond the lines",
         [](Configuracion& c) {
             // 1 KB of 64-byte lines: 16 lines.
             c.setModoU(0, 1);
             c.setTam(0, 1);
             c.setBitsPal(64);
             c.setNumPal(0, 8);
             c.setNumVias(0, 32);
         },
         {"La caché L1 tiene más vías que líneas: 32 vías para 16 líneas."}},
        {"ways equal to the lines",
         [](Configuracion& c) {
             c.setModoU(0, 1);
             c.setTam(0, 1);
             c.setBitsPal(64);
             c.setNumPal(0, 8);
             // The limit is inclusive: 16 ways over 16 lines leave a single set, which is
             // accepted, while 32 ways in the same cache are not.
             c.setNumVias(0, 16);
         },
         {}},
        {"ways of a direct-mapped cache: unused", [](Configuracion& c) { c.setNumVias(0, 3); }, {}},
        {"sub-block 3",
         [](Configuracion& c) { c.setTamSub(0, 3); },
         {"La caché L1 tiene un tamaño de subbloque no válido: 3 bytes."}},
        {"sub-block beyond the line",
         [](Configuracion& c) { c.setTamSub(0, 8); },
         {"La caché L1 tiene subbloques mayores que la línea: 8 bytes en líneas de 4 bytes."}},
        {"sub-block equal to the line", [](Configuracion& c) { c.setTamSub(0, 4); }, {}},
        {"size not a power of two works as 1 KB", [](Configuracion& c) { c.setTam(0, 24); }, {}},
        {"split: the instruction half is checked",
         [](Configuracion& c) {
             // A split L1 uses index 0 for data and index 1 for instructions, and the message
             // names the half. With TipoC at 0, the same bad value at index 1 goes unreported.
             c.setTipoC(1);
             c.setNumPal(1, 5);
         },
         {"La caché L1 de instrucciones tiene un tamaño de bloque no válido: 5 palabras."}},
        {"split by any code but 0",
         [](Configuracion& c) {
             // With 4-byte lines, 6 is both an invalid size and larger than the line, yet one
             // message is expected: the size comparison is not reported for a sub-block already
             // refused.
             c.setTipoC(7);
             c.setTamSub(0, 6);
         },
         {"La caché L1 de datos tiene un tamaño de subbloque no válido: 6 bytes."}},
        {"caches not built are not checked",
         [](Configuracion& c) {
             // The defaults are one level and a unified L1, so only cache 0 and bus 0 are in use.
             // Wrong values left in the others must not stop a run.
             c.setNumPal(1, 5);
             c.setNumPal(2, 5);
             c.setNumPal(3, 5);
             c.setAncho(1, 3);
             c.setAncho(2, 3);
         },
         {}},
        {"several problems, in order",
         [](Configuracion& c) {
             // One problem does not hide the next. The order is word size, then buses, then
             // caches, whatever the order of the setters.
             c.setNumNiveles(2);
             c.setBitsPal(12);
             c.setAncho(1, 4);
             c.setNumPal(2, 6);
         },
         {"El tamaño de palabra no es válido: 12 bits.",
          "El bus de L1 a L2 tiene un ancho no válido: 4 bits.",
          "La caché L2 tiene un tamaño de bloque no válido: 6 palabras."}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh object for each case keeps one row's changes out of the next.
        Configuracion conf;
        c.cambia(conf);
        // Whole lists are compared, so a missing, extra or reordered message fails the case, and
        // the loop still goes on to the remaining ones.
        EXPECT_EQ(CompruebaConfiguracion(conf), c.problemas);
    }
}

}  // namespace
}  // namespace vl
