#pragma once
// The Qt implementations of every platform service, owned together; Instala() puts them into
// Plataforma() (main() does it once, after creating the QApplication). The windows reach the
// message boxes through the service that shows each over the normal pointer.
#include "platform/Servicios.h"
#include "platform/qt/DialogoArchivosQt.h"
#include "platform/qt/EntornoQt.h"
#include "platform/qt/ImpresoraQt.h"
#include "platform/qt/MensajesQt.h"

namespace vl {

struct PlataformaQt {
    MensajesQt cajas;
    DialogoArchivosQt dialogos;
    EntornoQt entorno;
    ImpresoraQt impresora{dialogos};
    MensajesSobrePunteroNormal mensajes{cajas, entorno};

    void Instala() { InstalaPlataforma({&mensajes, &dialogos, &entorno, &impresora}); }
};

}  // namespace vl
