// Runs started from the main window: a trace window with and without breakpoints, a batch of
// ticked list files, runs inside another run's yield, and the stop while a run goes on.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QPointer>
#include <chrono>

#include "PruebaMenu.h"
#include "levels/Niveles.h"
#include "results/qt/frmResultados.h"
#include "shell/LineasTraza.h"

namespace vl {
namespace {

namespace fs = std::filesystem;
using prueba::MenuTest;
using Tipo = frmMenu::Tipo;

class DorvalacionTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Yield after every line, so the tests can act inside any line's yield.
        m_->setRitmo({1, std::chrono::nanoseconds(0)});
    }
    std::vector<std::string> Resultados() const {
        std::vector<std::string> r;
        for (QMdiSubWindow* s : m_->Area()->subWindowList(QMdiArea::CreationOrder))
            if (frmMenu::TipoDe(s) == Tipo::Resultados) r.push_back(s->windowTitle().toStdString());
        return r;
    }
    const frmResultados* Resultado(int i) const {
        return qobject_cast<frmResultados*>(Hijas(Tipo::Resultados).at(i)->widget());
    }
    // Runs f once, inside the first yield of the next run.
    void EnLaCesion(std::function<void()> f) {
        pendiente_ = std::move(f);
        p_.entorno.alCeder = [this] {
            if (!pendiente_) return;
            auto g = std::move(pendiente_);
            pendiente_ = nullptr;
            g();
        };
    }
    std::function<void()> pendiente_;
};

const std::string Traza4 = "R 00000000 4\nW 00000010 4\nI 00000020 4\nR 00000030 4\n";

TEST_F(DorvalacionTest, TrazaConCortesAbreInstantaneasYResultados) {
    const std::string a = Archivo("a.txt", Traza4);
    for (bool cortes : {false, true}) {
        SCOPED_TRACE(cortes);
        m_->Area()->closeAllSubWindows();
        Borra();
        if (cortes) Boton(15)->click();
        Abre(a);
        Activa(Tipo::Texto);
        for (int i : {1, 3}) Texto()->lstLista()->item(i)->setSelected(true);
        Boton(3)->click();
        Borra();
        std::vector<std::string> esperado;
        if (cortes) esperado = {a + " Línea:1", a + " Línea:3"};
        esperado.push_back("Resultados de " + a);
        EXPECT_EQ(Resultados(), esperado);
        EXPECT_TRUE(Hijas(Tipo::Carga).empty());
        EXPECT_TRUE(Textos().empty());
        // The final results count every line.
        const auto& n = Resultado(static_cast<int>(esperado.size()) - 1)->NivelesPropios()->Item(0);
        EXPECT_EQ(n.Cuentas.mNumLect + n.Cuentas.mNumEscr + n.Cuentas.mNumInst, 4u);
    }
}

TEST_F(DorvalacionTest, UnaLineaLargaSeEjecutaEntera) {
    // Cut to 15 characters the long line's size would read "0000", not "00000040".
    Abre(Archivo("corta.txt", "R 00000000 40\n"));
    Abre(Archivo("larga.txt", "R 00000000 00000040\n"));
    for (int i : {0, 1}) {
        Activa(Tipo::Texto, i);
        m_->EntradaArchivo(3)->trigger();
    }
    ASSERT_EQ(Resultados().size(), 2u);
    EXPECT_TRUE(Textos().empty());
    const auto& corta = Resultado(0)->NivelesPropios()->Item(0).Cuentas;
    EXPECT_EQ(Resultado(1)->NivelesPropios()->Item(0).Cuentas, corta);
    EXPECT_GT(corta.mAccBus, 0u);  // 64 bytes over a 32-bit bus
}

