/*
 * Checks how CalculaGeometria splits a 32-bit address into tag, index and offset for each
 * placement, and how it shares the bus out over the lines. The table tests build a configuration
 * with Props, compute its Geometria and compare the fields; another takes single addresses apart
 * and puts them together again. The last test stands alone: it checks that LineasAcc counts
 * distinct records and that its copies are independent.
 */
#include "levels/Geometria.h"

#include <gtest/gtest.h>

#include "levels/LineasAcc.h"
#include "platform/Error.h"

namespace vl {
namespace {

PropiedadesNivel Props(std::uint8_t modo, std::int16_t k, std::int16_t pal, std::int16_t vias,
                       std::uint8_t sub, std::int16_t ancho = 32) {
    PropiedadesNivel p;
    p.ModoU = modo;
    p.TamK = k;
    p.NumPal = pal;
    p.NumVias = vias;
    p.TamSub = sub;
    p.Ancho = ancho;
    return p;
}

TEST(Geometria, EjemplosDeLasTresColocaciones) {
    struct Caso {
        const char* nombre;
        PropiedadesNivel p;
        std::uint8_t bitsPal;
        std::int32_t tam;
        int ind, et, vias, sub, linea, desp;
    };
    // In the first case 8192 / 4 bytes = 2048 lines, so Tam is the last record, 2047, Ind is 11,
    // BitsDesp 2 and Et 32 - 11 - 2 = 19. With sub-blocks the records are sub-blocks: 16384 / 4 =
    // 4096 gives Tam 4095 and Ind 12.
    const Caso casos[] = {
        {"direct 8K 32-bit 1 word", Props(0, 8, 1, 1, 0), 32, 2047, 11, 19, 0, 0, 0, 2},
        {"direct 16K 64-bit 2 words, 4-byte sub-blocks", Props(0, 16, 2, 1, 4), 64, 4095, 12, 18, 0,
         2, 0, 4},
        {"set 64K 32-bit 4 words 4 ways", Props(1, 64, 4, 4, 0), 32, 4095, 10, 18, 2, 0, 0, 4},
        {"fully 8K 32-bit 4 words, 2-byte sub-blocks", Props(2, 8, 4, 1, 2), 32, 4095, 0, 31, 0, 1,
         3, 4},
        {"a size that is not a power of two counts as 1 KB", Props(0, 24, 1, 1, 0), 32, 255, 8, 22,
         0, 0, 0, 2},
        {"1-byte lines: the widest index", Props(0, 512, 1, 1, 0), 8, 524287, 19, 13, 0, 0, 0, 0},
        {"one way leaves the index of direct mapping", Props(1, 8, 1, 1, 0), 32, 2047, 11, 19, 0, 0,
         0, 2},
    };
    for (const Caso& c : casos) {
        const Geometria g = CalculaGeometria(c.p, c.bitsPal);
        EXPECT_EQ(g.Tam, c.tam) << c.nombre;
        EXPECT_EQ(g.Ind, c.ind) << c.nombre;
        EXPECT_EQ(g.Et, c.et) << c.nombre;
        EXPECT_EQ(g.NumBitsVias, c.vias) << c.nombre;
        EXPECT_EQ(g.BitsSub, c.sub) << c.nombre;
        EXPECT_EQ(g.BitsLinea, c.linea) << c.nombre;
        EXPECT_EQ(g.BitsDesp, c.desp) << c.nombre;
    }
}

TEST(Geometria, TransferenciaDelBus) {
    struct Caso {
        std::int16_t ancho, pal;
        double transfer;
        // The base-2 logarithm of the transfer when that is a power of two, otherwise -1: 256
        // gives 8, 24 gives -1.
        int desp;
    };
    // 32-bit words: a line of `pal` words has 32 x pal bits. The transfer is the bus shared out
    // evenly over the lines it spans (the share rounded, halves to even).
    const Caso casos[] = {
        {256, 8, 256, 8}, {32, 8, 32, 5},  {512, 1, 32, 5},
        {24, 1, 24, -1},  {96, 2, 48, -1},  // 96 / 64 = 1.5 rounds to 2
        {80, 1, 40, -1},                    // 80 / 32 = 2.5 rounds to 2
        {8, 8, 8, 3},
    };
    // A bus narrower than half a line is not divided: 32 / 256 rounds to 0, and the transfer stays
    // at 32 bits.
    for (const Caso& c : casos) {
        const Geometria g = CalculaGeometria(Props(0, 8, c.pal, 1, 0, c.ancho), 32);
        EXPECT_DOUBLE_EQ(g.Transferencia, c.transfer) << c.ancho << " bits, " << c.pal << " words";
        EXPECT_EQ(g.DespTransf, c.desp) << c.ancho << " bits, " << c.pal << " words";
    }
}

TEST(Geometria, MascarasYCamposDeUnaDireccion) {
    // 16-byte lines, 1 KB: tag 22 bits, index 6 bits.
    const Geometria g = CalculaGeometria(Props(0, 1, 4, 1, 0), 32);
    EXPECT_EQ(g.MascaraLinea, 0xFFFFFFF0u);
    EXPECT_EQ(g.Etiqueta(0xFFFFFFFFu), 0x3FFFFFu);
    EXPECT_EQ(g.Indice(0x000013F4u), 0x3Fu);
    // Gives the start of the line, without the offset: 0x3FFFFF << 10 is 0xFFFFFC00, plus 0x3F <<
    // 4 = 0x3F0.
    EXPECT_EQ(g.Direccion(0x3FFFFFu, 0x3Fu), 0xFFFFFFF0u);
    // Fully associative, 1-byte lines: the tag is the whole address and there is no index.
    const Geometria f = CalculaGeometria(Props(2, 1, 1, 1, 0), 8);
    EXPECT_EQ(f.Et, 32);
    EXPECT_EQ(f.Etiqueta(0xDEADBEEFu), 0xDEADBEEFu);
    EXPECT_EQ(f.Indice(0xDEADBEEFu), 0u);
    EXPECT_EQ(f.Direccion(0xDEADBEEFu, 0), 0xDEADBEEFu);
}

TEST(LineasAcc, CuentaCadaRegistroUnaVezYSeCopiaAparte) {
    // The argument is the highest record number, not a count, so 63 itself must be accepted below.
    LineasAcc a(63);
    for (std::uint32_t r : {5u, 5u, 0u, 63u, 1u}) a.AnadeLinea(r);
    EXPECT_EQ(a.NumeroLineas(), 4);
    LineasAcc b = a;
    b.AnadeLinea(7);
    EXPECT_EQ(a.NumeroLineas(), 4);
    EXPECT_EQ(b.NumeroLineas(), 5);
    EXPECT_FALSE(a.Contiene(7));
    // A set built without a size must also be copyable.
    const LineasAcc vacia;
    EXPECT_EQ(LineasAcc(vacia).NumeroLineas(), 0);
}

}  // namespace
}  // namespace vl
