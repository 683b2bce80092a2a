#pragma once
// The policies of a level by name. The configuration holds them as codes; they are converted
// here, once, when a level is configured (CalculaGeometria, CreaNivel), and the engine reads
// nothing else of them (the results' captions and the configuration check read the codes).
#include <cstdint>

namespace vl {

// Where a line may live. Any code but these three makes no level.
enum class Ubicacion : std::uint8_t { MapeadoDirecto, PorVias, TotAsociativa, Ninguna };
// Which line leaves a full set (not used by direct mapping).
enum class Reemplazo : std::uint8_t { LRU, FIFO, Aleatorio };
// Where a write that hits goes: kept in the level until the line leaves, or passed on at once.
enum class Escritura : std::uint8_t { CopyBack, WriteThrough };
// Whether a write miss brings its line into the level.
enum class Asignacion : std::uint8_t { WriteAllocate, NoWriteAllocate };
// When a read or an instruction fetch prefetches (with a prefetch depth other than 0).
enum class TipoPrebusqueda : std::uint8_t { Siempre, Fallo };

inline Ubicacion UbicacionDe(std::uint8_t modoU) {
    switch (modoU) {
        case 0:
            return Ubicacion::MapeadoDirecto;
        case 1:
            return Ubicacion::PorVias;
        case 2:
            return Ubicacion::TotAsociativa;
        default:
            return Ubicacion::Ninguna;
    }
}
// 0 LRU, 1 FIFO; every other code replaces at random.
inline Reemplazo ReemplazoDe(std::uint8_t algoritmo) {
    return algoritmo == 0   ? Reemplazo::LRU
           : algoritmo == 1 ? Reemplazo::FIFO
                            : Reemplazo::Aleatorio;
}
// 0 CopyBack; every other code writes through.
inline Escritura EscrituraDe(std::uint8_t tipoU) {
    return tipoU == 0 ? Escritura::CopyBack : Escritura::WriteThrough;
}
// 0 Write Allocate; every other code writes around.
inline Asignacion AsignacionDe(std::uint8_t ubicacionE) {
    return ubicacionE == 0 ? Asignacion::WriteAllocate : Asignacion::NoWriteAllocate;
}
// 0 "Siempre"; every other code "Fallo".
inline TipoPrebusqueda TipoPrebusquedaDe(std::uint8_t tipoPreb) {
    return tipoPreb == 0 ? TipoPrebusqueda::Siempre : TipoPrebusqueda::Fallo;
}

}  // namespace vl
