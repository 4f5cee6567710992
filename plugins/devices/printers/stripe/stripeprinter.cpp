#include "stripeprinter.h"
#include "stripeprotocol.h"

#include <common/logtext.h>
#include <common/settings.h>
#include <devices/printercomport.h>

#include <QDebug>
#include <QTextCodec>
#include <QThread>

#include <cmath>

namespace {

QString quotedHex(const QByteArray& bytes, const QByteArray& secret)
{
    return QLatin1Char('"') + AbstractPortController::maskedHex(bytes, {secret}) + QLatin1Char('"');
}

} // namespace

StripePrinter::StripePrinter(QObject* parent)
    : PrnDevice(parent)
{
    setPort(new PrinterComPort);
    connect(port(), SIGNAL(logMessage(QString)), this, SIGNAL(toLogDebug(QString)));
}

int StripePrinter::scaled(int ms) const
{
    const QVariant v = property("timeScale");
    const double scale = v.isValid() ? v.toDouble() : 1.0;
    return qMax(1, int(std::lround(ms * scale)));
}

QByteArray StripePrinter::withPassword(char code, const QByteArray& data)
{
    const QByteArray password = Stripe::operatorPassword(
        Settings::instance()->getValue<Setting::kkm>(Setting::kkm::stripeOperatorPassword).toString());
    if (password.isEmpty()) {
        if (!m_toldPassword)
            emit toLog(QStringLiteral("The register's operator password (kkm/stripeOperatorPassword) is missing or not 8 hex digits"));
        m_toldPassword = true;
        return QByteArray();
    }
    port()->setMaskedBytes({password});
    return QByteArray(1, code) + password + data;
}

bool StripePrinter::waitForReady()
{
    AbstractPortController* p = port();
    for (int i = 0; i < 5; ++i) {
        qDebug() << "Sending";
        p->write(QByteArray(1, Stripe::ENQ));
        qDebug() << "Reading";
        const QByteArray b = p->readBytes(scaled(500), 1);
        if (b.isEmpty())
            continue;
        qDebug() << b.toHex();
        if (b.at(0) == Stripe::NAK) {
            qDebug() << "Device ready for query";
            return true;
        }
    }
    p->write(QByteArray(1, Stripe::ACK));
    for (int i = 0; i < 5; ++i) {
        qDebug() << "Sending";
        p->read(scaled(100)); // drain
        p->write(QByteArray(1, Stripe::ENQ));
        qDebug() << "Reading";
        const QByteArray b = p->readBytes(scaled(500), 1);
        if (b.isEmpty())
            continue;
        qDebug() << b.toHex();
        if (b.at(0) == Stripe::NAK) {
            qDebug() << "Device ready for query";
            return true;
        }
    }
    return false;
}

QByteArray StripePrinter::executeCommand(const QByteArray& command)
{
    if (command.isEmpty())
        return QByteArray();
    qDebug() << QString(51, QLatin1Char('='));
    if (!waitForReady())
        return QByteArray();
    const QByteArray frame = Stripe::buildFrame(command);
    const QByteArray secret = command.size() > 4 && quint8(command.at(0)) != 0xFC ? command.mid(1, 4) : QByteArray();
    qDebug() << "sending" << quotedHex(frame, secret);
    AbstractPortController* p = port();
    bool taken = false;
    for (int attempt = 0; attempt < 10 && !taken; ++attempt) {
        p->write(frame);
        const QByteArray b = p->readBytes(scaled(1000), 1);
        if (b.isEmpty())
            continue;
        if (b.at(0) == Stripe::ACK) {
            taken = true;
        } else if (b.at(0) == Stripe::NAK) {
            qDebug() << "repeat command";
        } else {
            qDebug() << "unknown state" << b.toHex();
            QThread::msleep(ulong(scaled(200)));
            qDebug() << LogText::hexHead(p->read(scaled(100)));
        }
    }
    if (!taken)
        return QByteArray();
    qDebug() << "command sent";
    const QByteArray stx = p->readBytes(scaled(100), 1);
    const QByteArray len = p->readBytes(scaled(100), 1);
    const int length = len.isEmpty() ? 0 : int(quint8(len.at(0)));
    qDebug() << "command len" << length;
    if (stx.isEmpty() || stx.at(0) != Stripe::STX || length == 0)
        return QByteArray();
    // The command code, error code, data and LRC; a register that stops
    // sending ends the read with no reply.
    QByteArray reply;
    while (reply.size() <= length) {
        const QByteArray more = p->readBytes(scaled(1000), length + 1 - reply.size());
        if (more.isEmpty())
            return QByteArray();
        reply += more;
    }
    qDebug() << reply.toHex();
    p->write(QByteArray(1, Stripe::ACK));
    return reply;
}

void StripePrinter::initDevice()
{
    port()->read(scaled(100));
    emit initComplete();
}

bool StripePrinter::IsItYou()
{
    return !model().isEmpty();
}

QString StripePrinter::model()
{
    qDebug() << "sleep";
    const QByteArray reply = executeCommand(QByteArray(1, char(0xFC)));
    if (reply.isEmpty())
        return QString();
    qDebug() << "modeling";
    const QByteArray body = Stripe::replyBody(reply);
    if (body.size() <= 7)
        return QString();
    return QTextCodec::codecForName("Windows-1251")->toUnicode(body.mid(7));
}

PrnDevice::PrinterState StripePrinter::getPrinterState()
{
    qDebug() << "sleep";
    const QByteArray reply = executeCommand(withPassword(0x10, QByteArray()));
    if (reply.isEmpty())
        return PrinterNotReady;
    qDebug() << "modeling";
    const QByteArray body = Stripe::replyBody(reply);
    // A short status counts as no answer.
    if (body.size() <= 5 || body.at(5) != 0)
        return PrinterNotReady;
    return PrinterReady;
}

void StripePrinter::cut()
{
    executeCommand(withPassword(0x25, QByteArray(1, '\0')));
}

void StripePrinter::feed()
{
    executeCommand(withPassword(0x29, QByteArray("\x03\x02", 2)));
}

void StripePrinter::dispense()
{
    executeCommand(withPassword(char(0xF1), QByteArray(1, '\0')));
}

QByteArray StripePrinter::replaceFormatToCommand(QByteArray text)
{
    processJustifyTags(text);
    processFillTags(text);
    processBarcodeTags(text);
    processHTags(text);
    for (const char* tag : {"[b]", "[/b]", "[i]", "[/i]", "[u]", "[/u]", "[s]", "[/s]", "[ss]", "[bs]", "[sb]",
                            "[bb]", "[l]", "[c]", "[r]"})
        text.replace(tag, QByteArray());
    text.replace("[tab]", QByteArray(4, ' '));
    text.replace("[br]", QByteArray());
    return text;
}

void StripePrinter::printString(QString text)
{
    printStrings(text.split(QLatin1Char('\n')));
}

void StripePrinter::printStrings(QStringList lines)
{
    QTextCodec* codec = QTextCodec::codecForName("Windows-1251");
    for (const QString& line : qAsConst(lines)) {
        const QByteArray bytes = line.isEmpty()
            ? QByteArray(" ")
            : replaceFormatToCommand(codec->fromUnicode(removeControlCharacters(line)));
        const QByteArray command = withPassword(0x17, QByteArray(1, 0x07) + bytes);
        if (command.isEmpty())
            return;
        executeCommand(command);
    }
}
