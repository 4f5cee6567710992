/*
 * Runs the libcurl and QFtp loaders, and the network access manager loader given ftp addresses,
 * against a local FTP server. FtpFixture publishes one file and stores the server as the update
 * server; a test then starts a transfer, waits for the completion signal and judges it by the
 * bytes on disk, the commands the server recorded and the messages the loader emitted. The
 * signal's first argument is true on failure and its second is a text. Waits count completions
 * since the waiter was made, so a second transfer on one loader waits for 2.
 */
#include "updaterfixture.h"

#include <loadercurl.h>
#include <loadernetworkaccessmanager.h>
#include <loaderqftp.h>

#include <common/settings.h>
#include <support/localftpserver.h>
#include <support/signalwaiter.h>
#include <support/smalldisk.h>

#include <QtTest>

#include <memory>

namespace {
const QByteArray kBody = UpdaterFixture::bytes(50000, 11);

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Emission order is kept, which the time limit test needs to look at the line after the timeout.
QStringList texts(const QSignalSpy& spy)
{
    QStringList list;
    for (const QList<QVariant>& args : spy)
        list << args.at(0).toString();
    return list;
}

std::unique_ptr<AbstractLoader> makeLoader(const QString& kind)
{
    if (kind == "curl")
        return std::make_unique<LoaderCURL>();
    return std::make_unique<LoaderQFtp>();
}

void addLoaderRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("libcurl") << "curl";
    QTest::newRow("ftp loader") << "qftp";
}

// A server over <root>/served with the update server's address pointing at it.
struct FtpFixture
{
    UpdaterFixture fx;
    LocalFtpServer server;
    AuthInfo auth;

    // False means the server did not start; callers stop there and show its lastError(). The
    // address is stored after the start because it is asked from the running server.
    bool start()
    {
        fx.write("served/dir/sub/file.zip", kBody);
        if (!server.start(fx.path("served")))
            return false;
        // The loaders send the login only to the host stored here; without this line the tests
        // that expect USER user would see an anonymous login.
        fx.setSetting(Settings::keyName<Setting::uri>(Setting::uri::updateServer), server.url("/"));
        auth.login = "user";
        auth.password = "secret";
        return true;
    }
};
}

// Qt Test calls a slot ending in _data first and then runs its namesake once per row; the slots
// without one run once with a fixed loader.
class TestFtpLoaders : public QObject
{
    Q_OBJECT
private slots:
    void wholeAndResumedDownloads_data() { addLoaderRows(); }
    void wholeAndResumedDownloads();
    void controlSequence();
    void anonymousLogin_data() { addLoaderRows(); }
    void anonymousLogin();
    void uploadIntoTheUrlsFolder_data() { addLoaderRows(); }
    void uploadIntoTheUrlsFolder();
    void timeLimitCompletesOnce_data() { addLoaderRows(); }
    void timeLimitCompletesOnce();
    void httpLoaderFetchesFtpWhole();
    void httpLoaderFtpFailureShowsNoLogin();
    void fullDiskFailsTheDownload_data() { addLoaderRows(); }
    void fullDiskFailsTheDownload();
};

void TestFtpLoaders::wholeAndResumedDownloads()
{
    QFETCH(QString, kind);
    FtpFixture f;
    QVERIFY2(f.start(), qPrintable(f.server.lastError()));
    const auto owned = makeLoader(kind);
    AbstractLoader& loader = *owned;
    SignalWaiter done(&loader, &AbstractLoader::downloadingComplite);
    const QString url = f.server.url("/dir/sub/file.zip");
    const QString saveAs = f.fx.path("update/file.zip.abcde");

    QSignalSpy log(&loader, &AbstractLoader::message);
    QVERIFY(loader.download(url, saveAs, 10000, f.auth, false));
    QVERIFY(done.wait(1, 10000));
    QVERIFY2(!done.last().at(0).toBool(), qPrintable(texts(log).join('\n') + f.server.commands().join('\n')));
    QCOMPARE(readAll(saveAs), kBody);
    QVERIFY(!f.server.commands().join('\n').contains("REST"));
    QVERIFY(f.server.commands().contains("USER user"));

    // 5000 bytes hold four whole blocks of 1024, so the loader must cut the file to 4096 and ask
    // for the rest from there. Clearing the commands keeps the first transfer's out of the checks.
    f.fx.write(saveAs, kBody.left(5000));
    f.server.clearCommands();
    QVERIFY(loader.download(url, saveAs, 10000, f.auth, true));
    QVERIFY(done.wait(2, 10000));
    QCOMPARE(done.last().at(0).toBool(), false);
    QVERIFY2(f.server.commands().contains("REST 4096"), qPrintable(f.server.commands().join('\n')));
    QCOMPARE(readAll(saveAs), kBody);

    // The whole file is on disk now, yet without resume the loader must not send REST.
    f.server.clearCommands();
    QVERIFY(loader.download(url, saveAs, 10000, f.auth, false));
    QVERIFY(done.wait(3, 10000));
    QVERIFY(!f.server.commands().join('\n').contains("REST"));
    QCOMPARE(readAll(saveAs), kBody);
}

