#include "results/ArchivoResultados.h"

#include <algorithm>

#include "platform/ArchivoTexto.h"
#include "platform/Error.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"
#include "results/DisposicionResultados.h"
#include "results/TextoLatin1.h"

namespace vl {

namespace {

bool EsCifra(char c) { return c >= '0' && c <= '9'; }

// A character window on a caption; positions count from 1, as the file's layout is told. The
// windows are sized for the values a caption usually holds. A number that runs on past a
// window's end is longer than its window: the window widens over the digits that follow, so the
// file holds the whole value and never a cut one. A value that fits is taken exactly as the
// window gives it, blanks included.
std::string Ventana(const std::string& s, std::size_t desde, std::size_t largo) {
    if (desde < 1 || desde > s.size()) return "";
    const std::size_t ini = desde - 1;
    std::size_t fin = std::min(s.size(), ini + largo);
    if (fin > ini && EsCifra(s[fin - 1]))
        while (fin < s.size() && EsCifra(s[fin])) ++fin;
    return s.substr(ini, fin - ini);
}
std::size_t Posicion(const std::string& s, std::string_view que) {
    const auto p = s.find(que);
    return p == std::string::npos ? 0 : p + 1;
}
bool Contiene(const std::string& s, std::string_view que) { return Posicion(s, que) != 0; }
std::string Recorta(const std::string& s) { return std::string(texto::Recorta(s)); }

using disposicion::Campo;

// The text of line `j` of item `i` of a field, from the captions of the model.
std::string TextoLinea(const ModeloResultados& m, Campo campo, int i, int j) {
    using E = Etiqueta;
    const auto& rs = m.Ranuras;
    // Fields of a level or a bus are read from the slot of that level.
    const Ranura& r = rs[static_cast<std::size_t>(campo == Campo::Ancho || campo == Campo::TipoU ||
                                                          campo == Campo::UbicacionE
                                                      ? disposicion::RanuraDeNivel(i)
                                                      : i)];
    switch (campo) {
        case Campo::NumNiveles:
            return LineaEntero(m.Pestanas[6].Visible ? 3 : m.Pestanas[4].Visible ? 2 : 1);
        case Campo::TipoC:
            return LineaEntero(m.Pestanas[2].Visible ? 1 : 0);
        case Campo::BitsPal:
            return Ventana(rs[0][E::TamanoPal], 1, 2);  // "8 " keeps its blank
        case Campo::Ancho:
            return Recorta(Ventana(r[E::BitsAncho], 1, 3));
        case Campo::Tam:
            return Recorta(Ventana(r[E::ConfCache], 8, 4));
        case Campo::NumPal:
            return Recorta(Ventana(r[E::ConfCache], Posicion(r[E::ConfCache], "Palabras:") + 9, 3));
        case Campo::ModoU: {
            const std::string& p = r[E::Politicas];
            return LineaEntero(p == "Mapeado Directo" ? 0 : Contiene(p, "Vías"_l1) ? 1 : 2);
        }
        case Campo::NumVias: {
            const std::string& p = r[E::Politicas];
            const auto por = Posicion(p, "Por");
            return por ? Recorta(Ventana(p, por + 4, 2)) : LineaEntero(0);
        }
        case Campo::Algoritmo: {
            const std::string& p = r[E::Politicas];
            return LineaEntero(Contiene(p, "LRU") ? 0 : Contiene(p, "FIFO") ? 1 : 2);
        }
        case Campo::TipoU:
            return LineaEntero(Contiene(r[E::ConfCache], "Copyback") ? 0 : 1);
        case Campo::UbicacionE:
            return LineaEntero(Contiene(r[E::ConfCache], "No WriteAllocate") ? 1 : 0);
        case Campo::TamSub:
            return r.SubBloquesVisible ? Recorta(Ventana(r[E::SubBloques], 1, 2)) : LineaEntero(0);
        case Campo::Prebusqueda: {
            const std::string& p = r[E::Prebusqueda];
            const auto dos = Posicion(p, ":");
            if (!r.PrebusquedaVisible || dos == 0) return LineaEntero(0);
            if (j == disposicion::TipoPreb) return Contiene(p, "Siempre") ? "Siempre" : "Fallo";
            const auto prof = LeeEntero(Ventana(p, dos + 1, 2));
            if (!prof) throw Error(err::TiposNoCoinciden);
            return LineaEntero(*prof);
        }
        case Campo::Estadisticas:
            return r.Textos[static_cast<std::size_t>(j)];
    }
    return {};
}

}  // namespace

std::vector<std::string> LineasResultados(const ModeloResultados& m) {
    std::vector<std::string> l;
    l.reserve(LineasArchivoResultados);
    for (const disposicion::Tramo& t : disposicion::kTramos)
        for (int i = 0; i < t.veces; ++i)
            for (int j = 0; j < t.lineas; ++j) l.push_back(TextoLinea(m, t.campo, i, j));
    return l;
}

void GuardaResultados(const ModeloResultados& m, const std::string& ruta) {
    // The lines are complete before GuardaLineas is called, so an unreadable prefetch depth throws
    // before any writing starts.
    GuardaLineas(ruta, LineasResultados(m));
}

void EscribeResultados(const Niveles& niveles, const DatosCache& datos, const std::string& ruta) {
    GuardaResultados(LeeResultados(niveles, datos), ruta);
}

}  // namespace vl
