/*
 * Drives the libcurl and network access manager loaders against local HTTP, HTTPS and proxy
 * servers. download() and upload() return false for a transfer refused at once; an accepted one
 * ends later in a completion signal, whose first argument is true on failure and whose second is a
 * text. The tests compare the file on disk, the requests the server recorded and the loader's log
 * lines. Completions and requests are counted from the start of a test, so the wait numbers and
 * request indexes depend on the order of its transfers.
 */
#include "updaterfixture.h"

#include <loadercurl.h>
#include <loadernetworkaccessmanager.h>

#include <common/settings.h>
#include <support/localhttpserver.h>
#include <support/signalwaiter.h>

#include <QNetworkProxy>
#include <QTcpServer>
#include <QtTest>

namespace {
const QByteArray kBody = UpdaterFixture::bytes(60000, 5);

// Serves kBody, honouring "Range: bytes=N-".
LocalHttpServer::Reply serveBody(const LocalHttpServer::Request& request)
{
    const QByteArray range = request.header("Range");
    if (range.startsWith("bytes=")) {
        // The number lies between the equals sign and the dash: in bytes=4096- the dash stands at
        // index 10, so mid(6, 4) cuts out 4096.
        const qint64 from = range.mid(6, range.indexOf('-') - 6).toLongLong();
        LocalHttpServer::Reply r = LocalHttpServer::Reply::ok(kBody.mid(int(from)), "application/octet-stream");
        // 206 tells the loader that the body continues its partial file; with 200 it would have to
        // start the file again.
        r.status = 206;
        // Byte positions count from 0, so a request from 4096 is answered with bytes
        // 4096-59999/60000.
        r.headers.append({"Content-Range", "bytes " + QByteArray::number(from) + "-"
                                               + QByteArray::number(kBody.size() - 1) + "/"
                                               + QByteArray::number(kBody.size())});
        return r;
    }
    return LocalHttpServer::Reply::ok(kBody, "application/octet-stream");
}

// A file that is missing or cannot be opened reads as empty, which the row without a file in
// partialFileRule relies on.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::unique_ptr<AbstractLoader> makeLoader(const QString& kind)
{
    if (kind == "curl")
        return std::make_unique<LoaderCURL>();
    return std::make_unique<LoaderNetworkAccessManager>();
}

QString tagOf(const QString& kind)
{
    return kind == "curl" ? "[LoaderCURL] " : "[LoaderNetworkAccessManager] ";
}

// The HTTP loader's text is the network layer's, given also on success.
bool succeeded(const SignalWaiter& done, const QString& kind)
{
    // An empty text is demanded of libcurl alone. last() needs a completion, so this is called
    // after done.wait().
    return !done.last().at(0).toBool() && (kind != "curl" || done.last().at(1).toString().isEmpty());
}

void addLoaderRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("libcurl") << "curl";
    QTest::newRow("network access manager") << "nam";
}

QStringList texts(const QSignalSpy& spy)
{
    QStringList list;
    for (const QList<QVariant>& args : spy)
        list << args.at(0).toString();
    return list;
}
}

class TestHttpLoaders : public QObject
{
    Q_OBJECT
private slots:
    void partialFileRule_data();
    void partialFileRule();
    void wholeAndResumedDownloads_data() { addLoaderRows(); }
    void wholeAndResumedDownloads();
    void upload_data() { addLoaderRows(); }
    void upload();
    void failuresCompleteOnce_data();
    void failuresCompleteOnce();
    void credentialsNeverInTheUrl_data();
    void credentialsNeverInTheUrl();
    void refusals_data() { addLoaderRows(); }
    void refusals();
    void localFileThatCannotBeOpened_data() { addLoaderRows(); }
    void localFileThatCannotBeOpened();
    void https_data() { addLoaderRows(); }
    void https();
    void throughTransferProxy_data() { addLoaderRows(); }
    void throughTransferProxy();
};

