#include "billnetrecycler.h"
#include "recyclecassette.h"

#include <devices/comportcontroller.h>
#include <devices/stackcassette.h>
#include <devices/vrejectionerror.h>
#include <devices/vstatecommon.h>
#include <utils/dispensecalculator.h>

#include <QCoreApplication>
#include <QMutexLocker>

namespace {
const int kPollPauseMs = 200;
const int kMaxPackNotes = 20;
// Answered polls a handed-out pack may go without the unit paying it.
const int kStartPolls = 5;
const int kNoCassetteError = 7;
const int kRejectorOverflowError = 4;
const wwserialEnum::PortSetting kPortSetting{9600, 8, wwserialEnum::PAR_NONE, 1, 0};

bool isPowerUp(int state)
{
    return state == VStateCommon::PowerUp || state == VStateCommon::PowerUpWithBillInValidator
           || state == VStateCommon::PowerUpWithBillInStacker || state == VStateCommon::Initialize;
}
} // namespace

BillnetRecycler::BillnetRecycler() : BillnetRecycler(new BillnetBillToBill) {}

BillnetRecycler::BillnetRecycler(BillnetBillToBill* driver)
    : m_driver(driver)
{
    connect(m_driver.get(), &BillnetDriver::toDebug, this, &BillnetRecycler::toLogDebug, Qt::DirectConnection);
    connect(m_driver.get(), &BillnetDriver::toLog, this, &BillnetRecycler::toLog, Qt::DirectConnection);
    cassetteList.clear();
    auto* com = new ComPortController(kPortSetting);
    setPort(com);
    m_driver->setPort(com->serialLine());
    connect(com, &AbstractPortController::logMessage, this, &BillnetRecycler::toLogDebug, Qt::DirectConnection);
}

BillnetRecycler::~BillnetRecycler()
{
    if (isRunning()) {
        stopRequested = true;
        wait();
    }
    stopDevice();
    qDeleteAll(m_retired);
    AcceptorFrame::deleteCassettes(cassetteList);
}

void BillnetRecycler::run()
{
    LoopOfCommands();
}

// --- identification --------------------------------------------------------

void BillnetRecycler::readIdentification()
{
    QMutexLocker lock(&m_identLock);
    if (!deviceName.isEmpty())
        return;
    m_driver->getIdentification(deviceName, partNumber, serialNumber, assetNumber);
}

QString BillnetRecycler::model()
{
    readIdentification();
    QMutexLocker lock(&m_identLock);
    return deviceName;
}

QString BillnetRecycler::romVersion()
{
    readIdentification();
    QMutexLocker lock(&m_identLock);
    return QStringLiteral("partNumber %1 serialNumber %2 assetNumber %3").arg(partNumber, serialNumber, assetNumber);
}

bool BillnetRecycler::IsItYou()
{
    m_timing.load(this);
    m_driver->setTimeScale(m_timing.scale());
    const bool mine = m_driver->IsItYou();
    if (mine)
        emit toLog(romVersion());
    return mine;
}

// --- life -------------------------------------------------------------------

void BillnetRecycler::initDevice()
{
    m_timing.load(this);
    m_driver->setTimeScale(m_timing.scale());
    {
        QMutexLocker lock(&m_lock);
        m_retired += cassetteList;
        cassetteList.clear();
        cassetteList.append(new StackCassette);
        m_modelsSet = false;
    }
    billReset();
    initDispenser();
    if (!isRunning()) {
        // A stop asked for while the thread starts up holds.
        stopRequested = false;
        start(QThread::InheritPriority);
    }
}

void BillnetRecycler::cleanupDevice()
{
    if (!isRunning())
        return;
    billTerminateLoop();
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    quit();
}

void BillnetRecycler::LoopOfCommands()
{
    m_timing.load(this);
    m_driver->setTimeScale(m_timing.scale());
    m_timing.sleep(kPollPauseMs);
    m_driver->disable();
    forever {
        m_timing.sleep(kPollPauseMs);
        if (stopRequested)
            break;
        pollDevice();
        QCoreApplication::processEvents();
    }
}

// --- validator side ---------------------------------------------------------

QList<Banknote> BillnetRecycler::getBanknoteTable() const
{
    return m_driver->getBanknoteTable().values();
}

