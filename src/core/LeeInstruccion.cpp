#include "core/LeeInstruccion.h"

#include "platform/Numeros.h"

namespace vl {

namespace {

// Only the space separates fields: a tab is an ordinary character.
std::string_view Recorta(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Mayuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// An address: one or more hexadecimal digits after an optional "0x"/"0X". A longer one keeps
// its last 8 digits (64-bit traces read as 32-bit addresses); a shorter one is zero-padded.
bool LeeDireccion(std::string_view s, std::uint32_t& dir) {
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    if (s.empty()) return false;
    std::uint32_t v = 0;
    for (char c : s) {
        int d = ValorHex(c);
        if (d < 0) return false;
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    dir = v;
    return true;
}

// The X-DIN size field: its hexadecimal digits, anything else skipped, none giving 0; false
// when the value reaches 2^31.
bool LeeTamanoHex(std::string_view s, std::int32_t& tam) {
    std::uint32_t v = 0;
    for (char c : s) {
        int d = ValorHex(c);
        if (d < 0) continue;
        if (v > (0x7FFFFFFFu - static_cast<std::uint32_t>(d)) / 16) return false;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    tam = static_cast<std::int32_t>(v);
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

Instruccion Fallo() { return Instruccion{}; }

}  // namespace

bool Instruccion::Valida() const {
    if (!tieneDir) return false;
    switch (tipo) {
        case 'W':
        case 'R':
        case 'I':
        case 'C':
        case 'V':
        case 'M':
        case 'N':
            return true;
        default:
            return false;
    }
}

Instruccion LeeInstruccion(std::string_view linea, Formato formato) {
    Instruccion r;
    if (linea.empty()) return Fallo();
    r.tipo = Mayuscula(linea[0]);
    // The kind is one character followed by at least one blank.
    if (linea.size() < 2 || linea[1] != ' ') return Fallo();
    std::string_view resto = Recorta(linea.substr(1));
    const std::size_t p = resto.find(' ');

    if (formato == Formato::DIN) {
        // The address is all that follows the label; anything after it makes the line invalid.
        if (p != std::string_view::npos) return r;
        r.tieneDir = LeeDireccion(resto, r.dir);
        if (!r.tieneDir) return Fallo();
        r.tam = 4;
        r.tipo = Etiqueta(r.tipo, formato);
        return r;
    }

    // X-DIN and Visual Caché: an address, blanks, and the fields that give the size.
    if (p == std::string_view::npos) return r;
    if (!LeeDireccion(resto.substr(0, p), r.dir)) return Fallo();
    resto = Recorta(resto.substr(p));

    if (formato == Formato::XDIN) {
        // Only the first field after the address is the size; later fields are comments.
        const std::size_t q = resto.find(' ');
        if (!LeeTamanoHex(resto.substr(0, q), r.tam)) return Fallo();
        r.tieneDir = true;
        return r;
    }

    // Visual Caché: a data kind (I marks an instruction fetch of an L line), a blank, a
    // decimal size that is not negative.
    if (r.tipo == 'L' && resto[0] == 'I') r.tipo = 'I';
    if (resto.size() < 2 || resto[1] != ' ') return r;
    const std::string_view texto = Recorta(resto.substr(1));
    const auto tam = LeeEntero(texto);
    if (!tam || *tam < 0) return r;
    if (*tam > INT32_MAX) return Fallo();
    r.tam = static_cast<std::int32_t>(*tam);
    r.tieneDir = true;
    r.tipo = Etiqueta(r.tipo, formato);
    return r;
}

}  // namespace vl
