// The translator window driven as a user would: files chosen through scripted dialogs, options
// clicked, messages answered by the script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/ArchivoTexto.h"
#include "support/CarpetaTemporal.h"
#include "support/Dobles.h"
#include "support/qt/Colores.h"
#include "traces/VisualCache.h"
#include "traces/XDIN.h"
#include "traces/qt/frmTraductor.h"

namespace vl::prueba {
namespace {

// These are the indexes that Entrada(i) and Salida(i) take, shared by both groups of options. They
// are not consecutive: index 2 has no option and gives a null pointer, which ControlesAlAbrirse
// checks.
constexpr int kXDIN = 0, kVCache = 1, kDIN = 3;

const char* const kHecho = "Traducción completada.";
const char* const kGrande =
    "El archivo elegido es demasiado grande para ser cargado. Solo se mostrará el nombre del "
    "archivo.";

// Binary mode keeps CR LF and bytes such as E9 exactly as given. The stream is a temporary, so the
// file is flushed and closed when the statement ends, before the window opens it.
void Escribe(const std::string& ruta, const std::string& bytes) {
    std::ofstream(ruta, std::ios::binary) << bytes;
}
// Reads raw bytes, so line ends take part in the comparison. A file that cannot be opened reads as
// an empty string, the same as an empty file, so a test for absence has to look at the file system
// instead.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}
// Ends the last line too, and an empty line becomes a bare CR LF: {"a", ""} gives "a\r\n\r\n". No
// lines give no bytes.
std::string ConCRLF(const std::vector<std::string>& l) {
    std::string r;
    for (auto& x : l) r += x + "\r\n";
    return r;
}
// The text a list shows in a row, read through its view.
QString Mostrado(const QAbstractItemView* l, int fila) {
    // Asks the model for the display text, so long lists need no painting or scrolling to be read.
    // A row out of range gives an invalid index and so an empty string.
    return l->model()->index(fila, 0).data(Qt::DisplayRole).toString();
}
// Every row a list shows, as the bytes of the file it came from or went to.
std::vector<std::string> Items(const QAbstractItemView* l) {
    // Latin-1 maps one character to one byte, so an E9 shown as an accented letter comes back as
    // the byte E9 that the trace held. UTF-8 would give two bytes and the comparison with the
    // file's lines would fail.
    std::vector<std::string> r;
    for (int i = 0; i < l->model()->rowCount(); ++i)
        r.push_back(Mostrado(l, i).toLatin1().toStdString());
    return r;
}

// The order of the members matters: they are built from top to bottom, so the scripted platform
// stands before the window that is centred on its screen, and the window is destroyed first.
struct Ventana {
    PlataformaGuion pl;
    CarpetaTemporal dir;
    frmTraductor dlg;

