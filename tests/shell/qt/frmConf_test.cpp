/*
 * Drives the cache configuration dialog as a user would, with mouse and key events, and compares
 * what comes out: the record, the message boxes and the texts in the boxes. A test fills conf,
 * Abre builds and shows a dialog over it, Haz plays a list of steps, Pulsa clicks a button of the
 * dialog, and conf is then compared whole with a copy that holds the expected change. conf must be
 * filled before Abre. Widgets looked up earlier are gone after the next Abre, since it replaces
 * the dialog. The scripted platform gathers messages and file requests over the whole test, so
 * loops that count them empty them first.
 */
#include "shell/qt/frmConf.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "compare/qt/frmCampos.h"
#include "core/Configuracion.h"
#include "platform/Entorno.h"
#include "platform/qt/Twips.h"
#include "shell/qt/ComboConf.h"
#include "support/Dobles.h"

namespace vl {
namespace {

using prueba::MensajeMostrado;

const std::string kBus = "El tamaño de la palabra no puede ser mayor que el ancho del bus.";
const std::string kBloque =
    "El Número de SubBloques elegido es demasiado grande para el número de palabras "
    "seleccionado.";
const std::string kConflicto =
    "Al cambiar el valor de tamaño de la palabra se ha producido un conflicto con el tamaño de "
    "los subbloques. Revise el tamaño de los subbloques.";
// The expected boxes are whole records, text with icon and buttons, so the rule tests compare
// lists of them with Mostrados(); the number and the order of the messages count too.
const MensajeMostrado kAvisoBus{kBus, Icono::Informacion, Botones::Aceptar};
const MensajeMostrado kAvisoBloque{kBloque, Icono::Exclamacion, Botones::Aceptar};
const MensajeMostrado kAvisoConflicto{kConflicto, Icono::Informacion, Botones::Aceptar};

// The frame of each cache (configuration index) and of each level's write options.
const char* const kMarcoCache[] = {"MDatos0", "Ins", "MDatos1", "MDatos2"};
// Indexed by level, not by cache: the instruction frame is left out, so index 1 is MDatos1 here,
// while in kMarcoCache that frame has index 2.
const char* const kMarcoNivel[] = {"MDatos0", "MDatos1", "MDatos2"};

// One thing a user does in the dialog.
struct Paso {
    // Elige and Teclea read texto; the other kinds use control alone, and the empty default lets a
    // step such as {Paso::Marca, "Nivel0"} leave the text out.
    enum Tipo { Elige, Marca, Sale, Vacia, Teclea, Baja } tipo;  // Baja: the Down arrow key
    std::string control;
    std::string texto = {};
};

// Fixture that owns the scripted platform, the record and one dialog at a time. The lookups find
// controls by object name or by the text on screen; the step methods act on them through Qt's
// event test functions.
class FrmConf : public ::testing::Test {
  public:
    // Installs the stop for endless messages before any dialog exists, so it covers the opening of
    // a dialog as well as the steps.
    void SetUp() override {
        // A rule that kept complaining would never end: stop the run instead of hanging.
        plataforma.mensajes.alMostrar = [this](const MensajeMostrado& m) {
            // The rule cases expect two messages at most, so 30 leaves ample room for a correct
            // run.
            if (plataforma.mensajes.mostrados.size() > 30) {
                std::cerr << "message repeated without end: " << m.texto << "\n";
                // A failed assertion would only leave this callback, and the rule would go on
                // asking. Ending the process breaks the loop, and the repeated text has already
                // gone to cerr.
                std::abort();
            }
        };
    }

