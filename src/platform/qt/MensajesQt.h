#pragma once
// Message boxes as QMessageBox: title "Vireluma", Spanish buttons, Yes the default; S and N
// (Alt or not) answer a Yes/No box.
#include "platform/Mensajes.h"

namespace vl {

class MensajesQt : public Mensajes {
  public:
    Respuesta Muestra(const std::string& texto, Icono icono, Botones botones) override;
};

}  // namespace vl
