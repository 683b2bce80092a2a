// A trace file with a line longer than any real trace line (a disk image, a binary file picked
// by mistake): the run stops at that line as at any invalid one, without reading on.
#include <gtest/gtest.h>

#include <filesystem>

#include "DoblesCache.h"
#include "core/LeeInstruccion.h"
#include "platform/ArchivoTexto.h"

namespace vl::prueba {
namespace {

constexpr const char* kInvalida =
    "Formato de instrucción no valido. Corrija el código de la instrucción en la posición: ";

// The line padded with blanks to n bytes: trimmed, it would run.
std::string Rellena(std::string l, std::size_t n) {
    l.resize(n, ' ');
    return l;
}

TEST(LineasLargas, UnaLineaDeTrazaDemasiadoLargaEsNoValidaEnSuPosicion) {
    const std::size_t maxima = LectorLineas::kLineaMaxima;
    struct Caso {
        const char* nombre;
        Formato formato;
        std::string valida;
        std::size_t larga;  // the length of line 2
        int posicion;       // 0: the run completes
    };
    const Caso casos[] = {
        {"X-DIN en el limite", Formato::XDIN, "R 1000 4", maxima, 0},
        {"X-DIN", Formato::XDIN, "R 1000 4", maxima + 1, 2},
        {"DIN", Formato::DIN, "0 1000", maxima + 1, 2},
        {"Visual Cache", Formato::VisualCache, "L 0x1000 D 4", maxima + 1, 2},
        {"comentario", Formato::XDIN, "\xFF", maxima + 1, 2},  // skipped only when short
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        BancoCache b;
        ArchivoTemporal f({c.valida, Rellena(c.valida, c.larga), c.valida});
        auto d = b.Driver(Configuracion{});
        d->setFormato(static_cast<std::uint8_t>(c.formato));
        if (c.posicion == 0) {
            EXPECT_EQ(d->DorvalaArchivo(f.Ruta(), 3), FinDorvalacion::Completada);
            EXPECT_TRUE(b.mensajes.mostrados.empty());
            continue;
        }
        EXPECT_EQ(d->DorvalaArchivo(f.Ruta(), 3), FinDorvalacion::LineaNoValida);
        ASSERT_EQ(b.mensajes.mostrados.size(), 1u);
        EXPECT_EQ(b.mensajes.mostrados[0].texto, kInvalida + std::to_string(c.posicion));
        EXPECT_TRUE(b.anfitrion.resultados.empty());
    }
}

// A file of one line of 100 MB: invalid at line 1.
TEST(LineasLargas, UnArchivoDeUnaSolaLineaEnormeFallaEnSuPrimeraLinea) {
    BancoCache b;
    ArchivoTemporal f({});
    std::filesystem::resize_file(f.Ruta(), 100u << 20);  // sparse: no disk is written
    auto d = b.Driver(Configuracion{});
    EXPECT_EQ(d->DorvalaArchivo(f.Ruta(), 1), FinDorvalacion::LineaNoValida);
    ASSERT_EQ(b.mensajes.mostrados.size(), 1u);
    EXPECT_EQ(b.mensajes.mostrados[0].texto, kInvalida + std::string("1"));
}

}  // namespace
}  // namespace vl::prueba
