#include "platform/EspacioLibre.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <climits>
#include <cstdlib>
#include <utility>

namespace vl {

namespace {

std::function<std::optional<std::uint64_t>(const std::string&)>& Sustituto() {
    static std::function<std::optional<std::uint64_t>(const std::string&)> f;
    return f;
}

// The folder of a path, as written: "." for a bare name, "/" for a name in the root.
std::string Carpeta(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : ruta.substr(0, barra);
}

}  // namespace

std::optional<std::uint64_t> EspacioLibre(const std::string& ruta) {
    if (const auto& f = Sustituto()) return f(ruta);
    std::string carpeta;
    struct stat st {};
    if (::stat(ruta.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return std::nullopt;  // a device, a pipe, a folder
        char real[PATH_MAX];
        carpeta = Carpeta(::realpath(ruta.c_str(), real) ? std::string(real) : ruta);
    } else {
        carpeta = Carpeta(ruta);
    }
    struct statvfs vfs {};
    if (::statvfs(carpeta.c_str(), &vfs) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

namespace detalle {
void FijaEspacioLibre(std::function<std::optional<std::uint64_t>(const std::string&)> f) {
    Sustituto() = std::move(f);
}
}  // namespace detalle

}  // namespace vl
