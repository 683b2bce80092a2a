#include "shell/qt/frmConf.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/Configuracion.h"
#include "platform/Dialogos.h"
#include "platform/Error.h"
#include "platform/Numeros.h"
#include "platform/Servicios.h"
#include "platform/qt/Centrado.h"
#include "platform/qt/Pestanas.h"
#include "platform/qt/Twips.h"
#include "shell/TablaConf.h"
#include "shell/qt/ComboConf.h"
#include "shell/qt/Ventanas.h"

namespace vl {

namespace {

using tablaconf::kCaches;
using tablaconf::kNiveles;

const char* const kAvisoBus = "El tamaño de la palabra no puede ser mayor que el ancho del bus.";
const char* const kAvisoBloque =
    "El Número de SubBloques elegido es demasiado grande para el número de palabras "
    "seleccionado.";
const char* const kAvisoConflicto =
    "Al cambiar el valor de tamaño de la palabra se ha producido un conflicto con el tamaño de "
    "los subbloques. Revise el tamaño de los subbloques.";
const char* const kGuardada = "Configuración Guardada";

// Client area of the dialog and of its tabbed control, in twips.
constexpr int kAnchoVentana = 10605, kAltoVentana = 6975;
constexpr int kAnchoConf = 10380, kAltoConf = 6810;

const QColor kMorado(64, 0, 64), kAzul(0, 0, 255), kMarino(0, 0, 128), kVerde(0, 64, 0),
    kTurquesa(0, 64, 64), kNegro(0, 0, 0);

using twips::Px;

QFont Fuente(double puntos, bool negrita) {
    return twips::Fuente("MS Sans Serif", puntos, negrita);
}

using twips::ColorActivo;

void Coloca(QWidget* w, int izq, int arriba, int ancho, int alto, int desplazaY = 0) {
    w->setGeometry(twips::Rect(izq, arriba, ancho, alto).translated(0, -desplazaY));
}

// A box whose values would be cut grows to the right, within the room its neighbours leave it;
// its designed place stays.
void Ensancha(ComboConf* c, const QStringList& tecleables = {}) {
    const QWidget* padre = c->parentWidget();
    QRect r = c->geometry();
    int limite = padre->rect().right() - 3;
    for (const QWidget* w : padre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = w->geometry();
        if (w != c && g.left() > r.right() && g.top() <= r.bottom() && g.bottom() >= r.top())
            limite = std::min(limite, g.left() - 3);
    }
    r.setWidth(std::max(r.width(), std::min(c->AnchoParaVer(tecleables), limite - r.left() + 1)));
    c->setGeometry(r);
}

// Whatever can be typed into the prefetch depth that its record holds: up to three digits.
QStringList TresCifras() {
    QStringList l;
    for (QChar d = '0'; d <= '9'; d = QChar(d.unicode() + 1)) l << QString(3, d);
    return l;
}

QString Nombre(const char* base, int i) { return QString::fromLatin1(base) + QString::number(i); }

template <std::size_t N>
QStringList Lista(const std::array<const char*, N>& a) {
    QStringList l;
    for (const char* s : a) l << QString::fromLatin1(s);
    return l;
}

QGroupBox* Marco(QWidget* padre, const QString& titulo, double puntos, const QColor& color,
                 const QString& nombre) {
    auto* g = new QGroupBox(titulo, padre);
    g->setObjectName(nombre);
    g->setFont(Fuente(puntos, true));
    // A frame's colour is that of its caption only: the controls inside keep black text.
    ColorActivo(g, color);
    return g;
}

QLabel* Etiqueta(QWidget* padre, const QString& texto, const QString& nombre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setFont(Fuente(8.25, true));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ColorActivo(l, kNegro);
    return l;
}

QRadioButton* Opcion(QWidget* padre, const QString& texto, const QString& nombre) {
    auto* r = new QRadioButton(texto, padre);
    r->setObjectName(nombre);
    r->setFont(Fuente(8.25, true));
    ColorActivo(r, kNegro);
    return r;
}

ComboConf* Combo(QWidget* padre, const QStringList& lista, bool filtra, const QString& texto,
                 const QString& nombre) {
    auto* c = new ComboConf(lista, filtra, padre);
    c->setObjectName(nombre);
    c->setFont(Fuente(8.25, false));
    ColorActivo(c, kNegro);
    c->PonTexto(texto);
    return c;
}

// Text to a whole number of the record's field type: the number is read with the decimal comma,
// rounded half to even, and must fit the type.
template <class T>
std::optional<T> Convierte(const QString& texto) {
    const auto n = LeeEntero(texto.toStdString());
    if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(*n);
}

std::optional<std::int16_t> Entero16(const ComboConf* c) {
    return Convierte<std::int16_t>(c->Texto());
}
std::optional<double> Real(const ComboConf* c) { return LeeNumero(c->Texto().toStdString()); }

}  // namespace

template <class F>
void frmConf::Regla(const F& f) {
    if (profundidad_ == 0) avisados_.clear();
    ++profundidad_;
    f();
    --profundidad_;
}

frmConf::frmConf(Configuracion& conf, QWidget* parent) : QDialog(parent), conf_(conf) {
    setWindowTitle(QString::fromUtf8("Configuración de las memorias caché"));
    setObjectName("frmConf");

    Conf = new QTabWidget(this);
    Conf->setObjectName("Conf");
    Conf->setFont(Fuente(9.75, false));
    // Ctrl+PageDown and Ctrl+PageUp choose the next and the previous tab in use, round; the
    // page changes as by a click on its tab, so a box left runs its leave rule.
    pestanas::ConTeclasDePagina(*Conf, *this);
    const char* const titulos[] = {"Configuración Básica", "Caché L1", "Caché L2", "Caché L3"};
    std::array<QWidget*, 4> paginas{};
    for (int t = 0; t < 4; ++t) {
        paginas[t] = new QWidget;
        paginas[t]->setObjectName(Nombre("Pestana", t));
        Conf->addTab(paginas[t], QString::fromUtf8(titulos[t]));
        HabilitaPestana(t, true);
    }
    // Positions are given from the top of the tabbed control, tab strip included.
    const int arriba = Conf->tabBar()->sizeHint().height();

    const char* const cabeceras[] = {
        "Indica las características del primer nivel de memoria caché:",
        "Indica las características del segundo nivel de memoria caché:",
        "Indica las características del tercer nivel de memoria caché:"};
    for (int t = 0; t < 4; ++t) {
        const int n = t == 0 ? 1 : t + 3;
        Label1[n] = Etiqueta(paginas[t],
                             t == 0 ? QString::fromUtf8("Indica las características básicas del "
                                                        "sistema de memorias caché:")
                                    : QString::fromUtf8(cabeceras[t - 1]),
                             Nombre("Label1_", n));
        Label1[n]->setFont(Fuente(12, true));
        Label1[n]->setWordWrap(false);
        ColorActivo(Label1[n], kMorado);
        Coloca(Label1[n], 240, 465, 9570, 360, arriba);
    }

    ConstruyeBasica(paginas[0], arriba);

    MDatos[0] = Marco(paginas[1], QString::fromUtf8("Caché Unificada"), 9.75, kMarino, "MDatos0");
    Coloca(MDatos[0], 117, 840, 9975, 2821, arriba);
    Ins = Marco(paginas[1], QString::fromUtf8("Caché de Instrucciones"), 9.75, kMarino, "Ins");
    Coloca(Ins, 117, 3720, 9975, 2235, arriba);
    Ins->setEnabled(false);
    MDatos[1] = Marco(paginas[2], "Nivel 2", 9.75, kMarino, "MDatos1");
    Coloca(MDatos[1], 120, 840, 9975, 2821, arriba);
    MDatos[2] = Marco(paginas[3], "Nivel 3", 9.75, kMarino, "MDatos2");
    Coloca(MDatos[2], 120, 840, 9975, 2821, arriba);
    ConstruyeCache(0, MDatos[0]);
    ConstruyeCache(1, Ins);
    ConstruyeCache(2, MDatos[1]);
    ConstruyeCache(3, MDatos[2]);

    for (int t = 0; t < 4; ++t) ConstruyeBotones(t, paginas[t], arriba);
    for (ComboConf* c : findChildren<ComboConf*>())
        Ensancha(c, std::find(ProfPre.begin(), ProfPre.end(), c) != ProfPre.end() ? TresCifras()
                                                                                  : QStringList{});
    // The layout's own selections above ran no rule; from here on every choice does.
    ConectaReglas();

    // The tab strip of this toolkit may be taller than the layout assumed: the pages keep the
    // room their controls need.
    const int altoPagina = Px(6000 + 715) - arriba + 4;
    const int altoConf = std::max(Px(kAltoConf), altoPagina + arriba + 4);
    Conf->setGeometry(Px(120), Px(120), Px(kAnchoConf), altoConf);
    setFixedSize(Px(kAnchoVentana), std::max(Px(kAltoVentana), altoConf + Px(120) + 2));

    Form_Load();
}

frmConf::~frmConf() {
    // The controls outlive the dialog's own members while it is torn down: no rule may run then.
    for (QObject* o : findChildren<QObject*>()) disconnect(o, nullptr, this, nullptr);
}

void frmConf::ConstruyeBasica(QWidget* pagina, int arriba) {
    Frame2 = Marco(pagina, QString::fromUtf8("Número de Niveles"), 9.75, kVerde, "Frame2");
    Coloca(Frame2, 234, 936, 2490, 1425, arriba);
    for (int i = 0; i < 3; ++i) {
        Nivel[i] = Opcion(Frame2, QString::number(i + 1), Nombre("Nivel", i));
        Coloca(Nivel[i], 234, 360 + 360 * i, 598, 247);
    }
    Nivel[0]->setChecked(true);

    Frame5[3] = Marco(pagina, "Datos e Instrucciones", 9.75, kVerde, "Frame5_3");
    Coloca(Frame5[3], 2880, 936, 2700, 1300, arriba);
    const char* const tipos[] = {"Caché Unificada", "Cachés Separadas"};
    for (int i = 0; i < 2; ++i) {
        TipoCache[i] = Opcion(Frame5[3], QString::fromUtf8(tipos[i]), Nombre("TipoCache", i));
        Coloca(TipoCache[i], 234, 351 * (i + 1), 2300, 247);
    }
    TipoCache[0]->setChecked(true);

    Label1[7] = Etiqueta(pagina, QString::fromUtf8("Tamaño en bits de cada palabra"), "Label1_7");
    Coloca(Label1[7], 5865, 1080, 2820, 360, arriba);
    BitsPalabra = Combo(pagina, Lista(tablaconf::kListaBits), true, "32", "BitsPalabra");
    Coloca(BitsPalabra, 8760, 1080, 715, 315, arriba);

    const char* const buses[] = {"Ancho del Bus del Procesador", "Ancho del Bus entre L1 y L2",
                                 "Ancho del Bus entre L2 y L3"};
    const int topes[] = {1635, 2100, 2580}, topesCombo[] = {1638, 2106, 2574};
    for (int b = 0; b < 3; ++b) {
        QLabel* l = Etiqueta(pagina, buses[b], Nombre("Label1_", b == 0 ? 0 : b + 1));
        Label1[b == 0 ? 0 : b + 1] = l;
        Coloca(l, 5865, topes[b], 2580, 240, arriba);
        AnchoP[b] = Combo(pagina, Lista(tablaconf::kListaAncho), true, b == 0 ? "32" : "8",
                          Nombre("AnchoP", b));
        Coloca(AnchoP[b], 8760, topesCombo[b], 715, 315, arriba);
        if (b > 0) {
            l->setEnabled(false);
            AnchoP[b]->setEnabled(false);
        }
    }
}

void frmConf::ConstruyeCache(int k, QGroupBox* marco) {
    const tablaconf::Cache& c = kCaches[k];
    const bool ins = k == 1;
    auto etiqueta = [&](int n, const char* texto, int izq, int arr, int ancho, int alto) {
        Label2[n] = Etiqueta(marco, QString::fromUtf8(texto), Nombre("Label2_", n));
        Coloca(Label2[n], izq, arr, ancho, alto);
        return Label2[n];
    };

    etiqueta(c.etiquetaTamano, "Tamaño (Kbytes)", 117, 351, 2002, 247);
    Tamano[k] = Combo(marco, Lista(tablaconf::kListaTamano), true, "16", Nombre("Tamano", k));
    Coloca(Tamano[k], 2160, 360, 598, 315);

    etiqueta(c.etiquetaPalabras, "Nº de Palabras por Bloque", 120, 810, 1995, 495);
    Palabras[k] = Combo(marco, Lista(tablaconf::kListaPalabras), true, "1", Nombre("Palabras", k));
    Coloca(Palabras[k], 2160, 819, 598, 315);

    etiqueta(c.etiquetaVias, "Nº de Vías", 117, 1287, 1417, 247)->setEnabled(false);
    Vias[k] = Combo(marco, Lista(tablaconf::kListaVias), true, "2", Nombre("Vias", k));
    Coloca(Vias[k], 2160, 1287, 598, 315);
    Vias[k]->setEnabled(false);

    const int g = c.grupo;
    Frame4[g] = Marco(marco, QString::fromUtf8("Ubicación de Datos"), 8.25, kTurquesa,
                      Nombre("Frame4_", g));
    Coloca(Frame4[g], 2880, 234, 2470, 1300);
    const char* const modos[] = {"Mapeado Directo", "Asociativa por Vías", "Totalmente Asociativa"};
    for (int p = 0; p < 3; ++p) {
        const int i = c.modo[p];
        Modo[i] = Opcion(Frame4[g], QString::fromUtf8(modos[p]), Nombre("Modo", i));
        Coloca(Modo[i], 117, 234 + 351 * p, 2236, 247);
    }
    Modo[c.modo[0]]->setChecked(true);

    Frame7[g] =
        Marco(marco, QString::fromUtf8("Sustitución"), 8.25, kTurquesa, Nombre("Frame7_", g));
    Coloca(Frame7[g], 5400, 234, 1416, 1300);
    Frame7[g]->setEnabled(false);
    const char* const sust[] = {"LRU", "FIFO", "Aleatorio"};
    for (int p = 0; p < 3; ++p) {
        const int i = c.sust[p];
        Sust[i] = Opcion(Frame7[g], sust[p], Nombre("Sust", i));
        Coloca(Sust[i], 117, 234 + 351 * p, 1250, 247);
    }
    Sust[c.sust[0]]->setChecked(true);

    QGroupBox* pre;
    if (ins) {
        pre = Frame1 = Marco(marco, QString::fromUtf8("Prebúsqueda"), 8.25, kTurquesa, "Frame1");
    } else {
        const int n = k == 0 ? 0 : k - 1;
        pre = frmPre[n] =
            Marco(marco, QString::fromUtf8("Prebúsqueda"), 8.25, kTurquesa, Nombre("frmPre", n));
    }
    Coloca(pre, 6960, 240, 2895, 1335);
    Label2[c.etiquetaProfundidad] =
        Etiqueta(pre, "Profundidad de la prebusqueda", Nombre("Label2_", c.etiquetaProfundidad));
    Coloca(Label2[c.etiquetaProfundidad], 120, 240, 1875, 480);
    // The prefetch depth is the one box that accepts typing.
    ProfPre[k] = Combo(pre, Lista(tablaconf::kListaProfundidad), false, "0", Nombre("ProfPre", k));
    Coloca(ProfPre[k], 2160, 240, 598, 315);
    PrebSiempre[k] = Opcion(pre, "Siempre", Nombre("PrebSiempre", k));
    Coloca(PrebSiempre[k], 120, 840, 1215, 255);
    PrebFallo[k] = Opcion(pre, "Fallo", Nombre("PrebFallo", k));
    Coloca(PrebFallo[k], 1560, 840, 1215, 255);
    PrebSiempre[k]->setChecked(true);

    const int arribaSub = ins ? 1680 : 1800;
    etiqueta(c.etiquetaSubBloques, ins ? "Tamaño SubBloques (bytes)" : "Tamaño SubBloques (Bytes)",
             6960, arribaSub, 2130, 480);
    SubBloques[k] =
        Combo(marco, Lista(tablaconf::kListaSubBloques), true, "0", Nombre("SubBloques", k));
    Coloca(SubBloques[k], 9240, arribaSub, 598, 315);

    if (ins) return;
    const int w = c.nivel;
    const tablaconf::Nivel& n = kNiveles[w];
    Frame5[w] = Marco(marco, "Tipo de Escritura", 8.25, kVerde, Nombre("Frame5_", w));
    Coloca(Frame5[w], 120, 1755, 2119, 949);
    const char* const tipos[] = {"CopyBack", "WriteThrough"};
    for (int p = 0; p < 2; ++p) {
        Tipo[n.tipo[p]] = Opcion(Frame5[w], tipos[p], Nombre("Tipo", n.tipo[p]));
        Coloca(Tipo[n.tipo[p]], 234, 234 + 351 * p, 1768, 247);
    }
    Tipo[n.tipo[0]]->setChecked(true);
    Frame6[w] = Marco(marco, QString::fromUtf8("Ubicación de Escritura"), 8.25, kVerde,
                      Nombre("Frame6_", w));
    Coloca(Frame6[w], 2340, 1755, 2587, 949);
    const char* const ubic[] = {"Write Allocate", "No Write Allocate"};
    for (int p = 0; p < 2; ++p) {
        Ubicacion[n.ubicacion[p]] = Opcion(Frame6[w], ubic[p], Nombre("Ubicacion", n.ubicacion[p]));
        Coloca(Ubicacion[n.ubicacion[p]], 234, 234 + 351 * p, 2236, 247);
    }
    Ubicacion[n.ubicacion[0]]->setChecked(true);
}

void frmConf::ConectaReglas() {
    auto opcion = [this](QRadioButton* r, auto regla) {
        connect(r, &QRadioButton::toggled, this, [this, regla](bool activo) {
            if (activo) Regla(regla);
        });
    };
    for (int i = 0; i < 3; ++i) opcion(Nivel[i], [this, i] { Nivel_Click(i); });
    for (int i = 0; i < 2; ++i) opcion(TipoCache[i], [this, i] { TipoCache_Click(i); });
    for (int i = 0; i < tablaconf::kModos; ++i) opcion(Modo[i], [this, i] { Modo_Click(i); });

    auto elige = [this](ComboConf* c, auto regla) {
        connect(c, &ComboConf::chosen, this, [this, regla] { Regla(regla); });
    };
    elige(BitsPalabra, [this] { BitsPalabra_Click(); });
    for (int b = 0; b < 3; ++b) elige(AnchoP[b], [this, b] { AnchoP_Click(b); });
    for (int k = 0; k < 4; ++k) {
        elige(Palabras[k], [this, k] { Bloque_Click(k); });
        elige(SubBloques[k], [this, k] { Bloque_Click(k); });
        connect(SubBloques[k], &ComboConf::lostFocus, this,
                [this, k] { Regla([this, k] { SubBloques_LostFocus(k); }); });
    }
}

void frmConf::ConstruyeBotones(int t, QWidget* pagina, int arriba) {
    auto boton = [&](const char* texto, QStyle::StandardPixmap imagen, int izq, const char* base) {
        auto* b = new QToolButton(pagina);
        b->setObjectName(Nombre(base, t));
        b->setText(QString::fromUtf8(texto));
        b->setIcon(style()->standardIcon(imagen));
        b->setIconSize(QSize(32, 32));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFont(Fuente(8.25, true));
        Coloca(b, izq, 6000, 1066, 715, arriba);
        return b;
    };
    Guardar[t] = boton("&Guardar", QStyle::SP_DialogSaveButton, 6360, "Guardar");
    Aceptar[t] = boton("&Aceptar", QStyle::SP_DialogOkButton, 7680, "Aceptar");
    Cancelar[t] = boton("&Cancelar", QStyle::SP_DialogCancelButton, 9000, "Cancelar");
    // A click on "&Aceptar" or "&Guardar" takes the focus, so a box being left runs its leave
    // rule before the values are applied. "&Cancelar" does not take it: nothing runs on the
    // way out.
    Guardar[t]->setFocusPolicy(Qt::StrongFocus);
    Aceptar[t]->setFocusPolicy(Qt::StrongFocus);
    Cancelar[t]->setFocusPolicy(Qt::TabFocus);
    // Its access key clicks a button without moving the focus: the button takes it first.
    QToolButton* g = Guardar[t];
    QToolButton* a = Aceptar[t];
    connect(g, &QToolButton::clicked, this, [this, g] {
        g->setFocus(Qt::ShortcutFocusReason);
        Guardar_Click();
    });
    connect(a, &QToolButton::clicked, this, [this, a] {
        a->setFocus(Qt::ShortcutFocusReason);
        Aceptar_Click();
    });
    connect(Cancelar[t], &QToolButton::clicked, this, [this] { Cancelar_Click(); });
}

void frmConf::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            e->accept();
            return;
        default:
            QDialog::keyPressEvent(e);
    }
}

