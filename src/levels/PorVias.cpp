#include "levels/PorVias.h"

#include <cmath>

#include "levels/Cuenta.h"
#include "levels/Divisor.h"
#include "levels/PasoNivel.h"
#include "platform/Error.h"

namespace vl {

namespace {
constexpr std::uint8_t LRU = 0;
constexpr std::uint8_t FIFO = 1;
}  // namespace

void PorVias::OrdenUso(std::uint8_t* ordenes, int vias, int p) {
    bool promovida = false;
    for (int w = 0; w < vias; ++w) {
        if (ordenes[w] > p) {
            --ordenes[w];
        } else if (ordenes[w] == p && !promovida) {
            ordenes[w] = static_cast<std::uint8_t>(vias - 1);
            promovida = true;
        }
    }
}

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

void PorVias::Configurate() {
    if (!Padre()) throw Error(err::VariableObjetoNoEstablecida);
    geo_ = CalculaGeometria(Props, Padre()->BitsPal());
    // Sub-block lines are a mode of their own that this class does not simulate yet.
    if (Props.TamSub != 0) throw Error(err::ArgumentoNoValido);
    vias_ = 1 << geo_.NumBitsVias;
    if (Props.NumVias != vias_ || vias_ > 255) throw Error(err::ArgumentoNoValido);
    Props.Tam = geo_.Tam;
    Props.Ind = geo_.Ind;
    Props.Et = geo_.Et;
    Props.NumBitsVias = geo_.NumBitsVias;
    tabla_.assign(static_cast<std::size_t>(geo_.Tam) + 1, RegistroLinea{});
    orden_.assign(tabla_.size(), 0);
    lineas_.Dimensiona(geo_.Tam);
    if (Props.Algoritmo == 2 && !azar_) azar_ = NuevoAleatorio();
}

void PorVias::DorvalaAcceso(std::uint32_t dir, std::int32_t lngTam, char tipo, bool /*blnInc*/) {
    auto acceso = [this, tipo](const Pieza& p) { Acceso(p, tipo); };
    if (!UnaPieza(geo_, dir, lngTam, acceso))
        DivideAcceso(Cuentas, geo_, dir, lngTam, tipo, acceso);
}

int PorVias::Busca(std::uint32_t set, std::uint32_t t) const {
    const RegistroLinea* s = &tabla_[std::size_t{set} * static_cast<std::size_t>(vias_)];
    for (int w = 0; w < vias_; ++w)
        if (s[w].Tiene(t)) return w;  // the first matching way wins
    return -1;
}

int PorVias::EligeVictima(std::uint32_t set) {
    int via = 0;
    if (Props.Algoritmo == LRU || Props.Algoritmo == FIFO) {
        // The first way of rank 0, whatever it holds: an empty way is not preferred.
        const std::uint8_t* o = &orden_[std::size_t{set} * static_cast<std::size_t>(vias_)];
        while (via < vias_ - 1 && o[via] != 0) ++via;
    } else {
        const float u = azar_->Siguiente();
        via = static_cast<int>(std::floor(static_cast<double>(u) * vias_));
        if (via >= vias_) via = vias_ - 1;
    }
    lineas_.AnadeLinea(Registro(set, via));
    return via;
}

void PorVias::Llena(std::uint32_t set, int via, std::uint32_t etiq, bool modificada) {
    const std::size_t base = std::size_t{set} * static_cast<std::size_t>(vias_);
    tabla_[base + static_cast<std::size_t>(via)].Llena(etiq, modificada);
    if (Props.Algoritmo == LRU || Props.Algoritmo == FIFO)
        OrdenUso(&orden_[base], vias_, orden_[base + static_cast<std::size_t>(via)]);
}

void PorVias::EscribeVictima(std::uint32_t set, int via) {
    const RegistroLinea& v =
        tabla_[std::size_t{set} * static_cast<std::size_t>(vias_) + static_cast<std::size_t>(via)];
    Suma(Cuentas.mNPEscritas, geo_.L);
    LLamaSigNivel(*this, geo_, geo_.Direccion(v.Etiqueta, set), 'W', geo_.L, true);
}

void PorVias::Acceso(const Pieza& p, char tipo) {
    const Geometria& g = geo_;
    const std::uint32_t set = p.indice;
    const std::size_t base = std::size_t{set} * static_cast<std::size_t>(vias_);
    CuentaAcceso(Cuentas, tipo);
    const int via = Busca(set, p.etiq);
    const bool acierto = via >= 0;
    if (acierto) {
        RegistroLinea& r = tabla_[base + static_cast<std::size_t>(via)];
        std::uint8_t* o = &orden_[base];
        const int orden = o[via];
        switch (tipo) {
            case 'W':
                r.Modificada = true;
                if (!g.CopyBack) {
                    Suma(Cuentas.mNPEscritas, p.tam);
                    LLamaSigNivel(*this, g, p.dir, 'W', p.tam, false);
                }
                if (Props.Algoritmo == LRU) OrdenUso(o, vias_, orden);
                break;
            case 'C':
                if (r.Modificada) {
                    r.Modificada = false;
                    if (g.CopyBack) {
                        Suma(Cuentas.mNPEscritas, g.L);
                        LLamaSigNivel(*this, g, p.dir, 'W', g.L, true);
                    }
                    if (Props.Algoritmo == LRU) OrdenUso(o, vias_, orden);
                }
                LLamaSigNivel(*this, g, p.dir, 'C', p.tam, false);
                break;
            case 'V':
                // The dirty data is dropped without a write; the way becomes the next victim.
                r.Valida = false;
                r.Modificada = false;
                r.Etiqueta = 0;
                r.ConEtiqueta = false;
                if (Props.Algoritmo == LRU || Props.Algoritmo == FIFO)
                    OrdenInvalidacion(o, vias_, orden);
                LLamaSigNivel(*this, g, p.dir, 'V', p.tam, false);
                break;
            default:
                if (Props.Algoritmo == LRU) OrdenUso(o, vias_, orden);
                break;
        }
    } else {
        if (tipo == 'V' || tipo == 'C') {
            LLamaSigNivel(*this, g, p.dir, tipo, p.tam, false);
            return;  // no miss, no victim, no prefetch
        }
        CuentaFallo(Cuentas, tipo);
        if (tipo == 'W' && !g.WriteAllocate) {
            Suma(Cuentas.mNPEscritas, p.tam);
            LLamaSigNivel(*this, g, p.dir, 'W', p.tam, false);
        } else {
            const int v = EligeVictima(set);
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
                    const bool trae = p.tam != g.BitsLin / 8.0 || g.BitsLin > g.Ancho ||
                                      (p.veces == 1 && !(p.ultimo && p.primero));
                    if (trae) {
                        Suma(Cuentas.mNPLeidas, g.L);
                        LLamaSigNivel(*this, g, p.dir, 'R', g.L, true);
                    }
                    if (g.CopyBack) {
                        if (rv.Valida && rv.Modificada) EscribeVictima(set, v);
                    } else {
                        Suma(Cuentas.mNPEscritas, p.tam);
                        LLamaSigNivel(*this, g, p.dir, 'W', p.tam, false);
                    }
                    Llena(set, v, p.etiq, true);
                    break;
                }
                default:
                    break;  // the victim has joined Lineas; nothing else changes
            }
        }
    }
    if ((tipo == 'R' || tipo == 'I') && g.ProfPreb != 0 && (g.PrebSiempre || !acierto))
        Prebusqueda(p.dir, tipo);
}

