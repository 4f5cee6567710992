#pragma once

#include <interface/abstractkeyboard.h>
#include <interface/abstractwgtpaymentnumber.h>

namespace Ui {
class WgtPaymentNumber;
}
class Keyboard;

// Entry of one payment field on the showcase's red header: the number pad or
// a text keyboard (by the keyboard type it is built with), a Delete button
// beside the field and a separate button into the service zone that only a
// collector's phone number shows. The password screen uses it in password
// echo.
class WgtPaymentNumber : public AbstractWgtPaymentNumber
{
    Q_OBJECT
public:
    // A number pad of type 3 (one wide 0 key).
    explicit WgtPaymentNumber(QWidget* parent = nullptr);
    // keyboardType: 0 full text, 1 small text, 2 to 4 the number pad.
    WgtPaymentNumber(int keyboardType, QWidget* parent);
    ~WgtPaymentNumber() override;

    // The typed text stays what it is; only its echo changes.
    void setPasswordMode(bool on);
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

protected slots:
    virtual void on_pbAdmin_clicked();
    virtual void on_pbDelete_clicked();
    virtual void onUserActive();
    virtual void onKeyboardKeyClicked(QString key);
    virtual void onActionButtonClicked(AbstractKeyboard::ActionButtonType type);

private:
    Ui::WgtPaymentNumber* ui;
    Keyboard* m_keyboard;
};