// ---- Loading, applying, saving ----

void frmConf::Form_Load() {
    blnCargando = true;
    CentraFormulario(*this);
    Conf->setCurrentIndex(0);

    // The option rules run as for a user's choice (their checks are skipped while loading);
    // the enabling is then applied directly too, since an option already selected in the
    // layout raises nothing and the layout leaves every tab enabled.
    const int niveles = conf_.NumNiveles() == 1 ? 0 : conf_.NumNiveles() == 2 ? 1 : 2;
    Nivel[niveles]->setChecked(true);
    HabilitaNiveles(niveles);
    TipoCache[conf_.TipoC() == 0 ? 0 : 1]->setChecked(true);

    auto texto = [](long long n) { return QString::number(n); };
    BitsPalabra->PonTexto(texto(conf_.BitsPal()));
    for (int b = 0; b < 3; ++b) AnchoP[b]->PonTexto(texto(conf_.Ancho(b)));
    for (int k = 0; k < 4; ++k) Tamano[k]->PonTexto(texto(conf_.Tam(k)));
    for (int k = 0; k < 4; ++k) Palabras[k]->PonTexto(texto(conf_.NumPal(k)));
    for (int k = 0; k < 4; ++k) Vias[k]->PonTexto(texto(conf_.NumVias(k)));

    for (int k = 0; k < 4; ++k) {
        const int p = std::min<int>(conf_.ModoU(k), 2);
        Modo[kCaches[k].modo[p]]->setChecked(true);
        HabilitaModo(kCaches[k].grupo, p);
    }
    for (int k = 0; k < 4; ++k)
        Sust[kCaches[k].sust[std::min<int>(conf_.Algoritmo(k), 2)]]->setChecked(true);
    for (int w = 0; w < 3; ++w) {
        Tipo[kNiveles[w].tipo[conf_.TipoU(w) == 0 ? 0 : 1]]->setChecked(true);
        Ubicacion[kNiveles[w].ubicacion[conf_.UbicacionE(w) == 0 ? 0 : 1]]->setChecked(true);
    }
    for (int k = 0; k < 4; ++k) ProfPre[k]->PonTexto(texto(conf_.ProfPreb(k)));
    for (int k = 0; k < 4; ++k)
        (conf_.TipoPreb(k) == 0 ? PrebSiempre : PrebFallo)[k]->setChecked(true);
    for (int k = 0; k < 4; ++k) SubBloques[k]->PonTexto(texto(conf_.TamSub(k)));
    blnCargando = false;
}

