/*
 * Declares the command queue store, the implementation of AbstractDbMon over a virtual
 * AbstractDbAccess base. The lookups that take a Command by reference and no id use some of its
 * fields as the question and write the answer into the same object. Its one data member remembers
 * which rows were already warned about.
 */
#pragma once

#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbmon.h>

#include <QSet>

#include <functional>

// A declaration is enough for the reference parameter and keeps the SQL header out of this one.
class QSqlQuery;

// The command queue of command.dat.
class DbMonController : public virtual AbstractDbAccess, public AbstractDbMon
{
public:
    int addCommand(Command& cmd) override;
    int setOldCommandToError() override;
    int getCommandForWhom(Command& cmd) override;
    int getInterfaceCommandCount(int& count, const QList<int>& types) override;
    int getCommandByUUID(const QString& id, Command& out) override;
    int getCommandForWhomByType(Command& cmd) override;
    int getUnreportedCommands(QList<Command>& out) override;
    int getUnreportedCommandReports(QList<Command>& out, QList<QByteArray>& reports) override;
    int setCommandReport(const Command& cmd, int status) override;
    int setCommandReported(const QString& id, bool reported) override;
    int setPaymentMonitoringSent(qlonglong ptId) override;
    Command getNextCommand() override;
    bool changeCommandState(const QString& id, int status) override;
    bool takeCommand(const QString& id) override;
    // An empty string means none found or a failed query.
    QString getWaitRebootCommandId() override;
    QString findPendingCommandId(const QString& who, const QString& params) override;
    QStringList getCommandSender(const QString& params) override;
    bool changeCommandState(const QString& id, int status, const QString& params) override;
    bool clearCommandSender(const QString& who, const QString& params) override;
    int getCommandForWhomOtherThan(Command& cmd, const QList<int>& types) override;
    virtual ~DbMonController() {}

private:
    // Appends the finished, unreported rows to out, handing each report's
    // stored bytes to takeReport.
    int readUnreportedCommands(QList<Command>& out, const std::function<void(Command&, const QByteArray&)>& takeReport);
    // Logs once per row that a row taken later than now is due again.
    void noteTakenAhead(const QSqlQuery& q, const Command& cmd);

    // Ids already warned about by noteTakenAhead; nothing removes them, so the warning for an id
    // is not repeated while the object lives.
    QSet<QString> m_aheadLogged;
};
