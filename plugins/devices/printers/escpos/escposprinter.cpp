#include "escposprinter.h"

#include <devices/abstractportcontroller.h>

#include <QTextCodec>

EscPosPrinter::EscPosPrinter(const Profile& profile, AbstractPortController* port, QObject* parent)
    : PrnDevice(parent)
    , m_profile(profile)
{
    setPort(port);
    connect(this->port(), SIGNAL(logMessage(QString)), this, SIGNAL(toLogDebug(QString)));
}

void EscPosPrinter::initDevice()
{
    send(EscPos::kInit);
    emit initComplete();
}

void EscPosPrinter::setPaperWidth(int width)
{
    if (m_profile.keepsPaperWidth)
        PrnDevice::setPaperWidth(width);
}

void EscPosPrinter::setCodePage()
{
    sendSetting(m_profile.codePage);
}

void EscPosPrinter::setCharacterSet()
{
    sendSetting(m_profile.characterSet);
}

void EscPosPrinter::setleftMargin()
{
    sendSetting(m_profile.leftMargin);
}

void EscPosPrinter::setFont()
{
    sendSetting(m_profile.font);
}

void EscPosPrinter::setCharacterSize(int)
{
    sendSetting(m_profile.characterSize);
}

bool EscPosPrinter::IsItYou()
{
    return !model().isEmpty();
}

PrnDevice::PrinterState EscPosPrinter::getPrinterState()
{
    return EscPos::offlineState(ask(EscPos::kQueryOffline));
}

PrnDevice::PrinterPaperState EscPosPrinter::getPrinterPaperState()
{
    return EscPos::paperState(ask(EscPos::kQueryPaper));
}

PrnDevice::PrinterErrorState EscPosPrinter::getPrinterErrorState()
{
    drain();
    int state = EscPos::causeStep(exchange(EscPos::kQueryCause));
    if (state == EscPos::Continue)
        state = EscPos::offlineStep(exchange(EscPos::kQueryOffline));
    if (state == EscPos::Continue)
        state = EscPos::errorStep(exchange(EscPos::kQueryError));
    return PrinterErrorState(state);
}

QString EscPosPrinter::model()
{
    return QString();
}

QString EscPosPrinter::romVersion()
{
    return EscPos::asciiUpToNul(ask(EscPos::kQueryFirmware));
}

void EscPosPrinter::cut()
{
    if (!m_profile.cut.isEmpty())
        send(m_profile.cut);
}

void EscPosPrinter::feed()
{
    if (!m_profile.feed.isEmpty())
        send(m_profile.feed);
}

QByteArray EscPosPrinter::replaceFormatToCommand(QByteArray text)
{
    return EscPos::renderMarkup(text, m_profile.order, [this](QByteArray& t) { runPasses(t); });
}

void EscPosPrinter::printString(QString text)
{
    setCodePage();
    setCharacterSet();
    setleftMargin();
    setFont();
    const QByteArray data = replaceFormatToCommand(encode(removeControlCharacters(text))) + m_profile.lineEnd;
    writeInPieces(data);
}

void EscPosPrinter::printStrings(QStringList lines)
{
    PrnDevice::printStrings(lines);
}

void EscPosPrinter::drain()
{
    port()->read(EscPos::kDrainMs);
}

QByteArray EscPosPrinter::ask(const QByteArray& query, int ms)
{
    drain();
    return exchange(query, ms);
}

QByteArray EscPosPrinter::exchange(const QByteArray& query, int ms)
{
    port()->write(query);
    return port()->read(ms);
}

void EscPosPrinter::send(const QByteArray& bytes)
{
    port()->write(bytes);
}

void EscPosPrinter::sendSetting(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (m_profile.drainBeforeSetters)
        drain();
    send(bytes);
}

void EscPosPrinter::runPasses(QByteArray& text)
{
    processJustifyTags(text);
    processFillTags(text);
    processBarcodeTags(text);
    processHTags(text);
}

QByteArray EscPosPrinter::encode(const QString& text) const
{
    QTextCodec* codec = QTextCodec::codecForName(m_profile.codec);
    return codec ? codec->fromUnicode(text) : text.toLatin1();
}

void EscPosPrinter::writeInPieces(const QByteArray& data)
{
    for (const QByteArray& piece : EscPos::pieces(data, m_profile.pieceSize))
        send(piece);
}
