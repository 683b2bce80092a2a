/*
 * Converts between the one-byte Latin-1 of the captions and UTF-8, with each direction handling
 * one character per step.
 */
#include "results/TextoLatin1.h"

namespace vl {

std::string Latin1AUtf8(std::string_view latin1) {
    std::string s;
    s.reserve(latin1.size() + latin1.size() / 8);
    for (char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            s += ch;
        } else {
            // The top two bits go into the lead byte and the low six into the next: "ñ", F1,
            // becomes C3 B1.
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

std::string Utf8ALatin1(std::string_view u) {
    std::string s;
    s.reserve(u.size());
    // The bounds test comes first, so a character cut off at the end of the text is not read past
    // it.
    const auto cont = [&](std::size_t i) {
        return i < u.size() && (static_cast<unsigned char>(u[i]) & 0xC0) == 0x80;
    };
    for (std::size_t i = 0; i < u.size();) {
        const auto c = static_cast<unsigned char>(u[i]);
        if (c < 0x80) {
            s += u[i];
            i += 1;
            continue;
        }
        // A lead byte and its continuation bytes make one character; a stray byte is one too.
        std::size_t largo = (c & 0xE0) == 0xC0   ? 2
                            : (c & 0xF0) == 0xE0 ? 3
                            : (c & 0xF8) == 0xF0 ? 4
                                                 : 1;
        std::size_t n = 1;
        while (n < largo && cont(i + n)) ++n;
        // A lead value of 3 reaches up to U+00FF, the last Latin-1 character.
        if (largo == 2 && n == 2 && (c & 0x1F) <= 3)
            s += static_cast<char>(((c & 0x1F) << 6) |
                                   (static_cast<unsigned char>(u[i + 1]) & 0x3F));
        else
            s += '?';
        // Advances by the bytes really found, at least one, so a cut sequence gives one '?' and
        // the next character is kept.
        i += n;
    }
    return s;
}

}  // namespace vl
