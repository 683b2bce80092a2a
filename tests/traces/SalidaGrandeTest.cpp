// A conversion in memory whose output is too long to hold (a few Visual Caché accesses of large
// sizes give millions of DIN words): it is counted before a line of it is made, and goes to the
// file the host names, or is not made at all.
#include <gtest/gtest.h>

#include <cstdint>

#include "Apoyo.h"

namespace vl::prueba {
namespace {

using S = Sintaxis;

constexpr std::uint64_t kMaximo = Traza::kLineasEnMemoria;
const std::vector<std::string> kHecho{"Traducción completada."};

// Notes the heap in use when the file is asked for: by then the whole input has been read.
class AnfitrionQueMide : public AnfitrionGuion {
  public:
    std::string ArchivoDeSalida(std::uint64_t lineas) override {
        alPedir = MemoriaEnUso();
        return AnfitrionGuion::ArchivoDeSalida(lineas);
    }
    std::size_t alPedir = 0;
};

// 40 KB of accesses of the largest size: every line half a billion DIN words. No file named,
// nothing is converted, and nothing but the input was held to learn it.
TEST(SalidaGrande, SeCuentaAntesDeHacerseYSinArchivoNoSeTraduce) {
    const std::string linea = "L 0x1000 D 2147483647";
    const LineasTraza entrada(40000 / (linea.size() + 2), linea);
    AnfitrionQueMide h;
    auto t = Convertidor(S::VCache);
    t->Padre(&h);
    const std::size_t antes = MemoriaEnUso();
    EXPECT_EQ(t->ConvierteADIN(entrada), std::nullopt);
    EXPECT_EQ(h.pedidos, std::vector<std::uint64_t>{entrada.size() * 536870912u});
    EXPECT_LT(h.alPedir - antes, 64u << 10);
    EXPECT_TRUE(h.mensajes.mostrados.empty());
    EXPECT_EQ(h.pasos, 0) << "no line translated";
}

// Up to the bound the lines are returned; one more, and they are written to the file named,
// as the conversion from file to file writes them.
TEST(SalidaGrande, HastaElLimiteEnMemoriaYMasEnElArchivoNombrado) {
    const std::string todas = "L 0x00000000 D " + std::to_string(4 * kMaximo);
    {
        AnfitrionGuion h;
        auto t = Convertidor(S::VCache);
        t->Padre(&h);
        const auto r = t->ConvierteADIN({todas});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->size(), kMaximo);
        EXPECT_EQ(r->back(), "0 00F423FC");
        EXPECT_TRUE(h.pedidos.empty());
        EXPECT_EQ(h.mensajes.Textos(), kHecho);
    }

    const LineasTraza entrada = {todas, "", "W 0xFFFFFFFC D 1"};
    CarpetaTemporal dir;
    EscribeBytes(dir.Ruta("in.txt"), ConCRLF(entrada));
    AnfitrionGuion porArchivo;
    auto a = Convertidor(S::VCache);
    a->Padre(&porArchivo);
    a->ConvierteADINArchivo(dir.Ruta("in.txt"), dir.Ruta("esperada.txt"));
    ASSERT_EQ(porArchivo.mensajes.Textos(), kHecho);

    for (const std::string& nombre : {std::string(), dir.Ruta("out.txt")}) {
        SCOPED_TRACE(nombre);
        AnfitrionGuion h;
        h.archivoDeSalida = nombre;
        auto t = Convertidor(S::VCache);
        t->Padre(&h);
        const auto r = t->ConvierteADIN(entrada);
        EXPECT_EQ(h.pedidos, std::vector<std::uint64_t>{kMaximo + 1});
        if (nombre.empty()) {
            EXPECT_EQ(r, std::nullopt);
            EXPECT_TRUE(h.mensajes.mostrados.empty());
            EXPECT_EQ(dir.Contenido(), (std::vector<std::string>{"esperada.txt", "in.txt"}));
        } else {
            EXPECT_EQ(r, LineasTraza{}) << "the lines are in the file only";
            EXPECT_EQ(h.mensajes.Textos(), kHecho);
            EXPECT_EQ(h.pasos, 3);
            EXPECT_EQ(LeeBytes(nombre), LeeBytes(dir.Ruta("esperada.txt")));
            EXPECT_EQ(dir.Contenido(),
                      (std::vector<std::string>{"esperada.txt", "in.txt", "out.txt"}));
        }
    }
}

// A conversion that stops at a format error asks for no file and makes no word of the
// accesses before it, however many they are.
TEST(SalidaGrande, UnErrorDeFormatoNoPideArchivo) {
    AnfitrionGuion h;
    h.archivoDeSalida = "/nowhere/out.txt";
    auto t = Convertidor(S::VCache);
    t->Padre(&h);
    EXPECT_EQ(t->ConvierteADIN({"L 0x0 D 2147483647", "", "L 0x0 X 4"}), std::nullopt);
    EXPECT_TRUE(h.pedidos.empty());
    EXPECT_EQ(h.mensajes.Textos(),
              std::vector<std::string>{"Formato de traza incorrecto. Línea:3"});
    EXPECT_EQ(h.pasos, 3);
}

}  // namespace
}  // namespace vl::prueba
