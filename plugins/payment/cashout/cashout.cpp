/*
 * Runs a cash withdrawal from a wallet as a state machine: login, OTP, balance, amount, hold,
 * check transaction, pay-out of notes, pay transaction, receipt. Buttons, replies and polls lead
 * into nextStep() and prevStep(), which choose by m_state. A good balance or hold reply just sets
 * flags, and the next tick of the wait screen moves the state on. prepareToStart() must run before
 * goToStep(), which clears the last payment's state and picks the short or full scheme. Once a
 * pay-out has started, m_payoutStarted and m_payoutEnded hold back Next, Back and the dead timer.
 * endPayment() sets m_ended, which turns late button presses and wallet replies into no-ops.
 */
#include "cashout.h"
#include "bluredprogress.h"
#include "c6mask.h"
#include "cashoutconstants.h"
#include "cashouttimers.h"
#include "enteroptprocess.h"

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <common/paymentdata.h>
#include <common/paymentstate.h>
#include <common/sessionvarmanager.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbpay.h>
#include <devices/abstractdispenserdevice.h>
#include <devices/prndevice.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtcashout.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpaymenttext.h>
#include <interface/abstractwgtquestion.h>
#include <paymentbase/abstractdevices.h>
#include <paymentbase/ipaymentregister.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QtMath>

#include <cmath>

using namespace CashoutConstants;

namespace {
// Session variables of this owner prefill login, dealer user id and balance in goToStep();
// printAndFinish() clears them so that they do not reach the next payment.
const char SessionOwner[] = "c6cashout";
// Indexed by FieldId, so the order here must follow that enum. The names are in lower case because
// goToStep() lowers the provider's field names before comparing.
const char* const FieldNames[] = {"login", "token", "holdid", "amount", "commission", "checkptid", "dealeruserid"};
// The two events form a pair: both texts carry the check transaction id, so a start without its
// finish points to a pay-out that was cut short.
const int EventPayoutStarted = 3163;
const int EventPayoutFinished = 3164;

// For log and event text. Fields are written with two fixed decimals instead, because this form
// drops digits.
QString general(double value)
{
    // Six significant digits without trailing zeros: 970.50 gives "970.5", while 1234567 gives
    // "1.23457e+06".
    return QString::number(value, 'g', 6);
}
}

// Stands outside the anonymous namespace because Q_INIT_RESOURCE and Q_CLEANUP_RESOURCE declare
// external functions and do not work inside a namespace.
static void registerResources(bool on)
{
    if (on)
        Q_INIT_RESOURCE(cashout_languages);
    else
        Q_CLEANUP_RESOURCE(cashout_languages);
}

Cashout::Cashout(QObject* parent)
    : PaymentBase(parent)
{
    // -1 means that the provider has no such field; fieldValue() then returns an empty string and
    // setFieldValue() does nothing.
    for (int& i : m_fieldIndex)
        i = -1;
    currentStep = PAYMENT_STEP_INIT;
    registerResources(true);
    // The wallet object lives as long as this one, so its signals are connected once here and not
    // per payment. Replies that come too late are sorted out in the slots by m_ended and m_state.
    connect(&m_walletApi, &C6OpenApi::sessionClosed, this, &Cashout::onSessionClosed);
    connect(&m_walletApi, &C6OpenApi::balanceReceived, this, &Cashout::onBalanceReceived);
    connect(&m_walletApi, &C6OpenApi::holdCreated, this, &Cashout::onHoldCreated);
    connect(&m_walletApi, &C6OpenApi::holdInfoReceived, this, &Cashout::onHoldInfoReceived);
    connect(&m_walletApi, &C6OpenApi::holdCanceled, this, &Cashout::onHoldCanceled);
    connect(&m_walletApi, &C6OpenApi::toLog, this, [this](QString text) { log(text); });
    // Single shot: one start in nextStep() leads to at most one call of dispense().
    m_dispenseTimer.setSingleShot(true);
    connect(&m_dispenseTimer, &QTimer::timeout, this, &Cashout::dispense);
    m_abortTimer.setSingleShot(true);
    connect(&m_abortTimer, &QTimer::timeout, this, &Cashout::onAbortWaitOver);
}

Cashout::~Cashout()
{
    // The dispenser's connections go with this object; the device may be gone already.
    for (QWidget* w : {static_cast<QWidget*>(m_numberWidget), static_cast<QWidget*>(m_textWidget),
                       static_cast<QWidget*>(m_questionWidget), static_cast<QWidget*>(m_cashoutWidget)}) {
        // The widgets are created in prepareToStart(), so a plugin that was never prepared has
        // none.
        if (!w)
            continue;
        // The widget is taken out of forms before it is deleted, so that forms is not left with a
        // pointer to a dead widget.
        if (forms)
            forms->removeWidget(w);
        delete w;
    }
    registerResources(false);
}

// Scales the waits shared through CashoutTimers, so a change reaches whatever else reads them. A
// scale of 0.5 gives a 500 ms tick, 30000 ms per OTP attempt, a 250 ms dispense delay and a 30000
// ms abort wait.
void Cashout::setTimeScale(double scale)
{
    // Zero and negative scales fall back to real time.
    m_timeScale = scale > 0 ? scale : 1.0;
    // The lower bound of 1 keeps a tiny scale from truncating to 0 ms: 1000 * 0.0005 is 0.5, which
    // int() cuts to 0.
    CashoutTimers::tickMs = qMax(1, int(1000 * m_timeScale));
    CashoutTimers::otpAttemptMs = qMax(1, int(60000 * m_timeScale));
    CashoutTimers::dispenseDelayMs = qMax(1, int(500 * m_timeScale));
    CashoutTimers::abortWaitMs = qMax(1, int(60000 * m_timeScale));
}

QString Cashout::stateName(int state)
{
    // valueToKey() returns null for a number outside the enum; the log then shows an empty name.
    const char* name = QMetaEnum::fromType<CashoutState>().valueToKey(state);
    return name ? QString::fromLatin1(name) : QString();
}

// Decides whether a provider id may become part of a template file name in saveCashoutReceipt(). A
// slash or a dot makes it fail, so an id cannot point outside the template folder, and the + makes
// an empty id fail too.
bool Cashout::isBareName(const QString& text)
{
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return bare.match(text).hasMatch();
}

QList<PaymentStep> Cashout::overlappedSteps()
{
    // Of these steps goToStep() does work for PAYMENT_STEP_ENTERDATA alone, and just when going
    // forward. The rest of the payment runs on m_state inside that step.
    return {PAYMENT_STEP_ENTERDATA,  PAYMENT_STEP_RANGECHECK, PAYMENT_STEP_CHECKING,     PAYMENT_STEP_CHECKERROR,
            PAYMENT_STEP_CHECKTIMEOUT, PAYMENT_STEP_POSTCHECK, PAYMENT_STEP_PAY,       PAYMENT_STEP_PAYCHECKING,
            PAYMENT_STEP_BILLOUTQUESTION, PAYMENT_STEP_COMPLETE};
}

