#include "updaterfixture.h"

#include <parser.h>

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <support/sqlitecli.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTextCodec>

// Upload packages from the upload commands' params.
class TestUploadPackage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paramsXml_data();
    void paramsXml();
    void onlyInsideTheRootAndNoSecrets();
    void refusedWhetherOrNotItExists_data();
    void refusedWhetherOrNotItExists();
    void developerPackage();
    void developerPackageBlanksCollectorsPasswords();
    void developerPackageMasksSecretsOfQueuedCommands();
    void logsByPeriodAndDates_data();
    void logsByPeriodAndDates();
    void archivesPartsAndCleanUp();

private:
    QString file(const QString& relative, const QByteArray& data = "x", int daysOld = 0);

    std::unique_ptr<UpdaterFixture> fx;
};

void TestUploadPackage::init()
{
    fx.reset(new UpdaterFixture);
    fx->appRoot.storeDefaultSettings();
}

void TestUploadPackage::cleanup()
{
    fx.reset();
}

QString TestUploadPackage::file(const QString& relative, const QByteArray& data, int daysOld)
{
    const QString path = fx->write(relative, data);
    if (daysOld) {
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime::currentDateTime().addDays(-daysOld), QFileDevice::FileModificationTime);
    }
    return path;
}

void TestUploadPackage::paramsXml_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<int>("splitSize");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("capitals") << "<x><DATA type='File'>%1/a.txt</DATA><data type='REPORTNAME'>r1</data></x>" << "r1"
                              << true << 0 << QStringList{"a.txt"};
    QTest::newRow("archive False") << "<x><data type='archive' split_size='500'>False</data></x>" << "" << false
                                   << 500 << QStringList();
    QTest::newRow("archive no, split abc") << "<x><data type='archive' split_size='abc'>no</data></x>" << "" << true
                                           << 0 << QStringList();
    QTest::newRow("file twice, backslashes")
        << "<x><data type='file'>%1\\sub\\b.txt</data><data type='dir'>%1/sub</data><data type='file'>%1/none</data>"
           "<data type='other'>%1/a.txt</data></x>"
        << "" << true << 0 << QStringList{"sub/b.txt", "sub/b.txt"};
    QTest::newRow("not xml") << "<x><data type='file'>%1/a.txt</data>" << "" << true << 0 << QStringList();
    QTest::newRow("report name plain") << "<x><data type='reportname'>../a b_c-9</data></x>" << "ab_c-9" << true << 0
                                       << QStringList();
}

void TestUploadPackage::paramsXml()
{
    QFETCH(QString, params);
    file("a.txt");
    file("sub/b.txt");
    UploadPackage package;
    Parser().parseParams(params.arg(fx->root()), package, true);
    QFETCH(QStringList, files);
    QStringList expected;
    for (const QString& f : files)
        expected << QFileInfo(fx->path(f)).canonicalFilePath();
    QCOMPARE(package.files, expected);
    QTEST(package.reportName, "reportName");
    QTEST(package.archive, "archive");
    QTEST(package.splitSize, "splitSize");
}

void TestUploadPackage::onlyInsideTheRootAndNoSecrets()
{
    QTemporaryDir outside;
    QFile o(outside.filePath("secret.txt"));
    QVERIFY(o.open(QIODevice::WriteOnly));
    o.close();
    QVERIFY(QFile::link(outside.path(), fx->path("linked")));
    file("logs/x.log");
    const QString key = file("keys/private.pem");
    fx->setSetting(Settings::keyPath<Setting::auth>(Setting::auth::privateKeyPath), key);
    file("database/payment.key");
    file("database/info.dat");
    const QString params = QString("<x><data type='file'>%1</data><data type='file'>%2/linked/secret.txt</data>"
                                   "<data type='dir'>%2/linked</data><data type='file'>%3</data>"
                                   "<data type='file'>%2/../%4/secret.txt</data><data type='dir'>%2/keys</data>"
                                   "<data type='todeveloper' includeDB='1'/><data type='message'>Привет</data></x>")
                               .arg(o.fileName(), fx->root(), ApplicationPaths::getInstance()->settingsFile(),
                                    QFileInfo(outside.path()).fileName());
    UploadPackage package;
    Parser().parseParams(params, package, true);
    QCOMPARE(package.files, QStringList({QFileInfo(fx->path("database/info.dat")).absoluteFilePath(),
                                         QFileInfo(fx->path("temp/message.txt")).absoluteFilePath()}));
    // Each refused path is kept, so that the answer can say so.
    const QString climbing = fx->root() + "/../" + QFileInfo(outside.path()).fileName() + "/secret.txt";
    QCOMPARE(package.refused, QStringList({o.fileName(), fx->root() + "/linked/secret.txt", fx->root() + "/linked",
                                           ApplicationPaths::getInstance()->settingsFile(), climbing}));
    QFile message(fx->path("temp/message.txt"));
    QVERIFY(message.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(message.readAll()), QString::fromUtf8("Привет"));
}