void TestFtpLoaders::controlSequence()
{
    FtpFixture f;
    QVERIFY2(f.start(), qPrintable(f.server.lastError()));
    LoaderQFtp loader;
    SignalWaiter done(&loader, &AbstractLoader::downloadingComplite);
    QSignalSpy log(&loader, &AbstractLoader::message);
    const QString saveAs = f.fx.write("update/file.zip.abcde", kBody.left(5000));
    QVERIFY(loader.download(f.server.url("/dir/sub/file.zip"), saveAs, 10000, f.auth, true));
    QVERIFY(done.wait(1, 10000));
    QCOMPARE(done.last().at(0).toBool(), false);
    QStringList commands = f.server.commands();
    QVERIFY2(commands.size() >= 9, qPrintable(commands.join("\n") + "\n" + texts(log).join("\n")));
    QVERIFY(commands[3].startsWith("PORT 127,0,0,1,"));
    // The last two numbers of PORT encode a data port that can differ from run to run, so the
    // argument is cut off before the lists are compared.
    commands[3] = "PORT";
    // The folder part goes to CWD and the bare name to SIZE and RETR. REST stands directly before
    // RETR because it applies to the transfer command that follows it.
    QCOMPARE(commands, QStringList({"USER user", "PASS ****", "CWD /dir/sub", "PORT", "TYPE I", "SIZE file.zip",
                                    "REST 4096", "RETR file.zip", "QUIT"}));
    const QStringList lines = texts(log);
    QVERIFY(lines.contains("[LoaderQFtp] login=user host=127.0.0.1"));
    QVERIFY(lines.contains("[LoaderQFtp] file.zip 4096"));
    QVERIFY(lines.contains(QString("[LoaderQFtp] Download file \"%1\" complite.").arg(saveAs)));
    for (const QString& l : lines)
        QVERIFY2(!l.contains("secret"), qPrintable(l));
}

void TestFtpLoaders::anonymousLogin()
{
    QFETCH(QString, kind);
    FtpFixture f;
    QVERIFY2(f.start(), qPrintable(f.server.lastError()));
    const auto owned = makeLoader(kind);
    AbstractLoader& loader = *owned;
    SignalWaiter done(&loader, &AbstractLoader::downloadingComplite);
    AuthInfo empty;
    QSignalSpy log(&loader, &AbstractLoader::message);
    QVERIFY(loader.download(f.server.url("/dir/sub/file.zip"), f.fx.path("update/a"), 10000, empty, false));
    QVERIFY(done.wait(1, 10000));
    QVERIFY2(!done.last().at(0).toBool(), qPrintable(texts(log).join('\n') + f.server.commands().join('\n')));
    QVERIFY(f.server.commands().contains("USER anonymous"));

    // A host other than the update server never gets the login.
    f.server.clearCommands();
    QString other = f.server.url("/dir/sub/file.zip");
    // The same server answers under both names, but the host text no longer equals the stored one,
    // and that alone turns USER user into USER anonymous.
    other.replace("127.0.0.1", "localhost");
    QVERIFY(loader.download(other, f.fx.path("update/b"), 10000, f.auth, false));
    QVERIFY(done.wait(2, 10000));
    QCOMPARE(done.last().at(0).toBool(), false);
    QVERIFY(f.server.commands().contains("USER anonymous"));
    QVERIFY(!f.server.commands().contains("USER user"));
}

void TestFtpLoaders::uploadIntoTheUrlsFolder()
{
    QFETCH(QString, kind);
    FtpFixture f;
    QVERIFY2(f.start(), qPrintable(f.server.lastError()));
    const auto owned = makeLoader(kind);
    AbstractLoader& loader = *owned;
    SignalWaiter done(&loader, &AbstractLoader::uploadingComplite);
    const QString file = f.fx.write("logs/up.txt", kBody.left(30000));
    QVERIFY(loader.upload(f.server.url("/dir/up.txt"), file, 10000, f.auth));
    QVERIFY(done.wait(1, 10000));
    QCOMPARE(done.last().at(0).toBool(), false);
    QCOMPARE(readAll(f.fx.path("served/dir/up.txt")), kBody.left(30000));
    // A loader may change into the folder first or name the full path; both put the file in the
    // same place.
    QVERIFY(f.server.commands().contains("STOR up.txt") || f.server.commands().contains("STOR /dir/up.txt"));
}

