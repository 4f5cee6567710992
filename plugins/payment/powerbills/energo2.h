#pragma once

#include "orenenergoservice.h"

#include <shared/cashinpayment.h>

#include <common/field.h>
#include <common/pluginsinterface.h>

#include <QMap>

class AbstractOrenEnergoServiceList;
class AbstractWgtPaymentNumber;
class AbstractWgtPaymentText;

// Energy bills: the provider's fields with an amount field inserted, a list
// of the bill's services (the "type" list field) with an amount each, cash-in,
// then one payment per chosen service, each with its own transaction.
class Energo2 : public CashInPayment, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "powerbills.json")
    Q_INTERFACES(PluginsInterface)

public:
    explicit Energo2(QObject* parent = nullptr);
    ~Energo2() override;

    QString paymentSchemaName() const override { return QStringLiteral("powerbills"); }
    int pluginType() override { return Payment; }
    void prepareToStart() override;
    QString saveReceipt() const override;
    void printReceipt(bool fiscal) override;

    Q_INVOKABLE double required() const { return requiredAmount; }
    Q_INVOKABLE QWidget* serviceScreen() const;

public slots:
    QList<PaymentStep> overlappedSteps() override { return {PAYMENT_STEP_ENTERDATA, PAYMENT_STEP_PAY}; }
    bool goToStep(PaymentStep step, bool forward) override;
    bool timeout() override;

protected:
    double debt() const override { return requiredAmount; }
    void updateTarvikAmounts() override;
    void onInsufficientMoney() override {}
    bool payDebt() override;
    bool takesNote(double nominal) const override;
    void onTarvikFormNextClicked() override { goToNextStep(); }
    void onTarvikFormBackClicked() override { goToPrevStep(); }

private slots:
    bool goToNextStep();
    bool goToPrevStep();
    void onPaymentFieldChanged(Field field);
    void onServiceChanged(OrenEnergoService service);

private:
    bool showCurrentField(bool resetServices);
    void finishFieldEntry();
    void addAttribute(const QString& name, const QString& value);

    FieldList fields;
    int userAmountFieldIndex;
    QString advanceServiceId;
    double requiredAmount;
    double insertedAmount;
    int servicesFieldIndex;
    int currentFieldIndex;
    QMap<QString, OrenEnergoService> services;
    AbstractWgtPaymentNumber* wgtPaymentNumber;
    AbstractWgtPaymentText* wgtPaymentText;
    AbstractOrenEnergoServiceList* serviceList;
    mutable QString receiptText;
};
