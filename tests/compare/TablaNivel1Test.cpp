// The comparison table of the first level: unified and split files, joint and separate modes.
#include <gtest/gtest.h>

#include "ArchivosPrueba.h"
#include "compare/TablaComparativa.h"

namespace vl::prueba {
namespace {

using Fila = std::vector<std::string>;

// A unified first level of a one-level run with an 8-bit word.
Ejecucion Unificada() {
    // The middle value of datos is 0 here and 1 in Partida, the split run; the first is the word
    // size that the table shows as "8 bits" and the last is the number of levels. Only slot 0 of
    // caches is filled, since a unified first level has no instruction half.
    Ejecucion e;
    e.datos = {8, 0, 1};
    Cache c = CacheSimple(16, 0);
    c.p.NumPal = 2;
    c.p.ModoU = 2;
    c.p.Algoritmo = 2;
    c.p.TipoU = 1;
    c.p.UbicacionE = 1;
    c.p.TamSub = 2;
    c.p.ProfPreb = 1;
    c.p.TipoPreb = 1;
    c.p.Ancho = 64;
    // Together with the 5 instructions this gives 20.000.005 total accesses, an odd number above
    // 2^24 that a single-precision float cannot hold, so rounding anywhere on the way to the cell
    // would show. The 5 instructions are also small enough for their share to print as "0,00%".
    c.c.mNumLect = 20000000;
    c.c.mNumInst = 5;
    e.caches[0] = c;
    return e;
}

// A split first level (data 8 KB two ways, instructions 16 KB direct mapped) of a two-level run.
Ejecucion Partida() {
    Ejecucion e;
    e.datos = {32, 1, 2};
    Cache d = CacheSimple(8, 0);
    d.p.NumPal = 2;
    d.p.ModoU = 1;
    d.p.NumVias = 2;
    d.p.Algoritmo = 0;
    d.p.ProfPreb = 2;
    d.p.TipoPreb = 0;
    // The counters are filled through this reference into d, so d may be stored in the run only
    // after the last of them is set; a count set after that assignment would not reach the results
    // file.
    Contadores& c = d.c;
    c.mNumLect = 1234;
    c.mNumEscr = 300;
    c.mNumMisc = 100;
    c.mFLecturas = 150;
    c.mFEscrituras = 40;
    c.mFMisc = 10;
    c.mNPLeidas = 5000;
    c.mNPEscritas = 1200;
    c.mEscrituras = 64;
    c.mAccBus = 30;
    c.mAccDes = 20;
    c.mNumLin = 256;
    c.mLinAcc = 100;
    e.caches[0] = d;
    // The instruction half goes in slot 1. It differs from the data half in size, words per block,
    // subblock and counts, so a cell that mixed up the halves or showed one of them twice would
    // not match. Its reads and writes stay at zero, which gives the "0" and "0,00" halves in the
    // expected rows.
    Cache i = CacheSimple(16, 1);
    i.p.NumPal = 4;
    i.p.TamSub = 4;
    i.c.mNumInst = 3000;
    i.c.mFallosInst = 100;
    i.c.mNPLeidas = 12000;
    i.c.mAccBus = 10;
    i.c.mNumLin = 512;
    i.c.mLinAcc = 50;
    e.caches[1] = i;
    // The second level makes the run a complete two-level one. Its 64 Kb. must not turn up in a
    // first-level table, and no expected row has it.
    e.caches[2] = CacheSimple(64, 2);
    return e;
}

// Builds the row selection for a test. With juntas true the two halves of a split cache are added
// into one figure, and with false they are shown side by side; todas marks or clears the whole set
// of statistic boxes, after which a test can mark single ones.
EleccionCampos Eleccion(bool juntas, bool todas) {
    EleccionCampos e;
    e.optJuntas = juntas;
    e.A.MarcaTodas(todas);
    return e;
}

// The twelve rows that follow the header whatever boxes are marked, so the first statistic is at
// row 13. A split file's cell pads the data half to twelve characters before "/ ", as in "8 Kb."
// plus seven spaces; the placement row has its own spacing when the halves differ. A half without
// a value stays blank but keeps the separator, as in the replacement row, where the direct-mapped
// instruction half has no algorithm.
const std::vector<Fila> kConfiguracion = {
    {"Nivel de Caché", "L1 Unificado", "L1 Datos    / L1 Instr."},
    {"Tamaño de la Palabra:", "8 bits", "32 bits"},
    {"Ancho Bus entre procesador y caché L1", "64 bits", "32 bits"},
    {"Tamaño memoria caché", "16 Kb.", "8 Kb.       / 16 Kb."},
    {"Nº de palabras por bloque", "2", "2           / 4"},
    {"Modo de ubicación", "Totalmente Asociativa", "Por Vías:2/ Map.Directo"},
    {"Algoritmo de Sustitución", "Aleatorio", "LRU         / "},
    {"Tipo de ubicación", "WriteThrough", "CopyBack"},
    {"Ubicación de la escritura", "No WriteAllocate", "WriteAllocate"},
    {"Tamaño del subbloque", "2 bytes", "            / 4 bytes"},
    {"Profundidad Prebúsqueda", "1", "2           / "},
    {"Política Prebúsqueda", "Fallo", "Siempre     / "},
};

class TablaNivel1Prueba : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared, so dir has to stay above u and p,
    // which write their files through it.
    CarpetaResultados dir;
    std::string u = dir.Escribe("unificada.rst", Unificada());
    std::string p = dir.Escribe("partida.rst", Partida());

