#pragma once
// A level that only holds counters and configuration, for building results by hand.
#include <memory>

#include "levels/Niveles.h"

namespace vl::prueba {

class NivelPrueba final : public Nivel {
  public:
    NivelPrueba() = default;
    NivelPrueba(const PropiedadesNivel& p, const Contadores& c) {
        Props = p;
        Cuentas = c;
    }
    ~NivelPrueba() override {
        if (destruido) *destruido = true;
    }
    bool* destruido = nullptr;  // set when the level goes

    void Configurate() override {}
    void DorvalaAcceso(std::uint32_t, std::int32_t, char, bool) override {}
    void CalculaAccesosMedios() override {}
    std::unique_ptr<Nivel> Clonar() const override {
        return std::make_unique<NivelPrueba>(Props, Cuentas);
    }
};

// Configuration of one cache, in the order a reader of a configuration thinks of it.
inline PropiedadesNivel Props(std::int16_t nivel, std::int16_t tamK, std::int16_t numPal,
                              std::uint8_t modoU, std::int16_t vias, std::uint8_t algoritmo,
                              std::uint8_t tipoU, std::uint8_t ubicacion, std::int16_t ancho,
                              std::uint8_t tamSub = 0, std::uint8_t profPreb = 0,
                              std::uint8_t tipoPreb = 0) {
    PropiedadesNivel p;
    p.Nivel = nivel;
    p.TamK = tamK;
    p.NumPal = numPal;
    p.ModoU = modoU;
    p.NumVias = vias;
    p.Algoritmo = algoritmo;
    p.TipoU = tipoU;
    p.UbicacionE = ubicacion;
    p.Ancho = ancho;
    p.TamSub = tamSub;
    p.ProfPreb = profPreb;
    p.TipoPreb = tipoPreb;
    return p;
}

// Counters in their interface order.
inline Contadores Cuentas(std::initializer_list<std::uint64_t> v) {
    Contadores c;
    int i = 0;
    for (auto x : v) c[i++] = x;
    return c;
}

// The two runs of the golden results files.
// A unified one-level run: 8 KB, 4 words, 2-way LRU, CopyBack, Write Allocate, 32-bit word and
// bus; counts past 2^24 that must show all their digits.
inline std::unique_ptr<Niveles> RunUnificadaUnNivel(DatosCache& d) {
    d = {32, 0, 1};
    auto n = std::make_unique<Niveles>();
    n->Anade(0, std::make_unique<NivelPrueba>(
                    Props(0, 8, 4, 1, 2, 0, 0, 0, 32),
                    Cuentas({12345678, 2345678, 1234567, 12, 123456, 23456, 34567, 3, 2469120,
                             1382528, 4096, 1200, 345, 512, 497})));
    return n;
}

// A split two-level run with an 8-bit word: L1 data direct mapped with 2-byte sub-blocks and
// prefetch of depth 3 on misses, WriteThrough and No Write Allocate; L1 instructions fully
// associative random with 4-byte sub-blocks and prefetch of depth 1 always, fetches only; L2
// 512 KB 8-way FIFO behind a 256-bit bus.
inline std::unique_ptr<Niveles> RunPartidaDosNiveles(DatosCache& d) {
    d = {8, 1, 2};
    auto n = std::make_unique<Niveles>();
    n->Anade(0, std::make_unique<NivelPrueba>(
                    Props(0, 16, 8, 0, 1, 1, 1, 1, 16, 2, 3, 1),
                    Cuentas({0, 3000, 1000, 7, 0, 300, 150, 7, 1234, 1000, 0, 40, 3, 8192, 611})));
    n->Anade(1, std::make_unique<NivelPrueba>(
                    Props(1, 32, 2, 2, 1, 2, 0, 0, 16, 4, 1, 0),
                    Cuentas({5000, 0, 0, 0, 64, 0, 0, 0, 512, 0, 0, 0, 0, 8192, 64})));
    n->Anade(2, std::make_unique<NivelPrueba>(
                    Props(2, 512, 1, 1, 8, 1, 0, 0, 256),
                    Cuentas({128, 900, 1000, 0, 16, 200, 0, 0, 1792, 96, 96, 0, 0, 65536, 230})));
    return n;
}

}  // namespace vl::prueba