    // The answer is queued before the click because the dialog runs inside it. An empty path
    // stands for a cancelled dialog.
    void Abre(const std::string& ruta) {
        pl.dialogos.respuestasAbrir.push_back(ruta);
        dlg.Abrir()->click();
    }
    // Choosing the same syntax on both sides is accepted here and shows no message; the refusal
    // comes when Traducir is pressed.
    void Elige(int entrada, int salida) {
        dlg.Entrada(entrada)->click();
        dlg.Salida(salida)->click();
    }
    // Opens a file "in.txt" of these bytes and chooses the pair of syntaxes.
    void Prepara(const std::string& bytes, int entrada, int salida) {
        Escribe(dir.Ruta("in.txt"), bytes);
        Abre(dir.Ruta("in.txt"));
        Elige(entrada, salida);
    }
    // The texts gathered since the last Limpia, in the order shown. Tests clear them before the
    // step they check, so that comparing the whole vector also proves no extra message appeared.
    std::vector<std::string> Mensajes() const { return pl.mensajes.Textos(); }
};

TEST(frmTraductor, ControlesAlAbrirse) {
    Ventana v;
    frmTraductor& d = v.dlg;
    EXPECT_EQ(d.windowTitle(), "Traductor de Formatos de Traza");
    // The position checked next follows from this size, halves dropped: (1024 - 605) / 2 = 209 and
    // (768 - 441) / 2 = 163.
    EXPECT_EQ(d.size(), QSize(605, 441));
    // Centred on the scripted 1024 x 768 screen, the default pointer given back.
    EXPECT_EQ(d.pos(), QPoint(209, 163));
    // Guards back() below, which is undefined on an empty vector; a fatal check stops the test
    // here instead.
    ASSERT_FALSE(v.pl.entorno.punteros.empty());
    EXPECT_EQ(v.pl.entorno.punteros.back(), "normal");

    EXPECT_EQ(d.MarcoEntrada()->title(), "Traza de Entrada");
    EXPECT_EQ(d.MarcoSalida()->title(), "Traza de Salida");
    EXPECT_EQ(d.Abrir()->text(), "&Abrir Archivo");
    EXPECT_EQ(d.Guardar()->text(), "&Guardar Archivo");
    EXPECT_EQ(d.Traducir()->text(), "&Traducir");
    EXPECT_EQ(d.Cerrar()->text(), "&Cerrar");
    // Both groups must offer the same options under the same indexes, so one set of checks runs
    // over the two.
    for (bool salida : {false, true}) {
        auto opcion = [&](int i) { return salida ? d.Salida(i) : d.Entrada(i); };
        EXPECT_EQ(opcion(kXDIN)->text(), "XDIN");
        EXPECT_EQ(opcion(kVCache)->text(), "Visual Caché 1.0");
        EXPECT_EQ(opcion(kDIN)->text(), "DIN");
        EXPECT_EQ(opcion(2), nullptr);
        EXPECT_TRUE(opcion(kXDIN)->font().bold());
        EXPECT_DOUBLE_EQ(opcion(kXDIN)->font().pointSizeF(), 8.25);
    }
    EXPECT_TRUE(d.Entrada(kXDIN)->isChecked());
    EXPECT_TRUE(d.Salida(kDIN)->isChecked());
    EXPECT_FALSE(d.Guardar()->isEnabled());
    // The window has not been shown, so isVisible would be false for any child; isHidden tells
    // whether the bar itself was hidden.
    EXPECT_TRUE(d.Barra()->isHidden());
    EXPECT_EQ(d.Barra()->orientation(), Qt::Vertical);
    // 100 is just the value before any translation; a translation sets the maximum to the number
    // of input lines.
    EXPECT_EQ(d.Barra()->maximum(), 100);
    for (auto* lista : {d.Ent(), d.Sal()}) {
        EXPECT_DOUBLE_EQ(lista->font().pointSizeF(), 10.5);
        EXPECT_TRUE(QFontInfo(lista->font()).fixedPitch());
    }
}

// The six pairs on a small file, then saving the output list.
struct Par {
    // The indexes of the input and output options, then the lines loaded and the lines the output
    // must hold, without line ends.
    int de, a;
    std::vector<std::string> entrada, salida;
};
// Covers lower case, the 0X prefix, an empty line and a byte outside ASCII inside an address,
// which must come out unchanged. Size 08 is two words, hence the DIN addresses 2A000 and 2A004;
// the empty line gives no output but still takes a step of the bar.
const std::vector<std::string> kXDINEnt = {"I 2A000 08", "", "r 0X1\xE9 4"};
// An address keeps its leading zeros, and the words computed from it keep its width: 8 bytes at
// 0003F000 give 0003F000 and 0003F004.
const std::vector<std::string> kVCEnt = {"l 0x1000 d 4", "w 0x0003F000 d 8"};
// Text after the address is ignored. DIN lines carry no size, so the other syntaxes get one word,
// 04, and the address is padded to eight digits: 10 becomes 00000010.
const std::vector<std::string> kDINEnt = {"2 2A000 x", "1 10"};
const Par kPares[] = {
    {kXDIN, kDIN, kXDINEnt, {"2 2A000", "2 2A004", "0 1\xE9"}},
    {kXDIN, kVCache, kXDINEnt, {"L 0x2A000 I 8", "L 0x1\xE9 D 4"}},
    {kVCache, kXDIN, kVCEnt, {"R 1000 4", "W 0003F000 8"}},
    {kVCache, kDIN, kVCEnt, {"0 1000", "1 0003F000", "1 0003F004"}},
    {kDIN, kXDIN, kDINEnt, {"I 0002A000 04", "W 00000010 04"}},
    {kDIN, kVCache, kDINEnt, {"L 0x0002A000 I 04", "W 0x00000010 D 04"}},
};

TEST(frmTraductor, ArchivoPequenoEnCadaParYGuardar) {
    for (const Par& p : kPares) {
        SCOPED_TRACE(testing::Message() << p.de << " to " << p.a);
        // A new window for each pair, so fonts, bar and lists start from their initial state and
        // nothing carries over from the previous pair.
        Ventana v;
        Escribe(v.dir.Ruta("in.txt"), ConCRLF(p.entrada));
        v.Abre(v.dir.Ruta("in.txt"));
        ASSERT_EQ(v.pl.dialogos.peticionesAbrir.size(), 1u);
        EXPECT_EQ(v.pl.dialogos.peticionesAbrir[0].filtro,
                  "Archivos de texto (*.txt)|*.txt|Todos los archivos (*.*)|*.*");
        EXPECT_EQ(Items(v.dlg.Ent()), p.entrada) << "every line, empty ones too";
        EXPECT_DOUBLE_EQ(v.dlg.Ent()->font().pointSizeF(), 10);

        v.Elige(p.de, p.a);
        v.dlg.Traducir()->click();
        EXPECT_EQ(Items(v.dlg.Sal()), p.salida);
        EXPECT_EQ(v.Mensajes(), std::vector<std::string>{kHecho});
        EXPECT_TRUE(v.dlg.Guardar()->isEnabled());
        EXPECT_TRUE(v.dlg.Barra()->isHidden());
        // Input lines are counted, not output lines: X-DIN to Visual Caché here takes 3 steps and
        // gives 2 lines.
        EXPECT_EQ(v.dlg.Barra()->maximum(), int(p.entrada.size()));
        EXPECT_EQ(v.dlg.Barra()->value(), int(p.entrada.size())) << "one step per input line";
        EXPECT_FALSE(v.pl.entorno.ocupado);
        // X-DIN to DIN keeps the list's size; the other pairs set 10 points.
        EXPECT_DOUBLE_EQ(v.dlg.Sal()->font().pointSizeF(),
                         p.de == kXDIN && p.a == kDIN ? 10.5 : 10);

        v.pl.mensajes.Limpia();
        v.pl.dialogos.respuestasGuardar.push_back(v.dir.Ruta("nuevo.txt"));
        v.dlg.Guardar()->click();
        EXPECT_EQ(v.pl.dialogos.peticionesGuardar.back().filtro,
                  "Archivos de configuracion (*.txt)|*.txt|Todos los archivos (*.*)|*.*");
        EXPECT_EQ(Lee(v.dir.Ruta("nuevo.txt")), ConCRLF(p.salida));
        EXPECT_EQ(v.Mensajes(), std::vector<std::string>{"Archivo de Traza Guardado"});
        // A successful save empties the list and disables the button;
        // UnErrorAlGuardarConservaLaSalida covers the failing case, where both stay.
        EXPECT_EQ(v.dlg.Sal()->count(), 0);
        EXPECT_FALSE(v.dlg.Guardar()->isEnabled()) << "nothing left to save";
    }
}

// A long output (a few Visual Caché lines of the largest size) shows every DIN line it gives,
// and both lists act as list boxes: one row selected at a time, to the last row, never edited;
// Ctrl+C copies the current row as shown.
TEST(frmTraductor, LasListasMuestranCadaLineaYSeleccionanUnaSola) {
    Ventana v;
    v.dlg.show();
    // Keyboard focus, and with it the key presses below, depends on the window being active, so
    // the test stops here if it never becomes so.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v.dlg));
    // A part word counts as a whole one, so 65535 bytes give 16384 words and the first two lines
    // alone give 32768. There are three lines because the clicks below need rows 0 to 2 in the
    // input list too. The others try an address near the top of 32 bits and a size with a decimal
    // comma.
    const std::vector<std::string> entrada = {"L 1 D 65535", "W 0xFFFFFFFE D 65535", "L 3 I 2,5"};
    v.Prepara(ConCRLF(entrada), kVCache, kDIN);
    v.dlg.Traducir()->click();
    // The expected lines come from the converter called directly, with no window or host, so a
    // difference can only arise on the way to the list.
    auto esperadas = VisualCache().ConvierteADIN(entrada);
    ASSERT_TRUE(esperadas);
    ASSERT_GT(esperadas->size(), 30000u);
    EXPECT_EQ(Items(v.dlg.Sal()), *esperadas);

    for (QAbstractItemView* lista : {static_cast<QAbstractItemView*>(v.dlg.Ent()),
                                     static_cast<QAbstractItemView*>(v.dlg.Sal())}) {
        const int filas = lista->model()->rowCount();
        SCOPED_TRACE(filas);
        lista->setFocus();
        // The centre of a row in viewport coordinates, worked out at each call, so it is still
        // right after the list has scrolled.
        auto fila = [&](int i) { return lista->visualRect(lista->model()->index(i, 0)).center(); };
        auto seleccionadas = [&] {
            std::vector<int> r;
            for (const QModelIndex& i : lista->selectionModel()->selectedIndexes())
                r.push_back(i.row());
            return r;
        };
        // In a list with extended selection, Shift would select rows 0 to 2, Control would add row
        // 1 to row 2, and Ctrl+A would take them all. Here the first two just move the single
        // selection and the last leaves it alone.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, fila(0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::ShiftModifier, fila(2));
        EXPECT_EQ(seleccionadas(), std::vector<int>{2});
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::ControlModifier, fila(1));
        EXPECT_EQ(seleccionadas(), std::vector<int>{1});
        QTest::keyClick(lista, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(seleccionadas(), std::vector<int>{1});
        QTest::keyClick(lista, Qt::Key_End);
        EXPECT_EQ(seleccionadas(), std::vector<int>{filas - 1});
        // Selecting the last row is not enough: the view must have scrolled to it, which in the
        // long list means thousands of rows down.
        EXPECT_TRUE(lista->viewport()->rect().contains(fila(filas - 1)));
        QTest::keyClick(lista, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), Mostrado(lista, filas - 1));
        // F2 and a double click are the usual ways to start editing in a Qt view. An editor would
        // be a child widget of the viewport, so finding none shows that neither opened one.
        QTest::keyClick(lista, Qt::Key_F2);
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, fila(filas - 1));
        EXPECT_EQ(lista->viewport()->findChild<QWidget*>(), nullptr) << "no editor opened";
    }
    EXPECT_EQ(Items(v.dlg.Ent()), entrada);
    EXPECT_EQ(Items(v.dlg.Sal()), *esperadas);
}

