// The pointer over the messages of works that run under the hourglass: the translator's and the
// trace-file list's. The scripted boxes sit behind the program's message service, as the real
// ones do, and note the pointer each finds.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <vector>

#include "shell/qt/PruebaMenu.h"
#include "traces/qt/frmTraductor.h"

namespace vl::prueba {
namespace {

// Lines of X-DIN, enough of them for `bytes` bytes or more.
std::string XdinDe(std::size_t bytes) {
    std::string s;
    while (s.size() < bytes) s += "R 1000 4\r\n";
    return s;
}

TEST(PunteroMensajes, LosMensajesDelTraductorSalenConElPunteroNormal) {
    const std::string hecho = "Traducción completada.";
    const std::string grande =
        "El archivo elegido es demasiado grande para ser cargado. Solo se mostrará el nombre del "
        "archivo.";
    const std::string pregunta =
        "El tipo de acceso Misc (M) no existe en el formato WinCache 1.0. ¿Desea traducirlo como "
        "Lecturas de datos?";
    const std::string ignorados =
        "Al realizar la traducción han habido accesos de tipo Misc (M), CopyBack (C) y/o "
        "Invalidate (V) que han sido ignorados.";
    const std::size_t kGrande = frmTraductor::kTamanoGrande;
    const struct Caso {
        const char* nombre;
        std::string traza;
        std::vector<std::string> mensajes;
        int sigue;  // the box after which the translation goes on, or -1
    } casos[] = {
        {"en memoria", "R 1 4\r\nW 2 4\r\n", {hecho}, -1},
        {"en memoria, con un error de formato",
         "R 1 4\r\nR 1\r\n",
         {"Formato de traza incorrecto. Línea:2"},
         -1},
        {"en memoria, con la pregunta de los Misc",
         "R 1 4\r\nM 3 4\r\nR 4 4\r\n",
         {pregunta, ignorados, hecho},
         0},
        {"de archivo a archivo", XdinDe(kGrande), {grande, hecho}, -1},
        {"de archivo a archivo, con un error de formato",
         XdinDe(kGrande) + "R\r\n",
         {grande, "Formato de traza incorrecto. Línea:" + std::to_string(kGrande / 10 + 1)},
         -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PlataformaGuion pl;
        frmTraductor dlg;
        const fs::path dir = fs::temp_directory_path() / ("vl_puntero_" + std::to_string(getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "in.txt", std::ios::binary) << c.traza;
        pl.dialogos.respuestasAbrir = {(dir / "in.txt").string()};
        pl.dialogos.respuestasGuardar = {(dir / "out.txt").string()};
        pl.mensajes.siNoPorDefecto = Respuesta::No;
        // Where the pointer calls stood as each box showed.
        std::vector<std::size_t> marcas;
        pl.mensajes.alMostrar = [&](const MensajeMostrado&) {
            marcas.push_back(pl.entorno.punteros.size());
        };
        dlg.Abrir()->click();
        dlg.Salida(1)->click();  // X-DIN into Visual Caché
        dlg.Traducir()->click();

        EXPECT_EQ(pl.mensajes.Textos(), c.mensajes);
        EXPECT_EQ(pl.mensajes.ocupadoAlMostrar, std::vector<bool>(c.mensajes.size(), false));
        EXPECT_FALSE(pl.entorno.ocupado) << "the translation is over";
        // Answered half-way, the hourglass comes back for the rest of the translation.
        if (c.sigue >= 0) {
            ASSERT_LT(marcas[c.sigue], pl.entorno.punteros.size());
            EXPECT_EQ(pl.entorno.punteros[marcas[c.sigue]], "ocupado");
        }
        fs::remove_all(dir);
    }
}

TEST_F(MenuTest, ElAvisoDeArchivoRepetidoSaleConElPunteroNormal) {
    const std::string a = Archivo("a.txt", "R 1 4\n");
    Abre(a, 5);
    Abre(a, 5);
    EXPECT_EQ(Textos(), std::vector<std::string>{"El fichero ya estaba añadido a la lista."});
    EXPECT_EQ(p_.mensajes.ocupadoAlMostrar, std::vector<bool>{false});
    EXPECT_FALSE(p_.entorno.ocupado);
}

}  // namespace
}  // namespace vl::prueba
