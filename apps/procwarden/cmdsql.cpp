#include "cmdsql.h"

#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbutil.h>

#include <QDomDocument>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The row is marked with this report while its statements run: a row handed
// out again with it was interrupted (procwarden killed) and never runs twice.
QString interruptedReport()
{
    return CmdWrkInterface::fragment(false, QStringLiteral("Interrupted"));
}

} // namespace

CmdSql::StatementKind CmdSql::statementKind(const QString& sql)
{
    static const QRegularExpression first(QStringLiteral("^\\s*([A-Za-z]+)"));
    const QString word = first.match(sql).captured(1).toUpper();
    if (word == QLatin1String("SELECT") || word == QLatin1String("WITH"))
        return Query;
    if (word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") || word == QLatin1String("DELETE")
        || word == QLatin1String("REPLACE"))
        return Change;
    return Other;
}

bool CmdSql::isKnownConnection(const QString& name)
{
    static const QStringList names = {QStringLiteral("base.dat"), QStringLiteral("static.dat"),
                                      QStringLiteral("advert.dat"), QStringLiteral("info.dat"),
                                      QStringLiteral("command.dat")};
    return names.contains(name);
}

qint32 CmdSql::doWork()
{
    CmdWrkInterface::doWork();
    if (m_stopped)
        return 0;
    return pollQueue(Command::Sql, QStringLiteral("CmdSql"));
}

void CmdSql::execute(Command& cmd)
{
    AbstractDbMon* mon = dbMon();
    if (cmd.report == interruptedReport()) {
        log(QStringLiteral("CmdSql command %1 was interrupted, not run again").arg(cmd.id));
        mon->setCommandReport(cmd, CommandError);
        return;
    }
    cmd.report = interruptedReport();
    mon->setCommandReport(cmd, CommandTaken);

    // A document that is not well-formed has no elements at all.
    QDomDocument doc;
    if (!doc.setContent(cmd.params))
        doc.clear();
    const QDomNodeList queries = doc.elementsByTagName(QStringLiteral("query"));
    if (queries.isEmpty()) {
        close(cmd, fragment(false, QStringLiteral("No tag query")), false);
        return;
    }
    AbstractDbUtil* util = dbUtil();
    if (!util) {
        close(cmd, fragment(false, QStringLiteral("No database")), false);
        return;
    }

    QString report;
    QStringList open;   // connections with a transaction of this command
    bool ok = true;
    for (int i = 0; i < queries.size() && ok; ++i) {
        const QDomElement e = queries.at(i).toElement();
        const QString connection = e.attribute(QStringLiteral("db"));
        const QString sql = e.text();
        const StatementKind kind = statementKind(sql);
        if (kind == Other) {
            report += fragment(false, QStringLiteral("Unknown SQL command"));
            ok = false;
            break;
        }
        if (!isKnownConnection(connection)) {
            report += fragment(false, QStringLiteral("Unknown database %1").arg(connection));
            ok = false;
            break;
        }
        if (kind == Change) {
            QString result = QStringLiteral("Ok");
            if (!open.contains(connection)) {
                result = util->execQuery(QStringLiteral("BEGIN IMMEDIATE"), connection);
                if (result == QLatin1String("Ok"))
                    open << connection;
            }
            if (result == QLatin1String("Ok"))
                result = util->execQuery(sql, connection);
            ok = result == QLatin1String("Ok");
            report += ok ? fragment(true) : fragment(false, result);
        } else {
            QString rows;
            const QString result = util->selectQuery(sql, rows, connection);
            ok = result == QLatin1String("Ok");
            // The rows text is XML already (values escaped by the store).
            report += ok ? QStringLiteral("<report status=\"ok\">") + rows + QStringLiteral("</report>")
                         : fragment(false, result);
        }
    }
    for (const QString& connection : qAsConst(open))
        util->execQuery(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"), connection);
    log(QStringLiteral("CmdSql command %1: %2 statement(s), %3")
            .arg(cmd.id)
            .arg(queries.size())
            .arg(ok ? QStringLiteral("done") : QStringLiteral("failed, rolled back")));
    close(cmd, report, ok);
}
