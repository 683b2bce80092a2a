/*
 * Checks the results file byte by byte, along the path from cache levels and DatosCache to the
 * model of LeeResultados, the lines of LineasResultados and the file on disk. EscribeResultados
 * covers that whole path, while GuardaResultados starts from a model already read. Complete runs
 * are compared with reference files under VL_TEST_DATA, and single header lines with hand-set
 * levels. Tests that write do so in a Carpeta, which cleans up after itself.
 */
#include "results/ArchivoResultados.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "NivelPrueba.h"
#include "platform/Error.h"
#include "results/TextoLatin1.h"
#include "support/SinPrivilegios.h"

namespace vl {
namespace {

namespace fs = std::filesystem;
using prueba::Cuentas;
using prueba::NivelPrueba;
using prueba::Props;

// Binary mode keeps the carriage returns, which are part of what is compared. A file that cannot
// be opened gives an empty string, so callers must rule that out before they trust a comparison.
std::string Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A folder for one test, named after the process and the running test so that tests do not share
// files. It lasts as long as the object.
struct Carpeta {
    fs::path ruta;
    Carpeta() {
        ruta = fs::temp_directory_path() /
               ("vl_resultados_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ruta);
        fs::create_directories(ruta);
    }
    ~Carpeta() {
        std::error_code ec;
        // A test may have taken away the right to write in the folder, and without it the entries
        // inside could not be deleted. The error_code forms keep the destructor from throwing.
        fs::permissions(ruta, fs::perms::owner_all, ec);
        fs::remove_all(ruta, ec);
    }
};

TEST(ArchivoResultados, ArchivosDeReferencia) {
    struct Caso {
        const char* archivo;
        std::unique_ptr<Niveles> (*run)(DatosCache&);
    } casos[] = {
        {"unificada_un_nivel.rst", prueba::RunUnificadaUnNivel},
        {"partida_dos_niveles.rst", prueba::RunPartidaDosNiveles},
    };
    Carpeta c;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.archivo);
        DatosCache d;
        // The run receives `d` by reference and the calls below read it, so it has to come first.
        const auto niveles = caso.run(d);
        const fs::path destino = c.ruta / caso.archivo;
        EscribeResultados(*niveles, d, destino.string());
        const std::string esperado = Bytes(fs::path(VL_TEST_DATA) / "results" / caso.archivo);
        ASSERT_FALSE(esperado.empty());
        EXPECT_EQ(Bytes(destino), esperado);
        // Line by line too, so a difference names its line.
        const auto lineas = LineasResultados(LeeResultados(*niveles, d));
        ASSERT_EQ(lineas.size(), 208u);
        std::istringstream s(esperado);
        std::string l;
        for (int i = 0; std::getline(s, l); ++i) {
            ASSERT_FALSE(l.empty());
            // getline removes the line feed and leaves the carriage return, which is checked and
            // then cut, because the lines of LineasResultados carry no line end.
            ASSERT_EQ(l.back(), '\r');
            l.pop_back();
            EXPECT_EQ(lineas[static_cast<std::size_t>(i)], l) << "line " << i + 1;
        }
    }
}

// Header lines of single caches, read from the captions the window shows.
TEST(ArchivoResultados, LineasDeCabecera) {
    struct Caso {
        const char* que;
        PropiedadesNivel p;
        int bitsPal;
        // lines 3, 4, 7, 11, 15, 19, 23, 27, 30, 33, 37, 38
        std::vector<std::string> lineas;
    } casos[] = {
        {"direct mapped",
         Props(0, 8, 1, 0, 4, 1, 1, 0, 8),
         16,
         {"16", "8", "8", "1", " 0 ", " 0 ", " 2 ", " 1 ", " 0 ", " 0 ", " 0 ", " 0 "}},
        {"8-way FIFO, 512 KB, prefetch 2 on misses",
         Props(0, 512, 8, 1, 8, 1, 0, 1, 256, 1, 2, 1),
         64,
         {"64", "256", "512", "8", " 1 ", "8", " 1 ", " 0 ", " 1 ", "1", " 2 ", "Fallo"}},
        {"fully associative random, prefetch 4 always",
         Props(0, 32, 2, 2, 1, 2, 0, 0, 64, 8, 4, 0),
         8,
         {"8 ", "64", "32", "2", " 2 ", " 0 ", " 2 ", " 0 ", " 0 ", "8", " 4 ", "Siempre"}},
        // Each one digit longer than its window: the file holds the whole value.
        {"values just past their windows",
         Props(0, 10000, 100, 1, 100, 1, 1, 1, 1000, 100, 10, 1),
         100,
         {"100", "1000", "10000", "100", " 1 ", "100", " 1 ", " 1 ", " 1 ", "100", " 10 ",
          "Fallo"}},
        {"the largest a field holds",
         Props(0, 32767, 32767, 1, 32767, 0, 0, 0, 32767, 255, 255, 0),
         255,
         {"255", "32767", "32767", "32767", " 1 ", "32767", " 0 ", " 0 ", " 0 ", "255", " 255 ",
          "Siempre"}},
    };
    const int lineas[] = {3, 4, 7, 11, 15, 19, 23, 27, 30, 33, 37, 38};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Niveles n;
        n.Anade(0, std::make_unique<NivelPrueba>(c.p, Contadores{}));
        const auto l = LineasResultados(
            LeeResultados(n, DatosCache{static_cast<std::uint8_t>(c.bitsPal), 0, 1}));
        for (std::size_t i = 0; i < c.lineas.size(); ++i)
            EXPECT_EQ(l[static_cast<std::size_t>(lineas[i] - 1)], c.lineas[i])
                << "line " << lineas[i];
    }
}