// Creates the screens and wires them up. It has to come before goToStep(), which already needs the
// wait screen, the field widgets and m_upperCalculator.
void Cashout::prepareToStart()
{
    log(QStringLiteral("Init forms"));
    m_numberWidget = forms->createWgtPaymentNumber();
    m_textWidget = forms->createWgtPaymentText();
    m_questionWidget = forms->createWgtQuestion();
    m_cashoutWidget = forms->createWgtCashout();

    m_waitScreen = new BluredProgress(this);
    // The wait screen draws on m_questionWidget, so waiting, question and error pages share one
    // widget, and the yes and no buttons connected below serve them.
    m_waitScreen->setForms(forms, m_questionWidget);
    m_questionnaire.setForms(forms);
    m_otpDialogue = new EnterOPTProcess(this);
    m_otpDialogue->init(forms, &m_walletApi);

    // Interview, field widgets and question page end in the same two slots; what a click means is
    // decided by m_state at that moment.
    connect(&m_questionnaire, &Interview::cancel, this, &Cashout::prevStep);
    connect(&m_questionnaire, &Interview::complite, this, &Cashout::nextStep);
    connect(&m_questionnaire, &Interview::logMessage, this, &PaymentBase::logMessage);
    connect(&m_questionnaire, &Interview::resetDeadTimer, this, &PaymentBase::resetDeadTimer);
    connect(m_otpDialogue, &EnterOPTProcess::cancel, this, &Cashout::prevStep);
    // Not wired straight to nextStep(): onSessionOpened() has to store the token first, because
    // quit() looks at it to know whether a session is open.
    connect(m_otpDialogue, &EnterOPTProcess::complite, this, &Cashout::onSessionOpened);
    connect(m_otpDialogue, &EnterOPTProcess::logMessage, this, &PaymentBase::logMessage);
    connect(m_otpDialogue, &EnterOPTProcess::resetDeadTimer, this, &PaymentBase::resetDeadTimer);
    // The cast to the common base lets one loop connect both widgets; the connected signals belong
    // to AbstractWgtPaymentText.
    for (AbstractWgtPaymentText* w : {static_cast<AbstractWgtPaymentText*>(m_numberWidget), m_textWidget}) {
        connect(w, &AbstractWgtPaymentText::resetFormTimeout, this, &PaymentBase::resetDeadTimer);
        connect(w, &AbstractWgtPaymentText::paymentFieldChanged, this, &Cashout::setCurrentField);
        connect(w, &AbstractWgtPaymentText::backClicked, this, &Cashout::prevStep);
        connect(w, &AbstractWgtPaymentText::nextClicked, this, &Cashout::nextStep);
    }
    connect(m_questionWidget, &AbstractWgtQuestion::yesClicked, this, &Cashout::nextStep);
    connect(m_questionWidget, &AbstractWgtQuestion::noClicked, this, &Cashout::prevStep);
    connect(m_waitScreen, &BluredProgress::timeChanged, this, &Cashout::onFormProgressChanged);
    connect(m_waitScreen, &BluredProgress::finish, this, &Cashout::onFormProgressTimeout);
    connect(m_cashoutWidget, &AbstractWgtCashout::nextClicked, this, &Cashout::nextStep);

    // Built from the provider's own minimum, percent and fixed part. setAmountFromBalance() uses
    // it to work back from a whole balance to an amount, while providerCommission() starts from
    // the amount.
    const ICommisionCalculator* provider = paymentData ? paymentData->calculator.data() : nullptr;
    m_upperCalculator.reset(provider ? new UpperCommissionCalculator(provider->minCommission(), provider->percent(),
                                                                     provider->fix())
                                     : new UpperCommissionCalculator);
    log(QStringLiteral("Init complete."));
}

// ---- fields and helpers ----

QString Cashout::fieldValue(FieldId id) const
{
    // Absent fields and indexes beyond the list read as empty, so callers need no check of their
    // own.
    const int i = m_fieldIndex[id];
    if (!paymentData || i < 0 || i >= paymentData->provider.fields.size())
        return QString();
    return paymentData->provider.fields.at(i).userValue;
}

double Cashout::fieldNumber(FieldId id) const
{
    // Empty or unreadable text becomes 0, which the callers treat as "no amount".
    return fieldValue(id).toDouble();
}

void Cashout::setFieldValue(FieldId id, const QString& value)
{
    // A value for a field the provider lacks is dropped silently. For a provider without a
    // dealeruserid field the short scheme can therefore not be chosen.
    const int i = m_fieldIndex[id];
    if (!paymentData || i < 0 || i >= paymentData->provider.fields.size())
        return;
    paymentData->provider.fields[i].userValue = value;
}

bool Cashout::fieldsCorrect() const
{
    // fDealerUserId is left out on purpose of the check: without it the payment still works, in
    // the full scheme.
    for (FieldId id : {fLogin, fToken, fHoldId, fAmount, fCommission, fCheckPtId})
        if (m_fieldIndex[id] < 0)
            return false;
    return true;
}

int Cashout::currencyId() const
{
    return paymentData ? int(paymentData->provider.currencyId) : 0;
}

double Cashout::providerCommission(double amount) const
{
    return paymentData && paymentData->calculator ? paymentData->calculator->commission(amount) : 0.0;
}

AbstractDispenserDevice* Cashout::dispenser() const
{
    return devices ? devices->dispenser : nullptr;
}

AbstractDbPay* Cashout::dbPay() const
{
    // The database object offers its interfaces through qobject_cast; null means that it has no
    // payment interface, and the polls then go on waiting.
    return db ? qobject_cast<AbstractDbPay*>(db) : nullptr;
}

bool Cashout::addEvent(int code, const QString& text)
{
    // A negative result is what counts as failure. dispense() relies on this answer and lets no
    // note move when it is false.
    if (AbstractDbHW* hw = db ? qobject_cast<AbstractDbHW*>(db) : nullptr)
        return hw->addEvent(code, text, esInterface) >= 0;
    return true;
}

void Cashout::closeRegister()
{
    if (paymentRegister && paymentRegister->isOpened())
        paymentRegister->close(1000);
}

// Closes the payment to further input: flag first, then the wait screen, both timers and the
// dispenser. It leaves the register alone, because some callers still have to write the pay
// transaction or print. Calling it twice does no harm.
void Cashout::endPayment()
{
    m_ended = true;
    if (m_waitScreen)
        m_waitScreen->stopCheck();
    m_dispenseTimer.stop();
    m_abortTimer.stop();
    connectDispenser(false);
}

// ---- start ----

