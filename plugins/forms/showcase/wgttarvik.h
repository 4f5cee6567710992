#pragma once

#include <interface/abstractwgttarvik.h>

#include <QHash>

class QLabel;
namespace Ui {
class WgtTarvik;
}

// The showcase's cash-in screen: how to pay, the inserted amount and the
// amounts the payment adds on the red header, the provider's box and a
// scrolling table of the payment's data below.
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

private slots:
    void onScrollBarActivated();

private:
    Ui::WgtTarvik* ui;
    QHash<QString, QLabel*> customAmountLabels;
};
