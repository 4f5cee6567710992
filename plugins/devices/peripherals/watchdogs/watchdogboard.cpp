#include "watchdogboard.h"

#include <common/logtext.h>
#include <devices/comportcontroller.h>

#include <QElapsedTimer>
#include <QVariant>

namespace {
// A pass lasts under two seconds.
const int kEndLoopMs = 5000;
} // namespace

WatchdogBoard::WatchdogBoard(const WatchdogVariant& variant)
    : m_variant(variant)
{
    ComPortController* port = new ComPortController(wwserialEnum::PortSetting{9600, 8, 0, 1, 0});
    setPort(port);
    connect(port, &AbstractPortController::logMessage, this, &WatchdogBoard::toLogDebug);
}

WatchdogBoard::~WatchdogBoard()
{
    if (isRunning()) {
        terminateLoop();
        // A pass ends within two seconds; a running thread must never be
        // destroyed (that aborts the program), so a late one is waited for.
        if (!wait(kEndLoopMs)) {
            emit toLog(QStringLiteral("The loop did not end in time"));
            wait();
        }
    }
    stopDevice();
}

void WatchdogBoard::run()
{
    LoopOfCommands();
}

void WatchdogBoard::cleanupDevice()
{
    clearGSM();
}

int WatchdogBoard::pluginType()
{
    return PluginsInterface::Watchdog;
}

QString WatchdogBoard::model()
{
    return QLatin1String(m_variant.model);
}

QString WatchdogBoard::romVersion()
{
    return QString();
}

int WatchdogBoard::scaled(int ms) const
{
    bool ok = false;
    const double factor = property("timeScale").toDouble(&ok);
    if (!ok || factor <= 0 || factor >= 1)
        return ms;
    return qMax(1, int(ms * factor));
}

void WatchdogBoard::pause(int ms)
{
    QElapsedTimer t;
    t.start();
    const int total = scaled(ms);
    while (!m_terminate && t.elapsed() < total)
        QThread::msleep(ulong(qMin<qint64>(20, total - t.elapsed())));
}

QString WatchdogBoard::answerText(const QByteArray& answer)
{
    const int zero = answer.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? answer : answer.left(zero));
}

QByteArray WatchdogBoard::SendPacket(qint32 command)
{
    // The whole exchange is this thread's: a request from another thread
    // waits until the answer is in.
    AbstractPortController::ExchangeLocker exchange(port());
    port()->read(scaled(100));
    port()->write(QByteArray("OSP") + char(quint8(command & 0xff)));
    QThread::msleep(ulong(scaled(500)));
    return port()->read(scaled(500));
}

QString WatchdogBoard::getVersion()
{
    return answerText(SendPacket(VersionByte));
}

void WatchdogBoard::clearGSM()
{
    emit toLog(QStringLiteral("Clear GSM %1").arg(LogText::head(answerText(SendPacket(ClearGsmByte)))));
}

void WatchdogBoard::startTimer()
{
    emit toLog(QStringLiteral("StartTimer: %1").arg(LogText::head(answerText(SendPacket(m_variant.startByte)))));
}

void WatchdogBoard::life()
{
    SendPacket(m_variant.lifeByte);
}

void WatchdogBoard::stopTimer()
{
    m_pending = StopCommand;
}

void WatchdogBoard::resetPC()
{
    m_pending = ResetCommand;
}

void WatchdogBoard::terminateLoop()
{
    emit toLog(QStringLiteral("TerminateLoop!!!"));
    m_terminate = true;
}

void WatchdogBoard::ProcessOutCommand(int& command)
{
    // A command stays pending once carried out: the board hears it again
    // every pass until something else is asked for.
    switch (command) {
    case ClearGsmCommand:
        emit toLog(QStringLiteral("Clear GSM..."));
        clearGSM();
        break;
    case StopCommand:
        emit toLog(QStringLiteral("STOP"));
        emit toLog(QStringLiteral("StopTimer: %1").arg(LogText::head(answerText(SendPacket(m_variant.stopByte)))));
        break;
    case ResetCommand:
        emit toLog(QStringLiteral("RESET"));
        emit toLog(QStringLiteral("reset: %1").arg(LogText::head(answerText(SendPacket(ResetByte)))));
        break;
    case VersionCommand:
        emit toLog(QStringLiteral("Get Version"));
        getVersion();
        break;
    default:
        command = NoCommand;
        break;
    }
}

void WatchdogBoard::LoopOfCommands()
{
    if (m_terminate)
        return;
    getVersion();
    startTimer();
    if (m_variant.logsTimerStarted)
        emit toLog(QStringLiteral("Timer Started"));
    while (!m_terminate) {
        pause(m_variant.pauseMs);
        if (m_terminate)
            break;
        life();
        if (m_variant.runsPendingCommands) {
            int command = m_pending;
            ProcessOutCommand(command);
            // Only a reset to none goes back; a request stored meanwhile stays.
            if (command == NoCommand) {
                int expected = m_pending;
                if (expected < ClearGsmCommand || expected > VersionCommand)
                    m_pending.compare_exchange_strong(expected, NoCommand);
            }
        }
    }
    emit toLog(QStringLiteral("Exit from PollingLoop()."));
}

bool WatchdogBoard::IsItYou()
{
    QMutexLocker lock(&mutex);
    const QString version = getVersion();
    QThread::msleep(ulong(scaled(500)));
    if (version.contains(QLatin1String("WDT")) && version.contains(QLatin1String(m_variant.versionMark))) {
        emit toLog(QStringLiteral("IsIt you version=%1 return true").arg(LogText::head(version)));
        return true;
    }
    emit toLog(QLatin1String(m_variant.refusedLine));
    return false;
}
