#include "platform/Numeros.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Error.h"

namespace vl {

namespace {

// A non-negative decimal: the value is 0.d1d2d3... x 10^punto, digits without leading zeros.
struct Decimal {
    bool negativo = false;
    std::string cifras;  // empty for zero
    int punto = 0;
};

// Gathers the digits and skips the decimal separator, whatever character it is. "1.2345e+03" gives
// cifras "12345" and punto 4, that is 0.12345 x 10^4.
Decimal DeCientifico(const char* p, const char* fin, bool negativo) {
    // p..fin holds "d.ddde[+-]xx" or "de[+-]xx".
    Decimal d;
    d.negativo = negativo;
    int exp = 0;
    for (; p < fin; ++p) {
        if (*p >= '0' && *p <= '9') {
            d.cifras.push_back(*p);
        } else if (*p == 'e' || *p == 'E') {
            // from_chars accepts a '-' but not a '+', so a plus sign is stepped over first.
            std::from_chars(p[1] == '+' ? p + 2 : p + 1, fin, exp);
            break;
        }
    }
    // Scientific text has one digit before the point and Decimal has none, hence the exponent one
    // higher.
    d.punto = exp + 1;
    std::size_t cero = d.cifras.find_first_not_of('0');
    if (cero == std::string::npos) {
        d.cifras.clear();
        d.punto = 0;
    } else {
        d.cifras.erase(0, cero);
        d.punto -= static_cast<int>(cero);
    }
    while (!d.cifras.empty() && d.cifras.back() == '0') d.cifras.pop_back();
    return d;
}

Decimal DeDoble(double v) {
    if (!std::isfinite(v)) throw Error(err::Desbordamiento);
    // Fifteen significant digits: noise beyond them never decides a half.
    char buf[64];
    // 1.005 is stored slightly below its decimal value, yet prints here as 1.00500000000000e+00,
    // so Formato2 gives "1,01".
    int n = std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    return DeCientifico(buf, buf + n, std::signbit(v) && v != 0);
}

Decimal DeSimple(float v) {
    if (!std::isfinite(v)) throw Error(err::Desbordamiento);
    // The shortest text that reads back as the same single.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    return DeCientifico(buf, r.ptr, std::signbit(v) && v != 0);
}

// Writes d with `decimales` decimals, halves away from zero, the whole part grouped by '.'.
std::string Escribe(Decimal d, int desplaza, int decimales, const char* sufijo) {
    // Percentages move the point instead of multiplying, which adds no binary error: 0.03125 has
    // cifras "3125" and punto -1, which becomes 1 and reads as 3.125.
    d.punto += desplaza;
    std::string& c = d.cifras;
    // May be zero or negative for small values. Below zero, the value is under a tenth of the last
    // shown unit and rounds to nothing; at zero, the first digit alone decides: 0.005 with two
    // decimals keeps no digit, carries a 1 and shows "0,01".
    int guarda = d.punto + decimales;  // digits kept
    if (guarda < 0) {
        c.clear();
    } else if (guarda < static_cast<int>(c.size())) {
        bool sube = c[static_cast<std::size_t>(guarda)] >= '5';
        c.resize(static_cast<std::size_t>(guarda));
        if (sube) {
            int i = guarda - 1;
            // The carry runs left through the nines. If it passes the first digit, a 1 goes in
            // front and the point moves with it: 999.995 with two decimals keeps "99999", becomes
            // "100000" with punto 4, and shows "1.000,00".
            while (i >= 0 && c[static_cast<std::size_t>(i)] == '9')
                c[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) {
                ++c[static_cast<std::size_t>(i)];
            } else {
                c.insert(c.begin(), '1');
                ++d.punto;
            }
        }
    }
    // Every kept digit, padded with zeros on both sides to exactly the digits shown.
    std::string entera, fraccion;
    for (int i = 0; i < d.punto; ++i)
        entera.push_back(i < static_cast<int>(c.size()) ? c[static_cast<std::size_t>(i)] : '0');
    for (int i = 0; i < decimales; ++i) {
        // Negative while the decimals shown still lie before the first stored digit; those places
        // are zeros.
        int k = d.punto + i;
        fraccion.push_back(k >= 0 && k < static_cast<int>(c.size()) ? c[static_cast<std::size_t>(k)]
                                                                    : '0');
    }
    std::size_t nz = entera.find_first_not_of('0');
    entera = nz == std::string::npos ? "0" : entera.substr(nz);
    // Judged on the rounded digits, so -0.004 with two decimals shows "0,00" without a sign.
    bool cero = entera == "0" && fraccion.find_first_not_of('0') == std::string::npos;

    std::string s;
    if (d.negativo && !cero) s.push_back('-');
    for (std::size_t i = 0; i < entera.size(); ++i) {
        // A dot goes in wherever the digits left are a multiple of three: 1234567 gets one with
        // six left and one with three left.
        if (i > 0 && (entera.size() - i) % 3 == 0) s.push_back('.');
        s.push_back(entera[i]);
    }
    if (decimales > 0) {
        s.push_back(',');
        s += fraccion;
    }
    s += sufijo;
    return s;
}

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

// The pieces of a number text, checked: sign, whole digits and decimal digits.
struct Partes {
    // The views point into the text given to Analiza(), which must outlive them.
    bool negativo = false;
    std::string_view entera, fraccion;
};

// Either side of the comma may be missing, but not both: "5," and ",5" pass, while "," and "-"
// fail. Whatever is left over after the digits also fails, so "1.234" and "- 5" are refused.
std::optional<Partes> Analiza(std::string_view t) {
    while (!t.empty() && EsBlanco(t.front())) t.remove_prefix(1);
    while (!t.empty() && EsBlanco(t.back())) t.remove_suffix(1);
    Partes p;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        p.negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    std::size_t i = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    p.entera = t.substr(0, i);
    if (i < t.size() && t[i] == ',') {
        std::size_t j = i + 1;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
        p.fraccion = t.substr(i + 1, j - i - 1);
        i = j;
    }
    if (i != t.size() || (p.entera.empty() && p.fraccion.empty())) return std::nullopt;
    return p;
}

// Rounded to a whole number, halves to even; false when beyond the 64-bit range.
bool Redondea(const Partes& p, std::int64_t& n) {
    std::uint64_t v = 0;
    // The magnitude may reach 2^63 because the negative range does; the positive case is cut one
    // lower at the end.
    constexpr std::uint64_t limite = 9223372036854775808ull;  // 2^63
    for (char c : p.entera) {
        unsigned dig = static_cast<unsigned>(c - '0');
        // Tests v * 10 + dig > limite without computing it, so the product cannot wrap around.
        if (v > (limite - dig) / 10) return false;
        v = v * 10 + dig;
    }
    if (!p.fraccion.empty()) {
        char primera = p.fraccion.front();
        bool resto = p.fraccion.substr(1).find_first_not_of('0') != std::string_view::npos;
        // An exact half goes up only from an odd number: 2,5 gives 2 and 3,5 gives 4, but 2,51
        // gives 3 because of the digits after the five.
        bool sube = primera > '5' || (primera == '5' && (resto || (v & 1)));
        if (sube) {
            if (v == limite) return false;
            ++v;
        }
    }
    if (p.negativo) {
        if (v > limite) return false;
        // 2^63 has no positive int64_t form to negate, so the minimum is assigned directly.
        n = v == limite ? INT64_MIN : -static_cast<std::int64_t>(v);
    } else {
        if (v >= limite) return false;
        n = static_cast<std::int64_t>(v);
    }
    return true;
}

}  // namespace

std::string Formato0(double v) { return Escribe(DeDoble(v), 0, 0, ""); }
std::string Formato2(double v) { return Escribe(DeDoble(v), 0, 2, ""); }
std::string FormatoPorcentaje(double v) { return Escribe(DeDoble(v), 2, 2, "%"); }
std::string Formato0(float v) { return Escribe(DeSimple(v), 0, 0, ""); }
std::string Formato2(float v) { return Escribe(DeSimple(v), 0, 2, ""); }
std::string FormatoPorcentaje(float v) { return Escribe(DeSimple(v), 2, 2, "%"); }

std::string TextoCuenta(std::uint64_t n) { return std::to_string(n); }

std::optional<double> LeeNumero(std::string_view texto) {
    auto p = Analiza(texto);
    if (!p) return std::nullopt;
    std::string s;
    s.reserve(p->entera.size() + p->fraccion.size() + 3);
    if (p->negativo) s.push_back('-');
    s += p->entera.empty() ? std::string_view("0") : p->entera;
    if (!p->fraccion.empty()) {
        s.push_back('.');
        s += p->fraccion;
    }
    double v = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), v).ec == std::errc::result_out_of_range) {
        // Beyond the largest double there is no value to give; a fraction too small for the
        // smallest one is zero.
        if (p->entera.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
        v = p->negativo ? -0.0 : 0.0;
    }
    return v;
}

std::optional<std::int64_t> LeeEntero(std::string_view texto) {
    auto p = Analiza(texto);
    std::int64_t n;
    if (!p || !Redondea(*p, n)) return std::nullopt;
    return n;
}

std::int64_t ConvierteEntero(std::string_view texto, std::int64_t minimo, std::int64_t maximo) {
    auto p = Analiza(texto);
    if (!p) throw Error(err::TiposNoCoinciden);
    std::int64_t n;
    // Redondea() must be tested first, since it leaves n unset when it fails.
    if (!Redondea(*p, n) || n < minimo || n > maximo) throw Error(err::Desbordamiento);
    return n;
}

std::string LineaEntero(std::int64_t n) {
    std::string s = n < 0 ? "-" : " ";
    // The magnitude is taken in unsigned arithmetic, so even INT64_MIN, whose negation does not
    // fit, is written correctly.
    std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    s += std::to_string(m);
    s.push_back(' ');
    return s;
}

}  // namespace vl