bool Cashout::goToStep(PaymentStep step, bool forward)
{
    // Other steps, and going back into this one, are accepted without doing anything.
    if (step != PAYMENT_STEP_ENTERDATA || !forward)
        return true;
    currentStep = step;
    log(QStringLiteral("Load provider info"));
    // The provider may differ from the last one, so the old indexes must not survive.
    for (int& i : m_fieldIndex)
        i = -1;
    m_dispensedAmount = 0;
    // The flags describe one payment. A leftover m_dispenseRan would block the next pay-out, and a
    // leftover m_ended would make the buttons dead.
    m_ended = m_holdOk = m_dispenseRan = m_payoutStarted = m_payoutEnded = false;
    m_inDispenseCall = m_timeoutPending = m_payRegistered = m_receiptDone = false;
    m_holdCancelByTimeout = m_replyArrived = false;
    m_paidSum = 0;
    m_dispenseTimer.stop();
    m_abortTimer.stop();
    if (paymentData)
        paymentData->checkTransactionId = 0;
    // Drops the wallet state of the previous customer before credentials are chosen and new
    // requests go out.
    m_walletApi.reset();

    const FieldList fields = paymentData ? paymentData->provider.fields : FieldList();
    for (int i = 0; i < fields.size(); ++i) {
        // Names are compared without regard to case. If two fields share a name, the later one
        // wins, because its index overwrites the first.
        const QString name = fields.at(i).name.toLower();
        for (int id = 0; id < FieldCount; ++id) {
            if (name == QLatin1String(FieldNames[id])) {
                m_fieldIndex[id] = i;
                break;
            }
        }
    }

    log(QStringLiteral("Init payment field"));
    // Stays 0 unless a session variable brings a balance; the full scheme asks the wallet for it
    // later.
    m_userBalance = 0;
    // Must follow the index loop above: setFieldValue() finds its field through m_fieldIndex.
    if (sessionVarManager) {
        for (const SessionVar& var : sessionVarManager->variables()) {
            if (var.owner() != QLatin1String(SessionOwner))
                continue;
            log(QStringLiteral("Apply session var %1=%2").arg(var.name(), C6Mask::tail(var.value())));
            const QString name = var.name().toLower();
            if (name == QLatin1String("userid")) {
                setFieldValue(fLogin, var.value());
            } else if (name == QLatin1String("redemptionuserid")) {
                setFieldValue(fDealerUserId, var.value());
            } else if (name == QLatin1String("balance")) {
                m_userBalance = var.value().toDouble();
                log(QStringLiteral("Set userBalance=%1").arg(general(m_userBalance)));
                // The balance fixes the amount at once, since the short scheme has no screen on
                // which the customer enters one.
                setAmountFromBalance();
            }
        }
    }

    // Short means that both login and dealer user id are known beforehand. The customer then goes
    // through the interview in place of the login form and skips the balance and amount screens.
    m_shortScheme = !fieldValue(fLogin).isEmpty() && !fieldValue(fDealerUserId).isEmpty();
    log(QStringLiteral("This is %1 schema").arg(m_shortScheme ? QStringLiteral("short") : QStringLiteral("full")));
    m_walletApi.selectCredentials(QLatin1String(m_shortScheme ? ShortCredentials : FullCredentials));
    // Set before the checks below, so that Back on the "unavailable" page finds csEnterLogin and
    // leaves through quit().
    m_state = csEnterLogin;

    AbstractDispenserDevice* disp = dispenser();
    const double available = disp ? disp->summNote(currencyId()) : 0.0;
    const bool fit = disp && disp->isReady() && !disp->haveErrorInCassettes();
    // A plug dispenser, or none, cannot pay out cash, whatever sum it reports.
    const bool plug = !disp || (devices && devices->dispenserIsPlug);
    const bool correct = fieldsCorrect();
    // Refuses before the customer logs in. Written as !(available > 0), the test also catches NaN.
    // A zero amount counts in the short scheme alone, because in the full one it has not been
    // entered yet.
    if (plug || !fit || !(available > 0) || !correct || (m_shortScheme && fieldNumber(fAmount) == 0)) {
        log(QStringLiteral("Warning! Can`t cahout: dispenser plugin is %1 plugin, available summ=%2, field is "
                           "correct=%3, use short scheme=%4, user balance=%5, amount prepared to dispense=%6")
                .arg(plug ? QStringLiteral("cap") : QStringLiteral("real"), general(available),
                     correct ? QStringLiteral("yes") : QStringLiteral("no"),
                     m_shortScheme ? QStringLiteral("yes") : QStringLiteral("no"), general(m_userBalance),
                     general(fieldNumber(fAmount))));
        QString text = m_shortScheme ? tr("Sorry. Market research currently unavailable.")
                                     : tr("Sorry. Cashout is currently unavailable.");
        text += QLatin1Char(' ');
        // Trying later is suggested when the dispenser itself is in order and the cause is another
        // one, such as no notes in this currency.
        if (fit)
            text += tr("Please try later.");
        showQuestionForm(text, QStringLiteral("< ") + tr("Back"), tr("Next") + QStringLiteral(" >"), false);
        return true;
    }

    if (m_shortScheme) {
        log(QStringLiteral("Load cashout questions file"));
        // The state is set before the interview starts, so that its end finds csTesting in
        // nextStep().
        m_state = csTesting;
        m_questionnaire.start(fieldValue(fLogin), fieldNumber(fAmount));
    } else {
        showStateForm();
    }
    return true;
}

// Finds the largest whole amount that fits the provider's maximum, the balance with its fee, and
// the notes at hand. Example: maximum 5000, balance 1000.50 and an upper fee of 30 give min(5000,
// 970.50), rounded down to 970. If the provider's fee for 970 is 29.10, the total of 999.10 fits
// and 970 stays.
void Cashout::setAmountFromBalance()
{
    const double fee = m_upperCalculator ? m_upperCalculator->commission(m_userBalance) : 0.0;
    const double maximum = paymentData ? paymentData->provider.maxAmount : 0.0;
    // Whole units, rounded down: rounding up could offer more than the wallet holds.
    double amount = std::floor(qMin(maximum, m_userBalance - fee) + 1e-9);
    // Receives what the dispenser can pay instead when it refuses the amount. With true as last
    // argument the call is a trial; dispense() makes the real one with false.
    double possible = 0;
    AbstractDispenserDevice* disp = dispenser();
    if (amount > 0 && disp && !disp->dispense(currencyId(), amount, possible, true))
        amount = std::floor(possible + 1e-9);
    // The fee of the amount itself must fit beside it.
    while (amount > 0 && amount + providerCommission(amount) > m_userBalance + 1e-9)
        amount -= 1;
    // A fee above the balance gives a negative amount, for example 5 - 30 = -25. The steps above
    // skip it, and here it becomes 0, which goToStep() refuses in the short scheme.
    if (amount < 0)
        amount = 0;
    setAmountFields(amount);
    log(QStringLiteral("Set amount=%1 commission=%2").arg(general(amount), general(providerCommission(amount))));
}

// Amount and commission are written together so that the fee matches the amount. After a pay-out
// it is called again with the sum really paid.
void Cashout::setAmountFields(double amount)
{
    setFieldValue(fAmount, QString::number(amount, 'f', 2));
    setFieldValue(fCommission, QString::number(providerCommission(amount), 'f', 2));
}

// ---- screens ----

void Cashout::showStateForm()
{
    // Just these two states have an entry form; for the others the call shows nothing.
    if (m_state == csEnterLogin)
        showFieldForm(fLogin, 1);
    else if (m_state == csEnterAmount)
        showFieldForm(fAmount, 3);
}

void Cashout::showFieldForm(FieldId id, int position)
{
    const int i = m_fieldIndex[id];
    if (!paymentData || i < 0)
        return;
    // The widget works on a copy. What the customer types comes back through paymentFieldChanged
    // into setCurrentField().
    const Field field = paymentData->provider.fields.at(i);
    log(QStringLiteral("Init form for field \"%1\".").arg(field.name));
    if (field.number) {
        log(QStringLiteral("Numeric field. Display digit keyboard widget..."));
        m_numberWidget->setPaymentField(field, paymentData->provider.id, paymentData->provider.name, position, 3);
        forms->setAndShowCentralWidget(m_numberWidget);
    } else {
        log(QStringLiteral("Text field. Display full keyboard widget..."));
        m_textWidget->setCurrentLang(paymentSettings.settingsLanguage);
        m_textWidget->setPaymentField(field, position, 3);
        forms->setAndShowCentralWidget(m_textWidget);
    }
    emit resetDeadTimer(120000);
}

