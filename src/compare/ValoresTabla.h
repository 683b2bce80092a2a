#pragma once
// Reading the values of results files the way the comparison tables read them. Files written
// by this system hold counts in full digits ("11495351"); files of older runs may hold a large
// count in the exponent form ("1,151234E+07"), and the table itself shows counts grouped
// ("11.495.351"). All three read as numbers here, so a value the table wrote reads back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vl {

// A number text: blanks around, an optional sign, digits that may be grouped by '.', an
// optional decimal part after ',', an optional exponent ("E+07", "e-3"). Nothing else.
struct ValorLeido {
    bool negativo = false;
    std::string cifras;  // every digit of the mantissa, in order
    int exponente = 0;   // value = cifras x 10^exponente
};
std::optional<ValorLeido> AnalizaValor(std::string_view texto);
// True when the value has no fractional part ("1,5" has one; "2,50E+01" and "3,00" have none).
bool EsEntero(const ValorLeido& v);

bool EsNumero(std::string_view texto);
std::optional<double> LeeValor(std::string_view texto);
// The value exactly, rounded to a whole number (halves to even) when it has decimals; nothing
// when it is not a number or does not fit 64 bits.
std::optional<std::int64_t> LeeCuenta(std::string_view texto);

// "##,#0" of a whole number, exact at any size: 1234567 -> "1.234.567".
std::string FormatoEntero(std::int64_t n);
// A cell "##,#0": the value read as a number, rounded and grouped; a text that is not a number
// is shown unchanged.
std::string CeldaCuenta(const std::string& texto);

// Blanks (only ' ') removed at both ends, as every line of a results file is read.
std::string Recorta(std::string_view texto);

// Texts are UTF-8; these count characters, not bytes.
std::size_t Caracteres(std::string_view texto);
// The first `n` characters.
std::string Primeros(std::string_view texto, std::size_t n);
// The last `n` characters.
std::string Ultimos(std::string_view texto, std::size_t n);
// Left-aligned in `n` characters: padded with blanks or cut to its first n.
std::string AIzquierda(std::string_view texto, std::size_t n);
// Right-aligned in `n` characters: blanks before it, or cut to its last n.
std::string ADerecha(std::string_view texto, std::size_t n);

}  // namespace vl