    // Puts the expected table together in display order: the header with both paths, the fixed
    // configuration rows, then the statistics passed by the test. It relies on the unified file
    // being the first column and the split one the second.
    std::vector<Fila> Esperadas(const std::vector<Fila>& estadisticas) const {
        std::vector<Fila> v = {{"NOMBRE FICHERO", u, p}};
        v.insert(v.end(), kConfiguracion.begin(), kConfiguracion.end());
        v.insert(v.end(), estadisticas.begin(), estadisticas.end());
        return v;
    }
};

TEST_F(TablaNivel1Prueba, ResultadosJuntos) {
    // The third argument affects the column widths: with 1000 they are 3500, 1800 and 2700 for
    // labels, a unified file and a split one, while the tests that leave it out expect half as
    // much again, 5250, 2700 and 4050.
    TablaComparativa t = TablaNivel1({u, p}, Eleccion(true, true), 1000);
    ASSERT_FALSE(t.error);
    EXPECT_TRUE(t.avisos.empty());
    // In joint mode counts are added before the shares are worked out. Data accesses are 1234 +
    // 300 + 100 = 1634 and with 3000 instructions the total is 4634; misses are 200 + 100 = 300,
    // and 300 / 4634 gives "6,47%". Reads, writes and others are shares of the 1634 data accesses,
    // not of the total. The split file's joint reads print without a thousands point, "1234",
    // unlike its other counts. The average accesses per line are not added and stay as two halves.
    const std::vector<Fila> estadisticas = {
        {"Accesos Totales", "20.000.005", "4.634"},
        {"% Accesos Totales", "100,00%", "100,00%"},
        {"Fallos Accesos Totales", "0", "300"},
        {"% Fallos Accesos Totales", "0,00%", "6,47%"},
        {"Num. Instrucciones", "5", "3.000"},
        {"% Num. Instrucciones", "0,00%", "64,74%"},
        {"Fallos Num. Instrucciones", "0", "100"},
        {"% Fallos Num. Instrucciones", "0,00%", "3,33%"},
        {"Accesos a Datos", "20.000.000", "1.634"},
        {"% Accesos a Datos", "100,00%", "35,26%"},
        {"Fallos Accesos a Datos", "0", "200"},
        {"% Fallos Accesos a Datos", "0,00%", "12,24%"},
        {"Num. Lecturas", "20.000.000", "1234"},
        {"% Num. Lecturas", "100,00%", "75,52%"},
        {"Fallos Num. Lecturas", "0", "150"},
        {"% Fallos Num. Lecturas", "0,00%", "12,16%"},
        {"Num. Escrituras", "0", "300"},
        {"% Num. Escrituras", "0,00%", "18,36%"},
        {"Fallos Num. Escrituras", "0", "40"},
        {"% Fallos Num. Escrituras", "0,00%", "13,33%"},
        {"Num. Otras", "0", "100"},
        {"% Num. Otras", "0,00%", "6,12%"},
        {"Fallos Num. Otros.", "0", "10"},
        {"% Fallos Num. Otras", "0,00%", "10,00%"},
        {"Bytes Leidos del siguiente nivel", "0", "17.000"},
        {"Bytes Escritos en el siguiente nivel", "0", "1.200"},
        {"Total de bytes al/del siguiente nivel", "0", "18.200"},
        {"Bytes a escribir al terminar la dorvalación", "0", "64"},
        {"% Bytes a escribir al terminar la dorvalación", "0,00%", "5,33%"},
        {"Bytes Escritas/Num. de Escrituras", "0,00", "4,00"},
        {"Accesos de más por la anchura del bus", "0", "40"},
        {"% Accesos de más por la anchura del bus", "0,00%", "66,67%"},
        {"Accesos de más por accesos desalineados", "0", "20"},
        {"% Accesos de más por accesos desalineados", "0,00%", "33,33%"},
        {"Total de accesos de más", "0", "60"},
        {"Acc.medio por lín.respecto al total de lín.:Nºlíneas", "0", "256         / 512"},
        {"Acc.medio por lín.respecto al total de lín.:Lect.", "0,00", "4,82        / 5,86"},
        {"Acc.medio por lín.respecto al total de lín.:Escr.", "0,00", "1,17        / 0,00"},
        {"Acc.medio por lín.respecto a las lín.accedidas:NºLin.accedidas", "0", "100         / 50"},
        {"Acc.medio por lín.respecto a las lín.accedidas:Lect.", "0,00", "12,34       / 60,00"},
        {"Acc.medio por lín.respecto a las lín.accedidas:Escr.", "0,00", "3,00        / 0,00"},
    };
    // Comparing the whole grid also fixes the order of the rows and the absence of extra ones.
    EXPECT_EQ(t.celdas, Esperadas(estadisticas));
    EXPECT_EQ(t.anchos, (std::vector<int>{3500, 1800, 2700}));
    // The label column and the unified column share one alignment. The split column has another
    // because its cells hold two halves.
    EXPECT_EQ(t.alineaciones, (std::vector<Alineacion>{Alineacion::General, Alineacion::General,
                                                       Alineacion::IzquierdaCentro}));
}

TEST_F(TablaNivel1Prueba, ResultadosSeparadosConAlgunasCasillas) {
    EleccionCampos e = Eleccion(false, false);
    // The first argument of Marca picks the group of figures and the second the item in it: 1 is
    // counts, 2 their shares, 5 bytes moved and 6 extra accesses. Item 0 of the first two is the
    // total and item 3 is reads.
    e.A.Marca(1, 0);
    e.A.Marca(2, 0);
    e.A.Marca(1, 3);  // reads: the instruction value as stored
    e.A.Marca(5, 0);
    e.A.Marca(6, 3);
    TablaComparativa t = TablaNivel1({u, p}, e);
    ASSERT_FALSE(t.error);
    // Each half is now measured against its own total, so both show "100,00%" of accesses. For the
    // bus width the data half gives 30 / (30 + 20) = "60,00%" and the instruction half 10 / 10 =
    // "100,00%", where joint mode gives 40 / 60.
    const std::vector<Fila> estadisticas = {
        {"Accesos Totales", "20.000.005", "1.634       / 3.000"},
        {"% Accesos Totales", "100,00%", "100,00%     / 100,00%"},
        {"Num. Lecturas", "20.000.000", "1.234       / 0"},
        {"Bytes Leidos del siguiente nivel", "0", "5.000       / 12.000"},
        {"% Accesos de más por la anchura del bus", "0,00%", "60,00%      / 100,00%"},
    };
    EXPECT_EQ(t.celdas, Esperadas(estadisticas));
}

TEST_F(TablaNivel1Prueba, SinCasillasSoloLaConfiguracionEnAmbosModos) {
    // The mode acts on the statistics alone, so without boxes both settings must give the same
    // header and twelve configuration rows.
    for (bool juntas : {true, false}) {
        TablaComparativa t = TablaNivel1({u, p}, Eleccion(juntas, false));
        EXPECT_EQ(t.celdas, Esperadas({}));
    }
}

TEST(TablaNivel1Ubicacion, CeldasDeUbicacionYAlgoritmoDeDosMitades) {
    struct Caso {
        int modoD, viasD, modoI, viasI;
        std::string ubicacion, algoritmo;
    };
    // Mode 0 is direct mapped, 1 is by ways and 2 is fully associative. The ways count shows only
    // for mode 1, and the spacing around the slash depends on the pair of modes, so these strings
    // must be matched to the last space.
    const std::vector<Caso> casos = {
        {1, 2, 1, 2, "Por Vías:2  / Por Vías:2", "FIFO        / FIFO"},
        {0, 0, 0, 0, "Map.Directo / Map.Directo", "            / "},
        {2, 0, 2, 0, "Tot.Asociat./ Tot.Asociat.", "FIFO        / FIFO"},
        {0, 0, 1, 4, "Map.Directo   / Por Vías:4", "            / FIFO"},
        {1, 8, 0, 0, "Por Vías:8/ Map.Directo", "FIFO        / "},
    };
    CarpetaResultados dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ubicacion);
        Ejecucion e = Partida();
        e.caches[0].p.ModoU = static_cast<std::uint8_t>(c.modoD);
        e.caches[0].p.NumVias = static_cast<std::int16_t>(c.viasD);
        // Both halves get FIFO in each case, so a blank half in the expected algorithm cell comes
        // from direct mapping and not from an algorithm left unset.
        e.caches[0].p.Algoritmo = 1;
        e.caches[1].p.ModoU = static_cast<std::uint8_t>(c.modoI);
        e.caches[1].p.NumVias = static_cast<std::int16_t>(c.viasI);
        e.caches[1].p.Algoritmo = 1;
        TablaComparativa t = TablaNivel1({dir.Escribe("p.rst", e)}, {});
        // No box is marked, which leaves the header and twelve configuration rows; placement is
        // row 6 and the algorithm row 7.
        ASSERT_EQ(t.Filas(), 13);
        EXPECT_EQ(t.celdas[6][1], c.ubicacion);
        EXPECT_EQ(t.celdas[7][1], c.algoritmo);
    }
}

