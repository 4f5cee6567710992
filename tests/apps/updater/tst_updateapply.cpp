// Applying an update as the service drives it: a check and a download
// against the own server, then updateFiles with the programs really stopped
// and started; the copy kept for after a reboot, both reboot branches and the
// restore request.
#include <applyrecord.h>
#include <fileinfoparser.h>
#include <updatemanager.h>
#include <updatepaths.h>
#include <programcontroller.h>

#include "engineharness.h"

#include <common/applicationpaths.h>
#include <common/rootaccess.h>
#include <platform/procwarden.h>
#include <support/signalwaiter.h>
#include <support/smalldisk.h>
#include <support/systemtoolstandins.h>
#include <support/testdatabases.h>

#include <QCryptographicHash>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lower-case hex, as the description's checksum element and the report's md5 attribute carry it.
QString md5(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

// The permission bits of a file as four octal digits.
QByteArray octalMode(const QString& path)
{
    // The mask 0777 drops the set-user-id, set-group-id and sticky bits. Mode 0644 prints as "644"
    // and is padded to "0644"; a file that cannot be read by stat gives an empty array, which
    // matches no mode.
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0
               ? QByteArray::number(uint(st.st_mode & 0777), 8).rightJustified(4, '0')
               : QByteArray();
}

// The marker text keeps a file that cannot be opened apart from an empty one, so a comparison with
// an expected content fails visibly and shows why.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// One file of an update. Its index in the list makes its address on the server: entry 0 is served
// as /files/f0, and document(), apply() and the tests that serve by hand have to agree on that.
struct Update
{
    QString saveAs;       // below the root
    QByteArray content;
};

// The updater's process for the kill test: one check of the root's server,
// its download and its update, at the controller's test pace.
int updateChild(const QString& root)
{
    ApplicationPaths::Create(root);
    EngineHarness harness;
    harness.quickenController(200);
    // With the steps chained, the one loadInfo call below runs on through the download and the
    // update. The exit code is 0 once the update completes and 1 after 120 seconds without that,
    // though the test normally kills the process earlier.
    harness.chainAsTheService();
    harness.call("loadInfo");
    return SignalWaiter::waitFor([&] { return !harness.updateComplete.isEmpty(); }, 120000) ? 0 : 1;
}

} // namespace

class TestUpdateApply : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once, and init and cleanup around each test function, for a
    // data-driven one around each row.
    void initTestCase();
    void init();
    void cleanup();

    void replacesBacksUpAndRestarts();
    void programFileOfAProgramFolderApartFromTheRoot();
    void eachFileWhereItsKindIsKeptWithItsPermissions();
    void pluginsInAFolderOfTheirOwn();
    void failedBackupIsTold();
    void failedStagingReplacesNothing();
    void failedRenamePutsBackWhatWasReplaced();
    void groupOutsideTheUpdateStaysAlone();
    void programThatNeverStartsEndsInReboot();
    void forUpdateCopy();
    void rebootMarkerSkipsTheCopyOnce();
    void rebootThroughTheProcessManager();
    void rebootRequestForAnotherManager();
    void restoreRequestAnsweredAtOnce();
    void restoreByDateBringsBackTheOldestBackup();
    void restoreReadsEachLayoutOfTheInfoFiles_data();
    void restoreReadsEachLayoutOfTheInfoFiles();
    void backupOnAFullDiskNamesTheReason();
    void failedRestoreKeepsNoCopiesOfItsOwn();
    void refusedEntryIsToldOnceAndLeavesTheQueue();
    void nothingToReplaceStopsNothing_data();
    void nothingToReplaceStopsNothing();
    void cutUpdateEndsAtTheNextStart_data();
    void cutUpdateEndsAtTheNextStart();
    void restoreStopsAndStartsTheProgramsOfItsFiles();
    void cutRestoreStartsItsProgramsAtTheNextStart();

private:
    QString updateLogs() const;
    QByteArray document(const QList<Update>& files) const;
    // Check, download and apply; false when a step does not end.
    bool apply(EngineHarness& harness, const QList<Update>& files);
    // Check, download and apply; with untilComplete false it returns once
    // updateFiles is called. beforeUpdate runs between the download and the
    // apply.
    bool applyDocument(EngineHarness& harness, const QByteArray& doc, const QMap<QString, QByteArray>& contents,
                       bool untilComplete = true, const std::function<void()>& beforeUpdate = {});
    bool apply(EngineHarness& harness, const QList<Update>& files, const std::function<void()>& beforeUpdate);
    void shorten(EngineHarness& harness);
    QList<QVariantList> restoreAnswers(const QDateTime& date);
    // The server's description and files.
    void serve(const QByteArray& doc, const QMap<QString, QByteArray>& contents);
    QString placeProgram(const QString& relative);
    QString m_program = "bin/alpha";   // the description's one program

    // Filled once by initTestCase(); each test's site is built from it.
    QTemporaryDir m_template;
    std::unique_ptr<EngineSite> m_site;
    std::unique_ptr<SystemToolStandIns> m_tools;
};

void TestUpdateApply::initTestCase()
{
    // The databases are created once for the run; init() hands their folder to a new site for each
    // test.
    QVERIFY(createCurrentDatabases(m_template.path()));
}

void TestUpdateApply::init()
{
    m_site.reset(new EngineSite(m_template.path()));
    QVERIFY(m_site->ok);
    m_tools.reset(new SystemToolStandIns(m_site->fixture.appRoot));
    m_tools->putFirstOnPath();
    // getpwuid gives null for an account without an entry, as happens in containers; the session
    // then belongs to root.
    const passwd* pw = ::getpwuid(::geteuid());
    m_tools->setSession(QString::fromLocal8Bit(pw ? pw->pw_name : "root"), ::getpid());
}

void TestUpdateApply::cleanup()
{
    // One test object serves the whole run, so the name that programThatNeverStartsEndsInReboot
    // sets would otherwise carry over into the tests after it.
    m_program = "bin/alpha";
    ProcWarden warden;
    // The search is repeated after each kill, as there may be more than one alpha and a killed one
    // can stay listed for a moment. A survivor would be found by the next test, which looks
    // processes up by name.
    for (qint64 pid = warden.findProcess("alpha"); pid > 0; pid = warden.findProcess("alpha")) {
        ::kill(pid_t(pid), SIGKILL);
        QTest::qWait(20);
    }
    m_tools.reset();
    m_site.reset();
}

QString TestUpdateApply::placeProgram(const QString& relative)
{
    const QString path = m_site->fixture.path(relative);
    // QFile::copy creates no folders and refuses to overwrite, so the folder has to exist and the
    // target must not.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::copy(QStringLiteral(PWSTANDIN), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The control file is named after the program: bin/alpha gets standin/alpha.sleep.
    m_site->fixture.write("standin/" + QFileInfo(path).fileName() + ".sleep", "-1");
    return path;
}

// Writes a description with a single program, id 1, to which each file refers. An update of any of
// these files therefore involves that program.
QByteArray TestUpdateApply::document(const QList<Update>& files) const
{
    QString xml = QString("<update><programs><program id=\"1\" isService=\"0\">%1</program></programs><files>")
                      .arg(m_site->fixture.path(m_program));
    // The address, the sum and the target go in with one arg call, so a percent sign in a target
    // such as %DirGUI%/quillon is not taken for a place marker. The target is escaped because a
    // name like "a&b <c>.txt" would break the XML.
    for (int i = 0; i < files.size(); ++i)
        xml += QString("<file name=\"f%1\" size=\"%2\" group_id=\"0\"><ftp_path>%3</ftp_path><checksum>%4</checksum>"
                       "<save_as>%5</save_as><programs><pr id=\"1\"/></programs></file>")
                   .arg(i)
                   .arg(files[i].content.size())
                   .arg(m_site->http.url(QString("/files/f%1").arg(i)).toString(), md5(files[i].content),
                        files[i].saveAs.toHtmlEscaped());
    // XML allows no double hyphen inside a comment. Replacing each pair in the 200 hyphens by a
    // hyphen and a blank keeps the length at 200 and leaves the closing mark as the first double
    // hyphen.
    return (xml + "</files><!--" + QString(200, '-').replace("--", "- ") + "--></update>").toUtf8();
}

// Joins the update logs of the root in name order, those of earlier engines included. Counts taken
// from it therefore add up over several engines in one test.
QString TestUpdateApply::updateLogs() const
{
    QString text;
    const QDir folder(UpdateManager::updaterLogDir());
    for (const QString& name : folder.entryList({"updater_log_*.log"}, QDir::Files, QDir::Name))
        text += QString::fromLatin1(read(folder.filePath(name)));
    return text;
}

// A restore to `date` in an engine of its own: its answers, {ok, count} each.
QList<QVariantList> TestUpdateApply::restoreAnswers(const QDateTime& date)
{
    EngineHarness harness;
    shorten(harness);
    QList<QVariantList> answers;
    connect(harness.engine, &UpdateManager::restoreComplite, this,
            [&](bool ok, int count) { answers << QVariantList{ok, count}; });
    harness.inEngine([&] { harness.engine->startRestore(date); });
    // When no answer comes in time the list stays empty, and the caller's comparison fails on it.
    SignalWaiter::waitFor([&] { return !answers.isEmpty(); }, 20000);
    return answers;
}

