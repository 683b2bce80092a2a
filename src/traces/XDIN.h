#pragma once
// Reads X-DIN traces (kind letter, address, size in hexadecimal) and writes DIN and Visual
// Caché.
#include "traces/Traza.h"

namespace vl {

class XDIN final : public Traza {
  public:
    std::optional<LineasTraza> ConvierteADIN(const LineasTraza& lstLista) override;
    std::optional<LineasTraza> ConvierteAVCache(const LineasTraza& lstLista) override;
    std::optional<LineasTraza> ConvierteAXDIN(const LineasTraza&) override { return std::nullopt; }

    void ConvierteADINArchivo(const std::string& strNombreIN,
                              const std::string& strNombreOUT) override;
    void ConvierteAVCacheArchivo(const std::string& strNombreIN,
                                 const std::string& strNombreOUT) override;
    void ConvierteAXDINArchivo(const std::string&, const std::string&) override {}
};

}  // namespace vl
