#include "shell/LineasTraza.h"

#include "platform/ArchivoTexto.h"

namespace vl {

std::string ElementoTraza(std::int64_t n, std::string_view linea) {
    std::string num = std::to_string(n);
    if (num.size() < 6) num.insert(0, 6 - num.size(), ' ');
    // Beyond 999999 lines the original six-character field would drop leading digits; keep the
    // last six so every item stays 24 characters wide.
    std::string s = num.substr(num.size() - 6) + "   ";
    s.append(linea.substr(0, AnchoLineaElemento));
    s.resize(24, ' ');
    return s;
}

namespace {
// Characters of a UTF-8 text (bytes that do not continue a character).
std::size_t CuentaCaracteres(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

std::string TextoMostrado(const std::string& ruta) {
    const std::size_t n = CuentaCaracteres(ruta);
    if (n <= 50) return ruta;
    if (n <= 60) return "... " + ruta;
    // Skip the first n - 60 characters.
    std::size_t saltar = n - 60, i = 0;
    for (; i < ruta.size(); ++i) {
        if ((static_cast<unsigned char>(ruta[i]) & 0xC0) != 0x80) {
            if (saltar == 0) break;
            --saltar;
        }
    }
    return "... " + ruta.substr(i);
}

std::int64_t CuentaLineas(const std::string& ruta) {
    LectorLineas lector(ruta);
    std::string linea;
    std::int64_t n = 0;
    while (lector.Siguiente(linea)) ++n;
    return n;
}

Formato FormatoDeEntrada(int entrada) {
    switch (entrada) {
        case 1:
            return Formato::DIN;
        case 3:
            return Formato::VisualCache;
        default:
            return Formato::XDIN;
    }
}

}  // namespace vl
