/*
 * Runs the bill validator on a thread of its own. Kiosk calls append command numbers to a queue
 * and return. The thread's loop takes one command per step, hands it to the driver, polls the unit
 * and compares the new state with the one before, so that an event is signalled on the change and
 * not at each repeated poll. The kiosk's nominals and currency travel the same way, as a copy
 * under a mutex that the next step picks up. initDevice() starts the thread; cleanupDevice() asks
 * it to end.
 */
#include "billnet.h"

#include <devices/comportcontroller.h>
#include <devices/vstatecommon.h>

#include <QCoreApplication>

namespace {
const int kPauseMs = 50;
const int kStackedPolls = 200;
const int kStuckStackedPauseMs = 1000;
// The count has to exceed this, so the 26th answer of one kind triggers the reset.
const int kUnknownLimit = 25;
const wwserialEnum::PortSetting kPortSetting{9600, 8, wwserialEnum::PAR_NONE, 1, 0};

// No command has the value 0: pollStep() uses it for an empty queue.
enum Command { Disable = 1, Enable = 2, Stack = 4, Return = 5, Reset = 6 };
} // namespace

Billnet::Billnet() : Billnet(new BillnetBillValidator) {}

// Takes ownership of the driver. Driver and port controller work on the same serial line, so the
// driver gets its port only after the controller exists.
Billnet::Billnet(BillnetBillValidator* driver) : m_driver(driver)
{
    auto* com = new ComPortController(kPortSetting);
    connect(com, &AbstractPortController::logMessage, this, &Billnet::toLogDebug, Qt::DirectConnection);
    setPort(com);
    m_driver->setPort(com->serialLine());
    // Direct connections relay the driver's messages at once in the thread that raised them;
    // queued ones would wait for the event loop of the thread this object lives in.
    connect(m_driver.get(), &BillnetDriver::toDebug, this, &Billnet::toLogDebug, Qt::DirectConnection);
    connect(m_driver.get(), &BillnetDriver::toLog, this, &Billnet::toLog, Qt::DirectConnection);
}

Billnet::~Billnet()
{
    // The loop disables the unit on its way out.
    if (isRunning()) {
        // The loop uses the driver and the mutexes, so the thread must have ended before the
        // members are destroyed.
        terminateLoop = true;
        wait();
    }
    stopDevice();
    AcceptorFrame::deleteCassettes(cassetteList);
}

int Billnet::pluginType()
{
    return PluginsInterface::BillValidator;
}

QList<Banknote> Billnet::getBanknoteTable() const
{
    return m_driver->getBanknoteTable().values();
}

void Billnet::initDevice()
{
    AcceptorFrame::makeStackCassette(cassetteList);
    // Queued before the thread starts, so the reset waits for the first steps. A second call while
    // the thread runs adds only another reset.
    billReset();
    if (!isRunning()) {
        // A stop asked for while the thread starts up holds.
        terminateLoop = false;
        start(QThread::InheritPriority);
    }
}

// Returns without waiting for the loop. The object is deleted through deleteLater once the thread
// has finished, so the caller must not keep using it; when no thread runs, nothing happens and the
// object stays.
void Billnet::cleanupDevice()
{
    if (!isRunning())
        return;
    billTerminateLoop();
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    quit();
}

void Billnet::run()
{
    LoopOfCommands();
}

void Billnet::queue(int command)
{
    QMutexLocker lock(&commandMutex);
    m_queue.append(command);
    // Noted at queueing time, not when carried out: after a reset of the plug-in's own, act() goes
    // by what the kiosk asked for last.
    if (command == Disable || command == Enable)
        m_lastKioskCommand = command;
}

void Billnet::billDisable() { queue(Disable); }
void Billnet::billEnable() { queue(Enable); }
void Billnet::billStack() { queue(Stack); }
void Billnet::billReturn() { queue(Return); }
void Billnet::billReset() { queue(Reset); }
void Billnet::billTerminateLoop() { terminateLoop = true; }

void Billnet::enableNominal(QList<double> list)
{
    QMutexLocker lock(&m_choiceMutex);
    enabledNominals = list;
    // Tells a kiosk that gave an empty list, which leaves no bill type enabled, from one that gave
    // no list and sets no limit.
    m_nominalsSet = true;
    m_choiceChanged = true;
}

