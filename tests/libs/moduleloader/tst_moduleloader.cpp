/*
 * Tests the module loader on a temporary plug-ins folder filled with copies of built test
 * plug-ins. initTestCase() builds that tree once and points TARVIK_PLUGINS at it, and the tests
 * then share it. The loader is a single shared instance too, so cleanup() unloads everything
 * between tests. The tests check which names reach a plug-in and which are refused, how root
 * objects live and die, what the listings contain, and where needed libraries are found.
 */
#include <common/applicationpaths.h>
#include <common/settings.h>
#include <moduleloader/moduleloader.h>
#include <support/tempapproot.h>

#include <QtTest>

#include <memory>

// A plug-ins folder of its own: the two test plug-ins (one in a sub-folder), a
// file that is not a plug-in, and a link that leads out of the folder.
class TestModuleLoader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void loadsByEveryFormOfTheName();
    void refusesWhatIsNoPluginUnderTheFolder_data();
    void refusesWhatIsNoPluginUnderTheFolder();
    void deletedRootIsMadeAgain();
    void unloadReleasesTheFile();
    void listsPluginsByTypeWithoutLoading();
    void listsPluginFilesInTheSettingsForm();
    void copyFindsTheInstallationsLibraries();

private:
    QTemporaryDir m_dir;
    // A pointer, because the root may be created only after TARVIK_PLUGINS has been redirected.
    std::unique_ptr<TempAppRoot> m_root;
    QString m_plugins;
    QByteArray m_oldPlugins;
};

void TestModuleLoader::initTestCase()
{
    // Has to be read before the variable is redirected below, while it still names the build's
    // plug-ins.
    const QString built = qEnvironmentVariable("TARVIK_PLUGINS") + "/test/";
    m_plugins = m_dir.path() + "/plugins/";
    QVERIFY(QDir().mkpath(m_plugins + "group"));
    QVERIFY(QDir().mkpath(m_plugins + "test"));
    QVERIFY(QDir().mkpath(m_dir.path() + "/outside"));
    QVERIFY(QFile::copy(built + "testprinter.plugin.so", m_plugins + "testprinter.plugin.so"));
    QVERIFY(QFile::copy(built + "testmodem.plugin.so", m_plugins + "group/testmodem.plugin.so"));
    // Plug-ins in test/ can be loaded by name but are left out of the listings by type.
    QVERIFY(QFile::copy(built + "testmodem.plugin.so", m_plugins + "test/testmodem.plugin.so"));
    QVERIFY(QFile::copy(built + "testlinked.plugin.so", m_plugins + "test/testlinked.plugin.so"));
    // A genuine plug-in, so a refusal must come from where it lies and not from its contents.
    QVERIFY(QFile::copy(built + "testprinter.plugin.so", m_dir.path() + "/outside/evil.plugin.so"));
    QVERIFY(QFile::link(m_dir.path() + "/outside/evil.plugin.so", m_plugins + "escape.plugin.so"));
    QFile bogus(m_plugins + "bogus.plugin.so");
    QVERIFY(bogus.open(QIODevice::WriteOnly));
    bogus.write("not a plug-in");
    bogus.close();

    m_oldPlugins = qgetenv("TARVIK_PLUGINS");
    qputenv("TARVIK_PLUGINS", m_plugins.toUtf8());
    m_root.reset(new TempAppRoot);
    // Makes sure the loader will look in the temporary tree and not in the build's folder.
    QCOMPARE(ApplicationPaths::getInstance()->pluginPath(), m_plugins);
}

void TestModuleLoader::cleanupTestCase()
{
    cleanup();
    m_root.reset();
    qputenv("TARVIK_PLUGINS", m_oldPlugins);
}

// QtTest calls this after each test function and each data row. Tests that expect an empty list of
// loaded plug-ins, or count its entries, depend on it.
void TestModuleLoader::cleanup()
{
    ModuleLoader* loader = ModuleLoader::instance();
    for (const QString& name : loader->loadedPlugins())
        loader->unloadPlugin(name);
}

