// The way into the service zone on the default skin, in process: the kiosk
// core with qdefault.plugin offscreen, suspended by a command, shows the
// out-of-service screen; the corner combination of the settings opens the
// password screen, on which the typed password shows masked; the password
// opens the menu, whose information, search and logs screens lead back to it.
// A screenshot is kept at each step (SERVICEZONE_SCREENSHOTS).
#include "corefixture.h"

#include <support/sqlitecli.h>

#include <common/settinggroups.h>
#include <common/settings.h>
#include <interface/abstractadminform.h>
#include <interface/abstractadmininfoform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractlogsform.h>
#include <interface/abstractpaysearchform.h>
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
        // The platform's full-screen geometry comes later than the show: let it come, then undo it.
        QTest::qWait(50);
        if (w->minimumSize() == w->maximumSize()) {
            SignalWaiter::waitFor([w] {
                if (w->size() == w->minimumSize())
                    return true;
                w->setWindowState(w->windowState() & ~Qt::WindowFullScreen);
                w->resize(w->minimumSize());
                return false;
            }, 2000);
        }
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

        // The administrator's menu with the collector's name and the clock.
        QWidget* menu = f->adminForm;
        QVERIFY(SignalWaiter::waitFor([f, menu] { return f->getCurrentWidget() == menu; }, 5000));
        auto* clock = menu->findChild<QLabel*>(QStringLiteral("lCurrentTime"));
        QVERIFY(SignalWaiter::waitFor([clock] { return clock->text().startsWith(QStringLiteral("Current date:")); },
                                      3000));
        QCOMPARE(menu->findChild<QLabel*>(QStringLiteral("leAdminName"))->text(),
                 sqliteCli(fx->dbPath() + QStringLiteral("base.dat"),
                           QStringLiteral("SELECT name FROM collectors WHERE collectorId = 0")));
        QVERIFY(save(menu, QStringLiteral("4_menu")));

        const struct { const char* button; QWidget* screen; const char* shot; } visits[] = {
            {"pbInformation", f->adminInfoForm, "5_information"},
            {"pbSearchPayment", f->paySearchForm, "6_search"},
            {"pbSendLogs", f->logsForm, "7_logs"}};
        for (const auto& v : visits) {
            QTest::mouseClick(menu->findChild<QPushButton*>(QLatin1String(v.button)), Qt::LeftButton);
            QCOMPARE(f->getCurrentWidget(), v.screen);
            if (v.screen == static_cast<QWidget*>(f->paySearchForm))
                QTest::mouseClick(v.screen->findChild<QPushButton*>(QStringLiteral("pbSearch")), Qt::LeftButton);
            QVERIFY(save(v.screen, QLatin1String(v.shot)));
            QTest::mouseClick(v.screen->findChild<QPushButton*>(QStringLiteral("pbBack")), Qt::LeftButton);
            QCOMPARE(f->getCurrentWidget(), menu);
        }
        QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("pbBack")), Qt::LeftButton);
        QVERIFY(f->getCurrentWidget() != menu);
        QVERIFY(save(f->getCurrentWidget(), QStringLiteral("8_after_back")));
        // The password reaches the zone only through the signal: never the log.
        QVERIFY(!readLog(fx->root()).contains(QStringLiteral("60517")));
    }
};

QTEST_MAIN(ServiceZoneTest)
#include "tst_servicezone.moc"
