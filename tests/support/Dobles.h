#pragma once
// Scripted doubles of the platform services: tests queue the answers a user would give and
// read back what the program showed, asked and printed.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogos.h"
#include "platform/Entorno.h"
#include "platform/Error.h"
#include "platform/Impresora.h"
#include "platform/Mensajes.h"
#include "platform/Servicios.h"

namespace vl::prueba {

struct MensajeMostrado {
    std::string texto;
    Icono icono = Icono::Ninguno;
    Botones botones = Botones::Aceptar;
    bool operator==(const MensajeMostrado&) const = default;
};

// Answers from `respuestas` in order; once it is empty, OK boxes answer Aceptar and Yes/No
// boxes answer `siNoPorDefecto`.
class MensajesGuion : public Mensajes {
  public:
    Respuesta Muestra(const std::string& texto, Icono icono, Botones botones) override;

    std::vector<MensajeMostrado> mostrados;
    // With `puntero` set, whether the busy pointer showed as each box showed.
    const Entorno* puntero = nullptr;
    std::vector<bool> ocupadoAlMostrar;
    std::deque<Respuesta> respuestas;
    Respuesta siNoPorDefecto = Respuesta::Si;
    // Called with each box as it shows, before it answers (a user acting while it is open).
    std::function<void(const MensajeMostrado&)> alMostrar;

    std::vector<std::string> Textos() const;
    void Limpia() {
        mostrados.clear();
        ocupadoAlMostrar.clear();
    }
};

// Answers Abrir and Guardar from their own queues; an empty queue answers "" (cancelled).
class DialogoGuion : public DialogoArchivos {
  public:
    std::string Abrir(const PeticionArchivo& p) override;
    std::string Guardar(const PeticionArchivo& p) override;

    std::deque<std::string> respuestasAbrir, respuestasGuardar;
    std::vector<PeticionArchivo> peticionesAbrir, peticionesGuardar;
};

class EntornoGuion : public Entorno {
  public:
    void Cede() override;
    void PunteroOcupado() override;
    void PunteroNormal() override;
    bool PunteroEsOcupado() const override { return ocupado; }
    int AnchoPantallaTwips() const override { return anchoTwips; }
    int AltoPantallaTwips() const override { return altoTwips; }

    int cedidas = 0;
    std::function<void()> alCeder;      // runs inside each Cede()
    std::vector<std::string> punteros;  // "ocupado" / "normal", in call order
    bool ocupado = false;               // the pointer's state now
    int anchoTwips = 1024 * TwipsPorPixel;
    int altoTwips = 768 * TwipsPorPixel;
};

// A save dialog that also notes, each time it is asked, whether the pointer was busy then.
class DialogoQueMiraElPuntero : public DialogoGuion {
  public:
    explicit DialogoQueMiraElPuntero(const EntornoGuion& e) : entorno(e) {}
    std::string Guardar(const PeticionArchivo& p) override {
        ocupadoAlPreguntar.push_back(entorno.ocupado);
        return DialogoGuion::Guardar(p);
    }
    const EntornoGuion& entorno;
    std::vector<bool> ocupadoAlPreguntar;
};

// Records every call as one text event:
//   "comienza", "fuente <nombre> <puntos> negrita|normal", "linea <texto>", "nueva pagina",
//   "fin", "aborta".
// `rechazaComienza` makes Comienza() answer false (the user cancelled); `fallaEnLlamada` n
// (1-based, counting every call) makes that call throw `errorFallo` instead of recording it.
class ImpresoraGrabadora : public Impresora {
  public:
    bool Comienza() override;
    void Fuente(const std::string& nombre, double puntos, bool negrita) override;
    void Linea(const std::string& texto) override;
    void NuevaPagina() override;
    void FinDocumento() override;
    void Aborta() override;

    std::vector<std::string> eventos;
    bool rechazaComienza = false;
    int fallaEnLlamada = 0;
    Error errorFallo{482};
    int llamadas = 0;

    // Just the printed lines, in order.
    std::vector<std::string> Lineas() const;
    // The printed lines page by page (a new page starts a new list).
    std::vector<std::vector<std::string>> Paginas() const;

  private:
    void Registra(std::string evento);
};

// Installs a fresh set of doubles into Plataforma() for its lifetime and restores what was
// installed before when it goes. The windows reach `mensajes` through the program's own message
// service, as they reach the real boxes: the double notes the pointer each box finds.
class PlataformaGuion {
  public:
    PlataformaGuion();
    ~PlataformaGuion();
    PlataformaGuion(const PlataformaGuion&) = delete;
    PlataformaGuion& operator=(const PlataformaGuion&) = delete;

    MensajesGuion mensajes;
    DialogoGuion dialogos;
    EntornoGuion entorno;
    ImpresoraGrabadora impresora;

  private:
    MensajesSobrePunteroNormal servicioMensajes_{mensajes, entorno};
    Servicios anterior_;
};

}  // namespace vl::prueba
