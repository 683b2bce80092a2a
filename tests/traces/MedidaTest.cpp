// A conversion that writes a file measures it first: an output larger than the free space of
// its disk is refused, both sizes told, before a byte is written. And a long conversion tells
// its host it is at work, within a line of many words too.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "Apoyo.h"
#include "platform/ArchivoTexto.h"
#include "platform/Numeros.h"
#include "traces/Sintaxis.h"

namespace vl::prueba {
namespace {

using S = Sintaxis;

const std::vector<std::string> kHecho{"Traducción completada."};

std::string NoCabe(std::uint64_t bytes, std::uint64_t libres) {
    return "La traza traducida ocuparía " + Formato0(static_cast<double>(bytes)) +
           " bytes y en el disco de destino solo quedan " + Formato0(static_cast<double>(libres)) +
           " bytes libres. No se ha realizado la traducción.";
}

// Answers every free-space query from `libres`, noting the paths asked about.
class DiscoFingido {
  public:
    explicit DiscoFingido(std::uint64_t libres) : libres_(libres) {
        detalle::FijaEspacioLibre([this](const std::string& ruta) {
            preguntas.push_back(ruta);
            return std::optional<std::uint64_t>(libres_);
        });
    }
    ~DiscoFingido() { detalle::FijaEspacioLibre({}); }
    std::vector<std::string> preguntas;

