#include "monworker.h"

#include "monclock.h"
#include "monhandler.h"
#include "monitorconstants.h"

#include <gatecore/abstracthttpcourier.h>

qlonglong MonWorker::sessionId = 0;

namespace {
const int OnceYears = 5;
}

MonWorker::MonWorker(QObject* db, AbstractHttpCourier* courier, MonHandler* parent)
    : QObject(parent), db(db), courier(courier), lastRun(MonClock::now().addDays(-1)),
      period(MonitorConstants::DefaultPeriod), runsOnce(false)
{
    sessionId = 0;
}

MonWorker::~MonWorker() = default;

int MonWorker::isMyCommand(Command& command)
{
    return kinds.contains(command.type) ? 1 : -1;
}

void MonWorker::doWork()
{
    const QDateTime now = MonClock::now();
    // A last run more than a period after now: the clock was set back, and
    // the report is due from now rather than years later.
    if (!runsOnce && lastRun.addSecs(-qint32(period)) > now) {
        log(QStringLiteral("clock set back: %1 last ran at %2, later than now: due from now")
                .arg(QString::fromLatin1(metaObject()->className()), lastRun.toString(Qt::ISODate)));
        lastRun = now.addSecs(-qint32(period) - 1);
    }
    // Only the low 32 bits of the period take part, as the date arithmetic
    // has always had them.
    if (!(lastRun.addSecs(qint32(period)) < now))
        return;
    if (runsOnce)
        lastRun = lastRun.addYears(OnceYears);
    else
        lastRun = now;
    sendReport();
}

int MonWorker::parseAnswer(Command& command, QString answer, qint32 requestId, quint16 status)
{
    Q_UNUSED(requestId);
    Q_UNUSED(status);
    if (isMyCommand(command) != 1)
        return -1;
    readAnswer(command, answer);
    return 1;
}

void MonWorker::newSession(qlonglong session)
{
    Q_UNUSED(session);
}

Command MonWorker::newCommand() const
{
    Command command;
    command.type = kinds.value(0, Command::Unknown);
    return command;
}

void MonWorker::post(const Command& command, const QString& url)
{
    courier->SendQuery(command, url, Post);
}

void MonWorker::log(const QString& text)
{
    emit writeToLog(text, CcDebug);
}