void Billnet::billCurrency(int id)
{
    emit toLog(QStringLiteral("Currency set to %1").arg(id));
    QMutexLocker lock(&m_choiceMutex);
    currencyId = id;
    m_choiceChanged = true;
}

void Billnet::readIdentification()
{
    // Held through the exchange, so two threads don't ask the unit at once; model() and
    // romVersion() may therefore wait. As long as one of the four texts is empty, the next call
    // asks again.
    QMutexLocker lock(&m_identMutex);
    if (!m_model.isEmpty() && !m_partNumber.isEmpty() && !m_serialNumber.isEmpty() && !m_assetNumber.isEmpty())
        return;
    m_driver->identification(m_model, m_partNumber, m_serialNumber, m_assetNumber);
}

QString Billnet::model()
{
    readIdentification();
    QMutexLocker lock(&m_identMutex);
    return m_model;
}

QString Billnet::romVersion()
{
    readIdentification();
    QMutexLocker lock(&m_identMutex);
    return QStringLiteral("partNumber %1 serialNumber %2 assetNumber %3").arg(m_partNumber, m_serialNumber, m_assetNumber);
}

bool Billnet::checkConnection()
{
    return port()->isOpen() && !m_silent;
}

bool Billnet::reconnect()
{
    if (!AbstractBillValidator::reconnect())
        return false;
    // Counts as answering until the next poll finds out otherwise.
    m_silent = false;
    return true;
}

bool Billnet::IsItYou()
{
    m_timing.load(this);
    // The time scale has to be in place before the first exchange with the unit.
    m_driver->setTimeScale(m_timing.scale());
    const bool mine = m_driver->IsItYou();
    if (mine)
        emit toLog(romVersion());
    return mine;
}

void Billnet::processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Billnet::LoopOfCommands()
{
    m_timing.load(this);
    m_driver->setTimeScale(m_timing.scale());
    readIdentification();
    {
        QMutexLocker lock(&m_identMutex);
        emit toLog(QStringLiteral("PartNumber is %1").arg(m_partNumber));
    }
    // The unit takes no bills until a queued enable reaches it.
    m_driver->disable();
    while (!terminateLoop) {
        pollStep();
        // Works off waiting commands step by step without the pause between rounds: three queued
        // commands take three steps in a row. The mutex is released before each step, since
        // pollStep() locks it itself.
        forever {
            {
                QMutexLocker lock(&commandMutex);
                // With the port closed nothing leaves the queue: no point hurrying.
                if (m_queue.isEmpty() || terminateLoop || status == 255)
                    break;
            }
            processEvents();
            pollStep();
        }
        m_timing.sleep(kPauseMs, terminateLoop);
        processEvents();
    }
    // The kiosk lets the unit go: it takes no more bills.
    m_driver->disable();
}

void Billnet::refreshBillTypes()
{
    QList<double> list;
    bool changed, listSet;
    int currency;
    {
        QMutexLocker lock(&m_choiceMutex);
        changed = m_choiceChanged;
        // Cleared together with the copy, before the slow table load: a choice the kiosk makes
        // during the load sets the flag again and is picked up at the next step.
        m_choiceChanged = false;
        list = enabledNominals;
        listSet = m_nominalsSet;
        currency = currencyId;
    }
    if (!changed && !m_driver->getBanknoteTable().isEmpty())
        return;
    m_driver->loadBillTable(currency);
    if (!listSet)
        return;
    // Works on a copy, so the driver's full table remains for looking up codes. Nominals are
    // compared exactly: with 10, 20, 50 and 100 in the table and a list of 10 and 50, the entries
    // for 10 and 50 remain.
    BillnetBillValidator::BillTable table = m_driver->getBanknoteTable();
    for (auto it = table.begin(); it != table.end();) {
        if (list.contains(it.value().nominal()))
            ++it;
        else
            it = table.erase(it);
    }
    m_driver->enableBillTypes(table, true);
}

void Billnet::carryOut(int command)
{
    switch (command) {
    case Disable: m_driver->disable(); break;
    case Enable: m_driver->enable(); break;
    case Stack: m_driver->billStack(); break;
    case Return: m_driver->billReturn(); break;
    case Reset: m_driver->reset(); break;
    default: break;
    }
}

void Billnet::ownReset()
{
    m_driver->reset();
    m_reenableDue = true;
}

