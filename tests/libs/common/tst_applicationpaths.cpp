#include <common/applicationpaths.h>
#include <support/tempapproot.h>
#include <common/settings.h>

#include <QtTest>

class TestApplicationPaths : public QObject
{
    Q_OBJECT
private slots:
    void foldersLieUnderTheRoot();
    void pluginsComeFromTheBuildTree();
    void languageFolderIsUsedWhenPresent();
    void rootWithDefaultSettings();
    void programsStayInTheirFolder();
};

void TestApplicationPaths::foldersLieUnderTheRoot()
{
    TempAppRoot root;
    ApplicationPaths* p = ApplicationPaths::getInstance();
    QVERIFY(p);
    const QStringList folders = {p->dbPath(), p->logsPath(), p->checksPath(), p->templatesPath(),
                                 p->soundsPath(), p->sharedPath(), p->updatePath(), p->backupsPath(),
                                 p->advertPath(), p->payHelpPath(), p->logosPath(), p->webcashePath(),
                                 p->runtimePath()};
    for (const QString& f : folders) {
        QVERIFY2(f.startsWith(root.path()), qPrintable(f));
        QVERIFY2(f.endsWith('/'), qPrintable(f));
    }
    QVERIFY(!p->offertsPath().endsWith('/'));
    QVERIFY(p->instanceName("splash") != QString("splash"));
}

void TestApplicationPaths::pluginsComeFromTheBuildTree()
{
    TempAppRoot root;
    const QString plugins = qEnvironmentVariable("TARVIK_PLUGINS");
    QVERIFY(!plugins.isEmpty());
    ApplicationPaths* p = ApplicationPaths::getInstance();
    const QString base = QDir::cleanPath(plugins);
    QCOMPARE(p->pluginPath("forms"), base + "/forms/");
    QCOMPARE(p->pluginPath("forms/qdefault.plugin.dll"), base + "/forms/qdefault.plugin.dll");
    QCOMPARE(p->pluginPath("plugins/spooler.plugin.dll"), base + "/spooler.plugin.dll");
}

void TestApplicationPaths::languageFolderIsUsedWhenPresent()
{
    TempAppRoot root;
    ApplicationPaths* p = ApplicationPaths::getInstance();
    QDir().mkpath(root.path() + "templates/ru");
    p->setCurrentLanguage("ru");
    QCOMPARE(p->templatesPath(), root.path() + "templates/ru/");
    p->setCurrentLanguage("pt");
    QCOMPARE(p->templatesPath(), root.path() + "templates/");
    p->setCurrentLanguage("default");
    QCOMPARE(p->currentLanguage(), QString("en"));
}

void TestApplicationPaths::rootWithDefaultSettings()
{
    TempAppRoot root;
    root.storeDefaultSettings();
    QVERIFY(QFile::exists(ApplicationPaths::getInstance()->settingsFile()));
    Settings* s = Settings::instance();
    const QString db = Settings::keyPath<Setting::plugins>(Setting::plugins::database);
    QVERIFY(s->haveKey(db));
    QCOMPARE(s->getStorageValue(db).toString(), QString("plugins/sqlstore.plugin.dll"));
}

void TestApplicationPaths::programsStayInTheirFolder()
{
    TempAppRoot root;
    // Programs installed elsewhere than the data root: only the program folder
    // follows them.
    QTemporaryDir programs;
    ApplicationPaths* p = ApplicationPaths::Create(programs.path());
    QCOMPARE(p->appPath(), programs.path() + '/');
    QCOMPARE(p->rootPath(), root.path());
    QVERIFY(p->settingsFile().startsWith(root.path()));
    QVERIFY(p->logsPath().startsWith(root.path()));
    // Without a root of its own the installation is one folder.
    qunsetenv("TARVIK_ROOT");
    p = ApplicationPaths::Create(programs.path());
    QCOMPARE(p->rootPath(), p->appPath());
    qputenv("TARVIK_ROOT", QDir::cleanPath(root.path()).toUtf8());
}

QTEST_GUILESS_MAIN(TestApplicationPaths)
#include "tst_applicationpaths.moc"
