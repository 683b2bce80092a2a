/*
 * Drives Qt's event loop and busy pointer and reports the primary screen size in twips. One flag
 * guards Qt's cursor stack, so each override set here is restored once.
 */
#include "platform/qt/EntornoQt.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace vl {

EntornoQt::~EntornoQt() {
    // qApp is null once the application object is gone, and the cursor is then left alone.
    if (ocupado_ && qApp) QGuiApplication::restoreOverrideCursor();
}

void EntornoQt::Cede() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void EntornoQt::PunteroOcupado() {
    if (ocupado_) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ocupado_ = true;
}

void EntornoQt::PunteroNormal() {
    if (!ocupado_) return;
    QGuiApplication::restoreOverrideCursor();
    ocupado_ = false;
}

namespace {
QSize Pantalla() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}
}  // namespace

int EntornoQt::AnchoPantallaTwips() const { return PixelesATwips(Pantalla().width()); }
int EntornoQt::AltoPantallaTwips() const { return PixelesATwips(Pantalla().height()); }

}  // namespace vl
