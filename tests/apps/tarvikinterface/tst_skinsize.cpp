// A skin at a screen size it was not drawn for: the kiosk core, in process on
// the skin SKINSIZE_SKIN (one process per skin: their plug-ins own the same
// class names), logs one warning at start naming the skin and the size it
// has no layout for, and says nothing at the size it has.
#include "corefixture.h"

#include <common/settinggroups.h>
#include <common/settings.h>
#include <interface/abstractforms.h>

class SkinSizeTest : public CoreFixture
{
    Q_OBJECT

private slots:
    void warnsOfASizeWithoutLayout_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("warning");   // empty: none
        const QString skin = QStringLiteral(SKINSIZE_SKIN);
        QTest::newRow("its own size") << QSize(1280, 1024) << QString();
        if (skin == QLatin1String("showcase"))
            QTest::newRow("smaller") << QSize(1024, 768)
                                     << "Warning: skin 'showcase' has no layout for 1024x768; "
                                        "its screens are drawn for 1280x1024";
        else
            QTest::newRow("no plug-in of the size") << QSize(800, 600)
                                                    << "Warning: skin 'default' has no layout for 800x600; "
                                                       "its screens are drawn for 1280x1024";
    }
    void warnsOfASizeWithoutLayout()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, warning);
        using namespace Setting;
        KioskFixture::setSetting(Settings::keyPath<general>(general::skin), QStringLiteral(SKINSIZE_SKIN));
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenWidth), screen.width());
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenHeight), screen.height());
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::splashScreen), QString());
        QVERIFY(startCore(true));
        QVERIFY(core->forms);
        const QString log = readLog(fx->root());
        QVERIFY2(core->formsFile.contains(QStringLiteral(SKINSIZE_PLUGIN)), qPrintable(core->formsFile));
        if (warning.isEmpty()) {
            QVERIFY(!log.contains(QLatin1String("has no layout")));
        } else {
            QCOMPARE(log.count(QLatin1String("has no layout")), 1);
            QVERIFY(log.contains(warning));
        }
    }
};

QTEST_MAIN(SkinSizeTest)
#include "tst_skinsize.moc"
