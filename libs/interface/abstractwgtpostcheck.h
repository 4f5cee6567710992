#pragma once

#include "paymentdatarows.h"

#include <QWidget>

// Confirmation screen: the payment's data before it is checked or paid, or a
// free page (title, image, detail).
class AbstractWgtPostCheck : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractWgtPostCheck(QWidget* parent = nullptr) : QWidget(parent) {}

    void setPaymentData(const Provider& provider, const PaymentAttributeList& attributes);

public slots:
    virtual void setCustomData(QString title, QString iconPath, QString detail) = 0;
    virtual void setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible,
                                   QString middleText = QString(), bool middleVisible = false) = 0;
    virtual void setDetailStyleSheet(QString style) = 0;
    virtual void setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows) = 0;
    virtual void updateTranslation() = 0;

signals:
    void backClicked();
    void nextClicked();
    void toMainMenuClicked();
    void resetFormTimeout(qint32 ms);
};
