/*
 * Takes a meter payment in steps: the fields are entered, checked on-line and confirmed, and after
 * the money is paid the reply is awaited and a receipt printed. showStep draws whatever
 * currentStep says; goToStep, timeFrameChanged and checkTimeout change that step. Both waits share
 * one progress form, whose timeChanged signal makes timeFrameChanged poll the database, and
 * "checking" tells which wait is running. A failed payment goes through finishFailedPayment, which
 * prints the receipt and moves on after a short timer. prepareToStart has to come first, since it
 * creates the forms.
 */
#include "meterpay.h"

#include <common/applicationpaths.h>
#include <common/payment.h>
#include <common/paymentdata.h>
#include <common/paymentstate.h>
#include <common/sessionvarmanager.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbpay.h>
#include <devices/prndevice.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpaymenttext.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtquestion.h>
#include <paymentbase/abstractdevices.h>
#include <paymentbase/ipaymentregister.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace {
// Seconds for the on-line check, and below for the payment's reply: three and five minutes. The
// form timer gets them in milliseconds plus the margin, so 210000 and 330000.
const int CheckSeconds = 180;
const int PayCheckSeconds = 300;
const int CountDownStep = 10;
// The kiosk's form timer must outlast each count-down, or it ends a paid
// payment before the failure path prints its receipt.
const int DeadTimerMarginMs = 30000;
const int EntryMs = 60000;
const int QuestionMs = 30000;
const int ReprintQuestionMs = 60000;
const int WaitEndMs = 20000;
const int ReceiptMs = 120000;
const int RegisterMs = 1000;
// How long the failure question stays before the payment goes on.
const int FailureFinishMs = 400;
const int NumberKeyboard = 2;
// The short text for the screen; addFailureInstruction puts a longer one among the reply
// attributes.
const char BlockedShort[] = "Your account is blocked by your municipality! \n for more information call 0005550123";
// Compared with a description turned to lower case, so it has to stay in lower case itself.
const char MeterBlocked[] = "meter blocked";
const char ReprintHeading[] = "[c]Reprint[br]\n";

QString jsonObjectText(const QString& member, const QString& value)
{
    // Building the text through QJsonObject escapes quotes and line breaks in the value. Member
    // "Description" and value "no reply" give {"Description":"no reply"}.
    QJsonObject o;
    o.insert(member, value);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}
}

static void registerResources(bool on)
{
    // The resource macros do not work inside a namespace, so this function stands outside the
    // anonymous one.
    if (on)
        Q_INIT_RESOURCE(meterpay_languages);
    else
        Q_CLEANUP_RESOURCE(meterpay_languages);
}

Meterpay::Meterpay(QObject* parent) : PaymentBase(parent)
{
    currentStep = PAYMENT_STEP_INIT;
    registerResources(true);
    // Single shot: a failed payment must report its step complete once, not every 400 ms.
    finishTimer.setSingleShot(true);
    finishTimer.setInterval(FailureFinishMs);
    connect(&finishTimer, &QTimer::timeout, this, &Meterpay::completeFailedPayment);
}

Meterpay::~Meterpay()
{
    // A pending shot would report a step of a payment that is being destroyed.
    finishTimer.stop();
    // The forms are of different classes, so the casts give the list one element type. Those never
    // created are null and skipped.
    for (QWidget* w : {static_cast<QWidget*>(question), static_cast<QWidget*>(progress),
                       static_cast<QWidget*>(postCheck), static_cast<QWidget*>(number), static_cast<QWidget*>(text)}) {
        if (!w)
            continue;
        // Taken out of the main window's forms before deletion, so that they do not keep a deleted
        // widget.
        if (forms)
            forms->removeWidget(w);
        delete w;
    }
    question = nullptr;
    progress = nullptr;
    postCheck = nullptr;
    number = nullptr;
    text = nullptr;
    registerResources(false);
}

