#pragma once
// The translator's trace formats. A converter reads one syntax (X-DIN, DIN or Visual Caché)
// and writes the two others, either from the lines of the translator's input list into a new
// list, or from one file to another, streaming, for traces too large to load.
//
// A conversion reports everything through its host: one progress step per input line taken,
// a word now and then that it is still at work, the question about Misc accesses, the note on
// dropped accesses, the format errors, the note that the output does not fit on its disk, the
// final "Traducción completada." and the generic error report. The translator window is the host in
// the program; tests use a recorder.
//
// These readers are the translator's own; a run reads traces with its parser in core, which
// maps the DIN labels differently. Keep the two apart: they share only the range of a Visual
// Caché size, so that the translator takes every size a run takes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Mensajes.h"

namespace vl {

class AnfitrionTraza : public Mensajes {
  public:
    // Called once for every line a conversion takes from its input, empty or skipped ones too.
    virtual void IncrementaBarra() = 0;
    // Called every few milliseconds of work while a conversion runs: every so many lines taken,
    // in each of its passes, and every so many words written within one line (one access can
    // split into half a billion). A window repaints here; nothing is to be converted meanwhile.
    virtual void Trabajando() {}
    // Called by a conversion in memory whose output would be more lines than a list holds
    // (`lineas` of them, more than Traza::kLineasEnMemoria), before it converts anything: the
    // path of a file to write them to instead, or empty to convert nothing. A host that names
    // no file converts nothing.
    virtual std::string ArchivoDeSalida(std::uint64_t /*lineas*/) { return {}; }
};

// Trace lines as bytes (one character per byte), without their line ends.
using LineasTraza = std::vector<std::string>;

namespace traza {
struct Estado;
class Salida;
}  // namespace traza

class Traza {
  public:
    virtual ~Traza() = default;

    // Conversions in memory: every line of `lstLista`, in order. The lines written, or nothing
    // when the conversion stopped at an error (already reported to the host). A conversion into
    // the converter's own syntax does nothing, shows nothing and returns nothing.
    //
    // The output is counted before a line of it is made. One Visual Caché access can split into
    // half a billion DIN words, so an output of more than kLineasEnMemoria lines is not held:
    // the host is asked for a file (AnfitrionTraza::ArchivoDeSalida), the lines are written
    // there as from file to file, and the collection returned is empty; with no file named, or
    // with no room for the output there, nothing is converted and nothing is returned.
    virtual std::optional<LineasTraza> ConvierteADIN(const LineasTraza& lstLista) = 0;
    virtual std::optional<LineasTraza> ConvierteAXDIN(const LineasTraza& lstLista) = 0;
    virtual std::optional<LineasTraza> ConvierteAVCache(const LineasTraza& lstLista) = 0;

    // Conversions from file to file. The output is written beside the target and put in its
    // place only when the whole input has been translated: after any error the target is as it
    // was. An output path naming the input file fails with error 55 before anything is written.
    // A conversion into the converter's own syntax touches no file.
    //
    // Every conversion that writes a file (these, and one in memory sent to a file) first reads
    // its whole input to count the bytes it will write, keeping every Misc access so that the
    // count is the most it can write: an output larger than its disk has free is not written,
    // and the host is told both sizes. An input that breaks its syntax is not written either:
    // it is taken up to that line as the conversion would take it, and the error shown.
    virtual void ConvierteAXDINArchivo(const std::string& strNombreIN,
                                       const std::string& strNombreOUT) = 0;
    virtual void ConvierteADINArchivo(const std::string& strNombreIN,
                                      const std::string& strNombreOUT) = 0;
    virtual void ConvierteAVCacheArchivo(const std::string& strNombreIN,
                                         const std::string& strNombreOUT) = 0;

    // The most lines a conversion in memory returns. Each held line costs some 45 bytes between
    // the collection and the list that shows it, so this many take about 180 MB, and a list
    // of them is as long as anyone reads: a longer output is only of use as a file.
    static constexpr std::uint64_t kLineasEnMemoria = 4'000'000;

    // The host of the conversions; set it before converting.
    void Padre(AnfitrionTraza* NewForm) { mPadre = NewForm; }

    // Bit-string addition at the string's own length (see levels/BitStrings.h).
    std::string IncrementaIndice(std::string_view strInd, int intInc = 1) const;

  protected:
    // Translates one line (trimmed, not empty) and writes what it gives; false when the line
    // breaks its syntax.
    using PasoLinea = bool (*)(std::string_view linea, traza::Estado& estado,
                               traza::Salida& salida);

    std::optional<LineasTraza> ConvierteLista(const LineasTraza& lstLista, PasoLinea paso);
    void ConvierteArchivo(const std::string& strNombreIN, const std::string& strNombreOUT,
                          PasoLinea paso);

  private:
    AnfitrionTraza& Anfitrion();
    AnfitrionTraza* mPadre = nullptr;
};

}  // namespace vl
