/*
 * Makes the random generators and keeps the one source that seeds them. NuevoAleatorio draws a
 * seed from the shared generator, then returns what the installed factory makes or, without one, a
 * Xoshiro built from that seed. One mutex guards both the shared generator and the factory.
 */
#include "platform/Aleatorio.h"

#include <chrono>
#include <mutex>

namespace vl {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie in 1..63: with 0 the right shift would be by 64, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// xoshiro256**: small, fast, and its whole state is four words, so a copy is cheap.
class Xoshiro final : public Aleatorio {
  public:
    explicit Xoshiro(std::uint64_t semilla) {
        // SplitMix64 advances semilla by reference, so the four words differ. At most one can be
        // zero, even for seed 0; an all-zero state would yield zeros forever.
        for (auto& w : s_) w = SplitMix64(semilla);
    }
    std::uint64_t Siguiente64() {
        const std::uint64_t r = Rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return r;
    }
    // The top 24 bits scaled by 2^-24: every value is a float exactly, the largest 1 - 2^-24.
    float Siguiente() override {
        return static_cast<float>(Siguiente64() >> 40) * (1.0f / 16777216.0f);
    }
    std::unique_ptr<Aleatorio> Clonar() const override { return std::make_unique<Xoshiro>(*this); }

  private:
    std::uint64_t s_[4];
};

struct Fuente {
    std::mutex m;
    Xoshiro gen{
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
        0x5DEECE66Dull};
    std::function<std::unique_ptr<Aleatorio>()> fabrica;
};

Fuente& FuenteGlobal() {
    static Fuente f;
    return f;
}

}  // namespace

std::unique_ptr<Aleatorio> CreaAleatorio(std::uint64_t semilla) {
    return std::make_unique<Xoshiro>(semilla);
}

std::unique_ptr<Aleatorio> NuevoAleatorio() {
    Fuente& f = FuenteGlobal();
    std::function<std::unique_ptr<Aleatorio>()> fabrica;
    std::uint64_t semilla;
    {
        // The factory is copied here and called after the lock is released, so it may itself call
        // NuevoAleatorio without deadlocking.
        std::lock_guard<std::mutex> l(f.m);
        fabrica = f.fabrica;
        semilla = f.gen.Siguiente64();
    }
    if (fabrica) return fabrica();
    return CreaAleatorio(semilla);
}

void FijaFabricaAleatorio(std::function<std::unique_ptr<Aleatorio>()> fabrica) {
    Fuente& f = FuenteGlobal();
    std::lock_guard<std::mutex> l(f.m);
    f.fabrica = std::move(fabrica);
}

}  // namespace vl