AbstractDbPay* Meterpay::dbPay() const
{
    // Null without a database or when it does not offer this interface; the callers here test for
    // that.
    return db ? qobject_cast<AbstractDbPay*>(db) : nullptr;
}

qint64 Meterpay::lastTransactionId() const
{
    // Zero stands for no transaction when there is no register.
    return paymentRegister ? qint64(paymentRegister->lastSale().transactionId()) : 0;
}

void Meterpay::prepareToStart()
{
    // One question form and one progress form serve several steps, so the slots connected below
    // look at currentStep to learn what a press or a tick means.
    question = forms->createWgtQuestion();
    progress = forms->createWgtProgress();
    postCheck = forms->createWgtPostCheck();
    number = forms->createWgtPaymentNumber();
    if (AbstractDbEnc* enc = db ? qobject_cast<AbstractDbEnc*>(db) : nullptr)
        number->setAdminNumber(enc->getCollectorPhoneList());
    text = forms->createWgtPaymentText();

    connect(progress, &AbstractWgtProgress::cancelClicked, this, &Meterpay::questionNoClicked);
    connect(progress, &AbstractWgtProgress::timeChanged, this, &Meterpay::timeFrameChanged);
    // checkTimeout has two overloads; QOverload<> picks the one without arguments, which passes on
    // true for a real timeout.
    connect(progress, &AbstractWgtProgress::timeout, this, QOverload<>::of(&Meterpay::checkTimeout));
    connect(question, &AbstractWgtQuestion::noClicked, this, &Meterpay::questionNoClicked);
    connect(question, &AbstractWgtQuestion::yesClicked, this, &Meterpay::goToNextStep);
    connect(postCheck, &AbstractWgtPostCheck::backClicked, this, &Meterpay::questionNoClicked);
    connect(postCheck, &AbstractWgtPostCheck::nextClicked, this, &Meterpay::goToNextStep);
    connect(number, &AbstractWgtPaymentNumber::paymentFieldChanged, this, &Meterpay::setCurrentField);
    connect(number, &AbstractWgtPaymentNumber::backClicked, this, &Meterpay::goToPrevStep);
    connect(number, &AbstractWgtPaymentNumber::nextClicked, this, &Meterpay::goToNextStep);
    connect(number, &AbstractWgtPaymentNumber::resetFormTimeout, this, &Meterpay::resetDeadTimer);
    // The collector's phone only opens the service menu's password entry.
    connect(number, &AbstractWgtPaymentNumber::needGoToAdmin, this, &Meterpay::needGoToAdminZone);
    connect(text, &AbstractWgtPaymentText::paymentFieldChanged, this, &Meterpay::setCurrentField);
    connect(text, &AbstractWgtPaymentText::backClicked, this, &Meterpay::goToPrevStep);
    connect(text, &AbstractWgtPaymentText::nextClicked, this, &Meterpay::goToNextStep);
    connect(text, &AbstractWgtPaymentText::resetFormTimeout, this, &Meterpay::resetDeadTimer);

    // The forms are ready even without payment data; only the provider's flags below need it.
    if (!paymentData)
        return;
    Provider& p = paymentData->provider;
    const QString check = QLatin1String(Provider::checkFlag);
    // Both the scheme's own check flag and the default one are wanted; if either is missing, the
    // pair is added.
    if (!(p.isCheck(paymentSchemaName()) && p.isCheck(QStringLiteral("default"))))
        p.tags << ProviderTag(paymentSchemaName(), check) << ProviderTag(QStringLiteral("default"), check);
    // The final state is what timeFrameChanged waits for while the payment is in progress.
    if (!p.isWaitForFinal(QString()))
        p.tags << ProviderTag(QString(), QLatin1String(Provider::waitForFinalFlag));
}

