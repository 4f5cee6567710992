#include <common/pluginsinterface.h>
#include <paymentbase/ipaymentregister.h>
#include <paymentbase/paymentbase.h>

#include <QVariant>

// A payment plug-in whose step lists a test sets in the properties "pre",
// "overlapped" and "post" (lists of step numbers). It records each call of
// the process in the property "calls" ("pre:9:1", "step:3:0", "timeout" ...)
// and ends no step by itself: the test emits its signals. At a pay step it
// takes, it switches the money receivers on as a real plug-in does.
class TestSteps : public PaymentBase, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "teststeps.json")
    Q_INTERFACES(PluginsInterface)

public:
    QString paymentSchemaName() const override { return QStringLiteral("teststeps"); }
    int pluginType() override { return Payment; }

    QString tarvikText() const override { return QStringLiteral("plugin tarvik text"); }
    QString saveReceipt() const override
    {
        const_cast<TestSteps*>(this)->record(QStringLiteral("saveReceipt"));
        return QString();
    }
    void printReceipt(bool fiscal) override { record(QStringLiteral("printReceipt:%1").arg(fiscal)); }

public slots:
    QList<PaymentStep> overlappedPreSteps() override { return steps("pre"); }
    QList<PaymentStep> overlappedSteps() override { return steps("overlapped"); }
    QList<PaymentStep> overlappedPostSteps() override { return steps("post"); }
    bool goToPreStep(PaymentStep step, bool forward) override { return go("pre", step, forward); }
    bool goToStep(PaymentStep step, bool forward) override
    {
        go("step", step, forward);
        currentStep = step;
        if (step == PAYMENT_STEP_PAY) {
            enableMoneyReceivers();
        }
        return true;
    }
    bool goToPostStep(PaymentStep step, bool forward) override { return go("post", step, forward); }
    bool timeout() override
    {
        record(QStringLiteral("timeout"));
        return !property("keep").toBool();
    }

    // Books a stacked report in the register as a pay step plug-in does.
protected slots:
    void onMoneyReceiversStacked(int toCassetteId, const BanknoteCountList& banknotes) override
    {
        PaymentBase::onMoneyReceiversStacked(toCassetteId, banknotes);
        record(QStringLiteral("stacked:%1").arg(banknotes.toText()));
        if (!paymentRegister)
            return;
        if (!paymentRegister->isOpened())
            paymentRegister->open(5000);
        for (const BanknoteCount& c : banknotes)
            paymentRegister->addBills(c, 5000);
        addBanknotes(toCassetteId, banknotes, int(paymentRegister->sessionId()));
    }

private:
    void record(const QString& call) { setProperty("calls", property("calls").toStringList() << call); }
    bool go(const char* kind, PaymentStep step, bool forward)
    {
        record(QStringLiteral("%1:%2:%3").arg(QLatin1String(kind)).arg(int(step)).arg(forward));
        return true;
    }
    QList<PaymentStep> steps(const char* name) const
    {
        QList<PaymentStep> out;
        for (const QVariant& v : property(name).toList())
            out << PaymentStep(v.toInt());
        return out;
    }
};

#include "teststeps.moc"