    // The new dialog is constructed before the old one is destroyed, as the assignment replaces
    // the pointer afterwards. The record is not touched here: a second Abre in a test opens on
    // whatever the last button left in conf.
    void Abre() {
        dlg = std::make_unique<frmConf>(conf);
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        // The rules for leaving a box hang on focus changes, and Qt gives keyboard focus inside
        // the active window, hence the wait. A failure returns from Abre alone; the calling test
        // carries on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }

    template <class W = QWidget>
    W* Control(const std::string& nombre) const {
        // The name has to belong to a child of class W, at any depth. A miss is recorded as a
        // failure here, with the name, and yields null.
        W* w = dlg->findChild<W*>(QString::fromStdString(nombre));
        if (!w) ADD_FAILURE() << "no control " << nombre;
        return w;
    }
    ComboConf* Caja(const std::string& nombre) const { return Control<ComboConf>(nombre); }

    // The control of a class inside a frame that shows the given text.
    template <class W>
    W* Dentro(const std::string& marco, const std::string& texto) const {
        // Captions such as "LRU" or "Nº de Vías" occur in several cache frames, so the search
        // starts at one frame. findChildren goes down through nested frames too, and the first
        // exact match is returned.
        for (W* w : Control<QGroupBox>(marco)->findChildren<W*>()) {
            // A QGroupBox has title() and no text(), so the choice must be made at compile time;
            // with a plain if, neither kind of widget would compile.
            if constexpr (std::is_same_v<W, QGroupBox>) {
                if (w->title() == QString::fromStdString(texto)) return w;
            } else if (w->text() == QString::fromStdString(texto)) {
                return w;
            }
        }
        ADD_FAILURE() << "no \"" << texto << "\" in " << marco;
        return nullptr;
    }
    // Searches the whole dialog and returns the first label with exactly this text. That suits
    // captions that occur once, like those of the buses; captions repeated per cache need Dentro.
    QLabel* Etiqueta(const std::string& texto) const {
        for (QLabel* l : dlg->findChildren<QLabel*>())
            if (l->text() == QString::fromStdString(texto)) return l;
        ADD_FAILURE() << "no label " << texto;
        return nullptr;
    }

    QTabWidget* Pestanas() const { return Control<QTabWidget>("Conf"); }

    // Brings the tab that holds w to the front, as a user clicking its heading does.
    void VeA(QWidget* w) {
        QTabWidget* pestanas = Pestanas();
        // Climbs from the control through its parents until one of them is a page of the tab
        // widget. A control outside the pages changes nothing, and a null pointer ends the loop at
        // once.
        for (QWidget* p = w; p; p = p->parentWidget()) {
            const int i = pestanas->indexOf(p);
            if (i < 0) continue;
            // No click when the page is already in front, so a box keeps the focus between two
            // steps on the same page. When the page does change, the click takes the focus away
            // and the leave rule of the old box may run. A disabled tab does not react to it, so
            // the levels must allow the page.
            if (pestanas->currentIndex() != i) {
                QTabBar* barra = pestanas->tabBar();
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
            }
            return;
        }
    }

    // Plays one step on a control whose page is first brought to the front. The box steps give the
    // focus to the box and, but for Sale, end without moving it on, so that a later step or button
    // decides when it is left.
    void Haz(const Paso& p) {
        switch (p.tipo) {
            case Paso::Elige: {  // picked from the open list with the keyboard
                ComboConf* c = Caja(p.control);
                VeA(c);
                const int i = c->findText(QString::fromStdString(p.texto));
                // Returns from this step only; the remaining steps of a list are still played.
                ASSERT_GE(i, 0) << p.texto;
                c->setFocus(Qt::MouseFocusReason);
                c->showPopup();
                // Moves just the highlight of the open list. The Return that follows makes the
                // choice, as a user's would, so picking the entry already shown also counts as a
                // choice; the case of the 4-bit bus with the word already shown depends on it.
                c->view()->setCurrentIndex(c->model()->index(i, 0));
                QTest::keyClick(c->view(), Qt::Key_Return);
                break;
            }
            case Paso::Marca: {
                auto* r = Control<QAbstractButton>(p.control);
                VeA(r);
                QTest::mouseClick(r, Qt::LeftButton);
                break;
            }
            case Paso::Sale: {  // into the box, then Tab to the next control
                ComboConf* c = Caja(p.control);
                VeA(c);
                c->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(c, Qt::Key_Tab);
                break;
            }
            case Paso::Vacia: {  // Home, then Delete until the text is gone
                ComboConf* c = Caja(p.control);
                VeA(c);
                c->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(c, Qt::Key_Home);
                // The length is read once, before the first Delete: "32" takes two key presses and
                // an empty box none. Delete is the key to use, as Backspace leaves the value boxes
                // as they are.
                for (int n = c->Texto().size(); n > 0; --n) QTest::keyClick(c, Qt::Key_Delete);
                break;
            }
            case Paso::Teclea: {
                ComboConf* c = Caja(p.control);
                VeA(c);
                c->setFocus(Qt::MouseFocusReason);
                // The characters go in at the cursor and replace nothing by themselves, so tests
                // that care about the whole text play Vacia first.
                QTest::keyClicks(c, QString::fromStdString(p.texto));
                break;
            }
            case Paso::Baja: {
                ComboConf* c = Caja(p.control);
                VeA(c);
                c->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(c, Qt::Key_Down);
                break;
            }
        }
    }
    // Single braces at the call make one Paso, double braces a list, so Haz({Paso::Marca, "x"})
    // and Haz({{...}, {...}}) choose different overloads.
    void Haz(const std::vector<Paso>& pasos) {
        for (const Paso& p : pasos) Haz(p);
    }
    // If the button is on another page, the tab is changed first, and that already takes the focus
    // from the box being edited, before the button is clicked.
    void Pulsa(const std::string& boton) {
        auto* b = Control<QToolButton>(boton);
        VeA(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The text the box holds now, which may differ from the record until a button applies it.
    std::string Texto(const std::string& caja) const { return Caja(caja)->Texto().toStdString(); }
    const std::vector<MensajeMostrado>& Mostrados() const { return plataforma.mensajes.mostrados; }

    // The order of these three members matters: they are built downwards and destroyed upwards, so
    // the dialog goes first, while the record it writes to and the services it calls still exist.
    prueba::PlataformaGuion plataforma;
    Configuracion conf;
    std::unique_ptr<frmConf> dlg;
};

// Tells whether the control itself is enabled, ignoring frames and pages above it. isEnabled()
// would also be false for a box inside a disabled frame or tab, and so could not show which rule
// switched it off.
bool Propio(const QWidget* w) { return w->isEnabledTo(w->parentWidget()); }

TEST_F(FrmConf, DefaultsRoundTripUnchangedAndOpenCentredOnTabZero) {
    Abre();
    EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("Configuración de las memorias caché"));
    EXPECT_EQ(Pestanas()->currentIndex(), 0);
    // The centre is worked out in twips and turned into pixels at the end; halving in pixels could
    // round to a neighbouring position.
    const int izq = (plataforma.entorno.anchoTwips - PixelesATwips(dlg->width())) / 2;
    EXPECT_EQ(dlg->pos().x(), TwipsAPixeles(izq));
    // Checked with an assertion because back() on an empty list is undefined. The last pointer
    // call has to be "normal", or the dialog would be left under the hourglass.
    ASSERT_FALSE(plataforma.entorno.punteros.empty());
    EXPECT_EQ(plataforma.entorno.punteros.back(), "normal");
    // The texts shown are the record's, not the layout's ("16" Kbytes).
    EXPECT_EQ(Texto("Tamano0"), "8");
    EXPECT_EQ(Texto("AnchoP1"), "32");

    Pulsa("Aceptar0");
    EXPECT_EQ(conf, Configuracion{});
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(Mostrados().empty());
}

// Every option of every cache and level, loaded from the record and written back on "&Aceptar",
// with nothing else changed. The option arrays do not follow the order on screen (L2 lists LRU,
// FIFO, Aleatorio downwards; L2 and L3 write options start at their higher index).
TEST_F(FrmConf, EveryOptionIsLoadedAndAppliedToItsOwnCacheOrLevel) {
    using Get = std::uint8_t (Configuracion::*)(int) const;
    using Set = void (Configuracion::*)(int, std::uint8_t);
    // Pointers to the getter and setter let five different settings share one loop, with i as a
    // cache index or a level index according to the list in marcos.
    struct Grupo {
        const char* campo;
        std::vector<std::string> marcos;
        std::vector<std::string> opciones;
        Get lee;
        Set pon;
    };
    const std::vector<std::string> caches(std::begin(kMarcoCache), std::end(kMarcoCache));
    const std::vector<std::string> niveles(std::begin(kMarcoNivel), std::end(kMarcoNivel));
    const Grupo grupos[] = {
        {"ModoU",
         caches,
         {"Mapeado Directo", "Asociativa por Vías", "Totalmente Asociativa"},
         &Configuracion::ModoU,
         &Configuracion::setModoU},
        {"Algoritmo",
         caches,
         {"LRU", "FIFO", "Aleatorio"},
         &Configuracion::Algoritmo,
         &Configuracion::setAlgoritmo},
        {"TipoU",
         niveles,
         {"CopyBack", "WriteThrough"},
         &Configuracion::TipoU,
         &Configuracion::setTipoU},
        {"UbicacionE",
         niveles,
         {"Write Allocate", "No Write Allocate"},
         &Configuracion::UbicacionE,
         &Configuracion::setUbicacionE},
        {"TipoPreb",
         caches,
         {"Siempre", "Fallo"},
         &Configuracion::TipoPreb,
         &Configuracion::setTipoPreb},
    };
    // Opens one dialog per option: 4 x 3 for the placement, 4 x 3 for the replacement, 3 x 2 for
    // each of the two write settings and 4 x 2 for the prefetch, 44 in all.
    for (const Grupo& g : grupos) {
        for (int i = 0; i < static_cast<int>(g.marcos.size()); ++i) {
            const int n = static_cast<int>(g.opciones.size());
            for (int p = 0; p < n; ++p) {
                SCOPED_TRACE(std::string(g.campo) + "(" + std::to_string(i) + ") " + g.opciones[p]);
                plataforma.mensajes.Limpia();
                conf = Configuracion{};
                conf.setNumNiveles(3);
                conf.setTipoC(1);
                for (int k = 0; k < 4; ++k) conf.setModoU(k, 1);  // replacement frames usable
                // Starts from another option, so that the click has something to change: with
                // three options, p = 2 starts from 0; with two, p = 1 starts from 0.
                const int antes = (p + 1) % n;
                (conf.*g.pon)(i, static_cast<std::uint8_t>(antes));
                // A copy that differs from the loaded record in this one setting. Comparing the
                // whole record with it also catches a value written to a neighbouring cache or
                // level.
                Configuracion esperado = conf;
                (esperado.*g.pon)(i, static_cast<std::uint8_t>(p));
                Abre();
                EXPECT_TRUE(Dentro<QRadioButton>(g.marcos[i], g.opciones[antes])->isChecked());
                // The option is found by its caption inside the frame and clicked by its object
                // name, so the test does not assume that array indexes follow the places on
                // screen.
                Haz({Paso::Marca,
                     Dentro<QRadioButton>(g.marcos[i], g.opciones[p])->objectName().toStdString()});
                Pulsa("Aceptar1");
                EXPECT_EQ((conf.*g.lee)(i), p);
                EXPECT_EQ(conf, esperado);
                EXPECT_TRUE(Mostrados().empty());
            }
        }
    }
}

TEST_F(FrmConf, EveryBoxIsAppliedToItsOwnCacheOrBus) {
    struct Caso {
        std::string caja, texto;
        // Makes the one expected change on a copy of the loaded record.
        std::function<void(Configuracion&)> esperado;
    };
    std::vector<Caso> casos = {
        {"BitsPalabra", "16", [](Configuracion& c) { c.setBitsPal(16); }},
    };
    // The index is captured by value, because the functions run after the loop that built them has
    // ended.
    for (int b = 0; b < 3; ++b)
        casos.push_back(
            {"AnchoP" + std::to_string(b), "64", [b](Configuracion& c) { c.setAncho(b, 64); }});
    // Five boxes for each of four caches, with the word and the three buses, make 24 cases, the
    // number of boxes the dialog holds. The values are picked to break no rule: a 64-bit bus is
    // wider than the 32-bit default word, and for cache 0 a 2-byte sub-block fits in a block of
    // one 4-byte word.
    for (int k = 0; k < 4; ++k) {
        const std::string s = std::to_string(k);
        casos.push_back({"Tamano" + s, "512", [k](Configuracion& c) { c.setTam(k, 512); }});
        casos.push_back({"Palabras" + s, "8", [k](Configuracion& c) { c.setNumPal(k, 8); }});
        casos.push_back({"Vias" + s, "8", [k](Configuracion& c) { c.setNumVias(k, 8); }});
        casos.push_back({"SubBloques" + s, "2", [k](Configuracion& c) { c.setTamSub(k, 2); }});
        casos.push_back({"ProfPre" + s, "4", [k](Configuracion& c) { c.setProfPreb(k, 4); }});
    }
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caja);
        conf = Configuracion{};
        conf.setNumNiveles(3);
        conf.setTipoC(1);
        for (int k = 0; k < 4; ++k) conf.setModoU(k, 1);  // ways boxes usable
        Configuracion esperado = conf;
        caso.esperado(esperado);
        // The choices are made with three levels and a split first level already in the record, so
        // every page and frame can be reached by a click.
        Abre();
        Haz({Paso::Elige, caso.caja, caso.texto});
        Pulsa("Aceptar0");
        EXPECT_EQ(conf, esperado);
        EXPECT_TRUE(Mostrados().empty());
    }
}

TEST_F(FrmConf, LoadedCodesOutsideTheListsAreShownAndWrittenBackAsTheirOption) {
    struct Caso {
        const char* nombre;
        // carga puts the odd code into the record; escrito then makes, on a copy, what the dialog
        // is expected to write back.
        std::function<void(Configuracion&)> carga, escrito;
        std::function<bool(const FrmConf&)> muestra;
    };
    // A code beyond the options is taken as the last one: levels 0 and 4 both become 3, placement
    // 5 becomes 2, write mode 3 becomes 1. A size is different: 1024 is text in a box, so it is
    // shown and written back as it is, and its escrito changes nothing.
    const Caso casos[] = {
        {"NumNiveles 0", [](Configuracion& c) { c.setNumNiveles(0); },
         [](Configuracion& c) { c.setNumNiveles(3); },
         [](const FrmConf& t) { return t.Control<QRadioButton>("Nivel2")->isChecked(); }},
        {"NumNiveles 4", [](Configuracion& c) { c.setNumNiveles(4); },
         [](Configuracion& c) { c.setNumNiveles(3); },
         [](const FrmConf& t) { return t.Pestanas()->isTabEnabled(3); }},
        {"TipoC 2", [](Configuracion& c) { c.setTipoC(2); },
         [](Configuracion& c) { c.setTipoC(1); },
         [](const FrmConf& t) { return t.Control<QRadioButton>("TipoCache1")->isChecked(); }},
        {"ModoU 5", [](Configuracion& c) { c.setModoU(2, 5); },
         [](Configuracion& c) { c.setModoU(2, 2); },
         [](const FrmConf& t) {
             return t.Dentro<QRadioButton>("MDatos1", "Totalmente Asociativa")->isChecked();
         }},
        {"Algoritmo 7", [](Configuracion& c) { c.setAlgoritmo(3, 7); },
         [](Configuracion& c) { c.setAlgoritmo(3, 2); },
         [](const FrmConf& t) {
             return t.Dentro<QRadioButton>("MDatos2", "Aleatorio")->isChecked();
         }},
        {"TipoU 3", [](Configuracion& c) { c.setTipoU(1, 3); },
         [](Configuracion& c) { c.setTipoU(1, 1); },
         [](const FrmConf& t) {
             return t.Dentro<QRadioButton>("MDatos1", "WriteThrough")->isChecked();
         }},
        {"UbicacionE 9", [](Configuracion& c) { c.setUbicacionE(2, 9); },
         [](Configuracion& c) { c.setUbicacionE(2, 1); },
         [](const FrmConf& t) {
             return t.Dentro<QRadioButton>("MDatos2", "No Write Allocate")->isChecked();
         }},
        {"TipoPreb 9", [](Configuracion& c) { c.setTipoPreb(1, 9); },
         [](Configuracion& c) { c.setTipoPreb(1, 1); },
         [](const FrmConf& t) { return t.Control<QRadioButton>("PrebFallo1")->isChecked(); }},
        {"Tam 1024", [](Configuracion& c) { c.setTam(0, 1024); }, [](Configuracion&) {},
         [](const FrmConf& t) { return t.Texto("Tamano0") == "1024"; }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        conf = Configuracion{};
        caso.carga(conf);
        // Copied after the odd code was loaded, so the comparison at the end also shows that no
        // other field moved.
        Configuracion esperado = conf;
        caso.escrito(esperado);
        Abre();
        EXPECT_TRUE(caso.muestra(*this));
        Pulsa("Aceptar0");
        EXPECT_EQ(conf, esperado);
    }
}

TEST_F(FrmConf, LevelRuleEnablesTheBusesAndTabsOfTheLevelsInUse) {
    struct Caso {
        int cargados;       // NumNiveles loaded
        const char* marca;  // level option clicked afterwards, or none
        // Levels expected in use at the end, be it from the record or from the click.
        int niveles;
    };
    // The first three cases test the rule as the dialog opens, the others after a click, both
    // upwards and downwards. The option Nivel0 stands for one level, Nivel1 for two and Nivel2 for
    // three.
    const Caso casos[] = {{1, nullptr, 1},  {2, nullptr, 2},  {3, nullptr, 3}, {3, "Nivel0", 1},
                          {1, "Nivel1", 2}, {1, "Nivel2", 3}, {3, "Nivel1", 2}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.cargados) + (caso.marca ? caso.marca : ""));
        conf = Configuracion{};
        conf.setNumNiveles(static_cast<std::uint8_t>(caso.cargados));
        Abre();
        if (caso.marca) Haz({Paso::Marca, caso.marca});
        const int n = caso.niveles;
        EXPECT_TRUE(Propio(Caja("AnchoP0")));
        // The bus L1-L2 needs a second level and the bus L2-L3 a third; the label of a bus must
        // follow its box. Their own state is asked for, not that of the page.
        EXPECT_EQ(Propio(Caja("AnchoP1")), n >= 2);
        EXPECT_EQ(Propio(Etiqueta("Ancho del Bus entre L1 y L2")), n >= 2);
        EXPECT_EQ(Propio(Caja("AnchoP2")), n == 3);
        EXPECT_EQ(Propio(Etiqueta("Ancho del Bus entre L2 y L3")), n == 3);
        EXPECT_TRUE(Pestanas()->isTabEnabled(0));
        EXPECT_TRUE(Pestanas()->isTabEnabled(1));
        // Tabs 0 and 1 stay usable with any number of levels; tab 2 needs two levels and tab 3
        // three.
        EXPECT_EQ(Pestanas()->isTabEnabled(2), n >= 2);
        EXPECT_EQ(Pestanas()->isTabEnabled(3), n == 3);
        EXPECT_TRUE(Mostrados().empty());  // every bus carries the default word
    }
}

TEST_F(FrmConf, DisabledControlsLookGreyedAndEnabledOnesKeepTheirDesignColours) {
    Abre();  // one level of one unified, direct-mapped cache
    const QColor negro(0, 0, 0), marino(0, 0, 128), turquesa(0, 64, 64);
    struct Caso {
        const char* nombre;
        QWidget* w;
        QColor diseno;
    } casos[] = {
        {"bus L1-L2", Etiqueta("Ancho del Bus entre L1 y L2"), negro},
        {"bus L2-L3", Etiqueta("Ancho del Bus entre L2 y L3"), negro},
        {"ways", Dentro<QLabel>("MDatos0", "Nº de Vías"), negro},
        {"replacement", Dentro<QGroupBox>("MDatos0", "Sustitución"), turquesa},
        {"replacement option", Dentro<QRadioButton>("MDatos0", "FIFO"), negro},
        {"instruction cache", Control<QGroupBox>("Ins"), marino},
        {"its placement", Dentro<QGroupBox>("Ins", "Ubicación de Datos"), turquesa},
        {"its placement option", Dentro<QRadioButton>("Ins", "Mapeado Directo"), negro},
        {"its size", Dentro<QLabel>("Ins", "Tamaño (Kbytes)"), negro},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(c.w);
        // Here the effective state is the right one, as a control in a disabled frame has to look
        // grey too.
        EXPECT_FALSE(c.w->isEnabled());
        // The palette the application gives this class of widget, before any colour of the dialog;
        // its disabled colours are what the control is expected to keep.
        const QPalette estilo = QApplication::palette(c.w);
        for (auto papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            // Guards the next check: if the style's grey were the design colour itself, the
            // comparison would prove nothing.
            ASSERT_NE(estilo.color(QPalette::Disabled, papel), c.diseno);
            EXPECT_EQ(c.w->palette().color(QPalette::Disabled, papel),
                      estilo.color(QPalette::Disabled, papel));
            // The design colours must survive in the enabled groups of the palette, so that the
            // control shows them as soon as a rule enables it.
            EXPECT_EQ(c.w->palette().color(QPalette::Active, papel), c.diseno);
            EXPECT_EQ(c.w->palette().color(QPalette::Inactive, papel), c.diseno);
        }
    }

    // The captions of the disabled level tabs are drawn greyed, those of the others in blue.
    QTabBar* barra = Pestanas()->tabBar();
    // The tab bar is painted into an image, because the colour reported for a tab does not prove
    // what is drawn.
    QImage imagen(barra->size(), QImage::Format_RGB32);
    barra->render(&imagen);
    const QColor gris = barra->palette().color(QPalette::Disabled, barra->foregroundRole());
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        // With one level loaded, tabs 0 and 1 are in use.
        const bool habilitada = t < 2;
        EXPECT_EQ(barra->isTabEnabled(t), habilitada);
        EXPECT_EQ(barra->tabTextColor(t), habilitada ? QColor(0, 0, 255) : gris);
        int azules = 0;
        // Cut to the image, so that a tab reaching past the edge of the bar asks for no pixel
        // outside it.
        const QRect r = barra->tabRect(t) & imagen.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor p = imagen.pixelColor(x, y);
                // Counts a pixel as blue when its blue exceeds both red and green by more than 80.
                // Pure (0,0,255) counts, and so does a softened edge such as (100,100,255); a grey
                // has three equal parts and never does.
                azules += p.blue() > p.red() + 80 && p.blue() > p.green() + 80;
            }
        EXPECT_EQ(azules > 0, habilitada) << azules;
    }
}

