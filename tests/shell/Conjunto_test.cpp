/*
 * Checks a set of files, each with a line count, whose entries are keyed by the resolved path and
 * not by the spelling passed in. Adding returns whether the file was already there, while removing
 * or reading an absent one throws Error number 5. The fixture gives the tests a folder named by
 * process id and deletes it after each one.
 */
#include "shell/Conjunto.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Error.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

class ConjuntoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vl_conjunto_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "sub");
        // The two names are separate files only on a case-sensitive file system, which the first
        // test needs.
        for (auto n : {"a.txt", "A.txt"}) std::ofstream(dir_ / n) << "x\n";
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Ruta(const std::string& r) const { return (dir_ / r).string(); }
    fs::path dir_;
};

TEST_F(ConjuntoTest, UnArchivoPorRutaCanonicaYDistingueMayusculas) {
    Conjunto c;
    EXPECT_FALSE(c.AnadeFichero(Ruta("a.txt"), 10));
    // Other names of the same file are the same entry and keep the first count.
    for (auto otro : {"sub/../a.txt", "./a.txt", "sub/./../a.txt"}) {
        EXPECT_TRUE(c.AnadeFichero(Ruta(otro), 99)) << otro;
        EXPECT_EQ(c.NumeroLineas(Ruta(otro)), 10);
    }
    fs::create_symlink(dir_ / "a.txt", dir_ / "enlace.txt");
    EXPECT_TRUE(c.AnadeFichero(Ruta("enlace.txt"), 1));
    // A file whose name differs only in case is another file.
    EXPECT_FALSE(c.AnadeFichero(Ruta("A.txt"), 20));
    EXPECT_EQ(c.NumeroLineas(Ruta("A.txt")), 20);
    EXPECT_EQ(c.Cuenta(), 2u);
    // Counts beyond 16 and 32 bits are kept.
    EXPECT_FALSE(c.AnadeFichero(Ruta("grande.txt"), 5'000'000'000LL));
    EXPECT_EQ(c.NumeroLineas(Ruta("grande.txt")), 5'000'000'000LL);
}

TEST_F(ConjuntoTest, QuitarYLeerUnaClaveAusenteEsError5) {
    Conjunto c;
    c.AnadeFichero(Ruta("a.txt"), 3);
    c.EliminaFichero(Ruta("sub/../a.txt"));
    EXPECT_EQ(c.Cuenta(), 0u);
    for (auto accion : {0, 1}) {
        try {
            if (accion == 0)
                c.EliminaFichero(Ruta("a.txt"));
            else
                c.NumeroLineas(Ruta("a.txt"));
            // Reached only if the call returns; without it a missing throw would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.Numero(), 5);
        }
    }
    // False shows that the failed calls left no entry behind.
    EXPECT_FALSE(c.AnadeFichero(Ruta("a.txt"), 4));
}

}  // namespace
}  // namespace vl
