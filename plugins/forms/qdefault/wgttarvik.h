/*
 * Declares the cash-in screen for both layouts. The form classes are only named here, so an
 * includer needs neither generated header; the setters write into the chosen form.
 */
#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractwgttarvik.h>

#include <QHash>

class QLabel;
namespace Ui {
class WgtTarvik17;
class WgtTarvik15;
}

// Cash-in screen: what was inserted, the fee, what goes to the provider, a
// payment plug-in's extra amounts and the payment's data.
class WgtTarvik : public AbstractWgtTarvik
{
    Q_OBJECT
public:
    explicit WgtTarvik(QWidget* parent = nullptr);
    ~WgtTarvik() override;

    void setCommission(QString caption, QString value, bool visible) override;
    void setToPay(QString caption, QString value, bool visible) override;
    void setButtonsText(QString backText, QString nextText) override;
    void setHowToPayText(QString text) override;
    void addCustomAmount(QString name, QString caption) override;
    void updateCustomAmount(QString name, QString value) override;
    using AbstractWgtTarvik::setAmounts;
    using AbstractWgtTarvik::setPaymentData;

public slots:
    void setPaymentDescription(QString text) override;
    void setAmounts(QString amount, QString commission, QString toPay) override;
    void setButtonsState(bool backEnabled, bool nextEnabled) override;
    void setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows) override;
    void updateTranslation() override;

private:
    // Owned by the screen: created in the constructor, deleted in the destructor.
    QDEFAULT_FORM(WgtTarvik)* ui;
    // The value label of each extra amount, by the amount's name. addCustomAmount() enters a name
    // once and ignores a repeat, so the first caption and row stay.
    QHash<QString, QLabel*> customAmountLabels;
};