TEST_F(FrmConf, EveryBoxShowsEachOfItsValuesInFullAtItsDesignedPlace) {
    // Three levels and a split first level enable all the pages, which VeA needs to show each box
    // in turn.
    conf.setNumNiveles(3);
    conf.setTipoC(1);
    Abre();
    // What the prefetch depth's record holds can be typed: any three digits.
    QStringList tecleados;
    for (int n = 0; n < 1000; ++n) tecleados << QString::number(n);
    const auto cajas = dlg->findChildren<ComboConf*>();
    // The word and three buses, then size, words, ways, sub-blocks and prefetch depth for each of
    // four caches: 24. A box added to the dialog has to be counted here.
    ASSERT_EQ(cajas.size(), 4 + 5 * 4);
    for (ComboConf* c : cajas) {
        SCOPED_TRACE(c->objectName().toStdString());
        VeA(c);
        QLineEdit* campo = c->lineEdit();
        // The room the text field draws its text in: 2 pixels each side, one for the cursor.
        const QMargins m = campo->textMargins();
        // A field 40 pixels wide without margins leaves 40 - 4 - 1 = 35 for the text.
        const int libre = campo->width() - m.left() - m.right() - 2 * 2 - 1;
        EXPECT_TRUE(c->rect().contains(campo->geometry()));
        QStringList valores;
        for (int i = 0; i < c->count(); ++i) valores << c->itemText(i);
        if (c->objectName().startsWith("ProfPre")) valores << tecleados;
        for (const QString& v : valores)
            EXPECT_LE(campo->fontMetrics().horizontalAdvance(v), libre) << v.toStdString();
        // Its designed top left, and clear of every control beside it.
        const std::string nombre = c->objectName().toStdString();
        // Only siblings are compared, since geometry() is relative to the parent and the
        // rectangles share no origin otherwise.
        for (QWidget* w : c->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Asks whether the sibling would show with its parent, so that controls hidden on
            // purpose may overlap the box.
            if (w != c && w->isVisibleTo(c->parentWidget())) {
                EXPECT_FALSE(w->geometry().intersects(c->geometry()))
                    << w->objectName().toStdString();
            }
        }
        EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry()));
    }
    // The designed places are in twips, relative to the frame that holds the box, and are
    // converted just as the layout's unit requires.
    const int x = twips::Px(2160), y = twips::Px(360);
    EXPECT_EQ(Caja("Tamano0")->pos(), QPoint(x, y));
    EXPECT_EQ(Caja("ProfPre2")->pos(), QPoint(x, twips::Px(240)));
    EXPECT_EQ(Caja("SubBloques1")->pos(), QPoint(twips::Px(9240), twips::Px(1680)));
}

