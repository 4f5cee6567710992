#include <common/pluginsinterface.h>
#include <paymentbase/paymentbase.h>

// A payment plug-in as the kiosk loads one: it takes over the data entry step
// and books every stacked note into its cassette.
class TestPayment : public PaymentBase, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "testpayment.json")
    Q_INTERFACES(PluginsInterface)

public:
    QString paymentSchemaName() const override { return QStringLiteral("testpayment"); }
    int pluginType() override { return Payment; }

public slots:
    QList<PaymentStep> overlappedSteps() override { return {PAYMENT_STEP_ENTERDATA}; }
    bool goToStep(PaymentStep step, bool forward) override
    {
        PaymentBase::goToStep(step, forward);
        currentStep = step;
        emit stepComplete(step);
        return true;
    }

protected slots:
    void onMoneyReceiversStacked(int toCassetteId, const BanknoteCountList& banknotes) override
    {
        PaymentBase::onMoneyReceiversStacked(toCassetteId, banknotes);
        addBanknotes(toCassetteId, banknotes, 0);
    }
};

#include "testpayment.moc"
