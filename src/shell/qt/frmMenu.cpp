#include "shell/qt/frmMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/ArchivoTexto.h"
#include "platform/Dialogos.h"
#include "platform/Entorno.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"
#include "platform/Servicios.h"
#include "shell/LineasTraza.h"
#include "shell/qt/AnfitrionMenu.h"
#include "shell/qt/Iconos.h"
#include "shell/qt/Ventanas.h"
#include "shell/qt/frmAcerca.h"
#include "shell/qt/frmLista.h"
#include "shell/qt/frmTexto.h"

namespace vl {

namespace {

const char* const FiltroTrazas =
    "Archivos de texto (*.txt)|*.txt|Archivos de traza DIN|*.din|Todos los archivos (*.*)|*.*";

Mensajes& Msg() { return *Plataforma().mensajes; }

// How a command reports what it throws: the generic report ("<number> <description>"), or the
// configuration commands' own form ("<description> <number>").
enum class Informe { Generico, Inverso };

template <class F>
void ConInforme(Informe informe, const F& f) {
    try {
        f();
    } catch (const Error& e) {
        if (informe == Informe::Inverso)
            Msg().MuestraErrorInverso(e);
        else
            Msg().MuestraError(e);
    } catch (const std::bad_alloc&) {
        Msg().MuestraError(Error(err::MemoriaInsuficiente));
    }
}

// A control that can take the focus from the keyboard now, itself or through the control it
// hands its focus to (a tab control whose strip is hidden cannot).
bool Enfocable(const QWidget* w) {
    for (; w; w = w->focusProxy())
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) return false;
    return true;
}

// The first control of a child window in its tab order that can take the focus, or null.
QWidget* PrimerControl(QWidget* hija) {
    for (QWidget* w = hija->nextInFocusChain(); w && w != hija; w = w->nextInFocusChain())
        if (hija->isAncestorOf(w) && Enfocable(w)) return w;
    return nullptr;
}

// Whether a control the user sees inside `raiz` answers to `tecla` as its access key: a button,
// a label that hands the focus to its buddy, a group box, or a tab.
bool TieneTeclaDeAcceso(const QWidget* raiz, const QKeySequence& tecla) {
    const auto es = [&](const QString& texto) { return QKeySequence::mnemonic(texto) == tecla; };
    for (const QWidget* w : raiz->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled()) continue;
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
            if (es(b->text())) return true;
        } else if (auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->buddy() && es(l->text())) return true;
        } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
            if (es(g->title())) return true;
        } else if (auto* t = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i) && t->isTabEnabled(i) && es(t->tabText(i))) return true;
        }
    }
    return false;
}

// A change between normal, maximised and minimised, not only of activation.
bool CambiaDeTamano(Qt::WindowStates antes, Qt::WindowStates ahora) {
    return (antes ^ ahora) & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
}

// Kept on a child: placed in the cascade already; the control that held its focus when its state
// began to change.
const char* const Colocada = "vlColocada";
const char* const FocoAlCambiar = "vlFocoAlCambiar";

// The work area hides a child while it maximises or restores it, and the hide hands the focus on
// to the next control of the child: the control that held it takes it back, unless it is hidden
// now (the child was minimised) or the focus went to another window meanwhile.
void DevuelveFoco(QMdiSubWindow* sub) {
    const auto foco = sub->property(FocoAlCambiar).value<QPointer<QWidget>>();
    sub->setProperty(FocoAlCambiar, QVariant());
    const QWidget* ahora = QApplication::focusWidget();
    if (!foco || !foco->isVisible() || !foco->isEnabled() || foco == ahora) return;
    if (ahora && ahora != sub && !sub->isAncestorOf(ahora)) return;
    foco->setFocus(Qt::OtherFocusReason);
}

}  // namespace

