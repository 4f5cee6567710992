#pragma once

#include <common/command.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtPlugin>

// The command queue of command.dat. Reading a command does not take it: the
// receiver marks the row itself (2 taken, then 3 done or 4 error). A receiver
// whose work can outlast the 2-minute retake window calls
// changeCommandState(id, 2) about once a minute, which refreshes the row's
// state time. A row whose stored type the enumeration does not know reads as
// Command::Unknown: the receiver runs nothing and closes it with status 4 and
// a report saying why.
class AbstractDbMon
{
public:
    virtual int addCommand(Command& cmd) = 0;
    virtual int setOldCommandToError() = 0;
    virtual int getCommandForWhom(Command& cmd) = 0;
    virtual int getInterfaceCommandCount(int& count, const QList<int>& types) = 0;
    virtual int getCommandByUUID(const QString& id, Command& out) = 0;
    virtual int getCommandForWhomByType(Command& cmd) = 0;
    virtual int getUnreportedCommands(QList<Command>& out) = 0;
    // The same rows, for a pass that writes the reports out as they are
    // stored: each report's UTF-8 bytes are appended to reports, in the
    // order of out, and Command::report stays empty, which spares decoding
    // large reports. A queue without the byte read gives the texts in
    // Command::report and leaves reports as it was.
    virtual int getUnreportedCommandReports(QList<Command>& out, QList<QByteArray>& reports)
    {
        Q_UNUSED(reports);
        return getUnreportedCommands(out);
    }
    virtual int setCommandReport(const Command& cmd, int status) = 0;
    // 0 done, -1 when the statement failed.
    virtual int setCommandReported(const QString& id, bool reported) = 0;
    virtual int setPaymentMonitoringSent(qlonglong ptId) = 0;
    virtual Command getNextCommand() = 0;
    virtual bool changeCommandState(const QString& id, int status) = 0;
    // Marks the row taken (2) only while it is new or taken (1, 2): a row
    // its sender withdrew or that ended meanwhile is not taken again. True
    // when the row is now taken.
    virtual bool takeCommand(const QString& id) { return changeCommandState(id, CommandTaken); }
    virtual QString getWaitRebootCommandId() = 0;
    virtual QString findPendingCommandId(const QString& who, const QString& params) = 0;
    virtual QStringList getCommandSender(const QString& params) = 0;
    virtual bool changeCommandState(const QString& id, int status, const QString& params) = 0;
    // Unlinks the sender's finished suspend commands from the marker in
    // params, so that a restart no longer restores that sender. A queue that
    // keeps no markers has nothing to unlink.
    virtual bool clearCommandSender(const QString& who, const QString& params)
    {
        Q_UNUSED(who);
        Q_UNUSED(params);
        return false;
    }
    // The first row for cmd.whom, taken as getCommandForWhomByType takes
    // it, whose stored type is none of the key names of types (so also a
    // type no key names); fills id, type, params, whom, who and report.
    // 0 found, -1 none or no such query.
    virtual int getCommandForWhomOtherThan(Command& cmd, const QList<int>& types)
    {
        Q_UNUSED(cmd);
        Q_UNUSED(types);
        return -1;
    }
};

#define AbstractDbMon_iid "com.tarvik.AbstractDbMon"
Q_DECLARE_INTERFACE(AbstractDbMon, AbstractDbMon_iid)
