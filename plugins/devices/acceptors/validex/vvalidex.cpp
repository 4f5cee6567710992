#include "vvalidex.h"

#include "id003protocol.h"

#include <devices/comportcontroller.h>
#include <devices/vrejectionerror.h>
#include <devices/vstatecommon.h>

#include <QCoreApplication>

namespace {
const int kReplyTimeoutMs = 200;
const int kPollPauseMs = 50;
const wwserialEnum::PortSetting kPortSetting{9600, 8, wwserialEnum::PAR_EVEN, 1, 0};

bool answersAsValidator(quint8 status)
{
    return status == 0x0A || (status >= 0x11 && status <= 0x1B) || (status >= 0x40 && status <= 0x4B) || status == 0x88;
}
} // namespace

VValidex::VValidex()
    : m_commands(&commandMutex, &pendingCommand)
{
    auto* com = new ComPortController(kPortSetting);
    connect(com, &AbstractPortController::logMessage, this, &VValidex::toLogDebug, Qt::DirectConnection);
    setPort(com);
}

VValidex::~VValidex()
{
    // The loop disables the device on its way out.
    if (isRunning()) {
        terminateLoop = true;
        wait();
    }
    stopDevice();
    AcceptorFrame::deleteCassettes(cassetteList);
}

int VValidex::pluginType()
{
    return PluginsInterface::BillValidator;
}

QString VValidex::model()
{
    return QStringLiteral("CashCode WBA");
}

void VValidex::initDevice()
{
    AcceptorFrame::makeStackCassette(cassetteList);
    billReset();
    if (!isRunning()) {
        // A stop asked for while the thread starts up holds.
        terminateLoop = false;
        start(QThread::InheritPriority);
    }
}

void VValidex::cleanupDevice()
{
    if (!isRunning())
        return;
    billTerminateLoop();
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    quit();
}

void VValidex::run()
{
    LoopOfCommands();
}

void VValidex::billDisable() { m_commands.store(CommandDisable); }
void VValidex::billEnable() { m_commands.store(CommandEnable); }
void VValidex::billReset() { m_commands.store(CommandReset); }
void VValidex::billStack()
{
    // Every poll in escrow reports the note again, so a kiosk that fell
    // behind still holds reports of a note already stacked. Answered now,
    // such a report would stack the next note before the kiosk had even
    // booked the first (a kill then loses both): it is dropped. The caller's
    // thread has heard the last stacked report once its marker has run.
    if (m_creditsReported.load() != m_creditsHeard->load()) {
        emit toLog(QStringLiteral("Stack answers an escrow reported before the last stacked note: dropped"));
        return;
    }
    m_commands.store(CommandStack);
}
void VValidex::billReturn() { m_commands.store(CommandReturn); }

void VValidex::billTerminateLoop()
{
    emit toLog(QStringLiteral("billTerminateLoop!!!"));
    terminateLoop = true;
}