// Shows a wait page whose ticks drive the polls in onFormProgressChanged(). The dead timer gets
// the same length as the wait, so 120 seconds become 120000 ms.
void Cashout::showProgressForm(const QString& text, int seconds)
{
    log(QStringLiteral("Show process form"));
    m_waitScreen->showWait(text, AbstractWgtQuestion::Wait, seconds, 1, 0, false);
    emit resetDeadTimer(seconds * 1000);
}

// nextShown chooses between a real question and an error page. The buttons arrive at nextStep()
// and prevStep(), so the caller has to set m_state to fit before the customer answers.
void Cashout::showQuestionForm(const QString& text, const QString& backText, const QString& nextText, bool nextShown)
{
    log(QStringLiteral("Show question form"));
    m_waitScreen->initForm(text, nextShown ? AbstractWgtQuestion::Question : AbstractWgtQuestion::Error, backText,
                           nextText, true, true, nextShown, nextShown);
    m_waitScreen->setIntervals(0, 0, 0);
    m_waitScreen->startAndShow(false);
    emit resetDeadTimer(120000);
}

void Cashout::showErrorForm()
{
    showQuestionForm(tr("The request can not be  processed. Please try again later."),
                     QStringLiteral("< ") + tr("Back"), tr("Next") + QStringLiteral(" >"), false);
}

void Cashout::setCurrentField(Field field)
{
    if (m_ended)
        return;
    // The widget sends the whole field, not just its text, and the name tells which one it is.
    const QString name = field.name.toLower();
    if (name == QLatin1String("login")) {
        log(QStringLiteral("Enter login=") + C6Mask::tail(field.userValue));
        if (m_fieldIndex[fLogin] >= 0)
            paymentData->provider.fields[m_fieldIndex[fLogin]] = field;
    } else if (name == QLatin1String("amount")) {
        if (m_fieldIndex[fAmount] >= 0)
            paymentData->provider.fields[m_fieldIndex[fAmount]] = field;
        // Worked out again at each change, so that the balance check in nextStep() sees the fee of
        // the amount now entered.
        const double fee = providerCommission(field.userValue.toDouble());
        setFieldValue(fCommission, QString::number(fee, 'f', 2));
        log(QStringLiteral("Enter amount=%1 (commission=%2)").arg(field.userValue, general(fee)));
    }
}

// ---- dialogue ----

QString Cashout::hold() const
{
    // Minute and second from one reading of the clock.
    const QTime now = m_walletApi.gate()->currentUtc().toLocalTime().time();
    // Example: user id "17", token "ABCDEFGHIJKLMNOP" and local time 14:25:40 give
    // "TarvikHold17_JKLM_2540". mid(9, 4) takes the four characters from index 9 on, and fewer if
    // the token is shorter.
    return QStringLiteral("TarvikHold%1_%2_%3%4")
        .arg(paymentSettings.userId, m_walletApi.sessionToken().mid(9, 4))
        .arg(now.minute())
        .arg(now.second());
}

// The single way forward, for buttons as well as for replies and polls. The new state is set
// before a request goes out, because an answer can come within the call and the slots compare it
// with m_state.
void Cashout::nextStep()
{
    if (m_ended)
        return;
    log(QStringLiteral("Next step. Current step = ") + stateName(m_state));
    switch (m_state) {
    case csTesting:
    case csEnterLogin:
        log(m_state == csTesting ? QStringLiteral("Testing complite. Send C6 get OTP request.")
                                 : QStringLiteral("Send C6 get OTP request"));
        m_state = csOpenSession;
        // Goes on in onSessionOpened() when the dialogue succeeds, or in prevStep() when it is
        // cancelled.
        m_otpDialogue->start(fieldValue(fLogin), m_shortScheme);
        break;
    case csOpenSession:
        // Amount and fee are already known here, so the calls run on through csEnterAmount and
        // csConfirmData, and one nextStep() after the login ends with the hold request.
        if (m_shortScheme) {
            m_state = csEnterAmount;
            nextStep();
        } else {
            m_state = csGetBalance;
            log(QStringLiteral("Send C6 get balance request"));
            // Cleared before the request: set afterwards, it would wipe out a reply that came
            // within the call.
            m_replyArrived = false;
            // The wait is up before the answer can come (a refusal comes within the call).
            showProgressForm(tr("The request is being processed. Please wait."), 120);
            m_walletApi.getBalance(currencyId());
        }
        break;
    case csGetBalance:
        // With a minimum of 100 and a balance of 80 the state stays csGetBalance, and Back returns
        // to the login form.
        if (paymentData && paymentData->provider.minAmount > m_userBalance) {
            log(QStringLiteral("Too little user balance: ") + general(m_userBalance));
            showQuestionForm(tr("Account balance is insufficient."), QStringLiteral("< ") + tr("Back"),
                             tr("Next") + QStringLiteral(" >"), false);
        } else {
            m_state = csEnterAmount;
            log(QStringLiteral("Show enter amount form"));
            showStateForm();
        }
        break;
    case csEnterAmount: {
        const double amount = fieldNumber(fAmount);
        const double fee = fieldNumber(fCommission);
        if (m_shortScheme) {
            if (amount != 0) {
                m_state = csConfirmData;
                nextStep();
            } else {
                log(QStringLiteral("Goto error state"));
                // From csEnterLogin, Back goes to quit(), which closes the open session before the
                // payment is left.
                m_state = csEnterLogin;
                showErrorForm();
            }
            break;
        }
        QString message;
        AbstractDispenserDevice* disp = dispenser();
        const double available = disp ? disp->summNote(currencyId()) : 0.0;
        double possible = 0;
        // The fee counts against the balance but not against the notes. With a balance of 1000, an
        // amount of 980 and a fee of 29.40 the total is 1009.40: too big, although 980 alone would
        // fit.
        if (amount + fee > m_userBalance || amount > paymentData->provider.maxAmount || amount > available) {
            log(QStringLiteral("This amount is big"));
            message = tr("Amount too high.\nPlease choose a smaller amount");
        } else if (!disp || !disp->dispense(currencyId(), amount, possible, true)) {
            // The sum is within the limits, but the trial run could not make it up from the notes,
            // as with 150 when there are just hundreds.
            log(QStringLiteral("This amount is small"));
            message = tr("Available notes cannot provide for that value.\nPlease choose another value.");
        }
        if (!message.isEmpty()) {
            // A state of its own, in which Next does nothing and Back returns to the amount form.
            m_state = csEnterAmountLimit;
            showQuestionForm(message, QStringLiteral("< ") + tr("Back"), tr("Next") + QStringLiteral(" >"), false);
            break;
        }
        m_state = csConfirmData;
        const QString feeText =
            fee > 0 ? tr("Service Fee is %1 which will be deducted from your account.")
                          .arg(CurrencyUtility::getCurrencyString(fee, 2, currencyId(), false))
                    : QString();
        log(QStringLiteral("Show confirm data form"));
        showQuestionForm(feeText + QLatin1Char(' ') + tr("Do you want to continue?"), tr("No"), tr("Yes"), true);
        break;
    }
    // The refused amount must be changed first, so Next has no effect here.
    case csEnterAmountLimit:
        break;
    case csConfirmData: {
        m_state = csSendHold;
        const QString holdId = hold();
        // Stored before the request goes out, so that Back or the dead timer can cancel the hold
        // even if no reply has come.
        setFieldValue(fHoldId, holdId);
        // The hold covers the cash and the fee: 970 plus 29.10 reserves 999.10.
        const double total = fieldNumber(fAmount) + fieldNumber(fCommission);
        log(QStringLiteral("Send C6 create hold request. HoldId=%1 currency=%2 amount=%3")
                .arg(holdId)
                .arg(currencyId())
                .arg(general(total)));
        m_replyArrived = false;
        // csSendHold goes on when this is true, so an old confirmation must not remain.
        m_holdOk = false;
        showProgressForm(m_shortScheme ? tr("The request is being processed. Please wait.")
                                       : tr("Amount on hold (processing)"),
                         240);
        m_walletApi.hold(currencyId(), total, HoldDays, holdId);
        break;
    }
    case csSendHold:
        if (!m_holdOk)
            break;   // only a confirmed hold leads on
        // The wait page of the hold keeps running; from here on its ticks poll the check
        // transaction.
        m_state = csCheckTransaction;
        createCheckTransaction();
        // The hold reply left this true, and pollCheckTransaction() does nothing while it is.
        m_replyArrived = false;
        log(QStringLiteral("Send check transaction"));
        break;
    case csCheckTransaction:
        log(QStringLiteral("Show Cashout form"));
        m_state = csDispenseMoney;
        m_waitScreen->stopCheck();
        m_cashoutWidget->init(tr("Next"), false, fieldNumber(fAmount), currencyId());
        m_cashoutWidget->showMessage(tr("Dispensing"), false, 0);
        forms->setAndShowCentralWidget(m_cashoutWidget);
        // Lets the cash page be painted before the dispenser takes over. Other events can run here
        // as well, so the state is checked again before the timer starts.
        QCoreApplication::processEvents();
        if (!m_ended && m_state == csDispenseMoney && !m_dispenseRan)
            m_dispenseTimer.start(CashoutTimers::dispenseDelayMs);
        break;
    case csDispenseMoney:
        if (m_inDispenseCall || (m_payoutStarted && !m_payoutEnded))
            break;   // Next waits for the end of the pay-out
        // If Next comes within the delay, the dispenser is not started and the pay transaction is
        // written with a dispensed amount of 0.
        m_dispenseTimer.stop();
        m_state = csPayTransaction;
        log(QStringLiteral("Create pay transaction"));
        createPayTransaction();
        m_replyArrived = false;
        log(QStringLiteral("Wait pay transaction"));
        // The short scheme does not wait for the transaction's status: the first poll leads on to
        // the receipt.
        if (m_shortScheme)
            showProgressForm(tr("Thank you for participating."), 1);
        else
            showProgressForm(tr("The request is being processed. Please wait."), 300);
        break;
    case csPayTransaction:
        printAndFinish();
        break;
    }
}

