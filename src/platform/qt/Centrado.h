#pragma once
// The centring every dialog gets when it opens.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/Entorno.h"
#include "platform/Servicios.h"
#include "platform/qt/Twips.h"

namespace vl {

// One axis of the centring, in twips: the free space halved, dropping the remainder towards
// zero, so a window larger than the screen gets a negative edge.
constexpr int CentraEje(int pantalla, int ventana) { return (pantalla - ventana) / 2; }

// Places the window in the middle of the screen (as it is sized now) and gives the screen back
// its default mouse pointer, whatever the caller set before.
inline void CentraFormulario(QWidget& w) {
    Entorno* e = Plataforma().entorno;
    const QScreen* s = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    const QRect pantalla = s ? s->geometry() : QRect(0, 0, 1024, 768);
    const int anchoP = e ? e->AnchoPantallaTwips() : PixelesATwips(pantalla.width());
    const int altoP = e ? e->AltoPantallaTwips() : PixelesATwips(pantalla.height());
    const QSize marco = w.frameGeometry().size();
    const int izq = CentraEje(anchoP, PixelesATwips(marco.width()));
    const int arriba = CentraEje(altoP, PixelesATwips(marco.height()));
    // Twips to pixels, rounding to the nearest pixel on both sides of zero.
    w.move(pantalla.topLeft() + QPoint(twips::Px(izq), twips::Px(arriba)));
    if (e) e->PunteroNormal();
}

}  // namespace vl
