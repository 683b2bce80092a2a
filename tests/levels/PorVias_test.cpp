/*
 * Checks a set-associative level in two ways: its rank upkeep directly on small arrays, and the
 * whole level through the traffic it sends down, its line records and its counters. Each level
 * test builds a Montaje, which wires a driver for the word size, the level and a recorder as next
 * level, then runs a trace and compares what the recorder kept. The ranks tie the cases together:
 * rank 0 is the next victim and the highest rank is the newest line. Where random replacement is
 * tested, a fixed script stands in for chance.
 */
#include "levels/PorVias.h"

#include <gtest/gtest.h>

#include <vector>

#include "NivelRegistro.h"
#include "platform/Aleatorio.h"

namespace vl {
namespace {

using prueba::AccesoRecibido;
using prueba::NivelRegistro;
using prueba::PadrePrueba;

// A generator that answers a script, over and over.
class AleatorioGuion final : public Aleatorio {
  public:
    // The script must hold at least one value, because Siguiente takes the position modulo its
    // size.
    explicit AleatorioGuion(std::vector<float> v) : v_(std::move(v)) {}
    float Siguiente() override { return v_[i_++ % v_.size()]; }
    std::unique_ptr<Aleatorio> Clonar() const override {
        // The copy takes the position i_ along with the script, so it goes on from the same draw
        // rather than from the start.
        return std::make_unique<AleatorioGuion>(*this);
    }

