#include "core/LeeInstruccion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vl {
namespace {

constexpr Formato X = Formato::XDIN, D = Formato::DIN, V = Formato::VisualCache;

struct Caso {
    Formato formato;
    const char* linea;
    char tipo;  // expected kind when valid
    std::uint32_t dir;
    std::int32_t tam;
    bool valida;
};

void Comprueba(const Caso& c) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.formato) << " \"" << c.linea << "\"");
    const Instruccion r = LeeInstruccion(c.linea, c.formato);
    EXPECT_EQ(r.Valida(), c.valida);
    if (c.valida) {
        EXPECT_EQ(r.tipo, c.tipo);
        EXPECT_EQ(r.dir, c.dir);
        EXPECT_EQ(r.tam, c.tam);
    }
}

TEST(LeeInstruccion, LineasDeCadaSintaxis) {
    const Caso casos[] = {
        {X, "R 1000 4", 'R', 0x1000, 4, true},
        {X, "w 0x1A2B 10", 'W', 0x1A2B, 16, true},
        {X, "I 1234ABCD5 4", 'I', 0x234ABCD5, 4, true},
        {X, "R 0x1000 0x10", 'R', 0x1000, 16, true},
        {X, "R 1000 zz", 'R', 0x1000, 0, true},
        {X, "R 1000 FFFFFFFF", 0, 0, 0, false},  // size of 2^31 or more
        {X, "R 1000 7FFFFFFF", 'R', 0x1000, 0x7FFFFFFF, true},
        {X, "R 1000", 0, 0, 0, false},    // no blank after the address
        {X, "2 1000 4", 0, 0, 0, false},  // X-DIN has no labels
        {X, "n   ffffffff   1  ", 'N', 0xFFFFFFFF, 1, true},
        {X, "c 1000 4", 'C', 0x1000, 4, true},
        {X, "R 1000\t4", 0, 0, 0, false},  // a tab separates nothing
        {X, " R 1000 4", 0, 0, 0, false},  // the blank is taken as the kind
        {X, "", 0, 0, 0, false},
        {D, "2 1000", 'I', 0x1000, 4, true},
        {D, "0 00401000", 'R', 0x00401000, 4, true},
        {D, "l 1000", 'R', 0x1000, 4, true},
        {D, "1 1000", 'W', 0x1000, 4, true},
        {D, "3 1000", 'M', 0x1000, 4, true},
        {D, "4 1000", 'V', 0x1000, 4, true},
        {D, "5 1000", 0, 0, 0, false},
        {D, "2 1000 4", 0, 0, 0, false},         // something after the address
        {D, "2 1000   ", 'I', 0x1000, 4, true},  // trailing blanks do not count
        {D, "R 1000", 'R', 0x1000, 4, true},
        {D, "2 1000\t4", 0, 0, 0, false},
        {V, "L 1000 I 4", 'I', 0x1000, 4, true},
        {V, "L 0x1000 D 16", 'R', 0x1000, 16, true},
        {V, "W 1000 D 8", 'W', 0x1000, 8, true},
        {V, "L 1000 i 4", 'R', 0x1000, 4, true},  // lower-case i is not the instruction kind
        {V, "l 1000 I 4", 'I', 0x1000, 4, true},
        {V, "W 1000 I 4", 'W', 0x1000, 4, true},
        {V, "0 1000 D 4", 0, 0, 0, false},
        {V, "L 1000 D x", 0, 0, 0, false},  // size not numeric
        {V, "L 1000 D", 0, 0, 0, false},    // no size
        {V, "2 1000 D 4", 'I', 0x1000, 4, true},
        {V, "L 1000 D   12  ", 'R', 0x1000, 12, true},
        {V, "L 1000 D 2,5", 'R', 0x1000, 2, true},  // a decimal size rounds half to even
        {V, "L 1000 D 3,5", 'R', 0x1000, 4, true},
        {V, "L 1000 D 0", 'R', 0x1000, 0, true},
        {V, "L 1000 D 2147483647", 'R', 0x1000, 2147483647, true},
        {V, "L 1000 D 2147483648", 0, 0, 0, false},  // beyond 32 bits
        {V, "L 1000 D 1.000", 0, 0, 0, false},
        {V, "L 1000 D 4 5", 0, 0, 0, false},
    };
    for (const auto& c : casos) Comprueba(c);
}

