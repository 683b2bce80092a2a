#include "Referencia.h"

#include <cmath>
#include <cstdio>

#include "platform/Error.h"

namespace vl::ref {

namespace {

double Redondea(double v) { return std::nearbyint(v); }

// The first i in [desde, hasta] with 2^i = v, compared as floating values; -1 when none.
int BuscaExponente(double v, int desde, int hasta) {
    for (int i = desde; i <= hasta; ++i)
        if (std::pow(2.0, i) == v) return i;
    return -1;
}

std::uint8_t AByte(int v) {
    if (v < 0 || v > 255) throw Error(err::Desbordamiento);
    return static_cast<std::uint8_t>(v);
}

std::string Medio(const std::string& s, std::size_t desde, std::size_t n) {
    if (desde >= s.size()) return {};
    return s.substr(desde, n);
}

}  // namespace

std::string ConvierteABits(const std::string& hex) {
    static const char* grupos[16] = {"0000", "0001", "0010", "0011", "0100", "0101",
                                     "0110", "0111", "1000", "1001", "1010", "1011",
                                     "1100", "1101", "1110", "1111"};
    std::string r;
    for (char c : hex) {
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (u >= '0' && u <= '9')
            r += grupos[u - '0'];
        else if (u >= 'A' && u <= 'F')
            r += grupos[u - 'A' + 10];
    }
    return r;
}

std::string ConvierteAHexadecimal(const std::string& cuatro) {
    static const char* digitos = "0123456789ABCDEF";
    for (int v = 0; v < 16; ++v) {
        std::string g;
        for (int b = 3; b >= 0; --b) g += (v >> b & 1) ? '1' : '0';
        if (g == cuatro) return std::string(1, digitos[v]);
    }
    return std::string(1, '\0');
}

float ConvierteANumero(const std::string& bits) {
    float suma = 0;
    const int len = static_cast<int>(bits.size());
    for (int pos = len; pos >= 1; --pos) {
        const char c = bits[static_cast<std::size_t>(pos - 1)];
        if (c < '0' || c > '9') throw Error(err::TiposNoCoinciden);
        if (c == '1')
            suma = static_cast<float>(static_cast<double>(suma) + std::pow(2.0, len - pos));
    }
    return suma;
}

std::string IncrementaIndice(const std::string& ind, int inc) {
    if (inc < 1) return {};
    std::string s = ind;
    for (int k = 0; k < inc; ++k) {
        bool acarreo = true;
        for (std::size_t i = s.size(); i-- > 0 && acarreo;) {
            if (s[i] == '0') {
                s[i] = '1';
                acarreo = false;
            } else {
                s[i] = '0';
            }
        }
    }
    return s;
}

std::string Long2Base(std::int32_t n, int base) {
    if (n == INT32_MIN) throw Error(err::Desbordamiento);
    if (base == 0) throw Error(err::DivisionPorCero);
    const bool neg = n < 0;
    std::int64_t m = neg ? -std::int64_t{n} : n;
    std::string r;
    do {
        const int d = static_cast<int>(m % base);
        r.insert(r.begin(), static_cast<char>(d < 10 ? '0' + d : 55 + d));
        m /= base;
    } while (m != 0);
    if (neg) r.insert(r.begin(), '-');
    return r;
}

std::string NumeroABits(std::int32_t n, int bits) {
    if (bits >= 32) throw Error(err::Desbordamiento);
    std::string r;
    for (int b = bits - 1; b >= 0; --b) r += (static_cast<std::uint32_t>(n) >> b & 1u) ? '1' : '0';
    return r;
}

std::string Hex8(std::uint32_t v) {
    char b[9];
    std::snprintf(b, sizeof b, "%08X", v);
    return b;
}

// ---- level state -------------------------------------------------------------------------

int NivelRef::LineaBytes16() const {
    const double r = Redondea(LineaBytes());
    if (r < -32768 || r > 32767) throw Error(err::Desbordamiento);
    return static_cast<int>(r);
}

void NivelRef::SumaA(std::uint64_t& c, double v) {
    c += static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
}

void NivelRef::CuentaAcceso(const std::string& t) {
    if (t == "R")
        ++Cuentas.mNumLect;
    else if (t == "M")
        ++Cuentas.mNumMisc;
    else if (t == "I")
        ++Cuentas.mNumInst;
    else if (t == "W")
        ++Cuentas.mNumEscr;
}

void NivelRef::CuentaFallo(const std::string& t) {
    if (t == "R")
        ++Cuentas.mFLecturas;
    else if (t == "M")
        ++Cuentas.mFMisc;
    else if (t == "I")
        ++Cuentas.mFallosInst;
    else if (t == "W")
        ++Cuentas.mFEscrituras;
}

void NivelRef::AnadeLinea(double n) {
    char b[32];
    std::snprintf(b, sizeof b, "%.0f", n);
    Lineas.insert(b);
}

std::string NivelRef::DireccionRegistro(const std::string& etiq, std::int64_t r) const {
    std::string d = etiq;
    std::string indice;
    if (Props.Ind > 0) {
        indice = Long2Base(static_cast<std::int32_t>(r), 2);
        if (indice.size() > Props.Ind) indice = indice.substr(indice.size() - Props.Ind);
        while (indice.size() < Props.Ind) indice.insert(indice.begin(), '0');
    }
    d += indice;
    while (d.size() < 32) d += '0';
    return d;
}

// ---- geometry ----------------------------------------------------------------------------

std::int32_t NivelRef::CalculaDimensionMemoria() {
    int x = BuscaExponente(Props.TamK, 0, 32);
    if (x < 0) x = 0;
    const double v = Redondea(std::pow(2.0, x + 10) / (BitsPal / 8.0 * Props.NumPal) - 1);
    if (v < INT32_MIN || v > INT32_MAX) throw Error(err::Desbordamiento);
    Props.Tam = static_cast<std::int32_t>(v);
    return Props.Tam;
}

void NivelRef::CalculaLongitudIndiceEtiqueta(std::uint8_t& byteEt, std::uint8_t& byteInd,
                                             std::int32_t& lngTam) {
    int w = BuscaExponente(Redondea(BitsPal / 8.0), 0, 31);
    if (w < 0) w = 0;
    int ind = byteInd;
    const int j = BuscaExponente(static_cast<double>(Props.Tam) + 1, 1, 31);
    if (j >= 0) ind = j;
    int p = BuscaExponente(Props.NumPal, 0, 31);
    if (p < 0) p = 0;
    int et = byteEt;
    if (Props.ModoU == 0) {
        et = 32 - ind - w - p;
    } else if (Props.ModoU == 1) {
        const int l = BuscaExponente(Props.NumVias, 1, 31);
        if (l >= 0) ind = ind - l;
        et = 32 - ind - w - p;
    } else if (Props.ModoU == 2) {
        ind = 0;
        et = 32 - w - p;
    }
    std::int32_t tam = Props.Tam;
    if (Props.TamSub != 0) {
        const double v = Redondea(BitsPal * Props.NumPal / (Props.TamSub * 8.0));
        tam = static_cast<std::int32_t>((static_cast<double>(tam) + 1) * v - 1);
        const int k = BuscaExponente(v, 0, 31);
        if (k >= 0) {
            if (Props.ModoU == 2)
                et += k;
            else
                ind += k;
        }
    }
    byteEt = AByte(et);
    byteInd = AByte(ind);
    lngTam = tam;
}

void NivelRef::Configurate() {
    Props.Tam = CalculaDimensionMemoria();
    CalculaLongitudIndiceEtiqueta(Props.Et, Props.Ind, Props.Tam);
    TablaLineas.assign(static_cast<std::size_t>(Props.Tam) + 1, Registro{});
    if (Props.TamSub != 0) {
        const int i = BuscaExponente(Props.TamSub, 0, 3);
        if (i >= 0) BitsSub = static_cast<std::uint8_t>(i);
    }
}

// ---- passing on ----------------------------------------------------------------------------

void NivelRef::LLamaSigNivel(std::string strDir, std::string strTipo, int intTam,
                             bool blnRecortar) {
    if (!SigNivel && !Salida) return;
    if (blnRecortar) {
        const int i = BuscaExponente(LineaBytes16(), 0, 32);
        if (i >= 0) {
            if (strDir.size() < static_cast<std::size_t>(i)) throw Error(err::ArgumentoNoValido);
            for (std::size_t k = strDir.size() - static_cast<std::size_t>(i); k < strDir.size();
                 ++k)
                strDir[k] = '0';
        }
    }
    std::string hex;
    for (std::size_t k = 0; k < 32; k += 4) hex += ConvierteAHexadecimal(Medio(strDir, k, 4));
    if (Salida) Salida->push_back({hex, intTam, strTipo, true});
    if (SigNivel) SigNivel->DorvalaAcceso(hex, intTam, strTipo);
}

void NivelRef::LLamaSigNivelSub(std::string strDir, std::string strTipo, int intTam,
                                bool blnRecortar, bool blnInc) {
    if (!SigNivel && !Salida) return;
    if (blnRecortar && Props.TamSub != 0) {
        const int i = BuscaExponente(Props.TamSub, 0, 32);
        if (i >= 0) {
            if (strDir.size() < static_cast<std::size_t>(i)) throw Error(err::ArgumentoNoValido);
            for (std::size_t k = strDir.size() - static_cast<std::size_t>(i); k < strDir.size();
                 ++k)
                strDir[k] = '0';
        }
    }
    std::string hex;
    for (std::size_t k = 0; k < 32; k += 4) hex += ConvierteAHexadecimal(Medio(strDir, k, 4));
    if (Salida) Salida->push_back({hex, intTam, strTipo, blnInc});
    if (SigNivel) SigNivel->DorvalaAcceso(hex, intTam, strTipo, blnInc);
}

// ---- the splitter ----------------------------------------------------------------------------

void NivelRef::DorvalaAcceso(const std::string& strDir, std::int32_t lngTam, std::string strTipo,
                             bool blnInc) {
    std::string bits = ConvierteABits(strDir);
    const int et = Props.Et;
    const int ind = Props.Ind;
    auto corta = [&](std::string& etiq, std::string& indice) {
        etiq = Medio(bits, 0, static_cast<std::size_t>(et));
        indice = SinIndice()
                     ? std::string()
                     : Medio(bits, static_cast<std::size_t>(et), static_cast<std::size_t>(ind));
    };
    std::string strEtiq, strIndice;
    corta(strEtiq, strIndice);
    if (Props.TamSub != 0) throw Error(err::ArgumentoNoValido);  // sub-block pieces: not yet
    const std::string& etLinea = strEtiq;
    const std::string& strII = strIndice;

    // Step 4: pieces from the bus.
    if (lngTam >= 0x10000000 || lngTam <= -0x10000000) throw Error(err::Desbordamiento);
    double m = Redondea(static_cast<double>(Props.Ancho) / BitsLin());
    if (m < 1) m = 1;
    const double transfer = Props.Ancho / m;
    if (transfer == 0) throw Error(err::DivisionPorCero);
    double cuenta = std::floor((static_cast<double>(lngTam) * 8 - 1) / transfer) + 1;
    if (cuenta < 1) cuenta = 1;
    SumaA(Cuentas.mAccBus, cuenta - 1);

    // Step 5: the line crossing.
    const int off = 32 - static_cast<int>(etLinea.size()) - static_cast<int>(strII.size());
    double u = 0;
    if (off != 0) {
        u = Redondea(ConvierteANumero(bits.substr(static_cast<std::size_t>(32 - off))));
        const float F = static_cast<float>((u + lngTam) / std::pow(2.0, off));
        if (F > 1 && std::floor(F) == cuenta && F > cuenta) {
            cuenta += 1;
            ++Cuentas.mAccDes;
        }
    }
    if (cuenta > 32767) throw Error(err::Desbordamiento);

    // Step 6.
    const double L = LineaBytes();
    double resto = lngTam;
    bool incFresco = true;
    bool& inc = PasaIncPropio() ? blnInc : incFresco;
    for (int i = 1;; ++i) {
        if (i > 1 && resto <= 0) break;     // nothing left: no piece without bytes
        if (i > cuenta) ++Cuentas.mAccDes;  // the rest past the counted pieces
        int t;
        bool ultimo, primero;
        if (i == 1) {
            double tt = L - u;
            if (resto < tt) tt = resto;
            t = static_cast<int>(tt);
            ultimo = (u + t == L);
            primero = (u == 0);
        } else {
            t = static_cast<int>(resto <= L ? resto : L);
            ultimo = (t == L);
            primero = true;
        }
        if (t * 8 > Props.Ancho) t = static_cast<int>(Redondea(Props.Ancho / 8.0));
        if (t < -32768 || t > 32767 || i > 32767) throw Error(err::Desbordamiento);
        resto -= t;
        int veces = i;
        if (strTipo != "V" || i == 1) {
            incFresco = true;
            Acceso(strIndice, strEtiq, strTipo, bits, t, veces, ultimo, primero, inc);
        }
        if (resto > 0) {
            bits = IncrementaIndice(bits, t);
            corta(strEtiq, strIndice);
        }
    }
}

// ---- end of run ----------------------------------------------------------------------------

void NivelRef::CalculaAccesosMedios() {
    if (Props.TipoU == 0) {
        if (Props.TamSub != 0) throw Error(err::ArgumentoNoValido);  // not yet
        for (std::size_t r = 0; r < TablaLineas.size(); ++r) {
            const Registro& x = TablaLineas[r];
            if (x.Modificada && x.Valida) {
                LLamaSigNivel(DireccionRegistro(x.Etiqueta, static_cast<std::int64_t>(r)), "W",
                              LineaBytes16(), false);
                SumaA(Cuentas.mNPEscritas, LineaBytes());
                SumaA(Cuentas.mEscrituras, LineaBytes());
            }
        }
    }
    Cuentas.mLinAcc = Lineas.size();
    Cuentas.mNumLin = static_cast<std::uint64_t>(Props.Tam) + 1;
}

// ---- direct mapped ----------------------------------------------------------------------------

void MapeadoDirectoRef::Acceso(std::string& strIndice, std::string& strEtiq, std::string& strTipo,
                               std::string strDir, int& intTamAcc, int& intVeces, bool& blnUltimo,
                               bool& blnPrimero, bool& /*blnInc*/) {
    const double n = ConvierteANumero(strIndice);
    AnadeLinea(n);
    CuentaAcceso(strTipo);
    Registro& r = TablaLineas[static_cast<std::size_t>(n)];
    const bool acierto = r.Valida && r.Etiqueta == strEtiq;
    const double L = LineaBytes();
    const int L16 = LineaBytes16();
    auto escribeVictima = [&] {
        SumaA(Cuentas.mNPEscritas, L);
        LLamaSigNivel(DireccionRegistro(r.Etiqueta, static_cast<std::int64_t>(n)), "W", L16, true);
    };
    if (!acierto) {
        CuentaFallo(strTipo);
        if (strTipo == "R" || strTipo == "I" || strTipo == "M") {
            LLamaSigNivel(strDir, strTipo, L16, true);
            if (Props.TipoU == 0 && r.Valida && r.Modificada) escribeVictima();
            SumaA(Cuentas.mNPLeidas, L);
            r.Valida = true;
            r.Modificada = false;
            r.Etiqueta = strEtiq;
        } else if (strTipo == "W") {
            const bool trae = static_cast<double>(intTamAcc) != BitsLin() / 8.0 ||
                              BitsLin() > Props.Ancho ||
                              (intVeces == 1 && !(blnUltimo && blnPrimero));
            if (Props.UbicacionE != 0) {
                SumaA(Cuentas.mNPEscritas, intTamAcc);
                LLamaSigNivel(strDir, "W", intTamAcc, false);
            } else if (Props.TipoU == 0) {
                if (trae) {
                    SumaA(Cuentas.mNPLeidas, L);
                    LLamaSigNivel(strDir, "R", L16, true);
                }
                if (r.Valida && r.Modificada) escribeVictima();
                r.Etiqueta = strEtiq;
                r.Valida = true;
                r.Modificada = true;
            } else {
                r.Etiqueta = strEtiq;
                r.Valida = true;
                r.Modificada = true;
                if (trae) {
                    SumaA(Cuentas.mNPLeidas, L);
                    LLamaSigNivel(strDir, "R", L16, true);
                }
                SumaA(Cuentas.mNPEscritas, intTamAcc);
                LLamaSigNivel(strDir, "W", intTamAcc, false);
            }
        } else if (strTipo == "V" || strTipo == "C") {
            LLamaSigNivel(strDir, strTipo, intTamAcc, false);
        }
    } else {
        if (strTipo == "W") {
            if (Props.TipoU != 0) {
                SumaA(Cuentas.mNPEscritas, intTamAcc);
                LLamaSigNivel(strDir, "W", intTamAcc, false);
            }
            r.Modificada = true;
        } else if (strTipo == "V") {
            r.Valida = false;
            r.Modificada = false;
            LLamaSigNivel(strDir, "V", intTamAcc, false);
        } else if (strTipo == "C") {
            if (r.Modificada) {
                r.Modificada = false;
                if (Props.TipoU == 0) {
                    SumaA(Cuentas.mNPEscritas, L);
                    LLamaSigNivel(strDir, "W", L16, true);
                }
            }
            LLamaSigNivel(strDir, "C", intTamAcc, false);
        }
    }
    if ((strTipo == "R" || strTipo == "I") && Props.ProfPreb != 0 &&
        (Props.TipoPreb == 0 || !acierto))
        Prebusqueda(strDir, n, strEtiq, strTipo);
}

void MapeadoDirectoRef::Prebusqueda(const std::string& strDir, double /*dblIndice*/,
                                    const std::string& strEtiq, const std::string& strTipo) {
    const double dd = Redondea(BitsLin() / 8.0 * Props.ProfPreb);
    const std::string a = IncrementaIndice(strDir, static_cast<int>(dd));
    const std::string t = a.substr(0, strEtiq.size());
    // The record of the target address.
    const double m = ConvierteANumero(Medio(a, Props.Et, Props.Ind));
    Registro& r = TablaLineas[static_cast<std::size_t>(m)];
    if (r.Valida && r.Etiqueta == t) return;
    LLamaSigNivel(a, strTipo, LineaBytes16(), true);
    if (r.Valida && r.Modificada && Props.TipoU == 0) {
        SumaA(Cuentas.mNPEscritas, LineaBytes());
        LLamaSigNivel(DireccionRegistro(r.Etiqueta, static_cast<std::int64_t>(m)), "W",
                      LineaBytes16(), true);
    }
    SumaA(Cuentas.mNPLeidas, LineaBytes());
    AnadeLinea(m);
    r.Valida = true;
    r.Modificada = false;
    r.Etiqueta = t;
}

// ---- set associative -------------------------------------------------------------------------

void PorViasRef::Configurate() {
    NivelRef::Configurate();
    int i = BuscaExponente(Props.NumVias, 0, 32);
    Props.NumBitsVias = static_cast<std::uint8_t>(i < 0 ? 0 : i);
}

double PorViasRef::RegistroDeVia(int w, const std::string& x) const {
    return ConvierteANumero(NumeroABits(w, Props.NumBitsVias) + x);
}

bool PorViasRef::BuscaEtiqueta(const std::string& x, const std::string& t, double& registro,
                               std::int32_t& orden) const {
    for (int w = 0; w < Props.NumVias; ++w) {
        const double r = RegistroDeVia(w, x);
        const Registro& g = TablaLineas[static_cast<std::size_t>(r)];
        if (g.Etiqueta == t && g.Valida) {
            registro = r;
            orden = static_cast<std::int32_t>(Redondea(g.Orden));
            return true;
        }
    }
    return false;
}

void PorViasRef::ActualizaOrdenUso(std::int32_t p, const std::string& x) {
    bool promovida = false;
    for (int w = 0; w < Props.NumVias; ++w) {
        Registro& g = TablaLineas[static_cast<std::size_t>(RegistroDeVia(w, x))];
        if (g.Orden > p) {
            g.Orden -= 1;
        } else if (g.Orden == p && !promovida) {
            g.Orden = std::pow(2.0, Props.NumBitsVias) - 1;
            promovida = true;
        }
    }
}

void PorViasRef::ActualizaOrdenInvalidacion(std::int32_t p, const std::string& x) {
    bool reiniciada = false;
    for (int w = 0; w < Props.NumVias; ++w) {
        Registro& g = TablaLineas[static_cast<std::size_t>(RegistroDeVia(w, x))];
        if (g.Orden < p) {
            g.Orden += 1;
        } else if (g.Orden == p && !reiniciada) {
            g.Orden = 0;
            reiniciada = true;
        }
    }
}

double PorViasRef::EligeVictima(const std::string& x) {
    double v = -1;
    if (Props.Algoritmo == 0 || Props.Algoritmo == 1) {
        for (int w = 0; w < Props.NumVias && v < 0; ++w)
            if (TablaLineas[static_cast<std::size_t>(RegistroDeVia(w, x))].Orden == 0)
                v = RegistroDeVia(w, x);
    } else {
        const float u = Azar->Siguiente();
        v = RegistroDeVia(static_cast<int>(std::floor(u * Props.NumVias)), x);
    }
    AnadeLinea(v);
    return v;
}

void PorViasRef::Llena(double v, const std::string& etiq, bool modificada, const std::string& x) {
    Registro& g = TablaLineas[static_cast<std::size_t>(v)];
    g.Valida = true;
    g.Modificada = modificada;
    g.Etiqueta = etiq;
    if (Props.Algoritmo == 0 || Props.Algoritmo == 1)
        ActualizaOrdenUso(static_cast<std::int32_t>(g.Orden), x);
}

void PorViasRef::Acceso(std::string& strIndice, std::string& strEtiq, std::string& strTipo,
                        std::string strDir, int& intTamAcc, int& intVeces, bool& blnUltimo,
                        bool& blnPrimero, bool& /*blnInc*/) {
    CuentaAcceso(strTipo);
    double r = 0;
    std::int32_t p = 0;
    const bool acierto = BuscaEtiqueta(strIndice, strEtiq, r, p);
    const double L = LineaBytes();
    const int L16 = LineaBytes16();
    const bool lru = Props.Algoritmo == 0;
    const bool lruFifo = Props.Algoritmo == 0 || Props.Algoritmo == 1;
    auto escribeVictima = [&](double v) {
        const Registro& g = TablaLineas[static_cast<std::size_t>(v)];
        SumaA(Cuentas.mNPEscritas, L);
        LLamaSigNivel(DireccionRegistro(g.Etiqueta, static_cast<std::int64_t>(v)), "W", L16, true);
    };
    if (acierto) {
        Registro& g = TablaLineas[static_cast<std::size_t>(r)];
        if (strTipo == "W") {
            g.Modificada = true;
            if (Props.TipoU != 0) {
                SumaA(Cuentas.mNPEscritas, intTamAcc);
                LLamaSigNivel(strDir, "W", intTamAcc, false);
            }
            if (lru) ActualizaOrdenUso(p, strIndice);
        } else if (strTipo == "C") {
            if (g.Modificada) {
                g.Modificada = false;
                if (Props.TipoU == 0) {
                    SumaA(Cuentas.mNPEscritas, L);
                    LLamaSigNivel(strDir, "W", L16, true);
                }
                if (lru) ActualizaOrdenUso(p, strIndice);
            }
            LLamaSigNivel(strDir, "C", intTamAcc, false);
        } else if (strTipo == "V") {
            g.Valida = false;
            g.Modificada = false;
            g.Etiqueta.clear();
            if (lruFifo) ActualizaOrdenInvalidacion(static_cast<std::int32_t>(g.Orden), strIndice);
            LLamaSigNivel(strDir, "V", intTamAcc, false);
        } else {
            if (lru) ActualizaOrdenUso(p, strIndice);
        }
    } else {
        if (strTipo == "V" || strTipo == "C") {
            LLamaSigNivel(strDir, strTipo, intTamAcc, false);
            return;
        }
        CuentaFallo(strTipo);
        if (strTipo == "W" && Props.UbicacionE != 0) {
            SumaA(Cuentas.mNPEscritas, intTamAcc);
            LLamaSigNivel(strDir, "W", intTamAcc, false);
        } else {
            const double v = EligeVictima(strIndice);
            const Registro& g = TablaLineas[static_cast<std::size_t>(v)];
            if (strTipo == "R" || strTipo == "I" || strTipo == "M") {
                LLamaSigNivel(strDir, strTipo, L16, true);
                if (Props.TipoU == 0 && g.Valida && g.Modificada) escribeVictima(v);
                SumaA(Cuentas.mNPLeidas, L);
                Llena(v, strEtiq, false, strIndice);
            } else if (strTipo == "W") {
                const bool trae = static_cast<double>(intTamAcc) != BitsLin() / 8.0 ||
                                  BitsLin() > Props.Ancho ||
                                  (intVeces == 1 && !(blnUltimo && blnPrimero));
                if (trae) {
                    SumaA(Cuentas.mNPLeidas, L);
                    LLamaSigNivel(strDir, "R", L16, true);
                }
                if (Props.TipoU == 0) {
                    if (g.Valida && g.Modificada) escribeVictima(v);
                } else {
                    SumaA(Cuentas.mNPEscritas, intTamAcc);
                    LLamaSigNivel(strDir, "W", intTamAcc, false);
                }
                Llena(v, strEtiq, true, strIndice);
            }
        }
    }
    if ((strTipo == "R" || strTipo == "I") && Props.ProfPreb != 0 &&
        (Props.TipoPreb == 0 || !acierto))
        Prebusqueda(strDir, strIndice, strEtiq, strTipo);
}

void PorViasRef::Prebusqueda(const std::string& strDir, const std::string& strIndice,
                             const std::string& strEtiq, const std::string& strTipo) {
    const double dd = Redondea(BitsLin() / 8.0 * Props.ProfPreb);
    const std::string a = IncrementaIndice(strDir, static_cast<int>(dd));
    const std::string t = a.substr(0, strEtiq.size());
    const std::string y = NumeroABits(
        static_cast<std::int32_t>(ConvierteANumero(strIndice)) + Props.ProfPreb, Props.Ind);
    double r = 0;
    std::int32_t p = 0;
    if (BuscaEtiqueta(y, t, r, p)) {
        if (Props.Algoritmo == 0) ActualizaOrdenUso(p, y);
        return;
    }
    const double v = EligeVictima(y);
    LLamaSigNivel(a, strTipo, LineaBytes16(), true);
    const Registro& g = TablaLineas[static_cast<std::size_t>(v)];
    if (g.Valida && g.Modificada && Props.TipoU == 0) {
        SumaA(Cuentas.mNPEscritas, LineaBytes());
        LLamaSigNivel(DireccionRegistro(g.Etiqueta, static_cast<std::int64_t>(v)), "W",
                      LineaBytes16(), true);
    }
    SumaA(Cuentas.mNPLeidas, LineaBytes());
    Llena(v, t, false, y);
}

// ---- fully associative -----------------------------------------------------------------------

void TotAsociativaRef::Configurate() {
    NivelRef::Configurate();
    if (Props.Algoritmo == 0 || Props.Algoritmo == 1)
        for (std::size_t i = 0; i < TablaLineas.size(); ++i)
            TablaLineas[i].Orden = static_cast<double>(i);
}

bool TotAsociativaRef::BuscaEtiqueta(const std::string& t, std::int64_t& registro,
                                     std::int32_t& orden) const {
    for (std::size_t i = 0; i < TablaLineas.size(); ++i) {
        const Registro& g = TablaLineas[i];
        if (g.Valida && g.Etiqueta == t) {
            registro = static_cast<std::int64_t>(i);
            orden = static_cast<std::int32_t>(Redondea(g.Orden));
            return true;
        }
    }
    return false;
}

std::int64_t TotAsociativaRef::EligeLinea() {
    if (Props.Algoritmo == 0 || Props.Algoritmo == 1) {
        for (std::size_t i = 0; i < TablaLineas.size(); ++i)
            if (TablaLineas[i].Orden == 0) return static_cast<std::int64_t>(i);
        return 0;
    }
    const float u = Azar->Siguiente();
    return static_cast<std::int64_t>(std::floor(u * (static_cast<double>(Props.Tam) + 1)));
}

void TotAsociativaRef::ActualizaOrdenUso(std::int32_t p) {
    for (Registro& g : TablaLineas) {
        if (g.Orden > p)
            g.Orden -= 1;
        else if (g.Orden == p)
            g.Orden = Props.Tam;
    }
}

void TotAsociativaRef::ActualizaOrdenInvalidacion(std::int32_t p) {
    for (Registro& g : TablaLineas) {
        if (g.Orden < p)
            g.Orden += 1;
        else if (g.Orden == p)
            g.Orden = 0;
    }
}

void TotAsociativaRef::Acceso(std::string& /*strIndice*/, std::string& strEtiq,
                              std::string& strTipo, std::string strDir, int& intTamAcc,
                              int& intVeces, bool& blnUltimo, bool& blnPrimero, bool& /*blnInc*/) {
    CuentaAcceso(strTipo);
    std::int64_t h = 0;
    std::int32_t p = 0;
    const bool acierto = BuscaEtiqueta(strEtiq, h, p);
    const double L = LineaBytes();
    const int L16 = LineaBytes16();
    const bool lru = Props.Algoritmo == 0;
    const bool aleatorio = Props.Algoritmo == 2;
    if (acierto) {
        Registro& g = TablaLineas[static_cast<std::size_t>(h)];
        if (strTipo == "V") {
            g.Valida = false;
            g.Modificada = false;
            g.Etiqueta.clear();
            if (lru) ActualizaOrdenInvalidacion(p);
            LLamaSigNivel(strDir, "V", intTamAcc, false);
        } else if (strTipo == "C") {
            if (g.Modificada) {
                g.Modificada = false;
                if (Props.TipoU == 0) {
                    SumaA(Cuentas.mNPEscritas, L);
                    LLamaSigNivel(strDir, "W", L16, true);
                }
                if (lru) ActualizaOrdenUso(p);
            }
            LLamaSigNivel(strDir, "C", intTamAcc, false);
        } else if (strTipo == "W") {
            g.Modificada = true;
            if (Props.TipoU != 0) {
                SumaA(Cuentas.mNPEscritas, intTamAcc);
                LLamaSigNivel(strDir, "W", intTamAcc, false);
            }
            if (lru) ActualizaOrdenUso(p);
        } else {
            if (lru) ActualizaOrdenUso(p);
        }
        AnadeLinea(static_cast<double>(h));
    } else {
        if (strTipo == "V" || strTipo == "C") {
            LLamaSigNivel(strDir, strTipo, intTamAcc, false);
            return;
        }
        CuentaFallo(strTipo);
        const std::int64_t v = EligeLinea();
        AnadeLinea(static_cast<double>(v));
        Registro& g = TablaLineas[static_cast<std::size_t>(v)];
        auto escribeVictima = [&] {
            SumaA(Cuentas.mNPEscritas, L);
            LLamaSigNivel(DireccionRegistro(g.Etiqueta, 0), "W", L16, true);
        };
        if (strTipo == "W" && Props.UbicacionE != 0) {
            SumaA(Cuentas.mNPEscritas, intTamAcc);
            LLamaSigNivel(strDir, "W", intTamAcc, false);
        } else if (strTipo == "W") {
            if (Props.TipoU == 0 && g.Valida && g.Modificada) escribeVictima();
            const bool trae = static_cast<double>(intTamAcc) != BitsLin() / 8.0 ||
                              BitsLin() > Props.Ancho ||
                              (intVeces == 1 && !blnUltimo && !blnPrimero);
            if (trae) {
                SumaA(Cuentas.mNPLeidas, L);
                LLamaSigNivel(strDir, "R", L16, true);
            }
            if (Props.TipoU != 0) {
                SumaA(Cuentas.mNPEscritas, intTamAcc);
                LLamaSigNivel(strDir, "W", intTamAcc, false);
            }
            g.Valida = true;
            g.Modificada = true;
            g.Etiqueta = strEtiq;
            if (!aleatorio) ActualizaOrdenUso(static_cast<std::int32_t>(g.Orden));
        } else {
            if (Props.TipoU == 0 && g.Valida && g.Modificada) escribeVictima();
            SumaA(Cuentas.mNPLeidas, L);
            LLamaSigNivel(strDir, strTipo, L16, true);
            g.Valida = true;
            g.Modificada = false;
            g.Etiqueta = strEtiq;
            if (!aleatorio) ActualizaOrdenUso(static_cast<std::int32_t>(g.Orden));
        }
    }
    if ((strTipo == "R" || strTipo == "I") && Props.ProfPreb != 0 &&
        (Props.TipoPreb == 0 || !acierto))
        Prebusqueda(strDir, strEtiq, strTipo);
}

void TotAsociativaRef::Prebusqueda(const std::string& strDir, const std::string& strEtiq,
                                   const std::string& strTipo) {
    const double dd = Redondea(BitsLin() / 8.0 * Props.ProfPreb);
    const std::string a = IncrementaIndice(strDir, static_cast<int>(dd));
    const std::string t = a.substr(0, strEtiq.size());
    std::int64_t h = 0;
    std::int32_t p = 0;
    if (BuscaEtiqueta(t, h, p)) {
        if (Props.Algoritmo == 0) ActualizaOrdenUso(p);
        return;
    }
    const std::int64_t v = EligeLinea();
    AnadeLinea(static_cast<double>(v));
    LLamaSigNivel(a, strTipo, LineaBytes16(), true);
    Registro& g = TablaLineas[static_cast<std::size_t>(v)];
    if (g.Valida && g.Modificada && Props.TipoU == 0) {
        SumaA(Cuentas.mNPEscritas, LineaBytes());
        LLamaSigNivel(DireccionRegistro(g.Etiqueta, 0), "W", LineaBytes16(), true);
    }
    SumaA(Cuentas.mNPLeidas, LineaBytes());
    g.Valida = true;
    g.Modificada = false;
    g.Etiqueta = t;
    if (Props.Algoritmo != 2) ActualizaOrdenUso(static_cast<std::int32_t>(g.Orden));
}

std::unique_ptr<NivelRef> CreaNivelRef(std::uint8_t modoU) {
    switch (modoU) {
        case 0:
            return std::make_unique<MapeadoDirectoRef>();
        case 1:
            return std::make_unique<PorViasRef>();
        case 2:
            return std::make_unique<TotAsociativaRef>();
        default:
            return nullptr;
    }
}

}  // namespace vl::ref
