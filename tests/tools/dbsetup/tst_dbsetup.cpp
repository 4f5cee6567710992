// The database setup tool on an old kiosk's files: what the update keeps of
// them, and whether the kiosk starts on the result.

#include <support/signalwaiter.h>
#include <support/sqlitecli.h>
#include <support/tempapproot.h>
#include <support/testdatabases.h>

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QtTest>

#include <unistd.h>

class TestDbSetup : public QObject
{
    Q_OBJECT

private slots:
    void rowTheNewSchemaRefusesIsSkipped();
    void otherRestoreFailureKeepsTheTransferFile();
    void defaultTemplatesOnlyWhereNone();
    void passwordsWithoutPhoneAreWarnedOf_data();
    void passwordsWithoutPhoneAreWarnedOf();
    void settingsChangeKeepsAnOversizeDatabase();
    void unreadableSettingsStoreNothing();
    void rootOfAnotherAccountIsNamed();

private:
    // A kiosk of the first release: static.dat at 1.0.0.0, made by the real
    // updater, whose favProvider (no key then) names one provider twice.
    static bool makeOldKiosk(const TempAppRoot& root, const QStringList& extra = {});
    static int runDbSetup(QString& output, const QStringList& arguments = QStringList());
    static QString staticFile(const TempAppRoot& root) { return root.filePath("database/static.dat"); }
    static QStringList transferFiles(const TempAppRoot& root)
    {
        return QDir(root.path()).entryList({"data_transfer*.xml"}, QDir::Files);
    }
};

bool TestDbSetup::makeOldKiosk(const TempAppRoot& root, const QStringList& extra)
{
    const QString folder = root.filePath("database");
    if (!createDatabasesAt(folder, {{"static", "1.0.0.0"}}))
        return false;
    QStringList sql{"INSERT INTO favProvider (providerId, priority) VALUES ('mts', 7)",
                    "INSERT INTO providerNotes VALUES ('mts', 100)", "INSERT INTO providerNotes VALUES ('mgf', 500)"};
    sql += extra;
    const QString answer = sqliteCli(staticFile(root), sql.join("; ") + "; SELECT version FROM version");
    return answer == "1.0.0.0";
}

int TestDbSetup::runDbSetup(QString& output, const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(qEnvironmentVariable("TARVIK_BIN") + "/dbsetup", arguments);
    if (!tool.waitForFinished(60000))
        return -1;
    output = QString::fromUtf8(tool.readAll());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

void TestDbSetup::rowTheNewSchemaRefusesIsSkipped()
{
    TempAppRoot root;
    QVERIFY(makeOldKiosk(root));

    QString output;
    QCOMPARE(runDbSetup(output), 0);
    QVERIFY2(output.contains("(Warning) Can not insert <INSERT INTO [favProvider] ([providerId], [priority], "
                             "[customOrder]) VALUES (?, ?, ?)>. Error: "),
             qPrintable(output));
    QCOMPARE(output.count("Can not insert"), 1);
    QVERIFY(!output.contains("dbsetup:"));

    const QString file = staticFile(root);
    QCOMPARE(sqliteCli(file, "SELECT MAX(version) FROM version"), QString("1.0.0.8"));
    // The first row of the pair stays; every other row of every table is back.
    QCOMPARE(sqliteCli(file, "SELECT group_concat(providerId || ':' || priority || ':' || customOrder, ' ') "
                             "FROM (SELECT * FROM favProvider ORDER BY rowid)"),
             QString("_be2:10:-1 mts:10:-1 mgf:10:-1 c6:5:-1 domr:1:-1"));
    QCOMPARE(sqliteCli(file, "SELECT group_concat(providerId || ':' || noteNominal, ' ') FROM providerNotes"),
             QString("mts:100 mgf:500"));
    QVERIFY(transferFiles(root).isEmpty());

    // The kiosk starts on the updated files and decides its state.
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::skin),
                                          QStringLiteral("testforms"));
    Settings::instance()->save();
    QProcess kiosk;
    kiosk.setStandardOutputFile(QProcess::nullDevice());
    kiosk.start(qEnvironmentVariable("TARVIK_BIN") + "/tarvikinterface", QStringList());
    QVERIFY(kiosk.waitForStarted());
    // Whichever day's file the kiosk writes to; a loaded machine starts it slowly.
    const QDir logs(root.filePath("logs/interface"));
    const bool decided = SignalWaiter::waitFor([&] {
        for (const QFileInfo& name : logs.entryInfoList({"int_*.log"}, QDir::Files)) {
            QFile f(name.filePath());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains("-> Tarvik: Now state "))
                return true;
        }
        return false;
    }, 120000);
    kiosk.kill();
    kiosk.waitForFinished();
    QVERIFY(decided);
}

