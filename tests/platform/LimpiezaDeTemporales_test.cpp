// The clean-up a save does in its folder before it writes, guard by guard: each file below is
// named as a leftover temporary of ours and fails one guard only, and stays; beside it the same
// file passing every guard goes, so the guard is what kept it. Last, a live save whose process
// looks gone from another PID namespace keeps its temporary and ends well.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/ArchivoTexto.h"
#include "platform/Error.h"
#include "support/CarpetaTemporal.h"
#include "support/SinPrivilegios.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

// Started with these set, this program only saves, as another program would: into the file
// VL_GUARDA_SOLO, one line telling whether the process VL_DUENO is seen from where it runs. The
// last test starts it so in another PID namespace.
[[maybe_unused]] const bool soloGuarda = [] {
    const char* ruta = std::getenv("VL_GUARDA_SOLO");
    const char* dueno = std::getenv("VL_DUENO");
    if (!ruta || !dueno) return false;
    const bool visto = ::kill(static_cast<pid_t>(std::atol(dueno)), 0) == 0 || errno != ESRCH;
    try {
        GuardaLineas(ruta, {visto ? "visto" : "no visto"});
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(0);
}();

class LimpiezaDeTemporales : public ::testing::Test {
  protected:
    void SetUp() override {
        // A save left open here shows what its temporary's name has between the target's name
        // and the process: ".m<mark><pid>.XXXXXX".
        detalle::TemporalesConNombre(true);
        {
            EscritorAtomico abierto(Ruta("m"));
            ASSERT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
            const std::string nombre = fs::directory_iterator(dir_)->path().filename();
            const std::size_t p = nombre.rfind(std::to_string(::getpid()) + ".");
            ASSERT_NE(p, std::string::npos) << nombre;
            marca_ = nombre.substr(2, p - 2);
        }
        detalle::TemporalesConNombre(false);
        const pid_t hijo = ::fork();
        if (hijo == 0) ::_exit(0);
        ASSERT_GT(hijo, 0);
        ASSERT_EQ(::waitpid(hijo, nullptr, 0), hijo);  // a number no process has now
        muerto_ = std::to_string(hijo);
    }
    void TearDown() override { detalle::TemporalesConNombre(false); }
    std::string Ruta(const std::string& n) const { return carpeta_.Ruta(n); }
    void Pon(const std::string& n) const { std::ofstream(Ruta(n), std::ios::binary) << "x"; }
    bool Queda(const std::string& n) const { return fs::exists(fs::symlink_status(dir_ / n)); }
    // A leftover's name, of process `pid`, with `resto` after the number.
    std::string Temporal(const std::string& pid, const std::string& resto = ".Ab3xYz") const {
        return ".s.txt" + marca_ + pid + resto;
    }
    // Saves beside the files named, then tells which of them are left: "1" kept, "0" removed.
    std::string GuardaYMira(const std::vector<std::string>& nombres) const {
        GuardaLineas(Ruta("s.txt"), {"nuevo"});
        std::string r;
        for (const auto& n : nombres) r += Queda(n) ? "1" : "0";
        return r;
    }

    prueba::CarpetaTemporal carpeta_;
    const fs::path& dir_ = carpeta_.Raiz();
    std::string marca_, muerto_;
};

// The letters that end the name follow a '.': a digit or another sign there makes it somebody
// else's file, though what comes before reads as ours.
TEST_F(LimpiezaDeTemporales, SinElPuntoAntesDeLasLetrasNoEsNuestro) {
    const std::vector<std::string> nombres = {
        Temporal(muerto_),
        Temporal(muerto_, "_Ab3xYz"),
        Temporal(muerto_, "xAb3xYz"),
        Temporal(muerto_, "7Ab3xYz"),
        Temporal(muerto_, "-Ab3xYz"),
    };
    for (const auto& n : nombres) Pon(n);
    EXPECT_EQ(GuardaYMira(nombres), "01111");
}

TEST_F(LimpiezaDeTemporales, ElDeOtroUsuarioQueda) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const std::string suyo = Temporal(muerto_), ajeno = Temporal(muerto_, ".Zz9yY8");
    Pon(suyo);
    Pon(ajeno);
    ASSERT_EQ(::chown(Ruta(ajeno).c_str(), 65534, 65534), 0);
    EXPECT_EQ(GuardaYMira({suyo, ajeno}), "01");
}

