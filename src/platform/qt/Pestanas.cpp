#include "platform/qt/Pestanas.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>
#include <utility>

namespace vl::pestanas {

void Pasa(QTabWidget& tabs, int paso, bool vuelta) {
    // Tab order, which is also the order of the rows where the tabs stand in several.
    const int n = tabs.count();
    int i = tabs.currentIndex();
    for (int vistas = 1; vistas < n; ++vistas) {
        i += paso;
        if (i < 0 || i >= n) {
            if (!vuelta) return;
            i = (i + n) % n;
        }
        if (tabs.isTabVisible(i) && tabs.isTabEnabled(i)) {
            tabs.setCurrentIndex(i);
            return;
        }
    }
}

void ConTeclasDePagina(QTabWidget& tabs, QWidget& ventana) {
    // A shortcut of the window and its children: Qt offers it the key before the focused
    // control's key press, and a child window of the work area has its own. The keypad keys
    // match it too (Qt retries a key without its keypad modifier).
    for (const auto& [tecla, paso] :
         {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}}) {
        auto* atajo = new QShortcut(QKeySequence(Qt::CTRL | tecla), &ventana);
        atajo->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(atajo, &QShortcut::activated, &tabs, [t = &tabs, p = paso] {
            // An open list stands over its page: the page stays while it is open.
            if (QApplication::activePopupWidget()) return;
            Pasa(*t, p, true);
        });
    }
}

}  // namespace vl::pestanas