// The way back, whose meaning depends on how far the money has moved: before the hold it leaves or
// returns to a form, with a hold it cancels that first, and once notes move it is ignored.
void Cashout::prevStep()
{
    if (m_ended)
        return;
    log(QStringLiteral("Prev step. Current step = ") + stateName(m_state));
    switch (m_state) {
    case csTesting:
    case csEnterLogin:
        quit();
        break;
    case csOpenSession:
    case csGetBalance:
    case csEnterAmount:
        if (m_shortScheme) {
            quit();
        } else {
            m_waitScreen->stopCheck();
            // The next login may belong to another wallet, so the amount entered for this one is
            // cleared.
            setAmountFields(0);
            log(QStringLiteral("Show login form"));
            m_state = csEnterLogin;
            showStateForm();
        }
        break;
    case csEnterAmountLimit:
    case csConfirmData:
    case csSendHold:
    case csCheckTransaction: {
        const QString holdId = fieldValue(fHoldId);
        if (!holdId.isEmpty()) {
            log(QStringLiteral("Send C6 cancel hold ") + holdId + QStringLiteral(" request"));
            // Tells onHoldCanceled() that the customer went back, so in the full scheme the
            // session stays open.
            m_holdCancelByTimeout = false;
            // Cleared before the cancel is sent, so that a second Back or the dead timer does not
            // cancel the same hold twice.
            setFieldValue(fHoldId, QString());
            m_walletApi.holdCancel(holdId);
        } else if (m_shortScheme) {
            quit();
        } else {
            m_waitScreen->stopCheck();
            m_state = csEnterAmount;
            showStateForm();
        }
        break;
    }
    case csDispenseMoney:
        if (m_payoutStarted)
            break;   // notes move: the pay-out ends through Next
        endPayment();
        closeRegister();
        emit cancel();
        break;
    case csPayTransaction:
        // The pay transaction has been created by now, so Back cannot undo it and leads to the
        // receipt just as Next does.
        nextStep();
        break;
    }
}

// With a session open it merely asks for the close; onSessionClosed() then ends the payment and
// emits cancel(). Returning here keeps cancel() from being emitted twice.
void Cashout::quit()
{
    if (!fieldValue(fToken).isEmpty()) {
        log(QStringLiteral("Send C6 close session request"));
        m_walletApi.sessionClose();
        return;
    }
    log(QStringLiteral("Exit!"));
    endPayment();
    closeRegister();
    emit cancel();
}

// ---- wallet replies ----

void Cashout::onSessionOpened(QString token)
{
    if (m_ended)
        return;
    // C6Mask::secret() takes no argument, so the token itself cannot get into the log.
    log(QStringLiteral("Session open reguest finish. Session=") + C6Mask::secret());
    setFieldValue(fToken, token);
    nextStep();
}

void Cashout::onSessionClosed(bool ok, QString error)
{
    if (m_ended)
        return;
    // An error is logged and nothing more: the payment ends either way, so a failed close does not
    // keep the customer on the screen.
    log(QStringLiteral("Session close reguest finish%1").arg(ok ? QString() : QStringLiteral(" with error: ") + error));
    setFieldValue(fToken, QString());
    endPayment();
    closeRegister();
    emit cancel();
}

void Cashout::onBalanceReceived(QList<C6Balance> balances, bool ok, QString error)
{
    // A reply that comes after the customer has gone back must not change the balance of a later
    // state.
    if (m_ended || m_state != csGetBalance)
        return;
    log(QStringLiteral("Balance reguest finish%1").arg(ok ? QString() : QStringLiteral(" with error: ") + error));
    // Does not lead on by itself; the next tick past the minimum wait sees the flag and calls
    // nextStep().
    m_replyArrived = true;
    if (!ok) {
        m_waitScreen->stopCheck();
        showErrorForm();
        return;
    }
    // If the reply has no entry in the payment's currency, the balance stays 0. The available
    // amount is taken, not the total, since sums on hold cannot be paid out.
    m_userBalance = 0;
    for (const C6Balance& b : balances) {
        if (b.currencyId == currencyId()) {
            m_userBalance = b.availableAmount;
            break;
        }
    }
    log(QStringLiteral("User available balance is %1 in %2 currency").arg(general(m_userBalance)).arg(currencyId()));
}

void Cashout::onHoldCreated(bool ok, QString error)
{
    if (m_ended || m_state != csSendHold)
        return;
    log(QStringLiteral("Create hold reguest finish%1").arg(ok ? QString() : QStringLiteral(" with error: ") + error));
    m_replyArrived = true;
    // Once the dead timer has begun to cancel, a late confirmation must not lead to a pay-out.
    m_holdOk = ok && !m_holdCancelByTimeout;
    if (!ok) {
        m_waitScreen->stopCheck();
        showErrorForm();
    }
}

void Cashout::onHoldInfoReceived(C6HoldInfo info, bool ok, QString error)
{
    Q_UNUSED(info)
    log(QStringLiteral("Hold info reguest finish%1").arg(ok ? QString() : QStringLiteral(" with error: ") + error));
}