void BillnetRecycler::billDisable()
{
    if (m_driver->isOpen())
        m_driver->disable();
}

void BillnetRecycler::billEnable()
{
    if (m_driver->isOpen())
        m_driver->enable();
}

void BillnetRecycler::billReset()
{
    if (m_driver->isOpen())
        m_driver->reset();
}

void BillnetRecycler::billTerminateLoop()
{
    stopRequested = true;
}

void BillnetRecycler::billStack()
{
    if (m_driver->isOpen())
        m_driver->billStack();
}

void BillnetRecycler::billReturn()
{
    if (m_driver->isOpen())
        m_driver->billReturn();
}

void BillnetRecycler::enableNominal(QList<double> nominals)
{
    {
        QMutexLocker lock(&commandMutex);
        enabledNominals = nominals;
    }
    BillnetBillValidator::BillTable table = m_driver->getBanknoteTable();
    for (auto it = table.begin(); it != table.end();) {
        bool listed = false;
        for (double n : nominals)
            listed = listed || DispenseRequest::cents(n) == DispenseRequest::cents(it.value().nominal());
        it = listed ? std::next(it) : table.erase(it);
    }
    m_driver->setEnableBillTypes(table, false);
}

// --- dispenser state --------------------------------------------------------

int BillnetRecycler::getState()
{
    QMutexLocker lock(&m_stateLock);
    return dispenserState;
}

int BillnetRecycler::getNoteState()
{
    QMutexLocker lock(&m_stateLock);
    return noteState;
}

int BillnetRecycler::getError()
{
    QMutexLocker lock(&m_stateLock);
    return error;
}

QString BillnetRecycler::getErrorDescription()
{
    QMutexLocker lock(&m_stateLock);
    return AbstractDispenserDevice::getErrorDescription();
}

bool BillnetRecycler::isReady()
{
    QMutexLocker lock(&m_stateLock);
    return dispenserState == 0 && error == 0;
}

bool BillnetRecycler::initDispenser()
{
    {
        QMutexLocker lock(&m_stateLock);
        dispenserState = 0;
        error = 0;
        errorText.clear();
    }
    emit stateChanged();
    return true;
}

void BillnetRecycler::setDispenserError(int code)
{
    {
        QMutexLocker lock(&m_stateLock);
        if (error == code)
            return;
        error = code;
    }
    emit stateChanged();
}

bool BillnetRecycler::purge()
{
    emit toLog(QStringLiteral("Recycler purge not implemented"));
    return false;
}

bool BillnetRecycler::testDispense(int, int&)
{
    emit toLog(QStringLiteral("Recycler testDispense not implemented"));
    return false;
}

// --- poll -------------------------------------------------------------------

void BillnetRecycler::pollDevice()
{
    quint8 state = 0, data = 0, extra = 0;
    const bool answered = m_driver->pool(state, data, extra);
    processState(answered);
}

void BillnetRecycler::processState(bool answered)
{
    QMutexLocker lock(&m_lock);
    const int prev = m_driver->getStatus(status);
    if (!answered) {
        // No reply: the state stands as it was; only a lost unit matters now.
        watchOrder(prev, prev, false);
        return;
    }
    QByteArray bytes;
    m_driver->lastResponse(status, statusData, bytes);
    answer = bytes;
    const int cur = m_driver->getStatus(status);
    {
        QMutexLocker stateLock(&m_stateLock);
        dispenserState = 0;
        noteState = 0;
    }
    QString description;
    const bool known = cur != 0 && actOn(cur, prev, description);
    watchOrder(cur, prev, answered);
    if (!known) {
        emit toLog(QStringLiteral("Unknown state 0x%1").arg(status, 2, 16, QLatin1Char('0')));
        return;
    }
    // The error lasts as long as its cause: an overflowing rejector, or no
    // recycling cassette once the unit has told its cassettes.
    setDispenserError(cur == VStateCommon::StackerFull ? kRejectorOverflowError
                      : (m_modelsSet && !hasRecycleModel()) ? kNoCassetteError : 0);
    if (cur == prev)
        return;
    const bool fatal = VStateCommon::isFatal(cur);
    if (fatal && (prev == VStateCommon::Dispensing || (m_request.running && m_request.packStarted && m_request.packPending)))
        bookMovement(false);
    else if (fatal && m_request.running)
        finishOrder(QStringLiteral("the unit reports ") + VStateCommon::stateName(cur));
    emit toLog(QStringLiteral("State changed from '%1' to '%2'")
                   .arg(VStateCommon::stateDescription(prev).toUpper(), VStateCommon::stateDescription(cur).toUpper()));
    QString report = QStringLiteral("State is '%1'").arg(VStateCommon::stateDescription(cur).toUpper());
    if (!description.isEmpty())
        report += QStringLiteral(", description is '") + description + QLatin1Char('\'');
    if (cur == VStateCommon::Escrow || cur == VStateCommon::Stacked || cur == VStateCommon::Returned)
        report += QStringLiteral(", nominal is ") + QString::number(nominal, 'g', 6);
    emit billError2(VStateCommon::stateName(cur), report, fatal ? 1 : 0);
}

