#pragma once

#include "shared/cashinpayment.h"

#include <common/paymentattribute.h>
#include <common/pluginsinterface.h>
#include <paymentbase/sale.h>

#include <QList>

class AbstractWgtProgress;
class AbstractWgtQuestion;
class AbstractWgtTarvikQuendal;

// One credit token of the purchase: its payment and what the gateway said.
struct TokenSale
{
    Sale sale;
    int processStatus = 2;           // 2 awaited, then 0 done or 1 failed
    PaymentAttributeList attributes; // the payment's, or the failure text
};

// Sells credit tokens for the inserted cash: one token for the whole amount,
// or ("Split buy") two tokens of half the amount each. Each token is one
// payment of the register; the plug-in waits for every token's final state
// and prints a receipt per token with its PIN.
class QuendalPurchase : public CashInPayment, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "quendal_purchase.json")
    Q_INTERFACES(PluginsInterface)
    Q_PROPERTY(bool splitBuy READ splitBuy)
    Q_PROPERTY(int tokenCount READ tokenCount)

public:
    explicit QuendalPurchase(QObject* parent = nullptr);
    ~QuendalPurchase() override;

    QString paymentSchemaName() const override { return QStringLiteral("quendal_purchase"); }
    int pluginType() override { return Payment; }
    void prepareToStart() override;

    bool splitBuy() const { return m_splitBuy; }
    int tokenCount() const { return m_tokens.size(); }
    Q_INVOKABLE int tokenStatus(int index) const { return m_tokens.value(index).processStatus; }
    Q_INVOKABLE QString tokenReceipt(int index) { return saveTokenReceipt(index); }

    QString paymentErrorText(const QString& description) const;

public slots:
    QList<PaymentStep> overlappedSteps() override;
    bool goToStep(PaymentStep step, bool forward) override;
    bool timeout() override;

protected:
    double debt() const override;
    void updateTarvikAmounts() override;
    void onInsufficientMoney() override;
    void updateCashInButtons() override;
    bool takesNote(double nominal) const override;

protected slots:
    void onTarvikFormNextClicked() override;

private slots:
    void onTarvikFormSplitBuyClicked();
    void onProgressFormTimeFrameChanged();
    void onProgressFormTimeout();
    void onQuestionFormYesClicked();
    void onQuestionFormNoClicked();

private:
    AbstractWgtTarvikQuendal* createTarvik() const;
    double toPay(double sum) const;
    double commissionOf(double sum) const;
    // What the chosen token(s) cost: the whole money, or its smaller half.
    double tokenMoney(double money) const;
    // Pays the money as one token or two; false when no token was booked.
    bool payTokens();
    bool completeToken(double amount);
    void showCheckResult();
    void printTokens();
    QString saveTokenReceipt(int index);

    AbstractWgtTarvikQuendal* m_tarvik = nullptr;
    AbstractWgtProgress* m_progress = nullptr;
    AbstractWgtQuestion* m_question = nullptr;
    bool m_splitBuy = false;
    bool m_printed = false;
    QList<TokenSale> m_tokens;
};