void frmConf::Aplica() {
    // Every control is written, enabled or not; a text that does not convert leaves that one
    // value as it was.
    Configuracion& c = conf_;
    c.setNumNiveles(Nivel[0]->isChecked() ? 1 : Nivel[1]->isChecked() ? 2 : 3);
    c.setTipoC(TipoCache[0]->isChecked() ? 0 : 1);
    if (auto v = Convierte<std::uint8_t>(BitsPalabra->Texto())) c.setBitsPal(*v);
    for (int b = 0; b < 3; ++b)
        if (auto v = Convierte<std::int16_t>(AnchoP[b]->Texto())) c.setAncho(b, *v);
    for (int k = 0; k < 4; ++k)
        if (auto v = Convierte<std::int32_t>(Tamano[k]->Texto())) c.setTam(k, *v);
    for (int k = 0; k < 4; ++k)
        if (auto v = Convierte<std::int16_t>(Palabras[k]->Texto())) c.setNumPal(k, *v);
    for (int k = 0; k < 4; ++k)
        if (auto v = Convierte<std::int16_t>(Vias[k]->Texto())) c.setNumVias(k, *v);
    for (int k = 0; k < 4; ++k) {
        const auto& m = kCaches[k].modo;
        c.setModoU(k, Modo[m[0]]->isChecked() ? 0 : Modo[m[1]]->isChecked() ? 1 : 2);
    }
    for (int k = 0; k < 4; ++k) {
        const auto& s = kCaches[k].sust;
        c.setAlgoritmo(k, Sust[s[0]]->isChecked() ? 0 : Sust[s[1]]->isChecked() ? 1 : 2);
    }
    for (int w = 0; w < 3; ++w) c.setTipoU(w, Tipo[kNiveles[w].tipo[0]]->isChecked() ? 0 : 1);
    for (int w = 0; w < 3; ++w)
        c.setUbicacionE(w, Ubicacion[kNiveles[w].ubicacion[0]]->isChecked() ? 0 : 1);
    for (int k = 0; k < 4; ++k)
        if (auto v = Convierte<std::uint8_t>(ProfPre[k]->Texto())) c.setProfPreb(k, *v);
    for (int k = 0; k < 4; ++k) c.setTipoPreb(k, PrebSiempre[k]->isChecked() ? 0 : 1);
    for (int k = 0; k < 4; ++k)
        if (auto v = Convierte<std::uint8_t>(SubBloques[k]->Texto())) c.setTamSub(k, *v);
}

