// The translator's six conversions in memory over the lines of the input. A conversion that
// ends well has taken one progress step per input line, and every line it wrote reads again in
// the syntax it was written in (converting it onward ends well too; see below for the one
// exception). The same conversion from file to file measures exactly what it writes: on a disk
// with one byte less free than those lines take it writes nothing, and on one with just as many
// it writes them.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Apoyo.h"
#include "platform/ArchivoTexto.h"
#include "traces/Din.h"
#include "traces/Traza.h"
#include "traces/VisualCache.h"
#include "traces/XDIN.h"

namespace {

// Answers the Misc question as told, and counts the steps and the notes that an output does not
// fit on its disk.
class AnfitrionGuion final : public vl::AnfitrionTraza {
  public:
    explicit AnfitrionGuion(bool si) : si_(si) {}
    void IncrementaBarra() override { ++pasos; }
    vl::Respuesta Muestra(const std::string& texto, vl::Icono, vl::Botones b) override {
        if (texto.rfind("La traza traducida ocuparía ", 0) == 0) ++noCabe;
        return b == vl::Botones::SiNo ? (si_ ? vl::Respuesta::Si : vl::Respuesta::No)
                                      : vl::Respuesta::Aceptar;
    }
    std::size_t pasos = 0;
    int noCabe = 0;

  private:
    bool si_;
};

enum Sintaxis { kXDIN, kDIN, kVCache };

std::unique_ptr<vl::Traza> Lector(Sintaxis s) {
    if (s == kXDIN) return std::make_unique<vl::XDIN>();
    if (s == kDIN) return std::make_unique<vl::Din>();
    return std::make_unique<vl::VisualCache>();
}

std::optional<vl::LineasTraza> Convierte(vl::Traza& t, Sintaxis a, const vl::LineasTraza& l) {
    if (a == kXDIN) return t.ConvierteAXDIN(l);
    if (a == kDIN) return t.ConvierteADIN(l);
    return t.ConvierteAVCache(l);
}

void ConvierteArchivo(vl::Traza& t, Sintaxis a, const std::string& de, const std::string& a_) {
    if (a == kXDIN) return t.ConvierteAXDINArchivo(de, a_);
    if (a == kDIN) return t.ConvierteADINArchivo(de, a_);
    return t.ConvierteAVCacheArchivo(de, a_);
}

// The outputs from file to file go to a folder in memory, made once and removed at the exit.
std::string& RutaCarpeta() {
    static std::string carpeta;
    return carpeta;
}
const std::string& Carpeta() {
    std::string& carpeta = RutaCarpeta();
    if (carpeta.empty()) {
        std::string p = "/dev/shm/vl-fuzz-XXXXXX";
        if (!mkdtemp(p.data())) vl::fuzz::Falla("mkdtemp");
        carpeta = p;
        std::atexit([] { rmdir(RutaCarpeta().c_str()); });
    }
    return carpeta;
}

// The conversion from `entrada` to `a`, from file to file on a disk with `libres` bytes free:
// the file written, or nothing; `noCabe` the times it said the output does not fit.
std::optional<std::string> EnDisco(Sintaxis de, Sintaxis a, bool si, const std::string& entrada,
                                   std::uint64_t libres, int& noCabe) {
    vl::detalle::FijaEspacioLibre(
        [libres](const std::string&) { return std::optional<std::uint64_t>(libres); });
    const std::string salida = Carpeta() + "/out.txt";
    AnfitrionGuion anfitrion(si);
    const auto lector = Lector(de);
    lector->Padre(&anfitrion);
    ConvierteArchivo(*lector, a, entrada, salida);
    vl::detalle::FijaEspacioLibre({});
    noCabe = anfitrion.noCabe;
    struct stat st {};
    if (stat(salida.c_str(), &st) != 0) return std::nullopt;
    std::string bytes;
    for (const std::string& l : vl::LeeLineas(salida)) bytes += l + "\r\n";
    std::remove(salida.c_str());
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 1) return 0;
    const bool si = (datos[0] & 1) != 0;  // the answer to the question about Misc accesses
    const std::string_view texto(reinterpret_cast<const char*>(datos) + 1, n - 1);
    const vl::LineasTraza lineas = vl::fuzz::Lineas(texto);
    vl::fuzz::ArchivoMemoria archivo;
    archivo.Pon(texto);
    for (const Sintaxis de : {kXDIN, kDIN, kVCache}) {
        for (const Sintaxis a : {kXDIN, kDIN, kVCache}) {
            if (de == a) continue;
            AnfitrionGuion anfitrion(si);
            const auto lector = Lector(de);
            lector->Padre(&anfitrion);
            const std::optional<vl::LineasTraza> r = Convierte(*lector, a, lineas);
            if (!r) continue;
            VL_FUZZ_EXIGE(anfitrion.pasos == lineas.size());

            // The count assumes every Misc access written: exact when the answer is Yes. A file
            // reader cuts lines longer than its bound, which a list keeps: not so long here.
            if (texto.size() < vl::LectorLineas::kLineaMaxima) {
                std::string escritas;
                for (const std::string& l : *r) escritas += l + "\r\n";
                int noCabe = 0;
                if (!escritas.empty()) {
                    VL_FUZZ_EXIGE(!EnDisco(de, a, si, archivo.Ruta(), escritas.size() - 1, noCabe));
                    VL_FUZZ_EXIGE(noCabe == 1);
                }
                if (si) {
                    VL_FUZZ_EXIGE(EnDisco(de, a, si, archivo.Ruta(), escritas.size(), noCabe) ==
                                  escritas);
                    VL_FUZZ_EXIGE(noCabe == 0);
                }
            }
            // A Visual Caché size above 255 is written to X-DIN whole, as a size the X-DIN
            // reader refuses: that pair is not taken onward.
            if (de == kVCache && a == kXDIN) continue;
            // Onward into the third syntax.
            const Sintaxis otra = static_cast<Sintaxis>(3 - de - a);
            AnfitrionGuion siguiente(si);
            const auto lector2 = Lector(a);
            lector2->Padre(&siguiente);
            VL_FUZZ_EXIGE(Convierte(*lector2, otra, *r).has_value());
        }
    }
    return 0;
}
