/*
 * Turns the captions of a results model back into the fixed sequence of lines of the results file
 * and saves them. Configuration values are cut out of the captions by character position or
 * recognised by a word in them, so the wording that MuestraNivel builds is a format this code
 * depends on. Control runs one way: levels fill a model, the model gives the lines, and the lines
 * go to disk.
 */
#include "results/ArchivoResultados.h"

#include "platform/ArchivoTexto.h"
#include "platform/Error.h"
#include "platform/Numeros.h"
#include "results/TextoLatin1.h"

namespace vl {

namespace {

// Character windows on a caption; positions count from 1, as the file's layout is told.
std::string Medio(const std::string& s, std::size_t desde, std::size_t largo) {
    // A start of 0 would wrap around in desde - 1 and make substr throw; here it gives an empty
    // text instead.
    if (desde < 1 || desde > s.size()) return "";
    return s.substr(desde - 1, largo);
}
std::size_t Posicion(const std::string& s, std::string_view que) {
    const auto p = s.find(que);
    return p == std::string::npos ? 0 : p + 1;
}
bool Contiene(const std::string& s, std::string_view que) { return Posicion(s, que) != 0; }
std::string Recorta(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    const auto b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

}  // namespace

std::vector<std::string> LineasResultados(const ModeloResultados& m) {
    using E = Etiqueta;
    std::vector<std::string> l;
    l.reserve(LineasArchivoResultados);
    const auto& rs = m.Ranuras;
    const auto num = [&](std::int64_t n) { l.push_back(LineaEntero(n)); };

    num(m.Pestanas[6].Visible ? 3 : m.Pestanas[4].Visible ? 2 : 1);
    num(m.Pestanas[2].Visible ? 1 : 0);
    l.push_back(Medio(rs[0][E::TamanoPal], 1, 2));  // "8 " keeps its blank
    // Slot 1 is passed over here and in the two write policy groups, so these groups have three
    // lines, not four.
    for (int k : {0, 2, 3}) l.push_back(Recorta(Medio(rs[k][E::BitsAncho], 1, 3)));
    // "Tamaño:8   Kb." gives the window "8   ", trimmed to "8".
    for (const auto& r : rs) l.push_back(Recorta(Medio(r[E::ConfCache], 8, 4)));
    // "Palabras:" has nine characters, so the window opens on the blank after it and " 16" becomes
    // "16".
    for (const auto& r : rs)
        l.push_back(Recorta(Medio(r[E::ConfCache], Posicion(r[E::ConfCache], "Palabras:") + 9, 3)));
    for (const auto& r : rs) {
        const std::string& p = r[E::Politicas];
        num(p == "Mapeado Directo" ? 0 : Contiene(p, "Vías"_l1) ? 1 : 2);
    }
    // In "Asociativas Por 4 Vías." por is 13, so the window at 17 reads "4 ". Captions without
    // "Por" give 0.
    for (const auto& r : rs) {
        const std::string& p = r[E::Politicas];
        if (const auto por = Posicion(p, "Por"))
            l.push_back(Recorta(Medio(p, por + 4, 2)));
        else
            num(0);
    }
    for (const auto& r : rs) {
        const std::string& p = r[E::Politicas];
        num(Contiene(p, "LRU") ? 0 : Contiene(p, "FIFO") ? 1 : 2);
    }
    for (int k : {0, 2, 3}) num(Contiene(rs[k][E::ConfCache], "Copyback") ? 0 : 1);
    // The search needs the "No", since "WriteAllocate" is part of both captions.
    for (int k : {0, 2, 3}) num(Contiene(rs[k][E::ConfCache], "No WriteAllocate") ? 1 : 0);
    for (const auto& r : rs) {
        if (r.SubBloquesVisible)
            l.push_back(Recorta(Medio(r[E::SubBloques], 1, 2)));
        else
            num(0);
    }
    // Both branches add two lines per slot, which keeps the statistics at their fixed place.
    for (const auto& r : rs) {
        const std::string& p = r[E::Prebusqueda];
        const auto dos = Posicion(p, ":");
        if (r.PrebusquedaVisible && dos != 0) {
            const auto prof = LeeEntero(Medio(p, dos + 1, 2));
            if (!prof) throw Error(err::TiposNoCoinciden);
            num(*prof);
            l.push_back(Contiene(p, "Siempre") ? "Siempre" : "Fallo");
        } else {
            num(0);
            num(0);
        }
    }
    for (const auto& r : rs)
        for (int j = 0; j < NumEstadisticas; ++j)
            l.push_back(r.Textos[static_cast<std::size_t>(j)]);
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
