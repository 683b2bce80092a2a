// Sub-block levels of the three placements on small traces, with a recording next level.
//
// 64-bit words, 8 per line (64-byte lines), 8-byte sub-blocks (8 per line), 1 KB: 16 lines, 128
// records. The set-associative level has 2 ways (8 sets). Random replacement with a generator
// that always draws 0 sends every new line of the associative levels to the first frame: way 0
// of its set, or group 0. So 0x1000 and 0x1400 compete for one frame in all three placements
// (direct-mapped line 0, set 0 way 0, group 0), and that frame is records 0..7 in all three.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "NivelRegistro.h"
#include "levels/Fabrica.h"
#include "levels/MapeadoDirecto.h"
#include "levels/PorVias.h"
#include "levels/TotAsociativa.h"
#include "platform/Aleatorio.h"

namespace vl {
namespace {

using prueba::AccesoRecibido;
using prueba::NivelRegistro;
using prueba::PadrePrueba;
using Trafico = std::vector<AccesoRecibido>;

// It holds no state, so a clone draws exactly what its source draws, and a level given either one
// picks the same victims.
class AleatorioCero final : public Aleatorio {
  public:
    float Siguiente() override { return 0.0f; }
    std::unique_ptr<Aleatorio> Clonar() const override { return std::make_unique<AleatorioCero>(); }
};

// The tables fill this by position, so the field order matters: {0, 0, 512, 0, 0, 2, 16} changes
// only tamSub, and {0, 0, 512, 1} would turn on prefetching. Fields left out at the end keep the
// defaults below.
struct Conf {
    std::uint8_t tipoU = 0;      // 0 CopyBack, 1 WriteThrough
    std::uint8_t ubicacion = 0;  // 0 Write Allocate, 1 No Write Allocate
    // Bus width in bits. 512 bits carry a whole 64-byte line in one transfer, so the traces that
    // keep the default need no extra bus transfers.
    std::int16_t ancho = 512;
    // Distance of the prefetch in sub-blocks, with 0 for none: with 2, a read at 0x1000 prefetches
    // 0x1010.
    std::uint8_t profPreb = 0;
    std::uint8_t tipoPreb = 0;  // 0 always, 1 on a miss
    // 0 is LRU, 1 FIFO and 2 random. The default has to be random for the generator of zeros to
    // decide the frames that the expected masks and traffic count on.
    std::uint8_t algoritmo = 2;
    std::uint8_t tamSub = 8;
};

constexpr Conf CB{0, 0};
constexpr Conf WT{1, 0};
constexpr Conf CB_NWA{0, 1};
constexpr Conf WT_NWA{1, 1};

const char* const Nombre[] = {"direct mapped", "set associative", "fully associative"};

// One level between a test parent and a recording next level. The level is handed the addresses of
// padre and sig, so a Montaje has to stay where it was built for as long as the level is used.
struct Montaje {
    PadrePrueba padre{64};
    std::unique_ptr<Nivel> nivel;
    NivelRegistro sig;
    Montaje(std::uint8_t modo, const Conf& c) : nivel(CreaNivel(modo)) {
        nivel->setPadre(&padre);
        PropiedadesNivel& p = nivel->Props;
        p.TamK = 1;
        p.NumPal = 8;
        p.NumVias = 2;
        p.ModoU = modo;
        p.Algoritmo = c.algoritmo;
        p.TipoU = c.tipoU;
        p.UbicacionE = c.ubicacion;
        p.Ancho = c.ancho;
        p.ProfPreb = c.profPreb;
        p.TipoPreb = c.tipoPreb;
        p.TamSub = c.tamSub;
        // Direct mapping has no victim to draw, so it takes no generator and both casts give null
        // for it.
        if (auto* v = dynamic_cast<PorVias*>(nivel.get()))
            v->FijaAleatorio(std::make_unique<AleatorioCero>());
        if (auto* t = dynamic_cast<TotAsociativa*>(nivel.get()))
            t->FijaAleatorio(std::make_unique<AleatorioCero>());
        // The level is configured from Props, so every property has to be set before this call.
        nivel->Configurate();
        nivel->setSigNivel(&sig);
    }
    // Calls add up: the table, the counters and the recorded traffic carry over from one call to
    // the next. The tests that look at the level halfway through a trace depend on this.
    void Corre(const Trafico& traza) {
        for (const auto& a : traza) nivel->DorvalaAcceso(a.dir, a.tam, a.tipo, true);
    }
    // r is a record number, and with sub-blocks a record is one sub-block, not a line. The last
    // cast is unchecked and relies on the two tests before it having ruled out the other
    // placements.
    RegistroLinea Linea(std::int32_t r) const {
        if (auto* d = dynamic_cast<const MapeadoDirecto*>(nivel.get())) return d->Linea(r);
        if (auto* v = dynamic_cast<const PorVias*>(nivel.get())) return v->Linea(r);
        return static_cast<const TotAsociativa&>(*nivel).Linea(r);
    }
    // Replacement rank of a record, where a higher number is newer. The level must be set or fully
    // associative (modes 1 and 2), because the final cast is unchecked.
    int Orden(std::int32_t r) const {
        if (auto* v = dynamic_cast<const PorVias*>(nivel.get())) return v->Orden(r);
        return static_cast<const TotAsociativa&>(*nivel).Orden(r);
    }
    // Valid and dirty sub-blocks of the frame of records 0..7, as bit masks (bit j: record j).
    std::array<unsigned, 2> Marco() const {
        // Sub-blocks 1 and 2 valid and clean give {0x06, 0x00}. The dirty bit is taken whether or
        // not the record is valid, so a dirty mark left behind on an emptied record would show up
        // as a mismatch. With 16-byte sub-blocks a line has only 4 records, and the mask then
        // spans two lines.
        std::array<unsigned, 2> m{0, 0};
        for (int j = 0; j < 8; ++j) {
            const RegistroLinea x = Linea(j);
            if (x.Valida) m[0] |= 1u << j;
            if (x.Modificada) m[1] |= 1u << j;
        }
        return m;
    }
};

// leidas and escritas are bytes, not transfers: fetches of 8 and 16 bytes give 24. The tables fill
// the four fields by position.
struct Cuentas {
    std::uint64_t accesos, fallos, leidas, escritas;
    bool operator==(const Cuentas&) const = default;
};

// Adds the four kinds together, so a read counted as a write would not be noticed here; the kinds
// are checked only in the recorded traffic. V, C and N accesses are expected to add nothing to
// accesos or fallos.
Cuentas Suma(const Contadores& c) {
    return {c.mNumInst + c.mNumLect + c.mNumEscr + c.mNumMisc,
            c.mFallosInst + c.mFLecturas + c.mFEscrituras + c.mFMisc, c.mNPLeidas, c.mNPEscritas};
}

// GoogleTest prints a failed comparison through this operator. It finds it by argument-dependent
// lookup, so it has to stay in the same namespace as Cuentas.
std::ostream& operator<<(std::ostream& os, const Cuentas& c) {
    return os << "{" << c.accesos << ", " << c.fallos << ", " << c.leidas << ", " << c.escritas
              << "}";
}

// Only the traffic may differ between placements. The counts and the final frame are written once
// and must hold for all three, which works because the competing lines share one frame in each
// placement.
struct Caso {
    const char* nombre;
    Conf conf;
    Trafico traza;
    // Indexed by the placement code given to CreaNivel, so the order of the three entries is
    // fixed.
    std::array<Trafico, 3> trafico;  // by placement: direct mapped, set associative, fully assoc.
    Cuentas cuentas;
    std::array<unsigned, 2> marco;  // valid and dirty sub-blocks of the frame at the end
};

std::array<Trafico, 3> Igual(const Trafico& t) { return {t, t, t}; }

TEST(SubBloques, FilasDeLasTresColocaciones) {
    // In the first case, 0x100A with 4 bytes lies in sub-block 1, which is fetched alone. 0x100C
    // with 8 bytes reaches into sub-block 2, so it misses although 1 is present, and both are
    // fetched again as 16 bytes. 0x100E with 6 bytes then finds both: 3 accesses, 2 misses, 24
    // bytes read. Writes that cover whole sub-blocks fetch nothing, which is why {0x1400, 16, 'W'}
    // leaves no fetch in the traffic, while the 2-byte write at 0x1004 needs one.
    const Caso casos[] = {
        {"a hit needs every touched sub-block; a miss fetches them all, aligned, and only them",
         CB,
         {{0x100A, 4, 'R'}, {0x100C, 8, 'R'}, {0x100E, 6, 'R'}},
         Igual({{0x1008, 8, 'R'}, {0x1008, 16, 'R'}}),
         {3, 2, 24, 0},
         {0x06, 0x00}},
        {"sub-blocks of 16 bytes (from a file): the fetch starts at the sub-block, too",
         {0, 0, 512, 0, 0, 2, 16},
         {{0x1014, 4, 'R'}},
         Igual({{0x1010, 16, 'R'}}),
         {1, 1, 16, 0},
         {0x02, 0x00}},
        {"a read over another line's dirty sub-blocks 0, 1 and 3: the fetch, then one write per "
         "run; a clean sub-block between them closes the run",
         CB,
         {{0x1400, 16, 'W'}, {0x1410, 8, 'R'}, {0x1418, 8, 'W'}, {0x1000, 8, 'R'}},
         Igual({{0x1410, 8, 'R'}, {0x1000, 8, 'R'}, {0x1400, 16, 'W'}, {0x1418, 8, 'W'}}),
         {4, 4, 16, 24},
         {0x01, 0x00}},
        {"a write miss over another line's dirty sub-block: direct-mapped and set-associative "
         "levels write back before the fetch, a fully associative one fetches first",
         CB,
         {{0x1400, 8, 'W'}, {0x1004, 2, 'W'}},
         {Trafico{{0x1400, 8, 'W'}, {0x1000, 8, 'R'}}, Trafico{{0x1400, 8, 'W'}, {0x1000, 8, 'R'}},
          Trafico{{0x1000, 8, 'R'}, {0x1400, 8, 'W'}}},
         {2, 2, 8, 8},
         {0x01, 0x01}},
        {"write through with allocation: no write-back of the old line, fetch, then the write",
         WT,
         {{0x1400, 8, 'W'}, {0x1004, 2, 'W'}},
         Igual({{0x1400, 8, 'W'}, {0x1000, 8, 'R'}, {0x1004, 2, 'W'}}),
         {2, 2, 8, 10},
         {0x01, 0x01}},
        {"write around under CopyBack: a present line takes the sub-block dirty and passes "
         "nothing; an absent line is not touched",
         CB_NWA,
         {{0x1000, 8, 'R'}, {0x1010, 8, 'W'}, {0x1400, 8, 'W'}},
         Igual({{0x1000, 8, 'R'}, {0x1400, 8, 'W'}}),
         {3, 3, 8, 8},
         {0x05, 0x04}},
        {"write around under WriteThrough: the present line is updated and the write goes down",
         WT_NWA,
         {{0x1000, 8, 'R'}, {0x1010, 8, 'W'}, {0x1400, 8, 'W'}},
         Igual({{0x1000, 8, 'R'}, {0x1010, 8, 'W'}, {0x1400, 8, 'W'}}),
         {3, 3, 8, 16},
         {0x05, 0x04}},
        {"V anywhere in a line drops all of it, dirty data without a write, and is passed once",
         CB,
         {{0x1000, 16, 'W'}, {0x1020, 8, 'R'}, {0x1038, 16, 'V'}, {0x1000, 8, 'R'}},
         Igual({{0x1020, 8, 'R'}, {0x1038, 8, 'V'}, {0x1000, 8, 'R'}}),
         {3, 3, 16, 0},
         {0x01, 0x00}},
        {"C anywhere in a line writes its dirty runs (an absent sub-block closes a run too), "
         "then the C",
         CB,
         {{0x1000, 16, 'W'}, {0x1018, 8, 'W'}, {0x1028, 8, 'R'}, {0x1038, 4, 'C'}},
         Igual({{0x1028, 8, 'R'}, {0x1000, 16, 'W'}, {0x1018, 8, 'W'}, {0x1038, 4, 'C'}}),
         {3, 3, 8, 24},
         {0x2B, 0x00}},
        {"C under WriteThrough clears the dirty marks and passes only the C",
         WT,
         {{0x1000, 8, 'W'}, {0x1038, 4, 'C'}},
         Igual({{0x1000, 8, 'W'}, {0x1038, 4, 'C'}}),
         {1, 1, 0, 8},
         {0x01, 0x00}},
        {"V and C of an absent line are only passed on",
         CB,
         {{0x1400, 8, 'W'}, {0x1000, 4, 'V'}, {0x1000, 4, 'C'}},
         Igual({{0x1000, 4, 'V'}, {0x1000, 4, 'C'}}),
         {1, 1, 0, 0},
         {0x01, 0x01}},
    };
    for (std::uint8_t modo = 0; modo < 3; ++modo) {
        for (const Caso& c : casos) {
            // Each case gets a new level, so no lines, ranks or counters leak from one case into
            // the next.
            Montaje m(modo, c.conf);
            m.Corre(c.traza);
            // EXPECT checks go on after a failure, so each message has to name its own placement
            // and case.
            const std::string donde = std::string(Nombre[modo]) + ": " + c.nombre;
            EXPECT_EQ(m.sig.accesos, c.trafico[modo]) << donde;
            EXPECT_EQ(Suma(m.nivel->Cuentas), c.cuentas) << donde;
            EXPECT_EQ(m.Marco(), c.marco) << donde;
        }
    }
    // An N miss over another line's dirty sub-block, in each placement's own way: direct mapped
    // fetches with N and evicts, set associative does nothing, fully associative fetches with N
    // and keeps the old line. Nothing is counted.
    const std::array<Trafico, 3> traficoN{Trafico{{0x1000, 8, 'N'}, {0x1400, 8, 'W'}}, Trafico{},
                                          Trafico{{0x1000, 8, 'N'}}};
    for (std::uint8_t modo = 0; modo < 3; ++modo) {
        Montaje m(modo, CB);
        m.Corre({{0x1400, 8, 'W'}, {0x1000, 4, 'N'}});
        EXPECT_EQ(m.sig.accesos, traficoN[modo]) << Nombre[modo];
        // The one access and one miss belong to the write at 0x1400. The 8 bytes written under
        // direct mapping are that line's write-back when the N evicts it.
        EXPECT_EQ(Suma(m.nivel->Cuentas), (Cuentas{1, 1, 0, modo == 0 ? 8u : 0u})) << Nombre[modo];
        // Under direct mapping the frame ends empty: the old line is gone and the sub-block
        // fetched with N is not kept. The other two still hold sub-block 0 of 0x1400, valid and
        // dirty.
        EXPECT_EQ(m.Marco(),
                  (modo == 0 ? std::array<unsigned, 2>{0, 0} : std::array<unsigned, 2>{0x01, 0x01}))
            << Nombre[modo];
    }
}

TEST(SubBloques, PrebusquedaDeUnSubbloque) {
    struct CasoPreb {
        const char* nombre;
        Conf conf;
        Trafico traza;
        std::array<Trafico, 3> trafico;
        std::uint64_t leidas;
    };
    // In the first case, the read at 0x1000 brings in 0x1000 and 0x1008, the hit at 0x1008 brings
    // in 0x1010, and the last read finds its neighbour present: 3 fetches of 8 bytes, 24 in all.
    // In the distance case 0x1320 + 200 * 8 = 0x1960. For the direct-mapped level that starts at
    // record 100, and 300 is past the last record, 127, so the target lands in record 44.
    const CasoPreb casos[] = {
        {"always: each read fetches the one sub-block after it; a present one costs nothing",
         {0, 0, 512, 1, 0},
         {{0x1000, 4, 'R'}, {0x1008, 4, 'R'}, {0x1000, 4, 'R'}},
         Igual({{0x1000, 8, 'R'}, {0x1008, 8, 'R'}, {0x1010, 8, 'R'}}),
         24},
        {"on a miss only: the hit prefetches nothing",
         {0, 0, 512, 1, 1},
         {{0x1000, 4, 'R'}, {0x1008, 4, 'R'}},
         Igual({{0x1000, 8, 'R'}, {0x1008, 8, 'R'}}),
         16},
        {"instruction fetches prefetch with their kind; writes never prefetch",
         {0, 0, 512, 2, 0},
         {{0x1000, 4, 'I'}, {0x2000, 8, 'W'}},
         Igual({{0x1000, 8, 'I'}, {0x1010, 8, 'I'}}),
         16},
        {"200 sub-blocks on (1600 bytes, past the end of the table): the sub-block of the "
         "target address",
         {0, 0, 512, 200, 0},
         {{0x1320, 4, 'R'}},
         Igual({{0x1320, 8, 'R'}, {0x1960, 8, 'R'}}),
         16},
        {"a prefetch over another line's dirty sub-block: the fetch, then the write-back",
         {0, 0, 512, 1, 1},
         {{0x1440, 8, 'W'}, {0x1038, 4, 'R'}},
         // The fully associative read takes group 0 from the dirty line itself; its prefetch then
         // replaces a clean sub-block.
         {Trafico{{0x1038, 8, 'R'}, {0x1040, 8, 'R'}, {0x1440, 8, 'W'}},
          Trafico{{0x1038, 8, 'R'}, {0x1040, 8, 'R'}, {0x1440, 8, 'W'}},
          Trafico{{0x1038, 8, 'R'}, {0x1440, 8, 'W'}, {0x1040, 8, 'R'}}},
         16},
    };
    for (std::uint8_t modo = 0; modo < 3; ++modo) {
        for (const CasoPreb& c : casos) {
            Montaje m(modo, c.conf);
            m.Corre(c.traza);
            const std::string donde = std::string(Nombre[modo]) + ": " + c.nombre;
            EXPECT_EQ(m.sig.accesos, c.trafico[modo]) << donde;
            // Prefetched bytes count as read just like those fetched on demand, so the expected
            // totals include both.
            EXPECT_EQ(m.nivel->Cuentas.mNPLeidas, c.leidas) << donde;
        }
    }
    // A prefetched sub-block is filled alone, clean, and joins the used records.
    for (std::uint8_t modo = 0; modo < 3; ++modo) {
        Montaje m(modo, {0, 0, 512, 1, 0});
        m.Corre({{0x1000, 4, 'R'}});
        // Bit 0 is the sub-block that was read and bit 1 the prefetched one. A prefetch that
        // filled the whole line would give 0xFF.
        EXPECT_EQ(m.Marco(), (std::array<unsigned, 2>{0x03, 0x00})) << Nombre[modo];
        m.nivel->CalculaAccesosMedios();
        // mLinAcc is read after CalculaAccesosMedios and counts records, so one line with two
        // filled sub-blocks gives 2.
        EXPECT_EQ(m.nivel->Cuentas.mLinAcc, 2u) << Nombre[modo];
    }
}

TEST(SubBloques, EscrituraFinal) {
    // Dirty sub-blocks 0, 2, 3 and 5 of one line: one write per run, unaligned, record order.
    const Trafico traza{{0x1000, 8, 'W'}, {0x1010, 16, 'W'}, {0x1028, 8, 'W'}, {0x1020, 8, 'R'}};
    for (std::uint8_t modo = 0; modo < 3; ++modo) {
        // Both policies leave the same sub-blocks marked dirty, but write through has already
        // passed each write on, so only CopyBack has something left to write at the end.
        for (const Conf& conf : {CB, WT}) {
            Montaje m(modo, conf);
            m.Corre(traza);
            // Marks where the trace's own traffic ends, so that fin holds only what the final pass
            // sends. Without it, the fetch of 0x1020 and the writes already passed on under write
            // through would be mixed in.
            const std::size_t antes = m.sig.accesos.size();
            const std::uint64_t escritas = m.nivel->Cuentas.mNPEscritas;
            m.nivel->CalculaAccesosMedios();
            const Trafico fin(m.sig.accesos.begin() + static_cast<long>(antes),
                              m.sig.accesos.end());
            const bool cb = conf.tipoU == 0;
            const std::string donde = std::string(Nombre[modo]) + (cb ? ", CopyBack" : ", WT");
            // Absent sub-block 1 separates the first two runs. Sub-block 4 is valid but clean, and
            // separates the last two.
            const Trafico runs{{0x1000, 8, 'W'}, {0x1010, 16, 'W'}, {0x1028, 8, 'W'}};
            EXPECT_EQ(fin, cb ? runs : Trafico{}) << donde;
            // No earlier value is subtracted here: mEscrituras holds the bytes of the final write
            // alone. Write through sends 32 bytes during the trace and still has 0.
            EXPECT_EQ(m.nivel->Cuentas.mEscrituras, cb ? 32u : 0u) << donde;
            EXPECT_EQ(m.nivel->Cuentas.mNPEscritas - escritas, cb ? 32u : 0u) << donde;
            // Five records were used: the four dirty ones and the clean sub-block 4. mNumLin
            // counts records too, 1024 / 8 = 128.
            EXPECT_EQ(m.nivel->Cuentas.mLinAcc, 5u) << donde;
            EXPECT_EQ(m.nivel->Cuentas.mNumLin, 128u) << donde;
        }
    }
    // A copy writes back what the level held when it was taken, to its own next level only.
    for (std::uint8_t modo = 0; modo < 3; ++modo) {
        Montaje m(modo, CB);
        m.Corre({{0x1000, 8, 'W'}, {0x1010, 8, 'W'}});
        std::unique_ptr<Nivel> copia = m.nivel->Clonar();
        copia->setPadre(&m.padre);
        // Evicts the dirty line from the original after the copy was taken. If the two shared
        // their table, the copy would find nothing dirty to write below.
        m.Corre({{0x1400, 8, 'R'}});
        NivelRegistro sigCopia;
        copia->setSigNivel(&sigCopia);
        // The copy's next level has to be attached before this call, since the final writes go
        // straight to it.
        copia->CalculaAccesosMedios();
        EXPECT_EQ(sigCopia.accesos, (Trafico{{0x1000, 8, 'W'}, {0x1010, 8, 'W'}})) << Nombre[modo];
        // The two writes here come from the eviction by 0x1400. Writes of the copy that reached
        // this level would appear as two more.
        EXPECT_EQ(m.sig.accesos, (Trafico{{0x1400, 8, 'R'}, {0x1000, 8, 'W'}, {0x1010, 8, 'W'}}))
            << Nombre[modo];
    }
}

TEST(SubBloques, PiezasSinBytes) {
    struct CasoCero {
        const char* nombre;
        std::int16_t ancho;
        AccesoRecibido acceso;
        Trafico trafico;
        // accesos is also the expected number of misses, since each of these accesses misses
        // exactly once. accBus counts the bus transfers beyond the first.
        std::uint64_t accesos, accBus;
        unsigned validos;
    };
    // 32 bytes over a 64-bit bus take 4 transfers, so accBus is 3; 16 bytes take 2, giving 1; 3
    // bytes over 8 bits take 3, giving 2. The access without bytes gives 0, yet 0x1012 lies in
    // sub-block 2, which is fetched from 0x1010 and shows as mask 0x04.
    const CasoCero casos[] = {
        {"a bus narrower than the access: its transfers count, the one piece takes every byte",
         64,
         {0x1000, 32, 'R'},
         {{0x1000, 32, 'R'}},
         1,
         3,
         0x0F},
        {"the same for a write: one write miss, and the sub-blocks it writes whole are not "
         "fetched",
         64,
         {0x1010, 16, 'W'},
         {},
         1,
         1,
         0x0C},
        {"an access ending inside a sub-block over a narrow bus: one piece, no piece after it",
         8,
         {0x1000, 3, 'R'},
         {{0x1000, 8, 'R'}},
         1,
         2,
         0x01},
        {"an access of no bytes is one piece of no bytes at its address: it looks up its "
         "sub-block",
         512,
         {0x1012, 0, 'R'},
         {{0x1010, 8, 'R'}},
         1,
         0,
         0x04},
    };
    for (std::uint8_t modo = 0; modo < 3; ++modo) {
        for (const CasoCero& c : casos) {
            Montaje m(modo, {0, 0, c.ancho});
            m.Corre({c.acceso});
            const std::string donde = std::string(Nombre[modo]) + ": " + c.nombre;
            EXPECT_EQ(m.sig.accesos, c.trafico) << donde;
            EXPECT_EQ(Suma(m.nivel->Cuentas).accesos, c.accesos) << donde;
            EXPECT_EQ(Suma(m.nivel->Cuentas).fallos, c.accesos) << donde;
            EXPECT_EQ(m.nivel->Cuentas.mAccBus, c.accBus) << donde;
            EXPECT_EQ(m.nivel->Cuentas.mAccDes, 0u) << donde;
            EXPECT_EQ(m.Marco()[0], c.validos) << donde;
        }
    }
}

TEST(SubBloques, OrdenDeLineasEnteras) {
    // A dirty, then B, then C on A (written back), V on A, then C: the order of the whole lines
    // after each access. The set-associative ranks are those of ways 0 and 1 of set 0 (records 0
    // and 64); the fully associative ones those of groups 0, 1 and 2 (records 0, 8 and 16).
    struct CasoOrden {
        const char* nombre;
        std::uint8_t modo, algoritmo;
        // For the set-associative level B and C have to fall in A's set: with 8 sets of 64-byte
        // lines, addresses 0x200 apart do.
        std::uint32_t b, c;  // lines B and C
        std::vector<std::int32_t> registros;
        std::vector<std::vector<int>> ordenes;
    };
    // In the fully associative LRU case, A takes group 0 and gets rank 15, then B takes group 1,
    // the one with rank 0, giving {14, 15, 0}. C on A swaps the top two, V drops group 0 to 0 and
    // moves the others up to {0, 15, 1}, and line C therefore refills group 0. Under FIFO group 0
    // keeps rank 14, so line C goes to group 2 instead.
    const CasoOrden casos[] = {
        {"set associative, LRU: C makes A newest, V makes its way the next victim",
         1,
         0,
         0x1200,
         0x1400,
         {0, 64},
         {{1, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 0}}},
        {"set associative, FIFO: C changes nothing, V resets A's way all the same",
         1,
         1,
         0x1200,
         0x1400,
         {0, 64},
         {{1, 0}, {0, 1}, {0, 1}, {0, 1}, {1, 0}}},
        {"fully associative, LRU: groups as the records without sub-blocks",
         2,
         0,
         0x2000,
         0x3000,
         {0, 8, 16},
         {{15, 0, 1}, {14, 15, 0}, {15, 14, 0}, {0, 15, 1}, {15, 14, 0}}},
        {"fully associative, FIFO: neither C nor V moves a group; C takes the oldest group",
         2,
         1,
         0x2000,
         0x3000,
         {0, 8, 16},
         {{15, 0, 1}, {14, 15, 0}, {14, 15, 0}, {14, 15, 0}, {13, 14, 15}}},
    };
    for (const CasoOrden& c : casos) {
        // The default random replacement has to be overridden, or the ranks would not decide which
        // frame is taken.
        Conf conf = CB;
        conf.algoritmo = c.algoritmo;
        Montaje m(c.modo, conf);
        const Trafico traza{
            {0x1000, 8, 'W'}, {c.b, 8, 'R'}, {0x1000, 4, 'C'}, {0x1000, 4, 'V'}, {c.c, 8, 'R'}};
        for (std::size_t i = 0; i < traza.size(); ++i) {
            // One access at a time on the same level, so the ranks can be compared after each step
            // and not only at the end.
            m.Corre({traza[i]});
            std::vector<int> o;
            for (std::int32_t r : c.registros) o.push_back(m.Orden(r));
            EXPECT_EQ(o, c.ordenes[i]) << c.nombre << ", after access " << i;
        }
        // A is written back once, by the C. After that it is clean and then dropped, so neither
        // the V nor the last read writes anything, whichever frame that read takes.
        EXPECT_EQ(m.sig.accesos, (Trafico{{c.b, 8, 'R'},
                                          {0x1000, 8, 'W'},
                                          {0x1000, 4, 'C'},
                                          {0x1000, 4, 'V'},
                                          {c.c, 8, 'R'}}))
            << c.nombre;
    }
}

}  // namespace
}  // namespace vl
