#pragma once
// The one error type of Vireluma. Every failure that reaches a user carries the number and the
// description the platform would have given it ("6 Desbordamiento"); windows turn it into the
// generic error report, the model only throws or returns it.
#include <stdexcept>
#include <string>

namespace vl {

class Error : public std::runtime_error {
  public:
    Error(int numero, std::string descripcion);
    // An error of the catalogue below, with its Spanish description.
    explicit Error(int numero);

    int Numero() const { return numero_; }
    const std::string& Descripcion() const { return descripcion_; }
    // "<number> <description>", the text of the generic error report.
    std::string Texto() const;

  private:
    int numero_;
    std::string descripcion_;
};

// Spanish descriptions of the runtime errors Vireluma raises (5, 6, 7, 9, 11, 13, 52, 53, 55,
// 61, 62, 68, 70, 75, 76, 91, 381, ...). Unknown numbers give a generic description.
std::string DescripcionError(int numero);

// Well-known numbers.
namespace err {
constexpr int ArgumentoNoValido = 5;
constexpr int Desbordamiento = 6;
constexpr int MemoriaInsuficiente = 7;
constexpr int SubindiceFueraDeIntervalo = 9;
constexpr int DivisionPorCero = 11;
constexpr int TiposNoCoinciden = 13;
constexpr int NombreArchivoIncorrecto = 52;
constexpr int ArchivoNoEncontrado = 53;
constexpr int ArchivoYaAbierto = 55;
constexpr int DiscoLleno = 61;
constexpr int EntradaMasAllaDelFinal = 62;
constexpr int DispositivoNoDisponible = 68;
constexpr int PermisoDenegado = 70;
constexpr int ErrorAccesoRuta = 75;
constexpr int RutaNoEncontrada = 76;
constexpr int VariableObjetoNoEstablecida = 91;
constexpr int IndiceListaNoValido = 381;
}  // namespace err

}  // namespace vl
