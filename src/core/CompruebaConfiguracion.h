#pragma once
// What a run refuses before it opens anything: the settings the levels cannot simulate. Only the
// caches the run builds are checked (L1, the instruction half when the first level is split, L2
// and L3 as far as the number of levels reaches). Settings with a defined fallback are not
// refused: a cache size that is not a power of two works as 1 KB, and a size too large for the
// level's 16-bit field fails while the chain is built with the overflow error.
#include <string>
#include <vector>

#include "core/Configuracion.h"

namespace vl {

// One readable sentence per problem, in the order the settings are checked; empty when the
// configuration can run.
std::vector<std::string> CompruebaConfiguracion(const Configuracion& conf);

// The name of cache k (configuration index) in those sentences: "L1", "L1 de datos",
// "L1 de instrucciones", "L2", "L3".
std::string NombreCacheConf(int k, std::uint8_t tipoC);

}  // namespace vl
