// A small trace through the real driver and levels into a results window, saved as a results
// file: the file must hold what the levels counted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/AnfitrionSinVentanas.h"
#include "core/Cache.h"
#include "platform/ArchivoTexto.h"
#include "platform/Numeros.h"
#include "results/ArchivoResultados.h"
#include "results/qt/frmResultados.h"
#include "support/Dobles.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

TEST(DeExtremoAExtremo, LaTrazaGuardadaDesdeLaVentana) {
    prueba::PlataformaGuion plataforma;
    // The process id keeps the files of test runs going on at the same time apart.
    const std::string base =
        (fs::temp_directory_path() / ("vl_e2e_" + std::to_string(::getpid()))).string();
    const std::string traza = base + ".txt", destino = base + ".rst";
    int lineas = 0;
    {
        // Binary mode writes the \r\n ends as they stand. The enclosing block closes the stream,
        // so the whole trace is on disk before the driver opens it.
        std::ofstream f(traza, std::ios::binary);
        char l[64];
        for (int i = 0; i < 300; ++i) {
            std::snprintf(l, sizeof l, "I %x 4\r\n", 0x1000 + 4 * i);
            f << l;
            // Reads cycle through 70 addresses 64 bytes apart and writes through 40 addresses 8
            // bytes apart, so both come back to earlier addresses, while the fetches run straight
            // on.
            std::snprintf(l, sizeof l, "R %x 4\r\n", 0x8000 + 64 * (i % 70));
            f << l;
            std::snprintf(l, sizeof l, "W %x 4\r\n", 0x20000 + 8 * (i % 40));
            f << l;
            lineas += 3;
        }
        f << "R 1ffe 4\r\nW 3000 8\r\nM 4000 4\r\n";  // misaligned, wider than the bus, other
        lineas += 3;
    }
    Configuracion c;
    c.setNumNiveles(2);
    c.setTipoC(0);
    // Gives all four slots the same mode first; slot 2 gets its own below, which this loop would
    // overwrite if it came later.
    for (int k = 0; k < 4; ++k) c.setModoU(k, 0);
    c.setTam(0, 8);
    c.setNumPal(0, 4);
    c.setTam(2, 16);
    c.setNumPal(2, 8);
    c.setModoU(2, 1);  // L2 two-way LRU
    c.setNumVias(2, 2);
    AnfitrionSinVentanas anfitrion(plataforma.mensajes, plataforma.entorno);
    Cache cache(anfitrion);
    cache.setConf(c);
    cache.setFormato(0);
    // `lineas` is 903 here: 300 rounds of three lines plus the last three.
    ASSERT_EQ(cache.DorvalaArchivo(traza, lineas), FinDorvalacion::Completada);
    ASSERT_EQ(anfitrion.resultados.size(), 1u);
    auto& r = anfitrion.resultados[0];

    // What the levels counted, read before the window takes them.
    std::array<const Contadores*, 4> cuentas{};
    // The counters are copied because `r.niveles` is moved into the window further down. An entry
    // of `cuentas` stays null where the slot has no level, and a unified two-level run uses slots
    // 0 and 2.
    std::array<Contadores, 4> copia{};
    for (int k = 0; k < 4; ++k)
        if (const Nivel* n = r.niveles->Busca(k)) {
            copia[static_cast<std::size_t>(k)] = n->Cuentas;
            cuentas[static_cast<std::size_t>(k)] = &copia[static_cast<std::size_t>(k)];
        }
    ASSERT_TRUE(cuentas[0] && cuentas[2] && !cuentas[1] && !cuentas[3]);
    // Without these, a run that counted nothing would still pass, with zeros matching zeros.
    EXPECT_GT(copia[0].mFLecturas, 0u);
    EXPECT_GT(copia[2].mNumLect, 0u);

    frmResultados w;
    w.setDatos(r.datos);
    w.setNiveles(std::move(r.niveles));
    w.LeeResultados();
    w.setWindowTitle(QString::fromStdString(r.caption));
    // The queued path answers the save dialog that the click opens, so it has to be pushed first.
    plataforma.dialogos.respuestasGuardar.push_back(destino);
    w.findChild<QPushButton*>("Guardar_0")->click();
    ASSERT_EQ(plataforma.mensajes.Textos().back(), "Resultados Guardados");
    // The windowless writer (vireluma-bench --resultados) gives the same file from the levels.
    const std::string sinVentana = base + "_sin_ventana.rst";
    EscribeResultados(*w.NivelesPropios(), r.datos, sinVentana);
    EXPECT_EQ(LeeLineas(sinVentana), LeeLineas(destino));
    // LeeLineas drops the line ends, so the size is what catches a difference there.
    EXPECT_EQ(TamanoArchivo(sinVentana), TamanoArchivo(destino));
    fs::remove(sinVentana);

    const auto l = LeeLineas(destino);
    // 44 lines of configuration plus 41 for each of the four slots: 44 + 4 * 41 = 208. Slots
    // without a level take up their lines too.
    ASSERT_EQ(l.size(), 208u);
    EXPECT_EQ(l[0], " 2 ");
    EXPECT_EQ(l[1], " 0 ");
    EXPECT_EQ(l[6], "8");
    EXPECT_EQ(l[8], "16");
    EXPECT_EQ(l[14], " 0 ");
    EXPECT_EQ(l[16], " 1 ");
    EXPECT_EQ(l[20], "2");
    for (int k : {0, 2}) {
        SCOPED_TRACE(k);
        const Contadores& n = *cuentas[static_cast<std::size_t>(k)];
        // Line `j` of the block of slot `k`. Slot 0 starts at 44 and slot 2 at 44 + 82 = 126.
        const auto linea = [&](int j) { return l[static_cast<std::size_t>(44 + 41 * k + j)]; };
        // No counter holds the data accesses; they are the sum of reads, writes and others,
        // without the fetches.
        const std::uint64_t D = n.mNumLect + n.mNumEscr + n.mNumMisc;
        EXPECT_EQ(linea(0), TextoCuenta(n.mNumInst + D));
        EXPECT_EQ(linea(2), TextoCuenta(n.mFallosInst + n.mFLecturas + n.mFEscrituras + n.mFMisc));
        EXPECT_EQ(linea(4), TextoCuenta(n.mNumInst));
        EXPECT_EQ(linea(6), TextoCuenta(n.mFallosInst));
        EXPECT_EQ(linea(8), TextoCuenta(D));
        EXPECT_EQ(linea(12), TextoCuenta(n.mNumLect));
        EXPECT_EQ(linea(14), TextoCuenta(n.mFLecturas));
        EXPECT_EQ(linea(16), TextoCuenta(n.mNumEscr));
        EXPECT_EQ(linea(18), TextoCuenta(n.mFEscrituras));
        EXPECT_EQ(linea(20), TextoCuenta(n.mNumMisc));
        EXPECT_EQ(linea(22), TextoCuenta(n.mFMisc));
        EXPECT_EQ(linea(24), TextoCuenta(n.mNPLeidas));
        EXPECT_EQ(linea(25), TextoCuenta(n.mNPEscritas));
        EXPECT_EQ(linea(27), TextoCuenta(n.mEscrituras));
        EXPECT_EQ(linea(30), TextoCuenta(n.mAccBus));
        EXPECT_EQ(linea(32), TextoCuenta(n.mAccDes));
        EXPECT_EQ(linea(35), TextoCuenta(n.mNumLin));
        EXPECT_EQ(linea(38), TextoCuenta(n.mLinAcc));
    }
    fs::remove(traza);
    fs::remove(destino);
}

}  // namespace
}  // namespace vl
