#include "core/LeeInstruccion.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Numeros.h"

namespace vl {

// The line is read in one pass from left to right. Only the space separates fields (a tab is an
// ordinary character), and blanks at the end of a line belong to no field, so the end is found
// first and nothing beyond it is looked at again.

namespace {

constexpr std::uint8_t kNoHex = 0xFF;

// The value of every byte as a hexadecimal digit; kNoHex for the bytes that are none.
struct TablaHex {
    std::uint8_t v[256];
    constexpr TablaHex() : v{} {
        for (int c = 0; c < 256; ++c) v[c] = kNoHex;
        for (int c = '0'; c <= '9'; ++c) v[c] = static_cast<std::uint8_t>(c - '0');
        for (int c = 'a'; c <= 'f'; ++c) v[c] = static_cast<std::uint8_t>(c - 'a' + 10);
        for (int c = 'A'; c <= 'F'; ++c) v[c] = static_cast<std::uint8_t>(c - 'A' + 10);
    }
};
constexpr TablaHex kHex;

inline unsigned Hex(char c) { return kHex.v[static_cast<unsigned char>(c)]; }

inline char Mayuscula(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// "0x" or "0X" at s[j], within the first n characters.
inline bool Prefijo(const char* s, std::size_t j, std::size_t n) {
    return s[j] == '0' && j + 1 < n && (s[j + 1] | 0x20) == 'x';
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
        const unsigned d = Hex(s[i]);
        if (d > 15) return false;
        w = (w << 4) | d;
    }
    v = w;
    return true;
#endif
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

// The labels DIN and Visual Caché give the kinds; every other kind passes unchanged.
char Etiqueta(char tipo, Formato f) {
    switch (tipo) {
        case '0':
            return f == Formato::DIN ? 'R' : 'E';
        case 'L':
            return 'R';
        case '1':
            return 'W';
        case '2':
            return 'I';
        case '3':
            return 'M';
        case '4':
            return 'V';
        default:
            return tipo;
    }
}

inline Instruccion Fallo() { return Instruccion{}; }

inline bool HayBlanco(const char* s, std::size_t desde, std::size_t hasta) {
    return desde < hasta && std::memchr(s + desde, ' ', hasta - desde) != nullptr;
}

// The usual X-DIN line, "K AAAAAAAA S..." with one blank between the fields, an address of
// eight digits and a size of one to seven digits ending the line, read straight; false, having
// changed nothing, for any other line. What it returns is what the general reading gives.
inline bool LineaUsual(const char* s, std::size_t n, Instruccion& r) {
    if (n < 12 || n > 18 || s[1] != ' ' || s[10] != ' ') return false;
    std::uint32_t dir;
    if (!OchoHex(s + 2, dir)) return false;
    std::uint32_t t = 0;
    for (std::size_t k = 11; k < n; ++k) {
        const unsigned d = Hex(s[k]);
        if (d > 15) return false;
        t = (t << 4) | d;
    }
    r.tipo = Mayuscula(s[0]);
    r.tieneDir = true;
    r.dir = dir;
    r.tam = static_cast<std::int32_t>(t);
    return true;
}

// Every line, by the rules of its syntax.
[[gnu::noinline]] Instruccion LeeGeneral(std::string_view linea, Formato formato) {
    const char* s = linea.data();
    std::size_t e = linea.size();
    // The kind is one character followed by at least one blank.
    if (e < 2 || s[1] != ' ') return Fallo();
    Instruccion r;
    r.tipo = Mayuscula(s[0]);
    while (e > 1 && s[e - 1] == ' ') --e;  // from here on s[e - 1] is no blank (or e is 1)
    std::size_t i = 2;
    while (i < e && s[i] == ' ') ++i;  // the fields are [i, e)

    if (formato == Formato::DIN) {
        // The address is all that follows the label; a blank within it makes the line invalid.
        std::size_t j = i;
        if (Prefijo(s, j, e)) j += 2;
        if (j >= e) return Fallo();
        std::uint32_t v = 0;
        for (; j < e; ++j) {
            const unsigned d = Hex(s[j]);
            if (d > 15) break;
            v = (v << 4) | d;
        }
        if (j < e) return HayBlanco(s, j, e) ? r : Fallo();
        r.tieneDir = true;
        r.dir = v;
        r.tam = 4;
        r.tipo = Etiqueta(r.tipo, formato);
        return r;
    }

    // X-DIN and Visual Caché: an address, blanks, and the fields that give the size. Without a
    // blank after the address the line has no address, whatever its characters.
    if (i >= e) return r;
    std::size_t j = i;
    if (Prefijo(s, j, e)) j += 2;
    const std::size_t digitos = j;
    std::uint32_t v = 0;
    if (e - j >= 8 && OchoHex(s + j, v)) j += 8;
    // A longer address keeps its last 8 digits (64-bit traces read as 32-bit addresses).
    for (; j < e; ++j) {
        const unsigned d = Hex(s[j]);
        if (d > 15) break;
        v = (v << 4) | d;
    }
    if (j == e) return r;
    if (s[j] != ' ') return HayBlanco(s, j + 1, e) ? Fallo() : r;
    if (j == digitos) return Fallo();  // nothing after the prefix
    std::size_t k = j + 1;
    while (s[k] == ' ') ++k;  // s[e - 1] is no blank: the size fields are [k, e)

    if (formato == Formato::XDIN) {
        // Only the first field after the address is the size: its hexadecimal digits, anything
        // else skipped; later fields are comments. 2^31 or more is no size.
        std::uint64_t t = 0;
        for (; k < e; ++k) {
            const char c = s[k];
            const unsigned d = Hex(c);
            if (d <= 15) {
                t = t * 16 + d;
                if (t > 0x7FFFFFFFu) return Fallo();
            } else if (c == ' ') {
                break;
            }
        }
        r.tieneDir = true;
        r.dir = v;
        r.tam = static_cast<std::int32_t>(t);
        return r;
    }

    // Visual Caché: a data kind (I marks an instruction fetch of an L line), a blank, a
    // decimal size that is not negative.
    r.dir = v;
    if (r.tipo == 'L' && s[k] == 'I') r.tipo = 'I';
    if (e - k < 2 || s[k + 1] != ' ') return r;
    std::size_t m = k + 2;
    while (s[m] == ' ') ++m;
    std::int64_t tam;
    if (!DecimalCorto(s + m, e - m, tam)) {
        const auto leido = LeeEntero(std::string_view(s + m, e - m));
        if (!leido || *leido < 0) return r;
        if (*leido > INT32_MAX) return Fallo();
        tam = *leido;
    }
    r.tam = static_cast<std::int32_t>(tam);
    r.tieneDir = true;
    r.tipo = Etiqueta(r.tipo, formato);
    return r;
}

}  // namespace

Instruccion LeeInstruccion(std::string_view linea, Formato formato) {
    Instruccion r;
    if (formato == Formato::XDIN && LineaUsual(linea.data(), linea.size(), r)) return r;
    return LeeGeneral(linea, formato);
}

}  // namespace vl