void TestUploadPackage::refusedWhetherOrNotItExists_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("path");  // %1 the root, %2 a folder outside
    QTest::addColumn<bool>("refused");
    QTest::newRow("outside, there") << "file" << "%2/there.txt" << true;
    QTest::newRow("outside, missing") << "file" << "%2/missing.txt" << true;
    QTest::newRow("outside, missing folder") << "file" << "%2/no/such.txt" << true;
    QTest::newRow("climbing out, missing") << "file" << "%1/logs/../../missing.txt" << true;
    QTest::newRow("through a link, missing") << "file" << "%1/linked/missing.txt" << true;
    QTest::newRow("folder outside") << "dir" << "%2" << true;
    QTest::newRow("missing folder outside") << "dir" << "%2/none" << true;
    QTest::newRow("inside, missing") << "file" << "%1/logs/missing.log" << false;
    QTest::newRow("inside, missing folder") << "dir" << "%1/none" << false;
}

void TestUploadPackage::refusedWhetherOrNotItExists()
{
    QFETCH(QString, type);
    QFETCH(QString, path);
    QFETCH(bool, refused);
    QTemporaryDir outside;
    QFile there(outside.filePath("there.txt"));
    QVERIFY(there.open(QIODevice::WriteOnly));
    there.close();
    QVERIFY(QFile::link(outside.path(), fx->path("linked")));
    const QString named = QString(path).replace("%1", fx->root()).replace("%2", outside.path());
    UploadPackage package;
    Parser().parseParams(QString("<x><data type='%1'>%2</data></x>").arg(type, named), package, false);
    QVERIFY(package.files.isEmpty());
    QCOMPARE(package.refused.size(), refused ? 1 : 0);
}

void TestUploadPackage::developerPackage()
{
    const QString cyrillic = QString::fromUtf8("данные.bin");
    file("data/" + cyrillic, "payload");
    file("plugins/p.so", UpdaterFixture::bytes(5000, 3));
    file("logs/old.log", "old", 30);
    file("update/skip.me");
    file("database/info.dat", "db");
    fx->setSetting(Settings::keyPath<Setting::email>(Setting::email::password), "mailsecret");
    fx->setSetting(Settings::keyPath<Setting::auth>(Setting::auth::password), "gatesecret");
    fx->setSetting(Settings::keyPath<Setting::email>(Setting::email::sender), "kiosk@example.org");
    UploadPackage package;
    Parser().parseParams("<x><data type='todeveloper' includeDB='1' includeConfig='1'/></x>", package, false);
    const QString dump = QFileInfo(Parser::settingsDumpPath()).absoluteFilePath();
    // Neither period nor dates: the checksum list was written, then left out.
    QCOMPARE(package.files, QStringList({QFileInfo(fx->path("database/info.dat")).absoluteFilePath(), dump}));

    QSettings settings(dump, QSettings::IniFormat);
    QCOMPARE(settings.value("email/password").toString(), QString());
    QCOMPARE(settings.value("auth/password").toString(), QString());
    QCOMPARE(settings.value("email/sender").toString(), QString("kiosk@example.org"));

    QFile list(Parser::checkSumListPath());
    QVERIFY(list.open(QIODevice::ReadOnly));
    const QString text = QTextCodec::codecForName("Windows-1251")->toUnicode(list.readAll());
    const QStringList lines = text.split('\n');
    QVERIFY2(QRegularExpression("^<xml rootDir='" + QRegularExpression::escape(fx->root())
                                + "' dateTime='\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d'>$")
                 .match(lines.first())
                 .hasMatch(),
             qPrintable(lines.first()));
    QCOMPARE(lines.last(), QString("</xml>"));
    QVERIFY(!text.contains("skip.me") && !text.contains("old.log"));
    for (const QString& name : {"data/" + cyrillic, QString("plugins/p.so"), QString("database/info.dat")}) {
        const QString line = QString("\t<file md5='%1'>%2</file>").arg(UpdaterFixture::md5sum(fx->path(name)), name);
        QVERIFY2(lines.contains(line), qPrintable(line));
    }
}

