#include "gibdd.h"

#include "billlistvariants.h"

#include <common/paymentdata.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgttarvik.h>
#include <paymentbase/ipaymentregister.h>

#include <QLocale>
#include <QRegExp>

namespace {
const char BirthDateExpression[] = "^(0[1-9]|[12][0-9]|3[01])\\.(0[1-9]|1[012])\\.(19|20)[0-9]{2}";

void removeFields(FieldList& fields, const QStringList& names)
{
    for (int i = fields.size() - 1; i >= 0; --i)
        if (names.contains(fields.at(i).name))
            fields.removeAt(i);
}

QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
}

// The embedded catalogues and icons belong to the object's life, not the file's: the
// loader may keep the file mapped after the payment.
static void registerResources(bool on)
{
    if (on) {
        Q_INIT_RESOURCE(statefines_languages);
        Q_INIT_RESOURCE(statefines);
    } else {
        Q_CLEANUP_RESOURCE(statefines);
        Q_CLEANUP_RESOURCE(statefines_languages);
    }
}

Gibdd::Gibdd(QObject* parent) : CashInPayment(parent), billList(nullptr), questionWidget(nullptr)
{
    currentStep = PAYMENT_STEP_INIT;
    registerResources(true);
}

Gibdd::~Gibdd()
{
    for (QWidget* w : {static_cast<QWidget*>(billList), static_cast<QWidget*>(questionWidget)}) {
        if (!w)
            continue;
        if (forms)
            forms->removeWidget(w);
        delete w;
    }
    registerResources(false);
}

void Gibdd::prepareToStart()
{
    if (refusedUnbound("prepareToStart") || !paymentData)
        return;
    // The kiosk runs its on-line check for a provider with this tag.
    paymentData->provider.tags << ProviderTag(QString(), QStringLiteral("check"));

    switch (forms->skinOption()) {
    case AbstractForms::MarketStyle:
        billList = new MarketBillList;
        break;
    case AbstractForms::Default1024x768:
        billList = new Default15BillList;
        break;
    default:   // the default skin, and any kind no skin gives
        billList = new DefaultBillList;
        break;
    }
    billList->setCurrencyId(paymentSettings.currencyId);
    forms->addWidget(billList);
    connect(billList, SIGNAL(resetFormTimeout(qint32)), this, SIGNAL(resetDeadTimer(qint32)));
    connect(billList, SIGNAL(nextClicked()), this, SLOT(onBillListFormNextClicked()));
    connect(billList, SIGNAL(backClicked()), this, SLOT(onBillListFormBackClicked()));

    setUpTarvik();
    wgtTarvik->setCommission(QString(), QString(), false);
    wgtTarvik->setToPay(QString(), QString(), false);
    wgtTarvik->addCustomAmount(QStringLiteral("Left"), tr("Left"));
    if (!paymentData->commission.isEmpty())
        wgtTarvik->addCustomAmount(QStringLiteral("Fee"), tr("Cash Handling Fee"));
    wgtTarvik->addCustomAmount(QStringLiteral("Required"), tr("Required"));

    questionWidget = forms->createWgtPostCheck();
    questionWidget->setButtonProperty(tr("Back"), true, tr("Next"), true, QString(), false);
    questionWidget->setDetailStyleSheet(QStringLiteral("font-family: Arial; font-size: 34px;"));
    connect(questionWidget, SIGNAL(nextClicked()), this, SLOT(onQuestionFormYesClicked()));
    connect(questionWidget, SIGNAL(backClicked()), this, SLOT(onQuestionFormNoClicked()));

    bool found = false;
    FieldList& fields = paymentData->provider.fields;
    for (int i = 0; i < fields.size(); ++i) {
        Field& f = fields[i];
        if (f.name == QLatin1String("bill_number") && !found) {
            billNumberField = f;
            fields.removeAt(i--);
            found = true;
        } else if (f.name == QLatin1String("fio")) {
            f.minLength = 3;
            f.required = true;
        } else if (f.name == QLatin1String("birth_date")) {
            f.regexp = QLatin1String(BirthDateExpression);
            f.required = true;
        }
    }
    if (!found)
        log(QStringLiteral("Error --> not found bill_number field"));
}

