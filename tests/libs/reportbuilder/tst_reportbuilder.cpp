/*
 * Tests how log files are gathered into a zip archive. Each case fills the logs folder of its own
 * temporary root with writeLog(), which can make a file look days old, has ReportBuilder make a
 * report and then looks into the archive. A report is a map of strings that tells where the
 * archive lies, how big it is and how many logs it holds; an empty map means that no report was
 * made. The last cases follow a report through saving and removal, and check what a new run does
 * with the remains of earlier ones.
 */
#include <reportbuilder/reportbuilder.h>

#include <common/applicationpaths.h>
#include <support/tempapproot.h>
#include <support/testzip.h>

#include <QtTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Makes the folders on the way, writes the data and sets the modification time back by ageDays; 0
// means now. A check that fails in here leaves only this helper, not the calling case.
void writeLog(const QString& path, const QByteArray& data, int ageDays)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    // Opened again for the time stamp because setFileTime() needs an open file, and after the
    // first close because data still to be flushed would set the time to now again.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-ageDays), QFileDevice::FileModificationTime));
}

// Sorted, so the order of packing does not matter; lists compared with the result have to be
// sorted too.
QStringList entries(const QString& zipPath)
{
    QStringList names = TestZip::names(zipPath);
    names.sort();
    return names;
}

// While it lives, this thread reads no file its permissions deny it, for
// root too: the capabilities that override them leave its effective set.
class NoReadOverride
{
public:
    NoReadOverride()
    {
        // Version 3 spreads the capabilities over two 32-bit elements, hence the arrays of two.
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        // Zero means the calling thread, so an object of this class must be destroyed in the
        // thread that made it.
        m_header.pid = 0;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        // Works on a copy, as m_saved must keep the full set for the destructor.
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // Both capabilities have numbers below 32, so only the first element changes. They leave
        // the effective set but stay in the permitted one, and that is what allows the destructor
        // to raise them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    // Puts the saved sets back only if the change took effect. After a failed capget, m_saved is
    // all zeros, and setting that would take every capability away.
    ~NoReadOverride()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }

private:
    __user_cap_header_struct m_header;
    __user_cap_data_struct m_saved[2] = {};
    // Stays false when either system call fails; the thread then keeps its rights, which the case
    // using this class has to find out itself.
    bool m_dropped = false;
};

QByteArray entry(const QString& zipPath, const QString& name)
{
    return TestZip::entry(zipPath, name);
}
}

class TestReportBuilder : public QObject
{
    Q_OBJECT
private slots:
    void packsTheLogsOfTheLastDays_data();
    void packsTheLogsOfTheLastDays();
    void commentIsPackedToo();
    void nothingToCollect();
    void unreadableLogsLeftOutAndNamed_data();
    void unreadableLogsLeftOutAndNamed();
    void saveCopiesAndRemoveDeletes();
    void leftoversOfKilledRunsGoWithTheNext();
};

// 0 days means no limit. The logs are 0, 7 and 40 days old, so 3 days leave out the week-old one,
// 10 days take it in, and only "all" reaches the one of 40 days.
void TestReportBuilder::packsTheLogsOfTheLastDays_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("all") << 0 << QStringList({"gate_old.log", "mon/today.log", "pm/today.log", "pm/week.log"});
    QTest::newRow("three days") << 3 << QStringList({"mon/today.log", "pm/today.log"});
    QTest::newRow("ten days") << 10 << QStringList({"mon/today.log", "pm/today.log", "pm/week.log"});
}

void TestReportBuilder::packsTheLogsOfTheLastDays()
{
    QFETCH(int, days);
    QFETCH(QStringList, names);
    TempAppRoot root;
    const QString logs = ApplicationPaths::getInstance()->logsPath();
    writeLog(logs + "pm/today.log", "pm today", 0);
    writeLog(logs + "mon/today.log", QStringLiteral("мониторинг").toUtf8(), 0);
    writeLog(logs + "pm/week.log", "pm week", 7);
    writeLog(logs + "gate_old.log", "old", 40);

    QMap<QString, QString> report = ReportBuilder::makeReport(days, QString());
    QVERIFY(!report.isEmpty());
    const QString zip = report.value("fullName");
    QVERIFY(zip.startsWith(root.path()));
    QCOMPARE(QFileInfo(zip).fileName(), report.value("shortName"));
    // The count is kept as text in the map, like the other values.
    QCOMPARE(report.value("files"), QString::number(names.size()));
    QCOMPARE(report.value("size"), ReportBuilder::sizeText(QFileInfo(zip).size()));
    QCOMPARE(entries(zip), names);
    QCOMPARE(entry(zip, "mon/today.log"), QStringLiteral("мониторинг").toUtf8());
    ReportBuilder::removeReport(report);
}

// The comment goes to the top of the archive as UTF-8. It is not counted in "files": the archive
// has two entries here and the count is 1.
void TestReportBuilder::commentIsPackedToo()
{
    TempAppRoot root;
    writeLog(ApplicationPaths::getInstance()->logsPath() + "pm/today.log", "x", 0);
    QMap<QString, QString> report = ReportBuilder::makeReport(1, QStringLiteral("Купюроприёмник шумит"));
    QCOMPARE(entries(report.value("fullName")), QStringList({"comment.txt", "pm/today.log"}));
    QCOMPARE(entry(report.value("fullName"), "comment.txt"), QStringLiteral("Купюроприёмник шумит").toUtf8());
    QCOMPARE(report.value("files"), QString("1"));
    ReportBuilder::removeReport(report);
}

