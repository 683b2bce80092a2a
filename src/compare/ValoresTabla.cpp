/*
 * Turns the number texts of results files into exact values and back into grouped cells, and pads
 * or cuts UTF-8 text to a width in characters. AnalizaValor does the parsing for the numeric
 * functions: it keeps the digits as text beside a power of ten, so EsEntero and LeeCuenta work
 * without floating point, while LeeValor makes a double from the same pieces. CeldaCuenta picks
 * between the exact route and the double. No state is kept between calls; a failed reading comes
 * back as an empty optional or, for a cell, as the text unchanged.
 */
#include "compare/ValoresTabla.h"

#include <charconv>
#include <limits>

#include "platform/Numeros.h"
#include "platform/Texto.h"

namespace vl {

namespace {
bool EsCifra(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string Recorta(std::string_view t) { return std::string(texto::Recorta(t)); }

// The text must be used up to its end, or there is no value. "1,151234E+07" gives the digits
// 1151234 and the exponent 7 - 6 = 1, that is 11512340.
std::optional<ValorLeido> AnalizaValor(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    ValorLeido v;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) v.negativo = t[i++] == '-';
    // Whole part: a group separator only between digits.
    std::size_t enteras = 0;
    while (i < t.size()) {
        if (EsCifra(t[i])) {
            v.cifras.push_back(t[i++]);
            ++enteras;
        } else if (t[i] == '.' && enteras > 0 && i + 1 < t.size() && EsCifra(t[i + 1])) {
            // The separator is dropped without checking for groups of three, so "1.5" reads as 15.
            ++i;
        } else {
            break;
        }
    }
    std::size_t decimales = 0;
    if (i < t.size() && t[i] == ',') {
        ++i;
        while (i < t.size() && EsCifra(t[i])) {
            v.cifras.push_back(t[i++]);
            ++decimales;
        }
    }
    if (v.cifras.empty()) return std::nullopt;
    int exp = 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        bool neg = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
        std::size_t ini = i;
        while (i < t.size() && EsCifra(t[i])) {
            // The exponent stops growing at six digits, so a very long one cannot overflow the
            // int; its remaining digits are still consumed.
            if (exp < 100000) exp = exp * 10 + (t[i] - '0');
            ++i;
        }
        if (i == ini) return std::nullopt;
        if (neg) exp = -exp;
    }
    if (i != t.size()) return std::nullopt;
    v.exponente = exp - static_cast<int>(decimales);
    return v;
}

bool EsEntero(const ValorLeido& v) {
    if (v.exponente >= 0) return true;
    // "2,50E+01" has the digits 250 and the exponent -1: the last digit is tested and is 0, so the
    // value is whole. For "1,5" that digit is 5.
    const std::size_t quita = static_cast<std::size_t>(-static_cast<long>(v.exponente));
    return quita <= v.cifras.size() &&
           v.cifras.find_first_not_of('0', v.cifras.size() - quita) == std::string::npos;
}

bool EsNumero(std::string_view texto) { return AnalizaValor(texto).has_value(); }

std::optional<double> LeeValor(std::string_view texto) {
    auto v = AnalizaValor(texto);
    if (!v) return std::nullopt;
    // With the exponent apart no decimal sign is needed: "-1,5" becomes "-15e-1", which from_chars
    // reads whatever the locale.
    std::string s = (v->negativo ? "-" : "") + v->cifras + "e" + std::to_string(v->exponente);
    double d = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    if (r.ec != std::errc()) return std::nullopt;
    return d;
}

std::optional<std::int64_t> LeeCuenta(std::string_view texto) {
    auto v = AnalizaValor(texto);
    if (!v) return std::nullopt;
    std::string entera = v->cifras, fraccion;
    if (v->exponente >= 0) {
        entera.append(static_cast<std::size_t>(v->exponente), '0');
    } else {
        // "2,5" splits into "2" and "5"; "5E-3" has fewer digits than places, so its fraction is
        // filled up to "005".
        std::size_t quita = static_cast<std::size_t>(-static_cast<long>(v->exponente));
        if (quita >= entera.size()) {
            fraccion = std::string(quita - entera.size(), '0') + entera;
            entera.clear();
        } else {
            fraccion = entera.substr(entera.size() - quita);
            entera.resize(entera.size() - quita);
        }
    }
    // Leading zeros go first, so that the length test below counts significant digits; 2^63 has
    // 19.
    std::size_t nz = entera.find_first_not_of('0');
    entera = nz == std::string::npos ? std::string() : entera.substr(nz);
    if (entera.size() > 19) return std::nullopt;
    constexpr std::uint64_t limite = 9223372036854775808ull;  // 2^63
    std::uint64_t n = 0;
    for (char c : entera) {
        std::uint64_t d = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so n never passes 2^63 in this loop.
        if (n > (limite - d) / 10) return std::nullopt;
        n = n * 10 + d;
    }
    if (!fraccion.empty()) {
        char primera = fraccion.front();
        bool resto = fraccion.find_first_not_of('0', 1) != std::string::npos;
        // "2,5" stays 2 because 2 is even, "3,5" becomes 4 and "2,51" becomes 3.
        if (primera > '5' || (primera == '5' && (resto || (n & 1)))) ++n;
    }
    if (v->negativo) {
        if (n > limite) return std::nullopt;
        // The magnitude 2^63 does not fit a positive int64 that could be negated, so the minimum
        // is returned directly.
        return n == limite ? std::numeric_limits<std::int64_t>::min()
                           : -static_cast<std::int64_t>(n);
    }
    if (n >= limite) return std::nullopt;
    return static_cast<std::int64_t>(n);
}

std::string FormatoEntero(std::int64_t n) {
    // Subtracting in unsigned arithmetic gives the right magnitude even for the minimum, whose
    // negation would overflow.
    std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::string d = std::to_string(m), s = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (i > 0 && (d.size() - i) % 3 == 0) s.push_back('.');
        s.push_back(d[i]);
    }
    return s;
}