QList<PaymentStep> Meterpay::overlappedSteps()
{
    // CHECKERROR is drawn by checkTimeout through showStep; goToStep itself shows nothing for it.
    return {PAYMENT_STEP_ENTERDATA,   PAYMENT_STEP_CHECKING,    PAYMENT_STEP_CHECKERROR,
            PAYMENT_STEP_CHECKTIMEOUT, PAYMENT_STEP_POSTCHECK,  PAYMENT_STEP_PAYCHECKING,
            PAYMENT_STEP_BILLOUTQUESTION};
}

QString Meterpay::commissionText() const
{
    // An empty commission stands in when there is no payment data, so the text is then "No
    // commission!".
    const Commission c = paymentData ? paymentData->commission : Commission();
    if (c.isEmpty())
        return tr("No commission!");
    // The 'g' format drops trailing zeros: 2.50 percent is written as 2.5. The fixed part gets a
    // line of its own, and only when above zero.
    QString out = tr("Sms delivery fee ") + QString::number(c.percent, 'g', 6) + tr("%. Fee of ") + currency(c.min, 2);
    if (c.fix > 0)
        out += QStringLiteral("<br>") + tr("Fix ") + currency(c.fix, 2);
    return out;
}

// ---- steps ----

bool Meterpay::goToStep(PaymentStep step, bool forward)
{
    log(QStringLiteral("Go to payment step ") + paymentStepToStr(step));
    // Set before anything is shown, because showStep and the button slots act by this value.
    currentStep = step;
    switch (step) {
    case PAYMENT_STEP_ENTERDATA:
    case PAYMENT_STEP_CHECKING:
    case PAYMENT_STEP_POSTCHECK:
    case PAYMENT_STEP_PAYCHECKING:
        showStep();
        break;
    case PAYMENT_STEP_BILLOUTQUESTION:
        // Printing belongs to the way forward; coming back to this step prints nothing. After a
        // failed payment the receipt is already out, and printTokenReceipt returns at once.
        if (forward) {
            emit resetDeadTimer(ReceiptMs);
            printTokenReceipt();
            emit stepComplete(PAYMENT_STEP_BILLOUTQUESTION);
        }
        break;
    default:
        break;
    }
    return true;
}

void Meterpay::showStep()
{
    log(QStringLiteral("Go to internal payment step ") + paymentStepToStr(currentStep));
    switch (currentStep) {
    case PAYMENT_STEP_ENTERDATA:
        showField();
        break;
    case PAYMENT_STEP_CHECKING:
        showCheck();
        break;
    case PAYMENT_STEP_CHECKERROR:
        showCheckError();
        break;
    case PAYMENT_STEP_POSTCHECK:
        showPostCheck();
        break;
    case PAYMENT_STEP_PAYCHECKING:
        showPayCheck();
        break;
    default:
        break;
    }
}

void Meterpay::showField()
{
    const FieldList& fields = paymentData->provider.fields;
    if (fields.isEmpty()) {
        // A provider without fields has nothing to ask, so the step is complete at once.
        emit stepComplete(PAYMENT_STEP_ENTERDATA);
        return;
    }
    // The index can be outside the list on re-entry. With three fields it is 3 after the last one
    // was accepted and becomes 2; after a cancel at the first field it is -1 and becomes 0.
    if (fieldIndex >= fields.size())
        fieldIndex = fields.size() - 1;
    if (fieldIndex < 0)
        fieldIndex = 0;
    Field field = fields.at(fieldIndex);
    log(QStringLiteral("Current field: ") + field.caption);
    log(QStringLiteral("Default value: ") + field.defaultValue);
    log(QStringLiteral("Current value: ") + field.userValue);

    // A field already known to the session is filled in and skipped. goToNextStep comes back here
    // for the next field, so a run of known fields passes without a screen.
    const QString preset = sessionVarManager ? sessionVarManager->getVariable(field.name, QString()).value() : QString();
    if (!preset.isEmpty()) {
        log(QStringLiteral("For provider field '%1' find value '%2' in session variable...").arg(field.name, preset));
        field.userValue = preset;
        // Stored before moving on, since goToNextStep raises fieldIndex and the reprint offer
        // reads the first field's stored value.
        setCurrentField(field);
        goToNextStep();
        return;
    }
    if (field.type == QLatin1String("text") && field.number) {
        log(QStringLiteral("Numeric field. Display digit keyboard widget..."));
        number->setKeyboardType(NumberKeyboard);
        // The form gets the position counted from one: index 0 of 3 is passed as 1 and 3.
        number->setPaymentField(field, paymentData->provider.id, paymentData->provider.name, fieldIndex + 1,
                                fields.size());
        showForm(number, EntryMs, false);
    } else if (field.type == QLatin1String("text")) {
        log(QStringLiteral("Text field. Display full keyboard widget..."));
        text->setPaymentField(field, fieldIndex + 1, fields.size());
        showForm(text, EntryMs, false);
    }
    emit resetDeadTimer(EntryMs);
}

