#include "shell/qt/AnfitrionMenu.h"

#include "platform/Entorno.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"
#include "platform/Servicios.h"
#include "shell/qt/frmMenu.h"

namespace vl {

namespace {

class AnfitrionMenu : public AnfitrionCache {
public:
    explicit AnfitrionMenu(frmMenu& m) : menu_(m) {}
    std::unique_ptr<VentanaCarga> CreaCarga(Cache&) override {
        throw Error(err::VariableObjetoNoEstablecida);
    }
    void MuestraResultados(std::unique_ptr<Niveles>, const DatosCache&,
                           const std::string&) override {
        throw Error(err::VariableObjetoNoEstablecida);
    }
    // Resolved at each call: tests install their own services over the application's.
    Mensajes& Mensajeria() override { return *Plataforma().mensajes; }
    Entorno& Escritorio() override { return *Plataforma().entorno; }

private:
    frmMenu& menu_;
};

}  // namespace

std::unique_ptr<AnfitrionCache> CreaAnfitrion(frmMenu& menu) {
    return std::make_unique<AnfitrionMenu>(menu);
}

}  // namespace vl
