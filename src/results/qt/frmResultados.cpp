#include "results/qt/frmResultados.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "platform/Dialogos.h"
#include "platform/Entorno.h"
#include "platform/Error.h"
#include "platform/Impresora.h"
#include "platform/Mensajes.h"
#include "platform/Servicios.h"
#include "platform/qt/ImpresoraQt.h"
#include "platform/qt/Pestanas.h"
#include "platform/qt/Twips.h"
#include "results/ArchivoResultados.h"
#include "results/InformeResultados.h"

namespace vl {

namespace {

using E = Etiqueta;

// The pages are laid out in twips, as the window was designed; the tops of the design count
// from the top of the tab control, tab strip included, so they are moved up by its height.
constexpr int kAltoPestanas = 480;

using twips::Px;

// Plain RGB values can be built before the application object exists; fonts cannot, so Negrita()
// makes them at each call.
const QColor kColorConf(192, 64, 0);
const QColor kColorEstad(128, 0, 128);
const QColor kColorMarco(0, 64, 0);
const QColor kColorMarcoInterior(0, 0, 128);

QFont Negrita(double puntos) { return twips::Fuente("MS Sans Serif", puntos, true); }

QLabel* Texto(QWidget* pagina, const QString& texto, int left, int top, double puntos,
              const QColor* color = nullptr, int ancho = 0) {
    auto* l = new QLabel(texto, pagina);
    l->setFont(Negrita(puntos));
    if (color) twips::ColorActivo(l, *color);
    l->move(Px(left), Px(top - kAltoPestanas));
    l->adjustSize();
    if (ancho > 0) l->setMinimumWidth(Px(ancho));
    return l;
}

// A caption that breaks into lines within `ancho` twips, growing downwards.
void Envuelve(QLabel* l, int ancho) {
    l->setWordWrap(true);
    l->setFixedWidth(Px(ancho));
    l->adjustSize();
}

QGroupBox* Marco(QWidget* pagina, const QString& titulo, int left, int top, int ancho, int alto,
                 double puntos, const QColor& color) {
    auto* g = new QGroupBox(titulo, pagina);
    g->setFont(Negrita(puntos));
    twips::ColorActivo(g, color);
    g->setGeometry(Px(left), Px(top - kAltoPestanas), Px(ancho), Px(alto));
    return g;
}

void Regla(QWidget* pagina, int desde, int hasta, int top) {
    auto* f = new QFrame(pagina);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(Px(desde), Px(top - kAltoPestanas), Px(hasta - desde), 2);
}

// The print button's picture, drawn here so that it shows on every desktop, as the save and
// close pictures the style gives its neighbours: a sheet coming out of a grey printer.
QIcon DibujoImpresora() {
    QIcon icono;
    for (const int lado : {16, 32}) {
        QPixmap dibujo(lado, lado);
        dibujo.fill(Qt::transparent);
        QPainter p(&dibujo);
        p.scale(lado / 16.0, lado / 16.0);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(64, 64, 64), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));  // the sheet going in
        p.setBrush(QColor(176, 176, 176));
        p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1, 1);  // the body
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 9.5, 7, 5));  // the printed sheet
        p.setPen(QPen(QColor(96, 96, 96), 1));
        p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
        p.drawLine(QPointF(6, 13), QPointF(9, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 160, 0));
        p.drawRect(QRectF(12, 7, 1.5, 1.5));  // the power light
        p.end();
        icono.addPixmap(dibujo);
    }
    return icono;
}

// Takes the length from the view, so the text needs no terminating null. Model texts are Latin-1,
// while the accented literals of the pages are UTF-8 and go through fromUtf8().
QString L1(std::string_view latin1) {
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

}  // namespace

// One row of the tab strip when the tabs stand in more than one row. Only the row that holds
// the selected tab shows a tab as selected; the others draw all their tabs raised.
class FilaPestanas : public QTabBar {
  public:
    explicit FilaPestanas(QWidget* padre) : QTabBar(padre) {}
    std::vector<int> pestanas;  // the tab of the tab control each tab of the row stands for
    // Set by MarcaFilaActiva(). The bar's own currentIndex() cannot tell this, since a tab bar
    // selects its first tab by itself as soon as one is added.
    bool activa = false;