// One frame serves as the unified cache and as the data half of a split level, so its title
// changes with the choice, while the instruction frame is switched on and off.
TEST_F(FrmConf, FirstLevelRuleEnablesTheInstructionCacheOfASplitLevel) {
    struct Caso {
        int tipoC;
        const char* marca;
        bool separada;
    };
    const Caso casos[] = {
        {0, nullptr, false}, {1, nullptr, true}, {0, "TipoCache1", true}, {1, "TipoCache0", false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.tipoC) + (caso.marca ? caso.marca : ""));
        conf = Configuracion{};
        conf.setTipoC(static_cast<std::uint8_t>(caso.tipoC));
        Abre();
        if (caso.marca) Haz({Paso::Marca, caso.marca});
        EXPECT_EQ(Propio(Control<QGroupBox>("Ins")), caso.separada);
        EXPECT_EQ(Control<QGroupBox>("MDatos0")->title(),
                  QString::fromUtf8(caso.separada ? "Caché de Datos" : "Caché Unificada"));
    }
}

TEST_F(FrmConf, PlacementRuleEnablesWaysAndReplacementOfItsOwnCache) {
    const char* const modos[] = {"Mapeado Directo", "Asociativa por Vías", "Totalmente Asociativa"};
    for (int k = 0; k < 4; ++k) {
        for (int p = 0; p < 3; ++p) {
            for (bool cargado : {true, false}) {
                SCOPED_TRACE("k " + std::to_string(k) + " " + modos[p] +
                             (cargado ? " loaded" : " clicked"));
                conf = Configuracion{};
                conf.setNumNiveles(3);
                conf.setTipoC(1);
                for (int j = 0; j < 4; ++j) conf.setModoU(j, 1);
                // For the clicked run the cache starts on the next placement, 2 going round to 0,
                // so the click really changes it; the loaded run starts on p and clicks nothing.
                conf.setModoU(k, static_cast<std::uint8_t>(cargado ? p : (p + 1) % 3));
                Abre();
                const std::string marco = kMarcoCache[k];
                if (!cargado)
                    Haz({Paso::Marca,
                         Dentro<QRadioButton>(marco, modos[p])->objectName().toStdString()});
                // In a direct-mapped cache a block has a single possible place, so there is
                // nothing to replace. The number of ways is a choice in a set-associative cache
                // alone, hence the stricter test below.
                EXPECT_EQ(Propio(Dentro<QGroupBox>(marco, "Sustitución")), p != 0);
                EXPECT_EQ(Propio(Dentro<QLabel>(marco, "Nº de Vías")), p == 1);
                EXPECT_EQ(Propio(Caja("Vias" + std::to_string(k))), p == 1);
                // The other caches keep their own set-associative state.
                for (int j = 0; j < 4; ++j) {
                    // The other three were loaded as set associative, so their ways boxes must
                    // still be enabled; a rule applied to the wrong index would show here.
                    if (j != k) {
                        EXPECT_TRUE(Propio(Caja("Vias" + std::to_string(j)))) << j;
                    }
                }
            }
        }
    }
}

