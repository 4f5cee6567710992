#pragma once

#include <shared/vendpayment.h>

#include <common/pluginsinterface.h>

// Prepaid electricity tokens: after paying the kiosk waits for the final
// state and hands every printable attribute of the reply to the provider's
// receipt template as "attr_" + its name, the token in groups of four.
class Tokenvend : public VendPayment, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "tokenvend.json")
    Q_INTERFACES(PluginsInterface)

public:
    explicit Tokenvend(QObject* parent = nullptr);
    ~Tokenvend() override;

    QString paymentSchemaName() const override { return QStringLiteral("tokenvend"); }
    int pluginType() override { return Payment; }
    void prepareToStart() override;
    QString attributesCheck(const PaymentAttributeList& attributes) const override;
    QString saveReceipt() const override;

    // A space after every fourth character, none at the end.
    static QString groupToken(const QString& token);

protected slots:
    void questionNoClicked() override;

protected:
    QString supportText(bool failed) const override;
};