// A split file of a run without instruction fetches and without extra accesses: the joint
// shares that divide by nothing are "0,00%".
TEST(TablaNivel1Juntos, CuotaDeNadaEsCero) {
    CarpetaResultados dir;
    Ejecucion e = Partida();
    // Clearing these two, and the whole instruction counters below, makes the three chosen shares
    // 0 / 0: instruction misses over instructions, and each kind of extra access over their total.
    e.caches[0].c.mAccBus = e.caches[0].c.mAccDes = 0;
    e.caches[1].c = Contadores{};
    EleccionCampos campos = Eleccion(true, false);
    campos.A.Marca(4, 1);
    campos.A.Marca(6, 3);
    campos.A.Marca(6, 4);
    TablaComparativa t = TablaNivel1({dir.Escribe("p.rst", e)}, campos);
    ASSERT_FALSE(t.error);
    // The header and twelve configuration rows plus one row for each of the three marked boxes.
    ASSERT_EQ(t.Filas(), 16);
    EXPECT_EQ(t.celdas[13], (Fila{"% Fallos Num. Instrucciones", "0,00%"}));
    EXPECT_EQ(t.celdas[14], (Fila{"% Accesos de más por la anchura del bus", "0,00%"}));
    EXPECT_EQ(t.celdas[15], (Fila{"% Accesos de más por accesos desalineados", "0,00%"}));
}

