#include "fiscusprinter.h"
#include "primprotocol.h"

#include <common/settings.h>
#include <devices/printercomport.h>
#include <serialline/wwserialkkm.h>

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QTextCodec>

#include <cmath>

namespace {

const int kReplyMs = 1000;
const int kReportMs = 40000;
const int kClockMs = 5000;
const quint8 kInitSequence = 0xEA;

QByteArray ibm866(const QString& text)
{
    return QTextCodec::codecForName("IBM 866")->fromUnicode(text);
}

QByteArray upToZero(const QByteArray& bytes)
{
    const int zero = bytes.indexOf('\0');
    return zero >= 0 ? bytes.left(zero) : bytes;
}

} // namespace

FiscusPrinter::FiscusPrinter(QObject* parent)
    : PrnDevice(parent)
    , m_line(new WWSerialKKM(this))
{
    // The port is deleted before the line (the device base goes first).
    PrinterComPort* comPort = new PrinterComPort(m_line);
    // readAnswer() goes on reading until the frame is complete, so a read
    // may end at a short pause instead of waiting out the line's usual gap.
    comPort->setQuietGap(5);
    setPort(comPort);
    connect(port(), SIGNAL(logMessage(QString)), this, SIGNAL(toLogDebug(QString)));
}

int FiscusPrinter::scaled(int ms) const
{
    const QVariant v = property("timeScale");
    const double scale = v.isValid() ? v.toDouble() : 1.0;
    return qMax(1, int(std::lround(ms * scale)));
}

QList<QByteArray> FiscusPrinter::dateTimeFields()
{
    const QDateTime now = QDateTime::currentDateTime();
    return {now.toString(QStringLiteral("ddMMyy")).toLatin1(), now.toString(QStringLiteral("hhmm")).toLatin1()};
}

QByteArray FiscusPrinter::password()
{
    const QByteArray p = Prim::accessPassword(
        Settings::instance()->getValue<Setting::kkm>(Setting::kkm::primAccessPassword).toString());
    if (p.isEmpty() && !m_toldPassword) {
        m_toldPassword = true;
        emit toLog(QStringLiteral("The register's access password (kkm/primAccessPassword) is missing or not 4 ASCII characters"));
    }
    return p;
}

void FiscusPrinter::drain()
{
    port()->read(scaled(100));
}

QByteArray FiscusPrinter::readAnswer(int ms)
{
    QElapsedTimer t;
    t.start();
    QByteArray buffer;
    for (;;) {
        const int left = ms - int(t.elapsed());
        if (left <= 0)
            return QByteArray(); // the whole wait is bounded, however the bytes trickle
        const QByteArray piece = port()->read(left);
        if (piece.isEmpty())
            return QByteArray();
        buffer += piece;
        if (Prim::replyComplete(buffer))
            return buffer;
    }
}

QByteArray FiscusPrinter::exchange(const QByteArray& command, const QList<QByteArray>& fields, int timeoutMs,
                                   Kind kind, quint8 sequence, bool drainFirst)
{
    if (drainFirst)
        drain();
    QByteArray reply;
    const QByteArray pw = password();
    if (!pw.isEmpty()) {
        if (sequence == 0) {
            m_sequence = Prim::nextSequence(m_sequence);
            sequence = m_sequence;
        }
        port()->setMaskedBytes({pw});
        const QByteArray frame = Prim::buildFrame(pw, sequence, command, fields);
        if (command == "01")
            qDebug() << AbstractPortController::maskedHex(frame, {pw});
        port()->write(frame);
        reply = readAnswer(scaled(timeoutMs));
    }
    const Prim::Reply parsed = Prim::parseReply(reply);
    m_noAnswer = !parsed.valid;
    if (kind != Plain) {
        if (!parsed.valid || parsed.code != "00") {
            emit toLog(QStringLiteral("Fiscal step \"%1\" failed: %2")
                           .arg(QString::fromLatin1(command),
                                parsed.valid ? QStringLiteral("reply code ") + QString::fromLatin1(parsed.code)
                                             : QStringLiteral("no reply")));
            m_fiscalError = true;
        } else if (kind == FiscalClears) {
            m_fiscalError = false;
        }
    }
    return parsed.valid ? reply : QByteArray();
}

