#include "levels/LineasAcc.h"

namespace vl {

void LineasAcc::Dimensiona(std::int32_t tam) {
    bits_.assign(tam < 0 ? 0 : (static_cast<std::size_t>(tam) >> 6) + 1, 0);
    numero_ = 0;
}

void LineasAcc::Crece(std::uint32_t palabra) { bits_.resize(std::size_t{palabra} + 1, 0); }

}  // namespace vl
