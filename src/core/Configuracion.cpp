#include "core/Configuracion.h"

#include <cstdint>
#include <limits>

#include "platform/ArchivoTexto.h"
#include "platform/Numeros.h"

namespace vl {

namespace {

constexpr int LineasArchivo = 44;
// A line holds one number, written " 32 ": a line this long is no configuration, and it fails
// as soon as it is read, like any other text that is no number (a 1 GB file is never held).
constexpr std::size_t LineaMaxima = 1024;

// How each line of the file reads: into a Byte, a 16-bit or a 32-bit integer. NumPal and
// NumVias are 16-bit fields read as Bytes, so a file sets them only to 0..255.
enum class Tipo { Byte, Entero16, Entero32 };

std::int64_t Lee(std::string_view texto, Tipo t) {
    switch (t) {
        case Tipo::Byte:
            return ConvierteEntero(texto, 0, 255);
        case Tipo::Entero16:
            return ConvierteEntero(texto, INT16_MIN, INT16_MAX);
        case Tipo::Entero32:
            break;
    }
    return ConvierteEntero(texto, INT32_MIN, INT32_MAX);
}

// Stores line n (1-based) of a configuration file into c.
void PonLinea(Configuracion& c, int n, std::string_view texto) {
    auto byte = [&] { return static_cast<std::uint8_t>(Lee(texto, Tipo::Byte)); };
    if (n == 1) return c.setNumNiveles(byte());
    if (n == 2) return c.setTipoC(byte());
    if (n == 3) return c.setBitsPal(byte());
    if (n <= 6) return c.setAncho(n - 4, static_cast<std::int16_t>(Lee(texto, Tipo::Entero16)));
    if (n <= 10) return c.setTam(n - 7, static_cast<std::int32_t>(Lee(texto, Tipo::Entero32)));
    if (n <= 14) return c.setNumPal(n - 11, static_cast<std::int16_t>(byte()));
    if (n <= 18) return c.setNumVias(n - 15, static_cast<std::int16_t>(byte()));
    if (n <= 22) return c.setModoU(n - 19, byte());
    if (n <= 26) return c.setAlgoritmo(n - 23, byte());
    if (n <= 29) return c.setTipoU(n - 27, byte());
    if (n <= 32) return c.setUbicacionE(n - 30, byte());
    if (n <= 36) return c.setProfPreb(n - 33, byte());
    if (n <= 40) return c.setTipoPreb(n - 37, byte());
    if (n <= 44) return c.setTamSub(n - 41, byte());
}

}  // namespace

void Configuracion::CargaConfiguracion(const std::string& strFichero) {
    // Read into a copy, taken over only when the whole file read well: a file that fails half
    // way leaves the record as it was, never a mixture of two configurations.
    Configuracion nueva = *this;
    LectorLineas lector(strFichero, LineaMaxima);
    std::string linea;
    for (int n = 1; n <= LineasArchivo && lector.Siguiente(linea); ++n) PonLinea(nueva, n, linea);
    *this = nueva;
}

void Configuracion::GuardaConfiguracion(const std::string& strFichero) const {
    EscritorAtomico e(strFichero);
    auto linea = [&](std::int64_t v) { e.Linea(LineaEntero(v)); };
    linea(numNiveles_);
    linea(tipoC_);
    linea(bitsPal_);
    for (auto v : ancho_) linea(v);
    for (auto v : tam_) linea(v);
    for (auto v : numPal_) linea(v);
    for (auto v : numVias_) linea(v);
    for (auto v : modoU_) linea(v);
    for (auto v : algoritmo_) linea(v);
    for (auto v : tipoU_) linea(v);
    for (auto v : ubicacionE_) linea(v);
    for (auto v : profPreb_) linea(v);
    for (auto v : tipoPreb_) linea(v);
    for (auto v : tamSub_) linea(v);
    e.Confirma();
}

}  // namespace vl