frmMenu::frmMenu(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Vireluma 1.0");
    setObjectName("frmMenu");
    area_ = new QMdiArea(this);
    area_->setBackground(QColor(128, 128, 128));
    // A child that lies beyond the visible area can be scrolled to; after a close the window
    // that was active before it becomes active again.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(area_);
    // Whatever child becomes active, by its show, a click, the window list or a close, is
    // worked from the keyboard at once.
    connect(area_, &QMdiArea::subWindowActivated, this, &frmMenu::EnfocaHija);
    CreaMenus();
    CreaToolbar();
    // Room for the list, a trace window and a results window side by side, within the screen.
    QSize inicial(1240, 800);
    if (const QScreen* pantalla = screen())
        inicial = inicial.boundedTo(pantalla->availableGeometry().size() * 0.95);
    resize(inicial);
    anfitrion_ = CreaAnfitrion(*this);

    // Start: the configuration with its defaults, the trace-file list, no trace window.
    conf_ = std::make_unique<Configuracion>();
    ListaOCrea();
    cuentaTrazas_ = 0;
}

frmMenu::~frmMenu() {
    // Children go before the host they may still reach.
    area_->closeAllSubWindows();
    // A child may refuse to close. Whatever the area still lists is deleted outright, so that no
    // child outlives this body and reaches for members already destroyed.
    for (QMdiSubWindow* s : area_->subWindowList()) delete s;
}

// ---- menus and toolbar ------------------------------------------------------------------------

void frmMenu::CreaMenus() {
    // One entry of a menu: its caption ("-" for a separator) and its command.
    struct Entrada {
        const char* texto;
        std::function<void()> comando;
    };
    auto entradas = [this](QMenu* m, Informe informe, std::initializer_list<Entrada> lista,
                           auto& destino) {
        std::size_t i = 0;
        for (const Entrada& e : lista) {
            QAction* a;
            if (std::string_view(e.texto) == "-") {
                a = m->addSeparator();
            } else {
                a = m->addAction(QString::fromUtf8(e.texto));
                connect(a, &QAction::triggered, this,
                        [informe, c = e.comando] { ConInforme(informe, c); });
            }
            destino[i++] = a;
        }
    };
    QMenu* archivo = menuBar()->addMenu("&Archivos");
    archivo->setObjectName("mnuArchivo");
    entradas(archivo, Informe::Generico,
             {{"&Abrir", [this] { Abre(false); }},
              {"&Cerrar", [this] { Cerrar(); }},
              {"-", {}},
              {"&Ejecutar Dorvalación", [this] { Ejecuta(); }},
              {"-", {}},
              {"A&ñadir archivo", [this] { Abre(true); }},
              {"&Quitar archivo(s)", [this] { Quitar(); }},
              {"&Limpiar lista", [this] { Limpiar(); }},
              {"-", {}},
              {"&Salir", [this] { close(); }}},
             mnuArchivo_);

    QMenu* conf = menuBar()->addMenu("&Configuración");
    conf->setObjectName("mnuConf");
    entradas(conf, Informe::Inverso,
             {{"&Editar Configuración", [this] { EditaConf(); }},
              {"&Cargar Configuración", [this] { CargaConf(); }},
              {"&Salvar Configuración", [this] { SalvaConf(); }},
              {"-", {}},
              {"&Activar Puntos de Corte", [this] { CambiaCortes(); }},
              {"&Limpiar los Puntos de Corte", [this] { LimpiaCortes(); }}},
             mnuConf_);

    // The five syntaxes are one exclusive choice shared by the menu and the toolbar, so the
    // marked entry and the pressed button can never disagree.
    QMenu* traza = menuBar()->addMenu("&Trazas");
    traza->setObjectName("mnuTRaza");
    grupoTrazas_ = new QActionGroup(this);
    grupoTrazas_->setExclusive(true);
    const char* textos[] = {"&X-DIN", "&Din", "&ETCH", "&Visual Caché", "&Pixie de 32 bits"};
    const char* ayudas[] = {"Formato X-DIN", "Formato DIN", "Formato ETCH",
                            "Formato de Visual Cache", "Formato Pixie de 32 bits"};
    for (std::size_t i = 0; i < 5; ++i) {
        QAction* a = traza->addAction(QString::fromUtf8(textos[i]));
        a->setCheckable(true);
        a->setToolTip(ayudas[i]);
        grupoTrazas_->addAction(a);
        mnuTRaza_[i] = a;
    }
    mnuTRaza_[0]->setChecked(true);
    // ETCH and Pixie are laid out unavailable: a run cannot read them.
    mnuTRaza_[2]->setEnabled(false);
    mnuTRaza_[4]->setEnabled(false);

    QMenu* herr = menuBar()->addMenu("&Herramientas");
    herr->setObjectName("mnuHerramientas");
    entradas(herr, Informe::Generico,
             {{"&Comparativas", [this] { AbreComparativas(this); }},
              {"&Traductor", [this] { AbreTraductor(this); }}},
             mnuHerramientas_);

    mnuVentanas_ = menuBar()->addMenu("&Ventanas");
    mnuVentanas_->setObjectName("mnuVentanas");
    connect(mnuVentanas_, &QMenu::aboutToShow, this, &frmMenu::RellenaVentanas);

    mnuAcerca_ = menuBar()->addAction("Acerca &de...");
    mnuAcerca_->setObjectName("mnuAcerca");
    connect(mnuAcerca_, &QAction::triggered, this, [this] {
        frmAcerca acerca(this);
        acerca.exec();
    });
}

