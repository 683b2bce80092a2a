/*
 * Keeps line counts in a map keyed by Clave(), which every lookup and change goes through, so
 * different spellings of one path meet in one entry.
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
    // absolute() clears ec when it succeeds, so the next test sees only its own failure.
    if (ec) p = fs::absolute(fs::path(ruta), ec).lexically_normal();
    if (ec) return ruta;
    return p.string();
}

bool Conjunto::AnadeFichero(const std::string& strFichero, std::int64_t lngLinea) {
    // emplace() leaves an existing count untouched.
    return !coleccion_.emplace(Clave(strFichero), lngLinea).second;
}

std::int64_t Conjunto::NumeroLineas(const std::string& strNombre) const {
    auto it = coleccion_.find(Clave(strNombre));
    if (it == coleccion_.end()) throw Error(err::ArgumentoNoValido);
    return it->second;
}

void Conjunto::EliminaFichero(const std::string& strNombre) {
    if (coleccion_.erase(Clave(strNombre)) == 0) throw Error(err::ArgumentoNoValido);
}

}  // namespace vl