void frmConf::Aceptar_Click() {
    Aplica();
    accept();
}

void frmConf::Guardar_Click() {
    Aplica();
    accept();  // the dialog is gone before the file is chosen
    PeticionArchivo p;
    p.filtro = FiltroConfiguracion;
    const std::string fichero = Plataforma().dialogos->Guardar(p);
    if (fichero.empty()) return;
    try {
        conf_.GuardaConfiguracion(fichero);
    } catch (const Error& e) {
        Plataforma().mensajes->MuestraError(e);
        return;  // no confirmation of a save that failed
    }
    Plataforma().mensajes->Muestra(kGuardada, Icono::Informacion);
}

void frmConf::Cancelar_Click() { reject(); }

// ---- Rules ----

void frmConf::Avisa(const std::string& texto, Icono icono) {
    // A reset inside a rule runs the rule of the reset box; with values loaded from a file
    // (a bus below 8 bits, a word of 0 bits) the same complaint could otherwise repeat.
    if (!avisados_.insert(texto).second) return;
    Plataforma().mensajes->Muestra(texto, icono);
}

void frmConf::Restablece(ComboConf* c, int i) {
    if (c->Texto() == c->itemText(i)) return;
    c->Selecciona(i);
}

void frmConf::RestableceATexto(ComboConf* c, const QString& texto) {
    if (c->Texto() == texto) return;
    const int i = c->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) c->Selecciona(i);  // no entry of that text: the box keeps its own
}

