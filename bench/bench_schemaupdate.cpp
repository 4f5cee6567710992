// Brings a base.dat at 1.0.0.9 holding 100 000 payments that the transfer
// regulations carry (recent unfinished ones and finished ones not yet
// encashed), their sessions and note movements, to the newest version, and
// compares backup, rebuild and restore with the sqlite3 tool dumping and
// reloading the same file. Each side runs in a child process so that its peak
// memory is its own.
//
//   bench_schemaupdate [payments]     (BENCH_KEEP=1 keeps the work folder)

#include <procwardenresources.h>
#include <schemaupdater/schemaupdater.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/benchreport.h"

namespace {

QTextStream out(stdout);

struct ChildResult
{
    double seconds = 0;
    long peakKiB = 0;
    int status = -1;
    QByteArray output;
};

// The child's standard output is passed on as it comes and kept.
ChildResult runChild(const QStringList& args)
{
    ChildResult result;
    QElapsedTimer timer;
    timer.start();
    int pipeFds[2] = {-1, -1};
    if (pipe(pipeFds) != 0)
        return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        QList<QByteArray> bytes;
        for (const QString& a : args)
            bytes << a.toLocal8Bit();
        QVector<char*> argv;
        for (QByteArray& b : bytes)
            argv << b.data();
        argv << nullptr;
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        result.output.append(buffer, int(n));
        fwrite(buffer, 1, size_t(n), stdout);
    }
    close(pipeFds[0]);
    int status = 0;
    struct rusage usage = {};
    wait4(pid, &status, 0, &usage);
    result.seconds = timer.elapsed() / 1000.0;
    result.peakKiB = usage.ru_maxrss;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool exec(QSqlQuery& q, const QString& sql)
{
    if (q.exec(sql))
        return true;
    out << "fixture: " << sql << ": " << q.lastError().text() << Qt::endl;
    return false;
}

bool buildFixture(const QString& folder, int payments)
{
    initProcwardenResources();
    // Scripts up to 1.0.0.9 only: the file an old kiosk holds.
    QTemporaryDir scripts;
    QDir().mkpath(scripts.path() + "/xmlUpdate");
    for (const ScriptFile& s : StepFromFile::listScripts(":/xml/xmlUpdate"))
        if (s.db == "base.dat" && TransferData::compareVersions(s.to, "1.0.0.9") <= 0)
            QFile::copy(s.path, scripts.path() + "/xmlUpdate/" + QFileInfo(s.path).fileName());
    {
        SchemaUpdater updater;
        updater.transferData()->setTransferFile(scripts.path() + "/data_transfer.xml");
        if (!updater.initialize(folder, scripts.path(), QString()) || !updater.updateDatabases())
            return false;
    }
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(folder + "/base.dat");
        ok = db.open() && db.transaction();
        QSqlQuery q(db);
        ok = ok && exec(q, "INSERT INTO encashment (ecId, amount, startDate, endDate, collectorId, startPtId, endPtId) "
                           "VALUES (1, 1000, datetime('now','-4 months'), datetime('now','-4 months'), 1, 0, 0)");
        ok = ok && exec(q, "INSERT INTO collectors (name, basePassword) VALUES ('collector', 'secret')");
        ok = ok && exec(q, "INSERT INTO notes VALUES (1, '100', 100, 643)");
        QSqlQuery pay(db), ses(db), op(db);
        ok = ok && pay.prepare("INSERT INTO payTransaction (ptId, state_id, data, post_date, state_update, providerId, "
                               "amount, attributes, commission, sesid, hash) VALUES (?, ?, ?, datetime('now', ?), "
                               "datetime('now', ?), 'p001', ?, ?, 1.5, ?, ?)");
        ok = ok && ses.prepare("INSERT INTO session (sesid, startdt, enddt, state, remains) "
                               "VALUES (?, datetime('now', ?), datetime('now', ?), 'closed', 0)");
        ok = ok && op.prepare("INSERT INTO noteOperations (noid, postdate, boxid, sesid, toBox, noteId, count) "
                              "VALUES (?, datetime('now', ?), 1, ?, 1, 1, ?)");
        for (int i = 1; ok && i <= payments; ++i) {
            // Half unfinished in the last days, half finished but not encashed.
            const bool finished = i % 2 == 0;
            const QString age = QString("-%1 minutes").arg((payments - i) % 20000);
            pay.addBindValue(i);
            pay.addBindValue(finished ? "PsOk" : "PsNew");
            pay.addBindValue(QString("<payment account=\"79%1\" sum=\"%2.00\" comment=\"Платёж №%1\"/>")
                                 .arg(100000000 + i)
                                 .arg(i % 5000));
            pay.addBindValue(age);
            pay.addBindValue(age);
            pay.addBindValue(double(i % 5000) + 0.5);
            pay.addBindValue(QString("<attributes><a id='terminal'>T%1</a></attributes>").arg(i % 97));
            pay.addBindValue(i);
            pay.addBindValue(QString("%1").arg(qHash(i), 32, 16, QChar('0')));
            ses.addBindValue(i);
            ses.addBindValue(age);
            ses.addBindValue(age);
            ok = pay.exec() && ses.exec();
            for (int n = 0; ok && n < 2; ++n) {
                op.addBindValue(qlonglong(i) * 2 + n);
                op.addBindValue(age);
                op.addBindValue(i);
                op.addBindValue(1 + n);
                ok = op.exec();
            }
        }
        if (!ok)
            out << "fixture: " << pay.lastError().text() << ses.lastError().text() << op.lastError().text() << Qt::endl;
        ok = ok && db.commit();
    }
    QSqlDatabase::removeDatabase("fixture");
    return ok;
}

