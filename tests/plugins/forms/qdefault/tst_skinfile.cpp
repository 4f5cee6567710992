// One of the skin's plug-in files as the kiosk loads it: the root object,
// its factory and the skin resource files. SKIN_NAME names the file; both
// files own the same resource paths, so each has a test process of its own.
#include <interface/abstractadminform.h>
#include <interface/abstractadmininfoform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractforms.h>
#include <interface/abstractkeyboard.h>
#include <interface/abstractlogsform.h>
#include <interface/abstractmainform.h>
#include <interface/abstractnewencashmentform.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractpaysearchform.h>
#include <interface/abstractprovidersearchform.h>
#include <interface/abstractsettingsform.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtselect.h>

#include <common/pluginsinterface.h>
#include <moduleloader/moduleloader.h>
#include <support/tempapproot.h>

#include <QDirIterator>
#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QProcess>
#include <QPushButton>
#include <QResource>
#include <QtTest>

namespace {

// SKIN_NAME is a string set by the build. These constants are initialised from top to bottom, so
// skinName has to stay above the ones computed from it.
const QString skinName = QStringLiteral(SKIN_NAME);
// Selects the expected values for the whole run. Any SKIN_NAME other than q1024x768 is checked
// against the big-icon expectations.
const bool small = skinName == QLatin1String("q1024x768");
const QString icons = small ? QStringLiteral(":/icons/small/") : QStringLiteral(":/icons/big/");
const QString pluginFile = QStringLiteral("forms/") + skinName + QStringLiteral(".plugin.dll");
const QColor skinColour(200, 0, 200);

// Reads the path through QImage, not QPixmap, so a picture left in QPixmapCache can't hide a
// change of resources. A path that can't be loaded gives an invalid colour; a 4x4 image is sampled
// at pixel (2, 2).
QColor centreOf(const QString& path)
{
    const QImage image(path);
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

}

// Qt Test runs the private slots in declaration order, and here the order matters. The tests share
// one loaded plug-in: the refusal test expects no skin set yet, the next one sets a skin, the
// keyboard test takes that skin's resources away for a while, and the cleanup unloads everything.
class TestSkinFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rootObject();
    void ownResourceFiles_data();
    void ownResourceFiles();
    void factory();
    void encashmentSheet();
    void brokenSkinFilesAreRefused_data();
    void brokenSkinFilesAreRefused();
    void ownSkinFileTakesTheMainBlock();
    void keyboardsOutliveTheMainBlock();
    void cleanupTestCase();

private:
    // A skin file of this plug-in from its main block's list, every image
    // painted over in one colour.
    QString buildSkinFile(const QString& name);

    TempAppRoot m_root;
    // The name the loader returned for the file, which is the key for rootObject() and
    // unloadPlugin().
    QString m_name;
    // Borrowed from the loader, so it is never deleted here. It dangles once cleanupTestCase() has
    // unloaded the plug-in.
    AbstractForms* m_forms = nullptr;
};

void TestSkinFile::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_name = ModuleLoader::instance()->loadPluginFile(pluginFile);
    m_forms = qobject_cast<AbstractForms*>(ModuleLoader::instance()->rootObject(m_name));
    // A failed check returns from the slot, so init() is not reached with a null pointer. The
    // message shows what name the loader gave back.
    QVERIFY2(m_forms, qPrintable(m_name));
    m_forms->init();
}

void TestSkinFile::rootObject()
{
    auto* plugin = dynamic_cast<PluginsInterface*>(m_forms);
    QVERIFY(plugin);
    QCOMPARE(plugin->pluginType(), int(PluginsInterface::Forms));
    QCOMPARE(plugin->pluginInfo(), QStringLiteral("NotImplement"));
    QCOMPARE(m_forms->skinOption(), small ? 2 : 0);
    // The classes are compared by name through the meta-object, so the test needs no header of the
    // plug-in's own classes.
    QCOMPARE(QString::fromLatin1(m_forms->metaObject()->className()),
             small ? QStringLiteral("Forms1024x768") : QStringLiteral("FormsDefault"));
    QVERIFY(m_forms->inherits("DefaultForms"));
    // The same object while it lives.
    QCOMPARE(ModuleLoader::instance()->rootObject(ModuleLoader::instance()->loadPluginFile(pluginFile)),
             static_cast<QObject*>(m_forms));
    // The kiosk's own build picks its layout by the answer, from the metadata too.
    bool listed = false;
    // The name is matched only up to ".plugin", which leaves the folder and the library extension
    // open. Once one entry matches, listed stays true.
    for (const PluginInfo& info : ModuleLoader::instance()->getPluginsInfoByType(PluginsInterface::Forms))
        listed = listed || info.fullFileName().contains(skinName + QStringLiteral(".plugin"));
    QVERIFY(listed);
}

