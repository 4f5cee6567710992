#pragma once

#include <common/ccmsgtype.h>
#include <dbinterfaces/abstractdbhw.h>

#include <QObject>

class InterfaceBlocker;

// Owner of procwarden's command workers; every doWork() lets each worker
// take one command of its kinds. The workers come with the remote commands.
class QCommandExecuter : public QObject
{
    Q_OBJECT
public:
    QCommandExecuter(QObject* db, InterfaceBlocker* blocker, QObject* parent = nullptr);

    virtual void createWorkers();
    void emitDoWork() { emit doWork(); }
    int doWorkCount() const { return m_doWorkCount; }

signals:
    void doWork();
    void processStarted(QString name);
    void writeToLog(QString text, CcMsgType type);
    void addEvent(qlonglong code, QString data, EventSender sender);

protected:
    QObject* m_db;
    InterfaceBlocker* m_blocker;
    int m_doWorkCount = 0;
};
