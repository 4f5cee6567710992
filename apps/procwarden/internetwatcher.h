#pragma once

#include <common/ccmsgtype.h>

#include <QObject>

// Keeps the dial-up link up. Until the GPRS link is built, init() answers
// false: the kiosk is taken to be online without dialling.
class InternetWatcher : public QObject
{
    Q_OBJECT
public:
    InternetWatcher(QObject* db, QObject* modem, QObject* watchdog, QObject* parent = nullptr);

    // True when a dial-up connection is to be used.
    virtual bool init();
    virtual void start();

signals:
    void needReboot();
    void stateChanged(bool connected);
    void writeToLog(QString text, CcMsgType type);
    void logToSplash(QString text);

protected:
    QObject* m_db;
    QObject* m_modem;
    QObject* m_watchdog;
};
