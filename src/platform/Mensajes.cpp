#include "platform/Mensajes.h"

#include "platform/Entorno.h"
#include "platform/Error.h"

namespace vl {

void Mensajes::MuestraError(const Error& e, Icono icono) {
    Muestra(std::to_string(e.Numero()) + " " + e.Descripcion(), icono, Botones::Aceptar);
}

void Mensajes::MuestraErrorInverso(const Error& e, Icono icono) {
    Muestra(e.Descripcion() + " " + std::to_string(e.Numero()), icono, Botones::Aceptar);
}

Respuesta MensajesSobrePunteroNormal::Muestra(const std::string& texto, Icono icono,
                                              Botones botones) {
    const bool ocupado = entorno_.PunteroEsOcupado();
    if (ocupado) entorno_.PunteroNormal();
    const Respuesta r = cajas_.Muestra(texto, icono, botones);
    // A box that throws stops the work that showed it: the pointer stays normal.
    if (ocupado) entorno_.PunteroOcupado();
    return r;
}

}  // namespace vl
