#pragma once

#include <paymentbase/paymentbase.h>

class AbstractDbPay;
class AbstractWgtProgress;
class AbstractWgtQuestion;

// The wait for the gateway's final state after the kiosk has paid and the
// receipt right after it, as the voucher and token plug-ins share them:
// PAYCHECKING shows a count-down and polls the payment store at each tick,
// a failure or the count-down's end shows the support text with "Next"
// only, and BILLOUTQUESTION prints at once. Texts are translated in the
// deriving plug-in's own context.
class VendPayment : public PaymentBase
{
    Q_OBJECT

public:
    explicit VendPayment(QObject* parent = nullptr);
    ~VendPayment() override;

    QString loadCheckTemplate() const override;

public slots:
    QList<PaymentStep> overlappedSteps() override;
    bool goToStep(PaymentStep step, bool forward) override;
    bool timeout() override;

protected slots:
    virtual void questionNoClicked();
    virtual void questionYesClicked();
    virtual void cancelClicked();
    virtual void timeFrameChanged();
    virtual void checkTimeout();

protected:
    // The support text of a failed or late payment; failed tells that the
    // store reported an error state (not only that the wait ran out).
    virtual QString supportText(bool failed) const = 0;
    // The payment's attributes after a failure: cleared by default.
    virtual void setFailureAttributes(const QString& support);

    // Creates and wires the two forms (prepareToStart).
    void createForms();
    // The tag that makes the payment process go from PAY to PAYCHECKING.
    void addWaitForFinalTag();
    QString text(const char* source) const;
    void showQuestion(const QString& question, bool backEnabled, bool nextEnabled, int icon);
    AbstractDbPay* dbPay() const;
    qint64 lastTransactionId() const;
    // Saves and prints the receipt of the last sale, once per payment.
    void printOnce();
    // Stops the count-down and keeps the support text as the payment's
    // attributes; shows the question unless quiet.
    void failPayment(bool failed, bool quiet);

    AbstractWgtQuestion* question;
    AbstractWgtProgress* progress;
    bool finalState;     // the store answered a final state (or the wait failed)
    bool printed;
};
