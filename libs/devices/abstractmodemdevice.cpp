/*
 * Talks to the modem in blocking exchanges of AT commands. query() is the centre: it holds the
 * port, drops old input, sends the command and gathers text until a final result or the time-out.
 * The methods above it then pick their value out of that text. A failure shows only as an empty or
 * incomplete answer, so they judge by its contents.
 */
#include "abstractmodemdevice.h"

#include "abstractportcontroller.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace {

const int kReadSliceMs = 100;
const QByteArray kLineEnd("\r");

// The answer without the echoed command, the final result line and blanks.
QString answerBody(const QString& answer)
{
    // For example "AT+CGMM\r\r\nM1\r\nOK\r\n" is reduced to "M1"; if several lines remain, they
    // are joined by a line feed.
    QStringList lines;
    for (const QString& raw : answer.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line == QLatin1String("OK") || line == QLatin1String("ERROR") || line.startsWith(QLatin1String("AT")))
            continue;
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

AbstractModemDevice::AbstractModemDevice(QObject* parent)
    : QObject(parent)
{
}

AbstractModemDevice::~AbstractModemDevice() = default;

// New text is appended to answer, so a terminator split between two reads is still found, and one
// already present returns at once. Reads last at most 100 ms each, so that the terminator and the
// port are checked in between. An empty terminator means collecting for the whole time and
// returning false.
bool AbstractModemDevice::getAnswerBuffer(long timeoutMs, QString& answer, QString terminator)
{
    QElapsedTimer timer;
    timer.start();
    forever {
        if (!terminator.isEmpty() && answer.contains(terminator))
            return true;
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0 || !port()->isOpen())
            return false; // a vanished modem sends nothing more
        answer += QString::fromLatin1(port()->read(int(qMin<qint64>(left, kReadSliceMs))));
    }
}

bool AbstractModemDevice::sendCommand(QByteArray command)
{
    return port()->write(command + kLineEnd);
}

QString AbstractModemDevice::query(const QByteArray& command, int timeoutMs)
{
    // Held until the return, so that the clearing read, the command and all reads of the answer
    // stay together; the nested calls run on the owning thread and do not block.
    AbstractPortController::ExchangeLocker exchange(port());
    port()->read(0); // stale input
    if (!sendCommand(command))
        return QString();
    QString answer;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs && port()->isOpen()) {
        if (getAnswerBuffer(timeoutMs - timer.elapsed(), answer, QStringLiteral("OK\r"))
            || answer.contains(QLatin1String("ERROR")))
            break;
    }
    return answer;
}

QString AbstractModemDevice::getModemType()
{
    return answerBody(query("AT+CGMM"));
}

QString AbstractModemDevice::romVersion()
{
    return answerBody(query("AT+CGMR"));
}

bool AbstractModemDevice::startDevice()
{
    return AbstractDevice::startDevice();
}

bool AbstractModemDevice::initModem()
{
    const QString echoOff = query("ATE0");
    // Silence gives an empty answer and therefore false.
    return echoOff.contains(QLatin1String("OK"));
}

QString AbstractModemDevice::getOperatorName()
{
    // +COPS: <mode>[,<format>,"<operator>"]
    static const QRegularExpression re(QStringLiteral("\\+COPS:\\s*\\d+\\s*,\\s*\\d+\\s*,\\s*\"([^\"]*)\""));
    // An answer of +COPS: 0,0,"Net" yields Net; a bare +COPS: 0 has no quoted part, does not match
    // and yields an empty string.
    const QRegularExpressionMatch m = re.match(query("AT+COPS?"));
    return m.hasMatch() ? m.captured(1) : QString();
}

void AbstractModemDevice::writeToLog(const QString& text, CcMsgType type)
{
    emit toLog(QStringLiteral("%1 %2").arg(ccMsgTypeTag(type), text));
}