// A failure that is not the row's own (here every insert into one table
// fails as a statement error) leaves the update failed and its data kept.
void TestDbSetup::otherRestoreFailureKeepsTheTransferFile()
{
    TempAppRoot root;
    QVERIFY(makeOldKiosk(root, {"CREATE TABLE gone (x)",
                                "CREATE TRIGGER noted AFTER INSERT ON providerNotes BEGIN INSERT INTO gone VALUES (1); END",
                                "DROP TABLE gone"}));

    QString output;
    QCOMPARE(runDbSetup(output), 1);
    QVERIFY2(output.contains("(Warning) Can not insert <INSERT INTO [providerNotes]"), qPrintable(output));
    QVERIFY(output.contains("dbsetup: Not every saved record could be restored"));
    const QStringList kept = transferFiles(root);
    QCOMPARE(kept.size(), 1);
    QFile transfer(root.filePath(kept.first()));
    QVERIFY(transfer.open(QIODevice::ReadOnly));
    const QByteArray text = transfer.readAll();
    QVERIFY(text.contains("providerNotes") && text.contains(QByteArray("mgf").toBase64()));
    QCOMPARE(sqliteCli(staticFile(root), "SELECT COUNT(*) FROM favProvider"), QString("5"));
}

// The receipt templates a new root starts with; an operator's own file
// keeps its text, and a second run writes nothing.
void TestDbSetup::defaultTemplatesOnlyWhereNone()
{
    TempAppRoot root;
    QVERIFY(QDir().mkpath(root.filePath("templates")));
    QFile own(root.filePath("templates/check_test.tmp"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("[b]Our kiosk[/b]\n");
    own.close();

    QString output;
    QCOMPARE(runDbSetup(output), 0);
    // Every template of the source folder ships, the operator's aside.
    QStringList written = QDir(qEnvironmentVariable("TARVIK_SOURCE_DIR") + "/tools/dbsetup/templates")
                              .entryList({"*.tmp"}, QDir::Files, QDir::Name);
    QVERIFY(written.removeAll("check_test.tmp") == 1);
    QVERIFY(written.contains("check_cashout.tmp"));
    for (const QString& name : written) {
        QFile f(root.filePath("templates/" + name));
        QVERIFY2(f.open(QIODevice::ReadOnly) && f.readAll().contains("%%"), qPrintable(name));
        QVERIFY2(output.contains("receipt template " + f.fileName() + " written"), qPrintable(output));
    }
    QVERIFY(!output.contains("check_test.tmp"));
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("[b]Our kiosk[/b]\n"));
    own.close();

    QCOMPARE(runDbSetup(output), 0);
    QVERIFY2(!output.contains("receipt template"), qPrintable(output));
}

// Passwords of the installation's own open the service zone only through the
// collectors' phone: a set-up that leaves it empty says so, and still succeeds.
void TestDbSetup::passwordsWithoutPhoneAreWarnedOf_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<bool>("warned");
    const QStringList passwords{"general/adminPassword=5813", "general/collectorPassword=2134"};
    QTest::newRow("passwords, no phone") << passwords << QStringList() << true;
    QTest::newRow("collector's password only") << QStringList{"general/collectorPassword=2134"} << QStringList()
                                               << true;
    QTest::newRow("passwords and phone") << passwords + QStringList{"general/collectorPhone=9161234567"}
                                         << QStringList() << false;
    QTest::newRow("phone set before") << QStringList{"general/collectorPhone=9161234567"} << passwords << false;
    QTest::newRow("phone emptied later") << passwords + QStringList{"general/collectorPhone=9161234567"}
                                         << QStringList{"general/collectorPhone="} << true;
    QTest::newRow("the demo's") << QStringList{"--demo"} << QStringList() << false;
    QTest::newRow("shipped passwords") << QStringList{"general/adminPassword=1234"} << QStringList() << false;
    QTest::newRow("no settings") << QStringList() << QStringList() << false;
}

