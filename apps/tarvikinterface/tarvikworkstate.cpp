// The work-state machine of the core.

#include "tarvik.h"

#include "defaultpaymentregister.h"
#include "devices.h"
#include <dbinterfaces/abstractdbpay.h>
#include "tarvikconstants.h"

#include <common/settings.h>
#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbutil.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractcoinacceptor.h>
#include <devices/abstractdispenserdevice.h>
#include <devices/prndevice.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtselect.h>
#include <paymentbase/ipaymentregister.h>

using namespace TarvikConst;

namespace {

const int PaperOut = PrnDevice::PaperOut;
const char* const StoreRefusesWrites = "PAYMENT_STORE_REFUSES_WRITES";

} // namespace

bool Tarvik::checkWorkState()
{
    log(QStringLiteral("Global check work state..."));
    log(QStringLiteral("Current state is ") + stateName(workState).section(QLatin1Char('_'), -1));

    if (workState == StateAdmin) {
        log(QStringLiteral("Admin/encashment mode is active. Work forced!"));
        formTimer.stop();
        releasePaymentProcess();
        return false;
    }
    if (workState == StateWaitReboot) {
        log(QStringLiteral("Waiting for reboot. Work forced!"));
        addEvent(EventWaitReboot, QStringLiteral("Interface suspended and wait for reboot"));
        setNoWorkMessage(tr("The terminal will restart now"), false);
        setNoWorkState(QString());
        showNoWorkForm();
        ensureWaitRebootMarker();
        return false;
    }

    bool acceptorOk = true;
    if (!devices->validatorIsPlug) {
        acceptorOk = !billValidatorFault;
        VRejectionError::TypeError reason;
        if (acceptorOk && rejectCounter.limitReachedReason(reason))
            acceptorOk = false;
    } else if (!devices->coinAcceptorIsPlug) {
        acceptorOk = !billValidatorFault;
    } else {
        acceptorOk = noBillValidator;
        if (noBillValidator)
            setHws(QStringLiteral("billvalidator"), QStringLiteral("OK"), true, QStringLiteral("No bill validator mode"));
        else
            setHws(QStringLiteral("billvalidator"), QStringLiteral("MONEY_ACCEPTOR_NOT_FOUND"), false,
                   QStringLiteral("Money acceptor not found"));
    }
    storeWritable = storeTakesWrites();
    // One test for the state and for its recorded cause.
    const bool fiscalFault = !printerReady && devices->printer && devices->printer->isKKM()
        && Settings::instance()->getValue<Setting::kkm>(Setting::kkm::fiscalMode).toInt() != 0;

    int newState;
    if (!notSuspended) {
        newState = StateSuspended;
        log(QStringLiteral("Now state suspended. Suspenders: ") + suspenders.join(QStringLiteral(", ")));
        splashLog(tr("Suspended by another service"));
    } else if (!acceptorOk) {
        newState = StateNoWork;
        log(QStringLiteral("Now state no work. Bill validator error"));
        splashLog(tr("Bill validator error"));
    } else if (!databaseReady) {
        newState = StateNoWork;
        log(QStringLiteral("Now state no work. Database empty or error"));
        splashLog(tr("Database empty or error"));
    } else if (!storeWritable) {
        newState = StateNoWork;
        log(QStringLiteral("Now state no work. Payment store refuses writes"));
        splashLog(tr("Payment store refuses writes"));
    } else if (fiscalFault) {
        newState = StateNoWork;
        log(QStringLiteral("Now state no work. Fiscal printer error"));
        splashLog(tr("Fiscal printer error"));
    } else {
        newState = StatePayment;
        log(QStringLiteral("Now state payment."));
        splashLog(tr("Now state payment"));
    }

    if (newState == workState)
        return workState == StatePayment;

    log(QStringLiteral("Need change state!"));
    suspendTimer.stop();
    if (workState == StateSuspended) {
        const QString marker = dbMon->getWaitRebootCommandId();
        if (!marker.isEmpty())
            dbMon->changeCommandState(marker, CommandDone);
    }

    if (!notSuspended) {
        addEvent(EventInterfaceSuspended, QStringLiteral("Interface suspended"));
        setHws(QStringLiteral("interface"), QStringLiteral("Ok"), true, QStringLiteral("Suspended by another service"));
    } else if (!acceptorOk) {
        addEvent(EventSuspendByDevice, QStringLiteral("Interface suspend by bill validator error"));
        setHws(QStringLiteral("interface"), QStringLiteral("Ok"), true, QStringLiteral("Suspend by bill validator error"));
    } else if (!databaseReady) {
        addEvent(EventInterfaceSuspended, QStringLiteral("Interface suspend by database error"));
        setHws(QStringLiteral("interface"), QStringLiteral("INTERFACE_NO_ACTIVE_PROVIDER"), false,
               QStringLiteral("Database empty or error"));
    } else if (!storeWritable) {
        // On a full disk this row cannot be written either: the log and the
        // screen name the cause then.
        addEvent(EventInterfaceSuspended, QStringLiteral("Interface suspend by payment store refusing writes"));
        setHws(QStringLiteral("interface"), QLatin1String(StoreRefusesWrites), false,
               QStringLiteral("Payment store refuses writes"));
    } else if (fiscalFault) {
        addEvent(EventSuspendByDevice, QStringLiteral("Interface suspend by bill printer error"));
        setHws(QStringLiteral("interface"), QStringLiteral("Ok"), true, QStringLiteral("Suspend by bill printer error"));
    } else {
        setHws(QStringLiteral("interface"), QStringLiteral("Ok"), true, QStringLiteral("No error"));
    }

    if (newState == StatePayment) {
        log(QStringLiteral("Go to payment state!"));
        addEvent(EventMainFormActivated, QStringLiteral("Main form activated"));
        QList<Group> groups = dbPay ? dbPay->getGroupList() : QList<Group>();
        groups += extraProviderGroups(groups.size());
        providerGroups = groups;
        if (forms && forms->wgtSelect)
            forms->wgtSelect->setProviderGroups(groups);
        goToMainForm();
        workState = StatePayment;
        return true;
    }

    const double money = registerMoney();
    if (paymentProcess || money > 0) {
        log(QStringLiteral("Payment process is working. Ignore suspend state. Current balance %1")
                .arg(money, 0, 'g', QLocale::FloatingPointShortest));
        addEvent(EventIgnoreSuspend, QStringLiteral("Interface ignore suspend "));
        return true;
    }
    formTimer.stop();
    releasePaymentProcess();
    if (newState == StateSuspended) {
        ensureWaitRebootMarker();
        log(QStringLiteral("Go to suspend state!"));
        setNoWorkMessage(tr("The terminal will start in a few minutes"), false);
        suspendTimer.setSingleShot(true);
        suspendTimer.start(SuspendToNoWorkMs);
    } else {
        log(QStringLiteral("Go to no work state!"));
        setNoWorkMessage(tr("Service temporarily unavailable"), true);
    }
    QString stateText;
    if (!storeWritable) {
        stateText = QStringLiteral("interface:\t") + QLatin1String(StoreRefusesWrites) + QLatin1Char('\n');
        // No new customer's money while it could not be stored.
        if (devices->billValidator)
            devices->billValidator->billDisable();
        if (devices->coinAcceptor)
            devices->coinAcceptor->coinDisable();
    }
    if (dbHW) {
        for (const HWState& row : dbHW->getHwsStaus()) {
            // The store's refusal is the interface's state, whatever row a
            // full disk left stored for it.
            if (!storeWritable && row.hwid == QLatin1String("interface"))
                continue;
            stateText += row.hwid + QStringLiteral(":\t") + (row.ready ? QStringLiteral("Ready\n") : row.error + QLatin1Char('\n'));
        }
    }
    setNoWorkState(stateText);
    showNoWorkForm();
    workState = newState;
    return false;
}

