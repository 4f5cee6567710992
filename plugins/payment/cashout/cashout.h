#pragma once

#include "c6openapi.h"
#include "c6types.h"
#include "interview.h"

#include <common/banknotecountlist.h>
#include <common/field.h>
#include <common/icommisioncalculator.h>
#include <common/pluginsinterface.h>
#include <paymentbase/journalleddispense.h>
#include <paymentbase/paymentbase.h>

#include <QTimer>

#include <memory>

class AbstractDbPay;
class AbstractDispenserDevice;
class AbstractWgtCashout;
class AbstractWgtPaymentNumber;
class AbstractWgtPaymentText;
class AbstractWgtQuestion;
class BluredProgress;
class EnterOPTProcess;

// Cash out of a wallet account: the customer opens a wallet session with a
// one-time password (after a questionnaire in the short scheme), takes an
// amount the balance and the cassettes allow and accepts the fee; the plug-in
// places a hold, has the payment server confirm a check transaction, pays
// the notes out, registers what really left the machine and prints the
// receipt.
class Cashout : public PaymentBase, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "cashout.json")
    Q_INTERFACES(PluginsInterface)
    // Scales the cash-out's waits and ticks; tests run them faster.
    Q_PROPERTY(double timeScale READ timeScale WRITE setTimeScale)
    Q_PROPERTY(int state READ state)

public:
    enum CashoutState {
        csTesting = 0,
        csEnterLogin = 1,
        csOpenSession = 2,
        csGetBalance = 3,
        csEnterAmount = 4,
        csEnterAmountLimit = 5,
        csConfirmData = 6,
        csSendHold = 7,
        csCheckTransaction = 8,
        csDispenseMoney = 9,
        csPayTransaction = 10
    };
    Q_ENUM(CashoutState)

    explicit Cashout(QObject* parent = nullptr);
    ~Cashout() override;

    static QString stateName(int state);
    // A provider id that may name a template: letters, digits, "_" and "-".
    static bool isBareName(const QString& text);

    QString paymentSchemaName() const override { return QStringLiteral("cashout"); }
    int pluginType() override { return Payment; }
    void prepareToStart() override;

    // For the tests: the dialogue's state and the objects it drives.
    int state() const { return m_state; }
    bool isShortScheme() const { return m_shortScheme; }
    double balance() const { return m_userBalance; }
    C6OpenApi* walletApi() { return &m_walletApi; }
    Interview* questionnaire() { return &m_questionnaire; }
    EnterOPTProcess* otpDialogue() const { return m_otpDialogue; }
    BluredProgress* waitScreen() const { return m_waitScreen; }
    QString saveCashoutReceipt();
    double timeScale() const { return m_timeScale; }
    void setTimeScale(double scale);

public slots:
    QList<PaymentStep> overlappedSteps() override;
    bool goToStep(PaymentStep step, bool forward) override;
    bool timeout() override;

private slots:
    void setCurrentField(Field field);
    void onFormProgressChanged(int seconds);
    void onFormProgressTimeout();
    void nextStep();
    void prevStep();
    void quit();
    void dispense();
    void onDispensedNote(int cassetteId, BanknoteCountList notes);
    void onRejectedNote(int sourceCassetteId, int targetCassetteId, BanknoteCountList notes);
    void onDispenseComplete(double sum);
    void onSessionOpened(QString token);
    void onSessionClosed(bool ok, QString error);
    void onBalanceReceived(QList<C6Balance> balances, bool ok, QString error);
    void onHoldCreated(bool ok, QString error);
    void onHoldInfoReceived(C6HoldInfo info, bool ok, QString error);
    void onHoldCanceled(C6HoldInfo info, bool ok, QString error);
    void onAbortWaitOver();

private:
    enum FieldId { fLogin, fToken, fHoldId, fAmount, fCommission, fCheckPtId, fDealerUserId, FieldCount };

    QString fieldValue(FieldId id) const;
    double fieldNumber(FieldId id) const;
    void setFieldValue(FieldId id, const QString& value);
    bool fieldsCorrect() const;
    int currencyId() const;
    double providerCommission(double amount) const;
    AbstractDispenserDevice* dispenser() const;
    AbstractDbPay* dbPay() const;
    // False only when the store refused the event.
    bool addEvent(int code, const QString& text);

    void setAmountFromBalance();
    void setAmountFields(double amount);
    void showStateForm();
    void showFieldForm(FieldId id, int position);
    void showProgressForm(const QString& text, int seconds);
    void showQuestionForm(const QString& text, const QString& backText, const QString& nextText, bool nextShown);
    void showErrorForm();
    void closeRegister();
    void endPayment();
    void createCheckTransaction();
    void createPayTransaction();
    void pollCheckTransaction();
    void pollPayTransaction();
    void connectDispenser(bool on);
    void payoutEnded(bool disconnectDevice);
    void printAndFinish();
    QString hold() const;

    C6OpenApi m_walletApi;
    Interview m_questionnaire;
    AbstractWgtPaymentNumber* m_numberWidget = nullptr;
    AbstractWgtPaymentText* m_textWidget = nullptr;
    AbstractWgtQuestion* m_questionWidget = nullptr;
    AbstractWgtCashout* m_cashoutWidget = nullptr;
    BluredProgress* m_waitScreen = nullptr;
    EnterOPTProcess* m_otpDialogue = nullptr;
    std::unique_ptr<UpperCommissionCalculator> m_upperCalculator;
    int m_fieldIndex[FieldCount];
    int m_state = csEnterLogin;
    double m_userBalance = 0;
    double m_dispensedAmount = 0;
    bool m_shortScheme = false;
    bool m_replyArrived = false;
    bool m_holdCancelByTimeout = false;

    // Once a payment ended nothing acts on late replies, ticks or timers.
    bool m_ended = false;
    bool m_holdOk = false;
    bool m_dispenseRan = false;       // dispense() once a payment
    bool m_payoutStarted = false;     // the real pay-out command was given
    bool m_payoutEnded = false;
    bool m_inDispenseCall = false;
    bool m_timeoutPending = false;    // the dead timer came mid pay-out
    bool m_payRegistered = false;
    bool m_receiptDone = false;
    double m_paidSum = 0;             // running sum of the notes that left
    JournalledDispense m_dispense;    // the dispense under way, ended by its report
    QTimer m_dispenseTimer;
    QTimer m_abortTimer;
    double m_timeScale = 1.0;
};