void TestHttpLoaders::partialFileRule_data()
{
    // In size, -1 means that no file is made. In kept, -1 means that the file must be gone, while
    // 0 leaves an empty file behind.
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("resume");
    QTest::addColumn<qint64>("kept");
    // The kept length is the size rounded down to whole blocks of 1024: 5000 / 1024 is 4, and 4 *
    // 1024 is 4096.
    QTest::newRow("5000 to 4096") << 5000 << true << qint64(4096);
    QTest::newRow("3000 to 2048") << 3000 << true << qint64(2048);
    QTest::newRow("1000 to 0") << 1000 << true << qint64(0);
    QTest::newRow("whole blocks stay") << 2048 << true << qint64(2048);
    QTest::newRow("no file") << -1 << true << qint64(0);
    QTest::newRow("no resume deletes") << 5000 << false << qint64(-1);
}

// preparePartialFile() both cuts the file and returns the offset to resume from; the two must
// agree, or the joined file would have a gap or a repeated part.
void TestHttpLoaders::partialFileRule()
{
    QFETCH(int, size);
    QFETCH(bool, resume);
    QFETCH(qint64, kept);
    UpdaterFixture fx;
    const QByteArray data = UpdaterFixture::bytes(qMax(size, 0), 1);
    const QString path = size >= 0 ? fx.write("update/part", data) : fx.path("update/part");
    // A deleted file has kept -1 but the returned offset is 0, a start from the beginning.
    QCOMPARE(AbstractLoader::preparePartialFile(path, resume), qMax<qint64>(kept, 0));
    QCOMPARE(QFile::exists(path), kept >= 0 && size >= 0);
    if (kept >= 0)
        QCOMPARE(readAll(path), data.left(int(kept)));
}

// Five downloads run on one loader and one path. Download n is waited for with wait(n) and its
// request is at index n - 1, so a transfer added in between shifts the numbers after it.
void TestHttpLoaders::wholeAndResumedDownloads()
{
    QFETCH(QString, kind);
    UpdaterFixture fx;
    LocalHttpServer server;
    server.setHandler(serveBody);
    QVERIFY(server.listen());
    const auto owned = makeLoader(kind);
    AbstractLoader& loader = *owned;
    SignalWaiter done(&loader, &AbstractLoader::downloadingComplite);
    QSignalSpy log(&loader, &AbstractLoader::message);
    const QString url = server.url("/files/a.bin").toString();
    const QString saveAs = fx.path("update/new/a.bin.12345");

    QVERIFY(loader.download(url, saveAs, 10000, AuthInfo(), false));
    QVERIFY(loader.isBusy());
    QVERIFY(done.wait(1));
    QVERIFY(succeeded(done, kind));
    QCOMPARE(readAll(saveAs), kBody);
    QVERIFY(server.requests().at(0).header("Range").isEmpty());
    if (kind == "curl")
        QCOMPARE(server.requests().at(0).header("User-Agent"), QByteArray("tarvikUpdater"));
    QVERIFY(texts(log).contains(QString(tagOf(kind) + "Start download \"a.bin.12345\" from \"%1\". Timeout=10000 msec").arg(url)));
    if (kind == "curl")
        QVERIFY(texts(log).contains(QString(tagOf(kind) + "Save %1 to %2").arg(url, saveAs)));

    // 5000 bytes are cut to 4096, so the last 904 are fetched again and the request asks for
    // bytes=4096-.
    fx.write(saveAs, kBody.left(5000));
    QVERIFY(loader.download(url, saveAs, 10000, AuthInfo(), true));
    QVERIFY(done.wait(2));
    QCOMPARE(done.last().at(0).toBool(), false);
    QCOMPARE(server.requests().at(1).header("Range"), QByteArray("bytes=4096-"));
    QCOMPARE(readAll(saveAs), kBody);

    // A server that ignores the range: the file starts again.
    server.setHandler([](const LocalHttpServer::Request&) { return LocalHttpServer::Reply::ok(kBody); });
    // 3000 bytes are cut to 2048 and the answer is 200 with the whole body; appending it would
    // give 62048 bytes instead of 60000.
    fx.write(saveAs, kBody.left(3000));
    QVERIFY(loader.download(url, saveAs, 10000, AuthInfo(), true));
    QVERIFY(done.wait(3));
    QCOMPARE(readAll(saveAs), kBody);

    // The whole file is on disk, and without resume it must be fetched from the start again, with
    // no Range header.
    server.setHandler(serveBody);
    QVERIFY(loader.download(url, saveAs, 10000, AuthInfo(), false));
    QVERIFY(done.wait(4));
    QVERIFY(server.requests().at(3).header("Range").isEmpty());
    QCOMPARE(readAll(saveAs), kBody);

    // A resume wished with no partial file starts at byte 0.
    QVERIFY(QFile::remove(saveAs));
    QVERIFY(loader.download(url, saveAs, 10000, AuthInfo(), true));
    QVERIFY(done.wait(5));
    QVERIFY(server.requests().at(4).header("Range").isEmpty());
    QCOMPARE(readAll(saveAs), kBody);
    if (kind == "nam")
        QVERIFY(texts(log).contains(tagOf(kind) + "File " + saveAs + " not exists"));
}

