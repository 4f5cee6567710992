// The way into the service zone on the default skin, in process: the kiosk
// core with qdefault.plugin offscreen, suspended by a command, shows the
// out-of-service screen; the corner combination of the settings opens the
// password screen, on which the typed password shows masked. A screenshot is
// kept at each step (SERVICEZONE_SCREENSHOTS).
#include "corefixture.h"

#include <common/settinggroups.h>
#include <common/settings.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractforms.h>
#include <interface/abstractnoworkform.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

class ServiceZoneTest : public CoreFixture
{
    Q_OBJECT

    bool save(QWidget* w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("SERVICEZONE_SCREENSHOTS", QDir::tempPath() + "/servicezone");
        QDir().mkpath(folder);
        // The offscreen screen is smaller than the skin: keep the fixed size a kiosk screen has.
        if (w->minimumSize() == w->maximumSize() && w->size() != w->minimumSize())
            w->resize(w->minimumSize());
        QCoreApplication::processEvents();
        return w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // A tap on whatever lies under a point of the screen.
    static QWidget* tap(QWidget* screen, QPoint at)
    {
        QWidget* target = screen->childAt(at);
        if (target)
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(screen, at));
        return target;
    }

private slots:
    void outOfServiceToPassword()
    {
        using namespace Setting;
        fx->addProvider();
        KioskFixture::setSetting(Settings::keyPath<general>(general::skin), QStringLiteral("default"));
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenWidth), 1280);
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenHeight), 1024);
        KioskFixture::setSetting(Settings::keyPath<general>(general::adminCombination), QStringLiteral("1324"));
        // The shipped passwords never open the zone: the collectors' own come first.
        KioskFixture::setSetting(Settings::keyPath<general>(general::adminPassword), QStringLiteral("60517"));
        KioskFixture::setSetting(Settings::keyPath<general>(general::collectorPassword), QStringLiteral("60518"));
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::splashScreen), QString());
        QVERIFY(startCore(true));
        AbstractForms* f = core->forms;
        QVERIFY(f);
        QVERIFY(readLog(fx->root()).contains(QStringLiteral("forms/qdefault.plugin")));

        fx->writeSuspend(QStringLiteral("tarvikgate"), true);
        core->onCommandTimeout();
        core->onSuspendToNoWorkTimeout();
        QWidget* nowork = f->noWorkForm;
        QCOMPARE(f->getCurrentWidget(), nowork);
        QCOMPARE(nowork->metaObject()->className(), "NoWorkForm");
        QCOMPARE(nowork->findChild<QLabel*>(QStringLiteral("lText"))->text(), QStringLiteral("Service temporarily unavailable"));
        QVERIFY(save(nowork, QStringLiteral("1_outofservice")));

        // A wrong order opens nothing; the configured one opens the password screen.
        const QPoint corners[] = {QPoint(10, 10), QPoint(1270, 10), QPoint(1270, 1014), QPoint(10, 1014)};
        for (int c : {1, 2, 3, 4})
            QCOMPARE(tap(nowork, corners[c - 1])->objectName(), QStringLiteral("pbService%1").arg(c));
        QCOMPARE(f->getCurrentWidget(), nowork);
        for (int c : {1, 3, 2, 4})
            tap(nowork, corners[c - 1]);
        QWidget* pass = f->adminPassForm;
        QCOMPARE(f->getCurrentWidget(), pass);
        QVERIFY(readLog(fx->root()).contains(QStringLiteral("Go to admin pass form...")));
        QVERIFY(!pass->findChild<QPushButton*>(QStringLiteral("pbBack"))->isHidden());
        QVERIFY(save(pass, QStringLiteral("2_password")));

        QSignalSpy entered(f->adminPassForm, &AbstractAdminPassForm::passwordEntered);
        for (const char* key : {"pbDigit_6", "pbDigit_0", "pbDigit_5", "pbDigit_1", "pbDigit_7"})
            QTest::mouseClick(pass->findChild<QPushButton*>(QLatin1String(key)), Qt::LeftButton);
        auto* field = pass->findChild<QLineEdit*>(QStringLiteral("leField"));
        QCOMPARE(field->text(), QStringLiteral("60517"));
        QVERIFY(!field->displayText().contains(QLatin1Char('6')));
        QVERIFY(save(pass, QStringLiteral("3_password_typed")));
        QTest::mouseClick(pass->findChild<QPushButton*>(QStringLiteral("pbNext")), Qt::LeftButton);
        QCOMPARE(entered.count(), 1);
        // The password reaches the zone only through the signal: never the log.
        QVERIFY(!readLog(fx->root()).contains(QStringLiteral("60517")));
    }
};

QTEST_MAIN(ServiceZoneTest)
#include "tst_servicezone.moc"
