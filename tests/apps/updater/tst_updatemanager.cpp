#include <dbmanager.h>
#include <programcontroller.h>
#include <updatemanager.h>

#include "updaterfixture.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <support/sqlitecli.h>
#include <support/testdatabases.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

#include <memory>

class TestUpdateManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionStoresDefaultsAndReportsReady_data();
    void constructionStoresDefaultsAndReportsReady();
    void readyTextInTheLanguage_data();
    void readyTextInTheLanguage();
    void runLogLinesInWindows1251();
    void runLogSwitchedOff();
    void runLogLinesAreBoundedAndShowNoLogin();
    void oldRunLogsGoOthersStay();
    void sizeToText_data();
    void sizeToText();
    void mirrorUrl_data();
    void mirrorUrl();
    void controllerLearnsPackagePrograms();

private:
    QString dbFolder() const { return ApplicationPaths::getInstance()->dbPath(); }
    QString logText(const QString& file) const
    {
        return QString::fromUtf8(UpdaterFixture::run("iconv", {"-f", "CP1251", "-t", "UTF-8", file}));
    }

    QTemporaryDir m_template;
    std::unique_ptr<UpdaterFixture> m_fixture;
};

void TestUpdateManager::initTestCase()
{
    QVERIFY(createCurrentDatabases(m_template.path()));
}

void TestUpdateManager::init()
{
    m_fixture.reset(new UpdaterFixture);
    QDir().mkpath(dbFolder());
    for (const QString& name : {"info.dat", "command.dat", "static.dat"})
        QVERIFY(QFile::copy(m_template.filePath(name), QDir(dbFolder()).filePath(name)));
}

void TestUpdateManager::cleanup()
{
    m_fixture.reset();
}

void TestUpdateManager::constructionStoresDefaultsAndReportsReady_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("stored");

    QTest::newRow("document address") << "http:\\\\upd.example\\kiosk\\Update.XML" << "http://upd.example/kiosk/";
    QTest::newRow("folder address") << "ftp:\\\\upd.example\\kiosk" << "ftp://upd.example/kiosk";
    QTest::newRow("xml inside the path") << "http://upd.example/a.xml/b" << "http://upd.example/a.xml/b";
}

void TestUpdateManager::constructionStoresDefaultsAndReportsReady()
{
    QFETCH(QString, server);
    QFETCH(QString, stored);
    Settings* settings = Settings::instance();
    m_fixture->setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateServer), server);
    m_fixture->setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateMirror), "http://mirror.example/");
    settings->save();

    DebugCapture capture;
    UpdateManager manager;
    QCOMPARE(manager.workState(), 0);
    QCOMPARE(QCoreApplication::applicationName(), QString("tarvikUpdater"));
    QCOMPARE(QCoreApplication::applicationVersion(), QString("3.3.3.0"));
    QCOMPARE(QCoreApplication::organizationName(), QString("vorny"));
    QCOMPARE(settings->getStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::updateServer)).toString(), stored);
    QCOMPARE(settings->getStorageValue(Settings::keyPath<Setting::version>(Setting::version::updater)).toString(),
             QString("3.3.3.0"));
    // Every key of the seven groups is stored.
    for (const auto& entry : Settings::keyList<Setting::email>())
        QVERIFY(settings->haveKey("email/" + entry.second));
    for (const auto& entry : Settings::keyList<Setting::timeouts>())
        QVERIFY(settings->haveKey("timeouts/" + entry.second));

    QVERIFY(manager.dbManager()->isConnected());
    QCOMPARE(manager.mirrors().size(), 1);
    QCOMPARE(manager.mirrors().first().first, stored);
    QCOMPARE(sqliteCli(QDir(dbFolder()).filePath("info.dat"),
                       "SELECT error||'|'||ready||'|'||description||'|'||version FROM hwstatus WHERE hwid='updater'"),
             QString("CREATE_COMPLITE|true|Service is ready to work.|3.3.3.0"));

    const QString debug = capture.lines().join('\n');
    const QString plus86(86, '+');
    QVERIFY2(debug.contains(QString("\\n%1\\n%2   Programm tarvikUpdater 3.3.3.0    %3\\n%1")
                                .arg(plus86, QString(22, '+'), QString(18, '+'))),
             qPrintable(debug));
    QVERIFY(debug.contains("Programs queue controlled from DB"));

    // The log's first line is the settings pair.
    const QRegularExpression name("/logs/updater/updater_log_\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.log$");
    QVERIFY2(name.match(manager.logFileName()).hasMatch(), qPrintable(manager.logFileName()));
    const QStringList lines = logText(manager.logFileName()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(QRegularExpression("^\\d{4}\\.\\d\\d\\.\\d\\d  \\d\\d:\\d\\d:\\d\\d:\\d{3} - Add url mirror: ")
                 .match(lines.first()).hasMatch(),
             qPrintable(lines.first()));
    QVERIFY(lines.first().endsWith(" - Add url mirror: " + stored + " = http://mirror.example/"));
}