// Three ways to an empty map: a comment without any log, a log of 30 days when only 5 are asked
// for, and a negative number of days although a log exists.
void TestReportBuilder::nothingToCollect()
{
    TempAppRoot root;
    QVERIFY(ReportBuilder::makeReport(0, "comment only").isEmpty());
    writeLog(ApplicationPaths::getInstance()->logsPath() + "old.log", "x", 30);
    QVERIFY(ReportBuilder::makeReport(5, QString()).isEmpty());
    QVERIFY(ReportBuilder::makeReport(-1, QString()).isEmpty());
}

void TestReportBuilder::unreadableLogsLeftOutAndNamed_data()
{
    QTest::addColumn<bool>("readableToo");
    QTest::newRow("beside readable ones") << true;
    QTest::newRow("alone") << false;
}

void TestReportBuilder::unreadableLogsLeftOutAndNamed()
{
    QFETCH(bool, readableToo);
    TempAppRoot root;
    const QString logs = ApplicationPaths::getInstance()->logsPath();
    if (readableToo) {
        writeLog(logs + "pm/today.log", "pm today", 0);
        writeLog(logs + "mon/today.log", "mon today", 0);
    }
    writeLog(logs + "gate/locked.log", "locked", 0);
    // Write permission alone: the file is still listed but cannot be opened for reading.
    QVERIFY(QFile::setPermissions(logs + "gate/locked.log", QFileDevice::WriteOwner));
    // Opened, but every read fails, for root too; it lies outside the logs
    // folder, so the link is left out before it is read.
    QVERIFY(QFile::link("/proc/self/mem", logs + "gate/broken.log"));
    // Lives until the end of the case, so the report below is made without the override as well.
    const NoReadOverride noOverride;
    // If the capabilities could not be dropped, the file opens in spite of its permissions and the
    // case could prove nothing.
    if (QFile(logs + "gate/locked.log").open(QIODevice::ReadOnly))
        QSKIP("this thread reads a file without read permission");
    // The old entries must be gone afterwards: both lists are replaced, not added to.
    QStringList skipped{"stale"};
    QStringList links{"stale"};
    QMap<QString, QString> report = ReportBuilder::makeReport(0, QString(), &skipped, &links);
    QCOMPARE(skipped, QStringList({"gate/locked.log"}));
    QCOMPARE(links, QStringList({"gate/broken.log"}));
    // The locked log and the link do not count as collected, so on their own they give no report.
    QCOMPARE(report.isEmpty(), !readableToo);
    if (readableToo) {
        QCOMPARE(entries(report.value("fullName")), QStringList({"mon/today.log", "pm/today.log"}));
        QCOMPARE(report.value("files"), QString("2"));
    }
    // In the "alone" row the map is empty here, which removeReport() has to accept.
    ReportBuilder::removeReport(report);
}

void TestReportBuilder::saveCopiesAndRemoveDeletes()
{
    TempAppRoot root;
    QTemporaryDir drive;
    writeLog(ApplicationPaths::getInstance()->logsPath() + "a.log", "a", 0);
    QMap<QString, QString> report = ReportBuilder::makeReport(0, QString());
    QVERIFY(ReportBuilder::saveReport(report, drive.path()));
    const QString saved = drive.filePath(report.value("shortName"));
    QCOMPARE(entries(saved), QStringList({"a.log"}));
    // The target folder must exist already; saving does not make it.
    QVERIFY(!ReportBuilder::saveReport(report, drive.filePath("missing")));
    QVERIFY(!ReportBuilder::saveReport(QMap<QString, QString>(), drive.path()));

    const QString temp = report.value("fullName");
    // Deletes the archive and empties the caller's map, while the saved copy stays. The empty map
    // then makes the later saveReport() fail.
    ReportBuilder::removeReport(report);
    QVERIFY(report.isEmpty());
    QVERIFY(!QFile::exists(temp));
    QVERIFY(QFile::exists(saved));
    QVERIFY(!ReportBuilder::saveReport(report, drive.path()));
}

void TestReportBuilder::leftoversOfKilledRunsGoWithTheNext()
{
    TempAppRoot root;
    writeLog(ApplicationPaths::getInstance()->logsPath() + "a.log", "a", 0);
    const QString reports = ApplicationPaths::getInstance()->runtimePath() + "report/";
    // A killed run: its folder with a half archive and a lock nobody holds;
    // an older one's folder without any lock.
    writeLog(reports + "20260101_000000_000_99_1/logs_20260101_000000_000.zip", "PK half", 0);
    writeLog(reports + "20260101_000000_000_99_1.lock", "", 0);
    writeLog(reports + "20250101_000000_000_98_1/comment/comment.txt", "x", 0);

    QMap<QString, QString> held = ReportBuilder::makeReport(0, QString());
    QVERIFY(!held.isEmpty());
    // The two are the new report's folder and its lock file. Both old folders and the old lock are
    // gone, so the folder that had no lock was swept as well.
    QCOMPARE(QDir(reports).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
    // A report still held (here by this process) survives the next run's sweep.
    QMap<QString, QString> next = ReportBuilder::makeReport(0, QStringLiteral("c"));
    QVERIFY(QFile::exists(held.value("fullName")));
    // Two entries for each of the two reports.
    QCOMPARE(QDir(reports).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 4);
    ReportBuilder::removeReport(held);
    ReportBuilder::removeReport(next);
    // Removal takes the lock file along with the folder, so nothing is left for a later sweep.
    QCOMPARE(QDir(reports).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

QTEST_GUILESS_MAIN(TestReportBuilder)
#include "tst_reportbuilder.moc"
