// A save killed while it writes leaves its folder as it was: the target whole and old, and no
// temporary of ours, at once where the file system has unnamed files, after the next save into
// that folder where it has not. Each save of the program runs in a child process that stops,
// alive, once its temporary holds kTope bytes, and is killed there with SIGKILL.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/Configuracion.h"
#include "platform/ArchivoTexto.h"
#include "results/ArchivoResultados.h"
#include "traces/XDIN.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

// Files of the child may not grow past this: the first write beyond it raises SIGXFSZ, and the
// handler parks the child inside that write.
constexpr rlim_t kTope = 100;

int avisoHijo = -1;

void Detente(int) {
    const char c = 'x';
    if (::write(avisoHijo, &c, 1) != 1) ::_exit(4);
    for (;;) ::pause();
}

class GuardadoEnHijo {
  public:
    GuardadoEnHijo(const std::function<void()>& guarda, bool conNombre) {
        int tubo[2];
        if (::pipe(tubo) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(tubo[0]);
            avisoHijo = tubo[1];
            detalle::TemporalesConNombre(conNombre);
            struct sigaction sa = {};
            sa.sa_handler = Detente;
            ::sigaction(SIGXFSZ, &sa, nullptr);
            rlimit r;
            ::getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = kTope;
            ::setrlimit(RLIMIT_FSIZE, &r);
            try {
                guarda();
            } catch (...) {
            }
            ::_exit(3);  // the save ended without reaching the bound
        }
        ::close(tubo[1]);
        char c;
        parado_ = pid_ > 0 && ::read(tubo[0], &c, 1) == 1;  // 0: the child ended
        ::close(tubo[0]);
    }
    ~GuardadoEnHijo() {
        if (pid_ > 0 && !muerto_) Mata();
    }
    bool Parado() const { return parado_; }

    // The links of the regular file of kTope bytes on device `dev` the child writes: 0 while it
    // has no name. -1 when the child holds no such file.
    int EnlacesDelTemporal(dev_t dev) const {
        struct stat st;
        return Temporal(dev, st).empty() ? -1 : static_cast<int>(st.st_nlink);
    }
    // True when another open file of that temporary could not take a lock on any of its bytes.
    bool TemporalBloqueado(dev_t dev) const {
        struct stat st;
        const std::string ruta = Temporal(dev, st);
        const int fd = ruta.empty() ? -1 : ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct flock c = {};
        c.l_type = F_WRLCK;
        c.l_whence = SEEK_SET;
        const bool bloqueado = ::fcntl(fd, F_OFD_GETLK, &c) == 0 && c.l_type != F_UNLCK;
        ::close(fd);
        return bloqueado;
    }
    // True when SIGKILL ended it.
    bool Mata() {
        muerto_ = true;
        int estado = 0;
        ::kill(pid_, SIGKILL);
        return ::waitpid(pid_, &estado, 0) == pid_ && WIFSIGNALED(estado) &&
               WTERMSIG(estado) == SIGKILL;
    }

  private:
    // The child's entry in /proc for that temporary, `st` its state; empty when it has none.
    std::string Temporal(dev_t dev, struct stat& st) const {
        const std::string fds = "/proc/" + std::to_string(pid_) + "/fd";
        for (const auto& e : fs::directory_iterator(fds))
            if (::stat(e.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == dev &&
                static_cast<rlim_t>(st.st_size) == kTope)
                return e.path();
        return "";
    }

    pid_t pid_ = -1;
    bool parado_ = false;
    bool muerto_ = false;
};

class GuardadoInterrumpido : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        std::string plantilla = (fs::temp_directory_path() / "vl-matado-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        dir_ = plantilla;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Ruta(const std::string& n) const { return (dir_ / n).string(); }
    void Pon(const std::string& n, const std::string& bytes) const {
        std::ofstream(Ruta(n), std::ios::binary) << bytes;
    }
    std::string Contenido(const std::string& n) const {
        std::ifstream f(Ruta(n), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::vector<std::string> Listado() const {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(dir_)) r.push_back(e.path().filename());
        std::sort(r.begin(), r.end());
        return r;
    }
    fs::path dir_;
};

TEST_P(GuardadoInterrumpido, ElMatadoNoDejaNadaYElDestinoQuedaComoEstaba) {
    const bool conNombre = GetParam();
    std::string traza;
    for (int i = 0; i < 20000; ++i) traza += "R " + std::to_string(4 * i) + " 4\r\n";
    struct Caso {
        const char* nombre;
        std::string destino;
        bool existe;
        std::function<void(const std::string&)> guarda;
    };
    const Caso casos[] = {
        {"traduccion de archivo a archivo", "salida.din", false,
         [&](const std::string& ruta) { XDIN().ConvierteADINArchivo(Ruta("traza.xdin"), ruta); }},
        {"resultados", "r.rst", true,
         [](const std::string& ruta) { GuardaResultados(ModeloResultados(), ruta); }},
        {"configuracion", "c.cfg", true,
         [](const std::string& ruta) { Configuracion().GuardaConfiguracion(ruta); }},
    };
    struct stat carpeta;
    ASSERT_EQ(::stat(dir_.c_str(), &carpeta), 0);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        Pon("traza.xdin", traza);
        Pon("ajeno.txt", "de otro\r\n");
        if (c.existe) Pon(c.destino, "viejo\r\n");
        std::vector<std::string> antes = Listado();

        GuardadoEnHijo hijo([&] { c.guarda(Ruta(c.destino)); }, conNombre);
        ASSERT_TRUE(hijo.Parado());
        ASSERT_EQ(::stat(dir_.c_str(), &carpeta), 0);
        // Midway: the child holds a temporary of kTope bytes, unnamed where that can be.
        EXPECT_EQ(hijo.EnlacesDelTemporal(carpeta.st_dev), conNombre ? 1 : 0);
        // Locked from the start, named or not yet.
        EXPECT_TRUE(hijo.TemporalBloqueado(carpeta.st_dev));
        if (conNombre) {
            ASSERT_EQ(Listado().size(), antes.size() + 1);
            // A save beside it while its owner lives keeps it.
            GuardaLineas(Ruta("otro.txt"), {"x"});
            EXPECT_EQ(Listado().size(), antes.size() + 2);
        }
        ASSERT_TRUE(hijo.Mata());
        if (conNombre) {
            GuardaLineas(Ruta("otro.txt"), {"y"});
            antes.push_back("otro.txt");
            std::sort(antes.begin(), antes.end());
        }
        EXPECT_EQ(Listado(), antes);
        EXPECT_EQ(Contenido(c.destino), c.existe ? "viejo\r\n" : "");
        EXPECT_EQ(Contenido("ajeno.txt"), "de otro\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Temporal, GuardadoInterrumpido, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "ConNombre" : "SinNombre"; });

}  // namespace
}  // namespace vl
