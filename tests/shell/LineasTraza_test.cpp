/*
 * Checks the helpers that turn trace lines and file paths into list text, the line counter, and
 * the mapping from an entry index to a trace format. They are called directly with tables of
 * inputs and expected results; only the counter touches the disk, through a temporary folder.
 */
#include "shell/LineasTraza.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Error.h"

namespace vl {
namespace {

// An entry is 6 + 3 + 15 = 24 characters: the number right-aligned in six, three spaces, then the
// line cut or padded to fifteen. A longer number keeps its last six digits, so 1234567 shows as
// 234567.
TEST(ElementoTraza, TieneVeinticuatroCaracteresConNumeroYPrimerosQuince) {
    struct Caso {
        std::int64_t n;
        std::string linea, esperado;
    } casos[] = {
        {1, "R 0x1A2B 4", "     1   R 0x1A2B 4     "},
        {7, "", "     7                  "},
        {12, "W 00001234 0004 extra", "    12   W 00001234 0004"},
        {999999, "I 10", "999999   I 10           "},
        {1234567, "I 10", "234567   I 10           "},
        {3,
         std::string("\xFF"
                     "abc",
                     4),
         "     3   \xFF"
         "abc           "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        EXPECT_EQ(ElementoTraza(c.n, c.linea), c.esperado);
        EXPECT_EQ(ElementoTraza(c.n, c.linea).size(), 24u);
    }
}

TEST(TextoMostrado, CortaPorCincuentaYMuestraSesenta) {
    const std::string p50(50, 'a'), p51(51, 'b'), p60(60, 'c');
    const std::string p70 = std::string(10, 'x') + std::string(60, 'y');
    EXPECT_EQ(TextoMostrado(p50), p50);
    EXPECT_EQ(TextoMostrado(p51), "... " + p51);
    EXPECT_EQ(TextoMostrado(p60), "... " + p60);
    EXPECT_EQ(TextoMostrado(p70), "... " + std::string(60, 'y'));
    // Characters, not bytes: 50 "ñ" are 100 bytes and still shown whole.
    std::string enes;
    for (int i = 0; i < 50; ++i) enes += "ñ";
    EXPECT_EQ(TextoMostrado(enes), enes);
    std::string mixto = "/" + enes + std::string(20, 'z');  // 71 characters
    // Of 71 characters the last 60 stay, so 11 go: the one-byte slash and ten two-byte "ñ", 21
    // bytes in all.
    EXPECT_EQ(TextoMostrado(mixto), "... " + mixto.substr(1 + 10 * 2));
}

TEST(CuentaLineas, CuentaUltimaLineaSinFinYFallaSinArchivo) {
    const auto dir = std::filesystem::temp_directory_path() / "vl_cuenta_lineas";
    std::filesystem::create_directories(dir);
    struct Caso {
        std::string contenido;
        // Each line feed ends a line and an unterminated rest adds one: two line feeds and a final
        // "b" give 3.
        std::int64_t lineas;
    } casos[] = {{"", 0}, {"a", 1}, {"a\r\nb\r\n", 2}, {"a\r\n\r\nb", 3}, {"\n\n", 2}};
    for (const auto& c : casos) {
        const auto f = dir / "t.txt";
        // Binary mode keeps the bytes as written. The temporary stream closes at the end of the
        // statement, so the content can be read back on the next line.
        std::ofstream(f, std::ios::binary) << c.contenido;
        EXPECT_EQ(CuentaLineas(f.string()), c.lineas) << c.contenido;
    }
    EXPECT_THROW(CuentaLineas((dir / "no-existe.txt").string()), Error);
    std::filesystem::remove_all(dir);
}

TEST(FormatoDeEntrada, EtchYPixieSeLeenComoXdin) {
    const Formato esperado[] = {Formato::XDIN, Formato::DIN, Formato::XDIN, Formato::VisualCache,
                                Formato::XDIN};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(FormatoDeEntrada(i), esperado[i]) << i;
}

}  // namespace
}  // namespace vl
