/*
 * Builds the translator window and runs its three jobs: loading a trace, converting it and saving
 * the result. Opening a file sets blnGrande, which decides whether a translation goes through the
 * two lists or straight from one file to another. The conversion calls back into the window to
 * advance the bar and to give the event loop a turn, so clicks can arrive while it is still on the
 * stack; traduciendo_ makes the handlers and closing ignore them. Guardar_ is enabled only while
 * the output list holds lines, and both a finished and a failed translation set it again from that
 * list.
 */
#include "traces/qt/frmTraductor.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <new>

#include "platform/ArchivoTexto.h"
#include "platform/Dialogos.h"
#include "platform/Entorno.h"
#include "platform/Error.h"
#include "platform/Numeros.h"
#include "platform/Servicios.h"
#include "platform/qt/Centrado.h"
#include "platform/qt/Twips.h"
#include "traces/Din.h"
#include "traces/VisualCache.h"
#include "traces/XDIN.h"

namespace vl {

namespace {

// Slot 2 of both option arrays stays null, so loops name these three constants instead of counting
// from 0 to 3.
constexpr int kXDIN = 0, kVCache = 1, kDIN = 3;

const char* const kFiltroAbrir = "Archivos de texto (*.txt)|*.txt|Todos los archivos (*.*)|*.*";
const char* const kFiltroGuardar =
    "Archivos de configuracion (*.txt)|*.txt|Todos los archivos (*.*)|*.*";

// Positions are laid out in twips, as the rest of the application's windows.
using twips::Coloca;

using twips::Fuente;
QFont Titulo(double puntos) { return Fuente("MS Sans Serif", puntos, true); }

// Works on a copy of the list's font, so the family chosen in the constructor survives a change of
// size.
void TamanoLetra(ListaLineas* l, double puntos) {
    QFont f = l->font();
    f.setPointSizeF(puntos);
    l->setFont(f);
}

}  // namespace

frmTraductor::frmTraductor(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Traductor de Formatos de Traza"));
    setFixedSize(twips::Px(9075), twips::Px(6615));

    // One side of the window: its frame, the frame of its syntax options, the button and the
    // list. Both sides are laid out alike.
    auto lado = [this](const char* titulo, int izq, int altoFormato, int anchoVisual,
                       QRadioButton** opciones) {
        auto* marco = new QGroupBox(QString::fromUtf8(titulo), this);
        Coloca(marco, izq, 117, 3757, 6345);
        marco->setFont(Titulo(12));
        // The three options share this box as parent, which is what makes Qt treat them as one
        // exclusive group. Each side has its own box, so choosing an input format never unchecks
        // an output one.
        auto* formato = new QGroupBox(QStringLiteral("Formato de la Traza"), marco);
        Coloca(formato, 117, 360, 3523, altoFormato);
        formato->setFont(Titulo(9.75));
        auto opcion = [formato](const char* texto, int x, int y, int ancho) {
            auto* o = new QRadioButton(QString::fromUtf8(texto), formato);
            Coloca(o, x, y, ancho, 247);
            o->setFont(Titulo(8.25));
            return o;
        };
        opciones[kXDIN] = opcion("XDIN", 234, 351, 949);
        opciones[kVCache] = opcion("Visual Caché 1.0", 240, 720, anchoVisual);
        opciones[kDIN] = opcion("DIN", 2040, 360, 949);
        auto* lista = new ListaLineas(marco);
        Coloca(lista, 117, 2280, 3523, 3885);
        lista->setFont(Fuente("Courier New", 10.5, false));
        return std::pair{marco, lista};
    };
    std::tie(marcoEntrada_, Ent_) = lado("Traza de Entrada", 0, 1155, 2850, entrada_);
    std::tie(marcoSalida_, Sal_) = lado("Traza de Salida", 5148, 1185, 2970, salida_);
    // Set before the toggled signal is connected below, which is why the loop also calls paradaTab
    // once by hand for each option.
    entrada_[kXDIN]->setChecked(true);
    salida_[kDIN]->setChecked(true);
    // Tab stops on the chosen option of each group only; the arrow keys move among its options.
    for (QRadioButton** grupo : {entrada_, salida_})
        for (QRadioButton* o : {grupo[kXDIN], grupo[kVCache], grupo[kDIN]}) {
            // A change of choice fires toggled on both the option left and the option taken, so
            // the Tab stop moves from one to the other. ClickFocus still lets the mouse reach the
            // options Tab skips.
            const auto paradaTab = [o](bool elegida) {
                o->setFocusPolicy(elegida ? Qt::StrongFocus : Qt::ClickFocus);
            };
            paradaTab(o->isChecked());
            connect(o, &QRadioButton::toggled, this, paradaTab);
        }

    auto boton = [](const char* texto, QWidget* padre, int x, int y) {
        auto* b = new QPushButton(QString::fromUtf8(texto), padre);
        Coloca(b, x, y, 3523, 481);
        b->setFont(Titulo(9.75));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one of them.
        b->setAutoDefault(false);
        return b;
    };
    Abrir_ = boton("&Abrir Archivo", marcoEntrada_, 120, 1680);
    Guardar_ = boton("&Guardar Archivo", marcoSalida_, 117, 1680);
    Guardar_->setEnabled(false);
    // The frames' captions in their colours, once every control inside them stands.
    for (QGroupBox* marco : {marcoEntrada_, marcoSalida_})
        twips::ColorTitulo(marco, QColor(0, 0, 255));
    // The syntax boxes are not kept in members, so they are reached as the parent of one of their
    // options.
    for (QRadioButton* opcion : {entrada_[kXDIN], salida_[kXDIN]})
        twips::ColorTitulo(opcion->parentWidget(), QColor(0, 64, 64));

    auto botonImagen = [this](const char* texto, QStyle::StandardPixmap imagen, int x, int y) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(texto));
        b->setIcon(style()->standardIcon(imagen));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFocusPolicy(Qt::StrongFocus);
        Coloca(b, x, y, 1183, 945);
        b->setFont(Titulo(9.75));
        return b;
    };
    Traducir_ = botonImagen("&Traducir", QStyle::SP_ArrowRight, 3840, 4440);
    Cerrar_ = botonImagen("&Cerrar", QStyle::SP_DialogCloseButton, 3861, 5520);

    Barra_ = new QProgressBar(this);
    Barra_->setOrientation(Qt::Vertical);
    Barra_->setRange(0, 100);
    Barra_->setValue(0);
    Barra_->setTextVisible(false);
    Coloca(Barra_, 4200, 240, 600, 4065);
    Barra_->hide();

    // Chained pair by pair below. The two DIN options come after Cerrar_, so with the initial
    // choices the output group's Tab stop is the last of the window.
    QWidget* orden[] = {entrada_[kXDIN], entrada_[kVCache], Abrir_,         Ent_,      Sal_,
                        Guardar_,        salida_[kVCache],  salida_[kXDIN], Traducir_, Cerrar_,
                        entrada_[kDIN],  salida_[kDIN]};
    for (std::size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    connect(Abrir_, &QPushButton::clicked, this, [this] { AbrirClick(); });
    connect(Traducir_, &QAbstractButton::clicked, this, [this] { TraducirClick(); });
    connect(Guardar_, &QPushButton::clicked, this, [this] { GuardarClick(); });
    // The slot is virtual, so this reaches the override that refuses to close during a conversion,
    // as Escape and the window's close button do.
    connect(Cerrar_, &QAbstractButton::clicked, this, &QDialog::reject);

    CentraFormulario(*this);
}