void TestSkinFile::ownResourceFiles_data()
{
    QTest::addColumn<QString>("name");
    // own17 is the answer expected from the big-icon file and own15 the one from q1024x768. Each
    // test process checks one of the two columns.
    QTest::addColumn<bool>("own17");
    QTest::addColumn<bool>("own15");
    // The test creates none of the files in these rows, so the answer has to come from the name
    // alone.
    QTest::newRow("own prefix, any folder") << "/opt/x/qdefault_default_blue.rcc" << true << false;
    QTest::newRow("other build's prefix") << "forms/resources/q1024x768_default_blue.rcc" << false << true;
    QTest::newRow("capitals") << "QDEFAULT_default_blue.rcc" << false << false;
    QTest::newRow("character before the prefix") << "xqdefault_default_blue.rcc" << false << false;
    QTest::newRow("suffix in capitals") << "qdefault_default_blue.RCC" << false << false;
    QTest::newRow("last suffix not rcc") << "q1024x768_default_blue.rcc.bak" << false << false;
    QTest::newRow("several dots") << "q1024x768_default.blue.v2.rcc" << false << true;
    QTest::newRow("only the folder has the prefix") << "qdefault_skins/default_blue.rcc" << false << false;
    QTest::newRow("bare prefix") << "qdefault_" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestSkinFile::ownResourceFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, own17);
    QFETCH(bool, own15);
    QCOMPARE(m_forms->isOwnResourceFile(name), small ? own15 : own17);
}

void TestSkinFile::factory()
{
    // Every kept screen is registered; a second call gives another one, also registered.
    QVERIFY(m_forms->wgtSelect && m_forms->wgtOffer && m_forms->newEncashmentForm);
    // This copy is taken before the extra screen is made, so the flag loop below sees only the
    // kept screens.
    const QList<QWidget*> kept = m_forms->widgets();
    QCOMPARE(kept.size(), 25);
    AbstractWgtPostCheck* extra = m_forms->createWgtPostCheck();
    QVERIFY(extra != m_forms->wgtPostCheck);
    QVERIFY(m_forms->widgets().contains(extra));
    delete extra;
    // Deleting a screen must remove its entry, not leave a null one behind for code that walks the
    // list.
    QVERIFY(!m_forms->widgets().contains(nullptr));

    // Frameless: the window flag alone. The customer pages shown inside the start page keep theirs.
    const QList<QWidget*> frameless = {m_forms->mainForm, m_forms->noWorkForm, m_forms->adminForm,
                                       m_forms->adminInfoForm, m_forms->paySearchForm, m_forms->adminPassForm,
                                       m_forms->newEncashmentForm, m_forms->providerSearchForm,
                                       m_forms->settingsForm, m_forms->logsForm, m_forms->wgtOffer};
    for (QWidget* w : kept) {
        // Checks both directions: a listed screen must have the flag and an unlisted one must not.
        QCOMPARE(bool(w->windowFlags() & Qt::FramelessWindowHint), frameless.contains(w));
        if (frameless.contains(w))
            QCOMPARE(w->windowFlags() & ~Qt::WindowType_Mask, Qt::WindowFlags(Qt::FramelessWindowHint));
    }

    // Keyboards set by the factory: the layouts file with English.
    for (QWidget* w : QList<QWidget*>{m_forms->wgtPaymentText, m_forms->paySearchForm, m_forms->settingsForm}) {
        auto* keyboard = w->findChild<AbstractKeyboard*>();
        QVERIFY(keyboard);
        QCOMPARE(keyboard->currentLang(), QStringLiteral("EN"));
    }
    // The number screen's pad has the wide zero key.
    auto* pad = static_cast<QWidget*>(m_forms->wgtPaymentNumber)->findChild<AbstractKeyboard*>();
    QVERIFY(pad);
    QCOMPARE(pad->keyboardType(), 3);

    // A keyboard is the caller's.
    AbstractKeyboard* keyboard = m_forms->createKeyboard(0);
    QVERIFY(keyboard);
    QVERIFY(!m_forms->widgets().contains(keyboard));
    QCOMPARE(keyboard->keyboardType(), 0);
    delete keyboard;
}

