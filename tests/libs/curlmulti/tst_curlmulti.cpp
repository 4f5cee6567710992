/*
 * Runs libcurl transfers through CurlMulti against a local HTTP server and checks what the
 * finished signal reports. Each test connects to the signal before calling start, then waits on a
 * condition with a time limit, which lets the event loop drive the transfers. Results are read
 * from the CurlTransfer afterwards. The tests own the transfer objects and cancel a running one
 * before deleting it.
 */
#include <curlmulti/curlmulti.h>
#include <curlmulti/curltransfer.h>

#include <support/localhttpserver.h>
#include <support/signalwaiter.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Transfers run by the test's own event loop against a local server.
class TestCurlMulti : public QObject
{
    Q_OBJECT

private slots:
    void transfersShareTheLoop();
    void receiverMayDeleteAnotherDoneTransfer();
    void cancelledTransferReportsNothing();
    void writerTakesTheBody();
    void tlsTrustsTheGivenCaOnly_data();
    void tlsTrustsTheGivenCaOnly();

private:
    static std::unique_ptr<CurlTransfer> get(const QUrl& url)
    {
        auto t = std::make_unique<CurlTransfer>();
        t->setUrl(url.toString());
        return t;
    }
};

void TestCurlMulti::transfersShareTheLoop()
{
    LocalHttpServer server;
    QVERIFY(server.listen());
    // Echoes method and body, so each reply can be matched to the transfer that asked for it.
    server.setHandler([](const LocalHttpServer::Request& r) {
        return LocalHttpServer::Reply::ok(r.method + ' ' + r.body, "text/xml");
    });
    CurlMulti multi;
    QHash<CurlTransfer*, int> reports;
    connect(&multi, &CurlMulti::finished, this, [&](CurlTransfer* t) { ++reports[t]; });
    std::vector<std::unique_ptr<CurlTransfer>> transfers;
    for (int i = 0; i < 20; ++i) {
        auto t = get(server.url("/x"));
        // A header name with nothing after the colon tells libcurl to drop that header, here the
        // Expect it may add to a POST.
        t->setHeaders({"Content-type: text/xml", "Expect:"});
        t->setPost(QByteArray::number(i));
        QVERIFY(multi.start(t.get()));
        transfers.push_back(std::move(t));
    }
    // The event loop hasn't run since the first start, so none of the transfers can have finished
    // yet.
    QCOMPARE(multi.runningCount(), 20);
    // The hash size counts distinct transfers. One reported twice doesn't end the wait early, and
    // the per-transfer count below would expose it.
    QVERIFY(SignalWaiter::waitFor([&] { return reports.size() == 20; }, 10000));
    QCOMPARE(multi.runningCount(), 0);
    for (int i = 0; i < 20; ++i) {
        CurlTransfer& t = *transfers[size_t(i)];
        QCOMPARE(reports.value(&t), 1);
        QCOMPARE(t.code(), CURLE_OK);
        QCOMPARE(t.httpStatus(), 200L);
        QCOMPARE(t.contentType(), QString("text/xml"));
        // The index was the request body, so transfer 7 must hold "POST 7"; mixed-up replies would
        // fail here.
        QCOMPARE(t.body(), "POST " + QByteArray::number(i));
    }
    QCOMPARE(server.requestCount(), 20);
}

void TestCurlMulti::receiverMayDeleteAnotherDoneTransfer()
{
    LocalHttpServer server;
    QVERIFY(server.listen());
    server.setHandler([](const LocalHttpServer::Request&) { return LocalHttpServer::Reply::ok("x"); });
    CurlMulti multi;
    QSet<CurlTransfer*> live;
    int reports = 0;
    // Whichever reports first deletes itself and every other one.
    connect(&multi, &CurlMulti::finished, this, [&](CurlTransfer* t) {
        // On failure this returns from the lambda, not from the test.
        QVERIFY(live.contains(t));
        ++reports;
        for (CurlTransfer* other : qAsConst(live)) {
            // Cancel comes before delete so that multi drops the transfer while the pointer is
            // still valid. The loop also reaches t itself, the transfer being reported at this
            // moment.
            multi.cancel(other);
            delete other;
        }
        live.clear();
    });
    for (int i = 0; i < 6; ++i) {
        // Ownership passes from the unique_ptr to the live set, whose entries the slot above
        // deletes.
        CurlTransfer* t = get(server.url()).release();
        live.insert(t);
        QVERIFY(multi.start(t));
    }
    QVERIFY(SignalWaiter::waitFor([&] { return reports > 0; }, 10000));
    // Keeps the event loop running a little longer, so that a second report, if one were queued,
    // would arrive and be counted.
    QTest::qWait(200);
    QCOMPARE(reports, 1);
    QCOMPARE(multi.runningCount(), 0);
}