// Shortens the program controller's waits to test pace. To be called before the engine has
// programs to stop or start.
void TestUpdateApply::shorten(EngineHarness& harness)
{
    harness.quickenController(100);
    // The fields belong to the engine's thread and are therefore set there, not from the test's.
    harness.inEngine([&harness] {
        ProgramController* c = harness.engine->programController();
        c->rebootPauseMs = 0;
        c->commandTimeoutSecs = 1;
    });
}

bool TestUpdateApply::apply(EngineHarness& harness, const QList<Update>& files)
{
    return apply(harness, files, {});
}

bool TestUpdateApply::apply(EngineHarness& harness, const QList<Update>& files, const std::function<void()>& beforeUpdate)
{
    QMap<QString, QByteArray> contents;
    // The same numbering as in document(); a path that differs would be answered with 404 and the
    // download would fail.
    for (int i = 0; i < files.size(); ++i)
        contents.insert(QString("/files/f%1").arg(i), files[i].content);
    return applyDocument(harness, document(files), contents, true, beforeUpdate);
}

void TestUpdateApply::serve(const QByteArray& doc, const QMap<QString, QByteArray>& contents)
{
    // The handler outlives this call, so it keeps copies of the description and the contents. Each
    // call replaces the handler set before it.
    m_site->http.setHandler([doc, contents](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(doc);
        if (contents.contains(r.path()))
            return LocalHttpServer::Reply::ok(contents.value(r.path()), "application/octet-stream");
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, 'n'));
    });
}

// Takes the three steps by hand, each one after the signal of the one before: loadInfo, loadFiles,
// updateFiles. The waits look for a list that is not empty and nothing here clears the lists, so a
// harness can go through this only once.
bool TestUpdateApply::applyDocument(EngineHarness& harness, const QByteArray& doc, const QMap<QString, QByteArray>& contents,
                                    bool untilComplete, const std::function<void()>& beforeUpdate)
{
    serve(doc, contents);
    shorten(harness);
    harness.call("loadInfo");
    if (!SignalWaiter::waitFor([&] { return !harness.infoComplete.isEmpty(); }, 60000))
        return false;
    harness.call("loadFiles");
    // The first value of the answer says whether an update can begin. With false, as when a file
    // is not on the server, updateFiles is not called and the caller gets false.
    if (!SignalWaiter::waitFor([&] { return !harness.filesComplete.isEmpty(); }, 60000)
        || !harness.filesComplete.first().first().toBool())
        return false;
    if (beforeUpdate)
        beforeUpdate();
    harness.call("updateFiles");
    return !untilComplete || SignalWaiter::waitFor([&] { return !harness.updateComplete.isEmpty(); }, 60000);
}

void TestUpdateApply::groupOutsideTheUpdateStaysAlone()
{
    UpdaterFixture& fx = m_site->fixture;
    fx.setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateMirror), "");
    Settings::instance()->save();
    fx.write("app/kept.txt", "old kept");
    fx.write("app/top.txt", "old top");
    placeProgram("bin/alpha");
    qint64 pid = 0;
    // The pid is kept to show at the end that the very same process still runs, which a search by
    // name alone could not tell from a restarted one.
    QProcess::startDetached(fx.path("bin/alpha"), {}, fx.root(), &pid);
    QVERIFY(SignalWaiter::waitFor([] { return ProcWarden().isRunning("alpha"); }, 20000));
    // The last argument takes whatever else the entry needs, here the reference to the program,
    // which only kept.txt has.
    auto file = [this](const QString& name, const QByteArray& content, int group, const QString& sum, const QString& extra) {
        return QString("<file name=\"%1\" size=\"%2\" group_id=\"%3\"><ftp_path>%4</ftp_path><checksum>%5</checksum>"
                       "<save_as>app/%1</save_as>%6</file>")
            .arg(name).arg(content.size()).arg(group)
            .arg(m_site->http.url("/files/" + name).toString(), sum, extra);
    };
    // Group 2 cannot be whole (a checksum that never matches): its loaded
    // file and its program stay out of the update.
    const QByteArray doc = (QString("<update><programs><program id=\"1\" isService=\"0\">%1</program></programs>"
                                    "<groups><group id=\"1\" name=\"top\"/><group id=\"2\" name=\"apart\"/></groups><files>")
                                .arg(fx.path("bin/alpha"))
                            + file("top.txt", "new top", 1, md5("new top"), "")
                            + file("kept.txt", "new kept", 2, md5("new kept"), "<programs><pr id=\"1\"/></programs>")
                            + file("broken.txt", "broken", 2, md5("other"), "") + "</files><!--" + QString(200, 'p')
                            + "--></update>")
                               .toUtf8();
    EngineHarness harness;
    QVERIFY(applyDocument(harness, doc, {{"/files/top.txt", "new top"}, {"/files/kept.txt", "new kept"},
                                         {"/files/broken.txt", "broken"}}));
    QCOMPARE(read(fx.path("app/top.txt")), QByteArray("new top"));
    QCOMPARE(read(fx.path("app/kept.txt")), QByteArray("old kept"));
    QString folder;
    harness.inEngine([&] { folder = harness.engine->backupFolder(); });
    // One file was replaced, so there is one copy with its info and mode files. There is no
    // .programs.json as in replacesBacksUpAndRestarts, since top.txt names no program.
    QCOMPARE(UpdaterFixture::ls(folder), QStringList({".top.mode", "top.info", "top.txt"}));
    QCOMPARE(ProcWarden().findProcess("alpha"), pid);   // never stopped
    // One event with an empty text: the update was announced, but with no program to stop.
    QCOMPARE(m_site->eventsOf(3507), QStringList(""));
}

void TestUpdateApply::programFileOfAProgramFolderApartFromTheRoot()
{
    // The programs installed apart from the data root (TARVIK_ROOT): a
    // relative target is a file of the program folder, while the backups,
    // the update folder and the databases stay under the root.
    UpdaterFixture& fx = m_site->fixture;
    QTemporaryDir programs;
    // From here on a program's relative target resolves below this folder, while fx.root() stays
    // the data root.
    ApplicationPaths::Create(programs.path());
    const QString kiosk = programs.filePath("tarvikinterface");
    {
        QFile old(kiosk);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old kiosk");
    }
    placeProgram("bin/alpha");
    EngineHarness harness;
    QVERIFY(apply(harness, {{"tarvikinterface", "new kiosk"}}));
    QCOMPARE(harness.workState(), 8);
    QCOMPARE(read(kiosk), QByteArray("new kiosk"));
    QVERIFY(!QFile::exists(fx.path("tarvikinterface")));
    QString folder;
    harness.inEngine([&] { folder = harness.engine->backupFolder(); });
    QVERIFY2(folder.startsWith(ApplicationPaths::getInstance()->backupsPath()), qPrintable(folder));
    QVERIFY(folder.startsWith(fx.root()));
    // A copy is named base name, dot, suffix. A file without a suffix keeps the dot, so
    // tarvikinterface is stored as "tarvikinterface." and does not clash with its
    // tarvikinterface.info.
    QCOMPARE(read(folder + "/tarvikinterface."), QByteArray("old kiosk"));
    // The place alone; the mode the file had in a file of its own.
    QCOMPARE(read(folder + "/tarvikinterface.info"), kiosk.toLatin1());
    QCOMPARE(read(folder + "/.tarvikinterface.mode"), octalMode(kiosk));
    QVERIFY(harness.updateComplete.first().contains(QString(">%1</file>").arg(kiosk)));
    // Nothing of the update's own is left among the programs.
    QCOMPARE(UpdaterFixture::ls(programs.path()).filter(QRegularExpression("^(?!tarvikinterface$|forUpdate$)")),
             QStringList());
}

