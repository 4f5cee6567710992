// The skin rule: which forms plug-in and which style resource the kiosk core
// takes for a skin setting, on real plug-in and resource files.

#include "corefixture.h"
#include "plugintree.h"
#include "tarvikconstants.h"

#include <interface/abstractforms.h>
#include <moduleloader/moduleloader.h>

using namespace TarvikConst;

// Starts the core on a private tree of plug-in and resource files and checks which forms plug-in
// and which style it picks for a skin setting and screen size. The tree is made once for the
// class; each row adds its own copies under forms/, and cleanup() takes them away again. All
// plug-ins are copies of one test skin, so the choice is told by the file name, while the style is
// told by a property read from the resource's content.
class TarvikSkinTest : public CoreFixture
{
    Q_OBJECT

    PluginTree* tree = nullptr;

private slots:
    void initTestCase()
    {
        tree = new PluginTree;
        QVERIFY(tree->isValid());
        // Lies outside forms/, so it outlasts the cleanup between rows.
        QVERIFY(tree->copy(QStringLiteral("sqlstore.plugin.so"), QStringLiteral("sqlstore.plugin.so")));
    }
    void cleanupTestCase() { delete tree; }
    void cleanup()
    {
        // Taken before the core goes. If the core's destruction deletes the forms, the QPointer
        // turns null and the delete below does nothing; otherwise they are deleted there.
        QPointer<AbstractForms> forms = core ? core->forms : nullptr;
        core.reset();
        delete forms.data();
        // Left-over plug-ins or styles would change what the next row finds. The forms object is
        // deleted first, as its code comes from this folder.
        QDir(tree->path() + QStringLiteral("forms")).removeRecursively();
        // The slot here takes the place of the base class's, so that one has to be called by hand.
        CoreFixture::cleanup();
    }

    void choosesSkinAndStyle_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QStringList>("plugins");     // copies of the test skin in forms/
        QTest::addColumn<QStringList>("resources");   // forms/resources/<name>.rcc: "<name>=<blue|dark>"
        QTest::addColumn<QString>("loaded");          // empty: start-up stops
        QTest::addColumn<QString>("style");           // the style resource applied, empty: none

