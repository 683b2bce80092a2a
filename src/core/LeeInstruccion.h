#pragma once
// The trace-line parser of a run: one line of text into a kind, an address and a size.
// Pure and allocation-free: it is on the path of every trace line.
#include <cstdint>
#include <string_view>

namespace vl {

enum class Formato : std::uint8_t { XDIN = 0, DIN = 1, VisualCache = 2 };

struct Instruccion {
    char tipo = 'E';           // kind after label mapping; 'E' when the parse failed
    bool tieneDir = false;     // false: the line has no usable address
    std::uint32_t dir = 0;     // the address (last 8 hexadecimal digits)
    std::int32_t tam = 0;      // size in bytes (DIN: always 4)
    // The driver's check: a usable address and a kind among W R I C V M N.
    bool Valida() const {
        if (!tieneDir) return false;
        switch (tipo) {
            case 'W':
            case 'R':
            case 'I':
            case 'C':
            case 'V':
            case 'M':
            case 'N':
                return true;
            default:
                return false;
        }
    }
};

Instruccion LeeInstruccion(std::string_view linea, Formato formato);

}  // namespace vl
