#include "traces/Sintaxis.h"

#include "core/LeeInstruccion.h"
#include "platform/Texto.h"
#include "traces/Traza.h"

namespace vl::traza {

namespace {

using texto::Mayuscula;
using texto::Recorta;
using texto::ValorHex;

constexpr char kDigitosHex[] = "0123456789ABCDEF";

// A leading "0x" or "0X" is not part of the address.
std::string_view QuitaPrefijo(std::string_view d) {
    if (d.size() >= 2 && d[0] == '0' && (d[1] == 'x' || d[1] == 'X')) d.remove_prefix(2);
    return d;
}

// The kind and operation fields are the first two characters of the line, trimmed, and the
// rest of the line starts after its first character: a one-letter field must be followed by a
// blank, and two letters make a field that no syntax accepts.
std::string_view Campo(std::string_view linea) { return Recorta(linea.substr(0, 2)); }
std::string_view Resto(std::string_view linea) {
    return Recorta(linea.empty() ? linea : linea.substr(1));
}

// A Visual Caché size: plain digits with an optional ',' fraction, no sign and no grouping,
// and within the range a run takes, rounded as a run rounds it (halves to even).
std::optional<int> LeeTamanoVCache(std::string_view t) {
    if (t.empty() || t[0] < '0' || t[0] > '9') return std::nullopt;
    for (char c : t)
        if ((c < '0' || c > '9') && c != ',') return std::nullopt;
    std::int32_t tam;
    if (lectura::TamanoDecimal(t, tam) != lectura::Tamano::Valido) return std::nullopt;
    return tam;
}

}  // namespace

std::optional<AccesoXDIN> LeeXDIN(std::string_view linea) {
    AccesoXDIN a;
    a.tipo = Campo(linea);
    auto resto = Resto(linea);
    auto b = resto.find(' ');
    if (b == std::string_view::npos) return std::nullopt;
    a.dir = QuitaPrefijo(resto.substr(0, b));
    auto tam = Recorta(resto.substr(b));
    if (a.dir.size() > 8 || tam.size() > 2) return std::nullopt;
    // Every hexadecimal digit counts, most significant first; other characters are ignored.
    for (char c : tam)
        if (const unsigned v = ValorHex(c); v <= 15) a.tam = a.tam * 16 + static_cast<int>(v);
    return a;
}

std::optional<AccesoDin> LeeDin(std::string_view linea) {
    auto etiqueta = Campo(linea);
    auto resto = Resto(linea);
    auto dir = QuitaPrefijo(resto.substr(0, resto.find(' ')));
    if (dir.size() > 8) return std::nullopt;
    if (etiqueta.size() != 1 || etiqueta[0] < '0' || etiqueta[0] > '5') return std::nullopt;
    AccesoDin a;
    a.etiqueta = etiqueta[0];
    a.dir.assign(8 - dir.size(), '0');
    a.dir += dir;
    return a;
}

std::optional<AccesoVCache> LeeVCache(std::string_view linea) {
    AccesoVCache a;
    a.op = Campo(linea);
    auto resto = Resto(linea);
    auto b = resto.find(' ');
    if (b == std::string_view::npos) return std::nullopt;
    a.dir = QuitaPrefijo(resto.substr(0, b));
    if (a.dir.size() > 8) return std::nullopt;
    auto cola = Recorta(resto.substr(b));
    if (cola.find(' ') == std::string_view::npos) return std::nullopt;
    a.tipo = cola[0];
    auto tam = LeeTamanoVCache(Recorta(cola.substr(1)));
    if (!tam) return std::nullopt;
    a.tam = *tam;
    return a;
}

char TipoXDIN(std::string_view tipo) {
    if (tipo.size() != 1) return 0;
    char t = Mayuscula(tipo[0]);
    switch (t) {
        case 'I':
        case 'R':
        case 'W':
        case 'M':
        case 'C':
        case 'V':
            return t;
        default:
            return 0;
    }
}

char TipoVCache(std::string_view op, char tipo) {
    if (op.size() != 1) return 0;
    char o = Mayuscula(op[0]), t = Mayuscula(tipo);
    if (o == 'L' && t == 'I') return 'I';
    if (o == 'L' && t == 'D') return 'R';
    if (o == 'W' && t == 'D') return 'W';
    return 0;
}

char TipoDin(char etiqueta) {
    static constexpr char tipos[] = {'R', 'W', 'I', 'M', 'C', 'V'};
    return (etiqueta >= '0' && etiqueta <= '5') ? tipos[etiqueta - '0'] : 0;
}

char EtiquetaDin(char tipo) {
    switch (tipo) {
        case 'R':
            return '0';
        case 'W':
            return '1';
        case 'I':
            return '2';
        case 'M':
            return '3';
        case 'C':
            return '4';
        case 'V':
            return '5';
        default:
            return 0;
    }
}

void AnadeHex(std::string& texto, std::uint32_t v) {
    char d[8];
    int n = 0;
    do {
        d[n++] = kDigitosHex[v & 15];
        v >>= 4;
    } while (v != 0);
    while (n > 0) texto += d[--n];
}

bool EscribePalabrasDin(Estado& estado, char tipo, std::string_view dir, int tam, Salida& salida) {
    const int n = Palabras(tam);
    if (n == 0) return true;
    if (!tipo) return false;
    // An address has at most 8 characters, so its digits fit 32 bits; the sum keeps their count
    // of digits, and a carry out of the leftmost one is lost.
    std::uint32_t v = 0;
    std::size_t digitos = 0;
    if (n > 1) {
        for (char c : dir) {
            if (const unsigned d = ValorHex(c); d <= 15) {
                v = (v << 4) | d;
                ++digitos;
            }
        }
    }
    // The first line is the label, a blank and the address as read; every next one the label,
    // a blank and the digits; each with its CR LF.
    const auto siguientes = static_cast<std::uint64_t>(n - 1);
    if (!salida.Anuncia(siguientes + 1, dir.size() + 4 + siguientes * (digitos + 4))) return true;
    std::string texto(1, EtiquetaDin(tipo));
    texto += ' ';
    texto += dir;
    salida.Linea(texto);
    if (n == 1) return true;
    const std::uint32_t mascara = digitos >= 8 ? ~0u : (1u << (4 * digitos)) - 1;
    texto.resize(2 + digitos);
    std::uint32_t aviso = kLineasPorAviso;
    for (int i = 1; i < n; ++i) {
        v = (v + 4) & mascara;
        std::uint32_t w = v;
        for (std::size_t k = texto.size(); k > 2; --k, w >>= 4) texto[k - 1] = kDigitosHex[w & 15];
        salida.Linea(texto);
        // Half a billion words take many seconds: the host hears from the line meanwhile.
        if (--aviso == 0) {
            aviso = kLineasPorAviso;
            estado.padre.Trabajando();
        }
    }
    return true;
}

bool Estado::TraduceMisc() {
    if (!preguntaMisc) {
        preguntaMisc = true;
        miscComoLectura = padre.Pregunta(
            "El tipo de acceso Misc (M) no existe en el formato WinCache 1.0. ¿Desea "
            "traducirlo como Lecturas de datos?");
    }
    if (!miscComoLectura) ignorados = true;
    return miscComoLectura;
}

}  // namespace vl::traza
