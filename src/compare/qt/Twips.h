#pragma once
// What the comparison windows add to the twips layout: bold captions, wrapped captions, colours.
#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QWidget>

#include "platform/qt/Twips.h"

namespace vl::twips {

// Bold, at `puntos` points when given, in `color` when given.
inline void Negrita(QWidget* w, double puntos = 0, const char* color = nullptr) {
    QFont f = w->font();
    f.setBold(true);
    if (puntos > 0) f.setPointSizeF(puntos);
    w->setFont(f);
    if (color) w->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
}

// The dialogs' own face, 8.25 points (its metric-compatible stand-in where it is missing), so
// the captions fit the places laid out for them.
inline QFont FuenteVentana() { return Fuente("MS Sans Serif", 8.25); }

// A caption too long for its button takes two lines, broken at the blank nearest its middle,
// as the dialogs' buttons and boxes wrap their captions. `reserva`: pixels of the button that
// are not text (box, picture, margins).
inline void Ajusta(QAbstractButton* b, int reserva) {
    QString t = b->text();
    if (QFontMetrics(b->font()).horizontalAdvance(t) + reserva <= b->width()) return;
    const int medio = static_cast<int>(t.size()) / 2;
    int corte = t.lastIndexOf(' ', medio);
    const int despues = t.indexOf(' ', medio);
    if (corte < 0 || (despues >= 0 && despues - medio < medio - corte)) corte = despues;
    if (corte < 0) return;
    t[corte] = '\n';
    b->setText(t);
}

constexpr const char* VerdeOscuro = "#008000";
constexpr const char* AzulOscuro = "#000080";
constexpr const char* Azul = "#0000FF";

}  // namespace vl::twips
