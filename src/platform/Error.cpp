/*
 * Builds the exception that carries a numbered error with its Spanish description, and holds the
 * table of default descriptions. Given only a number, the constructor takes the text from
 * DescripcionError and delegates to the two-argument one. That one keeps both parts and gives
 * runtime_error the joined text, so what() and Texto() share one format.
 */
#include "platform/Error.h"

namespace vl {

namespace {
// For example, 53 with its default description gives "53 No se ha encontrado el archivo".
std::string TextoDe(int numero, const std::string& descripcion) {
    return std::to_string(numero) + " " + descripcion;
}
}  // namespace

// The base is built before the members, so TextoDe reads descripcion while it is still whole; only
// afterwards is it moved into descripcion_.
Error::Error(int numero, std::string descripcion)
    : std::runtime_error(TextoDe(numero, descripcion)),
      numero_(numero),
      descripcion_(std::move(descripcion)) {}

Error::Error(int numero) : Error(numero, DescripcionError(numero)) {}

// Joined afresh from the stored fields on each call, so the caller owns the string.
std::string Error::Texto() const { return TextoDe(numero_, descripcion_); }

std::string DescripcionError(int numero) {
    // The wording users of the Spanish desktop already know from every other program there.
    switch (numero) {
        case 3:
            return "Return sin GoSub";
        case 5:
            return "Llamada a procedimiento o argumento no válido";
        case 6:
            return "Desbordamiento";
        case 7:
            return "Memoria insuficiente";
        case 9:
            return "Subíndice fuera del intervalo";
        case 10:
            return "Esta matriz es fija o está temporalmente bloqueada";
        case 11:
            return "División por cero";
        case 13:
            return "No coinciden los tipos";
        case 14:
            return "No hay suficiente espacio para cadenas";
        case 28:
            return "No hay suficiente espacio de pila";
        case 35:
            return "No se ha definido Sub o Function";
        case 51:
            return "Error interno";
        case 52:
            return "Nombre o número de archivo incorrecto";
        case 53:
            return "No se ha encontrado el archivo";
        case 54:
            return "Modo de archivo incorrecto";
        case 55:
            return "El archivo ya está abierto";
        // ErrorDeSistema in ArchivoTexto.cpp gives this number for EIO.
        case 57:
            return "Error de E/S en el dispositivo";
        case 58:
            return "El archivo ya existe";
        case 61:
            return "Disco lleno";
        case 62:
            return "La entrada sobrepasa el final del archivo";
        // ErrorDeSistema uses this one for EMFILE and ENFILE, when no more files can be opened.
        case 67:
            return "Demasiados archivos";
        case 68:
            return "Dispositivo no disponible";
        case 70:
            return "Permiso denegado";
        case 71:
            return "El disco no está listo";
        case 74:
            return "No se puede cambiar el nombre con una unidad de disco distinta";
        case 75:
            return "Error de acceso a la ruta o el archivo";
        case 76:
            return "No se ha encontrado la ruta de acceso";
        case 91:
            return "Variable de tipo Object o la variable de bloque With no está establecida";
        case 92:
            return "Bucle For no inicializado";
        case 94:
            return "Uso no válido de Null";
        case 380:
            return "Valor de propiedad no válido";
        case 381:
            return "Índice de la matriz de propiedades no válido";
        case 424:
            return "Se requiere un objeto";
        case 438:
            return "El objeto no admite esta propiedad o método";
        case 457:
            return "Esta clave ya está asociada con un elemento de esta colección";
        case 482:
            return "Error de impresora";
        // Any number not listed, zero and negatives included, ends here, so the result is never
        // empty. Such errors share this text and differ only by number: Error(1000) reads "1000
        // Error definido por la aplicación o el objeto".
        default:
            return "Error definido por la aplicación o el objeto";
    }
}

}  // namespace vl