TEST(frmTraductor, UnErrorAlGuardarConservaLaSalida) {
    Ventana v;
    Escribe(v.dir.Ruta("in.txt"), "R 1 4\r\n");
    // No option is clicked, so the initial pair, X-DIN to DIN, applies and "R 1 4" becomes "0 1".
    v.Abre(v.dir.Ruta("in.txt"));
    v.dlg.Traducir()->click();
    v.pl.mensajes.Limpia();
    // Two answers taken in order: the first cancels the dialog, the second names a folder that
    // does not exist, so the write fails.
    v.pl.dialogos.respuestasGuardar = {"", v.dir.Ruta("falta/out.txt")};
    v.dlg.Guardar()->click();  // cancelled: nothing happens
    EXPECT_TRUE(v.Mensajes().empty());
    v.dlg.Guardar()->click();
    ASSERT_EQ(v.pl.mensajes.mostrados.size(), 1u);
    EXPECT_EQ(v.pl.mensajes.mostrados[0].icono, Icono::Ninguno);
    // The translation is still in the list and can be saved again under another name.
    EXPECT_EQ(Items(v.dlg.Sal()), std::vector<std::string>{"0 1"});
    EXPECT_TRUE(v.dlg.Guardar()->isEnabled());
}

TEST(frmTraductor, MismaSintaxisYNadaAbierto) {
    Ventana v;
    v.dlg.Traducir()->click();
    EXPECT_EQ(v.Mensajes(), std::vector<std::string>{
                                "Debe abrir antes el fichero de traza que se quiera traducir."});
    Escribe(v.dir.Ruta("in.txt"), "R 1 4\r\n");
    v.Abre(v.dir.Ruta("in.txt"));
    // The three syntaxes are tried with a file already open, so the message about a missing input
    // cannot hide this one.
    for (int s : {kXDIN, kVCache, kDIN}) {
        v.pl.mensajes.Limpia();
        v.Elige(s, s);
        v.dlg.Traducir()->click();
        EXPECT_EQ(v.Mensajes(),
                  std::vector<std::string>{
                      "No pueden coindir el formato de traza de entrada y el de salida."});
        EXPECT_EQ(v.dlg.Sal()->count(), 0);
        EXPECT_TRUE(v.dlg.Barra()->isHidden());
    }
}