long selfPeakKiB()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The child side: one real run of the updater, timed by its splash lines.
int runUpdate(const QString& folder, const QString& transferFile)
{
    initProcwardenResources();
    const long baseline = selfPeakKiB();
    SchemaUpdater updater;
    updater.transferData()->setTransferFile(transferFile);
    QElapsedTimer clock;
    qint64 backupStart = 0, backupEnd = 0, restoreStart = 0, restoreEnd = 0, rebuildStart = 0, rebuildEnd = 0;
    qint64 transferBytes = 0;
    QObject::connect(&updater, &SchemaUpdater::logToSplash, [&](const QString& line) {
        const qint64 now = clock.elapsed();
        if (line.startsWith("Started backup db"))
            backupStart = now;
        else if (line.startsWith("Backup db"))
            backupEnd = now;
        else if (line.startsWith("Start update db"))
            rebuildStart = now;
        else if (line.startsWith("Update db") && line.endsWith("complete"))
            rebuildEnd = now;
        else if (line.startsWith("Start restore db")) {
            restoreStart = now;
            transferBytes = qMax(transferBytes, QFileInfo(transferFile).size());
        }
        else if (line.startsWith("Restore db"))
            restoreEnd = now;
    });
    if (!updater.initialize(folder, ":/xml", QString()))
        return 2;
    clock.start();
    const bool ok = updater.updateDatabases();
    const qint64 total = clock.elapsed();
    // The transfer file is written after the last file's backup ends.
    const qint64 zipMs = updater.transferData()->lastZipMilliseconds();
    out << "update ok=" << ok << " total_ms=" << total << " backup_ms=" << (backupEnd - backupStart - zipMs)
        << " zip_ms=" << zipMs << " rebuild_ms=" << (rebuildEnd - rebuildStart)
        << " restore_ms=" << (restoreEnd - restoreStart) << " transfer_bytes=" << transferBytes
        << " baseline_kib=" << baseline << " peak_kib=" << selfPeakKiB() << Qt::endl;
    return ok ? 0 : 1;
}

}

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == "--update")
        return runUpdate(args.value(2), args.value(3));

    const int payments = args.value(1, "100000").toInt();
    QTemporaryDir work;
    work.setAutoRemove(!qEnvironmentVariableIsSet("BENCH_KEEP"));
    const QString folder = work.filePath("database");
    QElapsedTimer timer;
    timer.start();
    if (!buildFixture(folder, payments)) {
        out << "fixture failed" << Qt::endl;
        return 1;
    }
    const QString base = folder + "/base.dat";
    const double baseMiB = QFileInfo(base).size() / 1048576.0;
    out << "work folder " << work.path() << Qt::endl;
    out << "fixture: " << payments << " payments, base.dat " << QFileInfo(base).size() << " bytes, built in "
        << timer.elapsed() << " ms" << Qt::endl;

    const ChildResult dump = runChild({"sh", "-c", QString("sqlite3 '%1' .dump | sqlite3 '%2'")
                                                       .arg(base, work.filePath("reloaded.dat"))});
    out << "sqlite3 .dump | sqlite3: " << dump.seconds << " s, peak " << dump.peakKiB << " KiB (status "
        << dump.status << ")" << Qt::endl;

    const ChildResult update = runChild({app.applicationFilePath(), "--update", folder,
                                         work.filePath("data_transfer.xml")});
    out << "schema update: " << update.seconds << " s, peak " << update.peakKiB << " KiB (status " << update.status
        << ")" << Qt::endl;
    if (dump.seconds > 0)
        out << "update / dump-and-reload: " << update.seconds / dump.seconds << " (goal: at most 3)" << Qt::endl;
    const double transferMiB =
        QString::fromLatin1(update.output).section(QLatin1String("transfer_bytes="), 1, 1).section(QLatin1Char(' '), 0, 0)
            .toDouble() / 1048576.0;
    const double peakMiB = update.peakKiB / 1024.0;
    out << "base.dat " << baseMiB << " MiB, transfer file " << transferMiB << " MiB (" << transferMiB / baseMiB
        << " x base.dat), update peak " << peakMiB << " MiB (" << peakMiB / baseMiB << " x base.dat)" << Qt::endl;
    BenchReport report("bench_schemaupdate");
    report.goal("update against dump and reload", dump.seconds > 0 ? update.seconds / dump.seconds : 0, 3);
    // The backup holds the whole transfer text before writing it: the peak
    // follows the transfer file, itself several times the database.
    report.goal("update peak against the transfer file", transferMiB > 0 ? peakMiB / transferMiB : 0, 1.5);
    report.note("peak " + BenchReport::figure(peakMiB / baseMiB, "x") + " base.dat, transfer file "
                + BenchReport::figure(transferMiB / baseMiB, "x") + " base.dat");
    report.finish();
    return update.status;
}