void frmMenu::CreaToolbar() {
    toolbar_ = addToolBar("Toolbar1");
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(32, 32));
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A button runs its menu entry, so the command and the way it reports an error are the
    // entry's own.
    auto boton = [this](int index, const char* ayuda, Imagen img, QAction* entrada,
                        bool comprobable = false) {
        QAction* a = toolbar_->addAction(Icono(img), QString::fromUtf8(ayuda));
        a->setToolTip(QString::fromUtf8(ayuda));
        a->setCheckable(comprobable);
        connect(a, &QAction::triggered, entrada, &QAction::trigger);
        botones_[static_cast<std::size_t>(index)] = a;
    };
    auto hueco = [this](int index) {
        auto* w = new QWidget(toolbar_);
        w->setFixedWidth(8);
        botones_[static_cast<std::size_t>(index)] = toolbar_->addWidget(w);
    };
    auto separador = [this](int index) {
        botones_[static_cast<std::size_t>(index)] = toolbar_->addSeparator();
    };
    boton(1, "Abrir Archivo", Imagen::Carpetas, mnuArchivo_[0]);
    hueco(2);
    boton(3, "Ejecutar dorvalación", Imagen::Chip, mnuArchivo_[3]);
    hueco(4);
    boton(5, "Editar Configuración", Imagen::Compas, mnuConf_[0]);
    hueco(6);
    boton(7, "Traductor de Formatos de Traza", Imagen::Flechas, mnuHerramientas_[1]);
    separador(8);
    // Buttons 9 to 13 are the syntax entries themselves.
    const Imagen imagenes[] = {Imagen::Xdin, Imagen::Din, Imagen::Xdin, Imagen::VisualCache,
                               Imagen::Xdin};
    for (int i = 0; i < 5; ++i) {
        QAction* a = mnuTRaza_[static_cast<std::size_t>(i)];
        if (i != 2 && i != 4) {
            a->setIcon(Icono(imagenes[i]));
        } else {
            // No picture: a blank button, not the entry's text.
            QPixmap vacio(32, 32);
            vacio.fill(Qt::transparent);
            a->setIcon(QIcon(vacio));
        }
        a->setIconVisibleInMenu(false);
        toolbar_->addAction(a);
        botones_[static_cast<std::size_t>(9 + i)] = a;
    }
    separador(14);
    boton(15, "Activar/Desactivar puntos de corte", Imagen::Lapiz, mnuConf_[4], true);
    boton(16, "Limpiar los puntos de corte", Imagen::Goma, mnuConf_[5]);
    separador(17);
    boton(18, "Comparativas", Imagen::Tabla, mnuHerramientas_[0]);
}

void frmMenu::RellenaVentanas() {
    mnuVentanas_->clear();
    const QMdiSubWindow* activa = area_->currentSubWindow();
    int n = 0;
    for (QMdiSubWindow* s : area_->subWindowList()) {
        QString titulo = s->windowTitle();
        titulo.replace("&", "&&");
        ++n;
        const QString texto =
            n < 10 ? QString("&%1 %2").arg(n).arg(titulo) : QString("%1 %2").arg(n).arg(titulo);
        QAction* a = mnuVentanas_->addAction(texto);
        // Only the active window's entry carries a mark; the others show none, not an empty box.
        if (s == activa) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        QPointer<QMdiSubWindow> p(s);
        connect(a, &QAction::triggered, this, [this, p] {
            if (p) area_->setActiveSubWindow(p);
        });
    }
}