void TestFtpLoaders::timeLimitCompletesOnce()
{
    QFETCH(QString, kind);
    FtpFixture f;
    QVERIFY2(f.start(), qPrintable(f.server.lastError()));
    // The stall of 3000 ms outlasts the 2000 ms limit below, so the limit ends the transfer before
    // the server answers.
    f.server.stallOnce("RETR", 3000);
    const auto owned = makeLoader(kind);
    AbstractLoader& loader = *owned;
    SignalWaiter done(&loader, &AbstractLoader::downloadingComplite);
    QSignalSpy log(&loader, &AbstractLoader::message);
    QVERIFY(loader.download(f.server.url("/dir/sub/file.zip"), f.fx.path("update/t"), 2000, f.auth, false));
    QVERIFY(done.wait(1, 10000));
    QCOMPARE(done.last().at(0).toBool(), true);
    if (kind == "qftp") {
        const QStringList lines = texts(log);
        // indexOf() gives -1 for a missing line, and value() gives an empty string past the end,
        // so either gap fails a check instead of breaking the test run.
        const int timeoutAt = lines.indexOf("[LoaderQFtp] TIMEOUT! Timed for operations with the file");
        QVERIFY(timeoutAt >= 0);
        QVERIFY(lines.value(timeoutAt + 1).startsWith("[LoaderQFtp] ERROR Download file"));
    }
    // 2000 ms of limit and 1500 ms of waiting pass the 3000 ms stall, so a second completion
    // caused by the late answer would be counted.
    QTest::qWait(1500);   // the stalled server answers meanwhile
    QCOMPARE(done.count(), 1);
}

// Resume is asked for but not possible here: the 5000 old bytes must be dropped, since a file
// appended to them would be longer than kBody.
void TestFtpLoaders::httpLoaderFetchesFtpWhole()
{
    FtpFixture f;
    QVERIFY2(f.start(), qPrintable(f.server.lastError()));
    LoaderNetworkAccessManager loader;
    SignalWaiter done(&loader, &AbstractLoader::downloadingComplite);
    QSignalSpy log(&loader, &AbstractLoader::message);
    const QString saveAs = f.fx.write("update/file.zip.abcde", kBody.left(5000));
    QVERIFY(loader.download(f.server.url("/dir/sub/file.zip"), saveAs, 10000, f.auth, true));
    QVERIFY(done.wait(1, 10000));
    QCOMPARE(done.last().at(0).toBool(), false);
    QVERIFY(texts(log).contains("[LoaderNetworkAccessManager] This loader not support resume download from ftp protocol"));
    QCOMPARE(readAll(saveAs), kBody);
    QVERIFY(!f.server.commands().join('\n').contains("REST"));
}

// The file is absent from the server, so the download fails after the login; USER user proves the
// login was really used before the texts are searched for it.
void TestFtpLoaders::httpLoaderFtpFailureShowsNoLogin()
{
    FtpFixture f;
    QVERIFY2(f.start(), qPrintable(f.server.lastError()));
    LoaderNetworkAccessManager loader;
    SignalWaiter done(&loader, &AbstractLoader::downloadingComplite);
    QSignalSpy log(&loader, &AbstractLoader::message);
    QVERIFY(loader.download(f.server.url("/dir/missing.zip"), f.fx.path("update/missing.zip"), 10000, f.auth, false));
    QVERIFY(done.wait(1, 10000));
    QCOMPARE(done.last().at(0).toBool(), true);
    QVERIFY(f.server.commands().contains("USER user"));
    QStringList said = texts(log);
    said << done.last().at(1).toString();
    for (const QString& line : qAsConst(said))
        QVERIFY2(!line.contains("secret") && !line.contains("user@") && !line.contains("user:"), qPrintable(line));
}

void TestFtpLoaders::fullDiskFailsTheDownload()
{
    QFETCH(QString, kind);
    FtpFixture f;
    QVERIFY2(f.start(), qPrintable(f.server.lastError()));
    // The small tmpfs lies over the folder the loader saves to, so the disk that fills up is not
    // the machine's own.
    SmallDisk disk(f.fx.path("update"), 1);
    if (!disk.isMounted())
        QSKIP("mounting a tmpfs needs root");
    // A reserve of 0 leaves the filled disk itself as the cause of the failure.
    f.fx.setSetting(Settings::keyName<Setting::updater>(Setting::updater::diskReserve), 0);
    QVERIFY(disk.fill());
    const auto owned = makeLoader(kind);
    AbstractLoader& loader = *owned;
    SignalWaiter done(&loader, &AbstractLoader::downloadingComplite);
    QSignalSpy log(&loader, &AbstractLoader::message);
    QVERIFY(loader.download(f.server.url("/dir/sub/file.zip"), f.fx.path("update/file.zip.abcde"), 10000, f.auth, false));
    QVERIFY(done.wait(1, 10000));
    // A failure for lack of space, never a whole download.
    QCOMPARE(done.last().at(0).toBool(), true);
    const QString text = done.last().at(1).toString();
    QVERIFY2(text.contains("no space for file.zip.abcde"), qPrintable(text));
    // The server's length against the reserve, or the system's reason of the write.
    QVERIFY2(text.contains(QRegularExpression("(free beyond the reserve|: No space left on device)$")), qPrintable(text));
    QVERIFY2(texts(log).filter("complite").isEmpty(), qPrintable(texts(log).join('\n')));
}

QTEST_GUILESS_MAIN(TestFtpLoaders)
#include "tst_ftploaders.moc"
