#pragma once
// Windows are laid out as their designs give them: positions and sizes in twips (15 to a pixel),
// captions in the design's faces, drawn with metric-compatible stand-ins where those faces are
// not installed, so every caption fits the place laid out for it.
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/Entorno.h"
#include "platform/qt/ImpresoraQt.h"

namespace vl::twips {

inline int Px(int t) { return t >= 0 ? TwipsAPixeles(t) : -TwipsAPixeles(-t); }
inline QRect Rect(int izq, int arriba, int ancho, int alto) {
    return QRect(Px(izq), Px(arriba), Px(ancho), Px(alto));
}
inline void Coloca(QWidget* w, int izq, int arriba, int ancho, int alto) {
    w->setGeometry(Rect(izq, arriba, ancho, alto));
}

// The design's face ("MS Sans Serif", "Courier New", ...) at `puntos` points, or its stand-in.
inline QFont Fuente(const std::string& familia, double puntos, bool negrita = false) {
    QFont f(QString::fromStdString(ImpresoraQt::FamiliaDisponible(familia)));
    if (puntos > 0) f.setPointSizeF(puntos);
    f.setBold(negrita);
    if (familia == "Courier New") f.setStyleHint(QFont::TypeWriter);
    return f;
}

}  // namespace vl::twips