  protected:
    void paintEvent(QPaintEvent* e) override {
        if (activa) return QTabBar::paintEvent(e);
        QStylePainter p(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab o;
            initStyleOption(&o, i);
            // initStyleOption() marks the bar's own current tab as selected; in an inactive row
            // that is only a leftover.
            o.state &= ~QStyle::State_Selected;
            p.drawControl(QStyle::CE_TabBarTab, o);
        }
    }
};

frmResultados::frmResultados(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QString::fromUtf8("Resultados de la Dorvalación"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("Resultados");
    tabs_->setGeometry(Px(120), Px(120), Px(9135), Px(6330));
    // Qt draws one row of tabs only: they share the strip in the design's small face, and
    // scroll when they do not fit.
    tabs_->setFont(Negrita(8.25));
    tabs_->setUsesScrollButtons(true);
    tabs_->setElideMode(Qt::ElideNone);
    tabs_->tabBar()->installEventFilter(this);
    // Ctrl+PageDown and Ctrl+PageUp, from any control of the window, choose the next and the
    // previous page, round from the last to the first.
    pestanas::ConTeclasDePagina(*tabs_, *this);
    filas_ = new QWidget(this);
    filas_->setObjectName("FilasPestanas");
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { MarcaFilaActiva(); });
    CreaPestanas();
    Muestra();
    tabs_->setCurrentIndex(0);
}

frmResultados::~frmResultados() = default;

// isVisibleTo(this) tells whether filas_ would appear once the window does, so the answer is also
// right before the window is shown.
int frmResultados::NumFilasPestanas() const {
    return filas_->isVisibleTo(this) ? static_cast<int>(filasPestanas_.size()) : 1;
}

// With a single row, only row 0 exists and its tabs are read from the tab control. A row out of
// range gives an empty list.
std::vector<int> frmResultados::FilaPestanasDe(int fila) const {
    if (!filas_->isVisibleTo(this)) {
        std::vector<int> todas;
        for (int i = 0; i < NumPestanas; ++i)
            if (tabs_->isTabVisible(i)) todas.push_back(i);
        return fila == 0 ? todas : std::vector<int>{};
    }
    if (fila < 0 || fila >= static_cast<int>(filasPestanas_.size())) return {};
    return filasPestanas_[static_cast<std::size_t>(fila)]->pestanas;
}

// Returns null for a row out of range. A bar of a several-row arrangement is deleted by the next
// ColocaPestanas(), so callers must not keep it across LeeResultados().
QTabBar* frmResultados::FilaPestanasBarra(int fila) const {
    if (!filas_->isVisibleTo(this)) return fila == 0 ? tabs_->tabBar() : nullptr;
    if (fila < 0 || fila >= static_cast<int>(filasPestanas_.size())) return nullptr;
    return filasPestanas_[static_cast<std::size_t>(fila)];
}

