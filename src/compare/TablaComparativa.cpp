#include "compare/TablaComparativa.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <map>

#include "compare/ValoresTabla.h"
#include "platform/ArchivoTexto.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"
#include "results/DisposicionResultados.h"
#include "results/TextoLatin1.h"

namespace vl {

bool TablaComparativa::CompruebaArchivos(std::size_t seleccionados) const {
    return (nivel == 2 || nivel == 3) && static_cast<std::size_t>(sinNivel) == seleccionados;
}

long PosicionUltimoTab(const std::string& texto) {
    std::size_t q = texto.rfind('\t');
    return q == std::string::npos || q == 0 ? 1 : static_cast<long>(q) + 1;
}

bool ValorEnteroDeLinea(int linea, std::string_view texto) {
    const int primera = disposicion::LineaEstadistica(0, 0);
    if (linea < primera || linea > disposicion::TotalLineas) return false;
    const int off = (linea - primera) % NumEstadisticas;
    if (texto == TextoInicial(static_cast<Etiqueta>(off))) return true;
    using disposicion::Forma;
    switch (disposicion::FormaEstadistica(off)) {
        case Forma::Cuenta: {
            const auto v = AnalizaValor(texto);
            return v && !v->negativo && EsEntero(*v);
        }
        case Forma::Porcentaje:
            if (texto.empty() || texto.back() != '%') return false;
            texto.remove_suffix(1);
            [[fallthrough]];
        case Forma::DosDecimales: {
            const std::size_t n = texto.size();
            const auto cifra = [&](std::size_t i) { return texto[i] >= '0' && texto[i] <= '9'; };
            return n >= 3 && texto[n - 3] == ',' && cifra(n - 2) && cifra(n - 1) && EsNumero(texto);
        }
    }
    return false;
}

bool EsValorNumerico(const std::string& celda) {
    std::string t = Recorta(celda);
    return (!t.empty() && t.back() == '%') || EsNumero(t);
}

namespace {

using disposicion::Campo;
using disposicion::Linea;
using disposicion::LineaEstadistica;
using namespace etiquetas;

// ---------------------------------------------------------------------------------------------
// Why a file is left out of a table: the end of its message, after "El archivo:" and its path.

struct Omitido {
    std::string motivo;
    bool sinNivel = false;  // counted among the files that lack the level
};

const char* const kNoEstara = " por lo que no estará presente en la comparativa.";

Omitido Incompleto() { return {" está incompleto"}; }
Omitido Ilegible() { return {" tiene valores que no se pueden leer como números"}; }
Omitido CuentaGrande() { return {" tiene cuentas que no caben en 64 bits"}; }
Omitido NoSeLee(const Error& e) { return {" no se puede leer (" + e.Texto() + ")"}; }

// ---------------------------------------------------------------------------------------------
// What every builder shares: each file's cells are gathered in a column of their own, keyed by
// the row they belong to, and only a file taken into the table hands them over, to its own
// column. A file left out thus never moves the cells of other files under a wrong heading.

// The cell of a setting or statistic of the instruction cache beside the data cache's: the data
// cell filling twelve characters (a longer one whole), "/ " and the instruction cell.
std::string Partida(const std::string& a, const std::string& b) {
    return (Caracteres(a) < 12 ? AIzquierda(a, 12) : a) + "/ " + b;
}

using Columna = std::map<int, std::string>;  // row -> cell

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
    void Incorpora(const std::string& ruta, Columna&& c,
                   const std::function<std::string(int)>& etiqueta) {
        const int col = siguiente_++;
        t_.celdas[0][static_cast<std::size_t>(col)] = ruta;
        for (auto& [fila, texto] : c) {
            Fila& f = filas_[fila];
            if (f.celdas.empty()) {
                f.etiqueta = etiqueta(fila);
                f.celdas.resize(t_.celdas[0].size());
            }
            f.celdas[static_cast<std::size_t>(col)] = std::move(texto);
        }
    }