frmTraductor::~frmTraductor() = default;

// Gives null for an index out of range and also for 2, whose slot is never filled.
QRadioButton* frmTraductor::Entrada(int indice) const {
    return indice >= 0 && indice < 4 ? entrada_[indice] : nullptr;
}
QRadioButton* frmTraductor::Salida(int indice) const {
    return indice >= 0 && indice < 4 ? salida_[indice] : nullptr;
}

int frmTraductor::Elegido(QRadioButton* const (&opciones)[4]) const {
    for (int i : {kXDIN, kVCache, kDIN})
        if (opciones[i]->isChecked()) return i;
    return -1;
}

Respuesta frmTraductor::Muestra(const std::string& texto, Icono icono, Botones botones) {
    return Plataforma().mensajes->Muestra(texto, icono, botones);
}

// Called back from inside a conversion, so the hourglass is put back before returning to it. The
// name is handed over as the dialog gave it, empty included.
std::string frmTraductor::ArchivoDeSalida(std::uint64_t lineas) {
    Servicios& pl = Plataforma();
    Muestra("La traza traducida es demasiado grande para ser mostrada (" +
                Formato0(static_cast<double>(lineas)) +
                " líneas). Se guardará directamente en el archivo que se elija.",
            Icono::Informacion, Botones::Aceptar);
    PeticionArchivo p;
    p.filtro = kFiltroGuardar;
    // The translation has set the hourglass; a file is chosen under the normal pointer.
    pl.entorno->PunteroNormal();
    std::string nombre = pl.dialogos->Guardar(p);
    pl.entorno->PunteroOcupado();
    return nombre;
}

// With 20000 lines the step is 40, so the bar is set at 40, 80 and so on, 500 times in all.
// Capping the next threshold at the maximum makes the last line count: with 1999 lines the step is
// 3, and after 1998 the threshold is 1999, not 2001. Lines beyond the maximum leave the bar full.
void frmTraductor::IncrementaBarra() {
    ++valorBarra_;
    if (valorBarra_ >= siguientePintado_) {
        const std::int64_t maximo = Barra_->maximum();
        Barra_->setValue(static_cast<int>(std::min(valorBarra_, maximo)));
        siguientePintado_ = std::min(valorBarra_ + pasoPintado_, maximo);
    }
}