// What the user does, what is said, and what the boxes show afterwards.
struct CasoRegla {
    // Shared by the two tests of rules: carga prepares the record before the dialog opens,
    // mensajes is the complete list expected in order, with an empty one meaning silence, and
    // textos names just the boxes worth checking.
    const char* nombre;
    std::function<void(Configuracion&)> carga;
    std::vector<Paso> pasos;
    std::vector<MensajeMostrado> mensajes;
    std::vector<std::pair<std::string, std::string>> textos;
};

// Two rules are at work. A bus may not be narrower than the word, and a sub-block, in bytes, must
// be smaller than its block, which is words x bits / 8. With one 32-bit word the block has 4
// bytes, so a sub-block of 2 passes and one of 4 is refused.
TEST_F(FrmConf, ValueChecksRefuseWhatCannotWorkWithTheirMessages) {
    auto nada = [](Configuracion&) {};
    // A refused bus takes the entry equal to the word, 16 becoming 32, or stays as chosen when the
    // list has none, as with a word of 200. A refused word falls to 8 bits; the block then has 1
    // byte, so a sub-block of 1 no longer fits and a second message follows.
    const CasoRegla casos[] = {
        {"a bus equal to the word passes",
         nada,
         {{Paso::Elige, "AnchoP0", "32"}},
         {},
         {{"AnchoP0", "32"}}},
        {"a narrower bus becomes the word size",
         nada,
         {{Paso::Elige, "AnchoP0", "16"}},
         {kAvisoBus},
         {{"AnchoP0", "32"}}},
        {"a word with no equal bus entry leaves the bus as chosen",
         [](Configuracion& c) { c.setBitsPal(200); },
         {{Paso::Elige, "AnchoP0", "128"}},
         {kAvisoBus},
         {{"AnchoP0", "128"}}},
        {"an emptied word fails the bus check",
         nada,
         {{Paso::Vacia, "BitsPalabra", ""}, {Paso::Elige, "AnchoP0", "64"}},
         {kAvisoBus},
         {{"AnchoP0", "64"}, {"BitsPalabra", ""}}},
        {"a word equal to the bus passes",
         [](Configuracion& c) { c.setAncho(0, 64); },
         {{Paso::Elige, "BitsPalabra", "64"}},
         {},
         {{"BitsPalabra", "64"}}},
        {"a word wider than a bus falls to 8 bits, whose run mends the sub-block",
         [](Configuracion& c) { c.setTamSub(0, 1); },
         {{Paso::Elige, "BitsPalabra", "64"}},
         {kAvisoBus, kAvisoConflicto},
         {{"BitsPalabra", "8"}, {"SubBloques0", "0"}}},
        {"with one level only the processor bus counts for the word",
         [](Configuracion& c) {
             // The 64-bit word is accepted at one level, though the bus L1-L2 still holds 32.
             // Choosing two levels brings that bus into use, which gives the one message and
             // raises it to 64. The bus L2-L3 is never in use and stays at 32.
             c.setAncho(0, 64);
             c.setBitsPal(64);
         },
         {{Paso::Elige, "BitsPalabra", "64"}, {Paso::Marca, "Nivel1"}, {Paso::Marca, "Nivel0"}},
         {kAvisoBus},
         {{"BitsPalabra", "64"}, {"AnchoP1", "64"}, {"AnchoP2", "32"}}},
        {"three levels over two narrow buses say it once and mend both",
         [](Configuracion& c) {
             // Both buses are narrower than the 32-bit word and both are raised to 32, but the
             // user is told once, not once per bus.
             c.setAncho(1, 16);
             c.setAncho(2, 16);
         },
         {{Paso::Marca, "Nivel2"}},
         {kAvisoBus},
         {{"AnchoP1", "32"}, {"AnchoP2", "32"}}},
        {"a bus shown but not chosen is set by the level rule to the equal entry",
         [](Configuracion& c) {
             // The 8-bit bus was loaded and never chosen, so nothing checks it until two levels
             // put it to use; it then goes to 16, the size of the word.
             c.setAncho(1, 8);
             c.setBitsPal(16);
         },
         {{Paso::Marca, "Nivel1"}},
         {kAvisoBus},
         {{"AnchoP1", "16"}}},
        {"a word change mends the sub-block of an unused L2 silently",
         [](Configuracion& c) { c.setTamSub(2, 4); },
         {{Paso::Elige, "BitsPalabra", "16"}},
         {},
         {{"SubBloques2", "0"}}},
        {"with two levels the same change says so",
         [](Configuracion& c) {
             // The same change as in the case above, but L2 is now in use, so the mended sub-block
             // is reported.
             c.setNumNiveles(2);
             c.setTamSub(2, 4);
         },
         {{Paso::Elige, "BitsPalabra", "16"}},
         {kAvisoConflicto},
         {{"SubBloques2", "0"}}},
        {"the instruction cache is measured by its own words",
         [](Configuracion& c) {
             // Four words of 16 bits make a block of 8 bytes, which still holds a sub-block of 4
             // in the instruction cache. The sub-block of cache 3 does not fit and goes to 0,
             // silently because only one level is in use.
             c.setTamSub(1, 4);
             c.setNumPal(1, 4);
             c.setTamSub(3, 4);
         },
         {{Paso::Elige, "BitsPalabra", "16"}},
         {},
         {{"SubBloques1", "4"}, {"SubBloques3", "0"}}},
        {"a unified first level mends the instruction sub-block silently",
         [](Configuracion& c) {
             // Two words of 32 bits are 8 bytes, but of 16 bits only 4, and a sub-block of 4 must
             // be smaller than that. It goes to 0 without a word, as a unified level does not use
             // this cache.
             c.setTamSub(1, 4);
             c.setNumPal(1, 2);
         },
         {{Paso::Elige, "BitsPalabra", "16"}},
         {},
         {{"SubBloques1", "0"}}},
        {"a split first level reports it",
         [](Configuracion& c) {
             // The same numbers with the instruction cache in use, so the message appears.
             c.setTipoC(1);
             c.setTamSub(1, 4);
             c.setNumPal(1, 2);
         },
         {{Paso::Elige, "BitsPalabra", "16"}},
         {kAvisoConflicto},
         {{"SubBloques1", "0"}}},
        {"a sub-block equal to its block is refused",
         nada,
         {{Paso::Elige, "SubBloques0", "4"}},
         {kAvisoBloque},
         {{"SubBloques0", "0"}}},
        {"the arrow key chooses the next entry, which is checked",
         [](Configuracion& c) { c.setTamSub(0, 2); },
         {{Paso::Baja, "SubBloques0"}},
         {kAvisoBloque},
         {{"SubBloques0", "0"}}},
        {"a sub-block smaller than its block passes",
         nada,
         {{Paso::Elige, "SubBloques0", "2"}},
         {},
         {{"SubBloques0", "2"}}},
        {"fewer words per block refuse the sub-block",
         [](Configuracion& c) {
             // Two 32-bit words hold the 4-byte sub-block; one word is 4 bytes and does not. The
             // refusal clears the sub-block and keeps the words the user chose.
             c.setNumPal(2, 2);
             c.setTamSub(2, 4);
             // L2 has to be in use for its tab to be open to the click that leads to this box.
             c.setNumNiveles(2);
         },
         {{Paso::Elige, "Palabras2", "1"}},
         {kAvisoBloque},
         {{"Palabras2", "1"}, {"SubBloques2", "0"}}},
        {"leaving 8 bytes against one word of 64 bits gives 4",
         [](Configuracion& c) {
             // One 64-bit word is a block of 8 bytes, so 4 fits. With a 32-bit word, in the next
             // case, 4 is the block itself and the result is 0. Unlike a choice from the list,
             // leaving the box corrects it without a message.
             c.setBitsPal(64);
             c.setAncho(0, 64);
             c.setTamSub(0, 8);
         },
         {{Paso::Sale, "SubBloques0", ""}},
         {},
         {{"SubBloques0", "4"}}},
        {"leaving 8 bytes against one word of 32 bits gives none, 4 being the block",
         [](Configuracion& c) { c.setTamSub(0, 8); },
         {{Paso::Sale, "SubBloques0", ""}},
         {},
         {{"SubBloques0", "0"}}},
        {"leaving an emptied box gives 4",
         [](Configuracion& c) { c.setNumPal(0, 2); },
         {{Paso::Vacia, "SubBloques0", ""}, {Paso::Sale, "SubBloques0", ""}},
         {},
         {{"SubBloques0", "4"}}},
        {"leaving any other text keeps it",
         [](Configuracion& c) {
             // With two words per block the same 8 is kept: in these cases the leave rule acts on
             // an emptied box and on an 8 set against a single word.
             c.setNumPal(0, 2);
             c.setTamSub(0, 8);
         },
         {{Paso::Sale, "SubBloques0", ""}},
         {},
         {{"SubBloques0", "8"}}},
    };
    for (const CasoRegla& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The messages gather over the whole test, so without this a case would also be compared
        // with those of the cases before it.
        plataforma.mensajes.Limpia();
        conf = Configuracion{};
        caso.carga(conf);
        Abre();
        Haz(caso.pasos);
        EXPECT_EQ(Mostrados(), caso.mensajes);
        for (const auto& [caja, texto] : caso.textos) EXPECT_EQ(Texto(caja), texto) << caja;
    }
}

