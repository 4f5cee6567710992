#include "rollprintprinter.h"
#include "rollprintprotocol.h"

#include <devices/printercomport.h>

#include <QDebug>
#include <QRegularExpression>

namespace {

EscPosPrinter::Profile rollprintProfile()
{
    EscPosPrinter::Profile p;
    p.codePage = QByteArray("\x1b\x74\x00", 3);     // ESC t 0
    p.characterSet = QByteArray("\x1b\x52\x00", 3); // ESC R 0
    p.font.clear();
    p.cut = QByteArray("\x1b\x69", 2);              // ESC i
    p.feed = QByteArray("\x0d\x0a", 2);             // CR LF
    p.lineEnd = QByteArray("\x0a", 1);
    return p;
}

void replaceAlignment(QByteArray& text)
{
    text.replace("[l]", QByteArray("\x1b\x61\x00", 3));
    text.replace("[c]", QByteArray("\x1b\x61\x01", 3));
    text.replace("[r]", QByteArray("\x1b\x61\x02", 3));
}

} // namespace

RollprintPrinter::RollprintPrinter(QObject* parent)
    : EscPosPrinter(rollprintProfile(), new PrinterComPort, parent)
{
}

void RollprintPrinter::setCharacterSize(int size)
{
    send(QByteArray("\x1d\x21", 2) + char((size * 0x11) & 0xFF));
}

void RollprintPrinter::setBold(bool on)
{
    send(QByteArray("\x1b\x47", 2) + char(on ? 1 : 0));
}

void RollprintPrinter::setItalic(bool on)
{
    send(QByteArray("\x1b\x34", 2) + char(on ? 1 : 0));
}

void RollprintPrinter::setUnderline(int mode)
{
    if (mode >= 0 && mode <= 2)
        send(QByteArray("\x1b\x2d", 2) + char(mode));
}

void RollprintPrinter::setAjust(int mode)
{
    if (mode >= 0 && mode <= 2)
        send(QByteArray("\x1b\x61", 2) + char(mode));
}

PrnDevice::PrinterState RollprintPrinter::getPrinterState()
{
    return EscPos::offlineState(ask(EscPos::kQueryOffline));
}

PrnDevice::PrinterPaperState RollprintPrinter::getPrinterPaperState()
{
    return Rollprint::paperState(ask(EscPos::kQueryPaper));
}

PrnDevice::PrinterErrorState RollprintPrinter::getPrinterErrorState()
{
    return Rollprint::errorState(ask(Rollprint::kQueryFullStatus));
}

QString RollprintPrinter::model()
{
    const QByteArray reply = ask(EscPos::kQueryModel, Rollprint::kIdTimeoutMs);
    emit toLog(QStringLiteral("get printer id"));
    if (reply.isEmpty())
        return QString();
    const int id = quint8(reply.at(0));
    qDebug() << "printer id" << id;
    emit toLog(QStringLiteral("printer id %1").arg(id));
    return Rollprint::modelName(id);
}

QString RollprintPrinter::romVersion()
{
    return EscPos::asciiUpToNul(ask(Rollprint::kQueryFirmware, Rollprint::kIdTimeoutMs));
}

void RollprintPrinter::dispense()
{
    send(Rollprint::kDispense);
}

void RollprintPrinter::clearDispenser()
{
    send(Rollprint::kClearDispenser);
}

void RollprintPrinter::processHTags(QByteArray& text)
{
    // Only a real heading tag ("[h" with its digit): other bracketed words
    // print as they stand.
    static const QRegularExpression heading(QStringLiteral("\\[h[0-9]\\]"));
    forever {
        const QRegularExpressionMatch m = heading.match(QString::fromLatin1(text));
        if (!m.hasMatch())
            return;
        text.replace(m.capturedStart(), 4, "[bb]");
    }
}

void RollprintPrinter::processBarcodeTags(QByteArray& text)
{
    BarcodeData data;
    int pos;
    while ((pos = getBarcode(text, &data)) >= 0) {
        const QByteArray command = EscPos::kBarcode + char(Rollprint::barcodeSystem(data.type)) + data.code
            + char(data.code.size() & 0xFF);
        text.insert(pos, command);
    }
}

QByteArray RollprintPrinter::replaceFormatToCommand(QByteArray text)
{
    for (const char* tag : {"[br]", "[i]", "[/i]", "[s]", "[/s]", "[bs]", "[sb]"})
        text.replace(tag, QByteArray());
    replaceAlignment(text);
    text.replace("[tab]", "    ");
    processJustifyTags(text);
    processFillTags(text);
    processBarcodeTags(text);
    processHTags(text);
    // Big text ends with its line.
    const QByteArray big("[bb]");
    for (int hit = text.indexOf(big); hit >= 0; hit = text.indexOf(big, hit + 1)) {
        const int newline = text.indexOf('\n', hit);
        if (newline >= 0)
            text.insert(newline, "[ss]");
    }
    text.replace("[b]", QByteArray("\x1b\x45\x01", 3));
    text.replace("[/b]", QByteArray("\x1b\x45\x00\x1b\x47\x00", 6));
    text.replace("[u]", QByteArray("\x1b\x2d\x01", 3));
    text.replace("[/u]", QByteArray("\x1b\x2d\x00", 3));
    text.replace("[ss]", Rollprint::kNormalSize);
    text.replace("[bb]", Rollprint::kBigSize);
    replaceAlignment(text);
    return text;
}

void RollprintPrinter::printString(QString text)
{
    setCodePage();
    setCharacterSet();
    setleftMargin();
    setFont();
    const QByteArray data = replaceFormatToCommand(encode(removeControlCharacters(text))) + profile().lineEnd;
    writeInPieces(data);
    // A big size that no newline ended would stay for the next receipt. The
    // text holds no GS of its own (control characters are removed), so the
    // last size command decides.
    if (data.lastIndexOf(Rollprint::kBigSize) > data.lastIndexOf(Rollprint::kNormalSize))
        send(Rollprint::kNormalSize);
}
