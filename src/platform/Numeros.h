#pragma once
// Numbers as users see them, in one fixed style everywhere (windows and files): decimal ','
// and grouping '.'. Formats follow the patterns "##,#0", "##,#0.00" and "##,#0.00%": halves
// round away from zero, judged on the value's decimal form: for a single its shortest form
// (0.00125f as a share shows "0,13%", though its binary value lies just below the half), for a
// double its first 15 significant digits. A value that rounds to zero shows no sign; an
// infinite or NaN value throws vl::Error(6).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vl {

std::string Formato0(double v);           // "##,#0":      1234567   -> "1.234.567"
std::string Formato2(double v);           // "##,#0.00":   1234.5    -> "1.234,50"
std::string FormatoPorcentaje(double v);  // "##,#0.00%":  0.03125   -> "3,13%"
// Same, for a value that was computed in single precision.
std::string Formato0(float v);
std::string Formato2(float v);
std::string FormatoPorcentaje(float v);
// A count in plain digits, no grouping: 11495351 -> "11495351".
std::string TextoCuenta(std::uint64_t n);

// Reads text "as a number": blanks around, an optional sign, digits, an optional decimal part
// after ','; no grouping, no exponent. Nothing else; nor a value beyond the range of a double
// (a fraction below its smallest value reads as zero).
std::optional<double> LeeNumero(std::string_view texto);
// The same, rounded to the nearest whole number (halves to even).
std::optional<std::int64_t> LeeEntero(std::string_view texto);
// Integer-of-type conversion the way the configuration file reads a line: not a number throws
// vl::Error(13), out of [minimo, maximo] after rounding throws vl::Error(6).
std::int64_t ConvierteEntero(std::string_view texto, std::int64_t minimo, std::int64_t maximo);

// Whole number written as the file lines want it: " 32 " (blank for '+', '-' for negatives,
// one trailing blank).
std::string LineaEntero(std::int64_t n);

}  // namespace vl