TEST_F(DorvalacionTest, LaSintaxisMarcadaLlegaAlaEjecucion) {
    // "0 1000" is a DIN line (label 0); in X-DIN its kind "0" is refused.
    const std::string din = Archivo("t.din", "0 1000\n");
    const std::string invalida =
        "Formato de instrucción no valido. Corrija el código de la instrucción en la posición: 1";
    struct Caso {
        int entrada;
        bool valida;
    } casos[] = {{1, true}, {0, false}, {3, false}};
    Abre(din);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        p_.mensajes.Limpia();
        m_->EntradaTraza(c.entrada)->trigger();
        Activa(Tipo::Texto);
        const auto antes = Resultados().size();
        Boton(3)->click();
        EXPECT_EQ(Resultados().size(), antes + (c.valida ? 1 : 0));
        EXPECT_EQ(Textos(),
                  c.valida ? std::vector<std::string>{} : std::vector<std::string>{invalida});
    }
}

TEST_F(DorvalacionTest, LoteDeArchivosMarcadosEnOrden) {
    // c's path is longer than the list shows: the entry is shortened, the run uses it whole.
    const std::string a = Archivo("a.txt", Traza4), b = Archivo("b.txt", "R 0 4\n"),
                      c = Archivo(std::string(60, 'c') + ".txt", "W 0 4\nW 4 4\n");
    for (const auto& r : {a, b, c}) Abre(r, 5);
    QListWidget* l = m_->Lista()->lstArchivos();
    l->item(0)->setCheckState(Qt::Checked);
    l->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(l->item(2)->text().toStdString(), "... " + c.substr(c.size() - 60));
    Activa(Tipo::Lista);
    // Unticking during the batch does not change it; nor does a breakpoints switch.
    Boton(15)->click();
    EnLaCesion([&] { l->item(2)->setCheckState(Qt::Unchecked); });
    m_->EntradaArchivo(3)->trigger();
    Borra();
    EXPECT_EQ(Resultados(), (std::vector<std::string>{"Resultados de " + a, "Resultados de " + c}));
    EXPECT_EQ(Resultado(1)->NivelesPropios()->Item(0).Cuentas.mNumEscr, 2u);
    EXPECT_TRUE(Textos().empty());
}

// A file that fails does not stop the files after it; a configuration the levels cannot
// simulate is refused once for the whole batch, since every file of it would be refused alike.
TEST_F(DorvalacionTest, UnLoteSigueTrasUnFalloYSeDetieneEnUnRechazo) {
    const std::string malo = Archivo("malo.txt", "R 0 4\nZ 0 4\n"),
                      bueno = Archivo("b.txt", Traza4);
    const std::string ido = Archivo("ido.txt", "R 0 4\n");
    for (const auto& r : {malo, ido, bueno}) Abre(r, 5);
    fs::remove(ido);  // in the list, but gone from the disk
    for (int i = 0; i < 3; ++i) m_->Lista()->lstArchivos()->item(i)->setCheckState(Qt::Checked);
    Activa(Tipo::Lista);
    m_->EntradaArchivo(3)->trigger();
    Borra();
    EXPECT_EQ(Resultados(), std::vector<std::string>{"Resultados de " + bueno});
    ASSERT_EQ(Textos().size(), 2u);  // the invalid line, then the file that cannot be opened
    EXPECT_EQ(Textos()[0].substr(0, 16), "Formato de instr");
    EXPECT_EQ(p_.mensajes.mostrados[1].icono, Icono::Exclamacion);
    EXPECT_TRUE(Hijas(Tipo::Carga).empty());

    p_.mensajes.Limpia();
    m_->Conf()->setBitsPal(12);
    Activa(Tipo::Lista);
    m_->EntradaArchivo(3)->trigger();
    EXPECT_EQ(Textos(), std::vector<std::string>{"El tamaño de palabra no es válido: 12 bits."});
    EXPECT_EQ(Resultados().size(), 1u);
    EXPECT_EQ(m_->Ejecuciones(), 0);
}

// The list keys on the canonical path but shows and runs the name the user chose.
TEST_F(DorvalacionTest, UnaEntradaSeMuestraYSeEjecutaConElNombreElegido) {
    Archivo("a.txt", Traza4);
    const std::string elegido = (dir_ / "." / "a.txt").string();
    Abre(elegido, 5);
    QListWidget* l = m_->Lista()->lstArchivos();
    ASSERT_EQ(l->count(), 1);
    EXPECT_EQ(l->item(0)->text().toStdString(), TextoMostrado(elegido));
    l->item(0)->setCheckState(Qt::Checked);
    Activa(Tipo::Lista);
    m_->EntradaArchivo(3)->trigger();
    EXPECT_EQ(Resultados(), std::vector<std::string>{"Resultados de " + elegido});
}