// Values a file may hold but the lists never offer: shown as they are with no message; the
// first choice then says at most one thing and comes back.
TEST_F(FrmConf, OutOfRangeValuesLoadSilentlyAndTheFirstChoiceEnds) {
    // A word of 0 bits, or no words, makes a block of 0 bytes, and not even a sub-block of 0 is
    // smaller than that. Setting the box to 0 would break the rule again, so these cases require
    // one message and then an end.
    const CasoRegla casos[] = {
        {"word of 0 bits, sub-block chosen",
         [](Configuracion& c) { c.setBitsPal(0); },
         {{Paso::Elige, "SubBloques0", "0"}},
         {kAvisoBloque},
         {{"SubBloques0", "0"}}},
        {"word of 0 bits, words per block chosen",
         [](Configuracion& c) { c.setBitsPal(0); },
         {{Paso::Elige, "Palabras0", "2"}},
         {kAvisoBloque},
         {{"SubBloques0", "0"}}},
        {"no words per block, sub-block chosen",
         [](Configuracion& c) { c.setNumPal(0, 0); },
         {{Paso::Elige, "SubBloques0", "0"}},
         {kAvisoBloque},
         {}},
        {"bus of 4 bits, the word already shown chosen",
         [](Configuracion& c) {
             // No word in the outcome fits a 4-bit bus: 8 is the value a refused word falls to,
             // and it is wider too. It stays at 8 after a single message.
             c.setAncho(0, 4);
             c.setBitsPal(8);
         },
         {{Paso::Elige, "BitsPalabra", "8"}},
         {kAvisoBus},
         {{"BitsPalabra", "8"}}},
        {"bus of 4 bits, a wider word chosen",
         [](Configuracion& c) { c.setAncho(0, 4); },
         {{Paso::Elige, "BitsPalabra", "16"}},
         {kAvisoBus},
         {{"BitsPalabra", "8"}, {"AnchoP0", "4"}}},
        {"buses of 4 bits, two levels chosen",
         [](Configuracion& c) {
             // The processor bus keeps its default; the narrow one is L1-L2, which two levels
             // bring into use and which then takes the 8 bits of the word.
             c.setAncho(1, 4);
             c.setBitsPal(8);
         },
         {{Paso::Marca, "Nivel1"}},
         {kAvisoBus},
         {{"AnchoP1", "8"}}},
        {"word of 200 bits, three levels chosen",
         [](Configuracion& c) { c.setBitsPal(200); },
         {{Paso::Marca, "Nivel2"}},
         {kAvisoBus},
         {{"AnchoP1", "32"}, {"AnchoP2", "32"}}},
        {"word of 0 bits, an 8-byte sub-block left",
         [](Configuracion& c) {
             // Neither 8 nor 4 is smaller than a block of 0 bytes, so leaving the box ends at 0,
             // with no message.
             c.setBitsPal(0);
             c.setTamSub(0, 8);
         },
         {{Paso::Sale, "SubBloques0", ""}},
         {},
         {{"SubBloques0", "0"}}},
    };
    for (const CasoRegla& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        plataforma.mensajes.Limpia();
        conf = Configuracion{};
        caso.carga(conf);
        // Taken before the dialog opens, to show that neither loading nor applying alters odd
        // values the user did not touch.
        const Configuracion cargada = conf;
        Abre();
        EXPECT_TRUE(Mostrados().empty());
        Pulsa("Aceptar0");  // shown unchanged: written back unchanged
        EXPECT_EQ(conf, cargada);

        // Opens again on the same record, still as loaded, because the first dialog has closed and
        // a step needs one that shows.
        Abre();
        Haz(caso.pasos);
        EXPECT_EQ(Mostrados(), caso.mensajes);
        for (const auto& [caja, texto] : caso.textos) EXPECT_EQ(Texto(caja), texto) << caja;
        Pulsa("Aceptar0");
        // The dialog must still close after the rule has spoken; odd values may not trap the user
        // in it.
        EXPECT_FALSE(dlg->isVisible());
    }
}

