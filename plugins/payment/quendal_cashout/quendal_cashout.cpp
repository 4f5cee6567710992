/*
 * Pays out the balance of a credit token in cash and prints a receipt, with a new barcode for any
 * change. A pre-step tests the dispenser, then the steps follow: confirm the amount, book it and
 * wait for the answer, pay out, print. prepareToStart has to run first, because the steps use the
 * forms it creates. During the pay step m_dispenseState is 0 while waiting for the answer, 1 from
 * the start of the pay-out and 2 after a failure, and goToNextStep acts on it. The booked sums are
 * kept apart from m_cashAmount, which ends up as the sum that really left the machine.
 */
#include "quendal_cashout.h"

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <common/paymentdata.h>
#include <common/paymentstate.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbpay.h>
#include <devices/abstractdispenserdevice.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtcashout.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtquestion.h>
#include <paymentbase/abstractdevices.h>
#include <paymentbase/ipaymentregister.h>
#include <paymentbase/textgrouping.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace {
// The first event is stored before the dispenser is told to pay, the second when it reports its
// end.
const int EventPayoutStarted = 3163;
const int EventPayoutFinished = 3164;
// Count-down of the wait for the booking's answer. The limit derived from it is 300 * 1000 + 30000
// = 330000 ms.
const int WaitSeconds = 300;
// The kiosk's form timer must outlast the wait's own count-down, or it ends
// the booked cash-out before the failure path can run.
const int WaitDeadMs = WaitSeconds * 1000 + 30000;
// Divides a receipt template in two. loadCheckTemplate drops everything from this marker on when
// the attributes hold no barcode.
const char SecondReceipt[] = "%%second_receipt_start%%";

// Gives six significant digits, for logs and event texts only: 1234.5 stays "1234.5", but 1234567
// becomes "1.23457e+06". Sums for the customer go through currency().
QString general(double value)
{
    return QString::number(value, 'g', 6);
}

// A provider id names a template only when it cannot reach another folder
// or file kind: letters, digits, "_" and "-".
bool isTemplateName(const QString& text)
{
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return bare.match(text).hasMatch();
}

// Finds the field that holds the token number, in any letter case. The confirmation screen groups
// its digits and the receipt masks them.
bool isTokenField(const QString& name)
{
    const QString n = name.toLower();
    return n == QLatin1String("barcode") || n == QLatin1String("pin");
}
}

// Stays outside the anonymous namespace because Q_INIT_RESOURCE declares an external function;
// inside a namespace it would refer to a different one and fail to link.
static void registerResources(bool on)
{
    if (on)
        Q_INIT_RESOURCE(quendal_cashout_languages);
    else
        Q_CLEANUP_RESOURCE(quendal_cashout_languages);
}

Quendal_cashout::Quendal_cashout(QObject* parent)
    : PaymentBase(parent)
{
    currentStep = PAYMENT_STEP_INIT;
    registerResources(true);
    // Single shot, as one start must lead to one pay-out. goToNextStep starts it so that the
    // pay-out begins from the event loop, after the cash-out form has been shown.
    m_dispenseTimer.setSingleShot(true);
    connect(&m_dispenseTimer, &QTimer::timeout, this, &Quendal_cashout::dispense);
}

Quendal_cashout::~Quendal_cashout()
{
    // These four forms were created for this payment and are deleted with it. They have different
    // classes, hence the casts to the common base. The number screen is not in the list, as it
    // belongs to the skin.
    for (QWidget* w : {static_cast<QWidget*>(m_question), static_cast<QWidget*>(m_postCheck),
                       static_cast<QWidget*>(m_cashout), static_cast<QWidget*>(m_progress)}) {
        if (!w)
            continue;
        // Taken out of the forms object before the delete, while the pointer is still valid.
        if (forms)
            forms->removeWidget(w);
        delete w;
    }
    // The skin's number screen serves every payment: give it back its usual pad.
    if (m_numberForm)
        m_numberForm->setKeyboardType(PaymentKeyboardWideZero);
    registerResources(false);
}

// Recognises the barcode of the change token under both spellings, in any letter case, and only
// when the attribute is meant for print.
bool Quendal_cashout::isNewBarcode(const PaymentAttribute& attribute)
{
    const QString n = attribute.name().toLower();
    return attribute.hasAction(PaymentAttribute::Print)
           && (n == QLatin1String("newbarcode") || n == QLatin1String("new barcode"));
}

// goToPreStep is the counterpart: it handles this one step and lets the others pass.
QList<PaymentStep> Quendal_cashout::overlappedPreSteps()
{
    return {PAYMENT_STEP_ENTERDATA};
}

// Each step named here has its case in goToStep; a change to one list needs the same change in the
// other.
QList<PaymentStep> Quendal_cashout::overlappedSteps()
{
    return {PAYMENT_STEP_POSTCHECK, PAYMENT_STEP_PAY, PAYMENT_STEP_BILLOUTQUESTION};
}

