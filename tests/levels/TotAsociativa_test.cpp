/*
 * Feeds hand-made accesses to a fully associative cache of 16 records and compares the traffic it
 * sends down, its count of used lines and its replacement order with expected values. Montaje
 * wires the cache between a test parent and a recorder standing in for the next level. Accesses go
 * in first; CalculaAccesosMedios then ends the run and writes out dirty lines, so tests of final
 * traffic or line counts call it before they look. The tag index is checked apart, against a
 * std::map.
 */
#include "levels/TotAsociativa.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "NivelRegistro.h"
#include "platform/Aleatorio.h"

namespace vl {
namespace {

using prueba::AccesoRecibido;
using prueba::NivelRegistro;
using prueba::PadrePrueba;

// Replays a fixed list of draws, starting over after the last, so a test decides which record is
// replaced. The list needs at least one value, since the position is taken modulo its size. A
// clone goes on from the same position.
class AleatorioGuion final : public Aleatorio {
  public:
    explicit AleatorioGuion(std::vector<float> v) : v_(std::move(v)) {}
    float Siguiente() override { return v_[i_++ % v_.size()]; }
    std::unique_ptr<Aleatorio> Clonar() const override {
        return std::make_unique<AleatorioGuion>(*this);
    }

  private:
    std::vector<float> v_;
    std::size_t i_ = 0;
};

// 64-bit words, 8 per line (64-byte lines), 1 KB: 16 records.
struct Montaje {
    PadrePrueba padre{64};
    TotAsociativa nivel;
    NivelRegistro sig;
    explicit Montaje(std::uint8_t algoritmo, std::uint8_t tipoU = 0, std::uint8_t ubicacion = 0,
                     std::uint8_t profPreb = 0, std::unique_ptr<Aleatorio> azar = nullptr) {
        nivel.setPadre(&padre);
        nivel.Props.TamK = 1;
        nivel.Props.NumPal = 8;
        nivel.Props.ModoU = 2;
        nivel.Props.Ancho = 512;
        nivel.Props.Algoritmo = algoritmo;
        nivel.Props.TipoU = tipoU;
        nivel.Props.UbicacionE = ubicacion;
        nivel.Props.ProfPreb = profPreb;
        if (azar) nivel.FijaAleatorio(std::move(azar));
        nivel.Configurate();
        nivel.setSigNivel(&sig);
    }
    void Lee(std::uint32_t linea, char tipo = 'R') {
        nivel.DorvalaAcceso(linea * 64, 4, tipo, true);
    }
    // The record holding line `linea`, or -1.
    int RegistroDe(std::uint32_t linea) const {
        for (int r = 0; r < 16; ++r)
            if (nivel.Linea(r).Valida && nivel.Linea(r).Etiqueta == linea) return r;
        return -1;
    }
};

TEST(IndiceEtiquetas, ComoUnMapaConMuchasBajas) {
    // A full table (half the slots in use) with tags that crowd the same slots.
    IndiceEtiquetas ind;
    ind.Dimensiona(64);
    std::map<std::uint32_t, std::int32_t> m;
    std::mt19937 g(5);
    for (int i = 0; i < 20000; ++i) {
        // A drawn tag that is present is removed and an absent one is added, so Pon never meets a
        // duplicate. At 64 entries, the size given to Dimensiona, new tags are skipped until one
        // leaves.
        const std::uint32_t t = (g() % 200) << (g() % 2 ? 0 : 20);
        if (m.count(t)) {
            ind.Quita(t);
            m.erase(t);
        } else if (m.size() < 64) {
            ind.Pon(t, i);
            m[t] = i;
        }
        // The query is drawn apart from the change, so it also meets removed tags and ones never
        // added, where the answer must be -1.
        const std::uint32_t q = (g() % 200) << (g() % 2 ? 0 : 20);
        ASSERT_EQ(ind.Busca(q), m.count(q) ? m[q] : -1) << i;
    }
}

TEST(TotAsociativa, OrdenInicialLRUYFIFO) {
    struct Caso {
        const char* nombre;
        std::uint8_t algoritmo;
        int desalojada;  // which of lines 0..15 the 17th line evicts after line 0 is read again
    };
    const Caso casos[] = {{"LRU evicts the line used longest ago", 0, 1},
                          {"FIFO evicts the line filled first, however often it was hit", 1, 0}};
    for (const Caso& c : casos) {
        Montaje m(c.algoritmo);
        for (int r = 0; r < 16; ++r) EXPECT_EQ(m.nivel.Orden(r), r) << c.nombre;
        for (std::uint32_t l = 0; l < 16; ++l) m.Lee(l);
        for (std::uint32_t l = 0; l < 16; ++l) EXPECT_EQ(m.RegistroDe(l), static_cast<int>(l));
        m.Lee(0);
        m.Lee(100);
        EXPECT_EQ(m.RegistroDe(100), c.desalojada) << c.nombre;
        EXPECT_EQ(m.RegistroDe(static_cast<std::uint32_t>(c.desalojada)), -1) << c.nombre;
        EXPECT_EQ(m.nivel.Orden(c.desalojada), 15) << c.nombre;
    }
}

TEST(TotAsociativa, Invalidacion) {
    // Under LRU a V hit makes its record the next victim; under FIFO the record waits its turn,
    // so a miss evicts a valid line although an invalid record exists.
    for (std::uint8_t alg : {0, 1}) {
        Montaje m(alg);
        for (std::uint32_t l = 0; l < 16; ++l) m.Lee(l);
        m.Lee(5, 'V');
        EXPECT_FALSE(m.nivel.Linea(5).Valida);
        m.Lee(100);
        EXPECT_EQ(m.RegistroDe(100), alg == 0 ? 5 : 0) << int(alg);
    }
}

TEST(TotAsociativa, FilasDeFallo) {
    // The cache is fed traza; trafico is what the next level must receive, in that exact order,
    // and lineas the number of records used by the end, victims chosen by a write around included.
    struct Caso {
        const char* nombre;
        std::uint8_t tipoU, ubicacion, profPreb;
        std::vector<AccesoRecibido> traza;
        std::vector<AccesoRecibido> trafico;
        std::uint64_t lineas;
    };
    std::vector<AccesoRecibido> llena;  // 16 lines, the first dirty
    llena.push_back({0x0000, 4, 'W'});
    for (std::uint32_t l = 1; l < 16; ++l) llena.push_back({l * 64, 4, 'R'});
    auto con = [&](std::vector<AccesoRecibido> mas) {
        std::vector<AccesoRecibido> t = llena;
        t.insert(t.end(), mas.begin(), mas.end());
        return t;
    };
    auto traficoLlena = [&](std::vector<AccesoRecibido> mas) {
        std::vector<AccesoRecibido> t;
        for (std::uint32_t l = 0; l < 16; ++l) t.push_back({l * 64, 64, 'R'});
        t.insert(t.end(), mas.begin(), mas.end());
        return t;
    };
    const Caso casos[] = {
        {"a read over a dirty victim: the old line is written back before the fetch", 0, 0, 0,
         con({{0x4000, 4, 'R'}}), traficoLlena({{0x0000, 64, 'W'}, {0x4000, 64, 'R'}}), 16},
        {"a write miss with allocation: write-back, then fetch (and the end-of-run write)", 0, 0, 0,
         con({{0x4008, 4, 'W'}}),
         traficoLlena({{0x0000, 64, 'W'}, {0x4000, 64, 'R'}, {0x4000, 64, 'W'}}), 16},
        {"write through with allocation: fetch, then the write",
         1,
         0,
         0,
         {{0x4008, 4, 'W'}},
         {{0x4000, 64, 'R'}, {0x4008, 4, 'W'}},
         1},
        {"write around: the chosen victim joins the used lines, its record is untouched",
         0,
         1,
         0,
         {{0x4008, 4, 'W'}, {0x4008, 4, 'R'}},
         {{0x4008, 4, 'W'}, {0x4000, 64, 'R'}},
         1},
        {"N misses fill a line as a read does, fetching with N",
         0,
         0,
         0,
         {{0x4000, 4, 'N'}, {0x4000, 4, 'R'}},
         {{0x4000, 64, 'N'}},
         1},
        {"C on a dirty line under CopyBack: the line, then the C",
         0,
         0,
         0,
         {{0x4008, 4, 'W'}, {0x4000, 64, 'C'}},
         {{0x4000, 64, 'R'}, {0x4000, 64, 'W'}, {0x4000, 64, 'C'}},
         1},
        {"prefetch near the top wraps to the bottom",
         0,
         0,
         1,
         {{0xFFFFFFC4, 4, 'R'}},
         {{0xFFFFFFC0, 64, 'R'}, {0x00000000, 64, 'R'}},
         2},
        {"end of run: dirty lines in record order",
         0,
         0,
         0,
         {{0x8000, 4, 'W'}, {0x4000, 4, 'W'}, {0x2000, 4, 'R'}},
         {{0x8000, 64, 'R'},
          {0x4000, 64, 'R'},
          {0x2000, 64, 'R'},
          {0x8000, 64, 'W'},
          {0x4000, 64, 'W'}},
         3},
    };
    for (const Caso& c : casos) {
        Montaje m(0, c.tipoU, c.ubicacion, c.profPreb);
        for (const auto& a : c.traza) m.nivel.DorvalaAcceso(a.dir, a.tam, a.tipo, true);
        m.nivel.CalculaAccesosMedios();
        EXPECT_EQ(m.sig.accesos, c.trafico) << c.nombre;
        EXPECT_EQ(m.nivel.Cuentas.mLinAcc, c.lineas) << c.nombre;
    }
}

TEST(TotAsociativa, PrebusquedaSobreVictimaModificada) {
    // Unlike a miss, a prefetch fetches its line before it writes back the dirty one it replaces.
    // Line 0 is written into record 0; seven reads fill records 1 to 14, each with its line and
    // the prefetched one after it; the eighth read takes record 15 and its prefetch record 0.
    Montaje m(0, 0, 0, 1);
    m.nivel.DorvalaAcceso(0x0000, 4, 'W', true);
    // Steps of three make each read a miss whose next line is absent too: 2 brings 3, 5 brings 6,
    // up to 23 with 24.
    for (std::uint32_t l : {2, 5, 8, 11, 14, 17, 20, 23}) m.Lee(l);
    ASSERT_GE(m.sig.accesos.size(), 3u);
    const std::vector<AccesoRecibido> fin(m.sig.accesos.end() - 3, m.sig.accesos.end());
    EXPECT_EQ(fin, (std::vector<AccesoRecibido>{
                       {23 * 64, 64, 'R'}, {24 * 64, 64, 'R'}, {0x0000, 64, 'W'}}));
    EXPECT_EQ(m.RegistroDe(24), 0);
}

TEST(TotAsociativa, ReemplazoAleatorio) {
    // Every record can be drawn, the last one included; a write around still draws.
    Montaje m(2, 0, 1, 0, std::make_unique<AleatorioGuion>(std::vector<float>{0.99f, 0.5f, 0.0f}));
    m.Lee(1);
    EXPECT_EQ(m.RegistroDe(1), 15);
    m.nivel.DorvalaAcceso(0x4000, 4, 'W', true);  // draws 0.5: record 8 joins the used lines
    m.Lee(2);
    EXPECT_EQ(m.RegistroDe(2), 0);
    m.nivel.CalculaAccesosMedios();
    // Records 15, 8 and 0 count, the middle one although no line was put into it. Random
    // replacement keeps no order, so Orden reads 0 throughout.
    EXPECT_EQ(m.nivel.Cuentas.mLinAcc, 3u);
    for (int r = 0; r < 16; ++r) EXPECT_EQ(m.nivel.Orden(r), 0);
}

TEST(TotAsociativa, LaCopiaEsIndependiente) {
    Montaje m(0);
    // Twenty lines over 16 records force evictions, and every third line is written, so the copy
    // is taken from a state well past the start.
    for (std::uint32_t l = 0; l < 20; ++l) m.Lee(l, l % 3 ? 'R' : 'W');
    std::unique_ptr<Nivel> copia = m.nivel.Clonar();
    const Contadores antes = m.nivel.Cuentas;
    for (std::uint32_t l = 0; l < 40; ++l) m.Lee(l * 7, 'W');
    auto& c = static_cast<TotAsociativa&>(*copia);
    EXPECT_EQ(c.Cuentas, antes);
    // The copy goes on exactly as the source would have from the breakpoint.
    Montaje otro(0);
    for (std::uint32_t l = 0; l < 20; ++l) otro.Lee(l, l % 3 ? 'R' : 'W');
    NivelRegistro s;
    // The copy gets a recorder of its own, empty at the breakpoint; what otro recorded for the
    // first twenty lines is cleared below so that both lists start at the same access.
    c.setSigNivel(&s);
    for (std::uint32_t l = 0; l < 40; ++l) c.DorvalaAcceso(l * 7 * 64, 4, 'W', true);
    otro.sig.accesos.clear();
    for (std::uint32_t l = 0; l < 40; ++l) otro.Lee(l * 7, 'W');
    EXPECT_EQ(s.accesos, otro.sig.accesos);
    for (int r = 0; r < 16; ++r) EXPECT_EQ(c.Orden(r), otro.nivel.Orden(r));
}

}  // namespace
}  // namespace vl
