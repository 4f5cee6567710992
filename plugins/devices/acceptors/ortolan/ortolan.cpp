#include "ortolan.h"

#include "ortolanprotocol.h"

#include <devices/comportcontroller.h>
#include <devices/vstatecommon.h>

#include <QCoreApplication>

namespace {
const int kAnswerTimeoutMs = 500;
const int kNoteTypeWaitMs = 100;
const int kLoopPauseMs = 150;
const wwserialEnum::PortSetting kPortSetting{9600, 8, wwserialEnum::PAR_EVEN, 1, 0};
} // namespace

ORTOLAN::ORTOLAN()
{
    auto* com = new ComPortController(kPortSetting);
    connect(com, &AbstractPortController::logMessage, this, &ORTOLAN::toLogDebug, Qt::DirectConnection);
    setPort(com);
}

ORTOLAN::~ORTOLAN()
{
    // The loop inhibits the device on its way out.
    if (isRunning()) {
        terminateLoop = true;
        wait();
    }
    stopDevice();
    AcceptorFrame::deleteCassettes(cassetteList);
}

int ORTOLAN::pluginType()
{
    return PluginsInterface::BillValidator;
}

QString ORTOLAN::model()
{
    return QStringLiteral("ORTOLAN");
}

QString ORTOLAN::romVersion()
{
    return QString();
}

void ORTOLAN::initDevice()
{
    AcceptorFrame::makeStackCassette(cassetteList);
    billReset();
    if (!isRunning()) {
        // A stop asked for while the thread starts up holds.
        terminateLoop = false;
        start(QThread::InheritPriority);
    }
}

void ORTOLAN::cleanupDevice()
{
    if (!isRunning())
        return;
    billTerminateLoop();
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    quit();
}

void ORTOLAN::run()
{
    emit toLog(QStringLiteral("run"));
    LoopOfCommands();
}

namespace {
void store(QMutex* mutex, quint8* slot, quint8 byte)
{
    QMutexLocker lock(mutex);
    *slot = byte;
}
} // namespace

void ORTOLAN::billStack() { store(&pendingMutex, &pendingByte, Ortolan::Accept); }
void ORTOLAN::billReturn() { store(&pendingMutex, &pendingByte, Ortolan::Reject); }
void ORTOLAN::billDisable() { store(&pendingMutex, &pendingByte, Ortolan::Inhibit); }
void ORTOLAN::billEnable() { store(&pendingMutex, &pendingByte, Ortolan::Enable); }
void ORTOLAN::billReset() { store(&pendingMutex, &pendingByte, Ortolan::Reset); }

void ORTOLAN::billTerminateLoop()
{
    emit toLog(QStringLiteral("billTerminateLoop!!!"));
    terminateLoop = true;
}

void ORTOLAN::processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QByteArray ORTOLAN::step(quint8 byte)
{
    // Once told to stop, only the closing inhibit still goes out.
    if (terminateLoop && !m_closing)
        return QByteArray();
    const QByteArray out(1, char(byte));
    port()->write(out);
    emit toLog(QStringLiteral("Send to port %1").arg(AcceptorFrame::hex(out)));
    // A closing byte to a unit that has stopped answering is not waited for.
    const QByteArray in = port()->read(m_closing && !m_answering ? 0 : m_timing.timeout(kAnswerTimeoutMs));
    m_answering = !in.isEmpty();
    if (!in.isEmpty()) {
        emit toLog(QStringLiteral("Read from port %1").arg(AcceptorFrame::hex(in)));
        status = quint8(in.at(0));
        if (in.size() > 1)
            statusData = quint8(in.at(1));
        emit toLog(QString::number(status));
    }
    return in;
}

void ORTOLAN::exchange(quint8 command)
{
    QByteArray answers = step(command);
    if (command == Ortolan::Reject || command == Ortolan::Enable || command == Ortolan::Inhibit)
        answers += step(Ortolan::Accept);
    if (!answers.isEmpty())
        handle(answers, true);
}

void ORTOLAN::carryOut(quint8 command)
{
    if (command == Ortolan::Reject || command == Ortolan::Reset)
        m_noteInEscrow = false; // whatever was offered goes back
    switch (command) {
    case Ortolan::Accept:
    case Ortolan::StatusRequest:
    case Ortolan::Reject:
    case Ortolan::Reset:
        exchange(command);
        break;
    case Ortolan::Enable:
        readEnabled = true;
        exchange(command);
        break;
    case Ortolan::Inhibit:
        exchange(command);
        readEnabled = false;
        break;
    default:
        break;
    }
}

