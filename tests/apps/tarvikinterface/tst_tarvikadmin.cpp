// The service zone inside the kiosk: the core's wiring of it on the test
// skin, the collector's note movements against the customer's, the reboot,
// and the restart of the real program.

#include "corefixture.h"
#include "kioskprogram.h"
#include "tarvikconstants.h"

#include "adminhelper.h"
#include "adminka.h"
#include "cassetteregistry.h"

#include <support/runningservice.h>

#include <common/applicationpaths.h>
#include <dbinterfaces/abstractdbenc.h>
#include <interface/abstractadminform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractforms.h>
#include <interface/abstractnewencashmentform.h>
#include <interface/abstractwgtpaymentnumber.h>

#include <QtTest>

using namespace TarvikConst;

class TarvikAdminTest : public CoreFixture
{
    Q_OBJECT

    void storePasswords()
    {
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::adminPassword), "7001");
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::collectorPassword), "7002");
    }
    QString calls(QWidget* screen) { return screen->property("calls").toStringList().join(QLatin1Char(';')); }

private slots:
    void startUpWiring()
    {
        fx->addProvider();
        useFakeValidator();
        storePasswords();
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::collectorPhone), "9160001122");
        QVERIFY(startCore());
        QVERIFY(core->adminka);
        QVERIFY(readLog(fx->root()).contains(QLatin1String("\tInitialize admin forms...")));
        // The default collectors are in the table, their phone on the number screen.
        QCOMPARE(core->dbEnc->getCollector(0).password, QStringLiteral("7001"));
        QCOMPARE(core->dbEnc->getCollector(-1).password, QStringLiteral("7002"));
        QVERIFY(core->forms->wgtPaymentNumber->adminNumbers().contains(QStringLiteral("9160001122")));

        // A collector added in the zone reaches the number screen at once.
        Collector c;
        c.name = QStringLiteral("Ivan");
        c.password = QStringLiteral("2468");
        c.phone = QStringLiteral("9165554433");
        core->adminka->adminHelper()->addCollector(c);
        QVERIFY(core->forms->wgtPaymentNumber->adminNumbers().contains(QStringLiteral("9165554433")));

        // Changed dealer data reach the core through the zone.
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::dealerPerson), "New owner");
        core->adminka->adminHelper()->setSettingsChangeAction(AbstractAdminHelper::ChangeDealerData, true);
        core->adminka->adminHelper()->applySettingsChanges();
        QCOMPARE(core->dealerPerson, QStringLiteral("New owner"));

        // A phone typed on a customer screen only opens the password screen.
        emit core->forms->wgtPaymentNumber->needGoToAdmin(QStringLiteral("9165554433"));
        QCOMPARE(core->workState, int(StateAdmin));
        QCOMPARE(core->forms->getCurrentWidget(), static_cast<QWidget*>(core->forms->adminPassForm));
        QVERIFY(calls(core->forms->adminPassForm).endsWith(QLatin1String("clearField();setBackVisible(true)")));
        // That phone lets only its collector in: the administrator's password opens nothing.
        emit core->forms->adminPassForm->passwordEntered(QStringLiteral("7001"));
        QVERIFY(!core->adminka->devicesConnected());
        emit core->forms->adminPassForm->passwordEntered(QStringLiteral("2468"));
        QVERIFY2(readLog(fx->root()).contains(QStringLiteral("Encasmenter%1 entered in admin zone...").arg(c.id)),
                 qPrintable(readLog(fx->root()).right(1500)));
        QCOMPARE(core->adminka->adminHelper()->getActiveCollector().name, QStringLiteral("Ivan"));
        QCOMPARE(fx->eventCount(3106), 1);
        QCOMPARE(core->forms->getCurrentWidget(), static_cast<QWidget*>(core->forms->newEncashmentForm));

        // The encashment screen's Back leaves the zone of a collector.
        emit core->forms->newEncashmentForm->backClicked();
        QVERIFY(readLog(fx->root()).contains(QLatin1String("Back clicked")));
        QVERIFY(!core->adminka->devicesConnected());
        QCOMPARE(core->workState, int(StatePayment));
    }

    // In the zone a stacked note is the collector's; outside it the customer's.
    void stackedInAndOutOfTheZone()
    {
        fx->addProvider();
        useFakeValidator();
        storePasswords();
        QVERIFY(startCore());
        const QString collector = QStringLiteral("SELECT coalesce(sum(count),0) FROM noteOperations WHERE boxid=1 AND sesid=0");
        const QString customer = QStringLiteral("SELECT coalesce(sum(count),0) FROM noteOperations WHERE boxid=1 AND sesid>0");
        core->onNeedGoToAdminPass(QString(), true);
        emit core->forms->adminPassForm->passwordEntered(QStringLiteral("7001"));
        QCOMPARE(core->forms->getCurrentWidget(), static_cast<QWidget*>(core->forms->adminForm));
        QMetaObject::invokeMethod(validator(), "sendStacked", Q_ARG(int, 1), Q_ARG(double, 100));
        QVERIFY(SignalWaiter::waitFor([&] { return fx->count("base.dat", collector) == 1; }, 5000));
        QTest::qWait(100);
        QCOMPARE(fx->count("base.dat", customer), 0);
        QVERIFY(core->paymentRegister->money() == 0);

        emit core->forms->adminForm->backClicked();
        QCOMPARE(core->workState, int(StatePayment));
        QMetaObject::invokeMethod(validator(), "sendStacked", Q_ARG(int, 1), Q_ARG(double, 100));
        QVERIFY(SignalWaiter::waitFor([&] { return fx->count("base.dat", customer) == 1; }, 5000));
        QCOMPARE(fx->count("base.dat", collector), 1);
    }

    // The encashment screen names the cassettes in the language chosen later too.
    void cassetteNamesFollowTheLanguage()
    {
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        ICassette* stacker = CassetteRegistry::instance()->cassette(1);
        QVERIFY(stacker);
        QCOMPARE(stacker->title(), QStringLiteral("Validator stacker"));
        const BanknoteCountList content = stacker->banknotes();
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::language), QStringLiteral("ru"));
        core->onLanguageChanged();
        QCOMPARE(stacker->title(), QStringLiteral("Накопитель купюроприёмника"));
        QCOMPARE(stacker->banknotes(), content);
        QCOMPARE(stacker->id(), 1);
    }

    void rebootFromTheMenu()
    {
        fx->addProvider();
        useFakeValidator();
        storePasswords();
        QVERIFY(startCore());
        core->onNeedGoToAdminPass(QString(), true);
        emit core->forms->adminPassForm->passwordEntered(QStringLiteral("7001"));
        RunningService procwarden(RunningService::processManager());
        QVERIFY(procwarden.isHeld());
        emit core->forms->adminForm->rebootClicked();
        QCOMPARE(core->workState, int(StateWaitReboot));
        QCOMPARE(fx->count("command.dat", "SELECT count(*) FROM commandQueue WHERE type='RebootComputer' AND "
                                         "who='tarvikinterface' AND whom='procwarden' AND status=1"),
                 1);
        // Waiting for the reboot, the zone is not opened again.
        core->onNeedGoToAdminPass(QString(), true);
        QCOMPARE(core->workState, int(StateWaitReboot));
    }

    // The menu's restart ends the real program with 0 after its event; started
    // again as the process manager does, it comes up as usual.
    void restartOfTheProgram()
    {
        fx->addProvider();
        useFakeValidator(QStringLiteral("opened"));
        storePasswords();
        qputenv("TESTFORMS_PASSWORD", "7001");
        qputenv("TESTFORMS_MENU", "restart");
        KioskProgram program;
        program.start();
        qunsetenv("TESTFORMS_PASSWORD");
        qunsetenv("TESTFORMS_MENU");
        QVERIFY(program.waitStarted());
        QVERIFY(program.waitFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(fx->eventCount(3103), 1);
        QCOMPARE(fx->eventCount(3105), 1);
        const QString log = KioskProgram::lastRun(fx->root());
        QVERIFY(log.indexOf(QLatin1String("Go to admin form...")) < log.indexOf(QLatin1String("Restarting interface...")));

        useFakeValidator();
        const int started = fx->eventCount(EventInterfaceStarted);
        KioskProgram again;
        again.start();
        QVERIFY(again.waitStarted());
        QVERIFY(SignalWaiter::waitFor([&] { return fx->eventCount(EventInterfaceStarted) > started; }, 20000));
        QCOMPARE(fx->eventCount(3103), 1);
    }
};

QTEST_MAIN(TarvikAdminTest)
#include "tst_tarvikadmin.moc"
