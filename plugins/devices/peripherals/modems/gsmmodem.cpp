#include "gsmmodem.h"

#include <common/logtext.h>
#include <devices/comportcontroller.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

namespace {

int ms(int tenths)
{
    return tenths * 100;
}

QString masked(const QString& number)
{
    return number.size() <= 4 ? QString(number.size(), QLatin1Char('*'))
                              : QString(number.size() - 4, QLatin1Char('*')) + number.right(4);
}

} // namespace

GsmModem::GsmModem(const ModemVariant& variant)
    : m_variant(variant)
{
    ComPortController* port = new ComPortController;
    if (variant.fastSetting)
        port->addSettingVariant(wwserialEnum::PortSetting{115200, 8, 0, 1, 0});
    setPort(port);
    // Direct: the line reports a vanished modem from its own thread, while
    // the prober's thread may be busy with the exchange and never turn.
    connect(port, &AbstractPortController::logMessage, this, &GsmModem::toLogDebug, Qt::DirectConnection);
}

GsmModem::~GsmModem()
{
    stopDevice();
}

int GsmModem::pluginType()
{
    return PluginsInterface::Modem;
}

QString GsmModem::model()
{
    return QLatin1String(m_variant.model);
}

QString GsmModem::exchange(const QByteArray& command, int tenths, const QString& terminator)
{
    AbstractPortController::ExchangeLocker keep(port());
    QString answer;
    sendCommand(command);
    getAnswerBuffer(ms(tenths), answer, terminator);
    return answer;
}

void GsmModem::dropAnswer(int timeoutMs)
{
    QString dropped;
    getAnswerBuffer(timeoutMs, dropped, QStringLiteral("OK"));
}

bool GsmModem::isDialString(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^[+0-9*#]+$"));
    return re.match(text).hasMatch();
}

float GsmModem::signalLevel()
{
    if (m_variant.level == ModemVariant::LevelStub)
        return 0;
    const QString answer = exchange("AT^SMONC", 20, QStringLiteral("OK"));
    if (m_variant.level == ModemVariant::LevelOnOk ? !answer.contains(QLatin1String("OK")) : answer.isEmpty())
        return -1;
    const QStringList parts = answer.split(QLatin1Char(','));
    // The field ends with its line when it is the last one.
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    const int value = parts.size() > 6 ? parts.at(6).section(lineEnd, 0, 0).trimmed().toInt() : 0;
    const int level = value * 100 / 63;
    writeToLog(QStringLiteral("Signal level is %1").arg(level));
    return float(level);
}

float GsmModem::signalQuality()
{
    const QString answer = exchange("AT+CSQ", 20, QStringLiteral("OK"));
    if (!answer.contains(QLatin1String(m_variant.qualityMark))) {
        writeToLog(QStringLiteral("Error getting modem signal quality info: ") + LogText::head(answer)
                   + QLatin1Char('.'));
        return -1;
    }
    writeToLog(QStringLiteral("SignalQuality ") + LogText::head(answer));
    const int at = answer.indexOf(QLatin1String("CSQ:"));
    const QString rest = answer.mid(at < 0 ? 4 : at + 5);
    const double read = rest.left(5).toDouble();
    const double result = 100 - read;
    writeToLog(QStringLiteral("Modem Signal Quality = %1").arg(result, 0, 'g', 6));
    return float(result);
}

qint32 GsmModem::cellsSignalLevel(QList<CellParam>& cellParams)
{
    if (!m_variant.cells)
        return -1;
    writeToLog(QStringLiteral(">>> cellsSignalLevel..."));
    AbstractPortController::ExchangeLocker keep(port());
    if (!sendCommand("AT^MONP")) {
        writeToLog(QStringLiteral("Beda!"));
        return -1;
    }
    QString answer;
    getAnswerBuffer(ms(20), answer, QStringLiteral("OK"));
    if (!answer.contains(QLatin1String("OK")))
        return -1;
    QString table = answer.left(answer.indexOf(QLatin1String("OK"))).trimmed();
    const int header = table.indexOf(QLatin1String("C2"));
    table = table.mid(header < 0 ? 1 : header + 2).trimmed();
    if (table.isEmpty())
        return -1;
    static const QRegularExpression blanks(QStringLiteral("\\s{2,3}"));
    for (QString row : table.split(QStringLiteral("\r\n"))) {
        row.replace(blanks, QStringLiteral(" "));
        const QStringList f = row.split(QLatin1Char(' '));
        CellParam c;
        c.chann = f.value(0);
        c.rs = f.value(1);
        c.dBm = f.value(2);
        c.col4 = f.value(3);
        c.col5 = f.value(4);
        c.col6 = f.value(5);
        c.col7 = f.value(6);
        c.col8 = f.value(7);
        cellParams.append(c);
    }
    return 1;
}

qint32 GsmModem::getOperatorsOnLine(QList<OperatorItem>& operatorItems)
{
    if (!m_variant.operators)
        return -1;
    const QString answer = exchange("AT+COPS=?", 200, QStringLiteral("OK"));
    if (!answer.contains(QLatin1String("OK")))
        return -1;
    const int end = answer.indexOf(QLatin1String("),,("));
    QString list = (end < 0 ? answer.left(answer.size() - 1) : answer.left(end)).trimmed();
    const int head = list.indexOf(QLatin1String("COPS:"));
    list = list.mid(head < 0 ? 0 : head + 5).trimmed();
    list.replace(QLatin1String("),("), QLatin1String(";"));
    list.remove(QLatin1Char('('));
    list.remove(QLatin1Char(')'));
    for (const QString& entry : list.split(QLatin1Char(';'))) {
        const QStringList f = entry.split(QLatin1Char(','));
        OperatorItem item;
        item.stat = f.value(0).remove(QLatin1Char('"'));
        item.longName = f.value(1).remove(QLatin1Char('"'));
        item.shortName = f.value(2).remove(QLatin1Char('"'));
        item.numeric = f.value(3).remove(QLatin1Char('"'));
        operatorItems.append(item);
    }
    return 1;
}

qint32 GsmModem::changeOperator(QString operIden)
{
    if (!m_variant.change)
        return -1;
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(operIden).hasMatch()) {
        writeToLog(QStringLiteral("changeOperator: operator id refused"));
        return -1;
    }
    const QString answer = exchange("AT+COPS=1,2," + operIden.toUtf8(), 50, QStringLiteral("OK"));
    return answer.contains(QLatin1String("OK")) ? 1 : -1;
}

