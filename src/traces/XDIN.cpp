/*
 * Turns X-DIN accesses into DIN or Visual Caché lines through step functions that the base class
 * runs, first to count and then to write. A false return ends the conversion as a format error, so
 * an access that is merely dropped must return true.
 */
#include "traces/XDIN.h"

#include "traces/Sintaxis.h"

namespace vl {

namespace {

using traza::Estado;
using traza::Salida;

bool ADin(std::string_view linea, Estado& estado, Salida& salida) {
    auto a = traza::LeeXDIN(linea);
    // The largest size, 255, gives 64 words; size 0 writes nothing and passes.
    return a && traza::EscribePalabrasDin(estado, traza::TipoXDIN(a->tipo), a->dir, a->tam, salida);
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
            // After a No the access is left out but the conversion goes on.
            if (!estado.TraduceMisc()) return true;
            op = "L 0x";
            break;
        case 'C':
        case 'V':
            // Termina reads this flag to show its note on dropped accesses.
            estado.ignorados = true;  // no such access in Visual Caché
            return true;
        default:
            return false;
    }
    std::string& texto = estado.linea;
    texto = op;
    texto += a->dir;
    // Misc goes out as data: "M 1F 10" gives "L 0x1F D 16".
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
