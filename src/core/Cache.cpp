#include "core/Cache.h"

#include <limits>
#include <new>

#include "core/CompruebaConfiguracion.h"
#include "core/LeeInstruccion.h"
#include "levels/Fabrica.h"
#include "platform/ArchivoTexto.h"
#include "platform/Entorno.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"

namespace vl {

namespace {

constexpr const char* kSinInstrucciones = "No hay instrucciones para la ejecutar la dorvalación.";
constexpr const char* kLimiteCortes =
    "Ha superado el límite de puntos de corte (10). Los siguientes puntos de corte serán "
    "ignorados.";
constexpr const char* kLineaNoValida =
    "Formato de instrucción no valido. Corrija el código de la instrucción en la posición: ";
constexpr const char* kTrazaDescargada =
    "Ha descargado el formulario con la traza. Se anula la dorvalación.";
constexpr int kMaxCortes = 10;

// A line whose first byte is 255 is a comment mark of the trace files: it is never run.
bool SeSalta(std::string_view t) { return static_cast<unsigned char>(t[0]) == 255; }

std::int16_t A16(std::int32_t v) {
    if (v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        throw Error(err::Desbordamiento);
    return static_cast<std::int16_t>(v);
}

// Characters of a UTF-8 text (a path with accents has more bytes than characters).
std::size_t Caracteres(std::string_view t) {
    std::size_t n = 0;
    for (const char c : t) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::int32_t ValorBarra(std::int64_t v) {
    return v > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                        : static_cast<std::int32_t>(v);
}

// The error a failure carries to the report: our own errors as they are, the rest mapped onto
// the platform's numbers.
Error ComoError(std::exception_ptr ep) {
    try {
        std::rethrow_exception(ep);
    } catch (const Error& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return Error(err::MemoriaInsuficiente);
    } catch (...) {
        return Error(51);
    }
}

}  // namespace

Cache::Cache(AnfitrionCache& anfitrion) : anfitrion_(anfitrion), fabrica_(&CreaNivel) {}

Cache::~Cache() = default;

void Cache::setConf(const Configuracion& conf) {
    conf_ = conf;
    numNiveles_ = conf.NumNiveles();
    tipoC_ = conf.TipoC();
    bitsPal_ = conf.BitsPal();
}

void Cache::CancelarDorvalacion() {
    // Only the flag: the run is suspended in its yield and stops at its next test. What it
    // holds is let go when the entry returns, never under its feet.
    cancelado_ = true;
}

// ---------------------------------------------------------------------------------------------
// Building the chain

void Cache::CreaNivelDe(int k) {
    std::unique_ptr<Nivel> n = fabrica_ ? fabrica_(conf_.ModoU(k)) : nullptr;
    if (!n) throw Error(err::VariableObjetoNoEstablecida);
    n->setPadre(this);
    PropiedadesNivel& p = n->Props;
    const int bus = k <= 1 ? 0 : k - 1;
    p.Nivel = static_cast<std::int16_t>(k);
    p.Ancho = conf_.Ancho(bus);
    p.TamK = A16(conf_.Tam(k));  // Tam, the records less one, is the level's to work out
    p.NumPal = conf_.NumPal(k);
    p.NumVias = conf_.NumVias(k);
    p.ModoU = conf_.ModoU(k);
    p.Algoritmo = conf_.Algoritmo(k);
    // The instruction cache is never written to: it keeps the level's default policies.
    if (k != 1) {
        p.TipoU = conf_.TipoU(bus);
        p.UbicacionE = conf_.UbicacionE(bus);
    }
    p.ProfPreb = conf_.ProfPreb(k);
    p.TipoPreb = conf_.TipoPreb(k);
    p.TamSub = conf_.TamSub(k);
    n->Configurate();
    niveles_->Anade(k, std::move(n));
}

void Cache::ConstruyeCadena() {
    niveles_ = std::make_unique<Niveles>();
    n0_ = n1_ = nullptr;
    // Any first-level code but 0 is a split first level, here and in the routing.
    const bool partida = tipoC_ != 0;
    CreaNivelDe(0);
    if (partida) CreaNivelDe(1);
    if (numNiveles_ > 1) CreaNivelDe(2);
    if (numNiveles_ == 3) CreaNivelDe(3);
    niveles_->Enlaza();
    n0_ = &niveles_->Item(0);
    n1_ = niveles_->Busca(1);
}

bool Cache::Comprueba() {
    const std::vector<std::string> problemas = CompruebaConfiguracion(conf_);
    if (problemas.empty()) return true;
    std::string texto;
    for (const std::string& s : problemas) {
        if (!texto.empty()) texto += '\n';
        texto += s;
    }
    anfitrion_.Mensajeria().Muestra(texto, Icono::Exclamacion);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Progress window, yield, end of run

void Cache::AbreCarga(const std::string& nombre, std::int32_t maximo) {
    carga_ = anfitrion_.CreaCarga(*this);
    carga_->setTamanoNombre(Caracteres(nombre) > 75 ? 8 : 10);
    carga_->setNombre(nombre);
    carga_->setCaption(carga_->Caption() + " " + nombre);
    carga_->setMaximo(maximo);
    carga_->Muestra();
    ultimaCesion_ = std::chrono::steady_clock::now();
}

void Cache::CierraCarga() {
    if (!carga_) return;
    carga_->setEnEjecucion(false);
    carga_->Cierra();
    carga_.reset();
}

void Cache::CedeSiToca(std::int64_t linea) {
    const auto ahora = std::chrono::steady_clock::now();
    if (ahora - ultimaCesion_ < ritmo_.intervalo) return;
    // The bar repaints at once when its value changes: push it only when the loop really runs.
    if (carga_) carga_->setValor(ValorBarra(linea));
    anfitrion_.Escritorio().Cede();
    // Time spent in the yield (a dialog, a nested run) does not count against the next slice.
    ultimaCesion_ = std::chrono::steady_clock::now();
}

void Cache::SueltaTodo() {
    n0_ = n1_ = nullptr;
    niveles_.reset();
}

void Cache::FinDeDorvalacion(const std::string& caption) {
    // In key order: a level's write-back reaches the level below before that one writes back.
    for (int k : niveles_->Claves()) niveles_->Item(k).CalculaAccesosMedios();
    CierraCarga();
    // The results window outlives the driver: the levels must not reach it any more.
    for (int k : niveles_->Claves()) niveles_->Item(k).setPadre(nullptr);
    n0_ = n1_ = nullptr;
    anfitrion_.MuestraResultados(std::move(niveles_), Datos(), caption);
}

void Cache::MuestraPuntoCorte(std::int32_t i) {
    if (!niveles_) throw Error(err::VariableObjetoNoEstablecida);  // no run going on
    auto copias = std::make_unique<Niveles>();
    for (int k : niveles_->Claves()) {
        std::unique_ptr<Nivel> c = niveles_->Item(k).Clonar();
        if (!c) throw Error(err::VariableObjetoNoEstablecida);
        c->setPadre(this);
        copias->Anade(k, std::move(c));
    }
    copias->Enlaza();
    // The copies' write-backs run along their own links and never reach the run's levels.
    for (int k : copias->Claves()) copias->Item(k).CalculaAccesosMedios();
    for (int k : copias->Claves()) copias->Item(k).setPadre(nullptr);
    anfitrion_.MuestraResultados(std::move(copias), Datos(),
                                 nombreFichero_ + " Línea:" + std::to_string(i));
}

// ---------------------------------------------------------------------------------------------
// One line

Cache::Ruta Cache::RutaActual() const { return Ruta{formato_, tipoC_, n0_, n1_}; }

// The levels an access of each kind goes to.
[[gnu::always_inline]] inline void Cache::Ruta::operator()(std::uint32_t dir, std::int32_t tam,
                                                           char tipo) const {
    if (tipoC == 0) {
        n0->DorvalaAcceso(dir, tam, tipo);
    } else if (tipo == 'I') {
        n1->DorvalaAcceso(dir, tam, tipo);
    } else if (tipo == 'V') {
        n0->DorvalaAcceso(dir, tam, tipo);
        n1->DorvalaAcceso(dir, tam, tipo);
    } else {
        n0->DorvalaAcceso(dir, tam, tipo);
    }
}

// Inlined into both run loops: it is the body of every trace line. `acceso(dir, tam, tipo)`
// hands an access to the first levels.
template <class Acceso>
[[gnu::always_inline]] inline Cache::Linea Cache::EjecutaLinea(std::string_view texto,
                                                               std::uint8_t formatoTraza,
                                                               Acceso&& acceso) {
    std::uint32_t dir;
    std::int32_t tam;
    char tipo;
    const auto formato = static_cast<vl::Formato>(formatoTraza);
    if (formato == Formato::XDIN && lectura::LineaUsual(texto.data(), texto.size(), dir, tam)) {
        tipo = lectura::TipoValido(texto[0]);
        if (tipo == 0) return SeSalta(texto) ? Linea::Saltada : Linea::NoValida;
    } else {
        if (texto.empty()) return Linea::Vacia;
        if (SeSalta(texto)) return Linea::Saltada;
        const Instruccion ins = LeeInstruccionGeneral(texto, formato);
        if (!ins.Valida()) return Linea::NoValida;
        tipo = ins.tipo;
        dir = ins.dir;
        tam = ins.tam;
    }
    ++ejecutadas_;
    acceso(dir, tam, tipo);
    return Linea::Ejecutada;
}

void Cache::MuestraFallo(int numero, const std::string& descripcion) {
    Mensajes& m = anfitrion_.Mensajeria();
    if (numero == err::IndiceListaNoValido)
        m.Muestra(kTrazaDescargada, Icono::Exclamacion);
    else
        m.MuestraError(Error(numero, descripcion), Icono::Exclamacion);
}

// ---------------------------------------------------------------------------------------------
// The two entries

FinDorvalacion Cache::Dorvala() {
    cancelado_ = false;
    try {
        if (!texto_) throw Error(err::VariableObjetoNoEstablecida);
        const int n = texto_->ListCount();
        if (n <= 0) {
            anfitrion_.Mensajeria().Muestra(kSinInstrucciones, Icono::Exclamacion);
            return FinDorvalacion::SinInstrucciones;
        }
        if (!Comprueba()) return FinDorvalacion::Rechazada;
        ConstruyeCadena();
        AbreCarga(nombreFichero_, n);
        cortes_ = 0;
        limiteAvisado_ = false;

        const Ruta ruta = RutaActual();
        int hasta = ritmo_.lineasPorConsulta;  // lines until the clock is read
        for (std::int32_t i = 0; i < n; ++i) {
            if (cancelado_) break;
            // The selection is read when the run reaches the line: lines selected meanwhile
            // are breakpoints too.
            if (activoCortes_ && texto_->Selected(i)) {
                if (cortes_ < kMaxCortes) {
                    ++cortes_;
                    MuestraPuntoCorte(i);
                } else if (!limiteAvisado_) {
                    anfitrion_.Mensajeria().Muestra(kLimiteCortes, Icono::Exclamacion);
                    limiteAvisado_ = true;
                }
            }
            const Linea l = EjecutaLinea(texto_->List(i), ruta.formato, ruta);
            if (l == Linea::Saltada) continue;
            if (l != Linea::Ejecutada) {  // an empty line of a trace window is invalid
                anfitrion_.Mensajeria().Muestra(kLineaNoValida + std::to_string(i + 1),
                                                Icono::Critico);
                CierraCarga();
                SueltaTodo();
                return FinDorvalacion::LineaNoValida;
            }
            TalVezCede(hasta, i + 1);
        }
        if (cancelado_) {
            CierraCarga();
            SueltaTodo();
            return FinDorvalacion::Cancelada;
        }
        FinDeDorvalacion("Resultados de " + nombreFichero_);
        return FinDorvalacion::Completada;
    } catch (...) {
        const Error e = ComoError(std::current_exception());
        MuestraFallo(e.Numero(), e.Descripcion());
        CierraCarga();
        SueltaTodo();
        if (texto_) texto_->Cierra();
        return FinDorvalacion::Fallida;
    }
}

// The loop of a trace file, one instance for each way of handing accesses to the levels.
template <class Acceso>
[[gnu::noinline]] Cache::FinBucle Cache::BucleArchivo(LectorLineas& lector, std::uint8_t formato,
                                                      Acceso acceso) {
    int hasta = ritmo_.lineasPorConsulta;  // lines until the clock is read
    std::string_view linea;                // into the reader's block, until the next line is read
    std::int64_t numero = 0;               // lines read, empty and skipped ones included
    while (lector.Siguiente(linea)) {
        ++numero;
        const Linea l = EjecutaLinea(linea, formato, acceso);
        if (l == Linea::Saltada || l == Linea::Vacia) continue;
        if (l == Linea::NoValida) return {FinBucle::NoValida, numero};
        // Only a yield lets the user cancel: the test follows every yield.
        if (TalVezCede(hasta, numero) && cancelado_) return {FinBucle::Cancelada, numero};
    }
    return {FinBucle::Fin, numero};
}

FinDorvalacion Cache::DorvalaArchivo(const std::string& strNombre, std::int32_t lngNum) {
    cancelado_ = false;
    std::unique_ptr<LectorLineas> archivo;
    try {
        if (!Comprueba()) return FinDorvalacion::Rechazada;
        ConstruyeCadena();
        AbreCarga(strNombre, lngNum);
        archivo = std::make_unique<LectorLineas>(strNombre);

        const auto cancela = [&] {
            archivo.reset();
            CierraCarga();
            SueltaTodo();
            return FinDorvalacion::Cancelada;
        };
        if (cancelado_) return cancela();
        LectorLineas& lector = *archivo;
        const Ruta ruta = RutaActual();
        // A unified first level is called the way its placement is called fastest, a split one
        // by kind.
        const FinBucle fin =
            ruta.tipoC == 0
                ? ConAccesoDirecto(
                      *ruta.n0,
                      [&](auto acceso) { return BucleArchivo(lector, ruta.formato, acceso); })
                : BucleArchivo(lector, ruta.formato, ruta);
        if (fin.como == FinBucle::Cancelada) return cancela();
        if (fin.como == FinBucle::NoValida) {
            anfitrion_.Mensajeria().Muestra(kLineaNoValida + std::to_string(fin.numero),
                                            Icono::Critico);
            CierraCarga();
            archivo.reset();
            SueltaTodo();
            return FinDorvalacion::LineaNoValida;
        }
        archivo.reset();
        FinDeDorvalacion("Resultados de " + strNombre);
        return FinDorvalacion::Completada;
    } catch (...) {
        const Error e = ComoError(std::current_exception());
        MuestraFallo(e.Numero(), e.Descripcion());
        CierraCarga();
        SueltaTodo();
        archivo.reset();
        return FinDorvalacion::Fallida;
    }
}

}  // namespace vl
