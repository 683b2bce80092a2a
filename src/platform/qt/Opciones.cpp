#include "platform/qt/Opciones.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QRadioButton>

namespace vl::opciones {

namespace {

// The chosen option of `o`'s group (its button group, or else the exclusive options of its
// parent), when that is another one that can take the focus.
QAbstractButton* ElegidaDelGrupo(const QRadioButton& o) {
    QList<QAbstractButton*> grupo;
    if (o.group())
        grupo = o.group()->buttons();
    else if (o.autoExclusive() && o.parentWidget())
        for (QRadioButton* b :
             o.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (b->autoExclusive()) grupo.push_back(b);
    for (QAbstractButton* b : grupo)
        if (b != &o && b->isChecked() && b->isVisible() && b->isEnabled()) return b;
    return nullptr;
}

class ALaElegida final : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::FocusIn) return false;
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
        if (razon != Qt::TabFocusReason && razon != Qt::BacktabFocusReason) return false;
        auto* opcion = qobject_cast<QRadioButton*>(o);
        if (!opcion || opcion->isChecked()) return false;
        QAbstractButton* elegida = ElegidaDelGrupo(*opcion);
        if (!elegida) return false;
        // Qt makes the option that takes the focus the group's one stop of the tab order.
        elegida->setFocus(razon);
        return true;
    }
};

}  // namespace

void TabALaElegida(QApplication& app) { app.installEventFilter(new ALaElegida(&app)); }

}  // namespace vl::opciones
