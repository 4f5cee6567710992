#include "energo.h"

#include <common/paymentdata.h>
#include <common/sessionvarmanager.h>
#include <dbinterfaces/abstractdbenc.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtchangeprovider.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgttarvik.h>
#include <paymentbase/abstractdevices.h>
#include <paymentbase/ipaymentregister.h>

#include <QLocale>

namespace {
const int FormTimeoutMs = 60000;
const int ErrorTimeoutMs = 30000;
const int CloseTimeoutMs = 1000;
const char PeniName[] = "peni";
const char MeterName[] = "counter_1";
const char MeterPart[] = "counter_";

QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool asksQuestion(const QString& name)
{
    const QString lower = name.toLower();
    return lower == QLatin1String(PeniName) || lower == QLatin1String(MeterName);
}
}

// The catalogues belong to the object's life, not the file's.
static void registerResources(bool on)
{
    if (on)
        Q_INIT_RESOURCE(energypay_languages);
    else
        Q_CLEANUP_RESOURCE(energypay_languages);
}

Energo::Energo(QObject* parent)
    : CashInPayment(parent), numberForm(nullptr), questionForm(nullptr), acceptForm(nullptr), currentField(-1),
      paying(false)
{
    currentStep = PAYMENT_STEP_INIT;
    escrowTimeoutMs = FormTimeoutMs;
    registerResources(true);
}

Energo::~Energo()
{
    dropScreens({numberForm, questionForm, acceptForm});
    removeTarvik();
    registerResources(false);
}

void Energo::prepareToStart()
{
    numberForm = forms->createWgtPaymentNumber();
    AbstractDbEnc* enc = db ? static_cast<AbstractDbEnc*>(db->qt_metacast(AbstractDbEnc_iid)) : nullptr;
    if (enc)
        numberForm->setAdminNumber(enc->getCollectorPhoneList());
    else
        log(QStringLiteral("No cash accounting store: collector numbers not known on the number screen"));
    connect(numberForm, SIGNAL(paymentFieldChanged(Field)), this, SLOT(onCurrentFieldEntered(Field)));
    connect(numberForm, SIGNAL(backClicked()), this, SLOT(goToPrevStep()));
    connect(numberForm, SIGNAL(resetFormTimeout(qint32)), this, SIGNAL(resetDeadTimer(qint32)));
    connect(numberForm, SIGNAL(needGoToAdmin(QString)), this, SIGNAL(needGoToAdminZone(QString)));

    setUpTarvik();
    wgtTarvik->setCommission(QString(), QString(), false);
    wgtTarvik->setToPay(QString(), QString(), false);
    wgtTarvik->addCustomAmount(QStringLiteral("peni"), tr("Peni"));
    if (!paymentData->commission.isEmpty())
        wgtTarvik->addCustomAmount(QStringLiteral("Fee"), tr("Cash Handling Fee"));
    wgtTarvik->addCustomAmount(QStringLiteral("ToPay"), tr("To pay (without peni)"));

    acceptForm = forms->createWgtChangeProvider();
    connect(acceptForm, SIGNAL(backClicked()), this, SLOT(goToPrevStep()));
    connect(acceptForm, SIGNAL(leaveClicked()), this, SLOT(onCurrentFieldAccepted()));
    connect(acceptForm, SIGNAL(changeClicked()), this, SLOT(onCurrentFieldIgnored()));

    questionForm = forms->createWgtQuestion();
    connect(questionForm, SIGNAL(noClicked()), this, SLOT(goToPrevStep()));
    connect(questionForm, SIGNAL(yesClicked()), this, SLOT(goToNextStep()));
}

// ---- steps ------------------------------------------------------------------

bool Energo::goToStep(PaymentStep step, bool forward)
{
    log(QStringLiteral("Go to %1").arg(paymentStepToStr(step)));
    currentStep = step;
    if (step == PAYMENT_STEP_ENTERDATA) {
        if (forward) {
            currentField = -1;
            goToNextStep();
        } else {
            currentField = paymentData->provider.fields.size();
            goToPrevStep();
        }
    } else if (step == PAYMENT_STEP_PAY) {
        showTarvikForm();
        if (devices)
            devices->refreshCassettes();
        initAcceptedNominals();
        enableMoneyReceivers();
        testDemoModeAndStack10();
    }
    return true;
}

