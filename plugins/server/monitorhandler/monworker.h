#pragma once

#include <common/ccmsgtype.h>
#include <common/command.h>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

class AbstractHttpCourier;
class MonHandler;

// Base of the report workers. At each tick of the handler a worker whose
// period has passed builds one request and hands it to the transport; it
// never waits for the reply, which comes back through parseAnswer to every
// worker, and the one owning the command kind takes it.
class MonWorker : public QObject
{
    Q_OBJECT
    // Seconds between two sends; 0 sends at every tick, or once for a one-time worker.
    Q_PROPERTY(qint64 period READ workPeriod)
public:
    MonWorker(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);
    ~MonWorker() override;

    // The monitoring session, one for all workers; 0 is none.
    static qlonglong sessionId;

    qint64 workPeriod() const { return period; }
    QDateTime lastRunTime() const { return lastRun; }

public slots:
    // 1 for a command of the worker's own kind, else -1.
    virtual int isMyCommand(Command& command);
    virtual void doWork();
    // -1 for another worker's reply; else the reply is handled and 1 returned.
    virtual int parseAnswer(Command& command, QString answer, qint32 requestId, quint16 status);
    virtual void newSession(qlonglong session);

signals:
    void writeToLog(QString text, CcMsgType type = CcDebug);
    void sessionStarted(qlonglong session);

protected:
    // Builds and sends the worker's request when it is due.
    virtual void sendReport() = 0;
    // The worker's own reply.
    virtual void readAnswer(Command& command, const QString& answer) = 0;

    // A database interface of the plug-in's root object; null when it has none.
    template <typename T>
    T* dbInterface(const char* iid) const
    {
        return db ? static_cast<T*>(db->qt_metacast(iid)) : nullptr;
    }
    // A command of the worker's first kind, all else empty.
    Command newCommand() const;
    // Posts to the transport's URL list when url is empty.
    void post(const Command& command, const QString& url = QString());
    void log(const QString& text);

    QObject* db;
    AbstractHttpCourier* courier;
    QDateTime lastRun;
    qint64 period;
    QList<Command::CommandId> kinds;
    // Sends at the first tick and never again while loaded.
    bool runsOnce;
};