// Keeps the first 12 characters, so "1234567890123" gives "123456789012". A shorter code gives an
// empty string instead of a partial number.
QString Quendal_cashout::processBarCode(QString code)
{
    return code.size() >= 12 ? code.left(12) : QString();
}

// Creates the forms, connects them and clears the sums. The steps use these forms without a null
// test, so none may run before this.
void Quendal_cashout::prepareToStart()
{
    m_question = forms->createWgtQuestion();
    m_postCheck = forms->createWgtPostCheck();
    m_cashout = forms->createWgtCashout();
    m_progress = forms->createWgtProgress();
    // The token number is typed on the skin's own number screen, which the
    // payment process shows at ENTERDATA: the pad with clear and cancel keys.
    m_numberForm = forms->wgtPaymentNumber;
    if (m_numberForm)
        m_numberForm->setKeyboardType(PaymentKeyboardClearCancel);
    // All forms share the same two slots. What a button does is decided there from currentStep and
    // m_dispenseState, not from the form that sent the signal.
    connect(m_question, &AbstractWgtQuestion::noClicked, this, &Quendal_cashout::goToPrevStep);
    connect(m_question, &AbstractWgtQuestion::yesClicked, this, &Quendal_cashout::goToNextStep);
    connect(m_postCheck, &AbstractWgtPostCheck::backClicked, this, &Quendal_cashout::goToPrevStep);
    connect(m_postCheck, &AbstractWgtPostCheck::nextClicked, this, &Quendal_cashout::goToNextStep);
    connect(m_cashout, &AbstractWgtCashout::nextClicked, this, &Quendal_cashout::goToNextStep);
    // While the progress form counts down, each change of its time is used to poll the payment
    // state; the end of the count is treated as a failure.
    connect(m_progress, &AbstractWgtProgress::timeChanged, this, &Quendal_cashout::timeFrameChanged);
    connect(m_progress, &AbstractWgtProgress::timeout, this, &Quendal_cashout::checkTimeout);

    m_tokenAmount = m_cashAmount = m_commission = 0;
    const ICommisionCalculator* calc = paymentData ? paymentData->calculator.data() : nullptr;
    // Used on the full token balance, from which the commission has to come out as well.
    // providerCommission instead starts from the cash sum. Both rest on the same minimum,
    // percentage and fixed part when a calculator exists.
    m_upperCalculator.reset(calc ? new UpperCommissionCalculator(calc->minCommission(), calc->percent(), calc->fix())
                                 : new UpperCommissionCalculator);
    if (paymentData) {
        Provider& p = paymentData->provider;
        // postCheck reads the balance from the check transaction, so the provider must be marked
        // as needing a check under both names. If either mark is missing, both are added.
        if (!(p.isCheck(paymentSchemaName()) && p.isCheck(QStringLiteral("default")))) {
            p.tags << ProviderTag(paymentSchemaName(), QLatin1String(Provider::checkFlag))
                   << ProviderTag(QStringLiteral("default"), QLatin1String(Provider::checkFlag));
        }
    }
}

// ---- helpers ----

AbstractDispenserDevice* Quendal_cashout::dispenser() const
{
    // Null when there is no device set or no dispenser in it; callers have to test the result.
    return devices ? devices->dispenser : nullptr;
}

AbstractDbPay* Quendal_cashout::dbPay() const
{
    // Null also when the database object does not offer the payment interface.
    return db ? qobject_cast<AbstractDbPay*>(db) : nullptr;
}

int Quendal_cashout::currencyId() const
{
    return paymentData ? int(paymentData->provider.currencyId) : 0;
}

// Commission for a given cash sum, 0 without a calculator. It is computed again whenever the cash
// sum changes, so that the two stay in step.
double Quendal_cashout::providerCommission(double sum) const
{
    return paymentData && paymentData->calculator ? paymentData->calculator->commission(sum) : 0.0;
}

// Returns false only when an event store exists and refuses the event. dispense() takes false as a
// ban on paying, so a setup with no such store can still pay out.
bool Quendal_cashout::addEvent(int code, const QString& text)
{
    if (AbstractDbHW* hw = db ? qobject_cast<AbstractDbHW*>(db) : nullptr)
        return hw->addEvent(code, text, esInterface) >= 0;
    return true;
}

void Quendal_cashout::connectDispenser(bool on)
{
    AbstractDispenserDevice* disp = dispenser();
    QObject* device = disp ? disp->asQObject() : nullptr;
    if (!device)
        return;
    // Removes every connection from the device to this object, not just the three made below.
    if (!on) {
        disconnect(device, nullptr, this, nullptr);
        return;
    }
    // Signals are named by text because the device is known here only as a QObject, so a wrong
    // signature shows up at run time, not in the build. The unique flag matters: a doubled
    // connection would book each note twice.
    connect(device, SIGNAL(dispensed(int,BanknoteCountList)), this, SLOT(onDispensedNote(int,BanknoteCountList)),
            Qt::UniqueConnection);
    connect(device, SIGNAL(transfered(int,int,BanknoteCountList)), this,
            SLOT(onRejectedNote(int,int,BanknoteCountList)), Qt::UniqueConnection);
    connect(device, SIGNAL(dispenseComplete(double)), this, SLOT(onDispenseComplete(double)), Qt::UniqueConnection);
}