void Energo::goToNextStep()
{
    log(QStringLiteral("Go to next step..."));
    if (currentStep == PAYMENT_STEP_ENTERDATA) {
        if (!moveToField(true))
            emit stepComplete(PAYMENT_STEP_ENTERDATA);
    } else if (currentStep == PAYMENT_STEP_PAY) {
        blockPayInteraction();
        // A payment the register refused stays as balance: no receipt, the payment ends.
        if (pay())
            emit stepComplete(PAYMENT_STEP_PAY);
        else
            emit cancel();
    }
}

void Energo::goToPrevStep()
{
    log(QStringLiteral("Go to prev step..."));
    if (currentStep == PAYMENT_STEP_ENTERDATA) {
        if (!moveToField(false))
            emit stepCanceled(PAYMENT_STEP_ENTERDATA);
    } else if (currentStep == PAYMENT_STEP_PAY) {
        // Money once inserted keeps the customer on the cash-in screen.
        if (paymentRegister->paymentMoney() > 0) {
            showTarvikForm();
            return;
        }
        blockPayInteraction();
        currentStep = PAYMENT_STEP_POSTCHECK;
        emit stepCanceled(PAYMENT_STEP_PAY);
    }
}

bool Energo::timeout()
{
    log(QStringLiteral("Timeout on step %1").arg(paymentStepToStr(currentStep)));
    if (isPayStep()) {
        blockPayInteraction();
        // Inserted money always goes to the account, below the minimum too.
        if (paymentRegister->money() > 0)
            pay();
    }
    if (paymentRegister->isOpened())
        paymentRegister->close(CloseTimeoutMs);
    return true;
}

// ---- the field walk ---------------------------------------------------------

Energo::FieldState Energo::stateOf(const QString& name) const
{
    const auto it = fieldStates.constFind(name);
    if (it != fieldStates.constEnd())
        return it.value();
    // A meter field before (or without) "counter_1" has no question of its own.
    const QString lower = name.toLower();
    if (lower.contains(QLatin1String(MeterPart)) && lower != QLatin1String(MeterName))
        return ShowForm;
    return AskQuestion;
}

void Energo::setMeterStates(FieldState state)
{
    for (const Field& f : qAsConst(paymentData->provider.fields))
        if (f.name.toLower().contains(QLatin1String(MeterPart)))
            fieldStates[f.name] = state;
}

bool Energo::moveToField(bool forward)
{
    const FieldList& fields = paymentData->provider.fields;
    if (!forward) {
        --currentField;
        return walkHere(false);
    }
    ++currentField;
    if (currentField < 0 || currentField >= fields.size())
        return false;
    const Field field = fields.at(currentField);
    const QString value = sessionVarManager ? sessionVarManager->getVariable(field.name, QString()).value() : QString();
    if (!value.isEmpty()) {
        log(QStringLiteral("For provider field '%1' find value '%2' in session variable...").arg(field.name, value));
        Field entered = field;
        entered.userValue = value;
        onCurrentFieldEntered(entered);
        return true;
    }
    // A field walked onto forward always starts empty.
    Field empty = field;
    empty.userValue = QString();
    setCurrentField(empty);
    const QString lower = field.name.toLower();
    if (asksQuestion(field.name))
        fieldStates[field.name] = AskQuestion;
    else if (!lower.contains(QLatin1String(MeterPart)))
        fieldStates[field.name] = ShowForm;
    return walkHere(true);
}

bool Energo::walkHere(bool forward)
{
    const FieldList& fields = paymentData->provider.fields;
    const int i = currentField;
    if (i < 0 || i >= fields.size())
        return false;
    const QString name = fields.at(i).name;
    switch (stateOf(name)) {
    case AskQuestion:
        log(QStringLiteral("Show form for accepted '%1' field").arg(name));
        if (name.toLower() == QLatin1String(PeniName))
            acceptForm->setCustomInfo(tr("Have you peni?"), tr("Yes, I have peni"), tr("No, I have`t peni"));
        else if (name.toLower() == QLatin1String(MeterName))
            acceptForm->setCustomInfo(tr("Want to enter meter readings?"), tr("Yes, I have a meter reading"),
                                      tr("No, I have`t a meter reading"));
        showForm(acceptForm, FormTimeoutMs, false);
        return true;
    case ShowForm:
    case Entered:
        if (!showField(i))
            currentField += forward ? -1 : 1;
        return true;
    case Ignored:
        log(QStringLiteral("Ignore '%1' field").arg(name));
        return moveToField(forward);
    }
    return true;
}

