#pragma once
// The levels of one run (or of one snapshot) under their keys 0..3, the configuration index:
// 0 L1 unified or data, 1 L1 instructions, 2 L2, 3 L3. Owns them. Iteration is in key order,
// which is also the order in which a run adds them.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "levels/Nivel.h"
#include "platform/Error.h"

namespace vl {

class Niveles {
  public:
    // Adds a level under a free key; a repeated or out-of-range key throws vl::Error(457/5).
    void Anade(int clave, std::unique_ptr<Nivel> n) {
        if (clave < 0 || clave > 3) throw Error(err::ArgumentoNoValido);
        if (m_[static_cast<std::size_t>(clave)]) throw Error(457);
        m_[static_cast<std::size_t>(clave)] = std::move(n);
    }
    bool Existe(int clave) const {
        return clave >= 0 && clave <= 3 && m_[static_cast<std::size_t>(clave)];
    }
    // The level under the key; a missing key throws vl::Error(5).
    Nivel& Item(int clave) const {
        if (!Existe(clave)) throw Error(err::ArgumentoNoValido);
        return *m_[static_cast<std::size_t>(clave)];
    }
    Nivel* Busca(int clave) const {
        return Existe(clave) ? m_[static_cast<std::size_t>(clave)].get() : nullptr;
    }
    std::vector<int> Claves() const {
        std::vector<int> k;
        for (int i = 0; i < 4; ++i)
            if (m_[static_cast<std::size_t>(i)]) k.push_back(i);
        return k;
    }
    int Cuenta() const { return static_cast<int>(Claves().size()); }
    // Links the levels into their chain, the one rule for a run and for its snapshots: both first
    // levels go to the L2, the L2 to the L3; a level with nothing below it goes to main memory.
    void Enlaza() const {
        for (int k : {0, 1})
            if (Nivel* n = Busca(k)) n->setSigNivel(Busca(2));
        if (Nivel* n = Busca(2)) n->setSigNivel(Busca(3));
        if (Nivel* n = Busca(3)) n->setSigNivel(nullptr);
    }

  private:
    std::array<std::unique_ptr<Nivel>, 4> m_;
};

// What a results window keeps of the driver that made its levels: it outlives the run.
struct DatosCache {
    std::uint8_t BitsPal = 32;
    std::uint8_t TipoC = 0;
    std::uint8_t NumNiveles = 1;
};

}  // namespace vl
