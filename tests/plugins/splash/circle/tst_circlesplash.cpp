/*
 * Drives a real CircleSplash widget with synthetic clicks and keys, a local HTTP server standing
 * in for the weather and rate services. init() gives each test a new TempAppRoot and points the
 * settings at that server; a typical test then writes a settings file if it needs one, fills a
 * FakeCatalogue, makes the splash, hands it the catalogue through setContext() and calls start()
 * to fill the ring. Results are read back from scene item properties, signals or grabbed pixels.
 * The plug-ins variable and ApplicationPaths belong to the whole process, so the settings file has
 * to be in place before the splash is made, and cleanup() puts the variable back.
 */
#include "circlesplash.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <moduleloader/moduleloader.h>
#include <support/localhttpserver.h>
#include <support/nulldbpay.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>
#include <support/largepng.h>
#include <support/tempapproot.h>
#include <support/testdatabases.h>

#include <dbinterfaces/abstractdbutil.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>

// The scene's captions in another language, as a catalogue of the kiosk's
// would give them.
class SceneTranslator : public QTranslator
{
public:
    // Answers by exact source text, so a caption reworded in the scene no longer matches here and
    // stays in its first language, which the language switch test then reports.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // Texts of other contexts are left alone; a null string tells Qt that this translator has
        // no entry, and it goes on to the next one and at last to the source text.
        if (qstrcmp(context, "TarvikSplash") != 0)
            return QString();
        if (qstrcmp(source, "Search") == 0)
            return QStringLiteral("Pesquisa");
        if (qstrcmp(source, "Terminal information") == 0)
            return QStringLiteral("Informação do terminal");
        // Null and not merely empty: an empty but non-null string would count as a translation and
        // blank the caption.
        return QString();
    }
    // No catalogue file is loaded, so the base class would call this translator empty, and
    // installTranslator() announces no language change for an empty one.
    bool isEmpty() const override { return false; }
};

// A catalogue whose three lists a test sets.
class FakeCatalogue : public QObject, public NullDbPay
{
    Q_OBJECT
    Q_INTERFACES(AbstractDbPay)
public:
    // Public and plain, so that a test can change them between two calls of start() and see what
    // the next show makes of it. The getters hand out the lists as they stand and ignore their
    // arguments, so no filtering or sorting is done here: the order a test writes is the order the
    // ring is given.
    QList<Provider> providers;
    PaymentAttributeList favourites;
    QList<Group> groups;
    QList<Provider> getProviderList(const QString&, const QString&) override { return providers; }
    PaymentAttributeList getFavoriteProvider(bool) override { return favourites; }
    QList<Group> getGroupList() override { return groups; }
};

namespace {
Provider provider(const QString& id, const QString& name)
{
    Provider p;
    p.id = id;
    p.name = name;
    return p;
}
Group group(qint64 id, const QString& name)
{
    Group g;
    g.id = id;
    g.name = name;
    return g;
}
}

// The attract screen: loading, the ring's fill-in, the settings file, presses,
// the weather and rate panels and the key that ends the host.
class tst_CircleSplash : public QObject
{
    Q_OBJECT
private:
    // Replaced by init() for each test, so logos, databases and settings files written by one test
    // are gone for the next.
    QScopedPointer<TempAppRoot> m_root;
    // One server for the whole run: initTestCase() starts it once, and init() writes its address
    // into the settings of each test.
    LocalHttpServer m_http;
    // Read when the test object is made, before useSettingsFile() can override the variable, so
    // that cleanup() has the starting value to restore.
    QByteArray m_plugins = qgetenv("TARVIK_PLUGINS");

