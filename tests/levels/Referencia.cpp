/*
 * Models one cache level as a table of records addressed through strings of binary digits.
 * Configurate derives the geometry and sizes the table; after it, DorvalaAcceso cuts an incoming
 * address into tag, index and offset, breaks the access into pieces and hands them to Acceso, or
 * to AccesoSub when TamSub is nonzero. The three derived classes supply those two for
 * direct-mapped, set-associative and fully associative placement, sharing TablaLineas, Props and
 * Cuentas. Traffic goes down through LLamaSigNivel and LLamaSigNivelSub, which enter DorvalaAcceso
 * on the next level. CalculaAccesosMedios ends the run.
 */
#include "Referencia.h"

#include <cmath>
#include <cstdio>

#include "platform/Error.h"

namespace vl::ref {

namespace {

// Uses the current rounding mode, which by default sends ties to the even neighbour: 2.5 gives 2
// and 3.5 gives 4.
double Redondea(double v) { return std::nearbyint(v); }

// The first i in [desde, hasta] with 2^i = v, compared as floating values; -1 when none.
int BuscaExponente(double v, int desde, int hasta) {
    // Both ends are tried. Callers that start at 1 get -1 for the value 1, and a value such as 48
    // gives -1 everywhere, so each caller has to settle what "no exponent" means for it.
    for (int i = desde; i <= hasta; ++i)
        if (std::pow(2.0, i) == v) return i;
    return -1;
}

// Guards the field widths stored in bytes: a tag width that comes out negative, because index and
// offset need more than 32 bits, throws here instead of wrapping.
std::uint8_t AByte(int v) {
    if (v < 0 || v > 255) throw Error(err::Desbordamiento);
    return static_cast<std::uint8_t>(v);
}

// Unlike a bare substr, a start beyond the end gives an empty string and not an exception. A count
// that runs past the end is cut to what is there.
std::string Medio(const std::string& s, std::size_t desde, std::size_t n) {
    if (desde >= s.size()) return {};
    return s.substr(desde, n);
}

}  // namespace

// Each hex digit becomes four characters and other characters are skipped, so "1f" gives
// "00011111". The splitter works with 32 positions, which takes eight hex digits.
std::string ConvierteABits(const std::string& hex) {
    static const char* grupos[16] = {"0000", "0001", "0010", "0011", "0100", "0101",
                                     "0110", "0111", "1000", "1001", "1010", "1011",
                                     "1100", "1101", "1110", "1111"};
    std::string r;
    for (char c : hex) {
        // toupper is undefined for negative values other than EOF, hence the step through unsigned
        // char.
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (u >= '0' && u <= '9')
            r += grupos[u - '0'];
        else if (u >= 'A' && u <= 'F')
            r += grupos[u - 'A' + 10];
    }
    return r;
}

// Inverse of ConvierteABits for one group: it spells out the values 0 to 15 in binary until one
// equals the argument. "1010" matches at v = 10 and gives "A".
std::string ConvierteAHexadecimal(const std::string& cuatro) {
    static const char* digitos = "0123456789ABCDEF";
    for (int v = 0; v < 16; ++v) {
        std::string g;
        for (int b = 3; b >= 0; --b) g += (v >> b & 1) ? '1' : '0';
        if (g == cuatro) return std::string(1, digitos[v]);
    }
    // A group that is not exactly four binary digits yields one NUL character. The result keeps
    // its length of 1, and ConvierteABits skips that character if the address is read back.
    return std::string(1, '\0');
}

// Adds 2^(len - pos) for each '1', from the right: "1010" gives 2 + 8 = 10. An empty string gives
// 0, which levels without an index rely on. The sum is a float after each step, so it is exact up
// to 24 significant bits and rounded beyond that.
float ConvierteANumero(const std::string& bits) {
    float suma = 0;
    const int len = static_cast<int>(bits.size());
    for (int pos = len; pos >= 1; --pos) {
        const char c = bits[static_cast<std::size_t>(pos - 1)];
        if (c < '0' || c > '9') throw Error(err::TiposNoCoinciden);
        // Digits 2 to 9 pass the check above but add nothing to the sum.
        if (c == '1')
            suma = static_cast<float>(static_cast<double>(suma) + std::pow(2.0, len - pos));
    }
    return suma;
}

// Adds 1 to the binary string inc times, keeping its width, so the work grows with inc. "0111"
// plus 1 gives "1000", and a string of ones wraps to zeros because the last carry is dropped.
std::string IncrementaIndice(const std::string& ind, int inc) {
    // An increment below 1 returns an empty string, not a copy of ind.
    if (inc < 1) return {};
    std::string s = ind;
    for (int k = 0; k < inc; ++k) {
        bool acarreo = true;
        // The decrement sits in the condition, so the unsigned index is already in range inside
        // the body and the loop ends without stepping below 0.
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

// Peels off digits from the lowest up and puts each in front: 26 in base 16 gives 10, then 1, so
// "1A". INT32_MIN is refused, and other negative numbers are converted by magnitude with a '-' in
// front.
std::string Long2Base(std::int32_t n, int base) {
    if (n == INT32_MIN) throw Error(err::Desbordamiento);
    if (base == 0) throw Error(err::DivisionPorCero);
    const bool neg = n < 0;
    std::int64_t m = neg ? -std::int64_t{n} : n;
    std::string r;
    // The body runs before the test so that 0 gives "0" and not an empty string.
    do {
        const int d = static_cast<int>(m % base);
        // 55 + d maps 10 to 'A', since 'A' is 65 in ASCII.
        r.insert(r.begin(), static_cast<char>(d < 10 ? '0' + d : 55 + d));
        m /= base;
    } while (m != 0);
    if (neg) r.insert(r.begin(), '-');
    return r;
}

// Writes the low bits of n, zero-padded on the left and with higher bits dropped: 5 in 3 bits is
// "101", 9 in 3 bits is "001". A width of 0 gives an empty string, so a cache with one way gets no
// way prefix.
std::string NumeroABits(std::int32_t n, int bits) {
    if (bits >= 32) throw Error(err::Desbordamiento);
    std::string r;
    for (int b = bits - 1; b >= 0; --b) r += (static_cast<std::uint32_t>(n) >> b & 1u) ? '1' : '0';
    return r;
}

std::string Hex8(std::uint32_t v) {
    // Eight digits and the terminator; a 32-bit value cannot need more.
    char b[9];
    std::snprintf(b, sizeof b, "%08X", v);
    return b;
}

// ---- level state -------------------------------------------------------------------------

int NivelRef::LineaBytes16() const {
    // The size is held to the signed 16-bit range although the return type is int: 32767 passes,
    // 32768 throws.
    const double r = Redondea(LineaBytes());
    if (r < -32768 || r > 32767) throw Error(err::Desbordamiento);
    return static_cast<int>(r);
}

// Going through a signed integer drops the fraction and lets a negative v lower the counter by
// modular arithmetic: 10 plus -3 becomes 7.
void NivelRef::SumaA(std::uint64_t& c, double v) {
    c += static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
}

// Accesses of type "V" and "C" match no branch and stay out of these counters; CuentaFallo treats
// them the same way.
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

// The record number goes in as text without decimals, 3.0 as "3". CalculaAccesosMedios later
// reports the size of Lineas as mLinAcc.
void NivelRef::AnadeLinea(double n) {
    char b[32];
    std::snprintf(b, sizeof b, "%.0f", n);
    Lineas.insert(b);
}

// Rebuilds the 32-bit address of a record from its tag, the low Ind bits of its number, and zeros
// for the offset. Eviction code must call it while the record still carries the old tag.
std::string NivelRef::DireccionRegistro(const std::string& etiq, std::int64_t r) const {
    std::string d = etiq;
    std::string indice;
    if (Props.Ind > 0) {
        indice = Long2Base(static_cast<std::int32_t>(r), 2);
        // In a set-associative table the record number has the way above the index, so keeping the
        // low bits strips the way: with Ind = 3, record 13 (1101) gives "101".
        if (indice.size() > Props.Ind) indice = indice.substr(indice.size() - Props.Ind);
        while (indice.size() < Props.Ind) indice.insert(indice.begin(), '0');
    }
    d += indice;
    while (d.size() < 32) d += '0';
    return d;
}

// ---- geometry ----------------------------------------------------------------------------

std::int32_t NivelRef::CalculaDimensionMemoria() {
    // Tam is the highest record number, one less than the count. With TamK = 8, BitsPal = 32 and
    // NumPal = 8: x = 3, 8192 bytes / 32 bytes per line = 256 lines, so Tam = 255. A TamK that is
    // no power of two is taken as x = 0, that is 1024 bytes.
    int x = BuscaExponente(Props.TamK, 0, 32);
    if (x < 0) x = 0;
    const double v = Redondea(std::pow(2.0, x + 10) / (BitsPal / 8.0 * Props.NumPal) - 1);
    if (v < INT32_MIN || v > INT32_MAX) throw Error(err::Desbordamiento);
    Props.Tam = static_cast<std::int32_t>(v);
    return Props.Tam;
}

// Splits the 32 address bits into tag, index, word (p) and byte (w). With Tam = 255, 32-bit words
// and 8 words per line, w = 2, p = 3 and ind = 8, so a direct-mapped tag has 19 bits. Two ways
// give ind = 7 and et = 20; fully associative gives ind = 0 and et = 27. Configurate passes Props
// fields as the output arguments, so the work is done on locals and stored at the end.
void NivelRef::CalculaLongitudIndiceEtiqueta(std::uint8_t& byteEt, std::uint8_t& byteInd,
                                             std::int32_t& lngTam) {
    int w = BuscaExponente(Redondea(BitsPal / 8.0), 0, 31);
    if (w < 0) w = 0;
    int ind = byteInd;
    // The search starts at 1, so a single record, or a count that is no power of two, leaves the
    // index width that came in through byteInd.
    const int j = BuscaExponente(static_cast<double>(Props.Tam) + 1, 1, 31);
    if (j >= 0) ind = j;
    int p = BuscaExponente(Props.NumPal, 0, 31);
    if (p < 0) p = 0;
    int et = byteEt;
    if (Props.ModoU == 0) {
        et = 32 - ind - w - p;
    } else if (Props.ModoU == 1) {
        const int l = BuscaExponente(Props.NumVias, 1, 31);
        // Ways share an index, so every doubling of NumVias takes one bit from the index and gives
        // it to the tag.
        if (l >= 0) ind = ind - l;
        et = 32 - ind - w - p;
    } else if (Props.ModoU == 2) {
        ind = 0;
        et = 32 - w - p;
    }
    std::int32_t tam = Props.Tam;
    if (Props.TamSub != 0) {
        // From here the table counts sub-blocks instead of lines. A 256-bit line with TamSub = 8
        // has v = 4, so 256 lines become tam = 256 * 4 - 1 = 1023 and k = 2.
        const double v = Redondea(BitsPal * Props.NumPal / (Props.TamSub * 8.0));
        tam = static_cast<std::int32_t>((static_cast<double>(tam) + 1) * v - 1);
        const int k = BuscaExponente(v, 0, 31);
        if (k >= 0) {
            // The bits that number a sub-block inside its line extend the index. Without an index
            // they go to the tag, which is why fully associative tags differ between sub-blocks of
            // one line.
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

// The order matters: the widths are computed from the line count in Tam, and that same call then
// replaces Tam with the sub-block count when TamSub is set. The table is sized last, from the
// final value.
void NivelRef::Configurate() {
    Props.Tam = CalculaDimensionMemoria();
    CalculaLongitudIndiceEtiqueta(Props.Et, Props.Ind, Props.Tam);
    // assign replaces the old contents, so configuring again empties the cache.
    TablaLineas.assign(static_cast<std::size_t>(Props.Tam) + 1, Registro{});
    if (Props.TamSub != 0) {
        // Sizes 1, 2, 4 and 8 set BitsSub to 0 to 3; other sizes leave it as it was.
        const int i = BuscaExponente(Props.TamSub, 0, 3);
        if (i >= 0) BitsSub = static_cast<std::uint8_t>(i);
    }
}

// ---- passing on ----------------------------------------------------------------------------

void NivelRef::LLamaSigNivel(std::string strDir, std::string strTipo, int intTam,
                             bool blnRecortar) {
    // With neither a next level nor a recorder there is nobody to tell, so the checks below are
    // skipped too.
    if (!SigNivel && !Salida) return;
    // Trimming moves the address to the start of its line by zeroing the low log2(line bytes)
    // digits, 5 of them for a 32-byte line. A line size that is no power of two leaves the address
    // untouched.
    if (blnRecortar) {
        const int i = BuscaExponente(LineaBytes16(), 0, 32);
        if (i >= 0) {
            // Checked first because the unsigned subtraction below would wrap on a shorter string.
            if (strDir.size() < static_cast<std::size_t>(i)) throw Error(err::ArgumentoNoValido);
            for (std::size_t k = strDir.size() - static_cast<std::size_t>(i); k < strDir.size();
                 ++k)
                strDir[k] = '0';
        }
    }
    std::string hex;
    // Eight groups are read whatever the length of strDir, so the hex text has eight characters.
    for (std::size_t k = 0; k < 32; k += 4) hex += ConvierteAHexadecimal(Medio(strDir, k, 4));
    // The request is recorded before the next level handles it, so the order of calls in this
    // level is the order seen in Salida.
    if (Salida) Salida->push_back({hex, intTam, strTipo, true});
    if (SigNivel) SigNivel->DorvalaAcceso(hex, intTam, strTipo);
}

// Counterpart of LLamaSigNivel for sub-block traffic: trimming goes to the start of the sub-block,
// not of the line, and blnInc is passed on to the next level and to the record.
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
    // bits is the moving address: after each piece it is advanced by the bytes consumed and cut
    // again, so tag and index follow the access across line boundaries.
    std::string bits = ConvierteABits(strDir);
    const int et = Props.Et;
    const int ind = Props.Ind;
    // Reads bits at the time of the call, so it must run again after bits changes. Without an
    // index the string is empty and converts to 0.
    auto corta = [&](std::string& etiq, std::string& indice) {
        etiq = Medio(bits, 0, static_cast<std::size_t>(et));
        indice = SinIndice()
                     ? std::string()
                     : Medio(bits, static_cast<std::size_t>(et), static_cast<std::size_t>(ind));
    };
    std::string strEtiq, strIndice;
    corta(strEtiq, strIndice);
    // Step 3: the line-level split of sub-block mode.
    const bool sub = Props.TamSub != 0;
    // In sub-block mode strEtiq and strIndice locate a sub-block, while etL and indL are the
    // widths that locate the whole line. With Tam = 1023, 256-bit lines and TamSub = 8 there are
    // 1024 / 4 = 256 lines, so indL = 8 and a direct-mapped etL is 19, against an index of 10 bits
    // for sub-blocks.
    int indL = 0, etL = 0;
    if (sub) {
        const double lineas =
            (static_cast<double>(Props.Tam) + 1) / (BitsLin() / (Props.TamSub * 8.0));
        int w = BuscaExponente(BitsPal / 8.0, 0, 31);
        if (w < 0) w = 0;
        const int j = BuscaExponente(lineas, 1, 31);
        if (j >= 0) indL = j;
        int p = BuscaExponente(Props.NumPal, 0, 31);
        if (p < 0) p = 0;
        if (Props.ModoU == 0) {
            etL = 32 - indL - w - p;
        } else if (Props.ModoU == 1) {
            const int l = BuscaExponente(Props.NumVias, 1, 31);
            if (l >= 0) indL -= l;
            etL = 32 - indL - w - p;
        } else {
            indL = 0;
            etL = 32 - w - p;
        }
    }
    std::string etLinea, strII;
    // Without sub-blocks it copies the result of corta, so corta has to be called first.
    auto cortaLinea = [&] {
        if (sub) {
            etLinea = Medio(bits, 0, static_cast<std::size_t>(etL));
            strII = SinIndice() ? std::string()
                                : Medio(bits, static_cast<std::size_t>(etL),
                                        static_cast<std::size_t>(indL));
        } else {
            etLinea = strEtiq;
            strII = strIndice;
        }
    };
    cortaLinea();

    // Step 4: pieces from the bus.
    if (lngTam >= 0x10000000 || lngTam <= -0x10000000) throw Error(err::Desbordamiento);
    // m is the number of lines one bus transfer can carry, at least 1, and transfer is the bits
    // moved per piece. A 64-bit bus with 256-bit lines gives m = 1 and transfer = 64; a 512-bit
    // bus gives m = 2 and transfer = 256.
    double m = Redondea(static_cast<double>(Props.Ancho) / BitsLin());
    if (m < 1) m = 1;
    const double transfer = Props.Ancho / m;
    if (transfer == 0) throw Error(err::DivisionPorCero);
    // Rounds up to whole transfers; the -1 keeps an exact multiple from counting one extra. For 32
    // bytes over 64 bits, 255 / 64 has floor 3, so cuenta = 4 and mAccBus grows by 3. A size of 0
    // would give 0 and is raised to 1 below.
    double cuenta = std::floor((static_cast<double>(lngTam) * 8 - 1) / transfer) + 1;
    if (cuenta < 1) cuenta = 1;
    SumaA(Cuentas.mAccBus, cuenta - 1);

    // Step 5: the line crossing.
    const int off = 32 - static_cast<int>(etLinea.size()) - static_cast<int>(strII.size());
    double u = 0;
    if (off != 0) {
        u = Redondea(ConvierteANumero(bits.substr(static_cast<std::size_t>(32 - off))));
        // F is the end of the access measured in lines. With u = 24, 16 bytes, off = 5 and a
        // 256-bit bus, F = 40 / 32 = 1.25 while cuenta is 1: the access spills into a second line,
        // so a piece is added and mAccDes counts it.
        const float F = static_cast<float>((u + lngTam) / std::pow(2.0, off));
        if (F > 1 && std::floor(F) == cuenta && F > cuenta) {
            cuenta += 1;
            ++Cuentas.mAccDes;
        }
    }
    if (cuenta > 32767) throw Error(err::Desbordamiento);

    if (sub) {
        // Step 6b: pieces of sub-blocks, not limited by the bus.
        const int S = Props.TamSub;
        const int sb = BuscaExponente(S, 0, 32);
        // nb is how many offset bits number the sub-block: with off = 5 and 8-byte sub-blocks, 5 -
        // 3 = 2, so four per line.
        const int nb = off - sb;
        double resto = lngTam;
        bool incFresco = true;
        // inc is bound once. It refers either to the caller's blnInc, whose value then carries
        // over from piece to piece, or to a flag that is set back to true before each piece.
        bool& inc = PasaIncPropio() ? blnInc : incFresco;
        for (int i = 1;; ++i) {
            if (i > 1 && resto <= 0) break;     // nothing left: no piece without bytes
            if (i > cuenta) ++Cuentas.mAccDes;  // the rest past the counted pieces
            if (i > 32767) throw Error(err::Desbordamiento);
            double up = 0, b = 0;
            // The first piece alone can start inside a line: up is the number of its first
            // sub-block and b the byte within it. Later pieces start at a line boundary, where
            // both are 0.
            if (i == 1) {
                const std::string cola = bits.substr(static_cast<std::size_t>(32 - off));
                up = ConvierteANumero(cola.substr(0, static_cast<std::size_t>(nb)));
                b = ConvierteANumero(cola.substr(static_cast<std::size_t>(nb)));
            }
            // Sub-blocks that remain in the line after the first one touched. Take S = 8, nb = 2,
            // up = 1, b = 4 and 30 bytes: libres = 2, necesita = ceil(26 / 8) = 4, so mas = 2 and
            // tramo = 3 * 8 - 4 = 20. Ten bytes are left for the next line, where necesita = 1 and
            // tramo = 16.
            const double libres = std::pow(2.0, nb) - 1 - up;
            double necesita = std::ceil((resto - (S - b)) / S);
            if (necesita < 0) necesita = 0;
            int mas = static_cast<int>(libres < necesita ? libres : necesita);
            const double tramo = (mas + 1) * S - b;
            int t = static_cast<int>(resto < tramo ? resto : tramo);
            // tramo is subtracted, not t, so a piece that stops inside its last sub-block leaves
            // resto negative. That is what ultimo tests: it is true when the piece reaches the end
            // of its last sub-block.
            resto -= tramo;
            bool primero = b == 0;
            bool ultimo = resto >= 0;
            // Index bits beyond the line index, the log2 of the sub-blocks per line; it is 0 when
            // there is no index.
            int dif = static_cast<int>(strIndice.size()) - static_cast<int>(strII.size());
            int veces = i;
            // A "V" access is delivered for its first piece only. The loop still walks the rest,
            // so mAccDes keeps counting.
            if (strTipo != "V" || i == 1) {
                incFresco = true;
                AccesoSub(strIndice, strEtiq, strTipo, bits, mas, strII, dif, t, veces, primero,
                          ultimo, inc);
            }
            if (resto > 0) {
                // Advance first, then cut the sub-block fields, then the line fields, since each
                // step reads the result of the one before.
                bits = IncrementaIndice(bits, t);
                corta(strEtiq, strIndice);
                cortaLinea();
            }
        }
        return;
    }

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
        // The first piece stops at the end of its line. With L = 32, u = 24 and 16 bytes, t = 8,
        // ultimo is true and primero false; the second piece has t = 8, ultimo false and primero
        // true.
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
        // The bus limit is applied after ultimo and primero are set, so those flags describe the
        // piece before it was shortened. The bytes cut off stay in resto and come round as further
        // pieces.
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

// ---- sub-block helpers ----------------------------------------------------------------------

int NivelRef::SubPorLinea() const {
    // A 256-bit line with 8-byte sub-blocks gives 256 / 64 = 4.
    return static_cast<int>(Redondea(BitsLin() / (Props.TamSub * 8.0)));
}

std::string NivelRef::InicioSubBloque(const std::string& strDir) const {
    const int sb = BuscaExponente(Props.TamSub, 0, 32);
    std::string d = strDir;
    // The offset inside the sub-block is counted down to zero, so the address ends at the start of
    // the sub-block. With TamSub = 8 and low digits "101", five decrements give "000", and the
    // borrow does not reach the digits above.
    double veces = ConvierteANumero(d.substr(static_cast<std::size_t>(32 - sb)));
    for (; veces > 0; veces -= 1) {  // one decrement per byte
        // Binary decrement: zeros from the right turn to ones until a '1' is found and cleared, as
        // in "100" to "011".
        for (std::size_t i = d.size(); i-- > 0;) {
            if (d[i] == '1') {
                d[i] = '0';
                break;
            }
            d[i] = '1';
        }
    }
    return d;
}

// Collects adjacent dirty records so that they go down as one write. A closed run is written out
// lazily, when the next record arrives or when Termina is called, so users must finish with
// Termina or the last run is lost.
void NivelRef::Tramos::Une(std::int64_t r, const std::string& etiqueta) {
    if (largo > 0 && !abierto) Termina();
    if (largo == 0) {
        // The address of the write comes from the first record of the run, so tag and number are
        // taken just here.
        desde = r;
        etiq = etiqueta;
    }
    ++largo;
    abierto = true;
}

// Sends the run as one "W": three 8-byte records become a 24-byte write at the address of the
// first. With an empty run it merely resets the state, so calling it repeatedly does no harm.
void NivelRef::Tramos::Termina() {
    if (largo > 0) {
        const std::string dir = nivel->DireccionRegistro(etiq, desde);
        const int bytes = nivel->Props.TamSub * largo;
        if (finDeEjecucion)
            nivel->LLamaSigNivel(dir, "W", bytes, false);
        else
            nivel->LLamaSigNivelSub(dir, "W", bytes, true, true);
    }
    largo = 0;
    abierto = false;
}

// Evicts from the group the records whose tag differs from t and keeps those that already belong
// to t.
void NivelRef::VaciaRegistrosSub(double desde, double v, const std::string& t) {
    VaciaRegistrosSub(desde, v, [&](const std::string& e) { return e != t; });
}

// Walks v records from desde and empties the valid ones that ajena rejects. Dirty neighbours join
// into one write, while a clean or kept record closes the run. The predicate sees tags of valid
// records alone.
void NivelRef::VaciaRegistrosSub(double desde, double v,
                                 const std::function<bool(const std::string&)>& ajena) {
    Tramos w{this, false, {}, 0, 0, false};
    for (double r = desde; r < desde + v; r += 1) {
        Registro& g = TablaLineas[static_cast<std::size_t>(r)];
        if (g.Valida && ajena(g.Etiqueta)) {
            if (g.Modificada) {
                // With a nonzero TipoU each write was already sent down when it happened, so the
                // dirty mark is dropped without a write.
                if (Props.TipoU == 0) {
                    w.Une(static_cast<std::int64_t>(r), g.Etiqueta);
                    SumaA(Cuentas.mNPEscritas, Props.TamSub);
                }
                g.Modificada = false;
            } else {
                w.Cierra();
            }
            g.Valida = false;
            g.Etiqueta.clear();
        } else {
            w.Cierra();
        }
    }
    w.Termina();
}

// ---- end of run ----------------------------------------------------------------------------

void NivelRef::CalculaAccesosMedios() {
    // End-of-run flush, needed when TipoU is 0 because dirty data has not yet reached the next
    // level. It does not clear Modificada, so a second call would send and count the same writes
    // again.
    if (Props.TipoU == 0 && Props.TamSub != 0) {
        // Every placement: one write per run of adjacent dirty valid records, never across
        // groups.
        const int v = SubPorLinea();
        Tramos w{this, true, {}, 0, 0, false};
        for (std::size_t r = 0; r < TablaLineas.size(); ++r) {
            // Ends the run at the first record of each line, so records 3 and 4 are not merged
            // when a line has four sub-blocks.
            if (r % static_cast<std::size_t>(v) == 0) w.Termina();
            const Registro& x = TablaLineas[r];
            if (x.Modificada && x.Valida) {
                w.Une(static_cast<std::int64_t>(r), x.Etiqueta);
                SumaA(Cuentas.mNPEscritas, Props.TamSub);
                SumaA(Cuentas.mEscrituras, Props.TamSub);
            } else {
                w.Cierra();
            }
        }
        w.Termina();
    } else if (Props.TipoU == 0) {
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
    // mNumLin counts records, which are sub-blocks when TamSub is set and lines otherwise.
    Cuentas.mLinAcc = Lineas.size();
    Cuentas.mNumLin = static_cast<std::uint64_t>(Props.Tam) + 1;
}

// ---- direct mapped ----------------------------------------------------------------------------

void MapeadoDirectoRef::Acceso(std::string& strIndice, std::string& strEtiq, std::string& strTipo,
                               std::string strDir, int& intTamAcc, int& intVeces, bool& blnUltimo,
                               bool& blnPrimero, bool& /*blnInc*/) {
    // The index is the record number itself, so there is a single candidate and no replacement
    // choice.
    const double n = ConvierteANumero(strIndice);
    AnadeLinea(n);
    CuentaAcceso(strTipo);
    Registro& r = TablaLineas[static_cast<std::size_t>(n)];
    const bool acierto = r.Valida && r.Etiqueta == strEtiq;
    const double L = LineaBytes();
    const int L16 = LineaBytes16();
    // Uses the tag held in r when it is called, so it must run before r.Etiqueta is overwritten.
    auto escribeVictima = [&] {
        SumaA(Cuentas.mNPEscritas, L);
        LLamaSigNivel(DireccionRegistro(r.Etiqueta, static_cast<std::int64_t>(n)), "W", L16, true);
    };
    if (!acierto) {
        CuentaFallo(strTipo);
        if (strTipo == "R" || strTipo == "I" || strTipo == "M") {
            // The fetch goes down before the victim is written back, and the next level sees the
            // two requests in that order.
            LLamaSigNivel(strDir, strTipo, L16, true);
            if (Props.TipoU == 0 && r.Valida && r.Modificada) escribeVictima();
            SumaA(Cuentas.mNPLeidas, L);
            r.Valida = true;
            r.Modificada = false;
            r.Etiqueta = strEtiq;
        } else if (strTipo == "W") {
            // A write must first bring in the line unless it replaces it whole in one piece. With
            // a 32-byte line and a 256-bit bus, 32 bytes at offset 0 need no fetch, while 8 bytes
            // do.
            const bool trae = static_cast<double>(intTamAcc) != BitsLin() / 8.0 ||
                              BitsLin() > Props.Ancho ||
                              (intVeces == 1 && !(blnUltimo && blnPrimero));
            // A nonzero UbicacionE sends a missed write straight down and leaves the table as it
            // is.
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
                // No victim is written on this path, since with this TipoU earlier writes have
                // already gone down.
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
            // "V" drops the record even if it is dirty, without writing it back; "C" below writes
            // dirty data when TipoU is 0 and keeps the record valid.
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
    // TipoPreb 0 prefetches after each read or instruction access, other values after a miss only.
    // acierto was fixed before the fill, so it still tells how the access began.
    if ((strTipo == "R" || strTipo == "I") && Props.ProfPreb != 0 &&
        (Props.TipoPreb == 0 || !acierto))
        Prebusqueda(strDir, n, strEtiq, strTipo);
}

void MapeadoDirectoRef::Prebusqueda(const std::string& strDir, double /*dblIndice*/,
                                    const std::string& strEtiq, const std::string& strTipo) {
    // Prefetches the line ProfPreb lines ahead: with 32-byte lines and a depth of 2 the address
    // grows by 64. The transfer adds to mNPLeidas but to neither the access nor the miss counters.
    const double dd = Redondea(BitsLin() / 8.0 * Props.ProfPreb);
    const std::string a = IncrementaIndice(strDir, static_cast<int>(dd));
    const std::string t = a.substr(0, strEtiq.size());
    // The record of the target address.
    const double m = ConvierteANumero(Medio(a, Props.Et, Props.Ind));
    Registro& r = TablaLineas[static_cast<std::size_t>(m)];
    // A target already present costs nothing and sends nothing down.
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

// ---- direct mapped, sub-blocks ------------------------------------------------------------------

bool MapeadoDirectoRef::FaltanSubBloques(double n, int k, const std::string& t) const {
    // Looks at the k records after n; the caller checks n itself. With k = 0 it returns false.
    for (int i = 1; i <= k; ++i) {
        const Registro& g = TablaLineas[static_cast<std::size_t>(n + i)];
        if (!(g.Valida && g.Etiqueta == t)) return true;
    }
    return false;
}

// Note the sense of the result: true means that no valid record of the line carries t, false that
// at least one does.
bool MapeadoDirectoRef::MiraDemasSubBloques_V_C(const std::string& t, int intDif, double b) const {
    const double v = std::pow(2.0, intDif);
    for (double r = b; r < b + v; r += 1) {
        const Registro& g = TablaLineas[static_cast<std::size_t>(r)];
        if (g.Valida && g.Etiqueta == t) return false;
    }
    return true;
}

// Reports whether part of line t is already in the group starting at b. With aplica it also marks
// records n to n + k as valid and dirty, but only if the line was present.
bool MapeadoDirectoRef::CompletaLineaSub(double b, int intDif, const std::string& t, double n,
                                         int k, bool aplica) {
    const bool presente = !MiraDemasSubBloques_V_C(t, intDif, b);
    if (aplica && presente) {
        for (int i = 0; i <= k; ++i) {
            Registro& g = TablaLineas[static_cast<std::size_t>(n + i)];
            g.Valida = true;
            g.Modificada = true;
            g.Etiqueta = t;
        }
    }
    return presente;
}

void MapeadoDirectoRef::DesalojaLineaSub(int intDif, double b, const std::string& t, double n,
                                         const std::string& strTipo, int k) {
    // A write that will not be placed must not push out the line that is there, so eviction is
    // skipped when no sub-block of t is present. The call with aplica false is a plain query.
    if (strTipo == "W" && Props.UbicacionE != 0 && !CompletaLineaSub(b, intDif, t, n, k, false))
        return;
    VaciaRegistrosSub(b, std::pow(2.0, intDif), t);
}

void MapeadoDirectoRef::AccesoSub(std::string& strIndice, std::string& strEtiq,
                                  std::string& strTipo, std::string& strDir, int& intBytesMas,
                                  std::string strII, int& intDif, int& intTamAcceso, int& intVeces,
                                  bool& blnPrimero, bool& blnUltimo, bool& blnInc) {
    const double n = ConvierteANumero(strIndice);
    const int k = intBytesMas;
    for (int i = 0; i <= k; ++i) AnadeLinea(n + i);
    // First record of the line: the line index followed by intDif zeros. "00000011" with two zeros
    // is 12, so the line occupies records 12 to 15 and n lies among them.
    const double b = ConvierteANumero(strII + std::string(static_cast<std::size_t>(intDif), '0'));
    // This method respects blnInc, so a caller can pass an access through without it being
    // counted.
    if (blnInc) CuentaAcceso(strTipo);
    const int S = Props.TamSub;
    const double v = std::pow(2.0, intDif);
    if (strTipo == "V") {
        if (!MiraDemasSubBloques_V_C(strEtiq, intDif, b)) {
            for (double r = b; r < b + v; r += 1) {
                TablaLineas[static_cast<std::size_t>(r)].Valida = false;
                TablaLineas[static_cast<std::size_t>(r)].Modificada = false;
            }
        }
        LLamaSigNivel(strDir, "V", intTamAcceso, false);
        return;
    }
    if (strTipo == "C") {
        if (!MiraDemasSubBloques_V_C(strEtiq, intDif, b)) {
            // A "C" access writes dirty sub-blocks as runs of neighbours; a clean record in
            // between splits the write in two.
            Tramos w{this, false, {}, 0, 0, false};
            for (double r = b; r < b + v; r += 1) {
                Registro& g = TablaLineas[static_cast<std::size_t>(r)];
                if (g.Modificada) {
                    g.Modificada = false;
                    if (Props.TipoU == 0) {
                        w.Une(static_cast<std::int64_t>(r), g.Etiqueta);
                        SumaA(Cuentas.mNPEscritas, S);
                    }
                } else {
                    w.Cierra();
                }
            }
            w.Termina();
        }
        LLamaSigNivelSub(strDir, "C", intTamAcceso, false, true);
        return;
    }
    const Registro& rn = TablaLineas[static_cast<std::size_t>(n)];
    // A hit needs the first sub-block and the k that follow; a single missing one makes the whole
    // piece a miss.
    const bool acierto = rn.Valida && rn.Etiqueta == strEtiq && !FaltanSubBloques(n, k, strEtiq);
    auto llena = [&](bool modificada) {
        for (int i = 0; i <= k; ++i) {
            Registro& g = TablaLineas[static_cast<std::size_t>(n + i)];
            g.Valida = true;
            g.Modificada = modificada;
            g.Etiqueta = strEtiq;
        }
    };
    if (acierto) {
        if (strTipo == "W") {
            if (Props.TipoU != 0) {
                SumaA(Cuentas.mNPEscritas, intTamAcceso);
                LLamaSigNivel(strDir, "W", intTamAcceso, false);
            }
            for (int i = 0; i <= k; ++i)
                TablaLineas[static_cast<std::size_t>(n + i)].Modificada = true;
        }
    } else {
        // Reads ask for the data first and evict afterwards, and the request covers all k + 1
        // sub-blocks even if some are already held.
        if (strTipo != "W") LLamaSigNivelSub(strDir, strTipo, S * (k + 1), true, true);
        DesalojaLineaSub(intDif, b, strEtiq, n, strTipo, k);
        if (blnInc) CuentaFallo(strTipo);
        if (strTipo == "R" || strTipo == "I" || strTipo == "M") {
            SumaA(Cuentas.mNPLeidas, S * (k + 1));
            llena(false);
        } else if (strTipo == "W") {
            // A fetch is needed when the bus is narrower than a sub-block, when the size is no
            // multiple of it, or when a first piece leaves one end partial. With S = 8, a 20-byte
            // piece has remainder 4, so with k = 2 it fetches 24 bytes.
            const bool trae = Props.Ancho < S * 8 || intTamAcceso % S != 0 ||
                              (intVeces == 1 && !(blnPrimero && blnUltimo));
            if (Props.UbicacionE != 0) {
                // If other parts of the line are already held, the written sub-blocks join them
                // and, with TipoU 0, nothing goes down. Otherwise the write passes to the next
                // level.
                const bool presente = CompletaLineaSub(b, intDif, strEtiq, n, k, true);
                if (Props.TipoU != 0 || !presente) {
                    SumaA(Cuentas.mNPEscritas, intTamAcceso);
                    LLamaSigNivel(strDir, "W", intTamAcceso, false);
                }
            } else if (Props.TipoU == 0) {
                if (trae) {
                    SumaA(Cuentas.mNPLeidas, S * (k + 1));
                    LLamaSigNivelSub(strDir, "R", S * (k + 1), true, true);
                }
                llena(true);
            } else {
                llena(true);
                if (trae) {
                    SumaA(Cuentas.mNPLeidas, S * (k + 1));
                    LLamaSigNivelSub(strDir, "R", S * (k + 1), true, true);
                }
                SumaA(Cuentas.mNPEscritas, intTamAcceso);
                LLamaSigNivel(strDir, "W", intTamAcceso, false);
            }
        }
    }
    if ((strTipo == "R" || strTipo == "I") && Props.ProfPreb != 0 &&
        (Props.TipoPreb == 0 || !acierto))
        PrebusquedaSub(strDir, n, strEtiq, intDif, b, strTipo);
}

void MapeadoDirectoRef::PrebusquedaSub(const std::string& strDir, double /*strIndice*/,
                                       const std::string& /*strEtiq*/, int intDif, double /*strII*/,
                                       const std::string& strTipo) {
    const int d = Props.TamSub * Props.ProfPreb;  // no 8-bit limit
    const std::string a = IncrementaIndice(strDir, d);
    const std::string t = a.substr(0, Props.Et);
    // The record of the target address.
    const double m = ConvierteANumero(Medio(a, Props.Et, Props.Ind));
    const double v = std::pow(2.0, intDif);
    // Rounds the target down to the first record of its line: m = 14 with four sub-blocks gives 14
    // - 2 = 12.
    const double b = m - std::fmod(m, v);
    Registro& r = TablaLineas[static_cast<std::size_t>(m)];
    if (r.Valida && r.Etiqueta == t) return;
    LLamaSigNivelSub(a, strTipo, Props.TamSub, true, true);
    // Evicts records of another line from the target group; the 0 stands for one sub-block with
    // none after it.
    DesalojaLineaSub(intDif, b, t, m, strTipo, 0);
    SumaA(Cuentas.mNPLeidas, Props.TamSub);
    AnadeLinea(m);
    r.Valida = true;
    r.Modificada = false;
    r.Etiqueta = t;
}

// ---- set associative -------------------------------------------------------------------------

void PorViasRef::Configurate() {
    // The base step comes first because it sizes the table that the way numbers address. Four ways
    // need NumBitsVias = 2.
    NivelRef::Configurate();
    int i = BuscaExponente(Props.NumVias, 0, 32);
    Props.NumBitsVias = static_cast<std::uint8_t>(i < 0 ? 0 : i);
}

double PorViasRef::RegistroDeVia(int w, const std::string& x) const {
    // The way number forms the high bits of the record number, so each way is one contiguous
    // stretch of the table. Way 2 of 4 with index "011" is "10011", record 19.
    return ConvierteANumero(NumeroABits(w, Props.NumBitsVias) + x);
}

bool PorViasRef::BuscaEtiqueta(const std::string& x, const std::string& t, double& registro,
                               std::int32_t& orden) const {
    // registro and orden are written on a match only; callers must not use them after a false
    // result.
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

// Orden ranks the ways of a set, with 0 next to be replaced. The used way goes to the top and
// those above its old rank move down one. Starting from 0,0,0,0, filling the first way of rank 0
// each time gives 3,0,0,0, then 2,3,0,0, then 1,2,3,0, then 0,1,2,3.
void PorViasRef::ActualizaOrdenUso(std::int32_t p, const std::string& x) {
    bool promovida = false;
    for (int w = 0; w < Props.NumVias; ++w) {
        Registro& g = TablaLineas[static_cast<std::size_t>(RegistroDeVia(w, x))];
        if (g.Orden > p) {
            g.Orden -= 1;
        } else if (g.Orden == p && !promovida) {
            // Several ways can share a rank, so the flag lets just the first of them be promoted.
            g.Orden = std::pow(2.0, Props.NumBitsVias) - 1;
            promovida = true;
        }
    }
}

// Mirror of ActualizaOrdenUso: the way of rank p drops to 0, to be replaced first, and lower ranks
// move up. With ranks 0,1,2,3 and p = 2 the result is 1,2,0,3.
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
    // Algorithms 0 and 1 both take the first way of rank 0. They differ in when ranks change: 0
    // also reorders on hits, 1 on fills and invalidations.
    if (Props.Algoritmo == 0 || Props.Algoritmo == 1) {
        for (int w = 0; w < Props.NumVias && v < 0; ++w)
            if (TablaLineas[static_cast<std::size_t>(RegistroDeVia(w, x))].Orden == 0)
                v = RegistroDeVia(w, x);
    } else {
        const float u = Azar->Siguiente();
        v = RegistroDeVia(static_cast<int>(std::floor(u * Props.NumVias)), x);
    }
    // The line is noted when it is chosen; a hit does not need to, because its record was noted
    // when it was filled.
    AnadeLinea(v);
    return v;
}

void PorViasRef::Llena(double v, const std::string& etiq, bool modificada, const std::string& x) {
    Registro& g = TablaLineas[static_cast<std::size_t>(v)];
    g.Valida = true;
    g.Modificada = modificada;
    g.Etiqueta = etiq;
    // The old rank is passed by value, since the update changes g.Orden while it runs.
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
            // Moves the emptied way to rank 0 so that it is filled before a way that still holds
            // data.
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
            // The victim is fixed before the calls below, but its tag and flags stay untouched
            // until Llena, because escribeVictima builds the address from them.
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
                // The order seen below is the fetch, then either the victim or the write itself,
                // and the table changes last.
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
    // Cutting the sum to Ind bits makes the index wrap: with Ind = 3, index 7 and depth 1, 8
    // becomes "000".
    const std::string y = NumeroABits(
        static_cast<std::int32_t>(ConvierteANumero(strIndice)) + Props.ProfPreb, Props.Ind);
    double r = 0;
    std::int32_t p = 0;
    if (BuscaEtiqueta(y, t, r, p)) {
        // With algorithm 0, a prefetch that finds its line still counts as a use of it.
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

// ---- set associative, sub-blocks ------------------------------------------------------------

double PorViasRef::PrimeroDeLinea(int w, const std::string& set, int D) const {
    // Way, line index and D zeros give the first sub-block of the line: way 1 of 2, set "011" and
    // D = 2 form "101100", record 44.
    return ConvierteANumero(NumeroABits(w, Props.NumBitsVias) + set +
                            std::string(static_cast<std::size_t>(D), '0'));
}

bool PorViasRef::FaltanSubBloques(double r, int n, const std::string& t) const {
    for (int i = 1; i <= n; ++i) {
        const Registro& g = TablaLineas[static_cast<std::size_t>(r + i)];
        if (!g.Valida || g.Etiqueta != t) return true;
    }
    return false;
}

// Returns true when the line is absent. When present, it hands back the first record of the line,
// whichever sub-block matched, and the rank found there.
bool PorViasRef::MiraDemasSubBloques_V_C_Vias(const std::string& strII, const std::string& t, int D,
                                              double& dblIndice, std::int32_t& lngOrden) const {
    const double v = std::pow(2.0, D);
    for (int w = 0; w < Props.NumVias; ++w) {
        const double f = PrimeroDeLinea(w, strII, D);
        for (double r = f; r < f + v; r += 1) {
            const Registro& g = TablaLineas[static_cast<std::size_t>(r)];
            if (g.Valida && g.Etiqueta == t) {
                dblIndice = f;
                lngOrden = static_cast<std::int32_t>(
                    Redondea(TablaLineas[static_cast<std::size_t>(f)].Orden));
                return false;
            }
        }
    }
    return true;
}

// The sub-blocks of a line in one way must share a rank, so the whole group is moved together. The
// last D digits of x are dropped to get the set.
void PorViasRef::ActualizaOrdenUsoSub(const std::string& x, std::int32_t p, int D) {
    const std::string set = x.substr(0, x.size() - static_cast<std::size_t>(D));
    const double v = std::pow(2.0, D);
    bool promovida = false;
    for (int w = 0; w < Props.NumVias; ++w) {
        const double a = RegistroDeVia(w, x);
        const double f = PrimeroDeLinea(w, set, D);
        // Read once before the loops, because they change this same record.
        const double o = TablaLineas[static_cast<std::size_t>(a)].Orden;
        if (o > p) {
            for (double r = f; r < f + v; r += 1)
                TablaLineas[static_cast<std::size_t>(r)].Orden -= 1;
        } else if (o == p && !promovida) {
            for (double r = f; r < f + v; r += 1)
                TablaLineas[static_cast<std::size_t>(r)].Orden = Props.NumVias - 1;
            promovida = true;
        }
    }
}

// Same rule as for single records, applied to whole groups: the line goes to rank 0 and those
// below it rise by one.
void PorViasRef::ActualizaOrdenInvalidacionSub(const std::string& x, std::int32_t p, int D) {
    const std::string set = x.substr(0, x.size() - static_cast<std::size_t>(D));
    const double v = std::pow(2.0, D);
    bool reiniciada = false;
    for (int w = 0; w < Props.NumVias; ++w) {
        const double a = RegistroDeVia(w, x);
        const double f = PrimeroDeLinea(w, set, D);
        const double o = TablaLineas[static_cast<std::size_t>(a)].Orden;
        if (o < p) {
            for (double r = f; r < f + v; r += 1)
                TablaLineas[static_cast<std::size_t>(r)].Orden += 1;
        } else if (o == p && !reiniciada) {
            for (double r = f; r < f + v; r += 1)
                TablaLineas[static_cast<std::size_t>(r)].Orden = 0;
            reiniciada = true;
        }
    }
}

// Prefers the way that already has the tag, so that one line does not spread over two ways.
// Failing that, it draws a way at random or takes the one of rank 0.
int PorViasRef::EligeViaSub(const std::string& x, const std::string& set, int D,
                            const std::string& t, double& registro) {
    const double v = std::pow(2.0, D);
    int elegida = -1;
    for (int w = 0; w < Props.NumVias && elegida < 0; ++w) {
        const double f = PrimeroDeLinea(w, set, D);
        for (double r = f; r < f + v; r += 1) {
            const Registro& g = TablaLineas[static_cast<std::size_t>(r)];
            if (g.Etiqueta == t) {
                elegida = w;
                break;
            }
            // The tagged records of a group belong to one line, so a different tag rules the way
            // out, while an empty one says nothing and the search goes on.
            if (!g.Etiqueta.empty()) break;
        }
    }
    if (elegida < 0 && Props.Algoritmo == 2) {
        const float u = Azar->Siguiente();
        elegida = static_cast<int>(std::floor(u * Props.NumVias));
    }
    for (int w = 0; w < Props.NumVias && elegida < 0; ++w)
        if (TablaLineas[static_cast<std::size_t>(RegistroDeVia(w, x))].Orden == 0) elegida = w;
    registro = RegistroDeVia(elegida, x);
    return elegida;
}

void PorViasRef::DesalojaLineaSub(int D, int via, const std::string& set, const std::string& t) {
    // Sub-blocks that already belong to t survive, so a line can be filled bit by bit.
    VaciaRegistrosSub(PrimeroDeLinea(via, set, D), std::pow(2.0, D), t);
}

// Adds k + 1 sub-blocks to a way that already holds part of the line and leaves its number in via.
// On false nothing was changed, and via is merely the last way looked at.
bool PorViasRef::CompletaLineaSub(int D, const std::string& t, const std::string& set, int k,
                                  const std::string& x, int& via, const std::string& strTipo) {
    const double v = std::pow(2.0, D);
    for (int w = 0; w < Props.NumVias; ++w) {
        via = w;
        const double f = PrimeroDeLinea(w, set, D);
        bool tiene = false;
        for (double r = f; r < f + v; r += 1)
            if (TablaLineas[static_cast<std::size_t>(r)].Etiqueta == t) tiene = true;
        if (!tiene) continue;
        const double a = RegistroDeVia(w, x);
        for (int i = 0; i <= k; ++i) {
            AnadeLinea(a + i);
            Registro& g = TablaLineas[static_cast<std::size_t>(a + i)];
            g.Valida = true;
            // For other types the dirty mark is left as found; PrebusquedaSub clears it
            // afterwards.
            if (strTipo == "W") g.Modificada = true;
            g.Etiqueta = t;
        }
        ActualizaOrdenUsoSub(
            x, static_cast<std::int32_t>(Redondea(TablaLineas[static_cast<std::size_t>(a)].Orden)),
            D);
        return true;
    }
    return false;
}

void PorViasRef::AccesoSub(std::string& strIndice, std::string& strEtiq, std::string& strTipo,
                           std::string& strDir, int& intBytesMas, std::string strII, int& intDif,
                           int& intTamAcceso, int& intVeces, bool& blnPrimero, bool& blnUltimo,
                           bool& /*blnInc*/) {
    CuentaAcceso(strTipo);
    const int D = intDif;
    const int k = intBytesMas;
    const int S = Props.TamSub;
    const double v = std::pow(2.0, D);
    const bool lru = Props.Algoritmo == 0;
    const bool lruFifo = Props.Algoritmo == 0 || Props.Algoritmo == 1;
    if (strTipo == "V" || strTipo == "C") {
        double f = 0;
        std::int32_t p = 0;
        const bool ausente = MiraDemasSubBloques_V_C_Vias(strII, strEtiq, D, f, p);
        if (strTipo == "V") {
            if (!ausente) {
                for (double r = f; r < f + v; r += 1) {
                    Registro& g = TablaLineas[static_cast<std::size_t>(r)];
                    g.Valida = false;
                    g.Modificada = false;
                    // Clearing the tag matters as well as the flags, because EligeViaSub matches
                    // on tags without asking whether the record is valid.
                    g.Etiqueta.clear();
                }
                if (lruFifo) ActualizaOrdenInvalidacionSub(strIndice, p, D);
            }
            LLamaSigNivel(strDir, "V", intTamAcceso, false);
        } else {
            if (!ausente) {
                Tramos w{this, false, {}, 0, 0, false};
                bool escrito = false;
                for (double r = f; r < f + v; r += 1) {
                    Registro& g = TablaLineas[static_cast<std::size_t>(r)];
                    if (g.Modificada) {
                        g.Modificada = false;
                        if (Props.TipoU == 0) {
                            w.Une(static_cast<std::int64_t>(r), g.Etiqueta);
                            SumaA(Cuentas.mNPEscritas, S);
                            escrito = true;
                        }
                    } else {
                        w.Cierra();
                    }
                }
                w.Termina();
                // Cleaning counts as a use only if something was actually written.
                if (escrito && lru) ActualizaOrdenUsoSub(strIndice, p, D);
            }
            LLamaSigNivelSub(strDir, "C", intTamAcceso, false, true);
        }
        return;
    }
    double r0 = 0;
    std::int32_t p = 0;
    const bool encontrada = BuscaEtiqueta(strIndice, strEtiq, r0, p);
    const bool acierto = encontrada && !FaltanSubBloques(r0, k, strEtiq);
    const int Sb = S * (k + 1);
    double r = 0;
    int via = 0;
    // Must run before llena, which writes at the record number set here. It evicts foreign
    // sub-blocks from the chosen way and notes the k + 1 records.
    auto asigna = [&] {
        via = EligeViaSub(strIndice, strII, D, strEtiq, r);
        DesalojaLineaSub(D, via, strII, strEtiq);
        for (int i = 0; i <= k; ++i) AnadeLinea(r + i);
    };
    auto llena = [&](bool modificada) {
        for (int i = 0; i <= k; ++i) {
            Registro& g = TablaLineas[static_cast<std::size_t>(r + i)];
            g.Valida = true;
            g.Etiqueta = strEtiq;
            g.Modificada = modificada;
        }
        if (lruFifo)
            ActualizaOrdenUsoSub(
                strIndice,
                static_cast<std::int32_t>(Redondea(TablaLineas[static_cast<std::size_t>(r)].Orden)),
                D);
    };
    if (acierto) {
        if (strTipo == "W") {
            TablaLineas[static_cast<std::size_t>(r0)].Modificada = true;
            if (Props.TipoU != 0) {
                SumaA(Cuentas.mNPEscritas, intTamAcceso);
                LLamaSigNivel(strDir, "W", intTamAcceso, false);
            }
            for (int i = 0; i <= k; ++i)
                TablaLineas[static_cast<std::size_t>(r0 + i)].Modificada = true;
        }
        if (lru) ActualizaOrdenUsoSub(strIndice, p, D);
    } else {
        CuentaFallo(strTipo);
        const bool trae = Props.Ancho < S * 8 || intTamAcceso % S != 0 ||
                          (intVeces == 1 && !(blnPrimero && blnUltimo));
        if (strTipo == "R" || strTipo == "I" || strTipo == "M") {
            // The address is brought to the start of the sub-block here, hence no trimming in the
            // call. It goes down before asigna, so the fetch precedes the eviction writes.
            LLamaSigNivelSub(InicioSubBloque(strDir), strTipo, Sb, false, true);
            asigna();
            SumaA(Cuentas.mNPLeidas, Sb);
            llena(false);
        } else if (strTipo == "W" && Props.UbicacionE != 0) {
            int w = 0;
            const bool presente = CompletaLineaSub(D, strEtiq, strII, k, strIndice, w, "W");
            if (Props.TipoU != 0 || !presente) {
                SumaA(Cuentas.mNPEscritas, intTamAcceso);
                LLamaSigNivel(strDir, "W", intTamAcceso, false);
            }
        } else if (strTipo == "W" && Props.TipoU == 0) {
            // For writes the eviction comes first and the fetch second, the reverse of the read
            // path above.
            asigna();
            if (trae) {
                SumaA(Cuentas.mNPLeidas, Sb);
                LLamaSigNivelSub(strDir, "R", Sb, true, true);
            }
            llena(true);
        } else if (strTipo == "W") {
            asigna();
            SumaA(Cuentas.mNPEscritas, intTamAcceso);
            if (trae) {
                SumaA(Cuentas.mNPLeidas, Sb);
                LLamaSigNivelSub(strDir, "R", Sb, true, true);
            }
            LLamaSigNivel(strDir, "W", intTamAcceso, false);
            llena(true);
        }
    }
    if ((strTipo == "R" || strTipo == "I") && Props.ProfPreb != 0 &&
        (Props.TipoPreb == 0 || !acierto))
        PrebusquedaSub(strDir, strIndice, strEtiq, intDif, strTipo);
}

void PorViasRef::PrebusquedaSub(const std::string& strDir, const std::string& /*strIndice*/,
                                const std::string& /*strEtiq*/, int intDif,
                                const std::string& strTipo) {
    const int D = intDif;
    const int d = Props.TamSub * Props.ProfPreb;  // no 8-bit limit
    const std::string a = IncrementaIndice(strDir, d);
    const std::string t = a.substr(0, Props.Et);
    const std::string x = Medio(a, Props.Et, Props.Ind);  // the record index of the target
    // Drops the sub-block digits from the record index to leave the set.
    const std::string set = x.substr(0, x.size() - static_cast<std::size_t>(D));
    double r = 0;
    std::int32_t p = 0;
    if (BuscaEtiqueta(x, t, r, p)) {
        if (Props.Algoritmo == 0) ActualizaOrdenUsoSub(x, p, D);
        return;
    }
    int via = 0;
    // If another sub-block of the line is held, the new one must go to the same way; no victim is
    // chosen then and the eviction below is skipped.
    const bool tenida = CompletaLineaSub(D, t, set, 0, x, via, strTipo);
    if (tenida) {
        r = RegistroDeVia(via, x);
    } else if (Props.Algoritmo == 0 || Props.Algoritmo == 1) {
        via = -1;
        for (int w = 0; w < Props.NumVias && via < 0; ++w)
            if (TablaLineas[static_cast<std::size_t>(RegistroDeVia(w, x))].Orden == 0) via = w;
        r = RegistroDeVia(via, x);
    } else {
        const float u = Azar->Siguiente();
        via = static_cast<int>(std::floor(u * Props.NumVias));
        r = RegistroDeVia(via, x);
    }
    AnadeLinea(r);
    LLamaSigNivelSub(a, strTipo, Props.TamSub, true, true);
    if (!tenida) DesalojaLineaSub(D, via, set, t);
    Registro& g = TablaLineas[static_cast<std::size_t>(r)];
    g.Valida = true;
    g.Modificada = false;
    g.Etiqueta = t;
    if (Props.Algoritmo == 0 || Props.Algoritmo == 1)
        ActualizaOrdenUsoSub(x, static_cast<std::int32_t>(Redondea(g.Orden)), D);
    SumaA(Cuentas.mNPLeidas, Props.TamSub);
}

// ---- fully associative -----------------------------------------------------------------------

void TotAsociativaRef::Configurate() {
    NivelRef::Configurate();
    if (Props.TamSub != 0) {
        // Digits of the tag that number a sub-block: four per line give BitsLinea = 2.
        const int j = BuscaExponente(Redondea(BitsPal * Props.NumPal / 8.0 / Props.TamSub), 0, 31);
        if (j >= 0) BitsLinea = static_cast<std::uint8_t>(j);
    }
    if (Props.Algoritmo == 0 || Props.Algoritmo == 1) {
        const std::size_t v = Props.TamSub != 0 ? static_cast<std::size_t>(SubPorLinea()) : 1;
        for (std::size_t i = 0; i < TablaLineas.size(); ++i)
            TablaLineas[i].Orden = static_cast<double>(i / v);
    }
}

bool TotAsociativaRef::BuscaEtiqueta(const std::string& t, std::int64_t& registro,
                                     std::int32_t& orden) const {
    // There is no index, so the whole table is scanned.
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
    // Top rank: the number of lines less one. In sub-block mode it is counted in lines, so the
    // records of a line, which share a rank, move together here too. With ranks 0,1,2,3 and p = 1
    // the result is 0,3,1,2.
    const double nueva =
        Props.TamSub != 0 ? (static_cast<double>(Props.Tam) + 1) / SubPorLinea() - 1 : Props.Tam;
    for (Registro& g : TablaLineas) {
        if (g.Orden > p)
            g.Orden -= 1;
        else if (g.Orden == p)
            g.Orden = nueva;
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
        // Chosen for every miss that gets this far, even a write that will not be placed, so such
        // a write still notes a line and, with the random algorithm, still draws a number.
        const std::int64_t v = EligeLinea();
        AnadeLinea(static_cast<double>(v));
        Registro& g = TablaLineas[static_cast<std::size_t>(v)];
        auto escribeVictima = [&] {
            SumaA(Cuentas.mNPEscritas, L);
            // The tag holds every bit above the offset, and Ind is 0, so the record number plays
            // no part in the address.
            LLamaSigNivel(DireccionRegistro(g.Etiqueta, 0), "W", L16, true);
        };
        if (strTipo == "W" && Props.UbicacionE != 0) {
            SumaA(Cuentas.mNPEscritas, intTamAcc);
            LLamaSigNivel(strDir, "W", intTamAcc, false);
        } else if (strTipo == "W") {
            // In this class the victim is written before the fetch, for reads as well.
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
            // The rank is taken after the fill but still belongs to the victim, since filling does
            // not touch Orden.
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

// ---- fully associative, sub-blocks -----------------------------------------------------------

std::int64_t TotAsociativaRef::EligeLineaSub(int o, const std::string& tag) {
    const std::size_t bl = BitsLinea;
    // A tag here ends in the sub-block number, so lines are compared without the last bl digits.
    // If record 6 holds sub-block 2, its line starts at 4, and with o = 3 the answer is 7.
    const std::string parte = tag.substr(0, tag.size() - bl);
    const std::int64_t v = SubPorLinea();
    for (std::size_t i = 0; i < TablaLineas.size(); ++i) {
        const std::string& e = TablaLineas[i].Etiqueta;
        // The empty test comes first, because the subtraction would wrap on an empty tag.
        if (!e.empty() && e.substr(0, e.size() - bl) == parte)
            return static_cast<std::int64_t>(i) -
                   static_cast<std::int64_t>(ConvierteANumero(e.substr(e.size() - bl))) + o;
    }
    if (Props.Algoritmo == 0 || Props.Algoritmo == 1) {
        for (std::size_t i = 0; i < TablaLineas.size(); ++i)
            if (TablaLineas[i].Orden == 0) return static_cast<std::int64_t>(i) + o;
        return o;
    }
    const float u = Azar->Siguiente();
    const auto e = static_cast<std::int64_t>(std::floor(u * (static_cast<double>(Props.Tam) + 1)));
    // Rounds the random record down to the start of its line before adding the sub-block.
    return e - e % v + o;
}

void TotAsociativaRef::Desaloja(std::int64_t r, const std::string& t) {
    const std::int64_t v = SubPorLinea();
    const std::int64_t g0 = r - r % v;
    const std::size_t bl = BitsLinea;
    const std::string parte = t.substr(0, t.size() - bl);
    // Whole tags differ between sub-blocks of one line, so the line part decides what is foreign.
    VaciaRegistrosSub(static_cast<double>(g0), static_cast<double>(v),
                      [&](const std::string& e) { return e.substr(0, e.size() - bl) != parte; });
}

void TotAsociativaRef::ActualizaOrdenUsoSub(std::int32_t p) {
    const std::size_t v = static_cast<std::size_t>(SubPorLinea());
    const double G = static_cast<double>(TablaLineas.size() / v);
    for (std::size_t k = 0; k < TablaLineas.size(); k += v) {
        // The rank of the first record is read before the inner loop and applied to the group,
        // since the loop changes that record too.
        const double o = TablaLineas[k].Orden;
        for (std::size_t i = k; i < k + v; ++i) {
            if (o > p)
                TablaLineas[i].Orden = o - 1;
            else if (o == p)
                TablaLineas[i].Orden = G - 1;
        }
    }
}

void TotAsociativaRef::ActualizaOrdenInvalidacionSub(std::int32_t p) {
    const std::size_t v = static_cast<std::size_t>(SubPorLinea());
    for (std::size_t k = 0; k < TablaLineas.size(); k += v) {
        const double o = TablaLineas[k].Orden;
        for (std::size_t i = k; i < k + v; ++i) {
            if (o < p)
                TablaLineas[i].Orden = o + 1;
            else if (o == p)
                TablaLineas[i].Orden = 0;
        }
    }
}

bool TotAsociativaRef::LineaPresente(const std::string& t) const {
    const std::string parte = t.substr(0, t.size() - BitsLinea);
    for (const Registro& g : TablaLineas)
        if (g.Etiqueta.substr(0, std::min(g.Etiqueta.size(), parte.size())) == parte &&
            !g.Etiqueta.empty())
            return true;
    return false;
}

void TotAsociativaRef::TrataVCSub(const std::string& strTipo, const std::string& strDir,
                                  int intTamAcceso) {
    const int n = BuscaExponente(LineaBytes16(), 0, 32);
    // Digits that identify the line: 27 for 32 bytes. The stored tags are longer by the sub-block
    // number, so a prefix is compared.
    const std::size_t largo = static_cast<std::size_t>(32 - n);
    const std::string parte = strDir.substr(0, largo);
    auto delaLinea = [&](const Registro& g) {
        return !g.Etiqueta.empty() && g.Etiqueta.substr(0, largo) == parte;
    };
    if (strTipo == "V") {
        for (Registro& g : TablaLineas) {
            if (!delaLinea(g)) continue;
            g.Valida = false;
            g.Modificada = false;
            g.Etiqueta.clear();
            // The first matching sub-block moves the whole line to rank 0; the calls for the
            // others then use p = 0 and change nothing.
            if (Props.Algoritmo == 0)
                ActualizaOrdenInvalidacionSub(static_cast<std::int32_t>(Redondea(g.Orden)));
        }
        LLamaSigNivel(strDir, "V", intTamAcceso, false);
        return;
    }
    // Runs of adjacent dirty sub-blocks of the line; anything else closes a run.
    Tramos w{this, false, {}, 0, 0, false};
    double ordenPrimero = -1;
    for (std::size_t i = 0; i < TablaLineas.size(); ++i) {
        Registro& g = TablaLineas[i];
        if (delaLinea(g) && g.Modificada) {
            g.Modificada = false;
            if (Props.TipoU == 0) {
                // Tested before Une, which reopens the run. The start value of -1 remains if
                // nothing was written, and then the ranks stay as they are.
                if (w.largo == 0 || !w.abierto) ordenPrimero = g.Orden;
                w.Une(static_cast<std::int64_t>(i), g.Etiqueta);
                SumaA(Cuentas.mNPEscritas, Props.TamSub);
            }
        } else {
            w.Cierra();
        }
    }
    w.Termina();
    if (ordenPrimero >= 0 && Props.Algoritmo == 0)
        ActualizaOrdenUsoSub(static_cast<std::int32_t>(Redondea(ordenPrimero)));
    LLamaSigNivelSub(strDir, "C", intTamAcceso, false, true);
}

void TotAsociativaRef::AccesoSub(std::string& /*strIndice*/, std::string& strEtiq,
                                 std::string& strTipo, std::string& strDir, int& intBytesMas,
                                 std::string /*strII*/, int& /*intDif*/, int& intTamAcceso,
                                 int& intVeces, bool& blnPrimero, bool& blnUltimo, bool& blnInc) {
    CuentaAcceso(strTipo);
    if (strTipo == "V" || strTipo == "C") {
        TrataVCSub(strTipo, strDir, intTamAcceso);
        return;
    }
    const int k = intBytesMas;
    const int S = Props.TamSub;
    const int Sb = S * (k + 1);
    const bool aleatorio = Props.Algoritmo == 2;
    std::int64_t h = 0;
    std::int32_t p = 0;
    bool acierto = BuscaEtiqueta(strEtiq, h, p);
    if (acierto) {
        // Neighbouring sub-blocks have consecutive tags, so the expected tag grows by one for each
        // record checked.
        std::string sig = strEtiq;
        for (int j = 1; j <= k && acierto; ++j) {
            sig = IncrementaIndice(sig, 1);
            const Registro& g = TablaLineas[static_cast<std::size_t>(h + j)];
            if (!(g.Valida && g.Etiqueta == sig)) acierto = false;
        }
    }
    if (acierto) {
        if (strTipo == "W") {
            if (Props.TipoU != 0) {
                SumaA(Cuentas.mNPEscritas, intTamAcceso);
                LLamaSigNivel(strDir, "W", intTamAcceso, false);
            }
            for (int j = 0; j <= k; ++j)
                TablaLineas[static_cast<std::size_t>(h + j)].Modificada = true;
        }
        if (Props.Algoritmo == 0) ActualizaOrdenUsoSub(p);
    } else {
        if (blnInc) CuentaFallo(strTipo);
        if (strTipo != "W") LLamaSigNivelSub(InicioSubBloque(strDir), strTipo, Sb, false, true);
        // The last digits of the tag give the place inside the line: a tag ending in "10" goes to
        // the third record.
        const int s =
            static_cast<int>(ConvierteANumero(strEtiq.substr(strEtiq.size() - BitsLinea)));
        const std::int64_t r = EligeLineaSub(s, strEtiq);
        auto llena = [&](bool modificada) {
            std::string et = strEtiq;
            for (int j = 0; j <= k; ++j) {
                // Each record gets its own tag, one higher than the one before, to match the
                // comparison made on a later hit.
                if (j > 0) et = IncrementaIndice(et, 1);
                Registro& g = TablaLineas[static_cast<std::size_t>(r + j)];
                g.Valida = true;
                g.Etiqueta = et;
                g.Modificada = modificada;
                AnadeLinea(static_cast<double>(r + j));
            }
            if (!aleatorio)
                ActualizaOrdenUsoSub(static_cast<std::int32_t>(
                    Redondea(TablaLineas[static_cast<std::size_t>(r)].Orden)));
        };
        const bool trae = S * 8 > Props.Ancho || intTamAcceso % S != 0 ||
                          (intVeces == 1 && !blnUltimo && !blnPrimero);
        if (strTipo == "R" || strTipo == "I" || strTipo == "M") {
            Desaloja(r, strEtiq);
            SumaA(Cuentas.mNPLeidas, Sb);
            llena(false);
        } else if (strTipo == "W" && Props.UbicacionE != 0) {
            const bool presente = LineaPresente(strEtiq);
            // Sub-blocks are stored only if their line is already in the table, and with TipoU 0
            // the write then stays here.
            if (presente) {
                Desaloja(r, strEtiq);
                llena(true);
            }
            if (Props.TipoU != 0 || !presente) {
                SumaA(Cuentas.mNPEscritas, intTamAcceso);
                LLamaSigNivel(strDir, "W", intTamAcceso, false);
            }
        } else if (strTipo == "W" && Props.TipoU == 0) {
            if (trae) {
                SumaA(Cuentas.mNPLeidas, Sb);
                LLamaSigNivelSub(strDir, "R", Sb, true, true);
            }
            // The fetch has gone down before this eviction; with a nonzero TipoU the eviction
            // comes first.
            Desaloja(r, strEtiq);
            llena(true);
        } else if (strTipo == "W") {
            Desaloja(r, strEtiq);
            llena(true);
            if (trae) {
                SumaA(Cuentas.mNPLeidas, Sb);
                LLamaSigNivelSub(strDir, "R", Sb, true, true);
            }
            SumaA(Cuentas.mNPEscritas, intTamAcceso);
            LLamaSigNivel(strDir, "W", intTamAcceso, false);
        }
    }
    if ((strTipo == "R" || strTipo == "I") && Props.ProfPreb != 0 &&
        (Props.TipoPreb == 0 || !acierto))
        PrebusquedaSub(strDir, strEtiq, strTipo);
}

void TotAsociativaRef::PrebusquedaSub(const std::string& strDir, const std::string& strEtiq,
                                      const std::string& strTipo) {
    const int d = Props.TamSub * Props.ProfPreb;  // no 8-bit limit
    const std::string a = IncrementaIndice(strDir, d);
    const std::string t = a.substr(0, strEtiq.size());
    std::int64_t h = 0;
    std::int32_t p = 0;
    if (BuscaEtiqueta(t, h, p)) {
        if (Props.Algoritmo == 0) ActualizaOrdenUso(p);
        return;
    }
    const int s = static_cast<int>(ConvierteANumero(t.substr(t.size() - BitsLinea)));
    const std::int64_t r = EligeLineaSub(s, t);
    LLamaSigNivelSub(a, strTipo, Props.TamSub, true, true);
    AnadeLinea(static_cast<double>(r));
    // Other sub-blocks of the target line are kept, so the prefetched one joins them.
    Desaloja(r, t);
    SumaA(Cuentas.mNPLeidas, Props.TamSub);
    Registro& g = TablaLineas[static_cast<std::size_t>(r)];
    g.Valida = true;
    g.Modificada = false;
    g.Etiqueta = t;
    if (Props.Algoritmo != 2) ActualizaOrdenUso(static_cast<std::int32_t>(Redondea(g.Orden)));
}

// Uses the same numbers as Props.ModoU, which the geometry code reads, so the two must agree. The
// object comes back without Configurate having been called here, and an unknown mode gives a null
// pointer.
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
