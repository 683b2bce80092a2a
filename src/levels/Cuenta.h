#pragma once
// Counting by access kind, shared by the three placements. Copy-backs ("C"), invalidations ("V")
// and every other letter are never counted as accesses or misses.
#include <cstdint>

#include "levels/Nivel.h"

namespace vl {

inline void CuentaAcceso(Contadores& c, char tipo) {
    switch (tipo) {
        case 'R':
            ++c.mNumLect;
            break;
        case 'M':
            ++c.mNumMisc;
            break;
        case 'I':
            ++c.mNumInst;
            break;
        case 'W':
            ++c.mNumEscr;
            break;
        default:
            break;
    }
}

inline void CuentaFallo(Contadores& c, char tipo) {
    switch (tipo) {
        case 'R':
            ++c.mFLecturas;
            break;
        case 'M':
            ++c.mFMisc;
            break;
        case 'I':
            ++c.mFallosInst;
            break;
        case 'W':
            ++c.mFEscrituras;
            break;
        default:
            break;
    }
}

// Byte counters grow by piece sizes, which a malformed trace can make negative: the sum is kept in
// two's complement so that it reads back right as a signed value.
inline void Suma(std::uint64_t& contador, std::int64_t v) {
    contador += static_cast<std::uint64_t>(v);
}

}  // namespace vl
