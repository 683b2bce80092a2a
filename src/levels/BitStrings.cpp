/*
 * Converts between hexadecimal text, text of '0' and '1' and integers, and adds to or subtracts
 * from bit texts in place of integer arithmetic. The conversions are independent of each other and
 * keep no state between calls: each builds a new result from its arguments. Input that a routine
 * refuses leaves as a vl::Error, except where an empty or NUL text is the answer.
 */
#include "levels/BitStrings.h"

#include <cmath>

#include "platform/Error.h"
#include "platform/Texto.h"

namespace vl {

namespace {

// Bit texts are walked with a 16-bit position, so longer texts overflow.
constexpr std::size_t LongitudMaxima = 32767;

void CompruebaLongitud(std::string_view s) {
    if (s.size() > LongitudMaxima) throw Error(err::Desbordamiento);
}

bool EsCifra(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ConvierteABits(std::string_view strPalabra) {
    CompruebaLongitud(strPalabra);
    static constexpr const char* grupos[16] = {"0000", "0001", "0010", "0011", "0100", "0101",
                                               "0110", "0111", "1000", "1001", "1010", "1011",
                                               "1100", "1101", "1110", "1111"};
    std::string r;
    r.reserve(strPalabra.size() * 4);
    for (char c : strPalabra) {
        // ValorHex gives more than 15 for a character that is no digit, so "1g F" yields
        // "00011111".
        if (const unsigned v = texto::ValorHex(c); v <= 15) r.append(grupos[v], 4);
    }
    return r;
}

std::string ConvierteAHexadecimal(std::string_view strPalabra) {
    if (strPalabra.size() == 4) {
        int v = 0;
        bool bien = true;
        for (char c : strPalabra) {
            if (c != '0' && c != '1') bien = false;
            // Four characters keep v within 0..15, even when one is invalid; "1010" runs 1, 2, 5,
            // 10 and gives "A".
            v = v * 2 + (c == '1');
        }
        if (bien) return std::string(1, "0123456789ABCDEF"[v]);
    }
    return std::string(1, '\0');
}

float ConvierteANumero(std::string_view bits) {
    CompruebaLongitud(bits);
    float suma = 0;
    const std::size_t n = bits.size();
    for (std::size_t i = n; i-- > 0;) {
        const char c = bits[i];
        // Digits 2 to 9 pass this test but add nothing: "121" gives 5.
        if (!EsCifra(c)) throw Error(err::TiposNoCoinciden);
        if (c != '1') continue;
        // The sum is a single: each partial sum is rounded, and one beyond its range overflows.
        const double s = static_cast<double>(suma) + std::ldexp(1.0, static_cast<int>(n - 1 - i));
        // The bound lies halfway between the largest float and 2^128, where rounding would reach
        // infinity. It also catches the infinity ldexp returns for very high positions.
        if (s >= 0x1.ffffffp+127) throw Error(err::Desbordamiento);
        suma = static_cast<float>(s);
    }
    return suma;
}

std::string IncrementaIndice(std::string_view ind, int inc) {
    CompruebaLongitud(ind);
    if (inc < 1 || ind.empty()) return "";
    std::string r(ind);
    for (int k = 0; k < inc; ++k) {
        // One unit at the last character; the carry runs towards the first and is dropped there.
        for (std::size_t i = r.size(); i-- > 0;) {
            if (r[i] == '0') {
                r[i] = '1';
                break;
            }
            // Whatever is not '0' counts as a one and carries: "0111" becomes "1000", "11" becomes
            // "00".
            r[i] = '0';
        }
    }
    return r;
}

std::string DecrementaDir(std::string_view strDir) {
    std::string r(strDir.substr(0, std::min<std::size_t>(strDir.size(), 32)));
    for (std::size_t i = 32; i-- > 0;) {
        // The walk starts at position 31, so a short text fails at once; characters left of the
        // final borrow go unchecked.
        if (i >= r.size() || !EsCifra(r[i])) throw Error(err::TiposNoCoinciden);
        if (r[i] == '0') {
            r[i] = '1';  // borrow, and go on
        } else {
            r[i] = '0';
            return r;
        }
    }
    throw Error(err::ArgumentoNoValido);  // nothing to borrow from: the address was 0
}

std::string NumeroABits(std::int32_t lngNum, std::uint8_t byteBits) {
    // Keeps the shift below under 32, the width of v.
    if (byteBits >= 32) throw Error(err::Desbordamiento);
    std::string r(byteBits, '0');
    const std::uint32_t v = static_cast<std::uint32_t>(lngNum);
    for (int b = 0; b < byteBits; ++b)
        if (v & (1u << b)) r[static_cast<std::size_t>(byteBits - 1 - b)] = '1';
    return r;
}

std::string Long2Base(std::int32_t lngNum, int intBase) {
    if (intBase == 0) throw Error(err::DivisionPorCero);
    if (intBase < 2) throw Error(err::ArgumentoNoValido);  // base 1 would never end
    // Its negation does not fit 32 bits, so this must precede the sign change.
    if (lngNum == INT32_MIN) throw Error(err::Desbordamiento);
    const bool negativo = lngNum < 0;
    std::uint32_t m = static_cast<std::uint32_t>(negativo ? -lngNum : lngNum);
    const std::uint32_t base = static_cast<std::uint32_t>(intBase);
    std::string r;
    // The body runs once even for 0, which gives "0".
    do {
        const std::uint32_t d = m % base;
        // 55 + 10 is 'A', so 255 in base 16 gives "FF".
        const std::uint32_t codigo = d < 10 ? '0' + d : 55 + d;
        if (codigo > 255) throw Error(err::ArgumentoNoValido);  // no character for that digit
        r.insert(r.begin(), static_cast<char>(static_cast<unsigned char>(codigo)));
        m /= base;
    } while (m != 0);
    if (negativo) r.insert(r.begin(), '-');
    return r;
}

}  // namespace vl
