/*
 * Polls an EBDS bill validator from a worker thread and turns its status bytes into kiosk signals.
 * The bill calls just leave a mask or a pending command behind, and LoopOfCommands picks them up.
 * Each exchange sends a frame, reads and validates the reply, flips the acknowledge toggle and
 * hands the data to process. There the bytes are compared with the ones seen before, so that a
 * state the device keeps repeating is acted on once. IsItYou talks to the port by itself and
 * belongs before the loop starts, since both use the same toggle.
 */
#include "vexo.h"

#include "ebdsprotocol.h"

#include <devices/comportcontroller.h>
#include <devices/vstatecommon.h>

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
const int kStaleReadMs = 100;
const int kReplyTimeoutMs = 1000;
const int kLoopPauseMs = 200;
const int kResetPauseMs = 1000;
// With seven data bits a byte above 0x7F would lose its top bit on the line, so frame bytes have
// to stay between 0x00 and 0x7F.
const wwserialEnum::PortSetting kPortSetting{9600, 7, wwserialEnum::PAR_EVEN, 1, 0};
} // namespace

Vexo::Vexo()
    : m_commands(&commandMutex, &pendingCommand)
{
    auto* com = new ComPortController(kPortSetting);
    connect(com, &AbstractPortController::logMessage, this, &Vexo::toLogDebug, Qt::DirectConnection);
    setPort(com);
}

Vexo::~Vexo()
{
    enableMask = 0x00;
    // The loop sends the disable on its way out.
    if (isRunning()) {
        terminateLoop = true;
        // The loop still writes its closing frame through port(), so it has to be over before
        // stopDevice runs and the cassettes are deleted.
        wait();
    }
    stopDevice();
    AcceptorFrame::deleteCassettes(cassetteList);
}

int Vexo::pluginType()
{
    return PluginsInterface::BillValidator;
}

QString Vexo::model()
{
    return modelText;
}

QString Vexo::romVersion()
{
    return versionText;
}

void Vexo::initDevice()
{
    AcceptorFrame::makeStackCassette(cassetteList);
    // Stored before the thread starts, so that the loop finds the reset at its first turn. With
    // the loop already running, a second call just asks for another reset.
    billReset();
    if (!isRunning()) {
        // A stop asked for while the thread starts up holds.
        terminateLoop = false;
        start(QThread::InheritPriority);
    }
}

void Vexo::cleanupDevice()
{
    if (!isRunning())
        return;
    billTerminateLoop();
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    quit();
}

void Vexo::run()
{
    LoopOfCommands();
}

// The mask travels in the next omnibus frame, so enabling and disabling need no command slot and
// do not overwrite a pending stack, return or reset.
void Vexo::billDisable() { enableMask = 0x00; }
void Vexo::billEnable() { enableMask = Ebds::kAllNotes; }
void Vexo::billReset() { m_commands.store(CommandReset); }
void Vexo::billStack() { m_commands.store(CommandStack); }
void Vexo::billReturn() { m_commands.store(CommandReturn); }

void Vexo::billTerminateLoop()
{
    emit toLog(QStringLiteral("billTerminateLoop!!!"));
    terminateLoop = true;
}

void Vexo::processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Vexo::send(quint8 ctl, const QByteArray& data)
{
    // A unit that has stopped answering leaves no late reply behind.
    port()->read(m_answering ? m_timing.scaled(kStaleReadMs) : 0); // stale input
    // The toggle is the lowest bit of the control byte: an omnibus goes out as 0x10 or 0x11.
    port()->write(Ebds::frame(quint8(ctl | ackToggle), data));
}

// Asks first for two bytes, the sync and the length, then for what the length leaves open: a
// length of 11 with 2 bytes in hand asks for 9. On a timeout the partial buffer is returned and
// left to validate.
QByteArray Vexo::readReply()
{
    // In slices, so that a stop cuts the wait short; a closing frame to a
    // unit that has stopped answering is not waited for.
    const int timeout = m_closing && !m_answering ? 0 : m_timing.timeout(kReplyTimeoutMs);
    // The clock restarts at each piece received, so the timeout bounds the silence between pieces
    // and not the whole reply.
    const int slice = qMin(timeout, 100);
    QElapsedTimer waited;
    waited.start();
    QByteArray buffer;
    forever {
        bool broken = false;
        if (Ebds::isComplete(buffer, &broken))
            return buffer;
        if (broken)
            buffer.clear();
        int want = 2 - buffer.size();
        if (buffer.size() >= 2)
            want = quint8(buffer.at(1)) - buffer.size();
        const qint64 before = waited.elapsed();
        const QByteArray piece = port()->readBytes(slice, qMax(1, want));
        if (piece.isEmpty()) {
            // Empty before its slice was over: the port is gone, nothing to wait for.
            const bool waitedOut = waited.elapsed() - before >= slice / 2;
            if (waitedOut && waited.elapsed() < timeout && (!terminateLoop || m_closing))
                continue;
            return buffer;
        }
        waited.restart();
        buffer += piece;
    }
}

