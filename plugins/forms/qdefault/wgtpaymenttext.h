#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractkeyboard.h>
#include <interface/abstractwgtpaymenttext.h>

namespace Ui {
class WgtPaymentText17;
class WgtPaymentText15;
}
class Keyboard;

// Free-text entry of one payment field with the full text keyboard.
class WgtPaymentText : public AbstractWgtPaymentText
{
    Q_OBJECT
public:
    explicit WgtPaymentText(QWidget* parent = nullptr);
    ~WgtPaymentText() override;

    Keyboard* keyboard() const { return m_keyboard; }

public slots:
    void setKeyboards(QString iniPath, QStringList languages) override;
    void setCurrentLang(QString lang) override;
    void setFieldCaption(QString caption) override;
    void setStep(qint32 number, qint32 count) override;
    void setFieldLimits(QString mask, int maxLength) override;
    void setFieldText(QString text) override;
    QString getFieldText() override;
    void enableNextButton(bool enabled) override;
    void updateTranslation() override;

    virtual void on_pbDelete_clicked();
    virtual void onUserActive();
    virtual void onKeyboardKeyClicked(QString key);
    virtual void onActionButtonClicked(AbstractKeyboard::ActionButtonType type);

private:
    QDEFAULT_FORM(WgtPaymentText)* ui;
    Keyboard* m_keyboard;
};
