// The number reader and the formatter. The three readers of a text must agree with each other
// (the same text read as a double, rounded to a whole number, or converted like a line of a
// configuration file), and what the formatter writes must read back as the value written.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "Apoyo.h"
#include "platform/Error.h"
#include "platform/Numeros.h"

namespace {

constexpr double k2a52 = 4503599627370496.0;

// The text a reader reads back from a formatted number: its grouping dots taken out.
std::string SinAgrupar(const std::string& s) {
    std::string r;
    for (const char c : s)
        if (c != '.') r.push_back(c);
    return r;
}

std::size_t Cifras(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s) n += (c >= '0' && c <= '9') ? 1 : 0;
    return n;
}

bool SoloCifras(const std::string& s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '%')) return false;
    return true;
}

// The three formats of a value, which throw error 6 exactly when it is not finite.
template <class T>
void Formatea(T v) {
    const bool finito = std::isfinite(v);
    for (auto formato : {+[](T x) { return vl::Formato0(x); }, +[](T x) { return vl::Formato2(x); },
                         +[](T x) { return vl::FormatoPorcentaje(x); }}) {
        try {
            const std::string s = formato(v);
            VL_FUZZ_EXIGE(finito);
            VL_FUZZ_EXIGE(SoloCifras(s));
        } catch (const vl::Error& e) {
            VL_FUZZ_EXIGE(!finito && e.Numero() == vl::err::Desbordamiento);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const vl::fuzz::CopiaExacta texto({reinterpret_cast<const char*>(datos), n});
    const std::string_view t = texto.Vista();

    const std::optional<double> v = vl::LeeNumero(t);
    const std::optional<std::int64_t> e = vl::LeeEntero(t);
    if (v) VL_FUZZ_EXIGE(std::isfinite(*v));
    // A whole number is read by both; a value well inside the 64-bit range is read by both.
    if (e) VL_FUZZ_EXIGE(v.has_value());
    if (v && std::fabs(*v) < k2a52) VL_FUZZ_EXIGE(e.has_value());
    if (v && e && std::fabs(*v) < k2a52)
        VL_FUZZ_EXIGE(std::fabs(static_cast<double>(*e) - *v) <= 1.0);
    try {
        const std::int64_t c = vl::ConvierteEntero(t, std::numeric_limits<std::int64_t>::min(),
                                                   std::numeric_limits<std::int64_t>::max());
        VL_FUZZ_EXIGE(e && *e == c);
    } catch (const vl::Error& err) {
        VL_FUZZ_EXIGE(!e);
        // A text that reads as no number is a mismatch, unless it is a number beyond the range
        // of a double (more than 308 digits): that one overflows, as any integer out of range.
        if (v || err.Numero() == vl::err::Desbordamiento)
            VL_FUZZ_EXIGE(err.Numero() == vl::err::Desbordamiento && (v || Cifras(t) > 308));
        else
            VL_FUZZ_EXIGE(err.Numero() == vl::err::TiposNoCoinciden);
    }
    // A run of digits worth more than the largest double is no number (never 0 or a guess).
    if (t.size() > 309 && t[0] != '0' && Cifras(t) == t.size()) VL_FUZZ_EXIGE(!v && !e);

    // The first bytes as the values a results window formats.
    std::uint8_t b[8] = {};
    std::memcpy(b, datos, n < 8 ? n : 8);
    double d;
    float f;
    std::uint64_t u;
    std::memcpy(&d, b, sizeof d);
    std::memcpy(&f, b, sizeof f);
    std::memcpy(&u, b, sizeof u);
    Formatea(d);
    Formatea(f);
    if (v) Formatea(*v);
    // A whole value of at most 15 digits (the digits a double is formatted with) reads back as
    // itself.
    if (std::isfinite(d) && std::fabs(d) < 1e15) {
        const double entero = std::trunc(d);
        const std::optional<std::int64_t> r = vl::LeeEntero(SinAgrupar(vl::Formato0(entero)));
        VL_FUZZ_EXIGE(r && static_cast<double>(*r) == entero);
    }
    // Counts and configuration lines read back exactly.
    const std::uint64_t cuenta = u >> 1;
    const std::optional<std::int64_t> rc = vl::LeeEntero(vl::TextoCuenta(cuenta));
    VL_FUZZ_EXIGE(rc && static_cast<std::uint64_t>(*rc) == cuenta);
    const auto s = static_cast<std::int64_t>(u);
    VL_FUZZ_EXIGE(vl::ConvierteEntero(vl::LineaEntero(s), std::numeric_limits<std::int64_t>::min(),
                                      std::numeric_limits<std::int64_t>::max()) == s);
    return 0;
}
