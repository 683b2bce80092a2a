#pragma once
// What the fuzz targets share: inputs as files that never touch the disk, exact-size copies of
// the input, a message box that answers from a fixed script, and a loud end on a broken rule.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Entorno.h"
#include "platform/Mensajes.h"

namespace vl::fuzz {

// Ends the run as a finding: libFuzzer keeps the input that got here.
[[noreturn]] inline void Falla(const char* regla) {
    std::fprintf(stderr, "regla rota: %s\n", regla);
    std::abort();
}
#define VL_FUZZ_EXIGE(cond)                    \
    do {                                       \
        if (!(cond)) ::vl::fuzz::Falla(#cond); \
    } while (0)

// A file in memory, reached by a path like any other: the readers open it by name.
class ArchivoMemoria {
  public:
    ArchivoMemoria() : fd_(memfd_create("vl-fuzz", 0)) {
        if (fd_ < 0) Falla("memfd_create");
        ruta_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~ArchivoMemoria() { close(fd_); }
    ArchivoMemoria(const ArchivoMemoria&) = delete;
    ArchivoMemoria& operator=(const ArchivoMemoria&) = delete;

    // Replaces the whole content.
    void Pon(std::string_view bytes) {
        if (ftruncate(fd_, 0) != 0) Falla("ftruncate");
        std::size_t hecho = 0;
        while (hecho < bytes.size()) {
            const ssize_t n =
                pwrite(fd_, bytes.data() + hecho, bytes.size() - hecho, static_cast<off_t>(hecho));
            if (n <= 0) Falla("pwrite");
            hecho += static_cast<std::size_t>(n);
        }
    }
    const std::string& Ruta() const { return ruta_; }

  private:
    int fd_;
    std::string ruta_;
};

// The bytes on a heap block of exactly their size: a read past the end is an ASan finding.
class CopiaExacta {
  public:
    explicit CopiaExacta(std::string_view s) : p_(new char[s.size()]), n_(s.size()) {
        if (n_ != 0) std::memcpy(p_.get(), s.data(), n_);
    }
    std::string_view Vista() const { return {p_.get(), n_}; }

  private:
    std::unique_ptr<char[]> p_;
    std::size_t n_;
};

// Message boxes that show nothing; a Yes/No box answers Yes when `si` says so.
class MensajesMudos : public Mensajes {
  public:
    Respuesta Muestra(const std::string&, Icono, Botones botones) override {
        if (botones == Botones::Aceptar) return Respuesta::Aceptar;
        return si ? Respuesta::Si : Respuesta::No;
    }
    bool si = false;
};

// A desktop where nothing happens.
class EntornoQuieto : public Entorno {
  public:
    void Cede() override {}
    void PunteroOcupado() override {}
    void PunteroNormal() override {}
    int AnchoPantallaTwips() const override { return 15 * 1920; }
    int AltoPantallaTwips() const override { return 15 * 1080; }
};

// The input cut at every `separador`: the pieces in order, the last one what follows the last
// separator.
inline std::vector<std::string_view> Trozos(std::string_view datos, std::string_view separador) {
    std::vector<std::string_view> r;
    for (;;) {
        const std::size_t p = datos.find(separador);
        if (p == std::string_view::npos) break;
        r.push_back(datos.substr(0, p));
        datos.remove_prefix(p + separador.size());
    }
    r.push_back(datos);
    return r;
}

// Lines ended by CR LF, LF or CR, as the text files of the program are read.
inline std::vector<std::string> Lineas(std::string_view datos) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < datos.size()) {
        std::size_t j = i;
        while (j < datos.size() && datos[j] != '\n' && datos[j] != '\r') ++j;
        r.emplace_back(datos.substr(i, j - i));
        if (j < datos.size() && datos[j] == '\r' && j + 1 < datos.size() && datos[j + 1] == '\n')
            ++j;
        i = j + 1;
    }
    return r;
}

}  // namespace vl::fuzz