bool Vexo::exchange(quint8 ctl, const QByteArray& data)
{
    // Once told to stop, only the closing disable still goes out.
    if (terminateLoop && !m_closing)
        return false;
    send(ctl, data);
    m_timing.sleep(50, terminateLoop);
    const QByteArray raw = readReply();
    // Any bytes count as an answer, even a NAK or a damaged frame. While the unit is silent the
    // flag spares send its wait for stale input and readReply its wait after the closing frame.
    m_answering = !raw.isEmpty();
    const Ebds::Reply reply = Ebds::validate(raw, ackToggle);
    if (reply.result == Ebds::Reply::Nak) {
        emit toLogDebug(QStringLiteral("device NAK"));
        return false;
    }
    if (reply.result != Ebds::Reply::Ok) {
        emit toLogDebug(QStringLiteral("empty answer"));
        return false;
    }
    // Left alone after a NAK or a bad reply, so that the repeated request carries the same toggle
    // and the device can tell it from a new one.
    ackToggle ^= 1;
    process(reply.data);
    return true;
}

bool Vexo::omnibus(quint8 mode)
{
    return exchange(Ebds::kOmnibus, QByteArray().append(char(enableMask.load())).append(char(mode)).append(char(noteReporting)));
}

void Vexo::LoopOfCommands()
{
    m_timing.load(this);
    while (!terminateLoop) {
        const int command = m_commands.peek();
        if (command != CommandNone)
            carryOut(command);
        else
            omnibus(operationMode);
        processEvents();
        m_timing.sleep(kLoopPauseMs, terminateLoop);
    }
    enableMask = 0x00;
    // exchange sends nothing once terminateLoop is set; m_closing lifts that for this one frame,
    // which carries an enable mask of 0.
    m_closing = true;
    omnibus(operationMode);
    m_closing = false;
}

void Vexo::carryOut(int command)
{
    bool done = true;
    switch (command) {
    case CommandDisable:
        enableMask = 0x00;
        done = omnibus(operationMode);
        break;
    case CommandEnable:
        enableMask = Ebds::kAllNotes;
        done = omnibus(operationMode);
        break;
    case CommandStack:
        done = omnibus(Ebds::kStackMode);
        break;
    case CommandReturn:
        done = omnibus(Ebds::kReturnMode);
        break;
    case CommandReset:
        // No reply is read here, so done stays true and the command is cleared. The toggle starts
        // over at 0, and the remembered bits are forgotten so that states reported afterwards
        // count as new.
        send(Ebds::kAuxiliary, QByteArray(3, char(0x7F)));
        ackToggle = 0;
        lastState = 0;
        lastRejectBits = 0;
        cassetteSeen = false;
        powerUpSeen = false;
        m_timing.sleep(kResetPauseMs, terminateLoop);
        break;
    default:
        break;
    }
    // A failed exchange keeps the command for the next turn; one the kiosk
    // stored meanwhile is kept in any case.
    if (done)
        m_commands.clearIf(command);
}

double Vexo::noteValue(const QByteArray& data)
{
    if (extendedNotes) {
        QString code;
        const double value = Ebds::extendedNominal(data, &code);
        if (!code.isEmpty())
            emit toLog(QStringLiteral("Note currency code ") + code);
        return value;
    }
    // The index sits in bits 3 to 5: 0x18 gives 3. A report shorter than three bytes gives 0,
    // which stands for no note.
    const int index = data.size() > 2 ? (quint8(data.at(2)) >> 3) & 0x07 : 0;
    emit toLog(QStringLiteral("translate nominalcode is %1").arg(index));
    return Ebds::standardNominal(getCurrency(), index);
}

void Vexo::escrowDecision(const QByteArray& data)
{
    nominal = noteValue(data);
    if (nominal > 0 && AcceptorFrame::containsNominal(acceptedNominals(), nominal)) {
        emit billEscrow(nominal);
        emit toLog(QStringLiteral("inserted nominal is %1").arg(AcceptorFrame::number(nominal)));
    } else {
        emit toLog(QStringLiteral("nominal %1 is not enabled").arg(AcceptorFrame::number(nominal)));
        // This runs inside an exchange, so the return is stored for a later turn of the loop
        // instead of being sent from here.
        m_commands.store(CommandReturn);
    }
}

void Vexo::stackedCounting(const QByteArray& data)
{
    // The value is read anew from this report and not taken from nominal, so a note whose escrow
    // report was missed is credited as well.
    const double value = noteValue(data);
    if (!(value > 0) || !AcceptorFrame::containsNominal(acceptedNominals(), value)) {
        emit toLog(QStringLiteral("nominal %1 is not enabled").arg(AcceptorFrame::number(value)));
        return;
    }
    int box = -1;
    BanknoteCountList list;
    if (AcceptorFrame::credit(this, BillType(0), value, getCurrency(), &box, &list))
        emit stacked(box, list);
    emit toLog(QStringLiteral("stacked nominal is %1").arg(AcceptorFrame::number(value)));
}