QString BillnetRecycler::number(double value)
{
    return QString::number(value);
}

bool BillnetRecycler::actOn(int cur, int prev, QString& description)
{
    ICassette* drop = dropCassette();
    const int dropId = drop ? drop->id() : -1;
    switch (cur) {
    case VStateCommon::StackerFull:
        errorClass = 4;
        break;
    case VStateCommon::StackerOpen:
        errorClass = 3;
        emit cassetteOpened(dropId, true);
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
    case VStateCommon::InvalidCommand:
        errorClass = 0;
        break;
    case VStateCommon::Rejecting: {
        errorClass = 2;
        const VRejectionError::TypeError reason = m_driver->getRejectionError(statusData);
        description = VRejectionError::errorDescription(reason);
        if (prev != VStateCommon::Rejecting)
            emit billReject(reason);
        break;
    }
    case VStateCommon::Idling:
    case VStateCommon::Accepting:
    case VStateCommon::Stacking:
    case VStateCommon::Returning:
    case VStateCommon::DeviceBusy:
    case VStateCommon::Initialize:
        errorClass = 0;
        break;
    case VStateCommon::Escrow:
        errorClass = 0;
        nominal = m_driver->getBanknoteByCode(statusData).nominal();
        if (prev != VStateCommon::Escrow) {
            emit toLog(QStringLiteral("ESCROW nominalCode is %1 Nominal is %2").arg(statusData).arg(number(nominal)));
            emit billEscrow(nominal);
        }
        break;
    case VStateCommon::Stacked:
        errorClass = 0;
        nominal = m_driver->getBanknoteByCode(statusData).nominal();
        if (prev != VStateCommon::Stacked) {
            emit toLog(QStringLiteral("STACKED nominalCode is %1 Nominal is %2").arg(statusData).arg(number(nominal)));
            bookMovement(true);
            // The byte after the bill type tells where it went; 0 is the drop cassette.
            if (answer.size() > 1 && answer.at(1) == 0 && drop) {
                const BanknoteCountList bill(m_driver->getBanknoteByCode(statusData), 1);
                drop->stack(bill);
                emit stacked(drop->id(), bill);
            }
        }
        break;
    case VStateCommon::Disabled:
        errorClass = 0;
        if (prev == VStateCommon::UnknownStatus || prev == VStateCommon::Initialize) {
            m_driver->loadBillTable(getCurrency());
            updateRecycleCassettes();
            m_timing.sleep(kPollPauseMs);
            if (!initReported) {
                emit initComplete();
                // The kiosk gives the cassettes their ids at initComplete.
                emit cassetteOpened(drop ? drop->id() : -1, false);
                initReported = true;
            }
        } else if (prev == VStateCommon::StackerOpen) {
            emit cassetteOpened(dropId, false);
        }
        break;
    case VStateCommon::PowerUp:
        errorClass = 0;
        m_driver->reset();
        break;
    case VStateCommon::SettingCassetteType:
    case VStateCommon::CassetteTypeSet:
        break;
    case VStateCommon::Returned:
        errorClass = 0;
        nominal = m_driver->getBanknoteByCode(statusData).nominal();
        if (prev != VStateCommon::Returned)
            emit toLog(QStringLiteral("RETURNED nominalCode is %1 Nominal is %2").arg(statusData).arg(number(nominal)));
        break;
    case VStateCommon::Dispensing:
        errorClass = 0;
        description = statusData == 0
                          ? QStringLiteral("B2B moves the bill(s) from recycling cassette to dispenser.")
                          : QStringLiteral("B2B remains in this state until customer take the bill(s) from dispenser.");
        break;
    case VStateCommon::Dispensed:
        errorClass = 0;
        // Once per entry: the event is shown until the unit has seen it read.
        if (prev != VStateCommon::Dispensed)
            bookMovement(false);
        break;
    case VStateCommon::Unloading:
        errorClass = 0;
        description = statusData == 0
                          ? QStringLiteral("B2B is moving the bill(s) from recycling cassette to drop cassette")
                          : QStringLiteral("B2B is moving the bill(s) from recycling cassette to drop cassette. "
                                           "Number of bills requested is more than the number of bills in the cassette");
        break;
    case VStateCommon::Unloaded:
    case VStateCommon::RecyclingUnloaded:
        errorClass = 0;
        if (prev != cur)
            bookMovement(true);
        break;
    case VStateCommon::InvalidBillNumber:
        errorClass = 0;
        description = QStringLiteral("Required number of bills is incorrect");
        break;
    case VStateCommon::UnknownStatus:
        errorClass = 255;
        break;
    default:
        return false;
    }
    return true;
}