        const QStringList all = {"qdefault", "q1024x768", "showcase"};
        // The whole setting is a plug-in's name, so no style is looked for, even though a resource
        // that could fit is there.
        QTest::newRow("names a plug-in") << "qdefault" << "1280x1024" << all << QStringList({"qdefault_default_qdefault=blue"}) << "qdefault" << "";
        // "default" stands for the plug-in named after the screen size, q1024x768, which also
        // heads the resource name. The dark file under qdefault is a decoy.
        QTest::newRow("default style, size plug-in") << "default_blue" << "1024x768" << all
                                                     << QStringList({"q1024x768_default_blue=blue", "qdefault_default_blue=dark"})
                                                     << "q1024x768" << "q1024x768_default_blue";
        // Without a q800x600 plug-in the choice falls back to qdefault, and the resource name
        // follows it; the file headed by the size is passed over.
        QTest::newRow("default style, no size plug-in") << "default_blue" << "800x600" << all
                                                        << QStringList({"q800x600_default_blue=dark", "qdefault_default_blue=blue"})
                                                        << "qdefault" << "qdefault_default_blue";
        // A word without an underscore that names no plug-in is read as a style of the default
        // part: "blue" acts like "default_blue".
        QTest::newRow("style alone, resource present") << "blue" << "1280x1024" << all
                                                       << QStringList({"qdefault_default_blue=blue"}) << "qdefault" << "qdefault_default_blue";
        // The resource belongs to the showcase part and must not serve the default one.
        QTest::newRow("style alone, no resource") << "blue" << "1280x1024" << all << QStringList({"qdefault_showcase_blue=blue"})
                                                  << "qdefault" << "";
        QTest::newRow("style alone, another size's resource") << "blue" << "1024x768" << all
                                                              << QStringList({"q1280x1024_default_blue=dark"}) << "q1024x768" << "";
        // For a part other than default, the plug-in is named by the part, but the resource is
        // headed by the size, even without a plug-in called q1280x1024.
        QTest::newRow("other part, size heads the resource") << "showcase_dark" << "1280x1024" << all
                                                             << QStringList({"q1280x1024_showcase_dark=dark", "showcase_showcase_dark=blue"})
                                                             << "showcase" << "q1280x1024_showcase_dark";
        QTest::newRow("third piece ignored") << "showcase_dark_x" << "1280x1024" << all
                                             << QStringList({"q1280x1024_showcase_dark=dark"}) << "showcase" << "q1280x1024_showcase_dark";
        // A named part has no fallback: qdefault is there, yet start-up stops.
        QTest::newRow("other part without plug-in") << "other_x" << "1280x1024" << all << QStringList() << "" << "";
        // Without an underscore the fallback is qdefault, and here that is missing too.
        QTest::newRow("missing fallback") << "nosuchskin" << "1280x1024" << QStringList({"showcase"}) << QStringList() << "" << "";
        // The path would lead to an existing plug-in, but it is not followed; the setting counts
        // as an unknown word and gives qdefault.
        QTest::newRow("a path as the skin") << "../../forms/showcase" << "1280x1024" << all << QStringList() << "qdefault" << "";
        // Only the style piece is refused; the plug-in named by the first piece is still taken.
        QTest::newRow("a path as the style") << "showcase_../../dark" << "1280x1024" << all
                                             << QStringList({"q1280x1024_showcase_dark=dark"}) << "showcase" << "";
    }
    void choosesSkinAndStyle()
    {
        QFETCH(QString, skin);
        QFETCH(QString, size);
        QFETCH(QStringList, plugins);
        QFETCH(QStringList, resources);
        QFETCH(QString, loaded);
        QFETCH(QString, style);
        for (const QString& name : plugins)
            QVERIFY(tree->copy(QStringLiteral("forms/testforms.plugin.so"), QStringLiteral("forms/") + name + QStringLiteral(".plugin.so")));
        // This folder must hold skin_blue.rcc and skin_dark.rcc; without the variable the copies
        // below fail.
        const QString built = qEnvironmentVariable("TARVIK_SKIN_RESOURCES");
        for (const QString& entry : resources) {
            // "q1024x768_default_blue=blue" copies skin_blue.rcc to
            // forms/resources/q1024x768_default_blue.rcc.
            const QStringList parts = entry.split(QLatin1Char('='));
            QVERIFY(tree->copyFile(built + QStringLiteral("/skin_") + parts.at(1) + QStringLiteral(".rcc"),
                                   QStringLiteral("forms/resources/") + parts.at(0) + QStringLiteral(".rcc")));
        }
        using Setting::general;
        KioskFixture::setSetting(Settings::keyPath<general>(general::skin), skin);
        // "1024x768" is split at the x into 1024 and 768. The settings must be stored before the
        // core is initialised.
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenWidth), size.section(QLatin1Char('x'), 0, 0).toInt());
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenHeight), size.section(QLatin1Char('x'), 1, 1).toInt());

        core.reset(new Tarvik);
        const bool ok = core->init();
        // An empty expected plug-in means that init() has to fail.
        QCOMPARE(ok, !loaded.isEmpty());
        if (!ok) {
            QVERIFY(!core->forms);
            QCOMPARE(fx->eventCount(EventFormPluginNotLoaded), 1);
            const QString log = readLog(fx->root());
            // One line names the setting and its value, whichever way the load failed.
            const QString setting = QStringLiteral("\tSetting general/skin \"") + skin + QStringLiteral("\" ");
            // The setting's form decides how it fails: with an underscore no plug-in is found by
            // name, without one the qdefault fallback is tried and does not load.
            if (skin.contains(QLatin1Char('_'))) {
                QVERIFY(log.contains(QStringLiteral("\tPlugin load error: plugin ") + skin + QStringLiteral(" not found")));
                QVERIFY2(log.contains(setting + QStringLiteral("names no skin: no forms plug-in \"")
                                      + skin.section(QLatin1Char('_'), 0, 0) + QStringLiteral("\" in ") + tree->path()
                                      + QStringLiteral("forms/")),
                         qPrintable(log));
            } else {
                QVERIFY(log.contains(QLatin1String("\tInstance error!")));
                QVERIFY2(log.contains(setting + QStringLiteral("gives the forms plug-in ") + tree->path()
                                      + QStringLiteral("forms/qdefault.plugin.dll, which does not load")),
                         qPrintable(log));
            }
            return;
        }
        QCOMPARE(core->formsFile, tree->path() + QStringLiteral("forms/") + loaded + QStringLiteral(".plugin.dll"));
        // The core keeps the name with .plugin.dll, while the file on disk ends in .plugin.so, so
        // this asks the loader which file was really loaded. The canonical path removes symbolic
        // links.
        QVERIFY(ModuleLoader::instance()->loadedPlugins().contains(
            QFileInfo(tree->path() + QStringLiteral("forms/") + loaded + QStringLiteral(".plugin.so")).canonicalFilePath()));
        AbstractForms* forms = core->forms;
        if (style.isEmpty()) {
            // With no style to apply, both the core and the skin must report none, instead of a
            // file that was looked for in vain.
            QVERIFY(core->skinResourceFile.isEmpty());
            QVERIFY(forms->currentSkin().isEmpty());
            return;
        }
        const QString file = tree->path() + QStringLiteral("forms/resources/") + style + QStringLiteral(".rcc");
        QCOMPARE(core->skinResourceFile, file);
        QVERIFY(QFileInfo(forms->currentSkin()).isAbsolute());
        QCOMPARE(forms->currentSkin(), file);
        // The file is registered: its content is there.
        const QString expected = resources.filter(style + QLatin1Char('=')).first().section(QLatin1Char('='), 1);
        // The name comes from inside the resource, so a decoy is noticed even when the path looks
        // right.
        QCOMPARE(forms->property("skinName").toString(), expected);
    }

    // A truncated style file still registers with Qt; the skin refuses it.
    void damagedStyleFileIsRefused()
    {
        QVERIFY(tree->copy(QStringLiteral("forms/testforms.plugin.so"), QStringLiteral("forms/showcase.plugin.so")));
        QFile whole(qEnvironmentVariable("TARVIK_SKIN_RESOURCES") + QStringLiteral("/skin_blue.rcc"));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        const QString file = tree->path() + QStringLiteral("forms/resources/q1280x1024_showcase_blue.rcc");
        QDir().mkpath(QFileInfo(file).path());
        QFile cut(file);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // Drops the last 8 bytes but leaves the start of the file whole, so the damage is not
        // visible at once.
        cut.write(bytes.left(bytes.size() - 8));
        cut.close();
        using Setting::general;
        // The screen size is not set here, so the file name above relies on it being 1280x1024
        // without a setting.
        KioskFixture::setSetting(Settings::keyPath<general>(general::skin), QStringLiteral("showcase_blue"));
        core.reset(new Tarvik);
        // A refused style costs only the style: the core still starts with the showcase plug-in.
        QVERIFY(core->init());
        QVERIFY(core->forms->currentSkin().isEmpty());
        // The refused file must not stay recorded as the one in use.
        QVERIFY(core->skinResourceFile.isEmpty());
        QVERIFY(readLog(fx->root()).contains(QStringLiteral("Skin resource file refused: ") + file));
    }
};

QTEST_MAIN(TarvikSkinTest)
#include "tst_tarvikskin.moc"