void Meterpay::showCheck()
{
    progress->setInformationText(tr("Checking data.\nPlease, wait"), QString(), tr("Cancel"), true, true);
    progress->setIcon(0);
    progress->setProgressGoogle();
    showForm(progress, CheckSeconds * 1000 + DeadTimerMarginMs, false);
    log(QStringLiteral("Creating check transaction ..."));
    // Cleared first, so the id of an earlier check can't be polled; without a register it stays 0.
    paymentData->checkTransactionId = 0;
    if (paymentRegister)
        paymentData->checkTransactionId =
            paymentRegister->createForCheckWithCalculator(paymentData->provider, paymentData->calculator.data());
    log(QStringLiteral("Check transaction ID: ") + QString::number(paymentData->checkTransactionId));
    // Set before the timer starts, because the ticks and the timeout choose their branch by it.
    checking = true;
    progress->startTimer(CheckSeconds, CountDownStep, tr("Left %t"));
}

void Meterpay::showCheckError()
{
    // Back is shown and Next is hidden: a failed check can't be passed over.
    question->setQuestion(tr("Sorry, currently unable to validate data.\nPlease try again later."), tr("Back"), true,
                          tr("Next"), false);
    question->setIcon(1);
    showForm(question, QuestionMs, false);
}

PaymentAttributeList Meterpay::postCheckRows(PaymentAttributeList attributes)
{
    // The list is a copy, so the rows can be rewritten for the screen without touching what the
    // caller holds.
    for (int i = 0; i < attributes.size(); ++i) {
        PaymentAttribute& a = attributes[i];
        QString name = a.name();
        // A "Line" row shows its value without a name, and "Min" is shown as "Arrears"; both get
        // the Show action. Other names stay as they are.
        if (name.compare(QLatin1String("Line"), Qt::CaseInsensitive) == 0) {
            name.clear();
            a.addAction(PaymentAttribute::Show);
        } else if (name.compare(QLatin1String("Min"), Qt::CaseInsensitive) == 0) {
            name = QStringLiteral("Arrears");
            a.addAction(PaymentAttribute::Show);
        }
        QString value = a.value();
        // Several values in one attribute go on lines of their own: "12||34;56" becomes
        // "12<br>34<br>56".
        if (value.contains(QLatin1String("||")) || value.contains(QLatin1Char(';'))) {
            value.replace(QLatin1String("||"), QLatin1String("<br>"));
            value.replace(QLatin1Char(';'), QLatin1String("<br>"));
        }
        // Done after the separators are replaced, so the bold tags enclose the first row's whole
        // value.
        if (i == 0)
            value = QStringLiteral("<b>") + value + QStringLiteral("</b>");
        a.setName(name);
        a.setValue(value);
        a.setType(PaymentAttribute::Text);
    }
    return attributes;
}

