#include "energo2.h"

#include "orenenergoservicelists.h"

#include <common/paymentattribute.h>
#include <common/paymentdata.h>
#include <dbinterfaces/abstractdbenc.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpaymenttext.h>
#include <interface/abstractwgttarvik.h>
#include <paymentbase/abstractdevices.h>
#include <paymentbase/ipaymentregister.h>

#include <QLocale>

namespace {
const int FormTimeoutMs = 60000;
const int EscrowTimeoutMs = 120000;
const int PayTimeoutMs = 1000;
const char ServicesFieldName[] = "type";
const char UserAmountName[] = "userAmount";

QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Whole cents, so that a service lowered to the money held compares exactly.
double cents(double value)
{
    return qRound64(value * 100) / 100.0;
}
}

// The catalogues and images belong to the object's life as well as the file's.
static void registerResources(bool on)
{
    if (on) {
        Q_INIT_RESOURCE(powerbills_languages);
        Q_INIT_RESOURCE(powerbills);
    } else {
        Q_CLEANUP_RESOURCE(powerbills);
        Q_CLEANUP_RESOURCE(powerbills_languages);
    }
}

Energo2::Energo2(QObject* parent)
    : CashInPayment(parent), userAmountFieldIndex(1), advanceServiceId(QStringLiteral("2")), requiredAmount(0),
      insertedAmount(0), servicesFieldIndex(-1), currentFieldIndex(-1), wgtPaymentNumber(nullptr),
      wgtPaymentText(nullptr), serviceList(nullptr)
{
    currentStep = PAYMENT_STEP_INIT;
    escrowTimeoutMs = EscrowTimeoutMs;
    stackedTimeoutMs = EscrowTimeoutMs;
    createsPaymentOnStack = false;
    registerResources(true);
}

Energo2::~Energo2()
{
    dropScreens({wgtPaymentNumber, wgtPaymentText, serviceList});
    removeTarvik();
    registerResources(false);
}

QWidget* Energo2::serviceScreen() const
{
    return serviceList;
}

void Energo2::prepareToStart()
{
    wgtPaymentNumber = forms->createWgtPaymentNumber();
    AbstractDbEnc* enc = db ? static_cast<AbstractDbEnc*>(db->qt_metacast(AbstractDbEnc_iid)) : nullptr;
    if (enc)
        wgtPaymentNumber->setAdminNumber(enc->getCollectorPhoneList());
    else
        log(QStringLiteral("No cash accounting store: collector numbers not known on the number screen"));
    connect(wgtPaymentNumber, SIGNAL(paymentFieldChanged(Field)), this, SLOT(onPaymentFieldChanged(Field)));
    connect(wgtPaymentNumber, SIGNAL(nextClicked()), this, SLOT(goToNextStep()));
    connect(wgtPaymentNumber, SIGNAL(backClicked()), this, SLOT(goToPrevStep()));
    connect(wgtPaymentNumber, SIGNAL(resetFormTimeout(qint32)), this, SIGNAL(resetDeadTimer(qint32)));
    connect(wgtPaymentNumber, SIGNAL(needGoToAdmin(QString)), this, SIGNAL(needGoToAdminZone(QString)));

    wgtPaymentText = forms->createWgtPaymentText();
    connect(wgtPaymentText, SIGNAL(paymentFieldChanged(Field)), this, SLOT(onPaymentFieldChanged(Field)));
    connect(wgtPaymentText, SIGNAL(nextClicked()), this, SLOT(goToNextStep()));
    connect(wgtPaymentText, SIGNAL(backClicked()), this, SLOT(goToPrevStep()));
    connect(wgtPaymentText, SIGNAL(resetFormTimeout(qint32)), this, SIGNAL(resetDeadTimer(qint32)));

    AbstractKeyboard* keyboard = forms->createKeyboard(4);
    const int option = forms->skinOption();
    if (option == 2)
        serviceList = new OrenEnergoServiceList1024x640(keyboard);
    else if (option == 0)
        serviceList = new OrenEnergoServiceList1280x800(keyboard);
    else
        serviceList = new OrenEnergoServiceListMarket(keyboard);
    serviceList->setCurrencyId(paymentSettings.currencyId);
    forms->addWidget(serviceList);
    connect(serviceList, &AbstractOrenEnergoServiceList::serviceChanged, this, &Energo2::onServiceChanged);
    connect(serviceList, &AbstractOrenEnergoServiceList::resetFormTimeout, this, &PaymentBase::resetDeadTimer);
    connect(serviceList, &AbstractOrenEnergoServiceList::nextClicked, this, &Energo2::goToNextStep);
    connect(serviceList, &AbstractOrenEnergoServiceList::backClicked, this, &Energo2::goToPrevStep);

    // The cash-in screen without a description or rows of its own.
    wgtTarvik = forms->createWgtTarvik();
    wgtTarvik->setCurrencyId(paymentSettings.currencyId);
    connect(wgtTarvik, SIGNAL(nextClicked()), this, SLOT(onTarvikFormNextClicked()));
    connect(wgtTarvik, SIGNAL(backClicked()), this, SLOT(onTarvikFormBackClicked()));
    connect(wgtTarvik, SIGNAL(testBill()), this, SLOT(testBill()));

    const FieldList& own = paymentData->provider.fields;
    fields = own;
    if (fields.isEmpty())
        log(QStringLiteral("Error. Provider fileds is empty"));
    Field amount;
    amount.name = QLatin1String(UserAmountName);
    amount.caption = tr("Amount");
    amount.type = QStringLiteral("text");
    // One to ten digits, the first not 0.
    amount.regexp = QStringLiteral("^[1-9]\\d{0,%1}$").arg(9);
    amount.required = true;
    amount.minLength = 1;
    amount.maxLength = 10;
    amount.defaultValue = QStringLiteral("");
    amount.number = true;
    fields.insert(qMin(userAmountFieldIndex, fields.size()), amount);

    servicesFieldIndex = -1;
    for (int i = 0; i < own.size(); ++i) {
        if (own.at(i).name == QLatin1String(ServicesFieldName) && own.at(i).type == QLatin1String("list")) {
            servicesFieldIndex = i;
            break;
        }
    }
    if (servicesFieldIndex < 0) {
        log(QStringLiteral("Error. Field with services not found"));
    } else {
        for (const VarValue& v : own.at(servicesFieldIndex).values) {
            OrenEnergoService s;
            s.id = v.key;
            s.name = v.value;
            s.maxAmount = paymentData->provider.maxAmount;
            services.insert(s.id, s);
        }
    }
    if (!services.contains(advanceServiceId))
        log(QStringLiteral("Error. Service 'Advance payment' not found"));
    paymentData->commission.clear();
}

