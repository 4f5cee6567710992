#include "archlogs.h"

#include <zip/ziper.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

void touch(const QString& path, const QByteArray& data = "line\n")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Every file below folder, relative to it, sorted.
QStringList tree(const QString& folder)
{
    QStringList list;
    QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (info.isDir()) {
            const QStringList below = tree(info.filePath());
            if (below.isEmpty())
                list << info.fileName() + '/';
            for (const QString& f : below)
                list << info.fileName() + '/' + f;
        } else {
            list << info.fileName();
        }
    }
    return list;
}

QStringList entries(const QString& zip)
{
    QTemporaryDir out;
    QStringList names;
    for (const QString& f : Ziper().unzip(zip, out.path()))
        names << QFileInfo(f).fileName();
    names.sort();
    return names;
}

} // namespace

class TstArchLogs : public QObject
{
    Q_OBJECT
private slots:
    void logsAndArchives_data();
    void logsAndArchives();
    void oneDayOfManyLogsKeepsThemAll();
    void receipts_data();
    void receipts();
    void backups_data();
    void backups();
    void dates_data();
    void dates();
};

void TstArchLogs::logsAndArchives_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<QStringList>("before");   // below logs/
    QTest::addColumn<QStringList>("after");

    QTest::newRow("logs of three days back and older are zipped")
        << "2013-05-04"
        << QStringList{"pm/pm_2013-05-01.log", "pm/pm_2013-05-02.log", "pm/pm_2013-05-03.log", "pm/pm_2013-04-30.txt"}
        << QStringList{"pm/pm_2013-05-01.zip", "pm/pm_2013-05-02.log", "pm/pm_2013-05-03.log", "pm/pm_2013-04.zip"};
    QTest::newRow("a log without a date stays")
        << "2013-05-20" << QStringList{"pm/current.log", "pm/pm_2013-05-10.log"}
        << QStringList{"pm/current.log", "pm/pm_2013-05-10.zip"};
    QTest::newRow("on the 3rd April's archives stay")
        << "2013-05-03" << QStringList{"pm/pm_2013-04-10.zip", "pm/pm_2013-04-11.zip"}
        << QStringList{"pm/pm_2013-04-10.zip", "pm/pm_2013-04-11.zip"};
    QTest::newRow("on the 4th they become the month's")
        << "2013-05-04" << QStringList{"pm/pm_2013-04-10.zip", "pm/pm_2013-04-11.zip"}
        << QStringList{"pm/pm_2013-04.zip"};
    QTest::newRow("underscored archives are never deleted")
        << "2014-01-10" << QStringList{"dd/dd_2013_03_01.zip", "dd/dd_2013-03.zip", "dd/dd_2013-07.zip"}
        << QStringList{"dd/dd_2013-07.zip", "dd/dd_2013_03_01.zip"};
    QTest::newRow("April's month archive goes from 2013-11-02")
        << "2013-11-02" << QStringList{"pm/pm_2013-04.zip", "pm/pm_2013-05.zip"} << QStringList{"pm/pm_2013-05.zip"};
    QTest::newRow("and stays on 2013-11-01")
        << "2013-11-01" << QStringList{"pm/pm_2013-04.zip"} << QStringList{"pm/pm_2013-04.zip"};
    QTest::newRow("the logs folder's own files and nested folders")
        << "2013-05-20" << QStringList{"tarvik_2013-05-01.log", "a/b/b_2013-05-01.log"}
        << QStringList{"a/b/b_2013-05-01.zip", "logs_2013-05-01.zip"};
}

void TstArchLogs::logsAndArchives()
{
    QFETCH(QString, today);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QTemporaryDir dir;
    const QString logs = dir.filePath(QStringLiteral("logs"));
    for (const QString& f : before) {
        if (f.endsWith(QLatin1String(".zip"))) {
            const QString src = dir.filePath(QStringLiteral("src_") + QFileInfo(f).completeBaseName() + ".log");
            touch(src);
            QDir().mkpath(QFileInfo(logs + '/' + f).path());
            QVERIFY(Ziper().zipFiles({src}, logs + '/' + f));
            QFile::remove(src);
        } else {
            touch(logs + '/' + f);
        }
    }
    ArchLogs arch;
    arch.setLogsFolder(logs);
    arch.setChecksFolder(dir.filePath(QStringLiteral("checks")));
    arch.setBackupsFolder(dir.filePath(QStringLiteral("backups")));
    arch.setToday(QDate::fromString(today, Qt::ISODate));
    arch.runPass();
    QStringList expected = after;
    expected.sort();
    QCOMPARE(tree(logs), expected);
}

