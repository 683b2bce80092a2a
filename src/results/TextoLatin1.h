#pragma once
// The results of a run are 8-bit text, one byte per character: the results file cuts its header
// values out of the captions by character position ("Tamaño:" is seven characters), so an "ñ"
// must be one byte. Source files are UTF-8; the literal "Tamaño:"_l1 is turned into its Latin-1
// bytes by the compiler, and a text outside Latin-1 does not build.
#include <cstddef>
#include <string>
#include <string_view>

namespace vl {

template <std::size_t N>
struct LiteralLatin1 {
    char s[N]{};
    std::size_t n = 0;
    consteval LiteralLatin1(const char (&u)[N]) {
        for (std::size_t i = 0; i + 1 < N;) {
            const auto c = static_cast<unsigned char>(u[i]);
            if (c < 0x80) {
                s[n++] = static_cast<char>(c);
                i += 1;
            } else if ((c & 0xE0) == 0xC0 && (c & 0x1F) <= 3 && i + 2 < N) {
                const auto c2 = static_cast<unsigned char>(u[i + 1]);
                s[n++] = static_cast<char>(((c & 0x1F) << 6) | (c2 & 0x3F));
                i += 2;
            } else {
                throw "character outside Latin-1";  // a compile-time error in a literal
            }
        }
    }
};

template <LiteralLatin1 L>
constexpr std::string_view operator""_l1() {
    return {L.s, L.n};
}

// Latin-1 bytes to UTF-8 (for the printer and the windows).
std::string Latin1AUtf8(std::string_view latin1);
// UTF-8 to Latin-1; a character outside Latin-1 becomes '?'.
std::string Utf8ALatin1(std::string_view utf8);

}  // namespace vl
