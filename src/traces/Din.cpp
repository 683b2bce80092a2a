/*
 * Turns DIN trace lines into X-DIN or Visual Caché lines. Each target format has one line
 * function, which parses with LeeDin, writes at most one line and returns false only when parsing
 * fails; list and file conversions share it.
 */
#include "traces/Din.h"

#include "traces/Sintaxis.h"

namespace vl {

namespace {

using traza::Estado;
using traza::Salida;

// A DIN access is one 4-byte word at its 8-character address.
bool AXDIN(std::string_view linea, Estado&, Salida& salida) {
    auto a = traza::LeeDin(linea);
    if (!a) return false;
    // LeeDin accepts only labels 0 to 5, so TipoDin cannot return 0 here.
    std::string texto(1, traza::TipoDin(a->etiqueta));
    texto += ' ';
    texto += a->dir;
    texto += " 04";
    salida.Linea(texto);
    return true;
}

// "2 408ab0" becomes "L 0x00408ab0 I 04". Returning true without writing skips the access.
bool AVCache(std::string_view linea, Estado& estado, Salida& salida) {
    auto a = traza::LeeDin(linea);
    if (!a) return false;
    const char* fin;
    // Reused between lines: each case that writes must assign it, not append, to drop the previous
    // text.
    std::string& texto = estado.linea;
    switch (traza::TipoDin(a->etiqueta)) {
        case 'R':
            texto = "L 0x", fin = " D 04";
            break;
        case 'W':
            texto = "W 0x", fin = " D 04";
            break;
        case 'I':
            texto = "L 0x", fin = " I 04";
            break;
        case 'M':
            // Asks once per Estado; on refusal TraduceMisc itself sets ignorados.
            if (!estado.TraduceMisc()) return true;
            texto = "L 0x", fin = " D 04";
            break;
        default:  // copy-back and invalidation: no such access in Visual Caché
            estado.ignorados = true;
            return true;
    }
    texto += a->dir;
    texto += fin;
    salida.Linea(texto);
    return true;
}

}  // namespace

std::optional<LineasTraza> Din::ConvierteAXDIN(const LineasTraza& lstLista) {
    return ConvierteLista(lstLista, AXDIN);
}
std::optional<LineasTraza> Din::ConvierteAVCache(const LineasTraza& lstLista) {
    return ConvierteLista(lstLista, AVCache);
}
void Din::ConvierteAXDINArchivo(const std::string& strNombreIN, const std::string& strNombreOUT) {
    ConvierteArchivo(strNombreIN, strNombreOUT, AXDIN);
}
void Din::ConvierteAVCacheArchivo(const std::string& strNombreIN, const std::string& strNombreOUT) {
    ConvierteArchivo(strNombreIN, strNombreOUT, AVCache);
}

}  // namespace vl