TEST(frmTraductor, LaBarraAvanzaMientrasTraduce) {
    Ventana v;
    // The bar reports itself visible only while its window is shown, so this test has to show it;
    // others get by with isHidden.
    v.dlg.show();
    // M is the Misc access that raises the question. With the answer No, neither it nor the C line
    // gives output, so five input lines leave three.
    v.Prepara("R 1 4\r\nW 2 4\r\nM 3 4\r\nR 4 4\r\nC 5 4\r\n", kXDIN, kVCache);
    // Starts at a value the bar cannot have, so the check fails if the question is never asked.
    int visto = -1;
    bool visible = false, ocupado = false;
    v.pl.mensajes.alMostrar = [&](const MensajeMostrado& m) {
        // Other boxes are skipped: the completion message comes after the last step and would
        // overwrite the value noted at the question.
        if (m.botones != Botones::SiNo) return;
        visto = v.dlg.Barra()->value();
        visible = v.dlg.Barra()->isVisible();
        ocupado = v.pl.entorno.ocupado;
    };
    v.pl.mensajes.respuestas = {Respuesta::No};
    const int cedidas = v.pl.entorno.cedidas;
    v.dlg.Traducir()->click();
    EXPECT_EQ(visto, 3) << "the Misc question comes at the third line";
    EXPECT_TRUE(visible);
    EXPECT_FALSE(ocupado) << "a box shows over the normal pointer";
    EXPECT_EQ(v.pl.entorno.cedidas, cedidas + 1);
    EXPECT_EQ(Items(v.dlg.Sal()),
              (std::vector<std::string>{"L 0x1 D 4", "W 0x2 D 4", "L 0x4 D 4"}));
    ASSERT_EQ(v.Mensajes().size(), 3u);
    EXPECT_EQ(v.Mensajes()[2], kHecho);
    EXPECT_FALSE(v.dlg.Barra()->isVisible());
}

TEST(frmTraductor, UnErrorDeFormatoDejaLaSalidaVaciaYNadaQueGuardar) {
    Ventana v;
    Escribe(v.dir.Ruta("in.txt"), "R 1 4\r\n");
    Escribe(v.dir.Ruta("mal.txt"), "R 1 4\r\n\r\nR 1\r\n");
    v.Abre(v.dir.Ruta("in.txt"));
    v.dlg.Traducir()->click();
    // The first translation must succeed, so that there is an old output and an enabled button for
    // the failed one to clear.
    ASSERT_TRUE(v.dlg.Guardar()->isEnabled());
    v.Abre(v.dir.Ruta("mal.txt"));
    v.pl.mensajes.Limpia();
    v.dlg.Traducir()->click();
    EXPECT_EQ(v.Mensajes(), std::vector<std::string>{"Formato de traza incorrecto. Línea:3"});
    EXPECT_EQ(v.dlg.Sal()->count(), 0);
    EXPECT_FALSE(v.dlg.Guardar()->isEnabled());
    EXPECT_TRUE(v.dlg.Barra()->isHidden());
}

