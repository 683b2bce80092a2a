#pragma once
// The sub-blocks of one line as bit masks: bit j stands for sub-block j of the line (at most 64).
// A line's valid sub-blocks always hold one and the same tag (every fill first empties the line
// of any other tag), so a line keeps one tag and two masks; a dirty sub-block is always valid.
#include <bit>
#include <cstdint>

#include "levels/Geometria.h"
#include "levels/RegistroLinea.h"
#include "platform/Error.h"

namespace vl {

struct LineaSub {
    std::uint32_t Etiqueta = 0;     // the tag of the valid sub-blocks
    std::uint64_t Validos = 0;      // sub-blocks present
    std::uint64_t Modificados = 0;  // sub-blocks dirty (always a part of Validos)

    bool Presente(std::uint32_t etiq) const { return Validos != 0 && Etiqueta == etiq; }
    bool operator==(const LineaSub&) const = default;
};

// Sub-block j of line l as the record that holds it, under tag `etiq` (an invalid one shows no
// tag): what tests and the copy read by record number.
inline RegistroLinea RegistroDeSubBloque(const LineaSub& l, std::uint32_t j, std::uint32_t etiq) {
    RegistroLinea x;
    if (l.Validos >> j & 1u) x.Llena(etiq, (l.Modificados >> j & 1u) != 0);
    return x;
}

// The mask of sub-blocks desde .. desde + n - 1 (n from 1 to 64 - desde).
inline std::uint64_t MascaraSubBloques(int desde, int n) {
    const std::uint64_t unos = n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1u;
    return unos << desde;
}

// Calls fn(first, length) for each run of adjacent set bits of m, lowest first. A write-back of
// dirty sub-blocks sends one write per run: a clean, invalid or empty sub-block between two dirty
// ones must not be written, so it always closes a run.
template <class Fn>
inline void PorTramos(std::uint64_t m, Fn&& fn) {
    while (m != 0) {
        const int i = std::countr_zero(m);
        const int n = std::countr_one(m >> i);
        fn(i, n);
        m &= ~MascaraSubBloques(i, n);
    }
}

// A number whose `dif` low bits are a sub-block of a line (a record number, or a fully associative
// tag): the line, the sub-block within it and the sub-block's bit in the line's masks.
struct PosicionSub {
    std::uint32_t linea;
    int j;
    std::uint64_t bit;
};
inline PosicionSub PosicionDeSub(std::uint32_t n, int dif) {
    const int j = static_cast<int>(n & ((1u << dif) - 1u));
    return {n >> dif, j, std::uint64_t{1} << j};
}

// The bits of the sub-block number of a sub-block level: its sub-blocks per line must be a power
// of two from 1 to 64 and its sub-block bytes a power of two, or the level cannot be simulated
// (the run refuses such configurations before it starts).
inline int BitsSubBloques(const Geometria& g) {
    const std::int32_t v = g.SubPorLinea;
    if (v < 1 || v > 64 || (v & (v - 1)) != 0) throw Error(err::ArgumentoNoValido);
    if (g.TamSub == 0 || (1 << g.DespSub) != g.TamSub || v * g.TamSub != g.L)
        throw Error(err::ArgumentoNoValido);
    return std::countr_zero(static_cast<std::uint32_t>(v));
}

}  // namespace vl
