#include "quendalpurchase.h"

#include "wgttarvikdefault15.h"
#include "wgttarvikdefault17.h"
#include "wgttarvikmarket.h"

#include <common/paymentdata.h>
#include <common/paymentstate.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtquestion.h>
#include <paymentbase/abstractdevices.h>
#include <paymentbase/ipaymentregister.h>
#include <paymentbase/textgrouping.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace {
const int PayTimeout = 1000;
const int WaitSeconds = 300;
const int WaitFrameSeconds = 10;
// The kiosk's form timer outlasts the count-down and the failure question.
const int WaitDeadMs = 360000;
const int QuestionMs = 60000;
const int FailureMs = 30000;
const int PrintingMs = 30000;
const char* const DateFormat = "dd-MMM-yyyy";

QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

qint64 cents(double amount)
{
    return qRound64(amount * 100);
}

bool isPinName(const QString& name)
{
    const QString n = name.toLower();
    return n == QLatin1String("barcode") || n == QLatin1String("pin");
}
}

static void registerResources(bool on)
{
    if (on) {
        Q_INIT_RESOURCE(quendal_purchase);
        Q_INIT_RESOURCE(quendal_purchase_languages);
    } else {
        Q_CLEANUP_RESOURCE(quendal_purchase_languages);
        Q_CLEANUP_RESOURCE(quendal_purchase);
    }
}

QuendalPurchase::QuendalPurchase(QObject* parent)
    : CashInPayment(parent)
{
    currentStep = PAYMENT_STEP_INIT;
    escrowTimeoutMs = 120000;
    stackedTimeoutMs = 120000;
    tarvikTimeoutMs = 60000;
    registerResources(true);
}

QuendalPurchase::~QuendalPurchase()
{
    m_tarvik = nullptr;
    removeTarvik();
    dropScreens({m_progress, m_question});
    registerResources(false);
}

// ---- preparation

AbstractWgtTarvikQuendal* QuendalPurchase::createTarvik() const
{
    switch (forms->skinOption()) {
    case AbstractForms::Default1024x768:
        return new WgtTarvikDefault15;
    case AbstractForms::Default1280x1024:
        return new WgtTarvikDefault17;
    default:
        return new WgtTarvikMarket;
    }
}

void QuendalPurchase::prepareToStart()
{
    m_splitBuy = false;
    m_printed = false;
    m_tokens.clear();
    // The payment process goes from PAY to PAYCHECKING only for a provider
    // tagged so: the tokens' final states are awaited there.
    Provider& provider = paymentData->provider;
    if (!provider.isWaitForFinal(QString()))
        provider.tags << ProviderTag(QString(), QLatin1String(Provider::waitForFinalFlag));

    if (!m_tarvik) {
        m_tarvik = createTarvik();
        forms->addWidget(m_tarvik);
        setUpTarvik(m_tarvik);
        connect(m_tarvik, SIGNAL(splitBuyClicked()), this, SLOT(onTarvikFormSplitBuyClicked()));
    }
    m_tarvik->setPaymentDescription(tarvikText());
    m_tarvik->setButtonsText(QStringLiteral("< ") + tr("Back"), tr("Proceed") + QStringLiteral(" >"));
    m_tarvik->setHowToPayText(
        tr("Insert notes individually. Wait until the amount is displayed. Then select \"Proceed\"."));

    if (!m_progress) {
        m_progress = forms->createWgtProgress();
        connect(m_progress, &AbstractWgtProgress::timeChanged, this, &QuendalPurchase::onProgressFormTimeFrameChanged);
        connect(m_progress, &AbstractWgtProgress::timeout, this, &QuendalPurchase::onProgressFormTimeout);
    }
    if (!m_question) {
        m_question = forms->createWgtQuestion();
        connect(m_question, &AbstractWgtQuestion::yesClicked, this, &QuendalPurchase::onQuestionFormYesClicked);
        connect(m_question, &AbstractWgtQuestion::noClicked, this, &QuendalPurchase::onQuestionFormNoClicked);
    }
}

