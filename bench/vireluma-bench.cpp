// vireluma-bench: runs one trace file through the run driver with a windowless host, exactly the
// path of a run from the trace-file list, and prints the final counters and the speed.
//
//   vireluma-bench --config FILE.cfg --trace FILE [--formato xdin|din|vcache]
//                  [--resultados FILE.rst] [--semilla N]
//
// Output: for each level present, in key order, one line per counter in interface order,
// "<key> <counter> <value>", then "rate: <N> accesses/s". With --resultados the results file of
// the run is written too, through the same code as the results window's "&Guardar". With --semilla
// the generators of random replacement are seeded from N (the first level with random
// replacement gets N, the next one N + 1, ...) instead of the clock, so two runs draw the same
// victims. Messages of the run go to stderr; a run that does not complete exits with 1, a wrong
// command line with 2.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "core/AnfitrionSinVentanas.h"
#include "core/Cache.h"
#include "core/Configuracion.h"
#include "platform/Aleatorio.h"
#include "platform/Error.h"
#include "results/ArchivoResultados.h"

namespace {

struct Opciones {
    std::string config;
    std::string traza;
    std::uint8_t formato = 0;
    std::string resultados;
    bool conSemilla = false;
    std::uint64_t semilla = 0;
};

int Uso() {
    std::cerr << "uso: vireluma-bench --config FICHERO.cfg --trace FICHERO "
                 "[--formato xdin|din|vcache] [--resultados FICHERO.rst] [--semilla N]\n";
    return 2;
}

bool LeeOpciones(int argc, char** argv, Opciones& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (a == "--config") {
            o.config = v;
        } else if (a == "--trace") {
            o.traza = v;
        } else if (a == "--resultados") {
            o.resultados = v;
        } else if (a == "--semilla") {
            if (v.empty() || v.size() > 19 ||
                v.find_first_not_of("0123456789") != std::string::npos)
                return false;
            o.conSemilla = true;
            o.semilla = std::stoull(v);
        } else if (a == "--formato") {
            if (v == "xdin")
                o.formato = 0;
            else if (v == "din")
                o.formato = 1;
            else if (v == "vcache")
                o.formato = 2;
            else
                return false;
        } else {
            return false;
        }
    }
    return !o.config.empty() && !o.traza.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Opciones o;
    if (!LeeOpciones(argc, argv, o)) return Uso();

    vl::Configuracion conf;
    try {
        conf.CargaConfiguracion(o.config);
    } catch (const vl::Error& e) {
        std::cerr << o.config << ": " << e.Texto() << '\n';
        return 1;
    }

    if (o.conSemilla)
        vl::FijaFabricaAleatorio([n = o.semilla]() mutable { return vl::CreaAleatorio(n++); });

    vl::AnfitrionSinVentanas anfitrion;  // messages to stderr, nothing in the yield
    vl::Cache cache(anfitrion);
    cache.setConf(conf);
    cache.setFormato(o.formato);

    const auto t0 = std::chrono::steady_clock::now();
    const vl::FinDorvalacion fin = cache.DorvalaArchivo(o.traza, 0);
    const auto t1 = std::chrono::steady_clock::now();
    if (fin != vl::FinDorvalacion::Completada || anfitrion.resultados.empty()) return 1;

    const vl::Niveles& niveles = *anfitrion.resultados.back().niveles;
    if (!o.resultados.empty()) {
        try {
            vl::EscribeResultados(niveles, anfitrion.resultados.back().datos, o.resultados);
        } catch (const vl::Error& e) {
            std::cerr << o.resultados << ": " << e.Texto() << '\n';
            return 1;
        }
    }
    std::string salida;
    for (int k : niveles.Claves()) {
        const vl::Contadores& c = niveles.Item(k).Cuentas;
        for (int i = 0; i < vl::Contadores::N; ++i) {
            salida += std::to_string(k);
            salida += ' ';
            salida += vl::Contadores::Nombres[static_cast<std::size_t>(i)];
            salida += ' ';
            salida += std::to_string(c[i]);
            salida += '\n';
        }
    }
    std::fputs(salida.c_str(), stdout);

    const std::uint64_t accesos = cache.LineasEjecutadas();
    const double segundos = std::chrono::duration<double>(t1 - t0).count();
    const double ritmo = segundos > 0 ? static_cast<double>(accesos) / segundos : 0;
    std::printf("rate: %.0f accesses/s\n", ritmo);
    return 0;
}
