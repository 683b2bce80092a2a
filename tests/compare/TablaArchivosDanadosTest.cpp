// Damaged results files among sound ones, on every level: a file the table cannot use is left
// out with a message naming it, and the other files' columns stay exactly as a build without it
// gives them.
#include <gtest/gtest.h>

#include <algorithm>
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
using Dano = std::function<std::string(const CarpetaResultados&, std::vector<std::string>)>;

Dano Cortado(std::size_t lineas) {
    return [lineas](const CarpetaResultados& d, std::vector<std::string> l) {
        l.resize(lineas);
        return d.EscribeLineas("danado.rst", l);
    };
}

// The first `lineas` lines, each followed by `fin`, the last cut to its first `largo` characters
// and followed by `ultimo` (empty: the file ends inside it).
Dano Escrito(std::size_t lineas, std::size_t largo, const std::string& fin,
             const std::string& ultimo) {
    return [=](const CarpetaResultados& d, std::vector<std::string> l) {
        l.resize(lineas);
        l.back().resize(std::min(largo, l.back().size()));
        const std::string ruta = d.Ruta("danado.rst");
        std::ofstream o(ruta, std::ios::binary);
        for (std::size_t i = 0; i < l.size(); ++i) o << l[i] << (i + 1 < l.size() ? fin : ultimo);
        return ruta;
    };
}

// The first `lineas` lines, the file ending inside the last of them: its first `largo`
// characters are there, its line end is not.
Dano CortadoEnLinea(std::size_t lineas, std::size_t largo) {
    return Escrito(lineas, largo, "\r\n", "");
}

// Line `linea` longer than the line reader takes (70,000 digits), then the damage `despues`.
Dano ConLineaLarga(int linea, Dano despues) {
    return [=](const CarpetaResultados& d, std::vector<std::string> l) {
        l[static_cast<std::size_t>(linea - 1)] = std::string(70000, '7');
        return despues(d, std::move(l));
    };
}

// The same value on the given lines.
Dano EnLineas(std::vector<int> lineas, const std::string& valor) {
    return [=](const CarpetaResultados& d, std::vector<std::string> l) {
        for (int linea : lineas) l[static_cast<std::size_t>(linea - 1)] = valor;
        return d.EscribeLineas("danado.rst", l);
    };
}

// The same value on the accesses of every cache (lines 45, 86, 127, 168).
Dano Accesos(const std::string& valor) { return EnLineas({45, 86, 127, 168}, valor); }

class TablaArchivosDanados : public ::testing::Test {
  protected:
    CarpetaResultados dir;
    std::string u = dir.Escribe("unificada.rst", TresNivelesUnificada());
    std::string p = dir.Escribe("partida.rst", TresNivelesPartida());

