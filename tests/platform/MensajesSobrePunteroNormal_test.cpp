// The message service: every box over the normal pointer, the busy pointer back afterwards
// only for a work that had it.
#include <gtest/gtest.h>

#include "platform/Error.h"
#include "support/Dobles.h"

namespace vl::prueba {
namespace {

TEST(MensajesSobrePunteroNormal, CadaCajaSaleSobreElPunteroNormal) {
    const struct Caso {
        const char* nombre;
        bool ocupado;
        std::function<void(Mensajes&)> muestra;
        std::vector<std::string> punteros;
    } casos[] = {
        {"aviso en una obra en curso",
         true,
         [](Mensajes& m) { m.Muestra("a"); },
         {"normal", "ocupado"}},
        {"pregunta en una obra en curso",
         true,
         [](Mensajes& m) { EXPECT_FALSE(m.Pregunta("b")); },
         {"normal", "ocupado"}},
        {"error en una obra en curso",
         true,
         [](Mensajes& m) { m.MuestraError(Error(53)); },
         {"normal", "ocupado"}},
        {"aviso sin obra", false, [](Mensajes& m) { m.Muestra("a"); }, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoGuion entorno;
        entorno.ocupado = c.ocupado;
        MensajesGuion cajas;
        cajas.puntero = &entorno;
        cajas.siNoPorDefecto = Respuesta::No;
        MensajesSobrePunteroNormal servicio(cajas, entorno);
        c.muestra(servicio);
        EXPECT_EQ(cajas.ocupadoAlMostrar, std::vector<bool>{false});
        EXPECT_EQ(entorno.punteros, c.punteros);
        EXPECT_EQ(entorno.ocupado, c.ocupado);
    }
}

// A box that fails stops the work that showed it: nothing turns the hourglass back on.
TEST(MensajesSobrePunteroNormal, UnaCajaQueFallaDejaElPunteroNormal) {
    EntornoGuion entorno;
    entorno.ocupado = true;
    MensajesGuion cajas;
    cajas.alMostrar = [](const MensajeMostrado&) { throw Error(7); };
    MensajesSobrePunteroNormal servicio(cajas, entorno);
    EXPECT_THROW(static_cast<Mensajes&>(servicio).Muestra("a"), Error);
    EXPECT_FALSE(entorno.ocupado);
}

}  // namespace
}  // namespace vl::prueba
