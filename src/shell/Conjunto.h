#pragma once
// The set of trace files behind the trace-file list: each file once, with its line count.
// A file is known by its canonical path, compared letter for letter: two names of one file
// (a link, "./", "..") are one entry, while two files whose names differ only in case are two,
// as they are on this file system. The key is computed once, when the file is added, and the
// list keeps it with the entry: a link pointed elsewhere later does not change what the entry
// is, so it can still be looked up, removed and cleared.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace vl {

class Conjunto {
  public:
    // Stores the count under the file's key; the key, or nothing (and nothing changed) when
    // the file is already in.
    std::optional<std::string> AnadeFichero(const std::string& strFichero, std::int64_t lngLinea);
    // The count stored under a key AnadeFichero gave; a key not in the set throws vl::Error(5).
    std::int64_t NumeroLineas(const std::string& clave) const;
    // Removes the entry of a key AnadeFichero gave; a key not in the set throws vl::Error(5).
    void EliminaFichero(const std::string& clave);
    std::size_t Cuenta() const { return coleccion_.size(); }

    // The key of a path as it resolves now: canonical when it can be resolved, else made
    // absolute and normal.
    static std::string Clave(const std::string& ruta);

  private:
    std::map<std::string, std::int64_t> coleccion_;
};

}  // namespace vl