bool Energo::showField(int index)
{
    const FieldList& fields = paymentData->provider.fields;
    const Field field = fields.at(index);
    log(QStringLiteral("Show field '%1'").arg(field.caption));
    if (!field.defaultValue.isEmpty())
        log(QStringLiteral("Default value: %1").arg(field.defaultValue));
    if (!field.userValue.isEmpty())
        log(QStringLiteral("Current value: %1").arg(field.userValue));
    if (field.type == QLatin1String("text") && field.number) {
        numberForm->setKeyboardType(2);
        numberForm->setPaymentField(field, paymentData->provider.id, paymentData->provider.name, index + 1,
                                    fields.size());
        showForm(numberForm, FormTimeoutMs, false);
        return true;
    }
    log(QStringLiteral("Error show field '%1'. Unsupport field type '%2'").arg(field.name, field.type));
    return false;
}

void Energo::setCurrentField(const Field& field)
{
    log(QStringLiteral("Set field '%1' value to '%2'").arg(field.caption, field.userValue));
    FieldList& fields = paymentData->provider.fields;
    if (currentField >= 0 && currentField < fields.size())
        fields[currentField] = field;
}

void Energo::onCurrentFieldEntered(Field field)
{
    const Field* current = fieldAtCurrent();
    if (!current)
        return;
    const QString name = current->name;
    log(QStringLiteral("Field '%1' entered").arg(name));
    fieldStates[name] = Entered;
    setCurrentField(field);
    const QString lower = name.toLower();
    if (lower == QLatin1String("cs") && checkNumberValue() != checkNumber(accountNumber(), paymentData->provider.id)) {
        log(QStringLiteral("Error check acount number"));
        questionForm->setQuestion(tr("Error check account number <b>%1</b>").arg(QString::number(accountNumber(), 10)),
                                  tr("Correct"), true, QString(), false);
        questionForm->setIcon(0);
        log(QStringLiteral("Show question form"));
        showForm(questionForm, ErrorTimeoutMs, false);
        return;
    }
    if (lower == QLatin1String(MeterName)) {
        for (const Field& f : qAsConst(paymentData->provider.fields))
            if (f.name != name && f.name.toLower().contains(QLatin1String(MeterPart)))
                fieldStates[f.name] = ShowForm;
    }
    goToNextStep();
}

Field* Energo::fieldAtCurrent()
{
    FieldList& fields = paymentData->provider.fields;
    return currentField >= 0 && currentField < fields.size() ? &fields[currentField] : nullptr;
}

void Energo::onCurrentFieldAccepted()
{
    const Field* field = fieldAtCurrent();
    if (!field)
        return;
    const QString name = field->name;
    log(QStringLiteral("Field '%1' accepted").arg(name));
    if (name.toLower() == QLatin1String(MeterName))
        setMeterStates(ShowForm);
    else
        fieldStates[name] = ShowForm;
    showField(currentField);
}

void Energo::onCurrentFieldIgnored()
{
    Field* field = fieldAtCurrent();
    if (!field)
        return;
    const QString name = field->name;
    log(QStringLiteral("Field '%1' ignored").arg(name));
    if (name.toLower() == QLatin1String(MeterName))
        setMeterStates(Ignored);
    else
        fieldStates[name] = Ignored;
    if (field->required)
        field->userValue = field->defaultValue;
    if (field->name == QLatin1String(PeniName))
        field->userValue = QStringLiteral("0");
    goToNextStep();
}

// ---- values -------------------------------------------------------------------

int Energo::checkNumber(qlonglong account, const QString& providerId)
{
    const int start = providerId.toLower() == QLatin1String("qelt") ? 73 : 63;
    const qlonglong last = account % 10;
    qlonglong v = start + last / 2 + 5 * (last % 2);
    for (qlonglong q = account / 10; q > 0; q /= 10)
        v = (23 * v + q % 10) % 100;
    return int(v);
}

qlonglong Energo::accountNumber() const
{
    bool ok = false;
    const qlonglong v = paymentData->provider.fields.atByName(QStringLiteral("account")).userValue.toLongLong(&ok, 10);
    return ok ? v : 0;
}