void TestUpdateApply::eachFileWhereItsKindIsKeptWithItsPermissions()
{
    // The programs apart from the data root, as a description written for a
    // one-folder installation names the files: relative paths and a macro
    // without a setting.
    UpdaterFixture& fx = m_site->fixture;
    fx.setSetting(Settings::keyPath<Setting::updater>(Setting::updater::restoreByDate), 1);
    Settings::instance()->save();
    // The plug-ins below the program folder, where TARVIK_PLUGINS names none.
    const QByteArray suitePlugins = qgetenv("TARVIK_PLUGINS");
    qunsetenv("TARVIK_PLUGINS");
    // QVERIFY and QCOMPARE leave the function on failure, so the suite's value is put back by a
    // guard. Otherwise the tests after this one would run without their plug-ins folder.
    const auto plugins = qScopeGuard([suitePlugins] { qputenv("TARVIK_PLUGINS", suitePlugins); });
    QTemporaryDir programs;
    ApplicationPaths::Create(programs.path());
    // The first set is 0755, a program others may run, the second 0600, a private data file. The
    // update and the restore have to keep the two apart.
    const QFileDevice::Permissions runnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QFileDevice::Permissions owned = QFile::ReadOwner | QFile::WriteOwner;
    struct Old { QString path; QByteArray content; QFileDevice::Permissions permissions; };
    const QList<Old> olds{{programs.filePath("tarvikinterface"), "old kiosk", runnable},
                          {programs.filePath("plugins/forms/qdefault.plugin.so"), "old plug-in", runnable},
                          {fx.path("templates/check_payment.tmp"), "old template", owned}};
    QMap<QString, QFileDevice::Permissions> before;
    for (const Old& old : olds) {
        QDir().mkpath(QFileInfo(old.path).absolutePath());
        QFile f(old.path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old.content) == old.content.size());
        f.close();
        QVERIFY(QFile::setPermissions(old.path, old.permissions));
        // Read back instead of taken from the constants, because Qt also reports flags for the
        // current user, which the constants do not have.
        before.insert(old.path, QFileInfo(old.path).permissions());
    }
    placeProgram("bin/alpha");
    // The updater's own file-creation mask, which keeps the data root private.
    const mode_t mask = ::umask(022);
    RootAccess::restrictNewFiles();
    // The file-creation mask belongs to the whole process, so it has to be put back for the tests
    // that follow, also when a check fails.
    const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
    EngineHarness harness;
    // The same macro leads to two places: %DirGUI%/quillon ends up beside the programs and
    // %DirGUI%/sounds/beep.wav in the data root. What a target is decides its place, not the
    // prefix it is written with.
    QVERIFY(apply(harness, {{"%DirGUI%/tarvikinterface", "new kiosk"},
                            {"plugins/forms/qdefault.plugin.so", "new plug-in"},
                            {"plugins/payment/newpay.plugin.so", "new pay plug-in"},
                            {"templates/check_payment.tmp", "new template"},
                            {"adverts/promo.html", "<html>promo</html>"},
                            {"%DirGUI%/sounds/beep.wav", "beep"},
                            {"%DirGUI%/quillon", "new tool"}}));
    QCOMPARE(harness.workState(), 8);

    struct Placed { QString path; QByteArray content; };
    for (const Placed& p : QList<Placed>{{programs.filePath("tarvikinterface"), "new kiosk"},
                                         {programs.filePath("plugins/forms/qdefault.plugin.so"), "new plug-in"},
                                         {fx.path("templates/check_payment.tmp"), "new template"},
                                         {fx.path("adverts/promo.html"), "<html>promo</html>"},
                                         {fx.path("sounds/beep.wav"), "beep"},
                                         {programs.filePath("quillon"), "new tool"}})
        QCOMPARE(read(p.path), p.content);
    for (const char* data : {"templates", "adverts", "sounds"})
        QVERIFY2(!QFile::exists(programs.filePath(data)), data);
    // A replaced file keeps its permissions, a new program is runnable, a
    // new data file is not.
    for (const Old& old : olds)
        QCOMPARE(QFileInfo(old.path).permissions(), before.value(old.path));
    QVERIFY(QFileInfo(programs.filePath("quillon")).permissions().testFlag(QFile::ExeOther));
    QVERIFY(!QFileInfo(fx.path("adverts/promo.html")).permissions().testFlag(QFile::ExeOwner));
    // Beside the programs a new file and its new folder are open to the
    // accounts that run them; in the data root nothing new is.
    QCOMPARE(read(programs.filePath("plugins/payment/newpay.plugin.so")), QByteArray("new pay plug-in"));
    QVERIFY(QFileInfo(programs.filePath("plugins/payment/newpay.plugin.so")).permissions().testFlag(QFile::ReadOther));
    QVERIFY(QFileInfo(programs.filePath("plugins/payment")).permissions().testFlag(QFile::ExeOther));
    QVERIFY(!QFileInfo(fx.path("adverts/promo.html")).permissions().testFlag(QFile::ReadOther));
    QVERIFY(!QFileInfo(fx.path("adverts")).permissions().testFlag(QFile::ExeOther));

    // Each backed-up file is named in the update log as its copy is made.
    QString folder;
    QString log;
    // Both values are taken in the engine's thread, in one call.
    harness.inEngine([&] {
        folder = harness.engine->backupFolder();
        log = harness.engine->logFileName();
    });
    const QString text = QString::fromLatin1(read(log));
    const int start = text.indexOf(" - Start backup files\n");
    const int end = text.indexOf(" - Backup files complite\n");
    QVERIFY2(start >= 0 && end > start, qPrintable(text));
    // Cut down to the lines between the start and the end of the backup, so the count further down
    // covers nothing else of the log.
    const QString backups = text.mid(start, end - start);
    for (const QString& line : {QString("Backup file \"%1\" to file \"%2/tarvikinterface.\"").arg(olds[0].path, folder),
                                QString("Backup file \"%1\" to file \"%2/qdefault.plugin.so\"").arg(olds[1].path, folder),
                                QString("Backup file \"%1\" to file \"%2/check_payment.tmp\"").arg(olds[2].path, folder)})
        QVERIFY2(backups.contains(" - " + line + "\n"), qPrintable(backups));
    // Seven files were sent, but four of them are new and have nothing to back up.
    QCOMPARE(backups.count(" - Backup file "), 3);

    // The backup copies in the data root give other accounts nothing; their
    // info files keep the modes the files had, which the narrowing of the
    // root at procwarden's start leaves alone.
    for (const QString& copy : QDir(folder).entryList(QDir::Files))
        QVERIFY2(!(QFileInfo(folder + "/" + copy).permissions() & (QFile::ReadOther | QFile::ExeOther)), qPrintable(copy));
    // Opening the folder to others gives narrow() something to take away, so its answer cannot be
    // empty. The restore after it then works on a root that has been narrowed.
    QVERIFY(QFile::setPermissions(fx.path("backups"), QFileInfo(fx.path("backups")).permissions() | QFile::ReadOther
                                                          | QFile::ExeOther));
    QVERIFY(!RootAccess::narrow(*ApplicationPaths::getInstance()).isEmpty());

    // The restore brings back the bytes and the permissions the files had.
    QVERIFY(QFile::setPermissions(olds[0].path, owned));
    QList<QVariantList> answers;
    connect(harness.engine, &UpdateManager::restoreComplite, this,
            [&](bool ok, int count) { answers << QVariantList{ok, count}; });
    // A backup folder is named after its time, down to the minute: 2026_01_01_10_00 is ten o'clock
    // on 1 January 2026. Parsed back, the name serves as the date to restore to.
    const QDateTime stamp = QDateTime::fromString(QFileInfo(folder).fileName(), "yyyy_MM_dd_hh_mm");
    QVERIFY(stamp.isValid());
    harness.inEngine([&] { harness.engine->startRestore(stamp); });
    QVERIFY(SignalWaiter::waitFor([&] { return !answers.isEmpty(); }, 30000));
    // Three files come back, those that had a copy. The four the update created are not counted.
    QCOMPARE(answers, QList<QVariantList>({{true, 3}}));
    for (const Old& old : olds) {
        QCOMPARE(read(old.path), old.content);
        // The kiosk program was narrowed to 0600 before the restore, so its 0755 can only come
        // from the mode kept in the backup.
        QCOMPARE(QFileInfo(old.path).permissions(), before.value(old.path));
    }
}

void TestUpdateApply::pluginsInAFolderOfTheirOwn()
{
    // The installation's plug-ins apart from its programs, as TARVIK_PLUGINS names them.
    QTemporaryDir programs;
    QTemporaryDir plugins;
    const QByteArray suitePlugins = qgetenv("TARVIK_PLUGINS");
    qputenv("TARVIK_PLUGINS", plugins.path().toUtf8());
    // Puts the suite's folder back however the test ends; the environment is shared by the whole
    // process.
    const auto unset = qScopeGuard([suitePlugins] { qputenv("TARVIK_PLUGINS", suitePlugins); });
    ApplicationPaths::Create(programs.path());
    const QString skin = plugins.filePath("forms/qdefault.plugin.so");
    QDir().mkpath(QFileInfo(skin).absolutePath());
    {
        QFile f(skin);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old skin") == 8);
    }
    // The path climbs twice from plugins and so leaves the installation, which is told as the
    // reason. A target that is accepted gives an empty text.
    QCOMPARE(UpdatePaths::refuseTarget("plugins/../../elsewhere.so"), QString("outside the installation"));
    QCOMPARE(UpdatePaths::refuseTarget("plugins/payment/newpay.plugin.so"), QString());
    placeProgram("bin/alpha");
    EngineHarness harness;
    QVERIFY(apply(harness, {{"plugins/forms/qdefault.plugin.so", "new skin"},
                            {"plugins/payment/newpay.plugin.so", "new pay plug-in"},
                            {"%DirGUI%/plugins/validators/newnote.plugin.so", "new validator"}}));
    // The leading plugins folder stands for the one TARVIK_PLUGINS names and is not repeated below
    // it: plugins/payment/newpay.plugin.so lands in payment there. The same path behind %DirGUI%
    // is treated alike.
    QCOMPARE(read(skin), QByteArray("new skin"));
    QCOMPARE(read(plugins.filePath("payment/newpay.plugin.so")), QByteArray("new pay plug-in"));
    QCOMPARE(read(plugins.filePath("validators/newnote.plugin.so")), QByteArray("new validator"));
    QVERIFY(QFileInfo(plugins.filePath("payment/newpay.plugin.so")).permissions().testFlag(QFile::ReadOther));
    // The plug-ins must not land beside the programs too, where the path would lead if the
    // variable were not followed.
    QVERIFY(!QFile::exists(programs.filePath("plugins")));
    const QString log = updateLogs();
    QVERIFY2(log.contains(QString(" - Create file \"%1\" is Ok\n").arg(plugins.filePath("payment/newpay.plugin.so"))),
             qPrintable(log));
}

