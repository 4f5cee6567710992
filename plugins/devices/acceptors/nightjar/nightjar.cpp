#include "nightjar.h"

#include "nightjarprotocol.h"

#include <devices/comportcontroller.h>

#include <QCoreApplication>

namespace {
const int kReplyPauseMs = 50;
const int kReplyTimeoutMs = 500;
const int kLoopPauseMs = 50;
const wwserialEnum::PortSetting kPortSetting{9600, 8, wwserialEnum::PAR_NONE, 1, 0};
} // namespace

NIGHTJAR::NIGHTJAR()
    : m_commands(&commandMutex, &pendingCommand)
{
    auto* com = new ComPortController(kPortSetting);
    connect(com, &AbstractPortController::logMessage, this, &NIGHTJAR::toLogDebug, Qt::DirectConnection);
    setPort(com);
}

NIGHTJAR::~NIGHTJAR()
{
    if (isRunning()) {
        terminateLoop = true;
        wait();
    }
    stopDevice();
    AcceptorFrame::deleteCassettes(cassetteList);
}

int NIGHTJAR::pluginType()
{
    return PluginsInterface::CoinAcceptor;
}

QString NIGHTJAR::model()
{
    return QStringLiteral("NIGHTJAR");
}

void NIGHTJAR::initDevice()
{
    AcceptorFrame::makeStackCassette(cassetteList);
    coinReset();
    if (!isRunning())
        start(QThread::InheritPriority);
    emit initComplete();
}

void NIGHTJAR::cleanupDevice()
{
    if (!isRunning())
        return;
    // Also heard before the loop has begun, and by the exchange in flight.
    m_stopAsked = true;
    coinTerminateLoop();
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    quit();
}

void NIGHTJAR::coinDisable()
{
    m_commands.store(CommandDisable);
    emit toLog(QStringLiteral("coinDisable()"));
}

void NIGHTJAR::coinEnable()
{
    // The acceptor zeroes its counters on enable; the device thread follows
    // it once the enable was answered.
    m_commands.store(CommandEnable);
    emit toLog(QStringLiteral("coinEnable()"));
}

void NIGHTJAR::coinReset()
{
    m_commands.store(CommandReset);
}

void NIGHTJAR::coinTerminateLoop()
{
    terminateLoop = true;
}

QByteArray NIGHTJAR::exchange(quint8 command)
{
    // Once told to stop, only the closing disable still goes out.
    if (m_stopAsked && !m_closing) {
        m_lastCode = 0;
        return QByteArray();
    }
    const QByteArray f = Nightjar::frame(command);
    if (command != Nightjar::ReadCounters)
        emit toLog(QStringLiteral("sent buf.toHex()=%1").arg(AcceptorFrame::hex(f)));
    m_lastCode = 0;
    port()->read(0); // a late reply to the previous command
    port()->write(f);
    m_timing.sleep(kReplyPauseMs, m_stopAsked);
    // A closing frame to an acceptor that has stopped answering is not
    // waited for.
    const QByteArray raw = port()->read(m_closing && !m_answering ? 0 : m_timing.timeout(kReplyTimeoutMs));
    m_answering = !raw.isEmpty();
    const QByteArray reply = Nightjar::firstReply(raw);
    if (!reply.isEmpty()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        handleReply(reply);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return reply;
}

void NIGHTJAR::handleReply(const QByteArray& reply)
{
    m_lastCode = quint8(reply.at(2));
    switch (m_lastCode) {
    case 10: emit toLog(QStringLiteral("Timeout while waiting next quint8")); break;
    case 11: emit toLog(QStringLiteral("quint8 mismatch by command format")); break;
    case 12: emit toLog(QStringLiteral("Wrong command")); break;
    case Nightjar::Enable: emit toLog(QStringLiteral("CoinAcceptor enable")); break;
    case Nightjar::ReadCounters: evaluate(reply.mid(3)); break;
    case Nightjar::Disable: emit toLog(QStringLiteral("CoinAcceptor desable")); break;
    default: break;
    }
}

void NIGHTJAR::evaluate(const QByteArray& counters)
{
    if (m_baselineNext) {
        m_baselineNext = false;
        m_counters = counters;
        emit toLog(QStringLiteral("Counters taken as they stand: %1").arg(AcceptorFrame::hex(counters)));
        return;
    }
    const Nightjar::Count c = Nightjar::count(m_counters, counters);
    if (!c.valid) {
        emit toLog(QStringLiteral("Counters reply too short, ignored: %1").arg(AcceptorFrame::hex(counters)));
        return;
    }
    if (c.wentBack)
        emit toLog(QStringLiteral("A counter went back: the acceptor restarted it"));
    const int currency = getCurrency();
    for (int i = 0; i < c.coins.size(); ++i) {
        for (int n = 0; n < c.coins.at(i); ++n) {
            if (currency != 643) {
                emit toLog(QStringLiteral("coin not supported"));
                continue;
            }
            int box = -1;
            BanknoteCountList list;
            if (AcceptorFrame::credit(this, BillType(1), Nightjar::valueOf(i), currency, &box, &list))
                emit stacked(box, list);
        }
    }
    m_counters = counters;
}

QString NIGHTJAR::romVersion()
{
    const QByteArray reply = exchange(Nightjar::Version);
    return reply.size() > 3 ? QString::number(qint8(reply.at(3))) : QStringLiteral("0");
}

bool NIGHTJAR::IsItYou()
{
    m_timing.load(this);
    const QByteArray reply = exchange(Nightjar::Identify);
    QByteArray data = reply.mid(3);
    const int zero = data.indexOf('\0');
    if (zero >= 0)
        data.truncate(zero);
    if (data != "NIGHTJAR1")
        return false;
    emit toLog(romVersion());
    return true;
}

void NIGHTJAR::run()
{
    m_timing.load(this);
    exchange(Nightjar::Disable);
    LoopOfCommands();
}

void NIGHTJAR::LoopOfCommands()
{
    terminateLoop = false;
    // The start replaces the reset initDevice queued; a command stored since
    // (an enable right after the start) is carried out.
    m_commands.clearIf(CommandReset);
    m_baselineNext = true;
    do {
        exchange(Nightjar::ReadCounters);
        m_timing.sleep(kLoopPauseMs, m_stopAsked);
        dispatch();
        m_timing.sleep(kLoopPauseMs, m_stopAsked);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while (!terminateLoop && !m_stopAsked);
    m_closing = true;
    exchange(Nightjar::Disable); // the kiosk lets the acceptor go closed
    m_closing = false;
}

void NIGHTJAR::dispatch()
{
    const int command = m_commands.take();
    quint8 sent = 0;
    switch (command) {
    case CommandDisable: sent = Nightjar::Disable; break;
    case CommandEnable: sent = Nightjar::Enable; break;
    case CommandReset: sent = Nightjar::Reset; break;
    default: return;
    }
    exchange(sent);
    if (sent == Nightjar::Disable)
        return;
    // Enable and reset zero the acceptor's counters. Answered, the stored
    // ones follow; unanswered, whether the acceptor zeroed them is unknown,
    // so the next reading is only taken in.
    if (m_lastCode == sent) {
        m_counters.fill('\0');
    } else {
        m_baselineNext = true;
        emit toLog(QStringLiteral("No answer to %1: the next counters are taken as they stand").arg(AcceptorFrame::hex(QByteArray(1, char(sent)))));
    }
}