std::string CeldaCuenta(const std::string& texto) {
    auto v = AnalizaValor(texto);
    if (!v) return texto;
    // Whole values (every count) exactly; a value with decimals rounds as the format does.
    if (EsEntero(*v)) {
        if (auto n = LeeCuenta(texto)) return FormatoEntero(*n);
    }
    // Whole values too large for 64 bits also end here, with the precision of a double.
    auto d = LeeValor(texto);
    return d ? Formato0(*d) : texto;
}

namespace {
// Byte offset of the character `n` (or the size when the text is shorter).
std::size_t Desplazamiento(std::string_view t, std::size_t n) {
    std::size_t i = 0;
    while (i < t.size() && n > 0) {
        // Steps over one lead byte and then its continuation bytes (10xxxxxx), so a cut cannot
        // fall inside a character such as "ó".
        ++i;
        while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
        --n;
    }
    return i;
}
}  // namespace

std::size_t Caracteres(std::string_view t) {
    std::size_t n = 0;
    for (char c : t)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string Primeros(std::string_view t, std::size_t n) {
    return std::string(t.substr(0, Desplazamiento(t, n)));
}

std::string Ultimos(std::string_view t, std::size_t n) {
    std::size_t total = Caracteres(t);
    if (total <= n) return std::string(t);
    return std::string(t.substr(Desplazamiento(t, total - n)));
}

std::string AIzquierda(std::string_view t, std::size_t n) {
    std::size_t c = Caracteres(t);
    // Besides cutting, this keeps the unsigned n - c below from wrapping round.
    if (c >= n) return Primeros(t, n);
    return std::string(t) + std::string(n - c, ' ');
}

std::string ADerecha(std::string_view t, std::size_t n) {
    std::size_t c = Caracteres(t);
    if (c >= n) return Ultimos(t, n);
    return std::string(n - c, ' ') + std::string(t);
}

}  // namespace vl
