#include "core/LeeInstruccion.h"

#include <cstring>

namespace vl {

// The line is read in one pass from left to right. Only the space separates fields (a tab is an
// ordinary character), and blanks at the end of a line belong to no field, so the end is found
// first and nothing beyond it is looked at again.

namespace {

using lectura::OchoHex;
using lectura::Prefijo;
using texto::FinSinBlancos;
using texto::Mayuscula;
using texto::SaltaBlancos;
using texto::ValorHex;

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

}  // namespace

Instruccion LeeInstruccionGeneral(std::string_view linea, Formato formato) {
    const char* s = linea.data();
    std::size_t e = linea.size();
    // The kind is one character followed by at least one blank.
    if (e < 2 || s[1] != ' ') return Fallo();
    Instruccion r;
    r.tipo = Mayuscula(s[0]);
    // From here on s[e - 1] is no blank (or e is 1), and the fields are [i, e).
    e = FinSinBlancos(s, 1, e);
    const std::size_t i = SaltaBlancos(s, 2, e);

    if (formato == Formato::DIN) {
        // The address is all that follows the label; a blank within it makes the line invalid.
        std::size_t j = i;
        if (Prefijo(s, j, e)) j += 2;
        if (j >= e) return Fallo();
        std::uint32_t v = 0;
        for (; j < e; ++j) {
            const unsigned d = ValorHex(s[j]);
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
        const unsigned d = ValorHex(s[j]);
        if (d > 15) break;
        v = (v << 4) | d;
    }
    if (j == e) return r;
    if (s[j] != ' ') return HayBlanco(s, j + 1, e) ? Fallo() : r;
    if (j == digitos) return Fallo();           // nothing after the prefix
    std::size_t k = SaltaBlancos(s, j + 1, e);  // s[e - 1] is no blank: the size fields are [k, e)

    if (formato == Formato::XDIN) {
        // Only the first field after the address is the size: its hexadecimal digits, anything
        // else skipped; later fields are comments. 2^31 or more is no size.
        std::uint64_t t = 0;
        for (; k < e; ++k) {
            const char c = s[k];
            const unsigned d = ValorHex(c);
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
    const std::size_t m = SaltaBlancos(s, k + 2, e);
    switch (lectura::TamanoDecimal(std::string_view(s + m, e - m), r.tam)) {
        case lectura::Tamano::Valido:
            break;
        case lectura::Tamano::NoEsTamano:
            return r;
        case lectura::Tamano::Desborda:
            return Fallo();
    }
    r.tieneDir = true;
    r.tipo = Etiqueta(r.tipo, formato);
    return r;
}

}  // namespace vl