  private:
    std::uint64_t libres_;
};

// The free space a save at `ruta` finds: a save begun and given up, which leaves nothing.
std::optional<std::uint64_t> LibresPara(const std::string& ruta) {
    return EscritorAtomico(ruta).EspacioLibre();
}

// The shape of the failure: a 40 KB file of the largest Visual Caché size asks for terabytes.
// It is refused at once, with nothing written and the old target kept, on the real disk.
TEST(Medida, CuarentaKBDeTamanosMaximosNoSeEscriben) {
    const std::string linea = "L 0x0 D 2147483647";
    CarpetaTemporal dir;
    const LineasTraza entrada(40000 / (linea.size() + 2), linea);
    EscribeBytes(dir.Ruta("in.txt"), ConCRLF(entrada));
    EscribeBytes(dir.Ruta("out.txt"), "old\r\n");
    // Each access: 536,870,912 words of "0 h" and CR LF, the first at its address "0".
    const std::uint64_t bytes = entrada.size() * 536870912ull * 5;
    const auto libres = LibresPara(dir.Ruta("out.txt"));
    ASSERT_TRUE(libres);
    if (*libres >= bytes) GTEST_SKIP() << "this disk has room for " << bytes << " bytes";

    Conversion c(S::VCache);
    c.t->ConvierteADINArchivo(dir.Ruta("in.txt"), dir.Ruta("out.txt"));
    ASSERT_EQ(c.h.mensajes.mostrados.size(), 1u);
    const std::string& texto = c.h.mensajes.mostrados[0].texto;
    // The free space shown is the disk's at that moment: other work may change it.
    const std::string hasta = NoCabe(bytes, 0).substr(0, NoCabe(bytes, 0).find(" quedan ") + 8);
    EXPECT_EQ(texto.substr(0, hasta.size()), hasta);
    EXPECT_TRUE(texto.ends_with(" bytes libres. No se ha realizado la traducción.")) << texto;
    EXPECT_EQ(c.h.mensajes.mostrados[0].icono, Icono::Exclamacion);
    EXPECT_EQ(c.h.pasos, 0) << "no line translated";
    EXPECT_EQ(LeeBytes(dir.Ruta("out.txt")), "old\r\n");
    EXPECT_EQ(dir.Contenido(), (std::vector<std::string>{"in.txt", "out.txt"}));
}

// Every pair that writes, from file to file: one byte less free than the output takes refuses
// it before writing; exactly its size writes it, as without any limit. The count is of the
// most a conversion can write: Misc accesses count as written, and the question is not asked.
TEST(Medida, UnByteMenosDeLoQueOcupaNoSeEscribe) {
    const std::string xdin = "I 0x1000 4\r\nR 2FFE 20\r\nM 7 1\r\nW 0x12345678 FF\r\n\r\nV 9 4\r\n";
    const std::string vcache = "L 0x1000 I 4\r\nW 0xFFFFFFFE D 33\r\n\r\nL 0x7 D 0\r\n";
    const std::string din = "2 1000\r\n0 0x2ffe\r\n\xFF\r\n3 7\r\n1 FFFFFFFC\r\n4 9\r\n";
    struct Caso {
        S de, a;
        const std::string& entrada;
    } casos[] = {
        {S::XDIN, S::Din, xdin},      {S::XDIN, S::VCache, xdin}, {S::VCache, S::Din, vcache},
        {S::VCache, S::XDIN, vcache}, {S::Din, S::XDIN, din},     {S::Din, S::VCache, din},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(Nombre(c.de)) + " -> " + Nombre(c.a));
        CarpetaTemporal dir;
        EscribeBytes(dir.Ruta("in.txt"), c.entrada);
        std::string esperada;
        {
            Conversion libre(c.de);  // Misc answered Yes: the most the conversion writes
            EnArchivo(*libre.t, c.a, dir.Ruta("in.txt"), dir.Ruta("esperada.txt"));
            esperada = LeeBytes(dir.Ruta("esperada.txt"));
            ASSERT_FALSE(esperada.empty());
        }
        {
            DiscoFingido disco(esperada.size() - 1);
            Conversion corta(c.de);
            corta.h.mensajes.siNoPorDefecto = Respuesta::No;
            EnArchivo(*corta.t, c.a, dir.Ruta("in.txt"), dir.Ruta("out.txt"));
            EXPECT_EQ(corta.Textos(),
                      std::vector<std::string>{NoCabe(esperada.size(), esperada.size() - 1)});
            EXPECT_EQ(disco.preguntas, std::vector<std::string>{dir.Ruta("out.txt")});
            EXPECT_EQ(corta.h.pasos, 0);
            EXPECT_EQ(dir.Contenido(), (std::vector<std::string>{"esperada.txt", "in.txt"}));
        }
        {
            DiscoFingido disco(esperada.size());
            Conversion justa(c.de);
            EnArchivo(*justa.t, c.a, dir.Ruta("in.txt"), dir.Ruta("out.txt"));
            EXPECT_EQ(justa.Textos().back(), kHecho.back());
            EXPECT_EQ(LeeBytes(dir.Ruta("out.txt")), esperada);
        }
    }
}

// An output too long for the list, sent to the file the host names, is measured there too.
TEST(Medida, LaSalidaDemasiadoLargaParaLaListaTambienSeMide) {
    CarpetaTemporal dir;
    const LineasTraza entrada{"L 0x0 D " + std::to_string(4 * (Traza::kLineasEnMemoria + 1))};
    DiscoFingido disco(1000);
    Conversion c(S::VCache);
    c.h.archivoDeSalida = dir.Ruta("out.txt");
    EXPECT_EQ(c.t->ConvierteADIN(entrada), std::nullopt);
    EXPECT_EQ(c.h.pedidos, std::vector<std::uint64_t>{Traza::kLineasEnMemoria + 1});
    EXPECT_EQ(c.Textos(),
              std::vector<std::string>{NoCabe((Traza::kLineasEnMemoria + 1) * 5, 1000)});
    EXPECT_EQ(disco.preguntas, std::vector<std::string>{dir.Ruta("out.txt")});
    EXPECT_EQ(c.h.pasos, 0);
    EXPECT_TRUE(dir.Contenido().empty());
}

// A format error is found by the count: the conversion is taken to it as before (steps, the
// Misc question, the error), and not a byte of what comes before it is written, however much.
TEST(Medida, UnErrorDeFormatoNoEscribeNada) {
    CarpetaTemporal dir;
    EscribeBytes(dir.Ruta("in.txt"), "L 0x0 D 2147483647\r\n\r\nL 0x0 X 4\r\nW 0 D 4\r\n");
    DiscoFingido disco(0);
    Conversion c(S::VCache);
    c.t->ConvierteADINArchivo(dir.Ruta("in.txt"), dir.Ruta("out.txt"));
    EXPECT_EQ(c.Textos(), std::vector<std::string>{"Formato de traza incorrecto. Línea:3"});
    EXPECT_EQ(c.h.pasos, 3);

    EscribeBytes(dir.Ruta("in.txt"), "M 0 4\r\nR 0 FF\r\n\r\nR 0\r\nW 0 4\r\n");
    Conversion x(S::XDIN);
    x.t->ConvierteAVCacheArchivo(dir.Ruta("in.txt"), dir.Ruta("out.txt"));
    ASSERT_EQ(x.Textos().size(), 2u);
    EXPECT_EQ(x.h.mensajes.mostrados[0].botones, Botones::SiNo) << "the Misc question";
    EXPECT_EQ(x.Textos()[1], "Formato de traza incorrecto. Línea:4");
    EXPECT_EQ(x.h.pasos, 4);
    EXPECT_TRUE(disco.preguntas.empty()) << "nothing to measure";
    EXPECT_EQ(dir.Contenido(), std::vector<std::string>{"in.txt"});
}

// A device is written in place and not measured: the conversion goes ahead.
TEST(Medida, UnDispositivoNoSeMide) {
    CarpetaTemporal dir;
    EscribeBytes(dir.Ruta("in.txt"), "R 0 FF\r\n");
    Conversion c(S::XDIN);
    c.t->ConvierteADINArchivo(dir.Ruta("in.txt"), "/dev/null");
    EXPECT_EQ(c.Textos(), kHecho);
}

// A real small disk: a 64 KB tmpfs, where mounting is allowed.
class DiscoPequeno {
  public:
    explicit DiscoPequeno(const std::string& ruta) : ruta_(ruta) {
        if (::mount("tmpfs", ruta.c_str(), "tmpfs", 0, "size=64k") == 0)
            montado_ = true;
        else
            error_ = std::strerror(errno);
    }
    ~DiscoPequeno() {
        if (montado_) ::umount(ruta_.c_str());
    }
    bool montado_ = false;
    std::string error_;

