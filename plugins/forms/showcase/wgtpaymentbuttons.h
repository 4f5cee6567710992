#pragma once

#include <interface/abstractwgtpaymentbuttons.h>

namespace Ui {
class WgtPaymentButtons;
}

// The showcase's entry of a list field: up to eight value buttons a page on
// the base class's paging, Back and Next page below.
class WgtPaymentButtons : public AbstractWgtPaymentButtons
{
    Q_OBJECT
public:
    explicit WgtPaymentButtons(QWidget* parent = nullptr);
    ~WgtPaymentButtons() override;

    void setFieldCaption(QString caption) override;
    void setStep(qint32 number, qint32 count) override;
    void setVariantInfo(QObject* button, QString text) override;
    void showNextButton(bool visible) override;
    void showBackButton(bool visible) override;
    void changeBackButtonText(bool isFirstPage) override;
    void updateTranslation() override;

private:
    Ui::WgtPaymentButtons* ui;
};
