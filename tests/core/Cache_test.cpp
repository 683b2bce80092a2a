// The run driver through a windowless host, recording levels and a scripted yield.
#include "core/Cache.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "DoblesCache.h"
#include "levels/Fabrica.h"

namespace vl::prueba {
namespace {

using V = std::vector<std::string>;

// The tests append the position to this prefix as a decimal number and compare the whole text, so
// it must match the driver's message byte for byte, accents and final space included.
constexpr const char* kInvalida =
    "Formato de instrucción no valido. Corrija el código de la instrucción en la posición: ";

// Takes plain ints so that test tables need no casts, and narrows them to the byte-sized setters.
// Whatever is not set here keeps the default of Configuracion, and some tests rely on that, such
// as the 32-bit word seen in the results data.
Configuracion Conf(int niveles = 1, int tipoC = 0) {
    Configuracion c;
    c.setNumNiveles(static_cast<std::uint8_t>(niveles));
    c.setTipoC(static_cast<std::uint8_t>(tipoC));
    return c;
}

// Returned as a shared pointer so that a test can hold on to the trace, change its selection or
// closed flag in the middle of a run, and read its counters once the run is over.
std::shared_ptr<TrazaGuion> Traza(V lineas) { return std::make_shared<TrazaGuion>(lineas); }

// The trace's accesses as the run's own levels saw them (no configure or end-of-run events,
// no end-of-run traffic, nothing of the snapshot copies).
V Accesos(const Bitacora& b) {
    V r;
    // The comparisons of rfind at position 0 are prefix tests. Write-backs are recognised by their
    // address: "2 W FFFF0000 4" is dropped while "0 W 00002000 8" stays. A trace used with this
    // helper must therefore not write to addresses that start with FFFF, and e[0] needs events
    // that are not empty.
    for (const auto& e : b.eventos)
        if (e.rfind("conf", 0) != 0 && e.rfind("fin", 0) != 0 && e[0] != '*' &&
            e.find(" W FFFF") == std::string::npos)
            r.push_back(e);
    return r;
}

// ---------------------------------------------------------------------------------------------

struct Ruta {
    int niveles, tipoC;
    std::string linea;
    // Expected events in exact order, each made of the level key, the kind, the address as eight
    // hex digits and the size. Keys 0 and 1 are the two halves of the first level, and 2 and 3 are
    // the levels below.
    V llegan;
};

// Runs one line per row and compares the log in order. The order matters for V on a split first
// level: the access goes down the whole chain from half 0 before half 1 sees it, so with three
// levels keys 2 and 3 appear twice.
TEST(CacheRuta, EachKindReachesTheLevelsOfItsHalfAndFlowsDownTheChain) {
    const Ruta casos[] = {
        {1, 0, "I 2000 4", {"0 I 00002000 4"}},
        {1, 0, "V 2000 4", {"0 V 00002000 4"}},
        {1, 1, "I 2000 4", {"1 I 00002000 4"}},
        {1, 1, "V 2000 4", {"0 V 00002000 4", "1 V 00002000 4"}},
        {1, 1, "R 2000 4", {"0 R 00002000 4"}},
        {1, 1, "W 2000 8", {"0 W 00002000 8"}},
        {1, 1, "M 2000 4", {"0 M 00002000 4"}},
        {1, 1, "C 2000 4", {"0 C 00002000 4"}},
        {1, 1, "N 2000 4", {"0 N 00002000 4"}},
        // Any first-level code but 0 is split, and the instruction half exists.
        {1, 2, "I 2000 4", {"1 I 00002000 4"}},
        {2, 1, "I 2000 4", {"1 I 00002000 4", "2 I 00002000 4"}},
        {2, 1, "R 2000 4", {"0 R 00002000 4", "2 R 00002000 4"}},
        {3, 0, "R 2000 4", {"0 R 00002000 4", "2 R 00002000 4", "3 R 00002000 4"}},
        {3,
         1,
         "V 2000 4",
         {"0 V 00002000 4", "2 V 00002000 4", "3 V 00002000 4", "1 V 00002000 4", "2 V 00002000 4",
          "3 V 00002000 4"}},
    };
    for (const Ruta& c : casos) {
        SCOPED_TRACE(std::to_string(c.niveles) + "/" + std::to_string(c.tipoC) + " " + c.linea);
        // A new bench for each row keeps the log, messages and windows of one case out of the
        // next.
        BancoCache b;
        EXPECT_EQ(b.Dorvala(Conf(c.niveles, c.tipoC), Traza({c.linea})),
                  FinDorvalacion::Completada);
        EXPECT_EQ(Accesos(*b.bitacora), c.llegan);
    }
}

TEST(CacheRuta, ChainIsBuiltInKeyOrderAndCompletedInKeyOrder) {
    BancoCache b;
    // With three levels and a split first level both halves feed level 2, so key 1 never appears
    // as a step between 0 and 2. The last digit of a write-back address is the key of the level
    // being ended: FFFF0001 comes from level 1 and passes through 2 and 3.
    ASSERT_EQ(b.Dorvala(Conf(3, 1), Traza({"R 10 4"})), FinDorvalacion::Completada);
    // Each level's end-of-run write-back reaches the level below before that one ends.
    EXPECT_EQ(b.bitacora->eventos,
              (V{"conf 0", "conf 1", "conf 2", "conf 3", "0 R 00000010 4", "2 R 00000010 4",
                 "3 R 00000010 4", "fin 0", "2 W FFFF0000 4", "3 W FFFF0000 4", "fin 1",
                 "2 W FFFF0001 4", "3 W FFFF0001 4", "fin 2", "3 W FFFF0002 4", "fin 3"}));
    // Must be an ASSERT, since the next line indexes the vector and would read past its end if no
    // results window had arrived.
    ASSERT_EQ(b.anfitrion.resultados.size(), 1u);
    const auto& r = b.anfitrion.resultados[0];
    EXPECT_EQ(r.caption, "Resultados de traza.txt");
    EXPECT_EQ(r.niveles->Claves(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(r.datos.TipoC, 1);
    EXPECT_EQ(r.datos.NumNiveles, 3);
    EXPECT_EQ(r.datos.BitsPal, 32);
    // The results window outlives the driver: its levels no longer point at it.
    for (int k : r.niveles->Claves()) EXPECT_EQ(r.niveles->Item(k).Padre(), nullptr);
}

// Gives nearly every setting a value that depends on its index, so that a level reading the wrong
// slot shows up. Sizes, blocks and ways have four slots, one per level key, while width and write
// policies have only three, shared by both halves of the first level.
TEST(CacheRuta, LevelsReceiveTheirSettingsByConfigurationIndex) {
    Configuracion c = Conf(3, 1);
    for (int k = 0; k < 4; ++k) {
        c.setTam(k, 8 << k);
        c.setNumPal(k, static_cast<std::int16_t>(1 << k));
        c.setNumVias(k, static_cast<std::int16_t>(2 << k));
        c.setModoU(k, 0);
        c.setAlgoritmo(k, static_cast<std::uint8_t>(k % 3));
        c.setProfPreb(k, static_cast<std::uint8_t>(k));
        c.setTipoPreb(k, static_cast<std::uint8_t>(k % 2));
        // Gives 0, 1, 2 and 4 for keys 0 to 3. Key 0 is handled apart because its shift count
        // would be -1, which is undefined.
        c.setTamSub(k, static_cast<std::uint8_t>(k == 0 ? 0 : 1 << (k - 1)));
    }
    for (int i = 0; i < 3; ++i) {
        // Gives widths 64, 128 and 256. Keys 0 and 1 both take slot 0, and from key 2 on the slot
        // is the key less one, hence the expected 64, 64, 128, 256.
        c.setAncho(i, static_cast<std::int16_t>(64 << i));
        c.setTipoU(i, 1);
        c.setUbicacionE(i, 1);
    }
    BancoCache b;
    ASSERT_EQ(b.Dorvala(c, Traza({"R 10 4"})), FinDorvalacion::Completada);
    // The reference points into the results kept by the bench, so it is valid only while b lives
    // and its results vector is left alone.
    const Niveles& n = *b.anfitrion.resultados.at(0).niveles;
    struct Esperado {
        int k, ancho, tipoU;
    } esperados[] = {{0, 64, 1}, {1, 64, 0}, {2, 128, 1}, {3, 256, 1}};
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.k);
        const PropiedadesNivel& p = n.Item(e.k).Props;
        EXPECT_EQ(p.Nivel, e.k);
        EXPECT_EQ(p.Ancho, e.ancho);
        EXPECT_EQ(p.TamK, 8 << e.k);
        EXPECT_EQ(p.Tam, 0);  // records less one: only a level's Configurate sets it
        EXPECT_EQ(p.NumPal, 1 << e.k);
        EXPECT_EQ(p.NumVias, 2 << e.k);
        EXPECT_EQ(p.Algoritmo, e.k % 3);
        // The instruction half is never written to: it keeps the level's default policies.
        EXPECT_EQ(p.TipoU, e.tipoU);
        EXPECT_EQ(p.UbicacionE, e.tipoU);
        EXPECT_EQ(p.ProfPreb, e.k);
        EXPECT_EQ(p.TipoPreb, e.k % 2);
        EXPECT_EQ(p.TamSub, c.TamSub(e.k));
    }
}

// ---------------------------------------------------------------------------------------------

struct LineaMala {
    std::string nombre;
    V lineas;
    // Counted from 1, unlike the breakpoint selection, which counts from 0.
    int posicion;
    int accesos;  // lines that reached the level before the bad one
};

// Skipped entries still count towards the position: in the first row the comment is entry 3, so
// the bad "X 4 4" is reported as 5 although only three accesses came before it. An empty line in a
// trace window is an error, whereas in a trace file it is passed over.
TEST(CacheLineas, InvalidLineOfATraceWindowReportsItsListPosition) {
    const LineaMala casos[] = {
        {"bad kind", {"R 1 4", "R 2 4", "\xFF comentario", "R 3 4", "X 4 4"}, 5, 3},
        {"empty line", {"R 1 4", "R 2 4", ""}, 3, 2},
        {"no address", {"R 1000"}, 1, 0},
        // A whole line is run: nothing is cut at 15 characters.
        {"long line", {"R 0x0000000000001000 0x10", "Q"}, 2, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        BancoCache b;
        auto t = Traza(c.lineas);
        EXPECT_EQ(b.Dorvala(Conf(), t), FinDorvalacion::LineaNoValida);
        ASSERT_EQ(b.mensajes.mostrados.size(), 1u);
        EXPECT_EQ(b.mensajes.mostrados[0].texto, kInvalida + std::to_string(c.posicion));
        EXPECT_EQ(b.mensajes.mostrados[0].icono, Icono::Critico);
        // Works as a count of lines because Conf() gives one unified level, where an accepted line
        // leaves exactly one event.
        EXPECT_EQ(Accesos(*b.bitacora).size(), static_cast<std::size_t>(c.accesos));
        EXPECT_TRUE(b.anfitrion.resultados.empty());
        ASSERT_EQ(b.anfitrion.cargas.size(), 1u);
        EXPECT_TRUE(b.anfitrion.cargas[0]->cerrada);
        EXPECT_EQ(t->cierres, 0);  // only the progress window closes
    }
}

TEST(CacheLineas, InvalidLineOfATraceFileReportsItsLineNumber) {
    // A hex escape takes in all the hex digits that follow it. "\xFFskip" works because 's' is not
    // one; a text beginning with a letter from a to f would have to be split into two literals.
    const LineaMala casos[] = {
        // Empty and skipped lines count in the file's numbering.
        {"after empty and skipped",
         {"R 1 4", "R 2 4", "", "\xFFskip", "R 3 4", "R 4 4", "x"},
         7,
         4},
        {"first line", {"W"}, 1, 0},
        {"tab separated", {"R 1 4", "R\t1000\t4"}, 2, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        BancoCache b;
        ArchivoTemporal f(c.lineas);
        auto d = b.Driver(Conf());
        // The count passed in, 99, is larger than the file, while the other file tests pass the
        // real number of lines. The reported position must come from the lines actually read and
        // not from this argument.
        EXPECT_EQ(d->DorvalaArchivo(f.Ruta(), 99), FinDorvalacion::LineaNoValida);
        ASSERT_EQ(b.mensajes.mostrados.size(), 1u);
        EXPECT_EQ(b.mensajes.mostrados[0].texto, kInvalida + std::to_string(c.posicion));
        EXPECT_EQ(b.mensajes.mostrados[0].icono, Icono::Critico);
        EXPECT_EQ(Accesos(*b.bitacora).size(), static_cast<std::size_t>(c.accesos));
        EXPECT_TRUE(b.anfitrion.resultados.empty());
        // Uses at() so that a missing progress window fails the test with an exception instead of
        // undefined behaviour.
        EXPECT_TRUE(b.anfitrion.cargas.at(0)->cerrada);
    }
}

TEST(CacheLineas, SkippedLinesAreNotRunAndDoNotYield) {
    BancoCache b;
    ArchivoTemporal f({"R 1 4", "", "\xFF R 9 4", "R 2 4", ""});
    auto d = b.Driver(Conf());
    EXPECT_EQ(d->DorvalaArchivo(f.Ruta(), 5), FinDorvalacion::Completada);
    EXPECT_EQ(Accesos(*b.bitacora), (V{"0 R 00000001 4", "0 R 00000002 4"}));
    EXPECT_EQ(b.entorno.cedidas, 2);
    // The bar shows the line reached, skipped lines included.
    EXPECT_EQ(b.anfitrion.cargas.at(0)->valor, 4);

    BancoCache v;
    EXPECT_EQ(v.Dorvala(Conf(), Traza({"\xFF", "R 1 4", "\xFF"})), FinDorvalacion::Completada);
    EXPECT_EQ(v.entorno.cedidas, 1);
    // The same rule for a trace window: the only access is entry 2, and the skipped entry after it
    // leaves the bar there.
    EXPECT_EQ(v.anfitrion.cargas.at(0)->valor, 2);
}

TEST(CacheLineas, EmptySources) {
    // An empty trace window: the message only; nothing is built or opened.
    BancoCache b;
    // An empty window and an empty file end differently: the window gives SinInstrucciones and a
    // message, while the file counts as a completed run with results and no message.
    EXPECT_EQ(b.Dorvala(Conf(), Traza({})), FinDorvalacion::SinInstrucciones);
    EXPECT_EQ(b.mensajes.Textos(), (V{"No hay instrucciones para la ejecutar la dorvalación."}));
    EXPECT_EQ(b.mensajes.mostrados[0].icono, Icono::Exclamacion);
    EXPECT_TRUE(b.bitacora->eventos.empty());
    EXPECT_TRUE(b.anfitrion.cargas.empty());

    // An empty file: the progress window opens and closes, and every level shows its
    // end-of-run counts.
    BancoCache a;
    ArchivoTemporal f({});
    auto d = a.Driver(Conf(2, 1));
    EXPECT_EQ(d->DorvalaArchivo(f.Ruta(), 0), FinDorvalacion::Completada);
    EXPECT_TRUE(a.mensajes.mostrados.empty());
    ASSERT_EQ(a.anfitrion.cargas.size(), 1u);
    EXPECT_TRUE(a.anfitrion.cargas[0]->mostrada);
    EXPECT_TRUE(a.anfitrion.cargas[0]->cerrada);
    ASSERT_EQ(a.anfitrion.resultados.size(), 1u);
    EXPECT_EQ(a.anfitrion.resultados[0].caption, "Resultados de " + f.Ruta());
    const Niveles& n = *a.anfitrion.resultados[0].niveles;
    EXPECT_EQ(n.Claves(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(n.Item(0).Cuentas.mNumLin, 9u);
    EXPECT_EQ(n.Item(0).Cuentas.mNumLect, 0u);
}

// ---------------------------------------------------------------------------------------------

TEST(CacheCarga, ProgressWindowShowsTheRunAndClosesWithoutAQuestion) {
    // The name's length is counted in characters: "ñ" is two bytes of UTF-8.
    struct Caso {
        std::string nombre;
        // The limit lies between 75 and 76 characters. "/tmp/" with 69 n and one "ñ" is 75
        // characters but 76 bytes and keeps size 10; a second "ñ" makes 76 characters and drops to
        // 8. A count in bytes would fail the fourth row.
        int puntos;
    } casos[] = {{std::string(75, 'n'), 10},
                 {std::string(76, 'n'), 8},
                 {"n", 10},
                 {"/tmp/" + std::string(69, 'n') + "ñ", 10},
                 {"/tmp/" + std::string(69, 'n') + "ññ", 8}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        BancoCache b;
        const std::string& nombre = c.nombre;
        auto d = b.Driver(Conf());
        d->setTexto(Traza({"R 1 4", "R 2 4", "R 3 4"}));
        d->setNombreFichero(nombre);
        EXPECT_EQ(d->Dorvala(), FinDorvalacion::Completada);
        const auto& k = *b.anfitrion.cargas.at(0);
        EXPECT_EQ(k.caption, "Avance de la Dorvalación " + nombre);
        EXPECT_EQ(k.nombre, nombre);
        EXPECT_EQ(k.tamanoNombre, c.puntos);
        EXPECT_EQ(k.maximo, 3);
        EXPECT_EQ(k.valor, 3);
        EXPECT_TRUE(k.mostrada);
        EXPECT_TRUE(k.cerrada);
        EXPECT_FALSE(k.enEjecucion);
        EXPECT_EQ(k.cache, nullptr);  // the window no longer reaches the driver
        // The driver closes this window itself when the run ends, and that path must not raise the
        // cancel question that a close by the user does.
        EXPECT_TRUE(b.mensajes.mostrados.empty());
    }
}

TEST(CacheCarga, YieldsOnATimeSliceAndPushesTheBarOnlyThen) {
    struct Caso {
        // The first value is how many lines pass between clock reads, the second how long a slice
        // must last before the driver yields. With a zero slice each clock read yields: 600 lines
        // at one read per 256 give reads at 256 and 512, so two yields.
        RitmoCesion ritmo;
        int cedidas;
    } casos[] = {
        {{1, std::chrono::nanoseconds(0)}, 600},
        {{256, std::chrono::nanoseconds(0)}, 2},  // the clock is read every 256 lines
        {{1, std::chrono::hours(1)}, 0},          // the slice never ends
    };
    V lineas(600, "R 40 4");
    for (const auto& c : casos) {
        BancoCache b;
        ArchivoTemporal f(lineas);
        auto d = b.Driver(Conf());
        d->setRitmo(c.ritmo);
        EXPECT_EQ(d->DorvalaArchivo(f.Ruta(), 600), FinDorvalacion::Completada);
        EXPECT_EQ(b.entorno.cedidas, c.cedidas);
        // Counts pushes to the bar and not its value. It equals the number of yields even when
        // that is 0, so the bar is not touched on lines without a yield.
        EXPECT_EQ(b.anfitrion.cargas.at(0)->valoresPuestos, c.cedidas);
    }
}

// ---------------------------------------------------------------------------------------------

struct Cancelacion {
    bool archivo;
    int cedida;  // the yield (1-based) in which the user closes the progress window
    Respuesta respuesta;
    FinDorvalacion fin;
    // For a Yes this equals the yield number, because a line's access is done before the yield
    // that follows it. For a No all four lines run.
    std::size_t accesos;
};

// Covers both sources of lines and both answers. A Yes in the yield after the last line still
// cancels: all the accesses were made, yet the levels are not ended and no results window opens.
TEST(CacheCancelar, ClosingTheProgressWindowInAYieldAsksAndStopsOnYes) {
    const Cancelacion casos[] = {
        {false, 2, Respuesta::Si, FinDorvalacion::Cancelada, 2},
        {false, 4, Respuesta::Si, FinDorvalacion::Cancelada, 4},  // the last line: no results
        {false, 2, Respuesta::No, FinDorvalacion::Completada, 4},
        {true, 1, Respuesta::Si, FinDorvalacion::Cancelada, 1},
        {true, 4, Respuesta::Si, FinDorvalacion::Cancelada, 4},
        {true, 3, Respuesta::No, FinDorvalacion::Completada, 4},
    };
    const V lineas{"R 1 4", "R 2 4", "R 3 4", "R 4 4"};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.archivo) + " " + std::to_string(c.cedida));
        BancoCache b;
        bool cerro = false;
        // The scripted answer must be queued before the run, since the question is asked from
        // inside a yield.
        b.mensajes.respuestas.push_back(c.respuesta);
        // Runs inside the driver's loop and captures by reference, so everything it uses must
        // outlive the run. The yield counter has already been raised when this is called, which is
        // why it compares directly with a yield number counted from 1.
        b.entorno.alCeder = [&] {
            if (b.entorno.cedidas == c.cedida)
                cerro = b.anfitrion.CierraComoUsuario(*b.anfitrion.cargas.at(0));
        };
        ArchivoTemporal f(lineas);
        auto d = b.Driver(Conf());
        // Set for the file rows as well, where it plays no part; the row's flag chooses the entry
        // point below.
        d->setTexto(Traza(lineas));
        EXPECT_EQ(c.archivo ? d->DorvalaArchivo(f.Ruta(), 4) : d->Dorvala(), c.fin);
        EXPECT_EQ(b.mensajes.Textos(), (V{"¿Desea cancelar la dorvalación?"}));
        EXPECT_EQ(b.mensajes.mostrados[0].icono, Icono::Pregunta);
        EXPECT_EQ(b.mensajes.mostrados[0].botones, Botones::SiNo);
        // The user's close goes through only on Yes. After No the window stays open, and the
        // driver closes it when the run completes.
        EXPECT_EQ(cerro, c.respuesta == Respuesta::Si);
        EXPECT_EQ(Accesos(*b.bitacora).size(), c.accesos);
        EXPECT_EQ(b.anfitrion.resultados.size(), c.fin == FinDorvalacion::Completada ? 1u : 0u);
        EXPECT_EQ(d->Cancelado(), c.respuesta == Respuesta::Si);
        EXPECT_TRUE(b.anfitrion.cargas[0]->cerrada);
        // A cancelled run never ends its levels.
        EXPECT_EQ(b.bitacora->De("fin").empty(), c.fin == FinDorvalacion::Cancelada);
    }
}

// ---------------------------------------------------------------------------------------------

TEST(CacheCortes, TenSnapshotsAtMostWithOneMessage) {
    BancoCache b;
    V lineas;
    for (int i = 0; i < 14; ++i) lineas.push_back("R " + std::to_string(i) + " 4");
    auto t = Traza(lineas);
    for (int i = 0; i < 12; ++i) t->seleccion.insert(i);
    EXPECT_EQ(b.Dorvala(Conf(), t, true), FinDorvalacion::Completada);
    EXPECT_EQ(b.mensajes.Textos(),
              (V{"Ha superado el límite de puntos de corte (10). Los siguientes "
                 "puntos de corte serán ignorados."}));
    EXPECT_EQ(b.mensajes.mostrados[0].icono, Icono::Exclamacion);
    // Ten snapshots and the final results, which come last.
    ASSERT_EQ(b.anfitrion.resultados.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        const auto& r = b.anfitrion.resultados[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.caption, "traza.txt Línea:" + std::to_string(i));
        // The snapshot at line i holds lines 0 .. i - 1.
        EXPECT_EQ(r.niveles->Item(0).Cuentas.mNumLect, static_cast<std::uint64_t>(i));
    }
    EXPECT_EQ(b.anfitrion.resultados[10].caption, "Resultados de traza.txt");
    // Lines whose breakpoint was ignored are still run, so the final count covers all 14 reads.
    EXPECT_EQ(b.anfitrion.resultados[10].niveles->Item(0).Cuentas.mNumLect, 14u);
}

TEST(CacheCortes, SelectionIsReadWhenTheRunReachesTheLine) {
    struct Caso {
        bool activo;
        std::size_t ventanas;
    } casos[] = {{true, 3}, {false, 1}};
    for (const auto& c : casos) {
        BancoCache b;
        auto t = Traza({"R 1 4", "R 2 4", "R 3 4", "R 4 4"});
        t->seleccion = {0};
        // Selected during the run, ahead of it: a breakpoint too; behind it: nothing.
        b.entorno.alCeder = [&] {
            if (b.entorno.cedidas == 2) t->seleccion.insert({3, 1});
        };
        EXPECT_EQ(b.Dorvala(Conf(), t, c.activo), FinDorvalacion::Completada);
        EXPECT_TRUE(b.mensajes.mostrados.empty());
        ASSERT_EQ(b.anfitrion.resultados.size(), c.ventanas);
        if (c.activo) {
            EXPECT_EQ(b.anfitrion.resultados[0].caption, "traza.txt Línea:0");
            EXPECT_EQ(b.anfitrion.resultados[1].caption, "traza.txt Línea:3");
        }
    }
}

// A snapshot is ended like a run so that its counts are complete, and ending a level writes to the
// one below. If the copies kept the links of the originals, these writes would land in the run's
// level 2 and raise its final count from 2 to 4.
TEST(CacheCortes, SnapshotsEndCopiesAlongTheirOwnLinks) {
    BancoCache b;
    auto t = Traza({"R 1 4", "I 2 4"});
    t->seleccion = {1};
    ASSERT_EQ(b.Dorvala(Conf(2, 1), t, true), FinDorvalacion::Completada);
    // The copies' write-backs reach the copy of level 2, never the run's level 2.
    EXPECT_EQ(b.bitacora->De("*"), (V{"*2 W FFFF0000 4", "*2 W FFFF0001 4"}));
    // The argument is matched at the start of the event: the starred entries also contain this
    // text but are not returned.
    EXPECT_EQ(b.bitacora->De("2 W FFFF"), (V{"2 W FFFF0000 4", "2 W FFFF0001 4"}));
    const Niveles& foto = *b.anfitrion.resultados.at(0).niveles;
    EXPECT_EQ(foto.Claves(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(foto.Item(2).Cuentas.mNumLect, 1u);
    EXPECT_EQ(foto.Item(2).Cuentas.mNumEscr, 2u);
    EXPECT_EQ(b.anfitrion.resultados.at(1).niveles->Item(2).Cuentas.mNumEscr, 2u);
}

// ---------------------------------------------------------------------------------------------

TEST(CacheAnidada, ARunStartedInAYieldRunsToItsEndFirst) {
    BancoCache b;
    // Declared outside the callback so that the inner driver survives the yield that created it.
    std::unique_ptr<Cache> otra;
    FinDorvalacion finOtra{};
    b.entorno.alCeder = [&] {
        // Both runs share the yield counter. The outer run's second yield starts the inner one,
        // whose two yields count as 3 and 4, and the outer run's last is 5. The check therefore
        // lets the inner run start only once.
        if (b.entorno.cedidas != 2 || otra) return;
        otra = b.Driver(Conf(1, 1));
        otra->setTexto(Traza({"I 100 4", "V 200 4"}));
        otra->setNombreFichero("otra.txt");
        finOtra = otra->Dorvala();
    };
    auto d = b.Driver(Conf());
    d->setTexto(Traza({"R 1 4", "R 2 4", "R 3 4"}));
    d->setNombreFichero("una.txt");
    EXPECT_EQ(d->Dorvala(), FinDorvalacion::Completada);
    EXPECT_EQ(finOtra, FinDorvalacion::Completada);
    // The whole inner run falls between the second and third reads of the outer one. Its first
    // level is split, so its events on key 1 stand out from those of the unified outer run.
    EXPECT_EQ(Accesos(*b.bitacora), (V{"0 R 00000001 4", "0 R 00000002 4", "1 I 00000100 4",
                                       "0 V 00000200 4", "1 V 00000200 4", "0 R 00000003 4"}));
    ASSERT_EQ(b.anfitrion.resultados.size(), 2u);
    // Results are in order of completion, so the inner run comes first; progress windows are in
    // order of opening, so there the outer one does.
    EXPECT_EQ(b.anfitrion.resultados[0].caption, "Resultados de otra.txt");
    EXPECT_EQ(b.anfitrion.resultados[1].caption, "Resultados de una.txt");
    EXPECT_EQ(b.anfitrion.resultados[1].niveles->Item(0).Cuentas.mNumLect, 3u);
    ASSERT_EQ(b.anfitrion.cargas.size(), 2u);
    EXPECT_EQ(b.anfitrion.cargas[0]->caption, "Avance de la Dorvalación una.txt");
    EXPECT_EQ(b.anfitrion.cargas[1]->caption, "Avance de la Dorvalación otra.txt");
}

// Cancelling is state of one driver. The outer run learns of it only when the inner one has
// returned, so the inner run finishes both its writes and shows its results, while the outer one
// stops after its first line.
TEST(CacheAnidada, CancellingTheOuterRunInsideTheInnerOneStopsOnlyTheOuter) {
    BancoCache b;
    std::unique_ptr<Cache> otra;
    b.mensajes.respuestas.push_back(Respuesta::Si);
    b.entorno.alCeder = [&] {
        if (b.entorno.cedidas == 1) {
            otra = b.Driver(Conf());
            otra->setTexto(Traza({"W 100 4", "W 200 4"}));
            otra->setNombreFichero("otra.txt");
            otra->Dorvala();
        } else if (b.entorno.cedidas == 2) {
            // Inside the inner run's first yield, the user cancels the outer run.
            b.anfitrion.CierraComoUsuario(*b.anfitrion.cargas.at(0));
        }
    };
    auto d = b.Driver(Conf());
    d->setTexto(Traza({"R 1 4", "R 2 4"}));
    EXPECT_EQ(d->Dorvala(), FinDorvalacion::Cancelada);
    EXPECT_EQ(Accesos(*b.bitacora), (V{"0 R 00000001 4", "0 W 00000100 4", "0 W 00000200 4"}));
    ASSERT_EQ(b.anfitrion.resultados.size(), 1u);
    EXPECT_EQ(b.anfitrion.resultados[0].caption, "Resultados de otra.txt");
}

// ---------------------------------------------------------------------------------------------

TEST(CacheFallos, TraceWindowClosedDuringAYieldEndsTheRunWith381) {
    // Repeated with breakpoints on because the selection belongs to the closed window too. In both
    // cases a single failed read must end the run, with one message.
    for (bool cortes : {false, true}) {
        SCOPED_TRACE(cortes);
        BancoCache b;
        auto t = Traza({"R 1 4", "R 2 4", "R 3 4", "R 4 4"});
        b.entorno.alCeder = [&] {
            if (b.entorno.cedidas == 2) t->cerrada = true;  // the user closes the window
        };
        EXPECT_EQ(b.Dorvala(Conf(), t, cortes), FinDorvalacion::Fallida);
        EXPECT_EQ(b.mensajes.Textos(), (V{"Ha descargado el formulario con la traza. Se anula la "
                                          "dorvalación."}));
        EXPECT_EQ(b.mensajes.mostrados[0].icono, Icono::Exclamacion);
        EXPECT_TRUE(b.anfitrion.resultados.empty());
        EXPECT_TRUE(b.anfitrion.cargas.at(0)->cerrada);
        // The one read that failed, and nothing after it.
        EXPECT_EQ(t->lecturasCerrada, 1);
        // The window closes in the second yield, when two lines have been run; reading the third
        // is what fails.
        EXPECT_EQ(Accesos(*b.bitacora).size(), 2u);
        EXPECT_TRUE(b.bitacora->De("fin").empty());
    }
}

struct Fallo {
    std::string nombre;
    bool archivo;
    // Changes the setup after the driver has been built. The configuration it receives is the
    // test's own object, so a change to it has to be handed over with setConf, as the rows do.
    std::function<void(BancoCache&, Configuracion&, Cache&)> prepara;
    // Normally the error number, a space and its description. Empty marks the missing-file row,
    // where the test asks for a path that does not exist and checks only the start of the message.
    std::string mensaje;
    std::size_t cargas;  // progress windows opened
};

// The number of progress windows tells how far the run got. A size that does not fit or a factory
// that returns null fails while the levels are being built, before the window opens; the other
// rows fail later, and the window must then be closed as well.
TEST(CacheFallos, EveryOtherErrorGetsTheGenericReportAndEndsTheRun) {
    const Fallo casos[] = {
        {"access fails in L2", false,
         [](BancoCache& b, Configuracion& c, Cache& d) {
             c.setNumNiveles(2);
             d.setConf(c);
             d.setFabrica(FabricaGrabadora(b.bitacora, 1, 2));
         },
         "6 " + DescripcionError(6), 1},
        {"size beyond 16 bits", false,
         [](BancoCache&, Configuracion& c, Cache& d) {
             // 40000 is above 32767, the largest value of a signed 16-bit integer.
             c.setTam(0, 40000);
             d.setConf(c);
         },
         "6 " + DescripcionError(6), 0},
        {"no level object", true,
         [](BancoCache&, Configuracion&, Cache& d) {
             d.setFabrica([](std::uint8_t) { return std::unique_ptr<Nivel>(); });
         },
         "91 " + DescripcionError(91), 0},
        {"results window fails", true,
         [](BancoCache& b, Configuracion&, Cache&) {
             b.anfitrion.alRecibir = [](const auto&) { throw Error(7); };
         },
         "7 " + DescripcionError(7), 1},
        {"file missing", true, [](BancoCache&, Configuracion&, Cache&) {}, "", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        BancoCache b;
        Configuracion conf = Conf();
        auto t = Traza({"R 1 4", "R 2 4", "R 3 4"});
        ArchivoTemporal f({"R 1 4", "R 2 4"});
        auto d = b.Driver(conf);
        d->setTexto(t);
        c.prepara(b, conf, *d);
        // Adding a suffix to the path of the real temporary file gives a name that does not exist
        // next to it.
        const std::string ruta = c.mensaje.empty() ? f.Ruta() + ".no" : f.Ruta();
        EXPECT_EQ(c.archivo ? d->DorvalaArchivo(ruta, 2) : d->Dorvala(), FinDorvalacion::Fallida);
        ASSERT_EQ(b.mensajes.mostrados.size(), 1u);
        if (!c.mensaje.empty()) {
            EXPECT_EQ(b.mensajes.mostrados[0].texto, c.mensaje);
        } else {
            EXPECT_EQ(b.mensajes.mostrados[0].texto.rfind("53 ", 0), 0u);
        }
        EXPECT_EQ(b.mensajes.mostrados[0].icono, Icono::Exclamacion);
        EXPECT_TRUE(b.anfitrion.resultados.empty());
        ASSERT_EQ(b.anfitrion.cargas.size(), c.cargas);
        if (c.cargas) {
            EXPECT_TRUE(b.anfitrion.cargas[0]->cerrada);
        }
        // A run of a trace window closes the window after any error.
        EXPECT_EQ(t->cierres, c.archivo ? 0 : 1);
    }
}

// ---------------------------------------------------------------------------------------------

TEST(CacheRechazo, RefusedConfigurationOpensNothingAndKeepsTheTraceWindow) {
    // A refusal differs from an error in the middle of a run: it comes before any level is
    // configured or window opened, and it leaves the trace window open so that the user can
    // correct the settings and try again.
    for (bool archivo : {false, true}) {
        SCOPED_TRACE(archivo);
        BancoCache b;
        Configuracion c = Conf(2);
        // Index 2 is L2, which is in use because the configuration has two levels. Together with
        // the 12-bit word this makes two faults, which must come in one message, one per line.
        c.setNumPal(2, 3);
        c.setBitsPal(12);
        auto t = Traza({"R 1 4"});
        ArchivoTemporal f({"R 1 4"});
        auto d = b.Driver(c);
        d->setTexto(t);
        EXPECT_EQ(archivo ? d->DorvalaArchivo(f.Ruta(), 1) : d->Dorvala(),
                  FinDorvalacion::Rechazada);
        EXPECT_EQ(b.mensajes.Textos(),
                  (V{"El tamaño de palabra no es válido: 12 bits.\n"
                     "La caché L2 tiene un tamaño de bloque no válido: 3 palabras."}));
        EXPECT_EQ(b.mensajes.mostrados[0].icono, Icono::Exclamacion);
        EXPECT_TRUE(b.bitacora->eventos.empty());
        EXPECT_TRUE(b.anfitrion.cargas.empty());
        EXPECT_TRUE(b.anfitrion.resultados.empty());
        EXPECT_EQ(t->cierres, 0);
    }
}

}  // namespace
}  // namespace vl::prueba

namespace vl::prueba {
namespace {

// With the real levels: a snapshot at line i shows what a run of lines 0 .. i - 1 alone ends
// with, and taking snapshots changes nothing of the run itself.
TEST(CacheCortesReales, SnapshotEqualsTheRunOfThePrefixAndLeavesTheRunAsItWas) {
    V lineas;
    for (int i = 0; i < 64; ++i) {
        const char* tipos = "RWIWRMVC";
        char l[32];
        // Addresses that collide in small caches, misaligned sizes, writes to dirty lines.
        std::snprintf(l, sizeof l, "%c %X %X", tipos[i % 8], (i * 0x1234 + (i % 3)) & 0x7FFF,
                      1 + i % 9);
        lineas.push_back(l);
    }
    auto conf = [](int niveles, int tipoC, int tipoU) {
        Configuracion c = Conf(niveles, tipoC);
        for (int k = 0; k < 4; ++k) {
            c.setTam(k, 1 << k);
            c.setNumPal(k, 2);
        }
        c.setAncho(0, 16);
        for (int i = 0; i < 3; ++i) c.setTipoU(i, static_cast<std::uint8_t>(i == 0 ? tipoU : 0));
        return c;
    };
    const Configuracion confs[] = {conf(1, 0, 0), conf(2, 1, 0), conf(3, 1, 1), conf(3, 0, 0)};
    // Five breakpoints stay below the limit of ten. The set iterates in ascending order, which is
    // also the order in which the snapshot windows open, so a running index can pair them.
    const std::set<int> cortes{0, 5, 17, 40, 63};
    auto Cuentas = [](const Niveles& n) {
        std::vector<Contadores> v;
        for (int k : n.Claves()) v.push_back(n.Item(k).Cuentas);
        return v;
    };
    // Runs the trace on the real levels and returns the counters of the last results window, which
    // is the final one because snapshots open earlier. The bench comes from the caller so that the
    // snapshots can be read afterwards.
    auto Corre = [&](BancoCache& b, const Configuracion& c, V l, std::set<int> sel) {
        auto d = b.Driver(c, &CreaNivel);
        auto t = Traza(std::move(l));
        t->seleccion = std::move(sel);
        d->setTexto(t);
        // Asks the trace's set and not sel, which has just been moved from.
        d->setActivoCortes(!t->seleccion.empty());
        EXPECT_EQ(d->Dorvala(), FinDorvalacion::Completada);
        return Cuentas(*b.anfitrion.resultados.back().niveles);
    };
    for (const Configuracion& c : confs) {
        SCOPED_TRACE(std::to_string(c.NumNiveles()) + "/" + std::to_string(c.TipoC()));
        BancoCache sin, con;
        const auto final = Corre(sin, c, lineas, {});
        EXPECT_EQ(Corre(con, c, lineas, cortes), final);
        ASSERT_EQ(con.anfitrion.resultados.size(), cortes.size() + 1);
        std::size_t j = 0;
        for (int i : cortes) {
            SCOPED_TRACE(i);
            BancoCache prefijo;
            V primeras(lineas.begin(), lineas.begin() + i);
            if (primeras.empty()) primeras.push_back("\xFF");  // a window with nothing to run
            EXPECT_EQ(Cuentas(*con.anfitrion.resultados[j++].niveles),
                      Corre(prefijo, c, primeras, {}));
        }
    }
}

// A trace file hands a unified first level its accesses through the placement's fast path, a
// trace window through the level interface: both end with the same counters, for each placement.
TEST(CacheCortesReales, FileRunEqualsWindowRunForEveryPlacement) {
    V lineas;
    for (int i = 0; i < 400; ++i) {
        const char* tipos = "RWIRRWMIVCRI";
        char l[32];
        // One-piece hits and misses, line crossings, odd sizes.
        std::snprintf(l, sizeof l, "%c %X %X", tipos[i % 12], (i * 0x2F4 + i % 5) & 0xFFFF,
                      i % 7 == 0 ? 11 : 1 << (i % 3));
        lineas.push_back(l);
    }
    const struct {
        // The order of these fields is the order of the values in the rows below, so the two must
        // change together.
        std::uint8_t modoU, algoritmo, tipoU, tipoC, tamSub;
    } casos[] = {{0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {1, 0, 0, 0, 0},
                 {1, 1, 1, 0, 0}, {2, 0, 0, 0, 0}, {0, 0, 0, 0, 4},
                 {1, 0, 0, 0, 4}, {0, 0, 0, 1, 0}, {1, 0, 0, 1, 0}};
    auto Cuentas = [](const Niveles& n) {
        std::vector<Contadores> v;
        for (int k : n.Claves()) v.push_back(n.Item(k).Cuentas);
        return v;
    };
    for (const auto& e : casos) {
        // The int casts are needed because a std::uint8_t is streamed as a character, and a zero
        // would print as an invisible byte.
        SCOPED_TRACE(testing::Message()
                     << "modo " << int(e.modoU) << " alg " << int(e.algoritmo) << " tipoU "
                     << int(e.tipoU) << " tipoC " << int(e.tipoC) << " sub " << int(e.tamSub));
        // The second level makes the comparison cover the traffic sent down as well as the
        // counters of the first level.
        Configuracion c = Conf(2, e.tipoC);
        for (int k = 0; k < 4; ++k) {
            c.setTam(k, 1 << k);
            c.setNumPal(k, 4);
            c.setNumVias(k, 2);
            c.setModoU(k, e.modoU);
            c.setAlgoritmo(k, e.algoritmo);
            c.setTamSub(k, e.tamSub);
        }
        for (int i = 0; i < 3; ++i) {
            c.setAncho(i, 32);
            c.setTipoU(i, e.tipoU);
        }
        BancoCache ventana, archivo;
        auto dv = ventana.Driver(c, &CreaNivel);
        dv->setTexto(Traza(lineas));
        ASSERT_EQ(dv->Dorvala(), FinDorvalacion::Completada);
        ArchivoTemporal f(lineas);
        auto da = archivo.Driver(c, &CreaNivel);
        ASSERT_EQ(da->DorvalaArchivo(f.Ruta(), static_cast<std::int32_t>(lineas.size())),
                  FinDorvalacion::Completada);
        // Compares the counters of all the levels in key order, so a difference in what the two
        // paths send to level 2 fails here even if the first level agrees.
        EXPECT_EQ(Cuentas(*archivo.anfitrion.resultados.back().niveles),
                  Cuentas(*ventana.anfitrion.resultados.back().niveles));
    }
}

}  // namespace
}  // namespace vl::prueba