void Meterpay::showPostCheck()
{
    // Stopped here too, since goToStep can lead to this screen without passing through
    // timeFrameChanged.
    if (progress)
        progress->stopTimer(true);
    AbstractDbPay* store = dbPay();
    // Without a database the list is empty, and the screen shows the provider's data alone.
    paymentData->attributes = postCheckRows(store ? store->getAttributesById(paymentData->checkTransactionId)
                                                  : PaymentAttributeList());
    // The caption is changed in the payment's own provider data, so it stays "Amount" after this
    // screen. The name is compared without regard to case.
    for (Field& f : paymentData->provider.fields)
        if (f.name.toLower() == QLatin1String("skipsoldvoucher"))
            f.caption = QStringLiteral("Amount");
    postCheck->setPaymentData(paymentData->provider, paymentData->attributes);
    postCheck->setButtonProperty(tr("Correct"), true, tr("Next"), true, QString(), false);
    showForm(postCheck, EntryMs, false);
}

void Meterpay::showPayCheck()
{
    // No cancel caption is passed, unlike in showCheck.
    progress->setInformationText(tr("Payment in progress.\nPlease, wait"), QString(), QString(), false, false);
    progress->setIcon(0);
    progress->setProgressGoogle();
    showForm(progress, PayCheckSeconds * 1000 + DeadTimerMarginMs, false);
    log(QStringLiteral("Pay transaction. Transaction ID: ") + QString::number(lastTransactionId()));
    // From here a tick or a timeout concerns the payment, no longer the check.
    checking = false;
    progress->startTimer(PayCheckSeconds, CountDownStep, tr("Left %t"));
}

void Meterpay::timeFrameChanged()
{
    AbstractDbPay* store = dbPay();
    if (!store)
        return;
    if (checking) {
        // A tick that arrives after the step has changed must not move the payment again.
        if (currentStep != PAYMENT_STEP_CHECKING)
            return;
        // For the check, 0 means no result yet and 1 means accepted; other values go to the error
        // screen.
        const int status = store->getPaymentProcessStatus(paymentData->checkTransactionId);
        if (status == 0)
            return;
        progress->stopTimer(true);
        if (status == 1) {
            // The step is changed directly, without stepComplete for CHECKING; the next signal
            // comes when the customer confirms the data.
            currentStep = PAYMENT_STEP_POSTCHECK;
            showStep();
        } else {
            checkTimeout(false);
        }
        return;
    }
    // Once the failure path has begun, later ticks must not report a second result.
    if (currentStep != PAYMENT_STEP_PAYCHECKING || failedFinish)
        return;
    const qint64 id = lastTransactionId();
    // Here the meaning differs from the check above: 0 is paid and 1 is failed. The cast to
    // unsigned turns negative values into large ones, so they too mean "keep waiting".
    const uint status = uint(PaymentState::getProcessStatus(store->getPaymentState(id)));
    if (status > 1)
        return;
    progress->stopTimer(true);
    // The attributes are to come from this reply alone.
    replyAttributes.clear();
    if (status == 1) {
        const QString description = store->getResponsePaymentStatusDescription(id);
        if (!description.isEmpty()) {
            replyAttributes << PaymentAttribute(QStringLiteral("error_paid_msg"),
                                                jsonObjectText(QStringLiteral("Description"), description),
                                                PaymentAttribute::Object);
            // "Meter Blocked by council" matches as well, since the description is lowered first.
            // The flag chooses the texts of the failure screen and the instruction.
            if (description.toLower().contains(QLatin1String(MeterBlocked)))
                meterBlocked = true;
        }
        // With "checking" false this leads to finishFailedPayment, not to the check error screen.
        checkTimeout(false);
        return;
    }
    // Filled before stepComplete, so that the attributes are there when the receipt step follows.
    replyAttributes << store->getAttributesById(id);
    emit stepComplete(currentStep);
}

void Meterpay::checkTimeout()
{
    checkTimeout(true);
}

