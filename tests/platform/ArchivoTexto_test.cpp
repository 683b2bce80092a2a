#include "platform/ArchivoTexto.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/Error.h"

namespace vl {
using namespace std::string_literals;
namespace {

namespace fs = std::filesystem;

// Root passes every permission check through its capabilities. For as long as this lives, the
// thread works without the ones that override file permissions, as any user does; afterwards they
// are back. Activo() is false where they could not be put aside.
class SinPrivilegiosDeArchivo {
  public:
    SinPrivilegiosDeArchivo() {
        if (::geteuid() != 0) return;
        if (::syscall(SYS_capget, &cabecera_, antes_) != 0) return;
        __user_cap_data_struct sin[2] = {antes_[0], antes_[1]};
        sin[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        quitados_ = ::syscall(SYS_capset, &cabecera_, sin) == 0;
    }
    ~SinPrivilegiosDeArchivo() {
        if (quitados_) ::syscall(SYS_capset, &cabecera_, antes_);
    }
    bool Activo() const { return ::geteuid() != 0 || quitados_; }

  private:
    __user_cap_header_struct cabecera_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct antes_[2] = {};
    bool quitados_ = false;
};

class ArchivoTexto : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string prueba = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(prueba.begin(), prueba.end(), '/', '_');  // a parameterised test's name
        dir_ =
            fs::temp_directory_path() / ("vl_archivo_" + std::to_string(::getpid()) + "_" + prueba);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    std::string Ruta(const std::string& nombre) const { return (dir_ / nombre).string(); }
    void Pon(const std::string& nombre, const std::string& bytes) const {
        std::ofstream(Ruta(nombre), std::ios::binary) << bytes;
    }
    // The file of these bytes reads as these lines under the bound, whole and line by line
    // without copies, every byte taken.
    void LeeComo(const std::string& bytes, std::size_t limite,
                 const std::vector<std::string>& lineas) const {
        Pon("t.txt", bytes);
        EXPECT_EQ(LeeLineas(Ruta("t.txt"), limite), lineas);
        LectorLineas l(Ruta("t.txt"), limite);
        std::vector<std::string> vistas;
        std::string_view v;
        while (l.Siguiente(v)) vistas.emplace_back(v);
        EXPECT_EQ(vistas, lineas);
        EXPECT_EQ(l.BytesLeidos(), bytes.size());
        EXPECT_FALSE(l.Siguiente(v));
    }
    std::string Contenido(const std::string& nombre) const {
        std::ifstream f(Ruta(nombre), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    int Entradas() const {
        return static_cast<int>(std::distance(fs::directory_iterator(dir_), {}));
    }
    static int NumeroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const Error& e) {
            return e.Numero();
        }
        return 0;
    }
    fs::path dir_;
};

TEST_F(ArchivoTexto, FinesDeLinea) {
    const std::string largo(64 * 1024 - 1, 'a');  // puts a CR LF across the reader's block edge
    struct Caso {
        std::string bytes;
        std::vector<std::string> lineas;
    };
    const Caso casos[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},  // last line without an end
        {"a\n\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\n\r", {"", ""}},  // LF then CR: two ends
        {"a\r\r\nb", {"a", "", "b"}},
        {"x\ty \xff\0z"s, {"x\ty \xff\0z"s}},  // bytes kept as they are
        {largo + "\r\nz", {largo, "z"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes.substr(0, 20)));
        Pon("t.txt", c.bytes);
        EXPECT_EQ(LeeLineas(Ruta("t.txt")), c.lineas);
        LectorLineas l(Ruta("t.txt"));
        std::string s;
        while (l.Siguiente(s)) {
        }
        EXPECT_EQ(l.BytesLeidos(), c.bytes.size());
        EXPECT_FALSE(l.Siguiente(s));
    }
}

// Lines across the edges of the reader's blocks, lines longer than a block, and the view the
// reader hands out without a copy: both ways give the same lines and count the same bytes.
TEST_F(ArchivoTexto, LineasEntreBloques) {
    const std::size_t bloque = LectorLineas::kBloque;
    const std::string a(bloque - 1, 'a'), b(bloque, 'b'), c(2 * bloque + 5, 'c');
    struct Caso {
        std::string bytes;
        std::vector<std::string> lineas;
    };
    std::vector<Caso> casos = {
        {a + "\r\nz", {a, "z"}},  // the CR ends the first block, its LF starts the next
        {a + "\r", {a}},          // the CR ends the file exactly at the block's end
        {a + "\rz", {a, "z"}},
        {b + "\nd", {b, "d"}},  // a line that fills a whole block
        {b, {b}},
        {c + "\r\nx\r" + c, {c, "x", c}},  // longer than a block: the block grows
        {"y\n" + a + "\n\r\n", {"y", a, ""}},
    };
    // Many short lines of every end, over several blocks.
    std::mt19937 g(7);
    Caso muchas;
    while (muchas.bytes.size() < 3 * bloque + 100) {
        std::string l(1 + g() % 20, static_cast<char>('e' + g() % 20));
        static const char* const fines[] = {"\n", "\r\n", "\r"};
        muchas.bytes += l + fines[g() % 3];
        muchas.lineas.push_back(l);
    }
    casos.push_back(muchas);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.bytes.size());
        // A bound above the longest line: only the edges of the blocks are at stake here.
        LeeComo(caso.bytes, 3 * bloque, caso.lineas);
    }
}

