#pragma once
// Windows are laid out as their designs give them: positions and sizes in twips (15 to a pixel),
// captions in the design's faces, drawn with metric-compatible stand-ins where those faces are
// not installed, so every caption fits the place laid out for it.
#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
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

// Sets the colours an enabled control (active or not) draws its caption, its box and its
// buttons' text with, as `color(grupo, papel)` gives them; the disabled ones stay the style's.
template <typename Color>
void ColoresActivos(QWidget* w, Color color) {
    QPalette p = w->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive})
        for (auto papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(grupo, papel, color(grupo, papel));
    w->setPalette(p);
}

// Gives a control its design colour for the text of its caption, its box and its buttons while
// it is enabled; a disabled control keeps the style's greyed look.
inline void ColorActivo(QWidget* w, const QColor& c) {
    ColoresActivos(w, [&c](QPalette::ColorGroup, QPalette::ColorRole) { return c; });
}

// A frame's caption in its design colour while enabled. The controls inside keep the ordinary
// colours, which they would otherwise take from the frame: call it once they are all created,
// and for nested frames from the outside in.
inline void ColorTitulo(QWidget* marco, const QColor& c) {
    ColorActivo(marco, c);
    for (QWidget* hijo : marco->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QPalette normal = QApplication::palette(hijo);
        ColoresActivos(hijo, [&normal](QPalette::ColorGroup g, QPalette::ColorRole r) {
            return normal.color(g, r);
        });
    }
}

// Bold, at `puntos` points when given, in `color` when given.
inline void Negrita(QWidget* w, double puntos = 0, const char* color = nullptr) {
    QFont f = w->font();
    f.setBold(true);
    if (puntos > 0) f.setPointSizeF(puntos);
    w->setFont(f);
    if (color) ColorActivo(w, QColor(QLatin1String(color)));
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
