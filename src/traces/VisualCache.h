#pragma once
// Reads Visual Caché traces (operation L or W, "0x" and address, kind I or D, size in
// decimal) and writes X-DIN and DIN.
#include "traces/Traza.h"

namespace vl {

class VisualCache final : public Traza {
  public:
    std::optional<LineasTraza> ConvierteAXDIN(const LineasTraza& lstLista) override;
    std::optional<LineasTraza> ConvierteADIN(const LineasTraza& lstLista) override;
    std::optional<LineasTraza> ConvierteAVCache(const LineasTraza&) override {
        return std::nullopt;
    }

    void ConvierteAXDINArchivo(const std::string& strNombreIN,
                               const std::string& strNombreOUT) override;
    void ConvierteADINArchivo(const std::string& strNombreIN,
                              const std::string& strNombreOUT) override;
    void ConvierteAVCacheArchivo(const std::string&, const std::string&) override {}
};

}  // namespace vl
