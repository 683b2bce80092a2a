// Damaged results files among sound ones, on every level: a file the table cannot use is left
// out with a message naming it, and the other files' columns stay exactly as a build without it
// gives them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "ArchivosPrueba.h"
#include "compare/TablaComparativa.h"
#include "support/SinPrivilegios.h"

namespace vl::prueba {
namespace {

using Fila = std::vector<std::string>;

// A three-level run whose first level is split, every count of every cache set.
Ejecucion TresNivelesPartida() {
    Ejecucion e;
    e.datos = {32, 1, 3};
    for (int k : {0, 1, 2, 3}) {
        Cache c = CacheSimple(8 << k, k);
        Contadores& n = c.c;
        n.mNumLect = 1000 + k;
        n.mNumEscr = 300 + k;
        n.mNumMisc = 10;
        n.mFLecturas = 100;
        n.mFEscrituras = 30;
        n.mFMisc = 1;
        n.mNumInst = k == 0 ? 0 : 2000 + k;
        n.mFallosInst = k == 0 ? 0 : 50;
        n.mNPLeidas = 4000;
        n.mNPEscritas = 900;
        n.mEscrituras = 64;
        n.mAccBus = 30 + k;
        n.mAccDes = 20;
        n.mNumLin = 256;
        n.mLinAcc = 100;
        e.caches[k] = c;
    }
    return e;
}

// A three-level run with a unified first level.
Ejecucion TresNivelesUnificada() {
    Ejecucion e = TresNivelesPartida();
    e.datos.TipoC = 0;
    e.caches.erase(1);
    e.caches[0].c.mNumInst = 777;
    return e;
}

// Every box of the level ticked.
EleccionCampos Todas(int nivel, bool juntas) {
    EleccionCampos e;
    e.optJuntas = juntas;
    e.DeNivel(nivel)->MarcaTodas(true);
    return e;
}

const char* const kNoEstara = " por lo que no estará presente en la comparativa.";
const std::string kIncompleto = " está incompleto";
const std::string kGrande = " tiene cuentas que no caben en 64 bits";
const std::string kIlegible = " tiene valores que no se pueden leer como números";

// The lines of a sound file changed by a case; the path of the damaged file it gives.
using Dano = std::function<std::string(const CarpetaTemporal&, std::vector<std::string>)>;

Dano Cortado(std::size_t lineas) {
    return [lineas](const CarpetaTemporal& d, std::vector<std::string> l) {
        l.resize(lineas);
        return d.EscribeLineas("danado.rst", l);
    };
}

// The first `lineas` lines, the file ending inside the last of them: its first `largo`
// characters are there, its line end is not.
Dano CortadoEnLinea(std::size_t lineas, std::size_t largo) {
    return [=](const CarpetaTemporal& d, std::vector<std::string> l) {
        l.resize(lineas);
        std::string ultima = l.back().substr(0, largo);
        l.pop_back();
        const std::string ruta = d.EscribeLineas("danado.rst", l);
        std::ofstream(ruta, std::ios::binary | std::ios::app) << ultima;
        return ruta;
    };
}

// The same value on the given lines.
Dano EnLineas(std::vector<int> lineas, const std::string& valor) {
    return [=](const CarpetaTemporal& d, std::vector<std::string> l) {
        for (int linea : lineas) l[static_cast<std::size_t>(linea - 1)] = valor;
        return d.EscribeLineas("danado.rst", l);
    };
}

// The same value on the accesses of every cache (lines 45, 86, 127, 168).
Dano Accesos(const std::string& valor) { return EnLineas({45, 86, 127, 168}, valor); }

class TablaArchivosDanados : public ::testing::Test {
  protected:
    CarpetaTemporal dir;
    std::string u = dir.Escribe("unificada.rst", TresNivelesUnificada());
    std::string p = dir.Escribe("partida.rst", TresNivelesPartida());
};

TEST_F(TablaArchivosDanados, ArchivoDanadoSeOmiteYLasDemasColumnasNoCambian) {
    struct Caso {
        const char* nombre;
        Dano dano;
        // The end of the message before " por lo que ..." on levels 1, 2, 3; empty: kept.
        std::string motivo[3];
    };
    const std::string noEsta = " no se puede leer (53 No se ha encontrado el archivo)";
    const std::string carpeta = " no se puede leer (75 Error de acceso a la ruta o el archivo)";
    const std::vector<Caso> casos = {
        {"primera línea", Cortado(1), {kIncompleto, kIncompleto, kIncompleto}},
        {"50 líneas", Cortado(50), {kIncompleto, kIncompleto, kIncompleto}},
        // Cut before the instruction cache's block: its data half alone is never a total.
        {"100 líneas", Cortado(100), {kIncompleto, kIncompleto, kIncompleto}},
        {"150 líneas", Cortado(150), {"", kIncompleto, kIncompleto}},
        {"vacío", Cortado(0), {kIncompleto, kIncompleto, kIncompleto}},
        {"borrado",
         [](const CarpetaTemporal& d, std::vector<std::string>) { return d.Ruta("borrado.rst"); },
         {noEsta, noEsta, noEsta}},
        {"carpeta",
         [](const CarpetaTemporal& d, std::vector<std::string>) {
             std::filesystem::create_directory(d.Ruta("x.rst"));
             return d.Ruta("x.rst");
         },
         {carpeta, carpeta, carpeta}},
        // The last line a level reads, cut short: the file ends inside it, with no line end.
        {"cortado en la línea 208", CortadoEnLinea(208, 1), {"", "", kIncompleto}},
        {"línea 208 sin su fin", CortadoEnLinea(208, 4), {"", "", kIncompleto}},
        {"cortado en la línea 126",
         CortadoEnLinea(126, 1),
         {kIncompleto, kIncompleto, kIncompleto}},
        {"cortado en la línea 167", CortadoEnLinea(167, 2), {"", kIncompleto, kIncompleto}},
        // Counts the first level adds into its joint totals, which no run writes; the lower
        // levels only show their own caches' lines.
        {"accesos de datos negativos", EnLineas({45}, "-5"), {kIlegible, "", ""}},
        {"fallos de instrucciones negativos", EnLineas({92}, "-1"), {kIlegible, "", ""}},
        {"accesos fraccionarios", EnLineas({86}, "2,5"), {kIlegible, "", ""}},
        {"2^63", Accesos("9223372036854775808"), {kGrande, kGrande, kGrande}},
        {"10^20", Accesos("100000000000000000000"), {kGrande, kGrande, kGrande}},
        {"10^20 en forma exponencial", Accesos("1E+20"), {kGrande, kGrande, kGrande}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string danado = c.dano(dir, Lineas(p));
        for (int i = 0; i < 3; ++i) {
            const int nivel = i == 0 ? 0 : i + 1;
            for (bool juntas : {true, false}) {
                SCOPED_TRACE(testing::Message() << "nivel " << nivel << " juntos " << juntas);
                const EleccionCampos campos = Todas(nivel, juntas);
                const bool omitido = !c.motivo[i].empty();
                TablaComparativa t = ConstruyeTabla(nivel, {u, danado, p}, campos, 1000);
                TablaComparativa limpia =
                    ConstruyeTabla(nivel, omitido ? Fila{u, p} : Fila{u, p, p}, campos, 1000);
                ASSERT_FALSE(t.error);
                if (!omitido) limpia.celdas[0][2] = danado;
                EXPECT_EQ(t.celdas, limpia.celdas);
                EXPECT_EQ(t.anchos, limpia.anchos);
                EXPECT_EQ(t.alineaciones, limpia.alineaciones);
                EXPECT_EQ(t.avisos, omitido ? Fila{"El archivo:" + danado + c.motivo[i] + kNoEstara}
                                            : Fila{});
                EXPECT_EQ(t.sinNivel, 0);
            }
        }
        std::filesystem::remove_all(danado);
    }
}

// A file the user may not read is left out with the system's reason, on every level. Run as a
// user held to the file's rights (away from root where the tests run as root).
TEST_F(TablaArchivosDanados, ArchivoSinPermisoDeLecturaSeOmite) {
    const std::string cerrado = dir.EscribeLineas("cerrado.rst", Lineas(p));
    std::filesystem::permissions(cerrado, std::filesystem::perms::none);
    // Per level: the messages, then the heading row.
    const auto resumen = [](const TablaComparativa& t) {
        std::string s;
        for (const std::string& a : t.avisos) s += a + "\n";
        for (const std::string& c : t.celdas[0]) s += "| " + c + "\n";
        return s;
    };
    TablaComparativa esperada;
    esperada.avisos = {"El archivo:" + cerrado + " no se puede leer (70 Permiso denegado)" +
                       kNoEstara};
    esperada.celdas = {{"NOMBRE FICHERO", u}};
    std::string todos;
    for (int nivel : {0, 2, 3}) todos += std::to_string(nivel) + "\n" + resumen(esperada);
    EXPECT_EQ(SinPrivilegios([&] {
                  std::string s;
                  for (int nivel : {0, 2, 3})
                      s += std::to_string(nivel) + "\n" +
                           resumen(ConstruyeTabla(nivel, {cerrado, u}, Todas(nivel, true)));
                  return s;
              }),
              todos);
}

// Counts of the 64-bit range are shown exactly and whole, and a split cell keeps both halves
// however long the data half is.
TEST_F(TablaArchivosDanados, CuentasGrandesEnterasEnCadaNivel) {
    struct Caso {
        std::string valor;
        std::optional<std::string> celda;  // the accesses cell of levels 2 and 3; none: left out
        std::optional<std::string> separados, juntos;  // the same on level 1
    };
    const std::vector<Caso> casos = {
        {"1000000000", "1.000.000.000", "1.000.000.000/ 1.000.000.000", "2.000.000.000"},
        {"5000000000", "5.000.000.000", "5.000.000.000/ 5.000.000.000", "10.000.000.000"},
        {"123456789012345", "123.456.789.012.345", "123.456.789.012.345/ 123.456.789.012.345",
         "246.913.578.024.690"},
        // The first level sums both halves in either mode: the sum no longer fits.
        {"9,223372E+18", "9.223.372.000.000.000.000", std::nullopt, std::nullopt},
        {"9223372036854775807", "9.223.372.036.854.775.807", std::nullopt, std::nullopt},
        {"9223372036854775808", std::nullopt, std::nullopt, std::nullopt},
        {"-9223372036854775809", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        const std::string r = Accesos(c.valor)(dir, Lineas(p));
        const std::string aviso = "El archivo:" + r + kGrande + kNoEstara;
        const auto comprueba = [&](int nivel, bool juntas,
                                   const std::optional<std::string>& celda) {
            SCOPED_TRACE(testing::Message() << "nivel " << nivel << " juntos " << juntas);
            EleccionCampos campos;
            campos.optJuntas = juntas;
            campos.DeNivel(nivel)->Marca(1, 0);
            TablaComparativa t = ConstruyeTabla(nivel, {r}, campos);
            ASSERT_FALSE(t.error);
            if (celda) {
                EXPECT_TRUE(t.avisos.empty());
                ASSERT_EQ(t.Filas(), 14);
                EXPECT_EQ(t.celdas[13], (Fila{"Accesos Totales", *celda}));
            } else {
                EXPECT_EQ(t.avisos, Fila{aviso});
                EXPECT_EQ(t.Columnas(), 1);
            }
        };
        comprueba(2, true, c.celda);
        comprueba(3, true, c.celda);
        comprueba(0, false, c.separados);
        comprueba(0, true, c.juntos);
    }
}

}  // namespace
}  // namespace vl::prueba