void VValidex::processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool VValidex::exchange(quint8 code, const QByteArray& data, QByteArray* raw)
{
    // Once told to stop, only the closing disable still goes out.
    if (terminateLoop && !m_closing)
        return false;
    QMutexLocker lock(&portMutex);
    AbstractPortController* line = port();
    line->read(0); // a late reply to an earlier request must not pass for this one
    if (!line->write(Id003::frame(code, data)))
        return false;
    // A closing frame to a unit that has stopped answering is not waited for.
    const int timeout = m_closing && !m_answering ? 0 : m_timing.timeout(kReplyTimeoutMs);
    QByteArray bytes = line->readBytes(timeout, 2);
    for (int more = Id003::missing(bytes); more > 0 && !bytes.isEmpty(); more = Id003::missing(bytes)) {
        const QByteArray piece = line->readBytes(timeout, more);
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    m_answering = !bytes.isEmpty();
    if (bytes.size() <= 3)
        return false; // nothing (or next to nothing) came: the state stays as it was
    processEvents();
    QString why;
    const Id003::Reply reply = Id003::parse(bytes, &why);
    if (!reply.valid) {
        emit toLogDebug(QStringLiteral("Reply dropped (%1): %2").arg(why, AcceptorFrame::hex(bytes)));
        return false;
    }
    status = 0;
    statusData = 0;
    const int length = reply.raw.size();
    if (!(length == 5 && reply.code == Id003::Ack))
        status = reply.code;
    if (length == 6)
        statusData = quint8(reply.data.at(0));
    if (length > 6)
        answer = reply.raw.mid(4);
    if (raw)
        *raw = reply.raw;
    processEvents();
    return true;
}

bool VValidex::send(quint8 code)
{
    QMutexLocker lock(&portMutex);
    AbstractPortController* line = port();
    line->read(0);
    return line->write(Id003::frame(code));
}

void VValidex::enableSequence()
{
    exchange(Id003::EnableTypes, QByteArray(1, '\0'));
    exchange(Id003::Inhibit, QByteArray(1, '\0'));
    exchange(Id003::Direction, QByteArray(1, '\0'));
}

void VValidex::LoopOfCommands()
{
    m_timing.load(this);
    exchange(Id003::EnableTypes, QByteArray(2, '\0'));
    enableSequence();
    while (!terminateLoop) {
        pollStep();
        m_timing.sleep(kPollPauseMs, terminateLoop);
        processEvents();
    }
    // The disable the kiosk leaves behind when it lets the device go.
    m_commands.take();
    m_closing = true;
    carryOut(CommandDisable);
    m_closing = false;
    if (m_creditDue)
        emit toLog(QStringLiteral("Vend valid acknowledged, stacked not seen before the loop ended"));
}

void VValidex::carryOut(int command)
{
    switch (command) {
    case CommandDisable: exchange(Id003::Inhibit, QByteArray(1, '\x01')); break;
    case CommandEnable: enableSequence(); break;
    case CommandStack: exchange(Id003::Stack); break;
    case CommandReturn: exchange(Id003::Return); break;
    case CommandReset: exchange(Id003::Reset); break;
    default: break;
    }
}

void VValidex::pollStep()
{
    carryOut(m_commands.take());
    m_timing.sleep(kPollPauseMs, terminateLoop);
    const quint8 previous = status;
    if (!exchange(Id003::StatusRequest))
        return;
    const quint8 polled = status;
    act(polled, previous);
    if (polled != previous)
        reportState(polled);
}

void VValidex::act(quint8 polled, quint8 previous)
{
    const int state = Id003::stateOf(polled);
    if (state == 0) {
        emit toLog(QStringLiteral("Unknown state %1").arg(polled));
        return;
    }
    const quint8 data = statusData;
    stateCode = state;
    const int klass = Id003::errorClassOf(polled, data);
    const int previousClass = errorClass;
    if (klass >= 0)
        errorClass = klass;

    // A note acknowledged at vend valid whose stacked report was lost is
    // counted at the next good status that is neither.
    if (m_creditDue && polled != Id003::VendValid && polled != Id003::Stacked)
        creditNote("counted without its stacked report");

    const int box = AcceptorFrame::stackCassetteId(this);
    switch (polled) {
    case Id003::Escrow:
        escrowDecision();
        break;
    case Id003::VendValid:
        m_creditNominal = m_creditDue ? m_creditNominal : nominal;
        // The device answers the acknowledgement with nothing; waiting out a
        // reply time-out would only keep the note unreported that long.
        send(Id003::Ack);
        m_creditDue = true;
        break;
    case Id003::Stacked:
        if (m_creditDue)
            creditNote(nullptr);
        else if (previous != Id003::Stacked)
            emit toLog(QStringLiteral("Stacked without an acknowledged vend valid: nothing counted"));
        break;
    case Id003::Rejecting:
        if (previous != Id003::Rejecting)
            emit billReject(VRejectionError::TypeError(Id003::rejectionOf(data)));
        break;
    case Id003::Initialize:
        if (previous != Id003::Initialize) {
            if (box >= 0)
                emit cassetteOpened(box, false);
            emit initComplete();
        }
        break;
    case Id003::PowerUp:
    case Id003::PowerUpAcceptor:
    case Id003::PowerUpStacker:
        exchange(Id003::Reset);
        break;
    case Id003::StackerFull:
        if (previousClass != 4)
            exchange(Id003::Reset);
        break;
    case Id003::StackerOpen:
        if (box >= 0)
            emit cassetteOpened(box, true);
        break;
    case Id003::Failure:
        description = Id003::failureText(data);
        if (polled != previous)
            emit billError2(QString::number(polled), description, 1);
        break;
    default:
        break;
    }
}

void VValidex::escrowDecision()
{
    const quint8 code = statusData;
    emit toLog(QStringLiteral("ESCROW nominalcode is %1").arg(code));
    // A code the tables do not know, or a currency they do not cover, gives
    // 0: the note goes back rather than pass for the previous one.
    nominal = Id003::nominalOf(getCurrency(), code);
    emit toLog(QStringLiteral("ESCROW nominal is %1 Nominsl is %2").arg(code).arg(AcceptorFrame::number(nominal)));
    if (nominal > 0 && AcceptorFrame::containsNominal(acceptedNominals(), nominal))
        emit billEscrow(nominal);
    else
        exchange(Id003::Return);
}

void VValidex::creditNote(const char* why)
{
    m_creditDue = false;
    emit toLog(QStringLiteral("STACKED nominal is %1 Nominsl is %2").arg(statusData).arg(AcceptorFrame::number(m_creditNominal)));
    if (why)
        emit toLog(QStringLiteral("Note of %1 %2").arg(AcceptorFrame::number(m_creditNominal), QLatin1String(why)));
    int box = -1;
    BanknoteCountList list;
    if (!AcceptorFrame::credit(this, BillType(0), m_creditNominal, getCurrency(), &box, &list))
        return;
    // Counted before the report goes out, heard after it, both in order.
    ++m_creditsReported;
    emit stacked(box, list);
    const std::shared_ptr<std::atomic<int>> heard = m_creditsHeard;
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [heard] { ++*heard; }, Qt::QueuedConnection);
    else
        ++*heard;
}

