#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractwgtcashout.h>

namespace Ui {
class WgtCashout17;
class WgtCashout15;
}

// Dispense screen: the safe and what is to come out, the purse and what came
// out, a message or flying money between them, and Next with a count-down.
class WgtCashout : public AbstractWgtCashout
{
    Q_OBJECT
public:
    explicit WgtCashout(QWidget* parent = nullptr);
    ~WgtCashout() override;

public slots:
    void setNextEnabled(bool enabled) override;
    void setNextButtonText(QString text) override;
    void setInfo(QString safeText, QString purseText, bool showMessageFrame) override;
    void initText() override;
    void setText(QString text) override;
    void onTimer(int secondsLeft) override;
    void updateTranslation() override;

private:
    QDEFAULT_FORM(WgtCashout)* ui;
    QString m_nextText;
    QString m_textSheet;   // the message's own sheet, in the designer's size
};