void TestHttpLoaders::upload()
{
    QFETCH(QString, kind);
    UpdaterFixture fx;
    LocalHttpServer server;
    QVERIFY(server.listen());
    server.enqueueReply(LocalHttpServer::Reply::withStatus(201));
    const auto owned = makeLoader(kind);
    AbstractLoader& loader = *owned;
    SignalWaiter done(&loader, &AbstractLoader::uploadingComplite);
    QSignalSpy log(&loader, &AbstractLoader::message);
    const QString file = fx.write("logs/pack.zip", kBody.left(20000));
    QVERIFY(loader.upload(server.url("/in/pack.zip").toString(), file, 10000, AuthInfo()));
    QVERIFY(done.wait(1));
    QVERIFY(succeeded(done, kind));
    QCOMPARE(server.requests().at(0).method, QByteArray("PUT"));
    QCOMPARE(server.requests().at(0).path(), QString("/in/pack.zip"));
    QCOMPARE(server.requests().at(0).body, kBody.left(20000));
    QCOMPARE(readAll(file), kBody.left(20000));
    // The HTTP loader names the file as it was given.
    QVERIFY(texts(log).contains(QString(tagOf(kind) + "Start upload \"%1\" to \"%2\". Timeout=10000 msec")
                                    .arg(kind == "curl" ? QString("pack.zip") : file, server.url("/in/pack.zip").toString())));

    // The transfer itself goes through, but a 403 must still count as a failure. libcurl's upload
    // text is the bare status, without the Error: that its download texts start with.
    server.enqueueReply(LocalHttpServer::Reply::withStatus(403, "no"));
    QVERIFY(loader.upload(server.url("/in/pack.zip").toString(), file, 10000, AuthInfo()));
    QVERIFY(done.wait(2));
    QCOMPARE(done.last().at(0).toBool(), true);
    if (kind == "curl")
        QCOMPARE(done.last().at(1).toString(), QString("HTTP 403"));
}

// An empty text matches any completion text, as startsWith() is true for it, and an empty line is
// not looked for in the log.
void TestHttpLoaders::failuresCompleteOnce_data()
{
    QTest::addColumn<QString>("loaderKind");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");      // start of the completion text
    QTest::addColumn<QString>("line");      // a line the loader logs
    const QString nam = "[LoaderNetworkAccessManager] ";
    QTest::newRow("curl: not found") << "curl" << "404" << "Error: HTTP 404" << "";
    QTest::newRow("curl: server error") << "curl" << "500" << "Error: HTTP 500" << "";
    QTest::newRow("curl: dropped") << "curl" << "drop" << "Error: " << "";
    QTest::newRow("curl: truncated at 30000") << "curl" << "truncate" << "Error: Transferred a partial file" << "";
    QTest::newRow("curl: answer after the time limit") << "curl" << "late" << "Error: Timeout was reached" << "";
    QTest::newRow("curl: never answers") << "curl" << "silent" << "Error: Timeout was reached" << "";
    QTest::newRow("nam: not found") << "nam" << "404" << "" << nam + "error: 203(ContentNotFoundError)";
    QTest::newRow("nam: server error") << "nam" << "500" << "" << "";
    QTest::newRow("nam: dropped") << "nam" << "drop" << "" << "";
    QTest::newRow("nam: truncated at 30000") << "nam" << "truncate" << "" << "";
    // UPDATE stands for the save path, which is known only once the fixture exists; the test puts
    // it in.
    QTest::newRow("nam: answer after the time limit")
        << "nam" << "late" << "Timed for operations with the file"
        << nam + "ERROR Download file \"UPDATE\". Message(Time limit): Timed for operations with the file";
    QTest::newRow("nam: never answers") << "nam" << "silent" << "Timed for operations with the file" << "";
}

