#pragma once

#include <interface/abstractwgtpostcheck.h>

namespace Ui {
class WgtPostCheck;
}

// The showcase's confirmation screen: the provider's box and a table of the
// entered data (payment mode), or a title, image and text the payment
// gives (custom mode), on a white scrolling page under a red title.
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
                           QString middleText = QStringLiteral("%p%"), bool middleVisible = false) override;
    void setDetailStyleSheet(QString style) override;
    void setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows) override;
    void updateTranslation() override;

private slots:
    void onScrollBarActivated();

private:
    Ui::WgtPostCheck* ui;
};
