/*
 * Runs short traces through a single direct-mapped level and compares the exact traffic it passes
 * on, in order, and its counters with tables worked out by hand. Montaje puts the level between a
 * stub parent and a recording next level, and Comprueba builds a new one for each case, so no
 * state carries over. Further tests cover prefetching, the write-back that CalculaAccesosMedios
 * does at the end of a run, and the independence of a copied level.
 */
#include "levels/MapeadoDirecto.h"

#include <gtest/gtest.h>

#include <vector>

#include "NivelRegistro.h"
#include "levels/Fabrica.h"
#include "platform/Error.h"

namespace vl {
namespace {

using prueba::AccesoRecibido;
using prueba::NivelRegistro;
using prueba::PadrePrueba;

// 32-bit words, 4 per line (16-byte lines), 1 KB: 64 records. 0x1000 and 0x1400 share record 0.
struct Conf {
    std::uint8_t tipoU = 0;      // 0 CopyBack, 1 WriteThrough
    std::uint8_t ubicacion = 0;  // 0 Write Allocate, 1 No Write Allocate
    // 128 bits carry a whole 16-byte line in one transfer, so by default an access is split only
    // where it crosses a line.
    std::int16_t ancho = 128;
    std::uint8_t profPreb = 0;
    std::uint8_t tipoPreb = 0;  // 0 always, 1 on a miss
};

// The level holds pointers to padre and sig, which are members of the same object, so a Montaje
// must stay where it was built and not be copied.
struct Montaje {
    PadrePrueba padre{32};
    MapeadoDirecto nivel;
    NivelRegistro sig;
    explicit Montaje(const Conf& c, bool conSiguiente = true) {
        nivel.setPadre(&padre);
        nivel.Props.TamK = 1;
        nivel.Props.NumPal = 4;
        nivel.Props.Ancho = c.ancho;
        nivel.Props.TipoU = c.tipoU;
        nivel.Props.UbicacionE = c.ubicacion;
        nivel.Props.ProfPreb = c.profPreb;
        nivel.Props.TipoPreb = c.tipoPreb;
        // The properties must be complete before this call, which sets the level up from them.
        nivel.Configurate();
        // Without a next level it stands for the last one of a hierarchy; sig then stays empty.
        if (conSiguiente) nivel.setSigNivel(&sig);
    }
    void Corre(const std::vector<AccesoRecibido>& traza) {
        for (const auto& a : traza) nivel.DorvalaAcceso(a.dir, a.tam, a.tipo, true);
    }
};

// The counters a case checks, in this order.
struct Cuentas {
    std::uint64_t accesos, fallos, leidas, escritas;
};

// V, C and N belong to none of the four kinds summed here, which is why they leave accesos and
// fallos unchanged in the tables. The last two fields count bytes.
Cuentas Suma(const Contadores& c) {
    return {c.mNumInst + c.mNumLect + c.mNumEscr + c.mNumMisc,
            c.mFallosInst + c.mFLecturas + c.mFEscrituras + c.mFMisc, c.mNPLeidas, c.mNPEscritas};
}

struct Caso {
    const char* nombre;
    Conf conf;
    std::vector<AccesoRecibido> traza;
    std::vector<AccesoRecibido> trafico;
    Cuentas cuentas;
};

// The checks are not fatal, so one wrong case still reports its other values and the cases after
// it run.
void Comprueba(const Caso& c) {
    Montaje m(c.conf);
    m.Corre(c.traza);
    EXPECT_EQ(m.sig.accesos, c.trafico) << c.nombre;
    const Cuentas s = Suma(m.nivel.Cuentas);
    EXPECT_EQ(s.accesos, c.cuentas.accesos) << c.nombre << ": accesses";
    EXPECT_EQ(s.fallos, c.cuentas.fallos) << c.nombre << ": misses";
    EXPECT_EQ(s.leidas, c.cuentas.leidas) << c.nombre << ": mNPLeidas";
    EXPECT_EQ(s.escritas, c.cuentas.escritas) << c.nombre << ": mNPEscritas";
}

// The braces fill tipoU and ubicacion in order; the rest keeps its defaults, a 128-bit bus and no
// prefetch.
constexpr Conf CB{0, 0};
constexpr Conf WT{1, 0};
constexpr Conf CB_NWA{0, 1};
constexpr Conf WT_NWA{1, 1};

TEST(MapeadoDirecto, FilasDeAciertoYFallo) {
    // A fetched line adds 16 to leidas, and a write passed down adds its own size to escritas.
    // Over the 64-bit bus a 16-byte write becomes two pieces of 8: the first misses and fetches
    // the line, the second hits, hence two accesses and one miss. The C of 16 bytes at 0x1008 also
    // splits in two: its first half writes the dirty line back, so the C at 0x1000 after it finds
    // nothing left to write.
    const Caso casos[] = {
        {"two reads of one line: one miss, one fetch",
         CB,
         {{0x1000, 4, 'R'}, {0x1004, 4, 'R'}},
         {{0x1000, 16, 'R'}},
         {2, 1, 16, 0}},
        {"read over a dirty victim under CopyBack: fetch, then the old line's write-back",
         CB,
         {{0x1000, 4, 'W'}, {0x1404, 4, 'R'}},
         {{0x1000, 16, 'R'}, {0x1400, 16, 'R'}, {0x1000, 16, 'W'}},
         {2, 2, 32, 16}},
        {"the same under WriteThrough: the write goes through and the victim is not written back",
         WT,
         {{0x1000, 4, 'W'}, {0x1404, 4, 'R'}},
         {{0x1000, 16, 'R'}, {0x1000, 4, 'W'}, {0x1400, 16, 'R'}},
         {2, 2, 32, 4}},
        {"instruction and misc misses fetch with their own kind",
         CB,
         {{0x1000, 4, 'I'}, {0x1400, 4, 'M'}},
         {{0x1000, 16, 'I'}, {0x1400, 16, 'M'}},
         {2, 2, 32, 0}},
        {"write around: the record is untouched, the write goes down unaligned",
         CB_NWA,
         {{0x1006, 2, 'W'}, {0x1000, 4, 'R'}},
         {{0x1006, 2, 'W'}, {0x1000, 16, 'R'}},
         {2, 2, 16, 2}},
        {"write around under WriteThrough",
         WT_NWA,
         {{0x1006, 2, 'W'}, {0x1006, 2, 'W'}},
         {{0x1006, 2, 'W'}, {0x1006, 2, 'W'}},
         {2, 2, 0, 4}},
        {"a whole-line write in one transfer is not fetched",
         CB,
         {{0x1000, 16, 'W'}},
         {},
         {1, 1, 0, 0}},
        {"a whole-line write over a narrower bus is fetched first",
         {0, 0, 64},
         {{0x1000, 16, 'W'}},
         {{0x1000, 16, 'R'}},
         {2, 1, 16, 0}},
        {"a partial write under WriteThrough: fetch, then the write",
         WT,
         {{0x1004, 4, 'W'}},
         {{0x1000, 16, 'R'}, {0x1004, 4, 'W'}},
         {1, 1, 16, 4}},
        {"a write hit under CopyBack passes nothing and marks the line for its write-back",
         CB,
         {{0x1000, 4, 'R'}, {0x1004, 4, 'W'}, {0x1404, 4, 'R'}},
         {{0x1000, 16, 'R'}, {0x1400, 16, 'R'}, {0x1000, 16, 'W'}},
         {3, 2, 32, 16}},
        {"a write hit under WriteThrough goes down; a C hit then clears it and passes only the C",
         WT,
         {{0x1000, 4, 'R'}, {0x1008, 4, 'W'}, {0x1000, 16, 'C'}},
         {{0x1000, 16, 'R'}, {0x1008, 4, 'W'}, {0x1000, 16, 'C'}},
         {2, 1, 16, 4}},
        {"a C hit on a dirty line under CopyBack writes the line, then passes the C",
         CB,
         {{0x1004, 4, 'W'}, {0x1008, 16, 'C'}, {0x1000, 16, 'C'}},
         {{0x1000, 16, 'R'},
          {0x1000, 16, 'W'},
          {0x1008, 8, 'C'},
          {0x1010, 8, 'C'},
          {0x1000, 16, 'C'}},
         {1, 1, 16, 16}},
        {"V drops a dirty line without a write; the next read misses",
         CB,
         {{0x1000, 4, 'W'}, {0x1000, 4, 'V'}, {0x1000, 4, 'R'}},
         {{0x1000, 16, 'R'}, {0x1000, 4, 'V'}, {0x1000, 16, 'R'}},
         {2, 2, 32, 0}},
        {"V and C that miss are only passed on",
         CB,
         {{0x2000, 4, 'V'}, {0x2000, 4, 'C'}},
         {{0x2000, 4, 'V'}, {0x2000, 4, 'C'}},
         {0, 0, 0, 0}},
        {"N is neither counted nor passed on",
         CB,
         {{0x1000, 4, 'N'}, {0x1000, 4, 'N'}},
         {},
         {0, 0, 0, 0}},
        {"a read across two lines: two pieces, each looked up",
         CB,
         {{0x100E, 4, 'R'}},
         {{0x1000, 16, 'R'}, {0x1010, 16, 'R'}},
         {2, 2, 32, 0}},
    };
    for (const Caso& c : casos) Comprueba(c);
}

TEST(MapeadoDirecto, Prebusqueda) {
    // The braces give policy, write placement, bus, depth and kind of prefetch. Prefetched lines
    // add to the bytes read but not to the misses. The target is the address plus depth times 16:
    // from 0x13F0, record 63, a depth of 2 gives 0x1410, record 1 with the next tag, and a depth
    // of 70 gives 0x1850, record 133 - 128 = 5. In the split read the first piece prefetches
    // 0x1010 before the second piece looks it up, so that one hits.
    const Caso casos[] = {
        {"on a miss only: the hit prefetches nothing",
         {0, 0, 128, 1, 1},
         {{0x1000, 4, 'R'}, {0x1004, 4, 'R'}, {0x1010, 4, 'R'}},
         {{0x1000, 16, 'R'}, {0x1010, 16, 'R'}},
         {3, 1, 32, 0}},
        {"always: every read prefetches, a present line costs nothing",
         {0, 0, 128, 1, 0},
         {{0x1000, 4, 'R'}, {0x1004, 4, 'R'}, {0x1010, 4, 'R'}},
         {{0x1000, 16, 'R'}, {0x1010, 16, 'R'}, {0x1020, 16, 'R'}},
         {3, 1, 48, 0}},
        {"depth 2 fetches the one line two lines on, with the kind of the access",
         {0, 0, 128, 2, 0},
         {{0x1000, 4, 'I'}},
         {{0x1000, 16, 'I'}, {0x1020, 16, 'I'}},
         {1, 1, 32, 0}},
        {"writes and misc accesses never prefetch",
         {0, 0, 128, 1, 0},
         {{0x1000, 4, 'W'}, {0x2010, 4, 'M'}},
         {{0x1000, 16, 'R'}, {0x2010, 16, 'M'}},
         {2, 2, 32, 0}},
        {"the target wraps round the table while its tag takes the carry",
         {0, 0, 128, 2, 0},
         {{0x13F0, 4, 'R'}},
         {{0x13F0, 16, 'R'}, {0x1410, 16, 'R'}},
         {1, 1, 32, 0}},
        {"the target address wraps from FFFFFFFF to 00000000",
         {0, 0, 128, 1, 0},
         {{0xFFFFFFF4, 4, 'R'}},
         {{0xFFFFFFF0, 16, 'R'}, {0x00000000, 16, 'R'}},
         {1, 1, 32, 0}},
        {"a depth beyond the table targets the record of the target address",
         {0, 0, 128, 70, 0},
         {{0x13F0, 4, 'R'}},
         {{0x13F0, 16, 'R'}, {0x1850, 16, 'R'}},
         {1, 1, 32, 0}},
        {"a dirty line in the target record: fetch, then its write-back",
         {0, 0, 128, 1, 1},
         {{0x1410, 4, 'W'}, {0x1000, 4, 'R'}},
         {{0x1410, 16, 'R'}, {0x1000, 16, 'R'}, {0x1010, 16, 'R'}, {0x1410, 16, 'W'}},
         {2, 2, 48, 16}},
        {"each piece of a split read starts its own prefetch",
         {0, 0, 128, 1, 0},
         {{0x100E, 4, 'R'}},
         {{0x1000, 16, 'R'}, {0x1010, 16, 'R'}, {0x1020, 16, 'R'}},
         {2, 1, 48, 0}},
    };
    for (const Caso& c : casos) Comprueba(c);
    // A prefetched line joins the used lines.
    Montaje m({0, 0, 128, 1, 0});
    m.Corre({{0x1000, 4, 'R'}});
    // The used lines are read after this call. One read of 0x1000 leaves two: its own line and the
    // prefetched 0x1010.
    m.nivel.CalculaAccesosMedios();
    EXPECT_EQ(m.nivel.Cuentas.mLinAcc, 2u);
}

TEST(MapeadoDirecto, EscrituraFinal) {
    struct CasoFin {
        const char* nombre;
        Conf conf;
        bool conSiguiente;
        std::vector<AccesoRecibido> alFinal;
        std::uint64_t escrituras;
    };
    // The addresses fall in records 7, 3, 5 and 0. Two lines are dirty, written in the order 7, 3,
    // so a write-back in record order shows as 0x1030 before 0x1070.
    const std::vector<AccesoRecibido> traza{
        {0x1070, 4, 'W'}, {0x1030, 4, 'W'}, {0x1050, 4, 'R'}, {0x1000, 4, 'N'}};
    const CasoFin casos[] = {
        {"CopyBack writes each dirty line in record order",
         CB,
         true,
         {{0x1030, 16, 'W'}, {0x1070, 16, 'W'}},
         32},
        {"the last level counts the same with nobody to receive it", CB, false, {}, 32},
        {"WriteThrough writes nothing back", WT, true, {}, 0},
    };
    for (const CasoFin& c : casos) {
        Montaje m(c.conf, c.conSiguiente);
        m.Corre(traza);
        // Marks where the traffic of the run ends, so that the fetches made by the trace are left
        // out of the comparison.
        const std::size_t antes = m.sig.accesos.size();
        // Under WriteThrough the two writes have already added 8 bytes, so only the increase at
        // the end can be expected to be 0.
        const std::uint64_t escritas = m.nivel.Cuentas.mNPEscritas;
        m.nivel.CalculaAccesosMedios();
        const std::vector<AccesoRecibido> fin(m.sig.accesos.begin() + static_cast<long>(antes),
                                              m.sig.accesos.end());
        EXPECT_EQ(fin, c.alFinal) << c.nombre;
        // Two dirty lines of 16 bytes give 32, even for the level with no receiver.
        EXPECT_EQ(m.nivel.Cuentas.mEscrituras, c.escrituras) << c.nombre;
        EXPECT_EQ(m.nivel.Cuentas.mNPEscritas - escritas, c.escrituras) << c.nombre;
        EXPECT_EQ(m.nivel.Cuentas.mLinAcc, 4u) << c.nombre;  // N still marks its record used
        EXPECT_EQ(m.nivel.Cuentas.mNumLin, 64u) << c.nombre;
    }
}

// Two equal levels run the same traces, and only one is copied halfway. Equal results at the end
// show that neither the copying nor the copy's own write-back disturbed the original.
TEST(MapeadoDirecto, LaCopiaEsIndependiente) {
    const std::vector<AccesoRecibido> primera{{0x1000, 4, 'W'}, {0x1010, 4, 'R'}};
    const std::vector<AccesoRecibido> segunda{{0x1400, 4, 'R'}, {0x1020, 4, 'W'}, {0x1010, 4, 'V'}};
    Montaje conCopia(CB);
    Montaje sinCopia(CB);
    conCopia.Corre(primera);
    sinCopia.Corre(primera);
    std::unique_ptr<Nivel> copia = conCopia.nivel.Clonar();
    // A copy comes without links, so its owner must set a next level before the write-back can
    // reach one.
    EXPECT_EQ(copia->SigNivel(), nullptr);
    EXPECT_EQ(copia->Padre(), nullptr);
    EXPECT_EQ(copia->Props, conCopia.nivel.Props);
    conCopia.Corre(segunda);
    sinCopia.Corre(segunda);

    // The copy still holds the state of the breakpoint: its own write-back sends the dirty
    // line 0x1000 (which the run has since evicted) to the copy's own next level.
    NivelRegistro sigCopia;
    copia->setSigNivel(&sigCopia);
    copia->CalculaAccesosMedios();
    EXPECT_EQ(sigCopia.accesos, (std::vector<AccesoRecibido>{{0x1000, 16, 'W'}}));
    // The counts stop at the breakpoint: one write, two records used and one dirty line of 16
    // bytes.
    EXPECT_EQ(copia->Cuentas.mNumEscr, 1u);
    EXPECT_EQ(copia->Cuentas.mLinAcc, 2u);
    EXPECT_EQ(copia->Cuentas.mEscrituras, 16u);

    conCopia.nivel.CalculaAccesosMedios();
    sinCopia.nivel.CalculaAccesosMedios();
    // Compared after both have done their final write-back, so differences in the dirty lines
    // would show too.
    EXPECT_EQ(conCopia.nivel.Cuentas, sinCopia.nivel.Cuentas);
    EXPECT_EQ(conCopia.sig.accesos, sinCopia.sig.accesos);
}

TEST(MapeadoDirecto, Fabrica) {
    EXPECT_NE(dynamic_cast<MapeadoDirecto*>(CreaNivel(0).get()), nullptr);
    // An unknown mode gives a null pointer, not an exception, so callers have to test the result.
    EXPECT_EQ(CreaNivel(7), nullptr);
}

}  // namespace
}  // namespace vl
