#pragma once
// Text files as Vireluma reads and writes them: bytes, one character per byte (Latin-1 when
// shown), lines ended by CR LF, LF or CR alike (a last line without an end counts), written
// with CR LF. Failures throw vl::Error with the file system's number (53 not found, 70
// permission denied, 76 path not found, 75 path/file access error, 61 disk full ...).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// Streaming line reader: memory does not grow with the file (only with its longest line).
class LectorLineas {
public:
    // The file is read in blocks of this size.
    static constexpr std::size_t kBloque = 256 * 1024;

    explicit LectorLineas(const std::string& ruta);  // throws vl::Error
    ~LectorLineas();
    LectorLineas(const LectorLineas&) = delete;
    LectorLineas& operator=(const LectorLineas&) = delete;
    // Next line without its end into `linea` (reused, no allocation once warm). false at the end.
    bool Siguiente(std::string& linea);
    // The same, without a copy: `linea` views the reader's block and stays valid until the next
    // call on this reader.
    bool Siguiente(std::string_view& linea);
    // Bytes of the file taken so far: every line handed out with its end.
    std::uint64_t BytesLeidos() const { return base_ + pos_; }

private:
    std::FILE* f_ = nullptr;
    std::vector<char> buf_;          // the block, with room for a line end mark after it
    std::size_t pos_ = 0, fin_ = 0;  // the bytes not yet handed out are [pos_, fin_)
    std::uint64_t base_ = 0;         // bytes of the file before buf_[0]
    bool eof_ = false;
    void rellena();
};

std::vector<std::string> LeeLineas(const std::string& ruta);  // whole file, throws vl::Error

// Atomic save: writes to a temporary file beside the target's real path (through symbolic
// links), and renames it over the target only on Confirma(); the old file's permissions are
// kept. Destroyed without Confirma(), it removes the temporary file and the target stays as it
// was. Where no temporary file can be made in that folder, it writes in place.
class EscritorAtomico {
public:
    explicit EscritorAtomico(const std::string& ruta);  // throws vl::Error
    ~EscritorAtomico();
    EscritorAtomico(const EscritorAtomico&) = delete;
    EscritorAtomico& operator=(const EscritorAtomico&) = delete;
    void Linea(std::string_view texto);  // texto + CR LF; throws vl::Error
    void Escribe(std::string_view bytes);
    void Confirma();  // flush, close, rename; throws vl::Error

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Writes all lines (each + CR LF) atomically; throws vl::Error.
void GuardaLineas(const std::string& ruta, const std::vector<std::string>& lineas);

// File size in bytes; throws vl::Error when it does not exist.
std::uint64_t TamanoArchivo(const std::string& ruta);
// True when both paths name the same existing file (also through links).
bool MismoArchivo(const std::string& a, const std::string& b);

}  // namespace vl