void TestSkinFile::encashmentSheet()
{
    // This has to run while the main block is registered: a form created after the block is gone
    // has an empty sheet, as keyboardsOutliveTheMainBlock() shows. The icon folder in the text
    // shows that the sheet was made for this build's size.
    const QString sheet = static_cast<QWidget*>(m_forms->newEncashmentForm)->styleSheet();
    QVERIFY(sheet.contains(QStringLiteral("#NewEncashmentForm")));
    QVERIFY(sheet.contains(icons));
    QVERIFY(sheet.contains(QStringLiteral("#c3090a")));
}

// Rewrites a copy of the main block's list to point at the painted images, then has rcc compile it
// into a binary file under the temporary root. Returns the path of that file, or an empty string
// if the list can't be opened or rcc fails.
QString TestSkinFile::buildSkinFile(const QString& name)
{
    QFile qrc(QStringLiteral(MAIN_QRC));
    if (!qrc.open(QIODevice::ReadOnly))
        return QString();
    QDomDocument doc;
    doc.setContent(&qrc);
    const QString folder = m_root.filePath(QStringLiteral("skin-") + name);
    QDir().mkpath(folder);
    QDomNodeList files = doc.elementsByTagName(QStringLiteral("file"));
    // The index names each copy, so images with equal file names in different folders don't
    // overwrite each other. Entry 7 becomes 7.png; skipped entries leave gaps in the numbers.
    for (int i = 0; i < files.size(); ++i) {
        QDomElement e = files.at(i).toElement();
        const QString source = e.text();
        if (!source.endsWith(QLatin1String(".png")))
            continue;
        QImage image(source);
        image.fill(skinColour);
        const QString copy = folder + QStringLiteral("/%1.png").arg(i);
        image.save(copy);
        // Only the text node changes. The attributes of the element stay, so an alias still gives
        // the resource path the plug-in asks for.
        e.firstChild().setNodeValue(copy);
    }
    // rcc resolves relative entries against the folder of the list. This copy lies in a new
    // folder, so entries left unchanged, such as keyboard.ini, have to be absolute paths in the
    // main list.
    const QString qrcCopy = folder + QStringLiteral("/skin.qrc");
    QFile out(qrcCopy);
    out.open(QIODevice::WriteOnly);
    out.write(doc.toByteArray());
    // Closing writes out the buffered text before rcc, a separate process, reads the file.
    out.close();
    const QString target = m_root.filePath(name);
    QProcess rcc;
    rcc.start(QStringLiteral(RCC_PATH), {QStringLiteral("-binary"), qrcCopy, QStringLiteral("-o"), target});
    // The wait is also false when rcc can't be started or runs longer than 30 seconds.
    if (!rcc.waitForFinished(30000) || rcc.exitCode() != 0)
        return QString();
    return target;
}

void TestSkinFile::brokenSkinFilesAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a resource file") << "garbage";
    QTest::newRow("truncated") << "truncated";
    // No file is written for this kind, so setSkin() gets a path that doesn't exist.
    QTest::newRow("missing") << "missing";
}

