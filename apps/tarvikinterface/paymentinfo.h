#pragma once

#include <common/field.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpostcheck.h>

#include <QObject>
#include <QPointer>
#include <QString>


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

    // The skin may go first, and a page shown inside the start page goes with it.
    QPointer<AbstractForms> m_forms;
    QObject* m_db;
    QPointer<AbstractWgtPaymentNumber> m_number;
    QPointer<AbstractWgtPostCheck> m_result;
    int m_step;
    QString m_point;
    QString m_user;
    QString m_id;
};