void frmResultados::ColocaPestanas() {
    std::vector<int> visibles;
    for (int i = 0; i < NumPestanas; ++i)
        if (modelo_.Pestanas[static_cast<std::size_t>(i)].Visible) visibles.push_back(i);
    const std::size_t porFila = static_cast<std::size_t>(std::max(1, modelo_.PestanasPorFila));

    // The tab control hands the focus to its strip, or to the row of the selected tab.
    tabs_->setFocusProxy(tabs_->tabBar());
    for (FilaPestanas* f : filasPestanas_) delete f;
    filasPestanas_.clear();
    if (visibles.size() <= porFila) {
        // One row: the tab control's own strip.
        filas_->hide();
        tabs_->tabBar()->show();
        tabs_->setGeometry(Px(120), Px(120), Px(9135), Px(6330));
        resize(Px(9465), Px(6960));
        return;
    }
    // Several rows, filled in tab order from the top. The tab control keeps its page area, so the
    // pages stand as designed below the rows, and the window grows by the added rows.
    int alto = 0;
    for (std::size_t desde = 0; desde < visibles.size(); desde += porFila) {
        auto* f = new FilaPestanas(filas_);
        f->setObjectName(QString("FilaPestanas_%1").arg(filasPestanas_.size()));
        f->setFont(tabs_->font());
        f->setDrawBase(false);
        f->setExpanding(false);
        f->setUsesScrollButtons(false);
        f->setElideMode(Qt::ElideNone);
        f->installEventFilter(this);
        for (std::size_t j = desde; j < std::min(visibles.size(), desde + porFila); ++j) {
            f->addTab(tabs_->tabText(visibles[j]));
            f->pestanas.push_back(visibles[j]);
        }
        connect(f, &QTabBar::tabBarClicked, this, [this, f](int j) {
            if (j >= 0 && j < static_cast<int>(f->pestanas.size()))
                tabs_->setCurrentIndex(f->pestanas[static_cast<std::size_t>(j)]);
        });
        f->setGeometry(0, alto, f->sizeHint().width(), f->sizeHint().height());
        alto += f->sizeHint().height();
        filasPestanas_.push_back(f);
    }
    tabs_->tabBar()->hide();
    const int altoUnaFila = tabs_->tabBar()->sizeHint().height();
    const int extra = alto - altoUnaFila;
    filas_->setGeometry(Px(120), Px(120), Px(9135), alto);
    tabs_->setGeometry(Px(120), Px(120) + alto, Px(9135), Px(6330) - altoUnaFila);
    resize(Px(9465), Px(6960) + extra);
    for (FilaPestanas* f : filasPestanas_) f->show();
    filas_->show();
    MarcaFilaActiva();
}

void frmResultados::MarcaFilaActiva() {
    // The row of the selected tab moves next to the pages; the others keep their order above it.
    // It alone is a stop of the tab order, where the tab control's strip would be, and it keeps
    // the focus when the selected tab moves to another row.
    const int actual = tabs_->currentIndex();
    const bool conFoco = std::any_of(filasPestanas_.begin(), filasPestanas_.end(),
                                     [](const FilaPestanas* f) { return f->hasFocus(); });
    FilaPestanas* activa = nullptr;
    int arriba = 0;
    for (FilaPestanas* f : filasPestanas_) {
        const auto it = std::find(f->pestanas.begin(), f->pestanas.end(), actual);
        f->activa = it != f->pestanas.end();
        f->setFocusPolicy(f->activa ? Qt::TabFocus : Qt::NoFocus);
        if (f->activa) {
            f->setCurrentIndex(static_cast<int>(it - f->pestanas.begin()));
            activa = f;
        } else {
            f->move(0, arriba);
            arriba += f->height();
        }
        f->update();
    }
    if (!activa) return;
    activa->move(0, arriba);
    tabs_->setFocusProxy(activa);
    if (conFoco) activa->setFocus(Qt::OtherFocusReason);
}

std::vector<QWidget*> frmResultados::Paradas() const {
    // In tab order: the tab strip, or the row of the selected tab, where the tab control hands
    // its focus; then the buttons of the page shown. A control that hands its focus on counts
    // once, as the control that takes it.
    std::vector<QWidget*> paradas;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || !w->isVisible()) continue;
        QWidget* destino = w;
        while (destino->focusProxy()) destino = destino->focusProxy();
        if (!isAncestorOf(destino) || !destino->isVisible() || !destino->isEnabled() ||
            !(destino->focusPolicy() & Qt::TabFocus))
            continue;
        if (std::find(paradas.begin(), paradas.end(), destino) == paradas.end())
            paradas.push_back(destino);
    }
    return paradas;
}

