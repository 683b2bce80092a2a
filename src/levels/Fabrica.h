#pragma once
// Makes the level object of a placement code: 0 direct mapped, 1 set associative, 2 fully
// associative. A code it does not know gives no level. It also knows how each placement it makes
// is called fastest, so that the run driver names no placement.
#include <cstdint>
#include <memory>

#include "levels/MapeadoDirecto.h"
#include "levels/Nivel.h"
#include "levels/PorVias.h"

namespace vl {

std::unique_ptr<Nivel> CreaNivel(std::uint8_t modoU);

// How a run hands its accesses to a unified first level: bucle(acceso) is called with the quickest
// callable acceso(dir, tam, tipo) for the level, and its result returned. The placements whose
// inline fast path settles most accesses without a call (direct mapped, set associative) are
// called straight, any other level through DorvalaAcceso; the run loop is made once for each.
template <class Bucle>
decltype(auto) ConAccesoDirecto(Nivel& n, Bucle&& bucle) {
    if (auto* md = dynamic_cast<MapeadoDirecto*>(&n))
        return bucle([md](std::uint32_t d, std::int32_t t, char k) { md->Dorvala(d, t, k); });
    if (auto* pv = dynamic_cast<PorVias*>(&n))
        return bucle([pv](std::uint32_t d, std::int32_t t, char k) { pv->Dorvala(d, t, k); });
    return bucle([&n](std::uint32_t d, std::int32_t t, char k) { n.DorvalaAcceso(d, t, k); });
}

}  // namespace vl
