// What only the conversions from file to file do: lines skipped by their first byte, line ends,
// the target kept intact on every failure, the output naming the input, and a trace too large
// to load translated in bounded memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "Apoyo.h"
#include "platform/ArchivoTexto.h"
#include "traces/XDIN.h"

namespace vl::prueba {
namespace {

using S = Sintaxis;

TEST(ConversionArchivo, LineasSaltadasYFinesDeLinea) {
    CarpetaTemporal dir;
    // A line starting with the byte 0xFF is skipped, so are empty and blank ones; all count
    // for the line numbers. CR LF, LF and CR all end a line, and so does the end of the file.
    EscribeBytes(dir.Ruta("in.txt"), "R 1 4\r\n\xFFR 9 4\r\n\r\n   \nR 2 4\rR 3 4");
    Conversion c(S::XDIN);
    EnArchivo(*c.t, S::Din, dir.Ruta("in.txt"), dir.Ruta("out.txt"));
    EXPECT_EQ(LeeBytes(dir.Ruta("out.txt")), "0 1\r\n0 2\r\n0 3\r\n");
    EXPECT_EQ(c.Textos(), std::vector<std::string>{"Traducción completada."});
    EXPECT_EQ(c.h.pasos, 6);

    EscribeBytes(dir.Ruta("in.txt"), "R 1 4\r\n\xFF\r\n\r\nR 2 4\r\nR 2\r\nR 3 4\r\n");
    Conversion d(S::XDIN);
    EnArchivo(*d.t, S::Din, dir.Ruta("in.txt"), dir.Ruta("otro.txt"));
    EXPECT_EQ(d.Textos(), std::vector<std::string>{"Formato de traza incorrecto. Línea:5"});
    EXPECT_FALSE(std::filesystem::exists(dir.Ruta("otro.txt")));

    // Only the file mode skips the 0xFF line: in a list it is an ordinary line.
    Conversion m(S::XDIN);
    EXPECT_EQ(m.t->ConvierteADIN({"R 1 4", "\xFFR 9 4"}), std::nullopt);
    EXPECT_EQ(m.Textos(), std::vector<std::string>{"Formato de traza incorrecto. Línea:2"});
}

TEST(ConversionArchivo, UnArchivoVacioDaUnArchivoVacio) {
    CarpetaTemporal dir;
    EscribeBytes(dir.Ruta("in.txt"), "");
    Conversion c(S::Din);
    EnArchivo(*c.t, S::VCache, dir.Ruta("in.txt"), dir.Ruta("out.txt"));
    EXPECT_EQ(LeeBytes(dir.Ruta("out.txt")), "");
    EXPECT_EQ(c.Textos(), std::vector<std::string>{"Traducción completada."});
}

TEST(ConversionArchivo, ElDestinoExistenteSeReemplazaSoloAlTerminar) {
    struct Caso {
        std::string entrada;
        std::string destinoDespues;  // "" stands for: the old content is kept
    } casos[] = {
        {"0 1\r\n1 2\r\n", "R 00000001 04\r\nW 00000002 04\r\n"},
        {"0 1\r\n1 2\r\n9 3\r\n", ""},
    };
    for (auto& caso : casos) {
        CarpetaTemporal dir;
        EscribeBytes(dir.Ruta("in.txt"), caso.entrada);
        EscribeBytes(dir.Ruta("out.txt"), "old contents\r\n");
        Conversion c(S::Din);
        EnArchivo(*c.t, S::XDIN, dir.Ruta("in.txt"), dir.Ruta("out.txt"));
        EXPECT_EQ(LeeBytes(dir.Ruta("out.txt")),
                  caso.destinoDespues.empty() ? "old contents\r\n" : caso.destinoDespues);
        EXPECT_EQ(dir.Contenido(), (std::vector<std::string>{"in.txt", "out.txt"}));
    }
}

TEST(ConversionArchivo, FallosQueNoSonDeFormato) {
    CarpetaTemporal dir;
    const std::string entrada = dir.Ruta("in.txt"), contenido = "R 1 4\r\nR 2 4\r\n";
    EscribeBytes(entrada, contenido);
    ASSERT_EQ(::symlink(entrada.c_str(), dir.Ruta("enlace.txt").c_str()), 0);
    ASSERT_EQ(::link(entrada.c_str(), dir.Ruta("duro.txt").c_str()), 0);
    struct Caso {
        std::string in, out;
        int numero;
    } casos[] = {
        {entrada, entrada, err::ArchivoYaAbierto},
        {entrada, dir.Ruta("enlace.txt"), err::ArchivoYaAbierto},
        {entrada, dir.Ruta("duro.txt"), err::ArchivoYaAbierto},
        {dir.Ruta("falta.txt"), dir.Ruta("out.txt"), err::ArchivoNoEncontrado},
    };
    for (auto& caso : casos) {
        SCOPED_TRACE(caso.out);
        Conversion c(S::XDIN);
        EnArchivo(*c.t, S::VCache, caso.in, caso.out);
        ASSERT_EQ(c.h.mensajes.mostrados.size(), 1u);
        EXPECT_EQ(c.Textos()[0], Error(caso.numero).Texto());
        EXPECT_EQ(c.h.mensajes.mostrados[0].icono, Icono::Ninguno);
        EXPECT_EQ(LeeBytes(entrada), contenido);
        EXPECT_EQ(dir.Contenido(), (std::vector<std::string>{"duro.txt", "enlace.txt", "in.txt"}));
    }

    // A target that cannot be written: the generic report, nothing else.
    Conversion c(S::XDIN);
    EnArchivo(*c.t, S::Din, entrada, dir.Ruta("no/existe/out.txt"));
    ASSERT_EQ(c.h.mensajes.mostrados.size(), 1u);
    EXPECT_EQ(c.h.mensajes.mostrados[0].icono, Icono::Ninguno);
    EXPECT_NE(c.Textos()[0].find(' '), std::string::npos);
}

// A line beyond the reader's bound is a format error at its own position, in every syntax,
// even one that trimmed would be valid; a line of exactly the bound still translates. A file
// of one huge line (a disk image picked by mistake) fails at its first line, unread beyond it.
TEST(ConversionArchivo, UnaLineaDemasiadoLargaEsUnErrorDeFormatoEnSuPosicion) {
    const std::size_t maxima = LectorLineas::kLineaMaxima;
    const auto Rellena = [](std::string l, std::size_t n) {
        l.resize(n, ' ');
        return l;
    };
    struct Caso {
        S de, a;
        std::string valida;
    };
    const Caso casos[] = {
        {S::XDIN, S::Din, "R 1000 4"},
        {S::Din, S::VCache, "0 1000"},
        {S::VCache, S::XDIN, "L 0x1000 D 4"},
    };
    CarpetaTemporal dir;
    const std::string entrada = dir.Ruta("in.txt"), salida = dir.Ruta("out.txt");
    for (const auto& caso : casos) {
        SCOPED_TRACE(Nombre(caso.de));
        for (const std::size_t larga : {maxima, maxima + 1}) {
            EscribeBytes(entrada, ConCRLF({caso.valida, Rellena(caso.valida, larga), caso.valida}));
            Conversion c(caso.de);
            EnArchivo(*c.t, caso.a, entrada, salida);
            if (larga == maxima) {
                EXPECT_EQ(c.Textos(), std::vector<std::string>{"Traducción completada."});
            } else {
                EXPECT_EQ(c.Textos(),
                          std::vector<std::string>{"Formato de traza incorrecto. Línea:2"});
                EXPECT_FALSE(std::filesystem::exists(salida));
            }
            std::filesystem::remove(salida);
        }
    }

    EscribeBytes(entrada, "");
    std::filesystem::resize_file(entrada, 100u << 20);  // sparse: no disk is written
    Conversion c(S::XDIN);
    EnArchivo(*c.t, S::Din, entrada, salida);
    EXPECT_EQ(c.Textos(), std::vector<std::string>{"Formato de traza incorrecto. Línea:1"});
    EXPECT_EQ(c.h.pasos, 1);
    EXPECT_FALSE(std::filesystem::exists(salida));
}

// A deterministic X-DIN trace with every feature of the syntax: cases, prefixes, short and
// long addresses, sizes of zero to several words, blank and indented lines.
class GeneradorXDIN {
  public:
    std::string Linea() {
        std::uint64_t r = Siguiente();
        if (r % 97 == 0) return r % 2 ? "" : "   ";
        static constexpr char kTipos[] = "IRWMCVirwmcv";
        std::string l(r % 31 == 0 ? "  " : "");
        l += kTipos[(r >> 8) % 12];
        l += ' ';
        static constexpr const char* kPrefijos[] = {"", "0x", "0X", ""};
        l += kPrefijos[(r >> 12) % 4];
        int cifras = 1 + static_cast<int>((r >> 14) % 8);
        static constexpr char kHex[] = "0123456789abcdefABCDEF";
        std::uint64_t d = Siguiente();
        for (int i = 0; i < cifras; ++i, d /= 22) l += kHex[d % 22];
        static constexpr const char* kTamanos[] = {"4", "04", "8", "1", "0", "10", "3", "c"};
        l += ' ';
        l += kTamanos[(r >> 20) % 8];
        return l;
    }

