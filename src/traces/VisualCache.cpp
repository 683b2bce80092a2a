/*
 * Turns Visual Caché accesses into X-DIN or DIN lines. The overrides only pick a step function,
 * which the base class runs over the trimmed lines, once to count the output and again to write
 * it. A step therefore keeps nothing itself between calls: its line buffer lives in the Estado it
 * is handed.
 */
#include "traces/VisualCache.h"

#include "traces/Sintaxis.h"

namespace vl {

namespace {

using traza::Estado;
using traza::Salida;

bool AXDIN(std::string_view linea, Estado& estado, Salida& salida) {
    auto a = traza::LeeVCache(linea);
    if (!a) return false;
    char tipo = traza::TipoVCache(a->op, a->tipo);
    if (!tipo) return false;
    std::string& texto = estado.linea;
    texto.assign(1, tipo);
    texto += ' ';
    texto += a->dir;
    texto += ' ';
    // Decimal becomes hexadecimal: "L 0x1A I 16" gives "I 1A 10".
    traza::AnadeHex(texto, static_cast<std::uint32_t>(a->tam));
    salida.Linea(texto);
    return true;
}

// As from X-DIN: one DIN line per 4-byte word, the operation and kind checked per word.
bool ADin(std::string_view linea, Estado& estado, Salida& salida) {
    auto a = traza::LeeVCache(linea);
    return a && traza::EscribePalabrasDin(estado, traza::TipoVCache(a->op, a->tipo), a->dir, a->tam,
                                          salida);
}

}  // namespace

std::optional<LineasTraza> VisualCache::ConvierteAXDIN(const LineasTraza& lstLista) {
    return ConvierteLista(lstLista, AXDIN);
}
std::optional<LineasTraza> VisualCache::ConvierteADIN(const LineasTraza& lstLista) {
    return ConvierteLista(lstLista, ADin);
}
void VisualCache::ConvierteAXDINArchivo(const std::string& strNombreIN,
                                        const std::string& strNombreOUT) {
    ConvierteArchivo(strNombreIN, strNombreOUT, AXDIN);
}
void VisualCache::ConvierteADINArchivo(const std::string& strNombreIN,
                                       const std::string& strNombreOUT) {
    ConvierteArchivo(strNombreIN, strNombreOUT, ADin);
}

}  // namespace vl
