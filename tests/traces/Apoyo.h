#pragma once
// What the translator tests share: a host that records what a conversion shows, converters
// picked by syntax, and a scratch folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/CarpetaTemporal.h"
#include "support/Dobles.h"
#include "traces/Traza.h"

namespace vl::prueba {

// The messages go to a scripted MensajesGuion (Yes/No boxes answer from its queue).
class AnfitrionGuion : public AnfitrionTraza {
  public:
    void IncrementaBarra() override {
        ++pasos;
        if (alPaso) alPaso(pasos);
    }
    Respuesta Muestra(const std::string& t, Icono i, Botones b) override {
        return mensajes.Muestra(t, i, b);
    }
    std::string ArchivoDeSalida(std::uint64_t lineas) override {
        pedidos.push_back(lineas);
        return archivoDeSalida;
    }
    void Trabajando() override { avisos.push_back(pasos); }
    MensajesGuion mensajes;
    long long pasos = 0;
    std::vector<long long> avisos;  // the steps taken by each word that the work goes on
    std::function<void(long long)> alPaso;
    std::vector<std::uint64_t> pedidos;  // the output sizes a file was asked for, in order
    std::string archivoDeSalida;         // the file named then; empty converts nothing
};

enum class Sintaxis { XDIN, Din, VCache };
const char* Nombre(Sintaxis s);

std::unique_ptr<Traza> Convertidor(Sintaxis origen);
std::optional<LineasTraza> EnMemoria(Traza& t, Sintaxis destino, const LineasTraza& lineas);
void EnArchivo(Traza& t, Sintaxis destino, const std::string& entrada, const std::string& salida);

// A converter from one syntax with a recording host.
struct Conversion {
    AnfitrionGuion h;
    std::unique_ptr<Traza> t;
    explicit Conversion(Sintaxis de) : t(Convertidor(de)) { t->Padre(&h); }
    std::vector<std::string> Textos() const { return h.mensajes.Textos(); }
};

// Writes bytes as they are (the test chooses the line ends).
void EscribeBytes(const std::string& ruta, const std::string& bytes);
std::string LeeBytes(const std::string& ruta);
// Lines joined with CR LF after each.
std::string ConCRLF(const LineasTraza& lineas);

// Bytes of heap in use now (without what the sanitizer keeps in quarantine).
std::size_t MemoriaEnUso();

}  // namespace vl::prueba
