#pragma once
// The comparison windows are laid out in twips, as their layout tables give them.
#include <QFont>
#include <QRect>
#include <QWidget>

#include "platform/Entorno.h"

namespace vl::twips {

inline int Px(int t) { return t >= 0 ? TwipsAPixeles(t) : -TwipsAPixeles(-t); }
inline QRect Rect(int izq, int arriba, int ancho, int alto) {
    return QRect(Px(izq), Px(arriba), Px(ancho), Px(alto));
}
inline void Coloca(QWidget* w, int izq, int arriba, int ancho, int alto) {
    w->setGeometry(Rect(izq, arriba, ancho, alto));
}
// Bold, at `puntos` points when given, in `color` when given.
inline void Negrita(QWidget* w, double puntos = 0, const char* color = nullptr) {
    QFont f = w->font();
    f.setBold(true);
    if (puntos > 0) f.setPointSizeF(puntos);
    w->setFont(f);
    if (color) w->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
}

constexpr const char* VerdeOscuro = "#008000";
constexpr const char* AzulOscuro = "#000080";
constexpr const char* Azul = "#0000FF";

}  // namespace vl::twips
