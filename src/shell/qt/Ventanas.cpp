#include "shell/qt/Ventanas.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Configuracion.h"
#include "core/qt/frmCarga.h"
#include "results/qt/frmResultados.h"
#include "traces/qt/frmTraductor.h"
#include "shell/qt/frmConf.h"

namespace vl {

namespace {
// Stands in for a window that is not built yet.
void Provisional(const char* titulo, QWidget* padre) {
    QDialog d(padre);
    d.setWindowTitle(QString::fromUtf8(titulo));
    auto* l = new QVBoxLayout(&d);
    l->addWidget(new QLabel("Esta ventana todavía no está disponible."));
    auto* b = new QPushButton("&Aceptar");
    QObject::connect(b, &QPushButton::clicked, &d, &QDialog::accept);
    l->addWidget(b);
    d.exec();
}
}  // namespace

bool EsVentanaResultados(const QWidget* w) { return qobject_cast<const frmResultados*>(w); }

bool EsVentanaCarga(const QWidget* w) { return qobject_cast<const frmCarga*>(w); }

void AbreConfiguracion(Configuracion& conf, QWidget* padre) {
    frmConf dlg(conf, padre);
    dlg.exec();
}

void AbreComparativas(QWidget* padre) { Provisional("Comparativas", padre); }

void AbreTraductor(QWidget* padre) {
    frmTraductor dlg(padre);
    dlg.exec();
}

}  // namespace vl