int frmConf::NivelesElegidos() const {
    return Nivel[2]->isChecked() ? 3 : Nivel[1]->isChecked() ? 2 : 1;
}

bool frmConf::CacheEnUso(int k) const {
    switch (k) {
        case 0:
            return true;
        case 1:
            return TipoCache[1]->isChecked();
        case 2:
            return NivelesElegidos() >= 2;
        default:
            return NivelesElegidos() == 3;
    }
}

// A bus narrower than the word fails; so does a box whose text is not a number (emptied with
// Delete), so that the box is set back to a value that can be read.
static bool BusEstrecho(const ComboConf* bus, const ComboConf* palabra) {
    const auto a = Entero16(bus), w = Entero16(palabra);
    return !a || !w || *a < *w;
}

void frmConf::HabilitaNiveles(int i) {
    Label1[2]->setEnabled(i >= 1);
    Label1[3]->setEnabled(i >= 2);
    AnchoP[1]->setEnabled(i >= 1);
    AnchoP[2]->setEnabled(i >= 2);
    HabilitaPestana(2, i >= 1);
    HabilitaPestana(3, i >= 2);
}

void frmConf::HabilitaPestana(int t, bool si) {
    // A tab's own caption colour is drawn whatever its state: a disabled tab takes the style's
    // greyed caption instead of the design's blue.
    QTabBar* barra = Conf->tabBar();
    Conf->setTabEnabled(t, si);
    barra->setTabTextColor(
        t, si ? kAzul : barra->palette().color(QPalette::Disabled, barra->foregroundRole()));
}

