#include <support/fakewallet.h>
#include <support/signalwaiter.h>
#include <support/tempapproot.h>

#include "c6openapi.h"

#include <QtTest>

#include <memory>

namespace {
QDateTime utc(const QString& text)
{
    QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    t.setTimeSpec(Qt::UTC);
    return t;
}
const QString NoSession = QStringLiteral("Can not close session (session is not open)");
}

class TestC6OpenApi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<FakeWallet> wallet;
    std::unique_ptr<C6OpenApi> api;
    QStringList log;
    QDateTime now;

    void openSession()
    {
        SignalWaiter opened(api.get(), &C6OpenApi::sessionOpened);
        api->sessionOpen(QStringLiteral("79001234567"), QStringLiteral("4711"));
        QVERIFY(opened.wait());
        QVERIFY(opened.last().at(2).toBool());
    }

private slots:
    void init()
    {
        root.reset(new TempAppRoot);
        wallet.reset(new FakeWallet);
        QVERIFY(wallet->start());
        api.reset(new C6OpenApi);
        now = utc("2014-03-05T10:47:12");
        api->gate()->setClock([this]() { return now; });
        log.clear();
        connect(api.get(), &C6OpenApi::toLog, [this](QString line) { log << line; });
    }

    void cleanup()
    {
        api.reset();
        wallet.reset();
        root.reset();
        QVERIFY(true);
    }

    void commandsReachTheirPaths_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("otp") << 0 << "POST OpenApi/password/otp" << QByteArray("/OpenApi/password/otp")
                             << QByteArray("{'Login':'7900\\'12', 'ExpireInMinutes':15}");
        QTest::newRow("balance, no currency") << 1 << "GET OpenApi/balance" << QByteArray("/OpenApi/balance")
                                              << QByteArray();
        QTest::newRow("balance 643") << 2 << "GET OpenApi/balance/643" << QByteArray("/OpenApi/balance/643")
                                     << QByteArray();
        QTest::newRow("hold info") << 3 << "GET OpenApi/balance/hold"
                                   << QByteArray("/OpenApi/balance/hold?externalId=Tarvik%20H%261") << QByteArray();
        QTest::newRow("hold cancel") << 4 << "POST OpenApi/balance/hold/cancel"
                                     << QByteArray("/OpenApi/balance/hold/cancel?externalId=Tarvik%20H%261")
                                     << QByteArray();
        QTest::newRow("session close") << 5 << "DELETE OpenApi/sessions/current"
                                       << QByteArray("/OpenApi/sessions/current") << QByteArray();
    }

    void commandsReachTheirPaths()
    {
        QFETCH(int, command);
        QFETCH(QString, call);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        if (command > 0)
            openSession();
        switch (command) {
        case 0: api->getOTP(QStringLiteral("7900'12")); break;
        case 1: api->getBalance(); break;
        case 2: api->getBalance(643); break;
        case 3: api->getHoldInfo(QStringLiteral("Tarvik H&1")); break;
        case 4: api->holdCancel(QStringLiteral("Tarvik H&1")); break;
        case 5: api->sessionClose(); break;
        }
        QVERIFY(wallet->waitFor(call));
        const FakeWallet::Seen seen = wallet->seen().last();
        QCOMPARE(seen.target, target);
        QCOMPARE(seen.body, body);
        QCOMPARE(seen.token, command > 0 ? wallet->sessionToken.toUtf8() : wallet->fullToken.toUtf8());
        QVERIFY2(wallet->faults().isEmpty(), qPrintable(wallet->faults().join("; ")));
    }

    void escapedBodies()
    {
        QCOMPARE(C6OpenApi::escaped(QStringLiteral("a'b\\c")), QStringLiteral("a\\'b\\\\c"));
        SignalWaiter opened(api.get(), &C6OpenApi::sessionOpened);
        // A value is never searched for placeholders.
        api->sessionOpen(QStringLiteral("%2'"), QStringLiteral("%1\\"));
        QVERIFY(opened.wait());
        QCOMPARE(wallet->seen().last().body,
                 QByteArray("{'Login':'%2\\'', 'Password':'%1\\\\', 'Scope':'All'}"));
    }

    void holdBody_data()
    {
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QByteArray>("serviceClock");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expire");
        QTest::addColumn<QString>("amountText");
        QTest::newRow("full hour, no offset") << "2014-03-05T10:47:12" << QByteArray() << 1500.0
                                              << "2014-03-07T10:00:00" << "1500.0000";
        QTest::newRow("offset moves the hour") << "2014-03-05T10:59:50" << QByteArray("2014-03-05T10:59:20")
                                               << 1234.5 << "2014-03-07T11:00:00" << "1234.5000";
        QTest::newRow("across the month") << "2014-02-27T23:30:00" << QByteArray() << 0.125
                                          << "2014-03-01T23:00:00" << "0.1250";
    }

    void holdBody()
    {
        QFETCH(QString, clock);
        QFETCH(QByteArray, serviceClock);
        QFETCH(double, amount);
        QFETCH(QString, expire);
        QFETCH(QString, amountText);
        now = utc(clock);
        wallet->replyTimestamp = serviceClock;
        openSession();
        SignalWaiter created(api.get(), &C6OpenApi::holdCreated);
        api->hold(643, amount, 2, QStringLiteral("H'1"));
        QVERIFY(created.wait());
        QVERIFY(created.last().at(0).toBool());
        const QString body = QString::fromUtf8(wallet->seen().last().body);
        QCOMPARE(body, QStringLiteral("{'CurrencyId': 643, 'Amount': %1, 'Description': 'Amount on hold (pending)', "
                                      "'ExpireDate': '%2', 'ClientExternalId': 'H\\'1'}")
                           .arg(amountText, expire));
        QVERIFY(log.contains(QStringLiteral("Send [hold] request for current session=******** (currency=643, "
                                            "amount=%1, expireDate=%2, holdId=H'1)")
                                 .arg(QString::number(amount, 'g', 6), expire)));
    }

    void errorTexts_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("error and description") << QByteArray("{\"Error\":\"X\",\"ErrorDescription\":\"Y\"}")
                                               << "X (Y)";
        QTest::newRow("error alone") << QByteArray("{\"error\":\"X\"}") << "X ()";
        QTest::newRow("description alone") << QByteArray("{\"ErrorDescription\":\"Y\"}") << "";
        QTest::newRow("single quotes") << QByteArray("{ 'error':'Can not close session', "
                                                     "'errordescription':'session is not open'}") << NoSession;
        QTest::newRow("no json") << QByteArray("<html>") << "";
        QTest::newRow("empty") << QByteArray() << "";
    }

    void errorTexts()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QCOMPARE(C6OpenApi::errorText(body), text);
    }

    void balances()
    {
        openSession();
        wallet->script("GET OpenApi/balance",
                       {LocalHttpServer::Reply::ok("[{\"CurrencyId\":643,\"Amount\":10,\"HoldAmount\":2,"
                                                   "\"AvailableAmount\":8},"
                                                   "{\"currencyid\":\"840\",\"amount\":5,\"availableamount\":5}]"),
                        LocalHttpServer::Reply::withStatus(500, "{\"Error\":\"Busy\"}")});
        SignalWaiter got(api.get(), &C6OpenApi::balanceReceived);
        api->getBalance();
        QVERIFY(got.wait());
        QList<C6Balance> list = got.last().at(0).value<QList<C6Balance>>();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).currencyId, 643);
        QCOMPARE(list.at(0).holdAmount, 2.0);
        QCOMPARE(list.at(0).availableAmount, 8.0);
        QCOMPARE(list.at(1).currencyId, 840);
        QCOMPARE(list.at(1).holdAmount, 0.0);   // its own, not the entry before's
        QVERIFY(got.last().at(1).toBool());

        // A failed reply carries the list before with ok false.
        api->getBalance();
        QVERIFY(got.wait(2));
        QCOMPARE(got.last().at(0).value<QList<C6Balance>>().size(), 2);
        QVERIFY(!got.last().at(1).toBool());
        QCOMPARE(got.last().at(2).toString(), QStringLiteral("Busy ()"));

        // A created hold clears the cache.
        SignalWaiter created(api.get(), &C6OpenApi::holdCreated);
        api->hold(643, 10, 2, QStringLiteral("h"));
        QVERIFY(created.wait());
        QVERIFY(api->balances().isEmpty());
    }

    void holdInfo()
    {
        openSession();
        wallet->script("GET OpenApi/balance/hold",
                       {LocalHttpServer::Reply::ok("{\"ExternalId\":\"H1\",\"CreateDate\":\"2014-03-05T10:00:00\","
                                                   "\"ExpireDate\":\"5.3.2014\",\"BalanceHoldStateId\":\"Active\"}")});
        SignalWaiter got(api.get(), &C6OpenApi::holdInfoReceived);
        api->getHoldInfo(QStringLiteral("H1"));
        QVERIFY(got.wait());
        const C6HoldInfo info = got.last().at(0).value<C6HoldInfo>();
        QCOMPARE(info.externalId, QStringLiteral("H1"));
        QCOMPARE(info.createDate, utc("2014-03-05T10:00:00"));
        QCOMPARE(info.createDate.timeSpec(), Qt::UTC);
        QVERIFY(!info.expireDate.isValid());
        QCOMPARE(info.stateId, QStringLiteral("Active"));
    }

    void failedOpenEndsTheSession()
    {
        openSession();
        QCOMPARE(api->sessionToken(), wallet->sessionToken);
        QCOMPARE(api->userId(), QStringLiteral("u-17"));
        wallet->script("POST OpenApi/sessions", {LocalHttpServer::Reply::withStatus(401, "{\"Error\":\"Denied\"}")});
        SignalWaiter opened(api.get(), &C6OpenApi::sessionOpened);
        api->sessionOpen(QStringLiteral("79001234567"), QStringLiteral("0000"));
        QVERIFY(opened.wait());
        QVERIFY(!opened.last().at(2).toBool());
        QCOMPARE(opened.last().at(3).toString(), QStringLiteral("Denied ()"));
        QVERIFY(api->sessionToken().isEmpty());

        QSignalSpy got(api.get(), &C6OpenApi::balanceReceived);
        api->getBalance();
        QCOMPARE(got.count(), 1);   // within the call
        QVERIFY(!got.at(0).at(1).toBool());
        QCOMPARE(got.at(0).at(2).toString(), NoSession);
    }

    void closeWithoutSession()
    {
        QSignalSpy closed(api.get(), &C6OpenApi::sessionClosed);
        api->sessionClose();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!closed.at(0).at(0).toBool());
        QCOMPARE(closed.at(0).at(1).toString(), NoSession);
        QVERIFY(api->sessionToken().isEmpty());
        QCOMPARE(wallet->calls(), QStringList());
    }

    void noReplyIsAFailure()
    {
        wallet->script("POST OpenApi/password/otp", {[]() {
                           LocalHttpServer::Reply r;
                           r.dropConnection = true;
                           return r;
                       }()});
        SignalWaiter done(api.get(), &C6OpenApi::otpComplite);
        api->getOTP(QStringLiteral("79001234567"));
        QVERIFY(done.wait());
        QVERIFY(!done.last().at(0).toBool());
        QCOMPARE(done.last().at(1).toString(), QString());
    }

    void logsHideSecrets()
    {
        openSession();
        api->getBalance();
        SignalWaiter got(api.get(), &C6OpenApi::balanceReceived);
        QVERIFY(got.wait());
        const QString all = log.join('\n');
        QVERIFY(all.contains("Send [open session] request for login=****4567"));
        QVERIFY(all.contains("Recieved [open session] code=200 data=\"{\"Token\":\"********\",\"UserId\":\"u-17\"}\""));
        QVERIFY(all.contains("Send [get balance] request for current session=********"));
        QVERIFY(all.contains("Recieved [get balance] code=200 data="));
        for (const QString& secret : {wallet->sessionToken, QStringLiteral("4711"), QStringLiteral("79001234567")})
            QVERIFY2(!all.contains(secret), qPrintable(secret));
    }
};

QTEST_MAIN(TestC6OpenApi)
#include "tst_c6openapi.moc"