int Energo::checkNumberValue() const
{
    bool ok = false;
    const int v = paymentData->provider.fields.atByName(QStringLiteral("cs")).userValue.toInt(&ok, 10);
    return ok ? v : 0;
}

double Energo::peniAmount() const
{
    QString text = paymentData->provider.fields.atByName(QLatin1String(PeniName)).userValue;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0;
}

double Energo::toPay(double sum) const
{
    return paymentData->calculator ? paymentData->calculator->amountToPay(sum) : sum;
}

double Energo::commissionOf(double sum) const
{
    return paymentData->calculator ? paymentData->calculator->commission(sum) : 0;
}

double Energo::debt() const
{
    return paymentRegister->paymentMoney();
}

// ---- cash-in ------------------------------------------------------------------

void Energo::updateAmounts()
{
    const double m = paymentRegister->money();
    const double c = commissionOf(m);
    const double p = peniAmount();
    const double t = qMax(0.0, toPay(m) - p);
    wgtTarvik->setAmounts(m, c, t);
    wgtTarvik->setCustomAmount(QStringLiteral("peni"), p);
    wgtTarvik->setCustomAmount(QStringLiteral("Fee"), c);
    wgtTarvik->setCustomAmount(QStringLiteral("ToPay"), t);
}

void Energo::updatePaymentTable()
{
    QStringList names;
    for (const Field& f : qAsConst(paymentData->provider.fields))
        if (fieldStates.value(f.name, AskQuestion) == Ignored)
            names << f.name;
    names << QStringLiteral("cs");
    if (peniAmount() == 0)
        names << QLatin1String(PeniName);
    Provider shown = paymentData->provider;
    shown.fields.removeByNames(names);
    wgtTarvik->setPaymentData(shown, paymentData->attributes);
}

void Energo::showTarvikForm()
{
    updatePaymentTable();
    updateAmounts();
    updateTarvikButtons(wgtTarvik, false, true);
    log(QStringLiteral("Show tarvik form"));
    showForm(wgtTarvik, FormTimeoutMs, true);
}

bool Energo::takesNote(double nominal) const
{
    // Only a sum below the maximum is stacked.
    return toPay(paymentRegister->money() + nominal) < paymentData->provider.maxAmount;
}

void Energo::checkAmountAfterPay()
{
    const double amount = toPay(paymentRegister->money());
    if (amount < paymentData->provider.minAmount) {
        log(QStringLiteral("Amount < minAmount. Show question widget..."));
        questionForm->setQuestion(tr("Attention!\nThe minimal amount value is %1 (your amount is %2)")
                                      .arg(currency(paymentData->provider.minAmount, 2), currency(amount, 2)),
                                  tr("< Add money"), true, tr("Force proceed >"), true);
        questionForm->setIcon(1);
        showForm(questionForm, FormTimeoutMs, false);
        return;
    }
    goToNextStep();
}

bool Energo::payDebt()
{
    if (!paymentRegister->isPaymentCreated() && !createPaymentForChoice()) {
        log(QStringLiteral("Error. The payment could not be created; the money stays as balance"));
        return false;
    }
    paying = true;
    const bool paid = completeOne(paymentRegister->paymentMoney());
    paying = false;
    return paid;
}

// ---- receipt ------------------------------------------------------------------

QString Energo::fieldsCheck(const FieldList& fields) const
{
    FieldList copy = fields;
    if (copy.containsName(QLatin1String(PeniName))) {
        Field peni = copy.takeByName(QLatin1String(PeniName));
        QString text = peni.userValue;
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = text.toDouble(&ok);
        peni.userValue = currency(ok ? v : 0, 2);
        copy.append(peni);
    }
    return PaymentBase::fieldsCheck(copy);
}

QString Energo::saveReceipt() const
{
    if (!receiptText.isEmpty())
        return receiptText;
    const Sale sale = paymentRegister->lastSale();
    const double t = qMax(0.0, sale.toPay() - peniAmount());
    QMap<QString, QString> values;
    values.insert(QStringLiteral("toPay"), currency(t, 2));
    if (t != sale.toPay())
        log(QStringLiteral("Change check field 'toPay' to %1 (toPay=toPay-peni)").arg(number(t)));
    const QString text = PaymentBase::saveReceipt(sale, values);
    // The text of the payment made here stays the receipt, whatever the register sells later.
    if (paying)
        receiptText = text;
    return text;
}