// One step: bill types, at most one command, a pause, one poll, then act() on the result. With the
// port closed it returns before touching the queue, so the commands wait for the port to come
// back.
void Billnet::pollStep()
{
    if (!m_driver->isOpen()) {
        // Said once: the kiosk tries the port again, and a line at every
        // poll would fill its log.
        if (!m_portGone) {
            m_portGone = true;
            m_reportDue = true;
            status = 255;
            errorClass = 1;
            emit billError2(QStringLiteral("255"), QStringLiteral("Port not open"), 1);
        }
        return;
    }
    m_portGone = false;
    refreshBillTypes();
    int command = 0;
    {
        QMutexLocker lock(&commandMutex);
        if (!m_queue.isEmpty())
            command = m_queue.takeFirst();
    }
    // The exchange runs without the mutex: kiosk calls only append.
    carryOut(command);
    m_timing.sleep(kPauseMs);

    quint8 lastStatus = 0, lastData = 0;
    // The earlier answer is fetched before the new poll, since act() needs both states to tell a
    // new event from a repeated one.
    m_driver->lastResponse(lastStatus, lastData, answer);
    const int previous = m_driver->getStatus(lastStatus);
    m_driver->pool(status, statusData);
    m_silent = m_driver->linkDown();
    if (m_silent)
        m_reportDue = true;
    stateCode = m_driver->getStatus(status);
    // Cleared at each poll, so a report can't carry the nominal or the description of an earlier
    // state.
    nominal = 0;
    description.clear();
    act(previous);
}

