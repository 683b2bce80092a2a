/*
 * Checks the printed report, which is made in two steps: InformeResultados turns a results model
 * and a title into a list of operations, and ImprimeInforme plays that list on a printer. The
 * printer here is a recorder that keeps each call as a line of text, so the tests can compare the
 * order of fonts, lines and pages. They cover how sections share pages, the full text of one
 * section, lines that appear only for some caches, and a printer that refuses or fails half way.
 */
#include "results/InformeResultados.h"

#include <gtest/gtest.h>

#include "NivelPrueba.h"
#include "support/Dobles.h"

namespace vl {
namespace {

using prueba::ImpresoraGrabadora;
using E = Etiqueta;

// The caller supplies the recorder so that it can still ask for pages or lines afterwards; the
// returned events are a copy. It serves only reports that are expected to print.
std::vector<std::string> Imprime(const ModeloResultados& m, const std::string& titulo,
                                 ImpresoraGrabadora& imp) {
    EXPECT_TRUE(ImprimeInforme(InformeResultados(m, titulo), imp));
    return imp.eventos;
}

TEST(InformeResultados, SeccionesYPaginas) {
    struct Caso {
        int tipoC, numNiveles;
        std::vector<std::vector<std::string>> encabezados;  // per page
    } casos[] = {
        {0, 1, {{"Caché L1 "}}},
        {1, 1, {{"L1 Datos ", "L1 Instruc. "}}},
        {0, 2, {{"Caché L1 ", "Caché L2 "}}},
        {0, 3, {{"Caché L1 ", "Caché L2 "}, {"Cache L3 "}}},
        {1, 2, {{"L1 Datos ", "L1 Instruc. "}, {"Caché L2 "}}},
        // A fourth section follows the third: no third page.
        {1, 3, {{"L1 Datos ", "L1 Instruc. "}, {"Caché L2 ", "Cache L3 "}}},
    };
    // Headings are matched as whole lines, so the trailing blank counts, and so does the missing
    // accent in "Cache L3 ".
    const std::vector<std::string> todos{"Caché L1 ", "L1 Datos ", "L1 Instruc. ", "Caché L2 ",
                                         "Cache L3 "};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipoC << "/" << c.numNiveles);
        Niveles vacio;
        // With no levels added, the model still says which sections exist, because that follows
        // from tipoC and numNiveles.
        const auto m = LeeResultados(vacio, DatosCache{32, static_cast<std::uint8_t>(c.tipoC),
                                                       static_cast<std::uint8_t>(c.numNiveles)});
        ImpresoraGrabadora imp;
        Imprime(m, "Resultados de año.txt Línea:3", imp);
        EXPECT_EQ(imp.eventos.back(), "fin");
        const auto paginas = imp.Paginas();
        ASSERT_EQ(paginas.size(), c.encabezados.size());
        for (std::size_t p = 0; p < paginas.size(); ++p) {
            // Every page starts with a blank line and the title in capitals.
            ASSERT_GE(paginas[p].size(), 2u);
            EXPECT_EQ(paginas[p][0], " ");
            EXPECT_EQ(paginas[p][1], "RESULTADOS DE AÑO.TXT LÍNEA:3");
            std::vector<std::string> vistos;
            for (const auto& l : paginas[p])
                if (std::find(todos.begin(), todos.end(), l) != todos.end()) vistos.push_back(l);
            EXPECT_EQ(vistos, c.encabezados[p]);
            // 39 lines a section, less the prefetch and sub-block lines an empty slot hides.
            EXPECT_EQ(paginas[p].size(), 2 + 37 * c.encabezados[p].size());
        }
    }
}

TEST(InformeResultados, SeccionCompleta) {
    DatosCache d;
    const auto niveles = prueba::RunUnificadaUnNivel(d);
    ImpresoraGrabadora imp;
    const auto ev = Imprime(LeeResultados(*niveles, d), "Resultados de t.txt", imp);
    // The tables have a left margin of 15 characters and six columns of 15, hence the rule of 90
    // dashes. The row labels fill the margin exactly, and the numbers are aligned to the right of
    // their columns.
    const std::string b15(15, ' ');
    const std::string regla = b15 + std::string(90, '-');
    // Percentages of accesses use two bases: instructions and data are shares of the total,
    // 12345678 / 15925935 = 77,52%, while reads and writes are shares of the data, 2345678 /
    // 3580257 = 65,52%. Each miss percentage divides by the accesses of its own column, so 3 of 12
    // gives 25,00%. Reads per line include instructions: 12345678 + 2345678 = 14691356, and over
    // 512 lines that is 28694.0546875. It shows as 28.694,06 because the shortest text of that
    // single is 28694.055, whose half rounds up.
    const std::vector<std::string> esperado{
        "comienza",
        "fuente Courier New 8 normal",
        "linea  ",
        "fuente Courier New 12 negrita",
        "linea RESULTADOS DE T.TXT",
        "fuente Courier New 10 negrita",
        "linea  ",
        "linea Caché L1 ",
        "fuente Courier New 10 normal",
        "linea  ",
        "linea Configuración de la caché: Tamaño:8   Kb.  Nº Palabras: 4 Copyback  "
        "WriteAllocate.",
        "linea Políticas: Asociativas Por 2 Vías.  Algoritmo: LRU",
        "linea Ancho del bus entre el procesador y el nivel L1: 32  Bits",
        "linea Tamaño de la palabra: 32 bits",
        "fuente Courier New 8 normal",
        "linea  ",
        "linea " + b15 + "Accesos totales" + "  Instrucciones" + "          Datos" +
            "       Lecturas" + "     Escrituras" + "    Otros Tipos",
        "linea " + regla,
        "linea " + b15 + "       15925935" + "       12345678" + "        3580257" +
            "        2345678" + "        1234567" + "             12",
        "linea      Número    " + std::string(90, ' '),
        "linea " + b15 + "        100,00%" + "         77,52%" + "         22,48%" +
            "         65,52%" + "         34,48%" + "          0,00%",
        "linea  ",
        "linea " + b15 + "         181482" + "         123456" + "          58026" +
            "          23456" + "          34567" + "              3",
        "linea      Fallos    " + std::string(90, ' '),
        "linea " + b15 + "          1,14%" + "          1,00%" + "          1,62%" +
            "          1,00%" + "          2,80%" + "         25,00%",
        "linea " + regla,
        "linea  ",
        "linea BYTES EN EL SIGUIENTE NIVEL",
        "linea  Bytes leídos:      2469120",
        "linea  Bytes escritos:    1382528",
        "linea  Total de bytes:    3851648",
        "linea  Bytes a escribir al terminar la dorvalación:       4096     0,30%",
        "linea  Bytes escritos / Número de escrituras:            1,12",
        "linea  ",
        "linea NÚMERO DE ACCESOS DE MÁS",
        "linea  Debido a la anchura del bus:         1200    77,67%",
        "linea  Debido a accesos desalineados:        345    22,33%",
        "linea  Total de accesos de más:             1545",
        "linea  ",
        "linea ACCESOS MEDIO POR LÍNEA",
        "linea  Respecto al Nº total de líneas",
        "linea   Nº de líneas:        512   Lecturas 28.694,06   Escrituras  2.411,26",
        "linea  Respecto al Nº total de líneas accedidas",
        "linea   Nº de líneas:        497   Lecturas 29.560,07   Escrituras  2.484,04",
        "linea  ",
        "fin",
    };
    EXPECT_EQ(ev, esperado);
}

