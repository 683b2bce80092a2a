#pragma once
// A direct-mapped level (ModoU 0): each line of memory can live in exactly one record of the line
// table, the record whose number is the index field of its address.
#include <cstdint>
#include <memory>
#include <vector>

#include "levels/Geometria.h"
#include "levels/LineasAcc.h"
#include "levels/Nivel.h"
#include "levels/RegistroLinea.h"

namespace vl {

struct Pieza;

class MapeadoDirecto final : public Nivel {
  public:
    MapeadoDirecto() = default;

    void Configurate() override;
    void DorvalaAcceso(std::uint32_t dir, std::int32_t lngTam, char tipo,
                       bool blnInc = true) override;
    void CalculaAccesosMedios() override;
    std::unique_ptr<Nivel> Clonar() const override;

    // What tests and the copy read.
    const Geometria& Geo() const { return geo_; }
    const RegistroLinea& Linea(std::int32_t r) const { return tabla_[static_cast<std::size_t>(r)]; }
    const LineasAcc& Lineas() const { return lineas_; }

  private:
    // One piece: the lookup, the counting and the common hits inline; everything else goes to
    // resto(acierto), which ends in AccesoResto.
    template <class Resto>
    void Acceso(std::uint32_t etiq, std::uint32_t indice, char tipo, Resto&& resto);
    void AccesoResto(const Pieza& p, char tipo, bool acierto);
    void AccesoUnaPieza(std::uint32_t dir, std::int32_t lngTam, char tipo, bool acierto);
    void DivideLento(std::uint32_t dir, std::int32_t lngTam, char tipo);
    void Prebusqueda(std::uint32_t dir, char tipo);
    // Add L to mNPEscritas, then pass the line of record r down as a write.
    void EscribeVictima(std::uint32_t r);

    Geometria geo_;
    bool prebEnAcierto_ = false;  // reads and fetches that hit also prefetch
    std::vector<RegistroLinea> tabla_;
    LineasAcc lineas_;
};

}  // namespace vl
