#include "shell/qt/ComboConf.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace vl {

ComboConf::ComboConf(const QStringList& lista, bool filtraTeclas, QWidget* parent)
    : QComboBox(parent), filtraTeclas_(filtraTeclas) {
    setEditable(true);
    // The text is what the dialog reads back; Enter must never append it to the list, and no
    // completion may change what the user typed.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    addItems(lista);
    // Typing into the open list would pick entries by keyboard search; the boxes that refuse
    // typing refuse it there too.
    if (filtraTeclas_) view()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this](int i) { emit chosen(i); });
    // Connected with this box as context, so the connection dies with the box.
    connect(qApp, &QApplication::focusChanged, this, &ComboConf::CambioFoco);
}

ComboConf::~ComboConf() {
    // Focus still moves while the base parts of this box are torn down.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void ComboConf::Selecciona(int i) {
    if (i < 0 || i >= count()) return;
    setCurrentIndex(i);
    setEditText(itemText(i));
    emit chosen(i);
}

void ComboConf::PonTexto(const QString& texto) {
    // The entry of equal text becomes current without any notification, so that the arrow keys
    // move on from the value shown; a text outside the list leaves no entry current.
    const QSignalBlocker silencio(this);
    setCurrentIndex(findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(texto);
}

int ComboConf::AnchoParaVer(const QStringList& tecleables) const {
    QStyleOptionComboBox o;
    initStyleOption(&o);
    o.rect = QRect(QPoint(0, 0), size());
    const QRect campo =
        style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, this);
    // The text field keeps 2 pixels on each side of its text, and one more for the cursor.
    const QMargins m = lineEdit()->textMargins();
    const int libre = campo.width() - m.left() - m.right() - 2 * 2 - 1;
    const QFontMetrics fm = lineEdit()->fontMetrics();
    int texto = 0;
    for (int i = 0; i < count(); ++i) texto = std::max(texto, fm.horizontalAdvance(itemText(i)));
    for (const QString& t : tecleables) texto = std::max(texto, fm.horizontalAdvance(t));
    return width() + std::max(0, texto - libre);
}

bool ComboConf::ProduceCaracter(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return false;
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return true;
        default:
            break;
    }
    const QString t = e.text();
    return !t.isEmpty() && t.at(0) != QChar(0x7f);
}

void ComboConf::keyPressEvent(QKeyEvent* e) {
    if (filtraTeclas_ && ProduceCaracter(*e)) {
        e->accept();  // discarded, and not passed on to the dialog either
        return;
    }
    QComboBox::keyPressEvent(e);
}

bool ComboConf::eventFilter(QObject* objeto, QEvent* e) {
    // Only the list view is watched. Enter and Escape still close the open list as usual.
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool cierra =
            k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape;
        if (!cierra && ProduceCaracter(*k)) return true;
    }
    return QComboBox::eventFilter(objeto, e);
}

bool ComboConf::EsMio(const QWidget* w) const {
    for (; w; w = w->parentWidget())
        if (w == this || w == view()) return true;
    return false;
}

void ComboConf::CambioFoco(QWidget* antes, QWidget* ahora) {
    if (!antes || !EsMio(antes)) return;
    // Its own drop-down list, or a window that takes the focus away (a message box, another
    // application, the dialog closing), is not a change of control within the dialog.
    if (!ahora || EsMio(ahora) || ahora->window() != window()) return;
    emit lostFocus();
}

}  // namespace vl