void frmConf::Nivel_Click(int i) {
    HabilitaNiveles(i);
    if (blnCargando) return;
    // The buses of the levels in use must carry a whole word; a bus found narrower becomes the
    // entry that equals the word size (one message for both buses).
    if (i == 2 && BusEstrecho(AnchoP[2], BitsPalabra)) {
        Avisa(kAvisoBus, Icono::Informacion);
        RestableceATexto(AnchoP[2], BitsPalabra->Texto());
    }
    if (i >= 1 && BusEstrecho(AnchoP[1], BitsPalabra)) {
        Avisa(kAvisoBus, Icono::Informacion);
        RestableceATexto(AnchoP[1], BitsPalabra->Texto());
    }
}

void frmConf::TipoCache_Click(int i) {
    Ins->setEnabled(i == 1);
    MDatos[0]->setTitle(QString::fromUtf8(i == 1 ? "Caché de Datos" : "Caché Unificada"));
}

void frmConf::HabilitaModo(int g, int p) {
    const int k = tablaconf::CacheDeGrupo(g);
    Frame7[g]->setEnabled(p != 0);
    Label2[kCaches[k].etiquetaVias]->setEnabled(p == 1);
    Vias[k]->setEnabled(p == 1);
}

void frmConf::Modo_Click(int i) { HabilitaModo(i / 3, i % 3); }

