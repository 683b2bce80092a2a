#pragma once
// Passing an access on to the next level: optionally aligned down to the line (or to the
// sub-block), then the next level's DorvalaAcceso. The last level has no next level (main memory
// is not modelled): nothing happens, and the caller's byte counters move all the same.
#include <cstdint>

#include "levels/Geometria.h"
#include "levels/Nivel.h"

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

}  // namespace vl
