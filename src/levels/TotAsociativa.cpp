/*
 * Simulates a fully associative cache level, where a line may sit in any record, so lookups go
 * through a hash index from tag to record instead of comparing every way. Accesses are split into
 * pieces; each piece is looked up, counted, and on a miss given a victim, with reads and writes
 * passed to the next level as the write rules ask. The replacement order is a doubly linked list
 * in two arrays, next victim first and newest last. Index, table and list must change together: a
 * tag is indexed exactly while its record or group is valid. With sub-blocks, groups of records
 * replace single records as the unit of lookup and replacement. Configurate must run before any
 * access, and CalculaAccesosMedios closes the run.
 */
#include "levels/TotAsociativa.h"

#include <cmath>

#include "levels/Cuenta.h"
#include "levels/Divisor.h"
#include "levels/PasoNivel.h"
#include "levels/ReglasEscritura.h"
#include "levels/SubBloques.h"
#include "platform/Error.h"

namespace vl {

// ---- tag index ---------------------------------------------------------------------------

void IndiceEtiquetas::Dimensiona(std::size_t registros) {
    // The table size is a power of two, at least 16 and at least twice the records, so it is never
    // more than half full and every probe meets an empty entry. For 100 records n grows 16, 32,
    // 64, 128, 256, which leaves bits at 8 and desp_ at 24.
    std::size_t n = 16;
    int bits = 4;
    while (n < 2 * registros) {
        n <<= 1;
        ++bits;
    }
    // This also empties the index, so a level that is configured again keeps no old tags.
    e_.assign(n, Entrada{});
    mascara_ = n - 1;
    desp_ = 32 - bits;
}

// Linear probing from the tag's home slot, stopping at an empty entry or at the same tag. A tag
// that is already indexed is pointed at the new record rather than entered twice.
void IndiceEtiquetas::Pon(std::uint32_t t, std::int32_t registro) {
    std::size_t i = Hueco(t);
    while (e_[i].registro >= 0 && e_[i].etiqueta != t) i = (i + 1) & mascara_;
    e_[i] = {t, registro};
}

// Backward-shift deletion keeps every probe run unbroken without tombstones.
void IndiceEtiquetas::Quita(std::uint32_t t) {
    std::size_t i = Hueco(t);
    while (true) {
        // An empty entry ends the probe run, so the tag is not indexed and nothing changes.
        if (e_[i].registro < 0) return;
        if (e_[i].etiqueta == t) break;
        i = (i + 1) & mascara_;
    }
    std::size_t j = i;
    while (true) {
        j = (j + 1) & mascara_;
        if (e_[j].registro < 0) break;
        const std::size_t h = Hueco(e_[j].etiqueta);
        // Move e_[j] into the hole at i unless its home lies cyclically in (i, j].
        const bool enMedio = i <= j ? (i < h && h <= j) : (i < h || h <= j);
        // With mascara_ 15, a hole at 15 and j at 1, an entry whose home is 0 stays, because
        // probing from 0 never crosses the hole. One whose home is 15 must move, or a lookup would
        // stop at the hole and miss it. After a move the hole is where the entry was, and the scan
        // goes on from there.
        if (!enMedio) {
            e_[i] = e_[j];
            i = j;
        }
    }
    e_[i] = Entrada{};
}

// ---- level -------------------------------------------------------------------------------

void TotAsociativa::Configurate() {
    // The geometry needs the parent's word size, so the level must be attached to a parent first.
    if (!Padre()) throw Error(err::VariableObjetoNoEstablecida);
    geo_ = CalculaGeometria(Props, Padre()->BitsPal());
    sub_ = Props.TamSub != 0;
    if (sub_) {
        bitsLinea_ = BitsSubBloques(geo_);
        // Line tags are record tags shifted by bitsLinea_, so the geometry has to agree on the
        // number of sub-block bits.
        if (geo_.BitsLinea != bitsLinea_) throw Error(err::ArgumentoNoValido);
    }
    Props.Tam = geo_.Tam;
    Props.Ind = geo_.Ind;
    Props.Et = geo_.Et;
    // Records, or groups of records with sub-blocks.
    const auto n = (static_cast<std::size_t>(geo_.Tam) + 1) >> bitsLinea_;
    // Tam is the highest record number, not the count. With Tam 255 and 8 sub-blocks per line
    // (bitsLinea_ 3), n is 256 >> 3 = 32 groups. Only one of the two tables is filled; the other
    // stays empty.
    if (sub_) {
        tabla_.clear();
        grupos_.assign(n, LineaSub{});
    } else {
        grupos_.clear();
        tabla_.assign(n, RegistroLinea{});
    }
    indice_.Dimensiona(n);
    lineas_.Dimensiona(geo_.Tam);
    // The initial order: record (group) 0 is the first victim, then record 1, and so on.
    ant_.assign(n, -1);
    // In both arrays -1 means no neighbour. Without a kept order the list stays empty and primero_
    // is -1, so nothing may relink records then.
    sig_.assign(n, -1);
    primero_ = ultimo_ = -1;
    if (geo_.ConOrden()) {
        for (std::size_t i = 0; i < n; ++i) {
            ant_[i] = static_cast<std::int32_t>(i) - 1;
            sig_[i] = i + 1 < n ? static_cast<std::int32_t>(i) + 1 : -1;
        }
        primero_ = 0;
        ultimo_ = static_cast<std::int32_t>(n) - 1;
    }
    azar_.Prepara(geo_.Sustitucion);
}

// With sub-blocks the record is rebuilt from its group's masks. With bitsLinea_ 2, record 13 is
// sub-block 1 of group 3, and a line tag of 5 gives it the record tag 5 << 2 | 1 = 21.
RegistroLinea TotAsociativa::Linea(std::int32_t r) const {
    if (!sub_) return tabla_[static_cast<std::size_t>(r)];
    const auto n = static_cast<std::uint32_t>(r);
    const LineaSub& l = grupos_[n >> bitsLinea_];
    const std::uint32_t j = n & ((1u << bitsLinea_) - 1u);
    return RegistroDeSubBloque(l, j, l.Etiqueta << bitsLinea_ | j);
}

// The rank is found by walking the list from the next victim, so it costs time in proportion to
// the rank. Records of one group share a rank, and a level without an order answers 0.
std::int32_t TotAsociativa::Orden(std::int32_t r) const {
    if (sub_) r >>= bitsLinea_;
    std::int32_t k = 0;
    for (std::int32_t x = primero_; x >= 0; x = sig_[static_cast<std::size_t>(x)], ++k)
        if (x == r) return k;
    return 0;
}

// Takes r out of the list by joining its neighbours, or by moving an end of the list when r was
// there. The links of r itself are left stale, so the caller must set both at once.
void TotAsociativa::Desengancha(std::int32_t r) {
    const auto i = static_cast<std::size_t>(r);
    if (ant_[i] >= 0)
        sig_[static_cast<std::size_t>(ant_[i])] = sig_[i];
    else
        primero_ = sig_[i];
    if (sig_[i] >= 0)
        ant_[static_cast<std::size_t>(sig_[i])] = ant_[i];
    else
        ultimo_ = ant_[i];
}

void TotAsociativa::AlFinal(std::int32_t r) {
    // Besides saving work, this covers a list of one record: unlinking it would leave ultimo_ at
    // -1, which is then used as an index.
    if (r == ultimo_) return;
    Desengancha(r);
    const auto i = static_cast<std::size_t>(r);
    ant_[i] = ultimo_;
    sig_[i] = -1;
    sig_[static_cast<std::size_t>(ultimo_)] = r;
    ultimo_ = r;
}

// Makes r the next victim. Invalidations use it so that the freed record is refilled before any
// valid line is replaced. The early return protects a list of one record, as in AlFinal.
void TotAsociativa::AlPrincipio(std::int32_t r) {
    if (r == primero_) return;
    Desengancha(r);
    const auto i = static_cast<std::size_t>(r);
    sig_[i] = primero_;
    ant_[i] = -1;
    ant_[static_cast<std::size_t>(primero_)] = r;
    primero_ = r;
}

// Only names the victim; the list does not change until Llena moves the record to the end.
std::int32_t TotAsociativa::EligeLinea() {
    if (geo_.ConOrden()) return primero_;
    // Every record can be drawn, the last one included.
    const double u = azar_->Siguiente();
    // With Tam 255, a draw of 0.5 gives floor(0.5 x 256) = 128 and 0.999 gives 255. The limit
    // below keeps a draw of 1 inside the table.
    auto e = static_cast<std::int32_t>(std::floor(u * (static_cast<double>(geo_.Tam) + 1)));
    if (e > geo_.Tam) e = geo_.Tam;
    return e;
}

void TotAsociativa::Llena(std::int32_t v, std::uint32_t etiq, bool modificada) {
    RegistroLinea& r = tabla_[static_cast<std::size_t>(v)];
    // The old tag must leave the index before it is overwritten. An invalid record has no entry of
    // its own, and removing its tag 0 could drop the entry of another record that really holds tag
    // 0.
    if (r.Valida) indice_.Quita(r.Etiqueta);
    r.Llena(etiq, modificada);
    indice_.Pon(etiq, v);
    // A fill renews the record under any kept order, while a hit does so only under LRU.
    if (geo_.ConOrden()) AlFinal(v);
}

// Must run before Llena, since the address to write is rebuilt from the tag still in the record.
// The dirty flag is left for Llena to replace.
void TotAsociativa::EscribeVictima(std::int32_t v) {
    const RegistroLinea& r = tabla_[static_cast<std::size_t>(v)];
    Suma(Cuentas.mNPEscritas, geo_.L);
    LLamaSigNivel(*this, geo_, geo_.Direccion(r.Etiqueta, 0), 'W', geo_.L, true);
}

void TotAsociativa::DorvalaAcceso(std::uint32_t dir, std::int32_t lngTam, char tipo,
                                  bool /*blnInc*/) {
    // The splitters are tried from the simplest case to the general one; a false result means the
    // access was not handled and the next one takes it.
    auto acceso = [this, tipo](const Pieza& p) { Acceso(p, tipo); };
    if (UnaPieza(geo_, dir, lngTam, acceso)) return;
    if (sub_)
        DivideAccesoSub(Cuentas, geo_, true, dir, lngTam, tipo,
                        [this, tipo](const PiezaSub& p) { AccesoSub(p, tipo); });
    else if (!DosPiezas(Cuentas, geo_, dir, lngTam, tipo, acceso))
        DivideAcceso(Cuentas, geo_, dir, lngTam, tipo, acceso);
}

void TotAsociativa::Acceso(const Pieza& p, char tipo) {
    const Geometria& g = geo_;
    const bool lru = geo_.LRU();
    CuentaAcceso(Cuentas, tipo);
    const std::int32_t h = indice_.Busca(p.etiq);
    const bool acierto = h >= 0;
    if (acierto) {
        RegistroLinea& r = tabla_[static_cast<std::size_t>(h)];
        switch (tipo) {
            case 'V':
                // The dirty data is dropped without a write.
                indice_.Quita(r.Etiqueta);
                // The index entry goes first because it is found by the tag cleared here.
                r.Valida = false;
                r.Modificada = false;
                r.Etiqueta = 0;
                r.ConEtiqueta = false;
                if (lru) AlPrincipio(h);
                LLamaSigNivel(*this, g, p.dir, 'V', p.tam, false);
                break;
            case 'C':
                // The copy has to be the left operand, since it does the write and must happen
                // under every policy. Only a line that was dirty becomes the newest; a clean one
                // keeps its place.
                if (CopiaLineaModificada(*this, g, p.dir, r.Modificada) && lru) AlFinal(h);
                LLamaSigNivel(*this, g, p.dir, 'C', p.tam, false);
                break;
            case 'W':
                // Set under write-through too. No victim is written back there, as each write-back
                // also tests CopyBack, but the flag still decides whether a later 'C' renews the
                // line.
                r.Modificada = true;
                EscrituraAcertada(*this, g, p.dir, p.tam);
                if (lru) AlFinal(h);
                break;
            default:
                if (lru) AlFinal(h);
                break;
        }
        lineas_.AnadeLinea(static_cast<std::uint32_t>(h));
    } else {
        if (tipo == 'V' || tipo == 'C') {
            LLamaSigNivel(*this, g, p.dir, tipo, p.tam, false);
            return;  // no miss, no victim, no prefetch
        }
        CuentaFallo(Cuentas, tipo);
        const std::int32_t v = EligeLinea();  // drawn even for a write that will not allocate
        lineas_.AnadeLinea(static_cast<std::uint32_t>(v));
        const RegistroLinea& rv = tabla_[static_cast<std::size_t>(v)];
        if (tipo == 'W') {
            // Without allocation the chosen record keeps its line and its place in the order,
            // though it has already been added to lineas_.
            if (!g.WriteAllocate) {
                PasaEscritura(*this, g, p.dir, p.tam);
            } else {
                // Here the old line is written back before the new one is fetched.
                if (g.CopyBack && rv.Valida && rv.Modificada) EscribeVictima(v);
                if (TraeLineaAlEscribir<ReglaPiezaSola::Interior>(g, p)) TraeLinea(*this, g, p.dir);
                // Under write-through the write follows the fetch of its line, so the next level
                // sees the read first.
                if (!g.CopyBack) PasaEscritura(*this, g, p.dir, p.tam);
                Llena(v, p.etiq, true);
            }
        } else {
            // Reads, fetches, misc and any other letter fill a line alike.
            if (g.CopyBack && rv.Valida && rv.Modificada) EscribeVictima(v);
            Suma(Cuentas.mNPLeidas, g.L);
            // The next level receives the original letter, whereas the fetch for a write goes down
            // as 'R'.
            LLamaSigNivel(*this, g, p.dir, tipo, g.L, true);
            Llena(v, p.etiq, false);
        }
    }
    if (g.Prebusca(tipo, acierto)) Prebusqueda(p.dir, tipo);
}

// Fetches the one line ProfPreb lines after the accessed one; unlike a miss, the fetch goes
// before the write-back of the line it replaces.
void TotAsociativa::Prebusqueda(std::uint32_t dir, char tipo) {
    const Geometria& g = geo_;
    const std::uint32_t a = g.DireccionPrebusqueda(dir);
    const std::uint32_t t = g.Etiqueta(a);
    const std::int32_t h = indice_.Busca(t);
    // A line already present is not fetched again, but under LRU the prefetch counts as a use of
    // it.
    if (h >= 0) {
        if (geo_.LRU()) AlFinal(h);
        return;
    }
    const std::int32_t v = EligeLinea();
    // The record joins the touched ones, but a prefetch adds neither an access nor a miss to the
    // counts.
    lineas_.AnadeLinea(static_cast<std::uint32_t>(v));
    LLamaSigNivel(*this, g, a, tipo, g.L, true);
    const RegistroLinea& rv = tabla_[static_cast<std::size_t>(v)];
    if (rv.Valida && rv.Modificada && g.CopyBack) EscribeVictima(v);
    Suma(Cuentas.mNPLeidas, g.L);
    Llena(v, t, false);
}

void TotAsociativa::CalculaAccesosMedios() {
    const Geometria& g = geo_;
    if (g.CopyBack && sub_) {
        // One write per run of dirty sub-blocks, group by group in record order.
        for (std::size_t i = 0; i < grupos_.size(); ++i)
            EscribeTramos(static_cast<std::int32_t>(i), grupos_[i].Modificados, true);
    } else if (g.CopyBack) {
        // Lines still dirty at the end are written as if evicted, and counted in mEscrituras as
        // well. The dirty flags stay set, so a second call would send and count the same writes
        // again.
        for (std::size_t r = 0; r < tabla_.size(); ++r) {
            const RegistroLinea& x = tabla_[r];
            if (x.Valida && x.Modificada) {
                LLamaSigNivel(*this, g, g.Direccion(x.Etiqueta, 0), 'W', g.L, false);
                Suma(Cuentas.mNPEscritas, g.L);
                Suma(Cuentas.mEscrituras, g.L);
            }
        }
    }
    // Distinct records touched during the run, next to the total number of records.
    Cuentas.mLinAcc = static_cast<std::uint64_t>(lineas_.NumeroLineas());
    Cuentas.mNumLin = static_cast<std::uint64_t>(geo_.Tam) + 1;
}

std::unique_ptr<Nivel> TotAsociativa::Clonar() const { return CopiaDe(*this); }

// ---- sub-blocks ------------------------------------------------------------------------------

std::int32_t TotAsociativa::EligeGrupo(std::uint32_t linea) {
    const std::int32_t h = indice_.Busca(linea);
    // A line that is present in part keeps its group, whatever the policy, so no line is ever
    // spread over two groups. No random number is drawn in that case.
    if (h >= 0) return h;
    if (geo_.ConOrden()) return primero_;
    // Every record can be drawn; the victim is the group of the record drawn.
    const double u = azar_->Siguiente();
    auto e = static_cast<std::int32_t>(std::floor(u * (static_cast<double>(geo_.Tam) + 1)));
    if (e > geo_.Tam) e = geo_.Tam;
    // With Tam 255 and bitsLinea_ 3, a draw of 0.5 picks record 128 and so group 16.
    return e >> bitsLinea_;
}

void TotAsociativa::EscribeTramos(std::int32_t grupo, std::uint64_t modificados,
                                  bool finDeEjecucion) {
    const Geometria& g = geo_;
    // The address comes from the tag still stored in the group, so this must run before LlenaGrupo
    // puts a new one there. The dirty mask is a parameter because callers may have cleared the
    // group's own.
    const std::uint32_t linea = grupos_[static_cast<std::size_t>(grupo)].Etiqueta;
    EscribeTramosSub(*this, g, modificados, finDeEjecucion, [&](int i) {
        return g.Direccion(linea << bitsLinea_ | static_cast<std::uint32_t>(i), 0);
    });
}

void TotAsociativa::DesalojaGrupo(std::int32_t grupo, std::uint32_t linea) {
    LineaSub& l = grupos_[static_cast<std::size_t>(grupo)];
    // An empty group, or one that already holds this line, is left alone, so callers need not tell
    // a new group from a reused one.
    if (l.Validos == 0 || l.Etiqueta == linea) return;
    // Saved because the masks are cleared before the write-back; the tag is kept for
    // EscribeTramos.
    const std::uint64_t modificados = l.Modificados;
    indice_.Quita(l.Etiqueta);
    l.Validos = 0;
    l.Modificados = 0;
    if (geo_.CopyBack) EscribeTramos(grupo, modificados, false);
}

// Fills the touched sub-blocks of the group (already emptied of other lines); the group becomes
// the newest.
void TotAsociativa::LlenaGrupo(std::int32_t grupo, std::uint32_t linea, std::uint64_t tocados,
                               bool modificada) {
    LineaSub& l = grupos_[static_cast<std::size_t>(grupo)];
    // Tested before the masks change: an empty group is not in the index, while one with valid
    // sub-blocks is already there under this same line.
    if (l.Validos == 0) indice_.Pon(linea, grupo);
    l.Etiqueta = linea;
    l.Validos |= tocados;
    // Only the touched bits change. With Modificados 0110 and tocados 0011, a dirty fill gives
    // 0111 and a clean one 0100.
    if (modificada)
        l.Modificados |= tocados;
    else
        l.Modificados &= ~tocados;
    // The touched sub-blocks are counted as single records: group 3 with bitsLinea_ 2 and tocados
    // 0011 adds records 12 and 13.
    const std::uint32_t base = static_cast<std::uint32_t>(grupo) << bitsLinea_;
    PorTramos(tocados, [&](int i, int n) {
        for (int x = i; x < i + n; ++x) lineas_.AnadeLinea(base + static_cast<std::uint32_t>(x));
    });
    if (geo_.ConOrden()) AlFinal(grupo);
}

void TotAsociativa::TrataVCSub(char tipo, std::uint32_t dir, std::int16_t tam) {
    const Geometria& g = geo_;
    // Both orders act on the whole line, so the sub-block bits of the tag are dropped before the
    // lookup.
    const std::uint32_t linea = g.Etiqueta(dir) >> bitsLinea_;
    const std::int32_t h = indice_.Busca(linea);
    if (tipo == 'V') {
        if (h >= 0) {
            // Every sub-block of the line is dropped, dirty data without a write.
            LineaSub& l = grupos_[static_cast<std::size_t>(h)];
            indice_.Quita(linea);
            l.Validos = l.Modificados = 0;
            if (geo_.LRU()) AlPrincipio(h);
        }
        LLamaSigNivel(*this, g, dir, 'V', tam, false);
        return;
    }
    if (h >= 0) {
        LineaSub& l = grupos_[static_cast<std::size_t>(h)];
        const std::uint64_t modificados = l.Modificados;
        // Cleared under write-through too, where nothing is written and the order stays as it was.
        l.Modificados = 0;
        if (g.CopyBack && modificados != 0) {
            EscribeTramos(h, modificados, false);
            if (geo_.LRU()) AlFinal(h);
        }
    }
    // The order goes down after the dirty runs, so the next level has received this level's data
    // by then, and it goes down whether or not the line was here.
    LLamaSigNivelSub(*this, g, dir, 'C', tam, false, true);
}

void TotAsociativa::AccesoSub(const PiezaSub& p, char tipo) {
    const Geometria& g = geo_;
    CuentaAcceso(Cuentas, tipo);
    // These are counted as accesses but never as misses, and they return before the prefetch.
    if (tipo == 'V' || tipo == 'C') {
        TrataVCSub(tipo, p.dir, p.tam);
        return;
    }
    const auto [linea, j, bit] = PosicionDeSub(p.etiq, bitsLinea_);
    const int k = p.bytesMas;
    const std::uint64_t tocados = MascaraSubBloques(j, k + 1);
    const std::int32_t S = g.TamSub;
    const std::int32_t bytes = S * (k + 1);
    const std::int32_t h = indice_.Busca(linea);
    // Every touched sub-block must be valid. If just one is missing the piece is a miss, and a
    // fetch asks for all of them.
    const bool acierto =
        h >= 0 && (grupos_[static_cast<std::size_t>(h)].Validos & tocados) == tocados;
    if (acierto) {
        if (tipo == 'W') {
            EscrituraAcertada(*this, g, p.dir, p.tam);
            grupos_[static_cast<std::size_t>(h)].Modificados |= tocados;
        }
        if (geo_.LRU()) AlFinal(h);
    } else {
        CuentaFallo(Cuentas, tipo);
        // Every kind but a write fetches first; the group is chosen after the fetch (a random
        // draw is taken for any kind).
        if (tipo != 'W') LLamaSigNivelSub(*this, g, p.dir & g.MascaraSub, tipo, bytes, false, true);
        const std::int32_t grupo = EligeGrupo(linea);
        switch (tipo) {
            case 'R':
            case 'I':
            case 'M':
                DesalojaGrupo(grupo, linea);
                Suma(Cuentas.mNPLeidas, bytes);
                LlenaGrupo(grupo, linea, tocados, false);
                break;
            case 'W': {
                const bool trae = TraeSubAlEscribir<ReglaPiezaSola::Interior>(g, p);
                if (!g.WriteAllocate) {
                    const bool presente = h >= 0;
                    // The line is here but not all the touched sub-blocks are; they become valid
                    // and dirty without a fetch. EligeGrupo returned the line's own group, so
                    // there is nothing to evict.
                    if (presente) LlenaGrupo(grupo, linea, tocados, true);
                    // Only copy-back with the line present keeps the write in this level.
                    if (!g.CopyBack || !presente) PasaEscritura(*this, g, p.dir, p.tam);
                } else if (g.CopyBack) {
                    // Here the fetch goes before the write-back of the line it replaces.
                    if (trae) TraeSubBloques(*this, g, p.dir, bytes);
                    DesalojaGrupo(grupo, linea);
                    LlenaGrupo(grupo, linea, tocados, true);
                } else {
                    // Evicting first sends nothing here, since DesalojaGrupo writes back only
                    // under copy-back; the next level sees the fetch and then the write.
                    DesalojaGrupo(grupo, linea);
                    LlenaGrupo(grupo, linea, tocados, true);
                    if (trae) TraeSubBloques(*this, g, p.dir, bytes);
                    PasaEscritura(*this, g, p.dir, p.tam);
                }
                break;
            }
            default:
                break;  // fetched; nothing evicted, filled or counted
        }
    }
    if (g.Prebusca(tipo, acierto)) PrebusquedaSub(p.dir, tipo);
}

// Fetches the one sub-block ProfPreb sub-blocks after the triggering address, into the group of
// its line (or a new group); the fetch goes before the write-back of the line it replaces.
void TotAsociativa::PrebusquedaSub(std::uint32_t dir, char tipo) {
    const Geometria& g = geo_;
    const std::int32_t S = g.TamSub;
    const std::uint32_t a = g.DireccionPrebusquedaSub(dir);
    const auto [linea, j, bit] = PosicionDeSub(g.Etiqueta(a), bitsLinea_);
    const std::int32_t h = indice_.Busca(linea);
    // One valid bit is enough here, as a prefetch covers a single sub-block.
    if (h >= 0 && (grupos_[static_cast<std::size_t>(h)].Validos & bit) != 0) {
        if (geo_.LRU()) AlFinal(h);
        return;
    }
    const std::int32_t grupo = EligeGrupo(linea);
    LLamaSigNivelSub(*this, g, a, tipo, S, true, true);
    DesalojaGrupo(grupo, linea);
    Suma(Cuentas.mNPLeidas, S);
    LlenaGrupo(grupo, linea, bit, false);
}

}  // namespace vl
