#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class AbstractDbMon;

// Holds the kiosk program suspended for one or more reasons of a service
// (the gateway handler: "tarvikgate"). The kiosk keeps only who suspended
// it, so the reasons live here: the first reason sends a suspend command
// (type SuspendInterface, report = the reason) through the command queue,
// every new reason sends one more, and lifting the last one sends the resume
// (empty report). The reasons are kept in the settings store, so that a
// service started again still knows the ones its earlier run left.
class InterfaceBlocker : public QObject
{
    Q_OBJECT
public:
    InterfaceBlocker(const QString& name, AbstractDbMon* commandQueue, QObject* parent = nullptr);

    bool isBlocked() const;
    bool haveReason(const QString& reason) const;
    // True once the kiosk has carried out this blocker's newest suspend
    // (it does when no payment is under way); also after a restart.
    bool kioskObeyed() const;
    QStringList reasons() const { return m_reasons; }

public slots:
    void suspend(const QString& reason);
    void wakeup(const QString& reason);

private:
    void send(const QString& report);
    void store();
    QString storeKey() const;
    QString sentKey() const;

    QString m_name;
    AbstractDbMon* m_queue;
    QStringList m_reasons;
};
