/*
 * Lets the user browse drives and folders for results files and collect the ones to compare, then
 * opens frmCampos on them. A file travels from the folder's list to the not-selected list as a
 * full path, and from there to the selected list, whose order is the one passed on. A change of
 * drive goes through PonUnidad and a change of folder through Dir_Change, which refills the file
 * list from Carpeta. The flag siguiendo_ tells whether the tree still scrolls by itself to the
 * current folder while the model loads.
 */
#include "compare/qt/frmSeleccion.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeView>

#include "compare/qt/frmCampos.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"
#include "platform/Servicios.h"
#include "platform/qt/Centrado.h"
#include "platform/qt/Twips.h"

namespace vl {

using twips::Coloca;
using twips::Negrita;

// Two mounts may report the same root, so repeats are dropped. "/" is added when missing, so the
// list is never empty.
QStringList frmSeleccion::Unidades() {
    QStringList u;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (!u.contains(v.rootPath())) u << v.rootPath();
    if (!u.contains(QStringLiteral("/"))) u << QStringLiteral("/");
    u.sort();
    return u;
}

frmSeleccion::frmSeleccion(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Selección de Ficheros de resultados"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips::Px(9765), twips::Px(6315));
    setFont(twips::FuenteVentana());

    auto etiqueta = [this](int i, const char* texto, int l, int t, int w, int h) {
        Label1_[static_cast<std::size_t>(i)] = new QLabel(QString::fromUtf8(texto), this);
        Coloca(Label1_[static_cast<std::size_t>(i)], l, t, w, h);
    };
    etiqueta(1, "Selecciona los archivos de resultados (*.RST) para las gráficas", 240, 120, 8595,
             360);
    Negrita(Label1_[1], 12, twips::VerdeOscuro);
    etiqueta(0, "Carpetas y Archivos", 120, 600, 2835, 240);
    etiqueta(2, "Archivos No Seleccionados", 120, 3480, 3285, 240);
    etiqueta(3, "Archivos Seleccionados", 5520, 3480, 3060, 240);
    for (int i : {0, 2, 3}) Negrita(Label1_[static_cast<std::size_t>(i)], 0, twips::AzulOscuro);

    carpetas_ = new QFileSystemModel(this);
    // Only folders enter the tree; the files of the current one are listed apart by Dir_Change.
    carpetas_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    carpetas_->setReadOnly(true);
    dir_ = new QTreeView(this);
    dir_->setObjectName("Dir");
    dir_->setModel(carpetas_);
    // Leaves the name column and hides the model's others, such as size and date.
    for (int c = 1; c < carpetas_->columnCount(); ++c) dir_->hideColumn(c);
    dir_->header()->hide();
    Coloca(dir_, 120, 960, 4815, 1890);

    arbol_ = new QListWidget(this);
    arbol_->setObjectName("Arbol");
    Coloca(arbol_, 5040, 960, 2895, 2235);

    drive1_ = new QComboBox(this);
    drive1_->setObjectName("Drive1");
    drive1_->addItems(Unidades());
    Coloca(drive1_, 120, 2880, 4815, 315);

    auto boton = [this](const char* texto, const char* nombre, QStyle::StandardPixmap dibujo, int l,
                        int t, int w, int h) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(nombre);
        b->setIcon(style()->standardIcon(dibujo));
        // Without this, Enter in a list could press a button as well as activate the current file.
        b->setAutoDefault(false);
        Coloca(b, l, t, w, h);
        return b;
    };
    campos_ = boton("&Seleccionar Campos", "Campos", QStyle::SP_FileDialogDetailedView, 8160, 960,
                    1440, 1065);
    volver_ = boton("&Volver", "Volver", QStyle::SP_DialogCloseButton, 8160, 2160, 1440, 1065);
    for (QPushButton* b : {campos_, volver_}) {
        Negrita(b);
        // Measures the text, so it has to follow both the placing done in `boton` and the bold
        // font.
        twips::Ajusta(b, 36);
    }

    no_ = new QListWidget(this);
    no_->setObjectName("No");
    Coloca(no_, 120, 3840, 4185, 2400);
    si_ = new QListWidget(this);
    si_->setObjectName("Si");
    Coloca(si_, 5520, 3840, 4155, 2400);

    der_ = boton("", "Der", QStyle::SP_ArrowRight, 4440, 3960, 855, 495);
    izq_ = boton("", "Izq", QStyle::SP_ArrowLeft, 4440, 4560, 855, 495);
    tder_ = boton("", "TDer", QStyle::SP_MediaSeekForward, 4440, 5160, 855, 495);
    tizq_ = boton("", "TIzq", QStyle::SP_MediaSeekBackward, 4440, 5760, 855, 495);
    der_->setToolTip(QStringLiteral("Añadir archivo seleccionado"));
    izq_->setToolTip(QStringLiteral("Quitar archivo seleccionado"));
    tder_->setToolTip(QStringLiteral("Añadir todos los archivos"));
    tizq_->setToolTip(QStringLiteral("Quitar todos los archivos"));

