#pragma once
// The windows of the other subsystems as the main window opens and recognises them.
class QWidget;

namespace vl {

class Configuracion;

// The file filter of every configuration file dialog (load and save).
inline constexpr const char* FiltroConfiguracion =
    "Archivos de configuracion (*.cfg)|*.cfg|Todos los archivos (*.*)|*.*";

// Kinds of child window the main window did not make itself.
bool EsVentanaResultados(const QWidget* w);
bool EsVentanaCarga(const QWidget* w);

// The modal windows of the menus; each reports its own failures.
void AbreConfiguracion(Configuracion& conf, QWidget* padre);
void AbreComparativas(QWidget* padre);
void AbreTraductor(QWidget* padre);

}  // namespace vl