QList<PaymentStep> QuendalPurchase::overlappedSteps()
{
    return {PAYMENT_STEP_ENTERDATA, PAYMENT_STEP_POSTCHECK, PAYMENT_STEP_PAY, PAYMENT_STEP_PAYCHECKING,
            PAYMENT_STEP_BILLOUTQUESTION};
}

// ---- amounts

double QuendalPurchase::toPay(double sum) const
{
    return paymentData->calculator ? paymentData->calculator->amountToPay(sum) : sum;
}

double QuendalPurchase::commissionOf(double sum) const
{
    return paymentData->calculator ? paymentData->calculator->commission(sum) : 0.0;
}

double QuendalPurchase::tokenMoney(double money) const
{
    // Halved in minor units: the first token takes the smaller half.
    return m_splitBuy ? double(cents(money) / 2) / 100.0 : money;
}

double QuendalPurchase::debt() const
{
    // The cash-in has no debt: the least money that buys a token.
    return paymentData->provider.minAmount;
}

bool QuendalPurchase::takesNote(double nominal) const
{
    return toPay(paymentRegister->money() + nominal) < paymentData->provider.maxAmount;
}

void QuendalPurchase::updateTarvikAmounts()
{
    const double m = paymentRegister->money();
    m_tarvik->setAmounts(currency(m, 2), currency(commissionOf(m), 2), currency(toPay(m), 2));
    m_tarvik->setTokenPrices(toPay(m), toPay(double(cents(m) / 2) / 100.0) >= paymentData->provider.minAmount);
}

void QuendalPurchase::updateCashInButtons()
{
    updateTarvikButtons(m_tarvik, true, true);
}

// ---- steps

bool QuendalPurchase::goToStep(PaymentStep step, bool forward)
{
    log(QStringLiteral("Go to %1").arg(paymentStepToStr(step)));
    currentStep = step;
    switch (step) {
    case PAYMENT_STEP_PAY:
        enterPay();
        break;
    case PAYMENT_STEP_PAYCHECKING:
        m_progress->setInformationText(tr("Payment in progress.\nPlease, wait"), QString(), QString(), false, false);
        m_progress->setIcon(0);
        m_progress->setProgressGoogle();
        log(QStringLiteral("Show progress form"));
        showForm(m_progress, WaitDeadMs, false);
        m_progress->startTimer(WaitSeconds, WaitFrameSeconds, tr("Left %t"));
        break;
    case PAYMENT_STEP_BILLOUTQUESTION:
        m_question->setQuestion(tr("Credit token is being printed..."), tr("Back"), false, tr("Next"), false);
        m_question->setIcon(1);
        log(QStringLiteral("Show question form while printing check"));
        showForm(m_question, PrintingMs, false);
        QCoreApplication::processEvents();
        printTokens();
        emit stepComplete(currentStep);
        break;
    default:
        if (forward)
            emit stepComplete(step);
        else
            emit stepCanceled(step);
        break;
    }
    return true;
}

void QuendalPurchase::onTarvikFormNextClicked()
{
    if (!isPayStep())
        return;
    const double amount = toPay(tokenMoney(paymentRegister->money()));
    if (amount >= paymentData->provider.minAmount) {
        blockPayInteraction();
        if (payTokens())
            emit stepComplete(currentStep);
        else
            emit cancel();
        return;
    }
    onInsufficientMoney();
}

void QuendalPurchase::onInsufficientMoney()
{
    const double amount = toPay(tokenMoney(paymentRegister->money()));
    log(QStringLiteral("Amount < minAmount. Show question widget..."));
    // The receivers stay on: "< Add money" goes back to the cash-in.
    m_question->setQuestion(tr("Attention!\nThe minimal amount value is %1 (your amount is %2)")
                                .arg(currency(paymentData->provider.minAmount, 2), currency(amount, 2)),
                            tr("< Add money"), true, tr("Force proceed >"), true);
    m_question->setIcon(1);
    showForm(m_question, QuestionMs, false);
}

void QuendalPurchase::onTarvikFormSplitBuyClicked()
{
    m_splitBuy = true;
    onTarvikFormNextClicked();
}