void TestUploadPackage::developerPackageBlanksCollectorsPasswords()
{
    const QString base = fx->path("database/base.dat");
    QDir().mkpath(QFileInfo(base).absolutePath());
    sqliteCli(base, "CREATE TABLE collectors (collectorId INTEGER, name TEXT, basePassword TEXT, phone TEXT, isAdmin INT);"
                    "INSERT INTO collectors VALUES (0, 'admin', 'adm-7788', '1', 1), (5, 'ivan', 'col-5566', '2', 0);"
                    "CREATE TABLE payTransaction (ptId INTEGER, amount REAL); INSERT INTO payTransaction VALUES (15, 100);");
    file("database/info.dat", "db");
    const QString kept = UpdaterFixture::md5sum(base);
    UploadPackage package;
    Parser().parseParams("<x><data type='todeveloper' includeDB='1'/></x>", package, false);
    const QString copy = QFileInfo(fx->path("temp/db/base.dat")).absoluteFilePath();
    QCOMPARE(package.files, QStringList({copy, QFileInfo(fx->path("database/info.dat")).absoluteFilePath()}));
    QCOMPARE(sqliteCli(copy, "SELECT group_concat(collectorId||':'||name||':'||basePassword||':'||phone, ',') FROM collectors"),
             QString("0:admin::1,5:ivan::2"));
    QCOMPARE(sqliteCli(copy, "SELECT ptId||':'||amount FROM payTransaction"), QString("15:100.0"));
    QFile raw(copy);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QVERIFY(!bytes.contains("adm-7788") && !bytes.contains("col-5566"));
    // In the archive the copy stands under the database's own name.
    const QList<UploadFile> packed = Parser().prepareFiles(package);
    QCOMPARE(packed.size(), 1);
    const QString listing = UpdaterFixture::run("unzip", {"-l", packed.first().fileName});
    QVERIFY2(listing.contains(" database/base.dat\n") && !listing.contains(" temp/db/"), qPrintable(listing));
    // The kiosk's own file is as it was.
    QCOMPARE(UpdaterFixture::md5sum(base), kept);
    QCOMPARE(sqliteCli(base, "SELECT group_concat(basePassword, ',') FROM collectors"), QString("adm-7788,col-5566"));
}

void TestUploadPackage::developerPackageMasksSecretsOfQueuedCommands()
{
    const QString queue = fx->path("database/command.dat");
    QDir().mkpath(QFileInfo(queue).absolutePath());
    // Params as they stand in the queue, and as the copy must hold them.
    const QList<QPair<QString, QString>> rows = {
        {"<p><param name=\"auth/walletSecret\" action=\"write\">wallet-77&amp;x</param></p>",
         "<p><param name=\"auth/walletSecret\" action=\"write\">********</param></p>"},
        {"<p><param name=\"/Auth/Password\" action=\"write\"><![CDATA[gate-55]]></param>"
         "<param name=\"common/test\" action=\"write\">1</param></p>",
         "<p><param name=\"/Auth/Password\" action=\"write\">********</param>"
         "<param name=\"common/test\" action=\"write\">1</param></p>"},
        {"<p><param name=\"auth/password\" action=\"read\"/></p>", "<p><param name=\"auth/password\" action=\"read\"/></p>"},
        {"<p><param name=\"email/password\" action=\"write\">mail-33", "********"},
        {"<x><data type='todeveloper' includeDB='1'/></x>", "<x><data type='todeveloper' includeDB='1'/></x>"},
        {"SELECT 1", "SELECT 1"},
    };
    QString sql = "CREATE TABLE commandQueue (id TEXT, params TEXT, type TEXT, status INT);";
    for (int i = 0; i < rows.size(); ++i)
        sql += QString("INSERT INTO commandQueue VALUES ('c%1', '%2', 'Settings', %3);")
                   .arg(i)
                   .arg(QString(rows.at(i).first).replace("'", "''"), QString::number(i % 2 ? 3 : 1));
    sqliteCli(queue, sql);
    UploadPackage package;
    Parser().parseParams("<x><data type='todeveloper' includeDB='1'/></x>", package, false);
    const QString copy = QFileInfo(fx->path("temp/db/command.dat")).absoluteFilePath();
    QVERIFY(package.files.contains(copy));
    for (int i = 0; i < rows.size(); ++i) {
        const QString select = QString("SELECT params FROM commandQueue WHERE id='c%1'").arg(i);
        QCOMPARE(sqliteCli(copy, select), rows.at(i).second);
        QCOMPARE(sqliteCli(queue, select), rows.at(i).first);
    }
    QFile raw(copy);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QVERIFY(!bytes.contains("wallet-77") && !bytes.contains("gate-55") && !bytes.contains("mail-33"));
}