int frmMenu::TrazaMarcada() const {
    for (int i = 0; i < 5; ++i)
        if (mnuTRaza_[static_cast<std::size_t>(i)]->isChecked()) return i;
    return 0;
}

// ---- child windows ----------------------------------------------------------------------------

frmMenu::Tipo frmMenu::TipoDe(const QMdiSubWindow* sub) {
    // Classifies a child by the widget it holds. Null, or a frame without a widget, is Ninguna, so
    // callers may pass the result of Activa unchecked and need to test only the kind before
    // casting.
    if (!sub || !sub->widget()) return Tipo::Ninguna;
    QWidget* w = sub->widget();
    if (qobject_cast<frmLista*>(w)) return Tipo::Lista;
    if (qobject_cast<frmTexto*>(w)) return Tipo::Texto;
    if (EsVentanaResultados(w)) return Tipo::Resultados;
    if (EsVentanaCarga(w)) return Tipo::Carga;
    return Tipo::Otra;
}

// currentSubWindow still gives the child last in use when the focus is outside the area, for
// example while a menu is open, which is when commands ask for it.
QMdiSubWindow* frmMenu::Activa() const { return area_->currentSubWindow(); }

frmMenu::Tipo frmMenu::TipoActiva() const { return TipoDe(Activa()); }

QMdiSubWindow* frmMenu::Acoge(QWidget* w, Qt::WindowFlags marco) {
    QMdiSubWindow* sub = area_->addSubWindow(w, marco);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Seen before the work area's own handling of the show, which then keeps the place given, and
    // of each change of state.
    sub->installEventFilter(this);
    // Content of a fixed size stays at the top left of a maximised frame, as it stands in its
    // own frame, instead of floating in the middle of the work area's height.
    if (w->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        sub->layout()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this, sub](Qt::WindowStates antes, Qt::WindowStates ahora) {
                if (cambiandoMarco_) return;
                MarcoSegunEstado(sub);
                if (CambiaDeTamano(antes, ahora)) DevuelveFoco(sub);
            });
    return sub;
}

void frmMenu::MarcoSegunEstado(QMdiSubWindow* sub) {
    // Once one child is maximised, every child activated after it shows maximised too, whatever
    // its frame. A frame without a maximise button would then offer no way back from the menu
    // bar's buttons or its system menu, so while maximised it has one; restored, the frame is
    // as designed again. Setting the frame reports state changes of its own, left alone here.
    if (cambiandoMarco_) return;
    const char* const prestado = "vlMaximizarPrestado";
    Qt::WindowFlags marco = sub->windowFlags();
    if (sub->isMaximized() && !(marco & Qt::WindowMaximizeButtonHint)) {
        sub->setProperty(prestado, true);
        marco |= Qt::WindowMaximizeButtonHint;
    } else if (!sub->isMaximized() && sub->property(prestado).toBool()) {
        sub->setProperty(prestado, false);
        marco &= ~Qt::WindowMaximizeButtonHint;
    } else {
        return;
    }
    cambiandoMarco_ = true;
    sub->setWindowFlags(marco);
    cambiandoMarco_ = false;
    // The buttons a maximised child puts in the menu bar were laid out for its former frame; the
    // menu bar lays its corner out again when that corner is shown.
    if (QWidget* botones = menuBar()->cornerWidget(Qt::TopRightCorner);
        botones && botones->isVisible()) {
        botones->hide();
        botones->show();
    }
}

void frmMenu::EnfocaHija(QMdiSubWindow* sub) {
    // The work area gives an activated child the focus only when its first focus stop can take
    // it; otherwise the keys would reach no window at all. The focus already inside the child
    // stays where it is.
    if (!sub) return;
    // While the main window is inactive its focus is where it goes back on activation.
    const QWidget* foco = isActiveWindow() ? QApplication::focusWidget() : focusWidget();
    if (foco && sub->isAncestorOf(foco) && foco->isVisible()) return;
    if (QWidget* w = PrimerControl(sub))
        w->setFocus(Qt::OtherFocusReason);
    else
        sub->setFocus(Qt::OtherFocusReason);
}

