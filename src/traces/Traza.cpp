#include "traces/Traza.h"

#include <new>

#include "levels/BitStrings.h"
#include "platform/ArchivoTexto.h"
#include "platform/Error.h"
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
// and keeps every Misc access, so that the count is the most the conversion can write.
class AnfitrionCuenta final : public AnfitrionTraza {
  public:
    void IncrementaBarra() override {}
    Respuesta Muestra(const std::string&, Icono, Botones b) override {
        return b == Botones::SiNo ? Respuesta::Si : Respuesta::Aceptar;
    }
};

// Counts the lines written to it and makes none of the words of a split access.
class SalidaCuenta final : public traza::Salida {
  public:
    void Linea(std::string_view) override { ++lineas; }
    bool Anuncia(std::uint64_t n) override {
        lineas += n;
        return false;
    }
    std::uint64_t lineas = 0;
};

class SalidaLista final : public traza::Salida {
  public:
    explicit SalidaLista(LineasTraza& l) : lineas_(l) {}
    void Linea(std::string_view t) override { lineas_.emplace_back(t); }

  private:
    LineasTraza& lineas_;
};

class SalidaArchivo final : public traza::Salida {
  public:
    explicit SalidaArchivo(EscritorAtomico& e) : escritor_(e) {}
    void Linea(std::string_view t) override { escritor_.Linea(t); }

  private:
    EscritorAtomico& escritor_;
};

void ErrorFormato(AnfitrionTraza& p, std::uint64_t linea) {
    p.Muestra("Formato de traza incorrecto. Línea:" + std::to_string(linea), Icono::Exclamacion);
}

using Paso = bool (*)(std::string_view linea, traza::Estado& estado, traza::Salida& salida);

// Takes every line of the list through `paso` into `salida`, one progress step each (an empty
// line too, before it is looked at); false, the error shown, at the first format error.
bool Recorre(const LineasTraza& lista, Paso paso, traza::Estado& estado, traza::Salida& salida) {
    for (std::size_t i = 0; i < lista.size(); ++i) {
        estado.padre.IncrementaBarra();
        auto linea = texto::Recorta(lista[i]);
        if (linea.empty()) continue;
        if (!paso(linea, estado, salida)) {
            ErrorFormato(estado.padre, i + 1);
            return false;
        }
    }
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
        AnfitrionCuenta silencio;
        traza::Estado previo(silencio);
        SalidaCuenta cuenta;
        const bool valida = Recorre(lstLista, paso, previo, cuenta);

        traza::Estado estado(p);
        if (!valida) {
            // It stops at the same line, so its lines would be dropped: they are only counted.
            SalidaCuenta nada;
            Recorre(lstLista, paso, estado, nada);
            return std::nullopt;
        }
        if (cuenta.lineas > kLineasEnMemoria) {
            const std::string archivo = p.ArchivoDeSalida(cuenta.lineas);
            if (archivo.empty()) return std::nullopt;
            {
                EscritorAtomico escritor(archivo);
                SalidaArchivo salida(escritor);
                if (!Recorre(lstLista, paso, estado, salida)) return std::nullopt;
                escritor.Confirma();
            }
            Termina(estado);
            return LineasTraza{};
        }
        LineasTraza lineas;
        lineas.reserve(cuenta.lineas);
        SalidaLista salida(lineas);
        if (!Recorre(lstLista, paso, estado, salida)) return std::nullopt;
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
        SalidaArchivo salida(escritor);
        std::string linea;
        std::uint64_t numero = 0;
        while (entrada.Siguiente(linea)) {
            p.IncrementaBarra();
            ++numero;
            // A line starting with the byte 0xFF is filler some tools leave in a file.
            if (linea.empty() || static_cast<unsigned char>(linea[0]) == 0xFF) continue;
            auto t = texto::Recorta(linea);
            if (t.empty()) continue;
            if (!paso(t, estado, salida)) {
                ErrorFormato(p, numero);
                return;
            }
        }
        escritor.Confirma();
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