qint32 GsmModem::getCSLForOper(QList<OperatorItem>& operatorItems)
{
    if (!m_variant.operators)
        return 1;
    getOperatorsOnLine(operatorItems);
    QThread::msleep(1000);
    for (int i = 0; i < operatorItems.size(); ++i) {
        if (changeOperator(operatorItems[i].numeric) != 1)
            continue;
        QCoreApplication::processEvents();
        for (int k = 0; k < 10; ++k)
            QThread::msleep(10);
        cellsSignalLevel(operatorItems[i].cells);
    }
    for (const OperatorItem& item : qAsConst(operatorItems)) {
        writeToLog(QStringLiteral("Operator: %1").arg(item.longName));
        for (const CellParam& c : item.cells)
            writeToLog(QStringLiteral("chann=%1, rs=%2, dBm=%3").arg(c.chann, c.rs, c.dBm));
    }
    // The scan selected each operator by hand; the modem goes back to
    // choosing its network itself.
    exchange("AT+COPS=0", 50, QStringLiteral("OK"));
    return 1;
}

QString GsmModem::decodeUcs2(const QString& hex)
{
    QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    if (bytes.size() % 2)
        bytes.append('\0');
    QString text;
    text.reserve(bytes.size() / 2);
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(ushort((uchar(bytes[i]) << 8) | uchar(bytes[i + 1]))));
    return text;
}

QString GsmModem::ussd(const QString& request, int tenths)
{
    if (!isDialString(request)) {
        writeToLog(QStringLiteral("getBalance: request refused"));
        return QString();
    }
    AbstractPortController::ExchangeLocker keep(port());
    sendCommand("AT+CSCS=\"UCS2\"");
    dropAnswer(500);
    sendCommand("AT+CUSD=1," + request.toUtf8() + ",15");
    QString answer;
    getAnswerBuffer(ms(tenths), answer, QStringLiteral("+CUSD:"));
    // The reply line may still be on its way when its head arrived.
    const int head = answer.indexOf(QLatin1String("+CUSD:"));
    if (head >= 0 && answer.indexOf(QLatin1Char('\n'), head) < 0) {
        QString rest;
        getAnswerBuffer(ms(tenths), rest, QStringLiteral("\n"));
        answer += rest;
    }
    static const QRegularExpression field(QStringLiteral("\\+CUSD:\\s*\\d+\\s*,\\s*\"([^\"]*)\""));
    const QString text = field.match(answer).captured(1);
    writeToLog(text);
    // Messages in text mode go out in the GSM alphabet again.
    sendCommand("AT+CSCS=\"GSM\"");
    dropAnswer(500);
    return decodeUcs2(text);
}

QString GsmModem::getBalance(QString balanceNumber)
{
    switch (m_variant.balance) {
    case ModemVariant::BalanceStub:
        return QString();
    case ModemVariant::BalanceLogged:
        writeToLog(ussd(balanceNumber, m_variant.balanceTimeout));
        return QString();
    case ModemVariant::BalanceReturned:
        break;
    }
    const QString text = ussd(balanceNumber, m_variant.balanceTimeout);
    writeToLog(QStringLiteral("Balance output: %1").arg(LogText::head(text)));
    return text.trimmed();
}

bool GsmModem::sendSMS(QString smsNumber, QString smsText)
{
    static const QRegularExpression controls(QStringLiteral("[\\r\\n\\x1a\\x1b]"));
    smsText.remove(controls);
    writeToLog(QStringLiteral(">>> SendSMS Number:%1; Text length:%2").arg(masked(smsNumber)).arg(smsText.size()));
    if (!isDialString(smsNumber)) {
        writeToLog(QStringLiteral(">>> Error: number refused"));
        return false;
    }
    AbstractPortController::ExchangeLocker keep(port());
    const struct {
        const char* command;
        const char* name;
    } steps[] = {{"AT+CSMS=0", "AT+CSMS"}, {"AT+CMGF=1", "AT+CMGF"}, {"AT+CNMI=0,0,0,0,1", "AT+CNMI"},
                 {"AT+CMGS=?", "AT+CMGS"}};
    for (const auto& step : steps) {
        const QString answer = exchange(step.command, 20, QStringLiteral("OK"));
        if (!answer.contains(QLatin1String("OK"))) {
            writeToLog(QStringLiteral(">>> Error: %1 - Answer: ").arg(QLatin1String(step.name)) + LogText::head(answer));
            return false;
        }
    }
    if (!exchange("AT+CMGS=\"" + smsNumber.toUtf8() + '"', 10, QStringLiteral("OK")).contains(QLatin1Char('>')))
        return false;
    return exchange(smsText.toUtf8() + '\x1a', 100, QStringLiteral("OK")).contains(QLatin1String("OK"));
}

bool GsmModem::IsItYou()
{
    QMutexLocker lock(&mutex);
    const QString type = getModemType().toLower();
    for (const QString& word : m_variant.words) {
        if (type.contains(word, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
