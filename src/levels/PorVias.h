#pragma once
// A set-associative level (ModoU 1): a line of memory can live in any of the NumVias ways of the
// one set that the index field of its address selects. The replacement order (Orden) of the ways
// of a set is kept exactly as the level has always kept it: small per-set ranks, 0 the next
// victim, NumVias - 1 the newest. During fill-up and after invalidations ranks can repeat, so
// this is not a textbook LRU list.
//
// Records are numbered way by way (way w of set s is record w x 2^Ind + s); inside, a set's ways
// are stored side by side so that a lookup reads one run of memory.
//
// With sub-blocks each way of a set holds one line of sub-block records (record w x 2^Ind +
// s x 2^D + k); the level keeps that line as one tag and valid/dirty masks (SubBloques.h), and
// its rank, which belongs to the whole line.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "levels/AzarNivel.h"
#include "levels/Geometria.h"
#include "levels/LineasAcc.h"
#include "levels/Nivel.h"
#include "levels/RegistroLinea.h"
#include "levels/SubBloques.h"

namespace vl {

struct Pieza;
struct PiezaSub;

class PorVias final : public Nivel {
  public:
    PorVias() = default;

    void Configurate() override;
    void DorvalaAcceso(std::uint32_t dir, std::int32_t lngTam, char tipo,
                       bool blnInc = true) override;
    void CalculaAccesosMedios() override;
    std::unique_ptr<Nivel> Clonar() const override;

    // The generator of random replacement; Configurate takes a new one from the application's
    // source when none was given.
    void FijaAleatorio(std::unique_ptr<Aleatorio> a) { azar_ = std::move(a); }

    // DorvalaAcceso, inline: most accesses are one piece inside one line, and most of those are
    // reads or copy-back writes that hit; they are settled here, as AccesoEn would settle them,
    // without building the piece. Other pieces of one go to AccesoEn with the way found, the rest
    // to the splitter. A run calls it straight for a set-associative first level.
    void Dorvala(std::uint32_t dir, std::int32_t lngTam, char tipo, bool blnInc = true) {
        const Geometria& g = geo_;
        const std::uint32_t u = dir & g.MascaraDesp;
        const auto tam = static_cast<std::uint32_t>(lngTam);
        if (tam - 1u < g.MaxUnaPieza && u + tam <= static_cast<std::uint32_t>(g.L)) {
            const std::uint32_t set = g.Indice(dir);
            const int via = BuscaUsada(set, g.Etiqueta(dir));
            const bool lectura = tipo == 'I' || tipo == 'R';
            if (via >= 0 && (lectura ? !prebEnAcierto_ : tipo == 'W' && g.CopyBack)) {
                const std::size_t base = std::size_t{set} * static_cast<std::size_t>(vias_);
                if (lectura) {
                    ++(tipo == 'I' ? Cuentas.mNumInst : Cuentas.mNumLect);
                } else {
                    ++Cuentas.mNumEscr;
                    tabla_[base + static_cast<std::size_t>(via)].Modificada = true;
                }
                if (geo_.LRU()) Usa(&orden_[base], via);
                return;
            }
            PiezaUnica(dir, lngTam, tipo, via);
            return;
        }
        DorvalaResto(dir, lngTam, tipo, blnInc);
    }

    // What tests and the copy read, by record number.
    const Geometria& Geo() const { return geo_; }
    RegistroLinea Linea(std::int32_t r) const;
    int Orden(std::int32_t r) const;
    const LineasAcc& Lineas() const { return lineas_; }

    // The order upkeep of one set, on the ranks of its ways (way 0 first). Use: the line of rank
    // p becomes the newest and the newer ones move one step towards 0. Invalidation: the line of
    // rank p becomes the next victim and the older ones move one step away from 0. In both only
    // the first way holding rank p moves to the end.
    static void OrdenUso(std::uint8_t* ordenes, int vias, int p);
    static void OrdenInvalidacion(std::uint8_t* ordenes, int vias, int p);

