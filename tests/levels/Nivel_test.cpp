// The small shared pieces of the levels: counters by position, the chain of levels, the codes of
// the configuration by name and the lone-piece write rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "NivelRegistro.h"
#include "levels/Divisor.h"
#include "levels/Fabrica.h"
#include "levels/Niveles.h"
#include "levels/Politicas.h"
#include "levels/ReglasEscritura.h"

namespace vl {
namespace {

// Position i must reach the counter named Nombres[i], and no other.
TEST(Contadores, PorPosicionCadaNombreEsSuMiembro) {
    Contadores c;
    for (int i = 0; i < Contadores::N; ++i) c[i] = static_cast<std::uint64_t>(100 + i);
    const struct {
        const char* nombre;
        std::uint64_t Contadores::*miembro;
    } casos[] = {{"mNumInst", &Contadores::mNumInst},
                 {"mNumLect", &Contadores::mNumLect},
                 {"mNumEscr", &Contadores::mNumEscr},
                 {"mNumMisc", &Contadores::mNumMisc},
                 {"mFallosInst", &Contadores::mFallosInst},
                 {"mFLecturas", &Contadores::mFLecturas},
                 {"mFEscrituras", &Contadores::mFEscrituras},
                 {"mFMisc", &Contadores::mFMisc},
                 {"mNPLeidas", &Contadores::mNPLeidas},
                 {"mNPEscritas", &Contadores::mNPEscritas},
                 {"mEscrituras", &Contadores::mEscrituras},
                 {"mAccBus", &Contadores::mAccBus},
                 {"mAccDes", &Contadores::mAccDes},
                 {"mNumLin", &Contadores::mNumLin},
                 {"mLinAcc", &Contadores::mLinAcc}};
    static_assert(std::size(casos) == Contadores::N);
    const Contadores& k = c;
    for (int i = 0; i < Contadores::N; ++i) {
        const auto& caso = casos[i];
        EXPECT_EQ(Contadores::Nombres[static_cast<std::size_t>(i)], caso.nombre);
        EXPECT_EQ(c.*caso.miembro, static_cast<std::uint64_t>(100 + i)) << caso.nombre;
        EXPECT_EQ(k[i], c.*caso.miembro) << caso.nombre;
    }
}

// The chain: both first levels to the L2, the L2 to the L3, the last one to main memory.
TEST(Niveles, EnlazaLaCadenaSegunLosNivelesPresentes) {
    const struct {
        bool claves[4];
        int sig[4];  // key of each level's next level, -1 none
    } casos[] = {
        {{true, false, false, false}, {-1, 0, 0, 0}}, {{true, true, false, false}, {-1, -1, 0, 0}},
        {{true, false, true, false}, {2, 0, -1, 0}},  {{true, true, true, false}, {2, 2, -1, 0}},
        {{true, false, true, true}, {2, 0, 3, -1}},   {{true, true, true, true}, {2, 2, 3, -1}},
    };
    for (const auto& c : casos) {
        Niveles n;
        for (int k = 0; k < 4; ++k)
            if (c.claves[k]) {
                auto nivel = std::make_unique<prueba::NivelRegistro>();
                // A stale link, as a copy's would be, must not survive.
                nivel->setSigNivel(nivel.get());
                n.Anade(k, std::move(nivel));
            }
        n.Enlaza();
        for (int k : n.Claves()) {
            SCOPED_TRACE(k);
            EXPECT_EQ(n.Item(k).SigNivel(), c.sig[k] < 0 ? nullptr : &n.Item(c.sig[k]));
        }
    }
}

// A level's copy is the whole level as it stands, on no link: accesses the original takes later
// leave it alone, and its end of run is the one a twin level that stopped there would have.
TEST(Clonar, LaCopiaEsElNivelEnteroSinEnlaces) {
    for (std::uint8_t modo : {0, 1, 2}) {
        for (std::uint8_t sub : {0, 4}) {
            SCOPED_TRACE(testing::Message() << "modo " << int(modo) << " sub " << int(sub));
            prueba::PadrePrueba padre(32);
            auto nuevo = [&](prueba::NivelRegistro& abajo) {
                std::unique_ptr<Nivel> n = CreaNivel(modo);
                n->setPadre(&padre);
                n->Props.TamK = 1;
                n->Props.NumPal = 4;
                n->Props.NumVias = 2;
                n->Props.ModoU = modo;
                n->Props.Ancho = 32;
                n->Props.TamSub = sub;
                n->Configurate();
                n->setSigNivel(&abajo);
                for (std::uint32_t d = 0; d < 4096; d += 52)
                    n->DorvalaAcceso(d, 4, d % 3 ? 'R' : 'W');
                return n;
            };
            prueba::NivelRegistro abajo, abajoGemelo, abajoCopia;
            std::unique_ptr<Nivel> n = nuevo(abajo);
            std::unique_ptr<Nivel> gemelo = nuevo(abajoGemelo);
            std::unique_ptr<Nivel> c = n->Clonar();
            EXPECT_EQ(c->Padre(), nullptr);
            EXPECT_EQ(c->SigNivel(), nullptr);
            EXPECT_EQ(c->Props, n->Props);
            for (std::uint32_t d = 8192; d < 12288; d += 36) n->DorvalaAcceso(d, 4, 'W');
            n->CalculaAccesosMedios();

            c->setPadre(&padre);
            c->setSigNivel(&abajoCopia);
            c->CalculaAccesosMedios();
            gemelo->CalculaAccesosMedios();
            EXPECT_EQ(c->Cuentas, gemelo->Cuentas);
            abajoGemelo.accesos.erase(
                abajoGemelo.accesos.begin(),
                abajoGemelo.accesos.end() - static_cast<std::ptrdiff_t>(abajoCopia.accesos.size()));
            EXPECT_EQ(abajoCopia.accesos, abajoGemelo.accesos);
            EXPECT_FALSE(abajoCopia.accesos.empty());
        }
    }
}

TEST(Politicas, LosCodigosSeLeenUnaVez) {
    EXPECT_EQ(UbicacionDe(0), Ubicacion::MapeadoDirecto);
    EXPECT_EQ(UbicacionDe(1), Ubicacion::PorVias);
    EXPECT_EQ(UbicacionDe(2), Ubicacion::TotAsociativa);
    EXPECT_EQ(UbicacionDe(3), Ubicacion::Ninguna);
    EXPECT_EQ(UbicacionDe(255), Ubicacion::Ninguna);
    // Every code past the named ones runs as the last policy of its kind.
    const struct {
        std::uint8_t codigo;
        Reemplazo reemplazo;
        Escritura escritura;
        Asignacion asignacion;
        TipoPrebusqueda prebusqueda;
    } casos[] = {
        {0, Reemplazo::LRU, Escritura::CopyBack, Asignacion::WriteAllocate,
         TipoPrebusqueda::Siempre},
        {1, Reemplazo::FIFO, Escritura::WriteThrough, Asignacion::NoWriteAllocate,
         TipoPrebusqueda::Fallo},
        {2, Reemplazo::Aleatorio, Escritura::WriteThrough, Asignacion::NoWriteAllocate,
         TipoPrebusqueda::Fallo},
        {7, Reemplazo::Aleatorio, Escritura::WriteThrough, Asignacion::NoWriteAllocate,
         TipoPrebusqueda::Fallo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.codigo));
        EXPECT_EQ(ReemplazoDe(c.codigo), c.reemplazo);
        EXPECT_EQ(EscrituraDe(c.codigo), c.escritura);
        EXPECT_EQ(AsignacionDe(c.codigo), c.asignacion);
        EXPECT_EQ(TipoPrebusquedaDe(c.codigo), c.prebusqueda);
    }
}

// The two lone-piece rules differ exactly on a piece that starts or ends its line but not both.
TEST(ReglasEscritura, PiezaSolaIncompletaFrenteAInterior) {
    const struct {
        std::int16_t veces;
        bool primero, ultimo;
        bool incompleta, interior;
    } casos[] = {
        {1, false, false, true, true},   {1, true, false, true, false},
        {1, false, true, true, false},   {1, true, true, false, false},
        {2, false, false, false, false}, {2, true, true, false, false},
    };
    for (const auto& c : casos) {
        Pieza p{};
        p.veces = c.veces;
        p.primero = c.primero;
        p.ultimo = c.ultimo;
        SCOPED_TRACE(testing::Message() << c.veces << c.primero << c.ultimo);
        EXPECT_EQ(PiezaSolaIncompleta(p), c.incompleta);
        EXPECT_EQ(PiezaSolaInterior(p), c.interior);
        EXPECT_EQ(PiezaSolaTrae<ReglaPiezaSola::Incompleta>(p), c.incompleta);
        EXPECT_EQ(PiezaSolaTrae<ReglaPiezaSola::Interior>(p), c.interior);
    }
}

}  // namespace
}  // namespace vl