  private:
    std::uint64_t s_ = 0x9E3779B97F4A7C15ull;
    std::uint64_t Siguiente() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
};

TEST(ConversionArchivo, UnaTrazaGrandeEnMemoriaAcotada) {
    constexpr long long kLineas = 3'000'000;
    CarpetaTemporal dir;
    const std::string entrada = dir.Ruta("grande.txt"), salida = dir.Ruta("grande.din");
    {
        std::ofstream f(entrada, std::ios::binary);
        GeneradorXDIN g;
        for (long long i = 0; i < kLineas; ++i) f << g.Linea() << "\r\n";
    }
    ASSERT_GT(TamanoArchivo(entrada), 30'000'000u);

    Conversion c(S::XDIN);
    const std::size_t antes = MemoriaEnUso();
    std::size_t pico = antes;
    c.h.alPaso = [&](long long n) {
        if (n % 65536 == 0) pico = std::max(pico, MemoriaEnUso());
    };
    EnArchivo(*c.t, S::Din, entrada, salida);
    EXPECT_EQ(c.Textos(), std::vector<std::string>{"Traducción completada."});
    EXPECT_EQ(c.h.pasos, kLineas);
    EXPECT_LT(pico - antes, 4u << 20) << "memory grew with the file";
    ASSERT_GT(TamanoArchivo(salida), 30'000'000u);

    // The same lines as the conversion in memory, taken a slice of the input at a time
    // (translating X-DIN to DIN carries nothing from one line to the next).
    LectorLineas in(entrada), out(salida);
    std::string linea;
    long long escritas = 0;
    bool quedan = true;
    while (quedan) {
        LineasTraza trozo;
        while (trozo.size() < 200'000 && (quedan = in.Siguiente(linea))) trozo.push_back(linea);
        XDIN memoria;
        AnfitrionGuion h;
        memoria.Padre(&h);
        auto lineas = memoria.ConvierteADIN(trozo);
        ASSERT_TRUE(lineas);
        for (auto& esperada : *lineas) {
            ASSERT_TRUE(out.Siguiente(linea));
            ASSERT_EQ(linea, esperada) << "output line " << escritas + 1;
            ++escritas;
        }
    }
    EXPECT_FALSE(out.Siguiente(linea)) << "the file has more lines than the list";
    EXPECT_GT(escritas, kLineas);
}

}  // namespace
}  // namespace vl::prueba