void VValidex::reportState(quint8 polled)
{
    const int state = Id003::stateOf(polled);
    if (state == 0)
        return;
    const int type = polled == Id003::Rejecting ? Id003::rejectionOf(statusData) : 0;
    QString text = QStringLiteral("State is '%1', description is '%2'")
                       .arg(VStateCommon::stateDescription(state), VRejectionError::errorDescription(type));
    if (state == VStateCommon::Stacked || state == VStateCommon::Escrow)
        text += QStringLiteral(", nominal is ") + QString::number(state == VStateCommon::Stacked ? m_creditNominal : nominal, 'g', 6);
    emit billError2(QString::number(polled), text, VStateCommon::isFatal(state) ? 1 : 0);
}

QString VValidex::romVersion()
{
    processEvents();
    for (int i = 0; i < 4; ++i)
        QThread::msleep(4);
    QByteArray raw;
    if (!exchange(Id003::Version, QByteArray(2, '\0'), &raw))
        return QString();
    return Id003::versionOf(raw);
}

bool VValidex::IsItYou()
{
    m_timing.load(this);
    if (!exchange(Id003::StatusRequest) || !answersAsValidator(status))
        return false;
    exchange(Id003::Inhibit, QByteArray(1, '\x01'));
    QThread::msleep(50);
    if (!exchange(Id003::StatusRequest) || !answersAsValidator(status))
        return false;
    emit toLog(romVersion());
    return true;
}
