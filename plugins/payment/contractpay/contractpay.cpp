#include "contractpay.h"

#include <common/paymentdata.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgttarvik.h>
#include <paymentbase/ipaymentregister.h>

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
    : PiecePayment(parent), questionForm(nullptr), charge(0), chargeCommission(0)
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
    questionForm = forms->createWgtQuestion();
    connect(questionForm, SIGNAL(noClicked()), this, SLOT(goToPrevStep()));
    connect(questionForm, SIGNAL(yesClicked()), this, SLOT(goToNextStep()));

    setUpPieceTarvik();

    charge = 0;
    chargeCommission = 0;

    forceOnlineCheck();
}

bool Contractpay::goToPreStep(PaymentStep step, bool forward)
{
    log(QStringLiteral("Go to pre %1").arg(paymentStepToStr(step)));
    if (!forward) {
        emit preStepCanceled(step);
        return true;
    }
    if (step == PAYMENT_STEP_POSTCHECK)
        rewriteAttributes();
    emit preStepComplete(step);
    return true;
}

void Contractpay::rewriteAttributes()
{
    charge = 0;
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
            charge = attribute.value().toDouble();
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
    log(QStringLiteral("Contract charge %1, commission %2")
            .arg(QString::number(charge, 'f', 2), QString::number(chargeCommission, 'f', 2)));
}

bool Contractpay::goToStep(PaymentStep step, bool forward)
{
    Q_UNUSED(forward);
    log(QStringLiteral("Go to %1").arg(paymentStepToStr(step)));
    currentStep = step;
    if (step == PAYMENT_STEP_PAY)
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
    if (isPayStep())
        payStepBack();
    return true;
}

bool Contractpay::goToNextStep()
{
    log(QStringLiteral("Go to next step..."));
    if (isPayStep())
        payStepNext();
    return true;
}