// Results files of older runs wrote large counts in the exponent form.
TEST(TablaNivel1Juntos, CuentasEnFormaExponencialSeSumanExactas) {
    CarpetaResultados dir;
    std::vector<std::string> l = Lineas(dir.Escribe("p.rst", Partida()));
    // The indexes are written as the line number in the file minus one. The decimal sign is a
    // comma, so this text stands for 23456780; adding the 3000 instructions gives the 23.459.780
    // expected below.
    l[45 - 1] = "2,345678E+07";  // data accesses
    l[57 - 1] = "1,151234E+07";  // data reads
    l[98 - 1] = "3";             // instruction reads
    const std::string r = dir.EscribeLineas("antiguo.rst", l);
    EleccionCampos campos = Eleccion(true, false);
    campos.A.Marca(1, 0);
    campos.A.Marca(1, 3);
    TablaComparativa juntas = TablaNivel1({r}, campos);
    ASSERT_FALSE(juntas.error);
    EXPECT_EQ(juntas.celdas[13], (Fila{"Accesos Totales", "23.459.780"}));
    // Joint reads do add the instruction half, 11512340 + 3, and the sum is printed without
    // thousands points.
    EXPECT_EQ(juntas.celdas[14], (Fila{"Num. Lecturas", "11512343"}));
    // The same file and boxes are built again with only the mode changed. The data half is now
    // expanded from the exponent form and grouped, while the instruction reads appear as the
    // stored "3".
    campos.optJuntas = false;
    TablaComparativa separados = TablaNivel1({r}, campos);
    EXPECT_EQ(separados.celdas[13], (Fila{"Accesos Totales", "23.456.780  / 3.000"}));
    EXPECT_EQ(separados.celdas[14], (Fila{"Num. Lecturas", "11.512.340  / 3"}));
}