void TestUpdateApply::failedBackupIsTold()
{
    UpdaterFixture& fx = m_site->fixture;
    fx.write("app/a.txt", "old a");
    placeProgram("bin/alpha");
    EngineHarness harness;
    QString folder;
    // A file where the backup folder must be: no copy can be made.
    QVERIFY(apply(harness, {{"app/a.txt", "new a"}}, [&] {
        harness.inEngine([&] { folder = harness.engine->backupFolder(); });
        // write() takes a path relative to the root, so the root and the slash after it are cut
        // off. With a root of six characters mid(7) turns /tmp/r/backups/x into backups/x.
        fx.write(folder.mid(fx.root().size() + 1), "in the way");
    }));
    // apply() returned true all the same: an update that replaces nothing completes too, so the
    // file itself has to tell what happened.
    QCOMPARE(read(fx.path("app/a.txt")), QByteArray("old a"));
    QString log;
    harness.inEngine([&] { log = harness.engine->logFileName(); });
    const QString text = QString::fromLatin1(read(log));
    // The line is compared up to the colon, as the system's reason follows there.
    const QString error = QString(" - Error backup file \"%1\" to file \"%2/a.txt\": ").arg(fx.path("app/a.txt"), folder);
    QVERIFY2(text.contains(error), qPrintable(text));
    QVERIFY2(!text.contains(" - Backup file \""), qPrintable(text));
    QVERIFY(text.contains(" - Files not replaced: the backup of the files is not whole\n"));
}

void TestUpdateApply::replacesBacksUpAndRestarts()
{
    UpdaterFixture& fx = m_site->fixture;
    fx.write("app/x.dll", "old app dll");
    fx.write("lib/x.dll", "old lib dll");
    fx.write("app/x.exe", "old exe");
    placeProgram("bin/alpha");
    qint64 pid = 0;
    // The pid of this process is compared at the end; another one then shows that alpha was really
    // stopped and started.
    QProcess::startDetached(fx.path("bin/alpha"), {}, fx.root(), &pid);
    QVERIFY(SignalWaiter::waitFor([] { return ProcWarden().isRunning("alpha"); }, 20000));
    // Three files share the base name x and meet in one flat backup folder. The other two do not
    // exist yet, so they have no copy and test how folders are created and names escaped.
    const QList<Update> files{{"app/x.dll", "new app dll"},
                              {"lib/x.dll", "new lib dll"},
                              {"app/x.exe", "new exe & <more>"},
                              {"fresh/folder/created.txt", "created"},
                              {"app/a&b <c>.txt", "named with markup"}};
    EngineHarness harness;
    QVERIFY(apply(harness, files));
    QCOMPARE(harness.workState(), 8);

    for (const Update& u : files)
        QCOMPARE(read(fx.path(u.saveAs)), u.content);
    // The backups: one counter mark per name taken, x.exe after the two x.info.
    QString folder;
    harness.inEngine([&] { folder = harness.engine->backupFolder(); });
    // x.exe would not clash with x.dll itself, but both would need x.info, so the counter goes by
    // the base name. The programs that belong to the files are kept in .programs.json, which a
    // later restore reads.
    QCOMPARE(UpdaterFixture::ls(folder),
             QStringList({".programs.json", ".x(1).mode", ".x(2).mode", ".x.mode", "x(1).dll", "x(1).info", "x(2).exe",
                          "x(2).info", "x.dll", "x.info"}));
    QCOMPARE(read(folder + "/x.dll"), QByteArray("old app dll"));
    QCOMPARE(read(folder + "/x(1).dll"), QByteArray("old lib dll"));
    QCOMPARE(read(folder + "/x(2).exe"), QByteArray("old exe"));
    // The info file the place alone, with no terminator and no line end.
    QCOMPARE(read(folder + "/x.info"), fx.path("app/x.dll").toLatin1());
    QCOMPARE(read(folder + "/x(2).info"), fx.path("app/x.exe").toLatin1());
    // Compared with the targets as they are after the update, which works because a replaced file
    // keeps its permissions.
    QCOMPARE(read(folder + "/.x.mode"), octalMode(fx.path("app/x.dll")));
    QCOMPARE(read(folder + "/.x(2).mode"), octalMode(fx.path("app/x.exe")));

    // The report: a line per file, values escaped, in the template's spacing.
    const QString report = harness.updateComplete.first();
    const QRegularExpression head("^<report name=\"updatedFiles\" dateTime=\"\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\">\n");
    QVERIFY2(head.match(report).hasMatch(), qPrintable(report));
    QVERIFY(report.endsWith("</file>\n</report>"));
    for (const Update& u : files) {
        // The ampersand is replaced first; done last, it would turn the new &lt; into &amp;lt;.
        // The closing bracket stays as it is in the report.
        const QString path = fx.path(u.saveAs).replace("&", "&amp;").replace("<", "&lt;");
        QVERIFY2(report.contains(QString("\t<file md5=\"%1\">%2</file>\n").arg(md5(u.content), path)), qPrintable(report));
    }

    // Events: the program of the loaded files, every copied file.
    QCOMPARE(m_site->eventsOf(3507), QStringList("<xml><param id='needStop'>alpha</param></xml>"));
    const QStringList done = m_site->eventsOf(3508);
    QCOMPARE(done.size(), 1);
    // All five files count, the created ones as well as the replaced.
    QVERIFY(done.first().endsWith("<param id='updatedCount'>5</param></xml>"));
    QVERIFY(m_site->eventsOf(2503).isEmpty());
    QVERIFY(m_site->eventsOf(3512).contains("<xml><param id='prog'>alpha</param></xml>"));
    QVERIFY(m_site->eventsOf(3513).contains("<xml><param id='prog'>alpha</param></xml>"));
    // The update log names the programs stopped and started.
    const QString log = updateLogs();
    QVERIFY2(log.contains(" - Program \"alpha\" stopped\n") && log.contains(" - Program \"alpha\" started\n"),
             qPrintable(log));
    // A program has to be down before its files are rewritten.
    QVERIFY(log.indexOf("Program \"alpha\" stopped") < log.indexOf("Copy new files and rewrite old files"));

    // Stopped before the copy, running again afterwards.
    QVERIFY(SignalWaiter::waitFor([] { return ProcWarden().isRunning("alpha"); }, 20000));
    // Being found by name does not prove a restart; a pid other than the first one does.
    QVERIFY(ProcWarden().findProcess("alpha") != pid);
    // The downloaded copies went, nothing staged stays behind.
    QCOMPARE(QDir(fx.path("update")).entryList(QDir::Files | QDir::Hidden), QStringList());
    // Staged files begin with a dot and lie beside their targets, hence the hidden filter.
    QVERIFY(QDir(fx.path("app")).entryList({".*tarvik-new"}, QDir::Files | QDir::Hidden).isEmpty());
    // This status need not have arrived together with the completion, so it is waited for.
    QVERIFY(SignalWaiter::waitFor([&] {
        return harness.statuses.contains("UPDATE_COMPLITE|Update files complite. Waiting for next command.");
    }, 5000));
    const int backup = harness.statuses.indexOf("UPDATE_STEP_3|Backing up existing files");
    const int copy = harness.statuses.indexOf("UPDATE_STEP_3|Copy new files and rewrite old files");
    // The backup has to be whole before the first file is rewritten; indexOf gives -1 for a status
    // that never came, which the first condition catches.
    QVERIFY(backup >= 0 && copy > backup);
}

