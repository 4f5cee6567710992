#include <support/fakewallet.h>
#include <support/signalwaiter.h>
#include <support/tempapproot.h>

#include "c6gate.h"

#include <common/settings.h>

#include <QLoggingCategory>
#include <QtTest>

#include <memory>

namespace {
QStringList traces;

void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg)
        traces << text;
}

QDateTime utc(const QString& text)
{
    QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    t.setTimeSpec(Qt::UTC);
    return t;
}
}

class TestC6gate : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<FakeWallet> wallet;
    std::unique_ptr<C6gate> gate;
    QDateTime now;

    QList<QVariant> finish(SignalWaiter& done)
    {
        return done.wait() ? done.last() : QList<QVariant>();
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<C6CommandType>("C6CommandType");
        // The test environment turns debug messages off; the traces are debug messages.
        QLoggingCategory::installFilter([](QLoggingCategory* category) {
            if (qstrcmp(category->categoryName(), "default") == 0)
                category->setEnabled(QtDebugMsg, true);
        });
    }

    void init()
    {
        root.reset(new TempAppRoot);
        wallet.reset(new FakeWallet);
        QVERIFY(wallet->start());
        gate.reset(new C6gate);
        now = utc("2014-03-05T10:47:12");
        gate->setClock([this]() { return now; });
    }

    void cleanup()
    {
        gate.reset();
        wallet.reset();
        root.reset();
    }

    void signatureForm()
    {
        const QByteArray s = C6gate::signature("https://h/OpenApi/balance", "T", "2014-03-05T10:47:24", "", "k");
        QCOMPARE(s.size(), 24);
        QVERIFY(s.endsWith("=="));
        // GET and DELETE sign no body part: the digest covers URL, token, time and secret.
        QCOMPARE(s, QCryptographicHash::hash("https://h/OpenApi/balanceT2014-03-05T10:47:24k",
                                             QCryptographicHash::Md5).toBase64());
    }

    void requestIsSigned_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("appToken");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QByteArray>("stamp");

        QTest::newRow("post, application token") << "POST" << "OpenApi/password/otp"
            << QByteArray("{'Login':'79001234567', 'ExpireInMinutes':15}") << true
            << "2014-03-05T10:47:12" << QByteArray("2014-03-05T10:47:24");
        QTest::newRow("get across midnight") << "GET" << "OpenApi/balance/643" << QByteArray() << false
            << "2014-03-05T23:59:50" << QByteArray("2014-03-06T00:00:02");
        QTest::newRow("delete, session token") << "DELETE" << "OpenApi/sessions/current" << QByteArray() << false
            << "2014-12-31T23:59:48" << QByteArray("2015-01-01T00:00:00");
        QTest::newRow("query in the path") << "POST" << "OpenApi/balance/hold/cancel?externalId=a%20b"
            << QByteArray() << false << "2014-03-05T10:00:00" << QByteArray("2014-03-05T10:00:12");
    }

    void requestIsSigned()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, appToken);
        QFETCH(QString, clock);
        QFETCH(QByteArray, stamp);

        now = utc(clock);
        gate->setSessionToken(QStringLiteral("SESSION-0001"));
        SignalWaiter done(gate.get(), &C6gate::commandFinish);
        if (method == "GET")
            gate->sendGet(ctBalance, path, appToken);
        else if (method == "POST")
            gate->sendPost(ctHold, path, body, appToken);
        else
            gate->sendDelete(ctSessionClose, path, appToken);
        const QList<QVariant> result = finish(done);
        QCOMPARE(result.value(1).toInt(), 200);
        QCOMPARE(gate->pendingCount(), 0);

        QVERIFY2(wallet->faults().isEmpty(), qPrintable(wallet->faults().join("; ")));
        const FakeWallet::Seen seen = wallet->seen().value(0);
        QCOMPARE(seen.method, method.toLatin1());
        QCOMPARE(seen.target, "/" + path.toLatin1());
        QCOMPARE(seen.timestamp, stamp);
        QCOMPARE(seen.body, body);
        QCOMPARE(seen.token, appToken ? wallet->fullToken.toUtf8() : QByteArray("SESSION-0001"));
        QCOMPARE(seen.credentials, QStringLiteral("full"));
        QCOMPARE(seen.headers.value(2).second, QByteArray("en-EN"));
    }

    void credentialSets_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("set");
        QTest::newRow("tessaro") << "tessaro" << "short";
        QTest::newRow("any case") << "TESSARO" << "short";
        QTest::newRow("c6") << "c6" << "full";
        QTest::newRow("other word") << "x" << "full";
    }

    void credentialSets()
    {
        QFETCH(QString, word);
        QFETCH(QString, set);
        gate->setSessionToken(QStringLiteral("SESSION"));
        gate->selectCredentials(word);
        QVERIFY(gate->sessionToken().isEmpty());
        SignalWaiter done(gate.get(), &C6gate::commandFinish);
        gate->sendPost(ctOTP, QStringLiteral("OpenApi/password/otp"), "{}", true);
        QVERIFY(done.wait());
        const FakeWallet::Seen seen = wallet->seen().value(0);
        QCOMPARE(seen.credentials, set);
        QCOMPARE(QString::fromUtf8(seen.token), set == "short" ? wallet->shortToken : wallet->fullToken);
    }

    void sessionGateAnswersAtOnce()
    {
        QSignalSpy spy(gate.get(), &C6gate::commandFinish);
        gate->sendGet(ctBalance, QStringLiteral("OpenApi/balance"), false);
        // Within the call: no request, no pending entry.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<C6CommandType>(), ctBalance);
        QCOMPARE(spy.at(0).at(1).toInt(), 406);
        QCOMPARE(spy.at(0).at(2).toByteArray(),
                 QByteArray("{ 'error':'Can not close session', 'errordescription':'session is not open'}"));
        QCOMPARE(gate->pendingCount(), 0);
        // The application token needs no session.
        gate->sendPost(ctOTP, QStringLiteral("OpenApi/password/otp"), "{}", true);
        QCOMPARE(gate->pendingCount(), 1);
        QVERIFY(SignalWaiter::waitFor([&]() { return spy.count() == 2; }));
        QCOMPARE(wallet->calls(), QStringList({"POST OpenApi/password/otp"}));
    }

    void timeOffset_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<qint64>("offset");
        QTest::newRow("kiosk ahead") << QByteArray("2014-03-05T10:00:00") << qint64(30);
        QTest::newRow("kiosk behind") << QByteArray("2014-03-05T10:01:00") << qint64(-30);
        QTest::newRow("no header keeps it") << QByteArray() << qint64(7);
        QTest::newRow("no date keeps it") << QByteArray("soon") << qint64(7);
    }

    void timeOffset()
    {
        QFETCH(QByteArray, header);
        QFETCH(qint64, offset);
        SignalWaiter done(gate.get(), &C6gate::commandFinish);
        now = utc("2014-03-05T10:00:37");
        wallet->replyTimestamp = "2014-03-05T10:00:30";
        gate->sendPost(ctOTP, QStringLiteral("OpenApi/password/otp"), "{}", true);
        QVERIFY(done.wait());
        QCOMPARE(gate->timeOffset(), qint64(7));

        now = utc("2014-03-05T10:00:30");
        wallet->replyTimestamp = header;
        gate->sendPost(ctOTP, QStringLiteral("OpenApi/password/otp"), "{}", true);
        QVERIFY(done.wait(2));
        QCOMPARE(gate->timeOffset(), offset);
    }

    void sameUrlTwiceReportsBoth()
    {
        wallet->script("POST OpenApi/password/otp",
                       {[]() { auto r = LocalHttpServer::Reply::ok("first"); r.delayMs = 300; return r; }(),
                        LocalHttpServer::Reply::ok("second")});
        SignalWaiter done(gate.get(), &C6gate::commandFinish);
        gate->sendPost(ctOTP, QStringLiteral("OpenApi/password/otp"), "{}", true);
        gate->sendPost(ctSessionOpen, QStringLiteral("OpenApi/password/otp"), "{}", true);
        QVERIFY(done.wait(2));
        QMap<int, QByteArray> bodies;
        for (int i = 0; i < 2; ++i)
            bodies[done.at(i).at(0).toInt()] = done.at(i).at(2).toByteArray();
        QCOMPARE(bodies.keys(), QList<int>({ctOTP, ctSessionOpen}));
        QVERIFY(bodies.values().contains("first") && bodies.values().contains("second"));
    }

    void failures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("service error passes unchanged") << 0 << 500 << QByteArray("{\"Error\":\"E\"}");
        QTest::newRow("connection dropped") << 1 << 0 << QByteArray();
        QTest::newRow("no answer in time") << 2 << 0 << QByteArray();
        QTest::newRow("untrusted certificate") << 3 << 0 << QByteArray();
    }

    void failures()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        LocalHttpServer::Reply reply = LocalHttpServer::Reply::withStatus(500, "{\"Error\":\"E\"}");
        if (kind == 1)
            reply.dropConnection = true;
        if (kind == 2) {
            reply.delayMs = 1500;
            gate->setRequestTimeout(200);
        }
        if (kind == 3) {
            Settings::instance()->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::caCertificates),
                                                  QString());
            gate->selectCredentials(QStringLiteral("c6"));
        }
        wallet->script("POST OpenApi/password/otp", {reply});
        SignalWaiter done(gate.get(), &C6gate::commandFinish);
        gate->sendPost(ctOTP, QStringLiteral("OpenApi/password/otp"), "{}", true);
        QVERIFY(done.wait(1, 4000));
        QCOMPARE(done.last().at(1).toInt(), status);
        QCOMPARE(done.last().at(2).toByteArray(), body);
        QCOMPARE(gate->pendingCount(), 0);
    }

    void tracesHideSecrets()
    {
        traces.clear();
        const QtMessageHandler old = qInstallMessageHandler(collect);
        SignalWaiter done(gate.get(), &C6gate::commandFinish);
        gate->sendPost(ctSessionOpen, QStringLiteral("OpenApi/sessions"),
                       "{'Login':'79001234567', 'Password':'4711', 'Scope':'All'}", true);
        QVERIFY(done.wait());
        gate->setSessionToken(wallet->sessionToken);
        gate->sendGet(ctBalance, QStringLiteral("OpenApi/balance"), false);
        QVERIFY(done.wait(2));
        qInstallMessageHandler(old);

        const QString all = traces.join('\n');
        QVERIFY(all.contains("==================== REQUEST =============="));
        QVERIFY(all.contains("==================== REPLY ================"));
        QVERIFY(all.contains("X-Wallet-Signature: "));
        QVERIFY(all.contains("Authorization: Bearer ********"));
        QVERIFY(all.contains("'Password':'********'"));
        QVERIFY(all.contains("'Login':'****4567'"));
        for (const QString& secret : {wallet->fullToken, wallet->fullSecret, wallet->sessionToken,
                                      QStringLiteral("4711"), QStringLiteral("79001234567")})
            QVERIFY2(!all.contains(secret), qPrintable(secret));
    }
};

QTEST_MAIN(TestC6gate)
#include "tst_c6gate.moc"