// A modal window opened inside a run's yield holds the run where it is until it closes.
TEST_F(DorvalacionTest, UnaVentanaModalSuspendeLaEjecucionQueCedio) {
    const std::string a = Archivo("a.txt", Traza4);
    Abre(a);
    Activa(Tipo::Texto);
    int cedidasAlAbrir = -1, cedidasDentro = -1;
    std::size_t resultadosDentro = 99;
    EnLaCesion([&] {
        cedidasAlAbrir = p_.entorno.cedidas;
        QTimer::singleShot(50, [&] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_TRUE(w);
            cedidasDentro = p_.entorno.cedidas;
            resultadosDentro = Resultados().size();
            w->close();
        });
        m_->EntradaAcerca()->trigger();
    });
    m_->EntradaArchivo(3)->trigger();
    EXPECT_EQ(cedidasDentro, cedidasAlAbrir);
    EXPECT_EQ(resultadosDentro, 0u);
    EXPECT_EQ(Resultados(), std::vector<std::string>{"Resultados de " + a});
}

TEST_F(DorvalacionTest, CerrarYEjecutarSegunLaVentanaActiva) {
    const char* aviso = "Debe tener activa una ventana con código activa.";
    const std::string a = Archivo("a.txt", Traza4);
    Abre(a);
    Boton(15)->click();
    Texto()->lstLista()->item(1)->setSelected(true);
    Activa(Tipo::Texto);
    Boton(3)->click();
    ASSERT_EQ(Resultados(), (std::vector<std::string>{a + " Línea:1", "Resultados de " + a}));

    // Results windows, of a breakpoint (captioned with a path) or of a run, refuse the run and
    // are closed by "&Cerrar", one at a time.
    for (std::size_t quedan : {1u, 0u}) {
        p_.mensajes.Limpia();
        Activa(Tipo::Resultados);
        Boton(3)->click();
        EXPECT_EQ(Textos(), std::vector<std::string>{aviso});
        m_->EntradaArchivo(1)->trigger();
        Borra();
        EXPECT_EQ(Resultados().size(), quedan);
    }
    EXPECT_EQ(Hijas(Tipo::Texto).size(), 1u);
    Boton(15)->click();

    // A progress window refuses the run; "&Cerrar" asks its question and keeps it on No.
    p_.mensajes.Limpia();
    Activa(Tipo::Texto);
    int vistas = 0;
    p_.entorno.alCeder = [&] {
        if (++vistas != 2) return;
        ASSERT_EQ(Hijas(Tipo::Carga).size(), 1u);
        Activa(Tipo::Carga);
        Boton(3)->click();
        p_.mensajes.respuestas = {Respuesta::No};
        m_->EntradaArchivo(1)->trigger();
        EXPECT_EQ(Hijas(Tipo::Carga).size(), 1u);
    };
    Boton(3)->click();
    EXPECT_EQ(Textos(), (std::vector<std::string>{aviso, "¿Desea cancelar la dorvalación?"}));
    EXPECT_EQ(Resultados().size(), 1u);  // the run went on to its end
    Borra();
    EXPECT_TRUE(Hijas(Tipo::Carga).empty());
}

