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
    const auto a = c.AnadeFichero(Ruta("a.txt"), 10);
    ASSERT_TRUE(a);
    // Other names of the same file are the same entry and keep the first count.
    for (auto otro : {"sub/../a.txt", "./a.txt", "sub/./../a.txt"}) {
        EXPECT_FALSE(c.AnadeFichero(Ruta(otro), 99)) << otro;
        EXPECT_EQ(Conjunto::Clave(Ruta(otro)), *a) << otro;
    }
    EXPECT_EQ(c.NumeroLineas(*a), 10);
    fs::create_symlink(dir_ / "a.txt", dir_ / "enlace.txt");
    EXPECT_FALSE(c.AnadeFichero(Ruta("enlace.txt"), 1));
    // A file whose name differs only in case is another file.
    const auto mayus = c.AnadeFichero(Ruta("A.txt"), 20);
    ASSERT_TRUE(mayus);
    EXPECT_EQ(c.NumeroLineas(*mayus), 20);
    EXPECT_EQ(c.Cuenta(), 2u);
    // Counts beyond 16 and 32 bits are kept.
    const auto grande = c.AnadeFichero(Ruta("grande.txt"), 5'000'000'000LL);
    ASSERT_TRUE(grande);
    EXPECT_EQ(c.NumeroLineas(*grande), 5'000'000'000LL);
}

// The key is the one computed when the file was added: a link pointed elsewhere afterwards
// leaves an entry that is still found and removed by it, and the new target is another file.
TEST_F(ConjuntoTest, UnEnlaceRedirigidoConservaSuClave) {
    Conjunto c;
    fs::create_symlink(dir_ / "a.txt", dir_ / "enlace.txt");
    const auto enlace = c.AnadeFichero(Ruta("enlace.txt"), 7);
    ASSERT_TRUE(enlace);
    for (const char* destino : {"A.txt", "falta.txt"}) {
        SCOPED_TRACE(destino);
        fs::remove(dir_ / "enlace.txt");
        fs::create_symlink(dir_ / destino, dir_ / "enlace.txt");
        EXPECT_EQ(c.NumeroLineas(*enlace), 7);
    }
    EXPECT_FALSE(c.AnadeFichero(Ruta("a.txt"), 1));  // the old target is still in
    const auto nuevo = c.AnadeFichero(Ruta("enlace.txt"), 3);
    ASSERT_TRUE(nuevo);
    EXPECT_NE(*nuevo, *enlace);
    c.EliminaFichero(*enlace);
    EXPECT_EQ(c.Cuenta(), 1u);
    EXPECT_TRUE(c.AnadeFichero(Ruta("a.txt"), 1));
}

TEST_F(ConjuntoTest, QuitarYLeerUnaClaveAusenteEsError5) {
    Conjunto c;
    const auto a = c.AnadeFichero(Ruta("a.txt"), 3);
    ASSERT_TRUE(a);
    c.EliminaFichero(*a);
    EXPECT_EQ(c.Cuenta(), 0u);
    for (auto accion : {0, 1}) {
        try {
            if (accion == 0)
                c.EliminaFichero(*a);
            else
                c.NumeroLineas(*a);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.Numero(), 5);
        }
    }
    EXPECT_TRUE(c.AnadeFichero(Ruta("a.txt"), 4));
}

}  // namespace
}  // namespace vl
