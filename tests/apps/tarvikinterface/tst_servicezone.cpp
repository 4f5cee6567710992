// The way into the service zone, in process: the kiosk core offscreen on the
// skin SERVICEZONE_SKIN (one process per skin: their plug-ins own the same
// class names), suspended by a command, shows the out-of-service screen; the
// corner combination of the settings opens the password screen, on which the
// typed password shows masked; the administrator's password opens the menu
// (event 3105), whose information, search and logs screens lead back to it;
// a collector's password opens the encashment screen (event 3106). The
// information screen's printer row for a printer missing, out of paper, not
// ready and ready; a collector's phone typed on the demo's masked phone.
// A screenshot is kept at each step (SERVICEZONE_SCREENSHOTS/<skin>).
#include "corefixture.h"

#include <support/onscreenkeys.h>

#include <support/sqlitecli.h>

#include <common/settinggroups.h>
#include <common/settings.h>
#include <interface/abstractadminform.h>
#include <interface/abstractadmininfoform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractlogsform.h>
#include <interface/abstractpaysearchform.h>
#include <interface/abstractforms.h>
#include <interface/abstractnewencashmentform.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtselect.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

class ServiceZoneTest : public CoreFixture
{
    Q_OBJECT

    bool save(QWidget* w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("SERVICEZONE_SCREENSHOTS", QDir::tempPath() + "/servicezone")
            + QStringLiteral("/" SERVICEZONE_SKIN);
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
        } else if (w->isWindow() && w->size() != QSize(1280, 1024)) {
            w->setWindowState(w->windowState() & ~Qt::WindowFullScreen);
            w->resize(1280, 1024);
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
    // The corner combination 1-3-2-4 on the out-of-service screen.
    static void tapCombination(QWidget* nowork)
    {
        for (int c : {1, 3, 2, 4})
            tap(nowork, corner(c));
    }
    static QPoint corner(int c)
    {
        const QPoint corners[] = {QPoint(10, 10), QPoint(1270, 10), QPoint(1270, 1014), QPoint(10, 1014)};
        return corners[c - 1];
    }
    static void typeDigits(QWidget* pass, const QString& digits)
    {
        QVERIFY(OnScreenKeys::typeDigits(pass, digits));
    }
    QString eventData(int code)
    {
        return fx->scalar(QStringLiteral("info.dat"), QStringLiteral("SELECT data FROM events WHERE eventCode = ?"),
                          {code}).toString();
    }
    template <typename T = QAbstractButton>
    static T* button(QWidget* screen, const char* name)
    {
        T* b = screen->findChild<T*>(QLatin1String(name));
        if (!b)
            qWarning("no %s on %s", name, screen->metaObject()->className());
        return b;
    }

private slots:
    void outOfServiceToPassword()
    {
        using namespace Setting;
        fx->addProvider();
        KioskFixture::setSetting(Settings::keyPath<general>(general::skin), QStringLiteral(SERVICEZONE_SKIN));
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
        QVERIFY(readLog(fx->root()).contains(QStringLiteral(SERVICEZONE_PLUGIN)));

        fx->writeSuspend(QStringLiteral("tarvikgate"), true);
        core->onCommandTimeout();
        core->onSuspendToNoWorkTimeout();
        QWidget* nowork = f->noWorkForm;
        QCOMPARE(f->getCurrentWidget(), nowork);
        QCOMPARE(nowork->metaObject()->className(), "NoWorkForm");
        QCOMPARE(nowork->findChild<QLabel*>(QStringLiteral("lText"))->text(), QStringLiteral("Service temporarily unavailable"));
        QVERIFY(save(nowork, QStringLiteral("1_outofservice")));

        // A wrong order opens nothing; the configured one opens the password screen.
        for (int c : {1, 2, 3, 4}) {
            QWidget* hit = tap(nowork, corner(c));
            QVERIFY2(hit, qPrintable(QString::number(c)));
            QCOMPARE(hit->objectName(), QStringLiteral("pbService%1").arg(c));
        }
        QCOMPARE(f->getCurrentWidget(), nowork);
        tapCombination(nowork);
        QWidget* pass = f->adminPassForm;
        QCOMPARE(f->getCurrentWidget(), pass);
        QVERIFY(readLog(fx->root()).contains(QStringLiteral("Go to admin pass form...")));
        QVERIFY(!pass->findChild<QPushButton*>(QStringLiteral("pbBack"))->isHidden());
        QVERIFY(save(pass, QStringLiteral("2_password")));

        QSignalSpy entered(f->adminPassForm, &AbstractAdminPassForm::passwordEntered);
        typeDigits(pass, QStringLiteral("60517"));
        auto* field = pass->findChild<QLineEdit*>(QStringLiteral("leField"));
        QCOMPARE(field->text(), QStringLiteral("60517"));
        QVERIFY(!field->displayText().contains(QLatin1Char('6')));
        QVERIFY(save(pass, QStringLiteral("3_password_typed")));
        QTest::mouseClick(pass->findChild<QPushButton*>(QStringLiteral("pbNext")), Qt::LeftButton);
        QCOMPARE(entered.count(), 1);
        const QString admin = sqliteCli(fx->dbPath() + QStringLiteral("base.dat"),
                                        QStringLiteral("SELECT name FROM collectors WHERE collectorId = 0"));
        QCOMPARE(fx->eventCount(3105), 1);
        QCOMPARE(eventData(3105), QStringLiteral("Interface go to admin mode (%1)").arg(admin));

        // The administrator's menu with the collector's name and the clock.
        QWidget* menu = f->adminForm;
        QVERIFY(SignalWaiter::waitFor([f, menu] { return f->getCurrentWidget() == menu; }, 5000));
        auto* clock = menu->findChild<QLabel*>(QStringLiteral("lCurrentTime"));
        QVERIFY(SignalWaiter::waitFor([clock] { return clock->text().startsWith(QStringLiteral("Current date:")); },
                                      3000));
        QCOMPARE(menu->findChild<QLabel*>(QStringLiteral("leAdminName"))->text(), admin);
        QVERIFY(save(menu, QStringLiteral("4_menu")));

        const struct { const char* button; QWidget* screen; const char* shot; } visits[] = {
            {"pbInformation", f->adminInfoForm, "5_information"},
            {"pbSearchPayment", f->paySearchForm, "6_search"},
            {"pbSendLogs", f->logsForm, "7_logs"}};
        for (const auto& v : visits) {
            QAbstractButton* open = button(menu, v.button);
            QVERIFY(open);
            QTest::mouseClick(open, Qt::LeftButton);
            QCOMPARE(f->getCurrentWidget(), v.screen);
            if (v.screen == static_cast<QWidget*>(f->paySearchForm))
                QTest::mouseClick(button(v.screen, "pbSearch"), Qt::LeftButton);
            QVERIFY(save(v.screen, QLatin1String(v.shot)));
            QTest::mouseClick(button(v.screen, "pbBack"), Qt::LeftButton);
            QCOMPARE(f->getCurrentWidget(), menu);
        }
        QTest::mouseClick(button(menu, "pbBack"), Qt::LeftButton);
        QVERIFY(f->getCurrentWidget() != menu);
        QVERIFY(save(f->getCurrentWidget(), QStringLiteral("8_after_back")));

        // Still suspended: the corners again, and a collector's password opens the encashment screen.
        QCOMPARE(f->getCurrentWidget(), nowork);
        tapCombination(nowork);
        QCOMPARE(f->getCurrentWidget(), pass);
        QCOMPARE(field->text(), QString());
        typeDigits(pass, QStringLiteral("60518"));
        QTest::mouseClick(pass->findChild<QPushButton*>(QStringLiteral("pbNext")), Qt::LeftButton);
        QWidget* encashment = f->newEncashmentForm;
        QVERIFY(SignalWaiter::waitFor([f, encashment] { return f->getCurrentWidget() == encashment; }, 5000));
        QCOMPARE(fx->eventCount(3105), 1);
        QCOMPARE(fx->eventCount(3106), 1);
        QVERIFY2(eventData(3106).startsWith(QStringLiteral("Interface go to encashment mode (")),
                 qPrintable(eventData(3106)));
        QVERIFY(save(encashment, QStringLiteral("9_encashment")));
        // The passwords reach the zone only through the signal: never the log.
        const QString log = readLog(fx->root());
        QVERIFY(!log.contains(QStringLiteral("60517")));
        QVERIFY(!log.contains(QStringLiteral("60518")));
    }

    // The printer row of the information screen: its texts and its mark
    // from the one row the kiosk writes of the printer's state.
    void informationScreenPrinter_data()
    {
        QTest::addColumn<QString>("mode");          // of the fake printer; "gone": ready, then missing
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("ready");
        QTest::newRow("missing") << "gone" << "NOT_AVAILABLE" << "Printer does not answer" << false;
        QTest::newRow("out of paper") << "nopaper" << "PAPER_OUT" << "Paper is out" << false;
        QTest::newRow("not ready, no error named") << "offline" << "NOT_AVAILABLE" << "Printer does not answer"
                                                   << false;
        QTest::newRow("ready") << "ready" << "OK" << "No error" << true;
    }
    void informationScreenPrinter()
    {
        QFETCH(QString, mode);
        QFETCH(QString, state);
        QFETCH(QString, description);
        QFETCH(bool, ready);
        using namespace Setting;
        fx->addProvider();
        KioskFixture::setSetting(Settings::keyPath<general>(general::skin), QStringLiteral(SERVICEZONE_SKIN));
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenWidth), 1280);
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenHeight), 1024);
        KioskFixture::setSetting(Settings::keyPath<general>(general::adminPassword), QStringLiteral("60517"));
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::splashScreen), QString());
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::printer),
                                 KioskFixture::testPlugin(QStringLiteral("fakeprinter")));
        const bool gone = mode == QLatin1String("gone");
        KioskFixture::setSetting(Settings::keyPath<devices>(devices::printerPort),
                                 QStringLiteral("fake:") + (gone ? QStringLiteral("ready") : mode));
        QVERIFY(startCore(true));
        AbstractForms* f = core->forms;
        if (gone) {
            // The row written while the printer was there must not outlive it.
            QCOMPARE(fx->hws(QStringLiteral("printer")).value(1), QStringLiteral("1"));
            core->devices->printer = nullptr;
            core->updatePrinterState(false);
        }

        core->onNeedGoToAdminPass(QString());
        QWidget* pass = f->adminPassForm;
        QCOMPARE(f->getCurrentWidget(), pass);
        typeDigits(pass, QStringLiteral("60517"));
        QTest::mouseClick(pass->findChild<QPushButton*>(QStringLiteral("pbNext")), Qt::LeftButton);
        QWidget* menu = f->adminForm;
        QVERIFY(SignalWaiter::waitFor([f, menu] { return f->getCurrentWidget() == menu; }, 10000));
        QTest::mouseClick(button(menu, "pbInformation"), Qt::LeftButton);
        QWidget* info = f->adminInfoForm;
        QCOMPARE(f->getCurrentWidget(), info);

        QCOMPARE(fx->hws(QStringLiteral("printer")), QStringList({state, ready ? "1" : "0", description}));
        QCOMPARE(info->findChild<QLabel*>(QStringLiteral("lPrinter"))->text(), state);
        QCOMPARE(info->findChild<QLabel*>(QStringLiteral("lPrinterDescription"))->text(), description);
        const QLabel* icon = info->findChild<QLabel*>(QStringLiteral("lPrinterIcon"));
        QVERIFY(icon->pixmap() && !icon->pixmap()->isNull());
        const bool showcase = QLatin1String(SERVICEZONE_SKIN) == QLatin1String("showcase");
        const QString mark = showcase ? QStringLiteral(":/icons/admin-info_%1.png")
                                      : QStringLiteral(":/icons/big/icon_%1.png");
        const QImage expected = QPixmap(mark.arg(ready ? QStringLiteral("ok") : QStringLiteral("error")))
                                    .scaled(icon->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32), expected);
    }

    // A collector's phone typed on the demo's masked phone field brings the
    // service key; it leads to the password screen, and the password to the
    // menu.
    void collectorPhoneOnAMaskedField()
    {
        QByteArray setupOutput;
        QVERIFY2(KioskFixture::writeSampleCatalogue(&setupOutput), setupOutput.constData());
        using namespace Setting;
        KioskFixture::setSetting(Settings::keyPath<general>(general::skin), QStringLiteral(SERVICEZONE_SKIN));
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenWidth), 1280);
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenHeight), 1024);
        KioskFixture::setSetting(Settings::keyPath<general>(general::collectorPhone), QStringLiteral("9123456789"));
        KioskFixture::setSetting(Settings::keyPath<general>(general::adminPassword), QStringLiteral("60517"));
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::splashScreen), QString());
        QVERIFY(startCore(true));
        AbstractForms* f = core->forms;
        core->goToMainForm();
        QCOMPARE(f->getCurrentWidget(), static_cast<QWidget*>(f->wgtSelect));
        QVERIFY(OnScreenKeys::press(f->wgtSelect, "pbFavorite1"));   // Telra Mobile
        // The receipt question (when the kiosk cannot print) and the offer.
        QWidget* number = f->wgtPaymentNumber;
        for (int step = 0; step < 2 && f->getCurrentWidget() != number; ++step)
            QVERIFY(OnScreenKeys::press(f->getCurrentWidget(), "pbNext"));
        QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), number, 10000);
        QVERIFY(OnScreenKeys::type(number, QStringLiteral("9123456789")));
        QCOMPARE(number->findChild<QLineEdit*>(QStringLiteral("leField"))->displayText(),
                 QStringLiteral("912 345-67-89"));
        QVERIFY(OnScreenKeys::button(number, "pbNext")->isEnabled());
        QPushButton* service = number->findChild<QPushButton*>(QStringLiteral("pbAdmin"));
        if (!service || !service->isVisibleTo(number))
            service = OnScreenKeys::keyShowing(number, QStringLiteral("Admin zone"));
        QVERIFY(service && service->isVisibleTo(number));
        QTest::mouseClick(service, Qt::LeftButton);
        QWidget* pass = f->adminPassForm;
        QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), pass, 10000);
        typeDigits(pass, QStringLiteral("60517"));
        QTest::mouseClick(pass->findChild<QPushButton*>(QStringLiteral("pbNext")), Qt::LeftButton);
        QWidget* menu = f->adminForm;
        QVERIFY(SignalWaiter::waitFor([f, menu] { return f->getCurrentWidget() == menu; }, 10000));
        QCOMPARE(fx->eventCount(3105), 1);
    }
};

QTEST_MAIN(ServiceZoneTest)
#include "tst_servicezone.moc"
