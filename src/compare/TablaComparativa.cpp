#include "compare/TablaComparativa.h"

#include <cmath>
#include <functional>
#include <map>

#include "compare/MapaResultados.h"
#include "compare/ValoresTabla.h"
#include "platform/ArchivoTexto.h"
#include "platform/Numeros.h"
#include "results/TextoLatin1.h"

namespace vl {

bool TablaComparativa::CompruebaArchivos(std::size_t seleccionados) const {
    return (nivel == 2 || nivel == 3) && static_cast<std::size_t>(sinNivel) == seleccionados;
}

long PosicionUltimoTab(const std::string& texto) {
    std::size_t q = texto.rfind('\t');
    return q == std::string::npos || q == 0 ? 1 : static_cast<long>(q) + 1;
}

bool EsValorNumerico(const std::string& celda) {
    std::string t = Recorta(celda);
    return (!t.empty() && t.back() == '%') || EsNumero(t);
}

namespace {

// ---------------------------------------------------------------------------------------------
// What every builder shares: each file's cells are gathered in a column of their own while the
// file is read, keyed by the row they belong to, and only a file taken into the table hands
// them over, to its own column. A short or damaged file thus leaves empty cells in its column
// and never moves the cells of other files under a wrong heading.

struct Columna {
    std::string encabezado;
    bool conEncabezado = false;
    std::map<int, std::string> celdas;  // row index -> cell

    std::string& operator[](int fila) { return celdas[fila]; }
    // The cell of a setting or statistic of the instruction cache beside the data cache's:
    // the data cell in 12 characters, "/ " and the instruction cell.
    void Partida(int fila, const std::string& b) {
        std::string& c = celdas[fila];
        c = AIzquierda(c, 12) + "/ " + b;
    }
};

class Ensamblador {
  public:
    Ensamblador(int nivel, std::size_t archivos, int anchoColumna) {
        t_.nivel = nivel;
        const std::size_t columnas = archivos + 1;
        t_.celdas.assign(1, std::vector<std::string>(columnas));
        t_.celdas[0][0] = "NOMBRE FICHERO";
        t_.anchos.assign(columnas, anchoColumna);
        t_.anchos[0] = Redondea(anchoColumna * 3.5);
        t_.alineaciones.assign(columnas, Alineacion::General);
    }

    // The next free column goes to this file.
    void Incorpora(Columna&& c, const std::function<std::string(int)>& etiqueta) {
        const int col = siguiente_++;
        if (c.conEncabezado) t_.celdas[0][static_cast<std::size_t>(col)] = c.encabezado;
        for (auto& [fila, texto] : c.celdas) {
            Fila& f = filas_[fila];
            if (f.celdas.empty()) {
                f.etiqueta = etiqueta(fila);
                f.celdas.resize(t_.celdas[0].size());
            }
            f.celdas[static_cast<std::size_t>(col)] = std::move(texto);
        }
    }

    // A file left out gives its column back.
    void Omite(std::string aviso, bool sinNivel) {
        t_.avisos.push_back(std::move(aviso));
        ++omitidos_;
        if (sinNivel) ++t_.sinNivel;
    }

    // After the last file: the columns of the files left out go, the rows follow in the order
    // of their indexes, and every file column is widened 1.8 times; on the first level, a
    // column whose level cell (grid row 1) names the data cache holds two values per cell and
    // is widened 2.7 times and left-aligned instead.
    TablaComparativa Termina(bool primerNivel) {
        const std::size_t columnas = t_.celdas[0].size() - static_cast<std::size_t>(omitidos_);
        t_.celdas[0].resize(columnas);
        t_.anchos.resize(columnas);
        t_.alineaciones.resize(columnas);
        for (auto& [indice, f] : filas_) {
            f.celdas.resize(columnas);
            f.celdas[0] = f.etiqueta;
            t_.celdas.push_back(std::move(f.celdas));
        }
        for (std::size_t c = 1; c < columnas; ++c) {
            const bool partida =
                primerNivel && t_.celdas.size() > 1 && Primeros(t_.celdas[1][c], 8) == "L1 Datos";
            t_.anchos[c] = Redondea(t_.anchos[c] * (partida ? 2.7 : 1.8));
            if (partida) t_.alineaciones[c] = Alineacion::IzquierdaCentro;
        }
        return std::move(t_);
    }

    // A failure ends the build: the headings so far stay, no row is added, no width changes.
    TablaComparativa Falla(const Error& e) {
        t_.error = e;
        return std::move(t_);
    }

