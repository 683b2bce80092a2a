#pragma once
// The pictures of the main window's toolbar and of the about box, drawn in code (32 x 32).
#include <QIcon>
#include <QPixmap>

namespace vl {

enum class Imagen {
    Carpetas = 1,     // a stack of file folders
    Chip = 2,         // a chip with a yellow arrow
    Lapiz = 3,        // a pencil writing on a sheet
    Goma = 4,         // an eraser
    Tabla = 5,        // a window holding a table of columns
    Compas = 6,       // a drawing compass and a pencil
    Flechas = 7,      // three arrows turning in a circle
    Xdin = 8,         // XDIN on an orange chequered ground
    VisualCache = 9,  // VISUAL CACHE on the same ground
    Din = 10,         // DIN on the same ground
};

QPixmap Dibuja(Imagen i, int lado = 32);
inline QIcon Icono(Imagen i) { return QIcon(Dibuja(i)); }

}  // namespace vl
