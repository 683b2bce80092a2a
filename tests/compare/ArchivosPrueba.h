#pragma once
// Results files for the comparison tests, written by the results-file writer itself from levels
// whose settings and counts a test sets by hand, into a folder removed at the end of the test.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "levels/Nivel.h"
#include "levels/Niveles.h"
#include "support/CarpetaTemporal.h"

namespace vl::prueba {

// A level with fixed settings and counts: it never runs an access.
struct Cache {
    PropiedadesNivel p;
    Contadores c;
};

// The caches of a run under their configuration index (0 L1 unified or data, 1 L1
// instructions, 2 L2, 3 L3) and the driver's data.
struct Ejecucion {
    DatosCache datos;
    std::map<int, Cache> caches;
};

// A direct-mapped cache of `kb` KB, one word per block, CopyBack, Write Allocate, 32-bit bus.
Cache CacheSimple(int kb, int nivel);

// A test's folder of results files.
class CarpetaResultados : public CarpetaTemporal {
  public:
    // Open to every user: a test reads its files as an unprivileged user too.
    CarpetaResultados();
    // Writes the run's results file under `nombre` and returns its path.
    std::string Escribe(const std::string& nombre, const Ejecucion& e) const;
    // Writes the given lines (CR LF after each) under `nombre` and returns its path.
    std::string EscribeLineas(const std::string& nombre, const std::vector<std::string>& l) const;
};

// The lines of a file (without their ends).
std::vector<std::string> Lineas(const std::string& ruta);

}  // namespace vl::prueba