// Sets up one kind of failure per row and checks that it is reported as a failure, in one
// completion, and leaves the loader free for the next transfer.
void TestHttpLoaders::failuresCompleteOnce()
{
    QFETCH(QString, loaderKind);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, line);
    UpdaterFixture fx;
    // Listens without taking or answering connections: a client can connect but gets no reply, so
    // only the time limit ends the transfer.
    QTcpServer silent;
    LocalHttpServer server;
    QVERIFY(server.listen());
    QString url = server.url("/a.bin").toString();
    if (kind == "404" || kind == "500") {
        server.enqueueReply(LocalHttpServer::Reply::withStatus(kind.toInt(), "<html>error page</html>"));
    } else if (kind == "drop") {
        LocalHttpServer::Reply r;
        r.dropConnection = true;
        server.enqueueReply(r);
    } else if (kind == "truncate") {
        server.enqueueReply(LocalHttpServer::Reply::truncated(kBody, 30000));
    } else if (kind == "late") {
        LocalHttpServer::Reply r = LocalHttpServer::Reply::ok(kBody);
        // 2500 ms is beyond the 1000 ms limit given to download(), so the answer comes after the
        // loader has given up.
        r.delayMs = 2500;
        server.enqueueReply(r);
    } else {
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        url = QString("http://127.0.0.1:%1/a.bin").arg(silent.serverPort());
    }
    // 2048 is two whole blocks, so preparing the resume cuts nothing, and after an error page the
    // file can be expected unchanged.
    const QString saveAs = fx.write("update/a.bin.x", kBody.left(2048));
    const auto owned = makeLoader(loaderKind);
    AbstractLoader& loader = *owned;
    SignalWaiter done(&loader, &AbstractLoader::downloadingComplite);
    QSignalSpy log(&loader, &AbstractLoader::message);
    QVERIFY(loader.download(url, saveAs, 1000, AuthInfo(), true));
    QVERIFY(done.wait(1));
    QCOMPARE(done.last().at(0).toBool(), true);
    QVERIFY2(done.last().at(1).toString().startsWith(text), qPrintable(done.last().at(1).toString()));
    line.replace("UPDATE", saveAs);
    if (!line.isEmpty())
        QVERIFY2(texts(log).contains(line), qPrintable(texts(log).join('\n')));
    // With the 1000 ms limit these 1800 ms reach 2800 ms, past the answer at 2500 ms; a second
    // completion would show in the count.
    QTest::qWait(kind == "late" ? 1800 : 200);   // past the late answer
    QCOMPARE(done.count(), 1);
    QVERIFY(!loader.isBusy());
    if (kind == "404" || kind == "500")
        QCOMPARE(readAll(saveAs), kBody.left(2048));   // the page is not the file
}

void TestHttpLoaders::credentialsNeverInTheUrl_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("failed");
    QTest::newRow("a file behind the login") << "/file" << false;
    QTest::newRow("a missing file") << "/missing" << true;
}

