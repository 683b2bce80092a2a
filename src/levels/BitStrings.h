#pragma once
// Addresses, tags and indexes as text of '0' and '1', most significant first, and the
// conversions between hexadecimal text, bit text and numbers. The engine works on integers;
// these routines are what the trace formats and the reference tests use.
#include <cstdint>
#include <string>
#include <string_view>

namespace vl {

// Each hexadecimal digit (either case) appends its 4 bits; other characters append nothing.
std::string ConvierteABits(std::string_view strPalabra);
// "0000".."1111" -> "0".."F"; anything else -> a one-character string holding NUL.
std::string ConvierteAHexadecimal(std::string_view strPalabra);
// Value of a bit text as single precision (every partial sum rounded); a character that is not
// a digit throws vl::Error(13); "" gives 0.
float ConvierteANumero(std::string_view bits);
// Bit text plus Inc, same length, wrapping; Inc < 1 gives "".
std::string IncrementaIndice(std::string_view ind, int inc = 1);
// 32-character bit text minus one; all zeros throws vl::Error(5); shorter throws vl::Error(13).
std::string DecrementaDir(std::string_view strDir);
// The low byteBits bits of lngNum; byteBits >= 32 throws vl::Error(6).
std::string NumeroABits(std::int32_t lngNum, std::uint8_t byteBits);
// lngNum in base intBase (2..36), no leading zeros, '-' for negatives; INT32_MIN throws
// vl::Error(6); base 0 throws vl::Error(11).
std::string Long2Base(std::int32_t lngNum, int intBase);

}  // namespace vl
