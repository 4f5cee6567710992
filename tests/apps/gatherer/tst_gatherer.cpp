#include <gatherer.h>

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <interface/abstractlogsform.h>
#include <reportbuilder/reportbuilder.h>
#include <support/tempapproot.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <memory>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
const QString usage = "Usage:\n"
                      "   Gatherer.exe days=<days count> disk=<drive to save>\n"
                      "Examples:\n"
                      " 1. collect logs for 3 days and save result to disk C:/\n"
                      "   Gatherer.exe days=3 disk=c\n"
                      " 2. collect all logs and save result to disk F:/\n"
                      "   Gatherer.exe days=0 disk=f\n";

void writeFile(const QString& path, const QByteArray& data, int ageDays = 0)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-ageDays), QFileDevice::FileModificationTime));
}

// A program started without the right to read what its permissions deny it,
// for root too: the bounding set loses the capabilities that override them.
class ProcessWithoutReadOverride : public QProcess
{
protected:
    void setupChildProcess() override
    {
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    }
};

// Whether a program started so is kept from reading a file without read permission.
bool readOverrideDropped(const QString& file)
{
    ProcessWithoutReadOverride p;
    p.start("cat", {file});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() != 0;
}

// What `unzip` finds in an archive: its names, or "<broken>".
QStringList archiveNames(const QString& path)
{
    QProcess test;
    test.start("unzip", {"-tqq", path});
    if (!test.waitForFinished(30000) || test.exitCode() != 0)
        return {"<broken>"};
    QProcess list;
    list.start("unzip", {"-Z1", path});
    list.waitForFinished(30000);
    QStringList names = QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
}
}

class TestGatherer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void commandLine_data();
    void commandLine();
    void folderThatCannotTakeTheReport_data();
    void folderThatCannotTakeTheReport();
    void nothingToCollect();
    void unreadableLogsSkippedAndNamed_data();
    void unreadableLogsSkippedAndNamed();
    void linksLeadingOutsideLeftOut();
    void killedWhileSavingLeavesNoTruncatedArchive();
    void windowNamesWhereItSaves();
    void windowInTheSettingsLanguageAndBackEndsIt();

private:
    struct Run
    {
        int exitCode = -1;
        QString out;
    };
    Run run(const QStringList& arguments, bool withoutReadOverride = false);
    QString reportsFolder() const { return ApplicationPaths::getInstance()->runtimePath() + "report/"; }

    std::unique_ptr<TempAppRoot> m_root;
    QString m_work;   // the program's working folder, with the drive folders "c:" and "F:"
    QString m_target; // a folder named by its absolute path
};

void TestGatherer::initTestCase()
{
    m_root.reset(new TempAppRoot);
    QVERIFY(m_root->isValid());
    m_work = m_root->filePath("work");
    m_target = m_root->filePath("usb stick");
}

void TestGatherer::init()
{
    for (const QString& folder : {m_work, m_target})
        QVERIFY(QDir(folder).removeRecursively());
    for (const QString& folder : {m_work + "/c:", m_work + "/F:", m_target})
        QVERIFY(QDir().mkpath(folder));
    const QString logs = ApplicationPaths::getInstance()->logsPath();
    QVERIFY(QDir(logs).removeRecursively());
    writeFile(logs + "tarvikinterface/today.log", "today");
    writeFile(logs + "procwarden/week.log", "week", 7);
}

