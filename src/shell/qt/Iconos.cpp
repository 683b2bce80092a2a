/*
 * Paints the program's small pictures with QPainter on a transparent 32 x 32 pixmap, which is
 * scaled at the end when another side is asked for. Dibuja chooses the picture in a switch and
 * leaves recurring shapes to the helpers above it. Carpeta and Letras leave the brush, pen or font
 * they set on the shared painter, while Lapiz restores it, so a case sets what it needs before
 * drawing.
 */
#include "shell/qt/Iconos.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vl {

namespace {

// The outline is 20 wide and starts 3 below o: with o = (2, 12) it spans x 2 to 22 and y 15 to 29.
// The edge takes the caller's pen.
void Carpeta(QPainter& p, QPointF o, QColor c) {
    QPainterPath f;
    f.moveTo(o + QPointF(0, 3));
    f.lineTo(o + QPointF(6, 3));
    f.lineTo(o + QPointF(8, 5));
    f.lineTo(o + QPointF(20, 5));
    f.lineTo(o + QPointF(20, 17));
    f.lineTo(o + QPointF(0, 17));
    f.closeSubpath();
    p.setBrush(c);
    p.drawPath(f);
}

void Ajedrez(QPainter& p) {
    // Squares of 4 pixels alternate by the parity of column plus row: (4, 0) gives 1, the darker
    // orange, and (4, 4) gives 2, the lighter.
    for (int y = 0; y < 32; y += 4)
        for (int x = 0; x < 32; x += 4)
            p.fillRect(x, y, 4, 4, ((x + y) / 4) % 2 ? QColor(255, 140, 0) : QColor(255, 190, 90));
}

void Letras(QPainter& p, const QString& t, int puntos, QRect r) {
    QFont f("Liberation Sans");
    // The size is in pixels, so the lettering keeps its proportion to the canvas whatever the
    // screen's resolution.
    f.setPixelSize(puntos);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, t);
}

void Lapiz(QPainter& p, QPointF punta, double angulo) {
    p.save();
    // The pencil is drawn lying along +x with its point at the origin, then moved and turned. Qt
    // turns clockwise for positive angles, so -50 from (14, 24) puts the far end, 25 units away,
    // near (30, 5).
    p.translate(punta);
    p.rotate(angulo);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(240, 200, 40));
    p.drawRect(QRectF(4, -2.5, 18, 5));
    p.setBrush(QColor(230, 180, 140));
    QPolygonF cono;
    cono << QPointF(0, 0) << QPointF(4, -2.5) << QPointF(4, 2.5);
    p.drawPolygon(cono);
    p.setBrush(QColor(240, 120, 150));
    p.drawRect(QRectF(22, -2.5, 3, 5));
    p.restore();
}

}  // namespace

