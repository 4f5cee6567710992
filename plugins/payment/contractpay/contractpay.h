#pragma once

#include <shared/piecepayment.h>

#include <common/pluginsinterface.h>

class AbstractWgtQuestion;

// Contract charges: the check answer reports the charge ("rur_charge") and
// the holder's name; the confirmation shows the charge with its commission,
// the cash-in screen collects it, and it is paid in payments of at most the
// provider's maximum with its commission, a receipt each.
class Contractpay : public PiecePayment, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "contractpay.json")
    Q_INTERFACES(PluginsInterface)

public:
    explicit Contractpay(QObject* parent = nullptr);
    ~Contractpay() override;

    QString paymentSchemaName() const override { return QStringLiteral("contractpay"); }
    int pluginType() override { return Payment; }

    // The commission of a sum as it is paid, in pieces.
    Q_INVOKABLE double splitCommission(double sum) const { return commissionInPieces(sum); }

public slots:
    void prepareToStart() override;
    QList<PaymentStep> overlappedPreSteps() override { return {PAYMENT_STEP_POSTCHECK}; }
    QList<PaymentStep> overlappedSteps() override { return {PAYMENT_STEP_PAY}; }
    bool goToPreStep(PaymentStep step, bool forward) override;
    bool goToStep(PaymentStep step, bool forward) override;
    bool goToPrevStep();
    bool goToNextStep();

protected:
    double debt() const override { return charge + chargeCommission; }
    void onInsufficientMoney() override {}
    PaymentAttributeList cashInAttributes() const override;
    double amountToPieces() const override;
    AbstractWgtQuestion* minimumQuestion() const override { return questionForm; }
    double moneyKeptOnBack() const override;
    bool paysOnTimeout() const override
    {
        return refusedAt == PAYMENT_STEP_INIT && currentStep > PAYMENT_STEP_ENTERDATA;
    }

private:
    // False when the check answer holds no charge that can be read.
    bool rewriteAttributes();
    // The error screen of a check answer without a readable charge, shown at
    // step; its Cancel leaves that step and nothing is paid.
    void refuseCharge(PaymentStep step);

    AbstractWgtQuestion* questionForm;
    double charge;
    double chargeCommission;
    // The step whose refusal screen is up; PAYMENT_STEP_INIT while the last
    // check answer's charge was read.
    PaymentStep refusedAt;
};
