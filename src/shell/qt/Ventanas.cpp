/*
 * Opens the dialogs of other subsystems modally, each living on the stack until exec() returns,
 * and recognises child windows by their dynamic type.
 */
#include "shell/qt/Ventanas.h"

#include "compare/qt/frmSeleccion.h"
#include "core/Configuracion.h"
#include "core/qt/frmCarga.h"
#include "results/qt/frmResultados.h"
#include "shell/qt/frmConf.h"
#include "traces/qt/frmTraductor.h"

namespace vl {

// A null pointer or a window of another class gives false.
bool EsVentanaResultados(const QWidget* w) { return qobject_cast<const frmResultados*>(w); }

bool EsVentanaCarga(const QWidget* w) { return qobject_cast<const frmCarga*>(w); }

void AbreConfiguracion(Configuracion& conf, QWidget* padre) {
    frmConf dlg(conf, padre);
    dlg.exec();
}

void AbreComparativas(QWidget* padre) {
    frmSeleccion dlg(padre);
    dlg.exec();
}

void AbreTraductor(QWidget* padre) {
    frmTraductor dlg(padre);
    dlg.exec();
}

}  // namespace vl
