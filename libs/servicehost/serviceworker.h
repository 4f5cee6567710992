#pragma once

#include <servicehost/servicehost.h>

#include <common/ccmsgtype.h>
#include <common/command.h>
#include <dbinterfaces/abstractdbhw.h>

#include <QObject>
#include <QString>
#include <QTimer>

class AbstractHandler;
class AbstractHttpCourier;
class Logger;

// The working part of a service program: its log, its database and
// transport plug-ins and what every service does with them. A program
// derives one, names its handler and texts, and gives it to GateService.
class ServiceWorker : public QObject
{
    Q_OBJECT
public:
    // The log is "<logs>/<logFolder>/<logPrefix>_<yyyy-MM-dd>.log", echoed
    // to the console when the settings ask for it.
    ServiceWorker(const QString& logFolder, const QString& logPrefix, QObject* parent = nullptr);
    ~ServiceWorker() override;

    // The start sequence, run once the settings are stored.
    virtual void start() = 0;
    virtual void pause() {}
    virtual void resume() {}
    virtual void stop() {}

    bool failed() const { return m_failed; }

public slots:
    void writeToLog(QString error, CcMsgType type);
    void writeToLog(QString error);
    // An event of the program's handler, stored through the database plug-in.
    virtual void addEvent(qlonglong eventCode, QString data, EventSender source);

protected:
    // The banner, then the settings file's problem when it cannot be read.
    void logBanner(const QString& serviceName, int padding);
    void logSettingsProblem();
    // A fatal line, then the program ends with ServiceHost::FatalExitCode.
    void fail(const QString& line);
    ServiceHost::LogFunction logFunction();

    // The database and transport plug-ins of the settings, each a loading
    // step; the first that does not load fails the start.
    bool loadDbAndCourier();
    // The plug-in's log lines to this log, then its connection to the
    // database folder: AbstractDbUtil::connectDb's result, -1 without one.
    int connectDatabase();
    // Replies to handleReply() (the reply is released after it), the
    // transport's lines to this log, its bytes counted under trafficName.
    void connectCourier(const QString& trafficName);
    // Asks the payment store for a write that changes nothing now and every
    // AbstractDbUtil::StoreLookMs, as the kiosk does: a connection that
    // refuses as read-only (at the start, or since) is opened again once its
    // file takes writes, with no restart. Run once the handler is wired.
    void watchStore();
    bool storeWritable() const { return m_storeWritable; }
    // The store's answer at the first look and at each change of it.
    virtual void storeWritableChanged(bool writable) { Q_UNUSED(writable) }
    // Gives the reply to the program's handler.
    virtual void handleReply(Command& command, const QString& reply, qint32 requestId, quint16 httpStatusCode);
    // "Tarvik <what> 2.5.2.0 started" as event code of source.
    void addStartedEvent(qlonglong code, const QString& what, EventSender source);

    template <typename T> T* dbInterface(const char* iid) const
    {
        return db ? static_cast<T*>(db->qt_metacast(iid)) : nullptr;
    }
    AbstractDbHW* hw() const { return dbInterface<AbstractDbHW>(AbstractDbHW_iid); }

    Logger* logger = nullptr;
    QObject* db = nullptr;
    AbstractHttpCourier* courier = nullptr;
    AbstractHandler* replyHandler = nullptr;

private:
    void lookAtStore();

    bool m_failed = false;
    bool m_storeWritable = true;
    bool m_storeLooked = false;
    QTimer m_storeTimer;
};