TEST_F(FrmConf, TypingChangesOnlyThePrefetchDepth) {
    // Set associative, so that the box for the ways is enabled and its silence comes from refusing
    // the keys.
    conf.setModoU(0, 1);
    Abre();
    const char* const cajas[] = {"BitsPalabra", "AnchoP0", "Tamano0",
                                 "Palabras0",   "Vias0",   "SubBloques0"};
    for (const char* nombre : cajas) {
        SCOPED_TRACE(nombre);
        ComboConf* c = Caja(nombre);
        const std::string antes = Texto(nombre);
        const int entradas = c->count();
        // A digit, a letter and a comma, as a filter for non-numbers alone would let the digit
        // through.
        Haz({Paso::Teclea, nombre, "4x,"});
        for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(c, k);
        EXPECT_EQ(Texto(nombre), antes);
        // An editable QComboBox by default adds the typed text to its list on Enter, so the
        // entries are counted as well as the text compared.
        EXPECT_EQ(c->count(), entradas);
    }
    // Enter and Escape reached no button of the dialog either.
    EXPECT_TRUE(dlg->isVisible());
    // Sent to the button itself this time: Return must not press it, nor Escape close the dialog.
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape})
        QTest::keyClick(Control<QWidget>("Aceptar0"), k);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(Mostrados().empty());

    Haz({{Paso::Vacia, "ProfPre0", ""}, {Paso::Teclea, "ProfPre0", "3"}});
    QTest::keyClick(Caja("ProfPre0"), Qt::Key_Return);
    EXPECT_EQ(Texto("ProfPre0"), "3");
    // The typed 3 is kept as text, and Enter adds no sixth entry to the list.
    EXPECT_EQ(Caja("ProfPre0")->count(), 5);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(FrmConf, TypedPrefetchDepthsAreReadAsNumbersOrLeftAlone) {
    struct Caso {
        const char* tecleado;
        int guardado;
    };
    // The comma is the decimal sign, and halves go to the even neighbour: 2,5 gives 2 and 3,5
    // gives 4. Spaces around the number are ignored. 300 does not fit the record's single byte,
    // and it, a text, an empty box, a point and a negative number all leave the stored 1.
    const Caso casos[] = {{"7", 7},   {"2,5", 2}, {"3,5", 4}, {" 3 ", 3}, {"300", 1},
                          {"abc", 1}, {"2.5", 1}, {"", 1},    {"-1", 1}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        conf = Configuracion{};
        conf.setProfPreb(2, 1);
        Configuracion esperado = conf;
        esperado.setProfPreb(2, static_cast<std::uint8_t>(caso.guardado));
        // Two levels open the page where the box and its button are; the expected record gets the
        // same value so that it differs in the depth alone.
        conf.setNumNiveles(2);
        esperado.setNumNiveles(2);
        Abre();
        Haz({{Paso::Vacia, "ProfPre2", ""}, {Paso::Teclea, "ProfPre2", caso.tecleado}});
        Pulsa("Aceptar2");
        EXPECT_EQ(conf, esperado);
        EXPECT_TRUE(Mostrados().empty());
    }
}