void TestUpdateApply::failedStagingReplacesNothing()
{
    UpdaterFixture& fx = m_site->fixture;
    fx.write("app/a.txt", "old a");
    fx.write("blocker", "a file where a folder must be");
    placeProgram("bin/alpha");
    // The first file alone could be replaced, but blocker is a file, so nothing can be staged
    // below it. New files are all written out beside their targets before the first rename, which
    // is why a.txt stays old.
    const QList<Update> files{{"app/a.txt", "new a"}, {"blocker/b.txt", "new b"}};
    EngineHarness harness;
    QVERIFY(apply(harness, files));
    QCOMPARE(read(fx.path("app/a.txt")), QByteArray("old a"));
    QVERIFY(!QFile::exists(fx.path("blocker/b.txt")));
    // One completion with an empty report: the run ended, with nothing updated.
    QCOMPARE(harness.updateComplete, QStringList(""));
    QVERIFY(m_site->eventsOf(3508).isEmpty());
    // Both files are named and counted although only one of them failed, since the update goes in
    // whole or not at all.
    QCOMPARE(m_site->eventsOf(2503),
             QStringList(QString("<xml><param id='file'>%1</param><param id='file'>%2</param>"
                                 "<param id='errorCount'>2</param></xml>")
                             .arg(fx.path("app/a.txt"), fx.path("blocker/b.txt"))));
    // The downloads stay for the next try; the programs were started again.
    QCOMPARE(QDir(fx.path("update")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    QVERIFY(SignalWaiter::waitFor([] { return ProcWarden().isRunning("alpha"); }, 20000));
    // The new a.txt had been staged beside the old one and has to be gone again.
    QVERIFY(QDir(fx.path("app")).entryList(QDir::Files | QDir::Hidden) == QStringList("a.txt"));
}

void TestUpdateApply::failedRenamePutsBackWhatWasReplaced()
{
    UpdaterFixture& fx = m_site->fixture;
    fx.write("app/a.txt", "old a");
    fx.write("app/c.txt", "old c");
    fx.write("app/dir/inside", "a folder cannot be renamed over");
    placeProgram("bin/alpha");
    // Staging works for all four, as the new files are written beside their targets. The rename
    // fails at the folder. Taken in list order, a.txt is already replaced and new.txt created by
    // then, so one has to be put back and the other removed.
    const QList<Update> files{{"app/a.txt", "new a"}, {"app/new.txt", "new"}, {"app/dir", "file over folder"},
                              {"app/c.txt", "new c"}};
    EngineHarness harness;
    QVERIFY(apply(harness, files));
    QCOMPARE(read(fx.path("app/a.txt")), QByteArray("old a"));
    QCOMPARE(read(fx.path("app/c.txt")), QByteArray("old c"));
    QVERIFY(!QFile::exists(fx.path("app/new.txt")));   // a created target goes again
    QVERIFY(QFileInfo(fx.path("app/dir")).isDir());
    QCOMPARE(m_site->eventsOf(2503).size(), 1);
    // The four files of the update count as failed, including those that had been renamed before
    // the failure.
    QVERIFY(m_site->eventsOf(2503).first().contains("<param id='errorCount'>4</param>"));
    QCOMPARE(UpdaterFixture::ls(fx.path("app")), QStringList({"a.txt", "c.txt", "dir"}));
}

void TestUpdateApply::programThatNeverStartsEndsInReboot()
{
    m_program = "bin/ghost";   // no such file: the start phase cannot bring it back
    m_site->fixture.write("app/a.txt", "old a");
    EngineHarness harness;
    const QByteArray doc = document({{"app/a.txt", "new a"}});
    // Called without waiting for the end, because no completion comes when the update ends in a
    // reboot.
    QVERIFY(applyDocument(harness, doc, {{"/files/f0", "new a"}}, false));
    // No completion: a reboot instead.
    QVERIFY(SignalWaiter::waitFor([&] { return m_tools->calls("systemctl").contains("reboot -i"); }, 20000));
    QVERIFY(harness.updateComplete.isEmpty());
    // The reboot comes after the copy, so the new file is in place and stays there.
    QCOMPARE(read(m_site->fixture.path("app/a.txt")), QByteArray("new a"));
    // The mark that the next start finds and removes, as rebootMarkerSkipsTheCopyOnce shows.
    QVERIFY(QFile::exists(m_site->fixture.path("forUpdate/afterReboot.txt")));
    QCOMPARE(harness.workState(), 7);
    QVERIFY(m_site->eventsOf(2507).contains("<xml><param id='prog'>ghost</param></xml>"));
    QVERIFY(SignalWaiter::waitFor([&] { return !m_site->eventsOf(2508).isEmpty(); }, 5000));
}

void TestUpdateApply::forUpdateCopy()
{
    UpdaterFixture& fx = m_site->fixture;
    // Of these seven, four are copied: Updater and the shared libraries, also a versioned one like
    // libbar.so.5. A plug-in such as x.plugin.so is not, nor are the text and the script.
    for (const char* name : {"Updater", "libfoo.so", "libbar.so.5", "a.b.so", "x.plugin.so", "readme.txt", "updater.sh"})
        fx.write(name, QByteArray("content of ") + name);
    fx.write("sqldrivers/libqsqlite.so", "driver");
    fx.write("sqldrivers/notes.txt", "no");
    fx.write("plugins/sqldrivers/libqsqlodbc.so", "driver 2");
    fx.write("forUpdate/libfoo.so", "earlier copy");
    {
        // Making the engine is enough to have the copy made. The scope ends it before the folder
        // is looked at.
        EngineHarness harness;
    }
    QCOMPARE(UpdaterFixture::ls(fx.path("forUpdate")),
             QStringList({"Updater", "a.b.so", "libbar.so.5", "libfoo.so", "plugins", "sqldrivers"}));
    // A copy from an earlier start is overwritten, not kept.
    QCOMPARE(read(fx.path("forUpdate/libfoo.so")), QByteArray("content of libfoo.so"));
    // The database drivers keep their folder below forUpdate, and files there that are no
    // libraries stay out.
    QCOMPARE(UpdaterFixture::ls(fx.path("forUpdate/sqldrivers")), QStringList("libqsqlite.so"));
    QCOMPARE(UpdaterFixture::ls(fx.path("forUpdate/plugins/sqldrivers")), QStringList("libqsqlodbc.so"));
}

void TestUpdateApply::rebootMarkerSkipsTheCopyOnce()
{
    UpdaterFixture& fx = m_site->fixture;
    fx.write("libfoo.so", "new");
    fx.write("forUpdate/afterReboot.txt", "This file created, before rebooting in Updater.exe");
    {
        // The first start after the reboot finds the mark, removes it and leaves forUpdate as it
        // is. With the mark gone, the second start below copies again.
        EngineHarness harness;
    }
    QVERIFY(!QFile::exists(fx.path("forUpdate/afterReboot.txt")));
    QVERIFY(!QFile::exists(fx.path("forUpdate/libfoo.so")));
    {
        EngineHarness harness;
    }
    QCOMPARE(read(fx.path("forUpdate/libfoo.so")), QByteArray("new"));
}

void TestUpdateApply::rebootThroughTheProcessManager()
{
    // With this head program the updater reboots the machine itself.
    // rebootRequestForAnotherManager sets another name and gets a queued request instead.
    m_site->fixture.setSetting(Settings::keyPath<Setting::programms>(Setting::programms::headProgram),
                               "TARVIK Process Manager daemon");
    Settings::instance()->save();
    EngineHarness harness;
    // The blocking call runs the slot in the engine's thread and returns when it has ended, so the
    // results can be checked at once. It would deadlock if the engine lived in the test's own
    // thread.
    QMetaObject::invokeMethod(harness.engine, "prepareToReboot", Qt::BlockingQueuedConnection);
    QCOMPARE(read(m_site->fixture.path("forUpdate/afterReboot.txt")),
             QByteArray("This file created, before rebooting in Updater.exe"));
    // The text has exactly 50 characters, so the file ends without a zero byte or a line end.
    QCOMPARE(read(m_site->fixture.path("forUpdate/afterReboot.txt")).size(), 50);
    QSettings* storage = Settings::instance()->getStorage();
    // Without the sync the list might be read from before the engine's change.
    storage->sync();
    const int n = storage->beginReadArray("watchedApps");
    QVERIFY(n >= 1);
    // The entry is appended, so it is the last one; with n entries its index is n - 1.
    storage->setArrayIndex(n - 1);
    QCOMPARE(storage->value("type").toString(), QString("app"));
    QCOMPARE(storage->value("program").toString(), m_site->fixture.path("forUpdate/cap.exe"));
    QCOMPARE(storage->value("dname").toString(), QString());
    // Closes the array; until then each key would be looked up inside it.
    storage->endArray();
    QCOMPARE(m_tools->calls("systemctl"), QStringList("reboot -i"));
    QVERIFY(SignalWaiter::waitFor([&] { return !m_site->eventsOf(2508).isEmpty(); }, 5000));
}

void TestUpdateApply::rebootRequestForAnotherManager()
{
    m_site->fixture.setSetting(Settings::keyPath<Setting::programms>(Setting::programms::headProgram), "Other Manager");
    Settings::instance()->save();
    EngineHarness harness;
    QMetaObject::invokeMethod(harness.engine, "prepareToReboot", Qt::BlockingQueuedConnection);
    // The updater leaves no mark and calls no tool here; it only asks the kiosk program for the
    // reboot through the command queue.
    QVERIFY(!QFile::exists(m_site->fixture.path("forUpdate/afterReboot.txt")));
    QVERIFY(m_tools->calls("systemctl").isEmpty());
    QCOMPARE(sqliteCli(m_site->db("command.dat"), "SELECT type||'|'||who||'|'||whom FROM commandQueue"),
             QString("needReboot|updater|tarvikinterface"));
}

void TestUpdateApply::restoreRequestAnsweredAtOnce()
{
    UpdaterFixture& fx = m_site->fixture;
    fx.write("backups/2026_01_01_10_00/x.dll", "old");
    fx.write("backups/2026_01_01_10_00/x.info", fx.path("app/x.dll").toLatin1());
    fx.write("app/x.dll", "now");
    EngineHarness harness;
    QList<QVariantList> answers;
    // Directly connected, the function runs inside startRestore, before inEngine returns. An
    // answer is thus seen without waiting, and one that came later would leave the list empty and
    // fail the comparison.
    connect(harness.engine, &UpdateManager::restoreComplite, this,
            [&](bool ok, int count) { answers << QVariantList{ok, count}; }, Qt::DirectConnection);
    // An invalid date, one before the backup and one in the future. restoreByDate is not set in
    // this test, unlike in those that do restore.
    for (const QDateTime& date : {QDateTime(), QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QDateTime::currentDateTime().addYears(1)}) {
        answers.clear();
        harness.inEngine([&] { harness.engine->startRestore(date); });
        QCOMPARE(answers, QList<QVariantList>({{false, 0}}));
        QCOMPARE(harness.workState(), 0);
    }
    QCOMPARE(read(fx.path("app/x.dll")), QByteArray("now"));
    QCOMPARE(read(fx.path("backups/2026_01_01_10_00/x.dll")), QByteArray("old"));
}

void TestUpdateApply::restoreByDateBringsBackTheOldestBackup()
{
    UpdaterFixture& fx = m_site->fixture;
    fx.setSetting(Settings::keyPath<Setting::updater>(Setting::updater::restoreByDate), 1);
    Settings::instance()->save();
    const QString target = fx.path("app/x.dll");
    // Both backups hold the same target. When a restore covers the two, the older copy has to win,
    // as it is the state nearest to the date asked for.
    fx.write("backups/2026_01_01_10_00/x.dll", "first");
    fx.write("backups/2026_01_01_10_00/x.info", target.toLatin1());
    fx.write("backups/2026_01_02_10_00/x.dll", "second");
    fx.write("backups/2026_01_02_10_00/x.info", target.toLatin1());
    // Neither the settings file nor a path outside the installation comes back.
    fx.write("backups/2026_01_02_10_00/settings.ini", "stale");
    fx.write("backups/2026_01_02_10_00/settings.info", ApplicationPaths::getInstance()->settingsFile().toLatin1());
    fx.write("backups/2026_01_02_10_00/passwd", "no");
    fx.write("backups/2026_01_02_10_00/passwd.info", "/etc/passwd");
    fx.write("app/x.dll", "now");
    // A copy a kill cut short, never renamed among the backups: gone at the
    // engine's start, and never restored.
    fx.write("backups/2026_01_03_10_00/.unfinished/x.dll", "cut");
    fx.write("backups/2026_01_03_10_00/.unfinished/x.info", target.toLatin1());

    // The cases run in this order on one installation: each finds the target as the case before
    // left it.
    struct Case { QDateTime date; QByteArray content; int count; };
    // At 9:00 both backups are later, so the older one, first, comes back. At 10:00:30 it still
    // does, as a folder name counts by the minute. At 11:00 only the second is left. After that no
    // backup is later: the answer is true with 0 files, and the target keeps the second content.
    // The settings file and the path outside are never counted.
    const QList<Case> cases{{QDateTime(QDate(2026, 1, 1), QTime(9, 0)), "first", 1},
                            {QDateTime(QDate(2026, 1, 1), QTime(10, 0, 30)), "first", 1},
                            {QDateTime(QDate(2026, 1, 1), QTime(11, 0)), "second", 1},
                            {QDateTime(QDate(2026, 1, 2), QTime(11, 0)), "second", 0},
                            {QDateTime(QDate(2026, 2, 1), QTime(0, 0)), "second", 0}};
    int restoredLines = 0;
    for (const Case& c : cases) {
        // A new engine for each date, so the answer does not depend on the state the last restore
        // left in it.
        EngineHarness harness;
        shorten(harness);
        QList<QVariantList> answers;
        connect(harness.engine, &UpdateManager::restoreComplite, this,
                [&](bool ok, int count) { answers << QVariantList{ok, count}; });
        harness.inEngine([&] { harness.engine->startRestore(c.date); });
        QVERIFY(SignalWaiter::waitFor([&] { return !answers.isEmpty(); }, 20000));
        QCOMPARE(answers, QList<QVariantList>({{true, c.count}}));
        QCOMPARE(harness.workState(), 12);
        QCOMPARE(read(target), c.content);
        QVERIFY(SignalWaiter::waitFor([&] {
            return harness.statuses.contains("RESTORE_COMPLITE|Restore files complite. Waiting for next command.");
        }, 5000));
        QVERIFY(!QFile::exists(fx.path("backups/2026_01_03_10_00/.unfinished")));
        // The restore's lines are in an update log, not only the debug log.
        const QString log = updateLogs();
        QVERIFY2(log.contains(" - Start restore files to date: "), qPrintable(log));
        // updateLogs() joins the logs of the engines so far, so the expected number is a running
        // total: 1, 2, 3, 3, 3.
        restoredLines += c.count;
        QCOMPARE(log.count(QString(" - Restore \"") + fx.path("backups/")), restoredLines);
    }
    QCOMPARE(read("/etc/passwd").startsWith("no"), false);
    QCOMPARE(read(ApplicationPaths::getInstance()->settingsFile()).contains("stale"), false);
}

// The info file as other tools write it (the path alone, the mode in a file
// of its own or none), and as an earlier updater wrote it (the path, a zero
// byte and the mode).
void TestUpdateApply::restoreReadsEachLayoutOfTheInfoFiles_data()
{
    QTest::addColumn<bool>("pathThenMode");   // the mode after a zero byte in the info file
    QTest::addColumn<QByteArray>("modeFile"); // empty: no mode file
    QTest::addColumn<QByteArray>("restored"); // the mode the target gets back
    QTest::newRow("path alone, its mode beside") << false << QByteArray("0755") << QByteArray("0755");
    QTest::newRow("path, zero byte, mode") << true << QByteArray() << QByteArray("0755");
    QTest::newRow("path alone, no mode: the copy's") << false << QByteArray() << QByteArray("0640");
    QTest::newRow("a mode file that is no mode: the copy's") << false << QByteArray("rwx") << QByteArray("0640");
}

void TestUpdateApply::restoreReadsEachLayoutOfTheInfoFiles()
{
    QFETCH(bool, pathThenMode);
    QFETCH(QByteArray, modeFile);
    QFETCH(QByteArray, restored);
    UpdaterFixture& fx = m_site->fixture;
    fx.setSetting(Settings::keyPath<Setting::updater>(Setting::updater::restoreByDate), 1);
    Settings::instance()->save();
    const QString target = fx.write("app/x.dll", "now");
    // Three modes are in play: 0600 on the target, 0640 on the copy and 0755 in the record. The
    // mode found at the end thus tells which source was used.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    const QString copy = fx.write("backups/2026_01_01_10_00/x.dll", "old");
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // The length is given because the constructor would stop at the zero byte. The literal is
    // split because an octal escape takes up to three digits: "\00755" would be read as \007
    // followed by 55.
    fx.write("backups/2026_01_01_10_00/x.info", target.toLatin1() + (pathThenMode ? QByteArray("\0" "0755", 5) : ""));
    if (!modeFile.isEmpty())
        fx.write("backups/2026_01_01_10_00/.x.mode", modeFile);
    // Nine o'clock lies before the backup of ten, so that backup is part of the restore.
    QCOMPARE(restoreAnswers(QDateTime(QDate(2026, 1, 1), QTime(9, 0))), QList<QVariantList>({{true, 1}}));
    QCOMPARE(read(target), QByteArray("old"));
    QCOMPARE(octalMode(target), restored);
}

void TestUpdateApply::backupOnAFullDiskNamesTheReason()
{
    UpdaterFixture& fx = m_site->fixture;
    // 3 << 20 is 3145728 bytes, more than the small disk mounted over the backups folder can take,
    // so the copy fails midway.
    const QString target = fx.write("app/big.bin", UpdaterFixture::bytes(3 << 20, 5));
    SmallDisk disk(fx.path("backups"), 2);
    if (!disk.isMounted())
        QSKIP("mounting a tmpfs needs root");
    const QString folder = fx.path("backups/2026_01_01_10_00");
    // Measured before and after, the free room shows leftovers that a listing of the one folder
    // would not.
    const qint64 before = QStorageInfo(fx.path("backups")).bytesAvailable();
    QString error;
    // The names of the copy and of its info file are given as a pair; the reason comes back in the
    // last argument, worded by the system.
    QVERIFY(!UpdateManager::writeBackup(target, {folder + "/big.bin", folder + "/big.info"}, true, &error));
    QCOMPARE(error, QString("No space left on device"));
    // Nothing of the cut backup stays, not even its scratch folder.
    QCOMPARE(UpdaterFixture::ls(folder), QStringList());
    QCOMPARE(QStorageInfo(fx.path("backups")).bytesAvailable(), before);
}

void TestUpdateApply::failedRestoreKeepsNoCopiesOfItsOwn()
{
    UpdaterFixture& fx = m_site->fixture;
    fx.setSetting(Settings::keyPath<Setting::updater>(Setting::updater::restoreByDate), 1);
    Settings::instance()->save();
    const QString target = fx.write("app/x.dll", "now");
    fx.write("app/dir/inside", "a folder cannot be renamed over");
    fx.write("backups/2026_01_01_10_00/x.dll", "old");
    fx.write("backups/2026_01_01_10_00/x.info", target.toLatin1());
    fx.write("backups/2026_01_01_10_00/dir.", "old file");
    fx.write("backups/2026_01_01_10_00/dir.info", fx.path("app/dir").toLatin1());
    // app/dir is a folder and cannot be replaced by its copy, so the whole restore fails. The
    // count is 0 and x.dll, which alone could have been restored, keeps its present content.
    QCOMPARE(restoreAnswers(QDateTime(QDate(2026, 1, 1), QTime(9, 0))), QList<QVariantList>({{false, 0}}));
    QCOMPARE(read(target), QByteArray("now"));
    // The copies of the files as they were would only take room.
    QCOMPARE(UpdaterFixture::ls(fx.path("backups")), QStringList("2026_01_01_10_00"));
    QVERIFY2(updateLogs().contains(QString(" - Files not restored: %1: ").arg(fx.path("app/dir"))), qPrintable(updateLogs()));
}

void TestUpdateApply::refusedEntryIsToldOnceAndLeavesTheQueue()
{
    UpdaterFixture& fx = m_site->fixture;
    fx.setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateMirror), "");
    Settings::instance()->save();
    fx.write("app/good.txt", "old good");
    placeProgram("bin/alpha");
    // The settings file is the updater's own: refused. The good file goes in.
    auto file = [this](const QString& name, const QByteArray& content, const QString& saveAs) {
        return QString("<file name=\"%1\" size=\"%2\"><ftp_path>%3</ftp_path><checksum>%4</checksum>"
                       "<save_as>%5</save_as><programs><pr id=\"1\"/></programs></file>")
            .arg(name).arg(content.size()).arg(m_site->http.url("/files/" + name).toString(), md5(content), saveAs);
    };
    // Two files for one program: settings.ini, which is refused as a target, and app/good.txt. The
    // refusal of one must not hold up the other.
    const QByteArray doc = (QString("<update><programs><program id=\"1\" isService=\"0\" before_update=\"stop\" "
                                    "after_update=\"run\">%1</program></programs><files>")
                                .arg(fx.path("bin/alpha"))
                            + file("settings", "[general]\n", "settings.ini") + file("good", "new good", "app/good.txt")
                            + "</files><!--" + QString(200, 'p') + "--></update>")
                               .toUtf8();
    m_site->http.setHandler([doc](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(doc);
        // The address does answer, so the refused file stays out because it is never asked for,
        // which the last check of the test confirms.
        if (r.path() == "/files/settings")
            return LocalHttpServer::Reply::ok("[general]\n");
        if (r.path() == "/files/good")
            return LocalHttpServer::Reply::ok("new good");
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, 'n'));
    });
    EngineHarness harness;
    shorten(harness);
    // Chained, a single loadInfo runs through to the completion, also when there is nothing to
    // update.
    harness.chainAsTheService();
    QStringList backups;
    QList<int> queued;
    for (int check = 1; check <= 2; ++check) {
        // Emptied so that the wait below is for this check's completion and not satisfied by the
        // first one's.
        harness.updateComplete.clear();
        harness.call("loadInfo");
        QVERIFY2(SignalWaiter::waitFor([&] { return !harness.updateComplete.isEmpty(); }, 60000),
                 qPrintable(updateLogs()));
        // The event database keeps the events of both checks: one refusal after the first, two
        // after the second.
        QCOMPARE(m_site->eventsOf(2503).filter("settings.ini").size(), check);
        // The queue belongs to the engine's thread, so it is read there. A refused entry that
        // stayed in it would be tried again with each check.
        harness.inEngine([&] {
            for (const QueueFile& f : harness.engine->files())
                if (f.isRefused())
                    queued << f.id;
            backups = UpdaterFixture::ls(harness.engine->backupFolder());
        });
        QCOMPARE(queued, QList<int>());
        // Looked at after the first check only, the one that replaces a file.
        if (check == 1)
            QCOMPARE(backups, QStringList({".good.mode", ".programs.json", "good.info", "good.txt"}));
    }
    QCOMPARE(read(fx.path("app/good.txt")), QByteArray("new good"));
    QVERIFY(!read(ApplicationPaths::getInstance()->settingsFile()).startsWith("[general]\n"));
    QVERIFY(m_site->eventsOf(2503).first().contains("<param id='error'>"));
    // One update in the two checks: the second found nothing to do.
    const QString log = updateLogs();
    QCOMPARE(log.count(" - Start update process\n"), 1);
    // Told once per check, so twice in all and not once more for each step of the update.
    QCOMPARE(log.count(" - Target path refused ("), 2);
    // The queue's listing holds only what is queued; the refused entry apart.
    const int listed = log.indexOf(" - Files in queue from current file:\n");
    const int refused = log.indexOf(" - Files refused from current file:\n");
    QVERIFY2(listed >= 0 && refused > listed, qPrintable(log));
    QVERIFY2(log.mid(listed, refused - listed).contains("saveAs='app/good.txt'"), qPrintable(log));
    QVERIFY2(!log.mid(listed, refused - listed).contains("settings.ini"), qPrintable(log));
    // Takes the refused entries' section, up to the next line that starts with 20. The search
    // begins 40 characters on, behind the heading, which is 36 characters long with its line end.
    const QString apart = log.mid(refused, log.indexOf("\n20", refused + 40) - refused);
    QVERIFY2(apart.contains("saveAs='settings.ini'") && apart.contains("updater's own)\n")
                 && !apart.contains("good.txt"),
             qPrintable(apart));
    // One announcement and one stop of alpha for both checks together: the second check left the
    // program alone.
    QCOMPARE(m_site->eventsOf(3507).size(), 1);
    QCOMPARE(m_site->eventsOf(3512).filter("alpha").size(), 1);
    QVERIFY(m_site->httpPaths().filter("/files/settings").isEmpty());
}

