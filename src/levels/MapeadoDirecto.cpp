#include "levels/MapeadoDirecto.h"

#include "levels/Cuenta.h"
#include "levels/Divisor.h"
#include "levels/PasoNivel.h"
#include "platform/Error.h"

namespace vl {

void MapeadoDirecto::Configurate() {
    if (!Padre()) throw Error(err::VariableObjetoNoEstablecida);
    geo_ = CalculaGeometria(Props, Padre()->BitsPal());
    // Sub-block lines are a mode of their own that this class does not simulate yet.
    if (Props.TamSub != 0) throw Error(err::ArgumentoNoValido);
    Props.Tam = geo_.Tam;
    Props.Ind = geo_.Ind;
    Props.Et = geo_.Et;
    prebEnAcierto_ = geo_.ProfPreb != 0 && geo_.PrebSiempre;
    tabla_.assign(static_cast<std::size_t>(geo_.Tam) + 1, RegistroLinea{});
    lineas_.Dimensiona(geo_.Tam);
}

// The counting by kind is folded into the one switch that also settles the common hits.
template <class Resto>
[[gnu::always_inline]] inline void MapeadoDirecto::Acceso(std::uint32_t etiq, std::uint32_t indice,
                                                          char tipo, Resto&& resto) {
    lineas_.AnadeLineaDentro(indice);  // every record a piece looks at counts as used
    RegistroLinea& r = tabla_[indice];
    const bool acierto = r.Tiene(etiq);
    switch (tipo) {
        case 'I':
            ++Cuentas.mNumInst;
            if (acierto && !prebEnAcierto_) return;
            break;
        case 'R':
            ++Cuentas.mNumLect;
            if (acierto && !prebEnAcierto_) return;
            break;
        case 'W':
            ++Cuentas.mNumEscr;
            if (acierto && geo_.CopyBack) {
                r.Modificada = true;
                return;
            }
            break;
        case 'M':
            ++Cuentas.mNumMisc;
            if (acierto) return;
            break;
        default:
            break;
    }
    resto(acierto);
}

// Most accesses are one piece inside one line: they go straight to the lookup.
void MapeadoDirecto::DorvalaAcceso(std::uint32_t dir, std::int32_t lngTam, char tipo,
                                   bool /*blnInc*/) {
    const Geometria& g = geo_;
    const std::uint32_t u = dir & g.MascaraDesp;
    const auto tam = static_cast<std::uint32_t>(lngTam);
    if (tam - 1u < g.MaxUnaPieza && u + tam <= static_cast<std::uint32_t>(g.L)) {
        Acceso(g.Etiqueta(dir), g.Indice(dir), tipo,
               [&](bool acierto) { AccesoUnaPieza(dir, lngTam, tipo, acierto); });
        return;
    }
    DivideLento(dir, lngTam, tipo);
}

[[gnu::noinline]] void MapeadoDirecto::AccesoUnaPieza(std::uint32_t dir, std::int32_t lngTam,
                                                      char tipo, bool acierto) {
    const Geometria& g = geo_;
    const std::uint32_t u = dir & g.MascaraDesp;
    const auto fin = u + static_cast<std::uint32_t>(lngTam);
    AccesoResto(Pieza{dir, g.Etiqueta(dir), g.Indice(dir), static_cast<std::int16_t>(lngTam), 1,
                      fin == static_cast<std::uint32_t>(g.L), u == 0},
                tipo, acierto);
}

[[gnu::noinline]] void MapeadoDirecto::DivideLento(std::uint32_t dir, std::int32_t lngTam,
                                                   char tipo) {
    DivideAcceso(Cuentas, geo_, dir, lngTam, tipo, [this, tipo](const Pieza& p) {
        Acceso(p.etiq, p.indice, tipo, [&](bool acierto) { AccesoResto(p, tipo, acierto); });
    });
}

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
                if (!g.CopyBack) {
                    Suma(Cuentas.mNPEscritas, p.tam);
                    LLamaSigNivel(*this, g, p.dir, 'W', p.tam, false);
                }
                r.Modificada = true;
                break;
            case 'V':
                // The dirty data is dropped without a write; the tag stays.
                r.Valida = false;
                r.Modificada = false;
                LLamaSigNivel(*this, g, p.dir, 'V', p.tam, false);
                break;
            case 'C':
                if (r.Modificada) {
                    r.Modificada = false;
                    if (g.CopyBack) {
                        Suma(Cuentas.mNPEscritas, g.L);
                        LLamaSigNivel(*this, g, p.dir, 'W', g.L, true);
                    }
                }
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
                    Suma(Cuentas.mNPEscritas, p.tam);
                    LLamaSigNivel(*this, g, p.dir, 'W', p.tam, false);
                    break;
                }
                // The line is fetched unless the piece writes all of it in one bus transfer.
                const bool trae = p.tam != g.BitsLin / 8.0 || g.BitsLin > g.Ancho ||
                                  (p.veces == 1 && !(p.ultimo && p.primero));
                if (g.CopyBack) {
                    if (trae) {
                        Suma(Cuentas.mNPLeidas, g.L);
                        LLamaSigNivel(*this, g, p.dir, 'R', g.L, true);
                    }
                    if (r.Valida && r.Modificada) EscribeVictima(n);
                    r.Llena(p.etiq, true);
                } else {
                    r.Llena(p.etiq, true);  // written through: the old line is never written back
                    if (trae) {
                        Suma(Cuentas.mNPLeidas, g.L);
                        LLamaSigNivel(*this, g, p.dir, 'R', g.L, true);
                    }
                    Suma(Cuentas.mNPEscritas, p.tam);
                    LLamaSigNivel(*this, g, p.dir, 'W', p.tam, false);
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
    if ((tipo == 'R' || tipo == 'I') && g.ProfPreb != 0 && (g.PrebSiempre || !acierto))
        Prebusqueda(p.dir, tipo);
}

// Fetches the one line ProfPreb lines after the accessed one. The target is the line of the
// target address: its record wraps round the table while its tag takes the carry.
void MapeadoDirecto::Prebusqueda(std::uint32_t dir, char tipo) {
    const Geometria& g = geo_;
    const std::uint32_t a = dir + static_cast<std::uint32_t>(static_cast<std::int32_t>(g.DistPreb));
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

void MapeadoDirecto::CalculaAccesosMedios() {
    const Geometria& g = geo_;
    if (g.CopyBack) {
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
    Cuentas.mNumLin = static_cast<std::uint64_t>(Props.Tam) + 1;
}

std::unique_ptr<Nivel> MapeadoDirecto::Clonar() const {
    auto c = std::make_unique<MapeadoDirecto>();
    c->Props = Props;
    c->Cuentas = Cuentas;
    c->geo_ = geo_;
    c->prebEnAcierto_ = prebEnAcierto_;
    c->tabla_ = tabla_;
    c->lineas_ = lineas_.Clonar();
    return c;
}

}  // namespace vl