// A process the user may not signal (kill says EPERM) is alive all the same. Run as a user
// without root's rights, beside a leftover of a gone process, and one of a target its owner
// could only write (the clean-up opens that one for writing to lock it).
TEST_F(LimpiezaDeTemporales, ElDeUnProcesoQueNoSePuedeSenalarQueda) {
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    const auto visto = prueba::SinPrivilegios([&]() -> std::string {
        // The test's own process where the check drops root, else init, is another user's.
        pid_t ajeno = 0;
        for (const pid_t p : {::getppid(), pid_t{1}})
            if (ajeno == 0 && ::kill(p, 0) != 0 && errno == EPERM) ajeno = p;
        if (ajeno == 0) return "sin EPERM";
        const std::string vivo = Temporal(std::to_string(ajeno)), suelto = Temporal(muerto_),
                          soloEscritura = Temporal(muerto_, ".Ww0wW0");
        for (const auto& n : {vivo, suelto, soloEscritura}) Pon(n);
        ::chmod(Ruta(soloEscritura).c_str(), 0200);
        return GuardaYMira({vivo, suelto, soloEscritura});
    });
    ASSERT_TRUE(visto.has_value());
    if (*visto == "sin EPERM") GTEST_SKIP() << "no process here refuses this user its signals";
    EXPECT_EQ(*visto, "100");
}

// A save holds its temporary locked: from another PID namespace, or another machine of the same
// name, its process looks gone, and the lock is what tells it is alive.
TEST_F(LimpiezaDeTemporales, ElBloqueadoQuedaAunqueSuProcesoParezcaMuerto) {
    const std::string bloqueado = Temporal(muerto_), suelto = Temporal(muerto_, ".Zz9yY8");
    Pon(bloqueado);
    Pon(suelto);
    const int fd = ::open(Ruta(bloqueado).c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock cerrojo = {};
    cerrojo.l_type = F_WRLCK;
    cerrojo.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &cerrojo), 0);
    EXPECT_EQ(GuardaYMira({bloqueado, suelto}), "10");
    ::close(fd);  // the lock goes with it
    EXPECT_EQ(GuardaYMira({bloqueado}), "0");
}

// The live save here has its temporary named all along, as on a file system without unnamed
// files; a save into the same folder from another PID namespace, where this process cannot be
// seen, leaves it, and the live save ends well.
TEST_F(LimpiezaDeTemporales, UnGuardadoVivoSobreviveAUnGuardadoDeOtroEspacioDePids) {
    const auto ejecuta = [](const std::vector<std::string>& orden,
                            const std::vector<std::pair<const char*, std::string>>& entorno) {
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            for (const auto& [nombre, valor] : entorno) ::setenv(nombre, valor.c_str(), 1);
            std::vector<char*> args;
            for (const auto& a : orden) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execvp(args[0], args.data());
            ::_exit(127);
        }
        int estado = -1;
        if (hijo < 0 || ::waitpid(hijo, &estado, 0) != hijo) return -1;
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    };
    const std::vector<std::string> unshare = {"unshare", "--pid", "--fork", "--mount-proc"};
    std::vector<std::string> prueba = unshare;
    prueba.push_back("true");
    if (const int r = ejecuta(prueba, {}); r != 0)
        GTEST_SKIP() << "unshare --pid --fork --mount-proc is not allowed here (exit " << r << ")";

    detalle::TemporalesConNombre(true);
    EscritorAtomico enCurso(Ruta("vivo.txt"));
    detalle::TemporalesConNombre(false);
    enCurso.Linea("uno");
    std::vector<std::string> guarda = unshare;
    guarda.push_back(fs::read_symlink("/proc/self/exe"));
    EXPECT_EQ(ejecuta(guarda, {{"VL_GUARDA_SOLO", Ruta("otro.txt")},
                               {"VL_DUENO", std::to_string(::getpid())}}),
              0);
    std::ifstream otro(Ruta("otro.txt"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(otro), {}), "no visto\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2);  // its temporary, otro.txt
    enCurso.Linea("dos");
    int numero = 0;
    try {
        enCurso.Confirma();
    } catch (const Error& e) {
        numero = e.Numero();
    }
    EXPECT_EQ(numero, 0);
    std::ifstream vivo(Ruta("vivo.txt"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(vivo), {}), "uno\r\ndos\r\n");
}

}  // namespace
}  // namespace vl