void Vexo::process(const QByteArray& data)
{
    if (data.isEmpty())
        return;
    int state = VStateCommon::Disabled; // nothing to report
    const quint8 d0 = quint8(data.at(0));
    // Later bits override earlier ones: a change to 0x11 logs idling, credits the note and ends as
    // Stacked. An unchanged byte is skipped, so a repeated 0x10 does not credit the note twice.
    if (d0 != lastState) {
        lastState = d0;
        if (d0 & 0x01)
            emit toLog(QStringLiteral("Current state is Idling"));
        state = (d0 & 0x02) ? VStateCommon::Accepting : VStateCommon::Disabled;
        if (d0 & 0x04) {
            escrowDecision(data);
            state = VStateCommon::Escrow;
        }
        if (d0 & 0x08)
            state = VStateCommon::Stacking;
        if (d0 & 0x10) {
            stackedCounting(data);
            state = VStateCommon::Stacked;
        }
        if (d0 & 0x20)
            state = VStateCommon::Returning;
        if (d0 & 0x40)
            emit toLog(QStringLiteral("Current state is Returned"));
    }
    // While the power-up bit lasts, powerUpSeen holds back the cassette step below. initComplete
    // therefore waits for a reply with that bit clear, the cassette bit set and no rejection bits.
    const bool powerUp = data.size() >= 3 && (quint8(data.at(2)) & 0x01);
    if (powerUp && !powerUpSeen) {
        powerUpSeen = true;
        state = VStateCommon::PowerUp;
    } else if (!powerUp) {
        powerUpSeen = false;
    }
    const int box = AcceptorFrame::stackCassetteId(this);
    const quint8 d1 = data.size() >= 2 ? quint8(data.at(1)) : 0;
    // The state repeats at every reply while the bit lasts; the note was
    // rejected once.
    const quint8 rejectBits = d1 & 0x03;
    // Bits going 0x01, 0x01, 0x00, 0x01 give two rejections: the zero in between arms the signal
    // again.
    const bool newRejection = rejectBits && rejectBits != lastRejectBits;
    lastRejectBits = rejectBits;
    if (d1 & 0x01) {
        state = VStateCommon::Cheated;
        if (newRejection)
            emit billReject(VRejectionError::Conveying);
    } else if (d1 & 0x02) {
        state = VStateCommon::Rejecting;
        if (newRejection)
            emit billReject(VRejectionError::Identification);
    } else {
        if (d1 & 0x04)
            state = VStateCommon::ValidatorJammed;
        if (d1 & 0x08)
            state = VStateCommon::StackerFull;
        if ((d1 & 0x10) && !cassetteSeen && !powerUpSeen) {
            cassetteSeen = true;
            if (box >= 0)
                emit cassetteOpened(box, false);
            emit toLog(QStringLiteral("Cassette installed"));
            emit initComplete();
        } else if (!(d1 & 0x10) && cassetteSeen) {
            cassetteSeen = false;
            if (box >= 0)
                emit cassetteOpened(box, true);
            state = VStateCommon::StackerOpen;
        }
        if (d1 & 0x20)
            state = VStateCommon::Pause;
        if (d1 & 0x40)
            emit toLog(QStringLiteral("Calibration"));
    }
    if (data.size() >= 3) {
        const quint8 d2 = quint8(data.at(2));
        if (d2 & 0x02)
            state = VStateCommon::InvalidCommand;
        if (d2 & 0x04)
            state = VStateCommon::Failure;
    }
    if (state != VStateCommon::Disabled)
        emit billError2(QString::number(state), VStateCommon::stateDescription(state), VStateCommon::isFatal(state) ? 1 : 0);
}

bool Vexo::IsItYou()
{
    m_timing.load(this);
    // The mask of 0 enables no notes while probing, and the reply is not passed to process, so the
    // check emits no note or cassette signals.
    send(Ebds::kOmnibus, QByteArray().append(char(0)).append(char(operationMode)).append(char(0)));
    QThread::msleep(50);
    const Ebds::Reply reply = Ebds::validate(readReply(), ackToggle);
    if (reply.result != Ebds::Reply::Ok)
        return false;
    ackToggle ^= 1;
    extendedNotes = false;
    // Model and revision are the fifth and sixth data bytes and count as 0 in a shorter reply. A
    // revision of 25 becomes the text 2.5.
    const int number = reply.data.size() >= 5 ? quint8(reply.data.at(4)) : 0;
    const int revision = reply.data.size() >= 6 ? quint8(reply.data.at(5)) : 0;
    const Ebds::Model m = Ebds::modelOf(number);
    if (m.extended) {
        extendedNotes = true;
        noteReporting = Ebds::kExtendedReporting;
    }
    modelText = QStringLiteral("Vexo ") + m.name;
    versionText = QString::number(revision / 10.0, 'f', 1);
    return true;
}
