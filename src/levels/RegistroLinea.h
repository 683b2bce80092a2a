#pragma once
// One record of a level's line table: one line, or one sub-block in sub-block mode. Tags are the
// record-level tag bits of an address as an integer; ConEtiqueta is false until the record is
// first filled (and again where a placement empties the tag), so a free record can be told from
// one that holds tag 0. The replacement order of the associative placements lives beside the
// table, not here.
#include <cstdint>

namespace vl {

struct RegistroLinea {
    std::uint32_t Etiqueta = 0;
    bool Valida = false;
    bool Modificada = false;
    bool ConEtiqueta = false;

    bool Tiene(std::uint32_t etiq) const { return Valida && Etiqueta == etiq; }
    void Llena(std::uint32_t etiq, bool modificada) {
        Etiqueta = etiq;
        ConEtiqueta = true;
        Valida = true;
        Modificada = modificada;
    }
    bool operator==(const RegistroLinea&) const = default;
};

}  // namespace vl
