/*
 * Measures two jobs of an updater against command-line tools: a round of command polls that finds
 * nothing to do, and the packing of a large log folder for upload. The first part fills a command
 * queue with finished rows, runs the DBManager polls and compares their CPU time with sqlite3
 * running like statements. The second writes log files, lets Parser build the split package and
 * compares its wall time with md5sum, zip and split, noting the growth in peak memory. Both work
 * in one temporary root, so the filled database also goes into the package.
 */
#include <dbmanager.h>
#include <parser.h>
#include <updaterthread.h>

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <support/sqlitecli.h>
#include <support/tempapproot.h>
#include <support/testdatabases.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include <sys/resource.h>
#include <sys/time.h>

#include "../common/benchreport.h"

namespace {
QTextStream out(stdout);

// User plus system time of the whole process, so waiting does not count.
double cpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// The highest resident size so far, in KiB on Linux. It never falls, so the difference of two
// readings shows how far the work between them pushed past the earlier peak.
long maxRssKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Wall time in whole milliseconds, shell start included. It waits without a limit, as packing may
// take long.
double shellMs(const QString& command)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("sh", {"-c", command});
    p.waitForFinished(-1);
    return t.elapsed();
}

// Its query and database handle are local, so main can remove the "fill" connection as soon as
// this returns.
void fillQueue(const QString& file, int rows)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fill");
    db.setDatabaseName(file);
    db.open();
    QSqlQuery q(db);
    // One transaction for all rows; otherwise SQLite would commit each insert separately, which is
    // far slower for 100000 rows.
    q.exec("BEGIN");
    q.prepare("INSERT INTO commandQueue (id, params, type, runOrder, postDate, stateUpdate, status, who, whom, report, "
              "reported) VALUES (?, '', ?, 0, datetime('now'), datetime('now'), ?, 'server', ?, '', 1)");
    const char* types[] = {"updateFiles", "getFiles", "Program", "restart", "sendFilesStep1"};
    const char* whoms[] = {"procwarden", "updater", "tarvikgate", "tarvikinterface"};
    // Values are bound in the order of the question marks: id, type, status, whom. The remainders
    // mix them: row 6 is a getFiles command (6 % 5 = 1) in status 3 for tarvikgate (6 % 4 = 2).
    for (int i = 0; i < rows; ++i) {
        q.addBindValue(QString("row-%1").arg(i));
        q.addBindValue(QString::fromLatin1(types[i % 5]));
        q.addBindValue(3 + (i % 2));   // done or failed: nothing due
        q.addBindValue(QString::fromLatin1(whoms[i % 4]));
        q.exec();
    }
    q.exec("COMMIT");
    db.close();
}

} // namespace

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString(argv[1]).toInt() : 100000;
    const int logMb = argc > 2 ? QString(argv[2]).toInt() : 200;
    // Set up before the first use of ApplicationPaths, whose folders the rest of main writes to.
    TempAppRoot root;
    root.storeDefaultSettings();
    const QString dbPath = ApplicationPaths::getInstance()->dbPath();
    QDir().mkpath(dbPath);
    if (!createCurrentDatabases(dbPath)) {
        out << "no databases\n";
        return 1;
    }
    const QString command = dbPath + "command.dat";
    fillQueue(command, rows);
    QSqlDatabase::removeDatabase("fill");

    // One tick: three upload polls, the unknown-type sweep, four queue polls
    // and the status write; nothing is due.
    DBManager db(dbPath);
    db.connectDatabases();
    const int ticks = 50;
    // These eight calls correspond one by one, in the same order, to the eight entries of
    // statements below. A poll added here needs its SQL there, or the ratio loses its meaning.
    auto tick = [&db] {
        QString id, params;
        QDateTime date;
        db.getSendFilesStep1Command(id, params);
        db.getSendFilesStep2Command(id, params);
        db.getGetFilesCommand(id, params);
        // Names every type that the other seven calls ask for, so the sweep looks for commands
        // none of them would pick up.
        db.newCommandsNotOf({"sendFilesStep1", "sendFilesStep2", "getFiles", "restoreFiles", "updateFiles",
                             "checkUpdateManual", "loadFilesManual"});
        db.getRestoreFilesCommand(id, date);
        db.getUpdateFilesCommand();
        db.getCheckUpdateManualCommand();
        db.getLoadFilesManualCommand();
    };
    // One tick before the clock starts, so costs of first use are not averaged in.
    tick();
    const double start = cpuMs();
    for (int i = 0; i < ticks; ++i)
        tick();
    const double ours = (cpuMs() - start) / ticks;
    QStringList statements;
    // For the three upload types a row in status 2 is due again when its last update is over ten
    // minutes old: at 12:30, one from 12:19 is and one from 12:21 is not. The four types using
    // fresh below match status 1 alone.
    const QString retake = "SELECT id, params FROM commandQueue WHERE whom = 'updater' AND type LIKE '%1' AND "
                           "(status = 1 OR (status = 2 AND stateUpdate < datetime('now', '-10 minutes'))) "
                           "ORDER BY postDate, rowid;";
    const QString fresh = "SELECT id, params FROM commandQueue WHERE whom = 'updater' AND type LIKE '%1' AND status = 1 "
                          "ORDER BY postDate, rowid;";
    for (const char* t : {"sendFilesStep1", "sendFilesStep2", "getFiles"})
        statements << retake.arg(t);
    statements << "SELECT id, type FROM commandQueue WHERE whom = 'updater' AND status = 1 ORDER BY postDate, rowid;";
    for (const char* t : {"restoreFiles", "updateFiles", "checkUpdateManual", "loadFilesManual"})
        statements << fresh.arg(t);
    // Passes ticks as the run count, so the tool repeats the set as often as the loop above.
    const double tool = sqliteCliCpuMs(command, statements, ticks);
    out << QString("tick over %1 rows: %2 ms cpu, sqlite3 %3 ms, ratio %4\n")
               .arg(rows)
               .arg(ours, 0, 'f', 3)
               .arg(tool, 0, 'f', 3)
               .arg(tool > 0 ? ours / tool : 0, 0, 'f', 2);
    out.flush();

    // The developer package: logs of logMb megabytes in 1 MiB files.
    const QString logs = ApplicationPaths::getInstance()->logsPath();
    // One MiB of varied bytes instead of a constant fill, which zip would shrink to almost
    // nothing.
    QByteArray block(1 << 20, Qt::Uninitialized);
    quint32 x = 7;
    for (int i = 0; i < block.size(); i += 4) {
        x = x * 1664525u + 1013904223u;
        memcpy(block.data() + i, &x, 4);
    }
    // Spreads the files over ten folders, day0 to day9; 200 files make 20 in each.
    for (int i = 0; i < logMb; ++i) {
        QDir().mkpath(logs + QString("day%1").arg(i % 10));
        QFile f(logs + QString("day%1/log%2.log").arg(i % 10).arg(i));
        f.open(QIODevice::WriteOnly);
        // Changes the first byte so that neighbouring files differ in content; the value repeats
        // after 256 files.
        block[0] = char(i);
        f.write(block);
    }
    // Read after the block and the files are made, so their memory is already part of the
    // baseline.
    const long rssBefore = maxRssKb();
    QElapsedTimer timer;
    timer.start();
    Parser parser;
    UploadPackage package;
    // The split size of 52428800 bytes is 50 MiB and has to equal the one given to split below, so
    // that both sides cut alike.
    parser.parseParams("<p><data type='todeveloper' period='0' includeDB='1'/>"
                       "<data type='archive' split_size='52428800'/></p>",
                       package, false);
    const QList<UploadFile> parts = parser.prepareFiles(package);
    // Taken before clearTemp, so the time covers parsing and packing but not the clean-up.
    const qint64 packMs = timer.elapsed();
    const long rssAfter = maxRssKb();
    parser.clearTemp();
    const QString r = ApplicationPaths::getInstance()->rootPath();
    // The steps are joined by &&, so the first failure ends the chain. zip uses relative names and
    // needs logs and database directly under the root. Hashing comes first, before the cmp files
    // exist, so they are not read as input.
    const double shell = shellMs(QString("cd '%1' && find . -type f -print0 | xargs -0 md5sum > /dev/null && "
                                         "zip -qr cmp.zip logs database && "
                                         "split -b 52428800 cmp.zip cmp.part. && "
                                         "rm -f cmp.*")
                                     .arg(r));
    out << QString("developer package of %1 MB in %2 parts: %3 ms, md5sum + zip -r + split %4 ms, ratio %5; "
                   "peak memory %6 MB -> %7 MB\n")
               .arg(logMb)
               .arg(parts.size())
               .arg(packMs)
               .arg(shell, 0, 'f', 0)
               .arg(shell > 0 ? packMs / shell : 0, 0, 'f', 2)
               .arg(rssBefore / 1024)
               .arg(rssAfter / 1024);
    out.flush();
    // A reference time of 0 turns its ratio into 0 instead of dividing by it. The memory limit
    // grows with the input: 200 MB of logs allow a peak 20 MB higher.
    BenchReport report("bench_updaterloop");
    report.goal("tick against sqlite3", tool > 0 ? ours / tool : 0, 1.5);
    report.goal("developer package against md5sum, zip and split", shell > 0 ? packMs / shell : 0, 1.5);
    // Flat: the peak grows by a small share of the logs packed.
    report.goal("peak memory growth", (rssAfter - rssBefore) / 1024.0, logMb / 10.0, "MB");
    report.finish();
    return 0;
}