// The interval runs from the start of one turn to the next: after a turn at 0 ms, a call at 249 ms
// returns at once and one at 250 ms yields.
void frmTraductor::Trabajando() {
    const auto ahora = reloj_();
    if (ahora - ultimaCesion_ < kIntervaloCesion) return;
    ultimaCesion_ = ahora;
    Plataforma().entorno->Cede();
}

// Events delivered by Cede run while Traduce is on the stack and its converter points to this
// window, so the dialog must not end under it.
void frmTraductor::reject() {
    if (!traduciendo_) QDialog::reject();
}

void frmTraductor::AbrirClick() {
    if (traduciendo_) return;
    Servicios& pl = Plataforma();
    PeticionArchivo p;
    p.filtro = kFiltroAbrir;
    const std::string nombre = pl.dialogos->Abrir(p);
    // A cancelled dialog leaves the trace already open, and its mode, as they were.
    if (nombre.empty()) return;
    Ent_->clear();
    try {
        // A file of 39999 bytes is loaded; one of 40000 is only counted.
        if (TamanoArchivo(nombre) < kTamanoGrande) {
            LectorLineas lector(nombre);
            pl.entorno->PunteroOcupado();
            LineasTraza lineas;
            std::string linea;
            while (lector.Siguiente(linea)) lineas.push_back(linea);
            Ent_->Muestra(std::move(lineas));
            TamanoLetra(Ent_, 10);
            pl.entorno->PunteroNormal();
            blnGrande = false;
        } else {
            LectorLineas lector(nombre);
            pl.entorno->Cede();
            pl.entorno->PunteroOcupado();
            // This pass keeps no text: it only counts the lines, which later become the bar's
            // maximum.
            std::int64_t cuenta = 0;
            std::string linea;
            while (lector.Siguiente(linea)) ++cuenta;
            pl.entorno->PunteroNormal();
            mNumLineas = cuenta;
            Muestra(
                "El archivo elegido es demasiado grande para ser cargado. Solo se mostrará el "
                "nombre del archivo.",
                Icono::Informacion, Botones::Aceptar);
            TamanoLetra(Ent_, 8);
            const QString ruta = QString::fromStdString(nombre);
            // A path of 31 characters or more shows as three dots and its last 30. This single row
            // also makes the list non-empty, which TraducirClick takes as a file being open; the
            // conversion uses the full path in mNombreEntrada.
            Ent_->MuestraTexto(ruta.size() <= 30 ? ruta : QStringLiteral("...") + ruta.right(30));
            mNombreEntrada = nombre;
            blnGrande = true;
        }
    } catch (const Error& e) {
        pl.entorno->PunteroNormal();
        // Nothing of a file that could not be read stays to be translated by mistake.
        Ent_->clear();
        pl.mensajes->MuestraError(e);
    }
}

void frmTraductor::TraducirClick() {
    if (traduciendo_) return;
    Servicios& pl = Plataforma();
    // Tells the handlers below whether the previous output is already gone; a failure before that
    // point leaves it on show and still able to be saved.
    bool salVaciada = false;
    try {
        if (Ent_->count() == 0) {
            Muestra("Debe abrir antes el fichero de traza que se quiera traducir.",
                    Icono::Informacion, Botones::Aceptar);
            return;
        }
        const int entrada = Elegido(entrada_), salida = Elegido(salida_);
        if (entrada == salida) {
            Barra_->hide();
            pl.entorno->PunteroNormal();
            Muestra("No pueden coindir el formato de traza de entrada y el de salida.",
                    Icono::Informacion, Botones::Aceptar);
            return;
        }
        std::int64_t maximo;
        if (blnGrande) {
            PeticionArchivo p;
            p.filtro = kFiltroGuardar;
            const std::string nombre = pl.dialogos->Guardar(p);
            // Nothing has been touched yet, so cancelling here keeps the previous output.
            if (nombre.empty()) return;
            mNombreSalida = nombre;
            maximo = mNumLineas;
        } else {
            maximo = Ent_->count();
        }
        // A QProgressBar whose minimum and maximum are both 0 shows a busy animation instead of
        // progress, hence at least 1. Its values are ints, hence the upper limit: 3000000000 lines
        // give 2147483647, while valorBarra_ goes on counting in 64 bits.
        maximo = std::clamp<std::int64_t>(maximo, 1, INT32_MAX);
        Barra_->setMaximum(static_cast<int>(maximo));
        Barra_->setValue(0);
        valorBarra_ = 0;
        // The bar is a few hundred pixels tall: repaint it about as often.
        pasoPintado_ = std::max<std::int64_t>(1, maximo / 500);
        siguientePintado_ = std::min(pasoPintado_, maximo);
        // From here on the event loop runs now and then until the conversion ends: the buttons
        // and closing do nothing meanwhile.
        traduciendo_ = true;
        ultimaCesion_ = reloj_();
        Barra_->show();
        pl.entorno->PunteroOcupado();
        // Draws the bar and pointer before the work starts; Trabajando yields again no sooner than
        // 250 ms after the time taken above.
        pl.entorno->Cede();

        Sal_->clear();
        salVaciada = true;
        // X-DIN to DIN keeps the size the output list has; every other pair sets 10 points.
        if (!(entrada == kXDIN && salida == kDIN)) TamanoLetra(Sal_, 10);
        Traduce(entrada, salida);
        traduciendo_ = false;
        // Saving needs lines to save: a translation that left none leaves nothing to save.
        Guardar_->setEnabled(Sal_->count() > 0);
        Barra_->hide();
        pl.entorno->PunteroNormal();
    } catch (const Error& e) {
        // Comes before the error box, so that the box opens under the normal pointer with the
        // conversion already marked as over.
        Interrumpida(salVaciada);
        pl.mensajes->MuestraError(e);
    } catch (const std::bad_alloc&) {
        Interrumpida(salVaciada);
        pl.mensajes->MuestraError(Error(err::MemoriaInsuficiente));
    }
}

