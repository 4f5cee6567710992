#pragma once

#include <common/ccmsgtype.h>
#include <common/command.h>
#include <dbinterfaces/abstractdbhw.h>

#include <QObject>
#include <QString>

class AbstractDbMon;
class AbstractDbUtil;
class QCommandExecuter;

// Base of procwarden's command workers. The executer calls doWork() on every
// tick; a queue worker takes at most one command of its kind per call.
class CmdWrkInterface : public QObject
{
    Q_OBJECT
public:
    explicit CmdWrkInterface(QCommandExecuter* owner);

    bool isStopped() const { return m_stopped; }
    bool stopsOthers() const { return m_stopsOthers; }

    // The report fragment `<report status="...">text</report>`, text escaped.
    static QString fragment(bool ok, const QString& text = QString());

public slots:
    // Processes the pending events and answers 0; every worker's own
    // doWork() begins with it.
    virtual qint32 doWork();
    void stopWork() { m_stopped = true; }
    void startWork() { m_stopped = false; }

signals:
    void writeToLog(QString text, CcMsgType type);
    void mayDelete();
    void stopToAll();
    void startToAll();
    void addEvent(qlonglong code, QString data, EventSender sender);

protected:
    AbstractDbMon* dbMon() const;
    AbstractDbUtil* dbUtil() const;
    void log(const QString& text) { emit writeToLog(text, CcDebug); }

    // The next command of type addressed to procwarden, false when there is
    // none (or no queue).
    bool nextCommand(Command::CommandId type, Command& cmd) const;
    // Marks the row read by nextCommand taken; false, and logged, when its
    // sender withdrew it or it ended since it was read: it is not carried out.
    bool take(const Command& cmd);
    // The polling pattern of a queue worker: take one command of type, log
    // "<name> have command <id>", mark it taken, run it and log
    // "<name> command executed". 1 when a command ran, else 0.
    qint32 pollQueue(Command::CommandId type, const QString& name);
    // Runs a taken command (the worker's execute): sets its report and
    // writes the final status.
    virtual void runCommand(Command& cmd) { Q_UNUSED(cmd) }
    // Stores the report with status 3 (ok) or 4.
    void close(Command& cmd, const QString& report, bool ok);
    // What an update's command stopped, the watch leaves stopped until it is
    // started again (the executer's hold); other senders' stops hold nothing.
    void holdForUpdate(const Command& cmd, const QString& name);
    void releaseHold(const QString& name);
    bool heldForUpdate(const QString& name) const;

    QCommandExecuter* m_owner;
    bool m_stopped = false;
    bool m_stopsOthers = false;
};
