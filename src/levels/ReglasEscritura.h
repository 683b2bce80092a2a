#pragma once
// The write rules the three placements share, each in one place: when a write miss fetches what it
// writes, how a write goes on to the next level (written through or around the level), how a
// fetch is counted, and how a copy-back order writes a dirty line. Where a placement orders these
// steps its own way, the order stays in the placement; the steps themselves are these.
#include <cstdint>

#include "levels/Cuenta.h"
#include "levels/Geometria.h"
#include "levels/Nivel.h"
#include "levels/PasoNivel.h"

namespace vl {

// A write that is the only piece of its access fetches its line unless it both starts and ends
// it. `P` is a piece with or without sub-blocks (Pieza, PiezaSub).
template <class P>
inline bool PiezaSolaIncompleta(const P& p) {
    return p.veces == 1 && !(p.primero && p.ultimo);
}

// The fully associative placement fetches for a lone piece only when it neither starts nor ends
// its line: a rule of its own, kept on purpose (its results are defined by it).
template <class P>
inline bool PiezaSolaInterior(const P& p) {
    return p.veces == 1 && !p.primero && !p.ultimo;
}

// Which of the two lone-piece rules a placement follows.
enum class ReglaPiezaSola : std::uint8_t { Incompleta, Interior };

template <ReglaPiezaSola regla, class P>
inline bool PiezaSolaTrae(const P& p) {
    if constexpr (regla == ReglaPiezaSola::Interior)
        return PiezaSolaInterior(p);
    else
        return PiezaSolaIncompleta(p);
}

// Fetch on write, without sub-blocks: the line is fetched unless the piece writes all of it in one
// transfer of the bus, under the placement's lone-piece rule.
template <ReglaPiezaSola regla = ReglaPiezaSola::Incompleta, class P>
inline bool TraeLineaAlEscribir(const Geometria& g, const P& p) {
    return p.tam != g.BitsLin / 8.0 || g.BitsLin > g.Ancho || PiezaSolaTrae<regla>(p);
}

// Fetch on write, with sub-blocks: the touched sub-blocks are fetched unless the piece writes them
// whole in transfers of the bus.
template <ReglaPiezaSola regla = ReglaPiezaSola::Incompleta, class P>
inline bool TraeSubAlEscribir(const Geometria& g, const P& p) {
    const std::int32_t S = g.TamSub;
    return g.Ancho < S * 8 || p.tam % S != 0 || PiezaSolaTrae<regla>(p);
}

// A write passed on as it came: written through, or around a level that does not allocate.
inline void PasaEscritura(Nivel& n, const Geometria& g, std::uint32_t dir, std::int32_t tam) {
    Suma(n.Cuentas.mNPEscritas, tam);
    LLamaSigNivel(n, g, dir, 'W', tam, false);
}

// A write that hits: under write-through it goes on at once; under copy-back it stays in the
// level until its line leaves.
inline void EscrituraAcertada(Nivel& n, const Geometria& g, std::uint32_t dir, std::int32_t tam) {
    if (!g.CopyBack) PasaEscritura(n, g, dir, tam);
}

// The fetch of a write's line (a read of the next level, aligned to the line).
inline void TraeLinea(Nivel& n, const Geometria& g, std::uint32_t dir) {
    Suma(n.Cuentas.mNPLeidas, g.L);
    LLamaSigNivel(n, g, dir, 'R', g.L, true);
}

// The fetch of a write's sub-blocks (a read of the next level, aligned to the sub-block).
inline void TraeSubBloques(Nivel& n, const Geometria& g, std::uint32_t dir, std::int32_t bytes) {
    Suma(n.Cuentas.mNPLeidas, bytes);
    LLamaSigNivelSub(n, g, dir, 'R', bytes, true, true);
}

// A copy-back order ("C") that finds its line dirty: the line is clean afterwards and, under
// copy-back, written whole to the next level. Returns whether it was dirty.
inline bool CopiaLineaModificada(Nivel& n, const Geometria& g, std::uint32_t dir,
                                 bool& modificada) {
    if (!modificada) return false;
    modificada = false;
    if (g.CopyBack) {
        Suma(n.Cuentas.mNPEscritas, g.L);
        LLamaSigNivel(n, g, dir, 'W', g.L, true);
    }
    return true;
}

}  // namespace vl