void TestUpdateManager::readyTextInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("default") << "default" << "Service is ready to work.";
    QTest::newRow("ru") << "ru" << QString::fromUtf8("Служба готова к работе.");
    QTest::newRow("pt") << "pt" << QString::fromUtf8("O serviço está pronto para funcionar.");
}

void TestUpdateManager::readyTextInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    m_fixture->setSetting(Settings::keyPath<Setting::general>(Setting::general::language), language);
    Settings::instance()->save();
    {
        UpdateManager manager;
        QCOMPARE(sqliteCli(QDir(dbFolder()).filePath("info.dat"), "SELECT description FROM hwstatus WHERE hwid='updater'"),
                 text);
        QCOMPARE(UpdateManager::tr("Update files complite. Waiting for next command.") != "Update files complite. Waiting for next command.",
                 language != "default");
    }
    m_fixture->setSetting(Settings::keyPath<Setting::general>(Setting::general::language), "default");
    Settings::instance()->save();
}

void TestUpdateManager::runLogLinesInWindows1251()
{
    UpdateManager manager;
    DebugCapture capture;
    emit manager.myCurrentWork(QString::fromUtf8("Загрузка файла a.zip"));
    const QByteArray raw = [&] {
        QFile f(manager.logFileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(raw.contains("\xc7\xe0\xe3\xf0\xf3\xe7\xea\xe0"));   // the Cyrillic word, one byte a letter
    QVERIFY(logText(manager.logFileName()).endsWith(QString::fromUtf8(" - Загрузка файла a.zip\n")));
    QVERIFY(capture.lines().contains(QString::fromUtf8("\"Загрузка файла a.zip\"")));
}

void TestUpdateManager::runLogSwitchedOff()
{
    m_fixture->setSetting(Settings::keyPath<Setting::updater>(Setting::updater::runLog), 0);
    DebugCapture capture;
    UpdateManager manager;
    emit manager.myCurrentWork("not written");
    QVERIFY(!QFileInfo::exists(manager.logFileName()));
    QVERIFY(!manager.logFileName().isEmpty());
    QVERIFY(!capture.lines().join('\n').contains("not written"));
    QVERIFY(!capture.lines().join('\n').contains("Add url mirror"));
}

void TestUpdateManager::runLogLinesAreBoundedAndShowNoLogin()
{
    UpdateManager manager;
    DebugCapture capture;
    emit manager.myCurrentWork("Error transferring ftp://user:s3cret@127.0.0.1/u.xml - " + QString(5000, 'x'));
    const QString line = logText(manager.logFileName()).split('\n', Qt::SkipEmptyParts).last();
    QVERIFY2(line.endsWith(" - Error transferring ftp://127.0.0.1/u.xml - " + QString(2000 - 43, 'x')
                           + " ... (5043 characters)"),
             qPrintable(line.right(100)));
    QVERIFY(!capture.lines().join('\n').contains("s3cret"));
}

void TestUpdateManager::oldRunLogsGoOthersStay()
{
    const QString folder = UpdateManager::updaterLogDir();
    const QString old = m_fixture->write(folder + "/updater_log_2020_01_01_00_00.log", "old\n");
    const QString debugLog = m_fixture->write(folder + "/updater_debug.log", "debug\n");
    QVERIFY(!old.isEmpty() && !debugLog.isEmpty());
    m_fixture->setSetting(Settings::keyPath<Setting::updater>(Setting::updater::runLogAgeMonths), 0);
    {
        UpdateManager manager;
        QVERIFY(!QFileInfo::exists(old));
        QVERIFY(QFileInfo::exists(debugLog));
    }
    // With the default age a fresh log stays.
    m_fixture->setSetting(Settings::keyPath<Setting::updater>(Setting::updater::runLogAgeMonths), 3);
    const QString recent = m_fixture->write(folder + "/updater_log_2020_01_01_00_01.log", "recent\n");
    UpdateManager manager;
    QVERIFY(QFileInfo::exists(recent));
}

void TestUpdateManager::sizeToText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0.00 bytes";
    QTest::newRow("512") << qint64(512) << "512.00 bytes";
    QTest::newRow("1023") << qint64(1023) << "1023.00 bytes";
    QTest::newRow("1024") << qint64(1024) << "1.00 Kb";
    QTest::newRow("1536") << qint64(1536) << "1.50 Kb";
    QTest::newRow("1048576") << qint64(1048576) << "1.00 Mb";
    QTest::newRow("5242880") << qint64(5242880) << "5.00 Mb";
    QTest::newRow("12 GB") << qint64(12884901888LL) << "12288.00 Mb";
}

void TestUpdateManager::sizeToText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(UpdateManager::sizeToText(bytes), text);
}