  private:
    std::size_t Interno(std::uint32_t r) const {
        return (std::size_t{r & geo_.MascaraInd} << geo_.NumBitsVias) + (r >> geo_.Ind);
    }
    std::size_t InternoSub(std::uint32_t r) const;
    std::uint32_t Registro(std::uint32_t set, int via) const {
        return (static_cast<std::uint32_t>(via) << geo_.Ind) | set;
    }
    // OrdenUso of way `via` of the set whose ranks start at o. The newest line (rank vias - 1, the
    // highest a rank can be) keeps every rank as it is.
    void Usa(std::uint8_t* o, int via) const {
        if (o[via] != vias_ - 1) OrdenUso(o, vias_, o[via]);
    }
    // The way of set `set` that holds tag t, or -1. Every way is compared, without a branch on
    // which one matches (that varies from access to access); the first matching way wins.
    int Busca(std::uint32_t set, std::uint32_t t) const {
#if defined(__SSE2__)
        if (vias_ >= 2 && vias_ <= 32) {
            // Two records per load: each lane pair is (tag, valid flag) and must equal (t, 1).
            static_assert(sizeof(RegistroLinea) == 8 && offsetof(RegistroLinea, Valida) == 4);
            const RegistroLinea* s = &tabla_[std::size_t{set} * static_cast<std::size_t>(vias_)];
            const __m128i mascara = _mm_set_epi32(0xFF, -1, 0xFF, -1);
            const __m128i clave = _mm_set_epi32(1, static_cast<int>(t), 1, static_cast<int>(t));
            std::uint64_t m = 0;
            for (int w = 0; w < vias_; w += 2) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + w));
                const __m128i igual = _mm_cmpeq_epi32(_mm_and_si128(v, mascara), clave);
                m |= std::uint64_t{static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(igual)))}
                     << (2 * w);
            }
            m &= m >> 1;  // bit 2w: both lanes of way w matched
            m &= 0x5555555555555555u;
            return m != 0 ? std::countr_zero(m) / 2 : -1;
        }
#endif
        return BuscaLarga(set, t);
    }
    int BuscaLarga(std::uint32_t set, std::uint32_t t) const;
    // Busca, trying first the way last hit or filled in the set. A tag is valid in at most one way
    // of its set (a line is filled only when its tag is missing), so that way answers alone when
    // it holds the tag.
    int BuscaUsada(std::uint32_t set, std::uint32_t t) {
        const std::size_t base = std::size_t{set} * static_cast<std::size_t>(vias_);
        const int u = ultima_[set];
        if (tabla_[base + static_cast<std::size_t>(u)].Tiene(t)) return u;
        const int via = Busca(set, t);
        if (via >= 0) ultima_[set] = static_cast<std::uint8_t>(via);
        return via;
    }
    // The way that receives a line: the first of rank 0, or a random one; it joins Lineas.
    int EligeVictima(std::uint32_t set);
    void Llena(std::uint32_t set, int via, std::uint32_t etiq, bool modificada);
    void EscribeVictima(std::uint32_t set, int via);
    void Acceso(const Pieza& p, char tipo);
    // Acceso of a piece whose way `via` (or -1) was looked up already.
    void AccesoEn(const Pieza& p, char tipo, int via);
    // An access of one piece, its way looked up already.
    void PiezaUnica(std::uint32_t dir, std::int32_t lngTam, char tipo, int via);
    // The splitter's way, for the accesses of more than one piece.
    void DorvalaResto(std::uint32_t dir, std::int32_t lngTam, char tipo, bool blnInc);
    void Prebusqueda(std::uint32_t dir, char tipo);

    // Sub-block mode. A set's lines are lineasSub_[set x vias + w], their ranks in orden_.
    void AccesoSub(const PiezaSub& p, char tipo);
    void PrebusquedaSub(std::uint32_t dir, char tipo);
    // The way whose line holds (some sub-block of) tag t, or -1.
    int BuscaLineaSub(std::uint32_t set, std::uint32_t t) const;
    // The way of rank 0, or a random one.
    int EligeViaOrden(std::uint32_t set);
    // Empties way `via` of the set of any tag but t, writing its dirty sub-blocks back in runs
    // under CopyBack.
    void DesalojaLineaSub(std::uint32_t set, int via, std::uint32_t t);
    void EscribeTramos(std::uint32_t set, int via, std::uint64_t modificados, bool finDeEjecucion);
    void AnadeLineas(std::uint32_t set, int via, int j, int k);
    void OrdenUsoSub(std::uint32_t set, int via);

    Geometria geo_;
    int vias_ = 1;
    bool prebEnAcierto_ = false;        // reads and fetches that hit also prefetch
    std::vector<RegistroLinea> tabla_;  // set-major: set s, way w at s x vias + w
    std::vector<std::uint8_t> orden_;   // the same layout
    std::vector<std::uint8_t> ultima_;  // without sub-blocks: per set, the way last hit or filled
    std::vector<LineaSub> lineasSub_;   // with sub-blocks: the same layout, one per line
    bool sub_ = false;
    int difSub_ = 0;  // bits of the sub-block number
    LineasAcc lineas_;
    AzarNivel azar_;
};

}  // namespace vl