void Cashout::onHoldCanceled(C6HoldInfo info, bool ok, QString error)
{
    Q_UNUSED(info)
    if (m_ended)
        return;
    log(QStringLiteral("Hold cancel reguest finish%1").arg(ok ? QString() : QStringLiteral(" with error: ") + error));
    // After the dead timer, or in the short scheme, the cancelled hold is the end of the payment:
    // closing the session brings onSessionClosed(), which emits cancel().
    if (m_holdCancelByTimeout || m_shortScheme)
        m_walletApi.sessionClose();
}

// ---- ticks ----

void Cashout::onFormProgressChanged(int seconds)
{
    if (m_ended)
        return;
    log(QStringLiteral("onFormProgressChanged"));
    // The hold reply is acted on at the next tick, ahead of the minimum wait that applies to the
    // other states. nextStep() still checks m_holdOk.
    if (m_state == csSendHold && m_replyArrived) {
        nextStep();
        return;
    }
    if (seconds < m_waitScreen->minLimit())
        return;
    switch (m_state) {
    case csGetBalance:
        if (m_replyArrived)
            nextStep();
        break;
    case csCheckTransaction:
        pollCheckTransaction();
        break;
    case csPayTransaction:
        pollPayTransaction();
        break;
    default:
        break;
    }
}

// The state stays as it is, so Back on the error page does what fits the request that got no
// answer, such as cancelling the hold.
void Cashout::onFormProgressTimeout()
{
    if (m_ended)
        return;
    log(QStringLiteral("Timeout wait result of request"));
    showErrorForm();
}

// ---- check transaction, pay-out, pay transaction, receipt ----

void Cashout::createCheckTransaction()
{
    if (!paymentRegister || !paymentData)
        return;
    // Opened on demand, as the register may still be closed at this point.
    if (!paymentRegister->isOpened())
        paymentRegister->open(5000);
    const qint64 id = paymentRegister->createForCheck(paymentData->provider, 0.0, 0.0);
    // Kept twice: in paymentData for the polls and the attributes, and in the field so that it is
    // written with the pay transaction.
    paymentData->checkTransactionId = id;
    log(QStringLiteral("Check transaction ID: ") + QString::number(id));
    setFieldValue(fCheckPtId, QString::number(id));
}

void Cashout::pollCheckTransaction()
{
    if (m_replyArrived)
        return;
    AbstractDbPay* pay = dbPay();
    const qint64 id = paymentData ? paymentData->checkTransactionId : 0;
    // 1 means accepted and -1 failed. Other values, and the 0 used without a database, leave the
    // poll waiting until the wait page runs out.
    const int status = pay ? pay->getPaymentProcessStatus(id) : 0;
    if (status != 1 && status != -1)
        return;
    // Stopped before acting on the result, so that a further tick does not handle it again.
    m_waitScreen->stopCheck();
    m_replyArrived = true;
    if (status == -1) {
        log(QStringLiteral("Check transaction in error state!"));
        showErrorForm();
        return;
    }
    log(QStringLiteral("Check transaction is Ok"));
    // Replaces the attributes; those of the pay transaction are appended later, and the receipt
    // prints from both.
    paymentData->attributes = pay->getAttributesById(id);
    nextStep();
}

void Cashout::connectDispenser(bool on)
{
    AbstractDispenserDevice* disp = dispenser();
    QObject* device = disp ? disp->asQObject() : nullptr;
    if (!device)
        return;
    if (!on) {
        // The null arguments act as wildcards: whatever signal of the device is connected to this
        // object is cut.
        disconnect(device, nullptr, this, nullptr);
        return;
    }
    // The device is known just as a QObject, hence the connection by signature text, which is
    // matched at run time and must agree with the device's signals. UniqueConnection keeps a note
    // from being booked twice if this runs again.
    connect(device, SIGNAL(dispensed(int,BanknoteCountList)), this, SLOT(onDispensedNote(int,BanknoteCountList)),
            Qt::UniqueConnection);
    connect(device, SIGNAL(transfered(int,int,BanknoteCountList)), this,
            SLOT(onRejectedNote(int,int,BanknoteCountList)), Qt::UniqueConnection);
    connect(device, SIGNAL(dispenseComplete(double)), this, SLOT(onDispenseComplete(double)), Qt::UniqueConnection);
}

void Cashout::dispense()
{
    // The timer may fire after the customer has moved on. m_dispenseRan allows one attempt per
    // payment.
    if (m_ended || m_state != csDispenseMoney || m_dispenseRan)
        return;
    m_dispenseRan = true;
    emit resetDeadTimer(120000);
    if (devices)
        devices->refreshCassettes();
    // Connected before the command, because notes may be reported while the call is still running.
    connectDispenser(true);
    m_dispensedAmount = 0;
    m_paidSum = 0;
    const double amount = fieldNumber(fAmount);
    log(QStringLiteral("Start dispense. Need dispense amount=") + general(amount));
    AbstractDispenserDevice* disp = dispenser();
    double possible = 0;
    // A trial run first: cassettes may have changed since the amount was accepted.
    bool can = disp && disp->dispense(currencyId(), amount, possible, true);
    // Before the first note moves, so that a kill leaves a sign; without the
    // sign no note moves, or a kill could leave notes paid out that nothing
    // accounts for.
    if (can && !addEvent(EventPayoutStarted, QStringLiteral("Pay-out started: check transaction %1, hold %2, amount %3")
                                                 .arg(fieldValue(fCheckPtId), fieldValue(fHoldId), general(amount)))) {
        log(QStringLiteral("Error! Pay-out started event not stored: no dispense"));
        can = false;
    }
    // Journalled before the dispenser is asked, so that a kill while the
    // notes leave is booked at the next start.
    if (can && !m_dispense.begin(paymentRegister, disp, currencyId(), amount)) {
        log(QStringLiteral("Error! Dispense not journalled: no dispense"));
        can = false;
    }
    if (can) {
        log(QStringLiteral("Run dispense command"));
        emit resetDeadTimer(600000);
        // Set before the command: from here on Back is ignored, and the dead timer aborts the
        // pay-out instead of leaving.
        m_payoutStarted = true;
        // While this is set, nextStep() does not write the pay transaction from within the
        // dispenser's own call.
        m_inDispenseCall = true;
        const bool ran = disp->dispense(currencyId(), amount, possible, false);
        m_inDispenseCall = false;
        // Refused before any pack went out: nothing is left open.
        if (!ran && !m_payoutEnded)
            m_dispense.end();
        // The dead timer ran out during the call and payoutEnded() could not go on then, so the
        // step is made up for here.
        if (m_payoutEnded && m_timeoutPending)
            nextStep();
        return;
    }
    const QString message = m_shortScheme ? tr("The participation fee can't be provided.\nPlease try again later.")
                                          : tr("The amount could not be provided.\nPlease try again.");
    log(QStringLiteral("Can`t dispense amount=") + general(amount));
    // No note has moved, so the dispensed amount is 0 and the fields must say so before the pay
    // transaction is written.
    setAmountFields(m_dispensedAmount);
    m_cashoutWidget->showMessage(message, true, 5000);
    connectDispenser(false);
}

