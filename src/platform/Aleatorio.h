#pragma once
// Pseudo-random numbers for random replacement. Each cache level owns its own generator,
// seeded once when the level is made from one application-wide source that is itself seeded
// from the clock, so the levels of a run never share a stream. A copy of a generator carries
// its state, so a copied level draws exactly what the original would have drawn.
#include <cstdint>
#include <functional>
#include <memory>

namespace vl {

class Aleatorio {
  public:
    virtual ~Aleatorio() = default;
    // A single-precision value in [0, 1) (never 1 after rounding).
    virtual float Siguiente() = 0;
    virtual std::unique_ptr<Aleatorio> Clonar() const = 0;
};

// The default generator with a given seed (deterministic: for tests and for the source below).
std::unique_ptr<Aleatorio> CreaAleatorio(std::uint64_t semilla);

// A new generator seeded from the application-wide source.
std::unique_ptr<Aleatorio> NuevoAleatorio();

// Tests replace the factory NuevoAleatorio() uses; an empty function restores the default.
void FijaFabricaAleatorio(std::function<std::unique_ptr<Aleatorio>()> fabrica);

}  // namespace vl