    // A file left out gives its column back.
    void Omite(const std::string& ruta, const Omitido& o) {
        t_.avisos.push_back("El archivo:" + ruta + o.motivo + kNoEstara);
        ++omitidos_;
        if (o.sinNivel) ++t_.sinNivel;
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

// The lines of one results file that a table reads, trimmed and as UTF-8, with what the table
// knows of the file.
struct Archivo {
    std::vector<std::string> lineas;
    int nivel = 1;  // the level of the table: 1, 2 or 3
    bool unificado = true;

    // The value of line n (from 1); a file without it is left out, and so is a file whose line
    // is longer than the reader takes: the reader gives a control character in its place, no
    // value of it (a line of that one character is no value either).
    const std::string& operator()(int n) const {
        if (n < 1 || static_cast<std::size_t>(n) > lineas.size()) throw Incompleto();
        const std::string& v = lineas[static_cast<std::size_t>(n) - 1];
        if (v == LectorLineas::kLineaLarga) throw Incompleto();
        return v;
    }
    const std::string& operator()(Campo c, int i = 0, int j = 0) const {
        return (*this)(Linea(c, i, j));
    }
    // A file must hold every line up to the last one the table reads of it.
    void Exige(int ultima) const { (*this)(ultima); }
    int Nivel() const { return nivel - 1; }  // the level index of write policy and bus
};

// The first `ultima` lines of a results file. The writer ends every line, but a text editor may
// drop the end of the last one: such a line counts when its value is whole in the form the
// writer gives that line ("0,17" of a quotient, "AccEscr2" of an unfilled slot). A file that
// ends inside a value ("0" of "0,17") is a file cut short: the cut line is no line of the file,
// and a table that reads it finds the file incomplete.
std::vector<std::string> LineasDe(const std::string& ruta, int ultima) {
    std::vector<std::string> l;
    LectorLineas lector(ruta);
    std::string_view texto;  // into the reader's block, until the next line is read
    while (static_cast<int>(l.size()) < ultima && lector.Siguiente(texto)) {
        texto = texto::Recorta(texto);
        if (lector.UltimaSinFin() && !ValorEnteroDeLinea(static_cast<int>(l.size()) + 1, texto))
            break;
        l.push_back(Latin1AUtf8(texto));
    }
    return l;
}

// Reads each file in turn and hands its lines to `celdas`, which gives the file's column or
// throws Omitido; a file that cannot be opened or read is left out with the system's error.
template <typename F>
TablaComparativa Construye(int nivel, const std::vector<std::string>& rutas, int anchoColumna,
                           int ultima, const std::function<std::string(int)>& etiqueta,
                           F&& celdas) {
    Ensamblador e(nivel, rutas.size(), anchoColumna);
    try {
        for (const std::string& ruta : rutas) {
            try {
                Archivo f;
                try {
                    f.lineas = LineasDe(ruta, ultima);
                } catch (const Error& err) {
                    throw NoSeLee(err);
                }
                e.Incorpora(ruta, celdas(f), etiqueta);
            } catch (const Omitido& o) {
                e.Omite(ruta, o);
            }
        }
    } catch (const Error& err) {
        return e.Falla(err);
    }
    // A split file's column is wider and left-aligned, its cells holding two values each.
    return e.Termina(nivel == 0);
}

// ---------------------------------------------------------------------------------------------
// Values shared by the three levels.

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

// The prefetch depth shown; empty when the slot has none (a depth that is not a number is 0).
std::string TextoProfundidad(const std::string& v) {
    const std::string w = EsNumero(v) ? v : "0";
    return w != "0" ? w : std::string();
}

// A count read exactly: a text that is not a number, or a count beyond 64 bits, leaves the file
// out.
std::int64_t Cuenta(const std::string& v) {
    if (auto n = LeeCuenta(v)) return *n;
    throw EsNumero(v) ? CuentaGrande() : Ilegible();
}

// A count the table adds into a joint total. A run only ever writes whole counts, none below 0:
// a negative or fractional one is a damaged line, and added in it would give a false total with
// nothing to show for it, so it leaves the file out as letters do.
std::int64_t Sumando(const std::string& v) {
    const std::int64_t n = Cuenta(v);
    if (n < 0 || !EsEntero(*AnalizaValor(v))) throw Ilegible();
    return n;
}

std::int64_t Suma(std::int64_t a, std::int64_t b) {
    std::int64_t s;
    if (__builtin_add_overflow(a, b, &s)) throw CuentaGrande();
    return s;
}

// ---------------------------------------------------------------------------------------------
// The configuration rows, the same twelve on every level. On the first level the cell of a
// split file holds the data cache (slot 0) and, where the row has two halves, the instruction
// cache (slot 1) after it.

struct FilaConfiguracion {
    const char* etiqueta;  // null: the bus row, whose label names the level's buses
    std::string (*celda)(const Archivo& f, int k);  // the cell of slot k
    bool mitades;                                   // a split first level shows both halves
};

const FilaConfiguracion kConfiguracion[] = {
    {"Nivel de Caché",
     [](const Archivo& f, int) -> std::string {
         if (f.nivel > 1) return "L" + std::to_string(f.nivel);
         return f.unificado ? "L1 Unificado" : "L1 Datos    / L1 Instr.";
     },
     false},
    {"Tamaño de la Palabra:", [](const Archivo& f, int) { return f(Campo::BitsPal) + " bits"; },
     false},
    {nullptr, [](const Archivo& f, int) { return f(Campo::Ancho, f.Nivel()) + " bits"; }, false},
    {"Tamaño memoria caché", [](const Archivo& f, int k) { return f(Campo::Tam, k) + " Kb."; },
     true},
    {"Nº de palabras por bloque", [](const Archivo& f, int k) { return f(Campo::NumPal, k); },
     true},
    // A split cell has twelve characters per half: the short names, and the ways without
    // " vías"; a lower level names its ways.
    {"Modo de ubicación",
     [](const Archivo& f, int k) -> std::string {
         const auto modo = [&](int r) { return CodigoUbicacion(f(Campo::ModoU, r)); };
         const auto vias = [&](int r) { return f(Campo::NumVias, r); };
         const bool partida = f.nivel == 1 && !f.unificado;
         std::string c;
         switch (modo(k)) {
             case Ubicacion::Directa:
                 c = partida ? "Map.Directo " : "Mapeado Directo";
                 break;
             case Ubicacion::PorVias:
                 c = "Por Vías:" + vias(k) + (f.nivel > 1 ? " vías" : "");
                 break;
             case Ubicacion::Total:
                 c = partida ? "Tot.Asociat." : "Totalmente Asociativa";
                 break;
         }
         if (!partida) return c;
         switch (modo(1)) {
             case Ubicacion::Directa:
                 return c + "/ Map.Directo";
             case Ubicacion::PorVias:
                 return c + "  / Por Vías:" + vias(1);
             case Ubicacion::Total:
                 break;
         }
         return c + "/ Tot.Asociat.";
     },
     false},
    // The unified or data cache of the first level marks a direct-mapped cache with blanks.
    {"Algoritmo de Sustitución",
     [](const Archivo& f, int k) -> std::string {
         if (CodigoUbicacion(f(Campo::ModoU, k)) == Ubicacion::Directa)
             return f.nivel == 1 && k == 0 ? "   " : "";
         return TextoAlgoritmo(f(Campo::Algoritmo, k));
     },
     true},
    {"Tipo de ubicación",
     [](const Archivo& f, int) -> std::string {
         return f(Campo::TipoU, f.Nivel()) == "0" ? "CopyBack" : "WriteThrough";
     },
     false},
    {"Ubicación de la escritura",
     [](const Archivo& f, int) -> std::string {
         return f(Campo::UbicacionE, f.Nivel()) == "0" ? "WriteAllocate" : "No WriteAllocate";
     },
     false},
    {"Tamaño del subbloque",
     [](const Archivo& f, int k) -> std::string {
         const std::string& v = f(Campo::TamSub, k);
         return EsNumero(v) && v != "0" ? v + " bytes" : std::string();
     },
     true},
    {"Profundidad Prebúsqueda",
     [](const Archivo& f, int k) {
         return TextoProfundidad(f(Campo::Prebusqueda, k, disposicion::ProfPreb));
     },
     true},
    // The kind follows a depth that is shown.
    {"Política Prebúsqueda",
     [](const Archivo& f, int k) -> std::string {
         if (TextoProfundidad(f(Campo::Prebusqueda, k, disposicion::ProfPreb)).empty()) return {};
         return f(Campo::Prebusqueda, k, disposicion::TipoPreb);
     },
     true},
};
constexpr int NumConfiguracion = static_cast<int>(std::size(kConfiguracion));

// ---------------------------------------------------------------------------------------------
// The statistics rows: one per statistic of a block, in the order of the results file, after
// the configuration rows.

// How a value is shown: a count read and grouped, a count as stored, or another value as stored
// (shares, ratios and means as the results window wrote them). A count that reads as a number
// must fit 64 bits, whatever its form.
enum class Forma { Cuenta, CuentaGuardada, Guardado };

std::string Celda(Forma f, const std::string& v) {
    if (f != Forma::Guardado && EsNumero(v) && !LeeCuenta(v)) throw CuentaGrande();
    return f == Forma::Cuenta ? CeldaCuenta(v) : v;
}

// The joint cell of a split first level in joint mode.
enum class Junta {
    Mitades,     // both halves, as in separate mode
    Datos,       // the data cache's cell
    Total,       // the combined count, grouped
    Cien,        // "100,00%"
    Cuota,       // share of two combined counts, in single precision
    CuotaExtra,  // share of two combined counts of extra accesses, in double precision
    DatosLlano,  // the data cache's cell read as a count, in full digits
    SumaLlana,   // the data cache's cell plus the instruction value, in full digits
    Suma,        // the same, grouped
};

struct Estadistica {
    const char* etiqueta;  // level 2's (levels 1 and 3 differ on one label)
    int array, item;       // its check box
    Forma forma;           // levels 1 and 2 (level 3 differs on one row)
    Forma instruccion;     // the instruction cache's half in separate mode
    Junta junta;
    int parte = 0, total = 0;  // the combined counts of a share
};

constexpr Forma C = Forma::Cuenta, CG = Forma::CuentaGuardada, G = Forma::Guardado;
using J = Junta;
const Estadistica kEstadisticas[NumEstadisticas] = {
    {"Accesos Totales", 1, 0, C, C, J::Total},
    {"% Accesos Totales", 2, 0, G, G, J::Cien},
    {"Fallos Accesos Totales", 3, 0, C, C, J::Total},
    {"% Fallos Accesos Totales", 4, 0, G, G, J::Cuota, FNumAccesos, NumAccesos},
    {"Num. Instrucciones", 1, 1, C, C, J::Total},
    {"% Num. Instrucciones", 2, 1, G, G, J::Cuota, NumInstrucciones, NumAccesos},
    {"Fallos Num. Instrucciones", 3, 1, C, C, J::Total},
    {"% Fallos Num. Instrucciones", 4, 1, G, G, J::Cuota, FNumInstrucciones, NumInstrucciones},
    {"Accesos a Datos", 1, 2, C, C, J::Total},
    {"% Accesos a Datos", 2, 2, G, G, J::Cuota, NumDatos, NumAccesos},
    {"Fallos Accesos a Datos", 3, 2, C, C, J::DatosLlano},
    {"% Fallos Accesos a Datos", 4, 2, G, G, J::Datos},
    {"Num. Lecturas", 1, 3, C, CG, J::SumaLlana},
    {"% Num. Lecturas", 2, 3, G, G, J::Datos},
    {"Fallos Num. Lecturas", 3, 3, C, C, J::DatosLlano},
    {"% Fallos Num. Lecturas", 4, 3, G, G, J::Datos},
    {"Num. Escrituras", 1, 4, C, CG, J::SumaLlana},
    {"% Num. Escrituras", 2, 4, G, G, J::Datos},
    {"Fallos Num. Escrituras", 3, 4, C, C, J::DatosLlano},
    {"% Fallos Num. Escrituras", 4, 4, G, G, J::Datos},
    {"Num. Otras", 1, 5, C, CG, J::SumaLlana},
    {"% Num. Otras", 2, 5, G, G, J::Datos},
    {"Fallos Num. Otros.", 3, 5, C, C, J::DatosLlano},
    {"% Fallos Num. Otras", 4, 5, G, G, J::Datos},
    {"Bytes Leidos del siguiente nivel", 5, 0, C, C, J::Suma},
    {"Bytes Escritos en el siguiente nivel", 5, 1, C, C, J::Suma},
    {"Total de bytes al/del siguiente nivel", 5, 2, C, C, J::Suma},
    {"Bytes a escribir al terminar la dorvalación", 5, 3, C, C, J::Suma},
    {"% Bytes a escribir al terminar la dorvalación", 5, 4, G, G, J::Datos},
    // A ratio with decimals: shown as the results window wrote it on every level.
    {"Bytes Escritos/Num. de Escrituras", 5, 5, G, G, J::Datos},
    {"Accesos de más por la anchura del bus", 6, 0, C, CG, J::Suma},
    {"% Accesos de más por la anchura del bus", 6, 3, G, G, J::CuotaExtra, AccBus, AccTotal},
    {"Accesos de más por accesos desalineados", 6, 1, C, C, J::Suma},
    {"% Accesos de más por accesos desalineados", 6, 4, G, G, J::CuotaExtra, AccDes, AccTotal},
    {"Total de accesos de más", 6, 2, C, C, J::Suma},
    {"Acc.medio por lín.respecto al total de lín.:Nºlíneas", 7, 0, CG, CG, J::Mitades},
    {"Acc.medio por lín.respecto al total de lín.:Lect.", 7, 1, G, G, J::Mitades},
    {"Acc.medio por lín.respecto al total de lín.:Escr.", 7, 2, G, G, J::Mitades},
    {"Acc.medio por lín.respecto a las lín.accedidas:NºLin.accedidas", 7, 3, CG, CG, J::Mitades},
    {"Acc.medio por lín.respecto a las lín.accedidas:Lect.", 7, 4, G, G, J::Mitades},
    {"Acc.medio por lín.respecto a las lín.accedidas:Escr.", 7, 5, G, G, J::Mitades},
};

// The label of row `fila` of the table of `nivel` (1 to 3).
std::string EtiquetaFila(int nivel, int fila) {
    if (fila < NumConfiguracion) {
        if (const char* e = kConfiguracion[fila].etiqueta) return e;
        return nivel == 1   ? "Ancho Bus entre procesador y caché L1"
               : nivel == 2 ? "Ancho Bus entre procesador L1 y L2"
                            : "Ancho Bus entre procesador L2 y L3";
    }
    const int off = fila - NumConfiguracion;
    if (off == PPalCopied && nivel == 1) return "Bytes Escritas/Num. de Escrituras";
    if (off == PPalCopied && nivel == 3) return "Butes Escritos/Num. de Escrituras";
    return kEstadisticas[off].etiqueta;
}

// The counts that the joint cells combine: summed over both halves of every split file,
// whether or not their rows are shown, so a file whose totals cannot be read is left out in
// both modes.
bool EsCombinado(int off) {
    if (kEstadisticas[off].junta == Junta::Total) return true;
    for (const Estadistica& s : kEstadisticas)
        if ((s.junta == Junta::Cuota || s.junta == Junta::CuotaExtra) &&
            (s.parte == off || s.total == off))
            return true;
    return false;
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

// ---------------------------------------------------------------------------------------------
// Levels 2 and 3: one cache, slot 2 or 3.

Columna CeldasNivelInferior(const Archivo& f, const CasillasNivel& casillas) {
    const int k = f.nivel;
    const std::string& niveles = f(Campo::NumNiveles);
    if (niveles != "3" && !(f.nivel == 2 && niveles == "2"))
        throw Omitido{" no tiene nivel " + std::to_string(f.nivel), true};
    f.Exige(LineaEstadistica(k, NumEstadisticas - 1));
    Columna c;
    for (int i = 0; i < NumConfiguracion; ++i) c[i] = kConfiguracion[i].celda(f, k);
    for (int off = 0; off < NumEstadisticas; ++off) {
        const Estadistica& s = kEstadisticas[off];
        if (!casillas.Marcada(s.array, s.item)) continue;
        const Forma forma = f.nivel == 3 && off == PalTrafico ? CG : s.forma;
        c[NumConfiguracion + off] = Celda(forma, f(LineaEstadistica(k, off)));
    }
    return c;
}

TablaComparativa TablaNivelInferior(int nivel, const std::vector<std::string>& rutas,
                                    const CasillasNivel& casillas, int anchoColumna) {
    return Construye(
        nivel, rutas, anchoColumna, LineaEstadistica(nivel, NumEstadisticas - 1),
        [nivel](int fila) { return EtiquetaFila(nivel, fila); },
        [&](Archivo& f) {
            f.nivel = nivel;
            return CeldasNivelInferior(f, casillas);
        });
}

// ---------------------------------------------------------------------------------------------
// Level 1: a unified cache (slot 0), or a data cache (slot 0) beside an instruction cache
// (slot 1).

Columna CeldasNivel1(const Archivo& f, const CasillasNivel& casillas, bool juntas) {
    // A unified file's block of instructions is not read.
    f.Exige(LineaEstadistica(f.unificado ? 0 : 1, NumEstadisticas - 1));
    const bool partida = !f.unificado;
    const auto d = [&](int off) -> const std::string& { return f(LineaEstadistica(0, off)); };
    const auto i = [&](int off) -> const std::string& { return f(LineaEstadistica(1, off)); };

    std::int64_t comb[NumEstadisticas] = {};
    for (int off = 0; off < NumEstadisticas; ++off)
        if (EsCombinado(off)) comb[off] = Sumando(d(off));
    if (partida)
        for (int off = 0; off < NumEstadisticas; ++off)
            if (EsCombinado(off)) comb[off] = Suma(comb[off], Sumando(i(off)));

    Columna c;
    for (int n = 0; n < NumConfiguracion; ++n) {
        const FilaConfiguracion& r = kConfiguracion[n];
        c[n] = partida && r.mitades ? Partida(r.celda(f, 0), r.celda(f, 1)) : r.celda(f, 0);
    }
    for (int off = 0; off < NumEstadisticas; ++off) {
        const Estadistica& s = kEstadisticas[off];
        if (!casillas.Marcada(s.array, s.item)) continue;
        std::string a = Celda(s.forma, d(off));
        if (partida && (!juntas || s.junta == Junta::Mitades)) {
            a = Partida(a, Celda(s.instruccion, i(off)));
        } else if (partida) {
            switch (s.junta) {
                case Junta::Mitades:
                case Junta::Datos:
                    break;
                case Junta::Total:
                    a = FormatoEntero(comb[off]);
                    break;
                case Junta::Cien:
                    a = "100,00%";
                    break;
                case Junta::Cuota:
                    a = Cuota(comb[s.parte], comb[s.total]);
                    break;
                case Junta::CuotaExtra:
                    a = CuotaExtra(comb[s.parte], comb[s.total]);
                    break;
                case Junta::DatosLlano:
                    a = std::to_string(Cuenta(a));
                    break;
                case Junta::SumaLlana:
                    a = std::to_string(Suma(Sumando(d(off)), Sumando(i(off))));
                    break;
                case Junta::Suma:
                    a = FormatoEntero(Suma(Sumando(d(off)), Sumando(i(off))));
                    break;
            }
        }
        c[NumConfiguracion + off] = std::move(a);
    }
    return c;
}

}  // namespace

TablaComparativa TablaNivel1(const std::vector<std::string>& rutas, const EleccionCampos& campos,
                             int anchoColumna) {
    return Construye(
        0, rutas, anchoColumna, LineaEstadistica(1, NumEstadisticas - 1),
        [](int fila) { return EtiquetaFila(1, fila); },
        [&](Archivo& f) {
            f.unificado = f(Campo::TipoC) == "0";
            return CeldasNivel1(f, campos.A, campos.optJuntas);
        });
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