void Meterpay::checkTimeout(bool isTimeOut)
{
    // Stopped first, so that neither a tick nor the timer's end comes in while the screens change.
    progress->stopTimer(true);
    emit resetDeadTimer(WaitEndMs);
    // The payment's wait ended without success. The two conditions let the failure path start
    // once, and only in its own step.
    if (!checking) {
        if (currentStep == PAYMENT_STEP_PAYCHECKING && !failedFinish)
            finishFailedPayment();
        return;
    }
    log(isTimeOut ? QStringLiteral("Check timeout") : QStringLiteral("On-line check error"));
    // After a timeout or a cancel the check's id is dropped; after an error reply it is kept.
    if (isTimeOut)
        paymentData->checkTransactionId = 0;
    currentStep = PAYMENT_STEP_CHECKERROR;
    showStep();
}

// ---- failure ----

void Meterpay::addFailureInstruction()
{
    // The amount named in the blocked-meter text comes from the register's last sale; without a
    // register an empty sale is used.
    const Sale sale = paymentRegister ? paymentRegister->lastSale() : Sale();
    const QString site = Settings::instance()->getValue<Setting::uri>(Setting::uri::walletSite).toString();
    const QString instruction =
        meterBlocked
            ? tr("Your account is blocked by your municipality,\nyour funds of %1 have been placed in a Wallet account "
                 "for you to transact from at a later time.\nPlease go too %2 for more information about Coffer Six "
                 "or call 0005550123.\n")
                  .arg(QString::number(sale.amount(), 'g', QLocale::FloatingPointShortest), site)
            : tr("Please keep your receipt and\nawait an sms for your token.\nIf not received with 2 hours, please "
                 "contact support %1\n")
                  .arg(paymentSettings.phone);
    // Put at the front, so the instruction comes before the utility's own description added in
    // timeFrameChanged.
    replyAttributes.prepend(PaymentAttribute(QStringLiteral("error_paid"),
                                             jsonObjectText(QStringLiteral("Instruction"), instruction),
                                             PaymentAttribute::Object));
}

void Meterpay::finishFailedPayment()
{
    // Set before anything else: it shuts out further ticks and a second call through checkTimeout.
    failedFinish = true;
    // The instruction has to be among replyAttributes before printTokenReceipt runs below.
    addFailureInstruction();
    // The blocked-account text only for a meter the utility reported blocked.
    const QString shown =
        meterBlocked ? QString::fromLatin1(BlockedShort)
                     : tr("Please keep your receipt and\nawait an sms for your token.\nIf not received with 2 hours, "
                          "please contact support %1\n")
                           .arg(paymentSettings.phone);
    // Back is hidden. A press on Next reaches goToNextStep, which does not move this step; the
    // timer started below does.
    question->setQuestion(shown, tr("Back"), false, tr("Next"), true);
    question->setIcon(0);
    showForm(question, QuestionMs, false);
    log(QStringLiteral("payAttributes=%1").arg(replyAttributes.size()));
    printTokenReceipt();
    // The question stays a moment before the payment goes on, without
    // holding the GUI thread.
    finishTimer.start();
}

void Meterpay::completeFailedPayment()
{
    // Reports the receipt step as complete, not PAYCHECKING, because the receipt was printed
    // before the timer started.
    emit stepComplete(PAYMENT_STEP_BILLOUTQUESTION);
}

void Meterpay::printTokenReceipt()
{
    // The success, failure and timeout paths can all come here for one payment; the flag lets the
    // first of them print and turns the others away.
    if (printed)
        return;
    printed = true;
    const QString receipt = saveTokenReceipt();
    const Sale sale = paymentRegister ? paymentRegister->lastSale() : Sale();
    printReceipt(receipt, true, sale.provider().name, sale.amount());
}

// ---- buttons ----