void QuendalPurchase::onQuestionFormYesClicked()
{
    if (currentStep == PAYMENT_STEP_PAY) {
        log(QStringLiteral("Force pay"));
        blockPayInteraction();
        if (payTokens())
            emit stepComplete(PAYMENT_STEP_PAY);
        else
            emit cancel();
    } else if (currentStep == PAYMENT_STEP_PAYCHECKING) {
        emit stepComplete(PAYMENT_STEP_PAYCHECKING);
    }
}

void QuendalPurchase::onQuestionFormNoClicked()
{
    if (currentStep == PAYMENT_STEP_PAY)
        showTarvik();
}

bool QuendalPurchase::timeout()
{
    log(QStringLiteral("Dead timer timeout. Current step = ") + paymentStepToStr(currentStep));
    if (currentStep == PAYMENT_STEP_PAY) {
        blockPayInteraction();
        // The customer walked away: the money inserted buys its tokens as they stand.
        if (paymentRegister->money() > 0 && payTokens())
            printTokens();
    } else if (currentStep == PAYMENT_STEP_PAYCHECKING) {
        // The failure question left unanswered: the customer still gets the receipts.
        m_progress->stopTimer(true);
        printTokens();
    }
    return true;
}

// ---- paying

bool QuendalPurchase::completeToken(double amount)
{
    if (!paymentRegister->isPaymentCreated() && !paymentRegister->createPayment(paymentData->provider, PayTimeout)) {
        log(QStringLiteral("Error. The payment could not be created; the money stays as balance"));
        return false;
    }
    if (!paymentRegister->completePayment(amount, toPay(amount), commissionOf(amount), false, PayTimeout)) {
        log(QStringLiteral("Error. The payment could not be completed; the money stays as balance"));
        return false;
    }
    TokenSale token;
    token.sale = paymentRegister->lastSale();
    m_tokens << token;
    log(QStringLiteral("Save payment [ptId: %1, sessionId: %2, amount: %3]...")
            .arg(token.sale.transactionId())
            .arg(paymentRegister->sessionId())
            .arg(number(token.sale.amount())));
    return true;
}

bool QuendalPurchase::payTokens()
{
    log(QStringLiteral("Paying [needSplitTo2Token: %1, sessionId: %2, amount: %3]...")
            .arg(m_splitBuy ? 1 : 0)
            .arg(paymentRegister->sessionId())
            .arg(number(paymentRegister->money())));
    if (!paymentRegister->isPaymentCreated())
        paymentRegister->createPayment(paymentData->provider, PayTimeout);
    const qint64 all = cents(paymentRegister->paymentMoney());
    if (m_splitBuy) {
        // The second token takes the odd minor unit.
        const qint64 first = all / 2;
        if (completeToken(double(first) / 100.0) && completeToken(double(all - first) / 100.0)) {
            // The first token's rest went into the second: its receipt names
            // only what is left after both.
            const Sale& s = m_tokens.first().sale;
            m_tokens.first().sale = Sale(s.transactionId(), s.sessionId(), s.amount(), s.toPay(), s.commission(),
                                         m_tokens.last().sale.remains(), s.provider(), s.dateTime());
        }
    } else {
        completeToken(double(all) / 100.0);
    }
    // Closed only when the tokens took all the money: after a payment the
    // register refused, the money stays there as the customer's balance.
    if (cents(paymentRegister->money()) == 0)
        paymentRegister->close(PayTimeout);
    return !m_tokens.isEmpty();
}

// ---- the tokens' final states

