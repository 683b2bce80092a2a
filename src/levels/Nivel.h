#pragma once
// A cache level of the modelled hierarchy, as the run driver, the breakpoint snapshots, the
// results and the levels themselves see it. Three placements implement it: MapeadoDirecto
// (ModoU 0), PorVias (1) and TotAsociativa (2).
//
// Addresses travel between levels as 32-bit integers (the 8 hexadecimal digits of the trace);
// kinds as one letter: 'R' read, 'W' write, 'I' instruction fetch, 'M' miscellaneous,
// 'C' copy-back of one line, 'V' invalidation, 'N'.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace vl {

// The fifteen statistics of a level, in their interface order. Exact 64-bit counts.
struct Contadores {
    std::uint64_t mNumInst = 0;      // instruction fetches
    std::uint64_t mNumLect = 0;      // data reads
    std::uint64_t mNumEscr = 0;      // data writes
    std::uint64_t mNumMisc = 0;      // miscellaneous accesses
    std::uint64_t mFallosInst = 0;   // instruction-fetch misses
    std::uint64_t mFLecturas = 0;    // read misses
    std::uint64_t mFEscrituras = 0;  // write misses
    std::uint64_t mFMisc = 0;        // miscellaneous misses
    std::uint64_t mNPLeidas = 0;     // bytes read from the next level
    std::uint64_t mNPEscritas = 0;   // bytes written to the next level
    std::uint64_t mEscrituras = 0;   // bytes written back by the end-of-run write-back alone
    std::uint64_t mAccBus = 0;       // extra accesses: access wider than the bus
    std::uint64_t mAccDes = 0;       // extra accesses: access crossing a line boundary
    std::uint64_t mNumLin = 0;       // records of the line table (Tam + 1)
    std::uint64_t mLinAcc = 0;       // distinct records used

    static constexpr int N = 15;
    static constexpr std::array<std::string_view, N> Nombres{
        "mNumInst",    "mNumLect",     "mNumEscr", "mNumMisc",  "mFallosInst",
        "mFLecturas",  "mFEscrituras", "mFMisc",   "mNPLeidas", "mNPEscritas",
        "mEscrituras", "mAccBus",      "mAccDes",  "mNumLin",   "mLinAcc"};
    // The counters by interface position, beside their names: Nombres[i] is the name of
    // this->*Miembros[i].
    static constexpr std::array<std::uint64_t Contadores::*, N> Miembros{
        &Contadores::mNumInst,     &Contadores::mNumLect,    &Contadores::mNumEscr,
        &Contadores::mNumMisc,     &Contadores::mFallosInst, &Contadores::mFLecturas,
        &Contadores::mFEscrituras, &Contadores::mFMisc,      &Contadores::mNPLeidas,
        &Contadores::mNPEscritas,  &Contadores::mEscrituras, &Contadores::mAccBus,
        &Contadores::mAccDes,      &Contadores::mNumLin,     &Contadores::mLinAcc};
    std::uint64_t& operator[](int i) { return this->*Miembros[static_cast<std::size_t>(i)]; }
    std::uint64_t operator[](int i) const { return this->*Miembros[static_cast<std::size_t>(i)]; }
    bool operator==(const Contadores&) const = default;
};

// The sixteen configuration properties, in their interface order. The driver sets them from
// the run's configuration; Configurate() computes Ind, Et, Tam and NumBitsVias.
struct PropiedadesNivel {
    std::uint8_t Ind = 0;
    std::int16_t Nivel = 0;  // configuration index: 0 L1 data/unified, 1 L1 instr., 2 L2, 3 L3
    std::uint8_t Et = 0;
    std::uint8_t NumBitsVias = 0;
    std::int16_t Ancho = 0;  // bus width in bits
    std::int32_t Tam = 0;    // records of the line table minus one, set by Configurate
    std::int16_t TamK = 0;   // size in KB
    std::int16_t NumPal = 0;
    std::int16_t NumVias = 0;
    std::uint8_t ModoU = 0;
    std::uint8_t Algoritmo = 0;
    std::uint8_t TipoU = 0;
    std::uint8_t UbicacionE = 0;
    std::uint8_t ProfPreb = 0;
    std::uint8_t TipoPreb = 0;
    std::uint8_t TamSub = 0;
    bool operator==(const PropiedadesNivel&) const = default;
};

// What a level reads of the run driver: the word size in bits.
class PadreNivel {
  public:
    virtual ~PadreNivel() = default;
    virtual std::uint8_t BitsPal() const = 0;
};

class Nivel {
  public:
    virtual ~Nivel() = default;
    Nivel& operator=(const Nivel&) = delete;

    Contadores Cuentas;
    PropiedadesNivel Props;

    void setPadre(const PadreNivel* p) { padre_ = p; }
    const PadreNivel* Padre() const { return padre_; }
    // The next level; none means main memory, which is not modelled. Not owned.
    void setSigNivel(Nivel* n) { sig_ = n; }
    Nivel* SigNivel() const { return sig_; }

    // Turns the properties into the level's geometry and dimensions its line table. Called once,
    // after Padre and the properties are set. Throws vl::Error on a configuration it cannot
    // simulate.
    virtual void Configurate() = 0;
    // One access: split by bus width and line boundary, looked up, counted, passed on.
    virtual void DorvalaAcceso(std::uint32_t dir, std::int32_t lngTam, char tipo,
                               bool blnInc = true) = 0;
    // End of run: write back dirty lines under CopyBack, then fix mLinAcc and mNumLin.
    virtual void CalculaAccesosMedios() = 0;
    // An independent deep copy (settings, counters, used lines, line table; not Padre, not
    // SigNivel).
    virtual std::unique_ptr<Nivel> Clonar() const = 0;

  protected:
    Nivel() = default;
    // A level is copied through Clonar, which each placement makes with CopiaDe.
    Nivel(const Nivel&) = default;
    // The copy of a level of class T is T's own copy; only the links to the driver and to the
    // next level are not copied.
    template <class T>
    static std::unique_ptr<Nivel> CopiaDe(const T& n) {
        auto c = std::make_unique<T>(n);
        c->setPadre(nullptr);
        c->setSigNivel(nullptr);
        return c;
    }

  private:
    const PadreNivel* padre_ = nullptr;
    Nivel* sig_ = nullptr;
};

}  // namespace vl