bool Meterpay::goToNextStep()
{
    disableMoneyReceivers();
    log(QStringLiteral("Go to next step..."));
    if (currentStep == PAYMENT_STEP_ENTERDATA) {
        // The offer is tried only when leaving the first field, whose value is the meter number.
        // If the question is shown, -1 marks that its answer is awaited.
        if (fieldIndex == 0 && offerLastReceiptReprint()) {
            fieldIndex = -1;
            return true;
        }
        // A file name is left here only when the customer chose Print; a "No" has cleared it
        // before calling this method.
        if (!reprintFile.isEmpty()) {
            printReceiptCopy(reprintFile);
            reprintFile.clear();
        }
        // From -1 the way goes on to field 1, not back to 0, which would bring the offer again.
        // With a single field, 1 is not below the count of 1 and the step is complete.
        fieldIndex = fieldIndex == -1 ? 1 : fieldIndex + 1;
        if (fieldIndex < paymentData->provider.fields.size())
            showStep();
        else
            emit stepComplete(PAYMENT_STEP_ENTERDATA);
    } else if (currentStep == PAYMENT_STEP_POSTCHECK) {
        emit stepComplete(PAYMENT_STEP_POSTCHECK);
    }
    return true;
}

bool Meterpay::goToPrevStep()
{
    disableMoneyReceivers();
    log(QStringLiteral("Go to prev step..."));
    if (currentStep == PAYMENT_STEP_ENTERDATA) {
        --fieldIndex;
        // Back on the first field gives -1 and cancels the step; from the second it gives 0 and
        // shows the first again.
        if (fieldIndex < 0)
            emit stepCanceled(PAYMENT_STEP_ENTERDATA);
        else
            showStep();
    }
    return true;
}

void Meterpay::questionNoClicked()
{
    log(QStringLiteral("Question form. No Clicked!"));
    if (currentStep == PAYMENT_STEP_ENTERDATA) {
        // During entry a "No" means something only while the reprint offer is open, that is, while
        // a file name is held.
        if (reprintFile.isEmpty())
            return;
        // The offer declined: the next field follows (or the check starts,
        // which this "No" must not cancel).
        reprintFile.clear();
        goToNextStep();
        return;
    }
    // checkTimeout changes currentStep to CHECKERROR, so the switch below goes on to cancel that
    // step: a press on Cancel leaves at once and does not stay on the error screen.
    if (currentStep == PAYMENT_STEP_CHECKING)
        checkTimeout(true);
    switch (currentStep) {
    case PAYMENT_STEP_CHECKERROR:
        emit stepCanceled(PAYMENT_STEP_CHECKERROR);
        break;
    case PAYMENT_STEP_POSTCHECK:
        // The customer found the data wrong: entry starts again at the first field, and the old
        // check's id is dropped.
        fieldIndex = 0;
        paymentData->checkTransactionId = 0;
        emit stepCanceled(PAYMENT_STEP_POSTCHECK);
        break;
    case PAYMENT_STEP_PAYCHECKING:
        emit stepComplete(PAYMENT_STEP_PAYCHECKING);
        break;
    default:
        break;
    }
}

void Meterpay::setCurrentField(Field field)
{
    log(QStringLiteral("Setting field \"%1\" value to: %2").arg(field.caption, field.userValue));
    // While the reprint offer is open the index is -1, and a late change from a form is dropped
    // instead of writing outside the list.
    if (paymentData && fieldIndex >= 0 && fieldIndex < paymentData->provider.fields.size())
        paymentData->provider.fields[fieldIndex] = field;
}