// Lines the plain reading would have taken with a wrong address or size.
TEST(LeeInstruccion, CamposMalFormadosInvalidanLaLinea) {
    const Caso casos[] = {
        // The address is hexadecimal digits after an optional 0x or 0X, in every syntax.
        {X, "R 0X1000 4", 'R', 0x1000, 4, true},
        {X, "R 0x 4", 0, 0, 0, false},  // nothing left after the prefix
        {X, "R 10G0 4", 0, 0, 0, false},
        {X, "R x1000 4", 0, 0, 0, false},
        {X, "R 0x0x10 4", 0, 0, 0, false},
        {D, "2 0x1000", 'I', 0x1000, 4, true},
        {D, "2 0X00401000", 'I', 0x00401000, 4, true},
        {D, "2 0x", 0, 0, 0, false},
        {D, "2 12_34", 0, 0, 0, false},
        {V, "L 0X1000 D 4", 'R', 0x1000, 4, true},
        {V, "L 0x D 4", 0, 0, 0, false},
        {V, "L -1000 D 4", 0, 0, 0, false},
        // 64-bit addresses keep their last 8 digits.
        {X, "R 00007FFF12345678 4", 'R', 0x12345678, 4, true},
        {D, "0 0xFFFFFFFF00001000", 'R', 0x00001000, 4, true},
        // One or more blanks must follow the kind.
        {X, "RR 1000 4", 0, 0, 0, false},
        {X, "R0x1000 4", 0, 0, 0, false},
        {D, "21000", 0, 0, 0, false},
        {D, "2\t1000", 0, 0, 0, false},
        {V, "LW 1000 D 4", 0, 0, 0, false},
        // X-DIN reads its size from the first field after the address only.
        {X, "R 1000 4 5", 'R', 0x1000, 4, true},
        {X, "R 1000 0x10 ; comentario", 'R', 0x1000, 16, true},
        {X, "R 1000 4x5", 'R', 0x1000, 0x45, true},  // within the field, other characters skip
        {X, "R 1000 FFFFFFFF 1", 0, 0, 0, false},
        // Visual Caché: a size glued to the data kind, or a negative size.
        {V, "L 1000 D16", 0, 0, 0, false},
        {V, "L 1000 I4", 0, 0, 0, false},
        {V, "L 1000 D -4", 0, 0, 0, false},
        {V, "L 1000 D -0,4", 'R', 0x1000, 0, true},  // rounds to 0, which is no negative size
    };
    for (const auto& c : casos) Comprueba(c);
}

// Digits at the edges of a field: eight-digit addresses, long runs of digits, trailing blanks.
TEST(LeeInstruccion, CamposEnSusLimites) {
    const Caso casos[] = {
        {X, "r aBcDeF01 1", 'R', 0xABCDEF01, 1, true},
        {X, "W 0x89abcdef 8", 'W', 0x89ABCDEF, 8, true},
        {X, "I 12345678G 4", 0, 0, 0, false},
        {X, "I 1234567: 4", 0, 0, 0, false},
        {X, "I 1234\263678 4", 0, 0, 0, false},
        {X, "I 12345678", 0, 0, 0, false},
        {X, "R 1000   ", 0, 0, 0, false},  // trailing blanks leave no size field
        {X, "R 1000 0000000000000010", 'R', 0x1000, 16, true},  // leading zeros never overflow
        {X, "R 1000 80000000", 0, 0, 0, false},
        {D, "2   1000", 'I', 0x1000, 4, true},
        {D, "2 123456789", 'I', 0x23456789, 4, true},
        {V, "L 1000 D 007", 'R', 0x1000, 7, true},
        {V, "L 1000 D 999999999", 'R', 0x1000, 999999999, true},
        {V, "L 1000 D +5", 'R', 0x1000, 5, true},
    };
    for (const auto& c : casos) Comprueba(c);
}

TEST(LeeInstruccion, ValidaExigeDireccionYTipoConocido) {
    for (char t : std::string("WRICVMN")) EXPECT_TRUE((Instruccion{t, true, 0, 4}.Valida())) << t;
    for (char t : std::string("EXLw0 ")) EXPECT_FALSE((Instruccion{t, true, 0, 4}.Valida())) << t;
    EXPECT_FALSE((Instruccion{'R', false, 0, 4}.Valida()));
    EXPECT_EQ(LeeInstruccion("R 1000", X).tipo, 'R');  // parsed kind kept, address missing
    EXPECT_EQ(LeeInstruccion("R 1000 FFFFFFFF", X).tipo, 'E');
}

// Each line handed over in a heap block of exactly its size, so that the sanitizers catch any
// byte read past its end; the result must be the one read from a string. Every short line over
// the characters the three syntaxes give a meaning to, and every cut of a few full lines.
TEST(LeeInstruccion, NoLeeMasAllaDelTextoDado) {
    std::vector<std::string> lineas;
    static const char alfabeto[] = " 0x2LIDR4a,";
    constexpr int n = sizeof alfabeto - 1;
    for (int largo = 0, total = 1; largo <= 5; ++largo, total *= n)
        for (int k = 0; k < total; ++k) {
            std::string s;
            for (int r = k, i = 0; i < largo; ++i, r /= n) s += alfabeto[r % n];
            lineas.push_back(s);
        }
    for (const std::string e : {"I 0401AB70 3", "W  0xff0005c8  8 ; x", "L 0x1000 D  16  ",
                                "2 0X00401000  ", "R 1234567890ABCDEF 7FFFFFFF"})
        for (std::size_t largo = 0; largo <= e.size(); ++largo)
            lineas.push_back(e.substr(0, largo));
    for (const std::string& s : lineas) {
        const auto exacto = std::make_unique<char[]>(s.size());
        std::memcpy(exacto.get(), s.data(), s.size());
        for (const Formato f : {X, D, V}) {
            const Instruccion a = LeeInstruccion(std::string_view(exacto.get(), s.size()), f);
            const Instruccion b = LeeInstruccion(s, f);
            ASSERT_TRUE(a.tipo == b.tipo && a.tieneDir == b.tieneDir && a.dir == b.dir &&
                        a.tam == b.tam)
                << static_cast<int>(f) << " \"" << s << "\"";
        }
    }
}

}  // namespace
}  // namespace vl