    // Every level, joint and separate, from `u`, `danado` and `p`: the damaged file, made from
    // the sound file `fuente`, is left out with `motivo[i]` on level i (1, 2, 3) and the table is
    // the one of `u` and `p` alone, or it is taken (an empty motive) and the table is the one
    // with `fuente` in its place. Either way no cell holds a control character.
    void CompruebaDanado(const std::string& danado, const std::string& fuente,
                         const std::string (&motivo)[3]) const {
        for (int i = 0; i < 3; ++i) {
            const int nivel = i == 0 ? 0 : i + 1;
            for (bool juntas : {true, false}) {
                SCOPED_TRACE(testing::Message() << "nivel " << nivel << " juntos " << juntas);
                const EleccionCampos campos = Todas(nivel, juntas);
                const bool omitido = !motivo[i].empty();
                TablaComparativa t = ConstruyeTabla(nivel, {u, danado, p}, campos, 1000);
                TablaComparativa limpia =
                    ConstruyeTabla(nivel, omitido ? Fila{u, p} : Fila{u, fuente, p}, campos, 1000);
                ASSERT_FALSE(t.error);
                if (!omitido) limpia.celdas[0][2] = danado;
                EXPECT_EQ(t.celdas, limpia.celdas);
                EXPECT_EQ(t.anchos, limpia.anchos);
                EXPECT_EQ(t.alineaciones, limpia.alineaciones);
                EXPECT_EQ(t.avisos,
                          omitido ? Fila{"El archivo:" + danado + motivo[i] + kNoEstara} : Fila{});
                EXPECT_EQ(t.sinNivel, 0);
                for (const Fila& f : t.celdas)
                    for (const std::string& celda : f)
                        EXPECT_TRUE(std::none_of(celda.begin(), celda.end(), [](char ch) {
                            return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F;
                        })) << celda.substr(0, 20);
            }
        }
    }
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
         [](const CarpetaResultados& d, std::vector<std::string>) { return d.Ruta("borrado.rst"); },
         {noEsta, noEsta, noEsta}},
        {"carpeta",
         [](const CarpetaResultados& d, std::vector<std::string>) {
             std::filesystem::create_directory(d.Ruta("x.rst"));
             return d.Ruta("x.rst");
         },
         {carpeta, carpeta, carpeta}},
        // The last line a level reads, cut short: the file ends inside it, with no line end.
        {"cortado en la línea 208", CortadoEnLinea(208, 1), {"", "", kIncompleto}},
        // Whole ("3,03") without its line end: read.
        {"línea 208 sin su fin", CortadoEnLinea(208, 4), {"", "", ""}},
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
        CompruebaDanado(danado, p, c.motivo);
        std::filesystem::remove_all(danado);
    }
}

// The end of a results file and a line too long for the reader, in files with a unified and
// with a split first level. A whole file read without its final line end, or with LF alone,
// gives the very cells of the sound file; a file that ends inside the last value a level reads,
// or holds a line too long among those it reads, is left out of that level only.
TEST_F(TablaArchivosDanados, FinDelArchivoYLineaLargaEnCadaNivel) {
    struct Caso {
        std::string nombre;
        Dano dano;
        // As above, on levels 1, 2, 3: of the unified file, of the split one.
        std::string unificada[3], partida[3];
    };
    const std::string I = kIncompleto;
    const std::size_t todo = std::string::npos;
    const std::vector<Caso> casos = {
        {"sin el CR LF final", Escrito(208, todo, "\r\n", ""), {"", "", ""}, {"", "", ""}},
        // "3,03" cut to "3", "3," and "3,0".
        {"línea 208 cortada a 1", CortadoEnLinea(208, 1), {"", "", I}, {"", "", I}},
        {"línea 208 cortada a 2", CortadoEnLinea(208, 2), {"", "", I}, {"", "", I}},
        {"línea 208 cortada a 3", CortadoEnLinea(208, 3), {"", "", I}, {"", "", I}},
        {"solo LF", Escrito(208, todo, "\n", "\n"), {"", "", ""}, {"", "", ""}},
        {"solo LF, sin el final", Escrito(208, todo, "\n", ""), {"", "", ""}, {"", "", ""}},
        {"solo LF, línea 208 cortada", Escrito(208, 1, "\n", ""), {"", "", I}, {"", "", I}},
        // The last line the first level reads of a unified file (85) and of a split one (126);
        // a unified file's line 126 is the placeholder "AccEscr2", which it does not read.
        {"85 líneas, sin el final", CortadoEnLinea(85, todo), {"", I, I}, {I, I, I}},
        {"85 líneas, la última cortada", CortadoEnLinea(85, 3), {I, I, I}, {I, I, I}},
        {"126 líneas, sin el final", CortadoEnLinea(126, todo), {"", I, I}, {"", I, I}},
        {"126 líneas, la última cortada", CortadoEnLinea(126, 3), {"", I, I}, {I, I, I}},
        {"167 líneas, sin el final", CortadoEnLinea(167, todo), {"", "", I}, {"", "", I}},
        {"167 líneas, la última cortada", CortadoEnLinea(167, 1), {"", I, I}, {"", I, I}},
        // Too long: a value shown as stored (207), a count (45, 127), the lower levels' level
        // test (1) and the first level's bus (4), which no other level reads; the lines after a
        // long one are still told whole or cut.
        {"línea larga en la 207", ConLineaLarga(207, Cortado(208)), {"", "", I}, {"", "", I}},
        {"línea larga en la 207 y la 208 cortada a 1",
         ConLineaLarga(207, CortadoEnLinea(208, 1)),
         {"", "", I},
         {"", "", I}},
        {"línea larga en la 208, sin su fin",
         ConLineaLarga(208, CortadoEnLinea(208, todo)),
         {"", "", I},
         {"", "", I}},
        {"línea larga en la 45", ConLineaLarga(45, Cortado(208)), {I, "", ""}, {I, "", ""}},
        {"línea larga en la 125", ConLineaLarga(125, Cortado(208)), {"", "", ""}, {I, "", ""}},
        {"línea larga en la 127", ConLineaLarga(127, Cortado(208)), {"", I, ""}, {"", I, ""}},
        {"línea larga en la 1", ConLineaLarga(1, Cortado(208)), {"", I, I}, {"", I, I}},
        {"línea larga en la 4", ConLineaLarga(4, Cortado(208)), {I, "", ""}, {I, "", ""}},
        {"línea larga en la 4 y la 208 sin su fin",
         ConLineaLarga(4, CortadoEnLinea(208, todo)),
         {I, "", ""},
         {I, "", ""}},
        {"línea larga en la 4 y la 208 cortada a 1",
         ConLineaLarga(4, CortadoEnLinea(208, 1)),
         {I, "", I},
         {I, "", I}},
    };
    for (const Caso& c : casos) {
        for (const bool partida : {false, true}) {
            SCOPED_TRACE(c.nombre + (partida ? " (partida)" : " (unificada)"));
            const std::string& fuente = partida ? p : u;
            const std::string danado = c.dano(dir, Lineas(fuente));
            CompruebaDanado(danado, fuente, partida ? c.partida : c.unificada);
            std::filesystem::remove_all(danado);
        }
    }
}