// A line beyond the bound comes out as the one-byte stand-in at its own position, whatever
// ends it and wherever the blocks cut it; the lines around it come out whole.
TEST_F(ArchivoTexto, LineasMasLargasQueElLimite) {
    const std::string L(LectorLineas::kLineaLarga);
    const std::size_t bloque = LectorLineas::kBloque, maxima = LectorLineas::kLineaMaxima;
    const std::string cien(100, 'a'), larga(101, 'b'), enorme(3 * bloque + 7, 'c');
    struct Caso {
        std::size_t limite;
        std::string bytes;
        std::vector<std::string> lineas;
    };
    const Caso casos[] = {
        {100, cien + "\n" + larga + "\nz", {cien, L, "z"}},
        {100, larga, {L}},  // the last line, without an end
        {100, larga + "\r\n" + larga + "\r" + cien + "\r\n", {L, L, cien}},
        {100, "x\r\n" + enorme + "\r\ny", {"x", L, "y"}},  // over several blocks
        {100, enorme + "\r", {L}},
        {100, std::string(bloque - 1, 'd') + "\r\nw", {L, "w"}},  // its CR LF across two blocks
        {maxima,
         std::string(maxima, 'e') + "\n" + std::string(maxima + 1, 'f') + "\nz",
         {std::string(maxima, 'e'), L, "z"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.limite << " " << c.bytes.size());
        LeeComo(c.bytes, c.limite, c.lineas);
    }
}

// Lines at the bound and one byte beyond it, from every offset within the 64 bytes the reader
// marks at a time, and for bounds at and above the smallest it marks under.
TEST_F(ArchivoTexto, ElLimiteDesdeCadaPosicion) {
    const std::string L(LectorLineas::kLineaLarga);
    for (const std::size_t limite : {100, 127, 128, 129, 200, 1024}) {
        std::string bytes;
        std::vector<std::string> lineas;
        for (std::size_t desplazamiento = 0; desplazamiento < 64; ++desplazamiento) {
            const std::string antes(desplazamiento, 'p'), justa(limite, 'j'),
                larga(limite + 1, 'l');
            for (const auto* fin : {"\n", "\r\n"}) {
                bytes += antes + fin + justa + fin + larga + fin + justa + fin;
                lineas.insert(lineas.end(), {antes, justa, L, justa});
            }
        }
        SCOPED_TRACE(limite);
        LeeComo(bytes, limite, lineas);
    }
}

TEST_F(ArchivoTexto, ErroresAlLeer) {
    fs::create_directory(dir_ / "carpeta");
    EXPECT_EQ(NumeroDe([&] { LeeLineas(Ruta("no.txt")); }), 53);
    EXPECT_EQ(NumeroDe([&] { LeeLineas(Ruta("falta/no.txt")); }), 76);
    EXPECT_EQ(NumeroDe([&] { LeeLineas(Ruta("carpeta")); }), 75);
    EXPECT_EQ(NumeroDe([&] { LeeLineas(""); }), 52);
    EXPECT_EQ(NumeroDe([&] { TamanoArchivo(Ruta("no.txt")); }), 53);
}

// Every save behaves the same whether its temporary file is unnamed until whole (where the file
// system has such files) or named all along (where it has not).
class Guardado : public ArchivoTexto, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        ArchivoTexto::SetUp();
        detalle::TemporalesConNombre(GetParam());
    }
    void TearDown() override {
        detalle::TemporalesConNombre(false);
        ArchivoTexto::TearDown();
    }
};
INSTANTIATE_TEST_SUITE_P(Temporal, Guardado, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "ConNombre" : "SinNombre"; });

