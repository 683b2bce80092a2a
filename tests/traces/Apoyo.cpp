/*
 * Lets a test name a conversion as a pair of syntax values: one function builds the translator for
 * the source syntax, and two more call its method for the target, on a list or from file to file.
 * The byte helpers open files in binary, so the line ends a test writes or checks pass through
 * unchanged. The heap figure comes from the sanitizer's runtime or from the C library, depending
 * on the build.
 */
#include "Apoyo.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "traces/Din.h"
#include "traces/VisualCache.h"
#include "traces/XDIN.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (its header does not ship with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace vl::prueba {

const char* Nombre(Sintaxis s) {
    switch (s) {
        case Sintaxis::XDIN:
            return "XDIN";
        case Sintaxis::Din:
            return "DIN";
        default:
            return "VCache";
    }
}

std::unique_ptr<Traza> Convertidor(Sintaxis origen) {
    switch (origen) {
        case Sintaxis::XDIN:
            return std::make_unique<XDIN>();
        case Sintaxis::Din:
            return std::make_unique<Din>();
        default:
            return std::make_unique<VisualCache>();
    }
}

std::optional<LineasTraza> EnMemoria(Traza& t, Sintaxis destino, const LineasTraza& lineas) {
    switch (destino) {
        case Sintaxis::XDIN:
            return t.ConvierteAXDIN(lineas);
        case Sintaxis::Din:
            return t.ConvierteADIN(lineas);
        default:
            return t.ConvierteAVCache(lineas);
    }
}

void EnArchivo(Traza& t, Sintaxis destino, const std::string& entrada, const std::string& salida) {
    switch (destino) {
        case Sintaxis::XDIN:
            return t.ConvierteAXDINArchivo(entrada, salida);
        case Sintaxis::Din:
            return t.ConvierteADINArchivo(entrada, salida);
        default:
            return t.ConvierteAVCacheArchivo(entrada, salida);
    }
}

void EscribeBytes(const std::string& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << bytes;
}

std::string LeeBytes(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    // An empty file puts nothing into the stream, and neither does one that could not be opened:
    // both give an empty string, so a test that must tell them apart checks that the file exists.
    s << f.rdbuf();
    return s.str();
}

std::string ConCRLF(const LineasTraza& lineas) {
    std::string r;
    for (auto& l : lineas) r += l + "\r\n";
    return r;
}

std::size_t MemoriaEnUso() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // Large blocks are mapped outside the heap arenas and counted only in hblkhd; without that
    // term, a big buffer would not show in the sum.
    auto m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

}  // namespace vl::prueba