TEST(frmTraductor, SinMemoriaNoQuedaNadaQueGuardar) {
    Ventana v;
    Escribe(v.dir.Ruta("in.txt"), "R 1 4\r\n");
    v.Abre(v.dir.Ruta("in.txt"));
    v.dlg.Traducir()->click();
    ASSERT_TRUE(v.dlg.Guardar()->isEnabled());
    // The memory runs out at the end of the next translation and again while the conversion
    // reports it, so the failure reaches the window.
    v.pl.mensajes.Limpia();
    int fallos = 2;
    v.pl.mensajes.alMostrar = [&](const MensajeMostrado&) {
        // The counter is tested before it drops, so from 2 the first and second boxes throw and
        // the third goes through. That third one is the window's own report.
        if (fallos-- > 0) throw std::bad_alloc();
    };
    v.dlg.Traducir()->click();
    ASSERT_FALSE(v.Mensajes().empty());
    EXPECT_EQ(v.Mensajes().back(), Error(err::MemoriaInsuficiente).Texto());
    EXPECT_EQ(v.dlg.Sal()->count(), 0);
    EXPECT_FALSE(v.dlg.Guardar()->isEnabled());
    EXPECT_FALSE(v.pl.entorno.ocupado);
}

TEST(frmTraductor, UnErrorAlAbrirVaciaLaEntrada) {
    Ventana v;
    Escribe(v.dir.Ruta("in.txt"), "R 1 4\r\n");
    v.Abre(v.dir.Ruta("in.txt"));
    // Something must be loaded first, or the empty list after the failure would prove nothing.
    ASSERT_EQ(v.dlg.Ent()->count(), 1);
    v.pl.mensajes.Limpia();
    v.Abre(v.dir.Ruta("falta.txt"));
    EXPECT_EQ(v.Mensajes(), std::vector<std::string>{Error(err::ArchivoNoEncontrado).Texto()});
    EXPECT_EQ(v.dlg.Ent()->count(), 0);
    EXPECT_FALSE(v.pl.entorno.ocupado);
    // A cancelled dialog changes nothing.
    v.Abre(v.dir.Ruta("in.txt"));
    v.Abre("");
    EXPECT_EQ(v.dlg.Ent()->count(), 1);
}

TEST(frmTraductor, ElLimiteDelModoArchivo) {
    // The limit goes by bytes, not lines. 39999 bytes are 3999 lines of 10 and a last one of 9
    // blanks, 4000 rows in all; 40000 bytes are 4000 full lines with no padding. The number of
    // lines is the same, yet only the first is loaded.
    for (std::size_t bytes : {39999u, 40000u}) {
        Ventana v;
        std::string s;
        while (s.size() + 10 <= bytes) s += "R 1234 4\r\n";  // 10 bytes a line
        s += std::string(bytes - s.size(), ' ');
        ASSERT_EQ(s.size(), bytes);
        Escribe(v.dir.Ruta("in.txt"), s);
        v.Abre(v.dir.Ruta("in.txt"));
        if (bytes < 40000) {
            EXPECT_EQ(v.dlg.Ent()->count(), 4000);
            EXPECT_TRUE(v.Mensajes().empty());
        } else {
            // The single row is the file's name, in a smaller font, and not a line of the trace.
            EXPECT_EQ(v.dlg.Ent()->count(), 1);
            EXPECT_EQ(v.Mensajes(), std::vector<std::string>{kGrande});
            EXPECT_DOUBLE_EQ(v.dlg.Ent()->font().pointSizeF(), 8);
        }
    }
}

TEST(frmTraductor, ElNombreDeUnArchivoGrande) {
    Ventana v;
    const std::size_t carpeta = v.dir.Raiz().string().size() + 1;  // with the separator
    // The file name fills the path up to the wanted length, so the temporary folder must be short
    // enough. Past 30 the unsigned subtraction below would wrap round to a huge length.
    ASSERT_LT(carpeta, 29u);
    for (std::size_t largo : {30u, 31u}) {
        std::string ruta = v.dir.Ruta(std::string(largo - carpeta, 'a'));
        ASSERT_EQ(ruta.size(), largo);
        // The blanks take the file over the limit, so just its name is shown, and being a blank
        // line they add nothing to the translation.
        Escribe(ruta, "0 1\r\n" + std::string(50000, ' ') + "\r\n");
        v.Abre(ruta);
        ASSERT_EQ(v.dlg.Ent()->count(), 1);
        // Up to 30 characters the path is shown whole. At 31 the first character is dropped and
        // dots go in front of the last 30.
        EXPECT_EQ(Mostrado(v.dlg.Ent(), 0).toStdString(),
                  largo == 30 ? ruta : "..." + ruta.substr(1));
        // The translation reads the file by its full path.
        v.pl.mensajes.Limpia();
        v.Elige(kDIN, kXDIN);
        v.pl.dialogos.respuestasGuardar.push_back(v.dir.Ruta("out.txt"));
        v.dlg.Traducir()->click();
        EXPECT_EQ(v.Mensajes(), std::vector<std::string>{kHecho});
        EXPECT_EQ(Lee(v.dir.Ruta("out.txt")), "R 00000001 04\r\n");
    }
}

