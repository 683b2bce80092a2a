#pragma once
// Message boxes as QMessageBox: title "Vireluma", Spanish buttons, Yes the default.
#include "platform/Mensajes.h"

namespace vl {

class MensajesQt : public Mensajes {
  public:
    Respuesta Muestra(const std::string& texto, Icono icono, Botones botones) override;
};

}  // namespace vl
