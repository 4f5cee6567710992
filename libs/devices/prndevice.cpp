#include "prndevice.h"

#include "abstractportcontroller.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// Every tag of the receipt mark-up that prints nothing by itself.
const char* const kPlainTags[] = {
    "[b]", "[/b]", "[u]", "[/u]", "[i]", "[/i]", "[s]", "[/s]", "[ss]", "[bb]",
    "[bs]", "[sb]", "[l]", "[c]", "[r]", "[br]", "[jb]", "[js]",
};

const QByteArray kJustifyBig("[jb]");
const QByteArray kJustifySmall("[js]");
const QByteArray kFillBig("[fb]-");
const QByteArray kFillSmall("[fs]-");
const QByteArray kBreak("[br]");
const QByteArray kBarcodeOpen("[barcode:");
const QByteArray kBarcodeClose("[/barcode]");

// Printed width of a piece of mark-up: its bytes without the tags.
int visibleLength(QByteArray text)
{
    for (const char* tag : kPlainTags)
        text.replace(tag, "");
    text.replace("[tab]", "    ");
    static const QRegularExpression heading(QStringLiteral("\\[h[1-9]\\]"));
    return QString::fromLatin1(text).remove(heading).size();
}

int lineStart(const QByteArray& text, int pos)
{
    const int lf = pos > 0 ? text.lastIndexOf('\n', pos - 1) : -1;
    const int br = pos > 0 ? text.lastIndexOf(kBreak, pos - 1) : -1;
    return qMax(lf + 1, br >= 0 && br + kBreak.size() <= pos ? br + kBreak.size() : 0);
}

int lineEnd(const QByteArray& text, int pos)
{
    int end = text.size();
    const int lf = text.indexOf('\n', pos);
    const int br = text.indexOf(kBreak, pos);
    if (lf >= 0)
        end = qMin(end, lf);
    if (br >= 0)
        end = qMin(end, br);
    return end;
}

struct ErrorText {
    const char* code;
    const char* description;
};

const ErrorText kErrorTexts[] = {
    {"PRINTER_ERROR", QT_TRANSLATE_NOOP("PrnDevice", "Printer error")},
    {"PAPER_OUT", QT_TRANSLATE_NOOP("PrnDevice", "Paper is out")},
    {"UNRECOVERABLE_ERROR", QT_TRANSLATE_NOOP("PrnDevice", "Unrecoverable error")},
    {"COVER_OPEN", QT_TRANSLATE_NOOP("PrnDevice", "Printer cover is open")},
    {"NOT_AVAILABLE", QT_TRANSLATE_NOOP("PrnDevice", "Printer does not answer")},
    {"MECHANICAL_ERROR", QT_TRANSLATE_NOOP("PrnDevice", "Mechanical error")},
    {"HEAD_ERROR", QT_TRANSLATE_NOOP("PrnDevice", "Print head error")},
    {"PAPER_JAM", QT_TRANSLATE_NOOP("PrnDevice", "Paper jam")},
    {"PRESENTER_ERROR", QT_TRANSLATE_NOOP("PrnDevice", "Presenter error")},
    {"POWER_ERROR", QT_TRANSLATE_NOOP("PrnDevice", "Power supply error")},
    {"CUTTER_ERROR", QT_TRANSLATE_NOOP("PrnDevice", "Auto-cutter error")},
    {"OK", QT_TRANSLATE_NOOP("PrnDevice", "No error")},
    {"UNKNOWN_ERROR", QT_TRANSLATE_NOOP("PrnDevice", "Unknown error")},
};

const ErrorText kPaperTexts[] = {
    {"OK", QT_TRANSLATE_NOOP("PrnDevice", "Paper present")},
    {"PAPER_NEAR_END", QT_TRANSLATE_NOOP("PrnDevice", "Paper near end")},
    {"PAPER_OUT", QT_TRANSLATE_NOOP("PrnDevice", "No paper")},
};