void ORTOLAN::LoopOfCommands()
{
    m_timing.load(this);
    forever {
        quint8 command = 0;
        bool ack = false;
        {
            QMutexLocker lock(&pendingMutex);
            command = pendingByte;
            pendingByte = 0;
            ack = ackDue && command == 0;
            if (command || ack)
                ackDue = false; // a command's own exchange answers the device too
        }
        if (command)
            carryOut(command);
        else if (ack)
            exchange(Ortolan::Accept);
        if (terminateLoop)
            break;
        if (readEnabled) {
            QByteArray chunk = port()->read(m_timing.timeout(kAnswerTimeoutMs));
            if (!chunk.isEmpty()) {
                emit toLog(QStringLiteral("wws->waitForReadyRead(500)"));
                handle(chunk, false);
            }
        }
        m_timing.sleep(kLoopPauseMs, terminateLoop);
        processEvents();
    }
    m_closing = true;
    carryOut(Ortolan::Inhibit);
    m_closing = false;
}

void ORTOLAN::handle(const QByteArray& chunk, bool fromExchange)
{
    emit toLog(QStringLiteral("parseAnswer= %1").arg(AcceptorFrame::hex(chunk)));
    const int box = AcceptorFrame::stackCassetteId(this);
    // Every byte is a status of its own (a chunk may hold several when the
    // device spoke quickly), but the note type that follows an escrow.
    for (int i = 0; i < chunk.size(); ++i) {
        const quint8 b = quint8(chunk.at(i));
        const int state = Ortolan::stateOf(b);
        // An exchange answer only logs what is not money, a rejection or a
        // power-up: echoes of enable and inhibit need no acknowledgement.
        if (fromExchange && b != Ortolan::Stacked && b != Ortolan::Escrow && !Ortolan::isRejection(b)
            && !Ortolan::isPowerUp(b))
            continue;
        const bool repeatedRejection = Ortolan::isRejection(b) && m_lastWasRejection;
        m_lastWasRejection = Ortolan::isRejection(b);
        if (state == 0) {
            emit toLog(QStringLiteral("Unknown state %1").arg(AcceptorFrame::hex(QByteArray(1, char(b)))));
            continue;
        }
        stateCode = state;
        if (b == Ortolan::Stacked) {
            if (m_noteInEscrow) {
                m_noteInEscrow = false;
                int id = -1;
                BanknoteCountList list;
                if (AcceptorFrame::credit(this, BillType(0), nominal, getCurrency(), &id, &list))
                    emit stacked(id, list);
            } else {
                emit toLog(QStringLiteral("Stacked without a note in escrow: nothing counted"));
            }
        } else if (Ortolan::isRejection(b)) {
            emit toLog(QStringLiteral("BILLACCEPTFAIL or BILLREJECT"));
            if (!repeatedRejection)
                emit billReject(VRejectionError::Unknown);
            QMutexLocker lock(&pendingMutex);
            ackDue = true;
        } else if (b == Ortolan::StackerOpen) {
            if (box >= 0)
                emit cassetteOpened(box, true);
        } else if (b == Ortolan::Enabled || b == Ortolan::Disabled) {
            QMutexLocker lock(&pendingMutex);
            ackDue = true;
        } else if (Ortolan::isPowerUp(b)) {
            if (box >= 0)
                emit cassetteOpened(box, false);
            emit initComplete();
        } else if (b == Ortolan::Escrow) {
            quint8 type = 0;
            if (i + 1 < chunk.size()) {
                type = quint8(chunk.at(++i));
            } else {
                // The type byte may still be on its way.
                const QByteArray more = port()->readBytes(m_timing.timeout(kNoteTypeWaitMs), 1);
                if (!more.isEmpty())
                    type = quint8(more.at(0));
            }
            escrowDecision(type);
        }
        emit billError2(QString::number(b), VStateCommon::stateDescription(state), VStateCommon::isFatal(state) ? 1 : 0);
    }
}

void ORTOLAN::escrowDecision(quint8 type)
{
    {
        // An escrow answers the device itself: an acknowledgement still due
        // would now accept the note.
        QMutexLocker lock(&pendingMutex);
        ackDue = false;
    }
    emit toLog(QStringLiteral("ESCROW nominalCode is %1").arg(type));
    emit toLog(QStringLiteral("translateCodeToNominal"));
    nominal = Ortolan::nominalOf(getCurrency(), type);
    if (nominal > 0 && AcceptorFrame::containsNominal(acceptedNominals(), nominal)) {
        emit toLog(QStringLiteral("Stacking nominal = %1").arg(AcceptorFrame::number(nominal)));
        m_noteInEscrow = true;
        emit billEscrow(nominal);
    } else {
        emit toLog(QStringLiteral("Returning nominal = %1").arg(AcceptorFrame::number(nominal)));
        m_noteInEscrow = false;
        exchange(Ortolan::Reject);
    }
}

bool ORTOLAN::IsItYou()
{
    m_timing.load(this);
    step(Ortolan::Inhibit);
    step(Ortolan::Accept);
    if (step(Ortolan::StatusRequest).isEmpty())
        return false;
    return Ortolan::answersAsOrtolan(status);
}