void Tarvik::checkWorkStateAndGoToMainForm()
{
    const int before = workState;
    if (checkWorkState() && workState == before)
        goToMainForm();
}

void Tarvik::ensureWaitRebootMarker()
{
    if (!dbMon || !dbMon->getWaitRebootCommandId().isEmpty())
        return;
    Command marker;
    marker.type = Command::WaitReboot;
    marker.who = QLatin1String(SenderName);
    marker.whom = QLatin1String(SenderName);
    marker.runOrder = 0;
    marker.status = 0;
    dbMon->addCommand(marker);
    if (!marker.id.isEmpty())
        dbMon->changeCommandState(marker.id, CommandParked);
}

QList<Group> Tarvik::extraProviderGroups(int count)
{
    QList<Group> extra;
    if (count >= 8 || Settings::instance()->getValue<Setting::general>(Setting::general::extraProviderGroups).toInt() == 0)
        return extra;
    Group games;
    games.id = 50;
    games.name = QStringLiteral("Games");
    Group fines;
    fines.id = 29;
    fines.name = QStringLiteral("Traffic fines");
    while (count < 8) {
        extra.append(games);
        if (++count >= 8)
            break;
        extra.append(fines);
        ++count;
    }
    return extra;
}

bool Tarvik::storeTakesWrites()
{
    if (dbUtil && !dbUtil->canWrite(QLatin1String(StoreDb)))
        return false;
    // What the register kept in memory goes in as soon as the store takes it.
    auto* reg = dynamic_cast<DefaultPaymentRegister*>(paymentRegister);
    if (reg && reg->queuedVisits() > 0)
        reg->synchronise();
    return true;
}

