/*
 * Drives one LoadManager over three fake loaders that note when they are asked and end a transfer
 * with an outcome the test has set. Loaders builds the fakes and gives them one shared call list,
 * from which a test reads which loader took a request. The table test replays its steps in order
 * on a single manager, because a choice depends on the successes and failures counted in earlier
 * steps. A separate test checks that a running transfer blocks further requests and that its end
 * is signalled once.
 */
#include <loadmanager.h>

#include <support/signalwaiter.h>

#include <QtTest>

namespace {
// A loader whose table and outcomes a test sets; it ends a transfer from the
// event loop, as the real ones do.
class FakeLoader : public AbstractLoader
{
public:
    FakeLoader(int index, QList<ProtocolSupport> rows, QList<int>* calls)
        : AbstractLoader(QStringLiteral("[Fake] "), nullptr), m_index(index), m_rows(rows), m_calls(calls)
    {
    }
    QList<ProtocolSupport> supportedProtocols() const override { return m_rows; }
    bool download(QString, QString, int, AuthInfo, bool) override { return start(false); }
    bool upload(QString, QString, int, AuthInfo) override { return start(true); }

    char outcome = 'o';   // 'o' ok, 'f' failed, 'r' refused

private:
    bool start(bool upload)
    {
        // The index is noted before the refusal check, so a loader that refuses still shows up in
        // the call list.
        m_calls->append(m_index);
        if (outcome == 'r')
            return false;
        const int transfer = beginTransfer(upload, QString());
        const bool error = outcome == 'f';
        // The outcome is captured by value now; setting it for the next step cannot change a
        // transfer that is already under way.
        QTimer::singleShot(0, this, [this, transfer, error]() { complete(transfer, error, error ? "bad" : ""); });
        return true;
    }
    int m_index;
    QList<ProtocolSupport> m_rows;
    QList<int>* m_calls;
};

struct Loaders
{
    // The fakes keep the address of this list, so a Loaders object must stay where it was built
    // and not be copied.
    QList<int> calls;
    QList<FakeLoader*> fakes;
    LoadManager* manager;

    Loaders()
    {
        // The tables of the libcurl, FTP and HTTP loaders.
        fakes << new FakeLoader(0, {{"ftp", true, true, true}, {"http", true, true, true}, {"https", true, true, true}}, &calls)
              << new FakeLoader(1, {{"ftp", true, true, true}}, &calls)
              << new FakeLoader(2, {{"ftp", true, true, false}, {"http", true, true, true}, {"https", true, true, true}},
                                &calls);
        manager = new LoadManager({fakes[0], fakes[1], fakes[2]}, nullptr);
    }
    ~Loaders() { delete manager; }
};
}

class TestLoadManager : public QObject
{
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void busyAndCompletion();
};

// Each step: "url|resume|outcome|loader", outcome o(k), f(ailed), r(efused);
// loader -1 for a request refused by the manager; the step "reset" resets.
void TestLoadManager::choice_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("fresh: http and ftp to libcurl") << QStringList({"http://s/a|0|o|0", "ftp://s/b|0|o|0"});
    QTest::newRow("failed http goes to the HTTP loader and stays")
        << QStringList({"http://s/a|0|f|0", "http://s/a|0|f|2", "http://s/a|0|o|2"});
    // The ftp row of loader 2 ends in false, so a resumed transfer never reaches it: after 0 and 1
    // have failed once each, the third try goes to 1 again, not to 2.
    QTest::newRow("ftp with resume goes to the FTP loader and stays")
        << QStringList({"ftp://s/a|1|f|0", "ftp://s/a|1|f|1", "ftp://s/a|1|f|1"});
    QTest::newRow("ftp without resume: FTP, then HTTP loader")
        << QStringList({"ftp://s/a|0|f|0", "ftp://s/a|0|f|1", "ftp://s/a|0|f|2", "ftp://s/a|0|o|2"});
    // After the first five steps loader 0 has one success and one failure and loader 2 one success
    // and two failures; the new address s/c therefore goes to 2.
    QTest::newRow("equal successes: more failures wins")
        << QStringList({"http://s/a|0|o|0", "http://s/b|0|f|0", "http://s/b|0|f|2", "http://s/b|0|f|2",
                        "http://s/b|0|o|2", "http://s/c|0|o|2"});
    QTest::newRow("full equality keeps the earlier")
        << QStringList({"http://s/a|0|f|0", "http://s/a|0|f|2", "http://s/c|0|o|0"});
    QTest::newRow("more successes lead a new url")
        << QStringList({"http://s/a|0|f|0", "http://s/a|0|o|2", "http://s/b|0|o|2"});
    QTest::newRow("same url in other letter case") << QStringList({"http://s/A|0|f|0", "HTTP://S/a|0|o|2"});
    QTest::newRow("a refusal moves to the next") << QStringList({"http://s/a|0|r|-1", "http://s/a|0|o|2"});
    QTest::newRow("reset makes libcurl first again")
        << QStringList({"http://s/a|0|f|0", "http://s/a|0|o|2", "http://s/b|0|o|2", "reset", "http://s/b|0|o|0"});
    QTest::newRow("no scheme, unknown scheme") << QStringList({"s/a|0|o|-1", "gopher://s/a|0|o|-1"});
    // The upload goes to loader 0 although the download of the same address failed there. Its
    // success must not reach the download counts either: s/z still goes to 2, which alone has a
    // download success.
    QTest::newRow("uploads count apart")
        << QStringList({"http://s/a|0|f|0", "http://s/a|0|o|2", "up:http://s/a|0|o|0", "http://s/z|0|o|2"});
}

