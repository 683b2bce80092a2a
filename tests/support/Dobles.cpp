/*
 * Stands in for the platform's message boxes, file dialogs, pointer and printer. Each double first
 * records the call, then answers from what the test queued or set beforehand. PlataformaGuion
 * links the message double to the pointer double and installs the set, so program code reaching
 * Plataforma() lands here until the object goes.
 */
#include "support/Dobles.h"

#include <cstdio>

namespace vl::prueba {

Respuesta MensajesGuion::Muestra(const std::string& texto, Icono icono, Botones botones) {
    mostrados.push_back({texto, icono, botones});
    if (puntero) ocupadoAlMostrar.push_back(puntero->PunteroEsOcupado());
    // Runs before the queue is looked at, so the callback can still push the answer to this very
    // box.
    if (alMostrar) alMostrar(mostrados.back());
    if (!respuestas.empty()) {
        Respuesta r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    return botones == Botones::SiNo ? siNoPorDefecto : Respuesta::Aceptar;
}

std::vector<std::string> MensajesGuion::Textos() const {
    std::vector<std::string> v;
    for (const auto& m : mostrados) v.push_back(m.texto);
    return v;
}

namespace {
std::string Saca(std::deque<std::string>& q) {
    if (q.empty()) return "";
    std::string s = q.front();
    q.pop_front();
    return s;
}
}  // namespace

std::string DialogoGuion::Abrir(const PeticionArchivo& p) {
    peticionesAbrir.push_back(p);
    return Saca(respuestasAbrir);
}

std::string DialogoGuion::Guardar(const PeticionArchivo& p) {
    peticionesGuardar.push_back(p);
    return Saca(respuestasGuardar);
}

void EntornoGuion::Cede() {
    ++cedidas;
    if (alCeder) alCeder();
}

void EntornoGuion::PunteroOcupado() {
    punteros.push_back("ocupado");
    ocupado = true;
}

void EntornoGuion::PunteroNormal() {
    punteros.push_back("normal");
    ocupado = false;
}

void ImpresoraGrabadora::Registra(std::string evento) {
    // Counted before the check, so the first call is 1 and the default 0 never fails. With
    // fallaEnLlamada at 3, two events stay recorded and the third call throws.
    ++llamadas;
    if (fallaEnLlamada == llamadas) throw errorFallo;
    eventos.push_back(std::move(evento));
}

bool ImpresoraGrabadora::Comienza() {
    Registra("comienza");
    if (rechazaComienza) {
        // A refused start leaves no event, yet still counts in llamadas.
        eventos.pop_back();
        return false;
    }
    return true;
}

void ImpresoraGrabadora::Fuente(const std::string& nombre, double puntos, bool negrita) {
    char n[32];
    // %g drops trailing zeros: 12.0 gives "12", 8.25 gives "8.25".
    std::snprintf(n, sizeof n, "%g", puntos);
    Registra("fuente " + nombre + " " + n + (negrita ? " negrita" : " normal"));
}

void ImpresoraGrabadora::Linea(const std::string& texto) { Registra("linea " + texto); }
void ImpresoraGrabadora::NuevaPagina() { Registra("nueva pagina"); }
void ImpresoraGrabadora::FinDocumento() { Registra("fin"); }
void ImpresoraGrabadora::Aborta() { Registra("aborta"); }

std::vector<std::string> ImpresoraGrabadora::Lineas() const {
    std::vector<std::string> v;
    for (const auto& e : eventos)
        if (e.rfind("linea ", 0) == 0) v.push_back(e.substr(6));
    return v;
}

std::vector<std::vector<std::string>> ImpresoraGrabadora::Paginas() const {
    std::vector<std::vector<std::string>> v;
    for (const auto& e : eventos) {
        if (e == "comienza" || e == "nueva pagina") v.emplace_back();
        if (e.rfind("linea ", 0) == 0) {
            // A line printed before any start still gets a page of its own.
            if (v.empty()) v.emplace_back();
            v.back().push_back(e.substr(6));
        }
    }
    return v;
}

PlataformaGuion::PlataformaGuion() : anterior_(Plataforma()) {
    mensajes.puntero = &entorno;
    InstalaPlataforma({&servicioMensajes_, &dialogos, &entorno, &impresora});
}

// The body runs before the members are destroyed, so the doubles are uninstalled while still
// alive.
PlataformaGuion::~PlataformaGuion() { InstalaPlataforma(anterior_); }

}  // namespace vl::prueba
