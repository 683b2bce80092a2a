// The printout of a comparison table: page groups of columns, printed fields and bold.
#include <gtest/gtest.h>

#include <algorithm>

#include "compare/ImpresionTabla.h"
#include "compare/ValoresTabla.h"
#include "support/Dobles.h"

namespace vl::prueba {
namespace {

// A table of `archivos` file columns and one value row.
TablaComparativa Tabla(int archivos) {
    TablaComparativa t;
    // Each file adds one cell to both rows, so the rows stay equally long. File 2 gets the heading
    // /datos/r2.rst and the value 2, which makes a misplaced column visible.
    t.celdas = {{"NOMBRE FICHERO"}, {"Accesos Totales"}};
    for (int i = 1; i <= archivos; ++i) {
        t.celdas[0].push_back("/datos/r" + std::to_string(i) + ".rst");
        t.celdas[1].push_back(std::to_string(i));
    }
    return t;
}

// The pages of a printout: per page, per printed line, the columns it holds (pieces other
// than the closing blank).
std::vector<std::vector<std::size_t>> Grupos(const std::vector<OrdenImpresion>& o) {
    std::vector<std::vector<std::size_t>> p(1);
    for (const auto& x : o) {
        // A page break opens a new group and adds no line of its own. Each other order must hold
        // at least the closing blank: an empty line has that one piece and counts 0, while a label
        // with one file has three pieces and counts 2. With no piece at all the unsigned
        // subtraction would wrap.
        if (x.nuevaPagina)
            p.emplace_back();
        else
            p.back().push_back(x.tramos.size() - 1);
    }
    return p;
}

TEST(ImpresionTabla, UnaPaginaPorCadaTresArchivosTrasLaPrimera) {
    // Two opening blank lines, then per row the row and an empty line.
    const std::vector<std::size_t> p1 = {0, 0, 2, 0, 2, 0};
    struct Caso {
        int archivos;
        std::vector<std::vector<std::size_t>> paginas;
    };
    // Page 1 takes the labels and the first file, and later pages take up to three files without
    // labels. Five files therefore split as 1, 3 and 1. With no files the label column is still
    // printed, one column per row. The two opening blank lines belong to page 1 alone.
    const std::vector<Caso> casos = {
        {1, {p1}},
        {3, {p1, {2, 0, 2, 0}}},
        {4, {p1, {3, 0, 3, 0}}},
        {5, {p1, {3, 0, 3, 0}, {1, 0, 1, 0}}},
        {0, {{0, 0, 1, 0, 1, 0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivos);
        EXPECT_EQ(Grupos(DisenaImpresion(Tabla(c.archivos))), c.paginas);
    }
}

TEST(ImpresionTabla, CamposImpresos) {
    TablaComparativa t;
    t.celdas = {
        {"NOMBRE FICHERO", "/home/ana/resultados/prueba_de_un_nombre_muy_largo_1234.rst"},
        {"Modo de ubicación", "Totalmente Asociativa"},
        {"Tipo de ubicación", "Totalmente Asociativa"},
        {"Accesos Totales", "12.345"},
        {"% Accesos Totales", " 12,34% "},
        {"Tamaño memoria caché", "8 Kb.       / 16 Kb."},
        {"Nivel de Caché", "L1 Unificado"},
        {"Tamaño del subbloque", ""},
        {std::string(70, 'x'), "2E+07"},
    };
    // Labels fill 68 characters and file cells 35, with longer text cut at the end. An accented
    // letter counts as one character: "Modo de ubicación" has 17, so 51 blanks follow. The heading
    // loses its folder before the cut, numbers and percentages go to the right, other text to the
    // left, and the short form "Totalmente Asoc." belongs to the "Modo de ubicación" row alone.
    const std::string b35(35, ' ');
    const std::vector<std::pair<std::string, std::string>> esperadas = {
        {"NOMBRE FICHERO" + std::string(54, ' '), "prueba_de_un_nombre_muy_largo_1234."},
        {"Modo de ubicación" + std::string(51, ' '), "Totalmente Asoc." + std::string(19, ' ')},
        {"Tipo de ubicación" + std::string(51, ' '),
         "Totalmente Asociativa" + std::string(14, ' ')},
        {"Accesos Totales" + std::string(53, ' '), std::string(29, ' ') + "12.345"},
        {"% Accesos Totales" + std::string(51, ' '), std::string(27, ' ') + " 12,34% "},
        {"Tamaño memoria caché" + std::string(48, ' '),
         "8 Kb.       / 16 Kb." + std::string(15, ' ')},
        {"Nivel de Caché" + std::string(54, ' '), "L1 Unificado" + std::string(23, ' ')},
        {"Tamaño del subbloque" + std::string(48, ' '), b35},
        {std::string(68, 'x'), std::string(30, ' ') + "2E+07"},
    };
    for (int r = 0; r < t.Filas(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(CeldaImpresa(t, r, 0), esperadas[static_cast<std::size_t>(r)].first);
        EXPECT_EQ(CeldaImpresa(t, r, 1), esperadas[static_cast<std::size_t>(r)].second);
    }
}

TEST(ImpresionTabla, NegritaEnElEncabezadoYLasEtiquetas) {
    // Orders 0 and 1 are the opening blanks, 2 the heading row, 3 its empty line and 4 the value
    // row.
    const auto o = DisenaImpresion(Tabla(4));
    const std::string etiqueta = AIzquierda("Accesos Totales", 68);
    // Page 1, the value row: label bold, value not.
    ASSERT_EQ(o[4].tramos.size(), 3u);
    EXPECT_EQ(o[4].tramos[0], (Tramo{etiqueta + "  ", true}));
    EXPECT_EQ(o[4].tramos[1], (Tramo{std::string(34, ' ') + "1  ", false}));
    EXPECT_EQ(o[4].tramos[2], (Tramo{" ", false}));
    // The label takes 68 + 2 characters and the file cell 35 + 2, which makes 107 before the
    // closing blank.
    EXPECT_EQ(o[4].Texto().size(), 107u + 1u);
    // Page 2: headings bold, values not, no labels; 111 characters and the closing blank.
    const OrdenImpresion& enc = o[7];
    ASSERT_EQ(enc.tramos.size(), 4u);
    EXPECT_EQ(enc.tramos[0], (Tramo{"r2.rst" + std::string(29, ' ') + "  ", true}));
    EXPECT_TRUE(enc.tramos[3].negrita);
    EXPECT_EQ(enc.Texto().size(), 112u);
    EXPECT_FALSE(o[9].tramos[0].negrita);
}

// Records pieces of lines with their font, for printers that mix fonts within a line.
class ImpresoraPiezas : public ImpresoraGrabadora {
  public:
    // Answering true makes EnviaImpresion send the pieces of a row one by one through Texto. The
    // brackets added there tell a piece from a whole line in the recorded events.
    bool MezclaFuentes() const override { return true; }
    void Texto(const std::string& t) override { Linea("[" + t + "]"); }
};

TEST(EnviaImpresion, OperacionesDeLaImpresora) {
    TablaComparativa t;
    t.celdas = {{"NOMBRE FICHERO", "/a/b.rst"}};
    const auto o = DisenaImpresion(t);
    const std::string n = "fuente Courier New 8 normal", b = "fuente Courier New 8 negrita";
    const std::string cabeza = AIzquierda("NOMBRE FICHERO", 68) + "  ";
    const std::string archivo = AIzquierda("b.rst", 35) + "  ";

    ImpresoraPiezas piezas;
    // The closing blank of the row arrives as a plain line after the two bracketed pieces, with no
    // change of font before it. The last blank event is the empty line after the row.
    EXPECT_TRUE(EnviaImpresion(o, piezas));
    EXPECT_EQ(piezas.eventos, (std::vector<std::string>{
                                  "comienza", n, "linea  ", "linea  ", b, "linea [" + cabeza + "]",
                                  "linea [" + archivo + "]", "linea  ", "linea  ", "fin"}));

    // A printer of whole lines prints each line in the font it begins with.
    ImpresoraGrabadora lineas;
    EXPECT_TRUE(EnviaImpresion(o, lineas));
    EXPECT_EQ(lineas.eventos,
              (std::vector<std::string>{"comienza", n, "linea  ", "linea  ", b,
                                        "linea " + cabeza + archivo + " ", "linea  ", "fin"}));
}

TEST(EnviaImpresion, UnFalloAbortaElDocumentoYSeNotifica) {
    const auto o = DisenaImpresion(Tabla(4));
    ImpresoraGrabadora imp;
    // The failure falls inside the document, so the job must be aborted and the error must still
    // reach the caller. "fin" may not appear, since that would end the job as if it were complete.
    imp.fallaEnLlamada = 5;
    EXPECT_THROW(EnviaImpresion(o, imp), Error);
    ASSERT_FALSE(imp.eventos.empty());
    EXPECT_EQ(imp.eventos.back(), "aborta");
    EXPECT_EQ(std::count(imp.eventos.begin(), imp.eventos.end(), "fin"), 0);

    ImpresoraGrabadora rechaza;
    // A printer that refuses to start gives false, not an exception. Nothing was begun, so no
    // abort is recorded either.
    rechaza.rechazaComienza = true;
    EXPECT_FALSE(EnviaImpresion(o, rechaza));
    EXPECT_TRUE(rechaza.eventos.empty());
}

}  // namespace
}  // namespace vl::prueba
