#include "platform/qt/MensajesQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vl {

Respuesta MensajesQt::Muestra(const std::string& texto, Icono icono, Botones botones) {
    QMessageBox caja(QApplication::activeWindow());
    caja.setWindowTitle(QStringLiteral("Vireluma"));
    caja.setText(QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())));
    switch (icono) {
        case Icono::Ninguno:
            caja.setIcon(QMessageBox::NoIcon);
            break;
        case Icono::Informacion:
            caja.setIcon(QMessageBox::Information);
            break;
        case Icono::Exclamacion:
            caja.setIcon(QMessageBox::Warning);
            break;
        case Icono::Critico:
            caja.setIcon(QMessageBox::Critical);
            break;
        case Icono::Pregunta:
            caja.setIcon(QMessageBox::Question);
            break;
    }
    if (botones == Botones::Aceptar) {
        // No access key, as the desktop's OK has none: Enter and Escape answer it.
        QPushButton* aceptar = caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        caja.setDefaultButton(aceptar);
        caja.setEscapeButton(aceptar);
        caja.exec();
        return Respuesta::Aceptar;
    }
    // S and N answer, with or without Alt, as on the desktop's own boxes.
    QPushButton* si = caja.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
    QPushButton* no = caja.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    caja.setDefaultButton(si);
    caja.setEscapeButton(no);
    caja.exec();
    return caja.clickedButton() == si ? Respuesta::Si : Respuesta::No;
}

}  // namespace vl
