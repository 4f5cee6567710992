#pragma once

#include <interface/abstractwgttarvikquendal.h>

#include <QHash>
#include <QList>
#include <QPair>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;

// The widgets of a split-buy designer form that the screen works on.
struct SplitBuyWidgets
{
    QLabel* lHowToPay;
    QLabel* lTextAmount;
    QLabel* lAmount;
    QLabel* lAmountDescription;
    QLabel* lTextCommission;
    QLabel* lCommission;
    QLabel* lTextToPay;
    QLabel* lToPay;
    QBoxLayout* layoutCommissionAndToPay;
    QLabel* lProviderIcon;
    QLabel* lProviderName;
    QWidget* wTokens;
    QPushButton* b1Token;
    QPushButton* b2Token;
    QLabel* l1Price;
    QLabel* l2Price;
    QLabel* l1Description;
    QLabel* l2Description;
    QPushButton* pbBack;
    QPushButton* pbNext;
    QPushButton* pbTest;
};

template <class Form>
SplitBuyWidgets splitBuyWidgets(Form* f)
{
    return {f->lHowToPay,    f->lTextAmount, f->lAmount,  f->lAmountDescription, f->lTextCommission,
            f->lCommission,  f->lTextToPay,  f->lToPay,   f->layoutCommissionAndToPay,
            f->lProviderIcon, f->lProviderName, f->wTokens, f->b1Token, f->b2Token, f->l1Price, f->l2Price,
            f->l1Description, f->l2Description, f->pbBack, f->pbNext, f->pbTest};
}

// What the three split-buy screens share: the cash-in amounts, the provider,
// the token offer and the custom amount rows on a designer form's widgets.
// Everything the screen was told is kept, so that a new language's texts
// come back with the amounts and prices already shown.
class SplitBuyScreen : public AbstractWgtTarvikQuendal
{
    Q_OBJECT
public:
    explicit SplitBuyScreen(QWidget* parent = nullptr);

    void setCommission(QString caption, QString value, bool visible) override;
    void setToPay(QString caption, QString value, bool visible) override;
    void setButtonsText(QString backText, QString nextText) override;
    void setHowToPayText(QString text) override;
    void addCustomAmount(QString name, QString caption) override;
    void updateCustomAmount(QString name, QString value) override;
    void setTokenPrices(double price, bool splitBuyVisible) override;
    using AbstractWgtTarvik::setAmounts;
    using AbstractWgtTarvik::setPaymentData;

signals:
    void splitBuyClicked();

public slots:
    void setPaymentDescription(QString text) override;
    void setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows) override;
    void setAmounts(QString amount, QString commission, QString toPay) override;
    void setButtonsState(bool backEnabled, bool nextEnabled) override;
    void updateTranslation() override;

protected:
    // Connects the form's buttons; called once the form is set up.
    void bindForm(const SplitBuyWidgets& widgets);
    // The form's own texts again (its retranslateUi).
    virtual void retranslateForm() = 0;
    // Shows the provider's name and logo.
    virtual void showProvider(const QString& name, const QString& iconPath);

    SplitBuyWidgets w{};

private:
    // Applies a setting now and again after each retranslation, in the
    // order of the latest calls (two settings may share a label).
    void keep(const QString& what, const std::function<void()>& apply);

    QHash<QString, QLabel*> m_customAmounts;
    QList<QPair<QString, std::function<void()>>> m_kept;
};
