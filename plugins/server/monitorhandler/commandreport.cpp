/*
 * Sends stored command results to the server and marks those that its answer names. Sending sets
 * no mark here; that happens in readAnswer, so a lost answer leaves the commands to be reported
 * again.
 */
#include "commandreport.h"

#include "xmlcommandreport.h"

#include <common/settings.h>
#include <dbinterfaces/abstractdbmon.h>

CommandReport::CommandReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : MonWorker(db, courier, parent)
{
    kinds << Command::CommandReport;
    // Whole-number division: a setting of 60500 gives 60, and one below 1000 gives 0.
    period = Settings::instance()->getValue<Setting::timeouts>(Setting::timeouts::commandReport).toInt() / 1000;
}

void CommandReport::sendReport()
{
    AbstractDbMon* mon = dbInterface<AbstractDbMon>(AbstractDbMon_iid);
    if (!mon || !courier)
        return;
    QList<Command> commands;
    QList<QByteArray> reports;
    if (mon->getUnreportedCommandReports(commands, reports) <= 0)
        return;
    Command command = newCommand();
    XmlCommandReport builder;
    if (builder.createXml(command.body, std::move(commands), std::move(reports)) == 1)
        post(command);
}

void CommandReport::readAnswer(Command& command, const QString& answer)
{
    Q_UNUSED(command);
    QList<Command> taken;
    XmlCommandReport parser;
    // The parser fills the list; when it stays empty, the loop below marks nothing.
    parser.parseXml(answer, taken);
    AbstractDbMon* mon = dbInterface<AbstractDbMon>(AbstractDbMon_iid);
    if (!mon)
        return;
    for (const Command& c : qAsConst(taken))
        mon->setCommandReported(c.id, true);
}