// ---- steps ------------------------------------------------------------------

bool Energo2::goToStep(PaymentStep step, bool forward)
{
    log(QStringLiteral("Go to %1").arg(paymentStepToStr(step)));
    currentStep = step;
    if (step == PAYMENT_STEP_ENTERDATA) {
        // Without the services there is nothing this payment could pay.
        if (servicesFieldIndex < 0) {
            log(QStringLiteral("Error. Field with services not found"));
            emit stepCanceled(PAYMENT_STEP_ENTERDATA);
            return true;
        }
        if (forward) {
            currentFieldIndex = -1;
            goToNextStep();
        } else {
            currentFieldIndex = fields.size();
            goToPrevStep();
        }
    } else if (step == PAYMENT_STEP_PAY) {
        enterPay();
    }
    return true;
}

bool Energo2::showCurrentField(bool resetServices)
{
    if (currentFieldIndex < 0 || currentFieldIndex >= fields.size())
        return false;
    const Field field = fields.at(currentFieldIndex);
    if (field.type == QLatin1String("list")) {
        log(QStringLiteral("List field. Display oren energo service widget"));
        if (resetServices) {
            for (OrenEnergoService& s : services) {
                s.amount = 0;
                s.enabled = false;
            }
        }
        serviceList->setServices(services.values());
        showForm(serviceList, FormTimeoutMs, false);
    } else if (field.type == QLatin1String("text") && field.number) {
        log(QStringLiteral("Numeric field. Display digit keyboard widget"));
        wgtPaymentNumber->setPaymentField(field, paymentData->provider.id, paymentData->provider.name,
                                          currentFieldIndex + 1, fields.size());
        showForm(wgtPaymentNumber, FormTimeoutMs, false);
    } else if (field.type == QLatin1String("text")) {
        log(QStringLiteral("Custom field. Display full keyboard widget"));
        wgtPaymentText->setCurrentLang(paymentSettings.settingsLanguage);
        wgtPaymentText->setPaymentField(field, currentFieldIndex + 1, fields.size());
        showForm(wgtPaymentText, FormTimeoutMs, false);
    }
    return true;
}

bool Energo2::goToNextStep()
{
    if (currentStep == PAYMENT_STEP_ENTERDATA) {
        ++currentFieldIndex;
        if (!showCurrentField(true))
            finishFieldEntry();
    } else if (currentStep == PAYMENT_STEP_PAY) {
        blockPayInteraction();
        emit resetDeadTimer(FormTimeoutMs);
        // Whatever is held is paid; a refused register call keeps it as balance.
        if (pay())
            emit stepComplete(PAYMENT_STEP_PAY);
        else
            emit cancel();
    }
    return true;
}

bool Energo2::goToPrevStep()
{
    if (currentStep == PAYMENT_STEP_ENTERDATA) {
        --currentFieldIndex;
        if (!showCurrentField(false))
            emit stepCanceled(PAYMENT_STEP_ENTERDATA);
    } else if (currentStep == PAYMENT_STEP_PAY) {
        blockPayInteraction();
        emit stepCanceled(PAYMENT_STEP_PAY);
    }
    return true;
}

