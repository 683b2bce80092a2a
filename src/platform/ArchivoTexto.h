#pragma once
// Text files as Vireluma reads and writes them: bytes, one character per byte (Latin-1 when
// shown), lines ended by CR LF, LF or CR alike (a last line without an end counts), written
// with CR LF. Failures throw vl::Error with the file system's number (53 not found, 70
// permission denied, 76 path not found, 75 path/file access error, 61 disk full ...).
#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vl {

// Streaming line reader: memory does not grow with the file, nor beyond the bound on a line.
namespace detalle {

// The CR and LF bytes among the 64 from p on, bit i for p[i].
inline std::uint64_t FinesDeLinea64(const char* p) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    std::uint64_t m = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const auto t = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
        m |= std::uint64_t{t} << (16 * i);
    }
    return m;
#else
    std::uint64_t m = 0;
    for (int i = 0; i < 64; ++i)
        if (p[i] == '\n' || p[i] == '\r') m |= std::uint64_t{1} << i;
    return m;
#endif
}

}  // namespace detalle

class LectorLineas {
  public:
    // The file is read in blocks of this size.
    static constexpr std::size_t kBloque = 256 * 1024;
    // No text Vireluma reads has lines this long: a longer one is a file picked by mistake (a
    // disk image, a binary file), and reading it whole would take memory without end.
    static constexpr std::size_t kLineaMaxima = 64 * 1024;
    // What the reader hands out in place of a line longer than its bound, at that line's
    // position: one control character, which no trace syntax, number or field accepts. The
    // rest of the long line is skipped, unread into memory, at the next call.
    static constexpr std::string_view kLineaLarga = "\x01";

    // Lines longer than `limite` bytes come out as kLineaLarga; throws vl::Error.
    explicit LectorLineas(const std::string& ruta, std::size_t limite = kLineaMaxima);
    ~LectorLineas();
    LectorLineas(const LectorLineas&) = delete;
    LectorLineas& operator=(const LectorLineas&) = delete;
    // Next line without its end into `linea` (reused, no allocation once warm). false at the end.
    bool Siguiente(std::string& linea);
    // The same, without a copy: `linea` views the reader's block and stays valid until the next
    // call on this reader. Inline: a run takes every trace line through it.
    bool Siguiente(std::string_view& linea) {
        // The line ends of the block are marked 64 bytes at a time and taken one by one here;
        // the rest (the block's last line, a new block) is left to SiguienteLento.
        for (;;) {
            while (marcas_ == 0)
                if (!MarcaTramo()) return SiguienteLento(linea);
            const std::size_t fin = tramo_ + static_cast<std::size_t>(std::countr_zero(marcas_));
            marcas_ &= marcas_ - 1;
            if (fin < pos_) continue;  // the LF of a CR LF already taken
            const char* b = buf_.data();
            std::size_t sig = fin + 1;
            if (b[fin] == '\r') {
                // A CR last in the block may be the first half of a CR LF.
                if (sig == fin_) {
                    if (!eof_) return SiguienteLento(linea);
                } else if (b[sig] == '\n') {
                    ++sig;
                }
            }
            linea = std::string_view(b + pos_, fin - pos_);
            pos_ = sig;
            return true;
        }
    }
    // Bytes of the file taken so far: every line handed out with its end.
    std::uint64_t BytesLeidos() const { return base_ + pos_; }
    // True once the file's last line has been handed out without a line end of its own (the
    // file ends inside it); nothing follows it.
    bool UltimaSinFin() const { return sinFin_; }