void TestCurlMulti::cancelledTransferReportsNothing()
{
    LocalHttpServer server;
    QVERIFY(server.listen());
    server.setHandler([](const LocalHttpServer::Request&) {
        LocalHttpServer::Reply r = LocalHttpServer::Reply::ok("late");
        // Holds the replies back long enough for the cancel to hit a transfer that is still
        // waiting.
        r.delayMs = 300;
        return r;
    });
    int reports = 0;
    {
        CurlMulti multi;
        connect(&multi, &CurlMulti::finished, this, [&](CurlTransfer*) { ++reports; });
        auto cancelled = get(server.url("/a"));
        auto kept = get(server.url("/b"));
        QVERIFY(multi.start(cancelled.get()));
        QVERIFY(multi.start(kept.get()));
        // Both requests have reached the server by now, so the cancel below acts on a transfer in
        // progress and not on one that was never sent.
        QVERIFY(server.waitForRequests(2));
        multi.cancel(cancelled.get());
        cancelled.reset();
        QVERIFY(SignalWaiter::waitFor([&] { return reports == 1; }, 5000));
        QCOMPARE(kept->body(), QByteArray("late"));
        // A multi destroyed with a transfer running reports nothing either.
        auto running = get(server.url("/c"));
        QVERIFY(multi.start(running.get()));
        QVERIFY(server.waitForRequests(3));
    }
    // Longer than the 300 ms reply delay, so a late answer would have had time to raise the count.
    QTest::qWait(400);
    QCOMPARE(reports, 1);
}

namespace {
// Follows libcurl's write callback contract: return the number of bytes taken, and any other
// number aborts the transfer. A failed write gives -1, which as size_t can't match size * count,
// so a disk error ends the download.
size_t toFile(char* data, size_t size, size_t count, void* file)
{
    return size_t(static_cast<QFile*>(file)->write(data, qint64(size * count)));
}
} // namespace

void TestCurlMulti::writerTakesTheBody()
{
    LocalHttpServer server;
    QVERIFY(server.listen());
    // libcurl passes at most 16384 bytes per call by default, so this body needs at least 19 calls
    // and shows that the pieces are joined in order.
    QByteArray big(300000, 'z');
    server.enqueueReply(LocalHttpServer::Reply::ok(big, "application/zip"));
    QTemporaryDir dir;
    QFile file(dir.filePath("download"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    CurlMulti multi;
    bool done = false;
    connect(&multi, &CurlMulti::finished, this, [&](CurlTransfer*) { done = true; });
    auto t = get(server.url("/file.zip"));
    t->setWriter(&toFile, &file);
    QVERIFY(multi.start(t.get()));
    QVERIFY(SignalWaiter::waitFor([&] { return done; }, 10000));
    // Flushes buffered data and lets the same QFile be reopened for reading.
    file.close();
    QCOMPARE(t->code(), CURLE_OK);
    // With a writer set, the data goes there and isn't collected in the transfer as well.
    QVERIFY(t->body().isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), big);
}

void TestCurlMulti::tlsTrustsTheGivenCaOnly_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::newRow("system store only") << false;
    QTest::newRow("with the server's CA") << true;
}

// The same server is contacted with and without its CA file. The untrusted row must fail as a TLS
// error with a message, not as an HTTP error.
void TestCurlMulti::tlsTrustsTheGivenCaOnly()
{
    QFETCH(bool, trusted);
    LocalHttpServer server;
    QVERIFY2(server.listenTls(), qPrintable(server.lastError()));
    server.setHandler([](const LocalHttpServer::Request&) { return LocalHttpServer::Reply::ok("secret"); });
    CurlMulti multi;
    bool done = false;
    connect(&multi, &CurlMulti::finished, this, [&](CurlTransfer*) { done = true; });
    auto t = get(server.url());
    if (trusted)
        t->setCaFile(server.certificatePath());
    QVERIFY(multi.start(t.get()));
    QVERIFY(SignalWaiter::waitFor([&] { return done; }, 10000));
    if (trusted) {
        QCOMPARE(t->code(), CURLE_OK);
        QCOMPARE(t->body(), QByteArray("secret"));
    } else {
        QVERIFY(t->isTlsFailure());
        QVERIFY(!t->errorText().isEmpty());
        // The connection broke off during the handshake, before any HTTP request was sent.
        QCOMPARE(server.requestCount(), 0);
    }
}

QTEST_GUILESS_MAIN(TestCurlMulti)
#include "tst_curlmulti.moc"