void Cashout::onDispensedNote(int cassetteId, BanknoteCountList notes)
{
    // Booked whenever it comes: the notes left the machine.
    emit resetDeadTimer(300000);
    QString lines;
    for (const BanknoteCount& c : notes) {
        lines += QStringLiteral("Dispensed %1 thing %2 from cassette %3. Dispensed=%4 \n")
                     .arg(c.count())
                     .arg(c.banknote().toText())
                     .arg(cassetteId)
                     .arg(CurrencyUtility::getCurrencyString(c.summ(), 2, c.banknote().currencyId(), false));
        // Runs beside the device's own total and stands in for it if the dispenser does not report
        // its end. Two notes of 500 and one of 100 make 1100.
        m_paidSum += c.summ();
    }
    log(lines);
    // Takes the notes out of the cassette's count under the register's session, or under 0 without
    // a register.
    removeBanknotes(cassetteId, notes, paymentRegister ? int(paymentRegister->sessionId()) : 0);
    m_cashoutWidget->dispense(notes.summBanknotes(), false);
    // Shows the progress between notes. A click handled here cannot leave the payment, since
    // m_payoutStarted is set.
    QCoreApplication::processEvents();
}

void Cashout::onRejectedNote(int sourceCassetteId, int targetCassetteId, BanknoteCountList notes)
{
    emit resetDeadTimer(300000);
    QString lines;
    for (const BanknoteCount& c : notes)
        lines += QStringLiteral("Rejected %1 banknotes %2. Rejected=%3 \n")
                     .arg(c.count())
                     .arg(c.banknote().toText())
                     .arg(CurrencyUtility::getCurrencyString(c.summ(), 2, c.banknote().currencyId(), false));
    log(lines);
    // Rejected notes move from one cassette to another and stay in the machine, so m_paidSum is
    // not touched.
    transferBanknotes(sourceCassetteId, targetCassetteId, notes,
                      paymentRegister ? int(paymentRegister->sessionId()) : 0);
    QCoreApplication::processEvents();
}

void Cashout::onDispenseComplete(double sum)
{
    // A second report, or one that comes after the abort wait has run out, must not change amounts
    // that may already be written.
    if (m_payoutEnded)
        return;
    m_abortTimer.stop();
    m_dispensedAmount = sum;
    // Read before setAmountFields() below overwrites the field with the sum really paid.
    const double requested = fieldNumber(fAmount);
    log(QStringLiteral("Dispense complete. Real dispensed amount = ") + general(sum));
    QString message = sum == requested ? tr("Amount dispensed")
                                       : tr("The full amount could not be provided.\nTo receive the balance "
                                            "amount,\nplease try again.");
    if (m_shortScheme)
        message = tr("Delivery of participation fee %1").arg(sum > 0 ? tr("successful") : tr(" failed.\n please try again"));
    // If 970 was asked for and 900 came out, the fields now hold 900.00 and its fee, and the pay
    // transaction books that.
    setAmountFields(sum);
    m_cashoutWidget->showMessage(message, true, 5000);
    // Every note the device moved was reported and booked before its end.
    m_dispense.end();
    payoutEnded(true);
}

void Cashout::onAbortWaitOver()
{
    if (m_payoutEnded)
        return;
    // The dispenser never reported its end: what left the machine is the sum
    // of its notes.
    log(QStringLiteral("Dispense not completed after abort. Dispensed by notes = ") + general(m_paidSum));
    // Counted note by note in onDispensedNote(), so a partial pay-out is still recorded.
    m_dispensedAmount = m_paidSum;
    setAmountFields(m_paidSum);
    // Still listening: notes that come later are booked all the same.
    payoutEnded(false);
}

void Cashout::payoutEnded(bool disconnectDevice)
{
    // Set first, because nextStep() refuses to leave csDispenseMoney while a started pay-out has
    // not ended.
    m_payoutEnded = true;
    if (disconnectDevice)
        connectDispenser(false);
    // Goes on without the customer just when the dead timer is waiting for this end; otherwise the
    // result stays on the screen until Next.
    if (m_timeoutPending && !m_inDispenseCall && m_state == csDispenseMoney)
        nextStep();
}

void Cashout::createPayTransaction()
{
    // Can be reached from nextStep() and from timeout(); m_payRegistered keeps one pay-out from
    // being written twice.
    if (!paymentRegister || !paymentData || m_payRegistered)
        return;
    if (!paymentRegister->isOpened())
        paymentRegister->open(5000);
    // The register already has a transaction, and a second one is not laid over it.
    if (paymentRegister->transactionId() != 0)
        return;
    m_payRegistered = true;
    // The fields first: the payment is written with them.
    setAmountFields(m_dispensedAmount);
    paymentRegister->createPayment(paymentData->provider, 1000);
    paymentRegister->completePayment(0.0, 0.0, 0.0, true, 1000);
    // Written just when a pay-out was started, to close the pair begun in dispense().
    if (m_payoutStarted)
        addEvent(EventPayoutFinished, QStringLiteral("Pay-out finished: paid %1, pay transaction %2, check transaction %3")
                                          .arg(general(m_dispensedAmount))
                                          .arg(paymentRegister->lastSale().transactionId())
                                          .arg(fieldValue(fCheckPtId)));
}

void Cashout::pollPayTransaction()
{
    if (m_shortScheme) {
        nextStep();
        return;
    }
    if (m_replyArrived)
        return;
    AbstractDbPay* pay = dbPay();
    const qint64 id = paymentRegister ? qint64(paymentRegister->lastSale().transactionId()) : 0;
    // 1 is an error, 2 and above is undecided, and the rest is good. Without a database the value
    // is 2, so the wait runs to its end.
    const int status = pay ? PaymentState::getProcessStatus(pay->getPaymentState(id)) : 2;
    if (status >= 2)
        return;
    m_waitScreen->stopCheck();
    m_replyArrived = true;
    // An error does not stop the flow: the cash is out, so the receipt is printed in both cases.
    if (status == 1) {
        log(QStringLiteral("Pay transaction in error state!"));
    } else {
        paymentData->attributes << pay->getAttributesById(id);
        log(QStringLiteral("Pay transaction is Ok"));
    }
    nextStep();
}

void Cashout::printAndFinish()
{
    if (m_receiptDone)
        return;
    // Set before the printing starts, so that a click or tick handled meanwhile cannot print a
    // second receipt.
    m_receiptDone = true;
    m_waitScreen->stopCheck();
    log(QStringLiteral("Print receipt"));
    emit resetDeadTimer(60000);
    if (sessionVarManager) {
        // Without this the next customer would be taken into the short scheme with the login and
        // balance of this one.
        sessionVarManager->clearVarForMe(QLatin1String(SessionOwner));
        sessionVarManager->remove(QStringLiteral("phone"), QString(), false);
    }
    const QString path = saveCashoutReceipt();
    printReceipt(path, false, QString(), 0.0);
    closeRegister();
    if (m_ended)
        return;   // the dead timer ends this payment itself
    endPayment();
    emit finished();
}

