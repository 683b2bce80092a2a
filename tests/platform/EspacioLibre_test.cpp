// The free space a file about to be written has: the file system of the folder it goes in,
// through symbolic links; nothing for a target written in place or a folder that is not there.
#include "platform/EspacioLibre.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vl {
namespace {

std::uint64_t Libres(const std::string& carpeta) {
    struct statvfs v {};
    EXPECT_EQ(::statvfs(carpeta.c_str(), &v), 0) << carpeta;
    return static_cast<std::uint64_t>(v.f_bavail) * v.f_frsize;
}

class Carpeta {
  public:
    explicit Carpeta(const std::filesystem::path& bajo) {
        std::string p = (bajo / "vl-espacio-XXXXXX").string();
        if (!::mkdtemp(p.data())) throw std::runtime_error("mkdtemp");
        raiz = p;
    }
    ~Carpeta() {
        std::error_code ec;
        std::filesystem::remove_all(raiz, ec);
    }
    std::filesystem::path raiz;
};

TEST(EspacioLibre, ElDeLaCarpetaRealDelDestino) {
    Carpeta aqui(std::filesystem::temp_directory_path());
    const std::string nuevo = (aqui.raiz / "nuevo.txt").string();
    // Free space moves with other work on the disk: within a margin of it.
    const auto margen = [](std::uint64_t a, std::uint64_t b) {
        return (a > b ? a - b : b - a) < (std::uint64_t{64} << 20);
    };
    ASSERT_TRUE(EspacioLibre(nuevo));
    EXPECT_TRUE(margen(*EspacioLibre(nuevo), Libres(aqui.raiz.string())));

    // A link to a file on another file system measures that one, where the save writes.
    std::error_code ec;
    if (!std::filesystem::is_directory("/dev/shm", ec)) GTEST_SKIP() << "no /dev/shm";
    Carpeta alli("/dev/shm");
    std::ofstream(alli.raiz / "real.txt") << "x";
    std::filesystem::create_symlink(alli.raiz / "real.txt", aqui.raiz / "enlace.txt");
    const auto porEnlace = EspacioLibre((aqui.raiz / "enlace.txt").string());
    ASSERT_TRUE(porEnlace);
    EXPECT_TRUE(margen(*porEnlace, Libres(alli.raiz.string())));
}

TEST(EspacioLibre, SinLimiteQueDecir) {
    const char* casos[] = {"/dev/null", "/no/such/folder/out.txt"};
    for (const char* ruta : casos) EXPECT_EQ(EspacioLibre(ruta), std::nullopt) << ruta;
}

}  // namespace
}  // namespace vl
