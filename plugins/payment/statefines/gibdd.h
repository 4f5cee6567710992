#pragma once

#include "gibddbill.h"

#include <shared/cashinpayment.h>

#include <common/field.h>
#include <common/pluginsinterface.h>

class AbstractGibddBillList;
class AbstractWgtPostCheck;

// Traffic fines: the check request carries the customer's document, the
// answer's unpaid fines are listed for a choice, and the chosen fine is paid
// in cash as one payment whose first field is its number.
class Gibdd : public CashInPayment, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "statefines.json")
    Q_INTERFACES(PluginsInterface)

public:
    explicit Gibdd(QObject* parent = nullptr);
    ~Gibdd() override;

    QString paymentSchemaName() const override { return QStringLiteral("statefines"); }
    int pluginType() override { return Payment; }

    AbstractGibddBillList* billListWidget() const { return billList; }

public slots:
    void prepareToStart() override;
    bool goToStep(PaymentStep step, bool forward) override;
    bool goToPreStep(PaymentStep step, bool forward) override;
    QList<PaymentStep> overlappedPreSteps() override { return {PAYMENT_STEP_CHECKING, PAYMENT_STEP_POSTCHECK}; }
    QList<PaymentStep> overlappedSteps() override { return {PAYMENT_STEP_PAY, PAYMENT_STEP_BILLOUTQUESTION}; }

protected:
    double debt() const override;
    void updateTarvikAmounts() override;
    void onInsufficientMoney() override;
    bool createPaymentForChoice() override;

private slots:
    void onBillListFormNextClicked();
    void onBillListFormBackClicked();
    void onQuestionFormYesClicked();
    void onQuestionFormNoClicked();

private:
    double billCommission() const;

    Field billNumberField;
    AbstractGibddBillList* billList;
    AbstractWgtPostCheck* questionWidget;
};