void TestHttpLoaders::credentialsNeverInTheUrl()
{
    QFETCH(QString, path);
    QFETCH(bool, failed);
    UpdaterFixture fx;
    LocalHttpServer server;
    // The value a client sends for this login under HTTP Basic: user and password joined by a
    // colon, in Base64.
    const QByteArray basic = "Basic " + QByteArray("user:pa$$word").toBase64();
    server.setHandler([basic](const LocalHttpServer::Request& request) {
        // A request without the login gets 401 with WWW-Authenticate. Qt asks for credentials only
        // on such a challenge, so without the header the loader could not log in.
        if (request.header("Authorization") != basic) {
            LocalHttpServer::Reply r = LocalHttpServer::Reply::withStatus(401, "login");
            r.headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"update\"")));
            return r;
        }
        return request.path() == "/file" ? serveBody(request) : LocalHttpServer::Reply::withStatus(404, "none");
    });
    QVERIFY(server.listen());
    fx.setSetting(Settings::keyName<Setting::uri>(Setting::uri::updateServer), server.url("/").toString());
    AuthInfo auth;
    auth.login = "user";
    auth.password = "pa$$word";
    LoaderNetworkAccessManager loader;
    SignalWaiter done(&loader, &AbstractLoader::downloadingComplite);
    QSignalSpy log(&loader, &AbstractLoader::message);
    QVERIFY(loader.download(server.url(path).toString(), fx.path("update/file"), 10000, auth, false));
    // The wait outlasts the loader's own limit of 10000 ms, so even a timeout arrives as a
    // completion and not as a failed wait.
    QVERIFY(done.wait(1, 20000));
    QCOMPARE(done.last().at(0).toBool(), failed);
    if (!failed)
        QCOMPARE(readAll(fx.path("update/file")), kBody);
    // The login went by the authentication the server asked for.
    QCOMPARE(server.requests().last().header("Authorization"), basic);
    QStringList said = texts(log);
    said << done.last().at(1).toString();
    for (const QString& line : qAsConst(said)) {
        QVERIFY2(!line.contains("pa$$word") && !line.contains("user:") && !line.contains("user@"), qPrintable(line));
    }
}

// Refused calls return false and log the reason. The server's count of 2 at the end shows that the
// transfer refused while busy did not reach it.
void TestHttpLoaders::refusals()
{
    QFETCH(QString, kind);
    UpdaterFixture fx;
    LocalHttpServer server;
    server.setHandler(serveBody);
    QVERIFY(server.listen());
    const auto owned = makeLoader(kind);
    AbstractLoader& loader = *owned;
    SignalWaiter done(&loader, &AbstractLoader::downloadingComplite);
    QSignalSpy log(&loader, &AbstractLoader::message);
    QVERIFY(!loader.download("gopher://127.0.0.1/x", fx.path("update/x"), 1000, AuthInfo(), false));
    QVERIFY(!loader.upload("gopher://127.0.0.1/x", fx.path("update/x"), 1000, AuthInfo()));
    QVERIFY(!loader.download("no scheme", fx.path("update/x"), 1000, AuthInfo(), false));
    // %0D%0A decodes to a line end, which would split the path into a second FTP command.
    QVERIFY(!loader.download("ftp://127.0.0.1/a%0D%0ADELE%20x", fx.path("update/x"), 1000, AuthInfo(), false));
    QVERIFY(texts(log).contains(tagOf(kind) + "This loader not support download from gopher protocol"));
    QVERIFY(texts(log).contains(tagOf(kind) + "This loader not support upload from gopher protocol"));
    QVERIFY(texts(log).contains(tagOf(kind) + "Address with control characters refused"));

    QVERIFY(loader.download(server.url("/a").toString(), fx.path("update/a"), 10000, AuthInfo(), false));
    // Busy until the deferred completion has run.
    QVERIFY(!loader.download(server.url("/b").toString(), fx.path("update/b"), 10000, AuthInfo(), false));
    QVERIFY(texts(log).contains(tagOf(kind) + "No free space in the queue"));
    QVERIFY(done.wait(1));
    QVERIFY(loader.download(server.url("/b").toString(), fx.path("update/b"), 10000, AuthInfo(), false));
    QVERIFY(done.wait(2));
    QCOMPARE(server.requestCount(), 2);
}