template <int N>
const ErrorText& textRow(const ErrorText (&table)[N], int code, int fallback)
{
    return table[code >= 0 && code < N ? code : fallback];
}

// GS k format B type bytes.
int barcodeSystem(const QString& type)
{
    const QString t = type.toLower();
    if (t == QLatin1String("upc-a")) return 65;
    if (t == QLatin1String("upc-e")) return 66;
    if (t == QLatin1String("ean13")) return 67;
    if (t == QLatin1String("ean8")) return 68;
    if (t == QLatin1String("code39")) return 69;
    if (t == QLatin1String("itf")) return 70;
    if (t == QLatin1String("codabar")) return 71;
    if (t == QLatin1String("code93")) return 72;
    if (t == QLatin1String("code128")) return 73;
    return -1;
}

} // namespace

PrnDevice::PrnDevice(QObject* parent)
    : QObject(parent)
{
}

PrnDevice::~PrnDevice() = default;

void PrnDevice::setPaperWidth(int width)
{
    m_paperWidth = width;
}

QString PrnDevice::getDescriptionByError(int errorState)
{
    return QCoreApplication::translate("PrnDevice", textRow(kErrorTexts, errorState, UnknownError).description);
}

QString PrnDevice::getErrorStateText(int errorState)
{
    return QString::fromLatin1(textRow(kErrorTexts, errorState, UnknownError).code);
}

PrnDevice::PrinterErrorState PrnDevice::Readiness::cause() const
{
    if (ready() || error != NoError)
        return error;
    return paper == PaperOut ? ErrorPaperOut : NotAvailable;
}

PrnDevice::Readiness PrnDevice::readiness()
{
    Readiness r;
    r.state = getPrinterState();
    r.error = getPrinterErrorState();
    r.paper = getPrinterPaperState();
    m_unanswered = r.error == NotAvailable;
    return r;
}

bool PrnDevice::checkConnection()
{
    return port()->isOpen() && !m_unanswered;
}

bool PrnDevice::reconnect()
{
    port()->close();
    if (startDevice() && readiness().error != NotAvailable)
        return true;
    port()->close();
    return false;
}

QString PrnDevice::readinessText(const Readiness& readiness)
{
    return getErrorStateText(readiness.cause()) + QStringLiteral(", paper ") + getPaperStateText(readiness.paper);
}

QString PrnDevice::getPaperStateDescription(int paperState)
{
    return QCoreApplication::translate("PrnDevice", textRow(kPaperTexts, paperState, PaperOut).description);
}

QString PrnDevice::getPaperStateText(int paperState)
{
    return QString::fromLatin1(textRow(kPaperTexts, paperState, PaperOut).code);
}

QByteArray PrnDevice::replaceFormatToCommand(QByteArray text)
{
    processJustifyTags(text);
    processFillTags(text);
    processBarcodeTags(text);
    processHTags(text);
    for (const char* tag : kPlainTags)
        text.replace(tag, "");
    text.replace("[tab]", "    ");
    return text;
}

QString PrnDevice::removeControlCharacters(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control || c == QLatin1Char('\n') || c == QLatin1Char('\r')
            || c == QLatin1Char('\t'))
            out += c;
    }
    return out;
}

void PrnDevice::printStrings(QStringList lines)
{
    for (const QString& line : lines)
        printString(line);
}

void PrnDevice::processJustifyTags(QByteArray& text)
{
    forever {
        const int big = text.indexOf(kJustifyBig);
        const int small = text.indexOf(kJustifySmall);
        if (big < 0 && small < 0)
            return;
        const bool isBig = small < 0 || (big >= 0 && big < small);
        const int pos = isBig ? big : small;
        const int start = lineStart(text, pos);
        const int end = lineEnd(text, pos + kJustifyBig.size());
        const QByteArray left = text.mid(start, pos - start);
        const QByteArray right = text.mid(pos + kJustifyBig.size(), end - pos - kJustifyBig.size());
        const int width = isBig ? bigCharCount() : smallCharCount();
        // Parts that do not fit keep one blank between them; the printer wraps.
        const int gap = qMax(1, width - visibleLength(left) - visibleLength(right));
        text.replace(start, end - start, left + QByteArray(gap, ' ') + right);
    }
}

