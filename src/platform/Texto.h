#pragma once
// The byte-level text rules every reader of trace text shares: what a blank is, what a capital
// is, what a hexadecimal digit is worth. One character per byte and plain ASCII rules: no locale
// is consulted, and bytes from 0x80 up are never letters, digits nor blanks.
//
// Inline: the run's parser takes every trace line through these.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vl::texto {

// What ValorHex gives for a byte that is no hexadecimal digit.
inline constexpr std::uint8_t kNoHex = 0xFF;

namespace detalle {
// The value of every byte as a hexadecimal digit; kNoHex for the bytes that are none.
struct TablaHex {
    std::uint8_t v[256];
    constexpr TablaHex() : v{} {
        for (int c = 0; c < 256; ++c) v[c] = kNoHex;
        for (int c = '0'; c <= '9'; ++c) v[c] = static_cast<std::uint8_t>(c - '0');
        for (int c = 'a'; c <= 'f'; ++c) v[c] = static_cast<std::uint8_t>(c - 'a' + 10);
        for (int c = 'A'; c <= 'F'; ++c) v[c] = static_cast<std::uint8_t>(c - 'A' + 10);
    }
};
inline constexpr TablaHex kHex;
}  // namespace detalle

// 0..15 for a hexadecimal digit of either case; kNoHex (above 15) for any other byte.
inline unsigned ValorHex(char c) { return detalle::kHex.v[static_cast<unsigned char>(c)]; }

// 'a'..'z' in capitals; every other byte as it is.
constexpr char Mayuscula(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Blanks are spaces only: a tab, a CR or a NUL is an ordinary character of a field.

// The first position of [desde, hasta) that is no blank; hasta when all of it is blank.
inline std::size_t SaltaBlancos(const char* s, std::size_t desde, std::size_t hasta) {
    while (desde < hasta && s[desde] == ' ') ++desde;
    return desde;
}

// The end of [desde, hasta) once the blanks closing it are dropped; desde when all of it is
// blank. Nothing before desde is looked at.
inline std::size_t FinSinBlancos(const char* s, std::size_t desde, std::size_t hasta) {
    while (hasta > desde && s[hasta - 1] == ' ') --hasta;
    return hasta;
}

// The text without the blanks at either end (empty when it is all blanks).
inline std::string_view Recorta(std::string_view t) {
    const std::size_t fin = FinSinBlancos(t.data(), 0, t.size());
    const std::size_t ini = SaltaBlancos(t.data(), 0, fin);
    return t.substr(ini, fin - ini);
}

}  // namespace vl::texto
