// The progress window, offscreen: its design, the question on close standalone and inside a
// subwindow of an MDI area, its handle, and a run cancelled from it inside the run's yield.
#include "core/qt/frmCarga.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>

#include "core/AnfitrionSinVentanas.h"
#include "support/Dobles.h"

namespace vl {
namespace {

using prueba::PlataformaGuion;

// Both tests that close a running window compare the message with this text, so a new wording in
// the window has to be made here as well.
constexpr const char* kPregunta = "¿Desea cancelar la dorvalación?";

// The font checks read what the widgets ask for, not the font the system finds, so they do not
// depend on Liberation Sans being installed.
TEST(frmCarga, LoadsWithItsDesign) {
    frmCarga w;
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Avance de la Dorvalación"));
    EXPECT_EQ(w.size(), QSize(365, 151));
    // A new window counts as running before anyone calls setEnEjecucion.
    EXPECT_TRUE(w.blnEnEjecucion());
    EXPECT_EQ(w.Label1->text(), QString::fromUtf8("Estado de la ejecución de la Dorvalación"));
    EXPECT_EQ(w.lblNombre->text(), "Nombre fichero");
    struct Fuente {
        QWidget* control;
        double puntos;
    } fuentes[] = {{&w, 8.25}, {w.Label1, 12}, {w.lblNombre, 9.75}};
    for (const auto& f : fuentes) {
        EXPECT_EQ(f.control->font().family(), "Liberation Sans");
        EXPECT_DOUBLE_EQ(f.control->font().pointSizeF(), f.puntos);
        EXPECT_TRUE(f.control->font().bold());
    }
    EXPECT_EQ(w.Label1->geometry(), QRect(8, 8, 336, 32));
    EXPECT_EQ(w.lblNombre->geometry(), QRect(3, 40, 341, 16));
    EXPECT_EQ(w.Barra->geometry(), QRect(8, 88, 338, 29));
    EXPECT_EQ(w.Barra->minimum(), 0);
}

// One way of closing the window: the first three fields set it up, and `cierra` and `pregunta` are
// what must follow. `respuesta` matters only while a run is on.
struct Cierre {
    bool enMarco;  // inside a QMdiSubWindow
    bool enEjecucion;
    Respuesta respuesta;
    bool cierra;
    bool pregunta;
};

TEST(frmCarga, CloseWhileRunningAsksAndCancelsOnYes) {
    const Cierre casos[] = {
        {false, true, Respuesta::No, false, true},  {false, true, Respuesta::Si, true, true},
        {false, false, Respuesta::No, true, false}, {true, true, Respuesta::No, false, true},
        {true, true, Respuesta::Si, true, true},    {true, false, Respuesta::No, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.enMarco) + std::to_string(c.enEjecucion) +
                     std::to_string(c.respuesta == Respuesta::Si));
        PlataformaGuion p;
        // Queued even when no question is expected. Those rows hold a No, so a question asked by
        // mistake would show up as a window that stays open as well as in the message count.
        p.mensajes.respuestas.push_back(c.respuesta);
        AnfitrionSinVentanas anfitrion(p.mensajes, p.entorno);
        Cache cache(anfitrion);
        // Declared after `cache` and so destroyed before it: a frame left open by a No takes its
        // window along while the driver still exists.
        QMdiArea area;
        // The frame deletes the window along with itself, so both are held by QPointer, which
        // turns null when its object goes.
        QPointer<frmCarga> w = new frmCarga;
        QPointer<QMdiSubWindow> marco;
        if (c.enMarco) {
            marco = area.addSubWindow(w);
            marco->setAttribute(Qt::WA_DeleteOnClose);
            area.show();
        }
        w->setCache(&cache);
        w->setEnEjecucion(c.enEjecucion);
        w->Muestra();
        // The user's close box: the frame's when there is one.
        const bool cerro = c.enMarco ? marco->close() : w->close();
        EXPECT_EQ(cerro, c.cierra);
        EXPECT_EQ(p.mensajes.mostrados.size(), c.pregunta ? 1u : 0u);
        if (c.pregunta) {
            EXPECT_EQ(p.mensajes.mostrados[0].texto, kPregunta);
            EXPECT_EQ(p.mensajes.mostrados[0].icono, Icono::Pregunta);
            EXPECT_EQ(p.mensajes.mostrados[0].botones, Botones::SiNo);
        }
        EXPECT_EQ(cache.Cancelado(), c.pregunta && c.respuesta == Respuesta::Si);
        if (c.enMarco) {
            // WA_DeleteOnClose only posts the deletion, and no event loop runs here; without this
            // call both pointers would still be set after a successful close.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(marco.isNull(), c.cierra);
            EXPECT_EQ(w.isNull(), c.cierra);
        } else {
            // A standalone window is only hidden by its closing, so the test deletes it. Once
            // closed it must have dropped its driver, while a refused close keeps the link.
            ASSERT_FALSE(w.isNull());
            EXPECT_EQ(w->isVisible(), !c.cierra);
            EXPECT_EQ(w->cache(), c.cierra ? nullptr : &cache);
            delete w;
        }
    }
}

// The handle and the window can go in either order: first the window is deleted under a live
// handle, then a handle is released under a live window.
TEST(frmCarga, HandleSetsTheWindowAndOutlivesIt) {
    PlataformaGuion p;
    AnfitrionSinVentanas anfitrion(p.mensajes, p.entorno);
    Cache cache(anfitrion);
    auto* w = new frmCarga;
    w->setCache(&cache);
    auto asa = AsaCarga(w);
    asa->setTamanoNombre(8);
    asa->setNombre("/tmp/traza.txt");
    asa->setCaption(asa->Caption() + " /tmp/traza.txt");
    asa->setMaximo(10);
    asa->setValor(4);
    EXPECT_EQ(w->lblNombre->font().pointSize(), 8);
    EXPECT_TRUE(w->lblNombre->font().bold());
    EXPECT_EQ(w->lblNombre->text(), "/tmp/traza.txt");
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Avance de la Dorvalación /tmp/traza.txt"));
    EXPECT_EQ(w->Barra->maximum(), 10);
    EXPECT_EQ(w->Barra->value(), 4);
    asa->setValor(12);  // beyond a line count that was too small: the bar stays full
    EXPECT_EQ(w->Barra->value(), 10);
    EXPECT_TRUE(asa->EnEjecucion());

    delete w;  // the window goes (closed inside a yield): the handle now does nothing
    asa->setValor(5);
    asa->setCaption("x");
    asa->Cierra();
    EXPECT_FALSE(asa->EnEjecucion());
    EXPECT_EQ(asa->Caption(), "");

    auto* otra = new frmCarga;
    otra->setCache(&cache);
    AsaCarga(otra).reset();  // the driver lets go: the window no longer reaches it
    EXPECT_EQ(otra->cache(), nullptr);
    delete otra;
}

// A host that puts the progress windows into an MDI area and yields to the real event loop.
class AnfitrionMdi : public AnfitrionCache {
  public:
    explicit AnfitrionMdi(PlataformaGuion& p) : p_(p) { area.show(); }
    // The area owns the frame and the frame owns the window, so the handle returned to the driver
    // does not keep the window alive. `ventana` lets the test see when it goes.
    std::unique_ptr<VentanaCarga> CreaCarga(Cache& cache) override {
        auto* w = new frmCarga;
        w->setCache(&cache);
        area.addSubWindow(w)->setAttribute(Qt::WA_DeleteOnClose);
        ventana = w;
        return AsaCarga(w);
    }
    // The levels are dropped on return; only the caption is kept, so the size of `resultados`
    // tells whether a run got as far as showing results.
    void MuestraResultados(std::unique_ptr<Niveles>, const DatosCache&,
                           const std::string& caption) override {
        resultados.push_back(caption);
    }
    Mensajes& Mensajeria() override { return p_.mensajes; }
    Entorno& Escritorio() override { return *this->entorno; }

