// The comparison tables of the three levels, joint and separate, over two or three fuzzed
// results files with every box ticked. The input holds the files one after another, cut by a
// line "@@@@" (see the corpus); its first byte says how many files the tables read. A build
// never throws, and the table it gives is a rectangle with one width and one alignment per
// column, in which every file is either a column headed by its path or left out with a message;
// a cell holds a control character only when a file holds one (a line longer than the reader
// takes, which it gives as one, never reaches a cell).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Apoyo.h"
#include "compare/EleccionCampos.h"
#include "compare/TablaComparativa.h"

namespace {

constexpr std::string_view kSeparador = "\n@@@@\n";

bool TieneControl(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        return (static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n') || c == 0x7F;
    });
}

void CompruebaForma(const vl::TablaComparativa& t, const std::vector<std::string>& rutas,
                    bool control) {
    VL_FUZZ_EXIGE(!t.celdas.empty());
    const std::size_t columnas = t.celdas[0].size();
    for (const auto& fila : t.celdas) VL_FUZZ_EXIGE(fila.size() == columnas);
    VL_FUZZ_EXIGE(t.anchos.size() == columnas);
    VL_FUZZ_EXIGE(t.alineaciones.size() == columnas);
    // Every file is either a column headed by its path or left out with a message.
    VL_FUZZ_EXIGE(columnas - 1 + t.avisos.size() == rutas.size() || t.error);
    if (t.error) return;
    for (std::size_t c = 1; c < columnas; ++c)
        VL_FUZZ_EXIGE(std::find(rutas.begin(), rutas.end(), t.celdas[0][c]) != rutas.end());
    if (!control)
        for (const auto& fila : t.celdas)
            for (const std::string& celda : fila) VL_FUZZ_EXIGE(!TieneControl(celda));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 1) return 0;
    static vl::fuzz::ArchivoMemoria archivos[3];
    const std::size_t cuantos = 2 + (datos[0] & 1);
    const std::vector<std::string_view> trozos =
        vl::fuzz::Trozos({reinterpret_cast<const char*>(datos) + 1, n - 1}, kSeparador);
    std::vector<std::string> rutas;
    bool control = false;
    for (std::size_t i = 0; i < cuantos; ++i) {
        const std::string_view trozo = i < trozos.size() ? trozos[i] : std::string_view();
        archivos[i].Pon(trozo);
        rutas.push_back(archivos[i].Ruta());
        control = control || TieneControl(trozo);
    }
    for (const bool juntas : {true, false}) {
        vl::EleccionCampos campos;
        campos.A.MarcaTodas(true);
        campos.C.MarcaTodas(true);
        campos.D.MarcaTodas(true);
        campos.optJuntas = juntas;
        for (const int nivel : {0, 2, 3}) {
            const vl::TablaComparativa t = vl::ConstruyeTabla(nivel, rutas, campos);
            CompruebaForma(t, rutas, control);
            (void)t.CompruebaArchivos(rutas.size());
        }
    }
    return 0;
}
