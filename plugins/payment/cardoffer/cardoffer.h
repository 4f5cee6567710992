#pragma once

#include "forms.h"

#include <common/pluginsinterface.h>
#include <paymentbase/paymentbase.h>

#include <QSize>
#include <QTimer>

// A virtual prepaid card sold through the kiosk: the offer, the customer's
// mobile number on the plug-in's own screens, the kiosk's cash-in, then a
// wait for the gateway's answer and the completion screen.
class Cardoffer : public PaymentBase, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "cardoffer.json")
    Q_INTERFACES(PluginsInterface)

public:
    enum CardofferPaymentStep {
        STEP_OFFERT = 0,
        STEP_OFFERT2 = 1,
        STEP_ENTER_DATA = 2,
        STEP_CHECK_DATA = 3,
        STEP_POST_PAY = 4,
        STEP_COMPLETE = 5,
        STEP_NONE = 6
    };
    Q_ENUM(CardofferPaymentStep)

    explicit Cardoffer(QObject* parent = nullptr);
    ~Cardoffer() override;

    QString paymentSchemaName() const override { return QStringLiteral("cardoffer"); }
    int pluginType() override { return Payment; }
    // Lays the screens out for the skin's display.
    void init(QObject* db, AbstractForms* forms, AbstractDevices* devices, bool demo) override;

    Q_INVOKABLE int cardofferStep() const { return step; }
    Q_INVOKABLE int checkTicks() const { return checkCount; }
    // The seven windows, for the kiosk's screenshots and the tests.
    Q_INVOKABLE QList<QWidget*> windows() const { return cardForms.windows(); }

public slots:
    QList<PaymentStep> overlappedSteps() override;
    QList<PaymentStep> overlappedPostSteps() override { return {PAYMENT_STEP_PAY}; }
    bool goToStep(PaymentStep kioskStep, bool forward) override;
    bool goToPostStep(PaymentStep kioskStep, bool forward) override;
    bool timeout() override;
    void goToCardofferStep();
    CardofferPaymentStep prevStep();
    CardofferPaymentStep nextStep();
    virtual bool goToPrevStep();
    virtual bool goToNextStep();

private slots:
    void onCancelClicked();
    void onNeedOffert();
    void offertResetTimer();
    void onEdNextClicked(QString number);
    void onCheckPaymentTimeout();

private:
    // Shows screen inside the main dialog.
    void showInMain(QWidget* screen, const char* line, int timeoutMs);
    QString firstFieldValue() const;
    void connectScreens();

    ::Forms cardForms;
    QSize laidOutFor;
    CardofferPaymentStep step;
    int fieldIndex;
    QTimer checkTimer;
    int checkCount;
};