void TstArchLogs::oneDayOfManyLogsKeepsThemAll()
{
    QTemporaryDir dir;
    const QString pm = dir.filePath(QStringLiteral("logs/pm"));
    touch(pm + "/pm_2013-05-01.log");
    touch(pm + "/tarvik_2013-05-01.txt");
    ArchLogs arch;
    arch.setLogsFolder(dir.filePath(QStringLiteral("logs")));
    arch.setToday(QDate(2013, 5, 10));
    arch.runPass();
    QCOMPARE(entries(pm + "/pm_2013-05-01.zip"), (QStringList{"pm_2013-05-01.log", "tarvik_2013-05-01.txt"}));

    // A later start's log of that day joins the archive.
    touch(pm + "/extra_2013_05_01.log");
    arch.runPass();
    QCOMPARE(entries(pm + "/pm_2013-05-01.zip"),
             (QStringList{"extra_2013_05_01.log", "pm_2013-05-01.log", "tarvik_2013-05-01.txt"}));
    QCOMPARE(tree(pm), QStringList{"pm_2013-05-01.zip"});

    // Month packing keeps every day's entries.
    touch(pm + "/pm_2013-05-02.log");
    arch.setToday(QDate(2013, 6, 5));
    arch.runPass();
    QCOMPARE(tree(pm), QStringList{"pm_2013-05.zip"});
    QCOMPARE(entries(pm + "/pm_2013-05.zip"), (QStringList{"pm_2013-05-01.zip", "pm_2013-05-02.zip"}));
}

void TstArchLogs::receipts_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("kept on 2013-05-01")
        << "2013-05-01" << QStringList{"2013-04/01.04.2013_1.check.txt"} << QStringList{"2013-04/01.04.2013_1.check.txt"};
    QTest::newRow("deleted from 2013-05-02, emptied folder removed")
        << "2013-05-02" << QStringList{"2013-04/01.04.2013_1.check.txt", "2013-04/inner/01.04.2013.check.txt", "2013-04/02.04.2013.kept.txt", "keep.txt"}
        << QStringList{"2013-04/02.04.2013.kept.txt", "keep.txt"};
    QTest::newRow("the folder itself stays")
        << "2013-06-02" << QStringList{"01.04.2013.check.txt"} << QStringList{};
}

void TstArchLogs::receipts()
{
    QFETCH(QString, today);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QTemporaryDir dir;
    const QString checks = dir.filePath(QStringLiteral("checks"));
    QDir().mkpath(checks);
    for (const QString& f : before)
        touch(checks + '/' + f);
    ArchLogs arch;
    arch.setChecksFolder(checks);
    arch.setToday(QDate::fromString(today, Qt::ISODate));
    arch.runPass();
    QCOMPARE(tree(checks).join(" "), after.join(" "));
    QVERIFY(QDir(checks).exists());
}

void TstArchLogs::backups_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("the oldest of four dates goes")
        << QStringList{"2013_05_01", "2013_05_02", "2013_05_02_b", "2013_05_03", "2013_05_04", "manual"}
        << QStringList{"2013_05_02", "2013_05_02_b", "2013_05_03", "2013_05_04", "manual"};
    QTest::newRow("exactly three") << QStringList{"2013_05_01", "2013_05_02", "2013_05_03"}
                                   << QStringList{"2013_05_01", "2013_05_02", "2013_05_03"};
    QTest::newRow("two dates") << QStringList{"2013_05_01", "2013_05_01_b", "2013_05_02", "manual"}
                               << QStringList{"2013_05_01", "2013_05_01_b", "2013_05_02", "manual"};
}

void TstArchLogs::backups()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QTemporaryDir dir;
    const QString backups = dir.filePath(QStringLiteral("backups"));
    for (const QString& f : before) {
        touch(backups + '/' + f + "/base.dat");
        touch(backups + '/' + f + "/.hidden");
    }
    ArchLogs arch;
    arch.setBackupsFolder(backups);
    arch.runPass();
    QStringList folders = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QCOMPARE(folders, after);
}

void TstArchLogs::dates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("month");
    QTest::newRow("dashes") << "pm_2013-05-01.log" << QDate(2013, 5, 1) << QDate(2013, 5, 1);
    QTest::newRow("underscores") << "pm_2013_05_01.log" << QDate(2013, 5, 1) << QDate();
    QTest::newRow("mixed") << "x2013-05_01" << QDate(2013, 5, 1) << QDate(2013, 5, 1);
    QTest::newRow("no valid day") << "pm_2013-02-30.log" << QDate() << QDate(2013, 2, 1);
    QTest::newRow("month only") << "pm_2013-04.zip" << QDate() << QDate(2013, 4, 1);
}

void TstArchLogs::dates()
{
    QFETCH(QString, name);
    QFETCH(QDate, day);
    QFETCH(QDate, month);
    QCOMPARE(ArchLogs::dayDate(name), day);
    QCOMPARE(ArchLogs::monthDate(name), month);
}

QTEST_GUILESS_MAIN(TstArchLogs)
#include "tst_archlogs.moc"