// Keeps an order from staying open: a pack the unit never starts, a unit
// that powers up or goes away mid pack, and bookings the unit's counts could
// not be read for.
void BillnetRecycler::watchOrder(int cur, int prev, bool answered)
{
    Q_UNUSED(prev);
    if (m_dueDispensed)
        bookMovement(false);
    if (m_dueStacked)
        bookMovement(true);
    DispenseRequest& r = m_request;
    if (r.running && (!m_driver->isOpen() || m_driver->linkDown())) {
        finishOrder(QStringLiteral("the unit does not answer"));
    } else if (r.running && r.packPending && answered) {
        if (cur == VStateCommon::Dispensing || cur == VStateCommon::Dispensed) {
            r.packStarted = true;
        } else if (r.packStarted && isPowerUp(cur)) {
            r.interrupted = true;
            emit toLog(QStringLiteral("Pack interrupted: ") + r.pack.toText());
            bookMovement(false);
        } else if (!r.packStarted && ++r.pollsWaiting > kStartPolls) {
            finishOrder(QStringLiteral("the unit did not start the pack ") + r.pack.toText());
        }
    }
    if (m_contentCheckDue && !r.running && answered
        && (cur == VStateCommon::Disabled || cur == VStateCommon::Idling)) {
        if (runContentCheck())
            m_contentCheckDue = false;
    }
}

// --- cassettes --------------------------------------------------------------

QList<ICassette*> BillnetRecycler::cassettes() const
{
    QMutexLocker lock(&m_lock);
    return cassetteList;
}

ICassette* BillnetRecycler::dropCassette() const
{
    QMutexLocker lock(&m_lock);
    return findCassette(ICassette::Stack, 0);
}

RecycleCassette* BillnetRecycler::recycleModel(int number) const
{
    QMutexLocker lock(&m_lock);
    return dynamic_cast<RecycleCassette*>(findCassette(ICassette::Recycle, number));
}

bool BillnetRecycler::hasRecycleModel() const
{
    QMutexLocker lock(&m_lock);
    for (ICassette* c : cassetteList)
        if (c->type() == ICassette::Recycle)
            return true;
    return false;
}

bool BillnetRecycler::updateCassetteStatus()
{
    QMutexLocker lock(&m_lock);
    if (!m_driver->isOpen())
        return false;
    QList<CassetteStatus> list;
    if (!m_driver->getRecyclingCassetteStatus(list))
        return false;
    cassetteStatus = list;
    return true;
}

void BillnetRecycler::updateRecycleCassettes()
{
    QMutexLocker lock(&m_lock);
    if (!m_driver->isOpen() || !updateCassetteStatus())
        return;
    for (int i = 1; i <= cassetteStatus.size(); ++i) {
        const CassetteStatus& entry = cassetteStatus.at(i - 1);
        bool numbered = false;
        for (ICassette* c : cassetteList)
            numbered = numbered || c->number() == i;
        if (!entry.isPresent() || numbered)
            continue;
        auto* cassette = new RecycleCassette;
        cassette->setNumber(i);
        cassette->setBanknote(entry.banknote().banknote());
        cassetteList.append(cassette);
    }
    m_modelsSet = true;
    if (!hasRecycleModel())
        setDispenserError(kNoCassetteError);
}

