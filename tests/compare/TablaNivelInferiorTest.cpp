// The comparison tables of levels 2 and 3, built from results files written by the results
// writer.
#include <gtest/gtest.h>

#include "ArchivosPrueba.h"
#include "compare/TablaComparativa.h"

namespace vl::prueba {
namespace {

// Row label and the cells of the file columns, in order.
using Fila = std::vector<std::string>;

// Copies the rows up to the count given by Filas(), so a comparison with the expected rows checks
// that count as well as the cells.
std::vector<Fila> Filas(const TablaComparativa& t) {
    std::vector<Fila> v;
    for (int r = 0; r < t.Filas(); ++r) v.push_back(t.celdas[static_cast<std::size_t>(r)]);
    return v;
}

// A three-level run with a unified first level: slot 1, which holds the instruction half of a
// split one, is not filled. Levels 2 and 3 differ in each configuration value the tables show
// except the word size, which belongs to the run.
Ejecucion TresNiveles() {
    Ejecucion e;
    e.datos = {16, 0, 3};
    e.caches[0] = CacheSimple(8, 0);
    Cache l2 = CacheSimple(64, 2);
    l2.p.NumPal = 4;
    l2.p.ModoU = 1;
    l2.p.NumVias = 2;
    l2.p.Algoritmo = 0;
    l2.p.Ancho = 64;
    l2.c.mNumLect = 12345;
    l2.c.mNumEscr = 4;
    l2.c.mFLecturas = 100;
    l2.c.mFEscrituras = 1;
    l2.c.mNPLeidas = 12345;
    l2.c.mNPEscritas = 11;
    l2.c.mNumLin = 2048;
    l2.c.mLinAcc = 37;
    e.caches[2] = l2;
    Cache l3 = CacheSimple(256, 3);
    l3.p.NumPal = 8;
    l3.p.ModoU = 0;
    l3.p.TipoU = 1;
    l3.p.UbicacionE = 1;
    l3.p.TamSub = 4;
    l3.p.ProfPreb = 2;
    l3.p.TipoPreb = 1;
    l3.p.Ancho = 128;
    // Level 3 repeats the counters of level 2, so any difference between the statistics of the two
    // tables comes from how each table writes its rows and not from the data. The copy has to come
    // after the counters of l2 are set.
    l3.c = l2.c;
    e.caches[3] = l3;
    return e;
}

// A run without level 3, used both as a valid level-2 file and as one to leave out of the level-3
// table. It has no writes, so its bytes per write divide by zero and must print "0,00".
Ejecucion DosNiveles() {
    Ejecucion e;
    e.datos = {32, 0, 2};
    e.caches[0] = CacheSimple(8, 0);
    Cache l2 = CacheSimple(512, 2);
    l2.p.ModoU = 2;
    l2.p.Algoritmo = 1;
    l2.p.TipoU = 1;
    l2.p.ProfPreb = 1;
    l2.p.TipoPreb = 0;
    l2.c.mNumLect = 20000000;  // beyond seven digits: still exact
    e.caches[2] = l2;
    return e;
}

// Leaves datos at its defaults, and the tables expect the resulting file to have neither level 2
// nor level 3.
Ejecucion UnNivel() {
    Ejecucion e;
    e.caches[0] = CacheSimple(8, 0);
    return e;
}

class TablaNivelInferior : public ::testing::Test {
  protected:
    // Has to be declared before the three paths, because members are initialised in declaration
    // order and each path comes from writing a file through dir.
    CarpetaResultados dir;
    std::string tres = dir.Escribe("tres.rst", TresNiveles());
    std::string dos = dir.Escribe("dos.rst", DosNiveles());
    std::string uno = dir.Escribe("uno.rst", UnNivel());

