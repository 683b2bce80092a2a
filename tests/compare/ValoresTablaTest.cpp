// Reading and writing the values of comparison cells.
#include <gtest/gtest.h>

#include "compare/EleccionCampos.h"
#include "compare/ValoresTabla.h"

namespace vl {
namespace {

TEST(ValoresTabla, LecturaDeCuentas) {
    struct Caso {
        const char* texto;
        std::optional<std::int64_t> cuenta;
        // Defaults to whether a count is expected, so only the rows whose text is a number that
        // does not fit in an int64 spell out true themselves.
        bool numero = cuenta.has_value();
    };
    // Dots group thousands and the comma marks decimals, so "1,151234E+07" reads as 1.151234 times
    // ten million, and "1,5e-1", which is 0.15, rounds to 0.
    const std::vector<Caso> casos = {
        {"11495351", 11495351},
        {" 42 ", 42},
        {"12.345", 12345},
        {"1.234.567", 1234567},
        {"1,151234E+07", 11512340},
        {"2E+07", 20000000},
        {"1,5e-1", 0},
        {"2,5", 2},  // halves to even
        {"3,5", 4},
        {"-7", -7},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt, true},
        {"9,9E+30", std::nullopt, true},
        {"12,34%", std::nullopt},
        {"numaccesos", std::nullopt},
        {"", std::nullopt},
        {".5", std::nullopt},
        {"1..000", std::nullopt},
        {"1E", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(LeeCuenta(c.texto), c.cuenta);
        EXPECT_EQ(EsNumero(c.texto), c.numero);
    }
}

TEST(ValoresTabla, CeldaCuenta) {
    // Text that is a number is rounded and regrouped, so "2,75" becomes "3", while other text such
    // as "12,5%" must come back unchanged.
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"12345", "12.345"},
        {"123456789012345678", "123.456.789.012.345.678"},  // exact beyond a double's digits
        {"1,151234E+07", "11.512.340"},
        {"2,75", "3"},
        {"0", "0"},
        {"-1234", "-1.234"},
        {"palmem", "palmem"},
        {"12,5%", "12,5%"},
    };
    for (const auto& [texto, celda] : casos) EXPECT_EQ(CeldaCuenta(texto), celda) << texto;
}

TEST(ValoresTabla, AlineacionPorCaracteres) {
    // "Tamaño" has 6 characters but 7 bytes in UTF-8, so padding by bytes would add one space
    // instead of two. Text that is too long loses its end here, but its beginning in ADerecha.
    EXPECT_EQ(AIzquierda("Tamaño", 8), "Tamaño  ");
    EXPECT_EQ(AIzquierda("Modo de ubicación", 7), "Modo de");
    EXPECT_EQ(ADerecha("Vías", 6), "  Vías");
    EXPECT_EQ(ADerecha("12.345.678", 6), "45.678");
    EXPECT_EQ(Primeros("Nº de", 2), "Nº");
    EXPECT_EQ(Recorta("  8 "), "8");
}

TEST(EleccionCampos, CuarentaYUnaCasillasPorNivel) {
    EleccionCampos e;
    // The argument is a cache level, not an index: 2 gives C, 3 gives D, and 1 gives null.
    e.DeNivel(2)->MarcaTodas(true);
    EXPECT_EQ(e.C.Cuenta(), 41);
    EXPECT_FALSE(e.C.Marcada(6, 5));  // array 6 has no item 5
    EXPECT_EQ(e.A.Cuenta() + e.D.Cuenta(), 0);
    e.C.Marca(1, 0, false);
    EXPECT_EQ(e.C.Cuenta(), 40);
    EXPECT_EQ(e.DeNivel(1), nullptr);
    EXPECT_EQ(e.DeNivel(3), &e.D);
}

}  // namespace
}  // namespace vl
