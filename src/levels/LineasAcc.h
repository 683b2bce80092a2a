#pragma once
// The set of line-table records a level has used during a run; its size becomes mLinAcc. The
// records are numbered 0..Tam, so the set is a bitset with a count: adding is a bit test on every
// access piece.
#include <cstdint>
#include <vector>

namespace vl {

class LineasAcc {
public:
    LineasAcc() = default;
    // Room for the records 0..tam (the set starts empty).
    explicit LineasAcc(std::int32_t tam) { Dimensiona(tam); }
    void Dimensiona(std::int32_t tam);

    void AnadeLinea(std::uint32_t lngLinea) {
        const std::uint32_t w = lngLinea >> 6;
        if (w >= bits_.size()) Crece(w);
        const std::uint64_t b = std::uint64_t{1} << (lngLinea & 63);
        std::uint64_t& p = bits_[w];
        if (!(p & b)) {
            p |= b;
            ++numero_;
        }
    }
    bool Contiene(std::uint32_t lngLinea) const {
        const std::uint32_t w = lngLinea >> 6;
        return w < bits_.size() && (bits_[w] >> (lngLinea & 63) & 1u);
    }
    std::int32_t NumeroLineas() const { return numero_; }
    // An independent copy with the same members.
    LineasAcc Clonar() const { return *this; }

private:
    void Crece(std::uint32_t palabra);
    std::vector<std::uint64_t> bits_;
    std::int32_t numero_ = 0;
};

}  // namespace vl
