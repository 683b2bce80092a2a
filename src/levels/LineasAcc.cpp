/*
 * Keeps one bit per record in 64-bit words: tam 255 takes (255 >> 6) + 1 = 4 words, a negative tam
 * none.
 */
#include "levels/LineasAcc.h"

#include <bit>

namespace vl {

void LineasAcc::Dimensiona(std::int32_t tam) {
    bits_.assign(tam < 0 ? 0 : (static_cast<std::size_t>(tam) >> 6) + 1, 0);
}

std::int32_t LineasAcc::NumeroLineas() const {
    std::int64_t n = 0;
    for (std::uint64_t w : bits_) n += std::popcount(w);
    return static_cast<std::int32_t>(n);
}

void LineasAcc::Crece(std::uint32_t palabra) { bits_.resize(std::size_t{palabra} + 1, 0); }

}  // namespace vl
