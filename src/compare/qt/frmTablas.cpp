#include "compare/qt/frmTablas.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

#include "compare/ImpresionTabla.h"
#include "platform/Entorno.h"
#include "platform/Error.h"
#include "platform/Impresora.h"
#include "platform/Mensajes.h"
#include "platform/Servicios.h"
#include "platform/qt/Centrado.h"
#include "platform/qt/Twips.h"

namespace vl {

using twips::Px;

namespace {

// The inner area as laid out, in twips: the window never opens narrower.
constexpr int AnchoDiseno = 9165, AltoDiseno = 6165;

// The grid's headings: they tell the width their text needs, measured as they draw it.
class Cabecera : public QHeaderView {
  public:
    // Clickable and highlighting, as the grid's own headings are.
    Cabecera(Qt::Orientation o, QWidget* padre) : QHeaderView(o, padre) {
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    int AnchoTexto(int seccion) const { return sectionSizeFromContents(seccion).width(); }
};

Cabecera* CabeceraDe(QHeaderView* h) { return static_cast<Cabecera*>(h); }

}  // namespace

frmTablas::frmTablas(int nivel, std::vector<std::string> seleccionados,
                     const EleccionCampos& eleccion, QWidget* parent)
    : QDialog(parent), seleccionados_(std::move(seleccionados)) {
    setWindowTitle(QStringLiteral("Tabla Comparativa de Resultados"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    resize(Px(AnchoDiseno), Px(AltoDiseno));
    setFont(twips::FuenteVentana());

    grid_ = new QTableWidget(this);
    grid_->setObjectName("Grid");
    grid_->setHorizontalHeader(new Cabecera(Qt::Horizontal, grid_));
    grid_->setVerticalHeader(new Cabecera(Qt::Vertical, grid_));
    twips::Coloca(grid_, 0, 0, 9135, 5160);
    const QFont f = twips::Fuente("Courier New", 8.25, true);
    grid_->setFont(f);
    grid_->horizontalHeader()->setFont(f);
    grid_->verticalHeader()->setFont(f);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the buttons, the arrows move between cells.
    grid_->setTabKeyNavigation(false);
    // Scrolled by pixels, so that a column wider than the grid can be scrolled through to its
    // right edge, where its numbers stand.
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid_->setCornerButtonEnabled(false);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The heading of the label column stands in the grid's corner.
    esquina_ = new QLabel(grid_);
    esquina_->setFont(f);
    esquina_->setIndent(3);

    auto boton = [this](const char* t, const char* nombre, QStyle::StandardPixmap dibujo, int l,
                        int arriba, int ancho, int alto) {
        auto* b = new QPushButton(QString::fromUtf8(t), this);
        b->setObjectName(nombre);
        b->setIcon(style()->standardIcon(dibujo));
        b->setAutoDefault(false);
        twips::Coloca(b, l, arriba, ancho, alto);
        twips::Negrita(b);
        return b;
    };
    imprimir_ =
        boton("&Imprimir", "Imprimir", QStyle::SP_FileDialogContentsView, 6360, 5280, 1215, 840);
    volver_ = boton("&Volver", "Volver", QStyle::SP_DialogCloseButton, 7800, 5280, 1215, 855);
    connect(imprimir_, &QPushButton::clicked, this, &frmTablas::Imprimir_Click);
    connect(volver_, &QPushButton::clicked, this, &QDialog::reject);

    // Load: centred, then the table of its level.
    CentraFormulario(*this);
    Mensajes& m = *Plataforma().mensajes;
    const int ancho = PixelesATwips(grid_->horizontalHeader()->defaultSectionSize());
    tabla_ = ConstruyeTabla(nivel, seleccionados_, eleccion, ancho);
    for (const std::string& aviso : tabla_.avisos) m.Muestra(aviso, Icono::Informacion);
    if (tabla_.error) m.MuestraError(*tabla_.error);
    MuestraTabla();
    // Centred again at the width its columns gave it.
    if (AnchoDeLasColumnas()) CentraFormulario(*this);
}

bool frmTablas::CompruebaArchivos() const {
    return tabla_.CompruebaArchivos(seleccionados_.size());
}

void frmTablas::MuestraTabla() {
    const TablaComparativa& t = tabla_;
    const int filas = t.Filas(), columnas = t.Columnas();
    grid_->setRowCount(std::max(0, filas - 1));
    grid_->setColumnCount(std::max(0, columnas - 1));
    // On screen a column is as wide as the table gives it, or wider when its heading (a file's
    // full path) or, for the label column, a label needs more: a heading cut short could name
    // any of several files. The printout lays its columns out on its own.
    Cabecera* arriba = CabeceraDe(grid_->horizontalHeader());
    for (int c = 1; c < columnas; ++c) {
        grid_->setHorizontalHeaderItem(c - 1,
                                       new QTableWidgetItem(QString::fromStdString(t.Celda(0, c))));
        grid_->setColumnWidth(
            c - 1, std::max(Px(t.anchos[static_cast<std::size_t>(c)]), arriba->AnchoTexto(c - 1)));
    }
    Cabecera* lado = CabeceraDe(grid_->verticalHeader());
    int etiquetas = t.anchos.empty() ? 0 : Px(t.anchos[0]);
    for (int r = 1; r < filas; ++r) {
        grid_->setVerticalHeaderItem(r - 1,
                                     new QTableWidgetItem(QString::fromStdString(t.Celda(r, 0))));
        etiquetas = std::max(etiquetas, lado->AnchoTexto(r - 1));
        for (int c = 1; c < columnas; ++c) {
            const std::string& texto = t.Celda(r, c);
            auto* item = new QTableWidgetItem(QString::fromStdString(texto));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            const bool derecha =
                t.alineaciones[static_cast<std::size_t>(c)] == Alineacion::General &&
                EsValorNumerico(texto);
            item->setTextAlignment((derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            grid_->setItem(r - 1, c - 1, item);
        }
    }
    esquina_->setText(columnas > 0 ? QString::fromStdString(t.Celda(0, 0)) : QString());
    if (!t.anchos.empty()) lado->setFixedWidth(std::max(etiquetas, esquina_->sizeHint().width()));
    ColocaEsquina();
}

// The label is a child of the grid, and the headers start inside its frame, so it is shifted by
// the frame's width. It does not follow the headers by itself: call this after changing their
// size.
void frmTablas::ColocaEsquina() {
    const int borde = grid_->frameWidth();
    esquina_->setGeometry(borde, borde, grid_->verticalHeader()->width(),
                          grid_->horizontalHeader()->height());
    esquina_->raise();
}

// Inverse of the mapping in MuestraTabla, so (1, 1) reads grid cell (0, 0). A position without an
// item gives an empty string.
QString frmTablas::TextoGrid(int fila, int columna) const {
    if (fila == 0 && columna == 0) return esquina_->text();
    const QTableWidgetItem* i = fila == 0      ? grid_->horizontalHeaderItem(columna - 1)
                                : columna == 0 ? grid_->verticalHeaderItem(fila - 1)
                                               : grid_->item(fila - 1, columna - 1);
    return i ? i->text() : QString();
}

bool frmTablas::AnchoDeLasColumnas() {
    QHeaderView* arriba = grid_->horizontalHeader();
    QHeaderView* lado = grid_->verticalHeader();
    // The grid's height at the window's height, to tell whether it shows a vertical scroll bar.
    Acomoda();
    const int filas = grid_->height() - 2 * grid_->frameWidth() - arriba->sizeHint().height();
    const int barra = lado->length() > filas
                          ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_)
                          : 0;
    const int cuadricula = 2 * grid_->frameWidth() + lado->width() + arriba->length() + barra;
    // The frame, once the window system has told it; the grid is W - 120 twips wide.
    const int marco = frameGeometry().width() - width();
    const int pantalla = TwipsAPixeles(Plataforma().entorno->AnchoPantallaTwips());
    const int ancho =
        std::max(Px(AnchoDiseno), std::min(cuadricula + Px(120) - marco, pantalla - marco));
    if (ancho == width()) return false;
    resize(ancho, height());
    Acomoda();
    return true;
}

void frmTablas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The frame may be known only now: a window that would stand out of the screen with it
    // narrows to the screen's width.
    if (!e->spontaneous() && AnchoDeLasColumnas()) CentraFormulario(*this);
}

void frmTablas::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Acomoda();
}

void frmTablas::Acomoda() {
    if (!grid_ || !volver_) return;
    // Each setting on its own: one that would give a negative size is left out.
    const QSize marco = frameGeometry().size();
    const int w = PixelesATwips(marco.width()), h = PixelesATwips(marco.height());
    if (w - 120 >= 0) grid_->resize(Px(w - 120), grid_->height());
    if (h - 1650 >= 0) grid_->resize(grid_->width(), Px(h - 1650));
    volver_->move(Px(w - 1485), Px(h - 1290));
    imprimir_->move(Px(w - 2925), Px(h - 1290));
    ColocaEsquina();
}

void frmTablas::Imprimir_Click() {
    Servicios& s = Plataforma();
    if (!s.mensajes->Pregunta("¿Desea imprimir la tabla?")) return;
    // The PDF name, where there is no printer, is asked before the pointer turns busy.
    if (!s.impresora->Prepara()) return;
    s.entorno->PunteroOcupado();
    try {
        const bool impreso = EnviaImpresion(DisenaImpresion(tabla_), *s.impresora);
        s.entorno->PunteroNormal();
        if (impreso) s.mensajes->Muestra("Datos enviados a la impresora", Icono::Informacion);
    } catch (const Error& e) {
        s.entorno->PunteroNormal();
        s.mensajes->MuestraError(e);
    }
}

}  // namespace vl