// Acts on the state just polled; previous is the state before it. A case that breaks goes on to
// the report at the end, one that returns skips it.
void Billnet::act(int previous)
{
    const int box = AcceptorFrame::stackCassetteId(this);
    const int state = stateCode;
    switch (state) {
    case VStateCommon::PowerUpWithBillInValidator:
    case VStateCommon::PowerUpWithBillInStacker:
    case VStateCommon::PowerUp:
        errorClass = 0;
        ownReset();
        break;
    case VStateCommon::StackerFull:
        // errorClass is the latch here: the reset goes out on the first such answer and is not
        // repeated until a state that sets another class has come between.
        if (errorClass != 4) {
            ownReset();
            errorClass = 4;
        }
        break;
    case VStateCommon::StackerOpen:
        errorClass = 3;
        if (box >= 0)
            emit cassetteOpened(box, true);
        break;
    case VStateCommon::ValidatorJammed:
    case VStateCommon::DeviceFailure:
        errorClass = 5;
        break;
    case VStateCommon::Cheated:
        errorClass = 6;
        break;
    case VStateCommon::Failure:
        errorClass = 7;
        description = m_driver->getFailureDescription(statusData);
        break;
    case VStateCommon::Rejecting: {
        errorClass = 2;
        const VRejectionError::TypeError type = m_driver->getRejectionError(statusData);
        description = VRejectionError::errorDescription(type);
        // A rejection lasts over several polls; billReject goes out for the first one only.
        if (previous == VStateCommon::Rejecting)
            return;
        emit billReject(type);
        break;
    }
    case VStateCommon::Idling:
    case VStateCommon::Disabled:
        if (previous == VStateCommon::StackerOpen && box >= 0)
            emit cassetteOpened(box, false);
        errorClass = 0;
        // Waits for Disabled after a reset of the plug-in's own. The flag is used up even when the
        // kiosk's last command was not an enable, and the mutex is released before the driver is
        // called.
        if (state == VStateCommon::Disabled && m_reenableDue) {
            m_reenableDue = false;
            bool enable;
            {
                QMutexLocker lock(&commandMutex);
                enable = m_lastKioskCommand == Enable;
            }
            if (enable)
                m_driver->enable();
        }
        break;
    case VStateCommon::Accepting:
    case VStateCommon::Stacking:
    case VStateCommon::Returning: // a bill on its way back is no fault
        errorClass = 0;
        break;
    case VStateCommon::Escrow:
        errorClass = 0;
        nominal = m_driver->getBanknoteByCode(statusData).nominal();
        // Signalled once per bill. Nothing is sent to the unit here: the kiosk's answer arrives
        // through the queue as billStack() or billReturn().
        if (previous != VStateCommon::Escrow) {
            emit toLog(QStringLiteral("ESCROW nominalCode is %1 Nominal is %2").arg(statusData).arg(AcceptorFrame::number(nominal)));
            emit billEscrow(nominal);
        }
        break;
    case VStateCommon::Stacked: {
        errorClass = 0;
        nominal = m_driver->getBanknoteByCode(statusData).nominal();
        // The credit hangs on the change into Stacked. The polls below then follow the unit out of
        // that state, so that one bill is not counted twice.
        if (previous != VStateCommon::Stacked) {
            emit toLog(QStringLiteral("STACKED nominalCode is %1 Nominal is %2").arg(statusData).arg(AcceptorFrame::number(nominal)));
            countStacked(statusData);
        }
        // A unit gone silent would hold the thread for 200 time-outs: stop
        // once the link is down.
        for (int i = 0; i < kStackedPolls && stateCode == VStateCommon::Stacked && !m_driver->linkDown(); ++i) {
            m_driver->pool(status, statusData);
            stateCode = m_driver->getStatus(status);
        }
        // Still Stacked after 200 polls or a lost link: the unit is reset, given a pause and
        // enabled again.
        if (stateCode == VStateCommon::Stacked) {
            m_driver->reset();
            m_timing.sleep(kStuckStackedPauseMs);
            m_driver->enable();
        } else {
            // What the unit reached after the event is acted on as well (a
            // rejection, the next bill's escrow...).
            act(VStateCommon::Stacked);
            // The nested call has handled and reported the new state. That state is not Stacked,
            // so the nesting goes no deeper.
            return;
        }
        break;
    }
    case VStateCommon::Initialize:
        errorClass = 0;
        // initComplete goes out once per initialization, however many polls see it.
        if (previous == VStateCommon::Initialize)
            return;
        if (box >= 0)
            emit cassetteOpened(box, false);
        emit initComplete();
        break;
    case VStateCommon::Returned:
        errorClass = 0;
        nominal = m_driver->getBanknoteByCode(statusData).nominal();
        if (previous != VStateCommon::Returned)
            emit toLog(QStringLiteral("RETURNED nominalCode is %1 Nominal is %2").arg(statusData).arg(AcceptorFrame::number(nominal)));
        break;
    case VStateCommon::UnknownStatus:
        errorClass = 255;
        break;
    default: {
        if (previous == VStateCommon::StackerOpen && box >= 0)
            emit cassetteOpened(box, false);
        emit toLog(QStringLiteral("Unknown state 0x%1").arg(status, 2, 16, QLatin1Char('0')));
        // Three status bytes have a counter each; other unknown ones are only logged. The counts
        // add up even when other answers come between, and a reset clears all three.
        int* counter = status == 0x18 ? &m_unknown18 : status == 0x05 ? &m_unknown05 : status == 0xA7 ? &m_unknownA7 : nullptr;
        if (counter && ++*counter > kUnknownLimit) {
            emit toLog(QStringLiteral("Send reset"));
            ownReset();
            m_unknown18 = m_unknown05 = m_unknownA7 = 0;
        }
        return;
    }
    }
    // An unchanged state is reported only when a report is still due after a closed port or a
    // silent unit, and then not before the link is up again.
    if (stateCode != previous || (m_reportDue && !m_driver->linkDown())) {
        m_reportDue = false;
        reportState(stateCode);
    }
}

void Billnet::countStacked(quint8 code)
{
    const Banknote bill = m_driver->getBanknoteByCode(code);
    int box = -1;
    BanknoteCountList list;
    // The bill's own currency goes first; the kiosk's is used when the table gives 0. Without a
    // successful credit no stacked signal goes out.
    if (AcceptorFrame::credit(this, Banknote::Note, bill.nominal(), bill.currencyId() ? bill.currencyId() : currencyId, &box, &list))
        emit stacked(box, list);
}

void Billnet::reportState(int state)
{
    QString text = QStringLiteral("State is '%1'").arg(VStateCommon::stateDescription(state).toUpper());
    if (!description.isEmpty())
        text += QStringLiteral(", description is '") + description + QLatin1Char('\'');
    if (state == VStateCommon::Escrow || state == VStateCommon::Stacked || state == VStateCommon::Returned)
        text += QStringLiteral(", nominal is ") + QString::number(nominal, 'g', 6);
    // The status goes out as two hex digits, so 5 becomes "0x05".
    emit billError2(QStringLiteral("0x%1").arg(status, 2, 16, QLatin1Char('0')), text, VStateCommon::isFatal(state) ? 1 : 0);
}