void frmConf::AnchoP_Click(int b) {
    if (blnCargando) return;
    if (!BusEstrecho(AnchoP[b], BitsPalabra)) return;
    Avisa(kAvisoBus, Icono::Informacion);
    RestableceATexto(AnchoP[b], BitsPalabra->Texto());
}

void frmConf::BitsPalabra_Click() {
    if (blnCargando) return;
    const int niveles = NivelesElegidos();
    if (BusEstrecho(AnchoP[0], BitsPalabra) ||
        (niveles >= 2 && BusEstrecho(AnchoP[1], BitsPalabra)) ||
        (niveles == 3 && BusEstrecho(AnchoP[2], BitsPalabra))) {
        // Back to the smallest word, which every bus carries; that choice runs this check again
        // and its sub-block checks, so this run ends here.
        Avisa(kAvisoBus, Icono::Informacion);
        Restablece(BitsPalabra, 0);
        return;
    }
    // A sub-block must be smaller than its block of (word / 8) x words bytes. Caches not in use
    // are mended silently.
    bool conflicto = false;
    for (int k : tablaconf::kOrdenSubBloques) {
        const auto w = Real(BitsPalabra), p = Real(Palabras[k]), s = Real(SubBloques[k]);
        if (w && p && s && *s < (*w / 8) * *p) continue;
        Restablece(SubBloques[k], 0);
        if (CacheEnUso(k)) conflicto = true;
    }
    if (conflicto) Avisa(kAvisoConflicto, Icono::Informacion);
}

void frmConf::Bloque_Click(int k) {
    // The block (words x word bits) must be larger than the sub-block; whichever box was chosen,
    // the sub-block is what goes back to "0". A text that is not a number fails too.
    const auto p = Real(Palabras[k]);
    const auto w = Entero16(BitsPalabra), s = Entero16(SubBloques[k]);
    if (p && w && s && *p * *w > *s * 8.0) return;
    Avisa(kAvisoBloque, Icono::Exclamacion);
    Restablece(SubBloques[k], 0);
}

void frmConf::SubBloques_LostFocus(int k) {
    // An empty box, or 8 bytes against one word, is put to 4 bytes when left; when 4 bytes are a
    // whole block or more (or the block cannot be read) it is put to no sub-blocks instead.
    // Only the text is set: no check runs and nothing is said.
    const QString t = SubBloques[k]->Texto();
    if (!t.isEmpty() && !(t == "8" && Palabras[k]->Texto() == "1")) return;
    const auto w = Real(BitsPalabra), p = Real(Palabras[k]);
    const bool cabe = w && p && 4.0 < (*w / 8) * *p;
    SubBloques[k]->PonTexto(SubBloques[k]->itemText(cabe ? 3 : 0));
}

}  // namespace vl