PrnDevice::PrinterErrorState FiscusPrinter::getPrinterErrorState()
{
    // A register that went silent is asked whether it is back.
    if (m_noAnswer) {
        drain();
        const QByteArray pw = password();
        if (!pw.isEmpty()) {
            m_sequence = Prim::nextSequence(m_sequence);
            port()->write(Prim::buildFrame(pw, m_sequence, "97", {}));
            m_noAnswer = !Prim::parseReply(readAnswer(scaled(kReplyMs))).valid;
        }
    }
    if (m_noAnswer)
        return NotAvailable;
    return m_fiscalError ? UnknownError : NoError;
}

void FiscusPrinter::initDevice()
{
    exchange("01", dateTimeFields(), kReplyMs, FiscalClears, kInitSequence);
    emit initComplete();
}

QString FiscusPrinter::model()
{
    const Prim::Reply r = Prim::parseReply(exchange("97", {}, kReplyMs, Plain));
    if (r.fields.size() < 5)
        return QString();
    return QTextCodec::codecForName("IBM 866")->toUnicode(r.fields.at(4));
}

bool FiscusPrinter::IsItYou()
{
    return !model().isEmpty();
}

void FiscusPrinter::printString(QString text)
{
    printStrings(text.split(QLatin1Char('\n')));
}

void FiscusPrinter::printStrings(QStringList lines)
{
    qDebug() << QString(39, QLatin1Char('+'));
    drain();
    for (const QString& line : qAsConst(lines)) {
        if (line.isEmpty())
            continue;
        QByteArray bytes = replaceFormatToCommand(ibm866(removeControlCharacters(line)));
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        exchange("1C", {upToZero(bytes)}, kReplyMs, Plain, 0, false);
    }
}

void FiscusPrinter::openShift()
{
    exchange("02", dateTimeFields() << "Open shift", kReplyMs, FiscalClears);
}

void FiscusPrinter::openBill()
{
    exchange("10", dateTimeFields() << "00" << "Tarvik|01" << "" << "" << "01" << "", kReplyMs, Fiscal);
}

void FiscusPrinter::sell(QString sellName, QString summ)
{
    const QByteArray name = upToZero(ibm866(removeControlCharacters(sellName)));
    exchange("11", {name, "00000000", removeControlCharacters(summ).toLatin1(), "1", "", "01", "Tarvik"}, kReplyMs,
             Fiscal);
}

void FiscusPrinter::closeBill(QString summ)
{
    exchange("12", {}, kReplyMs, Fiscal);
    exchange("13", {"00", removeControlCharacters(summ).toLatin1(), ""}, kReplyMs, Fiscal);
    exchange("14", {}, kReplyMs, Fiscal);
}

void FiscusPrinter::xReport()
{
    exchange("30", dateTimeFields() << "00", kReportMs, Fiscal);
}

void FiscusPrinter::zReport()
{
    exchange("31", dateTimeFields(), kReportMs, FiscalClears);
}

void FiscusPrinter::getKKMDateTime(QDateTime& dateTime)
{
    dateTime = QDateTime::fromString(QStringLiteral("2000-01-01 01:01:01"), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const Prim::Reply r = Prim::parseReply(exchange("43", {}, kClockMs, Plain));
    if (r.fields.size() < 6)
        return;
    QString date = QString::fromLatin1(r.fields.at(4));
    date.insert(4, QLatin1String("20"));
    const QDate d = QDate::fromString(date, QStringLiteral("ddMMyyyy"));
    const QTime t = QTime::fromString(QString::fromLatin1(r.fields.at(5)), QStringLiteral("hhmm"));
    if (d.isValid() && t.isValid())
        dateTime = QDateTime(d, t);
}