TEST_P(Guardado, GuardaConCrLfYSinRestos) {
    GuardaLineas(Ruta("s.txt"), {"uno", "", " 32 "});
    EXPECT_EQ(Contenido("s.txt"), "uno\r\n\r\n 32 \r\n");
    EXPECT_EQ(TamanoArchivo(Ruta("s.txt")), 13u);
    EXPECT_EQ(Entradas(), 1);  // no temporary file left beside it
    // The longest name the folder takes is saved too, though its temporary's name is longer.
    const std::string largo(NAME_MAX, 'l');
    GuardaLineas(Ruta(largo), {"uno"});
    EXPECT_EQ(Contenido(largo), "uno\r\n");
    EXPECT_EQ(Entradas(), 2);
}

TEST_P(Guardado, GuardadoSinConfirmarDejaElArchivoAnterior) {
    Pon("s.txt", "viejo\r\n");
    {
        EscritorAtomico e(Ruta("s.txt"));
        e.Linea("nuevo");
        // destroyed without Confirma(), as when a later value fails to be written
    }
    EXPECT_EQ(Contenido("s.txt"), "viejo\r\n");
    EXPECT_EQ(Entradas(), 1);
    {
        EscritorAtomico e(Ruta("n.txt"));
        e.Linea("nuevo");
    }
    EXPECT_FALSE(fs::exists(dir_ / "n.txt"));
}

TEST_P(Guardado, EscrituraFallidaDejaElArchivoAnterior) {
    Pon("s.txt", "viejo\r\n");
    // Files may not grow beyond 4 KB for a moment: the save fails as on a full disk.
    rlimit antes;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
    auto senal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit corto = antes;
    corto.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &corto), 0);
    const int numero = NumeroDe(
        [&] { GuardaLineas(Ruta("s.txt"), std::vector<std::string>(1000, std::string(30, 'n'))); });
    ::setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, senal);
    EXPECT_EQ(numero, 61);
    EXPECT_EQ(Contenido("s.txt"), "viejo\r\n");
    EXPECT_EQ(Entradas(), 1);
}

