/*
 * Builds results files on disk from caches set by hand. Escribe turns each cache of a run into a
 * level that just carries settings and counts, passes the levels and the run's data to the results
 * writer and returns the path. A folder object owns one directory and deletes it when destroyed,
 * so returned paths last no longer than the object.
 */
#include "ArchivosPrueba.h"

#include <unistd.h>

#include <atomic>
#include <memory>

#include "platform/ArchivoTexto.h"
#include "results/ArchivoResultados.h"

namespace vl::prueba {

namespace {

class NivelFijo : public Nivel {
  public:
    void Configurate() override {}
    void DorvalaAcceso(std::uint32_t, std::int32_t, char, bool) override {}
    void CalculaAccesosMedios() override {}
    std::unique_ptr<Nivel> Clonar() const override {
        auto n = std::make_unique<NivelFijo>();
        n->Props = Props;
        n->Cuentas = Cuentas;
        return n;
    }
};

}  // namespace

Cache CacheSimple(int kb, int nivel) {
    Cache c;
    c.p.Nivel = static_cast<std::int16_t>(nivel);
    c.p.TamK = static_cast<std::int16_t>(kb);
    c.p.NumPal = 1;
    // ModoU keeps its default, for which the tables print direct mapping, so these 2 ways do not
    // show.
    c.p.NumVias = 2;
    c.p.Ancho = 32;
    return c;
}

CarpetaTemporal::CarpetaTemporal() {
    static std::atomic<int> n{0};
    // The process id separates concurrent runs and the counter separates folders within one
    // process.
    dir_ = std::filesystem::temp_directory_path() /
           ("vl-compare-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(dir_);
}

CarpetaTemporal::~CarpetaTemporal() {
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string CarpetaTemporal::Escribe(const std::string& nombre, const Ejecucion& e) const {
    Niveles niveles;
    for (const auto& [clave, cache] : e.caches) {
        auto n = std::make_unique<NivelFijo>();
        n->Props = cache.p;
        n->Cuentas = cache.c;
        niveles.Anade(clave, std::move(n));
    }
    const std::string ruta = Ruta(nombre);
    EscribeResultados(niveles, e.datos, ruta);
    return ruta;
}

std::string CarpetaTemporal::EscribeLineas(const std::string& nombre,
                                           const std::vector<std::string>& l) const {
    const std::string ruta = Ruta(nombre);
    GuardaLineas(ruta, l);
    return ruta;
}

std::vector<std::string> Lineas(const std::string& ruta) { return LeeLineas(ruta); }

}  // namespace vl::prueba