void TestUploadPackage::logsByPeriodAndDates_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QStringList>("logs");
    const QString today = QDate::currentDate().toString(Qt::TextDate);
    const QString tenAgo = QDate::currentDate().addDays(-10).toString(Qt::TextDate);
    const QString fortyAgo = QDate::currentDate().addDays(-40).toString(Qt::TextDate);
    const QStringList all {"logs/a/recent.log", "logs/old.log", "logs/programmFilesCheckSum.xml", "logs/week.log"};
    QTest::newRow("period 0: all") << "period='0'" << all;
    QTest::newRow("period 7") << "period='7'"
                              << QStringList{"logs/a/recent.log", "logs/programmFilesCheckSum.xml", "logs/week.log"};
    QTest::newRow("period abc") << "period='abc'" << all;
    QTest::newRow("start = today") << QString("startDate='%1'").arg(today) << all;
    QTest::newRow("dates swapped") << QString("startDate='%1' endDate='%2'").arg(tenAgo, fortyAgo)
                                   << QStringList{"logs/old.log"};
    QTest::newRow("range before today") << QString("startDate='%1' endDate='%2'").arg(fortyAgo, tenAgo)
                                        << QStringList{"logs/old.log"};
}

void TestUploadPackage::logsByPeriodAndDates()
{
    QFETCH(QString, attributes);
    file("logs/a/recent.log");
    file("logs/week.log", "w", 5);
    file("logs/old.log", "o", 20);
    UploadPackage package;
    Parser().parseParams("<x><data type='todeveloper' " + attributes + "/></x>", package, false);
    QFETCH(QStringList, logs);
    QStringList expected;
    for (const QString& f : logs)
        expected << QFileInfo(fx->path(f)).absoluteFilePath();
    QCOMPARE(package.files, expected);
}

void TestUploadPackage::archivesPartsAndCleanUp()
{
    file("logs/a.log", UpdaterFixture::bytes(70000, 1));
    file("logs/sub/a.log", UpdaterFixture::bytes(3000, 2));
    Parser parser;
    UploadPackage package;
    parser.parseParams(QString("<x><data type='dir'>%1/logs</data><data type='reportname'>dev</data></x>").arg(fx->root()),
                       package, false);
    const QList<UploadFile> whole = parser.prepareFiles(package);
    QCOMPARE(whole.size(), 1);
    QVERIFY2(QRegularExpression("/temp/dev_\\d{6}_\\d{4}\\.zip$").match(whole.first().fileName).hasMatch(),
             qPrintable(whole.first().fileName));
    QCOMPARE(whole.first().size, QFileInfo(whole.first().fileName).size());
    QVERIFY(!UpdaterFixture::run("unzip", {"-t", whole.first().fileName}).isEmpty());

    // The same minute: a name of its own; split into parts that join again.
    package.splitSize = 20000;
    const QList<UploadFile> parts = parser.prepareFiles(package);
    QVERIFY(parts.size() >= 2);
    QString stem = whole.first().fileName;
    stem.chop(4);
    if (!parts.first().fileName.startsWith(stem + "_2.zip"))
        QVERIFY(parts.first().fileName.contains(QRegularExpression("_\\d{4}\\.zip\\.001$")));   // minute turned
    QStringList names;
    for (const UploadFile& p : parts)
        names << p.fileName;
    QString joined = fx->path("joined.zip");
    QProcess cat;
    cat.setStandardOutputFile(joined);
    cat.start("cat", names);
    QVERIFY(cat.waitForFinished(30000));
    QVERIFY(UpdaterFixture::run("unzip", {"-t", joined}).contains("No errors detected"));
    QVERIFY(UpdaterFixture::run("unzip", {"-l", joined}).contains("sub/a.log"));
    QString whole2 = parts.first().fileName;
    whole2.chop(4);
    QVERIFY(!QFile::exists(whole2));

    QDir().mkpath(fx->path("temp/inner"));
    file("temp/inner/x.txt");
    parser.clearTemp();
    QCOMPARE(UpdaterFixture::ls(fx->path("temp")), QStringList("inner"));
    QCOMPARE(UpdaterFixture::ls(fx->path("temp/inner")), QStringList());
}

QTEST_GUILESS_MAIN(TestUploadPackage)
#include "tst_uploadpackage.moc"
