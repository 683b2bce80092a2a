#include "traces/XDIN.h"

#include "traces/Sintaxis.h"

namespace vl {

namespace {

using traza::Estado;
using traza::Salida;

// One DIN line per 4-byte word of the access: the first at the address as read, each next one
// 4 bytes further on. The kind is checked per word, so a line of size 0 is never checked.
bool ADin(std::string_view linea, Estado&, Salida& salida) {
    auto a = traza::LeeXDIN(linea);
    if (!a) return false;
    std::string dir(a->dir), texto;
    for (int i = 0, n = traza::Palabras(a->tam); i < n; ++i) {
        char tipo = traza::TipoXDIN(a->tipo);
        if (!tipo) return false;
        texto.assign(1, traza::EtiquetaDin(tipo));
        texto += ' ';
        texto += dir;
        salida.Linea(texto);
        if (i + 1 < n) dir = traza::SiguientePalabra(dir);
    }
    return true;
}

bool AVCache(std::string_view linea, Estado& estado, Salida& salida) {
    auto a = traza::LeeXDIN(linea);
    if (!a) return false;
    const char* op;
    switch (traza::TipoXDIN(a->tipo)) {
        case 'I':
        case 'R':
            op = "L 0x";
            break;
        case 'W':
            op = "W 0x";
            break;
        case 'M':
            if (!estado.TraduceMisc()) return true;
            op = "L 0x";
            break;
        case 'C':
        case 'V':
            estado.ignorados = true;  // no such access in Visual Caché
            return true;
        default:
            return false;
    }
    std::string texto(op);
    texto += a->dir;
    texto += traza::TipoXDIN(a->tipo) == 'I' ? " I " : " D ";
    texto += std::to_string(a->tam);
    salida.Linea(texto);
    return true;
}

}  // namespace

std::optional<LineasTraza> XDIN::ConvierteADIN(const LineasTraza& lstLista) {
    return ConvierteLista(lstLista, ADin);
}
std::optional<LineasTraza> XDIN::ConvierteAVCache(const LineasTraza& lstLista) {
    return ConvierteLista(lstLista, AVCache);
}
void XDIN::ConvierteADINArchivo(const std::string& strNombreIN, const std::string& strNombreOUT) {
    ConvierteArchivo(strNombreIN, strNombreOUT, ADin);
}
void XDIN::ConvierteAVCacheArchivo(const std::string& strNombreIN,
                                   const std::string& strNombreOUT) {
    ConvierteArchivo(strNombreIN, strNombreOUT, AVCache);
}

}  // namespace vl
