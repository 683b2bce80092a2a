/*
 * Builds the dialog where the user ticks statistics per cache level and opens the comparison
 * table. The constructor fills three tab pages through ConstruyePestana, which stores each box in
 * the tab's grid and ties the buttons to the level code; the handlers then reach the boxes through
 * Casilla. Tablas_Click takes a snapshot of the ticks with Eleccion and hands it, with the chosen
 * files, to a modal frmTablas. Level codes are 0, 2 and 3, and Posicion turns them into tab
 * positions, so a code must not be used as an index itself.
 */
#include "compare/qt/frmCampos.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <memory>

#include "compare/qt/frmTablas.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"
#include "platform/Servicios.h"
#include "platform/qt/Centrado.h"
#include "platform/qt/Pestanas.h"
#include "platform/qt/Twips.h"

namespace vl {

using twips::Coloca;
using twips::Negrita;

namespace {

// The tab strip takes the top of the tab control; the pages start below it.
constexpr int kBandaPestanas = 360;

// The place of a caption in these lists is the item number of its box, which the table builders
// receive through Eleccion; reordering captions alone would put a wrong name on a statistic.
const char* const kCaptions1a4[6] = {"Total",    "Instrucciones", "Datos",
                                     "Lecturas", "Escrituras",    "Otras"};
const char* const kCaptions5[6] = {"Leidas",
                                   "Escritas",
                                   "Total",
                                   "Palabras a escribir al terminar la dorvalación",
                                   "% Palabras a escribir al terminar la dorvalación",
                                   "Palabras escritas / Número de Escrituras"};
const char* const kCaptions6[5] = {"Por la anchura de bus", "Por accesos desalineados",
                                   "Total de accesos de más", "%  debido a la anchura del bus",
                                   "% debido a accesos desalineados"};
const char* const kCaptions7[6] = {"Nº de Líneas",     "Lecturas", "Escrituras",
                                   "Líneas accedidas", "Lecturas", "Escrituras"};

}  // namespace

// There is no level code 1: the first level is 0. Callers that may get another code must test for
// -1 before using the result as an index.
int frmCampos::Posicion(int nivel) {
    switch (nivel) {
        case 0:
            return 0;
        case 2:
            return 1;
        case 3:
            return 2;
        default:
            return -1;
    }
}

frmCampos::frmCampos(std::vector<std::string> seleccionados, QWidget* parent)
    : QDialog(parent), seleccionados_(std::move(seleccionados)) {
    setWindowTitle(QStringLiteral("Selección de resultados a comparar"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips::Px(10575), twips::Px(7350));
    // Set before the children exist, since they inherit this font and Negrita starts from the font
    // a widget already has.
    setFont(twips::FuenteVentana());

    sstab1_ = new QTabWidget(this);
    sstab1_->setObjectName("SSTab1");
    Coloca(sstab1_, 120, 120, 10455, 7155);
    // Ctrl+PageDown and Ctrl+PageUp choose the next and the previous level, round.
    pestanas::ConTeclasDePagina(*sstab1_, *this);
    const char* titulos[3] = {"Nivel L1", "Nivel L2", "Nivel L3"};
    // Runs parallel to the titles above and follows the order of Posicion, so that page i shows
    // the boxes kept in tabs_[i].
    const int niveles[3] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        auto* pagina = new QWidget;
        sstab1_->addTab(pagina, QString::fromUtf8(titulos[i]));
        ConstruyePestana(niveles[i], pagina);
    }

    // Never shown: it only keeps, as text, the number of results that Graficas_Click has accepted.
    cont_ = new QLineEdit(this);
    cont_->setObjectName("Cont");
    Coloca(cont_, 7956, 936, 481, 247);
    cont_->hide();

    // Load: centred, on the first tab.
    CentraFormulario(*this);
    sstab1_->setCurrentIndex(0);
}

// Needs one of the codes 0, 2 or 3, as the position is used unchecked. The page must already be in
// the tab control, so that the fonts measured here are the inherited ones.
void frmCampos::ConstruyePestana(int nivel, QWidget* pagina) {
    Pestana& p = tabs_[static_cast<std::size_t>(Posicion(nivel))];
    const int izq = nivel == 0 ? 117 : 120;
    auto coloca = [](QWidget* w, int l, int t, int ancho, int alto) {
        // Positions on the page are given as measured from the top of the tab control, so the
        // strip is taken off: a top of 480 lands at 120 on the page. Controls inside a frame use
        // Coloca directly, as they count from the frame.
        Coloca(w, l, t - kBandaPestanas, ancho, alto);
    };

    p.frame1 = new QFrame(pagina);
    p.frame1->setFrameShape(QFrame::Box);
    coloca(p.frame1, izq, 480, 7740, 2940);
    const char* encabezados1[4] = {"Accesos", "% Accesos", "Fallos", "% Fallos"};
    const int izqEnc[4] = {120, 1995, 3960, 5880};
    const int izqArrays[4] = {234, 2160, 4080, 6000};
    for (int a = 0; a < 4; ++a) {
        auto* l = new QLabel(QString::fromUtf8(encabezados1[a]), p.frame1);
        Coloca(l, izqEnc[a], 240, 1800, 300);
        Negrita(l, 9.75, twips::Azul);
        for (int n = 0; n < 6; ++n) {
            auto* c = new QCheckBox(QString::fromUtf8(kCaptions1a4[n]), p.frame1);
            // Rows lie 360 twips apart: the sixth starts at 720 + 360 * 5 = 2520 and ends at 2820,
            // inside the frame's 2940.
            Coloca(c, izqArrays[a], 720 + 360 * n, 1800, 300);
            Negrita(c, 8.25);
            // Column a holds array a + 1, since arrays are numbered from 1 and the grid from 0.
            p.casillas[static_cast<std::size_t>(a)][static_cast<std::size_t>(n)] = c;
        }
    }

    p.frame2 = new QFrame(pagina);
    p.frame2->setFrameShape(QFrame::Box);
    coloca(p.frame2, izq, 3480, 10215, 3525);
    auto encabezado = [&](const char* t, int l, int arriba, int ancho, int alto, double puntos,
                          const char* color) {
        auto* e = new QLabel(QString::fromUtf8(t), p.frame2);
        // Lets a long heading use the height it is given, such as the 540 twips of the first one.
        e->setWordWrap(true);
        Coloca(e, l, arriba, ancho, alto);
        Negrita(e, puntos, color);
    };
    encabezado("Palabras en el siguiente nivel", 117, 234, 2300, 540, 9.75, twips::Azul);
    encabezado("Nº de Accesos de más", 2640, 240, 2500, 300, 9.75, twips::Azul);
    encabezado("Accesos medio por Línea", 5280, 240, 2700, 300, 9.75, twips::Azul);
    encabezado("Respecto al total de Líneas", 5400, 600, 2700, 300, 8.25, twips::VerdeOscuro);
    encabezado("Respecto a las líneas accedidas", 5400, 2040, 2700, 300, 8.25, twips::VerdeOscuro);
    // Arrays 5 to 7; the long captions take two lines.
    auto casilla = [&](int array, int n, const char* t, int l, int arriba, int ancho,
                       bool dosLineas) {
        auto* c = new QCheckBox(QString::fromUtf8(t), p.frame2);
        Coloca(c, l, arriba, ancho, dosLineas ? 480 : 300);
        Negrita(c, 8.25);
        // Comes after placing and setting the font, because Ajusta compares the text's width in
        // the current font with the button's current width.
        twips::Ajusta(c, 24);
        // Here `array` is the number from 1, so array 5 goes to row 4 of the grid.
        p.casillas[static_cast<std::size_t>(array - 1)][static_cast<std::size_t>(n)] = c;
    };
    const int tops5[6] = {825, 1170, 1530, 1920, 2400, 3000};
    for (int n = 0; n < 6; ++n) casilla(5, n, kCaptions5[n], 234, tops5[n], 2400, n >= 3);
    const int tops6[5] = {720, 1080, 1440, 1800, 2280};
    // Array 6 has five boxes, so the sixth place of its row stays null. With the others this makes
    // 4 * 6 + 6 + 5 + 6 = 41 boxes, and loops over the grid have to skip the null.
    for (int n = 0; n < 5; ++n) casilla(6, n, kCaptions6[n], 2760, tops6[n], 2500, n >= 3);
    const int tops7[6] = {960, 1320, 1680, 2400, 2760, 3120};
    for (int n = 0; n < 6; ++n) casilla(7, n, kCaptions7[n], 5520, tops7[n], 2500, false);

    // The joined or separate choice exists on the first level alone. Eleccion reads optJuntas_
    // without a null test, so the page of level 0 must be built before it is called.
    if (nivel == 0) {
        frame3_ = new QGroupBox(QStringLiteral("Datos/Instruc."), p.frame2);
        frame3_->setObjectName("Frame3");
        Coloca(frame3_, 8280, 240, 1815, 1815);
        Negrita(frame3_);
        optJuntas_ = new QRadioButton(QStringLiteral("Resultados juntos"), frame3_);
        optSeparados_ = new QRadioButton(QStringLiteral("Resultados separados"), frame3_);
        optJuntas_->setObjectName("optJuntas");
        optSeparados_->setObjectName("optSeparados");
        Coloca(optJuntas_, 120, 240, 1640, 480);
        Coloca(optSeparados_, 120, 840, 1640, 480);
        for (QRadioButton* o : {optJuntas_, optSeparados_}) {
            Negrita(o, 8.25);
            twips::Ajusta(o, 24);
        }
        twips::ColorTitulo(frame3_, QColor(QLatin1String(twips::Azul)));
        optJuntas_->setToolTip(QStringLiteral(
            "Para mostrar los datos unidos de la  caché de datos y de la de instrucciones"));
        optSeparados_->setToolTip(QStringLiteral(
            "Para mostrar por separado los datos de la  caché de datos y de la de instrucciones"));
        // Radio buttons with the same parent exclude each other, so this also leaves the other
        // option off.
        optJuntas_->setChecked(true);
    }

    auto boton = [&](const char* t, QStyle::StandardPixmap dibujo, int l, int arriba, int ancho,
                     int alto) {
        auto* b = new QPushButton(QString::fromUtf8(t), pagina);
        // SP_CustomBase serves here as the mark for "no picture".
        if (dibujo != QStyle::SP_CustomBase) b->setIcon(style()->standardIcon(dibujo));
        // Push buttons in a QDialog are auto-default, and Enter could then press one the user did
        // not mean.
        b->setAutoDefault(false);
        coloca(b, l, arriba, ancho, alto);
        Negrita(b);
        return b;
    };
    p.sel = boton("&Marcar todas", QStyle::SP_CustomBase, 8040, 480, 2295, 495);
    p.desel = boton("&Quitar todas", QStyle::SP_CustomBase, 8040, 1080, 2295, 495);
    // Takes the full width of the column, 8040 to 10305, and so covers the place of the graph
    // button at 9240; showing that button again would need a narrower one here.
    p.tablas = boton("&Tablas", QStyle::SP_FileDialogDetailedView, 8040, 1680, 2265, 832);
    p.graficas = boton("&Gráficas", QStyle::SP_FileDialogInfoView, 9240, 1680, 1065, 832);
    p.volver = boton("&Volver", QStyle::SP_DialogCloseButton, 8040, 2640, 2265, 832);
    // There is no graph window: its buttons stay hidden.
    p.graficas->hide();

    // The level is captured by value, because these handlers run long after this method has
    // returned.
    connect(p.sel, &QPushButton::clicked, this, [this, nivel] { Sel_Click(nivel); });
    connect(p.desel, &QPushButton::clicked, this, [this, nivel] { DeSel_Click(nivel); });
    connect(p.tablas, &QPushButton::clicked, this, [this, nivel] { Tablas_Click(nivel); });
    connect(p.graficas, &QPushButton::clicked, this, [this, nivel] { Graficas_Click(nivel); });
    connect(p.volver, &QPushButton::clicked, this, &QDialog::reject);
}

QCheckBox* frmCampos::Casilla(int nivel, int array, int item) const {
    // The level is tested first, since Tab would index with -1 for an unknown code. Callers get
    // null for a missing box and skip it.
    if (Posicion(nivel) < 0 || !CasillasNivel::Existe(array, item)) return nullptr;
    return Tab(nivel).casillas[static_cast<std::size_t>(array - 1)][static_cast<std::size_t>(item)];
}

void frmCampos::MarcaResultados(int nivel, int valor) {
    if (Posicion(nivel) < 0) return;
    for (int a = 1; a <= CasillasNivel::NumArrays; ++a)
        for (int n = 0; n < CasillasNivel::NumItems; ++n)
            if (QCheckBox* c = Casilla(nivel, a, n)) c->setChecked(valor == 1);
}

// An unknown level counts 0, because Casilla gives null for each of its boxes.
int frmCampos::Cuenta(int nivel) const {
    int total = 0;
    for (int a = 1; a <= CasillasNivel::NumArrays; ++a)
        for (int n = 0; n < CasillasNivel::NumItems; ++n)
            if (QCheckBox* c = Casilla(nivel, a, n); c && c->isChecked()) ++total;
    return total;
}

int frmCampos::CuentaResultadosL1() const { return Cuenta(0); }
int frmCampos::CuentaResultadosL2() const { return Cuenta(2); }
int frmCampos::CuentaResultadosL3() const { return Cuenta(3); }

// The result is a copy of the ticks at this moment; ticking boxes later does not change a choice
// already handed on.
EleccionCampos frmCampos::Eleccion() const {
    EleccionCampos e;
    for (int nivel : {0, 2, 3})
        for (int a = 1; a <= CasillasNivel::NumArrays; ++a)
            for (int n = 0; n < CasillasNivel::NumItems; ++n)
                if (QCheckBox* c = Casilla(nivel, a, n))
                    e.DeNivel(nivel)->Marca(a, n, c->isChecked());
    e.optJuntas = optJuntas_->isChecked();
    return e;
}

void frmCampos::Tablas_Click(int index) {
    try {
        // Loading the table window builds the table of the tab's level.
        auto tablas = std::make_unique<frmTablas>(index, seleccionados_, Eleccion(), this);
        if ((index == 2 || index == 3) && tablas->CompruebaArchivos()) {
            // The table window is destroyed before the message, so the user returns straight to
            // this dialog.
            tablas.reset();
            Plataforma().mensajes->Muestra("Ninguno de los archivos seleccionados tiene Nivel " +
                                           std::to_string(index));
            return;
        }
        tablas->exec();
    } catch (const Error& e) {
        // Caught here because Qt does not support exceptions that leave a slot and pass through
        // its event loop.
        Plataforma().mensajes->MuestraError(e);
    }
}

void frmCampos::Graficas_Click(int index) {
    try {
        // An index other than 0 or 2 counts the third level.
        const int n = index == 0   ? CuentaResultadosL1()
                      : index == 2 ? CuentaResultadosL2()
                                   : CuentaResultadosL3();
        // Accepts 1 to 6 results: 7 ticked boxes give the first message and none the second, and
        // in both cases cont_ keeps its earlier text.
        if (n > 6) {
            Plataforma().mensajes->Muestra(
                "El máximo de resultados para la opción de gráficas es 6.", Icono::Informacion);
            return;
        }
        if (n == 0) {
            Plataforma().mensajes->Muestra("Debe elegir al menos un resultado.",
                                           Icono::Informacion);
            return;
        }
        cont_->setText(QString::number(n));
        // The graph window of level `index` would be loaded here; this system has none.
    } catch (const Error& e) {
        Plataforma().mensajes->MuestraError(e);
    }
}

}  // namespace vl
