#include "contractpay.h"

#include <common/paymentdata.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgttarvik.h>
#include <paymentbase/ipaymentregister.h>

#include <cmath>

namespace {
const int RefusalTimeoutMs = 60000;
// How much of an unreadable value the log shows.
const int LoggedValueLength = 32;
}

// The catalogues belong to the object's life, not the file's: the loader
// may keep the file mapped after the payment.
static void registerResources(bool on)
{
    if (on)
        Q_INIT_RESOURCE(contractpay_languages);
    else
        Q_CLEANUP_RESOURCE(contractpay_languages);
}

Contractpay::Contractpay(QObject* parent)
    : PiecePayment(parent), questionForm(nullptr), charge(0), chargeCommission(0), refusedAt(PAYMENT_STEP_INIT)
{
    currentStep = PAYMENT_STEP_INIT;
    registerResources(true);
}

Contractpay::~Contractpay()
{
    removeTarvik();
    if (questionForm) {
        if (forms)
            forms->removeWidget(questionForm);
        delete questionForm;
    }
    registerResources(false);
}

void Contractpay::prepareToStart()
{
    if (refusedUnbound("prepareToStart"))
        return;
    questionForm = forms->createWgtQuestion();
    connect(questionForm, SIGNAL(noClicked()), this, SLOT(goToPrevStep()));
    connect(questionForm, SIGNAL(yesClicked()), this, SLOT(goToNextStep()));

    setUpPieceTarvik();

    charge = 0;
    chargeCommission = 0;
    refusedAt = PAYMENT_STEP_INIT;

    forceOnlineCheck();
}

bool Contractpay::goToPreStep(PaymentStep step, bool forward)
{
    log(QStringLiteral("Go to pre %1").arg(paymentStepToStr(step)));
    if (!forward) {
        emit preStepCanceled(step);
        return true;
    }
    if (step == PAYMENT_STEP_POSTCHECK) {
        if (!rewriteAttributes()) {
            refuseCharge(step);
            return true;
        }
        refusedAt = PAYMENT_STEP_INIT;
    }
    emit preStepComplete(step);
    return true;
}

void Contractpay::refuseCharge(PaymentStep step)
{
    refusedAt = step;
    log(QStringLiteral("Error. Unable to confirm data: nothing can be paid at %1").arg(paymentStepToStr(step)));
    questionForm->setQuestion(tr("Unable to confirm data"), tr("Cancel"), true, tr("Procceed"), false);
    questionForm->setIcon(AbstractWgtQuestion::Error);
    showForm(questionForm, RefusalTimeoutMs, false);
}

bool Contractpay::rewriteAttributes()
{
    charge = 0;
    // A truncated or garbled answer reads as no attributes or a value that
    // is no amount; paying against it would take the charge as 0.
    QString unreadable = QStringLiteral("no rur_charge");
    AbstractDbPay* store = db ? static_cast<AbstractDbPay*>(db->qt_metacast(AbstractDbPay_iid)) : nullptr;
    if (store)
        paymentData->attributes = store->getAttributesById(paymentData->checkTransactionId);
    else
        log(QStringLiteral("Error. No payment store: the check answer is read as the kiosk gave it"));

    PaymentAttributeList& attributes = paymentData->attributes;
    // Copies appended on the way are visited too and pass unchanged.
    for (int i = 0; i < attributes.size(); ++i) {
        PaymentAttribute attribute = attributes.at(i);
        const QString name = attribute.name().toLower();
        if (name == QLatin1String("rur_charge")) {
            attribute.setName(tr("Amount"));
            PaymentAttribute shown = attribute;
            bool ok = false;
            const double value = attribute.value().trimmed().toDouble(&ok);
            if (ok && std::isfinite(value) && value >= 0) {
                charge = value;
                unreadable.clear();
            } else {
                unreadable = QStringLiteral("rur_charge \"%1\" is not an amount")
                                 .arg(attribute.value().left(LoggedValueLength));
            }
            chargeCommission = splitCommission(charge);
            const QString commissionText =
                chargeCommission > 0 ? QStringLiteral("<span style='color:red;'>+ %1 %2</span>")
                                           .arg(currency(chargeCommission, 2), tr("commission"))
                                     : QString();
            shown.setValue(QStringLiteral("<b>%1 %2</b>").arg(currency(charge, 2), commissionText));
            shown.addAction(PaymentAttribute::Show);
            shown.setType(PaymentAttribute::Text);
            attributes.append(shown);
            attribute.addAction(PaymentAttribute::Print);
            attributes[i] = attribute;
        } else if (name == QLatin1String("dogovor_name") || name == QLatin1String("dogovor_surname")) {
            attribute.setName(name == QLatin1String("dogovor_name") ? tr("Name") : tr("Surname"));
            attribute.addAction(PaymentAttribute::Show);
            attribute.addAction(PaymentAttribute::Print);
            attribute.setType(PaymentAttribute::Text);
            attributes[i] = attribute;
        }
    }
    if (!unreadable.isEmpty()) {
        log(QStringLiteral("Error. The check answer holds no readable charge: ") + unreadable);
        return false;
    }
    log(QStringLiteral("Contract charge %1, commission %2")
            .arg(QString::number(charge, 'f', 2), QString::number(chargeCommission, 'f', 2)));
    return true;
}

bool Contractpay::goToStep(PaymentStep step, bool forward)
{
    Q_UNUSED(forward);
    log(QStringLiteral("Go to %1").arg(paymentStepToStr(step)));
    currentStep = step;
    if (step != PAYMENT_STEP_PAY)
        return true;
    if (refusedAt != PAYMENT_STEP_INIT)
        refuseCharge(step);
    else
        enterPay();
    return true;
}

PaymentAttributeList Contractpay::cashInAttributes() const
{
    return paymentData->attributes;
}

double Contractpay::amountToPieces() const
{
    return qMin(debt(), paymentRegister->money());
}

double Contractpay::moneyKeptOnBack() const
{
    return paymentRegister->money();
}

bool Contractpay::goToPrevStep()
{
    log(QStringLiteral("Go to internal prev step ") + paymentStepToStr(currentStep));
    if (refusedAt == PAYMENT_STEP_POSTCHECK) {
        emit preStepCanceled(refusedAt);
        return true;
    }
    if (refusedAt == PAYMENT_STEP_PAY) {
        emit stepCanceled(refusedAt);
        return true;
    }
    if (isPayStep())
        payStepBack();
    return true;
}

bool Contractpay::goToNextStep()
{
    log(QStringLiteral("Go to next step..."));
    if (refusedAt != PAYMENT_STEP_INIT) {
        log(QStringLiteral("Error. No readable charge: nothing is paid"));
        return true;
    }
    if (isPayStep())
        payStepNext();
    return true;
}