TEST_F(DorvalacionTest, UnaEjecucionDentroDeLaCesionDeOtraTerminaAntes) {
    const std::string a = Archivo("a.txt", Traza4), b = Archivo("b.txt", "R 0 4\n");
    Abre(a);
    Abre(b);
    Activa(Tipo::Texto, 0);
    m_->Conf()->setNumNiveles(1);
    EnLaCesion([&] {
        // A configuration edited now reaches only the runs started from now on.
        m_->Conf()->setNumNiveles(2);
        Activa(Tipo::Texto, 1);
        m_->EntradaArchivo(3)->trigger();
        EXPECT_EQ(Resultados(), std::vector<std::string>{"Resultados de " + b});
        EXPECT_EQ(Hijas(Tipo::Carga).size(), 1u);  // the outer run's, still going
        EXPECT_EQ(m_->Ejecuciones(), 1);
    });
    m_->EntradaArchivo(3)->trigger();
    EXPECT_EQ(Resultados(), (std::vector<std::string>{"Resultados de " + b, "Resultados de " + a}));
    EXPECT_EQ(Resultado(0)->NivelesPropios()->Cuenta(), 2);
    EXPECT_EQ(Resultado(1)->NivelesPropios()->Cuenta(), 1);
    EXPECT_EQ(m_->Ejecuciones(), 0);
}

TEST_F(DorvalacionTest, TrazaCerradaDuranteLaEjecucion) {
    // Closed only, or closed and already deleted when the run reads its next line.
    for (bool borrada : {false, true}) {
        SCOPED_TRACE(borrada);
        p_.mensajes.Limpia();
        Abre(Archivo("a.txt", Traza4));
        Activa(Tipo::Texto);
        EnLaCesion([&] {
            QPointer<QMdiSubWindow> t = Hijas(Tipo::Texto).at(0);
            t->close();
            if (borrada) {
                Borra();
                ASSERT_FALSE(t);
            }
        });
        m_->EntradaArchivo(3)->trigger();
        Borra();
        EXPECT_TRUE(Resultados().empty());
        EXPECT_TRUE(Hijas(Tipo::Carga).empty());
        EXPECT_TRUE(Hijas(Tipo::Texto).empty());
        EXPECT_EQ(Textos(), std::vector<std::string>{"Ha descargado el formulario con la traza. "
                                                     "Se anula la dorvalación."});
        EXPECT_EQ(m_->ChildWindowCount(), 0);
    }
}

TEST_F(DorvalacionTest, LaParadaDuranteUnaEjecucion) {
    const std::string a = Archivo("a.txt", Traza4);
    Abre(a);
    // Quit, then keep the progress window: the stop is abandoned and the run completes.
    Activa(Tipo::Texto);
    EnLaCesion([&] {
        p_.mensajes.respuestas = {Respuesta::Si, Respuesta::No};
        EXPECT_FALSE(m_->close());
    });
    m_->EntradaArchivo(3)->trigger();
    EXPECT_EQ(Textos(), (std::vector<std::string>{"¿Desea abandonar el programa?",
                                                  "¿Desea cancelar la dorvalación?"}));
    EXPECT_TRUE(m_->isVisible());
    EXPECT_TRUE(m_->Conf());
    EXPECT_EQ(Resultados(), std::vector<std::string>{"Resultados de " + a});
    EXPECT_EQ(Hijas(Tipo::Texto).size(), 1u);  // nothing else closed either
    EXPECT_TRUE(m_->Lista());

    // Quit and cancel inside a batch: the batch ends, and the stop completes once the run has
    // returned.
    p_.mensajes.Limpia();
    const std::string b = Archivo("b.txt", Traza4), c = Archivo("c.txt", Traza4);
    for (const auto& r : {b, c}) Abre(r, 5);
    for (int i = 0; i < 2; ++i) m_->Lista()->lstArchivos()->item(i)->setCheckState(Qt::Checked);
    Activa(Tipo::Lista);
    EnLaCesion([&] {
        p_.mensajes.respuestas = {Respuesta::Si, Respuesta::Si};
        m_->EntradaArchivo(9)->trigger();
        EXPECT_TRUE(m_->isVisible());  // still inside the run
    });
    m_->EntradaArchivo(3)->trigger();
    EXPECT_EQ(Textos(), (std::vector<std::string>{"¿Desea abandonar el programa?",
                                                  "¿Desea cancelar la dorvalación?"}));
    EXPECT_EQ(Resultados().size(), 1u);  // neither b nor c gave results
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_->isVisible());
    EXPECT_FALSE(m_->Conf());
    EXPECT_EQ(p_.mensajes.mostrados.size(), 2u);  // the stop did not ask again
}

}  // namespace
}  // namespace vl