bool BillnetRecycler::readCassetteContent(int position, BanknoteCountList& list)
{
    list.clear();
    QList<char> codes;
    if (!m_driver->isOpen() || !m_driver->getRecyclingCassetteContent(char(position), codes))
        return false;
    for (char code : codes) {
        const Banknote bill = m_driver->getBanknoteByCode(quint8(code));
        if (bill.nominal() > 0)
            list.addBanknotes(bill, 1);
    }
    return true;
}

bool BillnetRecycler::deviceContent(int position, const CassetteStatus& entry, BanknoteCountList& content)
{
    content.clear();
    if (entry.isEscrowMode())
        return readCassetteContent(position, content);
    content.addBanknotes(entry.banknote());
    content.removeNullCount();
    return true;
}

BanknoteCountList BillnetRecycler::difference(const BanknoteCountList& a, const BanknoteCountList& b)
{
    BanknoteCountList out;
    for (const BanknoteCount& n : a)
        out.addBanknotes(n);
    for (const BanknoteCount& n : b)
        out.removeBanknotes(n);
    out.removeNullCount();
    return out;
}

void BillnetRecycler::checkCassettesContent()
{
    QMutexLocker lock(&m_lock);
    // An order in work owns the counts: its bookings put them right.
    if (m_request.running) {
        m_contentCheckDue = true;
        return;
    }
    if (!runContentCheck())
        m_contentCheckDue = true;
}

bool BillnetRecycler::readRecycleContents(QList<QPair<RecycleCassette*, BanknoteCountList>>& contents)
{
    QMutexLocker lock(&m_lock);
    contents.clear();
    if (!updateCassetteStatus())
        return false;
    for (int i = 1; i <= cassetteStatus.size(); ++i) {
        const CassetteStatus entry = cassetteStatus.at(i - 1);
        RecycleCassette* model = recycleModel(i);
        if (!entry.isPresent() || !entry.isAssigned() || !model)
            continue;
        if (!entry.isEscrowMode())
            model->setBanknote(entry.banknote().banknote());
        BanknoteCountList device;
        if (!deviceContent(i, entry, device))
            return false;
        contents.append(qMakePair(model, device));
    }
    return true;
}

bool BillnetRecycler::runContentCheck()
{
    QMutexLocker lock(&m_lock);
    QList<QPair<RecycleCassette*, BanknoteCountList>> contents;
    if (!readRecycleContents(contents))
        return false;
    QString report;
    for (const auto& content : contents) {
        RecycleCassette* model = content.first;
        const int i = model->number();
        const BanknoteCountList diff = difference(content.second, model->banknotes());
        if (diff.isEmpty())
            continue;
        emit correctCassetteContent(model->id(), diff, -1);
        for (const BanknoteCount& n : diff) {
            if (n.count() > 0) {
                model->stack(n);
                report += n.toText() + QStringLiteral(" to cassette ") + QString::number(i) + QLatin1Char('\n');
            } else {
                const BanknoteCount out(n.banknote(), -n.count());
                model->dispense(out);
                report += out.toText() + QStringLiteral(" from cassette ") + QString::number(i) + QLatin1Char('\n');
            }
        }
    }
    if (!report.isEmpty())
        emit toLog(QStringLiteral("Correct cassettes content:\n") + report);
    m_request.resetRequest();
    return true;
}

void BillnetRecycler::setCassetteBanknote(int position, const BanknoteCount& note)
{
    QMutexLocker lock(&m_lock);
    if (position < 1 || position > cassetteStatus.size())
        return;
    CassetteStatus entry = cassetteStatus.at(position - 1);
    const int code = m_driver->getBanknoteCode(note.banknote());
    if (code < 0 || (entry.isAssigned() && entry.banknote().banknote() == note.banknote()))
        return;
    entry.setTypeBill(char(code));
    entry.setBanknoteCount(BanknoteCount(note.banknote(), 0));
    m_driver->disable();
    m_driver->setRecyclingCassetteType(char(position), entry);
}

// --- movements --------------------------------------------------------------

void BillnetRecycler::bookMovement(bool stacking)
{
    bool& due = stacking ? m_dueStacked : m_dueDispensed;
    due = !processCassetteMovement(stacking);
}