void frmTraductor::Interrumpida(bool salVaciada) {
    traduciendo_ = false;
    // A translation stopped half-way (the output list running out of memory as it fills) leaves
    // no partial output on show, and nothing to save.
    if (salVaciada) Sal_->clear();
    // Read after the clear above: an output dropped there disables the button, while one that was
    // never touched keeps it enabled.
    Guardar_->setEnabled(Sal_->count() > 0);
    Plataforma().entorno->PunteroNormal();
}

// The input format picks the converter class and the output format picks the method called on it.
// Errors pass through to TraducirClick.
void frmTraductor::Traduce(int entrada, int salida) {
    std::unique_ptr<Traza> mTraza;
    switch (entrada) {
        case kXDIN:
            mTraza = std::make_unique<XDIN>();
            break;
        case kVCache:
            mTraza = std::make_unique<VisualCache>();
            break;
        default:
            mTraza = std::make_unique<Din>();
            break;
    }
    // Must precede the conversion, which reports its progress and messages to this host.
    mTraza->Padre(this);
    if (blnGrande) {
        switch (salida) {
            case kXDIN:
                mTraza->ConvierteAXDINArchivo(mNombreEntrada, mNombreSalida);
                break;
            case kVCache:
                mTraza->ConvierteAVCacheArchivo(mNombreEntrada, mNombreSalida);
                break;
            default:
                mTraza->ConvierteADINArchivo(mNombreEntrada, mNombreSalida);
                break;
        }
        // Being empty, the list also makes TraducirClick leave Guardar_ disabled.
        Sal_->clear();  // the output is only in the file
        return;
    }
    // A reference into the input list, not a copy. It stays valid while the event loop runs
    // because AbrirClick, which would clear that list, returns at once during a conversion.
    const LineasTraza& lineas = Ent_->Lineas();
    std::optional<LineasTraza> r;
    switch (salida) {
        case kXDIN:
            r = mTraza->ConvierteAXDIN(lineas);
            break;
        case kVCache:
            r = mTraza->ConvierteAVCache(lineas);
            break;
        default:
            r = mTraza->ConvierteADIN(lineas);
            break;
    }
    // The converter and whatever it still holds go before the list takes the lines. An empty
    // result leaves the list cleared.
    mTraza.reset();
    Sal_->clear();
    // The list takes the conversion's lines over as they are: they are held once.
    if (r) Sal_->Muestra(std::move(*r));
}

void frmTraductor::GuardarClick() {
    if (traduciendo_) return;
    Servicios& pl = Plataforma();
    PeticionArchivo p;
    p.filtro = kFiltroGuardar;
    const std::string nombre = pl.dialogos->Guardar(p);
    if (nombre.empty()) return;
    try {
        // Written straight from the list's lines: an output of millions of lines is not copied.
        EscritorAtomico archivo(nombre);
        for (const std::string& linea : Sal_->Lineas()) archivo.Linea(linea);
        archivo.Confirma();
        Muestra("Archivo de Traza Guardado", Icono::Informacion, Botones::Aceptar);
        // Reached only once Confirma has returned: if writing throws, the lines and the button
        // stay for another try.
        Sal_->clear();
        Guardar_->setEnabled(false);
    } catch (const Error& e) {
        pl.mensajes->MuestraError(e);
    } catch (const std::bad_alloc&) {
        pl.mensajes->MuestraError(Error(err::MemoriaInsuficiente));
    }
}

}  // namespace vl
