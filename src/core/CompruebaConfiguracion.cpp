/*
 * Checks one configuration against what the levels can simulate and gathers a Spanish sentence for
 * each problem instead of stopping at the first. The record-wide values come first; they decide
 * which cache indexes are built, and a loop then takes those caches one by one. Within a cache the
 * order matters: bus, placement, replacement and block size stand alone, while ways and subblock
 * are compared with a line size that exists only once word and block size are valid. Nothing is
 * kept between calls.
 */
#include "core/CompruebaConfiguracion.h"

#include <cstdint>

#include "levels/Politicas.h"

namespace vl {

namespace {

// The test v > 0 comes first because 0 & -1 is also 0 and would pass. For 8, 8 & 7 is 0; for 6, 6
// & 5 is 4, so it fails.
bool EsPotenciaDeDos(std::int64_t v) { return v > 0 && (v & (v - 1)) == 0; }

// The bus through which cache k is reached: 0 processor to L1, 1 L1 to L2, 2 L2 to L3.
int BusDe(int k) { return k <= 1 ? 0 : k - 1; }

const char* NombreBus(int b) {
    switch (b) {
        case 0:
            return "del procesador a L1";
        case 1:
            return "de L1 a L2";
        default:
            return "de L2 a L3";
    }
}

std::string N(std::int64_t v) { return std::to_string(v); }

}  // namespace

// Only index 0 depends on tipoC: with any code but 0 it is the data half, so its name must tell it
// from index 1.
std::string NombreCacheConf(int k, std::uint8_t tipoC) {
    switch (k) {
        case 0:
            return tipoC == 0 ? "L1" : "L1 de datos";
        case 1:
            return "L1 de instrucciones";
        case 2:
            return "L2";
        default:
            return "L3";
    }
}

std::vector<std::string> CompruebaConfiguracion(const Configuracion& c) {
    std::vector<std::string> p;

    const int niveles = c.NumNiveles();
    if (niveles < 1 || niveles > 3)
        p.push_back("El número de niveles no es válido: " + N(niveles) + ".");

    const int bitsPal = c.BitsPal();
    const bool palabraValida = bitsPal == 8 || bitsPal == 16 || bitsPal == 32 || bitsPal == 64;
    if (!palabraValida) p.push_back("El tamaño de palabra no es válido: " + N(bitsPal) + " bits.");

    // Any first-level code but 0 builds the instruction half too.
    std::vector<int> caches{0};
    if (c.TipoC() != 0) caches.push_back(1);
    // A level count out of range, such as 5, adds neither L2 nor L3, so only the first level is
    // checked further.
    if (niveles >= 2 && niveles <= 3) caches.push_back(2);
    if (niveles == 3) caches.push_back(3);

    // Both halves of a split L1 map to bus 0; the flag keeps a bad width from being reported
    // twice.
    bool busVisto[3] = {false, false, false};
    for (int k : caches) {
        const int b = BusDe(k);
        if (!busVisto[b]) {
            busVisto[b] = true;
            const int ancho = c.Ancho(b);
            if (ancho < 8 || ancho % 8 != 0)
                p.push_back(std::string("El bus ") + NombreBus(b) +
                            " tiene un ancho no válido: " + N(ancho) + " bits.");
        }

        const std::string cache = "La caché " + NombreCacheConf(k, c.TipoC());
        const std::uint8_t modo = c.ModoU(k);
        const Ubicacion ubicacion = UbicacionDe(modo);
        if (ubicacion == Ubicacion::Ninguna)
            p.push_back(cache + " tiene una ubicación no válida: " + N(modo) + ".");
        // Only the three codes of Reemplazo are valid, though every other one would run as random.
        if ((ubicacion == Ubicacion::PorVias || ubicacion == Ubicacion::TotAsociativa) &&
            c.Algoritmo(k) > 2)
            p.push_back(cache + " tiene un algoritmo de reemplazo no válido: " + N(c.Algoritmo(k)) +
                        ".");

        const int numPal = c.NumPal(k);
        const bool bloqueValido = EsPotenciaDeDos(numPal) && numPal <= 8;
        if (!bloqueValido)
            p.push_back(cache + " tiene un tamaño de bloque no válido: " + N(numPal) +
                        " palabras.");

        // The sizes below need a valid line.
        if (!palabraValida || !bloqueValido) {
            // With no line size to compare against, only the power-of-two rule can be tested here;
            // 0 passes.
            const int sub = c.TamSub(k);
            if (sub != 0 && !EsPotenciaDeDos(sub))
                p.push_back(cache + " tiene un tamaño de subbloque no válido: " + N(sub) +
                            " bytes.");
            continue;
        }
        const std::int64_t linea = std::int64_t{bitsPal} / 8 * numPal;
        // A size that is not a power of two works as 1 KB (sizes beyond 16 bits fail later).
        const std::int64_t tamK = EsPotenciaDeDos(c.Tam(k)) ? c.Tam(k) : 1;
        // In 64 bits the product cannot overflow: the largest 32-bit power of two, 2^30 KB, gives
        // 2^40 bytes.
        const std::int64_t bytes = tamK * 1024;
        if (linea > bytes) {
            p.push_back(cache + " tiene líneas mayores que la caché: líneas de " + N(linea) +
                        " bytes en " + N(tamK) + " KB.");
            continue;
        }
        // With 32-bit words and 4 words per block a line is 16 bytes, so 8 KB hold 512 lines. As
        // many ways as lines is still accepted.
        const std::int64_t lineas = bytes / linea;
        if (ubicacion == Ubicacion::PorVias) {
            const int vias = c.NumVias(k);
            if (!EsPotenciaDeDos(vias))
                p.push_back(cache + " tiene un número de vías no válido: " + N(vias) + ".");
            else if (vias > lineas)
                p.push_back(cache + " tiene más vías que líneas: " + N(vias) + " vías para " +
                            N(lineas) + " líneas.");
        }
        const int sub = c.TamSub(k);
        // A subblock as large as the line passes: with 16-byte lines, 16 is accepted and 32
        // refused.
        if (sub != 0 && !EsPotenciaDeDos(sub))
            p.push_back(cache + " tiene un tamaño de subbloque no válido: " + N(sub) + " bytes.");
        else if (sub > linea)
            p.push_back(cache + " tiene subbloques mayores que la línea: " + N(sub) +
                        " bytes en líneas de " + N(linea) + " bytes.");
    }
    return p;
}

}  // namespace vl
