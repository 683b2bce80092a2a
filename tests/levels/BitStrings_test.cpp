/*
 * Checks the helpers that keep numbers as text of '0' and '1' characters: turning them into
 * hexadecimal, single-precision and integer form and back, and stepping them up or down. Tables
 * pair each input with its exact result, including malformed text and the limits of each type.
 * Failing calls go through one helper that turns a thrown Error into its number, so they are
 * compared like any other result. The tests share no state and can run in any order.
 */
#include "levels/BitStrings.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/Error.h"

namespace vl {
namespace {

std::string Rep(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// Returns 0 when nothing was thrown, so an expected error that does not come shows as a mismatch.
// An exception of another type is not caught and fails the test.
int NumeroDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.Numero();
    }
    return 0;
}

TEST(BitStrings, ConvierteABitsYAHexadecimal) {
    const std::pair<std::string, std::string> bits[] = {
        {"00ff1A2b", "00000000111111110001101000101011"},
        {"1G2", "00010010"},
        {"0x9", "00001001"},  // the x gives nothing
        {" a-F ", "10101111"},
        {"", ""},
    };
    for (const auto& [hex, b] : bits) EXPECT_EQ(ConvierteABits(hex), b) << hex;

    // Covers all sixteen groups of four bits, there and back.
    for (int v = 0; v < 16; ++v) {
        std::string g = NumeroABits(v, 4);
        EXPECT_EQ(ConvierteAHexadecimal(g), std::string(1, "0123456789ABCDEF"[v]));
        EXPECT_EQ(ConvierteABits(ConvierteAHexadecimal(g)), g);
    }
    // A malformed group gives a string holding one null character, not an empty string, so the
    // expected value is built by length.
    for (const char* malo : {"101", "", "10101", "1021", "abcd", " 101"})
        EXPECT_EQ(ConvierteAHexadecimal(malo), std::string(1, '\0')) << malo;
}

TEST(BitStrings, ConvierteANumeroEnSimple) {
    const std::pair<std::string, float> casos[] = {
        {Rep(28, '0') + "101", 5.0f},        {"", 0.0f},     {Rep(24, '1'), 16777215.0f},
        {Rep(25, '1'), 33554432.0f},                          // 2^25 - 1 rounded to single
        {"1" + Rep(31, '0'), 2147483648.0f}, {"1290", 8.0f},  // digits other than 1 add nothing
        {Rep(32, '1'), 4294967296.0f},
    };
    for (const auto& [b, v] : casos) EXPECT_EQ(ConvierteANumero(b), v) << b;
    EXPECT_EQ(NumeroDe([] { ConvierteANumero("10a1"); }), 13);
    EXPECT_EQ(NumeroDe([] { ConvierteANumero("1 "); }), 13);
    // A one followed by 128 zeros is 2^128, just past the largest single; with 127 zeros it is
    // 2^127 and still fits.
    EXPECT_EQ(NumeroDe([] { ConvierteANumero("1" + Rep(128, '0')); }), 6);  // beyond a single
    EXPECT_EQ(ConvierteANumero("1" + Rep(127, '0')), 0x1p127f);
}

TEST(BitStrings, IncrementaIndice) {
    struct Caso {
        std::string ind;
        int inc;
        std::string r;
    };
    // The width is kept and a carry out of the left end is lost: "1111" plus 17 is 32, which
    // leaves "0000" in four bits. An increment of 0 or less gives an empty string.
    const Caso casos[] = {
        {"0111", 1, "1000"},
        {"1111", 1, "0000"},
        {"0110", 3, "1001"},
        {"0110", 0, ""},
        {"0110", -1, ""},
        {"", 5, ""},
        {"0", 2, "0"},
        {"1111", 17, "0000"},
        {"x2", 1, "00"},  // any other character passes the carry on and becomes 0
        {"x01", 1, "x10"},
        {Rep(32, '1'), 1, Rep(32, '0')},
        {Rep(20, '0'), 1000, "00000000001111101000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(IncrementaIndice(c.ind, c.inc), c.r) << c.ind << "+" << c.inc;
    EXPECT_EQ(IncrementaIndice("0101"), "0110");
}

TEST(BitStrings, DecrementaDir) {
    // The borrow turns zeros into ones from the right until it meets a 1, which becomes 0.
    // Characters to the left of that are not looked at, so a leading x survives.
    const std::pair<std::string, std::string> casos[] = {
        {Rep(31, '0') + "1", Rep(32, '0')},
        {"1" + Rep(31, '0'), "0" + Rep(31, '1')},
        {Rep(30, '1') + "00", Rep(29, '1') + "011"},
        {Rep(32, '1') + "01", Rep(31, '1') + "0"},  // characters after the 32nd are dropped
        {"x" + Rep(30, '0') + "1", "x" + Rep(31, '0')},
    };
    for (const auto& [d, r] : casos) EXPECT_EQ(DecrementaDir(d), r) << d;
    // All zeros leave nothing to borrow from, which is error 5; a text shorter than 32 characters
    // is error 13.
    EXPECT_EQ(NumeroDe([] { DecrementaDir(Rep(32, '0')); }), 5);
    EXPECT_EQ(NumeroDe([] { DecrementaDir(Rep(31, '1')); }), 13);
    EXPECT_EQ(NumeroDe([] { DecrementaDir(Rep(31, '0') + "x"); }), 13);
}

TEST(BitStrings, NumeroABitsYLong2Base) {
    EXPECT_EQ(NumeroABits(5, 4), "0101");
    // Keeps the low bits of the two's complement: -1 in three bits is "111", and 9, which is 1001,
    // in two bits is "01".
    EXPECT_EQ(NumeroABits(-1, 3), "111");
    EXPECT_EQ(NumeroABits(9, 2), "01");
    EXPECT_EQ(NumeroABits(123, 0), "");
    EXPECT_EQ(NumeroABits(-1, 31), Rep(31, '1'));
    EXPECT_EQ(NumeroDe([] { NumeroABits(1, 32); }), 6);

    struct Caso {
        std::int32_t n;
        int base;
        const char* r;
    };
    const Caso casos[] = {
        {6, 2, "110"},
        {0, 2, "0"},
        {-6, 2, "-110"},
        {255, 16, "FF"},
        {35, 36, "Z"},
        {INT32_MAX, 2, "1111111111111111111111111111111"},
        {-2147483647, 16, "-7FFFFFFF"},
    };
    for (const auto& c : casos) EXPECT_EQ(Long2Base(c.n, c.base), c.r) << c.n;
    // The magnitude of INT32_MIN does not fit in 32 signed bits and overflows, whereas -2147483647
    // in the table still converts.
    EXPECT_EQ(NumeroDe([] { Long2Base(INT32_MIN, 2); }), 6);
    EXPECT_EQ(NumeroDe([] { Long2Base(5, 0); }), 11);
    EXPECT_EQ(NumeroDe([] { Long2Base(5, 1); }), 5);
}

TEST(BitStrings, TextosDemasiadoLargosDesbordan) {
    // 32767 characters is the longest input accepted. The limit is on the input alone, as the last
    // check gets 131068 characters back.
    const std::string largo = Rep(32768, '0');
    EXPECT_EQ(NumeroDe([&] { ConvierteABits(largo); }), 6);
    EXPECT_EQ(NumeroDe([&] { IncrementaIndice(largo); }), 6);
    EXPECT_EQ(ConvierteABits(Rep(32767, 'f')).size(), 4u * 32767);
}

}  // namespace
}  // namespace vl