  private:
    std::vector<float> v_;
    std::size_t i_ = 0;
};

TEST(PorVias, MantenimientoDelOrdenDeUnConjunto) {
    struct Caso {
        const char* nombre;
        bool uso;  // use upkeep, else invalidation upkeep
        std::vector<std::uint8_t> antes;
        // A rank, not a way number: in {0, 1, 2, 3} with p = 1 the line of rank 1 goes to 3, and
        // ranks 2 and 3 drop to 1 and 2.
        int p;
        std::vector<std::uint8_t> despues;
    };
    const Caso casos[] = {
        {"the first fill of an empty set: only the first way of rank 0 moves up",
         true,
         {0, 0, 0, 0},
         0,
         {3, 0, 0, 0}},
        {"fill-up goes way by way", true, {3, 0, 0, 0}, 0, {2, 3, 0, 0}},
        {"a use makes the line newest and lowers the newer ones",
         true,
         {0, 1, 2, 3},
         1,
         {0, 3, 1, 2}},
        {"using the newest changes nothing", true, {0, 1, 2, 3}, 3, {0, 1, 2, 3}},
        {"an invalidation makes the line the next victim and raises the older ones",
         false,
         {0, 1, 2, 3},
         2,
         {1, 2, 0, 3}},
        {"with repeated ranks only the first way of rank p is reset",
         false,
         {1, 0, 0, 3},
         0,
         {1, 0, 0, 3}},
        {"with repeated ranks the older ones still rise", false, {2, 3, 0, 0}, 2, {0, 3, 1, 1}},
    };
    for (const Caso& c : casos) {
        // The upkeep works in place on the array, so each case runs on a copy.
        std::vector<std::uint8_t> o = c.antes;
        if (c.uso)
            PorVias::OrdenUso(o.data(), static_cast<int>(o.size()), c.p);
        else
            PorVias::OrdenInvalidacion(o.data(), static_cast<int>(o.size()), c.p);
        EXPECT_EQ(o, c.despues) << c.nombre;
    }
}

// 32-bit words, 4 per line (16-byte lines), 1 KB: 64 lines. With 2 ways: 32 sets, and
// 0x1000, 0x1200, 0x1400 ... fall in set 0.
struct Montaje {
    PadrePrueba padre{32};
    PorVias nivel;
    NivelRegistro sig;
    explicit Montaje(std::uint8_t algoritmo, std::int16_t vias = 2, std::uint8_t tipoU = 0,
                     std::uint8_t ubicacion = 0, std::uint8_t profPreb = 0,
                     std::unique_ptr<Aleatorio> azar = nullptr) {
        nivel.setPadre(&padre);
        // 1024 bytes over 16-byte lines make 64 records, and the 128-bit bus is as wide as a line,
        // so an access inside one line arrives as one piece.
        nivel.Props.TamK = 1;
        nivel.Props.NumPal = 4;
        nivel.Props.NumVias = vias;
        nivel.Props.ModoU = 1;
        nivel.Props.Ancho = 128;
        nivel.Props.Algoritmo = algoritmo;
        nivel.Props.TipoU = tipoU;
        nivel.Props.UbicacionE = ubicacion;
        nivel.Props.ProfPreb = profPreb;
        if (azar) nivel.FijaAleatorio(std::move(azar));
        nivel.Configurate();
        nivel.setSigNivel(&sig);
    }
    void Corre(const std::vector<AccesoRecibido>& traza) {
        for (const auto& a : traza) nivel.DorvalaAcceso(a.dir, a.tam, a.tipo, true);
    }
    // The ranks of the ways of set s (records s, sets + s, ...).
    std::vector<int> Ordenes(int s) const {
        std::vector<int> o;
        const int sets = 64 / nivel.Props.NumVias;
        // Records are laid out way after way, so with 4 ways and 16 sets way 2 of set 0 is record
        // 2 * 16 + 0 = 32.
        for (int w = 0; w < nivel.Props.NumVias; ++w) o.push_back(nivel.Orden(w * sets + s));
        return o;
    }
};

TEST(PorVias, LRUFrenteAFIFO) {
    // A, B, A, C in one set, then B again.
    const std::vector<AccesoRecibido> traza{
        {0x1000, 4, 'R'}, {0x1200, 4, 'R'}, {0x1000, 4, 'R'}, {0x1400, 4, 'R'}, {0x1200, 4, 'R'}};
    struct Caso {
        const char* nombre;
        std::uint8_t algoritmo;
        std::vector<std::vector<int>> ordenes;  // after each access
        std::vector<AccesoRecibido> trafico;
    };
    const Caso casos[] = {
        {"LRU evicts B, used longest ago",
         0,
         {{1, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 0}},
         {{0x1000, 16, 'R'}, {0x1200, 16, 'R'}, {0x1400, 16, 'R'}, {0x1200, 16, 'R'}}},
        {"FIFO evicts A, filled first, and B still hits",
         1,
         {{1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 0}},
         {{0x1000, 16, 'R'}, {0x1200, 16, 'R'}, {0x1400, 16, 'R'}}},
    };
    for (const Caso& c : casos) {
        Montaje m(c.algoritmo);
        for (std::size_t i = 0; i < traza.size(); ++i) {
            // One access at a time, so that the ranks can be read between accesses.
            m.Corre({traza[i]});
            EXPECT_EQ(m.Ordenes(0), c.ordenes[i]) << c.nombre << ", after access " << i;
        }
        EXPECT_EQ(m.sig.accesos, c.trafico) << c.nombre;
    }
}

TEST(PorVias, InvalidacionYEleccionDeVictima) {
    // Four lines fill a 4-way set; V on the third makes its way the next victim under LRU and
    // FIFO; the dirty data goes without a write.
    for (std::uint8_t alg : {0, 1}) {
        Montaje m(alg, 4);
        // With 16 sets of 16 bytes, addresses 0x100 apart share a set, so these four fills take
        // ways 0 to 3 in turn.
        m.Corre({{0x1000, 4, 'R'}, {0x1100, 4, 'R'}, {0x1200, 4, 'W'}, {0x1300, 4, 'R'}});
        EXPECT_EQ(m.Ordenes(0), (std::vector<int>{0, 1, 2, 3})) << int(alg);
        m.Corre({{0x1200, 4, 'V'}});
        EXPECT_EQ(m.Ordenes(0), (std::vector<int>{1, 2, 0, 3})) << int(alg);
        EXPECT_FALSE(m.nivel.Linea(32).Valida);  // 16 sets: way 2 of set 0 is record 32
        m.Corre({{0x1400, 4, 'R'}});
        EXPECT_TRUE(m.nivel.Linea(32).Valida) << int(alg);
        // The fetch being the last access shows that no write of the victim followed it.
        EXPECT_EQ(m.sig.accesos.back(), (AccesoRecibido{0x1400, 16, 'R'})) << int(alg);
        EXPECT_EQ(m.nivel.Cuentas.mNPEscritas, 0u) << int(alg);
    }
    // Random replacement draws one way from the script, even with an empty way in the set.
    Montaje r(2, 2, 0, 0, 0, std::make_unique<AleatorioGuion>(std::vector<float>{0.75f, 0.2f}));
    // The draw 0.75 times 2 ways gives 1.5, so way 1 is taken; the next draw, 0.2, gives 0.4 and
    // way 0.
    r.Corre({{0x1000, 4, 'R'}});
    EXPECT_FALSE(r.nivel.Linea(0).Valida);  // way 0 is still empty
    EXPECT_TRUE(r.nivel.Linea(32).Valida);
    r.Corre({{0x1200, 4, 'R'}});
    EXPECT_TRUE(r.nivel.Linea(0).Valida);
    EXPECT_EQ(r.Ordenes(0), (std::vector<int>{0, 0}));
    // A copy carries the generator: it draws what the original draws.
    std::unique_ptr<Nivel> copia = r.nivel.Clonar();
    NivelRegistro sigCopia;
    // The copy gets a recorder of its own, which keeps its traffic apart from that of r.
    copia->setSigNivel(&sigCopia);
    r.Corre({{0x1600, 4, 'R'}, {0x1800, 4, 'R'}});
    copia->DorvalaAcceso(0x1600, 4, 'R', true);
    copia->DorvalaAcceso(0x1800, 4, 'R', true);
    EXPECT_EQ(static_cast<PorVias&>(*copia).Linea(0), r.nivel.Linea(0));
    EXPECT_EQ(static_cast<PorVias&>(*copia).Linea(32), r.nivel.Linea(32));
}

TEST(PorVias, EscriturasPrebusquedaYFinal) {
    struct Caso {
        const char* nombre;
        std::uint8_t tipoU, ubicacion, profPreb;
        std::vector<AccesoRecibido> traza;
        std::vector<AccesoRecibido> trafico;
        std::uint64_t lineas;
    };
    const Caso casos[] = {
        {"a read over a dirty victim: fetch, then the old line (its tag, its set)",
         0,
         0,
         0,
         {{0x1004, 4, 'W'}, {0x1200, 4, 'R'}, {0x1400, 4, 'R'}},
         {{0x1000, 16, 'R'}, {0x1200, 16, 'R'}, {0x1400, 16, 'R'}, {0x1000, 16, 'W'}},
         2},
        {"write around: no victim, no used line, the read still misses",
         0,
         1,
         0,
         {{0x1006, 2, 'W'}, {0x1000, 4, 'R'}},
         {{0x1006, 2, 'W'}, {0x1000, 16, 'R'}},
         1},
        {"write through with allocation: fetch, write, no write-back of the victim",
         1,
         0,
         0,
         {{0x1004, 4, 'W'}, {0x1200, 4, 'W'}, {0x1400, 4, 'R'}},
         {{0x1000, 16, 'R'},
          {0x1004, 4, 'W'},
          {0x1200, 16, 'R'},
          {0x1200, 4, 'W'},
          {0x1400, 16, 'R'}},
         2},
        {"N misses choose a victim that joins the used lines, and nothing moves",
         0,
         0,
         0,
         {{0x1000, 4, 'N'}},
         {},
         1},
        {"prefetch from the last set wraps to set 0 with the carry in the tag",
         0,
         0,
         1,
         {{0x11F0, 4, 'R'}},
         {{0x11F0, 16, 'R'}, {0x1200, 16, 'R'}},
         2},
        {"end of run: dirty lines in record order, way by way",
         0,
         0,
         0,
         {{0x1030, 4, 'W'}, {0x1010, 4, 'W'}, {0x1210, 4, 'W'}},
         {{0x1030, 16, 'R'},
          {0x1010, 16, 'R'},
          {0x1210, 16, 'R'},
          {0x1010, 16, 'W'},
          {0x1030, 16, 'W'},
          {0x1210, 16, 'W'}},
         3},
    };
    for (const Caso& c : casos) {
        Montaje m(0, 2, c.tipoU, c.ubicacion, c.profPreb);
        m.Corre(c.traza);
        // The end of the run sends the remaining dirty lines down and fills in the line counts, so
        // it has to come before the comparisons.
        m.nivel.CalculaAccesosMedios();
        EXPECT_EQ(m.sig.accesos, c.trafico) << c.nombre;
        EXPECT_EQ(m.nivel.Cuentas.mLinAcc, c.lineas) << c.nombre;
        EXPECT_EQ(m.nivel.Cuentas.mNumLin, 64u) << c.nombre;
    }
    // A prefetch that finds its line present makes it the newest under LRU.
    Montaje m(0, 2, 0, 0, 1);
    // Each of these reads also prefetches the next line, 0x1020 and 0x1220, which fall in set 2
    // and leave the ranks of set 1 alone.
    m.Corre({{0x1010, 4, 'R'}, {0x1210, 4, 'R'}});  // set 1: 0x1010 in way 0, 0x1210 in way 1
    EXPECT_EQ(m.Ordenes(1), (std::vector<int>{0, 1}));
    m.Corre({{0x1000, 4, 'R'}});  // prefetches 0x1010, already in way 0 of set 1
    EXPECT_EQ(m.Ordenes(1), (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace vl