    // A plug-ins folder of the test's own, holding the settings file.
    void useSettingsFile(const QByteArray& ini)
    {
        // Keeps its trailing slash, as the paths below are made by plain concatenation.
        const QString plugins = m_root->filePath("plugins/");
        QDir().mkpath(plugins + "splashscreen");
        QFile f(plugins + "splashscreen/circle_setting.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
        // Closed before anything reads the file by its name, so that the buffered text is on the
        // disk by then.
        f.close();
        // The variable is set first and the paths are created after it, so that they are made with
        // the new folder in the environment. Callers do all this before they construct their
        // CircleSplash.
        qputenv("TARVIK_PLUGINS", plugins.toUtf8());
        ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    }
    QString label(CircleSplash& s, const QString& id) { return s.item(id)->property("label").toString(); }
    bool shown(CircleSplash& s, const QString& id) { return s.item(id)->isVisible(); }
    // The ring's labels in place order, empty for a hidden circle.
    QStringList ring(CircleSplash& s)
    {
        QStringList labels;
        // The ids run from circle1 to circle8 while the list counts from 0, so circle3 is at index
        // 2. A hidden circle gives an empty string instead of being left out, which keeps the
        // positions and makes the list eight long.
        for (int k = 1; k <= 8; ++k) {
            const QString id = QStringLiteral("circle%1").arg(k);
            labels << (shown(s, id) ? label(s, id) : QString());
        }
        return labels;
    }
    // A live language switch: the catalogue changes and the scene's
    // translated texts are evaluated again.
    void switchLanguage(CircleSplash& s, QTranslator* on)
    {
        static SceneTranslator scene;
        if (on)
            QCoreApplication::installTranslator(on);
        else
            QCoreApplication::removeTranslator(&scene);
        // Delivers what the change of translator has posted before the scene's texts are evaluated
        // again.
        QCoreApplication::processEvents();
        // Installing a translator does not by itself re-evaluate the qsTr() bindings of a running
        // QML engine; retranslate() does.
        qobject_cast<QQuickWidget*>(s.widget())->engine()->retranslate();
    }
    // The captions drawn past their button's room (its padding from the
    // edges), and the texts that lie over another's button.
    QStringList captionMisfits(CircleSplash& s)
    {
        QStringList misfits;
        // Only the buttons with a caption of their own; the ring's discs and the advert are not
        // measured here. A button whose caption is absent or empty is passed over, as nothing is
        // drawn that could overflow.
        const QStringList ids{"walletButton", "payButton", "creditButton", "info", "lang", "search"};
        QHash<QString, QRectF> drawn;
        for (const QString& id : ids) {
            QQuickItem* button = s.item(id);
            auto* text = button->findChild<QQuickItem*>("caption");
            if (!text || text->property("text").toString().isEmpty())
                continue;
            // The size of the text as laid out, not of the item holding it: an item can fit its
            // button while its text runs past it.
            const qreal w = text->property("contentWidth").toReal();
            const qreal h = text->property("contentHeight").toReal();
            // Places the drawn text in the middle of its item, so this holds for captions aligned
            // to the centre both ways. A text 80 wide in an item at x 10 and 100 wide starts at 10
            // + (100 - 80) / 2 = 20.
            const QRectF at(text->x() + (text->width() - w) / 2, text->y() + (text->height() - h) / 2, w, h);
            const qreal pad = button->property("labelPadding").toReal();
            drawn.insert(id, button->mapRectToScene(at));
            // Both rectangles are in the button's own coordinates, so the scale of the scene does
            // not matter. With a width of 200 and a padding of 15 the text may run from 15 to 185;
            // touching the limit still counts as inside. The padding applies to the sides only,
            // the full height being free.
            if (!QRectF(pad, 0, button->width() - 2 * pad, button->height()).contains(at))
                misfits << QStringLiteral("%1: \"%2\" at %3,%4 %5x%6 in %7x%8")
                               .arg(id, text->property("text").toString())
                               .arg(at.x()).arg(at.y()).arg(w).arg(h)
                               .arg(button->width()).arg(button->height());
        }
        // The advert's bubble (its picture's right part) and the buttons lie apart.
        QQuickItem* pos = s.item("posButton");
        // The numbers are in posButton's own coordinates, so they have to follow its picture if
        // that changes. Mapping to the scene puts the bubble and the buttons into one system, in
        // which they can be compared.
        const QRectF bubble = pos->mapRectToScene(QRectF(92, 40, 300, 64));
        for (const QString& id : {QStringLiteral("info"), QStringLiteral("search"), QStringLiteral("lang")}) {
            QQuickItem* b = s.item(id);
            if (b->mapRectToScene(QRectF(0, 0, b->width(), b->height())).intersects(bubble))
                misfits << QStringLiteral("posButton's bubble lies under ") + id;
        }
        return misfits;
    }
    // The pixels of the room beside the scene (scene: where it lies on the
    // screen) whose colour is not that of the scene's edge in their row or
    // column: the room continues the scene's background.
    static QStringList bandMisfits(const QImage& screen, const QRectF& scene)
    {
        // Takes a grab and the scene's rectangle in the grab's pixels. For a scene at 32,0 of
        // 960x768 on 1024x768, left is 33, right 990, top 1 and bottom 766: the samples are taken
        // one pixel inside the outermost whole pixels.
        QStringList misfits;
        // The scene's outermost whole pixels, clear of any blend at its edge.
        const int left = int(std::ceil(scene.left())) + 1, right = int(std::floor(scene.right())) - 2;
        const int top = int(std::ceil(scene.top())) + 1, bottom = int(std::floor(scene.bottom())) - 2;
        // Compares each channel on its own, with a little room for the rounding of a scaled
        // picture: #102030 and #132030 are near, #102030 and #142030 are not, as red differs by 4.
        auto near = [](QRgb a, QRgb b) {
            return qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3 && qAbs(qBlue(a) - qBlue(b)) <= 3;
        };
        // x,y is the pixel in the room beside the scene, sx,sy the one on the scene's edge that it
        // should continue. Stops adding after five, as a wrong strip would otherwise list
        // thousands of pixels.
        auto check = [&](int x, int y, int sx, int sy) {
            if (misfits.size() < 5 && !near(screen.pixel(x, y), screen.pixel(sx, sy)))
                misfits << QStringLiteral("%1,%2 is %3, the scene's edge at %4,%5 %6")
                               .arg(x).arg(y).arg(QColor(screen.pixel(x, y)).name())
                               .arg(sx).arg(sy).arg(QColor(screen.pixel(sx, sy)).name());
        };
        // Widens the inset back to the scene's own rows, here 0 to 767 for the 1024x768 example.
        // As the scene is scaled to fit, room is left on one pair of sides at most, so the corners
        // need no pass of their own.
        for (int y = qMax(0, top - 1); y < qMin(screen.height(), bottom + 2); ++y) {
            // left - 1 is the scene's first whole pixel and right + 2 the first one past it. In
            // the example this checks columns 0 to 31 and 992 to 1023, the whole room and nothing
            // of the scene.
            for (int x = 0; x < left - 1; ++x)
                check(x, y, left, qBound(top, y, bottom));
            for (int x = right + 2; x < screen.width(); ++x)
                check(x, y, right, qBound(top, y, bottom));
        }
        // The same for the room above and below, column by column. qBound() keeps the sample off
        // the outermost columns, where the edge may be blended.
        for (int x = qMax(0, left - 1); x < qMin(screen.width(), right + 2); ++x) {
            for (int y = 0; y < top - 1; ++y)
                check(x, y, qBound(left, x, right), top);
            for (int y = bottom + 2; y < screen.height(); ++y)
                check(x, y, qBound(left, x, right), bottom);
        }
        return misfits;
    }
    void click(CircleSplash& s, const QString& id)
    {
        QQuickItem* i = s.item(id);
        // mapToScene() takes the scene's scale and offset into account, and a QQuickWidget's scene
        // coordinates are its widget coordinates, so the click lands on the item whatever the size
        // of the screen.
        const QPointF centre = i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
        QTest::mouseClick(s.widget(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_http.listen());
        // The path alone decides: the weather path gets the forecast, any other request gets the
        // rates. The figures are picked to give round results in panels(), which has to be changed
        // along with them.
        m_http.setHandler([this](const LocalHttpServer::Request& r) {
            if (r.path() == "/ig/api")
                return LocalHttpServer::Reply::ok(
                    "<xml_api_reply><weather><forecast_information><unit_system data=\"US\"/></forecast_information>"
                    "<current_conditions><temp_c data=\"21\"/></current_conditions>"
                    "<forecast_conditions><low data=\"50\"/><high data=\"77\"/></forecast_conditions>"
                    "<forecast_conditions><low data=\"0\"/><high data=\"0\"/></forecast_conditions>"
                    "</weather></xml_api_reply>", "text/xml");
            return LocalHttpServer::Reply::ok(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
                "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\"><gesmes:subject>Reference rates</gesmes:subject>"
                "<Cube><Cube time=\"2026-12-24\"><Cube currency=\"USD\" rate=\"1.0500\"/><Cube currency=\"JPY\" rate=\"160\"/>"
                "<Cube currency=\"GBP\" rate=\"0\"/><Cube currency=\"ZAR\" rate=\"21.0000\"/></Cube></Cube></gesmes:Envelope>",
                "text/xml");
        });
    }
    void init()
    {
        m_root.reset(new TempAppRoot);
        // Both panels are pointed at the local server before a test makes its splash, so that the
        // tests ask no outside service and get the same figures every run.
        Settings* s = Settings::instance();
        const QString base = m_http.url("/").toString(QUrl::StripTrailingSlash);
        s->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::weatherServer), base);
        s->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::ratesServer), base);
        s->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::weatherCity), "Johannesburg");
    }
    void cleanup()
    {
        // Runs after each test, failed ones too, so a settings file of one test does not reach
        // into the next.
        qputenv("TARVIK_PLUGINS", m_plugins);
        m_root.reset();
    }

    void loadsByItsSettingsName()
    {
        ModuleLoader* loader = ModuleLoader::instance();
        // The kiosk's own setting names the file.
        const QString file = Settings::instance()->getValue<Setting::plugins>(Setting::plugins::splashScreen).toString();
        // Pins the default value of the setting, as the plug-in is then loaded by that very name.
        QCOMPARE(file, QStringLiteral("plugins/circle.plugin.dll"));
        // Goes through the loader instead of linking the class, so the casts below also prove that
        // the plug-in's root object declares both interfaces.
        QObject* root = loader->rootObject(loader->loadPluginFile(file));
        QVERIFY(root);
        auto* splash = qobject_cast<AbstractSplashScreen*>(root);
        QVERIFY(splash);
        QCOMPARE(qobject_cast<PluginsInterface*>(root)->pluginType(), 23);
        auto* view = qobject_cast<QQuickWidget*>(splash->widget());
        QVERIFY(view && view->rootObject());
        QCOMPARE(view->resizeMode(), QQuickWidget::SizeViewToRootObject);
        for (const char* id : {"circle1", "circle8", "walletButton", "payButton", "creditButton", "posButton",
                               "search", "info", "lang"})
            QVERIFY2(view->rootObject()->findChild<QQuickItem*>(id), id);
    }

    void ringFillIn()
    {
        FakeCatalogue db;
        db.providers = {provider("p1", "One"), provider("p2", "Two"), provider("7", "Seven"), provider("p4", "Four")};
        db.favourites = PaymentAttributeList(QList<PaymentAttribute>{PaymentAttribute("p4", "Four"), PaymentAttribute("p1", "One")});
        const QString logos = ApplicationPaths::getInstance()->logosPath();
        QDir().mkpath(logos);
        // Only p4 gets a logo, with content that decodes, so that the address checked further down
        // is known to come from this file.
        QFile p4(logos + "p4.png");
        QVERIFY(p4.open(QIODevice::WriteOnly) && p4.write(goodLogo()) > 0);
        p4.close();
        CircleSplash s;
        s.setContext(&db, nullptr, nullptr);
        s.init();
        s.start();
        // Favourites come first in their own order (p4, p1), then the catalogue's providers that
        // are not in the ring yet: p1 is skipped, p2 and 7 follow, p4 is skipped. Four places are
        // filled, the other four hidden.
        const QStringList expected{"Four", "One", "Two", "Seven"};
        for (int k = 1; k <= 8; ++k) {
            const QString id = QStringLiteral("circle%1").arg(k);
            QCOMPARE(shown(s, id), k <= 4);
            if (k <= 4)
                QCOMPARE(label(s, id), expected.at(k - 1));
        }
        QCOMPARE(s.item("circle1")->property("circleImg").toUrl().toLocalFile(),
                 ApplicationPaths::getInstance()->logosPath() + "p4.png");
        // The same places at the next show; a provider gone leaves its place empty.
        db.favourites = PaymentAttributeList(QList<PaymentAttribute>{PaymentAttribute("p2", "Two")});
        db.providers.removeAt(0);
        s.start();
        QCOMPARE(label(s, "circle1"), QStringLiteral("Four"));
        // One has left the catalogue. Its place is not closed up: Two and Seven stay in places 3
        // and 4, so that customers find them where they were.
        QVERIFY(!shown(s, "circle2"));
        QCOMPARE(label(s, "circle3"), QStringLiteral("Two"));
        QCOMPARE(label(s, "circle4"), QStringLiteral("Seven"));
        QVERIFY(shown(s, "circle5"));   // the new favourite takes a free place
        QCOMPARE(label(s, "circle5"), QStringLiteral("Two"));
    }

    // The ring over the real store on databases the schema updater made:
    // favourites by priority, then providers not yet shown, the rest hidden;
    // a place keeps its provider at the next show.
    void ringFillInFromTheStore()
    {
        const QString dbPath = ApplicationPaths::getInstance()->dbPath();
        QVERIFY(createCurrentDatabases(dbPath));
        const QString file = dbPath + "static.dat";
        // Favourites come by falling priority. p6 has the highest (20) but is inactive, so p3 (10)
        // leads and p5 (5) follows; p1 and p2 then fill up as active providers with a group and a
        // scheme.
        sqliteCli(file,
                  "INSERT INTO provider (provider_id, name, active, currency_id) VALUES "
                  "('p1','One',1,643),('p2','Two',1,643),('p3','Three',1,643),('p4','Four',1,643),"
                  "('p5','Five',1,643),('p6','Six',0,643);"
                  "INSERT INTO providerGroup (groupId, name) VALUES (1,'Mobile');"
                  "INSERT INTO prvGrp (providerId, groupId) VALUES ('p1',1),('p2',1),('p3',1),('p5',1),('p6',1);"
                  "INSERT INTO providerPaySchemas (provider_id, paySchema) VALUES "
                  "('p1','default'),('p2','default'),('p3','default'),('p5','default'),('p6','default');"
                  "INSERT INTO favProvider (providerId, priority) VALUES ('p3',10),('p5',5),('p6',20);");
        // Makes sure that the inserts took effect before the store opens the databases; an error
        // in the SQL would otherwise look like a fault in the ring.
        QCOMPARE(sqliteCli(file, "SELECT count(*) FROM provider"), QStringLiteral("6"));

        ModuleLoader* loader = ModuleLoader::instance();
        QObject* store = loader->rootObject(loader->loadPluginFile("plugins/sqlstore.plugin.dll"));
        QVERIFY(store);
        QCOMPARE(qobject_cast<AbstractDbUtil*>(store)->connectDb(dbPath), 1);
        CircleSplash s;
        s.setContext(store, nullptr, nullptr);
        s.init();
        s.start();
        // p4 has no group and no scheme, p6 is inactive: neither shows.
        QCOMPARE(ring(s), QStringList({"Three", "Five", "One", "Two", "", "", "", ""}));
        sqliteCli(file, "UPDATE favProvider SET priority = 50 WHERE providerId = 'p5';"
                        "UPDATE provider SET active = 0 WHERE provider_id = 'p1';"
                        "UPDATE provider SET name = 'Two again' WHERE provider_id = 'p2';");
        s.start();
        // Filled places keep their provider, by its name now (p1's is hidden); the free ones
        // take the favourites anew, in their new order and without looking at
        // the ring, then providers not yet shown, of which none is left.
        QCOMPARE(ring(s), QStringList({"Three", "Five", "", "Two again", "Five", "Three", "", ""}));
        loader->unloadPlugin("plugins/sqlstore.plugin.dll");
    }

    void presses()
    {
        FakeCatalogue db;
        db.favourites = PaymentAttributeList(QList<PaymentAttribute>{PaymentAttribute("p9", "Nine")});
        CircleSplash s;
        s.setContext(&db, nullptr, nullptr);
        s.widget()->show();
        // Clicks need a window that is on the screen and laid out, so the test waits for that
        // before it sends the first one.
        QVERIFY(QTest::qWaitForWindowExposed(s.widget()));
        s.start();
        // The spies are connected after start(), so that only the presses below are counted.
        QSignalSpy provider(&s, &AbstractSplashScreen::selectProvider);
        QSignalSpy main(&s, &AbstractSplashScreen::gotoMain);
        QSignalSpy search(&s, &AbstractSplashScreen::gotoSearchProviderForms);
        QSignalSpy info(&s, &AbstractSplashScreen::gotoTerminalInfo);
        click(s, "walletButton");
        click(s, "creditButton");
        click(s, "payButton");
        click(s, "posButton");
        click(s, "search");
        click(s, "info");
        click(s, "lang");
        click(s, "circle1");
        // Eight clicks are to give six signals in all, so some of these presses raise none of the
        // four watched. The order matters as well: circle1 is clicked last, so p9 has to be the
        // second provider.
        QCOMPARE(provider.count(), 2);
        QCOMPARE(provider.at(0).at(0).toString(), QStringLiteral("c6"));
        QCOMPARE(provider.at(1).at(0).toString(), QStringLiteral("p9"));
        QCOMPARE(main.count(), 2);
        QCOMPARE(search.count(), 1);
        QCOMPARE(info.count(), 1);
    }

    void settingsFileMerge()
    {
        // The type words are in mixed case on purpose (PROVIDER, Group, group), and the last entry
        // names an id the scene has not: the rest of the file must still take effect.
        useSettingsFile("[elements]\nsize=6\n"
                        "1\\id=creditButton\n1\\type=PROVIDER\n1\\name=77\n"
                        "2\\id=circle1\n2\\type=Group\n"
                        "3\\id=circle4\n3\\type=group\n3\\name=12\n3\\value=img/banner_back.png\n"
                        "4\\id=circle5\n4\\type=providers\n4\\name=zz\n"
                        "5\\id=posButton\n5\\type=advert\n5\\name=promo\n5\\content=promo.html\n"
                        "6\\id=nothing\n6\\type=text\n6\\name=q\n");
        FakeCatalogue db;
        db.providers = {provider("1", "A"), provider("5", "B")};
        db.groups = {group(5, "Games"), group(12, "Mobile")};
        CircleSplash s;
        s.setContext(&db, nullptr, nullptr);
        // A circle is fixed when its entry says exactly what to show. circle4 names group 12;
        // circle1 gives a type without a name and circle5 a list type, so both are left to the
        // fill-in.
        QVERIFY(s.fixedElementIds().contains("circle4"));
        QVERIFY(!s.fixedElementIds().contains("circle1"));
        QVERIFY(!s.fixedElementIds().contains("circle5"));
        s.widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.widget()));
        s.start();
        QCOMPARE(label(s, "circle1"), QStringLiteral("Games"));
        // The fixed circle keeps the file's image; the provider fallback skips "5", a group id already used.
        QCOMPARE(s.item("circle4")->property("circleImg").toUrl().fileName(), QStringLiteral("banner_back.png"));
        QCOMPARE(label(s, "circle2"), QStringLiteral("A"));
        // The catalogue holds just 1 and 5. With 1 in circle2 and 5 passed over there is nothing
        // left for this place, so it is hidden.
        QVERIFY(!shown(s, "circle3"));
        QSignalSpy provider(&s, &AbstractSplashScreen::selectProvider);
        QSignalSpy advert(&s, &AbstractSplashScreen::selectAdvert);
        QSignalSpy main(&s, &AbstractSplashScreen::gotoMain);
        click(s, "creditButton");
        click(s, "posButton");
        QCOMPARE(provider.count(), 1);
        // The file's name replaces the provider this button selects without a settings file, which
        // presses() expects to be c6.
        QCOMPARE(provider.at(0).at(0).toString(), QStringLiteral("77"));
        QCOMPARE(advert.count(), 1);   // once: the merge's route replaces the built-in one
        QCOMPARE(advert.at(0).at(0).toString(), QStringLiteral("promo"));
        // The file gives a bare file name; the signal carries it with the advert folder in front.
        QCOMPARE(advert.at(0).at(1).toString(), ApplicationPaths::getInstance()->advertPath() + "promo.html");
        QCOMPARE(main.count(), 0);
        // A group in the ring asks for its group page.
        QSignalSpy group(&s, &AbstractSplashScreen::selectGroup);
        click(s, "circle1");
        QCOMPARE(group.count(), 1);
        QCOMPARE(group.at(0).at(0).toString(), QStringLiteral("5"));
    }

    // The settings file is UTF-8: its Cyrillic captions show as written,
    // before the first show and after the fill-in.
    void cyrillicCaptionsFromTheSettingsFile()
    {
        useSettingsFile(QStringLiteral("[elements]\nsize=2\n"
                                       "1\\id=creditButton\n1\\type=button\n1\\caption=Реклама\n"
                                       "2\\id=circle3\n2\\type=advert\n2\\name=promo\n2\\caption=Скидки\n")
                            .toUtf8());
        FakeCatalogue db;
        db.providers = {provider("1", "A")};
        CircleSplash s;
        s.setContext(&db, nullptr, nullptr);
        // Read before start(), so this shows that the file is merged by the time setContext()
        // returns and does not wait for the first show.
        QCOMPARE(label(s, "creditButton"), QStringLiteral("Реклама"));
        QCOMPARE(label(s, "circle3"), QStringLiteral("Скидки"));
        QCOMPARE(label(s, "walletButton"), QStringLiteral("Кошелек"));
        s.widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.widget()));
        s.start();
        QCOMPARE(label(s, "creditButton"), QStringLiteral("Реклама"));
        // start() fills the ring from the catalogue, and the advert's place must not be taken by
        // the provider A.
        QCOMPARE(label(s, "circle3"), QStringLiteral("Скидки"));
    }

    // A caption of the operator's stays through language switches; a
    // built-in one follows the language.
    void captionsThroughALanguageSwitch_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("search");    // in the first language, and after the switch
        QTest::addColumn<QString>("switched");
        QTest::newRow("built-in") << QByteArray() << "Search" << "Pesquisa";
        QTest::newRow("operator's") << QStringLiteral("[elements]\nsize=1\n1\\id=search\n1\\type=button\n"
                                                      "1\\name=search\n1\\caption=Поиск услуг\n").toUtf8()
                                    << QString::fromUtf8("Поиск услуг") << QString::fromUtf8("Поиск услуг");
    }
    void captionsThroughALanguageSwitch()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, search);
        QFETCH(QString, switched);
        if (!ini.isEmpty())
            useSettingsFile(ini);
        FakeCatalogue db;
        CircleSplash s;
        s.setContext(&db, nullptr, nullptr);
        s.widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.widget()));
        s.start();
        QCOMPARE(label(s, "search"), search);
        SceneTranslator pt;
        // Installs the translator and evaluates the texts again in the running scene; the splash
        // is not made anew.
        switchLanguage(s, &pt);
        QCOMPARE(label(s, "search"), switched);
        QCOMPARE(label(s, "info"), QString::fromUtf8("Informação do terminal"));
        // Another show fills the scene again and must neither bring back the first language nor
        // overwrite the operator's caption.
        s.start();
        QCOMPARE(label(s, "search"), switched);
        // Taken out before the texts are evaluated again, as they would otherwise come out in the
        // translated form once more.
        QCoreApplication::removeTranslator(&pt);
        switchLanguage(s, nullptr);
        QCOMPARE(label(s, "search"), search);
        QCOMPARE(label(s, "info"), QStringLiteral("Terminal information"));
        QVERIFY2(captionMisfits(s).isEmpty(), qPrintable(captionMisfits(s).join('\n')));
    }

    // A provider or group without a logo file it can draw names itself on its disc;
    // one with its logo shows the logo alone.
    void namesOnDiscsWithoutLogos()
    {
        const QString logos = ApplicationPaths::getInstance()->logosPath();
        QDir().mkpath(logos);
        // p2 has a logo that decodes, p3 one that does not and p1 none at all, which gives the
        // three cases in circles 1 to 3. circle4 is kept for a group, again without a logo.
        QImage logo(170, 90, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(logos + "p2.png"));
        // A logo file that does not decode is no logo either.
        QFile broken(logos + "p3.png");
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write(brokenLogo(LogoFault::BadCrc)) > 0);
        broken.close();
        useSettingsFile("[elements]\nsize=1\n1\\id=circle4\n1\\type=group\n");
        FakeCatalogue db;
        db.favourites = PaymentAttributeList(QList<PaymentAttribute>{
            PaymentAttribute("p1", "One"), PaymentAttribute("p2", "Two"),
            PaymentAttribute("p3", "Municipal Water and Sewerage Company of the Northern District")});
        db.groups = {group(5, "Games")};
        CircleSplash s;
        s.setContext(&db, nullptr, nullptr);
        s.widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.widget()));
        s.start();
        auto name = [&](const char* id) { return s.item(id)->findChild<QQuickItem*>("name"); };
        // Polled with a time limit instead of read once, so the test does not depend on the scene
        // being settled the moment start() returns.
        QTRY_VERIFY_WITH_TIMEOUT(name("circle1")->isVisible(), 10000);
        QCOMPARE(name("circle1")->property("text").toString(), QStringLiteral("One"));
        QTRY_COMPARE_WITH_TIMEOUT(s.item("circle2")->findChild<QQuickItem*>("name")->isVisible(), false, 10000);
        QVERIFY(name("circle3")->isVisible());
        // The address is empty as well, so the broken file is not just covered by the name: the
        // disc has no image set.
        QVERIFY(s.item("circle3")->property("circleImg").toUrl().isEmpty());
        QVERIFY(name("circle4")->isVisible());
        QCOMPARE(name("circle4")->property("text").toString(), QStringLiteral("Games"));
        QVERIFY(!s.item("circle5")->isVisible());
        // The long name lies whole inside the disc.
        QQuickItem* long3 = name("circle3");
        // Not cut short is not enough, as a text can also be drawn past its item. The two checks
        // below compare the laid-out size with the item's.
        QVERIFY(!long3->property("truncated").toBool());
        QVERIFY(long3->property("contentWidth").toReal() <= long3->width());
        QVERIFY(long3->property("contentHeight").toReal() <= long3->height());
        QTest::qWait(200);
        const QImage image = s.widget()->grab().toImage();
        // SPLASH_GRABS names an existing folder in which to keep the pictures for a look by eye;
        // without it nothing is written. The other grabs do the same under their own file names.
        if (!qEnvironmentVariableIsEmpty("SPLASH_GRABS"))
            image.save(qEnvironmentVariable("SPLASH_GRABS") + "/circle_names.png");
    }

    void panels()
    {
        CircleSplash s;
        // Neither setContext() nor start() is called: the panels are to fetch their data with no
        // catalogue at hand.
        s.init();
        QQuickItem* root = qobject_cast<QQuickWidget*>(s.widget())->rootObject();
        QVERIFY(root->findChild<QQuickItem*>("weatherText") && root->findChild<QQuickItem*>("currencyText"));
        auto text = [&](const char* name) { return root->findChild<QQuickItem*>(name)->property("text").toString(); };
        QVERIFY(SignalWaiter::waitFor([&] { return text("weatherText") != "Loading"; }, 10000));
        // The unit system is US, so the forecast is in Fahrenheit: (50 - 32) * 5 / 9 = 10 and (77
        // - 32) * 5 / 9 = 25. The present 21 is already in Celsius. The second forecast, all
        // zeros, does not show.
        QCOMPARE(text("weatherText"), QString::fromUtf8("Jo'burg +21°C (n. +10°C, m. +25°C)"));
        QVERIFY(SignalWaiter::waitFor([&] { return text("currencyText") != "Loading..."; }, 10000));
        // The rates are per euro, so the dollar in rand is 21.0000 / 1.0500 = 20.0000, while the
        // euro is the ZAR rate itself.
        QCOMPARE(text("currencyText"), QStringLiteral("<b>USD</b> ECB - 20.0000R | <b>EUR</b> ECB - 21R"));
        bool namedCity = false;
        // Any one matching request will do, as the server is shared and also sees those for the
        // rates.
        for (const LocalHttpServer::Request& r : m_http.requests())
            namedCity = namedCity || (r.path() == "/ig/api" && r.target.contains("weather=Johannesburg"));
        QVERIFY(namedCity);
    }

    void escapeEndsTheHost()
    {
        CircleSplash s;
        s.widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.widget()));
        int code = -1;
        // The keys are sent from within the loop below, as QCoreApplication::exit() has no effect
        // on a loop that is not running yet.
        QTimer::singleShot(100, [&] {
            QTest::keyClick(s.widget(), Qt::Key_A);
            QTest::keyClick(s.widget(), Qt::Key_Escape);
        });
        // Ends the loop should Escape not do so; the test then fails on -5 instead of hanging.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(-5); });
        QEventLoop loop;
        code = loop.exec();
        // The code is Qt::Key_Escape, 0x01000000, so the host can tell which key ended it.
        QCOMPARE(code, 16777216);
    }

    void grab()
    {
        FakeCatalogue db;
        db.favourites = PaymentAttributeList(QList<PaymentAttribute>{PaymentAttribute("p1", "One")});
        CircleSplash s;
        s.setContext(&db, nullptr, nullptr);
        s.widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.widget()));
        s.start();
        QTest::qWait(200);
        const QImage image = s.widget()->grab().toImage();
        // Nothing has resized the widget, so it shows the scene at its own size and the pixel
        // below can be given in scene coordinates.
        QCOMPARE(image.size(), QSize(1280, 1024));
        if (!qEnvironmentVariableIsEmpty("SPLASH_GRABS"))
            image.save(qEnvironmentVariable("SPLASH_GRABS") + "/circle.png");
        QVERIFY(image.pixelColor(640, 482).red() > 200);   // the orange payButton in the middle
        QVERIFY2(captionMisfits(s).isEmpty(), qPrintable(captionMisfits(s).join('\n')));
    }

    // On a screen of another size the whole scene shows, scaled to fit and
    // centred; a touch where the picture shows a button presses it.
    void fitsAnotherScreen()
    {
        FakeCatalogue db;
        CircleSplash s;
        s.setContext(&db, nullptr, nullptr);
        s.widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.widget()));
        s.widget()->resize(1024, 768);
        // A window manager may apply a resize later, so the size is waited for before anything is
        // measured.
        QTRY_COMPARE_WITH_TIMEOUT(s.widget()->size(), QSize(1024, 768), 10000);
        s.start();
        QQuickItem* root = qobject_cast<QQuickWidget*>(s.widget())->rootObject();
        // 1280x1024 at 3/4 is 960x768, centred across the width.
        QTRY_COMPARE_WITH_TIMEOUT(root->mapRectToScene(QRectF(0, 0, root->width(), root->height())),
                                  QRectF(32, 0, 960, 768), 10000);
        // Leaves time for the resized scene to be drawn, as the grab takes the picture as it is.
        QTest::qWait(200);
        const QImage image = s.widget()->grab().toImage();
        QCOMPARE(image.size(), QSize(1024, 768));
        if (!qEnvironmentVariableIsEmpty("SPLASH_GRABS"))
            image.save(qEnvironmentVariable("SPLASH_GRABS") + "/circle_1024x768.png");
        // The orange payButton, drawn at the centre of the screen's scene.
        const QPoint pay(32 + 640 * 3 / 4, 482 * 3 / 4);
        QVERIFY(image.pixelColor(pay).red() > 200);
        QSignalSpy main(&s, &AbstractSplashScreen::gotoMain);
        QSignalSpy search(&s, &AbstractSplashScreen::gotoSearchProviderForms);
        // The click goes to the very pixel checked above, 512,361, and not through click(). So the
        // picture and the touch area are compared with each other, which a mapping taken from the
        // item could not show.
        QTest::mouseClick(s.widget(), Qt::LeftButton, Qt::NoModifier, pay);
        QCOMPARE(main.count(), 1);
        // "Search", near the top right corner, is on the screen and answers there.
        QQuickItem* searchItem = s.item("search");
        const QRectF where = searchItem->mapRectToScene(QRectF(0, 0, searchItem->width(), searchItem->height()));
        QVERIFY(QRectF(0, 0, 1024, 768).contains(where));
        QTest::mouseClick(s.widget(), Qt::LeftButton, Qt::NoModifier, where.center().toPoint());
        QCOMPARE(search.count(), 1);
        QVERIFY2(captionMisfits(s).isEmpty(), qPrintable(captionMisfits(s).join('\n')));
    }

    // On a screen of other proportions no strip shows a colour the scene
    // has not: the room beside the fitted scene continues its background's
    // edge. At the scene's own size the screen's edges are the background's.
    void fillsTheScreen_data()
    {
        // The sizes cover room at the sides, room above and below, and none. 1024x768 leaves 32
        // pixels on either side, 1920x1080 leaves 285, and 768x1024 scales by 0.6 to a height of
        // 614.4, leaving 204.8 above and below.
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("portrait 768x1024") << QSize(768, 1024);
        QTest::newRow("1280x1024") << QSize(1280, 1024);
    }
    void fillsTheScreen()
    {
        QFETCH(QSize, screen);
        FakeCatalogue db;
        CircleSplash s;
        s.setContext(&db, nullptr, nullptr);
        s.widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.widget()));
        s.widget()->resize(screen);
        QTRY_COMPARE_WITH_TIMEOUT(s.widget()->size(), screen, 10000);
        s.start();
        QQuickItem* root = qobject_cast<QQuickWidget*>(s.widget())->rootObject();
        // The smaller of the two ratios, so that the scene fits both ways: for 1920x1080 they are
        // 1.5 and about 1.055, and the height decides.
        const qreal scale = qMin(screen.width() / 1280.0, screen.height() / 1024.0);
        QTRY_COMPARE_WITH_TIMEOUT(root->scale(), scale, 10000);
        const QRectF scene = root->mapRectToScene(QRectF(0, 0, root->width(), root->height()));
        // RGB32 has no alpha of its own, so whole pixel values can be compared here and with the
        // background, which is converted the same way.
        const QImage image = s.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), screen);
        if (!qEnvironmentVariableIsEmpty("SPLASH_GRABS"))
            image.save(QStringLiteral("%1/circle_fill_%2x%3.png").arg(qEnvironmentVariable("SPLASH_GRABS"))
                           .arg(screen.width()).arg(screen.height()));
        const QStringList misfits = bandMisfits(image, scene);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join('\n')));
        // Only at the scene's own size is the background drawn pixel for pixel; scaling blends
        // neighbours, and exact comparison would fail. At this size bandMisfits() has no room to
        // look at, so the checks below take its place.
        if (screen != QSize(1280, 1024))
            return;
        QCOMPARE(scene, QRectF(0, 0, 1280, 1024));
        const QImage background =
            QImage(QStringLiteral(":/TarvikSplash/img/bgwithlogoEn.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(background.size(), screen);
        // The left and right columns here, the top and bottom rows below: exact equality, without
        // the tolerance bandMisfits() allows.
        for (int y = 0; y < 1024; ++y) {
            QCOMPARE(image.pixel(0, y), background.pixel(0, y));
            QCOMPARE(image.pixel(1279, y), background.pixel(1279, y));
        }
        for (int x = 0; x < 1280; ++x) {
            QCOMPARE(image.pixel(x, 0), background.pixel(x, 0));
            QCOMPARE(image.pixel(x, 1023), background.pixel(x, 1023));
        }
    }
};

// Makes the application object that widgets need before it runs the private slots in the order of
// their declaration. The include after it is needed because classes with Q_OBJECT are declared in
// a source file and not in a header.
QTEST_MAIN(tst_CircleSplash)
#include "tst_circlesplash.moc"
