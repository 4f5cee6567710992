#include "vendpayment.h"

#include <common/paymentdata.h>
#include <common/paymentstate.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtquestion.h>
#include <paymentbase/ipaymentregister.h>
#include <paymentbase/templatename.h>

#include <QCoreApplication>

namespace {
const int PayWaitSeconds = 240;
const int CountDownStep = 10;
// The kiosk's form timer must outlast the count-down, or it ends a paid
// payment before the failure path prints its receipt.
const int DeadTimerMarginMs = 30000;
const int QuestionMs = 30000;
const int TimeoutHandlingMs = 20000;
const int ReceiptMs = 30000;
}

VendPayment::VendPayment(QObject* parent)
    : PaymentBase(parent), question(nullptr), progress(nullptr), finalState(false), printed(false)
{
}

VendPayment::~VendPayment()
{
    for (QWidget* w : {static_cast<QWidget*>(question), static_cast<QWidget*>(progress)}) {
        if (!w)
            continue;
        if (forms)
            forms->removeWidget(w);
        delete w;
    }
    question = nullptr;
    progress = nullptr;
}

QString VendPayment::text(const char* source) const
{
    return QCoreApplication::translate(metaObject()->className(), source);
}

void VendPayment::createForms()
{
    progress = forms->createWgtProgress();
    connect(progress, &AbstractWgtProgress::cancelClicked, this, &VendPayment::cancelClicked);
    connect(progress, &AbstractWgtProgress::timeChanged, this, &VendPayment::timeFrameChanged);
    connect(progress, &AbstractWgtProgress::timeout, this, &VendPayment::checkTimeout);
    question = forms->createWgtQuestion();
    connect(question, &AbstractWgtQuestion::noClicked, this, &VendPayment::questionNoClicked);
    connect(question, &AbstractWgtQuestion::yesClicked, this, &VendPayment::questionYesClicked);
    finalState = printed = false;
}

void VendPayment::addWaitForFinalTag()
{
    if (paymentData && !paymentData->provider.isWaitForFinal(QString()))
        paymentData->provider.tags << ProviderTag(QString(), QLatin1String(Provider::waitForFinalFlag));
}

AbstractDbPay* VendPayment::dbPay() const
{
    return db ? qobject_cast<AbstractDbPay*>(db) : nullptr;
}

qint64 VendPayment::lastTransactionId() const
{
    return paymentRegister ? qint64(paymentRegister->lastSale().transactionId()) : 0;
}

void VendPayment::showQuestion(const QString& text_, bool backEnabled, bool nextEnabled, int icon)
{
    question->setQuestion(text_, text("Back"), backEnabled, text("Next"), nextEnabled);
    question->setIcon(icon);
    log(QStringLiteral("Show question form"));
    showForm(question, QuestionMs, false);
}

QString VendPayment::loadCheckTemplate() const
{
    const QString id = paymentData ? paymentData->provider.id.trimmed() : QString();
    return loadCheckTemplateDefault(isFiscalPrinter(), isBareTemplateName(id) ? id : QString(), paymentSchemaName());
}

QList<PaymentStep> VendPayment::overlappedSteps()
{
    return {PAYMENT_STEP_PAYCHECKING, PAYMENT_STEP_BILLOUTQUESTION};
}

bool VendPayment::goToStep(PaymentStep step, bool forward)
{
    log(QStringLiteral("Go to ") + paymentStepToStr(step));
    if (!forward) {
        emit stepCanceled(step);
        return true;
    }
    currentStep = step;
    if (step == PAYMENT_STEP_PAYCHECKING) {
        const Sale sale = paymentRegister ? paymentRegister->lastSale() : Sale();
        // A commission that is not a number counts as one.
        const QString wait = sale.commission() == 0 ? text("Please, wait") : text("There is a fee.\nPlease, wait");
        finalState = false;
        progress->setInformationText(wait, QString(), text("Cancel"), false, false);
        progress->setIcon(1);
        progress->setProgressGoogle();
        log(QStringLiteral("Show progress form"));
        showForm(progress, PayWaitSeconds * 1000 + DeadTimerMarginMs, false);
        progress->startTimer(PayWaitSeconds, CountDownStep, text("Left %t"));
    } else if (step == PAYMENT_STEP_BILLOUTQUESTION) {
        emit resetDeadTimer(ReceiptMs);
        printOnce();
        emit stepComplete(PAYMENT_STEP_BILLOUTQUESTION);
    }
    return true;
}

void VendPayment::timeFrameChanged()
{
    if (currentStep != PAYMENT_STEP_PAYCHECKING || finalState)
        return;
    AbstractDbPay* store = dbPay();
    const qint64 id = lastTransactionId();
    const int state = store ? store->getPaymentState(id) : PaymentState::Unknown;
    const int status = PaymentState::getProcessStatus(state);
    if (status >= 2 || status < 0)
        return;
    progress->stopTimer(true);
    log(QStringLiteral("Current payment state '%1'").arg(PaymentState::getStateName(state)));
    if (status == 1) {
        checkTimeout();
        return;
    }
    finalState = true;
    if (paymentData)
        paymentData->attributes = store->getAttributesById(id);
    emit stepComplete(PAYMENT_STEP_PAYCHECKING);
}

void VendPayment::checkTimeout()
{
    log(QStringLiteral("Check timeout on step ") + paymentStepToStr(currentStep));
    progress->stopTimer(true);
    emit resetDeadTimer(TimeoutHandlingMs);
    if (currentStep != PAYMENT_STEP_PAYCHECKING || finalState)
        return;
    AbstractDbPay* store = dbPay();
    const int state = store ? store->getPaymentState(lastTransactionId()) : PaymentState::Unknown;
    failPayment(PaymentState::getProcessStatus(state) == 1, false);
}

void VendPayment::failPayment(bool failed, bool quiet)
{
    finalState = true;
    progress->stopTimer(true);
    const QString support = supportText(failed);
    setFailureAttributes(support);
    if (!quiet)
        showQuestion(support, false, true, 0);
}

void VendPayment::setFailureAttributes(const QString& support)
{
    Q_UNUSED(support)
    if (paymentData)
        paymentData->attributes.clear();
}

void VendPayment::questionYesClicked()
{
    log(QStringLiteral("Yes clicked on step ") + paymentStepToStr(currentStep));
    emit stepComplete(currentStep);
}

void VendPayment::questionNoClicked()
{
    log(QStringLiteral("No clicked on step ") + paymentStepToStr(currentStep));
    emit stepCanceled(currentStep);
}

void VendPayment::cancelClicked()
{
    log(QStringLiteral("Cancel clicked on step ") + paymentStepToStr(currentStep));
}

void VendPayment::printOnce()
{
    if (printed)
        return;
    printed = true;
    const Sale sale = paymentRegister ? paymentRegister->lastSale() : Sale();
    printReceipt(saveReceipt(), true, sale.provider().name, sale.amount());
}

bool VendPayment::timeout()
{
    log(QStringLiteral("Form timeout on step ") + paymentStepToStr(currentStep));
    // The money was taken: the customer leaves with a receipt, the support
    // text when no final state came.
    if (currentStep == PAYMENT_STEP_PAYCHECKING && !printed) {
        if (!finalState)
            failPayment(false, true);
        printOnce();
    }
    return true;
}