bool Meterpay::timeout()
{
    log(QStringLiteral("Form timeout!"));
    // Paid, no final state: the customer leaves with the receipt that says
    // what happens to the money.
    if (currentStep == PAYMENT_STEP_PAYCHECKING && !printed) {
        progress->stopTimer(true);
        failedFinish = true;
        addFailureInstruction();
        printTokenReceipt();
    }
    if (paymentRegister) {
        // Money still held by the register is turned into a payment before the register is closed.
        const double money = paymentRegister->paymentMoney();
        if (money > 0) {
            const ICommisionCalculator* calc = paymentData ? paymentData->calculator.data() : nullptr;
            // The calculator splits the sum into payment and commission; without one the whole sum
            // is paid: 50 gives 50 and a commission of 0.
            paymentRegister->completePayment(money, calc ? calc->amountToPay(money) : money,
                                             calc ? calc->commission(money) : 0.0, false, RegisterMs);
            // The flag is lifted because this completed payment needs its own receipt, even if one
            // was printed above.
            printed = false;
            printTokenReceipt();
        }
        // Closed after the money has been completed, not before.
        if (paymentRegister->isOpened()) {
            log(QStringLiteral("Closing payment register..."));
            paymentRegister->close(RegisterMs);
        }
    }
    return true;
}

// ---- reprint ----

bool Meterpay::offerLastReceiptReprint()
{
    // Cleared first, so that each early return leaves nothing for goToNextStep to print.
    reprintFile.clear();
    AbstractDbPay* store = dbPay();
    if (!store || !paymentData || paymentData->provider.fields.isEmpty())
        return false;
    const QString meter = paymentData->provider.fields.first().userValue.trimmed();
    if (meter.isEmpty())
        return false;
    ::Payment found;
    // Zero marks "nothing found" and is tested after the search.
    found.id = 0;
    // A whole field's value, and then the first field exactly: a short number
    // must not find another customer's meter.
    store->findOkPayment(paymentData->provider.id, QLatin1Char('>') + meter + QStringLiteral("</field>"), found);
    // The text search may hit a later field, so the first field is compared again: a search for
    // 123 does not accept a payment whose first field is 1234.
    if (found.id == 0 || found.provider.fields.isEmpty() || found.provider.fields.first().userValue.trimmed() != meter)
        return false;
    // Receipts lie in folders by local year and month, the month without a leading zero: March
    // ends in " 3". The conversion matters for payments made close to midnight at a month's end.
    const QString folder = ApplicationPaths::getInstance()->checksPath() + QStringLiteral("payment/")
                           + found.postDate.toLocalTime().toString(QStringLiteral("yyyy M"));
    const QDir dir(folder);
    log(QStringLiteral("Find previous receipt in %1").arg(dir.absolutePath()));
    log(QStringLiteral("providerId=%1 MeterNum=%2").arg(paymentData->provider.id, meter));
    // The brackets are part of the file name: id 57 matches "(57)" but not "(157)".
    const QFileInfoList files =
        dir.entryInfoList(QStringList(QStringLiteral("*(%1)*").arg(found.id)), QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    QFileInfo newest;
    // The newest copy by modification time wins. The empty QFileInfo does not exist, so the first
    // file is always taken.
    for (const QFileInfo& f : files)
        if (!newest.exists() || f.lastModified() > newest.lastModified())
            newest = f;
    if (!newest.exists())
        return false;
    reprintFile = newest.absoluteFilePath();
    // currentStep stays ENTERDATA, so "No" arrives in questionNoClicked and "Print" in
    // goToNextStep, and both go on to the next field.
    question->setQuestion(tr("Do you want print last bill \n that you pay from this \n terminal?"), tr("No"), true,
                          tr("Print"), true);
    question->setIcon(2);
    showForm(question, ReprintQuestionMs, false);
    return true;
}

void Meterpay::printReceiptCopy(const QString& path)
{
    QFile file(path);
    // Read as UTF-8.
    const QString body = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    log(QStringLiteral("Sending copy receipt to printer from file ") + path);
    // Without a printer the copy is skipped and the payment goes on.
    if (PrnDevice* printer = devices ? devices->printer : nullptr) {
        printer->printString(QLatin1String(ReprintHeading) + body);
        // The order matters: the paper is fed on before the cut, and the cut piece is handed out
        // last.
        for (int i = 0; i < 3; ++i)
            printer->feed();
        printer->cut();
        printer->dispense();
    }
    log(QStringLiteral("Print copy receipt complete."));
}