void TestModuleLoader::loadsByEveryFormOfTheName()
{
    ModuleLoader* loader = ModuleLoader::instance();
    // Settings spell the file with .dll while the disk holds testprinter.plugin.so. The returned
    // name, the same for each spelling, is the key rootObject() takes.
    const QString name = loader->loadPluginFile("plugins/testprinter.plugin.dll");
    QObject* root = loader->rootObject(name);
    QVERIFY(root);
    PluginsInterface* plugin = qobject_cast<PluginsInterface*>(root);
    QVERIFY(plugin);
    QCOMPARE(plugin->pluginType(), int(PluginsInterface::Printer));
    // The loader's own listing form and an absolute path reach the same root.
    QCOMPARE(loader->loadPluginFile("testprinter.plugin.dll"), name);
    QCOMPARE(loader->loadPluginFile("plugins\\testprinter.plugin.dll"), name);
    QCOMPARE(loader->loadPluginFile(m_plugins + "testprinter.plugin.dll"), name);
    QCOMPARE(loader->loadPluginFile(m_plugins + "testprinter.plugin.so"), name);
    QCOMPARE(loader->rootObject(name), root);
    // A name built from the settings' "%1" form.
    const QString group = loader->loadPluginFile(
        ApplicationPaths::getInstance()->pluginPath("group") + Settings::getPluginFileName("%1").arg("testmodem"));
    QVERIFY(qobject_cast<PluginsInterface*>(loader->rootObject(group)));
    // Five spellings of testprinter make one entry; testmodem is the second.
    QCOMPARE(loader->loadedPlugins().size(), 2);
}

void TestModuleLoader::refusesWhatIsNoPluginUnderTheFolder_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("not a plug-in") << "plugins/bogus.plugin.dll";
    QTest::newRow("missing") << "plugins/missing.plugin.dll";
    QTest::newRow("empty") << "";
    QTest::newRow("climbs out") << "plugins/../outside/evil.plugin.dll";
    QTest::newRow("climbs out with backslashes") << "plugins\\..\\outside\\evil.plugin.dll";
    // From the plug-ins folder, group/../.. is its parent, so this reaches the real plug-in in
    // outside/.
    QTest::newRow("climbs out of a sub-folder") << "group/../../outside/evil.plugin.dll";
    QTest::newRow("absolute outside") << m_dir.path() + "/outside/evil.plugin.dll";
    // The path itself stays inside the folder; only following the link shows that the target does
    // not.
    QTest::newRow("link that leads out") << "plugins/escape.plugin.dll";
    QTest::newRow("a folder") << "plugins/group";
}

void TestModuleLoader::refusesWhatIsNoPluginUnderTheFolder()
{
    QFETCH(QString, file);
    ModuleLoader* loader = ModuleLoader::instance();
    QSignalSpy log(loader, &ModuleLoader::writeToLog);
    const QString name = loader->loadPluginFile(file);
    QVERIFY(!loader->rootObject(name));
    QVERIFY(loader->loadedPlugins().isEmpty());
    // A refusal is reported exactly once, and the message contains the name as the caller wrote
    // it.
    QCOMPARE(log.count(), 1);
    QVERIFY(log.at(0).at(0).toString().contains(file));
    loader->unloadPlugin(file);   // harmless
}

void TestModuleLoader::deletedRootIsMadeAgain()
{
    ModuleLoader* loader = ModuleLoader::instance();
    const QString file = "plugins/testprinter.plugin.dll";
    QObject* first = loader->rootObject(loader->loadPluginFile(file));
    QVERIFY(first);
    const int serial = first->property("serial").toInt();
    delete first;
    // The loader must notice that its root was deleted elsewhere and return null instead of a
    // dangling pointer.
    QVERIFY(!loader->rootObject(loader->loadedPlugins().value(0)));
    QObject* second = loader->rootObject(loader->loadPluginFile(file));
    QVERIFY(second);
    // The counter is a static inside the plug-in, so it goes on only while the library stays
    // loaded: after serial 4 comes 5, whereas a fresh library would start again at 1.
    QCOMPARE(second->property("serial").toInt(), serial + 1);
}