// An error on the local side is not a refusal: download() returns true and the failure comes
// through the signal.
void TestHttpLoaders::localFileThatCannotBeOpened()
{
    QFETCH(QString, kind);
    UpdaterFixture fx;
    LocalHttpServer server;
    server.setHandler(serveBody);
    QVERIFY(server.listen());
    // A folder at the save path cannot be opened for writing, whatever the user's rights, so the
    // test also works as root.
    QDir().mkpath(fx.path("update/folder"));
    const auto owned = makeLoader(kind);
    AbstractLoader& loader = *owned;
    SignalWaiter done(&loader, &AbstractLoader::downloadingComplite);
    QVERIFY(loader.download(server.url("/a").toString(), fx.path("update/folder"), 10000, AuthInfo(), false));
    QVERIFY(done.wait(1));
    QCOMPARE(done.last().at(0).toBool(), true);
    QVERIFY(done.last().at(1).toString().contains(kind == "curl" ? "can`t open" : "opened with Write mode"));
    // The file is opened before the network is used, so the server sees nothing.
    QCOMPARE(server.requestCount(), 0);
}

void TestHttpLoaders::https()
{
    QFETCH(QString, kind);
    UpdaterFixture fx;
    LocalHttpServer server;
    server.setHandler(serveBody);
    QVERIFY2(server.listenTls(), qPrintable(server.lastError()));
    const auto owned = makeLoader(kind);
    AbstractLoader& loader = *owned;
    SignalWaiter done(&loader, &AbstractLoader::downloadingComplite);
    const QString url = server.url("/secure.bin").toString();

    // Not trusted without the CA file.
    QVERIFY(loader.download(url, fx.path("update/s.bin"), 10000, AuthInfo(), false));
    QVERIFY(done.wait(1));
    QCOMPARE(done.last().at(0).toBool(), true);
    // The TLS handshake fails on the unknown certificate, before an HTTP request is sent.
    QCOMPARE(server.requestCount(), 0);

    // Set between two downloads of one loader, so the loader has to read the setting for each
    // transfer and not once when it is made.
    fx.setSetting(Settings::keyName<Setting::uri>(Setting::uri::caCertificates), server.certificatePath());
    QVERIFY(loader.download(url, fx.path("update/s.bin"), 10000, AuthInfo(), false));
    QVERIFY(done.wait(2));
    QVERIFY(succeeded(done, kind));
    QCOMPARE(readAll(fx.path("update/s.bin")), kBody);
}

void TestHttpLoaders::throughTransferProxy()
{
    QFETCH(QString, kind);
    UpdaterFixture fx;
    // The proxy answers for a host nobody can resolve, so the file can only
    // arrive through it; it records what the loader asked.
    LocalHttpServer proxy;
    proxy.setHandler([](const LocalHttpServer::Request& request) {
        // A proxy gets the full address as the request target, where an ordinary server gets just
        // the path; any other target is answered with 502 and fails the test.
        return request.target == "http://update.invalid/files/p.bin" ? LocalHttpServer::Reply::ok(kBody)
                                                                      : LocalHttpServer::Reply::withStatus(502);
    });
    QVERIFY(proxy.listen());
    const QNetworkProxy::ProxyType before = QNetworkProxy::applicationProxy().type();
    AuthInfo auth;
    auth.useProxy = true;
    auth.proxyHost = "127.0.0.1";
    auth.proxyPort = proxy.port();
    const auto owned = makeLoader(kind);
    AbstractLoader& loader = *owned;
    SignalWaiter done(&loader, &AbstractLoader::downloadingComplite);
    const QString saveAs = fx.path("update/new/p.bin");

    QVERIFY(loader.download("http://update.invalid/files/p.bin", saveAs, 10000, auth, false));
    QVERIFY(done.wait(1));
    QVERIFY2(succeeded(done, kind), qPrintable(done.last().at(1).toString()));
    QCOMPARE(proxy.requestCount(), 1);
    // Plain http goes through the proxy as an ordinary GET, with no CONNECT tunnel.
    QCOMPARE(proxy.requests().at(0).method, QByteArray("GET"));
    QCOMPARE(proxy.requests().at(0).header("Host"), QByteArray("update.invalid"));
    QCOMPARE(readAll(saveAs), kBody);
    // The proxy of a transfer belongs to the loader alone; a change of the application-wide one
    // would redirect other connections of the process.
    QCOMPARE(QNetworkProxy::applicationProxy().type(), before);
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

QTEST_GUILESS_MAIN(TestHttpLoaders)
#include "tst_httploaders.moc"