QString Cashout::saveCashoutReceipt()
{
    log(QStringLiteral("Saving bill with custom template..."));
    // The receipt takes its sums from the registered sale, not from the fields on screen.
    const Sale sale = paymentRegister ? paymentRegister->lastSale() : Sale();
    const QString base = QStringLiteral("check_cashout") + (isFiscalPrinter() ? QStringLiteral("_kkm.tmp")
                                                                               : QStringLiteral(".tmp"));
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    const QString folder = paths ? paths->templatesPath() : QString();
    // The plain name is the fallback. For provider id "4021" on a fiscal printer,
    // "4021_check_cashout_kkm.tmp" is used if it exists, otherwise "check_cashout_kkm.tmp". Folder
    // and name are joined without a separator, so templatesPath() has to end with one.
    QString name = base;
    if (m_shortScheme) {
        if (QFile::exists(folder + QStringLiteral("marketresearch_") + base))
            name = QStringLiteral("marketresearch_") + base;
    } else {
        const QString id = sale.provider().id;
        if (isBareName(id) && QFile::exists(folder + id + QLatin1Char('_') + base))
            name = id + QLatin1Char('_') + base;
    }
    QString text;
    QFile file(folder + name);
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    else
        log(QStringLiteral("Error reading receipt template '%1': %2").arg(name, file.errorString()));

    log(QStringLiteral("Prepare bill..."));
    FieldList shown;
    const FieldList saleFields = sale.provider().fields;
    for (int i = 0; i < saleFields.size(); ++i) {
        bool hidden = false;
        // Amount and commission have their own places in the template, and the token and internal
        // ids do not belong on paper. Fields are matched by index, which relies on the sale
        // keeping the provider's field order.
        for (FieldId id : {fCommission, fAmount, fCheckPtId, fToken, fDealerUserId})
            hidden = hidden || m_fieldIndex[id] == i;
        if (!hidden)
            shown << saleFields.at(i);
    }
    PaymentAttributeList attributes = paymentData ? paymentData->attributes : PaymentAttributeList();
    for (PaymentAttribute& a : attributes) {
        // The first attribute of this name gets a readable title and is marked for screen and
        // print; the loop then stops.
        if (a.name().toLower() == QLatin1String("externalid")) {
            a.setName(tr("Transfer ID"));
            a.addAction(PaymentAttribute::Show);
            a.addAction(PaymentAttribute::Print);
            break;
        }
    }
    if (paymentData)
        paymentData->attributes = attributes;

    // Reads from the sale's own fields and gives 0 for a field that is absent.
    const auto saleValue = [&](FieldId id) {
        const int i = m_fieldIndex[id];
        return i >= 0 && i < saleFields.size() ? saleFields.at(i).userValue.toDouble() : 0.0;
    };
    const double amount = saleValue(fAmount);
    const double commission = saleValue(fCommission);
    QMap<QString, QString> values;
    values.insert(QStringLiteral("providerName"), sale.provider().name);
    values.insert(QStringLiteral("fieldList"), fieldsCheck(shown) + attributesCheck(attributes));
    values.insert(QStringLiteral("amount"), currency(amount, 2));
    values.insert(QStringLiteral("commission"), currency(commission, 2));
    // What the wallet is charged: 900 paid out with a fee of 27 gives 927.
    values.insert(QStringLiteral("toDebited"), currency(amount + commission, 2));
    values.insert(QStringLiteral("pointID"), paymentSettings.pointId);
    values.insert(QStringLiteral("userID"), paymentSettings.userId);
    values.insert(QStringLiteral("transactionID"), QString::number(sale.transactionId()));
    values.insert(QStringLiteral("sessionID"), QString::number(sale.sessionId()));
    values.insert(QStringLiteral("dateTime"), sale.dateTimeStr(true, QString()));
    values.insert(QStringLiteral("paySystem"), redecoded(paymentSettings.paySystem));
    values.insert(QStringLiteral("person"), redecoded(paymentSettings.person));
    values.insert(QStringLiteral("INN"), redecoded(paymentSettings.inn));
    values.insert(QStringLiteral("tpin"), redecoded(paymentSettings.tpin));
    values.insert(QStringLiteral("officeAddress"), redecoded(paymentSettings.officeAddress));
    values.insert(QStringLiteral("address"), redecoded(paymentSettings.address));
    values.insert(QStringLiteral("phone"), redecoded(paymentSettings.phone));
    text = fillTemplate(text, values);
    // Placeholders that got no value are removed, so that no "%%name%%" appears on the receipt.
    // The Unicode option lets \w match letters beyond ASCII too.
    static const QRegularExpression leftover(QStringLiteral("%%[\\w\\s._]*%%"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    text.remove(leftover);

    QString error;
    const QString path = writeCheckToFile(sale, text, &error);
    if (path.isEmpty())
        log(QStringLiteral("Error saving receipt: ") + error);
    else
        log(QStringLiteral("Saved to ") + path);
    return path;
}

// ---- dead timer ----

bool Cashout::timeout()
{
    // Returns true when the payment is over as far as this class goes, and false while a wallet
    // reply or the dispenser still has to bring the end.
    log(QStringLiteral("Dead timer timeout. Current step = ") + stateName(m_state));
    if (m_ended)
        return true;
    switch (m_state) {
    case csGetBalance:
    case csEnterAmount:
    case csEnterAmountLimit:
    case csConfirmData:
        log(QStringLiteral("Send C6 close session request"));
        m_waitScreen->stopCheck();
        // The end follows in onSessionClosed(), which emits cancel().
        m_walletApi.sessionClose();
        return false;
    case csSendHold: {
        const QString holdId = fieldValue(fHoldId);
        log(QStringLiteral("Send C6 cancel hold ") + holdId + QStringLiteral(" request"));
        // Ends in a chain: the cancelled hold brings onHoldCanceled(), which closes the session
        // because of this flag, and onSessionClosed() then ends the payment.
        m_holdCancelByTimeout = true;
        // A hold answer still to come must not lead on.
        m_waitScreen->stopCheck();
        m_holdOk = false;
        if (!holdId.isEmpty()) {
            setFieldValue(fHoldId, QString());
            m_walletApi.holdCancel(holdId);
        } else {
            // Back has already cancelled the hold, so just the session remains to be closed.
            m_walletApi.sessionClose();
        }
        return false;
    }
    case csDispenseMoney:
        if (m_payoutStarted) {
            // Notes may be moving: the pay-out is ended first, then the
            // payment goes on as Next would.
            if (!m_payoutEnded) {
                // The abort is sent once; later timeouts merely extend the waiting.
                if (!m_timeoutPending) {
                    log(QStringLiteral("Abort dispense"));
                    m_timeoutPending = true;
                    if (AbstractDispenserDevice* disp = dispenser())
                        disp->abortDispense();
                    if (!m_payoutEnded)
                        m_abortTimer.start(CashoutTimers::abortWaitMs);
                }
                // Longer than the abort wait, 120000 ms against 60000 at normal scale, so that
                // onAbortWaitOver() comes first.
                emit resetDeadTimer(CashoutTimers::abortWaitMs + 60000);
                return false;
            }
            m_timeoutPending = true;
            // Still inside the dispenser's call, dispense() itself goes on afterwards because
            // m_timeoutPending is set.
            if (!m_inDispenseCall)
                nextStep();
            return false;
        }
        // No dispense command was given, so this is handled like a payment that ends after its
        // check transaction.
        Q_FALLTHROUGH();
    case csCheckTransaction:
        log(QStringLiteral("Create pay transaction"));
        // Comes first so that the pending dispense timer cannot start a pay-out while the
        // transaction is written with an amount of 0.
        endPayment();
        createPayTransaction();
        return true;
    case csPayTransaction:
        // Cash was paid: the receipt comes first.
        endPayment();
        // m_ended is already set, so the receipt is printed and the register closed, but
        // finished() is not emitted.
        printAndFinish();
        return true;
    // The states up to the OTP dialogue: there is no hold and no cash to settle.
    default:
        endPayment();
        closeRegister();
        return true;
    }
}
