#pragma once
// The trace-line parser of a run: one line of text into a kind, an address and a size.
// Pure and allocation-free: it is on the path of every trace line.
#include <cstdint>
#include <string_view>

#include "platform/Numeros.h"
#include "platform/Texto.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vl {

enum class Formato : std::uint8_t { XDIN = 0, DIN = 1, VisualCache = 2 };

struct Instruccion {
    char tipo = 'E';        // kind after label mapping; 'E' when the parse failed
    bool tieneDir = false;  // false: the line has no usable address
    std::uint32_t dir = 0;  // the address (last 8 hexadecimal digits)
    std::int32_t tam = 0;   // size in bytes (DIN: always 4)
    // The driver's check: a usable address and a kind among W R I C V M N.
    bool Valida() const;
};

// Every line, by the rules of its syntax.
Instruccion LeeInstruccionGeneral(std::string_view linea, Formato formato);

// The reading of the usual X-DIN line is inline: a run takes every trace line through it.
namespace lectura {

// "0x" or "0X" at s[j], within the first n characters (j may be n or beyond: nothing there is
// looked at).
inline bool Prefijo(const char* s, std::size_t j, std::size_t n) {
    return j + 1 < n && s[j] == '0' && (s[j + 1] | 0x20) == 'x';
}

// Eight hexadecimal digits at once, the first one most significant (the usual address of a
// 32-bit trace); false, with v untouched, when any of the eight is no digit.
inline bool OchoHex(const char* s, std::uint32_t& v) {
#if defined(__SSE2__)
    const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s));
    // Signed byte comparisons: a byte from 0x80 up is negative and lies in no range.
    const __m128i digito = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)),
                                         _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
    const __m128i y = _mm_or_si128(x, _mm_set1_epi8(0x20));  // 'A'-'F' as 'a'-'f'
    const __m128i letra = _mm_and_si128(_mm_cmpgt_epi8(y, _mm_set1_epi8('a' - 1)),
                                        _mm_cmplt_epi8(y, _mm_set1_epi8('f' + 1)));
    if ((_mm_movemask_epi8(_mm_or_si128(digito, letra)) & 0xFF) != 0xFF) return false;
    // One digit value per byte, then two per byte (the first one high), then packed.
    const __m128i n =
        _mm_add_epi8(_mm_and_si128(x, _mm_set1_epi8(0x0F)), _mm_and_si128(letra, _mm_set1_epi8(9)));
    const __m128i pares = _mm_and_si128(_mm_or_si128(_mm_slli_epi16(n, 4), _mm_srli_epi16(n, 8)),
                                        _mm_set1_epi16(0x00FF));
    const auto w = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(pares, pares)));
    v = __builtin_bswap32(w);
    return true;
#else
    std::uint32_t w = 0;
    for (int i = 0; i < 8; ++i) {
        const unsigned d = texto::ValorHex(s[i]);
        if (d > 15) return false;
        w = (w << 4) | d;
    }
    v = w;
    return true;
#endif
}

// The usual X-DIN line, "K AAAAAAAA S..." with one blank between the fields, an address of
// eight digits and a size of one to seven digits ending the line: its address and size read
// straight (its kind is the first character, in capitals); false, having changed nothing, for
// any other line. What it gives is what the general reading gives.
inline bool LineaUsual(const char* s, std::size_t n, std::uint32_t& dir, std::int32_t& tam) {
    if (n < 12 || n > 18 || s[1] != ' ' || s[10] != ' ') return false;
    std::uint32_t d;
    if (!OchoHex(s + 2, d)) return false;
    std::uint32_t t = 0;
    for (std::size_t k = 11; k < n; ++k) {
        const unsigned h = texto::ValorHex(s[k]);
        if (h > 15) return false;
        t = (t << 4) | h;
    }
    dir = d;
    tam = static_cast<std::int32_t>(t);
    return true;
}

// A size in plain decimal digits short enough to need no range test; false for anything else
// (a sign, a decimal part, blanks), which the general number reading then decides.
inline bool DecimalCorto(const char* s, std::size_t n, std::int64_t& v) {
    if (n == 0 || n > 9) return false;
    std::int64_t t = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned d = static_cast<unsigned char>(s[i]) - '0';
        if (d > 9) return false;
        t = t * 10 + d;
    }
    v = t;
    return true;
}

// What a decimal size text gives: a size, no size at all, or a number too large for one.
enum class Tamano : std::uint8_t { Valido, NoEsTamano, Desborda };

// A size written in decimal, as a Visual Caché line carries it: a number (plain digits, or any
// form the user's number reading takes), rounded to a whole one, halves to even. A size is a
// count of bytes in a 32-bit signed integer, so 0 to 2^31 - 1: a negative number is no size and
// a larger one overflows. `tam` is set only for a valid size. The translator reads its sizes by
// this rule too, so a trace it takes is one a run takes.
inline Tamano TamanoDecimal(std::string_view t, std::int32_t& tam) {
    std::int64_t v;
    if (!DecimalCorto(t.data(), t.size(), v)) {
        const auto leido = LeeEntero(t);
        if (!leido || *leido < 0) return Tamano::NoEsTamano;
        if (*leido > INT32_MAX) return Tamano::Desborda;
        v = *leido;
    }
    tam = static_cast<std::int32_t>(v);
    return Tamano::Valido;
}

// The kind a run accepts for a first character read in capitals, or 0 when it accepts none.
struct TablaTipos {
    char v[256];
    constexpr TablaTipos() : v{} {
        for (const char c : {'W', 'R', 'I', 'C', 'V', 'M', 'N'}) {
            v[static_cast<unsigned char>(c)] = c;
            v[static_cast<unsigned char>(c - 'A' + 'a')] = c;
        }
    }
};
inline constexpr TablaTipos kTipos;
inline char TipoValido(char c) { return kTipos.v[static_cast<unsigned char>(c)]; }

}  // namespace lectura

inline bool Instruccion::Valida() const {
    return tieneDir && tipo != 0 && lectura::TipoValido(tipo) == tipo;
}

inline Instruccion LeeInstruccion(std::string_view linea, Formato formato) {
    Instruccion r;
    if (formato == Formato::XDIN && lectura::LineaUsual(linea.data(), linea.size(), r.dir, r.tam)) {
        r.tipo = texto::Mayuscula(linea[0]);
        r.tieneDir = true;
        return r;
    }
    return LeeInstruccionGeneral(linea, formato);
}

}  // namespace vl