void Energo2::finishFieldEntry()
{
    FieldList entered = fields;
    if (userAmountFieldIndex >= 0 && userAmountFieldIndex < entered.size())
        entered.removeAt(userAmountFieldIndex);
    paymentData->provider.fields = entered;
    requiredAmount = serviceList->totalAmount();
    if (requiredAmount == 0) {
        bool ok = false;
        const double typed = fields.atByName(QLatin1String(UserAmountName)).userValue.toDouble(&ok);
        requiredAmount = qMin(ok ? typed : 0, paymentData->provider.maxAmount);
        OrenEnergoService& advance = services[advanceServiceId];
        advance.id = advanceServiceId;
        advance.amount = requiredAmount;
        advance.enabled = true;
    }
    paymentData->attributes.clear();
    for (const OrenEnergoService& s : qAsConst(services))
        if (s.enabled && s.amount > 0)
            addAttribute(s.name, currency(s.amount, 2));
    addAttribute(tr("Total"), currency(requiredAmount, 2));
    emit stepComplete(PAYMENT_STEP_ENTERDATA);
}

void Energo2::addAttribute(const QString& name, const QString& value)
{
    paymentData->attributes.append(PaymentAttribute::getTextAttributeForShowAndPrint(name, value));
}

void Energo2::onPaymentFieldChanged(Field field)
{
    log(QStringLiteral("Setting field \"%1\" value to: %2").arg(field.caption, field.userValue));
    if (currentFieldIndex >= 0 && currentFieldIndex < fields.size())
        fields[currentFieldIndex] = field;
}

void Energo2::onServiceChanged(OrenEnergoService service)
{
    log(QStringLiteral("Service changed [serviceName: %1, enabled: %2, amount: %3]")
            .arg(service.name)
            .arg(service.enabled ? 1 : 0)
            .arg(number(service.amount)));
    services.insert(service.id, service);
}

// ---- cash-in ------------------------------------------------------------------

void Energo2::updateTarvikAmounts()
{
    const double money = paymentRegister->money();
    wgtTarvik->setAmounts(money, 0, 0);
    wgtTarvik->setCommission(tr("Requered"), currency(requiredAmount, 0), true);
    wgtTarvik->setToPay(tr("Left"), currency(qMax(0.0, requiredAmount - money), 0), true);
}

bool Energo2::takesNote(double) const
{
    // The money held before this note decides, so the last note may carry the total over.
    return paymentRegister->money() <= requiredAmount;
}

bool Energo2::payDebt()
{
    paymentData->attributes.clear();
    insertedAmount = paymentRegister->money();
    bool paidAny = false;
    const QMap<QString, OrenEnergoService> snapshot = services;
    for (const OrenEnergoService& entry : snapshot) {
        if (cents(paymentRegister->money()) < 0.01)
            break;
        if (!entry.enabled || entry.amount <= 0)
            continue;
        OrenEnergoService& s = services[entry.id];
        if (cents(s.amount) > cents(paymentRegister->money()))
            s.amount = cents(paymentRegister->money());
        if (servicesFieldIndex >= 0 && servicesFieldIndex < paymentData->provider.fields.size())
            paymentData->provider.fields[servicesFieldIndex].userValue = s.id;
        if (!paymentRegister->createPayment(paymentData->provider, PayTimeoutMs)) {
            log(QStringLiteral("Error. The payment could not be created; the money stays as balance"));
            break;
        }
        s.transactionId = paymentRegister->transactionId();
        if (!paymentRegister->completePayment(s.amount, s.amount, 0, false, PayTimeoutMs)) {
            log(QStringLiteral("Error. The payment could not be completed; the money stays as balance"));
            break;
        }
        paidAny = true;
        addAttribute(s.name, QString());
        addAttribute(tr("    Amount"), currency(s.amount, 2));
        addAttribute(tr("    Transaction"), QString::number(s.transactionId));
    }
    if (paidAny)
        receiptText = saveReceipt();
    return paidAny;
}

bool Energo2::timeout()
{
    log(QStringLiteral("Timeout on step %1").arg(paymentStepToStr(currentStep)));
    if (isPayStep()) {
        blockPayInteraction();
        if (paymentRegister->money() > 0)
            pay();
    }
    if (paymentRegister->isOpened())
        paymentRegister->close(PayTimeoutMs);
    return true;
}

// ---- receipt ------------------------------------------------------------------

QString Energo2::saveReceipt() const
{
    if (!receiptText.isEmpty())
        return receiptText;
    FieldList shown = paymentData->provider.fields;
    if (servicesFieldIndex >= 0 && servicesFieldIndex < shown.size())
        shown.removeAt(servicesFieldIndex);
    QMap<QString, QString> values;
    values.insert(QStringLiteral("payFields"), fieldsCheck(shown));
    values.insert(QStringLiteral("amount"), currency(insertedAmount, 2));
    values.insert(QStringLiteral("toPay"), currency(insertedAmount - paymentRegister->freeMoney(), 2));
    return PaymentBase::saveReceipt(paymentRegister->lastSale(), values);
}

void Energo2::printReceipt(bool fiscal)
{
    PaymentBase::printReceipt(saveReceipt(), fiscal, paymentData->provider.name,
                              insertedAmount - paymentRegister->freeMoney());
}