  private:
    struct Fila {
        std::string etiqueta;
        std::vector<std::string> celdas;
    };
    static int Redondea(double v) { return static_cast<int>(std::nearbyint(v)); }

    TablaComparativa t_;
    std::map<int, Fila> filas_;
    int siguiente_ = 1;
    int omitidos_ = 0;
};

// Reads the lines of a results file up to `ultima`, trimmed and as UTF-8, and hands each to
// `linea` with its number; `linea` returns false to stop reading.
template <typename F>
void RecorreArchivo(const std::string& ruta, int ultima, F&& linea) {
    LectorLineas lector(ruta);
    std::string texto;
    for (int n = 1; n <= ultima && lector.Siguiente(texto); ++n)
        if (!linea(n, Latin1AUtf8(Recorta(texto)))) return;
}

// ---------------------------------------------------------------------------------------------
// Cell texts shared by the three levels.

enum class Ubicacion { Directa, PorVias, Total };

Ubicacion CodigoUbicacion(const std::string& v) {
    if (v == "0") return Ubicacion::Directa;
    if (v == "1") return Ubicacion::PorVias;
    return Ubicacion::Total;
}

std::string TextoAlgoritmo(const std::string& v) {
    if (v == "0") return "LRU";
    if (v == "1") return "FIFO";
    return "Aleatorio";
}

std::string TextoTipo(const std::string& v) { return v == "0" ? "CopyBack" : "WriteThrough"; }
std::string TextoUbicacionE(const std::string& v) {
    return v == "0" ? "WriteAllocate" : "No WriteAllocate";
}
std::string TextoSubbloque(const std::string& v) {
    return EsNumero(v) && v != "0" ? v + " bytes" : std::string();
}
// The prefetch depth; `mostrada` tells whether the prefetch kind is shown after it.
std::string TextoProfundidad(const std::string& v, bool& mostrada) {
    const std::string w = EsNumero(v) ? v : "0";
    mostrada = w != "0";
    return mostrada ? w : std::string();
}

// How a statistic of the level is shown: the value read as a count and grouped, or as stored.
enum class Forma { Cuenta, Guardado };

std::string Celda(Forma f, const std::string& v) { return f == Forma::Cuenta ? CeldaCuenta(v) : v; }

// The statistics of a block, in the order of the results file.
struct Estadistica {
    const char* etiqueta;
    int array, item;  // its check box
    Forma forma;      // levels 1 and 2 (level 3 differs on two rows)
};

constexpr Forma C = Forma::Cuenta, G = Forma::Guardado;
const Estadistica kEstadisticas[mapa::LineasEstadisticas] = {
    {"Accesos Totales", 1, 0, C},
    {"% Accesos Totales", 2, 0, G},
    {"Fallos Accesos Totales", 3, 0, C},
    {"% Fallos Accesos Totales", 4, 0, G},
    {"Num. Instrucciones", 1, 1, C},
    {"% Num. Instrucciones", 2, 1, G},
    {"Fallos Num. Instrucciones", 3, 1, C},
    {"% Fallos Num. Instrucciones", 4, 1, G},
    {"Accesos a Datos", 1, 2, C},
    {"% Accesos a Datos", 2, 2, G},
    {"Fallos Accesos a Datos", 3, 2, C},
    {"% Fallos Accesos a Datos", 4, 2, G},
    {"Num. Lecturas", 1, 3, C},
    {"% Num. Lecturas", 2, 3, G},
    {"Fallos Num. Lecturas", 3, 3, C},
    {"% Fallos Num. Lecturas", 4, 3, G},
    {"Num. Escrituras", 1, 4, C},
    {"% Num. Escrituras", 2, 4, G},
    {"Fallos Num. Escrituras", 3, 4, C},
    {"% Fallos Num. Escrituras", 4, 4, G},
    {"Num. Otras", 1, 5, C},
    {"% Num. Otras", 2, 5, G},
    {"Fallos Num. Otros.", 3, 5, C},
    {"% Fallos Num. Otras", 4, 5, G},
    {"Bytes Leidos del siguiente nivel", 5, 0, C},
    {"Bytes Escritos en el siguiente nivel", 5, 1, C},
    {"Total de bytes al/del siguiente nivel", 5, 2, C},
    {"Bytes a escribir al terminar la dorvalación", 5, 3, C},
    {"% Bytes a escribir al terminar la dorvalación", 5, 4, G},
    // A ratio with decimals: shown as the results window wrote it on every level.
    {"Bytes Escritos/Num. de Escrituras", 5, 5, G},
    {"Accesos de más por la anchura del bus", 6, 0, C},
    {"% Accesos de más por la anchura del bus", 6, 3, G},
    {"Accesos de más por accesos desalineados", 6, 1, C},
    {"% Accesos de más por accesos desalineados", 6, 4, G},
    {"Total de accesos de más", 6, 2, C},
    {"Acc.medio por lín.respecto al total de lín.:Nºlíneas", 7, 0, G},
    {"Acc.medio por lín.respecto al total de lín.:Lect.", 7, 1, G},
    {"Acc.medio por lín.respecto al total de lín.:Escr.", 7, 2, G},
    {"Acc.medio por lín.respecto a las lín.accedidas:NºLin.accedidas", 7, 3, G},
    {"Acc.medio por lín.respecto a las lín.accedidas:Lect.", 7, 4, G},
    {"Acc.medio por lín.respecto a las lín.accedidas:Escr.", 7, 5, G},
};

// ---------------------------------------------------------------------------------------------
// Levels 2 and 3: a row per line of the results file, indexed by the line's own number.

TablaComparativa TablaNivelInferior(int nivel, const std::vector<std::string>& rutas,
                                    const CasillasNivel& casillas, int anchoColumna) {
    const int k = nivel;      // configuration slot of the level
    const int n = nivel - 1;  // level index of the write policy and allocation
    const int bus = mapa::Ancho(nivel - 1);
    const int primera = mapa::Estadistica(k, 0);
    const int ultima = mapa::Estadistica(k, mapa::LineasEstadisticas - 1);
    const std::string digito = std::to_string(nivel);

    auto etiqueta = [&](int fila) -> std::string {
        if (fila >= primera) {
            const int off = fila - primera;
            if (off == mapa::PPalCopied && nivel == 3) return "Butes Escritos/Num. de Escrituras";
            return kEstadisticas[off].etiqueta;
        }
        if (fila == mapa::TipoC) return "Nivel de Caché";
        if (fila == mapa::BitsPal) return "Tamaño de la Palabra:";
        if (fila == bus)
            return nivel == 2 ? "Ancho Bus entre procesador L1 y L2"
                              : "Ancho Bus entre procesador L2 y L3";
        if (fila == mapa::Tam(k)) return "Tamaño memoria caché";
        if (fila == mapa::NumPal(k)) return "Nº de palabras por bloque";
        if (fila == mapa::ModoU(k)) return "Modo de ubicación";
        if (fila == mapa::Algoritmo(k)) return "Algoritmo de Sustitución";
        if (fila == mapa::TipoU(n)) return "Tipo de ubicación";
        if (fila == mapa::UbicacionE(n)) return "Ubicación de la escritura";
        if (fila == mapa::TamSub(k)) return "Tamaño del subbloque";
        if (fila == mapa::ProfPreb(k)) return "Profundidad Prebúsqueda";
        return "Política Prebúsqueda";
    };

    Ensamblador e(nivel, rutas.size(), anchoColumna);
    try {
        for (const std::string& ruta : rutas) {
            Columna c;
            bool omitido = false;
            Ubicacion modo = Ubicacion::Total;
            bool prebusqueda = false;
            RecorreArchivo(ruta, ultima, [&](int l, const std::string& v) {
                if (l == mapa::NumNiveles) {
                    if (v == "3" || (nivel == 2 && v == "2")) return true;
                    e.Omite("El archivo:" + ruta + " no tiene nivel " + digito +
                                " por lo que no estará presente en la comparativa.",
                            true);
                    omitido = true;
                    return false;
                }
                if (l == mapa::TipoC) {
                    c.encabezado = ruta;
                    c.conEncabezado = true;
                    c[l] = "L" + digito;
                } else if (l == mapa::BitsPal || l == bus) {
                    c[l] = v + " bits";
                } else if (l == mapa::Tam(k)) {
                    c[l] = v + " Kb.";
                } else if (l == mapa::NumPal(k)) {
                    c[l] = v;
                } else if (l == mapa::ModoU(k)) {
                    modo = CodigoUbicacion(v);
                    c[l] = modo == Ubicacion::Directa   ? "Mapeado Directo"
                           : modo == Ubicacion::PorVias ? "Por Vías:"
                                                        : "Totalmente Asociativa";
                } else if (l == mapa::NumVias(k)) {
                    if (modo == Ubicacion::PorVias) c[mapa::ModoU(k)] += v + " vías";
                } else if (l == mapa::Algoritmo(k)) {
                    c[l] = modo == Ubicacion::Directa ? std::string() : TextoAlgoritmo(v);
                } else if (l == mapa::TipoU(n)) {
                    c[l] = TextoTipo(v);
                } else if (l == mapa::UbicacionE(n)) {
                    c[l] = TextoUbicacionE(v);
                } else if (l == mapa::TamSub(k)) {
                    c[l] = TextoSubbloque(v);
                } else if (l == mapa::ProfPreb(k)) {
                    c[l] = TextoProfundidad(v, prebusqueda);
                } else if (l == mapa::TipoPreb(k)) {
                    c[l] = prebusqueda ? v : std::string();
                } else if (l >= primera) {
                    const int off = l - primera;
                    const Estadistica& s = kEstadisticas[off];
                    if (!casillas.Marcada(s.array, s.item)) return true;
                    Forma f = s.forma;
                    if (nivel == 3 && off == mapa::PalTrafico) f = Forma::Guardado;
                    c[l] = Celda(f, v);
                }
                return true;
            });
            if (!omitido) e.Incorpora(std::move(c), etiqueta);
        }
    } catch (const Error& err) {
        return e.Falla(err);
    }
    return e.Termina(false);
}

// ---------------------------------------------------------------------------------------------
// Level 1: a unified cache, or a data cache beside an instruction cache. A row's index is the
// line of its unified or data value minus 1 (the allocation, line 30, has row 27); the line of
// the instruction cache rewrites the same file's cell of that row.

constexpr int FilaEstadistica(int off) { return mapa::PrimeraEstadistica - 1 + off; }  // 44..84

std::string EtiquetaNivel1(int fila) {
    switch (fila) {
        case 1:
            return "Nivel de Caché";
        case 2:
            return "Tamaño de la Palabra:";
        case 3:
            return "Ancho Bus entre procesador y caché L1";
        case 6:
            return "Tamaño memoria caché";
        case 10:
            return "Nº de palabras por bloque";
        case 14:
            return "Modo de ubicación";
        case 22:
            return "Algoritmo de Sustitución";
        case 26:
            return "Tipo de ubicación";
        case 27:
            return "Ubicación de la escritura";
        case 32:
            return "Tamaño del subbloque";
        case 36:
            return "Profundidad Prebúsqueda";
        case 37:
            return "Política Prebúsqueda";
    }
    const int off = fila - FilaEstadistica(0);
    if (off == mapa::PPalCopied) return "Bytes Escritas/Num. de Escrituras";
    return kEstadisticas[off].etiqueta;
}

// How the instruction cache's value of a statistic joins the data cache's in separate mode.
Forma FormaInstruccion(int off) {
    switch (off) {
        case mapa::NumLecturas:
        case mapa::NumEscrituras:
        case mapa::NumOtros:
        case mapa::AccBus:
            return Forma::Guardado;
        default:
            return kEstadisticas[off].forma;
    }
}

// The counts summed over both halves whatever is shown: the five totals that the joint shares
// divide, and the three counts of extra accesses.
bool EsCombinado(int off) {
    switch (off) {
        case mapa::NumAccesos:
        case mapa::FNumAccesos:
        case mapa::NumInstrucciones:
        case mapa::FNumInstrucciones:
        case mapa::NumDatos:
        case mapa::AccBus:
        case mapa::AccDes:
        case mapa::AccTotal:
            return true;
        default:
            return false;
    }
}

// A share of two joint totals; a share of nothing is "0,00%", as in the results file.
std::string Cuota(std::int64_t parte, std::int64_t total) {
    if (total == 0) return "0,00%";
    return FormatoPorcentaje(static_cast<float>(static_cast<double>(parte) / total));
}
std::string CuotaExtra(std::int64_t parte, std::int64_t total) {
    if (total == 0) return "0,00%";
    return FormatoPorcentaje(static_cast<double>(parte) / total);
}

// Thrown inside a file whose value cannot be read as a number where a joint value needs it.
struct ValorIlegible {};

std::int64_t Cuenta(const std::string& v) {
    auto n = LeeCuenta(v);
    if (!n) throw ValorIlegible{};
    return *n;
}

std::int64_t Suma(std::int64_t a, std::int64_t b) {
    std::int64_t s;
    if (__builtin_add_overflow(a, b, &s)) throw ValorIlegible{};
    return s;
}

}  // namespace

TablaComparativa TablaNivel1(const std::vector<std::string>& rutas, const EleccionCampos& campos,
                             int anchoColumna) {
    const bool juntas = campos.optJuntas;
    const CasillasNivel& casillas = campos.A;
    const int ultima = mapa::Estadistica(1, mapa::LineasEstadisticas - 1);  // 126

    Ensamblador e(0, rutas.size(), anchoColumna);
    try {
        for (const std::string& ruta : rutas) {
            Columna c;
            bool unificado = true;
            Ubicacion modo[2] = {Ubicacion::Total, Ubicacion::Total};
            std::string ubicacionInstr;
            bool prebusqueda[2] = {false, false};
            std::int64_t comb[mapa::LineasEstadisticas] = {};
            auto leer = [&](int l, const std::string& v) {
                const bool partida = !unificado;
                switch (l) {
                    case 1:
                        c.encabezado = ruta;
                        c.conEncabezado = true;
                        return true;
                    case 2:
                        unificado = v == "0";
                        c[1] = unificado ? "L1 Unificado" : "L1 Datos    / L1 Instr.";
                        return true;
                    case 3:
                        c[2] = v + " bits";
                        return true;
                    case 4:
                        c[3] = v + " bits";
                        return true;
                    case 7:
                        c[6] = v + " Kb.";
                        return true;
                    case 8:
                        if (partida) c.Partida(6, v + " Kb.");
                        return true;
                    case 11:
                        c[10] = v;
                        return true;
                    case 12:
                        if (partida) c.Partida(10, v);
                        return true;
                    case 15:
                        // A split cell has twelve characters per half: the short names.
                        modo[0] = CodigoUbicacion(v);
                        c[14] = modo[0] == Ubicacion::Directa
                                    ? (unificado ? "Mapeado Directo" : "Map.Directo ")
                                : modo[0] == Ubicacion::PorVias
                                    ? "Por Vías:"
                                    : (unificado ? "Totalmente Asociativa" : "Tot.Asociat.");
                        return true;
                    case 16:
                        if (partida) {
                            modo[1] = CodigoUbicacion(v);
                            ubicacionInstr = modo[1] == Ubicacion::Directa   ? "/ Map.Directo"
                                             : modo[1] == Ubicacion::PorVias ? "  / Por Vías:"
                                                                             : "/ Tot.Asociat.";
                        }
                        return true;
                    case 19:
                        if (modo[0] == Ubicacion::PorVias) c[14] += v;
                        if (partida) c[14] += ubicacionInstr;
                        return true;
                    case 20:
                        if (partida && modo[1] == Ubicacion::PorVias) c[14] += v;
                        return true;
                    case 23:
                        c[22] = modo[0] == Ubicacion::Directa ? "   " : TextoAlgoritmo(v);
                        return true;
                    case 24:
                        if (partida)
                            c.Partida(22, modo[1] == Ubicacion::Directa ? "" : TextoAlgoritmo(v));
                        return true;
                    case 27:
                        c[26] = TextoTipo(v);
                        return true;
                    case 30:
                        c[27] = TextoUbicacionE(v);
                        return true;
                    case 33:
                        c[32] = TextoSubbloque(v);
                        return true;
                    case 34:
                        if (partida) c.Partida(32, TextoSubbloque(v));
                        return true;
                    case 37:
                        c[36] = TextoProfundidad(v, prebusqueda[0]);
                        return true;
                    case 38:
                        c[37] = prebusqueda[0] ? v : std::string();
                        return true;
                    case 39:
                        if (partida) c.Partida(36, TextoProfundidad(v, prebusqueda[1]));
                        return true;
                    case 40:
                        if (partida) c.Partida(37, prebusqueda[1] ? v : std::string());
                        return true;
                }
                if (l < mapa::Estadistica(0, 0)) return true;
                if (l < mapa::Estadistica(1, 0)) {
                    // The unified or data cache.
                    const int off = l - mapa::Estadistica(0, 0);
                    const Estadistica& s = kEstadisticas[off];
                    if (EsCombinado(off)) comb[off] = Cuenta(v);
                    if (casillas.Marcada(s.array, s.item))
                        c[FilaEstadistica(off)] = Celda(s.forma, v);
                    return true;
                }
                // The instruction cache.
                if (!partida) return false;
                const int off = l - mapa::Estadistica(1, 0);
                const int fila = FilaEstadistica(off);
                const Estadistica& s = kEstadisticas[off];
                if (EsCombinado(off)) comb[off] = Suma(comb[off], Cuenta(v));
                // Both shares of the extra accesses divide by the joint total, read last.
                if (juntas && off == mapa::AccTotal) {
                    if (casillas.Marcada(6, 3))
                        c[FilaEstadistica(mapa::PAccBus)] =
                            CuotaExtra(comb[mapa::AccBus], comb[mapa::AccTotal]);
                    if (casillas.Marcada(6, 4))
                        c[FilaEstadistica(mapa::PAccDes)] =
                            CuotaExtra(comb[mapa::AccDes], comb[mapa::AccTotal]);
                }
                if (!casillas.Marcada(s.array, s.item)) return true;
                if (!juntas || off >= mapa::NumLin) {
                    c.Partida(fila, Celda(FormaInstruccion(off), v));
                    return true;
                }
                std::string& a = c[fila];
                switch (off) {
                    case mapa::NumAccesos:
                    case mapa::FNumAccesos:
                    case mapa::NumInstrucciones:
                    case mapa::FNumInstrucciones:
                    case mapa::NumDatos:
                        a = FormatoEntero(comb[off]);
                        break;
                    case mapa::PorNumAccesos:
                        a = "100,00%";
                        break;
                    case mapa::FPorNumAccesos:
                        a = Cuota(comb[mapa::FNumAccesos], comb[mapa::NumAccesos]);
                        break;
                    case mapa::PNumInstrucciones:
                        a = Cuota(comb[mapa::NumInstrucciones], comb[mapa::NumAccesos]);
                        break;
                    case mapa::FPNumInstrucciones:
                        a = Cuota(comb[mapa::FNumInstrucciones], comb[mapa::NumInstrucciones]);
                        break;
                    case mapa::PNumDatos:
                        a = Cuota(comb[mapa::NumDatos], comb[mapa::NumAccesos]);
                        break;
                    // The data cache's misses: its own cell, as a plain number.
                    case mapa::FNumDatos:
                    case mapa::FNumLecturas:
                    case mapa::FNumEscrituras:
                    case mapa::FNumOtros:
                        a = std::to_string(Cuenta(a));
                        break;
                    // Sums of both halves, in full digits.
                    case mapa::NumLecturas:
                    case mapa::NumEscrituras:
                    case mapa::NumOtros:
                        a = std::to_string(Suma(Cuenta(a), Cuenta(v)));
                        break;
                    case mapa::PalMem:
                    case mapa::PalCopied:
                    case mapa::PalTrafico:
                    case mapa::Escrituras:
                    case mapa::AccBus:
                    case mapa::AccDes:
                    case mapa::AccTotal:
                        a = FormatoEntero(Suma(Cuenta(a), Cuenta(v)));
                        break;
                    // The shares of the extra accesses are written with their total; every
                    // other statistic keeps the data cache's cell.
                    default:
                        break;
                }
                return true;
            };
            try {
                RecorreArchivo(ruta, ultima, leer);
            } catch (const ValorIlegible&) {
                e.Omite("El archivo:" + ruta +
                            " tiene valores que no se pueden leer como números por lo que no "
                            "estará presente en la comparativa.",
                        false);
                continue;
            }
            e.Incorpora(std::move(c), EtiquetaNivel1);
        }
    } catch (const Error& err) {
        return e.Falla(err);
    }
    // A split file's column is wider and left-aligned, its cells holding two values each.
    return e.Termina(true);
}

TablaComparativa TablaNivel2(const std::vector<std::string>& rutas, const CasillasNivel& casillas,
                             int anchoColumna) {
    return TablaNivelInferior(2, rutas, casillas, anchoColumna);
}

TablaComparativa TablaNivel3(const std::vector<std::string>& rutas, const CasillasNivel& casillas,
                             int anchoColumna) {
    return TablaNivelInferior(3, rutas, casillas, anchoColumna);
}

TablaComparativa ConstruyeTabla(int byteNivel, const std::vector<std::string>& rutas,
                                const EleccionCampos& campos, int anchoColumna) {
    switch (byteNivel) {
        case 0:
            return TablaNivel1(rutas, campos, anchoColumna);
        case 2:
            return TablaNivel2(rutas, campos.C, anchoColumna);
        case 3:
            return TablaNivel3(rutas, campos.D, anchoColumna);
        default: {
            // No builder: the heading row and the widened label column only.
            Ensamblador e(byteNivel, 0, anchoColumna);
            return e.Termina(false);
        }
    }
}

}  // namespace vl
