#pragma once

#include <common/field.h>

#include <QObject>
#include <QString>

class AbstractForms;
class AbstractWgtPaymentNumber;
class AbstractWgtPostCheck;

// The start page's payment lookup: the customer enters the terminal's point
// and user numbers and a transaction id, and sees the payment's state. Only
// the kiosk's own terminal is answered; another terminal's numbers show
// state 13 without asking the store.
class PaymentInfo : public QObject
{
    Q_OBJECT

public:
    PaymentInfo(AbstractForms* forms, QObject* db, QObject* parent = nullptr);
    ~PaymentInfo() override;

    void start();
    void retranslate();
    void updateAdminNumbers();
    void clearEntries();
    void showStep(int step);

    int step() const { return m_step; }
    AbstractWgtPaymentNumber* numberWidget() const { return m_number; }
    AbstractWgtPostCheck* resultWidget() const { return m_result; }

signals:
    void logMessage(QString source, QString text);
    void gotoMain();
    void gotoAdminForm(QString adminNumber);
    void resetFormTimeout(qint32 ms);

private slots:
    void fieldChanged(Field field);
    void onFormNext();
    void onFormBack();

private:
    QString resultPage() const;

    AbstractForms* m_forms;
    QObject* m_db;
    AbstractWgtPaymentNumber* m_number;
    AbstractWgtPostCheck* m_result;
    int m_step;
    QString m_point;
    QString m_user;
    QString m_id;
};