// Disabled tabs and frames hide nothing from "&Aceptar": what their controls show is written.
TEST_F(FrmConf, ControlsOfCachesNotInUseAreAppliedAsShown) {
    struct Caso {
        const char* nombre;
        std::vector<Paso> pasos;
        std::function<void(Configuracion&)> esperado;
    };
    // The edits come first and the switch last, because a page or frame can no longer be reached
    // by clicks once it is disabled.
    const Caso casos[] = {
        {"one level after editing L2 and L3",
         {{Paso::Elige, "Tamano2", "512"},
          {Paso::Elige, "Tamano3", "64"},
          {Paso::Elige, "Palabras3", "4"},
          {Paso::Marca, "Nivel0"}},
         [](Configuracion& c) {
             c.setNumNiveles(1);
             c.setTam(2, 512);
             c.setTam(3, 64);
             c.setNumPal(3, 4);
         }},
        {"a unified first level after editing the instruction cache",
         {{Paso::Elige, "Tamano1", "32"},
          {Paso::Elige, "SubBloques1", "2"},
          {Paso::Marca, "TipoCache0"}},
         [](Configuracion& c) {
             c.setTipoC(0);
             c.setTam(1, 32);
             c.setTamSub(1, 2);
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        conf = Configuracion{};
        conf.setNumNiveles(3);
        conf.setTipoC(1);
        Configuracion esperado = conf;
        caso.esperado(esperado);
        Abre();
        Haz(caso.pasos);
        Pulsa("Aceptar0");
        EXPECT_EQ(conf, esperado);
    }
}

TEST_F(FrmConf, ApplyingAfterLeavingAnEmptiedSubBlockWritesWhatTheLeaveRuleSet) {
    // 0 a click on "&Aceptar", else the access key of "&Aceptar" or "&Guardar" (the save dialog
    // is then cancelled).
    for (Qt::Key tecla : {Qt::Key(0), Qt::Key_A, Qt::Key_G}) {
        SCOPED_TRACE(tecla == 0 ? "click" : tecla == Qt::Key_A ? "Alt+A" : "Alt+G");
        conf = Configuracion{};
        // With two 32-bit words the block has 8 bytes, so the 4 that the leave rule puts in an
        // emptied box fits and can be told from the 0 of a refused one.
        conf.setNumPal(0, 2);
        Abre();
        Haz({Paso::Vacia, "SubBloques0", ""});
        // Either way the button takes the focus from the box before the values are applied.
        if (tecla != 0) {
            QTest::keyClick(Caja("SubBloques0"), tecla, Qt::AltModifier);
            // The dialog need not close within the key call, so events are run in steps of 20 ms,
            // for one second at most, stopping as soon as it is hidden.
            for (int n = 0; n < 50 && dlg->isVisible(); ++n) QTest::qWait(20);
        } else {
            Pulsa("Aceptar1");
        }
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(conf.TamSub(0), 4);
    }
}

TEST_F(FrmConf, CancelAndTheCloseBoxWriteNothing) {
    // The trailing underscore keeps this name apart from the method Caja, which the test calls
    // below and which a local Caja would hide.
    enum { Clic, Tecla, Caja_ };
    for (int modo : {Clic, Tecla, Caja_}) {
        SCOPED_TRACE(modo == Clic ? "Cancelar" : modo == Tecla ? "Alt+C" : "close box");
        conf = Configuracion{};
        conf.setNumPal(0, 2);
        const Configuracion antes = conf;
        Abre();
        // The emptied sub-block comes last, so that its box holds the focus when the dialog is
        // closed. Had its leave rule run, a number would stand in it, and the check of the empty
        // text would fail.
        Haz({{Paso::Marca, "Nivel2"},
             {Paso::Marca, "TipoCache1"},
             {Paso::Elige, "Tamano0", "512"},
             {Paso::Elige, "BitsPalabra", "16"},
             {Paso::Vacia, "ProfPre0", ""},
             {Paso::Teclea, "ProfPre0", "3"},
             {Paso::Vacia, "SubBloques0", ""}});
        if (modo == Caja_) {
            dlg->close();
        } else if (modo == Tecla) {
            QTest::keyClick(Caja("SubBloques0"), Qt::Key_C, Qt::AltModifier);
            for (int n = 0; n < 50 && dlg->isVisible(); ++n) QTest::qWait(20);
        } else {
            Pulsa("Cancelar1");
        }
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        EXPECT_EQ(conf, antes);
        // The emptied box was left by no rule on the way out.
        EXPECT_EQ(Texto("SubBloques0"), "");
    }
    // The next opening shows the old values again.
    Abre();
    EXPECT_EQ(Texto("Tamano0"), "8");
    EXPECT_TRUE(Control<QRadioButton>("Nivel0")->isChecked());
}

TEST_F(FrmConf, SaveAppliesThenWritesTheChosenFileAndConfirmsOnlyASave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string bueno = QDir(dir.path()).filePath("uno.cfg").toStdString();
    // The folders in this path do not exist, so the file cannot be created and the save fails.
    const std::string malo = QDir(dir.path()).filePath("no/hay/tal.cfg").toStdString();
    struct Caso {
        const char* nombre;
        std::string fichero;  // "" = the file dialog is cancelled
        bool escrito;
        std::vector<std::string> mensajes;
    };
    const Caso casos[] = {
        {"cancelled", "", false, {}},
        {"saved", bueno, true, {"Configuración Guardada"}},
        {"failed", malo, false, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        plataforma.mensajes.Limpia();
        // The requests are cleared with the messages, as exactly one per case is expected further
        // down.
        plataforma.dialogos.peticionesGuardar.clear();
        plataforma.dialogos.respuestasGuardar = {caso.fichero};
        conf = Configuracion{};
        Abre();
        Haz({Paso::Elige, "Tamano0", "512"});
        Pulsa("Guardar0");
        EXPECT_EQ(conf.Tam(0), 512);  // applied before the file is chosen
        EXPECT_FALSE(dlg->isVisible());
        ASSERT_EQ(plataforma.dialogos.peticionesGuardar.size(), 1u);
        EXPECT_EQ(plataforma.dialogos.peticionesGuardar[0].filtro,
                  "Archivos de configuracion (*.cfg)|*.cfg|Todos los archivos (*.*)|*.*");
        if (caso.escrito) {
            // Read back by a fresh record, so the file is shown to hold the values just applied
            // and not only to exist.
            Configuracion leida;
            leida.CargaConfiguracion(caso.fichero);
            EXPECT_EQ(leida, conf);
            EXPECT_EQ(Mostrados().back().icono, Icono::Informacion);
        }
        // The text of the error is not fixed by this test: one message must appear, and it may not
        // be the confirmation. The empty list of this case is not compared.
        if (std::string(caso.nombre) == "failed") {
            ASSERT_EQ(Mostrados().size(), 1u);  // the error report, and no confirmation
            EXPECT_NE(Mostrados()[0].texto, "Configuración Guardada");
        } else {
            EXPECT_EQ(plataforma.mensajes.Textos(), caso.mensajes);
        }
    }
}

// Ctrl+PageDown, pressed on whatever control holds the focus, goes through the tabs in use in
// turn and round to the first, skipping the tabs of levels not in use; Ctrl+PageUp comes back
// the same way. The focus stays on a control that shows, and no box takes the keys for its own
// next entry: the record comes back unchanged and nothing is said. The choice of statistics
// does the same over its three levels.
TEST_F(FrmConf, CtrlPageKeysWalkTheTabsInUseFromAnyControl) {
    const struct Caso {
        const char* nombre;
        int niveles;        // levels loaded into the configuration dialog; 0: the statistics
        const char* desde;  // the control that holds the focus at first
        Qt::KeyboardModifiers mod;
        std::vector<int> pestanas;  // the tabs in use, in order
    } casos[] = {
        {"three levels, from a box", 3, "BitsPalabra", Qt::ControlModifier, {0, 1, 2, 3}},
        {"two levels, keypad keys, from a button",
         2,
         "Guardar0",
         Qt::ControlModifier | Qt::KeypadModifier,
         {0, 1, 2}},
        {"one level, from an option", 1, "Nivel0", Qt::ControlModifier, {0, 1}},
        {"statistics, from an option", 0, "optJuntas", Qt::ControlModifier, {0, 1, 2}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        plataforma.mensajes.Limpia();
        conf = Configuracion{};
        // The 0 that marks the statistics is not a number of levels, so the record gets at least
        // 1; that case never opens the configuration dialog.
        conf.setNumNiveles(static_cast<std::uint8_t>(std::max(caso.niveles, 1)));
        const Configuracion antes = conf;
        std::unique_ptr<frmCampos> campos;
        // Both dialogs are reached through these two pointers, so the walk below is the same for
        // either; dlg or campos keeps the ownership.
        QDialog* ventana = nullptr;
        QTabWidget* pestanas = nullptr;
        if (caso.niveles > 0) {
            Abre();
            ventana = dlg.get();
            pestanas = Pestanas();
        } else {
            campos = std::make_unique<frmCampos>(std::vector<std::string>{});
            campos->show();
            QApplication::setActiveWindow(campos.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(campos.get()));
            ventana = campos.get();
            pestanas = campos->SSTab1();
        }
        auto* desde = ventana->findChild<QWidget*>(caso.desde);
        ASSERT_NE(desde, nullptr);
        desde->setFocus(Qt::TabFocusReason);

        // Presses the key once per tab in use, on whatever holds the focus at that moment, and
        // returns the tabs that came to the front. The focus is read again after each press,
        // because the page that held it may be hidden.
        const auto recorre = [&](Qt::Key tecla) {
            std::vector<int> vistas;
            for (std::size_t i = 0; i < caso.pestanas.size(); ++i) {
                QWidget* foco = QApplication::focusWidget();
                // Returns the short list, so the comparison fails instead of a key being sent to
                // nothing.
                if (!foco) return vistas;
                QTest::keyClick(foco, tecla, caso.mod);
                vistas.push_back(pestanas->currentIndex());
                foco = QApplication::focusWidget();
                EXPECT_TRUE(foco && ventana->isAncestorOf(foco) && foco->isVisible())
                    << pestanas->currentIndex();
            }
            return vistas;
        };
        // From tab 0 the way forward through {0, 1, 2, 3} is {1, 2, 3, 0}. That ends on tab 0
        // again, so the way back is the list reversed, {3, 2, 1, 0}.
        std::vector<int> adelante(caso.pestanas.begin() + 1, caso.pestanas.end());
        adelante.push_back(caso.pestanas.front());
        EXPECT_EQ(recorre(Qt::Key_PageDown), adelante);
        EXPECT_EQ(recorre(Qt::Key_PageUp),
                  std::vector<int>(caso.pestanas.rbegin(), caso.pestanas.rend()));

        // The statistics dialog has no record to compare and is destroyed with campos as this
        // round ends.
        if (campos) continue;
        Pulsa("Aceptar0");
        EXPECT_EQ(conf, antes);
        EXPECT_TRUE(Mostrados().empty());
    }
}

// A page left by Ctrl+PageDown is left as by a click on the next tab: the emptied sub-block box
// runs its leave rule (4 bytes against a block of two words) and the focus goes to the same
// control of the page shown.
TEST_F(FrmConf, CtrlPageDownLeavesAPageAsAClickOnTheNextTabDoes) {
    // The control focused after each way of leaving, first by click and then by key; the two names
    // are compared at the end, so no particular control is demanded.
    std::vector<std::string> focos;
    for (const bool porTecla : {false, true}) {
        SCOPED_TRACE(porTecla ? "Ctrl+PageDown" : "click");
        conf = Configuracion{};
        conf.setNumNiveles(2);
        conf.setNumPal(0, 2);
        Abre();
        Haz({Paso::Vacia, "SubBloques0", ""});
        // The box is on tab 1, so the next tab is 2, which two levels enable. Emptying leaves the
        // focus in the box, and its rule has not run yet.
        ASSERT_EQ(Pestanas()->currentIndex(), 1);
        if (porTecla) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        } else {
            QTabBar* barra = Pestanas()->tabBar();
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(2).center());
        }
        EXPECT_EQ(Pestanas()->currentIndex(), 2);
        EXPECT_EQ(Texto("SubBloques0"), "4");
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        focos.push_back(foco->objectName().toStdString());
    }
    EXPECT_EQ(focos[0], focos[1]);
}

// Tab and Shift+Tab into the group of levels stop on the chosen number, as on the desktop, so a
// Space typed there keeps it; the group is one stop of the tab order.
TEST_F(FrmConf, TabIntoTheLevelsStopsOnTheChosenOne) {
    conf = Configuracion{};
    conf.setNumNiveles(3);
    const Configuracion antes = conf;
    Abre();
    QRadioButton* elegida = Control<QRadioButton>("Nivel2");
    ASSERT_TRUE(elegida->isChecked());
    // The control before the group in the tab order, and the one after it.
    const auto vecino = [&](bool siguiente) {
        QWidget* w = elegida;
        do {
            w = siguiente ? w->nextInFocusChain() : w->previousInFocusChain();
        } while (w->parentWidget() == elegida->parentWidget() || !w->isVisible() ||
                 !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    QWidget* antesDelGrupo = vecino(false);
    QWidget* trasElGrupo = vecino(true);
    // Placed directly, so that the Tab that follows is the first one tested.
    antesDelGrupo->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), elegida);
    // Space chooses the option that has the focus. Had Tab stopped on Nivel0, this would have
    // turned three levels into one, which the record compared at the end would show too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(elegida->isChecked());
    // A single Tab leaves the group: the other two options are no stops of their own.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), trasElGrupo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), elegida);
    Pulsa("Aceptar0");
    EXPECT_EQ(conf, antes);
}

}  // namespace
}  // namespace vl