void QuendalPurchase::onProgressFormTimeFrameChanged()
{
    if (currentStep != PAYMENT_STEP_PAYCHECKING)
        return;
    auto* store = db ? qobject_cast<AbstractDbPay*>(db) : nullptr;
    int final = 0;
    for (TokenSale& token : m_tokens) {
        if (token.processStatus != 2) {
            ++final;
            continue;
        }
        const qint64 id = qint64(token.sale.transactionId());
        const int state = store ? store->getPaymentState(id) : 0;
        const int status = PaymentState::getProcessStatus(state);
        if (status >= 2)
            continue;
        ++final;
        token.processStatus = status;
        if (status == 0) {
            log(QStringLiteral("Success check payment"));
            token.attributes = store->getAttributesById(id);
            for (PaymentAttribute& a : token.attributes) {
                if (a.name().toLower() != QLatin1String("valid until"))
                    continue;
                const QDateTime until = QDateTime::fromString(a.value(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                // A value of another form is printed as the gateway sent it.
                if (until.isValid())
                    a.setValue(until.toString(QLatin1String(DateFormat)));
                break;
            }
        } else {
            const QString description = store->getResponsePaymentStatusDescription(id);
            log(QStringLiteral("Error check payment [state: '%1', errorMsg: '%2']").arg(state).arg(description));
            token.attributes << PaymentAttribute::getTextAttributeForPrint(QString(), paymentErrorText(description));
        }
    }
    if (final == m_tokens.size()) {
        m_progress->stopTimer(true);
        showCheckResult();
    }
}

void QuendalPurchase::onProgressFormTimeout()
{
    if (currentStep != PAYMENT_STEP_PAYCHECKING)
        return;
    log(QStringLiteral("Pay cheking timeout"));
    m_progress->stopTimer(true);
    const QString text = paymentErrorText(QString());
    for (TokenSale& token : m_tokens) {
        if (token.processStatus == 2)
            token.attributes << PaymentAttribute::getTextAttributeForPrint(QString(), text);
    }
    showCheckResult();
}

void QuendalPurchase::showCheckResult()
{
    for (const TokenSale& token : qAsConst(m_tokens)) {
        if (token.processStatus == 0) {
            emit stepComplete(currentStep);
            return;
        }
    }
    m_question->setQuestion(paymentErrorText(QString()), tr("Back"), false, tr("Next"), true);
    m_question->setButtonVisible(false, true);
    m_question->setIcon(0);
    log(QStringLiteral("Show error text"));
    showForm(m_question, FailureMs, false);
}

QString QuendalPurchase::paymentErrorText(const QString& description) const
{
    const QString detail = description.isEmpty() ? QStringLiteral(".") : QStringLiteral(":\n") + description;
    // One pass: a description holding "%2" stays as the gateway wrote it.
    return tr("At this time payment can not be paid%1\n Please take a receipt and call to technical support %2\n We "
              "apologize for the inconvenience.\n")
        .arg(detail, redecoded(paymentSettings.phone));
}

// ---- receipts

void QuendalPurchase::printTokens()
{
    if (m_printed)
        return;
    m_printed = true;
    for (int i = 0; i < m_tokens.size(); ++i) {
        const Sale& sale = m_tokens.at(i).sale;
        printReceipt(saveTokenReceipt(i), true, sale.provider().name, sale.amount());
    }
}

QString QuendalPurchase::saveTokenReceipt(int index)
{
    if (index < 0 || index >= m_tokens.size())
        return QString();
    const TokenSale& token = m_tokens.at(index);
    const bool fiscal = isFiscalPrinter();
    QString pin;
    QString lines;
    for (const PaymentAttribute& a : token.attributes.filterByAction(PaymentAttribute::Print)) {
        if (isPinName(a.name())) {
            pin = groupByFour(a.value());
            continue;
        }
        if (!a.name().isEmpty())
            lines += a.name() + QStringLiteral(": ");
        lines += a.value();
        if (!fiscal)
            lines += QStringLiteral("[br][br]");
        lines += QStringLiteral("\r\n");
    }
    QMap<QString, QString> keys;
    keys.insert(QStringLiteral("quendal_terminalID"),
                pin.isEmpty() ? tr("Terminal ID") + QStringLiteral(": ") + paymentSettings.pointId : QString());
    keys.insert(QStringLiteral("quendal_paymentID"),
                pin.isEmpty() ? tr("Transaction ID") + QStringLiteral(": ") + QString::number(token.sale.transactionId())
                              : QString());
    keys.insert(QStringLiteral("quendal_pin"), pin);
    keys.insert(QStringLiteral("quendal_attributes"), lines);
    keys.insert(QStringLiteral("pay_date"), token.sale.dateTime().toString(QLatin1String(DateFormat)));
    keys.insert(QStringLiteral("pay_time"), token.sale.dateTime().toString(QStringLiteral("hh:mm")));
    return saveReceipt(token.sale, keys);
}