QMdiSubWindow* frmMenu::AnadeHija(QWidget* w, QSize tamano) {
    QMdiSubWindow* sub = Acoge(w);
    if (tamano.isValid()) sub->resize(tamano);
    sub->show();
    return sub;
}

bool frmMenu::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) CedeTeclaDeAcceso(static_cast<QKeyEvent*>(e));
    return QMainWindow::event(e);
}

void frmMenu::CedeTeclaDeAcceso(QKeyEvent* e) {
    // A key no control of the focused child took: before the shortcuts are matched, an access
    // key that the active child has for one of its own controls is taken from the menu bar, so
    // that control answers alone (the two would share the key, and the menu bar would open its
    // menu first). The menu bar takes its keys back once this key has been dispatched.
    if (!(e->modifiers() & Qt::AltModifier) || !menuBar()->isEnabled()) return;
    QMdiSubWindow* sub = Activa();
    const QWidget* foco = QApplication::focusWidget();
    if (!sub || !foco || !sub->isAncestorOf(foco)) return;
    if (!TieneTeclaDeAcceso(sub, QKeySequence(e->keyCombination()))) return;
    menuBar()->setEnabled(false);
    QMetaObject::invokeMethod(
        menuBar(), [b = menuBar()] { b->setEnabled(true); }, Qt::QueuedConnection);
}

bool frmMenu::eventFilter(QObject* o, QEvent* e) {
    auto* sub = qobject_cast<QMdiSubWindow*>(o);
    if (sub && e->type() == QEvent::Show && !sub->property(Colocada).toBool()) {
        // Placed once, on its first show.
        sub->setProperty(Colocada, true);
        ColocaEnCascada(sub);
    } else if (sub && e->type() == QEvent::WindowStateChange && !cambiandoMarco_ &&
               CambiaDeTamano(static_cast<QWindowStateChangeEvent*>(e)->oldState(),
                              sub->windowState()) &&
               !sub->property(FocoAlCambiar).isValid()) {
        // Given back once the change is done (DevuelveFoco). The state can change again inside
        // the change, once the focus has moved: the first holder is kept.
        QWidget* foco = QApplication::focusWidget();
        if (foco && !sub->isAncestorOf(foco)) foco = nullptr;
        sub->setProperty(FocoAlCambiar, QVariant::fromValue(QPointer<QWidget>(foco)));
    }
    return QMainWindow::eventFilter(o, e);
}

void frmMenu::ColocaEnCascada(QMdiSubWindow* sub) {
    // Each new child steps down and right by a title bar and a frame from the one before; one
    // whose frame would leave the visible work area starts the cascade again at the top left,
    // where a child larger than the area goes too (the scroll bars then reach its far side).
    QStyleOptionTitleBar o;
    o.initFrom(sub);
    o.titleBarFlags = sub->windowFlags();
    const int paso = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sub) +
                     sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const QSize area = area_->viewport()->size();
    const QSize marco = sub->frameGeometry().size();
    QPoint p(paso * cascada_, paso * cascada_);
    if (p.x() + marco.width() > area.width() || p.y() + marco.height() > area.height()) {
        cascada_ = 0;
        p = QPoint(0, 0);
    }
    sub->move(p);
    ++cascada_;
}

frmLista* frmMenu::Lista() const {
    return lista_ ? qobject_cast<frmLista*>(lista_->widget()) : nullptr;
}

frmLista* frmMenu::ListaOCrea() {
    if (frmLista* l = Lista()) return l;
    auto* l = new frmLista;
    // A fixed dialog border: no minimize or maximize button, no resizing.
    QMdiSubWindow* sub = Acoge(l, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowCloseButtonHint);
    sub->show();
    lista_ = sub;
    return l;
}

// ---- "&Archivos" ------------------------------------------------------------------------------

void frmMenu::Quitar() {
    ListaOCrea();
    if (Msg().Pregunta("¿Desea eliminar los archivos seleccionados de la lista de "
                       "archivos de traza?"))
        ListaOCrea()->EliminaElementos();
}

void frmMenu::Limpiar() {
    ListaOCrea();
    if (Msg().Pregunta("¿Desea limpiar la lista de archivos de traza?"))
        ListaOCrea()->LimpiaLista();
}