// Joint sums beyond 32 bits and beyond a single's seven digits stay exact, in full digits.
TEST(TablaNivel1Juntos, SumasGrandesExactas) {
    CarpetaResultados dir;
    std::vector<std::string> l = Lineas(dir.Escribe("p.rst", Partida()));
    // Adding the 3000 instructions gives 12345681901, which needs more than 32 bits and more
    // digits than a single-precision float keeps.
    l[45 - 1] = "12345678901";   // data accesses
    l[57 - 1] = "4294967295";    // data reads
    l[75 - 1] = "4,294967E+09";  // data extra accesses by the bus width
    // The joint total is taken from this line, not from the separate kinds of extra access, so it
    // is changed along with the bus width. Each is 4294967000 + 10 from the instruction half,
    // which makes the share exactly "100,00%".
    l[79 - 1] = "4,294967E+09";  // all data extra accesses
    const std::string r = dir.EscribeLineas("grande.rst", l);
    EleccionCampos campos = Eleccion(true, false);
    campos.A.Marca(1, 0);
    campos.A.Marca(1, 3);
    campos.A.Marca(6, 0);
    campos.A.Marca(6, 3);
    campos.A.Marca(6, 2);
    TablaComparativa t = TablaNivel1({r}, campos);
    ASSERT_FALSE(t.error);
    ASSERT_EQ(t.Filas(), 18);
    EXPECT_EQ(t.celdas[13], (Fila{"Accesos Totales", "12.345.681.901"}));
    EXPECT_EQ(t.celdas[14], (Fila{"Num. Lecturas", "4294967295"}));
    EXPECT_EQ(t.celdas[15], (Fila{"Accesos de más por la anchura del bus", "4.294.967.010"}));
    EXPECT_EQ(t.celdas[16], (Fila{"% Accesos de más por la anchura del bus", "100,00%"}));
    EXPECT_EQ(t.celdas[17], (Fila{"Total de accesos de más", "4.294.967.010"}));
}

TEST(TablaNivel1Archivos, ArchivoConValoresIlegiblesSeOmiteConAviso) {
    CarpetaResultados dir;
    const std::string bueno = dir.Escribe("bueno.rst", Partida());
    std::vector<std::string> l = Lineas(bueno);
    l[88 - 1] = "fnumaccesos";  // a joint total that is not a number
    const std::string malo = dir.EscribeLineas("malo.rst", l);
    // Starts again from the good lines, so that the second damaged file has only its own
    // unreadable value.
    l = Lineas(bueno);
    l[59 - 1] = "x";  // the read misses, needed only when that row is shown
    const std::string raro = dir.EscribeLineas("raro.rst", l);
    const std::string aviso =
        " tiene valores que no se pueden leer como números por lo que no estará presente en la "
        "comparativa.";
    struct Caso {
        bool juntas;
        bool fallosLecturas;
        std::vector<std::string> encabezados, avisos;
    };
    // The file with the unreadable joint total is left out in each case. The one with unreadable
    // read misses is dropped only when that row is shown in joint mode, where the value has to be
    // added; in separate mode it keeps its column even with the row shown.
    const std::vector<Caso> casos = {
        {true, false, {"NOMBRE FICHERO", raro, bueno}, {"El archivo:" + malo + aviso}},
        {false, false, {"NOMBRE FICHERO", raro, bueno}, {"El archivo:" + malo + aviso}},
        {true,
         true,
         {"NOMBRE FICHERO", bueno},
         {"El archivo:" + malo + aviso, "El archivo:" + raro + aviso}},
        {false, true, {"NOMBRE FICHERO", raro, bueno}, {"El archivo:" + malo + aviso}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.juntas << c.fallosLecturas);
        EleccionCampos campos = Eleccion(c.juntas, false);
        campos.A.Marca(3, 3, c.fallosLecturas);
        TablaComparativa t = TablaNivel1({malo, raro, bueno}, campos);
        ASSERT_FALSE(t.error);
        EXPECT_EQ(t.celdas[0], c.encabezados);
        EXPECT_EQ(t.avisos, c.avisos);
        // Files left out for bad values give a message but do not count as lacking the level, so
        // CompruebaArchivos stays false.
        EXPECT_EQ(t.sinNivel, 0);
        EXPECT_FALSE(t.CompruebaArchivos(3));
        EXPECT_EQ(t.anchos.size(), c.encabezados.size());
    }
}