// Only the Next flag is left to the caller. Back is passed as false, since this form is used after
// the booking, when there is nothing to go back to.
void Quendal_cashout::showQuestion(const QString& text, bool nextEnabled, int icon, int ms)
{
    m_question->setQuestion(text, QStringLiteral("< ") + tr("Back"), false, tr("Next") + QStringLiteral(" >"),
                            nextEnabled);
    m_question->setIcon(icon);
    log(QStringLiteral("Show question form"));
    showForm(m_question, ms, false);
}

// ---- steps ----

bool Quendal_cashout::goToPreStep(PaymentStep step, bool forward)
{
    if (step != PAYMENT_STEP_ENTERDATA)
        return true;
    // currentStep is left as it was, and that value goes out with the signal.
    if (!forward) {
        emit preStepCanceled(currentStep);
        return true;
    }
    log(QStringLiteral("Go to pre step ") + paymentStepToStr(step));
    currentStep = PAYMENT_STEP_ENTERDATA;
    AbstractDispenserDevice* disp = dispenser();
    const bool plug = !disp || (devices && devices->dispenserIsPlug);
    const double available = disp ? disp->summNote(currencyId()) : 0.0;
    QString stateText;
    QString notice;
    // Faults are tested before the amount, so a broken dispenser that also holds no notes is
    // reported as a hardware error and not as empty.
    if (disp && (!disp->isReady() || disp->haveErrorInCassettes())) {
        stateText = QStringLiteral("in error: ") + disp->getErrorDescription();
        notice = tr("Hardware error") + QStringLiteral(": ")
                 + (plug ? tr("Dispenser not available") : disp->getErrorDescription());
    } else if (plug || !(available > 0)) {
        stateText = QStringLiteral("ready");
        notice = tr("Dispenser is empty.");
    } else {
        log(QStringLiteral("Dispenser is ok"));
        emit preStepComplete(PAYMENT_STEP_ENTERDATA);
        return true;
    }
    log(QStringLiteral("Warning! Can`t cahout: dispenser plugin is %1 plugin, available summ=%2, dispenser %3")
            .arg(plug ? QStringLiteral("cap") : QStringLiteral("real"), general(available), stateText));
    // Back is the only way out, and goToPrevStep turns it into preStepCanceled. The method still
    // returns true, since the outcome travels by signal.
    m_question->setQuestionDetail(tr("Sorry"), tr("Cashout is currently unavailable.") + QLatin1Char('\n') + notice,
                                  QStringLiteral("< ") + tr("Back"), true, tr("Next") + QStringLiteral(" >"), false);
    m_question->setIcon(0);
    log(QStringLiteral("Show question form"));
    showForm(m_question, 30000, false);
    return true;
}

// currentStep is set before the step's method runs, because that method and the slots behind the
// forms read it. The direction makes no difference: a step entered again simply starts over.
bool Quendal_cashout::goToStep(PaymentStep step, bool forward)
{
    Q_UNUSED(forward)
    currentStep = step;
    switch (step) {
    case PAYMENT_STEP_POSTCHECK:
        postCheck();
        break;
    case PAYMENT_STEP_PAY:
        pay();
        break;
    case PAYMENT_STEP_BILLOUTQUESTION:
        billOutQuestion();
        break;
    default:
        break;
    }
    return true;
}

