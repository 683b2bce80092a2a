#pragma once
// Passing an access on to the next level: optionally aligned down to the line (or to the
// sub-block), then the next level's DorvalaAcceso. The last level has no next level (main memory
// is not modelled): nothing happens, and the caller's byte counters move all the same.
#include <cstdint>

#include "levels/Cuenta.h"
#include "levels/Geometria.h"
#include "levels/Nivel.h"
#include "levels/SubBloques.h"

namespace vl {

inline void LLamaSigNivel(const Nivel& n, const Geometria& g, std::uint32_t dir, char tipo,
                          std::int32_t tam, bool blnRecortar = false) {
    Nivel* sig = n.SigNivel();
    if (!sig) return;
    if (blnRecortar) dir &= g.MascaraLinea;
    sig->DorvalaAcceso(dir, tam, tipo);
}

inline void LLamaSigNivelSub(const Nivel& n, const Geometria& g, std::uint32_t dir, char tipo,
                             std::int32_t tam, bool blnRecortar = false, bool blnInc = true) {
    Nivel* sig = n.SigNivel();
    if (!sig) return;
    if (blnRecortar) dir &= g.MascaraSub;
    sig->DorvalaAcceso(dir, tam, tipo, blnInc);
}

// The write-back of the dirty sub-blocks `modificados` of one line of level n: one write per run
// of adjacent ones, sub-block i at dirDe(i). During a run the writes go down aligned to the
// sub-block; at the end of the run (finDeEjecucion) they go unaligned and count in mEscrituras.
template <class DirDe>
inline void EscribeTramosSub(Nivel& n, const Geometria& g, std::uint64_t modificados,
                             bool finDeEjecucion, DirDe&& dirDe) {
    PorTramos(modificados, [&](int i, int k) {
        const std::int32_t bytes = k * g.TamSub;
        const std::uint32_t dir = dirDe(i);
        if (finDeEjecucion) {
            LLamaSigNivel(n, g, dir, 'W', bytes, false);
            Suma(n.Cuentas.mNPEscritas, bytes);
            Suma(n.Cuentas.mEscrituras, bytes);
        } else {
            Suma(n.Cuentas.mNPEscritas, bytes);
            LLamaSigNivelSub(n, g, dir, 'W', bytes, true, true);
        }
    });
}

}  // namespace vl
