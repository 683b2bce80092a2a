// Settings longer than the usual ones, written by the results writer and read back by the
// comparison tables: every level shows the whole value the run had, never a cut one.
#include <gtest/gtest.h>

#include "ArchivosPrueba.h"
#include "compare/TablaComparativa.h"

namespace vl::prueba {
namespace {

// Rows of the configuration part of every table.
constexpr int kFilaBus = 3, kFilaTam = 4, kFilaModo = 6, kFilaProf = 11;

TEST(ConfiguracionEntera, CadaNivelMuestraElValorEntero) {
    struct Caso {
        const char* que;
        void (*pon)(PropiedadesNivel&);
        int fila;
        std::string nivel1;    // a unified first level, or the data half of a split one
        std::string inferior;  // levels 2 and 3; empty: as the first level
    };
    const std::vector<Caso> casos = {
        {"profundidad 9", [](PropiedadesNivel& p) { p.ProfPreb = 9; }, kFilaProf, "9", ""},
        {"profundidad 10", [](PropiedadesNivel& p) { p.ProfPreb = 10; }, kFilaProf, "10", ""},
        {"profundidad 99", [](PropiedadesNivel& p) { p.ProfPreb = 99; }, kFilaProf, "99", ""},
        {"profundidad 200", [](PropiedadesNivel& p) { p.ProfPreb = 200; }, kFilaProf, "200", ""},
        {"8192 KB", [](PropiedadesNivel& p) { p.TamK = 8192; }, kFilaTam, "8192 Kb.", ""},
        {"10000 KB", [](PropiedadesNivel& p) { p.TamK = 10000; }, kFilaTam, "10000 Kb.", ""},
        {"16384 KB", [](PropiedadesNivel& p) { p.TamK = 16384; }, kFilaTam, "16384 Kb.", ""},
        {"64 vías",
         [](PropiedadesNivel& p) {
             p.ModoU = 1;
             p.NumVias = 64;
         },
         kFilaModo, "Por Vías:64", "Por Vías:64 vías"},
        {"128 vías",
         [](PropiedadesNivel& p) {
             p.ModoU = 1;
             p.NumVias = 128;
         },
         kFilaModo, "Por Vías:128", "Por Vías:128 vías"},
        {"bus de 512 bits", [](PropiedadesNivel& p) { p.Ancho = 512; }, kFilaBus, "512 bits", ""},
        {"bus de 1024 bits", [](PropiedadesNivel& p) { p.Ancho = 1024; }, kFilaBus, "1024 bits",
         ""},
    };
    for (const Caso& c : casos) {
        for (const bool partida : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.que << (partida ? ", partida" : ""));
            Ejecucion e;
            e.datos = {32, static_cast<std::uint8_t>(partida ? 1 : 0), 3};
            for (int k : {0, 1, 2, 3}) {
                if (k == 1 && !partida) continue;
                e.caches[k] = CacheSimple(8, k);
                c.pon(e.caches[k].p);
            }
            CarpetaResultados dir;
            const std::string r = dir.Escribe("r.rst", e);
            for (int nivel : {0, 2, 3}) {
                SCOPED_TRACE(nivel);
                const TablaComparativa t = ConstruyeTabla(nivel, {r}, EleccionCampos{});
                ASSERT_FALSE(t.error);
                ASSERT_TRUE(t.avisos.empty());
                ASSERT_GT(t.Filas(), c.fila);
                std::string celda = nivel != 0 && !c.inferior.empty() ? c.inferior : c.nivel1;
                // A split first level puts the instruction cache's value after the data cache's
                // (the bus is the one they share); a long value keeps both whole.
                if (nivel == 0 && partida && c.fila == kFilaModo)
                    celda += "  / " + celda;
                else if (nivel == 0 && partida && c.fila != kFilaBus)
                    celda =
                        (celda.size() < 12 ? celda + std::string(12 - celda.size(), ' ') : celda) +
                        "/ " + celda;
                EXPECT_EQ(t.Celda(c.fila, 1), celda);
            }
        }
    }
}

}  // namespace
}  // namespace vl::prueba