// Works out how much cash to offer. Example without commission: a balance of 107.50 is floored to
// 107; if the dispenser can only make 100, that becomes the cash sum and 7.50 is left as change.
void Quendal_cashout::postCheck()
{
    AbstractDbPay* store = dbPay();
    if (store && paymentData)
        paymentData->attributes = store->getAttributesById(paymentData->checkTransactionId);
    const PaymentAttributeList attributes = paymentData ? paymentData->attributes : PaymentAttributeList();
    const PaymentAttributeList amounts =
        attributes.filterByName({QStringLiteral("amount")}, true, Qt::CaseInsensitive);
    // A missing or unreadable amount counts as 0, which leads to a cash sum of 0 and a disabled
    // Confirm.
    m_tokenAmount = amounts.isEmpty() ? 0.0 : amounts.first().value().toDouble();

    m_commission = m_upperCalculator ? m_upperCalculator->commission(m_tokenAmount) : 0.0;
    // The provider's limit caps the cash sum. The small term added before the floor absorbs binary
    // rounding, so that a difference of 19.9999999999 still counts as 20.
    const double maximum = paymentData ? paymentData->provider.maxAmount : 0.0;
    // Whole units, rounded down: rounding up could pay more than the token holds.
    m_cashAmount = std::floor(qMin(m_tokenAmount - m_commission, maximum) + 1e-9);
    // A commission larger than the balance would make the sum negative.
    if (m_cashAmount < 0)
        m_cashAmount = 0;
    double possible = 0;
    AbstractDispenserDevice* disp = dispenser();
    // With true as the last argument the dispenser only calculates; dispense() later passes false
    // to move notes. When the exact sum cannot be made, possible holds what can be, and that
    // replaces the request.
    if (m_cashAmount > 0 && disp && !disp->dispense(currencyId(), m_cashAmount, possible, true))
        m_cashAmount = std::floor(possible + 1e-9);
    else if (!disp)
        m_cashAmount = 0;
    // The earlier figure belonged to the whole balance; from here on the commission must match the
    // cash sum actually offered.
    m_commission = providerCommission(m_cashAmount);
    log(QStringLiteral("Set amount=%1 commission=%2 userBalance=%3")
            .arg(general(m_cashAmount), general(m_commission), general(m_tokenAmount)));

    const auto bold = [this](double v) { return QStringLiteral("<b>") + currency(v, 2) + QStringLiteral("</b>"); };
    // Whether there is change is decided below in whole cents, to ignore binary noise: 100 against
    // 107.50 is compared as 10000 against 10750.
    const double change = m_tokenAmount - m_cashAmount - m_commission;
    PaymentAttributeList shown;
    shown << PaymentAttribute::getTextAttributeForShow(tr("Credit Token Amount"), bold(m_tokenAmount));
    if (m_cashAmount == 0) {
        log(QStringLiteral("This amount %1 is small").arg(general(m_cashAmount)));
        shown << PaymentAttribute::getTextAttributeForShow(
            QString(), tr("Available notes cannot provide for that amount. Please try later."));
    } else if (qRound64((m_cashAmount + m_commission) * 100) != qRound64(m_tokenAmount * 100)) {
        shown << PaymentAttribute::getTextAttributeForShow(tr("Cash out Amount"), bold(m_cashAmount - m_commission))
              << PaymentAttribute::getTextAttributeForShow(tr("Credit Token Amount"), bold(change))
              << PaymentAttribute::getTextAttributeForShow(
                     QString(), tr("Please wait for a receipt. The new barcode will be issued for your change <b>%1</b>")
                                    .arg(currency(change, 2)));
    }
    shown << PaymentAttribute::getTextAttributeForShow(QString(), QString())
          << PaymentAttribute::getTextAttributeForShow(QString(), tr("PLEASE CONFIRM!"));

    // A copy, because the name and the grouped number are for display only. The booking in pay()
    // uses the provider in paymentData, which must keep the plain token number.
    Provider copy = paymentData ? paymentData->provider : Provider();
    copy.name = QStringLiteral("Harnevo");
    for (Field& f : copy.fields) {
        if (isTokenField(f.name)) {
            f.caption = tr("Credit Token Number");
            f.userValue = groupByFour(f.userValue);
            break;
        }
    }
    m_postCheck->setPaymentData(copy, shown);
    // Confirm is enabled only for a sum above 0, so an amount that cannot be paid never reaches
    // the booking.
    m_postCheck->setButtonProperty(tr("Correct"), true, tr("Confirm"), m_cashAmount > 0, QString(), false);
    showForm(m_postCheck, 60000, false);
}

void Quendal_cashout::pay()
{
    // Cleared on every entry, so that flags of an earlier attempt cannot affect the new wait.
    // m_booked is deliberately not among them.
    m_dispenseState = 0;
    m_payoutStarted = m_payoutEnded = m_timeoutPending = false;
    if (!paymentRegister || !paymentData)
        return;
    if (!paymentRegister->isOpened())
        paymentRegister->open(5000);
    log(QStringLiteral("Create pay transaction"));
    // Books once per payment: a second entry into this step finds m_booked set and only waits
    // again.
    if (paymentRegister->transactionId() == 0 && !m_booked) {
        paymentRegister->createPayment(paymentData->provider, 1000);
        paymentRegister->completePayment(m_cashAmount + m_commission, m_cashAmount, m_commission, true, 1000);
        m_booked = true;
        // Kept apart from m_cashAmount, which later changes to what was paid. The receipt needs
        // both to show a shortfall.
        m_bookedCash = m_cashAmount;
        m_bookedCommission = m_commission;
    }
    log(QStringLiteral("Wait pay transaction"));
    m_progress->setInformationText(tr("The request is being processed. Please wait."), QString(), tr("Cancel"), false,
                                   false);
    m_progress->setIcon(1);
    m_progress->setProgressGoogle();
    log(QStringLiteral("Show progress form"));
    // The form is shown before its count-down starts, since the ticks of that count-down drive the
    // polling.
    showForm(m_progress, WaitDeadMs, false);
    m_progress->startTimer(WaitSeconds, 10, tr("Left %t"));
}