void TestUpdateManager::mirrorUrl_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("result");
    QTest::newRow("first form in capitals") << "http://x/" << "ftp://y/" << "HTTP://X/a/b.zip" << "ftp://y/a/b.zip";
    QTest::newRow("second form") << "http://x/" << "ftp://y/" << "ftp://y/a.zip" << "http://x/a.zip";
    QTest::newRow("neither") << "http://x/" << "ftp://y/" << "http://z/a.zip" << "http://z/a.zip";
    QTest::newRow("case only") << "http://x/" << "HTTP://X/" << "http://x/a.zip" << "http://x/a.zip";
    QTest::newRow("empty mirror") << "http://x/" << "" << "http://x/a.zip" << "http://x/a.zip";
}

void TestUpdateManager::mirrorUrl()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, url);
    QFETCH(QString, result);
    m_fixture->setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateServer), first);
    m_fixture->setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateMirror), second);
    UpdateManager manager;
    QCOMPARE(manager.mirrorUrl(url), result);
}

void TestUpdateManager::controllerLearnsPackagePrograms()
{
    QSettings* storage = Settings::instance()->getStorage();
    storage->beginWriteArray("watchedApps");
    const QList<QStringList> apps = {{"app", "C:\\Tarvik\\cap.exe", ""},
                                     {"service", "", "Extra Daemon"},
                                     {"APP", "d:/x/TarvikInterface.exe", ""},
                                     {"app", "", ""}};
    for (int i = 0; i < apps.size(); ++i) {
        storage->setArrayIndex(i);
        storage->setValue("type", apps[i][0]);
        storage->setValue("program", apps[i][1]);
        storage->setValue("dname", apps[i][2]);
    }
    storage->endArray();
    m_fixture->setSetting(Settings::keyPath<Setting::programms>(Setting::programms::headProgram), "Tarvik Warden");
    m_fixture->setSetting(Settings::keyPath<Setting::programms>(Setting::programms::headIsService), 1);
    Settings::instance()->save();

    DebugCapture capture;
    UpdateManager manager;
    ProgramController* controller = manager.programController();
    QVERIFY(controller->isRunning());
    QVERIFY(!controller->isDirect());
    QCOMPARE(controller->packagePrograms(),
             QStringList({"tarvik gate daemon", "tarvik monitoring daemon", "tarvikinterface.exe", "cap.exe",
                          "Extra Daemon", ""}));
    QCOMPARE(controller->headProgramName(), QString("Tarvik Warden"));
    QVERIFY(controller->headIsService());
    const QString debug = capture.lines().join('\n');
    QVERIFY(debug.contains("\"Add package program: cap.exe\""));
    QVERIFY(debug.contains("headProgramName: \"Tarvik Warden\" is service: true"));
}

QTEST_GUILESS_MAIN(TestUpdateManager)
#include "tst_updatemanager.moc"
