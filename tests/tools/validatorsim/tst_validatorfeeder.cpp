// The demo's bill validator puts in its note of 10 at every cash-in the
// kiosk opens: after a cash-in that took it, after one that took none, and
// after a validator test in the settings editor that took it; never at the
// kiosk's own disable and enable around a note it books.

#include "acceptorrig.h"
#include "validatorfeeder.h"

#include <simulators/ccnetsimulator.h>

#include <QtTest>

class TestValidatorFeeder : public QObject
{
    Q_OBJECT

private slots:
    void noteAtEveryCashIn();

private:
    // Runs until the feeder has seen the validator in that state, and the
    // host has sent this many frames more.
    static bool settle(const CcnetSimulator& sim, const ValidatorFeeder& feeder, bool enabled, int frames)
    {
        if (!AcceptorRig::waitFor([&] { return feeder.validatorEnabled() == enabled; }))
            return false;
        const int from = sim.hostFrameCount();
        return AcceptorRig::waitFor([&] { return sim.hostFrameCount() - from >= frames; });
    }
};

void TestValidatorFeeder::noteAtEveryCashIn()
{
    CcnetSimulator sim;
    QVERIFY(sim.isValid());
    ValidatorFeeder feeder(&sim, -1);
    sim.start();
    AcceptorRig rig(QStringLiteral("billnet"));
    QVERIFY2(rig.isLoaded(), qPrintable(rig.errorString()));
    QVERIFY(rig.start(sim.portName()));
    AbstractBillValidator* validator = rig.validator();
    validator->billCurrency(643);
    rig.device()->initDevice();
    QVERIFY(AcceptorRig::waitFor([&] { return rig.inits > 0; }));
    validator->enableNominal({10, 50, 100, 500, 1000, 5000});
    // The kiosk's way to a cash-in takes the customer a while.
    const int away = 400;
    QVERIFY(settle(sim, feeder, false, away));

    // A cash-in: the note goes in; the kiosk books it between a disable and
    // an enable, which bring no other; Pay ends the cash-in.
    validator->billEnable();
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 1; }));
    validator->billDisable();
    validator->billEnable();
    QVERIFY(settle(sim, feeder, true, away));
    validator->billDisable();
    QVERIFY(settle(sim, feeder, false, away));
    QCOMPARE(rig.stacked, QList<double>({10}));

    // The next cash-in gets its note; this time the kiosk books it at Pay,
    // with a disable and an enable there, and then closes.
    validator->billEnable();
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 2; }));
    QVERIFY(settle(sim, feeder, true, away));
    validator->billDisable();
    validator->billEnable();
    QVERIFY(settle(sim, feeder, true, away));
    validator->billDisable();
    QVERIFY(settle(sim, feeder, false, away));
    QCOMPARE(rig.stacked.size(), 2);

    // The settings editor's validator test takes a note and is left with
    // Back; the next cash-in gets its note all the same.
    validator->billEnable();
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 3; }));
    QVERIFY(settle(sim, feeder, true, away));
    validator->billDisable();
    QVERIFY(settle(sim, feeder, false, away));
    validator->billEnable();
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 4; }));
    QVERIFY(settle(sim, feeder, true, away));
    QCOMPARE(rig.stacked, QList<double>({10, 10, 10, 10}));
    QVERIFY(rig.shutdown());
    sim.stop();
}

QTEST_GUILESS_MAIN(TestValidatorFeeder)
#include "tst_validatorfeeder.moc"