bool BillnetRecycler::processCassetteMovement(bool stacking)
{
    QMutexLocker lock(&m_lock);
    DispenseRequest& r = m_request;
    // After an order that ended short, notes that left a cassette are the
    // content check's to book; a bill stacked meanwhile is still the
    // customer's and booked as such.
    const bool suspect = !r.running && !r.active && !r.isComplete();
    if (suspect && !stacking) {
        if (!runContentCheck())
            m_contentCheckDue = true;
        return true;
    }
    // Read everything first: a booking is all of it or nothing.
    QList<QPair<RecycleCassette*, BanknoteCountList>> moves;
    if (!readRecycleContents(moves))
        return false;
    for (auto& move : moves)
        move.second = difference(move.first->banknotes(), move.second);
    QString report;
    ICassette* drop = dropCassette();
    for (const auto& move : moves) {
        RecycleCassette* model = move.first;
        const QString position = QString::number(model->number());
        for (const BanknoteCount& n : move.second) {
            if (n.count() > 0 && suspect) {
                m_contentCheckDue = true;
            } else if (n.count() > 0) {
                const BanknoteCountList notes(n);
                if (!stacking) {
                    r.addDispensed(notes);
                    emit dispensed(model->id(), notes);
                    model->dispense(notes);
                } else if (drop) {
                    emit transfered(model->id(), drop->id(), notes);
                    emit unloadComplete(notes.summBanknotes());
                    model->dispense(notes);
                    drop->stack(notes);
                }
                report += n.toText() + QStringLiteral(" from cassette ") + position + QLatin1Char('\n');
            } else if (n.count() < 0) {
                const BanknoteCountList notes(BanknoteCount(n.banknote(), -n.count()));
                model->stack(notes);
                emit stacked(model->id(), notes);
                report += notes.first().toText() + QStringLiteral(" to cassette ") + position + QLatin1Char('\n');
            }
        }
    }
    if (!stacking && r.running) {
        r.packPending = false;
        dispenseNextPack();
    }
    if (!report.isEmpty())
        emit toLog(QStringLiteral("Cassettes changed\n") + report + (stacking ? QStringLiteral("stacked") : QStringLiteral("dispensed")));
    return true;
}

// --- orders -----------------------------------------------------------------

BanknoteCountList BillnetRecycler::planBySum() const
{
    QMutexLocker lock(&m_lock);
    BanknoteCountList stock;
    for (ICassette* c : cassetteList) {
        if (c->type() != ICassette::Recycle && c->type() != ICassette::Dispense)
            continue;
        BanknoteCountList content = c->banknotes();
        content.removeNullCount();
        if (!content.isEmpty() && content.first().count() > 0)
            stock.addBanknotes(content.first());
    }
    QList<double> nominals;
    QList<int> counts;
    for (const BanknoteCount& n : stock) {
        nominals << n.banknote().nominal();
        counts << n.count();
    }
    const qint64 rest = m_request.requestedSum - m_request.dispensedSum;
    if (rest <= 0 || stock.isEmpty())
        return BanknoteCountList();
    DispenseCalculator calculator;
    const QList<int> take = calculator.calc(DispenseRequest::amount(rest), nominals, counts);
    if (take.isEmpty())
        return BanknoteCountList();
    BanknoteCountList plan;
    for (int i = 0; i < stock.size() && i < take.size(); ++i)
        plan.append(BanknoteCount(stock.at(i).banknote(), take.at(i)));
    plan.removeNullCount();
    // Never more than asked: the calculator's answer is checked in minor units.
    if (DispenseRequest::centsOf(plan) > rest)
        return BanknoteCountList();
    return plan;
}

BanknoteCountList BillnetRecycler::planByCount() const
{
    QMutexLocker lock(&m_lock);
    RecycleCassette* model = recycleModel(m_request.cassetteNumber);
    const int rest = m_request.requestedCount - m_request.dispensedCount;
    if (!model || rest <= 0)
        return BanknoteCountList();
    const Banknote bill = model->banknote();
    const int held = model->banknotes().countOf(bill);
    if (held <= 0)
        return BanknoteCountList();
    return BanknoteCountList(bill, qMin(rest, held));
}

