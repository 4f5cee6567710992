#pragma once

#include <shared/cashinpayment.h>

#include <common/field.h>
#include <common/pluginsinterface.h>

#include <QHash>

class AbstractWgtChangeProvider;
class AbstractWgtPaymentNumber;
class AbstractWgtQuestion;

// Utility accounts: the provider's fields one by one on the number screen
// (session variables taken without a screen), Yes/No questions before the
// penalty and the meter readings, the account's check number verified here,
// then cash-in of any amount between the provider's limits.
class Energo : public CashInPayment, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "energypay.json")
    Q_INTERFACES(PluginsInterface)

public:
    // What the walk does with a field when it reaches it.
    enum FieldState { AskQuestion = 0, ShowForm = 1, Ignored = 2, Entered = 3 };

    explicit Energo(QObject* parent = nullptr);
    ~Energo() override;

    QString paymentSchemaName() const override { return QStringLiteral("energypay"); }
    int pluginType() override { return Payment; }
    void prepareToStart() override;
    QString fieldsCheck(const FieldList& fields) const override;
    QString saveReceipt() const override;

    // The two-digit check number of an account number.
    static int checkNumber(qlonglong account, const QString& providerId);

    Q_INVOKABLE int currentFieldIndex() const { return currentField; }
    Q_INVOKABLE int checkNumberOf(qlonglong account, QString providerId) const { return checkNumber(account, providerId); }

public slots:
    QList<PaymentStep> overlappedSteps() override { return {PAYMENT_STEP_ENTERDATA, PAYMENT_STEP_PAY}; }
    bool goToStep(PaymentStep step, bool forward) override;
    bool timeout() override;

protected:
    double debt() const override;
    void updateTarvikAmounts() override { updateAmounts(); }
    void onInsufficientMoney() override {}
    bool payDebt() override;
    bool takesNote(double nominal) const override;
    void onTarvikFormNextClicked() override { checkAmountAfterPay(); }
    void onTarvikFormBackClicked() override { goToPrevStep(); }

private slots:
    void goToPrevStep();
    void goToNextStep();
    void onCurrentFieldEntered(Field field);
    void onCurrentFieldIgnored();
    void onCurrentFieldAccepted();
    void checkAmountAfterPay();

private:
    bool showField(int index);
    bool moveToField(bool forward);
    bool walkHere(bool forward);
    void setCurrentField(const Field& field);
    Field* fieldAtCurrent();
    FieldState stateOf(const QString& name) const;
    void setMeterStates(FieldState state);
    qlonglong accountNumber() const;
    int checkNumberValue() const;
    double peniAmount() const;
    void updateAmounts();
    void updatePaymentTable();
    void showTarvikForm();
    double toPay(double sum) const;
    double commissionOf(double sum) const;

    AbstractWgtPaymentNumber* numberForm;
    AbstractWgtQuestion* questionForm;
    AbstractWgtChangeProvider* acceptForm;
    int currentField;
    QHash<QString, FieldState> fieldStates;
    mutable QString receiptText;
    bool paying;
};
