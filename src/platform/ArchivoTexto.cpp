#include "platform/ArchivoTexto.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/Error.h"

namespace vl {

namespace {

std::string Carpeta(const std::string& ruta) {
    std::size_t b = ruta.find_last_of('/');
    if (b == std::string::npos) return ".";
    if (b == 0) return "/";
    return ruta.substr(0, b);
}

bool EsCarpeta(const std::string& ruta) {
    struct stat st;
    return ::stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The error a user would have been told for a failed file operation on `ruta`.
Error ErrorDeSistema(int e, const std::string& ruta) {
    switch (e) {
        case ENOENT:
            // A missing file in a folder that exists, or a folder that is missing.
            return Error(EsCarpeta(Carpeta(ruta)) ? err::ArchivoNoEncontrado
                                                  : err::RutaNoEncontrada);
        case ENOTDIR:
            return Error(err::RutaNoEncontrada);
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            return Error(err::PermisoDenegado);
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Error(err::DiscoLleno);
        case ENAMETOOLONG:
        case EINVAL:
            return Error(err::NombreArchivoIncorrecto);
        case EMFILE:
        case ENFILE:
            return Error(67);
        case EIO:
            return Error(57);
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return Error(err::DispositivoNoDisponible);
        case ENOMEM:
            return Error(err::MemoriaInsuficiente);
        default:
            return Error(err::ErrorAccesoRuta);  // EISDIR, ELOOP and the rest
    }
}

void CompruebaNombre(const std::string& ruta) {
    if (ruta.empty() || ruta.find('\0') != std::string::npos)
        throw Error(err::NombreArchivoIncorrecto);
}

// Follows symbolic links to the file a save really replaces (the file need not exist).
std::string RutaReal(const std::string& ruta) {
    std::string r = ruta;
    for (int vueltas = 0; vueltas < 40; ++vueltas) {
        struct stat st;
        if (::lstat(r.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return r;
        std::string destino(PATH_MAX, '\0');
        ssize_t n = ::readlink(r.c_str(), destino.data(), destino.size());
        if (n < 0) return r;
        destino.resize(static_cast<std::size_t>(n));
        r = (destino.front() == '/') ? destino : Carpeta(r) + "/" + destino;
    }
    throw Error(err::ErrorAccesoRuta);  // a loop of links
}

}  // namespace

// ---------------------------------------------------------------------------------------------

namespace {

// Room after the bytes of a block: the line ends are looked for 64 bytes at a time, and the last
// piece may reach past the bytes read and their end mark.
constexpr std::size_t kHolgura = 64;

// The first CR or LF from p on. The reader keeps a LF just after the bytes it has read, so the
// search always ends; the caller tells that mark from a real line end by its position.
inline const char* BuscaFinDeLinea(const char* p) {
    for (;; p += 64)
        if (const std::uint64_t m = detalle::FinesDeLinea64(p)) return p + std::countr_zero(m);
}

}  // namespace

LectorLineas::LectorLineas(const std::string& ruta, std::size_t limite)
    : buf_(kBloque + kHolgura), limite_(limite) {
    CompruebaNombre(ruta);
    if (EsCarpeta(ruta)) throw Error(err::ErrorAccesoRuta);
    f_ = std::fopen(ruta.c_str(), "rb");
    if (!f_) throw ErrorDeSistema(errno, ruta);
    buf_[0] = '\n';  // the end mark of no bytes read
}

LectorLineas::~LectorLineas() {
    if (f_) std::fclose(f_);
}

// Keeps the line begun (moved to the front of the block) and reads on after it; a line that
// fills the whole block gets a block twice as large (only where the bound is above a block).
void LectorLineas::rellena() {
    if (pos_ > 0) {
        const std::size_t resto = fin_ - pos_;
        std::memmove(buf_.data(), buf_.data() + pos_, resto);
        base_ += pos_;
        pos_ = 0;
        fin_ = resto;
    }
    std::size_t capacidad = buf_.size() - kHolgura;
    if (fin_ == capacidad) {
        capacidad *= 2;
        buf_.resize(capacidad + kHolgura);
    }
    const std::size_t n = std::fread(buf_.data() + fin_, 1, capacidad - fin_, f_);
    if (n == 0) {
        if (std::ferror(f_)) throw ErrorDeSistema(errno ? errno : EIO, "");
        eof_ = true;
    }
    fin_ += n;
    buf_[fin_] = '\n';
    marcable_ = limite_ < 2 * 64 ? 0 : fin_;
}

// The next line, looked for from pos_ on, reading on when the block holds no whole line; then
// the marking starts again where the line handed out ends.
bool LectorLineas::SiguienteLento(std::string_view& linea) {
    marcas_ = 0;
    const bool hay = BuscaLinea(linea);
    proximo_ = pos_;
    return hay;
}

bool LectorLineas::BuscaLinea(std::string_view& linea) {
    for (;;) {
        const char* b = buf_.data();
        const char* ini = b + pos_;
        const char* p = BuscaFinDeLinea(ini);
        const auto fin = static_cast<std::size_t>(p - b);
        // A CR last in the block may be the first half of a CR LF: read on before taking it.
        const bool entera = fin < fin_ && (*p == '\n' || fin + 1 < fin_ || eof_);
        if (saltando_) {
            // The rest of a line too long, up to its end: dropped block by block.
            if (entera) {
                pos_ = fin + 1;
                if (*p == '\r' && pos_ < fin_ && b[pos_] == '\n') ++pos_;
                saltando_ = false;
                continue;
            }
            pos_ = fin < fin_ ? fin : fin_;  // only a CR that may start a CR LF is kept
            if (eof_) {
                pos_ = fin_;
                saltando_ = false;
                return false;
            }
            rellena();
            continue;
        }
        // Its length, or as much of it as the block holds.
        if ((fin < fin_ ? fin : fin_) - pos_ > limite_) {
            linea = kLineaLarga;
            saltando_ = true;
            return true;
        }
        if (entera) {
            linea = std::string_view(ini, fin - pos_);
            pos_ = fin + 1;
            if (*p == '\r' && pos_ < fin_ && b[pos_] == '\n') ++pos_;
            return true;
        }
        if (eof_) {
            // A last line without an end counts.
            linea = std::string_view(ini, fin_ - pos_);
            if (pos_ == fin_) return false;
            pos_ = fin_;
            sinFin_ = true;
            return true;
        }
        rellena();
    }
}

bool LectorLineas::Siguiente(std::string& linea) {
    std::string_view v;
    const bool hay = Siguiente(v);
    linea.assign(v.data(), v.size());
    return hay;
}

std::vector<std::string> LeeLineas(const std::string& ruta, std::size_t limite) {
    LectorLineas l(ruta, limite);
    std::vector<std::string> v;
    std::string s;
    while (l.Siguiente(s)) v.push_back(s);
    return v;
}

// ---------------------------------------------------------------------------------------------

// The temporary file of a save. It is written unnamed in the target's folder (O_TMPFILE) and
// named only once whole, just before the rename that puts it in the target's place, so a save
// killed while writing leaves nothing. That name, and the temporary of a file system without
// unnamed files (named all along), tell whose it is: ".<target>.vireluma-<host>-<pid>.XXXXXX",
// <host> eight hex digits for this machine's name. Before it writes, a save removes from its
// folder every file so named, of this machine, whose process is gone: what a killed save left
// (between the link and the rename, or all along) goes with the next save into that folder. A
// live owner's file, another machine's (a folder shared over the network, whose processes this
// one cannot see), or anything not so named, is never touched.
//
// A process number says "gone" also for a live save in another PID namespace (a container, a
// desktop sandbox) or on another machine of the same name, so a save also holds a lock on its
// temporary for as long as it exists (an open file description lock: it holds across namespaces
// and over NFSv4), and a file is a leftover only when its lock can be taken. An unnamed
// temporary is locked before it has a name. A named one is locked just after it is made: a
// clean-up that opened it in between and took the lock first removes it, so the save makes
// another, and a save that holds the lock and still finds its file under that name knows no
// clean-up will remove it (one removes only a file it holds locked). The lock stays until the
// rename, and a temporary that is given up is removed before it is let go.
namespace {

constexpr std::string_view kMarca = ".vireluma-";
constexpr std::size_t kMaquina = 8;  // hex digits
constexpr std::size_t kAzar = 6;     // the random letters that end the name, as mkstemp's
constexpr std::string_view kLetras =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool temporalesConNombre = false;

// What a temporary's name has before its process: the mark and this machine, a hash (FNV-1a) of
// its host name.
const std::string& Marca() {
    static const std::string m = [] {
        char nombre[256] = {};
        ::gethostname(nombre, sizeof nombre - 1);
        std::uint32_t h = 2166136261u;
        for (const char* p = nombre; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
        char hex[kMaquina + 1];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(h));
        return std::string(kMarca) + std::string(hex, kMaquina) + "-";
    }();
    return m;
}

bool EsLetraDeAzar(char c) { return kLetras.find(c) != std::string_view::npos; }

// The process that made `nombre`, when it is the name of a temporary of ours on this machine;
// 0 otherwise.
pid_t DuenoDeTemporal(std::string_view nombre) {
    if (nombre.size() < 1 + Marca().size() + 2 + kAzar || nombre[0] != '.') return 0;
    const std::size_t azar = nombre.size() - kAzar;
    for (std::size_t i = azar; i < nombre.size(); ++i)
        if (!EsLetraDeAzar(nombre[i])) return 0;
    if (nombre[azar - 1] != '.') return 0;
    const std::size_t fin = azar - 1;
    std::size_t ini = fin;
    while (ini > 0 && nombre[ini - 1] >= '0' && nombre[ini - 1] <= '9') --ini;
    if (ini == fin || fin - ini > 10 || nombre[ini] == '0') return 0;
    const std::string& marca = Marca();
    if (ini < 1 + marca.size() || nombre.substr(ini - marca.size(), marca.size()) != marca)
        return 0;
    long long pid = 0;
    for (std::size_t i = ini; i < fin; ++i) pid = pid * 10 + (nombre[i] - '0');
    return pid > INT_MAX ? 0 : static_cast<pid_t>(pid);
}

bool MismoNodo(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Takes a save's lock on the whole open file `fd`: a write lock where it is open for writing, a
// read lock otherwise (either conflicts with a save's). false with errno set when not taken.
bool Bloquea(int fd, bool escritura) {
    struct flock c = {};
    c.l_type = escritura ? F_WRLCK : F_RDLCK;
    c.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &c) == 0;
}

// The lock is held by another open file: a live save's, or a clean-up's.
bool Ocupado(int e) { return e == EAGAIN || e == EACCES; }

// Removes `nombre` from the folder open as `dir` when it is still the regular file of this user
// seen as `visto` and nobody holds its lock; the lock is held while the name is removed, and the
// name must still be that file's.
void BorraSiLibre(int dir, const std::string& nombre, const struct stat& visto) {
    constexpr int kComo = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    bool escritura = false;
    int fd = ::openat(dir, nombre.c_str(), O_RDONLY | kComo);
    if (fd < 0 && errno == EACCES) {  // a temporary of a file its owner may only write
        escritura = true;
        fd = ::openat(dir, nombre.c_str(), O_WRONLY | kComo);
    }
    if (fd < 0) return;
    struct stat abierto, ahora;
    if (::fstat(fd, &abierto) == 0 && MismoNodo(abierto, visto) && Bloquea(fd, escritura) &&
        ::fstatat(dir, nombre.c_str(), &ahora, AT_SYMLINK_NOFOLLOW) == 0 &&
        MismoNodo(ahora, abierto))
        ::unlinkat(dir, nombre.c_str(), 0);
    ::close(fd);
}

// Removes from `carpeta` the temporaries of our saves whose process is gone. Only regular files
// of this user go, only when the system says no process has that number (a number taken again by
// a new process keeps the file until that one ends too), and only when no save holds its lock
// (file systems without locks keep them all).
void BorraTemporalesHuerfanos(const std::string& carpeta) {
    DIR* d = ::opendir(carpeta.c_str());
    if (!d) return;
    std::vector<std::string> nombres;
    while (const dirent* e = ::readdir(d))
        if (DuenoDeTemporal(e->d_name) > 0) nombres.emplace_back(e->d_name);
    const int fd = ::dirfd(d);
    for (const std::string& n : nombres) {
        const pid_t dueno = DuenoDeTemporal(n);
        struct stat st;
        if (::fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        if (::kill(dueno, 0) != 0 && errno == ESRCH) BorraSiLibre(fd, n, st);
    }
    ::closedir(d);
}

// The temporary's name beside `destino`, ending in `azar`. A target name too long to take the
// mark is cut in the temporary's name: the mark is what makes it ours, the rest only shows whose
// save it was.
std::string NombreTemporal(const std::string& destino, std::string_view azar) {
    const std::size_t b = destino.find_last_of('/');
    std::string base = b == std::string::npos ? destino : destino.substr(b + 1);
    const std::string cola = Marca() + std::to_string(::getpid()) + "." + std::string(azar);
    const std::size_t cabe = NAME_MAX - 1 - cola.size();
    if (base.size() > cabe) base.resize(cabe);
    return Carpeta(destino) + "/." + base + cola;
}

std::string Azar() {
    std::random_device azar;
    std::string s(kAzar, 'A');
    for (char& c : s) c = kLetras[azar() % kLetras.size()];
    return s;
}

// An unnamed file is named through its entry in /proc (linkat with AT_EMPTY_PATH needs a
// privilege users lack): without /proc, the temporary is named all along.
bool HayArchivosSinNombre() { return !temporalesConNombre && ::access("/proc/self/fd", X_OK) == 0; }

// What the tests make the saves' free space be, when they do.
std::function<std::optional<std::uint64_t>(const std::string&)>& EspacioFingido() {
    static std::function<std::optional<std::uint64_t>(const std::string&)> f;
    return f;
}

}  // namespace

namespace detalle {
void TemporalesConNombre(bool si) { temporalesConNombre = si; }

void FijaEspacioLibre(std::function<std::optional<std::uint64_t>(const std::string&)> f) {
    EspacioFingido() = std::move(f);
}
}  // namespace detalle

struct EscritorAtomico::Impl {
    std::string destino;     // the file replaced (links followed)
    std::string temporal;    // the temporary's name, once it has one
    bool enSitio = false;    // a device or a pipe, written as it is
    bool sinNombre = false;  // the temporary is not in the folder yet
    std::FILE* f = nullptr;
    int cerrojo = -1;  // the temporary, open past the close of f: its lock holds until the rename
    bool confirmado = false;

    void Falla(int e) {
        Error error = ErrorDeSistema(e, destino);
        Cierra();
        throw error;
    }
    // Removes the temporary unless it took the target's place, then lets its lock go.
    void Cierra() {
        if (!temporal.empty() && !confirmado) ::unlink(temporal.c_str());
        if (f) std::fclose(f);
        f = nullptr;
        if (cerrojo >= 0) ::close(cerrojo);
        cerrojo = -1;
    }
    // Makes the temporary named all along; returns it open, and locked where locks can be had.
    int CreaConNombre() {
        for (int intento = 0; intento < 100; ++intento) {
            std::string nombre = NombreTemporal(destino, "XXXXXX");
            const int fd = ::mkostemp(nombre.data(), O_CLOEXEC);
            if (fd < 0) throw ErrorDeSistema(errno, destino);
            // Where a clean-up took the lock first, or already removed the name, the file is
            // left to it. Where the file system has no locks the file stays unlocked, as the
            // clean-up keeps every file it cannot lock.
            struct stat abierto, ahora;
            if ((Bloquea(fd, true) || !Ocupado(errno)) && ::fstat(fd, &abierto) == 0 &&
                ::lstat(nombre.c_str(), &ahora) == 0 && MismoNodo(abierto, ahora)) {
                temporal = std::move(nombre);
                return fd;
            }
            ::close(fd);
        }
        throw ErrorDeSistema(EEXIST, destino);
    }
    // Gives the unnamed temporary its name beside the target.
    void Nombra() {
        const std::string fd = "/proc/self/fd/" + std::to_string(::fileno(f));
        for (int intento = 0; intento < 100; ++intento) {
            std::string nombre = NombreTemporal(destino, Azar());
            if (::linkat(AT_FDCWD, fd.c_str(), AT_FDCWD, nombre.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                temporal = std::move(nombre);
                return;
            }
            if (errno != EEXIST) Falla(errno);
        }
        Falla(EEXIST);
    }
};

EscritorAtomico::EscritorAtomico(const std::string& ruta) : d_(std::make_unique<Impl>()) {
    CompruebaNombre(ruta);
    d_->destino = RutaReal(ruta);
    const std::string& destino = d_->destino;
    struct stat st;
    bool existe = ::stat(destino.c_str(), &st) == 0;
    if (existe && S_ISDIR(st.st_mode)) throw Error(err::ErrorAccesoRuta);
    // A file the user may not write stays refused, even though its folder would allow a rename.
    // Judged by the rights the process writes with (effective ones), as the write itself is.
    if (existe && ::faccessat(AT_FDCWD, destino.c_str(), W_OK, AT_EACCESS) != 0)
        throw ErrorDeSistema(errno, destino);

    // A device or a pipe is written as it is: only a regular file can be replaced by a rename.
    if (existe && !S_ISREG(st.st_mode)) {
        d_->enSitio = true;
        d_->f = std::fopen(destino.c_str(), "wb");
        if (!d_->f) throw ErrorDeSistema(errno, destino);
        return;
    }
    const std::string carpeta = Carpeta(destino);
    BorraTemporalesHuerfanos(carpeta);
    mode_t modo;
    if (existe) {
        modo = st.st_mode & 07777;
    } else {
        mode_t mascara = ::umask(0);
        ::umask(mascara);
        modo = 0666 & ~mascara;
    }
    // A file is written whole or not at all: with no temporary file beside it (no right to
    // create one in its folder, a full disk) nothing is written, and the old file stays.
    int fd = -1;
    if (HayArchivosSinNombre()) {
        fd = ::open(carpeta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, modo);
        // A file system (or a kernel) without unnamed files says so with one of these.
        if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            throw ErrorDeSistema(errno, destino);
        d_->sinNombre = fd >= 0;
        if (fd >= 0) Bloquea(fd, true);  // nobody else can open it yet
    }
    if (fd < 0) fd = d_->CreaConNombre();
    ::fchmod(fd, modo);
    d_->f = ::fdopen(fd, "wb");
    if (!d_->f) {
        int e = errno;
        ::close(fd);
        d_->Falla(e);
    }
}

EscritorAtomico::~EscritorAtomico() {
    if (d_) d_->Cierra();
}

void EscritorAtomico::Escribe(std::string_view bytes) {
    if (!d_->f) throw Error(err::NombreArchivoIncorrecto);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), d_->f) != bytes.size())
        d_->Falla(errno ? errno : EIO);
}

void EscritorAtomico::Linea(std::string_view texto) {
    Escribe(texto);
    Escribe("\r\n");
}

void EscritorAtomico::Confirma() {
    if (!d_->f) throw Error(err::NombreArchivoIncorrecto);
    if (std::fflush(d_->f) != 0) d_->Falla(errno);
    if (::fsync(::fileno(d_->f)) != 0 && errno != EINVAL && errno != EROFS) d_->Falla(errno);
    // Named as late as can be: only a kill between this and the rename leaves the file behind,
    // under a name the next save into the folder removes.
    if (d_->sinNombre) d_->Nombra();
    if (!d_->enSitio) {
        d_->cerrojo = ::fcntl(::fileno(d_->f), F_DUPFD_CLOEXEC, 0);
        if (d_->cerrojo < 0) d_->Falla(errno);
    }
    std::FILE* f = d_->f;
    d_->f = nullptr;
    if (std::fclose(f) != 0) d_->Falla(errno);
    if (!d_->enSitio) {
        if (::rename(d_->temporal.c_str(), d_->destino.c_str()) != 0) d_->Falla(errno);
    }
    d_->confirmado = true;
    d_->Cierra();
}

std::optional<std::uint64_t> EscritorAtomico::EspacioLibre() const {
    if (d_->enSitio || !d_->f) return std::nullopt;
    if (const auto& f = EspacioFingido()) return f(d_->destino);
    struct statvfs vfs {};
    if (::fstatvfs(::fileno(d_->f), &vfs) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

void GuardaLineas(const std::string& ruta, const std::vector<std::string>& lineas) {
    EscritorAtomico e(ruta);
    for (const auto& l : lineas) e.Linea(l);
    e.Confirma();
}

std::uint64_t TamanoArchivo(const std::string& ruta) {
    CompruebaNombre(ruta);
    struct stat st;
    if (::stat(ruta.c_str(), &st) != 0) throw ErrorDeSistema(errno, ruta);
    if (S_ISDIR(st.st_mode)) throw Error(err::ErrorAccesoRuta);
    return static_cast<std::uint64_t>(st.st_size);
}

bool MismoArchivo(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && MismoNodo(sa, sb);
}

}  // namespace vl
