#pragma once

#include <shared/piecepayment.h>

#include <common/field.h>
#include <common/pluginsinterface.h>

class AbstractDbPay;
class AbstractWgtPaymentButtons;
class AbstractWgtPostCheck;
class AbstractWgtProgress;
class AbstractWgtQuestion;

// Subscription products: after the kiosk's check of the account the customer
// renews the current product or upgrades to one the check offers; an upgrade
// is checked once more, then the money is collected and paid in pieces.
class Accountpay : public PiecePayment, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "accountpay.json")
    Q_INTERFACES(PluginsInterface)

public:
    // The screens shown inside POSTCHECK.
    enum InternalStep { Confirm = 0, SelectProduct = 1, CheckProduct = 2, CheckError = 3, ConfirmUpgrade = 4 };
    Q_ENUM(InternalStep)

    explicit Accountpay(QObject* parent = nullptr);
    ~Accountpay() override;

    QString paymentSchemaName() const override { return QStringLiteral("accountpay"); }
    int pluginType() override { return Payment; }

    Q_INVOKABLE int currentInternalStep() const { return internalStep; }
    Q_INVOKABLE double commissionOfPieces(double sum) const { return commissionInPieces(sum); }
    // Attributes of equal name, value and type become one with the actions of all.
    static void mergeAttributes(PaymentAttributeList& attributes);

public slots:
    void prepareToStart() override;
    QList<PaymentStep> overlappedSteps() override { return {PAYMENT_STEP_POSTCHECK, PAYMENT_STEP_PAY}; }
    bool goToStep(PaymentStep step, bool forward) override;
    void goToPrevStep();
    void goToNextStep();
    void timeFrameChanged();
    void checkTimeout(bool timedOut);
    void checkTimeout();
    void setCurrentField(Field field);

protected:
    double debt() const override { return dueAmount + fee; }
    void onInsufficientMoney() override {}
    PaymentAttributeList cashInAttributes() const override;
    double amountToPieces() const override;
    AbstractWgtQuestion* minimumQuestion() const override { return wgtQuestion; }
    double moneyKeptOnBack() const override;

private:
    void showInternalStep();
    void moveTo(int step);
    void processCheckResult();
    QString feeText() const;
    QString upgradePage() const;
    AbstractDbPay* store() const;

    AbstractWgtPostCheck* wgtPostCheck;
    AbstractWgtPaymentButtons* wgtPaymentButtons;
    AbstractWgtProgress* wgtProgress;
    AbstractWgtQuestion* wgtQuestion;
    Field productKeyField;
    int internalStep;
    qint64 upgradeCheckId;
    bool normalOption;
    QString accountHolder;
    double dueAmount;
    QString productName;
    double fee;
};
