#pragma once
// A direct-mapped level (ModoU 0): each line of memory can live in exactly one record of the line
// table, the record whose number is the index field of its address.
//
// With sub-blocks (TamSub not 0) there is one record per sub-block, and the records of a line are
// adjacent; the level keeps each line as one tag and valid/dirty masks (SubBloques.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "levels/Geometria.h"
#include "levels/LineasAcc.h"
#include "levels/Nivel.h"
#include "levels/RegistroLinea.h"
#include "levels/SubBloques.h"

namespace vl {

struct Pieza;
struct PiezaSub;

class MapeadoDirecto final : public Nivel {
  public:
    MapeadoDirecto() = default;

    void Configurate() override;
    void DorvalaAcceso(std::uint32_t dir, std::int32_t lngTam, char tipo,
                       bool blnInc = true) override;
    void CalculaAccesosMedios() override;
    std::unique_ptr<Nivel> Clonar() const override;

    // DorvalaAcceso, inline: most accesses are one piece inside one line, and most of those hit;
    // such a hit is settled in Acceso without a call. Every other access goes to the splitter.
    // A run calls it straight for a direct-mapped first level.
    void Dorvala(std::uint32_t dir, std::int32_t lngTam, char tipo, bool blnInc = true) {
        const Geometria& g = geo_;
        const std::uint32_t u = dir & g.MascaraDesp;
        const auto tam = static_cast<std::uint32_t>(lngTam);
        if (tam - 1u < g.MaxUnaPieza && u + tam <= static_cast<std::uint32_t>(g.L)) {
            Acceso(g.Etiqueta(dir), g.Indice(dir), tipo, [this, dir, lngTam, tipo](bool acierto) {
                AccesoUnaPieza(dir, lngTam, tipo, acierto);
            });
            return;
        }
        DivideLento(dir, lngTam, tipo, blnInc);
    }

    // What tests read. With sub-blocks a record is one sub-block of its line (an invalid one shows
    // no tag).
    const Geometria& Geo() const { return geo_; }
    RegistroLinea Linea(std::int32_t r) const;
    const LineasAcc& Lineas() const { return lineas_; }

  private:
    // One piece: the lookup, the counting and the common hits inline (the counting by kind is
    // folded into the one switch that settles them); everything else goes to resto(acierto),
    // which ends in AccesoResto.
    template <class Resto>
    [[gnu::always_inline]] void Acceso(std::uint32_t etiq, std::uint32_t indice, char tipo,
                                       Resto&& resto) {
        lineas_.AnadeLineaDentro(indice);  // every record a piece looks at counts as used
        RegistroLinea& r = tabla_[indice];
        const bool acierto = r.Tiene(etiq);
        // Tested in the order of their frequency in traces: instruction fetches first.
        if (tipo == 'I') {
            ++Cuentas.mNumInst;
            if (acierto && !prebEnAcierto_) return;
        } else if (tipo == 'R') {
            ++Cuentas.mNumLect;
            if (acierto && !prebEnAcierto_) return;
        } else if (tipo == 'W') {
            ++Cuentas.mNumEscr;
            if (acierto && geo_.CopyBack) {
                r.Modificada = true;
                return;
            }
        } else if (tipo == 'M') {
            ++Cuentas.mNumMisc;
            if (acierto) return;
        }
        resto(acierto);
    }
    void AccesoResto(const Pieza& p, char tipo, bool acierto);
    void AccesoUnaPieza(std::uint32_t dir, std::int32_t lngTam, char tipo, bool acierto);
    void DivideLento(std::uint32_t dir, std::int32_t lngTam, char tipo, bool blnInc);
    void Prebusqueda(std::uint32_t dir, char tipo);
    // Add L to mNPEscritas, then pass the line of record r down as a write.
    void EscribeVictima(std::uint32_t r);

    // Sub-block mode.
    void DivideSub(std::uint32_t dir, std::int32_t lngTam, char tipo, bool blnInc);
    void AccesoSub(const PiezaSub& p, char tipo, bool blnInc);
    void PrebusquedaSub(std::uint32_t dir, char tipo);
    // Empties line `linea` of sub-blocks of any tag but t, writing its dirty ones back in runs
    // under CopyBack.
    void DesalojaLineaSub(std::uint32_t linea, std::uint32_t t);
    // One write per run of dirty sub-blocks of the line: through LLamaSigNivelSub during a run
    // (aligned), through LLamaSigNivel at the end of the run.
    void EscribeTramos(std::uint32_t linea, std::uint64_t modificados, bool finDeEjecucion);

    Geometria geo_;
    bool prebEnAcierto_ = false;        // reads and fetches that hit also prefetch
    std::vector<RegistroLinea> tabla_;  // without sub-blocks
    std::vector<LineaSub> lineasSub_;   // with sub-blocks: one per line
    bool sub_ = false;
    int difSub_ = 0;  // bits of the sub-block number
    LineasAcc lineas_;
};

}  // namespace vl
