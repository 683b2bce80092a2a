#include "platform/qt/ImpresoraQt.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <utility>

#include "platform/Dialogos.h"
#include "platform/Error.h"

namespace vl {

struct ImpresoraQt::Impl {
    DialogoArchivos& dialogos;
    Destino destino;
    std::unique_ptr<QPrinter> impresora;
    std::unique_ptr<QPainter> pintor;
    QString pdf;        // the PDF being written, empty on a real printer
    QString pdfPedido;  // the PDF name Prepara() asked for, until the next document takes it
    QFont fuente{QStringLiteral("Liberation Sans"), 10};
    double y = 0;          // top of the current line, in device pixels
    double x = 0;          // where the current line has got to (pieces printed with Texto)
    double altoLinea = 0;  // tallest font used so far on the current line

    // Draws a piece where the current line has got to and advances along it. The page break is
    // judged when a line starts, so the pieces of one line never straddle two pages.
    void Pieza(const QString& t) {
        QPainter& p = *pintor;
        // Measured against the printer, so widths and heights are in its resolution and not the
        // screen's.
        const QFontMetricsF m(p.font(), impresora.get());
        // The y > 0 test stops a line taller than the page from leaving a blank page before it.
        if (x == 0 && y > 0 && y + m.lineSpacing() > impresora->height()) {
            if (!impresora->newPage()) throw Error(482);
            y = 0;
        }
        // drawText() places the baseline, while y is the top of the line, hence the added ascent.
        p.drawText(QPointF(x, y + m.ascent()), t);
        x += m.horizontalAdvance(t);
        altoLinea = std::max(altoLinea, m.lineSpacing());
    }

    Impl(DialogoArchivos& d, Destino de) : dialogos(d), destino(de) {}

    bool APdf() const { return destino == Destino::Pdf || QPrinterInfo::defaultPrinter().isNull(); }
    // The name of the PDF to write: the one Prepara() asked for, or else asked now.
    // Empty: cancelled.
    QString NombrePdf() {
        if (!pdfPedido.isEmpty()) return std::exchange(pdfPedido, QString());
        PeticionArchivo p;
        p.titulo = "Imprimir en un archivo PDF";
        p.filtro = "Documentos PDF (*.pdf)|*.pdf";
        p.nombreInicial = "Vireluma.pdf";
        return QString::fromUtf8(dialogos.Guardar(p).c_str());
    }

    // The painter goes first, while its printer still exists.
    void Termina() {
        pintor.reset();
        impresora.reset();
        pdf.clear();
    }
    void CompruebaAbierta() const {
        if (!pintor) throw Error(err::ArgumentoNoValido);
    }
};

ImpresoraQt::ImpresoraQt(DialogoArchivos& dialogos, Destino destino)
    : d_(std::make_unique<Impl>(dialogos, destino)) {}

ImpresoraQt::~ImpresoraQt() {
    // A document never finished is dropped, not sent.
    if (d_->pintor) Aborta();
}

std::string ImpresoraQt::FamiliaDisponible(const std::string& nombre) {
    const QString n = QString::fromUtf8(nombre.c_str());
    if (QFontDatabase::hasFamily(n)) return nombre;
    const QString bajo = n.toLower();
    if (bajo == QLatin1String("courier new") || bajo == QLatin1String("courier"))
        return "Liberation Mono";
    if (bajo == QLatin1String("arial") || bajo == QLatin1String("ms sans serif"))
        return "Liberation Sans";
    if (bajo == QLatin1String("times new roman")) return "Liberation Serif";
    return nombre;
}

bool ImpresoraQt::Prepara() {
    d_->pdfPedido.clear();
    if (!d_->APdf()) return true;
    d_->pdfPedido = d_->NombrePdf();
    return !d_->pdfPedido.isEmpty();
}

bool ImpresoraQt::Comienza() {
    if (d_->pintor) Aborta();
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A PDF name already given goes on being the target, even if a printer has appeared since.
    if (!d_->pdfPedido.isEmpty() || d_->APdf()) {
        const QString nombre = d_->NombrePdf();
        if (nombre.isEmpty()) return false;
        d_->pdf = nombre;
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setOutputFileName(d_->pdf);
    } else {
        impresora->setPrinterName(QPrinterInfo::defaultPrinter().printerName());
    }
    impresora->setDocName(QStringLiteral("Vireluma"));
    auto pintor = std::make_unique<QPainter>();
    if (!pintor->begin(impresora.get())) {
        d_->pdf.clear();
        throw Error(482);
    }
    d_->impresora = std::move(impresora);
    d_->pintor = std::move(pintor);
    d_->pintor->setFont(d_->fuente);
    d_->y = 0;
    d_->x = 0;
    d_->altoLinea = 0;
    return true;
}

void ImpresoraQt::Fuente(const std::string& nombre, double puntos, bool negrita) {
    QFont f(QString::fromUtf8(FamiliaDisponible(nombre).c_str()));
    // Zero or negative points keep the default size of the font.
    if (puntos > 0) f.setPointSizeF(puntos);
    f.setBold(negrita);
    d_->fuente = f;
    if (d_->pintor) d_->pintor->setFont(f);
}

void ImpresoraQt::Texto(const std::string& texto) {
    d_->CompruebaAbierta();
    d_->Pieza(QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())));
}

void ImpresoraQt::Linea(const std::string& texto) {
    d_->CompruebaAbierta();
    // A line that would cross the bottom of the page starts the next one.
    d_->Pieza(QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())));
    // Advances by the tallest piece, so a line mixing fonts does not overlap the next one.
    d_->y += d_->altoLinea;
    d_->x = 0;
    d_->altoLinea = 0;
}

void ImpresoraQt::NuevaPagina() {
    d_->CompruebaAbierta();
    if (!d_->impresora->newPage()) throw Error(482);
    d_->y = 0;
    d_->x = 0;
    d_->altoLinea = 0;
}

void ImpresoraQt::FinDocumento() {
    d_->CompruebaAbierta();
    const bool bien = d_->pintor->end();
    // Closed before the result is judged, so the document is over even when the error is thrown.
    d_->Termina();
    if (!bien) throw Error(482);
}

void ImpresoraQt::Aborta() {
    if (!d_->pintor) return;
    // Copied because Termina() clears it. The file can be removed only after the painter has ended
    // and let go of it; a real printer's job is aborted instead.
    const QString pdf = d_->pdf;
    if (pdf.isEmpty()) d_->impresora->abort();
    d_->pintor->end();
    d_->Termina();
    if (!pdf.isEmpty()) QFile::remove(pdf);
}

}  // namespace vl
