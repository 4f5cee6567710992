#pragma once

#include <shared/vendpayment.h>

#include <common/pluginsinterface.h>

#include <QTimer>

// Airtime vouchers: right after the start the kiosk asks the gateway, through
// a request row of the payment store, which vouchers the provider sells and
// shows them; after paying it waits for the final state and prints each
// voucher of the reply as a block of receipt lines.
class Pin : public VendPayment, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "pin.json")
    Q_INTERFACES(PluginsInterface)

public:
    explicit Pin(QObject* parent = nullptr);
    ~Pin() override;

    QString paymentSchemaName() const override { return QStringLiteral("pin"); }
    int pluginType() override { return Payment; }
    void prepareToStart() override;
    QString tarvikText() const override;
    QString attributesCheck(const PaymentAttributeList& attributes) const override;

    // A voucher value "{'Key': 'value', ...}" as (key, value) text attributes.
    static PaymentAttributeList parseVoucher(const QString& value);
    static QString voucherText(const PaymentAttributeList& attributes, bool fiscalRegister,
                               const QString& ownFailureValue = QString(), const QString& ownFailureText = QString());

public slots:
    QList<PaymentStep> overlappedPostSteps() override;
    bool goToPostStep(PaymentStep step, bool forward) override;

protected slots:
    void questionNoClicked() override;
    void questionYesClicked() override;
    void cancelClicked() override;
    void timeFrameChanged() override;
    void checkTimeout() override;

private slots:
    void requestList();

protected:
    QString supportText(bool failed) const override;
    void setFailureAttributes(const QString& support) override;

private:
    void endListWait(const QString& state);

    qlonglong ppnId = 0;
    QTimer retryTimer;
    // The failure voucher this plug-in put in the attributes and its text,
    // printed as one instruction paragraph whatever the text holds.
    QString failureValue;
    QString failureText;
};
