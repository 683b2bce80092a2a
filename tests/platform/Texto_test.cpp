#include "platform/Texto.h"

#include <gtest/gtest.h>

#include <string>

namespace vl::texto {
namespace {

// The bytes at the edges of every range, and bytes from 0x80 up (negative as a char).
TEST(Texto, DigitosHexadecimalesYMayusculas) {
    struct Caso {
        char c;
        unsigned hex;
        char mayuscula;
    };
    const Caso casos[] = {
        {'0', 0, '0'},
        {'9', 9, '9'},
        {'/', kNoHex, '/'},
        {':', kNoHex, ':'},
        {'A', 10, 'A'},
        {'F', 15, 'F'},
        {'@', kNoHex, '@'},
        {'G', kNoHex, 'G'},
        {'a', 10, 'A'},
        {'f', 15, 'F'},
        {'`', kNoHex, '`'},
        {'g', kNoHex, 'G'},
        {'z', kNoHex, 'Z'},
        {'{', kNoHex, '{'},
        {'Z', kNoHex, 'Z'},
        {'x', kNoHex, 'X'},
        {' ', kNoHex, ' '},
        {'\0', kNoHex, '\0'},
        {'\xB0', kNoHex, '\xB0'},
        {'\xE1', kNoHex, '\xE1'},
        {'\xFF', kNoHex, '\xFF'},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.c)));
        EXPECT_EQ(ValorHex(c.c), c.hex);
        EXPECT_EQ(Mayuscula(c.c), c.mayuscula);
    }
}

// Only spaces are blanks; the ends are found within the range given and never beyond it.
TEST(Texto, Blancos) {
    struct Caso {
        std::string texto, recortado;
    };
    const Caso casos[] = {
        {"", ""},
        {"   ", ""},
        {"a", "a"},
        {"  a b  ", "a b"},
        {"\ta\t", "\ta\t"},
        {" \r\n ", "\r\n"},
        {std::string(" \0 ", 3), std::string(1, '\0')},
    };
    for (const auto& c : casos) EXPECT_EQ(Recorta(c.texto), c.recortado) << c.texto;

    // The ends are looked for within the range given: the blanks beside it do not count.
    const std::string s = "  x  ";
    EXPECT_EQ(SaltaBlancos(s.data(), 0, 2), 2u);
    EXPECT_EQ(SaltaBlancos(s.data(), 3, 2), 3u);  // an empty range stays where it starts
    EXPECT_EQ(FinSinBlancos(s.data(), 3, 5), 3u);
    EXPECT_EQ(FinSinBlancos(s.data(), 1, 5), 3u);
    EXPECT_EQ(FinSinBlancos(s.data() + 3, 0, 0), 0u);
}

}  // namespace
}  // namespace vl::texto
