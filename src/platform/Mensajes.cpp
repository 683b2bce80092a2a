/*
 * Both reports join number and description into one text and hand it to Muestra() with a single OK
 * button.
 */
#include "platform/Mensajes.h"

#include "platform/Error.h"

namespace vl {

void Mensajes::MuestraError(const Error& e, Icono icono) {
    Muestra(std::to_string(e.Numero()) + " " + e.Descripcion(), icono, Botones::Aceptar);
}

void Mensajes::MuestraErrorInverso(const Error& e, Icono icono) {
    Muestra(e.Descripcion() + " " + std::to_string(e.Numero()), icono, Botones::Aceptar);
}

}  // namespace vl