bool Gibdd::goToPreStep(PaymentStep step, bool forward)
{
    log(QStringLiteral("Go to pre %1").arg(paymentStepToStr(step)));
    if (step == PAYMENT_STEP_CHECKING) {
        if (!forward) {
            emit preStepCanceled(step);
            return true;
        }
        log(QStringLiteral("Prepare to online check"));
        // The kiosk builds the check request inside this emission.
        const FieldList kept = paymentData->provider.fields;
        removeFields(paymentData->provider.fields, {"bill_number", "fio", "birth_date"});
        emit preStepComplete(step);
        paymentData->provider.fields = kept;
    } else if (step == PAYMENT_STEP_POSTCHECK) {
        if (forward) {
            QStringList dropped;
            const GibddBillList bills = readCharges(paymentData->attributes, &dropped);
            for (const QString& line : dropped)
                log(QStringLiteral("Error. ") + line);
            if (bills.isEmpty())
                log(QStringLiteral("Error. Bill list is empty"));
            billList->setBills(bills);
        }
        log(QStringLiteral("Show bills form"));
        showForm(billList, 60000, false);
    }
    return true;
}

bool Gibdd::goToStep(PaymentStep step, bool forward)
{
    Q_UNUSED(forward);
    log(QStringLiteral("Go to %1").arg(paymentStepToStr(step)));
    currentStep = step;
    if (step == PAYMENT_STEP_PAY) {
        enterPay();
    } else if (step == PAYMENT_STEP_BILLOUTQUESTION) {
        log(QStringLiteral("Immediately print"));
        printReceipt(true);
        emit stepComplete(step);
    }
    return true;
}

double Gibdd::billCommission() const
{
    return paymentData->calculator->commission(billList ? billList->selectedBill().amount : 0);
}

double Gibdd::debt() const
{
    return (billList ? billList->selectedBill().amount : 0) + billCommission();
}

void Gibdd::updateTarvikAmounts()
{
    const double money = paymentRegister->money();
    const ICommisionCalculator& calculator = *paymentData->calculator;
    wgtTarvik->setAmounts(money, calculator.commission(money), calculator.amountToPay(money));
    if (!paymentData->commission.isEmpty())
        wgtTarvik->setCustomAmount(QStringLiteral("Fee"), billCommission());
    wgtTarvik->setCustomAmount(QStringLiteral("Required"), debt());
    wgtTarvik->setCustomAmount(QStringLiteral("Left"), qMax(0.0, debt() - money));
}

void Gibdd::onInsufficientMoney()
{
    const double money = paymentRegister->money();
    log(QStringLiteral("Amount %1 is not enough to pay the debt %2").arg(number(money), number(debt())));
    log(QStringLiteral("Show question form"));
    questionWidget->setCustomData(tr("Insufficient money"), QStringLiteral(":/icons/info.png"),
                                  tr("Inserted amount of money: %1\nThe debt with commission: %2\n\nClick \"Back\" to "
                                     "make the remaining amount.\n Click \"Next\" to pay for other service in the "
                                     "amount of %1.")
                                      .arg(currency(money, 2), currency(debt(), 2)));
    showForm(questionWidget, 120000, false);
}

bool Gibdd::createPaymentForChoice()
{
    FieldList& fields = paymentData->provider.fields;
    const FieldList kept = fields;
    removeFields(fields, {"doc_type", "doc_number"});
    billNumberField.userValue = billList->selectedBill().number;
    fields.prepend(billNumberField);
    const bool created = paymentRegister->createPayment(paymentData->provider, 1000);
    fields = kept;
    return created;
}

void Gibdd::onBillListFormNextClicked()
{
    billList->selectedBillAttributes(paymentData->attributes);
    log(QStringLiteral("Select bill by number %1").arg(billList->selectedBill().number));
    emit preStepComplete(PAYMENT_STEP_POSTCHECK);
}

void Gibdd::onBillListFormBackClicked()
{
    emit preStepCanceled(PAYMENT_STEP_POSTCHECK);
}

void Gibdd::onQuestionFormYesClicked()
{
    log(QStringLiteral("Cancel payment with balance %1").arg(number(paymentRegister->money())));
    if (paymentRegister->isPaymentCreated())
        paymentRegister->cancelPayment();
    emit cancel();
}

void Gibdd::onQuestionFormNoClicked()
{
    goToStep(PAYMENT_STEP_PAY, false);
}
