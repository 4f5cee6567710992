// Devices lost while the kiosk runs, on the kiosk core with the default
// skin: the demo's bill validator (billnet.plugin on the validatorsim
// program) stopped while the kiosk is idle takes it out of service, its
// hardware status not ready; started again behind the same port path it
// brings the kiosk back, and the demo payment's note is taken by touch. A
// dispenser missing at the start costs the kiosk's logs a line a minute.
#include "corefixture.h"
#include "demopayment.h"
#include "tarvikconstants.h"

#include <support/portlink.h>
#include <support/sqlitecli.h>

#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractnoworkform.h>

#include <QProcess>

using namespace TarvikConst;

namespace {
const int LongWaitMs = 60000;
}  // namespace

class LostDevicesTest : public CoreFixture
{
    Q_OBJECT

    QProcess m_validator;

    QString sql(const QString& query) const { return sqliteCli(fx->dbPath() + QStringLiteral("base.dat"), query); }
    // The lines of both of the kiosk's logs.
    QStringList logLines() const
    {
        const QString devicesLog = KioskFixture::dayFiles(
            fx->root() + QStringLiteral("logs/devices/"),
            Logs::deviceFileName(QDate(2000, 1, 1)).replace(QStringLiteral("2000-01-01"), QStringLiteral("*")));
        return (readLog(fx->root()) + QLatin1Char('\n') + devicesLog).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void stopValidator()
    {
        m_validator.kill();
        m_validator.waitForFinished(LongWaitMs);
    }

private slots:
    void cleanup()
    {
        core.reset();
        if (m_validator.state() != QProcess::NotRunning)
            stopValidator();
        fx.reset();
    }

    // The demo kiosk in service, its validator program behind the link.
    void startDemo(PortLink& link)
    {
        QByteArray setupOutput;
        QVERIFY2(KioskFixture::writeSampleCatalogue(&setupOutput), setupOutput.constData());
        QVERIFY(link.pointTo(KioskFixture::startDemoValidator(m_validator)));
        KioskFixture::useDemoDevices(link.path());
        QVERIFY(startCore());
        core->devices->setRetryInterval(500);
        core->devices->setWatchInterval(200);
        core->demo = true;
        core->dbPay->setDemoMode(true);
        QTRY_COMPARE_WITH_TIMEOUT(core->workState, int(StatePayment), LongWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(fx->hws(QStringLiteral("billvalidator")).value(1), QStringLiteral("1"), LongWaitMs);
    }
    bool noteBooked()
    {
        return SignalWaiter::waitFor([this] {
            return sql(QStringLiteral("SELECT count(*) FROM noteOperations WHERE sesid > 0 AND toBox = 1"))
                == QLatin1String("1");
        }, LongWaitMs);
    }

    void validatorBackOnItsLink()
    {
        PortLink link(fx->root() + QStringLiteral("validator"));
        startDemo(link);
        QVERIFY(!QTest::currentTestFailed());

        stopValidator();
        QTRY_COMPARE_WITH_TIMEOUT(core->workState, int(StateNoWork), LongWaitMs);
        QCOMPARE(core->forms->getCurrentWidget(), static_cast<QWidget*>(core->forms->noWorkForm));
        QCOMPARE(fx->hws(QStringLiteral("billvalidator")).value(1), QStringLiteral("0"));

        QVERIFY(link.pointTo(KioskFixture::startDemoValidator(m_validator)));
        QTRY_COMPARE_WITH_TIMEOUT(core->workState, int(StatePayment), LongWaitMs);
        QCOMPARE(fx->hws(QStringLiteral("billvalidator")).value(1), QStringLiteral("1"));
        QVERIFY(readLog(fx->root()).contains(QStringLiteral("Device answers again")));

        DemoPayment::walk(core.get(), [](DemoPayment::Step, QWidget*) { return true; });
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY2(noteBooked(), qPrintable(sql(QStringLiteral("SELECT * FROM noteOperations"))));
    }

    // Lost with the customer's note in: he still pays it, and the kiosk goes
    // out of service only once he is done.
    void validatorLostOnTheCashIn()
    {
        PortLink link(fx->root() + QStringLiteral("validator"));
        startDemo(link);
        QVERIFY(!QTest::currentTestFailed());
        DemoPayment::walk(core.get(), [&](DemoPayment::Step step, QWidget*) {
            if (step != DemoPayment::CashIn)
                return true;
            stopValidator();
            link.unplug();
            return SignalWaiter::waitFor([this] { return core->devices->isLost(core->devices->billValidator); },
                                         LongWaitMs);
        });
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY2(noteBooked(), qPrintable(sql(QStringLiteral("SELECT * FROM noteOperations"))));
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM payTransaction WHERE amount > 0")), QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(core->workState, int(StateNoWork), LongWaitMs);

        QVERIFY(link.pointTo(KioskFixture::startDemoValidator(m_validator)));
        QTRY_COMPARE_WITH_TIMEOUT(core->workState, int(StatePayment), LongWaitMs);
    }

    // Tried every 200 ms and logged at most once a second here, the minutes
    // of a kiosk's day pass in seconds: no load and unload line of the
    // plug-in at each try, a line each log interval at most.
    void missingDispenserLineAMinute()
    {
        useFakeValidator();
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::dispenser),
                                 QStringLiteral("plugins/notedrop.plugin.dll"));
        KioskFixture::setSetting(Settings::keyPath<Setting::devices>(Setting::devices::dispenserPort),
                                 fx->root() + QStringLiteral("no-dispenser"));
        QVERIFY(startCore());
        QVERIFY(core->devices->retrying(AbstractDevice::Dispenser));
        core->devices->setRetryLogInterval(1000);
        core->devices->setRetryInterval(200);
        // Idle out of service (the test's store has no catalogue): tried all the same.
        QVERIFY(SignalWaiter::waitFor(
            [this] { return !logLines().filter(QStringLiteral("Device start error, tried again")).isEmpty(); },
            LongWaitMs));
        const int before = logLines().size();
        QTest::qWait(3000);
        const QStringList window = logLines().mid(before);
        QVERIFY2(window.size() <= 3, qPrintable(window.join('\n')));
        QVERIFY(window.filter(QStringLiteral("Plugin")).isEmpty());
        QVERIFY(core->devices->retrying(AbstractDevice::Dispenser));
    }
};

QTEST_MAIN(LostDevicesTest)
#include "tst_lostdevices.moc"
