#pragma once
// The platform services a window reaches. main() installs the Qt implementations; tests install
// scripted doubles (tests/support) so they can answer as a user would. Models never use this:
// they receive what they need through their own small interfaces.
namespace vl {

class Mensajes;
class DialogoArchivos;
class Entorno;
class Impresora;

struct Servicios {
    Mensajes* mensajes = nullptr;
    DialogoArchivos* dialogos = nullptr;
    Entorno* entorno = nullptr;
    Impresora* impresora = nullptr;
};

// The installed services (never null members once main() or a test fixture has installed them).
Servicios& Plataforma();
void InstalaPlataforma(const Servicios& s);

}  // namespace vl