    QWidget* orden[] = {arbol_, no_,  si_,     der_,    izq_,   tder_,
                        tizq_,  dir_, volver_, campos_, drive1_};
    // Links each control to the next, so eleven controls take ten calls; they must all exist by
    // now.
    for (std::size_t i = 0; i + 1 < std::size(orden); ++i) setTabOrder(orden[i], orden[i + 1]);

    // QComboBox emits `activated` for a choice by the user and not for setCurrentIndex, so code
    // that sets the drive itself must also call PonUnidad.
    connect(drive1_, qOverload<int>(&QComboBox::activated), this, &frmSeleccion::Drive1_Change);
    // The selection model belongs to the model set on the view, so this connection has to come
    // after setModel.
    connect(dir_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Dir_Change(); });
    // The tree fills in and sorts itself as its folders are read, which pushes the current
    // folder out of sight: it is brought back into view each time, until the user scrolls the
    // tree or clicks in it.
    const auto sigue = [this] {
        if (siguiendo_) EnsenaCarpeta();
    };
    connect(carpetas_, &QFileSystemModel::directoryLoaded, this, sigue);
    connect(carpetas_, &QAbstractItemModel::rowsInserted, this, sigue);
    connect(carpetas_, &QAbstractItemModel::layoutChanged, this, sigue);
    // This signal comes from the user's actions on the bar and not from scrollTo, so the tree's
    // own scrolling does not end the following.
    connect(dir_->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { siguiendo_ = false; });
    // Mouse events of a scroll area arrive at its viewport, not at the tree itself.
    dir_->viewport()->installEventFilter(this);
    // A file is added by the list's activation: a double click, or Enter on the current file,
    // which the focus alone may have made current (tabbing into the list): it is selected first.
    connect(arbol_, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) {
        arbol_->setCurrentItem(i);
        Arbol_DblClick();
    });
    connect(no_, &QListWidget::itemDoubleClicked, this, [this] { No_DblClick(); });
    connect(si_, &QListWidget::itemDoubleClicked, this, [this] { Si_DblClick(); });
    connect(der_, &QPushButton::clicked, this, [this] { Mueve(no_, si_); });
    connect(izq_, &QPushButton::clicked, this, [this] { Mueve(si_, no_); });
    connect(tder_, &QPushButton::clicked, this, [this] { MueveTodos(no_, si_); });
    connect(tizq_, &QPushButton::clicked, this, [this] { MueveTodos(si_, no_); });
    connect(campos_, &QPushButton::clicked, this, &frmSeleccion::Campos_Click);
    connect(volver_, &QPushButton::clicked, this, &QDialog::reject);

    // Load: the program's current drive and folder, the window in the middle of the screen.
    const QString actual = QDir::currentPath();
    strUnidad_ = QStorageInfo(actual).rootPath();
    if (strUnidad_.isEmpty()) strUnidad_ = QStringLiteral("/");
    // The root of the current folder may not be among the listed volumes; it is added so that
    // findText below finds it.
    if (drive1_->findText(strUnidad_) < 0) drive1_->addItem(strUnidad_);
    drive1_->setCurrentIndex(drive1_->findText(strUnidad_));
    // The root goes first, because PonUnidad clears the current folder that MuestraCarpeta then
    // sets.
    PonUnidad(strUnidad_);
    MuestraCarpeta(actual);
    CentraFormulario(*this);
    arbol_->setFocus();
}

// Gives the paths from top to bottom of the list, as UTF-8; this is the order in which the files
// reach the table.
std::vector<std::string> frmSeleccion::Seleccionados() const {
    std::vector<std::string> v;
    for (int i = 0; i < si_->count(); ++i) v.push_back(si_->item(i)->text().toStdString());
    return v;
}

// With no folder current, as just after PonUnidad, the answer is the root of the drive.
QString frmSeleccion::Carpeta() const {
    const QModelIndex i = dir_->currentIndex();
    return i.isValid() ? carpetas_->filePath(i) : carpetas_->rootPath();
}

void frmSeleccion::MuestraCarpeta(const QString& ruta) {
    const QModelIndex i = carpetas_->index(ruta);
    // Setting a new current folder refills the file list through currentChanged. When the folder
    // is already current, or the path is not found, no signal comes and the list is refilled
    // directly.
    if (i.isValid() && i != dir_->currentIndex()) {
        dir_->setCurrentIndex(i);
        siguiendo_ = true;
        EnsenaCarpeta();
    } else {
        Dir_Change();
    }
}

