#pragma once
// The set of trace files behind the trace-file list: each file once, with its line count.
// A file is known by its canonical path, compared letter for letter: two names of one file
// (a link, "./", "..") are one entry, while two files whose names differ only in case are two,
// as they are on this file system.
#include <cstdint>
#include <map>
#include <string>

namespace vl {

class Conjunto {
  public:
    // Stores the count under the file; true (and nothing changed) when the file is already in.
    bool AnadeFichero(const std::string& strFichero, std::int64_t lngLinea);
    // The count stored for the file; a file not in the set throws vl::Error(5).
    std::int64_t NumeroLineas(const std::string& strNombre) const;
    // Removes the file; a file not in the set throws vl::Error(5).
    void EliminaFichero(const std::string& strNombre);
    std::size_t Cuenta() const { return coleccion_.size(); }

    // The key of a path: canonical when it can be resolved, else made absolute and normal.
    static std::string Clave(const std::string& ruta);

  private:
    std::map<std::string, std::int64_t> coleccion_;
};

}  // namespace vl
