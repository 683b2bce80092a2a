/*
 * Tables of values check how numbers are written and read with a comma before the decimals and, in
 * the formatted output only, a dot between thousands. The formatters round halves away from zero,
 * while the integer readers round them to even. LeeNumero and LeeEntero answer a text they refuse
 * with an empty optional; ConvierteEntero throws an Error whose number tells a text that is no
 * number from a value out of range.
 */
#include "platform/Numeros.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Error.h"

namespace vl {
namespace {

// A row for both formatter tables: the value, then its text without decimals, with two, and as a
// percentage. The percentage is rounded from the value itself, not from `f2`: 0.1234 gives 0,12
// but 12,34%.
struct CasoDoble {
    double v;
    const char* f0;
    const char* f2;
    const char* porcentaje;
};

TEST(Numeros, FormatosDeDoble) {
    const CasoDoble casos[] = {
        {0, "0", "0,00", "0,00%"},
        {1, "1", "1,00", "100,00%"},
        {0.5, "1", "0,50", "50,00%"},
        {1.5, "2", "1,50", "150,00%"},
        {2.5, "3", "2,50", "250,00%"},  // halves away from zero, not to even
        {-2.5, "-3", "-2,50", "-250,00%"},
        {0.1234, "0", "0,12", "12,34%"},
        {0.00125, "0", "0,00", "0,13%"},
        {0.03125, "0", "0,03", "3,13%"},
        {1.005, "1", "1,01", "100,50%"},  // judged on the decimal text, not the binary value
        {999.995, "1.000", "1.000,00", "99.999,50%"},
        {1234.5, "1.235", "1.234,50", "123.450,00%"},
        {1234567, "1.234.567", "1.234.567,00", "123.456.700,00%"},
        {-1234567.891, "-1.234.568", "-1.234.567,89", "-123.456.789,10%"},
        {-0.001, "0", "0,00", "-0,10%"},  // a negative that shows as zero carries no sign
        {1e15, "1.000.000.000.000.000", "1.000.000.000.000.000,00", "100.000.000.000.000.000,00%"},
        {123456789012.0, "123.456.789.012", "123.456.789.012,00", "12.345.678.901.200,00%"},
        {0.000049, "0", "0,00", "0,00%"},
        {0.00005, "0", "0,00", "0,01%"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(Formato0(c.v), c.f0);
        EXPECT_EQ(Formato2(c.v), c.f2);
        EXPECT_EQ(FormatoPorcentaje(c.v), c.porcentaje);
    }
}

TEST(Numeros, FormatosDeSimple) {
    // A single is judged on its shortest decimal text: 0.00125f is 0.0012500000596... in
    // binary, but "0.00125" is what it reads as.
    const CasoDoble casos[] = {
        {0.00125, "0", "0,00", "0,13%"},
        {0.03125, "0", "0,03", "3,13%"},
        {0.285, "0", "0,29", "28,50%"},
        {0.1f + 0.2f, "0", "0,30", "30,00%"},
        {16777216, "16.777.216", "16.777.216,00", "1.677.721.600,00%"},
        {-7.5, "-8", "-7,50", "-750,00%"},
        {1e10, "10.000.000.000", "10.000.000.000,00", "1.000.000.000.000,00%"},
    };
    for (const auto& c : casos) {
        // The table holds doubles, so this cast is what selects the handling of singles. The
        // single nearest to 0.285 lies slightly below it, yet 0,29 is expected because its
        // shortest text is 0.285.
        float v = static_cast<float>(c.v);
        SCOPED_TRACE(v);
        EXPECT_EQ(Formato0(v), c.f0);
        EXPECT_EQ(Formato2(v), c.f2);
        EXPECT_EQ(FormatoPorcentaje(v), c.porcentaje);
    }
    // Widened to double, the same single is judged on its binary value, just below the half:
    // a single must be formatted as a single.
    EXPECT_EQ(FormatoPorcentaje(static_cast<double>(0.00125f)), "0,12%");
}

// Infinities of both signs and NaN have no text: formatting them throws error 6. The double path
// checks the number, the single path only that an Error comes out.
TEST(Numeros, ValorNoFinitoEsDesbordamiento) {
    for (double v : {INFINITY, -INFINITY, NAN}) {
        try {
            Formato2(v);
            ADD_FAILURE() << v;
        } catch (const Error& e) {
            EXPECT_EQ(e.Numero(), 6);
        }
        EXPECT_THROW(FormatoPorcentaje(static_cast<float>(v)), Error);
    }
}

// TextoCuenta writes plain digits, without dots, up to the largest unsigned 64-bit value.
// LineaEntero puts a space where a minus would go and another after the number. INT64_MIN is the
// edge to watch, since its magnitude does not fit in a signed 64-bit integer.
TEST(Numeros, TextoCuentaYLineaEntero) {
    EXPECT_EQ(TextoCuenta(0), "0");
    EXPECT_EQ(TextoCuenta(11495351), "11495351");
    EXPECT_EQ(TextoCuenta(18446744073709551615ull), "18446744073709551615");
    EXPECT_EQ(LineaEntero(32), " 32 ");
    EXPECT_EQ(LineaEntero(0), " 0 ");
    EXPECT_EQ(LineaEntero(-5), "-5 ");
    EXPECT_EQ(LineaEntero(INT64_MIN), "-9223372036854775808 ");
}

// Spaces and tabs around the number are accepted, inside it they are not. One comma is allowed,
// with digits on at least one side. A dot is refused even between thousands, so grouped output of
// the formatters such as 1.000 does not read back.
TEST(Numeros, LeeNumero) {
    struct Caso {
        const char* texto;
        std::optional<double> valor;
    };
    const Caso casos[] = {
        {"32", 32},  {"  32 ", 32}, {"\t7\t", 7},     {"+4", 4},    {"-4", -4},    {"2,5", 2.5},
        {",5", 0.5}, {"5,", 5},     {"-0,25", -0.25}, {"007", 7},   {"", {}},      {"   ", {}},
        {"+", {}},   {",", {}},     {"1.000", {}},    {"1e3", {}},  {"2.5", {}},   {"- 4", {}},
        {"4-", {}},  {"12a", {}},   {"1 2", {}},      {"0x10", {}}, {"1,2,3", {}}, {"--1", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(LeeNumero(c.texto), c.valor);
    }
}

// Runs of hundreds or thousands of digits: leading zeros never count, a value beyond the range
// of a double is refused like any text that is no number, and a fraction too small is zero.
TEST(Numeros, LargasSeriesDeCifras) {
    const std::string ceros(5000, '0');
    // 17 digits and 292 zeros make 309 digits, that is 1.7976931348623157e308. The row ending its
    // digits in 59 instead of 57 lies past the point where rounding still reaches that double, so
    // it is refused.
    const std::string maximo = "17976931348623157" + std::string(292, '0');  // largest double
    struct Caso {
        std::string texto;
        std::optional<double> numero;
        std::optional<std::int64_t> entero;
    };
    const Caso casos[] = {
        {"1" + std::string(310, '0'), {}, {}},
        {"-1" + std::string(310, '0') + ",5", {}, {}},
        {"1" + std::string(308, '0'), 1e308, {}},
        {maximo, 1.7976931348623157e308, {}},
        {"17976931348623159" + std::string(292, '0'), {}, {}},
        {ceros + "12,5", 12.5, 12},
        {"-" + ceros + "7", -7, -7},
        {"0," + ceros + "1", 0.0, 0},
        {"2,5" + ceros + "1", 2.5, 3},
        {"9223372036854775807," + ceros, 9223372036854775807.0, INT64_MAX},
        {ceros + "9223372036854775808", 9223372036854775808.0, {}},
        {"1" + ceros + "x", {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.substr(0, 40) + "... (" + std::to_string(c.texto.size()) + ")");
        EXPECT_EQ(LeeNumero(c.texto), c.numero);
        // The integer has to come from the digits, not from the double just read: 2,5 followed by
        // 5000 zeros and a 1 reads as exactly 2.5, which would round to 2, but the text is above
        // the half and gives 3. INT64_MAX would likewise become 2^63 as a double and fall out of
        // range.
        EXPECT_EQ(LeeEntero(c.texto), c.entero);
    }
    // EXPECT_EQ takes 0.0 and -0.0 as equal, so the sign kept by a fraction too small to represent
    // is checked apart.
    EXPECT_FALSE(std::signbit(*LeeNumero("0," + ceros + "1")));
    EXPECT_TRUE(std::signbit(*LeeNumero("-0," + ceros + "1")));
}

// Only an exact half goes to the even neighbour: 2,5 and 2,5000 give 2, but 2,51 gives 3. The
// range applies after rounding: 9223372036854775807,5 is a half above an odd number, goes up to
// 9223372036854775808 and is refused.
TEST(Numeros, LeeEnteroRedondeaAlPar) {
    struct Caso {
        const char* texto;
        std::optional<std::int64_t> valor;
    };
    const Caso casos[] = {
        {"0,5", 0},
        {"1,5", 2},
        {"2,5", 2},
        {"2,51", 3},
        {"2,5000", 2},
        {"2,49999", 2},
        {"-2,5", -2},
        {"-3,5", -4},
        {"-0,4", 0},
        {"3,50001", 4},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", {}},
        {"9223372036854775807,5", {}},
        {"x", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(LeeEntero(c.texto), c.valor);
    }
}

// The limits are compared with the rounded value: 255,4 becomes 255 and passes, 255,5 becomes 256
// and is error 6, -0,5 becomes 0 and passes. Twenty nines do not fit in 64 bits but are still a
// number, so they must give 6 and not 13, the error for text like abc or an empty one.
TEST(Numeros, ConvierteEnteroDistingueTipoDeDesbordamiento) {
    struct Caso {
        const char* texto;
        std::int64_t min, max;
        int error;  // 0: reads `valor`
        std::int64_t valor;
    };
    const Caso casos[] = {
        {" 255 ", 0, 255, 0, 255},
        {"255,4", 0, 255, 0, 255},
        {"255,5", 0, 255, 6, 0},
        {"-0,5", 0, 255, 0, 0},
        {"-1", 0, 255, 6, 0},
        {"abc", 0, 255, 13, 0},
        {"", 0, 255, 13, 0},
        {"-32768", -32768, 32767, 0, -32768},
        {"99999999999999999999", INT32_MIN, INT32_MAX, 6, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        if (c.error == 0) {
            EXPECT_EQ(ConvierteEntero(c.texto, c.min, c.max), c.valor);
        } else {
            try {
                ConvierteEntero(c.texto, c.min, c.max);
                ADD_FAILURE() << "no error";
            } catch (const Error& e) {
                EXPECT_EQ(e.Numero(), c.error);
            }
        }
    }
}

}  // namespace
}  // namespace vl