void TestSkinFile::brokenSkinFilesAreRefused()
{
    QFETCH(QString, kind);
    const QColor builtIn = centreOf(icons + QStringLiteral("background.png"));
    QVERIFY(builtIn.isValid());
    // If the built-in picture already had the skin's colour, the comparison after the refusal
    // would prove nothing.
    QVERIFY(builtIn != skinColour);
    // The name has the form isOwnResourceFile() accepts, for example
    // q1024x768_default_garbage.rcc, so the content or absence of the file is what is being
    // tested.
    const QString path = m_root.filePath(skinName + QStringLiteral("_default_") + kind + QStringLiteral(".rcc"));
    if (kind == QLatin1String("garbage")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    } else if (kind == QLatin1String("truncated")) {
        const QString whole = buildSkinFile(skinName + QStringLiteral("_default_whole.rcc"));
        QVERIFY(!whole.isEmpty());
        QFile in(whole);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        // Cut inside the tree at the end: Qt registers the copy, its header still reads.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes.left(bytes.size() - 100));
        f.close();
        // Shows that registration by Qt succeeds even for the cut file, so that result alone can't
        // tell setSkin() the file is broken. It is unregistered at once to leave the resources as
        // they were.
        QVERIFY(QResource::registerResource(path));
        QVERIFY(QResource::unregisterResource(path));
    }
    QVERIFY(!m_forms->setSkin(path));
    // A refused file must leave no trace: no current skin, the built-in picture still served and
    // the layouts still found.
    QVERIFY(m_forms->currentSkin().isEmpty());
    QCOMPARE(centreOf(icons + QStringLiteral("background.png")), builtIn);
    QVERIFY(QFile::exists(QStringLiteral(":/keyboard.ini")));
}

void TestSkinFile::ownSkinFileTakesTheMainBlock()
{
    const QString path = buildSkinFile(skinName + QStringLiteral("_default_violet.rcc"));
    QVERIFY(!path.isEmpty());
    QVERIFY(m_forms->isOwnResourceFile(path));
    // A marker for the pixmap cache. Pixmaps cached under unchanged resource paths would go on
    // showing the old pictures, so setSkin() has to empty the cache.
    QPixmapCache::insert(QStringLiteral("stale"), QPixmap(4, 4));
    QVERIFY(m_forms->setSkin(path));
    QCOMPARE(m_forms->currentSkin(), path);
    QPixmap stale;
    QVERIFY(!QPixmapCache::find(QStringLiteral("stale"), &stale));
    // The skin's images, and the rest of the block from the skin's file.
    QCOMPARE(centreOf(icons + QStringLiteral("next.png")), skinColour);
    QCOMPARE(centreOf(QStringLiteral(":/logos/no_picture.png")), skinColour);
    // buildSkinFile() leaves entries other than PNG as they are, so the layouts come along in the
    // skin's file.
    QVERIFY(QFile::exists(QStringLiteral(":/keyboard.ini")));
}

void TestSkinFile::keyboardsOutliveTheMainBlock()
{
    m_forms->unregisterResources();
    // The skin file still holds the layouts; without it a text keyboard finds none.
    QVERIFY(QResource::unregisterResource(m_forms->currentSkin()));
    QVERIFY(!QFile::exists(QStringLiteral(":/keyboard.ini")));
    AbstractNewEncashmentForm* encashment = m_forms->createNewEncashmentForm();
    QVERIFY(encashment);
    // Without resources the form is still created and registered, only without a style sheet.
    QVERIFY(static_cast<QWidget*>(encashment)->styleSheet().isEmpty());
    QVERIFY(m_forms->widgets().contains(encashment));
    delete encashment;
    for (int type : {0, 1, 3}) {
        AbstractKeyboard* keyboard = m_forms->createKeyboard(type);
        QVERIFY(keyboard);
        // More than ten buttons means a usable keyboard was built without the layouts file, not
        // just an empty widget.
        QVERIFY2(keyboard->findChildren<QPushButton*>().size() > 10, qPrintable(QString::number(type)));
        delete keyboard;
    }
    // Registers the file again so that the resources match what currentSkin() reports before the
    // plug-in is unloaded.
    QVERIFY(QResource::registerResource(m_forms->currentSkin()));
}

void TestSkinFile::cleanupTestCase()
{
    // The base frees its screens; the loader deletes the root as it unloads.
    QPointer<QWidget> select = m_forms->wgtSelect;
    ModuleLoader::instance()->unloadPlugin(m_name);
    QVERIFY(select.isNull());
    QVERIFY(!ModuleLoader::instance()->rootObject(m_name));
}

// The screens are widgets and need the QApplication that this macro creates. The moc include below
// is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestSkinFile)
#include "tst_skinfile.moc"
