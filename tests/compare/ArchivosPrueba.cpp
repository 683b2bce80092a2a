/*
 * Turns settings and counts set by hand into results files for the tests. Escribe wraps each cache
 * in a level that simulates nothing and passes the set to the results writer, so the file holds
 * the test's own numbers in the writer's real format.
 */
#include "ArchivosPrueba.h"

#include <memory>

#include "platform/ArchivoTexto.h"
#include "results/ArchivoResultados.h"

namespace vl::prueba {

namespace {

// The access and average calculations are empty, so nothing alters the counts before they are
// written. A clone carries over Props and Cuentas.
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
    c.p.NumVias = 2;
    c.p.Ancho = 32;
    return c;
}

CarpetaResultados::CarpetaResultados() {
    // Mode 0755: other users can list and enter the folder but not write in it.
    std::filesystem::permissions(
        Raiz(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                    std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                    std::filesystem::perms::others_exec);
}

std::string CarpetaResultados::Escribe(const std::string& nombre, const Ejecucion& e) const {
    Niveles niveles;
    // The map iterates by ascending key, so levels are added in index order whatever order the
    // test filled them in.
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

std::string CarpetaResultados::EscribeLineas(const std::string& nombre,
                                             const std::vector<std::string>& l) const {
    const std::string ruta = Ruta(nombre);
    GuardaLineas(ruta, l);
    return ruta;
}

std::vector<std::string> Lineas(const std::string& ruta) { return LeeLineas(ruta); }

}  // namespace vl::prueba
