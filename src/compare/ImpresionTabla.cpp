/*
 * Turns a comparison table into a flat list of print orders, then plays that list on a printer.
 * DisenaImpresion shares the columns out over pages and takes each padded cell from CeldaImpresa.
 * EnviaImpresion needs only the finished list, so the layout is settled before the device is
 * touched.
 */
#include "compare/ImpresionTabla.h"

#include <algorithm>

#include "compare/ValoresTabla.h"
#include "platform/Error.h"
#include "platform/Impresora.h"

namespace vl {

std::string OrdenImpresion::Texto() const {
    std::string s;
    for (const Tramo& t : tramos) s += t.texto;
    return s;
}

std::string CeldaImpresa(const TablaComparativa& t, int fila, int columna) {
    const std::string& texto = t.Celda(fila, columna);
    if (columna == 0) return AIzquierda(texto, AnchoEtiquetas);
    if (fila == 0) {
        // Only the file's name: the folders would fill the column.
        std::size_t barra = texto.rfind('/');
        return AIzquierda(barra == std::string::npos ? texto : texto.substr(barra + 1),
                          AnchoArchivo);
    }
    // The heading row has already returned, so a file name that reads as a number stays
    // left-aligned. A split cell such as "5,00%       / 2,00%" passes this test because it ends in
    // "%".
    if (EsValorNumerico(texto)) {
        // Numbers flush right; two values joined by "/" keep the halves under each other.
        return texto.find('/') != std::string::npos ? AIzquierda(texto, AnchoArchivo)
                                                    : ADerecha(texto, AnchoArchivo);
    }
    if (texto == "Totalmente Asociativa" && t.Celda(fila, 0) == "Modo de ubicación")
        return AIzquierda("Totalmente Asoc.", AnchoArchivo);
    return AIzquierda(texto, AnchoArchivo);
}

namespace {

// Every row for the columns [primera, primera + cuantas) that exist.
void ImprimeColumnas(const TablaComparativa& t, int cuantas, int primera,
                     std::vector<OrdenImpresion>& ordenes) {
    const int fin = std::min(primera + cuantas, t.Columnas());
    for (int r = 0; r < t.Filas(); ++r) {
        OrdenImpresion linea;
        for (int c = primera; c < fin; ++c)
            linea.tramos.push_back({CeldaImpresa(t, r, c) + "  ", r == 0 || c == 0});
        // Read before the closing blank is added: that blank and the empty line below take the
        // boldness of the row's last cell, so they need no font change.
        const bool negrita = !linea.tramos.empty() && linea.tramos.back().negrita;
        linea.tramos.push_back({" ", negrita});
        ordenes.push_back(std::move(linea));
        // An empty line between the rows.
        ordenes.push_back({false, {{" ", negrita}}});
    }
}

}  // namespace

std::vector<OrdenImpresion> DisenaImpresion(const TablaComparativa& t) {
    std::vector<OrdenImpresion> o;
    o.push_back({false, {{" ", false}}});
    o.push_back({false, {{" ", false}}});
    const int n = t.Columnas();
    ImprimeColumnas(t, 2, 0, o);
    // Here s counts columns from 1, so s - 1 is the first index of the page. With n = 6, page 1
    // has columns 0 and 1, s = 3 prints 2 to 4, and s = 6 prints column 5 alone.
    for (int s = 3; s <= n; s += 3) {
        o.push_back({true, {}});
        ImprimeColumnas(t, std::min(3, n - s + 1), s - 1, o);
    }
    return o;
}

bool EnviaImpresion(const std::vector<OrdenImpresion>& ordenes, Impresora& impresora) {
    // Outside the try, so Aborta is not called for a document that was declined.
    if (!impresora.Comienza()) return false;
    try {
        const bool piezas = impresora.MezclaFuentes();
        bool negrita = false;
        // Sets the font once unconditionally, so that `negrita` matches the printer before the
        // lambda starts skipping unchanged requests.
        impresora.Fuente(FuenteTabla, PuntosTabla, negrita);
        auto fuente = [&](bool b) {
            if (b == negrita) return;
            negrita = b;
            impresora.Fuente(FuenteTabla, PuntosTabla, negrita);
        };
        for (const OrdenImpresion& o : ordenes) {
            if (o.nuevaPagina) {
                impresora.NuevaPagina();
            } else if (piezas) {
                // The last piece is left for Linea. A line order needs at least one piece, since
                // back() on an empty list is undefined.
                for (std::size_t i = 0; i + 1 < o.tramos.size(); ++i) {
                    fuente(o.tramos[i].negrita);
                    impresora.Texto(o.tramos[i].texto);
                }
                fuente(o.tramos.back().negrita);
                impresora.Linea(o.tramos.back().texto);
            } else {
                // A printer of whole lines: a line is bold when it begins bold.
                fuente(o.tramos.front().negrita);
                impresora.Linea(o.Texto());
            }
        }
        impresora.FinDocumento();
    } catch (...) {
        // A second failure inside Aborta is swallowed, so the rethrow below still delivers the
        // first one.
        try {
            impresora.Aborta();
        } catch (...) {
        }
        throw;
    }
    return true;
}

}  // namespace vl