void TestDbSetup::passwordsWithoutPhoneAreWarnedOf()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(bool, warned);
    TempAppRoot root;
    QString output;
    QCOMPARE(runDbSetup(output, first), 0);
    QCOMPARE(runDbSetup(output, second), 0);
    const QString warning = "dbsetup: warning: general/collectorPhone is empty";
    QVERIFY2(output.contains(warning) == warned, qPrintable(output));
    QVERIFY(QFile::exists(root.filePath("database/base.dat")));
}

// A kiosk's database grown over the limit stays whole through a settings
// change: dbsetup names it, procwarden's start is the one that trims it.
void TestDbSetup::settingsChangeKeepsAnOversizeDatabase()
{
    TempAppRoot root;
    QString output;
    QCOMPARE(runDbSetup(output), 0);
    const QString base = root.filePath("database/base.dat");
    QCOMPARE(sqliteCli(base, "CREATE TABLE history (b); INSERT INTO history VALUES (zeroblob(21000000)); "
                             "SELECT COUNT(*) FROM history"),
             QString("1"));
    const qint64 size = QFileInfo(base).size();
    QVERIFY(size > 20971520);

    QCOMPARE(runDbSetup(output, {"general/supportPhone=+7 800 555-35-35"}), 0);
    QVERIFY2(output.contains("dbsetup: warning: " + QFileInfo(base).absoluteFilePath() + " is " + QString::number(size)
                             + " bytes, over the limit of 20971520: left as it is; procwarden's next start zips it "
                               "beside itself and starts it afresh"),
             qPrintable(output));
    QVERIFY2(!output.contains("over size limit"), qPrintable(output));
    QCOMPARE(QFileInfo(base).size(), size);
    QCOMPARE(sqliteCli(base, "SELECT COUNT(*) FROM history"), QString("1"));
    QVERIFY(QDir(root.filePath("database")).entryList({"*.zip"}, QDir::Files).isEmpty());
    QCOMPARE(Settings::instance()->getStorageValue("general/supportPhone").toString(), QString("+7 800 555-35-35"));
}

// A settings file dbsetup cannot read would take neither the settings given
// nor the databases' folder: it stops, naming the file.
void TestDbSetup::unreadableSettingsStoreNothing()
{
    TempAppRoot root;
    const QString file = ApplicationPaths::getInstance()->settingsFile();
    QVERIFY(QDir().mkpath(file));
    QString output;
    QCOMPARE(runDbSetup(output, {"auth/pointId=4711"}), 1);
    QVERIFY2(output.contains("dbsetup: Settings file " + file + " cannot be read (a folder, not a file): nothing is stored\n"),
             qPrintable(output));
    QVERIFY2(!output.contains("receipt template"), qPrintable(output));
    QVERIFY(!QFile::exists(root.filePath("database/base.dat")));
    QVERIFY(!QFile::exists(root.filePath("templates")));
}

// Run by another account than the root's, dbsetup names the root's owner
// first, before it fails to write there.
void TestDbSetup::rootOfAnotherAccountIsNamed()
{
    if (::geteuid() != 0)
        QSKIP("another account is played by nobody, which needs root");
    TempAppRoot root;
    QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                   | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                           qEnvironmentVariable("TARVIK_BIN") + "/dbsetup"});
    QVERIFY(tool.waitForFinished(60000));
    const QString output = QString::fromUtf8(tool.readAll());
    const QString line = "dbsetup: warning: Data root " + QDir::cleanPath(root.path())
                         + " is owned by uid 0, not this account (uid 65534): ";
    QVERIFY2(output.contains(line), qPrintable(output));
    QVERIFY2(output.indexOf(line) < output.indexOf("dbsetup: cannot"), qPrintable(output));
}

QTEST_GUILESS_MAIN(TestDbSetup)
#include "tst_dbsetup.moc"