void TestUpdateApply::nothingToReplaceStopsNothing_data()
{
    QTest::addColumn<bool>("inPlace");
    // The values of the signal that ends the download: whether an update can begin, how many files
    // were loaded, how many were not, and a list. The two rows are one file not loaded and one
    // loaded for nothing; the first value is false in both.
    QTest::addColumn<QVariantList>("loaded");
    QTest::addColumn<QString>("told");
    QTest::newRow("missing on the server") << false << QVariantList{false, 0, 1, QStringList()}
                                           << "Load files complite. 1 files not loaded. Can not begin updating.";
    // Someone put the new bytes in place while the file was being fetched.
    QTest::newRow("already in place") << true << QVariantList{false, 1, 0, QStringList()}
                                      << "The files loaded are in place already: nothing to replace.";
}

void TestUpdateApply::nothingToReplaceStopsNothing()
{
    QFETCH(bool, inPlace);
    QFETCH(QVariantList, loaded);
    QFETCH(QString, told);
    UpdaterFixture& fx = m_site->fixture;
    fx.setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateMirror), "");
    Settings::instance()->save();
    fx.write("app/x.txt", "old");
    placeProgram("bin/alpha");
    qint64 pid = 0;
    QProcess::startDetached(fx.path("bin/alpha"), {}, fx.root(), &pid);
    QVERIFY(SignalWaiter::waitFor([] { return ProcWarden().isRunning("alpha"); }, 20000));
    // The program asks to be stopped around every update.
    QByteArray doc = document({{"app/x.txt", "new"}});
    // document() writes no such requests, so they are added here. Even then the program may not be
    // stopped when there is nothing to replace.
    doc.replace("isService=\"0\"", "isService=\"0\" before_update=\"stop\" after_update=\"run\"");
    const QString target = fx.path("app/x.txt");
    m_site->http.setHandler([doc, inPlace, target](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(doc);
        // The file was queued while its old content was in place, and changes only within the
        // request for it. In the other row this branch is passed over and the file gets the 404
        // below.
        if (inPlace && r.path() == "/files/f0") {
            // The file object closes as the handler returns, so the new bytes are written before
            // the client gets its answer.
            QFile f(target);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write("new");
            return LocalHttpServer::Reply::ok("new");
        }
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, 'n'));
    });
    EngineHarness harness;
    shorten(harness);
    harness.chainAsTheService();
    harness.call("loadInfo");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.updateComplete.isEmpty(); }, 60000));
    QCOMPARE(harness.filesComplete, QList<QVariantList>({loaded}));
    QCOMPARE(harness.workState(), 8);
    QVERIFY2(updateLogs().contains(" - " + told + "\n"), qPrintable(updateLogs()));
    // The same process as at the start: neither stopped nor restarted.
    QCOMPARE(ProcWarden().findProcess("alpha"), pid);
    QVERIFY(m_site->eventsOf(3507).isEmpty());
    QVERIFY(m_site->eventsOf(3512).isEmpty());
    QCOMPARE(m_site->eventsOf(2502).size(), 1);
    QCOMPARE(read(target), QByteArray(inPlace ? "new" : "old"));
    // No file was replaced, so not even an empty backup folder may appear.
    QVERIFY(UpdaterFixture::ls(fx.path("backups")).isEmpty());
}