  private:
    std::FILE* f_ = nullptr;
    std::vector<char> buf_;          // the block, with room for a line end mark after it
    std::size_t pos_ = 0, fin_ = 0;  // the bytes not yet handed out are [pos_, fin_)
    std::uint64_t base_ = 0;         // bytes of the file before buf_[0]
    std::size_t limite_;             // the longest line handed out
    bool eof_ = false;
    bool saltando_ = false;  // the line at pos_ was too long: its bytes are being skipped
    bool sinFin_ = false;    // the last line handed out ended with the file, not a line end
    // Line ends (CR or LF) of [tramo_, tramo_ + 64) not yet taken, bit i for buf_[tramo_ + i];
    // the next 64 bytes to mark start at proximo_.
    std::uint64_t marcas_ = 0;
    std::size_t tramo_ = 0, proximo_ = 0;
    // The bytes from marcable_ on are not marked: fin_, or 0 under a bound below 128 bytes
    // (every line is then measured by SiguienteLento).
    std::size_t marcable_ = 0;
    // Marks the next 64 bytes of the block; false when it has no more bytes to mark, or when a
    // line ending in the next 64 could be longer than the bound (SiguienteLento measures it).
    // Only 64 bytes without a line end are looked at so: a line longer than 128 bytes spans
    // them, and the last such span before its end comes within 64 bytes of the bound.
    bool MarcaTramo() {
        if (proximo_ >= marcable_) return false;
        tramo_ = proximo_;
        proximo_ += 64;
        std::uint64_t m = detalle::FinesDeLinea64(buf_.data() + tramo_);
        if (fin_ - tramo_ < 64) m &= (std::uint64_t{1} << (fin_ - tramo_)) - 1;
        marcas_ = m;
        return m != 0 || proximo_ + 64 <= pos_ + limite_;
    }
    bool SiguienteLento(std::string_view& linea);
    bool BuscaLinea(std::string_view& linea);
    void rellena();
};

// The whole file, its lines bound as LectorLineas bounds them; throws vl::Error.
std::vector<std::string> LeeLineas(const std::string& ruta,
                                   std::size_t limite = LectorLineas::kLineaMaxima);

// Atomic save: writes to a temporary file beside the target's real path (through symbolic
// links), and renames it over the target only on Confirma(); the old file's permissions are
// kept. Destroyed without Confirma(), it removes the temporary file and the target stays as it
// was. Where no temporary file can be made in that folder, nothing is written (the error of the
// attempt is thrown); only a device or a pipe is written in place. The temporary has no name
// in the folder until it is whole, so a killed save leaves nothing; what a killed one could
// leave (on a file system without unnamed files, or killed between naming and renaming) the
// next save into that folder removes. The temporary is locked while it exists, and only one
// whose lock can be taken is removed so: a live save that looks gone from here (in another PID
// namespace, on another machine of the same name) keeps its own.
class EscritorAtomico {
  public:
    explicit EscritorAtomico(const std::string& ruta);  // throws vl::Error
    ~EscritorAtomico();
    EscritorAtomico(const EscritorAtomico&) = delete;
    EscritorAtomico& operator=(const EscritorAtomico&) = delete;
    void Linea(std::string_view texto);  // texto + CR LF; throws vl::Error
    void Escribe(std::string_view bytes);
    void Confirma();  // flush, close, rename; throws vl::Error
    // The bytes the disk of the temporary file has free for a user without privileges, so that
    // a large output is measured before a byte of it is written. Nothing for a device or a pipe
    // written in place, or a file system that cannot be asked (the writing then finds out).
    std::optional<std::uint64_t> EspacioLibre() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

namespace detalle {
// Makes this process's saves name their temporary file all along, as on a file system without
// unnamed files (the tests reach that way so).
void TemporalesConNombre(bool si);
// Makes EscritorAtomico::EspacioLibre answer from `f`, given the target's real path, instead of
// the file system (the tests give a disk of any size so); an empty function restores the file
// system's answer.
void FijaEspacioLibre(std::function<std::optional<std::uint64_t>(const std::string&)> f);
}  // namespace detalle

// Writes all lines (each + CR LF) atomically; throws vl::Error.
void GuardaLineas(const std::string& ruta, const std::vector<std::string>& lineas);

// File size in bytes; throws vl::Error when it does not exist.
std::uint64_t TamanoArchivo(const std::string& ruta);
// True when both paths name the same existing file (also through links).
bool MismoArchivo(const std::string& a, const std::string& b);

}  // namespace vl
