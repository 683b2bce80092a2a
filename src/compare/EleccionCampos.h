#pragma once
// What the user ticked in the statistics window, as a plain record the table builders read:
// per level the seven arrays of check boxes (A1..A7 first level, C1..C7 second, D1..D7 third)
// and, for a split first level, whether the data and instruction caches are shown together.
#include <array>

namespace vl {

// The 41 boxes of one level tab: arrays 1 to 7, items 0 to 5 (array 6 has no item 5).
class CasillasNivel {
  public:
    static constexpr int NumArrays = 7;
    static constexpr int NumItems = 6;

    // True when the box exists (array 1..7, item 0..5, not array 6 item 5).
    static bool Existe(int array, int item);
    bool Marcada(int array, int item) const;  // a missing box is never ticked
    void Marca(int array, int item, bool valor = true);
    void MarcaTodas(bool valor);  // every box of the tab
    int Cuenta() const;           // ticked boxes, 0 to 41

    bool operator==(const CasillasNivel&) const = default;

  private:
    std::array<std::array<bool, NumItems>, NumArrays> v_{};
};

struct EleccionCampos {
    CasillasNivel A;        // "Nivel L1"
    CasillasNivel C;        // "Nivel L2"
    CasillasNivel D;        // "Nivel L3"
    bool optJuntas = true;  // false: optSeparados

    // The boxes of level code 0, 2 or 3 (the codes of the comparison windows); null otherwise.
    const CasillasNivel* DeNivel(int byteNivel) const;
    CasillasNivel* DeNivel(int byteNivel);
};

}  // namespace vl