BanknoteCountList BillnetRecycler::nextPack(int limit)
{
    DispenseRequest& r = m_request;
    r.pack.clear();
    if (!r.active)
        return r.pack;
    limit = qMin(limit, kMaxPackNotes);
    BanknoteCountList rest = r.bySum ? planBySum() : planByCount();
    int n = 0;
    while (!rest.isEmpty() && n < limit) {
        const BanknoteCount first = rest.first();
        if (first.count() < 1) {
            rest.removeFirst();
            continue;
        }
        const int count = qMin(first.count(), limit - n);
        n += count;
        r.pack.addBanknotes(first.banknote(), count);
        rest.removeBanknotes(first.banknote(), count);
        rest.removeNullCount();
    }
    return r.pack;
}

void BillnetRecycler::dispenseNextPack()
{
    QMutexLocker lock(&m_lock);
    DispenseRequest& r = m_request;
    if (!r.running)
        return;
    if (r.isFinished() || r.abortRequested || r.interrupted || VStateCommon::isFatal(m_driver->getStatus(status))) {
        finishOrder();
        return;
    }
    const BanknoteCountList pack = nextPack(getPackForDispenseSize());
    if (pack.isEmpty()) {
        finishOrder(QStringLiteral("the cassettes hold nothing more to pay"));
        return;
    }
    if (!m_driver->isOpen()) {
        finishOrder(QStringLiteral("the port is closed"));
        return;
    }
    const BillnetBillToBill::Outcome outcome = m_driver->dispense(pack);
    if (outcome == BillnetBillToBill::Refused) {
        finishOrder(QStringLiteral("the unit refused the pack ") + pack.toText());
        return;
    }
    r.packPending = true;
    r.packStarted = false;
    r.pollsWaiting = 0;
    emit toLog((outcome == BillnetBillToBill::Accepted ? QStringLiteral("Dispense pack ")
                                                       : QStringLiteral("Dispense pack unanswered "))
               + pack.toText());
}

void BillnetRecycler::finishOrder(const QString& why)
{
    QMutexLocker lock(&m_lock);
    DispenseRequest& r = m_request;
    if (!r.running)
        return;
    if (!why.isEmpty())
        emit toLog(QStringLiteral("Dispense ended: ") + why);
    r.running = false;
    r.active = false;
    r.packPending = false;
    // What the unit did that was not booked is found by the content check.
    if (!r.isComplete())
        m_contentCheckDue = true;
    emit dispenseComplete(DispenseRequest::amount(r.dispensedSum));
}

bool BillnetRecycler::dispense(int, double sum, double& available, bool checkOnly)
{
    QMutexLocker lock(&m_lock);
    if (m_request.running) {
        emit toLog(QStringLiteral("Recycler is paying out an order: dispense refused"));
        available = 0;
        return false;
    }
    m_request.resetRequest();
    m_request.bySum = true;
    m_request.requestedSum = DispenseRequest::cents(sum);
    const qint64 plan = DispenseRequest::centsOf(planBySum());
    available = DispenseRequest::amount(plan);
    if (!checkOnly) {
        m_driver->disable();
        m_request.running = true;
        dispenseNextPack();
    }
    return plan == DispenseRequest::cents(sum);
}

bool BillnetRecycler::dispense(int cassette, int count, int& available, int& other, bool checkOnly)
{
    QMutexLocker lock(&m_lock);
    other = 0;
    available = 0;
    if (m_request.running) {
        emit toLog(QStringLiteral("Recycler is paying out an order: dispense refused"));
        return false;
    }
    m_request.resetRequest();
    m_request.bySum = false;
    m_request.requestedCount = count;
    m_request.cassetteNumber = cassette;
    available = planByCount().countBanknotes();
    if (!checkOnly) {
        m_driver->disable();
        m_request.running = true;
        dispenseNextPack();
    }
    return count == available;
}

void BillnetRecycler::abortDispense()
{
    emit toLog(QStringLiteral("Recycler abortDispense"));
    QMutexLocker lock(&m_lock);
    DispenseRequest& r = m_request;
    r.active = false;
    if (!r.running)
        return;
    r.abortRequested = true;
    // The pack the unit has is booked when it ends; with none, the order ends now.
    if (!r.packPending)
        finishOrder();
}

void BillnetRecycler::unload(int cassette, int count)
{
    if (m_driver->isOpen())
        m_driver->unload(char(cassette), char(count));
}
