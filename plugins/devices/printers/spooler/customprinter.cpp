#include "customprinter.h"
#include "cupsqueue.h"
#include "spoolermarkup.h"

#include <utils/barcode.h>

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

namespace {

// Above this many jobs of the kiosk's own the queue is purged.
const int kMaxQueuedJobs = 2;

} // namespace

CustomPrinter::CustomPrinter(QObject* parent)
    : PrnDevice(parent)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    m_printer.reset(new QPrinter(info, QPrinter::ScreenResolution));
    // Without a default destination Qt falls back to writing PDF files, which
    // is no printer of the system.
    m_valid = !info.isNull() && m_printer->outputFormat() == QPrinter::NativeFormat && m_printer->isValid();
}

CustomPrinter::~CustomPrinter() = default;

QString CustomPrinter::model()
{
    return m_valid ? m_printer->printerName() : QString();
}

PrnDevice::PrinterState CustomPrinter::getPrinterState()
{
    if (!m_valid)
        return PrinterNotReady;
    const QString name = m_printer->printerName();
    const CupsQueue::PrinterStatus status = CupsQueue::status(name);
    if (!status.answered) {
        // The scheduler is gone, or the destination was removed since.
        m_paperState = PaperOut;
        m_errorState = NotAvailable;
        return PrinterNotReady;
    }
    bool ok = false;
    const QList<int> jobs = CupsQueue::ownActiveJobs(name, &ok);
    emit toLog(QStringLiteral("current printer state = %1, jobs count = %2").arg(status.printerState).arg(jobs.size()));
    if (!status.reasons.isEmpty())
        emit toLog(QStringLiteral("printer state reasons: %1").arg(status.reasons.join(QLatin1Char(','))));
    if (jobs.size() > kMaxQueuedJobs)
        purgeQueue(name, jobs);
    const SpoolerMarkup::States states = SpoolerMarkup::statesFor(status.printerState, status.reasons);
    m_paperState = states.paper;
    m_errorState = states.error;
    // A printer that answers counts as ready; its troubles are in the states.
    return PrinterReady;
}

void CustomPrinter::purgeQueue(const QString& name, const QList<int>& jobs)
{
    bool cleaned = true;
    for (int id : jobs) {
        QString error;
        if (!CupsQueue::cancelJob(name, id, &error)) {
            emit toLog(QStringLiteral("printer queue clean error code %1").arg(error));
            cleaned = false;
        }
    }
    if (cleaned)
        emit toLog(QStringLiteral("printer queue cleaned"));
}

QByteArray CustomPrinter::replaceFormatToCommand(QByteArray text)
{
    text = SpoolerMarkup::tagsToHtml(SpoolerMarkup::escapeText(text));
    BarcodeData data;
    int pos;
    while ((pos = getBarcode(text, &data)) >= 0) {
        const QPixmap image = Barcode::generate(QString::fromLatin1(data.code), data.type, 0, 0);
        if (image.isNull())
            continue; // a bar code that cannot be drawn leaves nothing
        const QString name = QStringLiteral("barcode_%1.png").arg(pos);
        m_barcodes.insert(name, image.toImage());
        if (m_document)
            m_document->addResource(QTextDocument::ImageResource, QUrl(name), image);
        text.insert(pos, QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
                             .arg(name).arg(image.width()).arg(image.height()).toUtf8());
    }
    return SpoolerMarkup::wrapPage(text);
}

void CustomPrinter::printString(QString text)
{
    if (!m_valid)
        return;
    const QSizeF page = SpoolerMarkup::pageSizeFor(m_printer->printerName(), m_paperWidthMm);
    const QMarginsF margins(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
    m_printer->setPageSize(QPageSize(page, QPageSize::Millimeter));
    m_printer->setPageMargins(margins, QPageLayout::Millimeter);

    QTextEdit edit;
    edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QRectF area = m_printer->pageRect(QPrinter::DevicePixel);
    edit.setFixedWidth(int(area.width()));
    edit.setFixedHeight(10);
    m_document = edit.document();
    m_barcodes.clear();

    // The passes work on UTF-8, so every character survives whatever the
    // locale's code page is.
    const QByteArray html = replaceFormatToCommand(removeControlCharacters(text).toUtf8());
    m_document->setHtml(QString::fromUtf8(html));
    for (auto it = m_barcodes.constBegin(); it != m_barcodes.constEnd(); ++it)
        m_document->addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
    m_document->setTextWidth(area.width());

    // A page clips what lies below it: a receipt longer than the paper size
    // gets a page as long as the receipt (with a millimetre to spare for the
    // rounding to device pixels).
    const qreal dotsPerMm = m_printer->resolution() / 25.4;
    const qreal neededMm = m_document->size().height() / dotsPerMm + 2 * kMarginMm + 1;
    if (neededMm > page.height()) {
        m_printer->setPageSize(QPageSize(QSizeF(page.width(), neededMm), QPageSize::Millimeter));
        m_printer->setPageMargins(margins, QPageLayout::Millimeter);
    }
    const QRectF printable = m_printer->pageRect(QPrinter::DevicePixel);
    m_document->setPageSize(printable.size());

    QPainter painter(m_printer.data());
    m_document->drawContents(&painter);
    painter.end();
    m_document = nullptr;
    m_barcodes.clear();
}