  private:
    std::string ruta_;
};

TEST(Medida, EnUnDiscoPequenoDeVerdad) {
    CarpetaTemporal dir;
    std::filesystem::create_directory(dir.Ruta("disco"));
    DiscoPequeno disco(dir.Ruta("disco"));
    if (!disco.montado_) GTEST_SKIP() << "no tmpfs can be mounted here: " << disco.error_;
    const auto libres = LibresPara(dir.Ruta("disco/out.txt"));
    ASSERT_TRUE(libres);
    EXPECT_EQ(*libres, 64u << 10);
    // 65,536 bytes of DIN words: "0 hhh" and CR LF each.
    struct Caso {
        std::string entrada;
        std::vector<std::string> mensajes;
    } casos[] = {
        {"L 0x100 D 40000\r\n", {NoCabe(10000 * 7, 64 << 10)}},
        {"L 0x100 D 4000\r\n", kHecho},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.entrada);
        EscribeBytes(dir.Ruta("in.txt"), caso.entrada);
        Conversion c(S::VCache);
        c.t->ConvierteADINArchivo(dir.Ruta("in.txt"), dir.Ruta("disco/out.txt"));
        EXPECT_EQ(c.Textos(), caso.mensajes);
    }
    EXPECT_EQ(LeeBytes(dir.Ruta("disco/out.txt")).size(), 1000u * 7);
}

// One access of a million words: the host hears that the work goes on several times within
// the line, between its one progress step and the next line's; and the count before it, of
// many lines, is heard from too.
TEST(Medida, UnaLineaLargaAvisaMientrasSeEscribe) {
    CarpetaTemporal dir;
    EscribeBytes(dir.Ruta("in.txt"), "L 0x0 D 4194304\r\nW 0 D 4\r\n");
    Conversion c(S::VCache);
    c.t->ConvierteADINArchivo(dir.Ruta("in.txt"), dir.Ruta("out.txt"));
    EXPECT_EQ(c.Textos(), kHecho);
    EXPECT_EQ(c.h.avisos, std::vector<long long>(1048576 / traza::kLineasPorAviso - 1, 1));

    // In memory alike.
    Conversion u(S::VCache);
    ASSERT_TRUE(u.t->ConvierteADIN({"L 0x0 D 4194304"}));
    EXPECT_EQ(u.h.avisos, std::vector<long long>(1048576 / traza::kLineasPorAviso - 1, 1));

    // Many short lines: heard from while they are counted (no step yet) and while they are
    // written.
    LineasTraza cortas(3 * traza::kLineasPorAviso, "R 0 4");
    EscribeBytes(dir.Ruta("in.txt"), ConCRLF(cortas));
    Conversion x(S::XDIN);
    x.t->ConvierteADINArchivo(dir.Ruta("in.txt"), dir.Ruta("out.txt"));
    const long long k = traza::kLineasPorAviso;
    EXPECT_EQ(x.h.avisos, (std::vector<long long>{0, 0, 0, k, 2 * k, 3 * k}));
}

}  // namespace
}  // namespace vl::prueba