TEST(InformeResultados, LineasOpcionalesYCamposQueNoSeCortan) {
    DatosCache d;
    const auto niveles = prueba::RunPartidaDosNiveles(d);
    auto m = LeeResultados(*niveles, d);
    // Sixteen digits in a field of 15 and eleven in a field of 10: the text must come out whole
    // and push the rest of its line to the right, since cutting it would print a wrong number.
    m.Ranuras[0][E::NumAccesos] = "1234567890123456";  // wider than its field of 15
    m.Ranuras[0][E::PalMem] = "12345678901";           // wider than its field of 10
    ImpresoraGrabadora imp;
    Imprime(m, "x", imp);
    const auto l = imp.Lineas();
    const auto sigue = [&](const std::string& a) {
        auto it = std::find(l.begin(), l.end(), a);
        return it == l.end() || it + 1 == l.end() ? std::string("<none>") : *(it + 1);
    };
    // The L1 data cache has both optional lines, the L1 instruction cache both, L2 neither.
    EXPECT_EQ(sigue("Políticas: Mapeado Directo"), "Prebúsquedas: Profundidad: 3. Fallo.");
    EXPECT_EQ(sigue("Prebúsquedas: Profundidad: 3. Fallo."), "Subbloques: 2 Bytes");
    EXPECT_EQ(sigue("Subbloques: 2 Bytes"),
              "Ancho del bus entre el procesador y el nivel L1: 16  Bits");
    // Here the bus line follows the policies directly, which shows that an optional line that does
    // not apply leaves no blank line behind.
    EXPECT_EQ(sigue("Políticas: Asociativas Por 8 Vías.  Algoritmo: FIFO"),
              "Ancho del bus entre el procesador y el nivel L1: 256  Bits");
    const std::string b15(15, ' ');
    // The oversized total starts right at the margin, with no padding, and the columns after it
    // keep their width of 15.
    EXPECT_NE(std::find(l.begin(), l.end(),
                        b15 + "1234567890123456" + "              0" + "           4007" +
                            "           3000" + "           1000" + "              7"),
              l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), " Bytes leídos:   12345678901"), l.end());
}

TEST(InformeResultados, ImpresoraQueFallaOQueNoEmpieza) {
    Niveles vacio;
    // The list of operations does not depend on a printer, so both cases below play the same one.
    const auto ops = InformeResultados(LeeResultados(vacio, DatosCache{}), "t");
    {
        ImpresoraGrabadora imp;
        imp.rechazaComienza = true;
        // A printer that does not start is not an error: the result is false, and no call after
        // Comienza may reach it, not even an abort.
        EXPECT_FALSE(ImprimeInforme(ops, imp));
        EXPECT_TRUE(imp.eventos.empty());
    }
    {
        // A failure half way drops the document begun and reaches the caller.
        ImpresoraGrabadora imp;
        // The ninth call throws. Eight events were recorded before it and the abort makes nine, so
        // nothing else may be sent to the printer after the failure.
        imp.fallaEnLlamada = 9;
        try {
            ImprimeInforme(ops, imp);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            // The number must arrive unchanged: the abort in between may neither swallow the error
            // nor replace it.
            EXPECT_EQ(e.Numero(), 482);
        }
        ASSERT_EQ(imp.eventos.size(), 9u);
        EXPECT_EQ(imp.eventos.back(), "aborta");
        // An abort takes the place of the normal end; sending both would close a document already
        // dropped.
        EXPECT_EQ(std::count(imp.eventos.begin(), imp.eventos.end(), "fin"), 0);
    }
}

// In Latin-1 most small accented letters lie 32 above their capitals, with two traps. The division
// sign sits among them, and the same step would turn it into a multiplication sign; ÿ has its
// capital outside Latin-1. Both must stay as they are, like the hyphen and the blanks.
TEST(InformeResultados, Mayusculas) { EXPECT_EQ(MayusculasUtf8("año ñú÷ÿ é-z"), "AÑO ÑÚ÷ÿ É-Z"); }

}  // namespace
}  // namespace vl