void Tarvik::onStoreTimeout()
{
    if (workState != StatePayment && workState != StateNoWork)
        return;
    // A customer at hand is finished first; the end of the payment looks again.
    if (paymentProcess || registerMoney() > 0)
        return;
    if (storeTakesWrites() == storeWritable)
        return;
    checkWorkStateAndGoToMainForm();
}

void Tarvik::updateDatabaseState()
{
    databaseReady = dbPay && dbPay->getActiveProviderCount() > 0;
}

void Tarvik::onSuspendToNoWorkTimeout()
{
    log(QStringLiteral("Suspended go to no work on timeout!"));
    suspendTimer.stop();
    addEvent(EventSuspendTimeout, QStringLiteral("Interface error by suspend timeout"));
    setHws(QStringLiteral("interface"), QStringLiteral("Error"), false, QStringLiteral("Suspended by another service"));
    setNoWorkMessage(tr("Service temporarily unavailable"), true);
}

void Tarvik::onAdminRebootClicked()
{
    workState = StateWaitReboot;
    checkWorkState();
}

bool Tarvik::updatePrinterState(bool force)
{
    log(QStringLiteral("Global check printer state..."));
    PrnDevice* printer = devices->printer;
    if (!printer) {
        // A row left from a printer that was there would still read ready.
        const bool was = printerReady;
        printerReady = false;
        if (force || was) {
            PrnDevice texts;
            setPrinterRows(&texts, PrnDevice::NotAvailable, false, PaperOut);
        }
        return false;
    }
    const PrnDevice::Readiness readiness = printer->readiness();
    const bool ready = readiness.ready();
    onLogMessage(QStringLiteral("Printer"), ready ? QStringLiteral("Device ready to print!") : QStringLiteral("Device is unavailable!"));
    if (!force && ready == printerReady)
        return ready;
    printerReady = ready;
    if (!ready)
        addEvent(EventPrinterCannotPrint, QStringLiteral("Printer cannot print"));
    // The row's texts name what keeps the printer from printing.
    setPrinterRows(printer, readiness.cause(), printerReady, readiness.paper);
    return ready;
}

void Tarvik::setPrinterRows(PrnDevice* texts, int error, bool ready, int paper)
{
    setHws(QStringLiteral("printer"), texts->getErrorStateText(error), ready, texts->getDescriptionByError(error));
    // A printer that is missing or does not answer has no paper reading:
    // the paper row says what the printer's row says.
    if (error == PrnDevice::NotAvailable)
        setHws(QStringLiteral("paper"), texts->getErrorStateText(error), false, texts->getDescriptionByError(error));
    else
        setHws(QStringLiteral("paper"), texts->getPaperStateText(paper), paper != PaperOut,
               texts->getPaperStateDescription(paper));
}

void Tarvik::dispStateChanged()
{
    AbstractDispenserDevice* dispenser = devices->dispenser;
    if (!dispenser)
        return;
    const int state = dispenser->getState();
    const bool fault = state == 2 || state == 3;
    if (fault)
        addEvent(EventDispenserError, QStringLiteral("Dispenser in error or power off"));
    if (state != 1)
        setHws(QStringLiteral("dispenser"), dispenser->getStateDescription(), !fault, dispenser->getErrorDescription(),
               !devices->dispenserIsPlug);
}

void Tarvik::bvError2(QString code, QString description, qint32 fatal)
{
    onDeviceLogMessage(QStringLiteral("Bill Validator"),
                       QStringLiteral("Code: %1; Description: %2; fatal: %3").arg(code, description).arg(fatal));
    if (int(billValidatorFault) == fatal && code == lastBillValidatorCode)
        return;
    setHws(QStringLiteral("billvalidator"), code, fatal == 0, description);
    lastBillValidatorCode = code;
    if (int(billValidatorFault) != fatal) {
        billValidatorFault = fatal != 0;
        checkWorkState();
    }
}

void Tarvik::bvError2(QString code, QString description)
{
    bvError2(code, description, 0);
}

void Tarvik::onRejectingLimit(VRejectionError::TypeError type)
{
    unsigned count = 0;
    unsigned span = 0;
    rejectCounter.statistics(type, count, span);
    onLogMessage(QStringLiteral("ValidatorRejectCounter"),
                 QStringLiteral("BillValidator rejecting limit: %1 (%2) %3 count for %4 seconds (%5 min)")
                     .arg(VRejectionError::errorName(type), VRejectionError::errorDescription(type))
                     .arg(count)
                     .arg(span)
                     .arg(span / 60u));
    checkWorkState();
}

double Tarvik::registerMoney()
{
    return paymentRegister ? paymentRegister->money() : 0.0;
}
