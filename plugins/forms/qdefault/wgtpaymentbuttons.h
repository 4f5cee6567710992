#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractwgtpaymentbuttons.h>

namespace Ui {
class WgtPaymentButtons17;
class WgtPaymentButtons15;
}

// A list field's values as eight large buttons a page; the paging is the
// base's, this widget only shows what it is told.
class WgtPaymentButtons : public AbstractWgtPaymentButtons
{
    Q_OBJECT
public:
    explicit WgtPaymentButtons(QWidget* parent = nullptr);
    ~WgtPaymentButtons() override;

public slots:
    void setFieldCaption(QString caption) override;
    void setStep(qint32 number, qint32 count) override;
    void setVariantInfo(QObject* button, QString text) override;
    void showNextButton(bool visible) override;
    void showBackButton(bool visible) override;
    void changeBackButtonText(bool back) override;
    void updateTranslation() override;

private:
    QDEFAULT_FORM(WgtPaymentButtons)* ui;
};