void frmSeleccion::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Until it is shown the tree does not know its height.
    EnsenaCarpeta();
}

bool frmSeleccion::eventFilter(QObject* o, QEvent* e) {
    if (o == dir_->viewport() &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::Wheel))
        siguiendo_ = false;
    // The event is only observed: it goes on to the tree, so the click or the wheel still works
    // there.
    return QDialog::eventFilter(o, e);
}

void frmSeleccion::EnsenaCarpeta() {
    if (dir_->currentIndex().isValid()) dir_->scrollTo(dir_->currentIndex());
}

void frmSeleccion::PonUnidad(const QString& raiz) {
    // Sets the folder the model loads and watches, which is also the one Carpeta falls back on;
    // the view needs its own root index besides.
    carpetas_->setRootPath(raiz);
    dir_->setRootIndex(carpetas_->index(raiz));
    dir_->setCurrentIndex(QModelIndex());
    unidadActual_ = drive1_->findText(raiz);
    // Called directly because clearing the current folder gives no signal when none was current.
    Dir_Change();
}

void frmSeleccion::Drive1_Change(int indice) {
    const QString unidad = drive1_->itemText(indice);
    const QStorageInfo volumen(unidad);
    const QFileInfo raiz(unidad);
    // A volume may have been unmounted since the list was filled at the opening, so it is tested
    // again at each choice.
    if (!volumen.isValid() || !volumen.isReady() || !raiz.isDir()) {
        Plataforma().mensajes->Muestra("La unidad " + unidad.toStdString() + " no está disponible.",
                                       Icono::Exclamacion);
        // Back to the drive of the window's opening, with its folders and files.
        drive1_->setCurrentIndex(drive1_->findText(strUnidad_));
        // The opening drive may be gone by now too, and then the tree shows "/".
        if (QFileInfo(strUnidad_).isDir())
            PonUnidad(strUnidad_);
        else
            PonUnidad(QStringLiteral("/"));
        return;
    }
    if (!raiz.isReadable()) {
        Plataforma().mensajes->MuestraError(Error(err::PermisoDenegado));
        return;
    }
    PonUnidad(unidad);
}

void frmSeleccion::Dir_Change() {
    arbol_->clear();
    // The filter ignores case, as QDir does unless told otherwise, so "A.RST" is listed too. The
    // items hold bare names; the folder is added when a file is taken.
    QDir d(Carpeta());
    arbol_->addItems(
        d.entryList({QStringLiteral("*.rst")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmSeleccion::Arbol_DblClick() {
    const QList<QListWidgetItem*> s = arbol_->selectedItems();
    if (s.isEmpty()) return;
    QString ruta = Carpeta();
    // A root already ends in "/": "/" and "a.rst" give "/a.rst", while "/datos" needs the slash to
    // give "/datos/a.rst". The path is stored whole because the user may change folder afterwards.
    // Repeats are not filtered, so adding a file twice lists it twice.
    if (!ruta.endsWith('/')) ruta += '/';
    no_->addItem(ruta + s.front()->text());
}

void frmSeleccion::No_DblClick() { Mueve(no_, si_); }
void frmSeleccion::Si_DblClick() { Mueve(si_, no_); }

// Moves one item, the first selected, to the end of the other list; with nothing selected it does
// nothing.
void frmSeleccion::Mueve(QListWidget* de, QListWidget* a) {
    const QList<QListWidgetItem*> s = de->selectedItems();
    if (s.isEmpty()) return;
    a->addItem(s.front()->text());
    // takeItem hands over the ownership, so the item must be deleted here. Its text was copied the
    // line before, and the pointer in `s` is not used again.
    delete de->takeItem(de->row(s.front()));
    // As after removing an item from a list box: nothing stays selected.
    de->clearSelection();
    // Taking an item makes a neighbour current, so this is cleared as well: pressing the arrow
    // again moves nothing until the user picks another file.
    de->setCurrentRow(-1);
}

void frmSeleccion::MueveTodos(QListWidget* de, QListWidget* a) {
    // Copies the texts in order before clear() deletes the items; entries with an empty text are
    // dropped.
    for (int i = 0; i < de->count(); ++i)
        if (!de->item(i)->text().isEmpty()) a->addItem(de->item(i)->text());
    de->clear();
}

void frmSeleccion::Campos_Click() {
    if (si_->count() == 0) {
        Plataforma().mensajes->Muestra("Debe seleccionar al menos un fichero de resultados.",
                                       Icono::Informacion);
        return;
    }
    // The dialog gets a copy of the paths and lives for this call alone, so its ticks start afresh
    // each time it is opened.
    frmCampos campos(Seleccionados(), this);
    campos.exec();
}

}  // namespace vl
