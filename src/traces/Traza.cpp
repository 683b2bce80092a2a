#include "traces/Traza.h"

#include <new>

#include "levels/BitStrings.h"
#include "platform/ArchivoTexto.h"
#include "platform/Error.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"
#include "traces/Sintaxis.h"

namespace vl {

namespace {

// A conversion whose host was never set still runs: it answers No and shows nothing.
class AnfitrionMudo final : public AnfitrionTraza {
  public:
    void IncrementaBarra() override {}
    Respuesta Muestra(const std::string&, Icono, Botones b) override {
        return b == Botones::SiNo ? Respuesta::No : Respuesta::Aceptar;
    }
};

// The host of the pass that counts a conversion's output: it shows nothing and takes no step,
// and keeps every Misc access, so that the count is the most the conversion can write. The
// word that the conversion is at work goes on to the conversion's own host.
class AnfitrionCuenta final : public AnfitrionTraza {
  public:
    explicit AnfitrionCuenta(AnfitrionTraza& p) : padre_(p) {}
    void IncrementaBarra() override {}
    void Trabajando() override { padre_.Trabajando(); }
    Respuesta Muestra(const std::string&, Icono, Botones b) override {
        return b == Botones::SiNo ? Respuesta::Si : Respuesta::Aceptar;
    }

  private:
    AnfitrionTraza& padre_;
};

// Counts the lines written to it and their bytes in a file, and makes none of the words of a
// split access.
class SalidaCuenta final : public traza::Salida {
  public:
    void Linea(std::string_view t) override {
        ++lineas;
        bytes += t.size() + 2;
    }
    bool Anuncia(std::uint64_t n, std::uint64_t b) override {
        lineas += n;
        bytes += b;
        return false;
    }
    std::uint64_t lineas = 0, bytes = 0;
};

class SalidaLista final : public traza::Salida {
  public:
    explicit SalidaLista(LineasTraza& l) : lineas_(l) {}
    void Linea(std::string_view t) override { lineas_.emplace_back(t); }

  private:
    LineasTraza& lineas_;
};

// The lines, each with its CR LF, go to the file a block at a time: the writer is called once
// per block, not twice per line.
class SalidaArchivo final : public traza::Salida {
  public:
    explicit SalidaArchivo(EscritorAtomico& e) : escritor_(e) { bloque_.reserve(kBloque + 64); }
    void Linea(std::string_view t) override {
        bloque_.append(t);
        bloque_.append("\r\n", 2);
        if (bloque_.size() >= kBloque) Vacia();
    }
    // Writes what the block holds; call it before the writer's Confirma().
    void Vacia() {
        escritor_.Escribe(bloque_);
        bloque_.clear();
    }

  private:
    static constexpr std::size_t kBloque = 64 * 1024;
    EscritorAtomico& escritor_;
    std::string bloque_;
};

void ErrorFormato(AnfitrionTraza& p, std::uint64_t linea) {
    p.Muestra("Formato de traza incorrecto. Línea:" + std::to_string(linea), Icono::Exclamacion);
}

// False, the note shown, when an output of `bytes` is more than the disk `escritor` writes to
// has free.
bool CabeEnDisco(AnfitrionTraza& p, std::uint64_t bytes, const EscritorAtomico& escritor) {
    const std::optional<std::uint64_t> libre = escritor.EspacioLibre();
    if (!libre || bytes <= *libre) return true;
    p.Muestra("La traza traducida ocuparía " + Formato0(static_cast<double>(bytes)) +
                  " bytes y en el disco de destino solo quedan " +
                  Formato0(static_cast<double>(*libre)) +
                  " bytes libres. No se ha realizado la traducción.",
              Icono::Exclamacion);
    return false;
}

using Paso = bool (*)(std::string_view linea, traza::Estado& estado, traza::Salida& salida);

// The lines of a list, handed out as a file's reader hands them out.
class FuenteLista {
  public:
    explicit FuenteLista(const LineasTraza& l) : lista_(l) {}
    bool Siguiente(std::string_view& linea) {
        if (i_ == lista_.size()) return false;
        linea = lista_[i_++];
        return true;
    }

