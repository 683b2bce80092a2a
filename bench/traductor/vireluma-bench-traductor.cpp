// vireluma-bench-traductor: one conversion of the translator from file to file, with a
// windowless host, exactly the path of a large file translated in the translator window, and
// its time.
//
//   vireluma-bench-traductor xdin|din|vcache xdin|din|vcache ENTRADA SALIDA
//
// Output: "lines: <N>" (the progress steps taken, one per input line) and "time: <S> s".
// Messages of the conversion go to stderr (the question about Misc accesses is answered Yes);
// a conversion that shows anything but its final message exits with 1, a wrong command line
// with 2.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "traces/Din.h"
#include "traces/VisualCache.h"
#include "traces/XDIN.h"

namespace {

class AnfitrionBench final : public vl::AnfitrionTraza {
  public:
    void IncrementaBarra() override { ++pasos; }
    vl::Respuesta Muestra(const std::string& texto, vl::Icono, vl::Botones b) override {
        if (texto != "Traducción completada.") {
            std::cerr << texto << '\n';
            fallida = true;
        }
        return b == vl::Botones::SiNo ? vl::Respuesta::Si : vl::Respuesta::Aceptar;
    }
    std::uint64_t pasos = 0;
    bool fallida = false;
};

int Sintaxis(std::string_view s) {
    if (s == "xdin") return 0;
    if (s == "din") return 1;
    if (s == "vcache") return 2;
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int de = argc == 5 ? Sintaxis(argv[1]) : -1, a = argc == 5 ? Sintaxis(argv[2]) : -1;
    if (de < 0 || a < 0 || de == a) {
        std::cerr << "uso: vireluma-bench-traductor xdin|din|vcache xdin|din|vcache ENTRADA "
                     "SALIDA\n";
        return 2;
    }
    std::unique_ptr<vl::Traza> t;
    if (de == 0)
        t = std::make_unique<vl::XDIN>();
    else if (de == 1)
        t = std::make_unique<vl::Din>();
    else
        t = std::make_unique<vl::VisualCache>();
    AnfitrionBench anfitrion;
    t->Padre(&anfitrion);

    const std::string entrada = argv[3], salida = argv[4];
    const auto t0 = std::chrono::steady_clock::now();
    if (a == 0)
        t->ConvierteAXDINArchivo(entrada, salida);
    else if (a == 1)
        t->ConvierteADINArchivo(entrada, salida);
    else
        t->ConvierteAVCacheArchivo(entrada, salida);
    const auto t1 = std::chrono::steady_clock::now();

    std::printf("lines: %llu\ntime: %.3f s\n", static_cast<unsigned long long>(anfitrion.pasos),
                std::chrono::duration<double>(t1 - t0).count());
    return anfitrion.fallida ? 1 : 0;
}
