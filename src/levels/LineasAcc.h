#pragma once
// The set of line-table records a level has used during a run; its size becomes mLinAcc. The
// records are numbered 0..Tam, so the set is a bitset: adding is one bit set on every access piece.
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
        bits_[w] |= std::uint64_t{1} << (lngLinea & 63);
    }
    // For a record known to lie in the dimensioned range (the hot path of every piece).
    void AnadeLineaDentro(std::uint32_t lngLinea) {
        bits_[lngLinea >> 6] |= std::uint64_t{1} << (lngLinea & 63);
    }
    bool Contiene(std::uint32_t lngLinea) const {
        const std::uint32_t w = lngLinea >> 6;
        return w < bits_.size() && (bits_[w] >> (lngLinea & 63) & 1u);
    }
    // Counted when asked (at the end of a run and for a copy), so that adding stays a bit set.
    std::int32_t NumeroLineas() const;

  private:
    void Crece(std::uint32_t palabra);
    std::vector<std::uint64_t> bits_;
};

}  // namespace vl