// A last line without its end counts only when it holds a whole value in the form of its line.
// Every statistics line the writer gives reads whole (filled slots, zero counts and the
// placeholders of slots a run lacks), and so does none of its cuts but a count's leading digits,
// which no reader can tell from a smaller count.
TEST_F(TablaArchivosDanados, ValoresDelEscritorEnterosYSusCortesNo) {
    Ejecucion vacia;  // one unified level, no access: "0,00%", "0,00", and placeholders after
    vacia.datos = {32, 0, 1};
    vacia.caches[0] = CacheSimple(8, 0);
    const std::string cero = dir.Escribe("cero.rst", vacia);
    for (const std::string& ruta : {u, p, cero}) {
        const std::vector<std::string> l = Lineas(ruta);
        ASSERT_EQ(l.size(), 208u);
        for (int n = 45; n <= 208; ++n) {
            const std::string& v = l[static_cast<std::size_t>(n) - 1];
            SCOPED_TRACE(testing::Message() << ruta << " línea " << n << " " << v);
            EXPECT_TRUE(ValorEnteroDeLinea(n, v));
            if (v.find_first_not_of("0123456789") == std::string::npos) continue;
            for (std::size_t k = 1; k < v.size(); ++k)
                EXPECT_FALSE(ValorEnteroDeLinea(n, v.substr(0, k))) << v.substr(0, k);
        }
    }
    // Forms of other writers: counts of older runs in the exponent form, grouped quotients.
    struct Caso {
        int linea;
        const char* texto;
        bool entero;
    };
    const Caso casos[] = {
        {45, "1,151234E+07", true}, {45, "1,151234E+0", false}, {45, "1,15123", false},
        {45, "-5", false},          {45, "numacceso", false},   {74, "1.234,50", true},
        {74, "1.234,5", false},     {74, "1.23", false},        {46, "12,34", false},
        {46, "12,34%", true},       {1, " 3 ", false},          {209, "0", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValorEnteroDeLinea(c.linea, c.texto), c.entero) << c.linea << " " << c.texto;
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
