#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractwgtcomplete.h>

namespace Ui {
class WgtComplete17;
class WgtComplete15;
}

// Thank-you page after a payment.
class WgtComplete : public AbstractWgtComplete
{
    Q_OBJECT
public:
    explicit WgtComplete(QWidget* parent = nullptr);
    ~WgtComplete() override;

public slots:
    void setThankYouText(QString text) override;
    void updateTranslation() override;

private:
    QDEFAULT_FORM(WgtComplete)* ui;
};
