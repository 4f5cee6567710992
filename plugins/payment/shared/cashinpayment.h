#pragma once

#include <paymentbase/paymentbase.h>

class AbstractWgtTarvik;

// The cash-in step that the provider plug-ins share: the cash-in screen,
// escrow and stacking of notes against the plug-in's debt, Next, Back and the
// time-out, and paying the debt out of the register. A plug-in derives from it,
// answers its debt and fills its own amount rows and question.
class CashInPayment : public PaymentBase
{
    Q_OBJECT

public:
    explicit CashInPayment(QObject* parent = nullptr);
    ~CashInPayment() override;

public slots:
    bool timeout() override;

protected:
    // Money the payment needs, commission included.
    virtual double debt() const = 0;
    // Refreshes the cash-in screen's amounts.
    virtual void updateTarvikAmounts() = 0;
    // Next with less money than the debt.
    virtual void onInsufficientMoney() = 0;
    // Creates the register's payment for what the customer chose.
    virtual bool createPaymentForChoice();
    // Completes the register's payment(s) for the debt; false when nothing
    // was completed. The default pays the debt as one payment.
    virtual bool payDebt();
    // The cash-in buttons after each note; the default is the base's rule.
    virtual void updateCashInButtons();
    // The attributes the cash-in screen lists; the default lists none.
    virtual PaymentAttributeList cashInAttributes() const;
    // Whether a note in escrow is stacked; the default takes it while the
    // money held is below the debt, so the note that crosses the debt is taken.
    virtual bool takesNote(double nominal) const;

    // Makes the cash-in screen and connects it (registered with the skin);
    // a plug-in with a screen of its own hands it in, registered.
    void setUpTarvik(AbstractWgtTarvik* screen = nullptr);
    void removeTarvik();
    // Takes a screen of the plug-in off the skin and deletes it.
    void dropScreens(const QList<QWidget*>& screens);
    // Shows the cash-in screen and enables the receivers (entering PAY).
    void enterPay();
    // Shows the cash-in screen with the provider, the amounts and the buttons.
    void showTarvik();
    void blockPayInteraction();
    // Pays the debt; true when a payment was completed.
    bool pay();
    // Completes the created payment for amount and saves its receipt.
    bool completeOne(double amount);

    bool isPayStep() const { return currentStep == PAYMENT_STEP_PAY; }

    AbstractWgtTarvik* wgtTarvik;
    int escrowTimeoutMs;
    int stackedTimeoutMs;
    int tarvikTimeoutMs;
    // Whether the first note stacked creates the register's payment; plug-ins
    // that pay in pieces create theirs when paying.
    bool createsPaymentOnStack;
    QString receiversOffLine;

protected slots:
    void onMoneyReceiversStacked(int toCassetteId, const BanknoteCountList& banknotes) override;
    void onMoneyReceiversEscrow(double nominal) override;
    virtual void onTarvikFormNextClicked();
    virtual void onTarvikFormBackClicked();

private:
    void addToRegister(int toCassetteId, const BanknoteCountList& banknotes);
};
