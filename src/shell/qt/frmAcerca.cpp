/*
 * Builds the whole about box in its constructor: pictures from Dibuja on the left, lines of text
 * beside them and the accept button below. Afterwards only closing the dialog is left to handle.
 */
#include "shell/qt/frmAcerca.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/qt/Iconos.h"

namespace vl {

frmAcerca::frmAcerca(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Acerca de Vireluma 1.0");
    setModal(true);
    // A fixed dialog border: no resizing, no help button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    // Labels and inner layouts are created without a parent; the dialog takes ownership once they
    // hang from the outer layout.
    auto* dibujos = new QVBoxLayout;
    for (Imagen i : {Imagen::Chip, Imagen::Tabla, Imagen::Compas, Imagen::Flechas}) {
        auto* l = new QLabel;
        l->setPixmap(Dibuja(i));
        dibujos->addWidget(l);
    }

    // Starts from the label's own font, so only size and weight differ between lines.
    auto etiqueta = [](const QString& t, int puntos, bool negrita) {
        auto* l = new QLabel(t);
        QFont f = l->font();
        f.setPointSize(puntos);
        f.setBold(negrita);
        l->setFont(f);
        return l;
    };
    auto* textos = new QVBoxLayout;
    textos->addWidget(etiqueta("Vireluma", 16, true));
    textos->addWidget(etiqueta("Versión 1.0", 11, true));
    textos->addWidget(etiqueta("Diciembre de 2026", 9, false));
    textos->addSpacing(12);
    textos->addWidget(etiqueta("Simulador de memorias caché del equipo de Vireluma", 9, false));
    textos->addWidget(etiqueta("Departamento de Arquitectura de Computadores", 9, false));
    textos->addStretch();

    cmdAceptar_ = new QPushButton("&Aceptar");
    cmdAceptar_->setObjectName("cmdAceptar");
    // Enter presses this button, which closes the dialog through accept().
    cmdAceptar_->setDefault(true);
    connect(cmdAceptar_, &QPushButton::clicked, this, &QDialog::accept);

    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(cmdAceptar_);

    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(dibujos);
    cuerpo->addSpacing(16);
    // The stretch of 1 gives spare width to the texts and none to the pictures.
    cuerpo->addLayout(textos, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cuerpo);
    todo->addLayout(fila);
    // The layout holds the dialog at its size hint, so longer texts or larger fonts enlarge it
    // without any size being set here.
    todo->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace vl