void TestLoadManager::choice()
{
    QFETCH(QStringList, steps);
    Loaders l;
    SignalWaiter downloads(l.manager, &LoadManager::downloadingComplite);
    SignalWaiter uploads(l.manager, &LoadManager::uploadingComplite);
    int ended = 0;
    for (const QString& step : steps) {
        if (step == "reset") {
            l.manager->resetStatistics();
            continue;
        }
        const QStringList f = step.split('|');
        QString url = f[0];
        const bool upload = url.startsWith("up:");
        url.remove(QRegularExpression("^up:"));
        const int expected = f[3].toInt();
        const char outcome = f[2].at(0).toLatin1();
        for (FakeLoader* fake : l.fakes)
            fake->outcome = outcome;
        l.calls.clear();
        const bool accepted = upload ? l.manager->upload(url, "/f", 1, 1000, AuthInfo())
                                     : l.manager->download(url, "/f", 1, 1000, AuthInfo(), f[1] == "1");
        // A step is accepted only if some loader should take it and the fakes do not refuse.
        QCOMPARE(accepted, expected >= 0 && outcome != 'r');
        if (expected >= 0 || outcome == 'r')
            QVERIFY2(!l.calls.isEmpty(), qPrintable(step));
        if (outcome == 'r') {
            QCOMPARE(l.calls.first(), 0);
            QVERIFY(!l.manager->isBusy());
            continue;
        }
        if (expected < 0) {
            QVERIFY(l.calls.isEmpty());
            continue;
        }
        QCOMPARE(l.calls, QList<int>({expected}));
        ++ended;
        SignalWaiter& w = upload ? uploads : downloads;
        // Both signals are counted, so a completion sent through the wrong one ends the wait at
        // once and fails on the next check.
        QVERIFY(QTest::qWaitFor([&]() { return downloads.count() + uploads.count() == ended; }, 2000));
        QCOMPARE(w.last().at(1).toBool(), outcome == 'f');
    }
}

void TestLoadManager::busyAndCompletion()
{
    Loaders l;
    SignalWaiter done(l.manager, &LoadManager::downloadingComplite);
    QVERIFY(l.manager->download("http://s/a", "/f", 7, 1000, AuthInfo(), false));
    QVERIFY(l.manager->isBusy());
    QVERIFY(!l.manager->download("http://s/b", "/g", 8, 1000, AuthInfo(), false));
    QVERIFY(!l.manager->upload("http://s/b", "/g", 8, 1000, AuthInfo()));
    QVERIFY(done.wait(1));
    QCOMPARE(done.last(), QList<QVariant>({7, false, QString("")}));
    QCOMPARE(l.manager->statistics().at(0).downloadOk, 1);
    QVERIFY(!l.manager->isBusy());
    // Leaves the event loop running a little longer, so that a second completion of the same
    // transfer would be counted.
    QTest::qWait(20);
    QCOMPARE(done.count(), 1);
}

QTEST_GUILESS_MAIN(TestLoadManager)
#include "tst_loadmanager.moc"
