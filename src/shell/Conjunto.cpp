/*
 * Paths are resolved to a map key only on adding; lookup and removal compare the given string as
 * is, so callers must pass back the key AnadeFichero returned.
 */
#include "shell/Conjunto.h"

#include <filesystem>
#include <system_error>

#include "platform/Error.h"

namespace vl {

std::string Conjunto::Clave(const std::string& ruta) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(ruta), ec);
    // absolute() resets ec, so the next test reports this fallback alone.
    if (ec) p = fs::absolute(fs::path(ruta), ec).lexically_normal();
    if (ec) return ruta;
    return p.string();
}

std::optional<std::string> Conjunto::AnadeFichero(const std::string& strFichero,
                                                  std::int64_t lngLinea) {
    std::string clave = Clave(strFichero);
    // emplace never overwrites: adding "a" with 10, then "./a" with 12, keeps 10.
    if (!coleccion_.emplace(clave, lngLinea).second) return std::nullopt;
    return clave;
}

std::int64_t Conjunto::NumeroLineas(const std::string& clave) const {
    auto it = coleccion_.find(clave);
    if (it == coleccion_.end()) throw Error(err::ArgumentoNoValido);
    return it->second;
}

void Conjunto::EliminaFichero(const std::string& clave) {
    if (coleccion_.erase(clave) == 0) throw Error(err::ArgumentoNoValido);
}

}  // namespace vl
