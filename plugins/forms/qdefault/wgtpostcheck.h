#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractwgtpostcheck.h>

namespace Ui {
class WgtPostCheck17;
class WgtPostCheck15;
}

// Confirmation screen: the payment's data as a table before it is checked or
// paid, or a free page of title, picture and detail.
class WgtPostCheck : public AbstractWgtPostCheck
{
    Q_OBJECT
public:
    explicit WgtPostCheck(QWidget* parent = nullptr);
    ~WgtPostCheck() override;

    using AbstractWgtPostCheck::setPaymentData;

public slots:
    void setCustomData(QString title, QString iconPath, QString detail) override;
    void setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible,
                           QString middleText = QString(), bool middleVisible = false) override;
    void setDetailStyleSheet(QString style) override;
    void setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows) override;
    void updateTranslation() override;

private:
    QDEFAULT_FORM(WgtPostCheck)* ui;
};
