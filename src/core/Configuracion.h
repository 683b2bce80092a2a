#pragma once
// The record that describes one modelled cache hierarchy. It holds values only: nothing checks
// them against each other (the run refuses, before it starts, what it cannot simulate).
//
// Indexes: configuration index 0 L1 unified/data, 1 L1 instructions, 2 L2, 3 L3 (Tam, NumPal,
// NumVias, ModoU, Algoritmo, ProfPreb, TipoPreb, TamSub); level index 0..2 (TipoU, UbicacionE);
// bus index 0..2 (Ancho). An index outside its array reads 0 and sets nothing.
#include <array>
#include <cstdint>
#include <string>

namespace vl {

class Configuracion {
  public:
    Configuracion() = default;

    std::uint8_t NumNiveles() const { return numNiveles_; }
    void setNumNiveles(std::uint8_t v) { numNiveles_ = v; }
    std::uint8_t TipoC() const { return tipoC_; }
    void setTipoC(std::uint8_t v) { tipoC_ = v; }
    std::uint8_t BitsPal() const { return bitsPal_; }
    void setBitsPal(std::uint8_t v) { bitsPal_ = v; }

    std::int16_t Ancho(int i) const { return lee(ancho_, i); }
    void setAncho(int i, std::int16_t v) { pon(ancho_, i, v); }
    std::int32_t Tam(int i) const { return lee(tam_, i); }
    void setTam(int i, std::int32_t v) { pon(tam_, i, v); }
    std::int16_t NumPal(int i) const { return lee(numPal_, i); }
    void setNumPal(int i, std::int16_t v) { pon(numPal_, i, v); }
    std::int16_t NumVias(int i) const { return lee(numVias_, i); }
    void setNumVias(int i, std::int16_t v) { pon(numVias_, i, v); }
    std::uint8_t ModoU(int i) const { return lee(modoU_, i); }
    void setModoU(int i, std::uint8_t v) { pon(modoU_, i, v); }
    std::uint8_t Algoritmo(int i) const { return lee(algoritmo_, i); }
    void setAlgoritmo(int i, std::uint8_t v) { pon(algoritmo_, i, v); }
    std::uint8_t TipoU(int i) const { return lee(tipoU_, i); }
    void setTipoU(int i, std::uint8_t v) { pon(tipoU_, i, v); }
    std::uint8_t UbicacionE(int i) const { return lee(ubicacionE_, i); }
    void setUbicacionE(int i, std::uint8_t v) { pon(ubicacionE_, i, v); }
    std::uint8_t ProfPreb(int i) const { return lee(profPreb_, i); }
    void setProfPreb(int i, std::uint8_t v) { pon(profPreb_, i, v); }
    std::uint8_t TipoPreb(int i) const { return lee(tipoPreb_, i); }
    void setTipoPreb(int i, std::uint8_t v) { pon(tipoPreb_, i, v); }
    std::uint8_t TamSub(int i) const { return lee(tamSub_, i); }
    void setTamSub(int i, std::uint8_t v) { pon(tamSub_, i, v); }

    // Reads a configuration file (44 lines). On any failure throws vl::Error and leaves this
    // record exactly as it was.
    void CargaConfiguracion(const std::string& strFichero);
    // Writes the 44 lines atomically; throws vl::Error (the old file stays as it was).
    void GuardaConfiguracion(const std::string& strFichero) const;
    Configuracion Clonar() const { return *this; }

    bool operator==(const Configuracion&) const = default;

  private:
    template <class T, std::size_t N>
    static T lee(const std::array<T, N>& a, int i) {
        return (i < 0 || i >= static_cast<int>(N)) ? T{0} : a[static_cast<std::size_t>(i)];
    }
    template <class T, std::size_t N>
    static void pon(std::array<T, N>& a, int i, T v) {
        if (i >= 0 && i < static_cast<int>(N)) a[static_cast<std::size_t>(i)] = v;
    }

    std::uint8_t numNiveles_ = 1;
    std::uint8_t tipoC_ = 0;
    std::uint8_t bitsPal_ = 32;
    std::array<std::int16_t, 3> ancho_{32, 32, 32};
    std::array<std::int32_t, 4> tam_{8, 8, 8, 8};
    std::array<std::int16_t, 4> numPal_{1, 1, 1, 1};
    std::array<std::int16_t, 4> numVias_{2, 2, 2, 2};
    std::array<std::uint8_t, 4> modoU_{};
    std::array<std::uint8_t, 4> algoritmo_{};
    std::array<std::uint8_t, 3> tipoU_{};
    std::array<std::uint8_t, 3> ubicacionE_{};
    std::array<std::uint8_t, 4> profPreb_{};
    std::array<std::uint8_t, 4> tipoPreb_{};
    std::array<std::uint8_t, 4> tamSub_{};
};

}  // namespace vl
