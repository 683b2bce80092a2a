/*
 * Centring is checked first as arithmetic on one axis, then on a real widget, whose size in pixels
 * goes through twips, 15 to the pixel here, before its position is set.
 */
#include "platform/qt/Centrado.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "support/Dobles.h"

namespace vl {
namespace {

// The halved gap drops its fraction towards zero on both sides: 15360 - 9465 = 5895 gives 2947,
// and 100 - 103 = -3 gives -1, not -2.
TEST(CentraEje, MitadDelHuecoHaciaCero) {
    struct Caso {
        int pantalla, ventana, borde;
    } casos[] = {{15360, 9465, 2947},
                 {15360, 15360, 0},
                 {9000, 9465, -232},
                 {100, 103, -1},
                 {11520, 4000, 3760}};
    for (const auto& c : casos) EXPECT_EQ(CentraEje(c.pantalla, c.ventana), c.borde) << c.ventana;
}

TEST(CentraFormulario, ColocaEnElCentroYDevuelveElPunteroNormal) {
    prueba::PlataformaGuion p;
    p.entorno.anchoTwips = 15360;  // 1024 x 768 pixels
    p.entorno.altoTwips = 11520;
    struct Caso {
        // In the second row 1100 pixels are 16500 twips; half of 15360 - 16500 is -570 twips, or
        // -38 pixels.
        int ancho, alto;  // pixels
        QPoint esperado;
    } casos[] = {
        {631, 400, {196, 184}},   // 9465 twips wide: left edge 2947 twips
        {1100, 800, {-38, -16}},  // larger than the screen: negative edges
    };
    for (const auto& c : casos) {
        QWidget w;
        w.resize(c.ancho, c.alto);
        // Set busy for each row, so that the last check can fail if the call leaves the pointer
        // alone.
        p.entorno.PunteroOcupado();
        CentraFormulario(w);
        // A window's position counts from the desktop's origin, so the corner of its screen is
        // taken off.
        EXPECT_EQ(w.pos() - w.screen()->geometry().topLeft(), c.esperado) << c.ancho;
        EXPECT_FALSE(p.entorno.ocupado);
    }
}

}  // namespace
}  // namespace vl