TEST_P(Guardado, GuardaATravesDeEnlaceYConservaPermisos) {
    fs::create_directory(dir_ / "real");
    Pon("real/f.txt", "viejo\r\n");
    ::chmod(Ruta("real/f.txt").c_str(), 0640);
    fs::create_symlink("real/f.txt", dir_ / "enlace.txt");
    GuardaLineas(Ruta("enlace.txt"), {"nuevo"});
    EXPECT_TRUE(fs::is_symlink(dir_ / "enlace.txt"));
    EXPECT_EQ(Contenido("real/f.txt"), "nuevo\r\n");
    struct stat st;
    ASSERT_EQ(::stat(Ruta("real/f.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), {}), 1);
    EXPECT_TRUE(MismoArchivo(Ruta("enlace.txt"), Ruta("real/f.txt")));
    EXPECT_FALSE(MismoArchivo(Ruta("enlace.txt"), Ruta("otro.txt")));
}

// The free space a save tells is that of the disk its temporary goes to: the real target's,
// through a link onto another file system; a device written in place tells none.
TEST_P(Guardado, ElEspacioLibreEsElDelDiscoDelTemporal) {
    const auto libres = [](const fs::path& carpeta) {
        struct statvfs v {};
        EXPECT_EQ(::statvfs(carpeta.c_str(), &v), 0) << carpeta;
        return static_cast<std::uint64_t>(v.f_bavail) * v.f_frsize;
    };
    // Free space moves with other work on the disk: within a margin of it.
    const auto cerca = [](std::optional<std::uint64_t> a, std::uint64_t b) {
        return a && (*a > b ? *a - b : b - *a) < (std::uint64_t{64} << 20);
    };
    EXPECT_TRUE(cerca(EscritorAtomico(Ruta("nuevo.txt")).EspacioLibre(), libres(dir_)));
    EXPECT_EQ(EscritorAtomico("/dev/null").EspacioLibre(), std::nullopt);

    std::error_code ec;
    if (!fs::is_directory("/dev/shm", ec)) GTEST_SKIP() << "no /dev/shm";
    const fs::path alli = fs::path("/dev/shm") / dir_.filename();
    fs::create_directories(alli);
    std::ofstream(alli / "real.txt") << "x";
    fs::create_symlink(alli / "real.txt", dir_ / "enlace.txt");
    EXPECT_TRUE(cerca(EscritorAtomico(Ruta("enlace.txt")).EspacioLibre(), libres(alli)));
    fs::remove_all(alli);
}

TEST_P(Guardado, ErroresAlGuardar) {
    fs::create_directory(dir_ / "carpeta");
    EXPECT_EQ(NumeroDe([&] { GuardaLineas(Ruta("falta/s.txt"), {"x"}); }), 76);
    EXPECT_EQ(NumeroDe([&] { GuardaLineas(Ruta("carpeta"), {"x"}); }), 75);
    EXPECT_EQ(NumeroDe([&] { GuardaLineas("", {"x"}); }), 52);
    // A device is written in place, never replaced; this one fails as a full disk does.
    if (fs::exists("/dev/full")) {
        EXPECT_EQ(NumeroDe([&] { GuardaLineas("/dev/full", {"x"}); }), 61);
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
    SinPrivilegiosDeArchivo comoUsuario;
    if (!comoUsuario.Activo()) GTEST_SKIP() << "permissions are not enforced for root";
    Pon("ro.txt", "viejo");
    ::chmod(Ruta("ro.txt").c_str(), 0444);
    if (::faccessat(AT_FDCWD, Ruta("ro.txt").c_str(), W_OK, AT_EACCESS) == 0)
        GTEST_SKIP() << "this system does not refuse a read-only file here";
    EXPECT_EQ(NumeroDe([&] { GuardaLineas(Ruta("ro.txt"), {"x"}); }), 70);
    EXPECT_EQ(Contenido("ro.txt"), "viejo");
}

// Written whole or not at all: where no temporary file can stand beside the file, the save is
// refused and the old file stays as it was.
TEST_P(Guardado, SinTemporalPosibleNoSeEscribe) {
    SinPrivilegiosDeArchivo comoUsuario;
    if (!comoUsuario.Activo()) GTEST_SKIP() << "permissions are not enforced for root";
    Pon("s.txt", "viejo\r\n");
    ::chmod(dir_.c_str(), 0555);  // the folder takes no new file, the file itself is writable
    EXPECT_EQ(NumeroDe([&] { GuardaLineas(Ruta("s.txt"), {"nuevo"}); }), 70);
    EXPECT_EQ(Contenido("s.txt"), "viejo\r\n");
    EXPECT_EQ(NumeroDe([&] { GuardaLineas(Ruta("n.txt"), {"x"}); }), 70);
}

// A save removes from its folder only the regular files named as our temporaries are, on this
// machine, whose process has ended: one whose owner lives may still become a target, another
// machine's owner cannot be seen from here, and a file not quite so named is somebody else's.
TEST_F(ArchivoTexto, UnGuardadoSoloBorraLosTemporalesHuerfanos) {
    // A save still running here shows how temporaries are named: ".vivo.txt<mark><pid>.XXXXXX".
    detalle::TemporalesConNombre(true);
    EscritorAtomico enCurso(Ruta("vivo.txt"));
    detalle::TemporalesConNombre(false);
    ASSERT_EQ(Entradas(), 1);
    const std::string suyo = fs::directory_iterator(dir_)->path().filename();
    const std::string yo = std::to_string(::getpid());
    const std::size_t p = suyo.rfind(yo + ".");
    ASSERT_NE(p, std::string::npos) << suyo;
    const std::string marca = suyo.substr(9, p - 9);  // after ".vivo.txt"
    std::string otraMaquina = marca;
    otraMaquina[otraMaquina.size() - 2] = otraMaquina[otraMaquina.size() - 2] == '0' ? '1' : '0';

    const pid_t hijo = ::fork();
    if (hijo == 0) ::_exit(0);
    ASSERT_GT(hijo, 0);
    ASSERT_EQ(::waitpid(hijo, nullptr, 0), hijo);  // a number no process has now
    const std::string muerto = std::to_string(hijo), vivo = std::to_string(::getppid());
    enum Tipo { Archivo, Carpeta, Enlace };
    struct Caso {
        std::string nombre;
        Tipo tipo;
        bool queda;
    };
    const Caso casos[] = {
        {".s.txt" + marca + muerto + ".Ab3xYz", Archivo, false},
        {".otro.rst" + marca + muerto + ".zzzzz9", Archivo, false},  // of another target
        {".s.txt" + marca + vivo + ".Ab3xYz", Archivo, true},
        {".s.txt" + otraMaquina + muerto + ".Ab3xYz", Archivo, true},
        {".c" + marca + muerto + ".Ab3xYz", Carpeta, true},
        {".e" + marca + muerto + ".Ab3xYz", Enlace, true},
        {".s.txt" + marca + muerto + ".Ab3xY", Archivo, true},
        {".s.txt" + marca + muerto + ".Ab3x-z", Archivo, true},
        {".s.txt" + marca + "0" + muerto + ".Ab3xYz", Archivo, true},
        {".s.txt" + marca + muerto + "x.Ab3xYz", Archivo, true},
        {"s.txt" + marca + muerto + ".Ab3xYz", Archivo, true},
        {marca + muerto + ".Ab3xYz", Archivo, true},
        {".s.txt.Ab3xYz", Archivo, true},
    };
    for (const auto& c : casos) {
        if (c.tipo == Archivo) Pon(c.nombre, "x");
        if (c.tipo == Carpeta) fs::create_directory(dir_ / c.nombre);
        if (c.tipo == Enlace) fs::create_symlink("s.txt", dir_ / c.nombre);
    }
    GuardaLineas(Ruta("s.txt"), {"nuevo"});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(fs::exists(fs::symlink_status(dir_ / c.nombre)), c.queda);
    }
    EXPECT_EQ(Contenido("s.txt"), "nuevo\r\n");
    EXPECT_TRUE(fs::exists(dir_ / suyo));
    enCurso.Linea("vivo");
    enCurso.Confirma();
    EXPECT_EQ(Contenido("vivo.txt"), "vivo\r\n");
}

}  // namespace
}  // namespace vl