// A trace of 200000 lines, translated into both other syntaxes from file to file.
TEST(frmTraductor, ArchivoGrande) {
    Ventana v;
    std::vector<std::string> lineas;
    // One write of one word for every two reads of two words, so that output lines do not match
    // input lines one to one in DIN: 66667 writes and 133333 reads give 333333 lines.
    for (int i = 0; i < 200000; ++i)
        lineas.push_back(i % 3 ? "R " + std::to_string(i) + " 8"
                               : "W 0x" + std::to_string(i) + " 4");
    const std::string entrada = v.dir.Ruta("grande.txt");
    Escribe(entrada, ConCRLF(lineas));
    const int cedidas = v.pl.entorno.cedidas;
    v.Abre(entrada);
    EXPECT_EQ(v.pl.entorno.cedidas, cedidas + 1) << "the event loop runs before counting";
    EXPECT_EQ(v.Mensajes(), std::vector<std::string>{kGrande});

    // Cancelling the output file translates nothing.
    v.pl.mensajes.Limpia();
    // No answer is queued for the save dialog, which counts as cancelling it.
    v.dlg.Traducir()->click();
    EXPECT_TRUE(v.Mensajes().empty());
    EXPECT_TRUE(v.dlg.Barra()->isHidden());

    for (int a : {kDIN, kVCache}) {
        SCOPED_TRACE(a);
        v.pl.mensajes.Limpia();
        v.Elige(kXDIN, a);
        const std::string salida = v.dir.Ruta("salida" + std::to_string(a) + ".txt");
        v.pl.dialogos.respuestasGuardar.push_back(salida);
        v.dlg.Traducir()->click();
        EXPECT_EQ(v.Mensajes(), std::vector<std::string>{kHecho});
        EXPECT_EQ(v.dlg.Barra()->maximum(), 200000);
        EXPECT_EQ(v.dlg.Barra()->value(), 200000);
        EXPECT_TRUE(v.dlg.Barra()->isHidden());
        EXPECT_EQ(v.dlg.Sal()->count(), 0);
        EXPECT_FALSE(v.dlg.Guardar()->isEnabled());

        // The same lines converted in memory serve as reference. Even the 333333 DIN lines are far
        // below the bound above which a conversion wants a file.
        XDIN memoria;
        auto esperadas =
            a == kDIN ? memoria.ConvierteADIN(lineas) : memoria.ConvierteAVCache(lineas);
        ASSERT_TRUE(esperadas);
        EXPECT_EQ(LeeLineas(salida), *esperadas);
    }

    // The input chosen as the output: refused, the input untouched.
    v.pl.mensajes.Limpia();
    v.pl.dialogos.respuestasGuardar.push_back(entrada);
    v.dlg.Traducir()->click();
    EXPECT_EQ(v.Mensajes(), std::vector<std::string>{Error(err::ArchivoYaAbierto).Texto()});
    // Comparing the whole content shows that the refusal comes before the file is truncated.
    EXPECT_EQ(Lee(entrada), ConCRLF(lineas));
}