    QMdiArea area;
    QPointer<frmCarga> ventana;
    std::vector<std::string> resultados;
    // Must be set before the driver asks for Escritorio(), which dereferences it.
    Entorno* entorno = nullptr;

  private:
    PlataformaGuion& p_;
};

// Turns the scripted yield into a real one, so that a window can be closed and destroyed while the
// run is still on the stack.
class EntornoEventos : public prueba::EntornoGuion {
  public:
    void Cede() override {
        prueba::EntornoGuion::Cede();
        QApplication::processEvents();
        // processEvents leaves deferred deletions pending when no event loop is running, so they
        // are sent explicitly.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// With No the run must go on to its end and show its results; with Yes it must stop and show none.
TEST(frmCarga, ARunIsCancelledFromItsSubwindowInsideTheYield) {
    for (Respuesta r : {Respuesta::No, Respuesta::Si}) {
        PlataformaGuion p;
        p.mensajes.respuestas.push_back(r);
        EntornoEventos entorno;
        AnfitrionMdi anfitrion(p);
        anfitrion.entorno = &entorno;
        entorno.alCeder = [&] {
            // Closes at the second yield only, so the user is asked once. The pace set below must
            // therefore let a four-line run yield at least twice.
            if (entorno.cedidas == 2) anfitrion.area.currentSubWindow()->close();
        };
        Cache cache(anfitrion);
        cache.setRitmo({1, std::chrono::nanoseconds(0)});
        struct Traza : FuenteTraza {
            int ListCount() const override { return 4; }
            // The literal lives for the whole program, so the returned view stays valid after the
            // call.
            std::string_view List(int) override { return "R 1000 4"; }
            bool Selected(int) override { return false; }
            void Cierra() override {}
        };
        cache.setTexto(std::make_shared<Traza>());
        cache.setNombreFichero("/tmp/t.txt");
        const FinDorvalacion fin = cache.Dorvala();
        // The frame's deletion may still be pending when the run returns, and the checks on
        // `ventana` and the area need it carried out.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(fin, r == Respuesta::Si ? FinDorvalacion::Cancelada : FinDorvalacion::Completada);
        // Exactly one question in both cases: the window of a completed run goes away without
        // asking again.
        EXPECT_EQ(p.mensajes.Textos(), std::vector<std::string>{kPregunta});
        EXPECT_EQ(anfitrion.resultados.size(), r == Respuesta::Si ? 0u : 1u);
        // Either way the window is gone once the run returns.
        EXPECT_TRUE(anfitrion.ventana.isNull());
        EXPECT_TRUE(anfitrion.area.subWindowList().isEmpty());
    }
}

}  // namespace
}  // namespace vl
