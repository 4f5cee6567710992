// The kiosk on a small disk that fills: no new customer's money while the
// payment store takes no writes, the customer at hand finished and written
// once space returns, and service again by itself. The same when the kiosk's
// account could not write base.dat when it started and is given it later.

#include "corefixture.h"

#include "defaultpaymentregister.h"
#include "tarvikconstants.h"

#include <dbinterfaces/abstractdbpay.h>
#include <support/fakebillvalidator.h>
#include <support/smalldisk.h>

#include <QProcess>
#include <QThread>

#include <unistd.h>

using namespace TarvikConst;

class TarvikFullDiskTest : public CoreFixture
{
    Q_OBJECT

    std::unique_ptr<SmallDisk> disk;

    bool startOnSmallDisk(bool mount = true)
    {
        // Mounted before the fixture opens a file of it.
        if (mount) {
            disk.reset(new SmallDisk(fx->dbPath()));
            if (!disk->isMounted())
                return false;
        }
        fx->addProvider();
        useFakeValidator();
        if (!startCore() || core->workState != StatePayment)
            return false;
        // The kiosk looks every few seconds; the test need not wait that long.
        core->storeTimer.start(100);
        return true;
    }
    FakeBillValidator* bv() { return dynamic_cast<FakeBillValidator*>(core->devices->billValidator); }
    // The validator's report from a thread of its own, as the device sends it.
    void stackFromDevice(double nominal)
    {
        QObject* v = validator();
        const BanknoteCountList notes(Banknote::Note, nominal, 643, 1);
        QThread* t = QThread::create([v, notes] {
            QMetaObject::invokeMethod(v, "stacked", Qt::DirectConnection, Q_ARG(int, 1), Q_ARG(BanknoteCountList, notes));
        });
        t->start();
        t->wait();
        delete t;
    }
    bool outOfService()
    {
        return SignalWaiter::waitFor([this] { return core->workState == StateNoWork; }, 60000);
    }
    bool backInService()
    {
        return SignalWaiter::waitFor([this] { return core->workState == StatePayment; }, 60000);
    }
    void checkOutOfServiceReason()
    {
        QVERIFY2(core->noWorkStateText.startsWith(QStringLiteral("interface:\tPAYMENT_STORE_REFUSES_WRITES\n")),
                 qPrintable(core->noWorkStateText));
        // One state per device: the stored row of the interface is not shown beside it.
        QVERIFY2(core->noWorkStateText.count(QStringLiteral("interface:")) == 1, qPrintable(core->noWorkStateText));
        QVERIFY(readLog(fx->root()).contains(QStringLiteral("Now state no work. Payment store refuses writes")));
        QVERIFY(bv());
        QCOMPARE(bv()->calls.last(), QStringLiteral("billDisable"));
    }

    // The customer pays from the register as the payment process asks it.
    bool pay(double amount, double commission)
    {
        auto* reg = dynamic_cast<DefaultPaymentRegister*>(core->paymentRegister);
        Provider provider = core->dbPay->getProvider(QStringLiteral("p1"));
        Field account;
        account.name = QStringLiteral("account");
        account.userValue = QStringLiteral("9161234567");
        provider.fields << account;
        return reg && reg->createPayment(provider, 1000)
               && reg->completePayment(amount + commission, amount, commission, false, 1000);
    }
    // The kiosk's account, played by nobody in this process; root gives back.
    static bool becomeKiosk() { return ::seteuid(KioskUid) == 0; }
    static bool becomeRoot() { return ::geteuid() == 0 || ::seteuid(0) == 0; }
    static const uid_t KioskUid = 65534;

private slots:
    void cleanup()
    {
        becomeRoot();
        core.reset();
        disk.reset();
        CoreFixture::cleanup();
    }

