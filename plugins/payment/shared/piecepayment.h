#pragma once

#include "cashinpayment.h"

#include <paymentbase/sale.h>

class AbstractWgtQuestion;

// A cash-in payment that pays what it takes as several gateway payments, each
// at most the provider's maximum amount plus the commission on top of it. No
// payment exists until Pay: the notes stay free money in the register, and
// Pay below the provider's minimum asks first. Amounts are counted in whole
// cents, so a loop always ends.
class PiecePayment : public CashInPayment
{
    Q_OBJECT

public:
    explicit PiecePayment(QObject* parent = nullptr);

public slots:
    bool timeout() override;
    // Pay on the cash-in screen: the minimum question or paying at once.
    void checkAmountAfterPay();

public:
    void printReceipt(bool fiscal) override;

protected:
    // The largest payment: maximum amount plus its upper commission, in
    // whole cents; 0 when that is not above 0 (the sum is then one piece).
    double pieceSize() const;
    // The commission of sum when it is paid in pieces of pieceSize().
    double commissionInPieces(double sum) const;
    // What Pay pays of the money held.
    virtual double amountToPieces() const = 0;
    // The question the minimum check asks on (the plug-in's own screen).
    virtual AbstractWgtQuestion* minimumQuestion() const = 0;
    // Back on the cash-in screen shows it again while this is above 0.
    virtual double moneyKeptOnBack() const = 0;

    bool payDebt() override;
    void updateCashInButtons() override;
    // Required (the debt), Fee, ToPay and Left from the money held.
    void updateTarvikAmounts() override;
    // The cash-in screen with the rows Left, Fee and ToPay (with a
    // commission only) and Required.
    void setUpPieceTarvik();
    // Tags the provider so that the kiosk runs its on-line check first.
    void forceOnlineCheck();
    // The cash-in screen with fresh amounts and buttons.
    void showTarvikForm();
    // Next and Back at PAY (the plug-in's own navigation calls them).
    void payStepNext();
    void payStepBack();
    // The receipt file of every sale, saved once; the last, empty when none.
    QString collectReceiptFiles();

    // Whether the time-out pays the money held at the current step.
    virtual bool paysOnTimeout() const { return isPayStep(); }

    // A text of the plug-in's catalogue, in the plug-in's own context.
    QString translated(const char* source) const;

    QList<Sale> sales;
    QStringList receiptFiles;

protected slots:
    void onTarvikFormNextClicked() override;
    void onTarvikFormBackClicked() override;
};
