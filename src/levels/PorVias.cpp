/*
 * Simulates a set-associative cache level: finds an address among the ways of its set, counts the
 * access, updates ranks and masks, and passes misses, writes and copy-backs to the next level.
 * Accesses are cut into pieces; a piece goes through AccesoEn when whole lines are kept, or
 * through AccesoSub when lines are divided into sub-blocks. Both modes share one rank byte per
 * way, where rank 0 marks the next victim under an ordered policy. Configurate must run first
 * because it sizes the tables, and CalculaAccesosMedios closes the run by writing back what is
 * still dirty.
 */
#include "levels/PorVias.h"

#include <cmath>

#include "levels/Cuenta.h"
#include "levels/Divisor.h"
#include "levels/PasoNivel.h"
#include "levels/ReglasEscritura.h"
#include "levels/SubBloques.h"
#include "platform/Error.h"

namespace vl {

// Moves the way of rank p to the top rank and closes the gap it leaves: ranks above p drop by one,
// lower ones stay. With ranks 2,0,3,1 and p = 0 the result is 1,3,2,0, so the last way is the next
// victim. Ranks start all at 0, so p can match several ways; promovida lets just the first of them
// rise. From 0,0,0,0 the first use gives 3,0,0,0, and the second, of way 1, gives 2,3,0,0.
void PorVias::OrdenUso(std::uint8_t* ordenes, int vias, int p) {
    // Without a branch on the ranks, which vary from access to access.
    bool promovida = false;
    const auto ultima = static_cast<std::uint8_t>(vias - 1);
    for (int w = 0; w < vias; ++w) {
        const std::uint8_t o = ordenes[w];
        const bool esta = o == p && !promovida;
        // The comparison o > p yields 0 or 1, so subtracting it lowers exactly the ranks above p.
        ordenes[w] = esta ? ultima : static_cast<std::uint8_t>(o - (o > p));
        promovida = promovida || esta;
    }
}

// The reverse of OrdenUso: the way of rank p falls to 0 and the ranks below p rise by one to make
// room, while higher ranks stay. With ranks 2,0,3,1 and p = 2 the result is 0,1,3,2, so the
// invalidated way is the first to be replaced.
void PorVias::OrdenInvalidacion(std::uint8_t* ordenes, int vias, int p) {
    bool reiniciada = false;
    for (int w = 0; w < vias; ++w) {
        if (ordenes[w] < p) {
            ++ordenes[w];
        } else if (ordenes[w] == p && !reiniciada) {
            ordenes[w] = 0;
            reiniciada = true;
        }
    }
}

// Needs the driver link set beforehand, since the geometry depends on its word size. Besides
// filling the computed properties, it empties the tables, so cached contents and ranks start from
// zero.
void PorVias::Configurate() {
    if (!Padre()) throw Error(err::VariableObjetoNoEstablecida);
    geo_ = CalculaGeometria(Props, Padre()->BitsPal());
    prebEnAcierto_ = geo_.PrebuscaEnAcierto();
    sub_ = Props.TamSub != 0;
    if (sub_) difSub_ = BitsSubBloques(geo_);
    vias_ = 1 << geo_.NumBitsVias;
    // The number of ways computed from the geometry is a power of two, so a configured 3 can never
    // match and is rejected. The limit of 255 leaves 128 as the largest usable value; ranks and
    // way numbers are stored in bytes.
    if (Props.NumVias != vias_ || vias_ > 255) throw Error(err::ArgumentoNoValido);
    Props.Tam = geo_.Tam;
    Props.Ind = geo_.Ind;
    Props.Et = geo_.Et;
    Props.NumBitsVias = geo_.NumBitsVias;
    const auto registros = static_cast<std::size_t>(geo_.Tam) + 1;
    if (sub_) {
        tabla_.clear();
        ultima_.clear();
        // One entry per line, not per sub-block: 256 records with four sub-blocks a line (difSub_
        // 2) make 64 lines. Ranks follow the same count, because a line is replaced as a whole.
        lineasSub_.assign(registros >> difSub_, LineaSub{});
        orden_.assign(lineasSub_.size(), 0);
    } else {
        lineasSub_.clear();
        tabla_.assign(registros, RegistroLinea{});
        orden_.assign(registros, 0);
        ultima_.assign(registros >> geo_.NumBitsVias, 0);
    }
    lineas_.Dimensiona(geo_.Tam);
    azar_.Prepara(geo_.Sustitucion);
}

// With sub-blocks: where the line of record n is kept (the index field of a record is its set,
// then its sub-block number).
std::size_t PorVias::InternoSub(std::uint32_t n) const {
    // The bits from Ind upwards, the way, are kept, and the sub-block number is shifted out of the
    // index. With Ind 6 and difSub_ 2, record 70 is way 1, index 6: its set is 1, its sub-block 2,
    // and Interno receives 64 | 1 = 65.
    return Interno((n >> geo_.Ind << geo_.Ind) | ((n & geo_.MascaraInd) >> difSub_));
}

RegistroLinea PorVias::Linea(std::int32_t r) const {
    const auto n = static_cast<std::uint32_t>(r);
    if (!sub_) return tabla_[Interno(n)];
    const LineaSub& l = lineasSub_[InternoSub(n)];
    return RegistroDeSubBloque(l, n & ((1u << difSub_) - 1u), l.Etiqueta);
}

// With sub-blocks the records of one line all report the same rank, the rank of their line.
int PorVias::Orden(std::int32_t r) const {
    const auto n = static_cast<std::uint32_t>(r);
    return orden_[sub_ ? InternoSub(n) : Interno(n)];
}

void PorVias::DorvalaAcceso(std::uint32_t dir, std::int32_t lngTam, char tipo, bool blnInc) {
    Dorvala(dir, lngTam, tipo, blnInc);
}

// The caller has already done the lookup and hands over its result; a negative via means a miss,
// as AccesoEn expects.
[[gnu::noinline]] void PorVias::PiezaUnica(std::uint32_t dir, std::int32_t lngTam, char tipo,
                                           int via) {
    UnaPieza(geo_, dir, lngTam, [&](const Pieza& p) { AccesoEn(p, tipo, via); });
}

// Sub-block levels always come this way: their short way is closed (MaxUnaPieza 0).
[[gnu::noinline]] void PorVias::DorvalaResto(std::uint32_t dir, std::int32_t lngTam, char tipo,
                                             bool /*blnInc*/) {
    auto acceso = [this, tipo](const Pieza& p) { Acceso(p, tipo); };
    if (sub_)
        DivideAccesoSub(Cuentas, geo_, false, dir, lngTam, tipo,
                        [this, tipo](const PiezaSub& p) { AccesoSub(p, tipo); });
    else if (!DosPiezas(Cuentas, geo_, dir, lngTam, tipo, acceso))
        DivideAcceso(Cuentas, geo_, dir, lngTam, tipo, acceso);
}

[[gnu::noinline]] int PorVias::BuscaLarga(std::uint32_t set, std::uint32_t t) const {
    const RegistroLinea* s = &tabla_[std::size_t{set} * static_cast<std::size_t>(vias_)];
    for (int w = 0; w < vias_; ++w)
        if (s[w].Tiene(t)) return w;  // the first matching way wins
    return -1;
}

// Chooses the way to replace and marks its record as used, but leaves its contents alone: the
// caller still needs the old tag and dirty flag for the write-back.
int PorVias::EligeVictima(std::uint32_t set) {
    int via = 0;
    // If no way has rank 0, the search stops at the last way, so the result stays in range.
    if (geo_.ConOrden()) {
        // The first way of rank 0, whatever it holds: an empty way is not preferred.
        const std::uint8_t* o = &orden_[std::size_t{set} * static_cast<std::size_t>(vias_)];
        while (via < vias_ - 1 && o[via] != 0) ++via;
    } else {
        const float u = azar_->Siguiente();
        // Scales the draw to a way number: 0.6 with four ways gives 2.4, hence way 2. The clamp
        // below covers a draw of 1.0, which would otherwise give way 4 of 0..3.
        via = static_cast<int>(std::floor(static_cast<double>(u) * vias_));
        if (via >= vias_) via = vias_ - 1;
    }
    lineas_.AnadeLinea(Registro(set, via));
    return via;
}

// Overwrites the record and remembers the way as the last one filled in its set. Ranks move here
// under either ordered policy, whereas a hit moves them under LRU alone; that difference is what
// makes the other ordered policy FIFO.
void PorVias::Llena(std::uint32_t set, int via, std::uint32_t etiq, bool modificada) {
    const std::size_t base = std::size_t{set} * static_cast<std::size_t>(vias_);
    tabla_[base + static_cast<std::size_t>(via)].Llena(etiq, modificada);
    ultima_[set] = static_cast<std::uint8_t>(via);
    if (geo_.ConOrden()) Usa(&orden_[base], via);
}

// Rebuilds the address from the tag still in the record, so it must run before Llena replaces that
// tag. Callers test CopyBack and the dirty flag themselves.
void PorVias::EscribeVictima(std::uint32_t set, int via) {
    const RegistroLinea& v =
        tabla_[std::size_t{set} * static_cast<std::size_t>(vias_) + static_cast<std::size_t>(via)];
    Suma(Cuentas.mNPEscritas, geo_.L);
    LLamaSigNivel(*this, geo_, geo_.Direccion(v.Etiqueta, set), 'W', geo_.L, true);
}

void PorVias::Acceso(const Pieza& p, char tipo) { AccesoEn(p, tipo, BuscaUsada(p.indice, p.etiq)); }

// Settles one whole-line piece whose way is already known. A hit changes the record and perhaps
// the ranks; a miss picks a victim, exchanges data with the next level and fills the way.
// Prefetching comes last, once ranks and contents reflect this access.
void PorVias::AccesoEn(const Pieza& p, char tipo, int via) {
    const Geometria& g = geo_;
    const std::uint32_t set = p.indice;
    const std::size_t base = std::size_t{set} * static_cast<std::size_t>(vias_);
    CuentaAcceso(Cuentas, tipo);
    const bool acierto = via >= 0;
    if (acierto) {
        RegistroLinea& r = tabla_[base + static_cast<std::size_t>(via)];
        std::uint8_t* o = &orden_[base];
        const int orden = o[via];
        switch (tipo) {
            case 'W':
                // The flag is set under write-through too; that does no harm to the traffic
                // counts, because the write-backs of whole lines test CopyBack before they look at
                // it.
                r.Modificada = true;
                EscrituraAcertada(*this, g, p.dir, p.tam);
                if (geo_.LRU()) Usa(o, via);
                break;
            case 'C':
                // The copy call stands to the left of the && so that it runs under any replacement
                // policy; the way is promoted only if it returns true and the policy is LRU.
                if (CopiaLineaModificada(*this, g, p.dir, r.Modificada) && geo_.LRU()) Usa(o, via);
                LLamaSigNivel(*this, g, p.dir, 'C', p.tam, false);
                break;
            case 'V':
                // The dirty data is dropped without a write; the way becomes the next victim.
                r.Valida = false;
                r.Modificada = false;
                r.Etiqueta = 0;
                r.ConEtiqueta = false;
                // Uses the rank read before the switch.
                if (geo_.ConOrden()) OrdenInvalidacion(o, vias_, orden);
                LLamaSigNivel(*this, g, p.dir, 'V', p.tam, false);
                break;
            default:
                if (geo_.LRU()) Usa(o, via);
                break;
        }
    } else {
        // Invalidations and copy-backs concern the levels below as well, so they travel on even
        // when this level does not hold the line.
        if (tipo == 'V' || tipo == 'C') {
            LLamaSigNivel(*this, g, p.dir, tipo, p.tam, false);
            return;  // no miss, no victim, no prefetch
        }
        CuentaFallo(Cuentas, tipo);
        // Without allocation just the written bytes go down; no victim is chosen, and ranks and
        // records stay as they were.
        if (tipo == 'W' && !g.WriteAllocate) {
            PasaEscritura(*this, g, p.dir, p.tam);
        } else {
            const int v = EligeVictima(set);
            // A reference into the table, not a copy: until Llena runs it still shows the old
            // line, which the write-back test below relies on.
            const RegistroLinea& rv = tabla_[base + static_cast<std::size_t>(v)];
            switch (tipo) {
                case 'R':
                case 'I':
                case 'M':
                    // The fetch comes before the write-back of the line it replaces.
                    LLamaSigNivel(*this, g, p.dir, tipo, g.L, true);
                    if (g.CopyBack && rv.Valida && rv.Modificada) EscribeVictima(set, v);
                    Suma(Cuentas.mNPLeidas, g.L);
                    Llena(set, v, p.etiq, false);
                    break;
                case 'W': {
                    // The helper decides whether this write needs the rest of the line from below.
                    // As with reads, any such fetch precedes the write-back of the victim.
                    if (TraeLineaAlEscribir(g, p)) TraeLinea(*this, g, p.dir);
                    if (g.CopyBack) {
                        if (rv.Valida && rv.Modificada) EscribeVictima(set, v);
                    } else {
                        PasaEscritura(*this, g, p.dir, p.tam);
                    }
                    Llena(set, v, p.etiq, true);
                    break;
                }
                default:
                    break;  // the victim has joined Lineas; nothing else changes
            }
        }
    }
    if (g.Prebusca(tipo, acierto)) Prebusqueda(p.dir, tipo);
}

// Fetches the one line ProfPreb lines after the accessed one, in the set of the target address
// (the sets wrap while the tag takes the carry).
void PorVias::Prebusqueda(std::uint32_t dir, char tipo) {
    const Geometria& g = geo_;
    const std::uint32_t a = g.DireccionPrebusqueda(dir);
    const std::uint32_t t = g.Etiqueta(a);
    const std::uint32_t set = g.Indice(a);
    const std::size_t base = std::size_t{set} * static_cast<std::size_t>(vias_);
    const int via = Busca(set, t);
    // The line is already here: nothing is fetched, but under LRU the prefetch counts as a use.
    if (via >= 0) {
        if (geo_.LRU()) Usa(&orden_[base], via);
        return;
    }
    const int v = EligeVictima(set);
    LLamaSigNivel(*this, g, a, tipo, g.L, true);
    const RegistroLinea& rv = tabla_[base + static_cast<std::size_t>(v)];
    if (rv.Valida && rv.Modificada && g.CopyBack) EscribeVictima(set, v);
    Suma(Cuentas.mNPLeidas, g.L);
    Llena(set, v, t, false);
}

// Meant to run once per level, from the first level down: the writes sent here still change the
// next level's counters and used records, and the dirty flags are not cleared, so a second call
// would count the same bytes again.
void PorVias::CalculaAccesosMedios() {
    const Geometria& g = geo_;
    if (g.CopyBack && sub_) {
        // Records are visited way by way; one write per run of dirty sub-blocks of a line.
        const auto sets = static_cast<std::uint32_t>(lineasSub_.size()) >> geo_.NumBitsVias;
        for (int w = 0; w < vias_; ++w)
            for (std::uint32_t set = 0; set < sets; ++set)
                EscribeTramos(set, w,
                              lineasSub_[std::size_t{set} * static_cast<std::size_t>(vias_) +
                                         static_cast<std::size_t>(w)]
                                  .Modificados,
                              true);
    } else if (g.CopyBack) {
        for (std::uint32_t r = 0; r < tabla_.size(); ++r) {
            // r runs over record numbers, with the way in the high bits, while the table keeps the
            // ways of a set together. Interno translates, so the writes go down way by way, in the
            // same order as with sub-blocks.
            const RegistroLinea& x = tabla_[Interno(r)];
            if (x.Valida && x.Modificada) {
                LLamaSigNivel(*this, g, g.Direccion(x.Etiqueta, r & g.MascaraInd), 'W', g.L, false);
                Suma(Cuentas.mNPEscritas, g.L);
                Suma(Cuentas.mEscrituras, g.L);
            }
        }
    }
    Cuentas.mLinAcc = static_cast<std::uint64_t>(lineas_.NumeroLineas());
    Cuentas.mNumLin = static_cast<std::uint64_t>(geo_.Tam) + 1;
}

std::unique_ptr<Nivel> PorVias::Clonar() const { return CopiaDe(*this); }

// ---- sub-blocks ------------------------------------------------------------------------------

int PorVias::BuscaLineaSub(std::uint32_t set, std::uint32_t t) const {
    const LineaSub* s = &lineasSub_[std::size_t{set} * static_cast<std::size_t>(vias_)];
    for (int w = 0; w < vias_; ++w)
        if (s[w].Presente(t)) return w;
    return -1;
}

// Chooses like EligeVictima but marks nothing as used: the records to mark depend on the
// sub-blocks touched, which the callers pass to AnadeLineas.
int PorVias::EligeViaOrden(std::uint32_t set) {
    if (geo_.ConOrden()) {
        // The first way of rank 0, whatever it holds.
        const std::uint8_t* o = &orden_[std::size_t{set} * static_cast<std::size_t>(vias_)];
        int via = 0;
        while (via < vias_ - 1 && o[via] != 0) ++via;
        return via;
    }
    const float u = azar_->Siguiente();
    const int via = static_cast<int>(std::floor(static_cast<double>(u) * vias_));
    return via >= vias_ ? vias_ - 1 : via;
}

void PorVias::OrdenUsoSub(std::uint32_t set, int via) {
    const std::size_t base = std::size_t{set} * static_cast<std::size_t>(vias_);
    Usa(&orden_[base], via);
}

// Marks sub-blocks j to j + k as used, so k is the count minus one. With difSub_ 2, set 3, j = 1
// and k = 1, the records are those of index 13 and 14 in the given way.
void PorVias::AnadeLineas(std::uint32_t set, int via, int j, int k) {
    const std::uint32_t r = Registro(set << difSub_, via) + static_cast<std::uint32_t>(j);
    for (int i = 0; i <= k; ++i) lineas_.AnadeLinea(r + static_cast<std::uint32_t>(i));
}

// The dirty mask comes as an argument because DesalojaLineaSub has already cleared the one in the
// line; the tag must still be the old one. Mask 1011 in binary with 8-byte sub-blocks gives two
// writes: 16 bytes from sub-block 0 and 8 bytes from sub-block 3.
void PorVias::EscribeTramos(std::uint32_t set, int via, std::uint64_t modificados,
                            bool finDeEjecucion) {
    const Geometria& g = geo_;
    const std::uint32_t etiq = lineasSub_[std::size_t{set} * static_cast<std::size_t>(vias_) +
                                          static_cast<std::size_t>(via)]
                                   .Etiqueta;
    const std::uint32_t b = set << difSub_;
    EscribeTramosSub(*this, g, modificados, finDeEjecucion,
                     [&](int i) { return g.Direccion(etiq, b + static_cast<std::uint32_t>(i)); });
}

void PorVias::DesalojaLineaSub(std::uint32_t set, int via, std::uint32_t t) {
    LineaSub& l = lineasSub_[std::size_t{set} * static_cast<std::size_t>(vias_) +
                             static_cast<std::size_t>(via)];
    // An empty line has nothing to lose, and a line with the same tag is kept so that new
    // sub-blocks can join those already valid.
    if (l.Validos == 0 || l.Etiqueta == t) return;
    const std::uint64_t modificados = l.Modificados;
    // Only the masks are cleared; the tag stays in place for EscribeTramos to compute the
    // addresses.
    l.Validos = 0;
    l.Modificados = 0;
    if (geo_.CopyBack) EscribeTramos(set, via, modificados, false);
}

// The sub-block counterpart of AccesoEn. A line has one tag and one rank, but validity and
// dirtiness are bits, so a piece can find its line present and still miss.
void PorVias::AccesoSub(const PiezaSub& p, char tipo) {
    const Geometria& g = geo_;
    const bool lru = geo_.LRU();
    const bool conOrden = geo_.ConOrden();
    const PosicionSub pos = PosicionDeSub(p.indice, difSub_);  // named: the lambdas below use it
    const std::uint32_t set = pos.linea;
    const int j = pos.j;
    const int k = p.bytesMas;
    // One bit per touched sub-block: j = 1 with one more sub-block (k = 1) gives 0110 in binary,
    // and bytes is then twice the sub-block size.
    const std::uint64_t tocados = MascaraSubBloques(j, k + 1);
    const std::int32_t S = g.TamSub;
    const std::int32_t bytes = S * (k + 1);
    const std::size_t base = std::size_t{set} * static_cast<std::size_t>(vias_);
    CuentaAcceso(Cuentas, tipo);

    if (tipo == 'V' || tipo == 'C') {
        const int w = BuscaLineaSub(set, p.etiq);
        if (w >= 0) {
            LineaSub& l = lineasSub_[base + static_cast<std::size_t>(w)];
            const int orden = orden_[base + static_cast<std::size_t>(w)];
            if (tipo == 'V') {
                // Every sub-block of the line is dropped, dirty data without a write; the way
                // becomes the next victim.
                l.Validos = l.Modificados = 0;
                if (conOrden) OrdenInvalidacion(&orden_[base], vias_, orden);
            } else {
                // The mask is saved before it is cleared, since the write-back needs it. The line
                // stays valid, now without dirty sub-blocks, and it is promoted only if something
                // was written back.
                const std::uint64_t modificados = l.Modificados;
                l.Modificados = 0;
                if (g.CopyBack && modificados != 0) {
                    EscribeTramos(set, w, modificados, false);
                    if (lru) OrdenUso(&orden_[base], vias_, orden);
                }
            }
        }
        if (tipo == 'V')
            LLamaSigNivel(*this, g, p.dir, 'V', p.tam, false);
        else
            LLamaSigNivelSub(*this, g, p.dir, 'C', p.tam, false, true);
        return;
    }

    // The lookup finds the way whose record of the piece's first sub-block holds the tag.
    const std::uint64_t primero = std::uint64_t{1} << j;
    int w = -1;
    for (int x = 0; x < vias_; ++x) {
        const LineaSub& l = lineasSub_[base + static_cast<std::size_t>(x)];
        if (l.Etiqueta == p.etiq && (l.Validos & primero) != 0) {
            w = x;
            break;
        }
    }
    // A hit needs all the touched sub-blocks. With 0110 touched and only 0010 valid, the way is
    // found but the piece counts as one miss, and a read fetches both sub-blocks.
    const bool acierto =
        w >= 0 && (lineasSub_[base + static_cast<std::size_t>(w)].Validos & tocados) == tocados;
    if (acierto) {
        LineaSub& l = lineasSub_[base + static_cast<std::size_t>(w)];
        if (tipo == 'W') {
            l.Modificados |= primero;
            EscrituraAcertada(*this, g, p.dir, p.tam);
            l.Modificados |= tocados;
        }
        if (lru) Usa(&orden_[base], w);
    } else {
        CuentaFallo(Cuentas, tipo);
        // Allocation: the way that holds the line already, or a victim way emptied of its line.
        auto asigna = [&]() {
            int v = BuscaLineaSub(set, p.etiq);
            if (v < 0) v = EligeViaOrden(set);
            DesalojaLineaSub(set, v, p.etiq);
            AnadeLineas(set, v, j, k);
            return v;
        };
        auto llena = [&](int v, bool modificada) {
            LineaSub& l = lineasSub_[base + static_cast<std::size_t>(v)];
            l.Etiqueta = p.etiq;
            // Adds to the mask instead of replacing it: sub-blocks of the same line survive, and
            // those of another line were already cleared by DesalojaLineaSub.
            l.Validos |= tocados;
            if (modificada)
                l.Modificados |= tocados;
            else
                l.Modificados &= ~tocados;
            if (conOrden) OrdenUsoSub(set, v);
        };
        switch (tipo) {
            case 'R':
            case 'I':
            case 'M': {
                // The fetch of the touched sub-blocks comes before the write-back of the line
                // they replace.
                LLamaSigNivelSub(*this, g, p.dir & g.MascaraSub, tipo, bytes, false, true);
                const int v = asigna();
                Suma(Cuentas.mNPLeidas, bytes);
                llena(v, false);
                break;
            }
            case 'W': {
                if (!g.WriteAllocate) {
                    // A line present in a way takes the write there, without a fetch.
                    const int v = BuscaLineaSub(set, p.etiq);
                    if (v >= 0) {
                        AnadeLineas(set, v, j, k);
                        LineaSub& l = lineasSub_[base + static_cast<std::size_t>(v)];
                        l.Validos |= tocados;
                        l.Modificados |= tocados;
                        OrdenUsoSub(set, v);
                    }
                    // The write stays in this level only when the policy is CopyBack and the line
                    // was present; otherwise it is passed down.
                    if (!g.CopyBack || v < 0) PasaEscritura(*this, g, p.dir, p.tam);
                    break;
                }
                // The old line is written back before the fetch.
                const int v = asigna();
                // The helper decides whether the write needs its sub-blocks from below; if so, the
                // full touched sub-blocks are asked for, not just the written bytes.
                if (TraeSubAlEscribir(g, p)) TraeSubBloques(*this, g, p.dir, bytes);
                if (!g.CopyBack) PasaEscritura(*this, g, p.dir, p.tam);
                llena(v, true);
                break;
            }
            default:
                break;  // no allocation, no change
        }
    }
    if (g.Prebusca(tipo, acierto)) PrebusquedaSub(p.dir, tipo);
}

// Fetches the one sub-block ProfPreb sub-blocks after the piece's first one, in the set of the
// target address.
void PorVias::PrebusquedaSub(std::uint32_t dir, char tipo) {
    const Geometria& g = geo_;
    const std::int32_t S = g.TamSub;
    const std::uint32_t a = g.DireccionPrebusquedaSub(dir);
    const std::uint32_t t = g.Etiqueta(a);
    const auto [set, j, bit] = PosicionDeSub(g.Indice(a), difSub_);
    const std::size_t base = std::size_t{set} * static_cast<std::size_t>(vias_);
    // If the target sub-block is already valid there is nothing to fetch, and the prefetch at most
    // refreshes the rank under LRU.
    for (int w = 0; w < vias_; ++w) {
        const LineaSub& l = lineasSub_[base + static_cast<std::size_t>(w)];
        if (l.Etiqueta == t && (l.Validos & bit) != 0) {
            if (geo_.LRU()) OrdenUsoSub(set, w);
            return;
        }
    }
    // A way that holds the line takes the sub-block there; otherwise the victim way.
    int v = BuscaLineaSub(set, t);
    // Remembered because a line already present must not be evicted below; only a victim way is
    // emptied.
    const bool tenida = v >= 0;
    if (tenida) {
        AnadeLineas(set, v, j, 0);
        LineaSub& l = lineasSub_[base + static_cast<std::size_t>(v)];
        l.Validos |= bit;
        OrdenUsoSub(set, v);
    } else {
        v = EligeViaOrden(set);
    }
    AnadeLineas(set, v, j, 0);
    // The fetch goes down before the victim's dirty sub-blocks are written back, the same order as
    // in a read miss.
    LLamaSigNivelSub(*this, g, a, tipo, S, true, true);
    if (!tenida) DesalojaLineaSub(set, v, t);
    LineaSub& l = lineasSub_[base + static_cast<std::size_t>(v)];
    l.Etiqueta = t;
    l.Validos |= bit;
    l.Modificados &= ~bit;
    if (geo_.ConOrden()) OrdenUsoSub(set, v);
    Suma(Cuentas.mNPLeidas, S);
}

}  // namespace vl
