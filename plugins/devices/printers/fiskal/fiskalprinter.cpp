#include "fiskalprinter.h"
#include "atolprotocol.h"

#include <common/logtext.h>
#include <common/settings.h>
#include <devices/printercomport.h>

#include <QCoreApplication>
#include <QTextCodec>
#include <QThread>

#include <cmath>

namespace {

const QString kRule(51, QLatin1Char('='));
const int kReportBudgetMs = 120000; // every report poll of one operation
const int kSilentCacheMs = 2000;

QString hexOf(const QByteArray& bytes)
{
    return LogText::hexHead(bytes, LogText::HeadBytes, ' ');
}

// The result code of a reply (its byte 1); -1 for a reply too short to
// hold it, which counts as no answer. The last byte is the closing ETX.
int byteAt(const QByteArray& reply, int index)
{
    return index < reply.size() - 1 ? int(quint8(reply.at(index))) : -1;
}

QByteArray command(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

} // namespace

FiskalPrinter::FiskalPrinter(QObject* parent)
    : PrnDevice(parent)
{
    setPort(new PrinterComPort);
    connect(port(), SIGNAL(logMessage(QString)), this, SIGNAL(toLogDebug(QString)));
}

int FiskalPrinter::scaled(int ms) const
{
    const QVariant v = property("timeScale");
    const double scale = v.isValid() ? v.toDouble() : 1.0;
    return qMax(1, int(std::lround(ms * scale)));
}

void FiskalPrinter::sleepMs(int ms) const
{
    QThread::msleep(ulong(scaled(ms)));
}

void FiskalPrinter::logOnce(const QString& message)
{
    if (m_loggedOnce.contains(message))
        return;
    m_loggedOnce.insert(message);
    emit toLog(message);
}

void FiskalPrinter::updateMasks()
{
    Settings* s = Settings::instance();
    QList<QByteArray> secrets;
    secrets << Atol::stuff(Atol::hexPassword(s->getValue<Setting::kkm>(Setting::kkm::atolAccessPassword).toString(), 2))
            << Atol::stuff(Atol::hexPassword(s->getValue<Setting::kkm>(Setting::kkm::atolRegisterPassword).toString(), 4))
            << Atol::stuff(Atol::hexPassword(s->getValue<Setting::kkm>(Setting::kkm::atolReportPassword).toString(), 4));
    m_secrets = secrets;
    port()->setMaskedBytes(secrets);
}

QByteArray FiskalPrinter::passwordPrefix(bool* ok)
{
    *ok = true;
    if (!m_passwordAlways && !Atol::needsPassword(m_modelName))
        return QByteArray();
    const QByteArray password = Atol::hexPassword(
        Settings::instance()->getValue<Setting::kkm>(Setting::kkm::atolAccessPassword).toString(), 2);
    if (password.isEmpty()) {
        *ok = false;
        logOnce(QStringLiteral("The register's access password (kkm/atolAccessPassword) is missing or not 4 hex digits"));
    }
    return password;
}

QByteArray FiskalPrinter::modePassword(int kind)
{
    const Setting::kkm::key key = kind == 1 ? Setting::kkm::atolRegisterPassword : Setting::kkm::atolReportPassword;
    const QByteArray password = Atol::hexPassword(Settings::instance()->getValue<Setting::kkm>(key).toString(), 4);
    if (password.isEmpty())
        logOnce(QStringLiteral("The register's %1 password (kkm/%2) is missing or not 8 hex digits")
                    .arg(kind == 1 ? QStringLiteral("register mode") : QStringLiteral("report mode"),
                         kind == 1 ? QStringLiteral("atolRegisterPassword") : QStringLiteral("atolReportPassword")));
    return password;
}

// --- link -------------------------------------------------------------------

QByteArray FiskalPrinter::executeCommand(const QByteArray& cmd)
{
    if (cmd.isEmpty())
        return QByteArray();
    if (!sendFrame(cmd))
        return QByteArray();
    const QByteArray frame = readReply(scaled(Atol::replyTimeout(quint8(cmd.at(0)))));
    if (frame.isEmpty())
        return QByteArray();
    return Atol::unwrapReply(frame);
}

bool FiskalPrinter::waitForFiskalReady()
{
    AbstractPortController* p = port();
    for (int i = 0; i < 5; ++i) {
        p->write(QByteArray(1, Atol::ENQ));
        const QByteArray b = p->readBytes(scaled(500), 1);
        if (b.isEmpty()) {
            emit toLog(QStringLiteral("waitForFiskalReady() timeout"));
            continue;
        }
        if (b.at(0) == Atol::ACK) {
            emit toLog(QStringLiteral("Device ready for query"));
            return true;
        }
        if (b.at(0) == Atol::ENQ)
            sleepMs(500);
    }
    p->write(QByteArray(1, Atol::EOT));
    QByteArray b = p->readBytes(scaled(500), 1);
    if (!b.isEmpty() && b.at(0) == Atol::ACK)
        return true;
    for (int i = 0; i < 5; ++i) {
        p->write(QByteArray(1, Atol::ENQ));
        b = p->readBytes(scaled(500), 1);
        if (!b.isEmpty() && b.at(0) == Atol::ACK)
            return true;
    }
    return false;
}

bool FiskalPrinter::sendFrame(const QByteArray& cmd)
{
    emit toLog(kRule);
    bool passwordOk = true;
    const QByteArray prefix = passwordPrefix(&passwordOk);
    if (!passwordOk)
        return false;
    updateMasks();
    if (!waitForFiskalReady())
        return false;
    const QByteArray frame = Atol::buildFrame(prefix, cmd);
    AbstractPortController* p = port();
    for (int attempt = 0; attempt < 10; ++attempt) {
        emit toLog(QStringLiteral("Fiskal message send: ")
                   + AbstractPortController::maskedHex(frame, m_secrets).toLower());
        p->write(frame);
        const QByteArray b = p->readBytes(scaled(500), 1);
        if (b.isEmpty())
            continue;
        if (b.at(0) == Atol::ACK) {
            emit toLog(QStringLiteral("command sent"));
            p->write(QByteArray(1, Atol::EOT));
            return true;
        }
        if (b.at(0) == Atol::NAK) {
            emit toLog(QStringLiteral("repeat command"));
            continue;
        }
        emit toLog(QStringLiteral("unknown state: ") + hexOf(b));
        emit toLog(hexOf(p->read(scaled(200))));
    }
    return false;
}

QByteArray FiskalPrinter::readReply(int ms)
{
    AbstractPortController* p = port();
    emit toLog(QStringLiteral("receiving command"));
    const QByteArray first = p->readBytes(ms, 1);
    if (first.isEmpty()) {
        emit toLog(QStringLiteral("receiving command fail!"));
        return QByteArray();
    }
    emit toLog(hexOf(first));
    if (first.at(0) != Atol::ENQ)
        return QByteArray();
    emit toLog(QStringLiteral("command present"));
    p->write(QByteArray(1, Atol::ACK));
    for (int attempt = 0; attempt < 10; ++attempt) {
        emit toLog(QStringLiteral("try to read"));
        QByteArray frame = p->read(scaled(2000));
        if (!frame.isEmpty() && frame.at(0) == Atol::EOT)
            return QByteArray();
        // Complete the frame; each wait ends when the register falls silent.
        while (!frame.isEmpty() && Atol::frameLength(frame) < 0) {
            const QByteArray more = p->read(scaled(frame.size() <= 3 ? 100 : 2000));
            if (more.isEmpty())
                break;
            frame.append(more);
        }
        emit toLog(hexOf(frame));
        if (frame.isEmpty() || frame.at(0) == Atol::EOT)
            return QByteArray();
        const int length = Atol::frameLength(frame);
        if (length < 0 || frame.at(0) != Atol::STX) {
            emit toLog(QStringLiteral("incomplete frame"));
            return QByteArray();
        }
        frame.truncate(length);
        emit toLog(QStringLiteral("checking crc"));
        if (Atol::checkFrame(frame)) {
            emit toLog(QStringLiteral("crc ok"));
            p->write(QByteArray(1, Atol::ACK));
            // The register closes with EOT; one that never does is given up
            // after its frame-read time-out.
            for (int waited = 0; waited < 2000; waited += 500) {
                const QByteArray tail = p->read(scaled(500));
                if (!tail.isEmpty() && tail.contains(Atol::EOT))
                    break;
            }
            emit toLog(QStringLiteral("query complete"));
            emit toLog(kRule);
            emit toLog(QStringLiteral("Fiskal message receive: ") + hexOf(frame));
            return frame;
        }
        emit toLog(QStringLiteral("bad crc"));
        p->write(QByteArray(1, Atol::NAK));
    }
    return QByteArray();
}

// --- device -----------------------------------------------------------------

void FiskalPrinter::initDevice()
{
    m_passwordAlways = false;
    emit toLog(QStringLiteral("state"));
    m_idle = false;
    m_modelName.clear();
    m_versionText.clear();
    for (int i = 0; i < 2; ++i) {
        const QByteArray reply = executeCommand(command({0x3F}));
        const int state = byteAt(reply, 1);
        if (state < 0) {
            fiscalFailed(QStringLiteral("state request"));
            return;
        }
        if (state == 0x14) {
            m_passwordAlways = true;
            continue;
        }
        emit toLog(QStringLiteral("stated"));
        break;
    }
    model();
    m_idle = true;
    m_lastSilentQuery.invalidate();
    refreshState();
    fiscalSucceeded();
    emit initComplete();
}

QString FiskalPrinter::model()
{
    if (!m_modelName.isEmpty())
        return m_modelName;
    m_idle = false;
    const QByteArray reply = executeCommand(command({0xA5}));
    if (reply.size() >= 12) {
        m_versionText = QStringLiteral("%1.%2.%3%4")
                            .arg(int(qint8(reply.at(6))))
                            .arg(int(qint8(reply.at(7))))
                            .arg(int(qint8(reply.at(9))))
                            .arg(int(qint8(reply.at(10))));
    }
    if (reply.size() > 12)
        m_modelName = Atol::decodeText(reply.mid(11, reply.size() - 12));
    m_idle = true;
    return m_modelName;
}

QString FiskalPrinter::romVersion()
{
    if (m_versionText.isEmpty())
        model();
    return m_versionText;
}

bool FiskalPrinter::IsItYou()
{
    return !model().isEmpty();
}

// --- states -----------------------------------------------------------------

void FiskalPrinter::refreshState()
{
    if (!m_idle)
        return;
    // A register that just failed to answer is not asked again at once:
    // the kiosk asks three getters in a row.
    if (m_lastSilentQuery.isValid() && m_lastSilentQuery.elapsed() < scaled(kSilentCacheMs))
        return;
    const QByteArray reply = executeCommand(command({0x45}));
    const Atol::States s = Atol::statesOf(reply);
    m_lastPrinterState = s.printer;
    m_lastPaperState = s.paper;
    m_lastErrorState = s.error;
    if (byteAt(reply, 2) < 0)
        m_lastSilentQuery.start();
    else
        m_lastSilentQuery.invalidate();
}

PrnDevice::PrinterState FiskalPrinter::getPrinterState()
{
    refreshState();
    return m_lastPrinterState;
}

PrnDevice::PrinterPaperState FiskalPrinter::getPrinterPaperState()
{
    refreshState();
    return m_lastPaperState;
}

PrnDevice::PrinterErrorState FiskalPrinter::getPrinterErrorState()
{
    refreshState();
    if (m_fiscalError && m_lastErrorState == NoError)
        return UnknownError;
    return m_lastErrorState;
}

void FiskalPrinter::fiscalFailed(const QString& what)
{
    emit toLog(QStringLiteral("Fiscal step failed: %1").arg(what));
    m_fiscalError = true;
}

void FiskalPrinter::fiscalSucceeded()
{
    m_fiscalError = false;
}

// --- printing ---------------------------------------------------------------

void FiskalPrinter::printString(QString text)
{
    printStrings(text.split(QLatin1Char('\n')));
}

void FiskalPrinter::printStrings(QStringList lines)
{
    const bool wide = m_modelName.contains(QLatin1String("PayVKP")) || m_modelName.contains(QLatin1String("80"));
    const QByteArray head = wide ? command({0x87, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00})
                                 : command({0x4C});
    const int width = Atol::lineWidth(m_modelName, !wide);
    QTextCodec* codec = QTextCodec::codecForName("IBM 866");
    for (const QString& line : qAsConst(lines)) {
        QByteArray bytes = replaceFormatToCommand(codec->fromUnicode(removeControlCharacters(line)));
        while (!bytes.isEmpty()) {
            executeCommand(head + bytes.left(width));
            bytes.remove(0, width);
        }
    }
}

void FiskalPrinter::feed()
{
    printString(QStringLiteral(" "));
}

void FiskalPrinter::cut()
{
    executeCommand(command({0x75, 0x00}));
}

// --- fiscal operations ------------------------------------------------------

bool FiskalPrinter::enterMode(int kind)
{
    emit toLog(QStringLiteral("leave mode"));
    if (executeCommand(command({0x48})).isEmpty())
        return false;
    int mode = 1;
    switch (kind) {
    case 2:
        emit toLog(QStringLiteral("enter X-report mode"));
        mode = 2;
        break;
    case 3:
        emit toLog(QStringLiteral("enter Z-report mode"));
        mode = 3;
        break;
    case 4:
    case 5:
    case 6:
        return false;
    case 1:
        emit toLog(QStringLiteral("enter register mode"));
        break;
    default:
        break;
    }
    const QByteArray password = modePassword(mode);
    if (password.isEmpty())
        return false;
    const QByteArray cmd = command({0x56, mode}) + password;
    for (int i = 0; i < 5; ++i) {
        const int result = byteAt(executeCommand(cmd), 1);
        if (result < 0)
            return false;
        if (result == 0x88) {
            zReport();
            continue;
        }
        emit toLog(QStringLiteral("mode changed"));
        break;
    }
    return true;
}

bool FiskalPrinter::pollWhileMode(quint8 mode, const QElapsedTimer& budget)
{
    for (;;) {
        const QByteArray reply = executeCommand(command({0x45}));
        if (!reply.isEmpty())
            emit toLog(QStringLiteral("reported: ") + hexOf(reply));
        const int current = byteAt(reply, 1);
        if (current < 0)
            return false;
        if (current != mode)
            return true;
        if (budget.elapsed() >= scaled(kReportBudgetMs)) {
            emit toLog(QStringLiteral("The register stays in report mode: report polls given up after 120 s"));
            return false;
        }
    }
}

void FiskalPrinter::openShift()
{
    emit toLog(QStringLiteral("checking shift"));
    if (!enterMode(1)) {
        fiscalFailed(QStringLiteral("register mode for the shift"));
        m_idle = true;
        return;
    }
    m_idle = false;
    const QByteArray check = command({0x9A, 0x01}) + QByteArray("Open shift");
    bool failed = false;
    for (int i = 0; i < 2; ++i) {
        const QByteArray reply = executeCommand(check);
        if (reply.isEmpty()) {
            failed = false;
            continue;
        }
        emit toLog(QStringLiteral("shift checked"));
        const int result = byteAt(reply, 1);
        if (result == 0x00) {
            failed = false;
            break;
        }
        if (result == 0x66) {
            zReport();
            m_idle = false;
            failed = true;
        } else {
            failed = false;
        }
    }
    if (failed) {
        fiscalFailed(QStringLiteral("shift check"));
        m_idle = true;
        return;
    }
    emit toLog(QStringLiteral("Opening shift"));
    QByteArray open = check;
    open[1] = 0x00;
    const QByteArray reply = executeCommand(open);
    if (!reply.isEmpty())
        emit toLog(QStringLiteral("shifting ") + hexOf(reply));
    if (byteAt(reply, 1) == 0x00)
        fiscalSucceeded();
    else
        fiscalFailed(QStringLiteral("shift opening"));
    m_idle = true;
}

void FiskalPrinter::openBill()
{
    emit toLog(QStringLiteral("check bill"));
    bool opened = false;
    for (int i = 0; i < 2; ++i) {
        m_idle = false;
        const QByteArray reply = executeCommand(command({0x92, 0x01, 0x01}));
        if (!reply.isEmpty())
            emit toLog(QStringLiteral("open bill checked: ") + hexOf(reply));
        const int result = byteAt(reply, 1);
        if (result < 0)
            continue;
        if (result != 0x66) {
            m_idle = false;
            const QByteArray done = executeCommand(command({0x92, 0x00, 0x01}));
            if (!done.isEmpty())
                emit toLog(QStringLiteral("bill opened: ") + hexOf(done));
            opened = byteAt(done, 1) == 0x00;
            break;
        }
        enterMode(1);
    }
    if (!opened)
        fiscalFailed(QStringLiteral("receipt opening"));
    m_idle = true;
}

void FiskalPrinter::sell(QString name, QString sum)
{
    printString(name);
    qint64 hundredths = 0;
    if (!Atol::moneyHundredths(sum, &hundredths)) {
        emit toLog(QStringLiteral("Sell refused: the sum \"%1\" is no amount of at most ten digits").arg(sum));
        fiscalFailed(QStringLiteral("sale"));
        return;
    }
    QByteArray cmd = command({0x52, 0x01}) + Atol::packMoney(hundredths) + command({0x00, 0x00, 0x00, 0x10, 0x00, 0x00});
    emit toLog(QStringLiteral("Sell: ") + hexOf(cmd));
    bool sold = false;
    for (int i = 0; i < 2; ++i) {
        m_idle = false;
        const QByteArray reply = executeCommand(cmd);
        emit toLog(QStringLiteral("selt: ") + hexOf(reply));
        const int result = byteAt(reply, 1);
        if (result < 0)
            continue;
        if (result != 0x66) {
            cmd[1] = 0x00;
            m_idle = false;
            const QByteArray done = executeCommand(cmd);
            if (!done.isEmpty())
                emit toLog(QStringLiteral("selt: ") + hexOf(done));
            sold = byteAt(done, 1) == 0x00;
            break;
        }
        enterMode(1);
    }
    if (!sold)
        fiscalFailed(QStringLiteral("sale"));
    m_idle = true;
}

void FiskalPrinter::closeBill(QString sum)
{
    m_idle = false;
    qint64 hundredths = 0;
    bool ok = true;
    if (Atol::moneyHundredths(sum, &hundredths)) {
        const QByteArray reply = executeCommand(command({0x99, 0x00, 0x01}) + Atol::packMoney(hundredths));
        if (!reply.isEmpty())
            emit toLog(QStringLiteral("billed: ") + hexOf(reply));
        ok = byteAt(reply, 1) == 0x00;
    } else {
        emit toLog(QStringLiteral("Settlement refused: the sum \"%1\" is no amount of at most ten digits").arg(sum));
        ok = false;
    }
    // The receipt is closed whatever the settlement answered.
    const QByteArray reply = executeCommand(command({0x4A, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
    if (!reply.isEmpty())
        emit toLog(QStringLiteral("billed: ") + hexOf(reply));
    if (!ok || byteAt(reply, 1) != 0x00)
        fiscalFailed(QStringLiteral("receipt closing"));
    m_idle = true;
}

void FiskalPrinter::xReport()
{
    QElapsedTimer budget;
    budget.start();
    emit toLog(QStringLiteral("x report"));
    if (!enterMode(2)) {
        fiscalFailed(QStringLiteral("X-report mode"));
        m_idle = true;
        return;
    }
    m_idle = false;
    const QByteArray reply = executeCommand(command({0x67, 0x01}));
    emit toLog(QStringLiteral("reported: ") + hexOf(reply));
    bool ok = byteAt(reply, 1) == 0x00;
    emit toLog(QStringLiteral("get report state"));
    ok = pollWhileMode(0x22, budget) && ok;
    emit toLog(QStringLiteral("get report state complete"));
    m_idle = true;
    enterMode(1);
    if (!ok)
        fiscalFailed(QStringLiteral("X report"));
}

void FiskalPrinter::setBufferizeZReport()
{
    executeCommand(command({0xB4}));
}

void FiskalPrinter::zReport()
{
    if (m_inZReport) {
        // A mode change refused with 88 inside a Z report's own mode change.
        fiscalFailed(QStringLiteral("Z report requested inside a Z report"));
        return;
    }
    m_inZReport = true;
    QElapsedTimer budget;
    budget.start();
    emit toLog(QStringLiteral("z report"));
    if (!enterMode(3)) {
        m_inZReport = false;
        fiscalFailed(QStringLiteral("Z-report mode"));
        m_idle = true;
        return;
    }
    setBufferizeZReport();
    m_idle = false;
    const QByteArray reply = executeCommand(command({0x5A}));
    if (!reply.isEmpty())
        emit toLog(QStringLiteral("reported: ") + hexOf(reply));
    bool ok = byteAt(reply, 1) == 0x00;
    emit toLog(QStringLiteral("get report state"));
    ok = pollWhileMode(0x23, budget) && ok;
    emit toLog(QStringLiteral("get report state complete"));
    emit toLog(QStringLiteral("get report state"));
    ok = ok && pollWhileMode(0x17, budget);
    m_idle = true;
    emit toLog(QStringLiteral("get report state complete"));
    m_inZReport = false;
    if (ok)
        fiscalSucceeded();
    else
        fiscalFailed(QStringLiteral("Z report"));
}

void FiskalPrinter::printBufferizeZReport()
{
    enterMode(3);
    m_idle = false;
    const QByteArray reply = executeCommand(command({0xB5}));
    if (byteAt(reply, 1) == 0x66) {
        enterMode(3);
        sleepMs(500);
        executeCommand(command({0xB5}));
    }
    QCoreApplication::processEvents();
    for (int i = 0; i < 10; ++i)
        QThread::msleep(10);
    m_idle = true;
}

void FiskalPrinter::getKKMDateTime(QDateTime& dateTime)
{
    dateTime = QDateTime::fromString(QStringLiteral("2000-01-01 01:01:01"), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QByteArray reply = executeCommand(command({0x3F}));
    if (byteAt(reply, 8) < 0)
        return;
    const QDate date(2000 + Atol::packedValue(reply.at(3)), Atol::packedValue(reply.at(4)), Atol::packedValue(reply.at(5)));
    const QTime time(Atol::packedValue(reply.at(6)), Atol::packedValue(reply.at(7)), Atol::packedValue(reply.at(8)));
    if (date.isValid() && time.isValid())
        dateTime = QDateTime(date, time);
}
