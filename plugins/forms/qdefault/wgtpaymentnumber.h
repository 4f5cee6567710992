#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractkeyboard.h>
#include <interface/abstractwgtpaymentnumber.h>

namespace Ui {
class WgtPaymentNumber17;
class WgtPaymentNumber15;
}
class Keyboard;

// Numeric entry of one payment field with the number pad, the provider's
// help panel and the collectors' way into the service menu.
class WgtPaymentNumber : public AbstractWgtPaymentNumber
{
    Q_OBJECT
public:
    explicit WgtPaymentNumber(QWidget* parent = nullptr);
    ~WgtPaymentNumber() override;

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

    void setButtonsText(QString backText, QString nextText) override;
    void setButtonsState(bool backVisible, bool backEnabled, bool nextVisible, bool nextEnabled) override;
    void setKeyboardType(int type) override;
    void setHtmlInfo(QString html) override;
    void setTextInfo(QString name, QString logoPath, QString text) override;
    void showAdminButton(bool show) override;

    virtual void on_pbDelete_clicked();
    virtual void onUserActive();
    virtual void onKeyboardKeyClicked(QString key);
    virtual void onActionButtonClicked(AbstractKeyboard::ActionButtonType type);

private slots:
    void onPadClear();

private:
    QDEFAULT_FORM(WgtPaymentNumber)* ui;
    Keyboard* m_keyboard;
};
