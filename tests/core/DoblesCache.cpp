#include "DoblesCache.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Error.h"

namespace vl::prueba {

namespace {
std::string Hex8(std::uint32_t v) {
    // Eight hexadecimal digits and the terminating null.
    char b[9];
    std::snprintf(b, sizeof b, "%08X", v);
    return b;
}
}  // namespace

std::vector<std::string> Bitacora::De(const std::string& prefijo) const {
    std::vector<std::string> r;
    // Searching from position 0 only matches at the start, so this is a prefix test; the events
    // keep their order.
    for (const auto& e : eventos)
        if (e.rfind(prefijo, 0) == 0) r.push_back(e);
    return r;
}

std::string NivelGrabador::Clave() const {
    // A copy of level 1 logs as "*1", so the prefix "1 " finds the original's accesses only.
    return (copia ? "*" : "") + std::to_string(Props.Nivel);
}

void NivelGrabador::Configurate() { b_->eventos.push_back("conf " + Clave()); }

void NivelGrabador::DorvalaAcceso(std::uint32_t dir, std::int32_t lngTam, char tipo, bool) {
    // A level reads the word size from its driver whenever it needs it.
    if (!Padre() || Padre()->BitsPal() == 0) throw Error(err::VariableObjetoNoEstablecida);
    ++accesos;
    // The failing access is counted in accesos but is not logged, added to Cuentas or passed down.
    // With fallaEn at 0 the level never fails here.
    if (fallaEn != 0 && accesos == fallaEn) throw Error(err::Desbordamiento);
    b_->eventos.push_back(Clave() + " " + tipo + " " + Hex8(dir) + " " + std::to_string(lngTam));
    switch (tipo) {
        case 'R':
            ++Cuentas.mNumLect;
            break;
        case 'W':
            ++Cuentas.mNumEscr;
            break;
        case 'I':
            ++Cuentas.mNumInst;
            break;
        case 'M':
            ++Cuentas.mNumMisc;
            break;
        default:
            break;
    }
    // Passed down after logging, so a level's event comes before those it causes below. Types
    // without a counter are passed on too.
    if (SigNivel()) SigNivel()->DorvalaAcceso(dir, lngTam, tipo, true);
}

void NivelGrabador::CalculaAccesosMedios() {
    if (!Padre()) throw Error(err::VariableObjetoNoEstablecida);
    b_->eventos.push_back("fin " + Clave());
    Cuentas.mNumLin = static_cast<std::uint64_t>(Props.TamK) + 1;  // the size as it came
    if (SigNivel())
        SigNivel()->DorvalaAcceso(0xFFFF0000u + static_cast<std::uint32_t>(Props.Nivel), 4, 'W',
                                  true);
}

// The copy writes to the same log and takes over Cuentas and Props; accesos and fallaEn are not
// carried over.
std::unique_ptr<Nivel> NivelGrabador::Clonar() const {
    auto c = std::make_unique<NivelGrabador>(b_);
    c->Cuentas = Cuentas;
    c->Props = Props;
    c->copia = true;
    return c;
}

FabricaNivel FabricaGrabadora(std::shared_ptr<Bitacora> b, int fallaNivel, int fallaEn) {
    // Levels learn their key only when the driver sets it, so the n-th level made is armed.
    auto hechos = std::make_shared<int>(0);
    return [b, fallaNivel, fallaEn, hechos](std::uint8_t modo) -> std::unique_ptr<Nivel> {
        // A refused placement does not use up a number in that count.
        if (modo > 2) return nullptr;
        auto n = std::make_unique<NivelGrabador>(b);
        if ((*hechos)++ == fallaNivel) n->fallaEn = fallaEn;
        return n;
    };
}

std::string_view TrazaGuion::List(int i) {
    // Reads after closing are counted before the index check, so even one that throws is noticed.
    if (cerrada) ++lecturasCerrada;
    if (i < 0 || i >= ListCount()) throw Error(err::IndiceListaNoValido);
    return lineas[static_cast<std::size_t>(i)];
}

bool TrazaGuion::Selected(int i) {
    if (cerrada) ++lecturasCerrada;
    if (i < 0 || i >= ListCount()) throw Error(err::IndiceListaNoValido);
    return seleccion.count(i) != 0;
}

std::unique_ptr<Cache> BancoCache::Driver(const Configuracion& c, FabricaNivel f) {
    auto d = std::make_unique<Cache>(anfitrion);
    d->setConf(c);
    // Without a factory of its own, the test gets recording levels that write to this bench's log.
    d->setFabrica(f ? std::move(f) : FabricaGrabadora(bitacora));
    d->setRitmo({1, std::chrono::nanoseconds(0)});
    return d;
}

FinDorvalacion BancoCache::Dorvala(const Configuracion& c, std::shared_ptr<TrazaGuion> t,
                                   bool cortes) {
    // The driver is destroyed on return; what happened is read afterwards from bitacora and from
    // the result.
    auto d = Driver(c);
    d->setTexto(std::move(t));
    d->setNombreFichero("traza.txt");
    d->setActivoCortes(cortes);
    return d->Dorvala();
}

ArchivoTemporal::ArchivoTemporal(const std::vector<std::string>& lineas) {
    // The counter separates files within a process, and the process id separates processes.
    static int n = 0;
    ruta_ = (std::filesystem::temp_directory_path() /
             ("vl_driver_" + std::to_string(::getpid()) + "_" + std::to_string(++n) + ".txt"))
                .string();
    // The stream closes when the constructor ends, so the file is complete before anyone asks for
    // its path.
    std::ofstream o(ruta_, std::ios::binary);
    for (const auto& l : lineas) o << l << '\n';
}

ArchivoTemporal::~ArchivoTemporal() { std::remove(ruta_.c_str()); }

}  // namespace vl::prueba
