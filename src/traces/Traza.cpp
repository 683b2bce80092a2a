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
        LineasTraza lineas;
        SalidaLista salida(lineas);
        traza::Estado estado(p);
        for (std::size_t i = 0; i < lstLista.size(); ++i) {
            // Every line of the list is one step of the progress bar, also an empty one.
            p.IncrementaBarra();
            auto linea = texto::Recorta(lstLista[i]);
            if (linea.empty()) continue;
            if (!paso(linea, estado, salida)) {
                ErrorFormato(p, i + 1);
                return std::nullopt;
            }
        }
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