// A small file whose translation is too long for the output list: the user is told how long
// and names the file it goes to, under the normal pointer; cancelled, nothing is translated.
TEST(frmTraductor, UnaTraduccionDemasiadoLargaVaAlArchivoQueSeElija) {
    Ventana v;
    // 2147483647 bytes round up to 536870912 words and the second line adds one, the 536.870.913
    // of the message.
    Escribe(v.dir.Ruta("enorme.txt"), "L 0x1000 D 2147483647\r\nW 0 D 4\r\n");
    // One byte more than the bound holds: 16000001 bytes need 4000001 words, one above the 4000000
    // lines kept in memory.
    const std::string lineas = std::to_string(4 * Traza::kLineasEnMemoria + 1);
    // The address has eight digits so that all the output lines have the same length, which the
    // size check below relies on.
    Escribe(v.dir.Ruta("largo.txt"), "L 0x00000000 D " + lineas + "\r\n");
    DialogoQueMiraElPuntero dialogo(v.pl.entorno);
    // Copies the installed services and replaces just the dialogs, keeping the messages and the
    // environment of the scripted platform. From here on answers must be queued in dialogo:
    // Ventana::Abre would feed the dialogs that are no longer used.
    Servicios s = Plataforma();
    s.dialogos = &dialogo;
    InstalaPlataforma(s);
    const auto Aviso = [](const char* cuantas) {
        return std::string("La traza traducida es demasiado grande para ser mostrada (") + cuantas +
               " líneas). Se guardará directamente en el archivo que se elija.";
    };

    dialogo.respuestasAbrir.push_back(v.dir.Ruta("enorme.txt"));
    v.dlg.Abrir()->click();
    v.Elige(kVCache, kDIN);
    v.dlg.Traducir()->click();  // the file is not named
    EXPECT_EQ(v.Mensajes(), std::vector<std::string>{Aviso("536.870.913")});
    ASSERT_EQ(dialogo.peticionesGuardar.size(), 1u);
    EXPECT_EQ(dialogo.peticionesGuardar[0].filtro,
              "Archivos de configuracion (*.txt)|*.txt|Todos los archivos (*.*)|*.*");
    EXPECT_EQ(dialogo.ocupadoAlPreguntar, std::vector<bool>{false});
    EXPECT_EQ(v.dlg.Sal()->count(), 0);
    EXPECT_FALSE(v.dlg.Guardar()->isEnabled());
    EXPECT_TRUE(v.dlg.Barra()->isHidden());
    EXPECT_FALSE(v.pl.entorno.ocupado);

    v.pl.mensajes.Limpia();
    dialogo.respuestasAbrir.push_back(v.dir.Ruta("largo.txt"));
    v.dlg.Abrir()->click();
    dialogo.respuestasGuardar.push_back(v.dir.Ruta("out.txt"));
    v.dlg.Traducir()->click();
    EXPECT_EQ(v.Mensajes(), (std::vector<std::string>{Aviso("4.000.001"), kHecho}));
    EXPECT_EQ(dialogo.ocupadoAlPreguntar, (std::vector<bool>{false, false}));
    const std::string salida = Lee(v.dir.Ruta("out.txt"));
    // Two characters, eight digits and CR LF make 12 bytes. The last word lies at 4 * 4000000 =
    // 16000000, which is 00F42400.
    EXPECT_EQ(salida.size(), 12 * (Traza::kLineasEnMemoria + 1)) << "\"0 AAAAAAAA\" CR LF a word";
    EXPECT_EQ(salida.substr(salida.size() - 12), "0 00F42400\r\n");
    EXPECT_EQ(v.dlg.Sal()->count(), 0) << "the output is only in the file";
    EXPECT_FALSE(v.dlg.Guardar()->isEnabled());
    // The bar counts input lines, so four million lines written are still one step.
    EXPECT_EQ(v.dlg.Barra()->value(), 1);
    EXPECT_FALSE(v.pl.entorno.ocupado);
}

// The radio buttons that Tab visits in one full turn of the window, from the open button.
std::set<QWidget*> ParadasDeOpcion(frmTraductor& d) {
    std::set<QWidget*> paradas;
    d.Abrir()->setFocus();
    // More presses than a turn needs do no harm: the set keeps a button once however often Tab
    // returns to it.
    for (int i = 0; i < 16; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (auto* o = qobject_cast<QRadioButton*>(QApplication::focusWidget())) paradas.insert(o);
    }
    return paradas;
}

TEST(frmTraductor, TabSeDetieneEnLaOpcionElegidaDeCadaGrupo) {
    Ventana v;
    frmTraductor& d = v.dlg;
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(ParadasDeOpcion(d), (std::set<QWidget*>{d.Entrada(kXDIN), d.Salida(kDIN)}));
    // Over the three rounds each syntax is chosen once on each side. The last round restores X-DIN
    // as input, where the arrow key test starts.
    const struct {
        int entrada, salida;
    } elecciones[] = {{kVCache, kXDIN}, {kDIN, kVCache}, {kXDIN, kDIN}};
    for (const auto& e : elecciones) {
        SCOPED_TRACE(testing::Message() << e.entrada << " -> " << e.salida);
        v.Elige(e.entrada, e.salida);
        EXPECT_EQ(ParadasDeOpcion(d),
                  (std::set<QWidget*>{d.Entrada(e.entrada), d.Salida(e.salida)}));
    }
    // The arrow keys move the choice within its group, and the Tab stop goes with it.
    d.Entrada(kXDIN)->setFocus();
    QTest::keyClick(d.Entrada(kXDIN), Qt::Key_Right);
    EXPECT_TRUE(d.Entrada(kDIN)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), d.Entrada(kDIN));
    EXPECT_EQ(ParadasDeOpcion(d), (std::set<QWidget*>{d.Entrada(kDIN), d.Salida(kDIN)}));
}

// The frames' captions take their design colours while enabled only: disabled, they and the
// options inside them are greyed as the style greys any control.
TEST(frmTraductor, LosColoresDeDisenoSeApaganAlDeshabilitarse) {
    Ventana v;
    const ColoresDeDiseno c = MiraColores(v.dlg);
    // The count keeps the next check from passing for nothing: if no control were coloured, the
    // list of those left ungreyed would be empty too.
    EXPECT_EQ(c.coloreados, 4);
    EXPECT_EQ(c.sinApagar, std::vector<std::string>{});
}

