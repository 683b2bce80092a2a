/*
 * Simulates a level where an address can lie in just one record, the one its index bits name.
 * Configurate must come first, as it computes the geometry and sizes one of two tables: tabla_ for
 * whole lines, lineasSub_ for lines cut into sub-blocks. An access then arrives as one ready piece
 * in AccesoUnaPieza or is cut up by DivideLento; AccesoResto and AccesoSub settle the pieces, call
 * the next level and prefetch. At the end CalculaAccesosMedios writes out what is still dirty and
 * fills in the record counts.
 */
#include "levels/MapeadoDirecto.h"

#include "levels/Cuenta.h"
#include "levels/Divisor.h"
#include "levels/PasoNivel.h"
#include "levels/ReglasEscritura.h"
#include "levels/SubBloques.h"
#include "platform/Error.h"

namespace vl {

void MapeadoDirecto::Configurate() {
    // The word size comes from the parent, so the level must be attached before it is configured.
    if (!Padre()) throw Error(err::VariableObjetoNoEstablecida);
    geo_ = CalculaGeometria(Props, Padre()->BitsPal());
    sub_ = Props.TamSub != 0;
    if (sub_) difSub_ = BitsSubBloques(geo_);
    Props.Tam = geo_.Tam;
    Props.Ind = geo_.Ind;
    Props.Et = geo_.Et;
    prebEnAcierto_ = geo_.PrebuscaEnAcierto();
    // Tam is the last record number, hence the + 1. With 512 sub-block records and difSub_ 2,
    // lineasSub_ gets 512 >> 2 = 128 lines.
    const auto registros = static_cast<std::size_t>(geo_.Tam) + 1;
    if (sub_) {
        tabla_.clear();
        lineasSub_.assign(registros >> difSub_, LineaSub{});
    } else {
        lineasSub_.clear();
        tabla_.assign(registros, RegistroLinea{});
    }
    lineas_.Dimensiona(geo_.Tam);
}

RegistroLinea MapeadoDirecto::Linea(std::int32_t r) const {
    const auto n = static_cast<std::uint32_t>(r);
    if (!sub_) return tabla_[n];
    const LineaSub& l = lineasSub_[n >> difSub_];
    return RegistroDeSubBloque(l, n & ((1u << difSub_) - 1u), l.Etiqueta);
}

void MapeadoDirecto::DorvalaAcceso(std::uint32_t dir, std::int32_t lngTam, char tipo, bool blnInc) {
    Dorvala(dir, lngTam, tipo, blnInc);
}

// Takes an access that fits one piece and whose hit test is already done, and builds the piece
// AccesoResto expects. With 32-byte lines, 8 bytes at 0x1238 have u = 24 and fin = 32, so the
// piece reaches the end of the line but does not start it.
[[gnu::noinline]] void MapeadoDirecto::AccesoUnaPieza(std::uint32_t dir, std::int32_t lngTam,
                                                      char tipo, bool acierto) {
    const Geometria& g = geo_;
    const std::uint32_t u = dir & g.MascaraDesp;
    const auto fin = u + static_cast<std::uint32_t>(lngTam);
    AccesoResto(Pieza{dir, g.Etiqueta(dir), g.Indice(dir), static_cast<std::int16_t>(lngTam), 1,
                      fin == static_cast<std::uint32_t>(g.L), u == 0},
                tipo, acierto);
}

// Sub-block levels always come this way: their short way is closed (MaxUnaPieza 0).
[[gnu::noinline]] void MapeadoDirecto::DivideLento(std::uint32_t dir, std::int32_t lngTam,
                                                   char tipo, bool blnInc) {
    if (sub_) {
        DivideSub(dir, lngTam, tipo, blnInc);
        return;
    }
    const auto pieza = [this, tipo](const Pieza& p) {
        Acceso(p.etiq, p.indice, tipo, [&](bool acierto) { AccesoResto(p, tipo, acierto); });
    };
    // A true result means the access is settled; going on to the general splitter as well would
    // handle its pieces twice.
    if (DosPiezas(Cuentas, geo_, dir, lngTam, tipo, pieza)) return;
    DivideAcceso(Cuentas, geo_, dir, lngTam, tipo, pieza);
}

// Must run before Llena puts the new tag in the record: the address is rebuilt from the old tag,
// with the record number as index.
void MapeadoDirecto::EscribeVictima(std::uint32_t r) {
    const RegistroLinea& v = tabla_[r];
    Suma(Cuentas.mNPEscritas, geo_.L);
    LLamaSigNivel(*this, geo_, geo_.Direccion(v.Etiqueta, r), 'W', geo_.L, true);
}

[[gnu::noinline]] void MapeadoDirecto::AccesoResto(const Pieza& p, char tipo, bool acierto) {
    const Geometria& g = geo_;
    const std::uint32_t n = p.indice;
    RegistroLinea& r = tabla_[n];
    if (acierto) {
        switch (tipo) {
            case 'W':
                EscrituraAcertada(*this, g, p.dir, p.tam);
                // Set under write through too, which is why the write-backs test CopyBack as well
                // as this mark.
                r.Modificada = true;
                break;
            case 'V':
                // The dirty data is dropped without a write; the tag stays.
                r.Valida = false;
                r.Modificada = false;
                LLamaSigNivel(*this, g, p.dir, 'V', p.tam, false);
                break;
            case 'C':
                CopiaLineaModificada(*this, g, p.dir, r.Modificada);
                LLamaSigNivel(*this, g, p.dir, 'C', p.tam, false);
                break;
            default:
                break;
        }
    } else {
        CuentaFallo(Cuentas, tipo);
        switch (tipo) {
            case 'R':
            case 'I':
            case 'M':
                // The fetch comes before the write-back of the line it replaces.
                LLamaSigNivel(*this, g, p.dir, tipo, g.L, true);
                if (g.CopyBack && r.Valida && r.Modificada) EscribeVictima(n);
                Suma(Cuentas.mNPLeidas, g.L);
                r.Llena(p.etiq, false);
                break;
            case 'W': {
                if (!g.WriteAllocate) {
                    PasaEscritura(*this, g, p.dir, p.tam);
                    break;
                }
                const bool trae = TraeLineaAlEscribir(g, p);
                if (g.CopyBack) {
                    if (trae) TraeLinea(*this, g, p.dir);
                    // The victim goes out after the fetch, as for reads, but before Llena replaces
                    // its tag.
                    if (r.Valida && r.Modificada) EscribeVictima(n);
                    r.Llena(p.etiq, true);
                } else {
                    r.Llena(p.etiq, true);  // written through: the old line is never written back
                    if (trae) TraeLinea(*this, g, p.dir);
                    PasaEscritura(*this, g, p.dir, p.tam);
                }
                break;
            }
            case 'V':
            case 'C':
                LLamaSigNivel(*this, g, p.dir, tipo, p.tam, false);
                break;
            default:
                break;
        }
    }
    // Comes last, since the target may share the record just filled: in a table of 128 lines, 128
    // lines on has the same index and the next tag.
    if (g.Prebusca(tipo, acierto)) Prebusqueda(p.dir, tipo);
}

// Fetches the one line ProfPreb lines after the accessed one. The target is the line of the
// target address: its record wraps round the table while its tag takes the carry.
void MapeadoDirecto::Prebusqueda(std::uint32_t dir, char tipo) {
    const Geometria& g = geo_;
    // With 32-byte lines and 128 records, 0x1FE0 has tag 1 and index 127; one line on is 0x2000,
    // with tag 2 and index 0.
    const std::uint32_t a = g.DireccionPrebusqueda(dir);
    const std::uint32_t t = g.Etiqueta(a);
    const std::uint32_t m = g.Indice(a);
    RegistroLinea& r = tabla_[m];
    if (r.Tiene(t)) return;
    LLamaSigNivel(*this, g, a, tipo, g.L, true);
    if (r.Valida && r.Modificada && g.CopyBack) EscribeVictima(m);
    Suma(Cuentas.mNPLeidas, g.L);
    lineas_.AnadeLinea(m);
    r.Llena(t, false);
}

// Closes a run: under copy back the lines still dirty are written out and counted. Their marks in
// tabla_ stay set, so a second call would write them again.
void MapeadoDirecto::CalculaAccesosMedios() {
    const Geometria& g = geo_;
    // Validos needs no test for sub-blocks, since a modified sub-block is also valid: writes set
    // both masks together and emptying a line clears both.
    if (g.CopyBack && sub_) {
        // One write per run of dirty sub-blocks, line by line in record order.
        for (std::uint32_t i = 0; i < lineasSub_.size(); ++i)
            EscribeTramos(i, lineasSub_[i].Modificados, true);
    } else if (g.CopyBack) {
        for (std::uint32_t r = 0; r < tabla_.size(); ++r) {
            const RegistroLinea& x = tabla_[r];
            if (x.Valida && x.Modificada) {
                LLamaSigNivel(*this, g, g.Direccion(x.Etiqueta, r), 'W', g.L, false);
                Suma(Cuentas.mNPEscritas, g.L);
                Suma(Cuentas.mEscrituras, g.L);
            }
        }
    }
    Cuentas.mLinAcc = static_cast<std::uint64_t>(lineas_.NumeroLineas());
    Cuentas.mNumLin = static_cast<std::uint64_t>(geo_.Tam) + 1;
}

std::unique_ptr<Nivel> MapeadoDirecto::Clonar() const { return CopiaDe(*this); }

// ---- sub-blocks ------------------------------------------------------------------------------

void MapeadoDirecto::DivideSub(std::uint32_t dir, std::int32_t lngTam, char tipo, bool blnInc) {
    DivideAccesoSub(Cuentas, geo_, false, dir, lngTam, tipo,
                    [this, tipo, blnInc](const PiezaSub& p) { AccesoSub(p, tipo, blnInc); });
}

void MapeadoDirecto::EscribeTramos(std::uint32_t linea, std::uint64_t modificados,
                                   bool finDeEjecucion) {
    const Geometria& g = geo_;
    const std::uint32_t etiq = lineasSub_[linea].Etiqueta;
    const std::uint32_t b = linea << difSub_;
    EscribeTramosSub(*this, g, modificados, finDeEjecucion,
                     [&](int i) { return g.Direccion(etiq, b + static_cast<std::uint32_t>(i)); });
}

// Empties the line for tag t, unless it already holds t. The dirty mask is saved before both masks
// are cleared, and the old tag is left for EscribeTramos, so callers set the new tag only
// afterwards.
void MapeadoDirecto::DesalojaLineaSub(std::uint32_t linea, std::uint32_t t) {
    LineaSub& l = lineasSub_[linea];
    if (l.Validos == 0 || l.Etiqueta == t) return;
    const std::uint64_t modificados = l.Modificados;
    l.Validos = 0;
    l.Modificados = 0;
    if (geo_.CopyBack) EscribeTramos(linea, modificados, false);
}

void MapeadoDirecto::AccesoSub(const PiezaSub& p, char tipo, bool blnInc) {
    const Geometria& g = geo_;
    const std::uint32_t n = p.indice;
    // k counts the sub-blocks touched beyond the first: with 8-byte sub-blocks and k = 1 the piece
    // uses records n and n + 1, and bytes is 16.
    const int k = p.bytesMas;
    for (int i = 0; i <= k; ++i) lineas_.AnadeLinea(n + static_cast<std::uint32_t>(i));
    const auto [linea, j, bit] = PosicionDeSub(n, difSub_);
    const std::uint64_t tocados = MascaraSubBloques(j, k + 1);
    const std::int32_t S = g.TamSub;
    const std::int32_t bytes = S * (k + 1);
    if (blnInc) CuentaAcceso(Cuentas, tipo);
    LineaSub& l = lineasSub_[linea];
    const bool presente = l.Presente(p.etiq);

    if (tipo == 'V') {
        // Every sub-block of the line is dropped, dirty data without a write.
        if (presente) l.Validos = l.Modificados = 0;
        LLamaSigNivel(*this, g, p.dir, 'V', p.tam, false);
        return;
    }
    if (tipo == 'C') {
        if (presente) {
            const std::uint64_t modificados = l.Modificados;
            // The sub-blocks stay valid but clean, so a later eviction does not write them again.
            l.Modificados = 0;
            if (g.CopyBack) EscribeTramos(linea, modificados, false);
        }
        LLamaSigNivelSub(*this, g, p.dir, 'C', p.tam, false, true);
        return;
    }

    // A matching tag is not enough: if sub-blocks 1 and 2 are touched and only 1 is valid, the
    // piece misses and a read fetches both.
    const bool acierto = presente && (l.Validos & tocados) == tocados;
    if (acierto) {
        if (tipo == 'W') {
            EscrituraAcertada(*this, g, p.dir, p.tam);
            l.Modificados |= tocados;
        }
    } else {
        // Reads (and any letter but a write) fetch the touched sub-blocks before the line is
        // emptied of another tag; a write writes the old sub-blocks back before its fetch.
        if (tipo != 'W') LLamaSigNivelSub(*this, g, p.dir, tipo, bytes, true, true);
        // A write around an absent line fills nothing, so the old line stays in place.
        if (tipo != 'W' || g.WriteAllocate || presente) DesalojaLineaSub(linea, p.etiq);
        if (blnInc) CuentaFallo(Cuentas, tipo);
        switch (tipo) {
            case 'R':
            case 'I':
            case 'M':
                Suma(Cuentas.mNPLeidas, bytes);
                l.Etiqueta = p.etiq;
                l.Validos |= tocados;
                l.Modificados &= ~tocados;
                break;
            case 'W': {
                if (!g.WriteAllocate) {
                    // A line already present takes the write without a fetch.
                    if (presente) {
                        l.Validos |= tocados;
                        l.Modificados |= tocados;
                    }
                    // Under copy back a present line keeps the new data until it is written back;
                    // otherwise the next level must get the write now.
                    if (!g.CopyBack || !presente) PasaEscritura(*this, g, p.dir, p.tam);
                    break;
                }
                const bool trae = TraeSubAlEscribir(g, p);
                // Write through fills the line before its fetch and copy back after it, the same
                // order as in AccesoResto.
                if (!g.CopyBack) {
                    l.Etiqueta = p.etiq;
                    l.Validos |= tocados;
                    l.Modificados |= tocados;
                }
                if (trae) TraeSubBloques(*this, g, p.dir, bytes);
                if (g.CopyBack) {
                    l.Etiqueta = p.etiq;
                    l.Validos |= tocados;
                    l.Modificados |= tocados;
                } else {
                    PasaEscritura(*this, g, p.dir, p.tam);
                }
                break;
            }
            default:
                break;  // fetched and evicted, nothing filled
        }
    }
    if (g.Prebusca(tipo, acierto)) PrebusquedaSub(p.dir, tipo);
}

// Fetches the one sub-block ProfPreb sub-blocks after the accessed one: the sub-block of the
// target address, whose record wraps round the table while its tag takes the carry.
void MapeadoDirecto::PrebusquedaSub(std::uint32_t dir, char tipo) {
    const Geometria& g = geo_;
    const std::int32_t S = g.TamSub;
    const std::uint32_t a = g.DireccionPrebusquedaSub(dir);
    const std::uint32_t t = g.Etiqueta(a);
    const std::uint32_t m = g.Indice(a);
    const auto [linea, j, bit] = PosicionDeSub(m, difSub_);
    LineaSub& l = lineasSub_[linea];
    // The tag alone proves nothing, as it outlives an emptied line; the valid bit decides.
    if (l.Etiqueta == t && (l.Validos & bit) != 0) return;
    LLamaSigNivelSub(*this, g, a, tipo, S, true, true);
    DesalojaLineaSub(linea, t);
    Suma(Cuentas.mNPLeidas, S);
    lineas_.AnadeLinea(m);
    l.Etiqueta = t;
    l.Validos |= bit;
    l.Modificados &= ~bit;
}

}  // namespace vl
