#pragma once

// Plain stand-ins for the showcase's entry, cash-in and confirmation screens
// until the skin's own land: every operation is present, the texts and
// buttons the kiosk drives are there, so that a payment walks through.

#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpaymenttext.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgttarvik.h>

class Keyboard;
class QLabel;
class QLineEdit;
class QPushButton;

// The entry line with its caption, step and the back and next buttons.
struct EntryParts {
    QLabel* caption;
    QLabel* step;
    QLineEdit* line;
    QLabel* info;
    QPushButton* back;
    QPushButton* next;
    Keyboard* keyboard;
};

class WgtPaymentText : public AbstractWgtPaymentText
{
    Q_OBJECT
public:
    explicit WgtPaymentText(QWidget* parent = nullptr);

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

private:
    EntryParts m_parts;
};

class WgtPaymentNumber : public AbstractWgtPaymentNumber
{
    Q_OBJECT
public:
    explicit WgtPaymentNumber(QWidget* parent = nullptr);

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

private:
    EntryParts m_parts;
};

class WgtPostCheck : public AbstractWgtPostCheck
{
    Q_OBJECT
public:
    explicit WgtPostCheck(QWidget* parent = nullptr);

public slots:
    void setCustomData(QString title, QString iconPath, QString detail) override;
    void setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible,
                           QString middleText = QString(), bool middleVisible = false) override;
    void setDetailStyleSheet(QString style) override;
    void setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows) override;
    void updateTranslation() override;

private:
    QLabel* m_title;
    QLabel* m_detail;
    QPushButton* m_back;
    QPushButton* m_middle;
    QPushButton* m_next;
};

class WgtTarvik : public AbstractWgtTarvik
{
    Q_OBJECT
public:
    explicit WgtTarvik(QWidget* parent = nullptr);

    void setCommission(QString caption, QString value, bool visible) override;
    void setToPay(QString caption, QString value, bool visible) override;
    void setButtonsText(QString backText, QString nextText) override;
    void setHowToPayText(QString text) override;
    void addCustomAmount(QString name, QString caption) override;
    void updateCustomAmount(QString name, QString value) override;
    using AbstractWgtTarvik::setAmounts;
    using AbstractWgtTarvik::setPaymentData;

public slots:
    void setPaymentDescription(QString text) override;
    void setAmounts(QString amount, QString commission, QString toPay) override;
    void setButtonsState(bool backEnabled, bool nextEnabled) override;
    void setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows) override;
    void updateTranslation() override;

private:
    QLabel* m_provider;
    QLabel* m_data;
    QLabel* m_howToPay;
    QLabel* m_description;
    QLabel* m_amount;
    QLabel* m_commissionCaption;
    QLabel* m_commission;
    QLabel* m_toPayCaption;
    QLabel* m_toPay;
    QLabel* m_custom;
    QPushButton* m_back;
    QPushButton* m_next;
    QList<QPair<QString, QString>> m_customCaptions;
    QHash<QString, QString> m_customValues;
};
