#pragma once
// Test support for the levels: a next level that records every access it receives, in order,
// and optionally hands it on to a level of its own; and a driver that only answers the word size.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <vector>

#include "levels/Nivel.h"

namespace vl::prueba {

struct AccesoRecibido {
    std::uint32_t dir = 0;
    std::int32_t tam = 0;
    char tipo = 0;
    bool inc = true;
    bool operator==(const AccesoRecibido&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const AccesoRecibido& a) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%c %08X %d%s", a.tipo, a.dir, a.tam, a.inc ? "" : " noinc");
    return os << buf;
}

class NivelRegistro final : public Nivel {
  public:
    std::vector<AccesoRecibido> accesos;
    Nivel* reenvia = nullptr;  // where to hand each access on, if anywhere

    void Configurate() override {}
    void DorvalaAcceso(std::uint32_t dir, std::int32_t lngTam, char tipo, bool blnInc) override {
        accesos.push_back({dir, lngTam, tipo, blnInc});
        if (reenvia) reenvia->DorvalaAcceso(dir, lngTam, tipo, blnInc);
    }
    void CalculaAccesosMedios() override {}
    std::unique_ptr<Nivel> Clonar() const override {
        auto c = std::make_unique<NivelRegistro>();
        c->accesos = accesos;
        return c;
    }
};

class PadrePrueba final : public PadreNivel {
  public:
    explicit PadrePrueba(std::uint8_t bits) : bits_(bits) {}
    std::uint8_t BitsPal() const override { return bits_; }

  private:
    std::uint8_t bits_;
};

}  // namespace vl::prueba
