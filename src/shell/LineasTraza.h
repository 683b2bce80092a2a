#pragma once
// How the main window shows and sizes trace files.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/LeeInstruccion.h"

namespace vl {

// Files below this many bytes open in a trace window; larger ones join the trace-file list.
constexpr std::uint64_t LimiteVentanaTraza = 30000;

// Characters of a line a trace window item shows.
constexpr std::size_t AnchoLineaElemento = 15;

// The item of line n (from 1) of a trace window: n right-aligned in 6, three blanks, the first
// 15 characters of the line padded with blanks; 24 characters. The window keeps the whole line
// apart from this text: the item is only what the user sees and selects.
std::string ElementoTraza(std::int64_t n, std::string_view linea);

// The text of a trace-file list entry: the path itself up to 50 characters, else "... " and
// its last 60 characters (UTF-8 characters, not bytes).
std::string TextoMostrado(const std::string& ruta);

// Lines of a text file (a last line without an end counts; an empty file has none).
// Throws vl::Error when the file cannot be read.
std::int64_t CuentaLineas(const std::string& ruta);

// The trace syntax a run gets for the marked entry of the "&Trazas" menu (0 X-DIN, 1 DIN,
// 2 ETCH, 3 Visual Caché, 4 Pixie 32): the two syntaxes the run cannot read fall back to X-DIN.
Formato FormatoDeEntrada(int entrada);

}  // namespace vl