// The first two lines come from DatosCache alone, so an empty set of levels is enough. Type 1 with
// 3 levels gives " 3 " and then " 1 ", each with a space on both sides.
TEST(ArchivoResultados, NumeroDeNivelesYPrimerNivel) {
    struct Caso {
        int tipoC, numNiveles;
        const char* l1;
        const char* l2;
    } casos[] = {
        {0, 1, " 1 ", " 0 "}, {1, 2, " 2 ", " 1 "}, {1, 3, " 3 ", " 1 "}, {0, 3, " 3 ", " 0 "}};
    for (const auto& c : casos) {
        Niveles vacio;
        const auto l = LineasResultados(
            LeeResultados(vacio, DatosCache{32, static_cast<std::uint8_t>(c.tipoC),
                                            static_cast<std::uint8_t>(c.numNiveles)}));
        EXPECT_EQ(l[0], c.l1);
        EXPECT_EQ(l[1], c.l2);
    }
}

TEST(ArchivoResultados, UnGuardadoFallidoConservaElArchivoAnterior) {
    Carpeta c;
    const fs::path destino = c.ruta / "viejo.rst";
    { std::ofstream(destino, std::ios::binary) << "antiguo\r\n"; }
    fs::permissions(destino,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder can be listed and entered but not written to, so no file can be created in it,
    // nor another renamed over the old one.
    fs::permissions(c.ruta, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    DatosCache d;
    const auto niveles = prueba::RunUnificadaUnNivel(d);
    // A read-only folder stops only a user held to its rights.
    const auto numero = prueba::SinPrivilegios([&] {
        try {
            EscribeResultados(*niveles, d, destino.string());
            // The outcome leaves the call as text: "0" stands for a save that raised no error, any
            // other number is that of the Error caught.
            return std::string("0");
        } catch (const Error& e) {
            return std::to_string(e.Numero());
        }
    });
    EXPECT_EQ(numero, std::to_string(err::PermisoDenegado));
    EXPECT_EQ(Bytes(destino), "antiguo\r\n");
    // One entry left means that the failed save put no partial file beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(c.ruta), fs::directory_iterator{}), 1);
}

// The second save must replace the file: text added to the end would make it longer than the
// first.
TEST(ArchivoResultados, GuardarDosVecesDaElMismoArchivo) {
    Carpeta c;
    DatosCache d;
    const auto niveles = prueba::RunPartidaDosNiveles(d);
    const auto m = LeeResultados(*niveles, d);
    const fs::path a = c.ruta / "a.rst";
    GuardaResultados(m, a.string());
    const std::string primero = Bytes(a);
    GuardaResultados(m, a.string());
    EXPECT_EQ(Bytes(a), primero);
}

}  // namespace
}  // namespace vl