    static CasillasNivel Todas() {
        CasillasNivel c;
        c.MarcaTodas(true);
        return c;
    }
};

TEST_F(TablaNivelInferior, NivelDosConTodasLasCasillas) {
    TablaComparativa t = TablaNivel2({tres}, Todas(), 1000);
    ASSERT_FALSE(t.error);
    EXPECT_TRUE(t.avisos.empty());
    // Totals come from 12345 reads and 4 writes, 12349 in all, with 101 misses, so 101 / 12349
    // gives "0,82%". The figures check rounding at both ends: 4 / 2048 writes per line falls to
    // "0,00", while 4 / 37 over the accessed lines gives "0,11". Bytes per write are 11 / 4 =
    // "2,75".
    const std::vector<Fila> esperadas = {
        {"NOMBRE FICHERO", tres},
        {"Nivel de Caché", "L2"},
        {"Tamaño de la Palabra:", "16 bits"},
        {"Ancho Bus entre procesador L1 y L2", "64 bits"},
        {"Tamaño memoria caché", "64 Kb."},
        {"Nº de palabras por bloque", "4"},
        {"Modo de ubicación", "Por Vías:2 vías"},
        {"Algoritmo de Sustitución", "LRU"},
        {"Tipo de ubicación", "CopyBack"},
        {"Ubicación de la escritura", "WriteAllocate"},
        {"Tamaño del subbloque", ""},
        {"Profundidad Prebúsqueda", ""},
        {"Política Prebúsqueda", ""},
        {"Accesos Totales", "12.349"},
        {"% Accesos Totales", "100,00%"},
        {"Fallos Accesos Totales", "101"},
        {"% Fallos Accesos Totales", "0,82%"},
        {"Num. Instrucciones", "0"},
        {"% Num. Instrucciones", "0,00%"},
        {"Fallos Num. Instrucciones", "0"},
        {"% Fallos Num. Instrucciones", "0,00%"},
        {"Accesos a Datos", "12.349"},
        {"% Accesos a Datos", "100,00%"},
        {"Fallos Accesos a Datos", "101"},
        {"% Fallos Accesos a Datos", "0,82%"},
        {"Num. Lecturas", "12.345"},
        {"% Num. Lecturas", "99,97%"},
        {"Fallos Num. Lecturas", "100"},
        {"% Fallos Num. Lecturas", "0,81%"},
        {"Num. Escrituras", "4"},
        {"% Num. Escrituras", "0,03%"},
        {"Fallos Num. Escrituras", "1"},
        {"% Fallos Num. Escrituras", "25,00%"},
        {"Num. Otras", "0"},
        {"% Num. Otras", "0,00%"},
        {"Fallos Num. Otros.", "0"},
        {"% Fallos Num. Otras", "0,00%"},
        {"Bytes Leidos del siguiente nivel", "12.345"},
        {"Bytes Escritos en el siguiente nivel", "11"},
        {"Total de bytes al/del siguiente nivel", "12.356"},
        {"Bytes a escribir al terminar la dorvalación", "0"},
        {"% Bytes a escribir al terminar la dorvalación", "0,00%"},
        {"Bytes Escritos/Num. de Escrituras", "2,75"},
        {"Accesos de más por la anchura del bus", "0"},
        {"% Accesos de más por la anchura del bus", "0,00%"},
        {"Accesos de más por accesos desalineados", "0"},
        {"% Accesos de más por accesos desalineados", "0,00%"},
        {"Total de accesos de más", "0"},
        {"Acc.medio por lín.respecto al total de lín.:Nºlíneas", "2048"},
        {"Acc.medio por lín.respecto al total de lín.:Lect.", "6,03"},
        {"Acc.medio por lín.respecto al total de lín.:Escr.", "0,00"},
        {"Acc.medio por lín.respecto a las lín.accedidas:NºLin.accedidas", "37"},
        {"Acc.medio por lín.respecto a las lín.accedidas:Lect.", "333,65"},
        {"Acc.medio por lín.respecto a las lín.accedidas:Escr.", "0,11"},
    };
    EXPECT_EQ(Filas(t), esperadas);
    EXPECT_EQ(t.anchos, (std::vector<int>{3500, 1800}));
    // The 2 cannot convert to Alineacion, so the braces pick the count constructor and this is two
    // elements equal to General, one for the labels and one for the file.
    EXPECT_EQ(t.alineaciones, (std::vector<Alineacion>{2, Alineacion::General}));
    EXPECT_FALSE(t.CompruebaArchivos(1));
}

// Marks just the two rows whose text differs from level 2. With the same counters, the total of
// bytes prints as "12356" where level 2 has "12.356", and the bytes per write row has its own
// label, compared letter by letter.
TEST_F(TablaNivelInferior, NivelTresDifiereEnSusLineasYEnDosFilas) {
    CasillasNivel c;
    c.Marca(5, 2);  // total bytes
    c.Marca(5, 5);  // bytes per write
    TablaComparativa t = TablaNivel3({tres}, c);
    ASSERT_FALSE(t.error);
    const std::vector<Fila> esperadas = {
        {"NOMBRE FICHERO", tres},
        {"Nivel de Caché", "L3"},
        {"Tamaño de la Palabra:", "16 bits"},
        {"Ancho Bus entre procesador L2 y L3", "128 bits"},
        {"Tamaño memoria caché", "256 Kb."},
        {"Nº de palabras por bloque", "8"},
        {"Modo de ubicación", "Mapeado Directo"},
        {"Algoritmo de Sustitución", ""},
        {"Tipo de ubicación", "WriteThrough"},
        {"Ubicación de la escritura", "No WriteAllocate"},
        {"Tamaño del subbloque", "4 bytes"},
        {"Profundidad Prebúsqueda", "2"},
        {"Política Prebúsqueda", "Fallo"},
        {"Total de bytes al/del siguiente nivel", "12356"},
        {"Butes Escritos/Num. de Escrituras", "2,75"},
    };
    EXPECT_EQ(Filas(t), esperadas);
}

TEST_F(TablaNivelInferior, ArchivosSinElNivelSeOmitenYDevuelvenSuColumna) {
    struct Caso {
        int nivel;
        std::vector<std::string> rutas;
        std::vector<std::string> encabezados;
        std::vector<std::string> avisos;
        // True when none of the given files has the level, which is what CompruebaArchivos has to
        // report for that case.
        bool ninguno;
    };
    const std::string sin2 = " no tiene nivel 2 por lo que no estará presente en la comparativa.";
    const std::string sin3 = " no tiene nivel 3 por lo que no estará presente en la comparativa.";
    // The cases cover a missing file between two good ones, one good file followed by two without
    // the level, no good file at all, and the same path given twice, which must keep both columns.
    // Messages follow the order of the paths.
    const std::vector<Caso> casos = {
        {2, {tres, uno, dos}, {"NOMBRE FICHERO", tres, dos}, {"El archivo:" + uno + sin2}, false},
        {3,
         {tres, uno, dos},
         {"NOMBRE FICHERO", tres},
         {"El archivo:" + uno + sin3, "El archivo:" + dos + sin3},
         false},
        {3,
         {dos, uno},
         {"NOMBRE FICHERO"},
         {"El archivo:" + dos + sin3, "El archivo:" + uno + sin3},
         true},
        {2, {dos, dos}, {"NOMBRE FICHERO", dos, dos}, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        TablaComparativa t = ConstruyeTabla(c.nivel, c.rutas, {}, 1000);
        ASSERT_FALSE(t.error);
        EXPECT_EQ(t.celdas[0], c.encabezados);
        EXPECT_EQ(t.avisos, c.avisos);
        // The messages in these cases are all for a missing level, so their number must equal
        // sinNivel. Messages of other kinds do not add to it.
        EXPECT_EQ(t.sinNivel, static_cast<int>(c.avisos.size()));
        EXPECT_EQ(t.CompruebaArchivos(c.rutas.size()), c.ninguno);
        EXPECT_EQ(t.anchos.size(), c.encabezados.size());
        // When no file has the level the configuration rows are not built either, and only the
        // header is left.
        EXPECT_EQ(t.Filas(), c.ninguno ? 1 : 13);  // no box: the configuration rows only
        // Rows must be as long as the header, so a skipped file leaves no empty cell behind in any
        // of them.
        for (const auto& fila : t.celdas) EXPECT_EQ(fila.size(), c.encabezados.size());
    }
}

TEST_F(TablaNivelInferior, CeldasDeCadaArchivoEnSuColumna) {
    CasillasNivel c;
    c.Marca(1, 3);  // reads
    c.Marca(5, 5);
    // The two-level file goes first, so a value written to the wrong column shows up in nearly
    // every row. Its 20.000.000 reads must also stay exact next to a much smaller count.
    TablaComparativa t = TablaNivel2({dos, tres}, c);
    ASSERT_FALSE(t.error);
    const std::vector<Fila> esperadas = {
        {"NOMBRE FICHERO", dos, tres},
        {"Nivel de Caché", "L2", "L2"},
        {"Tamaño de la Palabra:", "32 bits", "16 bits"},
        {"Ancho Bus entre procesador L1 y L2", "32 bits", "64 bits"},
        {"Tamaño memoria caché", "512 Kb.", "64 Kb."},
        {"Nº de palabras por bloque", "1", "4"},
        {"Modo de ubicación", "Totalmente Asociativa", "Por Vías:2 vías"},
        {"Algoritmo de Sustitución", "FIFO", "LRU"},
        {"Tipo de ubicación", "WriteThrough", "CopyBack"},
        {"Ubicación de la escritura", "WriteAllocate", "WriteAllocate"},
        {"Tamaño del subbloque", "", ""},
        {"Profundidad Prebúsqueda", "1", ""},
        {"Política Prebúsqueda", "Siempre", ""},
        {"Num. Lecturas", "20.000.000", "12.345"},
        {"Bytes Escritos/Num. de Escrituras", "0,00", "2,75"},
    };
    EXPECT_EQ(Filas(t), esperadas);
}

// Damaged files: a file short of the level's lines, or empty, is left out with a message and
// gives its column back.
TEST_F(TablaNivelInferior, ArchivoCortadoOVacioSeOmiteConAviso) {
    CasillasNivel c;
    c.Marca(1, 0);
    c.Marca(1, 3);
    std::vector<std::string> l = Lineas(tres);
    // The level-2 configuration is still complete here and only the statistics are cut, so a check
    // that stopped at the configuration would accept the file.
    l.resize(130);  // ends inside the level-2 statistics, before the reads
    const std::string corto = dir.EscribeLineas("corto.rst", l);
    // With no lines at all there is no first line to give the number of levels; the file is
    // reported as incomplete and not as lacking level 2.
    const std::string vacio = dir.EscribeLineas("vacio.rst", {});
    TablaComparativa t = TablaNivel2({corto, vacio, dos}, c);
    ASSERT_FALSE(t.error);
    const std::string fin = " está incompleto por lo que no estará presente en la comparativa.";
    EXPECT_EQ(t.avisos, (Fila{"El archivo:" + corto + fin, "El archivo:" + vacio + fin}));
    EXPECT_EQ(t.sinNivel, 0);
    EXPECT_FALSE(t.CompruebaArchivos(3));
    // The table must equal one built from the good file alone, which shows that both dropped files
    // gave their columns back.
    EXPECT_EQ(t.celdas, TablaNivel2({dos}, c).celdas);
    EXPECT_EQ(t.anchos, (std::vector<int>{5250, 2700}));
}

// A file longer than 32767 lines builds as its first 208: reading stops after the last statistic.
TEST_F(TablaNivelInferior, LineasTrasLaUltimaUsadaNoSeLeen) {
    std::vector<std::string> l = Lineas(tres);
    const std::vector<std::string> antes = l;
    // Only the lines past the original end get the filler text, so the values the tables use are
    // untouched. The new length is beyond 32767, the largest signed 16-bit number.
    l.resize(40000, "no es un valor");
    const std::string largo = dir.EscribeLineas("largo.rst", l);
    const std::string igual = dir.EscribeLineas("igual.rst", antes);
    for (int nivel : {2, 3}) {
        SCOPED_TRACE(nivel);
        TablaComparativa a = ConstruyeTabla(nivel, {largo}, {}, 1000);
        TablaComparativa b = ConstruyeTabla(nivel, {igual}, {}, 1000);
        ASSERT_FALSE(a.error);
        // The header holds the path of each file, so it is made equal before the grids are
        // compared; any other difference is a real one.
        a.celdas[0][1] = b.celdas[0][1];  // the paths differ
        EXPECT_EQ(a.celdas, b.celdas);
    }
}

TEST_F(TablaNivelInferior, TextoDeLaPrimeraLineaSeComparaRecortado) {
    std::vector<std::string> l = Lineas(dos);
    // Spaces around the number are ignored, but the rest is compared as text and not as a value,
    // so "02" and "2,0" are refused although both equal 2. A first line of "3" is accepted because
    // a three-level run also has level 2. An empty first line counts as a missing level, unlike a
    // file with no lines.
    const std::vector<std::pair<std::string, bool>> casos = {
        {"   2   ", true}, {"02", false}, {"2,0", false}, {"3", true}, {"", false}};
    for (const auto& [linea, aceptada] : casos) {
        SCOPED_TRACE(linea);
        l[0] = linea;
        const std::string r = dir.EscribeLineas("l1.rst", l);
        TablaComparativa t = TablaNivel2({r}, {});
        EXPECT_EQ(t.sinNivel, aceptada ? 0 : 1);
        // Two columns are the labels and the file; a refused file leaves the labels alone.
        EXPECT_EQ(t.Columnas(), aceptada ? 2 : 1);
    }
}

// A file that cannot be opened is left out with the system's error; the files after it are read.
TEST_F(TablaNivelInferior, UnArchivoQueNoSeAbreSeOmiteYLosDemasSeLeen) {
    // These are the level numbers ConstruyeTabla is expected to build a table for; 1 is not among
    // them, as the last test shows.
    for (int nivel : {0, 2, 3}) {
        SCOPED_TRACE(nivel);
        EleccionCampos todas;
        todas.DeNivel(nivel)->MarcaTodas(true);
        // Ruta only gives a path in the test folder. Nothing is written there, so opening it must
        // fail.
        const std::string falta = dir.Ruta("no-existe.rst");
        // The missing file stands between two good ones, so the test shows both that the column
        // before it survives and that reading goes on after it.
        TablaComparativa t = ConstruyeTabla(nivel, {tres, falta, tres}, todas);
        ASSERT_FALSE(t.error);
        EXPECT_EQ(t.avisos, (Fila{"El archivo:" + falta +
                                  " no se puede leer (53 No se ha encontrado el archivo) por lo "
                                  "que no estará presente en la comparativa."}));
        EXPECT_EQ(t.sinNivel, 0);
        // The reference leaves out the missing path, so the second good file must move up into the
        // free column with its cells intact.
        EXPECT_EQ(t.celdas, ConstruyeTabla(nivel, {tres, tres}, todas).celdas);
        EXPECT_EQ(t.anchos, (std::vector<int>{5250, 2700, 2700}));
    }
}

TEST(TablaSinConstructor, NivelDesconocidoDejaSoloElEncabezado) {
    // The path names a file this test never writes. With an unknown level the result has no error
    // and no column for it, and CompruebaArchivos stays false even though the table holds only its
    // header.
    TablaComparativa t = ConstruyeTabla(1, {"x.rst"}, {});
    EXPECT_EQ(t.celdas, (std::vector<Fila>{{"NOMBRE FICHERO"}}));
    EXPECT_FALSE(t.error);
    EXPECT_FALSE(t.CompruebaArchivos(1));
}

}  // namespace
}  // namespace vl::prueba