// Fetches the one line ProfPreb lines after the accessed one, in the set of the target address
// (the sets wrap while the tag takes the carry).
void PorVias::Prebusqueda(std::uint32_t dir, char tipo) {
    const Geometria& g = geo_;
    const std::uint32_t a = dir + static_cast<std::uint32_t>(static_cast<std::int32_t>(g.DistPreb));
    const std::uint32_t t = g.Etiqueta(a);
    const std::uint32_t set = g.Indice(a);
    const std::size_t base = std::size_t{set} * static_cast<std::size_t>(vias_);
    const int via = Busca(set, t);
    if (via >= 0) {
        if (Props.Algoritmo == LRU)
            OrdenUso(&orden_[base], vias_, orden_[base + static_cast<std::size_t>(via)]);
        return;
    }
    const int v = EligeVictima(set);
    LLamaSigNivel(*this, g, a, tipo, g.L, true);
    const RegistroLinea& rv = tabla_[base + static_cast<std::size_t>(v)];
    if (rv.Valida && rv.Modificada && g.CopyBack) EscribeVictima(set, v);
    Suma(Cuentas.mNPLeidas, g.L);
    Llena(set, v, t, false);
}

void PorVias::CalculaAccesosMedios() {
    const Geometria& g = geo_;
    if (g.CopyBack) {
        for (std::uint32_t r = 0; r < tabla_.size(); ++r) {
            const RegistroLinea& x = tabla_[Interno(r)];
            if (x.Valida && x.Modificada) {
                LLamaSigNivel(*this, g, g.Direccion(x.Etiqueta, r & g.MascaraInd), 'W', g.L, false);
                Suma(Cuentas.mNPEscritas, g.L);
                Suma(Cuentas.mEscrituras, g.L);
            }
        }
    }
    Cuentas.mLinAcc = static_cast<std::uint64_t>(lineas_.NumeroLineas());
    Cuentas.mNumLin = static_cast<std::uint64_t>(Props.Tam) + 1;
}

std::unique_ptr<Nivel> PorVias::Clonar() const {
    auto c = std::make_unique<PorVias>();
    c->Props = Props;
    c->Cuentas = Cuentas;
    c->geo_ = geo_;
    c->vias_ = vias_;
    c->tabla_ = tabla_;
    c->orden_ = orden_;
    c->lineas_ = lineas_.Clonar();
    if (azar_) c->azar_ = azar_->Clonar();
    return c;
}

}  // namespace vl
