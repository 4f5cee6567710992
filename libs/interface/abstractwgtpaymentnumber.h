#pragma once

#include "abstractwgtpaymenttext.h"

// Number pads a payment number screen can show.
enum PaymentKeyboardNumberTypes {
    PaymentKeyboardDotSlash = 0,      // bottom row 0, point, slash
    PaymentKeyboardClearCancel = 1,   // bottom row Clear, Cancel, 0
    PaymentKeyboardWideZero = 2       // one wide 0 key
};

// Numeric entry screen: adds the provider's help panel and the way into the
// service menu when a collector's phone number is typed.
class AbstractWgtPaymentNumber : public AbstractWgtPaymentText
{
    Q_OBJECT
public:
    explicit AbstractWgtPaymentNumber(QWidget* parent = nullptr);

    // Finds the help of the field (HTML before text, see the payment help
    // folder) and shows it with the provider's logo.
    void setProviderInfo(QString providerId, QString providerName, QString fieldName);
    bool isAdminNumber(QString number);
    void checkAdminNumber();

    QStringList adminNumbers() const { return m_adminNumbers; }
    QString recognisedAdminNumber() const { return m_adminNumber; }

public slots:
    void onFieldChanged() override;

    virtual void setButtonsText(QString backText, QString nextText) = 0;
    virtual void setButtonsState(bool backVisible, bool backEnabled, bool nextVisible, bool nextEnabled) = 0;
    // A PaymentKeyboardNumberTypes value; others change nothing.
    virtual void setKeyboardType(int type) = 0;
    virtual void setHtmlInfo(QString html) = 0;
    // The name is HTML: a catalogue provider's escaped, the kiosk's own
    // heading of a screen without a provider as written.
    virtual void setTextInfo(QString name, QString logoPath, QString text) = 0;
    virtual void showAdminButton(bool show) = 0;

    void setPaymentField(const Field& field, QString providerId, QString providerName,
                         qint32 stepNumber, qint32 stepCount);
    void setAdminNumber(QStringList numbers);
    void onAdminButtonClick();

signals:
    void needGoToAdmin(QString number);

private:
    QStringList m_adminNumbers;
    QString m_adminNumber;
};