void TestUpdateApply::cutUpdateEndsAtTheNextStart_data()
{
    QTest::addColumn<QString>("moment");   // a line of the update log, or "staged" for a file being written
    QTest::addColumn<QStringList>("phases");
    // The line is noticed by polling, and the updater works on until the kill reaches it. It may
    // have gone from the backup to the stopping by then, so both phases are accepted.
    QTest::newRow("backing up") << "Backup file \"" << QStringList{"backup", "stop"};
    QTest::newRow("stopping") << "Start operation with program before update" << QStringList{"stop"};
    QTest::newRow("writing a file") << "staged" << QStringList{"copy"};
    QTest::newRow("telling the files rewritten") << "Rewrite file \"" << QStringList{"copy"};
    QTest::newRow("starting") << "Start operation with program after update" << QStringList{"start"};
}

void TestUpdateApply::cutUpdateEndsAtTheNextStart()
{
    QFETCH(QString, moment);
    QFETCH(QStringList, phases);
    UpdaterFixture& fx = m_site->fixture;
    fx.setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateMirror), "");
    Settings::instance()->save();
    const int count = 20;
    QList<Update> files;
    for (int i = 0; i < count; ++i) {
        fx.write(QString("app/f%1.bin").arg(i), UpdaterFixture::bytes(512 * 1024, i));
        // Seeds i and 100 + i give each file an old and a new content of the same size, 10 MiB in
        // all. A file written halfway can therefore be told only by comparing its bytes.
        files << Update{QString("app/f%1.bin").arg(i), UpdaterFixture::bytes(512 * 1024, 100 + i)};
    }
    // Sums up the 20 files in one word: new or old when they agree, torn for a file that is
    // neither, and a list such as "new,old" when the update went in partly.
    auto state = [&] {
        QStringList states;
        for (int i = 0; i < count; ++i) {
            const QByteArray now = read(fx.path(files[i].saveAs));
            states << (now == files[i].content ? "new" : now == UpdaterFixture::bytes(512 * 1024, i) ? "old" : "torn");
        }
        states.removeDuplicates();
        return states.join(',');
    };
    placeProgram("bin/alpha");
    QProcess::startDetached(fx.path("bin/alpha"), {}, fx.root());
    QVERIFY(SignalWaiter::waitFor([] { return ProcWarden().isRunning("alpha"); }, 20000));
    QMap<QString, QByteArray> contents;
    for (int i = 0; i < count; ++i)
        contents.insert(QString("/files/f%1").arg(i), files[i].content);
    serve(document(files), contents);

    // The updater, killed at the moment.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Starts this same test program again; main() sees the --update argument and runs
    // updateChild() instead of the tests. A process of its own can be killed without ending the
    // test.
    child.start(QCoreApplication::applicationFilePath(), {"--update", fx.root()});
    QVERIFY(child.waitForStarted(30000));
    const QDir app(fx.path("app"));
    QElapsedTimer timer;
    timer.start();
    bool reached = false;
    // Polls about every half millisecond, and gives up when the child ends by itself or 120
    // seconds have passed. The kill has to come while the step is still going on.
    while (!reached && child.state() == QProcess::Running && timer.elapsed() < 120000) {
        reached = moment == "staged" ? !app.entryList({".*tarvik-new"}, QDir::Files | QDir::Hidden).isEmpty()
                                     : updateLogs().contains(moment);
        if (!reached)
            QThread::usleep(500);
    }
    QVERIFY2(reached, qPrintable(updateLogs().right(3000)));
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(30000));
    // Ended by the signal. A normal exit would mean that the update had finished first and nothing
    // was cut.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // The next start tells what it found and did, and starts what was stopped.
    {
        EngineHarness harness;
        shorten(harness);
        // No check has been asked for: making the engine alone has to find the cut update, end it
        // and signal the completion.
        QVERIFY2(SignalWaiter::waitFor([&] { return !harness.updateComplete.isEmpty(); }, 60000), qPrintable(updateLogs()));
        const QRegularExpression told(
            QString(" - Update cut short found in its (\\w+) phase \\(%1 files\\): (.*); the programs it stopped are "
                    "started again\n").arg(count));
        const QString log = updateLogs();
        // The line may appear once only. Its first capture is the phase, its second the outcome,
        // which is compared with the files below.
        QRegularExpressionMatchIterator lines = told.globalMatch(log);
        QVERIFY2(lines.hasNext(), qPrintable(log.right(3000)));
        const QRegularExpressionMatch line = lines.next();
        QVERIFY2(!lines.hasNext(), qPrintable(log));
        qInfo("%s", qPrintable(line.captured(0).trimmed()));
        QVERIFY2(phases.contains(line.captured(1)), qPrintable(line.captured(0)));
        const QString now = state();
        // Whatever the moment of the kill, the files are all old or all new, never torn or mixed.
        QVERIFY2(now == "old" || now == "new", qPrintable(now));
        // What the log says about the outcome has to agree with what is on the disk.
        QCOMPARE(line.captured(2).endsWith("the new files are in place"), now == "new");
        QVERIFY(SignalWaiter::waitFor([] { return ProcWarden().isRunning("alpha"); }, 60000));
        QCOMPARE(harness.workState(), 8);
        // Started again when stopped, never twice.
        QCOMPARE(ProcWarden::processIds("alpha").size(), 1);
        // With the record gone, a further start does not take the update for cut again.
        QVERIFY(!QFile::exists(ApplyRecord::fileName(FileInfoParser::updateFolder())));
        QVERIFY(app.entryList({".*tarvik-new"}, QDir::Files | QDir::Hidden).isEmpty());

        // Old files get the update at the next check; new ones need none.
        harness.chainAsTheService();
        // The completion of the cut update is already in the list, so it is emptied before waiting
        // for the next one.
        harness.updateComplete.clear();
        harness.call("loadInfo");
        QVERIFY2(SignalWaiter::waitFor([&] { return !harness.updateComplete.isEmpty(); }, 60000), qPrintable(updateLogs()));
        QCOMPARE(state(), QString("new"));
        if (now == "new")
            QVERIFY2(updateLogs().endsWith(" - No files to update. Update complite.\n"), qPrintable(updateLogs().right(2000)));
    }
}