TestGatherer::Run TestGatherer::run(const QStringList& arguments, bool withoutReadOverride)
{
    ProcessWithoutReadOverride dropping;
    QProcess plain;
    QProcess& p = withoutReadOverride ? dropping : plain;
    p.setWorkingDirectory(m_work);
    // The console way needs no display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(GATHERER), arguments);
    Run r;
    if (!p.waitForFinished(30000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    return r;
}

void TestGatherer::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    // "usage", or the result line with NAME for the report's name and SIZE for its size.
    QTest::addColumn<QString>("expected");
    // Where the report lands (relative to the working folder), empty when nowhere.
    QTest::addColumn<QString>("savedIn");
    QTest::addColumn<QStringList>("logs");
    const QStringList today {"tarvikinterface/today.log"};
    const QStringList all {"procwarden/week.log", "tarvikinterface/today.log"};
    QTest::newRow("days 3, drive c") << QStringList{"days=3", "disk=c"} << "ok | c:/NAME | SIZE" << "c:" << today;
    QTest::newRow("names in any case, all logs") << QStringList{"DAYS=0", "Disk=F"} << "ok | F:/NAME | SIZE" << "F:"
                                                 << all;
    QTest::newRow("drive before days") << QStringList{"disk=c", "days=10"} << "ok | c:/NAME | SIZE" << "c:" << all;
    QTest::newRow("a folder by its path") << QStringList{"days=1", "disk=" + m_target}
                                          << "ok | " + m_target + "/NAME | SIZE" << m_target << today;
    QTest::newRow("drive not there") << QStringList{"days=1", "disk=z"} << "error | z:/NAME | SIZE" << "" << today;
    QTest::newRow("two days, no drive") << QStringList{"days=5", "days=0"} << "error | :/NAME | SIZE" << "" << all;
    QTest::newRow("later drive wins") << QStringList{"disk=z", "days=1", "disk=c"} << "ok | c:/NAME | SIZE" << "c:"
                                      << today;
    QTest::newRow("one argument") << QStringList{"days=3"} << "usage" << "" << QStringList();
    QTest::newRow("days -1") << QStringList{"days=-1", "disk=c"} << "usage" << "" << QStringList();
    QTest::newRow("days x") << QStringList{"days=x", "disk=c"} << "usage" << "" << QStringList();
    QTest::newRow("days empty") << QStringList{"days=", "disk=c"} << "usage" << "" << QStringList();
    QTest::newRow("drive of two letters") << QStringList{"days=3", "disk=cd"} << "usage" << "" << QStringList();
    QTest::newRow("drive empty") << QStringList{"days=3", "disk="} << "usage" << "" << QStringList();
    QTest::newRow("relative folder") << QStringList{"days=3", "disk=c:"} << "usage" << "" << QStringList();
    QTest::newRow("no =") << QStringList{"days3", "disk=c"} << "usage" << "" << QStringList();
    QTest::newRow("other name") << QStringList{"days=3", "drive=c"} << "usage" << "" << QStringList();
}

void TestGatherer::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QFETCH(QString, savedIn);
    QFETCH(QStringList, logs);
    const Run r = run(arguments);
    QCOMPARE(r.exitCode, 0);
    if (expected == "usage") {
        QCOMPARE(r.out, usage);
    } else {
        // One line, no line end.
        QRegularExpression line("^" + QRegularExpression::escape(expected)
                                          .replace("NAME", "(logs_\\d{8}_\\d{6}_\\d{3}\\.zip)")
                                          .replace("SIZE", "(\\d+(\\.\\d)? [KM]?B)") + "$");
        const QRegularExpressionMatch m = line.match(r.out);
        QVERIFY2(m.hasMatch(), qPrintable(r.out));
        if (!savedIn.isEmpty()) {
            const QString saved = QDir(m_work).filePath(savedIn + "/" + m.captured(1));
            QCOMPARE(archiveNames(saved), logs);
            QCOMPARE(m.captured(2), ReportBuilder::sizeText(QFileInfo(saved).size()));
        }
    }
    // Nothing stays behind in the runtime folder, nothing lands elsewhere.
    QCOMPARE(QDir(reportsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QStringList work = QDir(m_work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    work.sort();
    QCOMPARE(work, QStringList({"F:", "c:"}));
}

void TestGatherer::folderThatCannotTakeTheReport_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault");
    QTest::newRow("missing") << "missing" << "no such folder";
    QTest::newRow("a file") << "file" << "no such folder";
    QTest::newRow("not writable") << "read-only" << "not writable";
}

void TestGatherer::folderThatCannotTakeTheReport()
{
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    const QString folder = m_root->filePath("target " + kind);
    QFile::remove(folder);
    QDir(folder).removeRecursively();
    if (kind == "file") {
        writeFile(folder, "not a folder");
    } else if (kind == "read-only") {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // Root writes where permissions deny it unless the program lacks the override.
    const Run r = run({"days=0", "disk=" + folder + "/"}, kind == "read-only");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, "error | " + folder + ": " + fault);
    if (kind == "read-only")
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(reportsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestGatherer::nothingToCollect()
{
    QVERIFY(QDir(ApplicationPaths::getInstance()->logsPath()).removeRecursively());
    const Run r = run({"days=0", "disk=c"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QString("error collect"));
    QCOMPARE(QDir(m_work + "/c:").entryList(QDir::Files), QStringList());
}

void TestGatherer::unreadableLogsSkippedAndNamed_data()
{
    QTest::addColumn<int>("locked");     // logs without read permission
    QTest::addColumn<bool>("readable");  // the readable logs of init stay
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << 1 << true << "ok | c:/NAME | SIZE | skipped, not readable: gate/locked1.log";
    QTest::newRow("many: a bounded line")
        << 7 << true
        << "ok | c:/NAME | SIZE | skipped, not readable: gate/locked1.log, gate/locked2.log, gate/locked3.log, "
           "gate/locked4.log, gate/locked5.log and 2 more";
    QTest::newRow("none readable") << 1 << false << "error collect | skipped, not readable: gate/locked1.log";
}

void TestGatherer::unreadableLogsSkippedAndNamed()
{
    QFETCH(int, locked);
    QFETCH(bool, readable);
    QFETCH(QString, expected);
    const QString logs = ApplicationPaths::getInstance()->logsPath();
    if (!readable)
        QVERIFY(QDir(logs).removeRecursively());
    QVERIFY(QDir().mkpath(logs + "gate"));
    for (int i = 1; i <= locked; ++i) {
        const QString file = logs + QString("gate/locked%1.log").arg(i);
        writeFile(file, "locked");
        QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
    }
    if (!readOverrideDropped(logs + "gate/locked1.log"))
        QSKIP("this process cannot start a program that is kept from reading the locked logs");
    const Run r = run({"days=0", "disk=c"}, true);
    QCOMPARE(r.exitCode, 0);
    QRegularExpression line("^" + QRegularExpression::escape(expected)
                                      .replace("NAME", "(logs_\\d{8}_\\d{6}_\\d{3}\\.zip)")
                                      .replace("SIZE", "(\\d+(\\.\\d)? [KM]?B)") + "$");
    const QRegularExpressionMatch m = line.match(r.out);
    QVERIFY2(m.hasMatch(), qPrintable(r.out));
    if (readable)
        QCOMPARE(archiveNames(QDir(m_work).filePath("c:/" + m.captured(1))),
                 QStringList({"procwarden/week.log", "tarvikinterface/today.log"}));
    else
        QCOMPARE(QDir(m_work + "/c:").entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(reportsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestGatherer::linksLeadingOutsideLeftOut()
{
    const QString logs = ApplicationPaths::getInstance()->logsPath();
    // The secrets lie beside the logs folder, as the gateway's key and the settings do on a kiosk.
    const QString secrets = m_root->filePath("secrets");
    QVERIFY(QDir(secrets).removeRecursively());
    writeFile(secrets + "/gateway.key", "-----BEGIN PRIVATE KEY----- KEYSECRET");
    writeFile(secrets + "/settings.ini", "[gate]\npassword=PASSSECRET\n");
    writeFile(secrets + "/more/old.log", "FOLDERSECRET");
    QVERIFY(QFile::link(secrets + "/gateway.key", logs + "tarvikinterface/gateway.log"));
    QVERIFY(QFile::link(secrets + "/settings.ini", logs + "settings.log"));
    // A folder elsewhere, and a link whose target is gone.
    QVERIFY(QFile::link(secrets + "/more", logs + "more"));
    QVERIFY(QFile::link(secrets + "/gone.log", logs + "procwarden/gone.log"));
    // Through a link into the logs folder itself, then out again.
    QVERIFY(QFile::link("../../logs/../secrets/gateway.key", logs + "procwarden/key.log"));
    // A link to a log of the folder packs as today.
    QVERIFY(QFile::link(logs + "procwarden/week.log", logs + "tarvikinterface/week-link.log"));

    const Run r = run({"days=0", "disk=c"});
    QCOMPARE(r.exitCode, 0);
    const QRegularExpression line("^ok \\| c:/(logs_\\d{8}_\\d{6}_\\d{3}\\.zip) \\| \\d+(\\.\\d)? [KM]?B"
                                  " \\| left out, link outside the logs: more, procwarden/gone\\.log, procwarden/key\\.log, "
                                  "settings\\.log, tarvikinterface/gateway\\.log$");
    const QRegularExpressionMatch m = line.match(r.out);
    QVERIFY2(m.hasMatch(), qPrintable(r.out));
    const QString archive = QDir(m_work).filePath("c:/" + m.captured(1));
    const QStringList names = archiveNames(archive);
    QCOMPARE(names, QStringList({"procwarden/week.log", "tarvikinterface/today.log", "tarvikinterface/week-link.log"}));
    // Every entry's bytes: the logs' text, no secret.
    const QMap<QString, QByteArray> texts{{"procwarden/week.log", "week"},
                                          {"tarvikinterface/today.log", "today"},
                                          {"tarvikinterface/week-link.log", "week"}};
    for (const QString& name : names) {
        QProcess p;
        p.start("unzip", {"-p", archive, name});
        QVERIFY(p.waitForFinished(30000));
        const QByteArray bytes = p.readAllStandardOutput();
        QCOMPARE(bytes, texts.value(name));
        for (const char* secret : {"KEYSECRET", "PASSSECRET", "FOLDERSECRET"})
            QVERIFY2(!bytes.contains(secret), qPrintable(name));
    }
    QFile raw(archive);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray whole = raw.readAll();
    for (const char* secret : {"KEYSECRET", "PASSSECRET", "FOLDERSECRET", "gateway.key", "settings.ini"})
        QVERIFY2(!whole.contains(secret), secret);
    QCOMPARE(QDir(reportsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestGatherer::killedWhileSavingLeavesNoTruncatedArchive()
{
    // Logs that do not pack small, so that packing and saving take a while.
    QByteArray noise(16 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(47);
    generator.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    writeFile(ApplicationPaths::getInstance()->logsPath() + "tarvikinterface/big.log", noise);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(run({"days=0", "disk=" + m_target}).exitCode, 0);
    const qint64 wholeRun = clock.elapsed();
    QDir target(m_target);
    for (const QString& name : target.entryList(QDir::Files))
        QVERIFY(target.remove(name));

    int leftBehind = 0;
    for (int i = 0; i < 20; ++i) {
        QProcess p;
        p.setWorkingDirectory(m_work);
        p.start(QStringLiteral(GATHERER), {"days=0", "disk=" + m_target});
        QVERIFY(p.waitForStarted(10000));
        QTest::qWait(int(wholeRun * (i + 1) / 21));
        // A run that ended already has no id: never signal id 0 (our own group).
        const qint64 pid = p.processId();
        if (pid > 0 && p.state() == QProcess::Running)
            ::kill(pid_t(pid), SIGKILL);
        QVERIFY(p.state() == QProcess::NotRunning || p.waitForFinished(10000));
        // Whatever carries a report's name is a whole archive.
        for (const QString& name : target.entryList({"logs_*.zip"}, QDir::Files))
            QCOMPARE(archiveNames(target.filePath(name)),
                     QStringList({"procwarden/week.log", "tarvikinterface/big.log", "tarvikinterface/today.log"}));
        if (!QDir(reportsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            ++leftBehind;
    }
    QVERIFY(leftBehind > 0);
    // The next whole run takes what the killed ones left in the runtime folder.
    const Run last = run({"days=0", "disk=" + m_target});
    QVERIFY2(last.out.startsWith("ok | "), qPrintable(last.out));
    const QStringList left = QDir(reportsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
}

void TestGatherer::windowNamesWhereItSaves()
{
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::language), "EN");
    Settings::instance()->save();
    const QString media = m_root->filePath("media");
    auto prepareAndSave = [](Gatherer& gatherer) {
        AbstractLogsForm* form = gatherer.logsForm();
        QTest::mouseClick(form->findChild<QAbstractButton*>("pbSend"), Qt::LeftButton);
        QTest::mouseClick(form->findChild<QAbstractButton*>("pbSave"), Qt::LeftButton);
        return form->findChild<QLabel*>("lLastState")->text();
    };
    auto driveButtons = [](Gatherer& gatherer) {
        QStringList drives;
        for (QAbstractButton* b : gatherer.logsForm()->findChildren<QAbstractButton*>())
            if (b->property("drive").isValid())
                drives << b->property("drive").toString();
        return drives;
    };
    {
        // No volume mounted below the media folders: the screen says where it looked, before and after Save.
        Gatherer gatherer;
        gatherer.showLogsForm();
        QCOMPARE(gatherer.logsForm()->findChild<QLabel*>("lLastState")->text(), "No writable drive under " + media);
        QCOMPARE(driveButtons(gatherer), QStringList());
        QCOMPARE(prepareAndSave(gatherer), "No writable drive under " + media);
    }

    // A stick, and one mounted read-only, which cannot take the logs.
    const QString stick = media + "/usb stick";
    const QString readOnly = media + "/cdrom";
    QStringList mounted;
    auto cleanup = qScopeGuard([&] {
        for (const QString& point : mounted)
            QProcess::execute("umount", {point});
    });
    for (const QString& point : {stick, readOnly}) {
        QVERIFY(QDir().mkpath(point));
        const QString options = point == stick ? "size=8m,mode=0700" : "size=1m,ro";
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", options, "tmpfs", point}) != 0)
            QSKIP("cannot mount a tmpfs (needs root)");
        mounted << point;
    }
    Gatherer gatherer;
    gatherer.showLogsForm();
    QCOMPARE(driveButtons(gatherer), QStringList{stick});
    const QString state = prepareAndSave(gatherer);
    const QStringList saved = QDir(stick).entryList({"logs_*.zip"}, QDir::Files);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(state, "Logs saved to " + stick + "/" + saved.first());
    QCOMPARE(archiveNames(stick + "/" + saved.first()), QStringList{"tarvikinterface/today.log"});
}

void TestGatherer::windowInTheSettingsLanguageAndBackEndsIt()
{
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::language), "RU");
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::keyboardLanguages),
                                          "en,ru");
    Settings::instance()->save();
    Gatherer gatherer;
    gatherer.showLogsForm();
    QVERIFY(gatherer.isVisible());
    QCOMPARE(gatherer.translator().language(), QString("ru"));
    AbstractLogsForm* form = gatherer.logsForm();
    QVERIFY(form);
    QCOMPARE(form->parentWidget(), &gatherer);
    QVERIFY(!form->isWindow());
    auto* back = form->findChild<QAbstractButton*>("pbBack");
    QVERIFY(back);
    QCOMPARE(back->text(), QString("< Назад"));
    // The keyboard shows the languages of the settings, the current one first.
    auto* keyboard = form->findChild<QWidget*>("fKeyboard");
    QVERIFY(keyboard && !keyboard->findChildren<QAbstractButton*>().isEmpty());

    const QString folder = qEnvironmentVariable("GATHERER_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QVERIFY(gatherer.grab().save(folder + "/gatherer_window_ru.png"));
    }

    // Back quits the application 100 ms later.
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, [&] { loop.exit(2); });
    QElapsedTimer clock;
    QTimer::singleShot(0, back, [&] {
        clock.start();
        back->click();
    });
    QCOMPARE(loop.exec(), 0);
    QVERIFY2(clock.elapsed() >= 90, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TestGatherer)
#include "tst_gatherer.moc"