void frmMenu::Abre(bool soloLista) {
    PeticionArchivo p;
    p.filtro = FiltroTrazas;
    p.nombreInicial = nombreCaja_;  // the opening commands keep the last name chosen
    const std::string ruta = Plataforma().dialogos->Abrir(p);
    if (ruta.empty()) return;
    // The name is kept as soon as it is chosen, even when the check below then drops the file
    // without a message.
    nombreCaja_ = ruta;
    std::error_code ec;
    // The error_code form makes a missing or unreachable path count as "not a regular file"
    // instead of throwing. The path is taken as UTF-8.
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(ruta), ec)) return;
    // A file of exactly LimiteVentanaTraza already goes to the list. "A&ñadir archivo" sends any
    // size there.
    if (soloLista || TamanoArchivo(ruta) >= LimiteVentanaTraza)
        CuentaYAnade(ruta);
    else
        AbreTraza(ruta);
}

void frmMenu::AbreTraza(const std::string& ruta) {
    // The file is read whole before the window is made: a trace that cannot be read to its
    // end never shows as if it were complete.
    std::vector<std::string> lineas = LeeLineas(ruta);
    auto* t = new frmTexto(this);
    t->Carga(ruta, std::move(lineas));
    // A fixed border: the window keeps its design size.
    Acoge(t, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
        ->show();
}

void frmMenu::CuentaYAnade(const std::string& ruta) {
    Entorno& ent = *Plataforma().entorno;
    ent.PunteroOcupado();
    ent.Cede();  // once, so the hourglass shows; counting itself does not yield
    try {
        const std::int64_t n = CuentaLineas(ruta);
        frmLista* l = ListaOCrea();
        // The list comes to the front, where the user sees the file join it (or the message
        // that it was there already).
        area_->setActiveSubWindow(lista_);
        l->AgregaElemento(ruta, n);
    } catch (...) {
        ent.PunteroNormal();
        throw;
    }
    ent.PunteroNormal();
}

void frmMenu::Cerrar() {
    // The list stays, and with no child window there is nothing to close.
    QMdiSubWindow* sub = Activa();
    const Tipo tipo = TipoDe(sub);
    if (tipo == Tipo::Ninguna || tipo == Tipo::Lista) return;
    sub->close();
}

// ---- runs -------------------------------------------------------------------------------------

void frmMenu::Ejecuta() {
    QMdiSubWindow* sub = Activa();
    const Tipo tipo = TipoDe(sub);
    if (tipo != Tipo::Lista && tipo != Tipo::Texto) {
        Msg().Muestra("Debe tener activa una ventana con código activa.", Icono::Exclamacion);
        return;
    }
    const auto formato = static_cast<std::uint8_t>(FormatoDeEntrada(TrazaMarcada()));
    // One copy serves every run of this command: later edits reach only later commands.
    const Configuracion copia = conf_->Clonar();
    ++ejecuciones_;
    struct Salida {
        frmMenu* m;
        ~Salida() {
            if (--m->ejecuciones_ == 0 && m->saliendo_ && !m->cerrando_)
                QMetaObject::invokeMethod(m, "close", Qt::QueuedConnection);
        }
    } salida{this};
    if (tipo == Tipo::Lista)
        EjecutaLista(*qobject_cast<frmLista*>(sub->widget()), formato, copia);
    else
        EjecutaTexto(*qobject_cast<frmTexto*>(sub->widget()), formato, copia);
}

void frmMenu::EjecutaLista(frmLista& lista, std::uint8_t formato, const Configuracion& conf) {
    const std::vector<frmLista::Entrada> marcados = lista.Marcados();
    if (marcados.empty()) {
        Msg().Muestra("No se ha escogido ningún fichero de traza para dorvalar.",
                      Icono::Exclamacion);
        return;
    }
    // The batch is fixed before its first run: changing the list meanwhile does not change it.
    std::vector<std::pair<std::string, std::int32_t>> lote;
    for (const auto& [r, n] : marcados)
        lote.emplace_back(r, static_cast<std::int32_t>(std::min<std::int64_t>(
                                 n, std::numeric_limits<std::int32_t>::max())));
    for (const auto& [ruta, lineas] : lote) {
        if (saliendo_) break;
        Cache c(*anfitrion_);
        c.setRitmo(ritmo_);
        c.setConf(conf);
        c.setFormato(formato);
        // A configuration that cannot be simulated is refused alike for every file.
        if (c.DorvalaArchivo(ruta, lineas) == FinDorvalacion::Rechazada) break;
    }
}

void frmMenu::EjecutaTexto(frmTexto& texto, std::uint8_t formato, const Configuracion& conf) {
    Cache c(*anfitrion_);
    c.setRitmo(ritmo_);
    c.setConf(conf);
    c.setFormato(formato);
    c.setTexto(texto.Fuente());
    // Breakpoints are taken from the button as it stands when the run starts. CambiaCortes keeps
    // that button equal to cortes_. List runs set no breakpoints at all.
    c.setActivoCortes(botones_[15]->isChecked());
    c.setNombreFichero(texto.windowTitle().toStdString());
    c.Dorvala();
}

// ---- "&Configuración" -------------------------------------------------------------------------

void frmMenu::EditaConf() { AbreConfiguracion(*conf_, this); }

void frmMenu::CargaConf() {
    nombreCaja_.clear();
    PeticionArchivo p;
    p.filtro = FiltroConfiguracion;
    const std::string ruta = Plataforma().dialogos->Abrir(p);
    if (ruta.empty()) return;
    nombreCaja_ = ruta;
    // A failed load leaves the configuration as it was and confirms nothing.
    try {
        conf_->CargaConfiguracion(ruta);
    } catch (const Error& e) {
        Msg().MuestraError(e);
        return;
    }
    Msg().Muestra("Configuración cargada", Icono::Informacion);
    EditaConf();
}

void frmMenu::SalvaConf() {
    nombreCaja_.clear();
    PeticionArchivo p;
    p.filtro = FiltroConfiguracion;
    const std::string ruta = Plataforma().dialogos->Guardar(p);
    if (ruta.empty()) return;
    nombreCaja_ = ruta;
    try {
        conf_->GuardaConfiguracion(ruta);
    } catch (const Error& e) {
        Msg().MuestraError(e);
        return;
    }
    Msg().Muestra("Configuración Salvada", Icono::Informacion);
}

void frmMenu::CambiaCortes() {
    // The caption set by the switch carries no access key. A click on the button has already
    // flipped it; setting it again leaves button and caption in agreement.
    cortes_ = !cortes_;
    mnuConf_[4]->setText(cortes_ ? "Desactivar puntos de corte" : "Activar puntos de corte");
    // Chosen from the menu, the command finds the button still in its old state and this line
    // moves it. setChecked does not emit triggered, so the handler is not entered a second time
    // and cortes_ flips once per choice.
    botones_[15]->setChecked(cortes_);
}

void frmMenu::LimpiaCortes() {
    QMdiSubWindow* sub = Activa();
    // Only a trace window has selected lines to clear. The kind test also guards the cast below,
    // which would give null for any other window.
    if (cuentaTrazas_ == 0 || TipoDe(sub) != Tipo::Texto) {
        Msg().Muestra("Debe tener activa una ventana con traza", Icono::Exclamacion);
        return;
    }
    qobject_cast<frmTexto*>(sub->widget())->DeseleccionaTodo();
}

// ---- the stop ---------------------------------------------------------------------------------

void frmMenu::closeEvent(QCloseEvent* e) {
    if (!saliendo_) {
        if (!Msg().Pregunta("¿Desea abandonar el programa?")) {
            e->ignore();
            return;
        }
        // Progress windows go first: each asks whether to cancel its run, and one the user
        // keeps open abandons the whole stop.
        for (QMdiSubWindow* s : area_->subWindowList()) {
            if (TipoDe(s) == Tipo::Carga && !s->close()) {
                e->ignore();
                return;
            }
        }
        saliendo_ = true;
    }
    // Inside a run's yield the windows the runs still use must stay: the stop is completed
    // when the outermost run has returned.
    if (ejecuciones_ > 0) {
        e->ignore();
        return;
    }
    cerrando_ = true;
    area_->closeAllSubWindows();
    conf_.reset();
    e->accept();
}

}  // namespace vl