void TestUpdateApply::restoreStopsAndStartsTheProgramsOfItsFiles()
{
    UpdaterFixture& fx = m_site->fixture;
    fx.setSetting(Settings::keyPath<Setting::updater>(Setting::updater::restoreByDate), 1);
    Settings::instance()->save();
    fx.write("app/x.dll", "old");
    placeProgram("bin/alpha");
    QFile::setPermissions(fx.path("app/x.dll"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFileDevice::Permissions permissions = QFileInfo(fx.path("app/x.dll")).permissions();
    // A backup is named by the minute, so the date has to lie before that minute. An update at
    // 10:05:30 goes to a folder named 10:05, and a minute earlier, 10:04:30, is before it.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    {
        EngineHarness harness;
        QVERIFY(apply(harness, {{"app/x.dll", "new"}}));
    }
    QCOMPARE(read(fx.path("app/x.dll")), QByteArray("new"));
    QVERIFY(SignalWaiter::waitFor([] { return ProcWarden().isRunning("alpha"); }, 20000));
    // Taken after the update, whose own restart has already changed the pid; the restore has to
    // change it once more.
    const qint64 pid = ProcWarden().findProcess("alpha");

    // A later engine, without the update's description: the backup folder
    // knows the file's program.
    EngineHarness harness;
    shorten(harness);
    QList<QVariantList> answers;
    connect(harness.engine, &UpdateManager::restoreComplite, this,
            [&](bool ok, int count) { answers << QVariantList{ok, count}; });
    harness.inEngine([&] { harness.engine->startRestore(before); });
    QVERIFY(SignalWaiter::waitFor([&] { return !answers.isEmpty(); }, 60000));
    QCOMPARE(answers, QList<QVariantList>({{true, 1}}));
    QCOMPARE(read(fx.path("app/x.dll")), QByteArray("old"));
    QCOMPARE(QFileInfo(fx.path("app/x.dll")).permissions(), permissions);
    QVERIFY(SignalWaiter::waitFor([&] {
        const qint64 now = ProcWarden().findProcess("alpha");
        return now > 0 && now != pid;
    }, 20000));
    const QString log = updateLogs();
    // The update before it logged alpha's stop and start as well, so only the part from the last
    // restore on is looked at.
    const int restoreAt = log.lastIndexOf(" - Start restore files to date: ");
    QVERIFY(restoreAt >= 0);
    const QString restoreLog = log.mid(restoreAt);
    // The program is stopped, then the file restored, then the program started; a result of -1 for
    // a stop line that is not there is ruled out first.
    QVERIFY2(restoreLog.indexOf("Program \"alpha\" stopped") >= 0
                 && restoreLog.indexOf("Program \"alpha\" stopped") < restoreLog.indexOf(" - Restore \"")
                 && restoreLog.indexOf(" - Restore \"") < restoreLog.indexOf("Program \"alpha\" started"),
             qPrintable(restoreLog));
    QVERIFY(!QFile::exists(ApplyRecord::fileName(FileInfoParser::updateFolder())));
}

void TestUpdateApply::cutRestoreStartsItsProgramsAtTheNextStart()
{
    UpdaterFixture& fx = m_site->fixture;
    placeProgram("bin/alpha");
    fx.write("app/x.dll", "old");
    // What a restore killed after its copy leaves: its record, the file back.
    ApplyRecord cut;
    // The record as it would be on the disk: a restore in its copy phase, whose one target already
    // has the content its checksum names. The start can tell from this that the file is in place.
    cut.kind = ApplyRecord::Kind::Restore;
    cut.phase = ApplyRecord::Phase::Copy;
    cut.files << ApplyRecord::File{fx.path("app/x.dll"), fx.write("backups/2026_01_01_10_00/x.dll", "old"), md5("old")};
    ProgramFiles alpha;
    alpha.id = 1000000;
    alpha.name = fx.path("bin/alpha");
    // The second half of the pair says what is still owed to the program, here a start.
    cut.programs << qMakePair(alpha, ProgramFiles::Start);
    // Written before the engine is made, as the record is looked for at its start.
    QVERIFY(cut.write(FileInfoParser::updateFolder()));

    EngineHarness harness;
    shorten(harness);
    // Nothing is asked of the engine here; it gets to this state from the record alone.
    QVERIFY(SignalWaiter::waitFor([&] { return harness.workState() == 12; }, 60000));
    QVERIFY2(updateLogs().contains(" - Restore cut short found in its copy phase (1 files): the restored files are in "
                                   "place; the programs it stopped are started again\n"),
             qPrintable(updateLogs()));
    QVERIFY(SignalWaiter::waitFor([] { return ProcWarden().isRunning("alpha"); }, 20000));
    QVERIFY(!QFile::exists(ApplyRecord::fileName(FileInfoParser::updateFolder())));
    QCOMPARE(read(fx.path("app/x.dll")), QByteArray("old"));
}

// The program has two roles, so it needs a main of its own in place of Qt Test's macro: run as
// usual it does the tests, and with --update and a root it is the updater that
// cutUpdateEndsAtTheNextStart kills.
int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--update") == 0) {
        // The application object has to exist before updateChild() waits for signals.
        QCoreApplication app(argc, argv);
        return updateChild(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestUpdateApply test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_updateapply.moc"