  private:
    const LineasTraza& lista_;
    std::size_t i_ = 0;
};

// Takes every line of `fuente` through `paso` into `salida`, one progress step each (an empty
// line too, before it is looked at), and a word to the host every kLineasPorAviso lines; false,
// the error shown, at the first format error. From a file, a line starting with the byte 0xFF
// is filler some tools leave in it, and is skipped.
template <bool kDeArchivo, class Fuente>
bool Recorre(Fuente& fuente, Paso paso, traza::Estado& estado, traza::Salida& salida) {
    std::string_view linea;
    std::uint64_t numero = 0;
    std::uint32_t aviso = traza::kLineasPorAviso;
    while (fuente.Siguiente(linea)) {
        estado.padre.IncrementaBarra();
        ++numero;
        if (--aviso == 0) {
            aviso = traza::kLineasPorAviso;
            estado.padre.Trabajando();
        }
        if constexpr (kDeArchivo) {
            if (linea.empty() || static_cast<unsigned char>(linea[0]) == 0xFF) continue;
        }
        auto t = texto::Recorta(linea);
        if (t.empty()) continue;
        if (!paso(t, estado, salida)) {
            ErrorFormato(estado.padre, numero);
            return false;
        }
    }
    return true;
}

// The lines and bytes the conversion of a source will make, counted from `medida`, a reading of
// its own, with every Misc access kept so that the count is the most it can write. Nothing where
// the source breaks its syntax: then `fuente` is taken up to that line as the conversion takes
// it (its steps, the Misc question, the error), and its lines are only counted, never made.
template <bool kDeArchivo, class Fuente>
std::optional<SalidaCuenta> Mide(Fuente& medida, Fuente& fuente, Paso paso, traza::Estado& estado) {
    AnfitrionCuenta silencio(estado.padre);
    traza::Estado previo(silencio);
    SalidaCuenta cuenta;
    if (Recorre<kDeArchivo>(medida, paso, previo, cuenta)) return cuenta;
    SalidaCuenta nada;
    Recorre<kDeArchivo>(fuente, paso, estado, nada);
    return std::nullopt;
}

// Writes the conversion of `fuente`, measured at `bytes`, to the file `escritor` saves: nothing
// when it does not fit on its disk or breaks its syntax (the note or the error shown); true
// when the file is written whole.
template <bool kDeArchivo, class Fuente>
bool EscribeArchivo(Fuente& fuente, Paso paso, traza::Estado& estado, EscritorAtomico& escritor,
                    std::uint64_t bytes) {
    if (!CabeEnDisco(estado.padre, bytes, escritor)) return false;
    SalidaArchivo salida(escritor);
    if (!Recorre<kDeArchivo>(fuente, paso, estado, salida)) return false;
    salida.Vacia();
    escritor.Confirma();
    return true;
}

// The end of a conversion that ran to its end: the note on dropped accesses, if any, then the
// final message.
void Termina(const traza::Estado& e) {
    if (e.ignorados) {
        e.padre.Muestra(e.preguntaMisc && !e.miscComoLectura
                            ? "Al realizar la traducción han habido accesos de tipo Misc (M), "
                              "CopyBack (C) y/o Invalidate (V) que han sido ignorados."
                            : "Al realizar la traducción han habido accesos de tipo CopyBack "
                              "(C) y/o Invalidate (V) que han sido ignorados.",
                        Icono::Informacion);
    }
    e.padre.Muestra("Traducción completada.", Icono::Informacion);
}

}  // namespace

std::string Traza::IncrementaIndice(std::string_view strInd, int intInc) const {
    return vl::IncrementaIndice(strInd, intInc);
}

AnfitrionTraza& Traza::Anfitrion() {
    static thread_local AnfitrionMudo mudo;
    return mPadre ? *mPadre : mudo;
}

std::optional<LineasTraza> Traza::ConvierteLista(const LineasTraza& lstLista, PasoLinea paso) {
    AnfitrionTraza& p = Anfitrion();
    try {
        traza::Estado estado(p);
        FuenteLista medida(lstLista), fuente(lstLista);
        const std::optional<SalidaCuenta> cuenta = Mide<false>(medida, fuente, paso, estado);
        if (!cuenta) return std::nullopt;
        if (cuenta->lineas > kLineasEnMemoria) {
            const std::string archivo = p.ArchivoDeSalida(cuenta->lineas);
            if (archivo.empty()) return std::nullopt;
            {
                EscritorAtomico escritor(archivo);
                if (!EscribeArchivo<false>(fuente, paso, estado, escritor, cuenta->bytes))
                    return std::nullopt;
            }
            Termina(estado);
            return LineasTraza{};
        }
        LineasTraza lineas;
        lineas.reserve(cuenta->lineas);
        SalidaLista salida(lineas);
        if (!Recorre<false>(fuente, paso, estado, salida)) return std::nullopt;
        Termina(estado);
        return lineas;
    } catch (const Error& e) {
        p.MuestraError(e);
    } catch (const std::bad_alloc&) {
        p.MuestraError(Error(err::MemoriaInsuficiente));
    }
    return std::nullopt;
}

void Traza::ConvierteArchivo(const std::string& strNombreIN, const std::string& strNombreOUT,
                             PasoLinea paso) {
    AnfitrionTraza& p = Anfitrion();
    traza::Estado estado(p);
    try {
        LectorLineas entrada(strNombreIN);
        // Writing over the file being read would destroy the trace; it fails the way opening
        // an open file does, before anything is written.
        if (MismoArchivo(strNombreIN, strNombreOUT)) throw Error(err::ArchivoYaAbierto);
        // The output goes to a temporary file beside the target and replaces it only when the
        // whole input has been translated: any stop below leaves the target as it was.
        EscritorAtomico escritor(strNombreOUT);
        // Measured before a byte is written: one line can ask for gigabytes.
        LectorLineas medida(strNombreIN);
        const std::optional<SalidaCuenta> cuenta = Mide<true>(medida, entrada, paso, estado);
        if (!cuenta) return;
        if (!EscribeArchivo<true>(entrada, paso, estado, escritor, cuenta->bytes)) return;
    } catch (const Error& e) {
        p.MuestraError(e);
        return;
    } catch (const std::bad_alloc&) {
        p.MuestraError(Error(err::MemoriaInsuficiente));
        return;
    }
    try {
        Termina(estado);
    } catch (const Error& e) {
        p.MuestraError(e);
    }
}

}  // namespace vl
