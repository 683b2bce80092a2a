// The parser against a plain field-by-field reading of the same rules (trim, find the blank, cut
// the field, read it), on many random and edge lines in the three syntaxes. The parser reads a
// line in one pass; any difference in kind, address flag, address or size is a fault.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/LeeInstruccion.h"
#include "platform/Numeros.h"

namespace vl {
namespace {

namespace referencia {

// Only the blank counts here, so a tab stays inside its field and "R 1000\t4" has no second field.
// The result is a view into the caller's line, and an all-blank input ends empty.
std::string_view Recorta(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The -1 for a character that is no hexadecimal digit is read in two ways: LeeDireccion rejects
// the field, while LeeTamanoHex skips the character.
int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Works on ASCII letters alone, with no locale, so bytes from 0x80 up pass through unchanged.
char Mayuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// `dir` is written only on success, so a rejected address leaves the caller's value as it was.
bool LeeDireccion(std::string_view s, std::uint32_t& dir) {
    // One prefix is removed and no more: in "0x0x10" the second x reaches ValorHex and spoils the
    // field.
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    if (s.empty()) return false;
    std::uint32_t v = 0;
    for (char c : s) {
        int d = ValorHex(c);
        if (d < 0) return false;
        // Each digit pushes the older ones up and out of the 32 bits, so a long address keeps its
        // last eight digits: "1234ABCD5" gives 0x234ABCD5.
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    dir = v;
    return true;
}

// Characters that are no digits are skipped, so "0x10" needs no prefix handling and gives 16,
// "4x5" gives 0x45, and "zz" gives 0.
bool LeeTamanoHex(std::string_view s, std::int32_t& tam) {
    std::uint32_t v = 0;
    for (char c : s) {
        int d = ValorHex(c);
        if (d < 0) continue;
        // Tested before multiplying, so v never passes 2^31 - 1. On the last digit of 7FFFFFFF
        // both sides are 0x7FFFFFF and it is accepted; on that of 80000000, v is 0x8000000 against
        // the same limit and it fails. Leading zeros keep v at 0, so length alone never overflows.
        if (v > (0x7FFFFFFFu - static_cast<std::uint32_t>(d)) / 16) return false;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    tam = static_cast<std::int32_t>(v);
    return true;
}

// '0' is a read in DIN only; in Visual Caché it becomes 'E', which no run accepts. Other
// characters pass unchanged, so a '5' is left for Valida to refuse. The X-DIN path never comes
// here.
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

// A line can fail in two ways, and Compara tells them apart: a malformed one gives a default
// Instruccion, while one that merely lacks a field gives `r` with its kind kept and `tieneDir`
// false.
Instruccion Lee(std::string_view linea, Formato formato) {
    Instruccion r;
    if (linea.empty()) return Instruccion{};
    r.tipo = Mayuscula(linea[0]);
    // The kind is exactly one character, so "RR 1000 4" and "R0x1000 4" fail here. The length is
    // tested first because linea[1] needs two characters.
    if (linea.size() < 2 || linea[1] != ' ') return Instruccion{};
    std::string_view resto = Recorta(linea.substr(1));
    const std::size_t p = resto.find(' ');
    if (formato == Formato::DIN) {
        // In DIN the address must be the last field. "2 1000 4" returns before its label is
        // translated, so its kind stays '2' and not 'I'.
        if (p != std::string_view::npos) return r;
        r.tieneDir = LeeDireccion(resto, r.dir);
        if (!r.tieneDir) return Instruccion{};
        r.tam = 4;
        r.tipo = Etiqueta(r.tipo, formato);
        return r;
    }
    // The rest is already trimmed, so trailing blanks do not count as a separator and "R 1000   "
    // also ends here, with `dir` not yet read.
    if (p == std::string_view::npos) return r;
    if (!LeeDireccion(resto.substr(0, p), r.dir)) return Instruccion{};
    // The trimmed rest ends in a nonblank, so at least one character follows the blank at p; this
    // is why resto[0] can be read below without a length test.
    resto = Recorta(resto.substr(p));
    if (formato == Formato::XDIN) {
        // With no further blank q is npos and substr takes everything left. Otherwise the text
        // after the first field is ignored: "R 1000 4 5" has size 4.
        const std::size_t q = resto.find(' ');
        if (!LeeTamanoHex(resto.substr(0, q), r.tam)) return Instruccion{};
        r.tieneDir = true;
        return r;
    }
    // Done before the size is checked, so "L 1000 I" keeps kind 'I' though it has no size. The
    // line's own kind was upper-cased but this letter was not: with "i" the L stays and later
    // becomes 'R'.
    if (r.tipo == 'L' && resto[0] == 'I') r.tipo = 'I';
    // The data kind is a single character too, so the glued size of "L 1000 D16" is not read.
    if (resto.size() < 2 || resto[1] != ' ') return r;
    const std::string_view texto = Recorta(resto.substr(1));
    const auto tam = LeeEntero(texto);
    // The kind is still untranslated here and `dir` is already filled in; the parser has to leave
    // the same values behind.
    if (!tam || *tam < 0) return r;
    // Unlike a negative or unreadable size, one beyond 32 bits discards the whole line: 2147483648
    // gives a default Instruccion.
    if (*tam > INT32_MAX) return Instruccion{};
    r.tam = static_cast<std::int32_t>(*tam);
    r.tieneDir = true;
    r.tipo = Etiqueta(r.tipo, formato);
    return r;
}

}  // namespace referencia

// Pieces lines are made of: kinds and labels, blanks, prefixes, digits of every kind, the
// characters that end or spoil a field, and whole fields of the usual shapes.
const std::vector<std::string>& Piezas() {
    // The first 17 entries, "R" to "E", must stay the kinds and labels, because LineaAlAzar draws
    // kinds with g() % 17. Repeated entries are drawn more often, which is how the blank gets its
    // weight.
    static const std::vector<std::string> p = {"R",
                                               "w",
                                               "I",
                                               "i",
                                               "C",
                                               "v",
                                               "M",
                                               "n",
                                               "L",
                                               "l",
                                               "0",
                                               "1",
                                               "2",
                                               "3",
                                               "4",
                                               "5",
                                               "E",
                                               " ",
                                               " ",
                                               " ",
                                               " ",
                                               "  ",
                                               "\t",
                                               "0x",
                                               "0X",
                                               "x",
                                               "0",
                                               "7",
                                               "9",
                                               "a",
                                               "F",
                                               "f",
                                               "G",
                                               "g",
                                               "-",
                                               "+",
                                               ",",
                                               ".",
                                               "5,5",
                                               "-0,4",
                                               "\xff",
                                               "\x80",
                                               "\xb3",
                                               std::string(1, '\0'),
                                               ";",
                                               "0401AB70",
                                               "ff0005c8",
                                               "12345678",
                                               "FFFFFFFF",
                                               "7FFFFFFF",
                                               "80000000",
                                               "1234ABCD5",
                                               "00007FFF12345678",
                                               "0000000000000010",
                                               "2147483647",
                                               "2147483648",
                                               "99999999999",
                                               "D",
                                               "I ",
                                               "D ",
                                               " 4",
                                               " 16",
                                               " 0x10"};
    return p;
}

// Picks one of four ways to build a line, from shapeless to nearly well formed, so that both early
// rejections and complete readings come up often.
std::string LineaAlAzar(std::mt19937& g) {
    const auto& p = Piezas();
    std::string s;
    switch (g() % 4) {
        case 0: {  // free mix of pieces
            const int n = static_cast<int>(g() % 9);
            for (int i = 0; i < n; ++i) s += p[g() % p.size()];
            break;
        }
        // The optional extra piece is glued to the front of the address: "0x" makes a prefix of
        // it, "G" spoils it, and " " only widens the gap.
        case 1: {  // the usual shape, with one piece spoilt or added
            static const char* const dirs[] = {"0401AB70",  "ff0005c8",         "FFFFFFFF", "0x10",
                                               "1234ABCD5", "00007FFF12345678", "0"};
            s = p[g() % 17] + " " + (g() % 2 ? p[g() % p.size()] : "") + dirs[g() % 7] + " " +
                p[g() % p.size()];
            if (g() % 2) s += " " + p[g() % p.size()];
            break;
        }
        case 2: {  // random bytes over a small alphabet
            static const char alfabeto[] = "RLlWI0124 x0X9aAfFgG\t-,";
            const int n = static_cast<int>(g() % 24);
            const bool cualquiera = g() % 4 == 0;  // or any byte at all
            // The - 1 leaves out the literal's closing null, which would otherwise be drawn as a
            // character.
            for (int i = 0; i < n; ++i)
                s += cualquiera ? static_cast<char>(g() % 256)
                                : alfabeto[g() % (sizeof alfabeto - 1)];
            break;
        }
        default: {  // well-formed lines of each syntax with random numbers
            static const char hex[] = "0123456789abcdefABCDEF";
            std::string dir;
            // The divisor is 1 or 2, so n runs from 1 to 18 or from 1 to 9; both ranges go past
            // the eight digits that an address keeps.
            const int n = 1 + static_cast<int>(g() % 18) / (g() % 2 + 1);  // 8 digits often
            for (int i = 0; i < n; ++i) dir += hex[g() % (sizeof hex - 1)];
            // One digit spoilt, now and then, by a byte next to a digit range or any byte.
            static const char junto[] = "/:@G`g\x7f\x80\xc0\xff";
            // n is at least 1, so the modulo by dir.size() never divides by zero. The spoiling
            // comes before the prefix is added, so it hits a digit and not the 0x.
            if (g() % 3 == 0)
                dir[g() % dir.size()] =
                    g() % 2 ? junto[g() % (sizeof junto - 1)] : static_cast<char>(g() % 256);
            if (g() % 4 == 0) dir = (g() % 2 ? "0x" : "0X") + dir;
            s = p[g() % 17] + std::string(1 + g() % 2, ' ') + dir;
            // When this part is left out, the number that follows is glued to the address and
            // lengthens it. When it is there, X-DIN takes the "D" itself as the size, 13.
            if (g() % 4) s += " " + std::string(g() % 3 ? "D " : "I ");
            if (g() % 4) s += std::to_string(g() % (g() % 2 ? 100u : 4294967295u));
            if (g() % 5 == 0) s += std::string(g() % 3, ' ');
            break;
        }
    }
    return s;
}

void Compara(const std::string& linea, Formato f) {
    const Instruccion a = LeeInstruccion(linea, f);
    const Instruccion b = referencia::Lee(linea, f);
    ASSERT_TRUE(a.tipo == b.tipo && a.tieneDir == b.tieneDir && a.dir == b.dir && a.tam == b.tam)
        << "formato " << static_cast<int>(f) << " \"" << ::testing::PrintToString(linea)
        << "\": tipo " << a.tipo << "/" << b.tipo << " dir " << a.tieneDir << "/" << b.tieneDir
        << " " << std::hex << a.dir << "/" << b.dir << " tam " << std::dec << a.tam << "/" << b.tam;
    // The kinds a run accepts, spelled out.
    const bool valida = b.tieneDir && b.tipo != 0 &&
                        std::string_view("WRICVMN").find(b.tipo) != std::string_view::npos;
    ASSERT_EQ(a.Valida(), valida) << ::testing::PrintToString(linea);
    // A run reads the usual X-DIN line straight and takes its kind from one table: it must
    // accept and read exactly what the whole reading does.
    std::uint32_t dir;
    std::int32_t tam;
    if (f == Formato::XDIN && lectura::LineaUsual(linea.data(), linea.size(), dir, tam)) {
        const char tipo = lectura::TipoValido(linea[0]);
        ASSERT_EQ(tipo != 0, valida) << ::testing::PrintToString(linea);
        if (tipo != 0) {
            ASSERT_TRUE(tipo == b.tipo && dir == b.dir && tam == b.tam) << linea;
        }
    }
}

// Runs the cuts of the full lines first, then 100000 random lines, each in the three syntaxes.
TEST(LeeInstruccionDiferencial, LineasAlAzarYDeBorde) {
    const Formato formatos[] = {Formato::XDIN, Formato::DIN, Formato::VisualCache};
    // Edges: every cut of a few full lines (each prefix is a line of its own).
    const std::string enteras[] = {
        "I 0401AB70 3",   "W  0xff0005c8  8 ; x",        "L 1000 D 16",
        "2 0X00401000  ", "R 1234567890ABCDEF 7FFFFFFF", "r 12345678\t4"};
    // n starts at 0 and includes the full size, so the empty and the whole line are tested too.
    // The cut "I 0401AB70 " lacks a size in X-DIN yet is a valid DIN line.
    for (const std::string& e : enteras)
        for (std::size_t n = 0; n <= e.size(); ++n)
            for (Formato f : formatos) Compara(e.substr(0, n), f);

    // The fixed seed makes the generator give the same numbers on every run, so a failure can be
    // repeated.
    std::mt19937 g(20261221);
    for (int i = 0; i < 100000; ++i) {
        const std::string s = LineaAlAzar(g);
        for (Formato f : formatos) Compara(s, f);
        // A failed ASSERT in Compara leaves only Compara, so the loop has to stop itself or one
        // fault could be reported thousands of times.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace vl
