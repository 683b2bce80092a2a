#pragma once
// Message boxes. Every box carries the application title "Vireluma"; texts are UTF-8.
#include <string>

namespace vl {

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

}  // namespace vl
