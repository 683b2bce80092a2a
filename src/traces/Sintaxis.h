#pragma once
// Reading and writing the three line syntaxes, shared by the converters. Every reader takes a
// line already trimmed and not empty, and gives nothing when the line breaks its syntax.
// Addresses are never checked for hexadecimal digits: they are written back as read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vl {
class AnfitrionTraza;
}

namespace vl::traza {

// X-DIN: kind, address, size in hexadecimal (at most two characters, 0 to 255).
struct AccesoXDIN {
    std::string_view tipo;  // the first two characters, trimmed: valid only as one letter
    std::string_view dir;   // prefix removed, at most 8 characters
    int tam = 0;
};
std::optional<AccesoXDIN> LeeXDIN(std::string_view linea);

// DIN: label, address; whatever follows the address is ignored.
struct AccesoDin {
    char etiqueta = 0;  // '0'..'5'
    std::string dir;    // padded on the left with '0' to 8 characters
};
std::optional<AccesoDin> LeeDin(std::string_view linea);

// Visual Caché: operation, "0x" and address, kind, size in decimal (0 to 2^31 - 1).
struct AccesoVCache {
    std::string_view op;  // the first two characters, trimmed: valid only as one letter
    char tipo = 0;
    std::string_view dir;  // prefix removed, at most 8 characters
    int tam = 0;
};
std::optional<AccesoVCache> LeeVCache(std::string_view linea);

// The access kind ('I', 'R', 'W', 'M', 'C', 'V') of an X-DIN kind field, 0 when it is none.
char TipoXDIN(std::string_view tipo);
// The access kind of a Visual Caché operation and kind: 'I' for L I, 'R' for L D, 'W' for W D;
// 0 for any other pair.
char TipoVCache(std::string_view op, char tipo);
// The access kind of a DIN label '0'..'5', and back.
char TipoDin(char etiqueta);
char EtiquetaDin(char tipo);

// Appends `v` in upper-case hexadecimal, without leading zeros (0 gives "0").
void AnadeHex(std::string& texto, std::uint32_t v);

// Number of 4-byte words of an access of `tam` bytes (rounded up; none for 0 or less).
inline int Palabras(int tam) { return tam > 0 ? tam / 4 + (tam % 4 != 0) : 0; }

// Where a conversion writes its lines.
class Salida {
  public:
    virtual ~Salida() = default;
    virtual void Linea(std::string_view texto) = 0;
    // Called with the number of lines one access split into words is about to write, and their
    // bytes in a file (line ends included): false when this output only counts, and those lines
    // need not be made (one access can give hundreds of millions).
    virtual bool Anuncia(std::uint64_t /*lineas*/, std::uint64_t /*bytes*/) { return true; }
};

struct Estado;

// A conversion tells its host it is still at work (AnfitrionTraza::Trabajando) once every this
// many lines it takes, and once every this many words of one access it writes: a few
// milliseconds of work.
constexpr std::uint32_t kLineasPorAviso = 1u << 16;

// Writes an access of `tam` bytes at `dir` as DIN lines, one per 4-byte word: the first at the
// address as read, each next one at the previous address plus 4, its hexadecimal digits at
// their own width in upper case (FFFC gives 0000; characters that are no digit are dropped).
// The kind is checked at each word, so an access of no word is never checked: false when
// `tipo` is 0 (no kind) and the access has a word.
bool EscribePalabrasDin(Estado& estado, char tipo, std::string_view dir, int tam, Salida& salida);

// What one conversion remembers from line to line.
struct Estado {
    explicit Estado(AnfitrionTraza& p) : padre(p) {}
    AnfitrionTraza& padre;
    bool preguntaMisc = false;     // the Misc question has been asked
    bool miscComoLectura = false;  // ... and answered Yes
    bool ignorados = false;        // some access has been dropped
    std::string linea;             // the line being made, its room kept from line to line

    // At a Misc access of a conversion to Visual Caché: true when it is to be written as a data
    // read. The user is asked at the first one; a No drops this and every later one.
    bool TraduceMisc();
};

}  // namespace vl::traza