bool frmResultados::focusNextPrevChild(bool next) {
    // The rows of tabs stand last in the focus chain, and Qt's own round would leave the
    // window's last control for the frame around it.
    const std::vector<QWidget*> paradas = Paradas();
    if (paradas.empty()) return QWidget::focusNextPrevChild(next);
    const auto n = static_cast<std::ptrdiff_t>(paradas.size());
    const auto en = std::find(paradas.begin(), paradas.end(), QApplication::focusWidget());
    // From outside the stops, Tab goes to the first and Shift+Tab to the last.
    const std::ptrdiff_t desde = en != paradas.end() ? en - paradas.begin() : (next ? -1 : 0);
    const std::ptrdiff_t hasta = ((desde + (next ? 1 : -1)) % n + n) % n;
    paradas[static_cast<std::size_t>(hasta)]->setFocus(next ? Qt::TabFocusReason
                                                            : Qt::BacktabFocusReason);
    return true;
}

bool frmResultados::eventFilter(QObject* o, QEvent* e) {
    // The tab control's own strip would also step onto the tabs of caches the run did not build,
    // and a row alone knows only its own tabs: the arrows, and the wheel where the style turns
    // tabs with it, step through the pages here.
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Left || tecla == Qt::Key_Right) {
            const bool adelante = (tecla == Qt::Key_Right) != isRightToLeft();
            pestanas::Pasa(*tabs_, adelante ? 1 : -1, false);
            return true;
        }
    } else if (e->type() == QEvent::Wheel &&
               style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, this)) {
        // A page a notch, as the tab strip turns: a wheel that moves in finer steps (a touch
        // pad) adds them up to a notch first.
        const QPoint angulo = static_cast<QWheelEvent*>(e)->angleDelta();
        ruedaAcumulada_ += std::abs(angulo.y()) >= std::abs(angulo.x()) ? angulo.y() : angulo.x();
        if (std::abs(ruedaAcumulada_) >= QWheelEvent::DefaultDeltasPerStep) {
            pestanas::Pasa(*tabs_, ruedaAcumulada_ > 0 ? -1 : 1, false);
            ruedaAcumulada_ = 0;
        }
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Takes ownership and frees the levels held before. As with setDatos(), nothing on screen changes
// until LeeResultados() is called.
void frmResultados::setNiveles(std::unique_ptr<Niveles> niveles) { niveles_ = std::move(niveles); }
void frmResultados::setDatos(const DatosCache& datos) { datos_ = datos; }

// Works without setNiveles(): an empty Niveles is created, so the model is always computed from a
// real object.
void frmResultados::LeeResultados() {
    if (!niveles_) niveles_ = std::make_unique<Niveles>();
    // The qualifier is needed: the bare name would find this method, which takes no arguments, and
    // hide the free function.
    modelo_ = vl::LeeResultados(*niveles_, datos_);
    Muestra();
}

// Neither index is checked; ranura must lie between 0 and NumRanuras - 1.
QLabel* frmResultados::EtiquetaValor(Etiqueta e, int ranura) const {
    return etiquetas_[static_cast<std::size_t>(ranura)][static_cast<std::size_t>(e)];
}

// Each slot has two consecutive tabs, so tabs 4 and 5 are the first and second page of slot 2.
// Muestra() relies on the tabs being added in the order of modelo_.Pestanas.
void frmResultados::CreaPestanas() {
    for (int i = 0; i < NumPestanas; ++i) {
        auto* pagina = new QWidget;
        pagina->setObjectName(QString("Pestana_%1").arg(i));
        if (i % 2 == 0)
            CreaPrimeraPestana(pagina, i / 2);
        else
            CreaSegundaPestana(pagina, i / 2);
        CreaBotones(pagina, i);
        tabs_->addTab(pagina, L1(TituloInicialPestana(i)));
    }
}

void frmResultados::CreaPrimeraPestana(QWidget* p, int k) {
    auto& et = etiquetas_[static_cast<std::size_t>(k)];
    const auto valor = [&](E e, int left, int top, double puntos, const QColor& color,
                           int ancho = 0) {
        QLabel* l = Texto(p, L1(TextoInicial(e)), left, top, puntos, &color, ancho);
        l->setObjectName(QString("%1_%2")
                             .arg(QLatin1String(NombreEtiqueta(e).data(), NombreEtiqueta(e).size()))
                             .arg(k));
        et[static_cast<std::size_t>(e)] = l;
        return l;
    };
    const double c = 9.75, g = 8.25;
    Texto(p, QString::fromUtf8("Configuración:"), 120, 840, c);
    valor(E::ConfCache, 2040, 840, c, kColorConf, 6735);
    Texto(p, QString::fromUtf8("Políticas:"), 120, 1200, c);
    valor(E::Politicas, 1800, 1200, c, kColorConf, 6855);
    encabezadoPreb_[static_cast<std::size_t>(k)] = Texto(p, "Prebusqueda:", 120, 1560, c);
    valor(E::Prebusqueda, 1800, 1560, c, kColorConf);
    encabezadoSub_[static_cast<std::size_t>(k)] = Texto(p, "SubBloques:", 5040, 1560, c);
    valor(E::SubBloques, 6840, 1560, c, kColorConf);
    Texto(p, "Ancho del Bus entre el procesador y el nivel L1:", 120, 2040, c);
    valor(E::BitsAncho, 5280, 2040, c, kColorConf);
    Texto(p, QString::fromUtf8("Tamaño de la Palabra:"), 120, 2400, c);
    valor(E::TamanoPal, 2760, 2400, c, kColorConf);

    const int titulos[] = {1680, 2760, 4200, 5400, 6600, 7920};
    const char* textos[] = {"Accesos Totales", "Intrucciones", "Datos",
                            "Lecturas",        "Escrituras",   "Otros Tipos"};
    for (int i = 0; i < 6; ++i) {
        // A title wider than its column breaks onto a second line.
        Envuelve(Texto(p, textos[i], titulos[i], 2880, g), 1080);
    }
    Regla(p, 1320, 8808, 3360);
    Regla(p, 1320, 8808, 4920);
    Texto(p, QString::fromUtf8("Número"), 360, 3600, g);
    Texto(p, "Fallos", 360, 4440, g);
    const int columnas[] = {1500, 2640, 4080, 5280, 6480, 7560};
    const E filas[4][6] = {
        {E::NumAccesos, E::NumInstrucciones, E::NumDatos, E::NumLecturas, E::NumEscrituras,
         E::NumOtros},
        {E::PorNumAccesos, E::PNumInstrucciones, E::PNumDatos, E::PNumLecturas, E::PNUmEscrituras,
         E::PNumOtros},
        {E::FNumAccesos, E::FNumInstrucciones, E::FNumDatos, E::FNumLecturas, E::FNumEscrituras,
         E::FNumOtros},
        {E::FPorNumAccesos, E::FPNumInstrucciones, E::PFNumDatos, E::PFNumLecturas,
         E::PFNUmEscrituras, E::FPNumOtros},
    };
    const int tops[] = {3480, 3840, 4200, 4560};
    for (int f = 0; f < 4; ++f)
        for (int col = 0; col < 6; ++col)
            valor(filas[f][col], columnas[col], tops[f], g, kColorEstad);
}

void frmResultados::CreaSegundaPestana(QWidget* p, int k) {
    auto& et = etiquetas_[static_cast<std::size_t>(k)];
    const double g = 8.25;
    const auto valor = [&](E e, int left, int top) {
        QLabel* l = Texto(p, L1(TextoInicial(e)), left, top, g, &kColorEstad);
        l->setObjectName(QString("%1_%2")
                             .arg(QLatin1String(NombreEtiqueta(e).data(), NombreEtiqueta(e).size()))
                             .arg(k));
        et[static_cast<std::size_t>(e)] = l;
    };
    // Frames first, so the captions and values drawn over them stay on top.
    Marco(p, "Bytes en el siguiente nivel", 120, 720, 8775, 1455, 9.75, kColorMarco);
    Marco(p, QString::fromUtf8("Accesos medio por línea"), 120, 2160, 8775, 1455, 9.75,
          kColorMarco);
    Marco(p, QString::fromUtf8("Respecto al Nº total de líneas"), 240, 2460, 4200, 1035, g,
          kColorMarcoInterior);
    Marco(p, QString::fromUtf8("Respecto al Nº total de líneas accedidas"), 4560, 2460, 4200, 1035,
          g, kColorMarcoInterior);
    Marco(p, QString::fromUtf8("Número de accesos de más"), 120, 3720, 5535, 1455, 9.75,
          kColorMarco);

    Texto(p, QString::fromUtf8("Bytes leídos"), 360, 1080, g);
    valor(E::PalMem, 3120, 1080);
    Texto(p, "Bytes escritos", 360, 1440, g);
    valor(E::PalCopied, 3120, 1440);
    Texto(p, "Total de bytes", 360, 1800, g);
    valor(E::PalTrafico, 3120, 1800);
    // The two captions at the right break into lines in the room left of their values.
    Envuelve(
        Texto(p, QString::fromUtf8("Bytes a escribir al terminar la dorvalación"), 4800, 1080, g),
        6720 - 4800);
    valor(E::Escrituras, 6720, 1200);
    valor(E::PEscrituras, 7800, 1200);
    Envuelve(Texto(p, "Bytes escritos / Numero de  Escrituras", 4800, 1560, g), 7560 - 4800);
    valor(E::PPalCopied, 7560, 1680);

    const struct {
        int left;
        const char* lineas;
        E n, lect, escr;
    } interiores[] = {{240, "Nº de Líneas", E::NumLin, E::AccLect1, E::AccEscr1},
                      {4560, "Lineas Accedidas", E::LinAcc, E::AccLect2, E::AccEscr2}};
    for (const auto& in : interiores) {
        Texto(p, QString::fromUtf8(in.lineas), in.left + 120, 2760, g);
        valor(in.n, in.left + 1560, 2760);
        Texto(p, "Lecturas", in.left + 2280, 2760, g);
        valor(in.lect, in.left + 3240, 2760);
        Texto(p, "Escrituras", in.left + 2280, 3120, g);
        valor(in.escr, in.left + 3240, 3120);
    }

    Texto(p, "Debido a la anchura del bus", 360, 4080, g);
    valor(E::AccBus, 3240, 4080);
    valor(E::PAccBus, 4440, 4080);
    Texto(p, "Debido a accesos desalineados", 360, 4440, g);
    valor(E::AccDes, 3240, 4440);
    valor(E::PAccDes, 4440, 4440);
    Texto(p, QString::fromUtf8("Total de accesos de más"), 360, 4800, g);
    valor(E::AccTotal, 3240, 4800);
}

void frmResultados::CreaBotones(QWidget* p, int pestana) {
    // The button of each tab carries the index it had in the design's control arrays; any index
    // does the same.
    static constexpr int kIndice[NumPestanas] = {0, 4, 1, 5, 2, 6, 3, 7};
    const int indice = kIndice[pestana];
    const struct {
        const char* nombre;
        const char* texto;
        int left;
        QIcon icono;
        void (frmResultados::*accion)();
    } botones[] = {
        {"Imprimir", "&Imprimir", 5040, DibujoImpresora(), &frmResultados::Imprimir_Click},
        {"Guardar", "&Guardar", 6360, style()->standardIcon(QStyle::SP_DialogSaveButton),
         &frmResultados::Guardar_Click},
        {"Cerrar", "&Cerrar", 7680, style()->standardIcon(QStyle::SP_DialogCloseButton),
         &frmResultados::Cerrar_Click},
    };
    for (const auto& b : botones) {
        auto* boton = new QPushButton(b.icono, QString::fromUtf8(b.texto), p);
        boton->setObjectName(QString("%1_%2").arg(b.nombre).arg(indice));
        boton->setGeometry(Px(b.left), Px(5400 - kAltoPestanas), Px(1095), Px(855));
        const auto accion = b.accion;
        connect(boton, &QPushButton::clicked, this, [this, accion] { (this->*accion)(); });
    }
}

// Creates no labels, only refreshes them, so it can run after every change of modelo_.
void frmResultados::Muestra() {
    for (int i = 0; i < NumPestanas; ++i) {
        const Pestana& p = modelo_.Pestanas[static_cast<std::size_t>(i)];
        tabs_->setTabText(i, L1(p.Titulo));
        tabs_->setTabVisible(i, p.Visible);
    }
    // Must follow the loop above: the rows copy the tab texts and take their size from them.
    ColocaPestanas();
    for (int k = 0; k < NumRanuras; ++k) {
        const Ranura& r = modelo_.Ranuras[static_cast<std::size_t>(k)];
        for (int e = 0; e < NumEtiquetas; ++e) {
            QLabel* l = etiquetas_[static_cast<std::size_t>(k)][static_cast<std::size_t>(e)];
            l->setText(L1(r.Textos[static_cast<std::size_t>(e)]));
            l->setToolTip(L1(Tooltip(static_cast<E>(e), k)));
            // The pages have no layout, so a label keeps its old size and would cut off a longer
            // text.
            l->adjustSize();
        }
        // Heading and value have separate flags in the model, so one can be shown without the
        // other.
        EtiquetaValor(E::SubBloques, k)->setVisible(r.SubBloquesVisible);
        EtiquetaValor(E::Prebusqueda, k)->setVisible(r.PrebusquedaVisible);
        encabezadoSub_[static_cast<std::size_t>(k)]->setVisible(r.EncabezadoSubVisible);
        encabezadoPreb_[static_cast<std::size_t>(k)]->setVisible(r.EncabezadoPrebVisible);
    }
}

std::string frmResultados::Titulo() const {
    // Inside the MDI area the caption shown is the subwindow's.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub->windowTitle().toStdString();
    return windowTitle().toStdString();
}

// Writes modelo_, that is, the figures of the last LeeResultados(). Only vl::Error is handled
// here; any other exception passes to the caller.
void frmResultados::Guardar_Click() {
    Servicios& s = Plataforma();
    PeticionArchivo peticion;
    peticion.filtro = "Archivos de resultados (*.rst)|*.rst|Todos los archivos (*.*)|*.*";
    const std::string ruta = s.dialogos->Guardar(peticion);
    // With no path there is nothing to save, and the method ends without a message.
    if (ruta.empty()) return;
    try {
        GuardaResultados(modelo_, ruta);
    } catch (const Error& e) {
        // The save is atomic: the old file, if any, is still there as it was.
        s.mensajes->MuestraError(e);
        return;
    }
    s.mensajes->Muestra("Resultados Guardados", Icono::Informacion);
}

void frmResultados::Imprimir_Click() {
    Servicios& s = Plataforma();
    if (!s.mensajes->Pregunta("¿Desea imprimir los resultados obtenidos?")) return;
    // The PDF name, where there is no printer, is asked before the pointer turns busy.
    if (!s.impresora->Prepara()) return;
    s.entorno->PunteroOcupado();
    bool impreso = false;
    try {
        impreso = ImprimeInforme(InformeResultados(modelo_, Titulo()), *s.impresora);
    } catch (const Error& e) {
        // ImprimeInforme has dropped the document begun; nothing half printed stays open.
        s.entorno->PunteroNormal();
        s.mensajes->MuestraError(e);
        return;
    }
    s.entorno->PunteroNormal();
    if (impreso) s.mensajes->Muestra("Datos mandados a la impresora.", Icono::Informacion);
}

// Closing the subwindow also closes the widget inside it, so closeEvent() runs in both cases.
void frmResultados::Cerrar_Click() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// After this NivelesPropios() returns null, while modelo_ stays as it was.
void frmResultados::closeEvent(QCloseEvent* e) {
    // Closing is never refused; the levels go with the window.
    niveles_.reset();
    e->accept();
}

}  // namespace vl
