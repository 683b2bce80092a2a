/*
 * Checks how one access is cut into pieces at line boundaries and by the bus, and how many extra
 * accesses the counters mAccDes and mAccBus gain from it. Divide runs the splitter with a fresh
 * geometry and fresh counters, collecting the pieces through a callback, and the tables give the
 * pieces in the order they must arrive. Levels with sub-blocks go through a splitter of their own,
 * whose pieces also tell how many sub-blocks they cover. Sizes or piece counts that are too large
 * must end in an overflow error.
 */
#include "levels/Divisor.h"

#include <gtest/gtest.h>

#include <vector>

#include "levels/Geometria.h"
#include "platform/Error.h"

namespace vl {
namespace {

// The defaulted comparison covers all four fields and lets EXPECT_EQ compare whole vectors of
// pieces.
struct P {
    std::uint32_t dir;
    int tam;
    bool primero, ultimo;
    bool operator==(const P&) const = default;
};

// GoogleTest prints the pieces of a failed comparison with this. std::hex stays set on a stream,
// so std::dec must follow or the size would come out in hexadecimal too.
std::ostream& operator<<(std::ostream& os, const P& p) {
    return os << std::hex << p.dir << std::dec << ":" << p.tam << (p.primero ? " first" : "")
              << (p.ultimo ? " last" : "");
}

// The piece numbers are kept apart from the pieces because they follow from the position and need
// no column in the tables.
struct Resultado {
    std::vector<P> piezas;
    std::vector<int> veces;
    std::uint64_t bus = 0, des = 0;
};

// The size is fixed at 8 KB; the tables vary the line, the bus and the access. An Error from the
// splitter passes through to the caller.
Resultado Divide(std::uint8_t bitsPal, std::int16_t pal, std::int16_t ancho, std::uint32_t dir,
                 std::int32_t tam, char tipo = 'R') {
    PropiedadesNivel p;
    p.TamK = 8;
    p.NumPal = pal;
    p.Ancho = ancho;
    const Geometria g = CalculaGeometria(p, bitsPal);
    Contadores c;
    Resultado r;
    DivideAcceso(c, g, dir, tam, tipo, [&](const Pieza& x) {
        r.piezas.push_back({x.dir, x.tam, x.primero, x.ultimo});
        r.veces.push_back(x.veces);
        // Tag and index must belong to the piece's own address, which matters after a line
        // crossing, where they differ from those of the access.
        EXPECT_EQ(x.etiq, g.Etiqueta(x.dir));
        EXPECT_EQ(x.indice, g.Indice(x.dir));
    });
    r.bus = c.mAccBus;
    r.des = c.mAccDes;
    return r;
}

TEST(Divisor, Piezas) {
    struct Caso {
        const char* nombre;
        std::uint8_t bitsPal;
        std::int16_t pal, ancho;
        std::uint32_t dir;
        std::int32_t tam;
        char tipo;
        std::uint64_t bus, des;
        std::vector<P> piezas;
    };
    // Both counters hold extras, not totals. A 32-byte fill over 8-byte transfers takes 4 of them,
    // so bus is 3. Eight bytes at 0x1006 with 8-byte lines and a 4-byte bus give 2 bytes up to the
    // line end, then 4, then 2. In the last case a 96-bit bus over 64-bit lines moves 48 bits, 6
    // bytes, at a time: 8 bytes need two transfers, so bus is 1 although one piece carries them
    // all.
    const Caso casos[] = {
        {"4 bytes across a 4-byte line",
         32,
         1,
         32,
         0x1002,
         4,
         'R',
         0,
         1,
         {{0x1002, 2, false, true}, {0x1004, 2, true, false}}},
        {"8 bytes over a 32-bit bus: flags judged before the bus limit",
         32,
         2,
         32,
         0x1000,
         8,
         'R',
         1,
         0,
         {{0x1000, 4, true, true}, {0x1004, 4, true, false}}},
        {"a 32-byte line fill over a 64-bit bus",
         64,
         4,
         64,
         0x1000,
         32,
         'R',
         3,
         0,
         {{0x1000, 8, true, true},
          {0x1008, 8, true, false},
          {0x1010, 8, true, false},
          {0x1018, 8, true, false}}},
        {"4 bytes across a 16-byte line, wide bus",
         32,
         4,
         128,
         0x101E,
         4,
         'R',
         0,
         1,
         {{0x101E, 2, false, true}, {0x1020, 2, true, false}}},
        {"the rest of a misaligned access on a narrow bus goes out as a further piece",
         32,
         2,
         32,
         0x1006,
         8,
         'R',
         1,
         1,
         {{0x1006, 2, false, true}, {0x1008, 4, true, false}, {0x100C, 2, true, false}}},
        {"an invalidation hands out its first piece only, counting all",
         32,
         2,
         32,
         0x1006,
         8,
         'V',
         1,
         1,
         {{0x1006, 2, false, true}}},
        {"inside one line and the bus: one piece, no extra",
         32,
         4,
         128,
         0x1004,
         4,
         'W',
         0,
         0,
         {{0x1004, 4, false, false}}},
        {"1-byte lines have no offset", 8, 1, 8, 0x1234, 1, 'R', 0, 0, {{0x1234, 1, true, true}}},
        {"0 bytes: one piece of 0 bytes",
         32,
         4,
         128,
         0x1004,
         0,
         'R',
         0,
         0,
         {{0x1004, 0, false, false}}},
        {"a wider bus than the line: one piece per line touched",
         32,
         1,
         256,
         0x1001,
         8,
         'R',
         1,
         1,
         {{0x1001, 3, false, true}, {0x1004, 4, true, true}, {0x1008, 1, true, false}}},
        {"the address of a later piece wraps to 00000000",
         32,
         1,
         32,
         0xFFFFFFFE,
         4,
         'R',
         0,
         1,
         {{0xFFFFFFFE, 2, false, true}, {0x00000000, 2, true, false}}},
        {"a bus transfer shorter than the line gives no piece without bytes",
         64,
         1,
         96,
         0x1000,
         8,
         'R',
         1,
         0,
         {{0x1000, 8, true, true}}},
    };
    for (const Caso& c : casos) {
        const Resultado r = Divide(c.bitsPal, c.pal, c.ancho, c.dir, c.tam, c.tipo);
        EXPECT_EQ(r.piezas, c.piezas) << c.nombre;
        EXPECT_EQ(r.bus, c.bus) << c.nombre;
        EXPECT_EQ(r.des, c.des) << c.nombre;
        // Pieces are numbered from 1 within each access.
        for (std::size_t i = 0; i < r.veces.size(); ++i)
            EXPECT_EQ(r.veces[i], static_cast<int>(i) + 1) << c.nombre;
    }
}

// With 8 bits per byte 0x10000000 bytes make 2^31 bits, one more than a signed 32-bit integer
// holds.
TEST(Divisor, DesbordamientoDeTamanoYDePiezas) {
    struct Caso {
        std::int16_t pal, ancho;
        std::int32_t tam;
    };
    // 0x10000000 bytes overflow the bit count; 1-byte buses make more than 32767 pieces.
    const Caso casos[] = {{4, 128, 0x10000000}, {4, 128, -0x10000000}, {1, 8, 32768}};
    for (const Caso& c : casos) {
        // Reaching ADD_FAILURE means no exception came. An exception of another type is not caught
        // here, and GoogleTest reports it as a failure.
        try {
            Divide(8, c.pal, c.ancho, 0, c.tam);
            ADD_FAILURE() << c.tam << " bytes: no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.Numero(), err::Desbordamiento) << c.tam;
        }
    }
    // The largest count that must still work: 32767 pieces of one byte each, one fewer than the
    // failing case above.
    EXPECT_EQ(Divide(8, 1, 8, 0, 32767).piezas.size(), 32767u);
}

TEST(Divisor, PiezasConSubbloques) {
    // mas is the number of sub-blocks touched after the first, and dif the power of two of
    // sub-blocks per line. Eight bytes at 0x1006 touch the 4-byte sub-blocks at 0x1004, 0x1008 and
    // 0x100C, so mas is 2; a 16-byte line has 4 of them, so dif is 2.
    struct PS {
        std::uint32_t dir;
        int tam, mas, dif;
        bool primero, ultimo;
        bool operator==(const PS&) const = default;
    };
    struct Caso {
        const char* nombre;
        std::uint8_t bitsPal;
        std::int16_t pal, ancho;
        std::uint8_t sub;
        std::uint32_t dir;
        std::int32_t tam;
        std::uint64_t bus, des;
        std::vector<PS> piezas;
    };
    // Unlike the plain splitter, the bus does not cut the pieces here: in the last case 16 bytes
    // over a 4-byte bus stay one piece, while the 3 further transfers are still counted.
    const Caso casos[] = {
        {"one piece over three sub-blocks of a line",
         32,
         4,
         64,
         4,
         0x1006,
         8,
         0,
         0,
         {{0x1006, 8, 2, 2, false, false}}},
        {"a line crossing: the last sub-block of one line, the first of the next",
         64,
         1,
         64,
         2,
         0x1006,
         4,
         0,
         1,
         {{0x1006, 2, 0, 2, true, true}, {0x1008, 2, 0, 2, true, true}}},
        {"a bus narrower than the access: its transfers count, pieces without bytes do not",
         32,
         4,
         32,
         4,
         0x1000,
         16,
         3,
         0,
         {{0x1000, 16, 3, 2, true, true}}},
    };
    for (const Caso& c : casos) {
        PropiedadesNivel p;
        p.TamK = 16;
        p.NumPal = c.pal;
        p.Ancho = c.ancho;
        p.TamSub = c.sub;
        const Geometria g = CalculaGeometria(p, c.bitsPal);
        Contadores k;
        std::vector<PS> piezas;
        DivideAccesoSub(k, g, false, c.dir, c.tam, 'R', [&](const PiezaSub& x) {
            piezas.push_back({x.dir, x.tam, x.bytesMas, x.dif, x.primero, x.ultimo});
            EXPECT_EQ(x.indice, g.Indice(x.dir)) << c.nombre;
            // The index counts sub-blocks, and dropping its low dif bits gives the line. For
            // 0x1006 with 4-byte sub-blocks in 16-byte lines, 0x401 >> 2 is 0x100.
            EXPECT_EQ(x.indice >> x.dif, x.indiceLinea) << c.nombre;
        });
        EXPECT_EQ(piezas, c.piezas) << c.nombre;
        EXPECT_EQ(k.mAccBus, c.bus) << c.nombre;
        EXPECT_EQ(k.mAccDes, c.des) << c.nombre;
    }
}

}  // namespace
}  // namespace vl
