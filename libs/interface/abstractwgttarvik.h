#pragma once

#include "paymentdatarows.h"

#include <QWidget>

// Cash-in screen: the inserted amount, the commission, the amount to pay and
// the payment's data.
class AbstractWgtTarvik : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractWgtTarvik(QWidget* parent = nullptr);

    virtual void setCommission(QString caption, QString value, bool visible) = 0;
    virtual void setToPay(QString caption, QString value, bool visible) = 0;
    virtual void setButtonsText(QString backText, QString nextText) = 0;
    virtual void setHowToPayText(QString text) = 0;
    // Adds a named amount row once; a known name changes nothing.
    virtual void addCustomAmount(QString name, QString caption) = 0;
    virtual void updateCustomAmount(QString name, QString value) = 0;
    virtual void setCustomAmount(const QString& name, double value);
    virtual void setAmounts(double amount, double commission, double toPay);
    virtual void setPaymentData(const Provider& provider, const PaymentAttributeList& attributes);
    virtual void setCurrencyId(int id);

public slots:
    virtual void setPaymentDescription(QString text) = 0;
    virtual void setAmounts(QString amount, QString commission, QString toPay) = 0;
    virtual void setButtonsState(bool backEnabled, bool nextEnabled) = 0;
    virtual void setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows) = 0;
    virtual void updateTranslation() = 0;

signals:
    void backClicked();
    void nextClicked();
    void testBill();
    void resetFormTimeout(qint32 ms);

protected:
    QString formatAmount(double value) const;

    int currencyId;   // the currency amounts are formatted in; 0 until set
};
