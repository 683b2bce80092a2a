#pragma once
// Message boxes. Every box carries the application title "Vireluma"; texts are UTF-8.
#include <string>

namespace vl {

class Entorno;
class Error;

enum class Icono { Ninguno, Informacion, Exclamacion, Critico, Pregunta };
enum class Botones { Aceptar, SiNo };  // Yes is the default button of a Yes/No box
enum class Respuesta { Aceptar, Si, No };

class Mensajes {
  public:
    virtual ~Mensajes() = default;
    virtual Respuesta Muestra(const std::string& texto, Icono icono = Icono::Ninguno,
                              Botones botones = Botones::Aceptar) = 0;

    // The generic error report: "<number> <description>" with OK.
    void MuestraError(const Error& e, Icono icono = Icono::Ninguno);
    // The reversed form some configuration commands use: "<description> <number>".
    void MuestraErrorInverso(const Error& e, Icono icono = Icono::Ninguno);
    bool Pregunta(const std::string& texto) {
        return Muestra(texto, Icono::Pregunta, Botones::SiNo) == Respuesta::Si;
    }
};

// The message service the windows reach: the boxes of `cajas`, each over the normal pointer
// whatever pointer the work that shows it had set, since a user reads and answers a box. When the
// box closes the busy pointer comes back if it was on, for a work that goes on (a question asked
// half-way); a command that ends with its message turns the pointer normal as it ends.
class MensajesSobrePunteroNormal final : public Mensajes {
  public:
    MensajesSobrePunteroNormal(Mensajes& cajas, Entorno& entorno)
        : cajas_(cajas), entorno_(entorno) {}
    Respuesta Muestra(const std::string& texto, Icono icono, Botones botones) override;

  private:
    Mensajes& cajas_;
    Entorno& entorno_;
};

}  // namespace vl