// Polls the state of the booked payment. A process status of 2 or more means keep waiting, 1 means
// refused, and a lower value lets the pay-out begin.
void Quendal_cashout::timeFrameChanged()
{
    // Ticks that arrive after the answer was handled must not start a second pay-out.
    if (currentStep != PAYMENT_STEP_PAY || m_dispenseState != 0)
        return;
    AbstractDbPay* store = dbPay();
    const qlonglong id = paymentRegister ? qlonglong(paymentRegister->lastSale().transactionId()) : 0;
    const int state = store ? store->getPaymentState(id) : 0;
    const int process = PaymentState::getProcessStatus(state);
    if (process >= 2)
        return;
    // Stopped before the result is handled, so that neither another tick nor the timeout
    // interferes.
    m_progress->stopTimer(true);
    log(QStringLiteral("Current payment state '%1'").arg(PaymentState::getStateName(state)));
    if (process == 1) {
        checkTimeout();
        return;
    }
    // From here the attributes are those of the pay transaction and no longer of the check; the
    // receipt is printed from them.
    paymentData->attributes = store->getAttributesById(id);
    for (PaymentAttribute& a : paymentData->attributes) {
        if (a.name().compare(QLatin1String("valid until"), Qt::CaseInsensitive) == 0) {
            // Rewrites the value as day, short month name and year. The C locale keeps the month
            // name English whatever the kiosk's language, and a value that cannot be parsed stays
            // as it came.
            const QDateTime t = QDateTime::fromString(a.value(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            if (t.isValid())
                a.setValue(QLocale::c().toString(t.date(), QStringLiteral("dd-MMM-yyyy")));
            break;
        }
    }
    goToNextStep();
}

// Ends the wait as a failure, either when the count-down runs out or when the poll finds the
// payment refused.
void Quendal_cashout::checkTimeout()
{
    log(QStringLiteral("Check timeout on step ") + paymentStepToStr(currentStep));
    m_progress->stopTimer(true);
    emit resetDeadTimer(20000);
    // Once the pay-out or the failure path has begun, a late call changes nothing in the payment.
    if (currentStep != PAYMENT_STEP_PAY || m_dispenseState != 0)
        return;
    // Set before the question form appears, so that Next on that form ends in cancel and cannot
    // lead to a pay-out.
    m_dispenseState = 2;
    paymentData->attributes.clear();
    AbstractDbPay* store = dbPay();
    const qlonglong id = paymentRegister ? qlonglong(paymentRegister->lastSale().transactionId()) : 0;
    const QString d = store ? store->getResponsePaymentStatusDescription(id) : QString();
    const QString t = tr("Cashout is currently unavailable%1\n We apologize for the inconvenience.\n")
                          .arg(d.isEmpty() ? QStringLiteral(".") : QStringLiteral(":\n") + d);
    // The list was emptied above, so this message is the only attribute left for the receipt.
    paymentData->attributes << PaymentAttribute::getTextAttributeForPrint(QString(), t);
    // Nothing was paid: the token keeps its balance.
    m_cashAmount = m_commission = 0;
    // saveReceipt takes the debit from the booked sums. With them at 0 the receipt shows nothing
    // debited and the full balance remaining.
    m_bookedCash = m_bookedCommission = 0;
    showQuestion(t, true, 0, 30000);
    // The customer takes the failure on paper; the payment ends with cancel
    // and never reaches the receipt step.
    printBooked();
}

void Quendal_cashout::goToPrevStep()
{
    // The data entry is a pre-step and has its own cancel signal. In any step other than the three
    // handled here, Back does nothing.
    log(QStringLiteral("Goto prev step from step ") + paymentStepToStr(currentStep));
    if (currentStep == PAYMENT_STEP_ENTERDATA)
        emit preStepCanceled(PAYMENT_STEP_ENTERDATA);
    else if (currentStep == PAYMENT_STEP_POSTCHECK || currentStep == PAYMENT_STEP_PAY)
        emit stepCanceled(currentStep);
}

// Outside the confirmation and pay steps it does nothing. In the pay step it starts the pay-out,
// finishes the step or cancels the payment, depending on m_dispenseState.
void Quendal_cashout::goToNextStep()
{
    log(QStringLiteral("Goto next step from step ") + paymentStepToStr(currentStep));
    if (currentStep == PAYMENT_STEP_POSTCHECK) {
        emit stepComplete(PAYMENT_STEP_POSTCHECK);
        return;
    }
    if (currentStep != PAYMENT_STEP_PAY)
        return;
    switch (m_dispenseState) {
    case 0:
        // Changed first, because processEvents() below can deliver a waiting tick, which must find
        // the wait already over.
        m_dispenseState = 1;
        m_cashout->init(tr("Next"), false, m_cashAmount, currencyId());
        m_cashout->showMessage(tr("Dispensing"), false, 0);
        forms->setAndShowCentralWidget(m_cashout);
        // Lets the form be painted before the dispenser is used.
        QCoreApplication::processEvents();
        // The delay is 500 ms times the scale and at least 1 ms: a scale of 0.001 gives int(0.5) =
        // 0, which is raised to 1.
        m_dispenseTimer.start(qMax(1, int(500 * m_timeScale)));
        break;
    case 1:
        if (m_payoutStarted && !m_payoutEnded)
            return;   // notes still moving: Next comes with the end of the pay-out
        // Reached after a finished pay-out, and also when it could not start. The step completes
        // in both cases, because the receipt still has to account for the booking.
        if (paymentRegister)
            paymentRegister->close(1000);
        emit stepComplete(PAYMENT_STEP_PAY);
        break;
    default:
        // State 2: the failure was already printed by checkTimeout, so only the register is closed
        // and the payment cancelled.
        if (paymentRegister)
            paymentRegister->close(1000);
        emit cancel();
        break;
    }
}

// ---- pay-out ----

void Quendal_cashout::dispense()
{
    // Gives the preparations two minutes; the limit is raised to ten before notes move, and each
    // note report then sets it to five.
    emit resetDeadTimer(120000);
    if (devices)
        devices->refreshCassettes();
    // Connected before any command, as the dispenser may report notes while the call is still
    // running.
    connectDispenser(true);
    log(QStringLiteral("Start dispense. Need dispense amount=") + general(m_cashAmount));
    AbstractDispenserDevice* disp = dispenser();
    double result = 0;
    // Asks again without moving notes: the cassettes were just refreshed and may no longer hold
    // what postCheck found.
    bool possible = disp && m_cashAmount > 0 && disp->dispense(currencyId(), m_cashAmount, result, true);
    // The sign a kill leaves goes before the first note moves; without it
    // no note moves, or a kill could leave notes paid out that nothing
    // accounts for.
    if (possible && !addEvent(EventPayoutStarted, QStringLiteral("Pay-out started: pay transaction %1, amount %2")
                                                      .arg(paymentRegister ? paymentRegister->lastSale().transactionId() : 0)
                                                      .arg(general(m_cashAmount)))) {
        log(QStringLiteral("Error! Pay-out started event not stored: no dispense"));
        possible = false;
    }
    // Journalled before the dispenser is asked, so that a kill while the
    // notes leave is booked at the next start.
    if (possible && !m_dispense.begin(paymentRegister, disp, currencyId(), m_cashAmount)) {
        log(QStringLiteral("Error! Dispense not journalled: no dispense"));
        possible = false;
    }
    if (possible) {
        log(QStringLiteral("Run dispense command"));
        emit resetDeadTimer(600000);
        // Set before the real command, so that a timeout or a press of Next during the pay-out
        // sees notes as moving.
        m_payoutStarted = true;
        // The end may be reported inside this call; m_payoutEnded then tells that
        // onDispenseComplete has already closed the journal entry.
        const bool ran = disp->dispense(currencyId(), m_cashAmount, result, false);
        // Refused before any pack went out: nothing is left open.
        if (!ran && !m_payoutEnded)
            m_dispense.end();
        return;
    }
    log(QStringLiteral("Can`t dispense amount=") + general(m_cashAmount));
    connectDispenser(false);
    // Only the paid sum goes to 0. The booked sums stay, so the receipt can show the whole amount
    // as not paid out.
    m_cashAmount = 0;
    m_commission = providerCommission(0);
    m_cashout->showMessage(tr("The amount could not be provided.\nPlease try again."), true, 5000);
}

// Runs for each batch of notes that leaves a cassette: logs it, books it out of that cassette and
// adds it to the sum on the form.
void Quendal_cashout::onDispensedNote(int sourceCassetteId, BanknoteCountList notes)
{
    emit resetDeadTimer(300000);
    QString lines;
    for (const BanknoteCount& c : notes)
        lines += QStringLiteral("Dispensed %1 thing %2 from cassette %3. Dispensed=%4 \n")
                     .arg(c.count())
                     .arg(c.banknote().toText())
                     .arg(sourceCassetteId)
                     .arg(CurrencyUtility::getCurrencyString(c.summ(), 2, c.banknote().currencyId(), false));
    log(lines);
    // The session number falls back to 0 without a register, so the notes are booked out all the
    // same.
    removeBanknotes(sourceCassetteId, notes, paymentRegister ? int(paymentRegister->sessionId()) : 0);
    m_cashout->dispense(notes.summBanknotes(), false);
    QCoreApplication::processEvents();
}

// Rejected notes stay in the machine, so they are booked from one cassette to another and the sum
// on the form does not change.
void Quendal_cashout::onRejectedNote(int sourceCassetteId, int targetCassetteId, BanknoteCountList notes)
{
    emit resetDeadTimer(300000);
    QString lines;
    for (const BanknoteCount& c : notes)
        lines += QStringLiteral("Rejected %1 banknotes %2. Rejected=%3 \n")
                     .arg(c.count())
                     .arg(c.banknote().toText())
                     .arg(CurrencyUtility::getCurrencyString(c.summ(), 2, c.banknote().currencyId(), false));
    log(lines);
    transferBanknotes(sourceCassetteId, targetCassetteId, notes,
                      paymentRegister ? int(paymentRegister->sessionId()) : 0);
    QCoreApplication::processEvents();
}

void Quendal_cashout::onDispenseComplete(double dispensedSumm)
{
    // Only the first end counts; a second report would overwrite the sums and store the event
    // again.
    if (m_payoutEnded)
        return;
    m_payoutEnded = true;
    log(QStringLiteral("Dispense complete. Real dispensed amount = ") + general(dispensedSumm));
    // Based on what really left the machine, which may be less than was asked for.
    const double c = providerCommission(dispensedSumm);
    QString message;
    if (dispensedSumm != 0) {
        message = tr("Amount dispensed");
        if (m_tokenAmount > c + dispensedSumm)
            message += QLatin1Char('\n')
                       + tr("Please wait for a receipt. The new barcode will be issued for your change %1")
                             .arg(currency(m_tokenAmount - dispensedSumm - c, 2));
    } else {
        message = tr("Amount not dispensed");
    }
    // Later reports from the device no longer belong to this payment.
    connectDispenser(false);
    // Every note the device moved was reported and booked before its end.
    m_dispense.end();
    // Now holds the paid sum. Its distance from m_bookedCash is the shortfall that saveReceipt
    // prints.
    m_cashAmount = dispensedSumm;
    m_commission = c;
    addEvent(EventPayoutFinished, QStringLiteral("Pay-out finished: paid %1 of %2, pay transaction %3")
                                      .arg(general(dispensedSumm), general(m_bookedCash))
                                      .arg(paymentRegister ? paymentRegister->lastSale().transactionId() : 0));
    m_cashout->showMessage(message, true, 5000);
    // After an abort by the form timer nobody is expected to press Next, so the step goes on by
    // itself.
    if (m_timeoutPending)
        goToNextStep();
}

void Quendal_cashout::billOutQuestion()
{
    // Without a booking and without cash there is nothing to print. A booked payment always gets
    // its receipt, even when no note came out.
    if (!m_booked && m_cashAmount <= 0) {
        log(QStringLiteral("Error dispense. Skip step ") + paymentStepToStr(currentStep));
        emit stepComplete(currentStep);
        return;
    }
    // There is change if the booking left part of the balance, compared in cents, or if less was
    // paid than booked.
    const bool change = qRound64((m_bookedCash + m_bookedCommission) * 100) != qRound64(m_tokenAmount * 100)
                        || m_cashAmount < m_bookedCash;
    showQuestion(change ? tr("Credit token is being printed...") : tr("Wait for print receipt..."), false, 1, 60000);
    printBooked();
    // Sent right after printing; the form needs no button, as nothing is left for the customer to
    // decide.
    emit stepComplete(currentStep);
}

void Quendal_cashout::printBooked()
{
    if (m_printed)
        return;
    // Set before printing, so that a second call arriving meanwhile returns at once. The failure
    // path, the receipt step and the form timer all come through here, and the customer gets one
    // receipt.
    m_printed = true;
    printReceipt(false);
}

// Decides what an expired form limit does. It returns false only while notes may still be moving,
// and true otherwise.
bool Quendal_cashout::timeout()
{
    log(QStringLiteral("Dead timer timeout on step ") + paymentStepToStr(currentStep));
    if (currentStep == PAYMENT_STEP_PAY && m_dispenseState == 1) {
        if (m_payoutStarted && !m_payoutEnded) {
            // Notes may be moving: stop the pay-out and go on as Next once
            // the dispenser reports what left the machine.
            if (!m_timeoutPending) {
                log(QStringLiteral("Abort dispense"));
                // Set before the abort, because the dispenser may report its end inside that call
                // and onDispenseComplete reads this flag. It also keeps the abort from being sent
                // twice.
                m_timeoutPending = true;
                if (AbstractDispenserDevice* disp = dispenser())
                    disp->abortDispense();
            }
            // Waits another minute for the dispenser's report, and again after each further
            // timeout.
            emit resetDeadTimer(60000);
            return false;
        }
        // The cash-out was booked and paid (or refused): its receipt first.
        printBooked();
    }
    return true;
}

// ---- receipt ----

QString Quendal_cashout::loadCheckTemplate() const
{
    // %2 is the prefix and %1 the printer suffix. For provider id "77" and a fiscal printer the
    // name is "77_check_cashout_kkm.tmp".
    const QString pattern = ApplicationPaths::getInstance()->templatesPath() + QStringLiteral("%2check_cashout%1.tmp");
    const QString kkm = isFiscalPrinter() ? QStringLiteral("_kkm") : QString();
    // Goes from the most specific to the plain name, and the first file that exists is used:
    // provider id, then payment schema, then no prefix.
    QStringList candidates;
    const QString id = paymentData ? paymentData->provider.id.trimmed() : QString();
    if (!id.isEmpty() && isTemplateName(id))
        candidates << id + QLatin1Char('_');
    if (!paymentSchemaName().isEmpty())
        candidates << paymentSchemaName() + QLatin1Char('_');
    candidates << QString();
    for (const QString& prefix : qAsConst(candidates)) {
        const QString path = pattern.arg(kkm, prefix);
        if (!QFile::exists(path))
            continue;
        log(QStringLiteral("Use template for receipt ") + path);
        QFile file(path);
        // An existing file that cannot be opened gives an empty text; the remaining candidates are
        // not tried.
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        QString text = QString::fromUtf8(file.readAll());
        const PaymentAttributeList all = paymentData ? paymentData->attributes : PaymentAttributeList();
        const bool barcode = !all.filterByName({QStringLiteral("newBarcode"), QStringLiteral("new barcode"),
                                                QStringLiteral("barcode")},
                                               true, Qt::CaseInsensitive)
                                  .isEmpty();
        const QString marker = QLatin1String(SecondReceipt);
        // With a barcode both parts stay and only the marker goes, so "A", marker, "B" becomes
        // "AB". Without one the text ends at the marker and gives "A".
        if (barcode) {
            text.remove(marker);
        } else {
            const int at = text.indexOf(marker);
            if (at >= 0)
                text.truncate(at);
        }
        return text;
    }
    return QString();
}

QString Quendal_cashout::fieldsCheck(const FieldList& fields) const
{
    // The "[jb]" mark goes only to a non-fiscal printer; the fiscal one gets plain text.
    const QString separator = isFiscalPrinter() ? QStringLiteral(": ") : QStringLiteral(": [jb]");
    QString out;
    for (const Field& f : fields) {
        out += f.caption + separator;
        // A list field stores the key of the choice, so its readable value is looked up. A key
        // that matches no entry leaves just the caption.
        if (f.isList()) {
            for (const VarValue& v : f.values)
                if (v.key == f.userValue)
                    out += v.value;
        } else if (isTokenField(f.name)) {
            QString value = f.userValue;
            // Masks characters five to eight: "123456789012" becomes "1234****9012". The
            // replacement stops at the end of a shorter value, so "123456" becomes "1234****".
            if (value.size() > 4)
                value.replace(4, 4, QStringLiteral("****"));
            out += groupByFour(value);
        } else {
            out += f.userValue;
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

QString Quendal_cashout::attributesCheck(const PaymentAttributeList& attributes) const
{
    const QString separator = isFiscalPrinter() ? QStringLiteral(": ") : QStringLiteral(": [jb]");
    QString out;
    for (const PaymentAttribute& a : attributes.filterByAction(PaymentAttribute::Print)) {
        // One new barcode empties the whole result, including lines already collected. saveReceipt
        // puts those attributes under keys of its own.
        if (isNewBarcode(a))
            return QString();
        // An attribute without a name prints its value alone, as the failure text of checkTimeout
        // does.
        if (!a.name().isEmpty())
            out += a.name() + separator;
        out += a.value() + QStringLiteral("\r\n");
    }
    return out;
}

// Collects the values for the receipt template and leaves the filling to the base class. Example:
// balance 107.50, booked 100 without commission, paid 60. The receipt shows 100 debited, 40 not
// paid out and a new amount of 7.50.
QString Quendal_cashout::saveReceipt() const
{
    const Sale sale = paymentRegister ? paymentRegister->lastSale() : Sale();
    const bool fiscal = isFiscalPrinter();
    QString pin;
    QString lines;
    const PaymentAttributeList attributes = paymentData ? paymentData->attributes : PaymentAttributeList();
    for (const PaymentAttribute& a : attributes.filterByAction(PaymentAttribute::Print)) {
        // The barcode gets its own key and is left out of the general lines, so it is not printed
        // twice.
        if (isNewBarcode(a)) {
            pin = groupByFour(a.value());
            continue;
        }
        if (!a.name().isEmpty())
            lines += a.name() + QStringLiteral(": ");
        lines += a.value() + (fiscal ? QString() : QStringLiteral("[br][br]")) + QStringLiteral("\r\n");
    }
    // The token is debited for what was booked, whatever left the machine.
    const double debited = m_booked ? m_bookedCash + m_bookedCommission : m_cashAmount + m_commission;
    // Stays 0 when nothing was booked, because then there is no promised sum to fall short of.
    const double unpaid = m_booked ? m_bookedCash - m_cashAmount : 0.0;
    // Half a cent as the limit keeps binary rounding noise from printing a line for 0.00.
    if (unpaid > 0.005)
        lines += tr("Not paid out") + QStringLiteral(": ") + currency(unpaid, 2)
                 + (fiscal ? QString() : QStringLiteral("[br][br]")) + QStringLiteral("\r\n");
    // The key names must match those used in the receipt templates.
    QMap<QString, QString> keys;
    keys.insert(QStringLiteral("dateTime"), sale.dateTimeStr(true, QStringLiteral("dd-MMM-yyyy hh:mm")));
    keys.insert(QStringLiteral("toDebited"), currency(debited, 2));
    keys.insert(QStringLiteral("quendal_pin"), pin);
    keys.insert(QStringLiteral("new_amount"), currency(m_tokenAmount - debited, 2));
    keys.insert(QStringLiteral("pay_time"), sale.dateTimeStr(true, QStringLiteral("hh:mm")));
    keys.insert(QStringLiteral("pay_date"), sale.dateTimeStr(true, QStringLiteral("dd-MMM-yyyy")));
    keys.insert(QStringLiteral("quendal_attributes"), lines);
    return PaymentBase::saveReceipt(sale, keys);
}
