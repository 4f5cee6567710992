/*
 * Runs a banknote dispenser through its driver, keeps the books of its cassettes and tells the
 * kiosk its state. A polling thread asks for the status, and processingError turns the driver's
 * codes into a dispenser state, a note state and an error, all guarded by m_stateLock. checkNotes
 * derives the note state from the booked counts as well. Both dispense methods loop over
 * dispenseOnce, which sends one pack and has accountDispenseResult book what left and what was
 * rejected. m_dispensing admits one dispense at a time, and after a lost reply m_packLost refuses
 * further ones until initDispenser has run.
 */
#include "notedrop.h"

#include "notedropcassettes.h"
#include "notedroptimings.h"

#include <devices/comportcontroller.h>
#include <utils/dispensecalculator.h>

#include <QCoreApplication>
#include <QMutexLocker>
#include <QVariant>

namespace {

const int kReady = 0;
const int kServiceMode = 1;
const int kInError = 2;
const int kPowerOff = 3;

const int kNotesOk = 0;
const int kNotesLow = 1;
const int kNotesNone = 2;
const int kRejectorFull = 3;

const int kErrRejectorOverflow = 4; // DET_REJECTOR_OVERFLOW
const int kErrLowNotes = 6;
const int kErrNoNotes = 7;
const int kErrDispensing = 9;      // DET_DISPENSING_NOTE_ERROR
const int kErrEmptyReply = 10;

// Both limits are tested strictly: a cassette with 9 notes is low and one with 10 is not; a
// rejector holding 200 notes is accepted and one holding 201 is full.
const int kLowNotes = 10;
const int kRejectorLimit = 200;

const char kByCount[] = "virtual bool Notedrop::dispense(int, int, int&, int&, bool)";
const char kBySum[] = "virtual bool Notedrop::dispense(int, double, double&, bool)";

QString yesNo(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

int total(const QList<int>& list)
{
    int sum = 0;
    for (int v : list)
        sum += v;
    return sum;
}

QList<int> zeros(int n)
{
    QList<int> list;
    for (int i = 0; i < n; ++i)
        list.append(0);
    return list;
}

// Clears the running flag however the dispense ends.
struct Running {
    std::atomic<bool>& flag;
    ~Running() { flag = false; }
};

} // namespace

Notedrop::Notedrop(QObject* parent)
    : QThread(parent)
{
    m_drv = new NotedropDrv(this);
    // Direct connections run these slots in the thread that emits, which may be the polling thread
    // or one that is dispensing. That is why the state fields are touched under m_stateLock.
    connect(m_drv, &NotedropDrv::errorChanged, this, &Notedrop::processingError, Qt::DirectConnection);
    connect(m_drv, &NotedropDrv::rejectorOpen, this, &Notedrop::onRejectorOpen, Qt::DirectConnection);
    connect(m_drv, &NotedropDrv::cassetteOpen, this, &Notedrop::onCassetteOpen, Qt::DirectConnection);

    wwserialEnum::PortSetting setting;
    setting.baud = 9600;
    setting.dataBits = 8;
    setting.parity = wwserialEnum::PAR_NONE;
    setting.stopBits = wwserialEnum::STOP_1;
    setting.flow = wwserialEnum::FLOW_OFF;
    auto* port = new ComPortController(setting);
    setPort(port);
    m_drv->setSerialLine(port->serialLine());

    connect(m_drv, &NotedropDrv::msg, this, &Notedrop::toLog);
    connect(port, &AbstractPortController::logMessage, this, &Notedrop::toLogDebug);
}

Notedrop::~Notedrop()
{
    // The polling thread uses m_drv, so it has to be over before the driver and the cassettes are
    // deleted.
    m_stop = true;
    wait();
    stopDevice();
    qDeleteAll(cassetteList);
    cassetteList.clear();
    delete m_drv;
}

void Notedrop::applyTimeScale()
{
    // A dynamic property that was not set gives an invalid QVariant, and the driver then keeps the
    // scale it has. Reading it at the start of an operation lets a change take effect without a
    // restart.
    const QVariant scale = property("timeScale");
    if (scale.isValid())
        m_drv->setTimeScale(scale.toDouble());
}

// --- identification and set-up ------------------------------------------------

QString Notedrop::model()
{
    applyTimeScale();
    QString name, rom;
    m_drv->cmd_version(name, rom);
    emit toLogDebug(QStringLiteral("Model is ") + name);
    return name;
}

QString Notedrop::romVersion()
{
    applyTimeScale();
    QString name, rom;
    m_drv->cmd_version(name, rom);
    emit toLogDebug(QStringLiteral("ROM vervion is ") + rom);
    return rom;
}

bool Notedrop::IsItYou()
{
    emit toLog(QStringLiteral("'Is it you' check"));
    if (!port()->isOpen())
        return false;
    return !romVersion().isEmpty();
}

bool Notedrop::initDispenser()
{
    emit toLog(QStringLiteral("Init device"));
    m_drv->resetOpenFlags();
    const int n = m_drv->modelCassetteCount();
    emit toLogDebug(QStringLiteral("Cassette count = ") + QString::number(n));
    // A second initialisation keeps the cassettes the kiosk already holds.
    if (cassetteList.isEmpty()) {
        // Cassettes are numbered from 1 here, while the driver counts from 0. The reject cassette
        // goes last, so that list position i belongs to dispense cassette i + 1: four cassettes
        // give numbers 1 to 4 at positions 0 to 3.
        for (int i = 1; i <= n; ++i) {
            auto* cassette = new DispenseCassette;
            cassette->setNumber(i);
            cassetteList.append(cassette);
        }
        cassetteList.append(new RejectCassette);
    }
    {
        // Only here is m_packLost cleared, so initialising is the way back after a lost reply. The
        // signals go out after the lock is released, because a directly connected slot may ask for
        // the state and take the same lock.
        QMutexLocker lock(&m_stateLock);
        dispenserState = kReady;
        error = 0;
        errorText.clear();
        m_packLost = false;
    }
    emit toLog(QStringLiteral("Init device complite."));
    emit initComplete();
    emit stateChanged();
    return true;
}

bool Notedrop::startDevice()
{
    if (!AbstractDispenserDevice::startDevice())
        return false;
    // A port with no dispenser behind it is no dispenser: the kiosk puts its
    // plug in instead.
    if (IsItYou()) {
        // The version is kept from an earlier try, and so is that try's
        // empty reply: ask the device, so that it is judged on its answer now.
        if (m_drv->errorCode() == kErrEmptyReply)
            m_drv->cmd_status();
        return true;
    }
    emit toLog(QStringLiteral("No dispenser answers on ") + port()->portName());
    port()->close();
    return false;
}

bool Notedrop::checkConnection()
{
    // Judges by the last exchange and asks the device nothing. A caller that needs a fresh answer
    // runs cmd_status first, as reconnect does.
    return port()->isOpen() && m_drv->errorCode() != kErrEmptyReply;
}

bool Notedrop::reconnect()
{
    port()->close();
    // The start of the base class is called on purpose past the one above, whose IsItYou check
    // could be satisfied by the kept version without an answer from the device.
    if (!AbstractDispenserDevice::startDevice())
        return false;
    // The version read at the first start is kept: the status asks the device.
    m_drv->cmd_status();
    if (checkConnection())
        return true;
    port()->close();
    return false;
}

void Notedrop::initDevice()
{
    applyTimeScale();
    // Started on its configured port the device has not been asked yet.
    if (m_drv->model() == NotedropDrv::NoModel && port()->isOpen())
        romVersion();
    initDispenser();
    if (!isRunning()) {
        m_stop = false;
        start(QThread::InheritPriority);
    }
    // Has to follow initDispenser, which sets the error to 0: in the opposite order a low or empty
    // warning found in the books would be wiped at once.
    checkNotes();
}

void Notedrop::cleanupDevice()
{
    if (!isRunning())
        return;
    // Connected before the stop is set, so that the thread cannot finish in between and leave the
    // object undeleted.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    m_stop = true;
}

void Notedrop::run()
{
    while (!m_stop) {
        m_drv->cmd_status();
        QCoreApplication::processEvents();
        // The pause is cut into five parts so that a stop is noticed after at most one of them and
        // not after the whole poll pause.
        for (int i = 0; i < 5 && !m_stop; ++i)
            QThread::msleep(NotedropTiming::kPollPauseMs / 5);
        QCoreApplication::processEvents();
    }
}

bool Notedrop::purge()
{
    emit toLog(QStringLiteral("Start purge"));
    applyTimeScale();
    return m_drv->cmd_purge();
}

// --- states -------------------------------------------------------------------

int Notedrop::getState()
{
    // A port that closed under it (the adapter pulled) is a dispenser gone
    // at once, before its next status poll says so.
    if (!port()->isOpen())
        return kPowerOff;
    QMutexLocker lock(&m_stateLock);
    return dispenserState;
}

int Notedrop::getNoteState()
{
    QMutexLocker lock(&m_stateLock);
    return noteState;
}

int Notedrop::getError()
{
    QMutexLocker lock(&m_stateLock);
    return error;
}

QString Notedrop::getErrorDescription()
{
    QMutexLocker lock(&m_stateLock);
    return AbstractDispenserDevice::getErrorDescription();
}

bool Notedrop::isReady()
{
    if (!port()->isOpen())
        return false;
    QMutexLocker lock(&m_stateLock);
    // Stricter than getState() == kReady: a low-notes warning sets error to 6 and leaves
    // dispenserState ready, so isReady answers false while the dispense methods, which test the
    // state, still go ahead.
    return dispenserState == kReady && error == 0 && !m_packLost;
}

void Notedrop::processingError()
{
    const int code = m_drv->errorCode();
    const QString text = m_drv->errorText();
    int oldState, oldNotes, newState, newNotes;
    QString description;
    bool check = false;
    {
        // Old and new values are taken under one lock and compared after it is released, so that
        // the signals go out without the lock held.
        QMutexLocker lock(&m_stateLock);
        oldState = dispenserState;
        oldNotes = noteState;
        const int oldError = error;
        const QString oldText = errorText;
        error = code;
        errorText = text;
        // The base version is called because the one in this class would take m_stateLock again.
        // It runs before the switch, so the log describes the code just reported, even where an
        // older error is put back below.
        description = AbstractDispenserDevice::getErrorDescription();
        switch (code) {
        case 0:
            // A clean status does not lift a dispensing failure or a lost pack. After three failed
            // attempts error is 9; the next poll reporting 0 puts 9 and its text back, and the
            // dispenser stays in error until it is initialised.
            if (oldError == kErrDispensing) {
                dispenserState = kInError;
                error = kErrDispensing;
                errorText = oldText;
            } else if (m_packLost) {
                dispenserState = kPowerOff;
                error = kErrEmptyReply;
                errorText = oldText;
            } else {
                dispenserState = kReady;
            }
            break;
        case 3:
        case 5: dispenserState = kServiceMode; break;
        case 4: noteState = kRejectorFull; break;
        case 6: noteState = kNotesLow; break;
        case 7:
            noteState = kNotesNone;
            check = true;
            break;
        case 10: dispenserState = kPowerOff; break;
        case 1:
        case 2:
        case 8:
        case 9: dispenserState = kInError; break;
        default: break;
        }
        newState = dispenserState;
        newNotes = noteState;
    }
    emit toLog(QStringLiteral("Processing error: ") + description);
    if (check) {
        // The device's report of no notes is held against the books. With 50 notes booked in every
        // cassette, checkNotes sets the note state back to kNotesOk, while error stays 7 as long
        // as the driver reports it. Called outside the lock, which checkNotes takes itself.
        checkNotes();
        return;
    }
    // A report that arrives in service mode emits stateChanged even when the state stays the same.
    if (newState != oldState || oldState == kServiceMode)
        emit stateChanged();
    if (newNotes != oldNotes)
        emit noteStateChanged();
}

void Notedrop::checkNotes()
{
    int rejects = 0, notes = 0;
    bool low = false;
    QStringList texts;
    const QList<ICassette*> list = cassetteList;
    for (int i = 0; i < list.size(); ++i) {
        ICassette* c = list.at(i);
        const int n = c->banknotes().countBanknotes();
        if (c->type() == ICassette::Reject) {
            rejects += n;
        } else if (c->type() == ICassette::Dispense) {
            notes += n;
            // One short cassette is enough for a low warning: counts of 0 and 50 give a total of
            // 50 and low set, not the empty state, which needs a total of 0.
            low = low || n < kLowNotes;
            texts << QStringLiteral("%1 cassette(%2)").arg(i + 1).arg(n);
        }
    }
    emit toLog(QStringLiteral("Check notes in cassette. Total banknotes in cassettes=%1.[%2]%3")
                   .arg(notes)
                   .arg(texts.join(QStringLiteral(", ")))
                   .arg(low ? QStringLiteral(" In one of the cassettes <10 banknotes.") : QString()));

    int noteSignals = 0;
    bool stateSignal = false;
    bool overflowLine = false;
    // An error set from the books may be cleared from the books, but not while the driver reports
    // a fault of its own; the clean-up steps below test this flag.
    const bool driverClear = m_drv->errorCode() == 0;
    {
        QMutexLocker lock(&m_stateLock);
        // The table's text is taken when it is read, in the kiosk's language then.
        auto setError = [&](int number) {
            error = number;
            errorText.clear();
        };
        // The note state changes, and is signalled, on a transition only. Repeated calls with the
        // same low or empty count therefore do not set the error again.
        if (notes == 0) {
            if (noteState != kNotesNone) {
                noteState = kNotesNone;
                setError(kErrNoNotes);
                ++noteSignals;
            }
        } else if (low) {
            if (noteState != kNotesLow) {
                setError(kErrLowNotes);
                noteState = kNotesLow;
                ++noteSignals;
            }
        } else if (noteState == kNotesLow || noteState == kNotesNone) {
            noteState = kNotesOk;
            ++noteSignals;
            // Refilled: the note error this check set goes with it.
            if ((error == kErrLowNotes || error == kErrNoNotes) && driverClear) {
                error = 0;
                errorText.clear();
            }
        }
        // Tested after the note counts, so a full rejector has the last word on the note state.
        // Unlike a low or empty cassette it also puts the dispenser itself in error, which stops
        // further dispensing.
        if (rejects > kRejectorLimit) {
            if (noteState != kRejectorFull) {
                overflowLine = true;
                dispenserState = kInError;
                setError(kErrRejectorOverflow);
                noteState = kRejectorFull;
                ++noteSignals;
                stateSignal = true;
            }
        } else if (noteState == kRejectorFull) {
            noteState = kNotesOk;
            ++noteSignals;
            // The collector emptied the tray: nothing else holds the dispenser.
            if (error == kErrRejectorOverflow && driverClear) {
                dispenserState = kReady;
                error = 0;
                errorText.clear();
                stateSignal = true;
            }
        }
    }
    if (overflowLine)
        emit toLog(QStringLiteral("In rejector > 200 banknotes. Set DET_REJECTOR_OVERFLOW state"));
    // One call can make two transitions: from kNotesOk, 5 notes left and 201 rejects pass through
    // kNotesLow to kRejectorFull and give two signals. By then the lock is free and readers see
    // the final state.
    for (int i = 0; i < noteSignals; ++i)
        emit noteStateChanged();
    if (stateSignal)
        emit stateChanged();
}

void Notedrop::checkCassettesContent()
{
    checkNotes();
}

void Notedrop::onCassetteOpen(int number, bool isOpen)
{
    // The driver's number starts at 0 and the cassette's at 1, so driver number 0 is looked up and
    // logged as cassette 1.
    emit toLog(QStringLiteral("Cassette %1 is %2").arg(number + 1).arg(isOpen ? QStringLiteral("open") : QStringLiteral("close")));
    if (ICassette* c = dispenseCassette(number + 1))
        emit cassetteOpened(c->id(), isOpen);
}

void Notedrop::onRejectorOpen(bool isOpen)
{
    if (ICassette* c = rejectCassette())
        emit cassetteOpened(c->id(), isOpen);
}

void Notedrop::log_send(QString text)
{
    emit toLogDebug(QStringLiteral("\tSEND  --> ") + text);
}

void Notedrop::log_reply(QString text)
{
    emit toLogDebug(QStringLiteral("\tREPLY <-- ") + text);
}

ICassette* Notedrop::dispenseCassette(int number) const
{
    return findCassette(ICassette::Dispense, number);
}

ICassette* Notedrop::rejectCassette() const
{
    return findCassette(ICassette::Reject, 0);
}

// --- dispensing ---------------------------------------------------------------

QString Notedrop::describeCounts(const QList<int>& counts)
{
    QStringList parts;
    for (int i = 0; i < counts.size(); ++i)
        parts << QStringLiteral("%1 cassette(%2 banknote)").arg(i + 1).arg(counts.at(i));
    return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
}

void Notedrop::setDispenseError()
{
    {
        // The error set here outlasts a clean status, because processingError puts it back.
        // Clearing the text drops that of an earlier error.
        QMutexLocker lock(&m_stateLock);
        dispenserState = kInError;
        error = kErrDispensing;
        errorText.clear();
    }
    emit stateChanged();
}

void Notedrop::packLost(const QList<int>& counts)
{
    emit toLog(QStringLiteral("Dispense command %1 sent and its reply lost: the notes may have left uncounted. "
                              "Dispensing refused until the dispenser is initialised")
                   .arg(describeCounts(counts)));
    bool changed;
    {
        QMutexLocker lock(&m_stateLock);
        // The flag is kept apart from the state because the next status may answer normally:
        // processingError then sees it and holds the state at kPowerOff instead of making the
        // dispenser ready.
        m_packLost = true;
        changed = dispenserState != kPowerOff;
        dispenserState = kPowerOff;
        error = kErrEmptyReply;
        errorText.clear();
    }
    if (changed)
        emit stateChanged();
}

// Sends a single pack and returns 1 when the command succeeded, 0 when it failed and -1 when there
// was nothing to ask for. The counts come by value, so clipping them here leaves the caller's
// remainder untouched.
int Notedrop::dispenseOnce(QList<int> counts, QList<int>& exited, QList<int>& rejected, QList<int>& taken,
                           int& failures)
{
    exited.clear();
    rejected.clear();
    taken.clear();
    failures = 0;
    const int pack = qMin(m_drv->maxPackSize(), getPackForDispenseSize());
    emit toLogDebug(QStringLiteral("_dispense start: need dispense: ") + describeCounts(counts) +
                    QStringLiteral(". Optimal count note to dispense=") + QString::number(pack));
    bool any = false;
    for (int i = 0; i < counts.size(); ++i) {
        exited.append(0);
        rejected.append(0);
        taken.append(0);
        // The smallest of three limits holds: with 120 notes wanted, a pack size of 50 and 30
        // notes booked, 30 are asked for. Negative counts become 0.
        int n = counts.at(i) < 1 ? 0 : qMin(counts.at(i), pack);
        if (n > 0) {
            if (ICassette* c = dispenseCassette(i + 1))
                n = qMin(n, c->banknotes().countBanknotes());
        }
        counts[i] = n;
        any = any || n > 0;
    }
    if (!any)
        return -1;
    emit toLogDebug(QStringLiteral("_dispense: ") + describeCounts(counts));
    const bool r = m_drv->cmd_dispense(counts, exited, rejected, taken);
    emit toLogDebug(QStringLiteral("_dispense complite: command executed=%1 taken=%2 excepted=%3 rejected=%4")
                        .arg(yesNo(r), describeCounts(taken), describeCounts(exited), describeCounts(rejected)));
    for (int i = 0; i < counts.size(); ++i) {
        // A cassette fails when it was asked for notes, none left and whatever was taken was
        // rejected: 3 taken and 3 rejected is a failure, and so is 0 taken. A single note paid out
        // makes it none.
        if (counts.at(i) > 0 && exited.value(i) == 0 && rejected.value(i) == taken.value(i))
            ++failures;
    }
    if (!r && m_drv->lastPackUnconfirmed())
        packLost(counts);
    // Booked even when the command failed, since notes reported as taken have left their cassette
    // all the same.
    accountDispenseResult(exited, rejected, taken);
    QCoreApplication::processEvents();
    return r ? 1 : 0;
}

void Notedrop::accountDispenseResult(const QList<int>& exited, const QList<int>& rejected, const QList<int>& taken)
{
    ICassette* reject = rejectCassette();
    for (int i = 0; i < taken.size(); ++i) {
        const int tk = taken.at(i), ex = exited.value(i), rj = rejected.value(i);
        if (tk < 1)
            continue;
        ICassette* c = dispenseCassette(i + 1);
        if (!c)
            continue;
        const BanknoteCountList content = c->banknotes();
        if (content.isEmpty())
            continue;
        // The note is copied before anything is booked, because booking may empty the cassette.
        // The first entry stands for all its notes.
        const Banknote note = content.first().banknote();
        const int jammed = tk - ex - rj;
        if (jammed > 0) {
            emit toLog(QStringLiteral("After attempt dispense in cassette '%1' with banknote %2 have JAM count=%3 and "
                                      "reject count=%4. Send this banknotes to rejector !!!")
                           .arg(c->title(), note.toText())
                           .arg(jammed)
                           .arg(rj));
        }
        if (ex > 0) {
            const BanknoteCountList list(note, ex);
            c->dispense(list);
            emit dispensed(c->id(), list);
            QCoreApplication::processEvents();
        }
        // Whatever was taken and did not leave counts as rejected, jammed notes included. With 10
        // taken, 7 exited and 2 rejected, 1 is jammed, 7 are booked as dispensed and 3 move to the
        // reject cassette.
        if (reject && tk - ex > 0) {
            const BanknoteCountList list(note, tk - ex);
            emit transfered(c->id(), reject->id(), list);
            c->dispense(list);
            reject->stack(list);
            QCoreApplication::processEvents();
        }
    }
    checkNotes();
}

bool Notedrop::dispense(int cassette, int count, int& dispensedCount, int& rejectedCount, bool testMode)
{
    dispensedCount = 0;
    rejectedCount = 0;
    if (getState() != kReady) {
        emit toLog(QStringLiteral("Dispense failed. State error"));
        return false;
    }
    {
        QMutexLocker lock(&m_stateLock);
        if (m_packLost) {
            lock.unlock();
            emit toLog(QStringLiteral("Dispense failed. State error"));
            return false;
        }
    }
    // exchange sets the flag and returns its old value in one atomic step, so of two calls
    // arriving together one sees false and goes on and the other is refused.
    if (m_dispensing.exchange(true)) {
        emit toLog(QStringLiteral("Dispense refused: another dispense is running"));
        return false;
    }
    // Created after the flag was won and not before: a refused call must not clear the flag of the
    // dispense that is running. From here on every return releases it.
    Running running{m_dispensing};
    applyTimeScale();
    emit toLog(QStringLiteral("Start dispense %1%2 banknotes from cassette %3")
                   .arg(testMode ? QStringLiteral("in test mode ") : QString())
                   .arg(count)
                   .arg(cassette));
    ICassette* box = dispenseCassette(cassette);
    if (!box) {
        emit toLog(QStringLiteral("Dispense failed. CasseteNumber error"));
        return false;
    }
    const BanknoteCountList content = box->banknotes();
    const int held = content.countBanknotes();
    // The books decide, not the device. A request beyond them is refused before a note moves, and
    // in test mode the caller learns how many are held.
    if (held < count) {
        if (testMode)
            dispensedCount = held;
        emit toLog(QStringLiteral("Dispense failed. CountBanknotes error"));
        return false;
    }
    if (testMode) {
        dispensedCount = count;
        emit toLog(QStringLiteral("Dispense in test mode complite. ExceptedCount=") + QString::number(count));
        return true;
    }
    // Read before dispensing, as the cassette may be empty by the time the amount for
    // dispenseComplete is worked out.
    const Banknote note = content.isEmpty() ? Banknote() : content.first().banknote();
    // An abort asked for before this point does not count against the new dispense.
    abortRequested = false;
    const int n = cassetteCount();
    QList<int> remaining = zeros(n);
    remaining[cassette - 1] = count;
    QList<int> exitedTotal = zeros(n), rejectedTotal = zeros(n), takenTotal = zeros(n);
    int attempts = 0;
    bool result = false;
    bool first = true;
    bool jumped = false;
    // Sends pack after pack until nothing remains. With 60 notes wanted and a pack size of 50,
    // error-free turns pay 50 and 10, and a third finds nothing to ask for and ends the loop.
    for (;;) {
        if (attempts >= 3 || (!first && total(takenTotal) == 0))
            break;
        if (getState() != kReady || abortRequested) {
            jumped = true;
            break;
        }
        emit toLog(QStringLiteral("Attempt to dispense %1 banknotes from %2 cassette")
                       .arg(remaining.at(cassette - 1))
                       .arg(cassette));
        QList<int> ex, rj, tk;
        int failures = 0;
        const int r = dispenseOnce(remaining, ex, rj, tk, failures);
        emit toLog(QStringLiteral("Attempt complite. command executed=%1. Taken=%2 excepted=%3 rejected=%4")
                       .arg(yesNo(r == 1))
                       .arg(tk.value(cassette - 1))
                       .arg(ex.value(cassette - 1))
                       .arg(rj.value(cassette - 1)));
        // This is also the ordinary end of a complete dispense: nothing remains, so no command is
        // sent. jumped then skips the failure messages, and result keeps what the earlier packs
        // gave.
        if (r == -1) {
            jumped = true;
            break;
        }
        // The first pack sets the result; after that one failed command makes it false for good
        // and ends the loop. failures add up over the whole call and are not reset by a good pack.
        result = first ? r == 1 : result && r == 1;
        first = false;
        attempts += failures;
        for (int i = 0; i < n; ++i) {
            // Only notes that left reduce the remainder, so rejected ones are asked for again: 10
            // wanted with 8 exited and 2 rejected leaves 2.
            remaining[i] -= ex.value(i);
            exitedTotal[i] += ex.value(i);
            rejectedTotal[i] += rj.value(i);
            takenTotal[i] += tk.value(i);
        }
        if (!result)
            break;
    }
    if (!jumped) {
        if (total(takenTotal) == 0)
            emit toLog(QStringLiteral("In attempt no banknotes placed in rejector and dispensed, in function ") +
                       QLatin1String(kByCount));
        if (attempts >= 3) {
            emit toLog(QStringLiteral("3 attempts failed issue. Set dispenser to DET_DISPENSING_NOTE_ERROR state in "
                                      "function ") +
                       QLatin1String(kByCount));
            setDispenseError();
        }
    }
    dispensedCount = exitedTotal.at(cassette - 1);
    rejectedCount = rejectedTotal.at(cassette - 1);
    const int taken = takenTotal.at(cassette - 1);
    const QString summary =
        QStringLiteral("Dispense %1 banknotes from cassette %2 complite. command executed=%3 taken=%4 excepted=%5 "
                       "rejected=%6")
            .arg(count)
            .arg(cassette)
            .arg(yesNo(result))
            .arg(taken)
            .arg(dispensedCount)
            .arg(rejectedCount);
    // The caller gets jammed notes as rejected, in line with the booking: 10 taken, 7 exited and 2
    // rejected are returned as 7 and 3. The summary was built before this step and still shows 2.
    if (dispensedCount + rejectedCount < taken) {
        emit toLog(QStringLiteral("After dispense %1 banknote is JAMMED. Send this bankote to rejector !!!")
                       .arg(taken - dispensedCount - rejectedCount));
        rejectedCount = taken - dispensedCount;
    }
    emit toLog(summary);
    emit dispenseComplete(dispensedCount * note.nominal());
    return result;
}

bool Notedrop::calcNotes(int currency, double sum, QList<int>& counts, double& available)
{
    available = 0;
    counts.clear();
    DispenseCalculator calculator;
    // Set up anew from the cassettes at every call, so a plan made in the middle of a dispense
    // works with the counts already reduced by the packs before it.
    calculator.init(cassetteList, currency);
    QString text;
    const bool ok = calculator.calc(sum, counts, available, text);
    emit toLogDebug(text);
    return ok;
}

bool Notedrop::dispense(int currency, double sum, double& dispensedSum, bool testMode)
{
    dispensedSum = 0.0;
    if (getState() != kReady)
        return false;
    {
        QMutexLocker lock(&m_stateLock);
        if (m_packLost)
            return false;
    }
    if (m_dispensing.exchange(true)) {
        emit toLog(QStringLiteral("Dispense refused: another dispense is running"));
        return false;
    }
    Running running{m_dispensing};
    applyTimeScale();
    emit toLogDebug(QStringLiteral("Start dispense %1%2 summ in currency %3")
                        .arg(testMode ? QStringLiteral("in test mode ") : QString())
                        .arg(sum)
                        .arg(currency));
    QList<int> counts;
    double available = 0;
    bool ok = calcNotes(currency, sum, counts, available);
    // A test ends with the calculation and sends nothing to the device. It still holds
    // m_dispensing, so the counts are not changed by another dispense meanwhile.
    if (testMode) {
        dispensedSum = available;
        emit toLog(QStringLiteral("Dispense in test mode %1 summ with currency %2 complite. maxAvailableSumm=%3 "
                                  "Command executed=%4")
                       .arg(sum)
                       .arg(currency)
                       .arg(available)
                       .arg(yesNo(ok)));
        return ok;
    }
    if (!ok)
        return false;
    abortRequested = false;
    int exitedTotal = 0, rejectedTotal = 0, jammedTotal = 0;
    int attempts = 0;
    bool result = false;
    bool first = true;
    bool tookNothing = false;
    for (;;) {
        // Here the last pack alone decides whether nothing was taken, while the dispense by count
        // looks at the total of its packs. An abort takes effect between packs.
        if (attempts >= 3 || tookNothing || getState() != kReady || abortRequested)
            break;
        // The nominals before booking: a cassette this pack empties still counts.
        QList<double> nominals;
        for (int i = 0; i < counts.size(); ++i) {
            ICassette* c = dispenseCassette(i + 1);
            const BanknoteCountList content = c ? c->banknotes() : BanknoteCountList();
            nominals << (content.isEmpty() ? 0.0 : content.first().banknote().nominal());
        }
        QList<int> ex, rj, tk;
        int failures = 0;
        const int r = dispenseOnce(counts, ex, rj, tk, failures);
        for (int i = 0; i < ex.size(); ++i) {
            exitedTotal += ex.at(i);
            rejectedTotal += rj.value(i);
            jammedTotal += tk.value(i) - ex.at(i) - rj.value(i);
        }
        if (r == -1)
            break;
        // The result speaks of the commands; how much was paid out is told by dispensedSum.
        result = first ? r == 1 : result && r == 1;
        first = false;
        int takenNow = 0;
        for (int i = 0; i < ex.size(); ++i) {
            dispensedSum += ex.at(i) * nominals.value(i);
            takenNow += tk.value(i);
        }
        attempts += failures;
        tookNothing = takenNow == 0;
        // The rest is planned again after each pack, so it covers rejected notes and those cut off
        // by the pack size. For 150 with one 100 paid and one 50 rejected, 50 is planned anew,
        // perhaps from other cassettes. The small tolerance absorbs rounding in the doubles.
        const double rest = sum - dispensedSum;
        if (rest <= 1e-9)
            break;
        double more = 0;
        // The plan for the rest replaces counts. When the remaining notes cannot make up the rest,
        // the loop ends with what has been paid so far.
        if (!calcNotes(currency, rest, counts, more))
            break;
        if (!result)
            break;
    }
    if (tookNothing)
        emit toLog(QStringLiteral("In attempt no banknotes placed in rejector and dispensed, in function ") +
                   QLatin1String(kBySum));
    if (attempts >= 3) {
        emit toLog(QStringLiteral("3 attempts failed issue. Set dispenser to DET_DISPENSING_NOTE_ERROR state in "
                                  "function ") +
                   QLatin1String(kBySum));
        setDispenseError();
    }
    emit toLog(QStringLiteral("Dispense %1 summ in currency %2 complite. Dispensed summ = %3 (count excepted=%4, "
                              "count rejected=%5%6). Command executed=%7")
                   .arg(sum)
                   .arg(currency)
                   .arg(dispensedSum)
                   .arg(exitedTotal)
                   .arg(rejectedTotal)
                   .arg(jammedTotal > 0 ? QStringLiteral(", %1 banknotes is JAMMED. Send this banknotes to rejector !!!")
                                              .arg(jammedTotal)
                                        : QString())
                   .arg(yesNo(result)));
    emit dispenseComplete(dispensedSum);
    return result;
}

bool Notedrop::testDispense(int cassette, int& rejected)
{
    rejected = 0;
    if (cassette < 1 || cassette > cassetteCount())
        return false;
    applyTimeScale();
    emit toLog(QStringLiteral("Start test dispense in cassette ") + QString::number(cassette));
    // The caller's cassette number starts at 1 and the driver's at 0.
    const bool b = m_drv->cmd_test_dispense(cassette - 1, rejected);
    emit toLog(QStringLiteral("Test dispense in cassette %1 complite. %2 banknote rejected. command executed=%3")
                   .arg(cassette)
                   .arg(rejected)
                   .arg(yesNo(b)));
    const int n = m_drv->modelCassetteCount();
    QList<int> exited = zeros(n), rejects = zeros(n), taken = zeros(n);
    // The notes of a test go to the rejector, so they are booked as taken and rejected with none
    // exited: 1 rejected note becomes a transfer of 1 to the reject cassette, whatever the command
    // returned.
    if (cassette - 1 < n) {
        rejects[cassette - 1] = rejected;
        taken[cassette - 1] = rejected;
    }
    accountDispenseResult(exited, rejects, taken);
    return b;
}

void Notedrop::abortDispense()
{
    emit toLog(QStringLiteral("Dispense aborted"));
    // Just a flag: a pack already sent is finished and booked, and the dispense loops look at the
    // flag before the next one.
    abortRequested = true;
}
