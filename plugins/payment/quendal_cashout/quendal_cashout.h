#pragma once

#include <common/banknotecountlist.h>
#include <common/icommisioncalculator.h>
#include <common/pluginsinterface.h>
#include <paymentbase/journalleddispense.h>
#include <paymentbase/paymentbase.h>

#include <QPointer>
#include <QTimer>

#include <memory>

class AbstractDbPay;
class AbstractDispenserDevice;
class AbstractWgtCashout;
class AbstractWgtPaymentNumber;
class AbstractWgtPostCheck;
class AbstractWgtProgress;
class AbstractWgtQuestion;

// Cash out against a credit token: the gateway's check answers the token's
// balance, the customer confirms what the cassettes can pay, the cash-out is
// booked as a payment the gateway debits from the token, the notes are paid
// out and the receipt carries the new bar code for whatever was not paid.
class Quendal_cashout : public PaymentBase, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "quendal_cashout.json")
    Q_INTERFACES(PluginsInterface)
    Q_PROPERTY(double tokenAmount READ tokenAmount)
    Q_PROPERTY(double cashAmount READ cashAmount)
    Q_PROPERTY(double commission READ commission)
    Q_PROPERTY(int dispenseState READ dispenseState)
    // Scales the 500 ms wait before the pay-out; tests run it faster.
    Q_PROPERTY(double timeScale READ timeScale WRITE setTimeScale)

public:
    explicit Quendal_cashout(QObject* parent = nullptr);
    ~Quendal_cashout() override;

    QString paymentSchemaName() const override { return QStringLiteral("quendal_cashout"); }
    int pluginType() override { return Payment; }
    void prepareToStart() override;
    QString loadCheckTemplate() const override;
    QString fieldsCheck(const FieldList& fields) const override;
    QString attributesCheck(const PaymentAttributeList& attributes) const override;
    QString saveReceipt() const override;
    QString processBarCode(QString code) override;

    double tokenAmount() const { return m_tokenAmount; }
    double cashAmount() const { return m_cashAmount; }
    double commission() const { return m_commission; }
    int dispenseState() const { return m_dispenseState; }
    double timeScale() const { return m_timeScale; }
    void setTimeScale(double scale) { m_timeScale = scale > 0 ? scale : 1.0; }

    // A print attribute named "newBarcode" or "new barcode", in any case.
    static bool isNewBarcode(const PaymentAttribute& attribute);

public slots:
    QList<PaymentStep> overlappedPreSteps() override;
    QList<PaymentStep> overlappedSteps() override;
    bool goToPreStep(PaymentStep step, bool forward) override;
    bool goToStep(PaymentStep step, bool forward) override;
    bool timeout() override;

private slots:
    void goToPrevStep();
    void goToNextStep();
    void timeFrameChanged();
    void checkTimeout();
    void dispense();
    void onDispensedNote(int sourceCassetteId, BanknoteCountList notes);
    void onRejectedNote(int sourceCassetteId, int targetCassetteId, BanknoteCountList notes);
    void onDispenseComplete(double dispensedSumm);

private:
    AbstractDispenserDevice* dispenser() const;
    AbstractDbPay* dbPay() const;
    int currencyId() const;
    double providerCommission(double sum) const;
    void connectDispenser(bool on);
    // False only when the store refused the event.
    bool addEvent(int code, const QString& text);
    void showQuestion(const QString& text, bool nextEnabled, int icon, int ms);
    void postCheck();
    void pay();
    void billOutQuestion();
    void printBooked();

    AbstractWgtQuestion* m_question = nullptr;
    AbstractWgtPostCheck* m_postCheck = nullptr;
    AbstractWgtCashout* m_cashout = nullptr;
    AbstractWgtProgress* m_progress = nullptr;
    // The skin's shared number screen; the skin may be gone before the plug-in.
    QPointer<AbstractWgtPaymentNumber> m_numberForm;
    std::unique_ptr<UpperCommissionCalculator> m_upperCalculator;
    double m_tokenAmount = 0;
    double m_cashAmount = 0;
    double m_commission = 0;
    int m_dispenseState = 0;

    // What the gateway debits from the token: set when the cash-out is
    // booked; the receipt names it even when fewer notes left the machine.
    bool m_booked = false;
    double m_bookedCash = 0;
    double m_bookedCommission = 0;
    // The dispense under way, ended by its report.
    JournalledDispense m_dispense;
    bool m_payoutStarted = false;
    bool m_payoutEnded = false;
    bool m_timeoutPending = false;   // the dead timer came while notes moved
    bool m_printed = false;
    QTimer m_dispenseTimer;
    double m_timeScale = 1.0;
};