TEST(frmTraductor, CerrarCierraLaVentana) {
    Ventana v;
    v.dlg.show();
    v.dlg.Cerrar()->click();
    EXPECT_FALSE(v.dlg.isVisible());
    EXPECT_EQ(v.dlg.result(), QDialog::Rejected);
}

// One line of a million DIN words: the window's event loop runs several times within it (each
// turn of a clock that moves a second at every look), the bar stays at that line's step, and
// what the user presses meanwhile does nothing: the conversion runs to its end.
TEST(frmTraductor, UnaLineaLargaDejaRepintarLaVentana) {
    Ventana v;
    v.dlg.show();
    v.Prepara("L 0x0 D 4194304\r\n", kVCache, kDIN);
    auto t = std::chrono::steady_clock::time_point{};
    // The clock moves by calls and not by real time, so the turns of the event loop do not depend
    // on the speed of the machine. It is held by reference and must outlive the conversion.
    v.dlg.UsaReloj([&t] { return t += std::chrono::seconds(1); });
    std::vector<int> barra;
    // Runs inside the conversion at each turn of the event loop and presses the buttons from
    // there. A second translation, another open dialog or a closed window would show up in the
    // checks below.
    v.pl.entorno.alCeder = [&] {
        barra.push_back(v.dlg.Barra()->value());
        v.dlg.Traducir()->click();
        v.dlg.Abrir()->click();
        v.dlg.Cerrar()->click();
    };
    // Opening the file has already given turns, so the difference is what counts.
    const int cedidas = v.pl.entorno.cedidas;
    v.dlg.Traducir()->click();
    // Removed before the later clicks, and because it refers to local variables that are destroyed
    // before the window.
    v.pl.entorno.alCeder = nullptr;
    EXPECT_GE(v.pl.entorno.cedidas - cedidas, 10);
    ASSERT_GE(barra.size(), 10u);
    EXPECT_EQ(barra.front(), 0) << "the turn before the conversion";
    EXPECT_EQ(std::vector<int>(barra.begin() + 1, barra.end()),
              std::vector<int>(barra.size() - 1, 1));
    EXPECT_EQ(v.Mensajes(), std::vector<std::string>{kHecho});
    EXPECT_TRUE(v.pl.dialogos.peticionesAbrir.size() == 1) << "only the first open";
    EXPECT_TRUE(v.dlg.isVisible());
    // 4194304 bytes are 1048576 words, below the bound, so they go to the list and no file is
    // asked for.
    EXPECT_EQ(v.dlg.Sal()->count(), 1048576);
    EXPECT_TRUE(v.dlg.Guardar()->isEnabled());
    v.dlg.Cerrar()->click();
    EXPECT_FALSE(v.dlg.isVisible()) << "closing works again once the conversion is over";
}

// 40 KB of the largest Visual Caché size, translated from file to file on a disk of a
// terabyte: the sizes are told in the program's number format and nothing is written.
TEST(frmTraductor, UnaTraduccionQueNoCabeEnElDiscoNoSeEscribe) {
    Ventana v;
    // With CR LF a line has 20 bytes, so 40000 bytes hold 2000 of them. Each gives 536870912 words
    // of 5 bytes, as the address keeps its single digit: 2000 * 536870912 * 5 = 5368709120000.
    const std::string linea = "L 0x0 D 2147483647\r\n";
    std::string entrada;
    while (entrada.size() < frmTraductor::kTamanoGrande) entrada += linea;
    v.Prepara(entrada, kVCache, kDIN);
    detalle::FijaEspacioLibre(
        [](const std::string&) { return std::optional<std::uint64_t>(1e12); });
    // Drops the notice that the file is too large to load, shown when it was opened.
    v.pl.mensajes.Limpia();
    v.pl.dialogos.respuestasGuardar.push_back(v.dir.Ruta("out.txt"));
    v.dlg.Traducir()->click();
    // The replacement is global, so it is undone at once; no fatal check stands between the two
    // calls that could leave it in place for later tests.
    detalle::FijaEspacioLibre({});
    EXPECT_EQ(v.Mensajes(),
              std::vector<std::string>{
                  "La traza traducida ocuparía 5.368.709.120.000 bytes y en el disco de destino "
                  "solo quedan 1.000.000.000.000 bytes libres. No se ha realizado la traducción."});
    EXPECT_FALSE(std::filesystem::exists(v.dir.Ruta("out.txt")));
    // The refusal comes from measuring, before the first line is translated, so the bar has not
    // taken a step.
    EXPECT_EQ(v.dlg.Barra()->value(), 0);
    EXPECT_TRUE(v.dlg.Barra()->isHidden());
    EXPECT_FALSE(v.pl.entorno.ocupado);
    EXPECT_FALSE(v.dlg.Guardar()->isEnabled());
}

}  // namespace
}  // namespace vl::prueba
