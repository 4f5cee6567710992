#include <common/applicationpaths.h>

#include <support/systemtoolstandins.h>
#include <support/tempapproot.h>
#include <support/testdatabases.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <cstdio>

#include "../common/benchreport.h"

namespace {

const char* const Files[] = {"base.dat", "static.dat", "advert.dat", "command.dat", "info.dat"};

// Grows base.dat to about mb megabytes of payment-sized rows, then deletes a
// tenth of them so that the file has free pages, as a kiosk's does.
bool fill(const QString& file, int mb)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(file);
        if (!db.open())
            return false;
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
        q.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        ok = q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS benchFill (id INTEGER PRIMARY KEY, body BLOB)"));
        QByteArray body(4000, 'x');
        const qint64 target = qint64(mb) * 1024 * 1024;
        while (ok && QFileInfo(file).size() < target) {
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO benchFill (body) VALUES (?)"));
            for (int i = 0; i < 5000 && ok; ++i) {
                for (int j = 0; j < 16; ++j)
                    body[j * 250] = char(QRandomGenerator::global()->bounded(256));
                insert.bindValue(0, QVariant(body));
                ok = insert.exec();
            }
            db.commit();
        }
        ok = ok && q.exec(QStringLiteral("DELETE FROM benchFill WHERE id % 10 = 0"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

double vacuumAll(const QString& folder)
{
    QElapsedTimer t;
    t.start();
    for (const char* f : Files)
        QProcess::execute(QStringLiteral("sqlite3"), {folder + QLatin1String(f), QStringLiteral("VACUUM")});
    return t.elapsed() / 1000.0;
}

QString logText(const TempAppRoot& root)
{
    QFile f(root.filePath(QStringLiteral("logs/pm/pm_%1.log").arg(QDate::currentDate().toString(Qt::ISODate))));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    const int mb = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1024;
    TempAppRoot root;
    root.storeDefaultSettings();
    SystemToolStandIns tools(root);
    const QString db = ApplicationPaths::getInstance()->dbPath();
    if (!createCurrentDatabases(db) || !fill(db + QStringLiteral("base.dat"), mb)) {
        std::fprintf(stderr, "cannot make the databases\n");
        return 1;
    }
    std::printf("base.dat: %.0f MB\n", QFileInfo(db + QStringLiteral("base.dat")).size() / 1048576.0);
    const double vacuum = vacuumAll(db);
    std::printf("sqlite3 VACUUM of the five files: %.2f s\n", vacuum);
    // procwarden compacts every file again at its cold start (the store's
    // VACUUM of all five), so it meets the same work.

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), tools.pathValue());
    env.insert(QStringLiteral("TARVIK_FLASH_TRUST"), root.filePath(QStringLiteral("flashtrust")));
    QProcess pm;
    pm.setProcessEnvironment(env);
    pm.setStandardOutputFile(QProcess::nullDevice());
    pm.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    pm.start(QStringLiteral(PROCWARDEN), {QStringLiteral("-e")});
    while (!logText(root).contains(QLatin1String("Start after connected")) && t.elapsed() < 600000)
        QThread::msleep(20);
    const double start = t.elapsed() / 1000.0;
    pm.kill();
    pm.waitForFinished();
    std::printf("procwarden cold start to \"Start after connected\": %.2f s\n", start);
    std::printf("ratio: %.2f (goal 1.20)\n", start / vacuum);
    BenchReport report("bench_procwarden");
    report.goal("cold start against VACUUM", start / vacuum, 1.2);
    report.finish();
    return 0;
}