void PrnDevice::processFillTags(QByteArray& text)
{
    forever {
        const int big = text.indexOf(kFillBig);
        const int small = text.indexOf(kFillSmall);
        if (big < 0 && small < 0)
            return;
        const bool isBig = small < 0 || (big >= 0 && big < small);
        const int pos = isBig ? big : small;
        const int before = visibleLength(text.mid(lineStart(text, pos), pos - lineStart(text, pos)));
        const int width = isBig ? bigCharCount() : smallCharCount();
        const int dashes = qMax(0, width - before);
        text.replace(pos, kFillBig.size(), QByteArray(dashes, '-'));
        // A rule fills its line: text after it starts the next one, where the
        // printer would otherwise wrap it at its own width, mid-word.
        const int after = pos + dashes;
        if (visibleLength(text.mid(after, lineEnd(text, after) - after).trimmed()) > 0)
            text.insert(after, '\n');
    }
}

int PrnDevice::getBarcode(QByteArray& text, BarcodeData* data)
{
    int from = 0;
    forever {
        const int pos = text.indexOf(kBarcodeOpen, from);
        if (pos < 0)
            return -1;
        const int headEnd = text.indexOf(']', pos);
        const int close = headEnd < 0 ? -1 : text.indexOf(kBarcodeClose, headEnd);
        if (close < 0)
            return -1;
        const QList<QByteArray> head = text.mid(pos + kBarcodeOpen.size(), headEnd - pos - kBarcodeOpen.size()).split(':');
        if (head.isEmpty() || head.first().isEmpty()) {
            from = headEnd;
            continue; // not a bar-code tag: it prints as it stands
        }
        if (data) {
            data->type = QString::fromLatin1(head.value(0));
            data->width = head.value(1).toInt();
            data->height = head.value(2).toInt();
            data->code = text.mid(headEnd + 1, close - headEnd - 1);
        }
        text.remove(pos, close + kBarcodeClose.size() - pos);
        return pos;
    }
}

void PrnDevice::processBarcodeTags(QByteArray& text)
{
    BarcodeData data;
    int pos;
    while ((pos = getBarcode(text, &data)) >= 0) {
        const int system = barcodeSystem(data.type);
        QByteArray code = data.code;
        if (system < 0 || code.isEmpty())
            continue; // a type the printer cannot draw: nothing printed
        if (system == 73 && !code.startsWith('{'))
            code.prepend("{B");
        QByteArray command;
        command += "\x1D\x48";
        command += char(m_barcodeCharPos);
        command += "\x1D\x68";
        command += char(data.height > 0 ? qMin(data.height, 255) : m_barcodeHeight);
        command += "\x1D\x77";
        command += char(data.width > 0 ? qBound(2, data.width, 6) : m_barcodeWidth);
        command += "\x1D\x6B";
        command += char(system);
        command += char(qMin(code.size(), 255));
        command += code.left(255);
        text.insert(pos, command);
    }
}

void PrnDevice::processHTags(QByteArray& text)
{
    static const QRegularExpression heading(QStringLiteral("\\[h[1-9]\\]"));
    forever {
        const QRegularExpressionMatch m = heading.match(QString::fromLatin1(text));
        if (!m.hasMatch())
            return;
        // Latin-1 keeps one character per byte, so positions carry over.
        const int pos = m.capturedStart();
        const int end = lineEnd(text, pos + 4);
        text.insert(end, "[/b]");
        text.replace(pos, 4, "[b]");
    }
}
