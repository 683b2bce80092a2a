#pragma once
// What a window's design colours leave to the style: a control draws its caption, its box and its
// buttons' text in its design colour while enabled, and greyed, as the style greys any control,
// once disabled.
#include <QApplication>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace vl::prueba {

struct ColoresDeDiseno {
    int coloreados = 0;                  // controls drawn in a colour of their own while enabled
    std::vector<std::string> sinApagar;  // ... and those keeping a colour of their own disabled
};

inline ColoresDeDiseno MiraColores(const QWidget& raiz) {
    ColoresDeDiseno r;
    for (const QWidget* w : raiz.findChildren<QWidget*>()) {
        const QPalette estilo = QApplication::palette(w);
        bool propio = false, apagado = true;
        for (auto papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            propio |= w->palette().color(QPalette::Active, papel) !=
                      estilo.color(QPalette::Active, papel);
            apagado &= w->palette().color(QPalette::Disabled, papel) ==
                       estilo.color(QPalette::Disabled, papel);
        }
        r.coloreados += propio;
        if (!apagado) {
            QString texto = w->property("text").toString();
            if (texto.isEmpty()) texto = w->property("title").toString();
            r.sinApagar.push_back(std::string(w->metaObject()->className()) + " " +
                                  (w->objectName() + " " + texto).toStdString());
        }
    }
    return r;
}

}  // namespace vl::prueba
