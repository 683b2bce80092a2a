#pragma once
// Reads DIN traces (label digit, address; every access is a 4-byte word) and writes X-DIN
// and Visual Caché.
#include "traces/Traza.h"

namespace vl {

class Din final : public Traza {
  public:
    std::optional<LineasTraza> ConvierteAXDIN(const LineasTraza& lstLista) override;
    std::optional<LineasTraza> ConvierteAVCache(const LineasTraza& lstLista) override;
    std::optional<LineasTraza> ConvierteADIN(const LineasTraza&) override { return std::nullopt; }

    void ConvierteAXDINArchivo(const std::string& strNombreIN,
                               const std::string& strNombreOUT) override;
    void ConvierteAVCacheArchivo(const std::string& strNombreIN,
                                 const std::string& strNombreOUT) override;
    void ConvierteADINArchivo(const std::string&, const std::string&) override {}
};

}  // namespace vl
