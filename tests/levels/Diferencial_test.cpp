// The engine against the literal reference on random hierarchies and random traces: every
// counter of every level and every access each level passes on must agree.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "NivelRegistro.h"
#include "Referencia.h"
#include "levels/Fabrica.h"
#include "levels/PorVias.h"
#include "levels/TotAsociativa.h"

namespace vl {
namespace {

using prueba::NivelRegistro;
using prueba::PadrePrueba;

// One hierarchy held twice, as engine levels and as reference levels; position i means level i in
// all four vectors. The levels are joined by raw pointers to what these vectors own, so a Cadena
// has to outlive every access sent through it.
struct Cadena {
    std::vector<std::unique_ptr<Nivel>> niveles;
    std::vector<std::unique_ptr<NivelRegistro>> salidas;  // what each level passes on
    std::vector<std::unique_ptr<ref::NivelRef>> refs;
    std::vector<std::vector<ref::Trafico>> salidasRef;
};

// Goes into the failure messages of Ejecuta, so that a failing configuration can be read there.
// The one-byte codes are cast to int because a stream would print them as characters.
std::string Describe(const std::vector<PropiedadesNivel>& ps, int bitsPal) {
    std::ostringstream os;
    os << "BitsPal " << bitsPal;
    for (const auto& p : ps)
        os << " | modo " << int(p.ModoU) << " K " << p.TamK << " pal " << p.NumPal << " ancho "
           << p.Ancho << " vias " << p.NumVias << " alg " << int(p.Algoritmo) << " U "
           << int(p.TipoU) << " E " << int(p.UbicacionE) << " preb " << int(p.ProfPreb) << "/"
           << int(p.TipoPreb) << " sub " << int(p.TamSub);
    return os.str();
}

// Draws a position, not a value, so repeating a value makes it likelier: {1, 1, 2, 3} gives 1 half
// the time. The list must not be empty, since size() - 1 would wrap.
template <class T>
T Elige(std::mt19937_64& g, std::initializer_list<T> v) {
    std::uniform_int_distribution<std::size_t> d(0, v.size() - 1);
    return *(v.begin() + static_cast<std::ptrdiff_t>(d(g)));
}

// Each draw advances g, so adding, removing or reordering one changes this level and whatever is
// drawn after it from the same seed.
PropiedadesNivel ConfiguracionAzar(std::mt19937_64& g, int nivel, std::uint8_t modo, int bitsPal,
                                   bool conSub) {
    PropiedadesNivel p;
    p.Nivel = static_cast<std::int16_t>(nivel);
    // 3 counts as 1 KB. Sub-block levels stay small: the reference scans them record by record.
    p.TamK = conSub ? Elige<std::int16_t>(g, {1, 1, 2, 3})
                    : Elige<std::int16_t>(g, {1, 1, 2, 3, 4, 8, 16});
    p.NumPal = Elige<std::int16_t>(g, {1, 2, 4, 8});
    p.Ancho = Elige<std::int16_t>(g, {8, 16, 24, 32, 40, 64, 88, 96, 128, 256, 512});
    p.NumVias = Elige<std::int16_t>(g, {2, 4, 8});
    p.ModoU = modo;
    p.Algoritmo = Elige<std::uint8_t>(g, {0, 1, 2});
    p.TipoU = Elige<std::uint8_t>(g, {0, 1});
    p.UbicacionE = Elige<std::uint8_t>(g, {0, 1});
    p.ProfPreb = Elige<std::uint8_t>(g, {0, 0, 1, 2, 4, 40});
    p.TipoPreb = Elige<std::uint8_t>(g, {0, 1});
    if (conSub) {
        // A power of two up to the line (one sub-block per line included).
        const int L = bitsPal / 8 * p.NumPal;
        // Redraws until the sub-block fits in the line: with 32-bit words and NumPal 4, L is 16,
        // so 32 and 64 are refused. The loop can end even when L is 1, because 1 is in the list.
        do {
            p.TamSub = Elige<std::uint8_t>(g, {1, 1, 2, 2, 4, 4, 8, 8, 16, 32, 64});
        } while (p.TamSub > L);
        if (p.ProfPreb == 40) p.ProfPreb = Elige<std::uint8_t>(g, {40, 200});
    }
    return p;
}

struct Acc {
    std::uint32_t dir;
    std::int32_t tam;
    char tipo;
};

std::vector<Acc> TrazaAzar(std::mt19937_64& g, int n) {
    std::vector<Acc> t;
    std::uniform_int_distribution<std::uint32_t> off(0, 0x7FFF);
    std::uniform_int_distribution<int> pct(0, 99);
    // Each base opens a window of 32 KB, wider than the largest cache drawn (16 KB), so addresses
    // compete for the same places. The window at 0x7FFFC000 crosses 0x80000000, and the last one
    // ends exactly at 0xFFFFFFFF.
    const std::uint32_t bases[] = {0x00000000u, 0x00010000u, 0x00400000u, 0x7FFFC000u, 0xFFFF8000u};
    std::uint32_t ultima = 0x1000;
    for (int i = 0; i < n; ++i) {
        std::uint32_t dir;
        const int r = pct(g);
        // A step of 0 to 39 bytes from the previous address, which hits the same line or a close
        // one. After an access near the top the sum may wrap to low addresses, which is defined
        // for unsigned values.
        if (r < 35)
            dir = ultima + static_cast<std::uint32_t>(pct(g) % 40);  // nearby
        else if (r < 45)
            dir = 0xFFFFFFFFu - static_cast<std::uint32_t>(pct(g) % 70);  // top
        else
            dir = Elige<std::uint32_t>(g, {bases[0], bases[1], bases[2], bases[3], bases[4]}) +
                  off(g);
        ultima = dir;
        std::int32_t tam = Elige<std::int32_t>(g, {1, 2, 4, 4, 4, 8, 8, 16, 32, 0, 3, 13, 33, 64});
        // Sizes from 65 to 362 bytes (65 + 99 * 3). The longest line drawn has 64 bytes, 8 words
        // of 64 bits, so such an access cannot fit in one line.
        if (pct(g) < 3) tam = 65 + pct(g) * 3;
        const int k = pct(g);
        // The limits are cumulative over 0 to 99: 35 % R, 25 % W, 15 % I, 8 % M, 6 % C, 6 % V and
        // 5 % N.
        const char tipo = k < 35   ? 'R'
                          : k < 60 ? 'W'
                          : k < 75 ? 'I'
                          : k < 83 ? 'M'
                          : k < 89 ? 'C'
                          : k < 95 ? 'V'
                                   : 'N';
        t.push_back({dir, tam, tipo});
    }
    return t;
}

// Order counts as well as content. The sizes are checked first so that lento[i] exists for each i.
// The reference keeps addresses and types as text, so the engine's values are converted before
// comparing.
void Compara(const std::vector<prueba::AccesoRecibido>& rapido,
             const std::vector<ref::Trafico>& lento, const std::string& donde) {
    ASSERT_EQ(rapido.size(), lento.size()) << donde;
    for (std::size_t i = 0; i < rapido.size(); ++i) {
        const auto& a = rapido[i];
        const auto& b = lento[i];
        ASSERT_EQ(ref::Hex8(a.dir), b.dir) << donde << " access " << i;
        ASSERT_EQ(a.tam, b.tam) << donde << " access " << i;
        ASSERT_EQ(std::string(1, a.tipo), b.tipo) << donde << " access " << i;
        ASSERT_EQ(a.inc, b.inc) << donde << " access " << i;
    }
}

// modos gives both the number of levels and the ModoU of each. The random choices made in here
// follow from semilla, but replaying a case also takes the same modos, accesos and conSub.
void Ejecuta(std::uint64_t semilla, const std::vector<std::uint8_t>& modos, int accesos,
             bool conSub = false) {
    std::mt19937_64 g(semilla);
    const std::uint8_t bitsPal = Elige<std::uint8_t>(g, {8, 16, 32, 64});
    PadrePrueba padre(bitsPal);
    const int numNiveles = static_cast<int>(modos.size());
    std::vector<PropiedadesNivel> ps;
    for (int i = 0; i < numNiveles; ++i)
        ps.push_back(ConfiguracionAzar(g, i, modos[static_cast<std::size_t>(i)], bitsPal, conSub));
    const std::string desc = "seed " + std::to_string(semilla) + ": " + Describe(ps, bitsPal);

    Cadena c;
    // Sized once, before any address is taken: each reference level keeps a pointer to its
    // element, and growing the outer vector later would leave those pointers dangling.
    c.salidasRef.resize(static_cast<std::size_t>(numNiveles));
    std::vector<std::uint64_t> semillasAzar;
    for (int i = 0; i < numNiveles; ++i) {
        auto n = CreaNivel(ps[static_cast<std::size_t>(i)].ModoU);
        ASSERT_TRUE(n);
        n->setPadre(&padre);
        n->Props = ps[static_cast<std::size_t>(i)];
        // One seed per level, but a separate generator for the engine, the reference and the
        // snapshot reference. Each then sees the same random sequence; a shared generator would
        // hand each of them only part of it.
        const std::uint64_t semillaAzar = g();
        semillasAzar.push_back(semillaAzar);
        if (auto* v = dynamic_cast<PorVias*>(n.get())) v->FijaAleatorio(CreaAleatorio(semillaAzar));
        if (auto* t = dynamic_cast<TotAsociativa*>(n.get()))
            t->FijaAleatorio(CreaAleatorio(semillaAzar));
        n->Configurate();
        c.salidas.push_back(std::make_unique<NivelRegistro>());
        n->setSigNivel(c.salidas.back().get());
        c.niveles.push_back(std::move(n));

        auto r = ref::CreaNivelRef(ps[static_cast<std::size_t>(i)].ModoU);
        r->BitsPal = bitsPal;
        r->Azar = CreaAleatorio(semillaAzar);
        r->Props = ps[static_cast<std::size_t>(i)];
        r->Configurate();
        r->Salida = &c.salidasRef[static_cast<std::size_t>(i)];
        c.refs.push_back(std::move(r));
        // Configurate has run on both sides by now, so any change it makes to Props must be the
        // same in both.
        ASSERT_EQ(c.niveles.back()->Props, c.refs.back()->Props) << desc;
    }
    // Linked only now because level i needs the address of level i + 1. In the engine an access
    // goes from level i to its recorder and from there to level i + 1; the last recorder passes
    // nothing on.
    for (int i = 0; i + 1 < numNiveles; ++i) {
        c.salidas[static_cast<std::size_t>(i)]->reenvia =
            c.niveles[static_cast<std::size_t>(i) + 1].get();
        c.refs[static_cast<std::size_t>(i)]->SigNivel =
            c.refs[static_cast<std::size_t>(i) + 1].get();
    }
    // A breakpoint halfway: the run goes on from copies of its levels, and the copies get their
    // end-of-run write-back only when the run has ended. They must hold what a run of the first
    // half alone holds, and the run must not notice them.
    Cadena foto;
    foto.salidasRef.resize(static_cast<std::size_t>(numNiveles));
    for (int i = 0; i < numNiveles; ++i) {
        auto r = ref::CreaNivelRef(ps[static_cast<std::size_t>(i)].ModoU);
        r->BitsPal = bitsPal;
        // Starts the level's random sequence again from its beginning, so that after the first
        // half this reference has made the same draws as the engine level being copied.
        r->Azar = CreaAleatorio(semillasAzar[static_cast<std::size_t>(i)]);
        r->Props = ps[static_cast<std::size_t>(i)];
        r->Configurate();
        r->Salida = &foto.salidasRef[static_cast<std::size_t>(i)];
        if (i > 0) foto.refs.back()->SigNivel = r.get();
        foto.refs.push_back(std::move(r));
    }
    const std::vector<Acc> traza = TrazaAzar(g, accesos);
    // The access at corte is the first one the snapshot does not see: of 400 accesses it holds 0
    // to 199.
    const std::size_t corte = traza.size() / 2;
    std::vector<std::size_t> antesDelFinal(static_cast<std::size_t>(numNiveles));
    for (std::size_t k = 0; k < traza.size(); ++k) {
        if (k == corte) {
            for (int i = 0; i < numNiveles; ++i) {
                // A copy comes without links, so it needs the parent and a next level again. Its
                // recorder is new and empty, and therefore ends up holding the end-of-run traffic
                // alone.
                foto.niveles.push_back(c.niveles[static_cast<std::size_t>(i)]->Clonar());
                foto.niveles.back()->setPadre(&padre);
                foto.salidas.push_back(std::make_unique<NivelRegistro>());
                foto.niveles.back()->setSigNivel(foto.salidas.back().get());
                if (i > 0)
                    foto.salidas[static_cast<std::size_t>(i) - 1]->reenvia =
                        foto.niveles.back().get();
            }
            // The lengths of all levels are noted before any level ends: ending level 0 can send
            // writes through level 1 and lengthen its output, which would then pass for first-half
            // traffic.
            for (int i = 0; i < numNiveles; ++i)
                antesDelFinal[static_cast<std::size_t>(i)] =
                    foto.salidasRef[static_cast<std::size_t>(i)].size();
            for (auto& r : foto.refs) r->CalculaAccesosMedios();
        }
        const Acc& a = traza[k];
        // Only level 0 is driven; the levels below get their accesses through the chain.
        c.niveles[0]->DorvalaAcceso(a.dir, a.tam, a.tipo, true);
        c.refs[0]->DorvalaAcceso(ref::Hex8(a.dir), a.tam, std::string(1, a.tipo));
        if (k < corte) foto.refs[0]->DorvalaAcceso(ref::Hex8(a.dir), a.tam, std::string(1, a.tipo));
    }
    // From the top down, so that a level's final writes reach the one below before that one ends.
    for (int i = 0; i < numNiveles; ++i)
        foto.niveles[static_cast<std::size_t>(i)]->CalculaAccesosMedios();
    for (int i = 0; i < numNiveles; ++i) {
        const auto& a = foto.niveles[static_cast<std::size_t>(i)]->Cuentas;
        const auto& b = foto.refs[static_cast<std::size_t>(i)]->Cuentas;
        for (int k = 0; k < Contadores::N; ++k)
            ASSERT_EQ(a[k], b[k]) << desc << "\nsnapshot level " << i << " "
                                  << Contadores::Nombres[static_cast<std::size_t>(k)];
        const auto& todo = foto.salidasRef[static_cast<std::size_t>(i)];
        // Drops the reference's first-half traffic. If it had passed on 120 accesses at the cut
        // and 129 in the end, entries 120 to 128 are compared, and the copy's recorder must hold
        // exactly those 9.
        Compara(foto.salidas[static_cast<std::size_t>(i)]->accesos,
                std::vector<ref::Trafico>(
                    todo.begin() + static_cast<long>(antesDelFinal[static_cast<std::size_t>(i)]),
                    todo.end()),
                desc + "\nend-of-run traffic out of snapshot level " + std::to_string(i));
    }
    for (int i = 0; i < numNiveles; ++i) {
        c.niveles[static_cast<std::size_t>(i)]->CalculaAccesosMedios();
        c.refs[static_cast<std::size_t>(i)]->CalculaAccesosMedios();
    }
    // Compared only after every level has ended, since a level's final writes can still change the
    // counters of those below.
    for (int i = 0; i < numNiveles; ++i) {
        const auto& a = c.niveles[static_cast<std::size_t>(i)]->Cuentas;
        const auto& b = c.refs[static_cast<std::size_t>(i)]->Cuentas;
        for (int k = 0; k < Contadores::N; ++k)
            ASSERT_EQ(a[k], b[k]) << desc << "\nlevel " << i << " "
                                  << Contadores::Nombres[static_cast<std::size_t>(k)];
        Compara(c.salidas[static_cast<std::size_t>(i)]->accesos,
                c.salidasRef[static_cast<std::size_t>(i)],
                desc + "\ntraffic out of level " + std::to_string(i));
    }
}

// semilla serves twice: it seeds Ejecuta, and semilla % 3 sets the number of levels, from 1 to 3.
TEST(Diferencial, LasTresColocacionesSinSubbloques) {
    std::mt19937_64 g(7100);
    for (int caso = 0; caso < 100; ++caso) {
        const std::uint64_t semilla = g();
        std::vector<std::uint8_t> modos(1 + semilla % 3);
        for (auto& m : modos) m = static_cast<std::uint8_t>(g() % 3);
        Ejecuta(semilla, modos, 400);
        // A failed ASSERT returns from Ejecuta alone, so without this check the loop would run on
        // past the first failing case.
        if (HasFatalFailure()) return;
    }
}

// ModoU is 0 at every level, so a failure here does not depend on ways or on replacement.
TEST(Diferencial, MapeadoDirectoSinSubbloques) {
    std::mt19937_64 g(20261221);
    for (int caso = 0; caso < 100; ++caso) {
        const std::uint64_t semilla = g();
        const int niveles = 1 + static_cast<int>(semilla % 3);
        Ejecuta(semilla, std::vector<std::uint8_t>(static_cast<std::size_t>(niveles), 0), 400);
        if (HasFatalFailure()) return;
    }
}

// With conSub set, the caches drawn hold at most 2 KB.
TEST(Diferencial, LasTresColocacionesConSubbloques) {
    std::mt19937_64 g(1108);
    for (int caso = 0; caso < 150; ++caso) {
        const std::uint64_t semilla = g();
        std::vector<std::uint8_t> modos(1 + semilla % 3);
        for (auto& m : modos) m = static_cast<std::uint8_t>(g() % 3);
        Ejecuta(semilla, modos, 300, true);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace vl