    void idleKioskLeavesAndComesBack_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("full disk") << true;
        QTest::newRow("locked database") << false;
    }
    void idleKioskLeavesAndComesBack()
    {
        QFETCH(bool, full);
        if (!startOnSmallDisk(full)) {
            if (full && !disk->isMounted())
                QSKIP("no tmpfs could be mounted (needs root)");
            QFAIL("the kiosk did not enter service");
        }
        // Another writer holds base.dat, or no byte is left for its journal.
        core->storeTimer.stop();
        if (full)
            QVERIFY(disk->fill());
        else
            QVERIFY(fx->exec(QStringLiteral("base.dat"), QStringLiteral("BEGIN IMMEDIATE")));
        // A customer who chooses before the next look starts no payment.
        core->paymentProcessFactory = [](QObject*, AbstractDevices*, AbstractForms*) -> AbstractPaymentProcess* {
            qFatal("a payment began on a store that takes no writes");
            return nullptr;
        };
        core->onProviderSelected(QStringLiteral("p1"), false, false);
        QCOMPARE(core->workState, int(StateNoWork));
        core->storeTimer.start(100);
        QVERIFY(outOfService());
        checkOutOfServiceReason();
        if (full) {
            disk->free();
        } else {
            // Only base.dat refuses: the hardware status names the cause.
            QCOMPARE(fx->hws(QStringLiteral("interface")),
                     QStringList({"PAYMENT_STORE_REFUSES_WRITES", "0", "Payment store refuses writes"}));
            QVERIFY(fx->exec(QStringLiteral("base.dat"), QStringLiteral("COMMIT")));
        }
        QVERIFY(backInService());
        QCOMPARE(fx->hws(QStringLiteral("interface")), QStringList({"Ok", "1", "No error"}));
    }

    // The customer at hand keeps inserting; the visit closes in memory, the
    // kiosk leaves service, and the visit is written whole once space returns.
    void customerAtHandFinishedThenWritten()
    {
        if (!startOnSmallDisk()) {
            if (!disk->isMounted())
                QSKIP("no tmpfs could be mounted (needs root)");
            QFAIL("the kiosk did not enter service");
        }
        auto* reg = dynamic_cast<DefaultPaymentRegister*>(core->paymentRegister);
        QVERIFY(reg);
        stackFromDevice(100);
        QVERIFY(SignalWaiter::waitFor([&] { return reg->money() == 100; }));
        const qint64 session = reg->sessionId();
        QVERIFY(session > 0);
        QVERIFY(disk->fill());
        stackFromDevice(50);
        QVERIFY(SignalWaiter::waitFor([&] { return reg->money() == 150; }));
        // Looks at the store go by while the customer's money is in the register.
        QTest::qWait(500);
        QCOMPARE(core->workState, int(StatePayment));
        // The customer pays 140 of it.
        QVERIFY(pay(135, 5));
        QCOMPARE(reg->transactionId(), 0);
        QCOMPARE(core->workState, int(StatePayment));

        core->onTimerRemainsMoneyTimeout();
        QCOMPARE(reg->queuedVisits(), 1);
        QVERIFY(outOfService());
        checkOutOfServiceReason();

        disk->free();
        QVERIFY(backInService());
        QCOMPARE(reg->queuedVisits(), 0);
        const QString base = QStringLiteral("base.dat");
        QCOMPARE(fx->scalar(base, QStringLiteral("SELECT state || ':' || remains FROM session WHERE sesid=?"), {session}).toString(),
                 QStringLiteral("SClosed:10.0"));
        QCOMPARE(fx->scalar(base, QStringLiteral("SELECT group_concat(sesid || ':' || state_id || ':' || amount || ':' || commission) "
                                                 "FROM payTransaction WHERE onlyCheck='false'"))
                     .toString(),
                 QString::number(session) + QStringLiteral(":ServerOk:135.0:5.0"));
        QCOMPARE(fx->count(base, QStringLiteral("SELECT count(*) FROM session")), 1);
        QCOMPARE(fx->count(base, QStringLiteral("SELECT count(*) FROM noteOperations WHERE boxid=1 AND sesid=?"), {session}), 2);
        QCOMPARE(fx->count(base, QStringLiteral("SELECT sum(o.count * n.nominal) FROM noteOperations o JOIN notes n "
                                                "ON n.noteid = o.noteId WHERE o.sesid=? AND o.toBox=1"),
                           {session}),
                 150);
    }

    // Started by an account that may only read base.dat, the kiosk is out of
    // service; once the file is given to it, it is back by itself and stores.
    void readOnlyStoreGivenBack()
    {
        if (::geteuid() != 0)
            QSKIP("another account is played by nobody, which needs root");
        fx->addProvider();
        useFakeValidator();
        const QString base = fx->dbPath() + QStringLiteral("base.dat");
        QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"), fx->root()}), 0);
        QCOMPARE(::chown(QFile::encodeName(base).constData(), 0, 0), 0);
        QVERIFY(QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

        QVERIFY(becomeKiosk());
        QVERIFY(startCore());
        QCOMPARE(core->workState, int(StateNoWork));
        checkOutOfServiceReason();
        core->storeTimer.start(100);

        QVERIFY(becomeRoot());
        QCOMPARE(::chown(QFile::encodeName(base).constData(), KioskUid, KioskUid), 0);
        QVERIFY(becomeKiosk());
        QVERIFY(backInService());
        const QString devices = KioskFixture::dayFiles(fx->root() + QStringLiteral("logs/devices/"),
                                                       Logs::deviceFileName(QDate(2000, 1, 1))
                                                           .replace(QStringLiteral("2000-01-01"), QStringLiteral("*")));
        QCOMPARE(devices.count(QStringLiteral("base.dat opened again: it takes writes now")), 1);

        stackFromDevice(100);
        auto* reg = dynamic_cast<DefaultPaymentRegister*>(core->paymentRegister);
        QVERIFY(SignalWaiter::waitFor([&] { return reg->money() == 100; }));
        QVERIFY(pay(95, 5));
        QVERIFY(becomeRoot());
        QCOMPARE(fx->scalar(QStringLiteral("base.dat"), QStringLiteral("SELECT group_concat(state_id || ':' || amount) "
                                                                     "FROM payTransaction WHERE onlyCheck='false'"))
                     .toString(),
                 QStringLiteral("ServerOk:95.0"));
        QCOMPARE(fx->hws(QStringLiteral("interface")), QStringList({"Ok", "1", "No error"}));
    }
};

QTEST_MAIN(TarvikFullDiskTest)
#include "tst_tarvikfulldisk.moc"