QPixmap Dibuja(Imagen i, int lado) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    switch (i) {
        case Imagen::Carpetas:
            Carpeta(p, {10, 0}, QColor(200, 160, 60));
            Carpeta(p, {6, 6}, QColor(230, 190, 80));
            Carpeta(p, {2, 12}, QColor(250, 215, 110));
            break;
        case Imagen::Chip: {
            p.setBrush(QColor(60, 60, 70));
            p.drawRect(7, 7, 18, 18);
            p.setPen(QPen(QColor(150, 150, 150), 2));
            // k takes 9, 13, 17 and 21, giving four pins on each side of the body.
            for (int k = 9; k <= 23; k += 4) {
                p.drawLine(k, 2, k, 7);
                p.drawLine(k, 25, k, 30);
                p.drawLine(2, k, 7, k);
                p.drawLine(25, k, 30, k);
            }
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(255, 220, 0));
            QPolygonF f;
            f << QPointF(10, 13) << QPointF(17, 13) << QPointF(17, 9) << QPointF(24, 16)
              << QPointF(17, 23) << QPointF(17, 19) << QPointF(10, 19);
            p.drawPolygon(f);
            break;
        }
        case Imagen::Lapiz:
            p.setBrush(Qt::white);
            p.drawRect(3, 3, 20, 26);
            p.setPen(QPen(QColor(90, 90, 200), 1));
            for (int y = 9; y <= 25; y += 4) p.drawLine(6, y, 19, y);
            Lapiz(p, {14, 24}, -50);
            break;
        case Imagen::Goma:
            p.save();
            // With the origin moved to the middle, both halves turn together; they meet at x = 2.
            p.translate(16, 17);
            p.rotate(-30);
            p.setBrush(QColor(240, 120, 150));
            p.drawRoundedRect(QRectF(-12, -6, 14, 12), 2, 2);
            p.setBrush(QColor(80, 120, 220));
            p.drawRoundedRect(QRectF(2, -6, 11, 12), 2, 2);
            p.restore();
            break;
        case Imagen::Tabla:
            p.setBrush(Qt::white);
            p.drawRect(2, 3, 28, 25);
            p.fillRect(3, 4, 27, 5, QColor(0, 0, 128));
            p.setBrush(QColor(60, 140, 220));
            // The columns differ in height but share the base line y = 26, as in 18 + 8 and 13 +
            // 13.
            p.drawRect(7, 18, 4, 8);
            p.drawRect(14, 13, 4, 13);
            p.drawRect(21, 15, 4, 11);
            break;
        case Imagen::Compas:
            p.setPen(QPen(QColor(80, 80, 80), 2));
            p.drawLine(QPointF(12, 4), QPointF(5, 28));
            p.drawLine(QPointF(12, 4), QPointF(19, 28));
            p.setBrush(QColor(160, 160, 160));
            p.setPen(QPen(Qt::black, 1));
            p.drawEllipse(QPointF(12, 5), 3, 3);
            Lapiz(p, {21, 29}, -70);
            break;
        case Imagen::Flechas:
            p.setPen(QPen(QColor(0, 130, 60), 3));
            for (int k = 0; k < 3; ++k) {
                // Arcs start at 10, 130 and 250 degrees and sweep 90 counterclockwise, leaving
                // gaps of 30 for the heads. drawArc counts in sixteenths of a degree, hence the
                // factor 16.
                const double a0 = k * 120.0 + 10;
                p.drawArc(QRectF(5, 5, 22, 22), static_cast<int>(a0 * 16), 90 * 16);
                const double a = (a0 + 90) * M_PI / 180.0;
                // End of the arc on the circle of radius 11 around (16, 16); the sine is
                // subtracted because y grows downwards. For k = 0 the angle is 100 degrees and e
                // is about (14.1, 5.2).
                const QPointF e(16 + 11 * std::cos(a), 16 - 11 * std::sin(a));
                const QPointF t(-std::sin(a), -std::cos(a));  // direction of travel
                const QPointF n(std::cos(a), -std::sin(a));
                QPolygonF pun;
                pun << e + 4 * t << e + 3.5 * n - t << e - 3.5 * n - t;
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 130, 60));
                p.drawPolygon(pun);
                // The head was filled without an outline; the next arc needs the thick pen again.
                p.setPen(QPen(QColor(0, 130, 60), 3));
            }
            break;
        case Imagen::Xdin:
            Ajedrez(p);
            Letras(p, "XDIN", 11, QRect(0, 0, 32, 32));
            break;
        case Imagen::Din:
            Ajedrez(p);
            Letras(p, "DIN", 13, QRect(0, 0, 32, 32));
            break;
        case Imagen::VisualCache:
            Ajedrez(p);
            Letras(p, "VISUAL", 8, QRect(0, 4, 32, 12));
            Letras(p, "CACHE", 8, QRect(0, 16, 32, 12));
            break;
    }
    // Painting must finish before the pixmap is copied or scaled, and p itself lives until the
    // function returns.
    p.end();
    return lado == 32 ? pm : pm.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace vl