void TestModuleLoader::unloadReleasesTheFile()
{
    ModuleLoader* loader = ModuleLoader::instance();
    const QString file = "plugins/group/testmodem.plugin.dll";
    const QString name = loader->loadPluginFile(file);
    // QPointer becomes null when its object is destroyed, which lets the check below prove that
    // unloading deleted the root.
    QPointer<QObject> root = loader->rootObject(name);
    QVERIFY(root);
    // Unloading takes the settings' spelling as well as the returned name.
    loader->unloadPlugin(file);
    QVERIFY(!root);
    QVERIFY(!loader->rootObject(name));
    QVERIFY(loader->loadedPlugins().isEmpty());
    QVERIFY(loader->rootObject(loader->loadPluginFile(file)));
}

void TestModuleLoader::listsPluginsByTypeWithoutLoading()
{
    ModuleLoader* loader = ModuleLoader::instance();
    const QList<PluginInfo> printers = loader->getPluginsInfoByType(PluginsInterface::Printer);
    // escape.plugin.so links to another copy of this plug-in and must not be counted.
    QCOMPARE(printers.size(), 1);
    QCOMPARE(printers.at(0), PluginInfo("Test printer", "testprinter.plugin.dll", QString(), 12, true, false));
    const QList<PluginInfo> modems = loader->getPluginsInfoByType(PluginsInterface::Modem);
    QCOMPARE(modems.size(), 1);   // not the copy in test/
    QCOMPARE(modems.at(0), PluginInfo("Test modem", "group/testmodem.plugin.dll", "force", 13, false, true));
    QCOMPARE(modems.at(0).fullFileName(), QString("group/testmodem.plugin.dll"));
    QVERIFY(loader->getPluginsInfoByType(PluginsInterface::BillValidator).isEmpty());
    const QList<PluginInfo> all = loader->getPluginsInfo();
    // bogus.plugin.so is left out as well. The checks below rely on the order: group/testmodem
    // first, testprinter second.
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.at(0).fileName, QString("group/testmodem.plugin.dll"));
    QVERIFY(loader->loadedPlugins().isEmpty());
    // The listed text loads as it stands, and as the settings keep it.
    QVERIFY(loader->rootObject(loader->loadPluginFile(all.at(1).fullFileName())));
    QVERIFY(loader->rootObject(loader->loadPluginFile("plugins/" + all.at(0).fullFileName())));
}

void TestModuleLoader::listsPluginFilesInTheSettingsForm()
{
    // This listing goes by file name alone: it includes bogus and escape, which the loader refuses
    // to load, and does not descend into group or test. The .so files on disk come back with the
    // .dll ending.
    QCOMPARE(ModuleLoader::pluginFiles(m_plugins, Settings::getPluginFileName("*")),
             QStringList({"bogus.plugin.dll", "escape.plugin.dll", "testprinter.plugin.dll"}));
    QCOMPARE(ModuleLoader::pluginFiles(m_plugins + "group"), QStringList({"testmodem.plugin.dll"}));
    QCOMPARE(ModuleLoader::toDiskName("x.plugin.dll"), QString("x.plugin.so"));
    QCOMPARE(ModuleLoader::toSettingsName("x.plugin.so"), QString("x.plugin.dll"));
}

// A plug-ins folder copied away from the build: a plug-in that needs one of
// the installation's libraries the program does not link still loads, from
// the program's own library folder.
void TestModuleLoader::copyFindsTheInstallationsLibraries()
{
    ModuleLoader* loader = ModuleLoader::instance();
    // Keeps the loader's messages, so that a failed load shows its reason in the test output.
    QSignalSpy log(loader, &ModuleLoader::writeToLog);
    const QString name = loader->loadPluginFile("plugins/test/testlinked.plugin.dll");
    QVERIFY2(loader->rootObject(name), log.isEmpty() ? "" : qPrintable(log.last().at(0).toString()));
    // The returned name is a canonical path, so the folder is made canonical too; a temporary
    // folder may itself be reached through a link. The match shows that the copy was loaded and
    // not the build's file.
    QVERIFY(name.startsWith(QFileInfo(m_plugins).canonicalFilePath() + "/"));
}

QTEST_GUILESS_MAIN(TestModuleLoader)
#include "tst_moduleloader.moc"
