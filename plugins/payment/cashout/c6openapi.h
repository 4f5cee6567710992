#pragma once

#include "c6gate.h"
#include "c6types.h"

#include <QList>
#include <QObject>
#include <QString>

// The wallet commands of a cash-out: one-time password, session open and
// close, balance, hold, hold information and hold cancel. Each slot sends
// one request through the gate; its result comes as the command's signal
// with a success flag and the service's error text (at once, inside the
// call, when a session command finds no session).
class C6OpenApi : public QObject
{
    Q_OBJECT
public:
    explicit C6OpenApi(QObject* parent = nullptr);

    void selectCredentials(const QString& word) { m_gate.selectCredentials(word); }
    bool reset();
    QString login() const { return m_login; }
    QString userId() const { return m_userId; }
    QString sessionToken() const { return m_gate.sessionToken(); }
    QList<C6Balance> balances() const { return m_balances; }
    C6gate* gate() { return &m_gate; }
    const C6gate* gate() const { return &m_gate; }

    // A value put into a single-quoted body field.
    static QString escaped(const QString& value);
    // "error (description)", empty without an error.
    static QString errorText(const QByteArray& body);
    // The hold's expiry: the full hour of now (plus the service's offset)
    // the given days on.
    static QString expireText(const QDateTime& utcNow, qint64 timeOffset, int days);

public slots:
    void getOTP(QString login);
    void sessionOpen(QString login, QString password);
    void sessionClose();
    void getBalance(int currencyId = 0);
    void hold(int currencyId, double amount, int days, QString holdId);
    void getHoldInfo(QString holdId);
    void holdCancel(QString holdId);

signals:
    void otpComplite(bool ok, QString error);
    void sessionOpened(QString token, QString userId, bool ok, QString error);
    void sessionClosed(bool ok, QString error);
    void balanceReceived(QList<C6Balance> balances, bool ok, QString error);
    void holdCreated(bool ok, QString error);
    void holdInfoReceived(C6HoldInfo hold, bool ok, QString error);
    void holdCanceled(C6HoldInfo hold, bool ok, QString error);
    void toLog(QString text);

private slots:
    void onCommandFinish(C6CommandType command, int status, QByteArray body);

private:
    C6gate m_gate;
    QString m_login;
    QString m_userId;
    QList<C6Balance> m_balances;
};
