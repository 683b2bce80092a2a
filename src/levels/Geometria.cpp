/*
 * Turns the properties of a level into the record count, bit widths, masks and shifts that are
 * read on each access. CalculaGeometria first counts records as if there were no sub-blocks and
 * splits the address through Divide, then scales both by the sub-blocks per line and splits again
 * at line level for the offset bits. The bus values follow the line size they depend on. Widths
 * that would go negative throw Desbordamiento instead of wrapping.
 */
#include "levels/Geometria.h"

#include <cmath>

#include "platform/Error.h"

namespace vl {

// Powers of two are exact in a double, so == is reliable; zero, negative values and values such as
// 1.5 give -1.
int Exponente(double v, int desde, int hasta) {
    for (int i = desde; i <= hasta; ++i)
        if (std::ldexp(1.0, i) == v) return i;
    return -1;
}

std::int16_t Redondea16(double v) {
    const double r = std::nearbyint(v);
    // Written as a negated range so that a NaN, which fails both comparisons, throws too.
    if (!(r >= -32768.0 && r <= 32767.0)) throw Error(err::Desbordamiento);
    return static_cast<std::int16_t>(r);
}

std::int32_t Redondea32(double v) {
    const double r = std::nearbyint(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw Error(err::Desbordamiento);
    return static_cast<std::int32_t>(r);
}

namespace {

std::uint8_t Byte(int v) {
    if (v < 0 || v > 255) throw Error(err::Desbordamiento);
    return static_cast<std::uint8_t>(v);
}

// Tag and index widths of a split at line or record level. `ind` comes in as the value kept when
// the record count is not a power of two.
void Divide(double registros, int bitsPal, int numPal, Ubicacion modo, int numVias,
            bool redondeaPal, int& ind, int& et) {
    // Worked case: 32-bit words give w = 2 and 8 words per line p = 3; 128 records give ind = 7,
    // so a direct mapped tag has 32 - 7 - 2 - 3 = 20 bits. With 4 ways l = 2, leaving ind = 5 and
    // a 22-bit tag.
    const double bytesPal = bitsPal / 8.0;
    int w = Exponente(redondeaPal ? Redondea16(bytesPal) : bytesPal, 0, 31);
    if (w < 0) w = 0;
    const int j = Exponente(registros, 1, 31);
    if (j >= 0) ind = j;
    int p = Exponente(numPal, 0, 31);
    if (p < 0) p = 0;
    switch (modo) {
        case Ubicacion::MapeadoDirecto:
            et = Byte(32 - ind - w - p);
            break;
        case Ubicacion::PorVias: {
            const int l = Exponente(numVias, 1, 31);
            if (l >= 0) ind = Byte(ind - l);
            et = Byte(32 - ind - w - p);
            break;
        }
        case Ubicacion::TotAsociativa:
            ind = 0;
            et = Byte(32 - w - p);
            break;
        case Ubicacion::Ninguna:
            break;
    }
}

// Ones above the low bits, so 5 gives 0xFFFFFFE0; 32 is handled apart because shifting a 32-bit
// value by 32 is undefined.
std::uint32_t MascaraBajo(int bits) { return bits >= 32 ? 0u : ~((std::uint32_t{1} << bits) - 1u); }

}  // namespace

Geometria CalculaGeometria(const PropiedadesNivel& p, std::uint8_t bitsPal) {
    Geometria g;
    g.BitsPal = bitsPal;
    const Ubicacion ubicacion = UbicacionDe(p.ModoU);
    const bool tot = ubicacion == Ubicacion::TotAsociativa;
    const double bytesLinea = bitsPal / 8.0 * p.NumPal;
    if (bytesLinea == 0) throw Error(err::DivisionPorCero);

    // Records of a level without sub-blocks: a size that is not a power of two counts as 1 KB.
    int x = Exponente(p.TamK, 0, 32);
    if (x < 0) x = 0;
    // With TamK 4 and 32-byte lines this is 4096 / 32 - 1 = 127, the last record number.
    std::int32_t tam = Redondea32(std::ldexp(1.0, x + 10) / bytesLinea - 1);

    int ind = p.Ind;
    int et = p.Et;
    Divide(static_cast<double>(tam) + 1, bitsPal, p.NumPal, ubicacion, p.NumVias, true, ind, et);

    const int bitsLin = bitsPal * p.NumPal;
    if (bitsLin > 32767 || bitsLin < -32768) throw Error(err::Desbordamiento);
    g.BitsLin = static_cast<std::int16_t>(bitsLin);
    g.L = Redondea16(bytesLinea);
    g.TamSub = p.TamSub;

    if (p.TamSub != 0) {
        const std::int16_t v = Redondea16(bitsLin / (p.TamSub * 8.0));
        // Each line becomes v records: 32-byte lines in 8-byte sub-blocks give v = 4 and 128 x 4 -
        // 1 = 511. The product is made in 64 bits so that the range test sees its true value.
        const std::int64_t t = (std::int64_t{tam} + 1) * v - 1;
        if (t > INT32_MAX || t < INT32_MIN) throw Error(err::Desbordamiento);
        tam = static_cast<std::int32_t>(t);
        g.SubPorLinea = v;
        const int k = Exponente(v, 0, 31);
        if (k >= 0) {
            // The extra bits widen the index, 7 + 2 = 9, or the tag where there is no index.
            if (tot)
                et = Byte(et + k);
            else
                ind = Byte(ind + k);
        }
        const int s = Exponente(p.TamSub, 0, 3);
        if (s >= 0) g.BitsSub = static_cast<std::uint8_t>(s);
        if (tot) {
            const int j = Exponente(Redondea32(bitsLin / 8.0 / p.TamSub), 0, 31);
            if (j >= 0) g.BitsLinea = static_cast<std::uint8_t>(j);
        }
        const int i = Exponente(p.TamSub, 0, 32);
        if (i >= 0) {
            g.MascaraSub = MascaraBajo(i);
            g.DespSub = static_cast<std::uint8_t>(i);
        }
    }
    g.Tam = tam;
    g.Ind = static_cast<std::uint8_t>(ind);
    g.Et = static_cast<std::uint8_t>(et);
    const int nv = Exponente(p.NumVias, 0, 32);
    g.NumBitsVias = static_cast<std::uint8_t>(nv < 0 ? 0 : nv);

    // The split of a line address, which tells the splitter the offset bits of a line.
    if (p.TamSub != 0) {
        const double lineas = (static_cast<double>(tam) + 1) / (bitsLin / (p.TamSub * 8.0));
        int indL = 0;
        int etL = 0;
        Divide(lineas, bitsPal, p.NumPal, ubicacion, p.NumVias, false, indL, etL);
        g.EtLinea = static_cast<std::uint8_t>(etL);
        g.IndLinea = static_cast<std::uint8_t>(indL);
    } else {
        g.EtLinea = g.Et;
        g.IndLinea = g.Ind;
    }
    g.BitsDesp = Byte(32 - g.EtLinea - g.IndLinea);
    g.MascaraDesp = ~MascaraBajo(g.BitsDesp);

    const int il = Exponente(g.L, 0, 32);
    if (il >= 0) g.MascaraLinea = MascaraBajo(il);

    // The bus: a transfer is the bus, shared out evenly over the lines it spans.
    g.Ancho = p.Ancho;
    // A 512-bit bus over 256-bit lines gives m = 2 and 256-bit transfers; a 64-bit bus rounds to
    // 0, is raised to 1 and moves 64 bits.
    double m = std::nearbyint(static_cast<double>(p.Ancho) / bitsLin);
    if (m < 1) m = 1;
    g.Transferencia = p.Ancho / m;
    const int dt = Exponente(g.Transferencia, 0, 31);
    g.DespTransf = static_cast<std::int8_t>(dt);
    g.BytesBus = Redondea16(p.Ancho / 8.0);
    // Sub-block lines always take the splitter's full way.
    if (p.TamSub == 0 && g.Transferencia > 0 && g.BitsDesp < 31 && g.L == (1 << g.BitsDesp)) {
        // Finds the longest access that still fits one transfer: 8 bytes for 64 bits, as (64 - 1)
        // / 64 floors to 0.
        for (std::int32_t n = 1; n <= g.L && n * 8 <= g.Ancho; ++n) {
            const double piezas = std::floor((n * 8.0 - 1) / g.Transferencia) + 1;
            if (piezas > 1) break;
            g.MaxUnaPieza = static_cast<std::uint32_t>(n);
        }
    }

    g.Sustitucion = ReemplazoDe(p.Algoritmo);
    g.CopyBack = EscrituraDe(p.TipoU) == Escritura::CopyBack;
    g.WriteAllocate = AsignacionDe(p.UbicacionE) == Asignacion::WriteAllocate;
    g.PrebSiempre = TipoPrebusquedaDe(p.TipoPreb) == TipoPrebusqueda::Siempre;
    g.ProfPreb = p.ProfPreb;
    g.DistPreb = Redondea16(bitsLin / 8.0 * p.ProfPreb);

    // Must precede the subtractions below, whose results would wrap in a uint8_t.
    if (g.Et + g.Ind > 32) throw Error(err::Desbordamiento);
    g.DespEt = static_cast<std::uint8_t>(32 - g.Et);
    g.DespInd = static_cast<std::uint8_t>(32 - g.Et - g.Ind);
    g.MascaraInd = g.Ind >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << g.Ind) - 1u;
    return g;
}

}  // namespace vl
