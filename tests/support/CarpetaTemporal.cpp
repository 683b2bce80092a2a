/*
 * Ties a uniquely named folder to the object's lifetime: the constructor creates it or throws, and
 * the destructor deletes the whole tree.
 */
#include "support/CarpetaTemporal.h"

#include <stdlib.h>

#include <algorithm>
#include <stdexcept>

namespace vl::prueba {

CarpetaTemporal::CarpetaTemporal(const std::filesystem::path& bajo) {
    std::string plantilla = (bajo / "vl-prueba-XXXXXX").string();
    // mkdtemp writes the final name over the six X's in place, so raiz_ can only be set
    // afterwards.
    if (!::mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp " + plantilla);
    raiz_ = plantilla;
}

CarpetaTemporal::~CarpetaTemporal() {
    // A test may leave a folder it took the rights of: they come back first.
    std::error_code ec;
    std::filesystem::permissions(raiz_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    // Failures land in ec, because an exception must not leave a destructor.
    std::filesystem::remove_all(raiz_, ec);
}

std::vector<std::string> CarpetaTemporal::Contenido() const {
    std::vector<std::string> r;
    for (auto& e : std::filesystem::directory_iterator(raiz_)) r.push_back(e.path().filename());
    std::sort(r.begin(), r.end());
    return r;
}

}  // namespace vl::prueba
