#include "platform/ArchivoTexto.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

LectorLineas::LectorLineas(const std::string& ruta) : buf_(64 * 1024) {
    CompruebaNombre(ruta);
    if (EsCarpeta(ruta)) throw Error(err::ErrorAccesoRuta);
    f_ = std::fopen(ruta.c_str(), "rb");
    if (!f_) throw ErrorDeSistema(errno, ruta);
}

LectorLineas::~LectorLineas() {
    if (f_) std::fclose(f_);
}

bool LectorLineas::rellena() {
    if (eof_) return false;
    fin_ = std::fread(buf_.data(), 1, buf_.size(), f_);
    pos_ = 0;
    if (fin_ == 0) {
        if (std::ferror(f_)) throw ErrorDeSistema(errno ? errno : EIO, "");
        eof_ = true;
        return false;
    }
    return true;
}

bool LectorLineas::Siguiente(std::string& linea) {
    linea.clear();
    bool algo = false;  // something of a line was read (a text, or just its end)
    for (;;) {
        if (pos_ == fin_ && !rellena()) return algo;
        algo = true;
        const char* ini = buf_.data() + pos_;
        const char* lim = buf_.data() + fin_;
        const char* p = ini;
        while (p < lim && *p != '\n' && *p != '\r') ++p;
        linea.append(ini, static_cast<std::size_t>(p - ini));
        leidos_ += static_cast<std::uint64_t>(p - ini);
        pos_ = static_cast<std::size_t>(p - buf_.data());
        if (p == lim) continue;
        const char c = *p;
        ++pos_;
        ++leidos_;
        if (c == '\r') {
            // CR LF is one line end, also when the LF starts the next block.
            if (pos_ == fin_) rellena();
            if (pos_ < fin_ && buf_[pos_] == '\n') {
                ++pos_;
                ++leidos_;
            }
        }
        return true;
    }
}

std::vector<std::string> LeeLineas(const std::string& ruta) {
    LectorLineas l(ruta);
    std::vector<std::string> v;
    std::string s;
    while (l.Siguiente(s)) v.push_back(s);
    return v;
}

// ---------------------------------------------------------------------------------------------

struct EscritorAtomico::Impl {
    std::string destino;   // the file replaced (links followed)
    std::string temporal;  // empty when writing in place
    std::FILE* f = nullptr;
    bool confirmado = false;

    void Falla(int e) {
        Error error = ErrorDeSistema(e, destino);
        Cierra();
        throw error;
    }
    void Cierra() {
        if (f) std::fclose(f);
        f = nullptr;
        if (!temporal.empty() && !confirmado) ::unlink(temporal.c_str());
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
    if (existe && ::access(destino.c_str(), W_OK) != 0) throw ErrorDeSistema(errno, destino);

    std::string plantilla = Carpeta(destino) + "/.";
    std::size_t b = destino.find_last_of('/');
    plantilla += (b == std::string::npos ? destino : destino.substr(b + 1)) + ".XXXXXX";
    // A device or a pipe is written as it is: only a regular file can be replaced by a rename.
    int fd = (existe && !S_ISREG(st.st_mode)) ? -1 : ::mkstemp(plantilla.data());
    if (fd >= 0) {
        d_->temporal = plantilla;
        mode_t modo;
        if (existe) {
            modo = st.st_mode & 07777;
        } else {
            mode_t mascara = ::umask(0);
            ::umask(mascara);
            modo = 0666 & ~mascara;
        }
        ::fchmod(fd, modo);
        d_->f = ::fdopen(fd, "wb");
        if (!d_->f) {
            int e = errno;
            ::close(fd);
            d_->Falla(e);
        }
    } else {
        // No temporary file in that folder (no rights to create one): write over the file.
        // (A file that fails half-way through here is left with what was written.)
        d_->f = std::fopen(destino.c_str(), "wb");
        if (!d_->f) throw ErrorDeSistema(errno, destino);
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
    std::FILE* f = d_->f;
    d_->f = nullptr;
    if (std::fclose(f) != 0) d_->Falla(errno);
    if (!d_->temporal.empty()) {
        if (::rename(d_->temporal.c_str(), d_->destino.c_str()) != 0) d_->Falla(errno);
    }
    d_->confirmado = true;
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
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace vl