// A split file cut inside its instruction cache's block would show its data half as the joint
// totals: a file short of any line the table reads is left out, in both modes.
TEST(TablaNivel1Archivos, ArchivoCortadoSeOmiteSinMoverLasCeldasDeLosDemas) {
    CarpetaResultados dir;
    const std::string entero = dir.Escribe("entero.rst", Partida());
    std::vector<std::string> l = Lineas(entero);
    // The data half is still whole at this length, so a table that accepted the file would show
    // 1.634 as the joint total instead of 4.634.
    l.resize(89);  // inside the instruction cache's block, before its instruction count
    const std::string corto = dir.EscribeLineas("corto.rst", l);
    l.resize(16);
    const std::string muyCorto = dir.EscribeLineas("muycorto.rst", l);
    const std::string fin = " está incompleto por lo que no estará presente en la comparativa.";
    for (bool juntas : {true, false}) {
        SCOPED_TRACE(juntas);
        EleccionCampos campos = Eleccion(juntas, false);
        campos.A.Marca(1, 0);
        campos.A.Marca(1, 1);
        campos.A.Marca(5, 0);
        TablaComparativa t = TablaNivel1({corto, muyCorto, entero}, campos);
        // A table built from the whole file alone is the reference: dropping the two cut files
        // ahead of it must leave the same cells and widths, with no gap or shifted column.
        TablaComparativa solo = TablaNivel1({entero}, campos);
        ASSERT_FALSE(t.error);
        EXPECT_EQ(t.avisos, (Fila{"El archivo:" + corto + fin, "El archivo:" + muyCorto + fin}));
        EXPECT_EQ(t.celdas, solo.celdas);
        EXPECT_EQ(t.celdas[0], (Fila{"NOMBRE FICHERO", entero}));
        EXPECT_EQ(t.celdas[13],
                  (Fila{"Accesos Totales", juntas ? "4.634" : "1.634       / 3.000"}));
        EXPECT_EQ(t.anchos, solo.anchos);
        EXPECT_EQ(t.alineaciones,
                  (std::vector<Alineacion>{Alineacion::General, Alineacion::IzquierdaCentro}));
    }
}

// Separate mode keeps a data half longer than twelve characters whole.
TEST(TablaNivel1Separados, MitadDeDatosLargaEntera) {
    CarpetaResultados dir;
    std::vector<std::string> l = Lineas(dir.Escribe("p.rst", Partida()));
    l[45 - 1] = "5000000000";   // data accesses
    l[86 - 1] = "4294967296";   // instruction accesses
    l[7 - 1] = "123456789012";  // a data size of exactly twelve characters with " Kb."
    EleccionCampos campos = Eleccion(false, false);
    campos.A.Marca(1, 0);
    TablaComparativa t = TablaNivel1({dir.EscribeLineas("grande.rst", l)}, campos);
    ASSERT_FALSE(t.error);
    ASSERT_EQ(t.Filas(), 14);
    EXPECT_EQ(t.celdas[4][1], "123456789012 Kb./ 16 Kb.");
    // The grouped data half takes thirteen characters, one more than the padding width, so the
    // slash follows it at once and no digit is cut. Both halves are also beyond 32 bits.
    EXPECT_EQ(t.celdas[13], (Fila{"Accesos Totales", "5.000.000.000/ 4.294.967.296"}));
    EXPECT_EQ(t.anchos, (std::vector<int>{5250, 4050}));
}

TEST(PosicionUltimoTab, PosicionDesdeUno) {
    // The last tab has index 3 counting from zero, so the result is 4. Text without a tab gives 1,
    // the same as text whose only tab comes first, so the result alone cannot tell these two
    // apart.
    EXPECT_EQ(PosicionUltimoTab("a\tb\tc"), 4);
    EXPECT_EQ(PosicionUltimoTab("abc"), 1);
    EXPECT_EQ(PosicionUltimoTab("\tabc"), 1);
}

}  // namespace
}  // namespace vl::prueba
