#pragma once
// The entry of an access into a level: the access is cut into pieces, one per bus transfer or
// per line it touches, the extra transfers are counted (mAccBus for a bus narrower than the
// access, mAccDes for a line crossing), and every piece goes to the placement's lookup. The same
// splitter serves the three placements: each instantiates it with its own lookup, so a piece
// costs no virtual call.
#include <cmath>
#include <cstdint>

#include "levels/Geometria.h"
#include "levels/Nivel.h"
#include "platform/Error.h"

namespace vl {

// One piece of an access as the lookup of a level without sub-blocks receives it.
struct Pieza {
    std::uint32_t dir;     // address of the piece's first byte (not aligned)
    std::uint32_t etiq;    // record-level tag of dir
    std::uint32_t indice;  // record-level index of dir
    std::int16_t tam;      // bytes
    std::int16_t veces;    // ordinal within the access, 1 for the first
    bool ultimo;   // first piece: reaches the end of its line; later pieces: a whole line's bytes
    bool primero;  // first piece: starts at the start of its line; later pieces: always true
};

// The number of pieces the bus asks for, less the extra ones of a line crossing.
inline std::int64_t PiezasBus(const Geometria& g, std::int32_t lngTam) {
    // lngTam x 8 - 1 must fit 32 bits, as the bit count of the access always has.
    if (lngTam >= 0x10000000 || lngTam <= -0x10000000) throw Error(err::Desbordamiento);
    const std::int64_t bits = std::int64_t{lngTam} * 8 - 1;
    std::int64_t n;
    if (g.DespTransf >= 0) {
        n = (bits >> g.DespTransf) + 1;  // arithmetic shift: rounds toward minus infinity
    } else {
        if (g.Transferencia == 0) throw Error(err::DivisionPorCero);
        n = static_cast<std::int64_t>(std::floor(static_cast<double>(bits) / g.Transferencia)) + 1;
    }
    return n < 1 ? 1 : n;
}

// The line-crossing test: the access, measured from the start of its first line, ends inside
// line number `n` + 1. The quotient is held in single precision, so very long accesses round.
inline bool CruzaLinea(const Geometria& g, std::uint32_t u, std::int32_t lngTam, std::int64_t n) {
    if (g.BitsDesp == 0) return false;
    const auto s = static_cast<std::int64_t>(static_cast<float>(std::int64_t{u} + lngTam));
    const int d = g.BitsDesp;
    return s > (std::int64_t{1} << d) && (s >> d) == n && s > (n << d);
}

// The short way of the splitter: an access of 1..MaxUnaPieza bytes that stays inside its line is
// one piece with nothing extra to count. Returns false, having done nothing, for any other access.
template <class FnAcceso>
[[gnu::always_inline]] inline bool UnaPieza(const Geometria& g, std::uint32_t dir,
                                            std::int32_t lngTam, FnAcceso&& acceso) {
    const std::uint32_t u = dir & g.MascaraDesp;
    const auto tam = static_cast<std::uint32_t>(lngTam);
    const auto L = static_cast<std::uint32_t>(g.L);
    if (tam - 1u >= g.MaxUnaPieza || u + tam > L) return false;
    acceso(Pieza{dir, g.Etiqueta(dir), g.Indice(dir), static_cast<std::int16_t>(lngTam), 1,
                 u + tam == L, u == 0});
    return true;
}

// The next most common access: one of 1..MaxUnaPieza bytes that runs into the next line, two
// pieces with one line crossing to count (what DivideAcceso gives it, without its general
// arithmetic). Returns false, having done nothing, for any other access.
template <class FnAcceso>
[[gnu::always_inline]] inline bool DosPiezas(Contadores& c, const Geometria& g, std::uint32_t dir,
                                             std::int32_t lngTam, char tipo, FnAcceso&& acceso) {
    const std::uint32_t u = dir & g.MascaraDesp;
    const auto tam = static_cast<std::uint32_t>(lngTam);
    const auto L = static_cast<std::uint32_t>(g.L);
    if (tam - 1u >= g.MaxUnaPieza || u + tam <= L) return false;
    ++c.mAccDes;
    const std::uint32_t t = L - u;  // the first piece reaches the end of its line
    acceso(
        Pieza{dir, g.Etiqueta(dir), g.Indice(dir), static_cast<std::int16_t>(t), 1, true, false});
    if (tipo == 'V') return true;  // an invalidation goes out as its first piece only
    const std::uint32_t d = dir + t;
    acceso(
        Pieza{d, g.Etiqueta(d), g.Indice(d), static_cast<std::int16_t>(tam - t), 2, false, true});
    return true;
}

// Splits an access of a level without sub-blocks and calls acceso(const Pieza&) per piece.
//
// Past the counted pieces, bytes may be left when a bus narrower than the line meets an access
// that does not start on a bus boundary; they go out as further pieces (at most one line and one
// bus transfer each, flagged as later pieces), each counted as an extra access in mAccDes. Once
// no bytes are left nothing more is handed out: a piece of no bytes would only look up a line the
// access never touches. An invalidation ("V") is handed out as its first piece only, but all of
// its pieces are counted.
template <class FnAcceso>
inline void DivideAcceso(Contadores& c, const Geometria& g, std::uint32_t dir, std::int32_t lngTam,
                         char tipo, FnAcceso&& acceso) {
    std::int64_t n = PiezasBus(g, lngTam);
    c.mAccBus += static_cast<std::uint64_t>(n - 1);
    const std::uint32_t u = g.BitsDesp >= 32 ? dir : dir & ((std::uint32_t{1} << g.BitsDesp) - 1u);
    if (CruzaLinea(g, u, lngTam, n)) {
        ++n;
        ++c.mAccDes;
    }
    if (n > 32767) throw Error(err::Desbordamiento);  // the ordinal of a piece is 16 bits

    const std::int32_t L = g.L;
    const bool soloPrimera = tipo == 'V';
    std::int32_t resto = lngTam;
    // The first piece: from the access's offset to the end of its line.
    std::int32_t t = L - static_cast<std::int32_t>(u);
    if (resto < t) t = resto;
    bool ultimo = static_cast<std::int32_t>(u) + t == L;
    bool primero = u == 0;
    for (std::int32_t i = 1;; ++i) {
        if (t * 8 > g.Ancho) t = g.BytesBus;  // flags are judged before the bus limit
        if (t < -32768) throw Error(err::Desbordamiento);
        resto -= t;
        if (i > n) ++c.mAccDes;
        if (i == 1 || !soloPrimera) {
            acceso(Pieza{dir, g.Etiqueta(dir), g.Indice(dir), static_cast<std::int16_t>(t),
                         static_cast<std::int16_t>(i), ultimo, primero});
        }
        if (resto <= 0) break;
        if (i == 32767) throw Error(err::Desbordamiento);
        dir += static_cast<std::uint32_t>(t);  // wraps from FFFFFFFF to 00000000
        // A later piece: the rest, at most one line.
        t = resto <= L ? resto : L;
        ultimo = t == L;
        primero = true;
    }
}

// One piece of an access as the lookup of a level with sub-blocks receives it: it covers the
// records of sub-blocks indice .. indice + bytesMas of one line.
struct PiezaSub {
    std::uint32_t dir;          // address of the piece's first byte (not aligned)
    std::uint32_t etiq;         // record-level tag of dir
    std::uint32_t indice;       // record-level index of dir: line index, then sub-block number
    std::uint32_t indiceLinea;  // line-level index of dir (its line's first record is this
                                // followed by `dif` zero bits)
    std::int16_t bytesMas;      // further sub-blocks of the same line the piece touches
    std::int16_t dif;           // bits of the sub-block number in the record-level index
    std::int16_t tam;           // bytes
    std::int16_t veces;         // ordinal within the access, 1 for the first
    bool primero;               // starts at the start of a sub-block
    bool ultimo;                // its last sub-block is covered to its end
};

// Splits an access of a level with sub-blocks and calls acceso(const PiezaSub&) per piece. A piece
// runs from its first byte to the end of the access or of its line, whichever comes first; it is
// not limited by the bus, whose transfers are still counted in mAccBus. `sinIndice`: a fully
// associative level, whose pieces carry no index.
//
// As without sub-blocks, nothing is handed out once no bytes are left (the count of the bus can
// exceed the pieces that carry bytes), and bytes left past the counted pieces go out as further
// pieces counted in mAccDes; an invalidation is handed out as its first piece only.
template <class FnAcceso>
inline void DivideAccesoSub(Contadores& c, const Geometria& g, bool sinIndice, std::uint32_t dir,
                            std::int32_t lngTam, char tipo, FnAcceso&& acceso) {
    std::int64_t n = PiezasBus(g, lngTam);
    c.mAccBus += static_cast<std::uint64_t>(n - 1);
    const std::uint32_t u = dir & g.MascaraDesp;
    if (CruzaLinea(g, u, lngTam, n)) {
        ++n;
        ++c.mAccDes;
    }
    if (n > 32767) throw Error(err::Desbordamiento);

    const std::int32_t S = g.TamSub;
    const int s = g.DespSub;
    const int bitsNum = g.BitsDesp > s ? g.BitsDesp - s : 0;  // bits of the sub-block number
    const auto dif = static_cast<std::int16_t>(sinIndice ? 0 : g.Ind - g.IndLinea);
    const std::uint32_t despLinea = 32u - g.EtLinea - g.IndLinea;
    const std::uint32_t mascaraLinea =
        g.IndLinea >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << g.IndLinea) - 1u;
    const bool soloPrimera = tipo == 'V';
    std::int32_t resto = lngTam;
    for (std::int32_t i = 1;; ++i) {
        if (i > 1 && resto <= 0) break;
        if (i > n) {
            if (i > 32767) throw Error(err::Desbordamiento);
            ++c.mAccDes;
        }
        std::int32_t num = 0, b = 0;  // a later piece starts at the start of its line
        if (i == 1) {
            num = static_cast<std::int32_t>((dir >> s) & ((std::uint32_t{1} << bitsNum) - 1u));
            b = static_cast<std::int32_t>(dir & ((std::uint32_t{1} << s) - 1u));
        }
        const std::int32_t libres = (1 << bitsNum) - 1 - num;
        const std::int32_t falta = resto - (S - b);
        const std::int32_t necesita = falta > 0 ? (falta + S - 1) / S : 0;
        const std::int32_t mas = libres < necesita ? libres : necesita;
        const std::int32_t tramo = (mas + 1) * S - b;
        const std::int32_t t = resto < tramo ? resto : tramo;
        if (t < -32768) throw Error(err::Desbordamiento);
        resto -= tramo;
        if (i == 1 || !soloPrimera) {
            const std::uint32_t il =
                sinIndice
                    ? 0u
                    : static_cast<std::uint32_t>(std::uint64_t{dir} >> despLinea) & mascaraLinea;
            acceso(PiezaSub{dir, g.Etiqueta(dir), sinIndice ? 0u : g.Indice(dir), il,
                            static_cast<std::int16_t>(mas), dif, static_cast<std::int16_t>(t),
                            static_cast<std::int16_t>(i), b == 0, resto >= 0});
        }
        dir += static_cast<std::uint32_t>(t);
    }
}

}  // namespace vl
