// Sends N signed wallet requests (1 000 by default) one after the other
// through C6gate to a local HTTPS server, and the same requests with curl
// (--cacert, one connection, same headers) in the same run; reports the
// requests per second of both, their ratio (goal: C6gate at most 1.5 times
// curl's time) and the resident memory after the first and the second half
// of the run.
//
//   bench_c6gate [count]
//
// Exit code 1 when the goal is missed or the memory grew by more than 1 MB
// over the second half.

#include <support/localhttpserver.h>
#include <support/tempapproot.h>

#include "c6gate.h"

#include "../common/benchreport.h"

#include <common/settings.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace {
const char Path[] = "OpenApi/balance/643";

long residentKb()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

double runGate(C6gate& gate, int count)
{
    int done = 0;
    QEventLoop loop;
    QObject::connect(&gate, &C6gate::commandFinish, &loop, [&](C6CommandType, int status, QByteArray) {
        if (status != 200) {
            fprintf(stderr, "status %d\n", status);
            loop.exit(1);
            return;
        }
        if (++done == count)
            loop.quit();
        else
            gate.sendGet(ctBalance, QLatin1String(Path), false);
    });
    QElapsedTimer timer;
    timer.start();
    gate.sendGet(ctBalance, QLatin1String(Path), false);
    if (loop.exec() != 0)
        return -1;
    QObject::disconnect(&gate, &C6gate::commandFinish, &loop, nullptr);
    return timer.nsecsElapsed() / 1e9;
}

double runCurl(const QString& url, const QString& ca, int count, const QTemporaryDir& dir)
{
    QFile config(dir.filePath("curl.cfg"));
    if (!config.open(QIODevice::WriteOnly))
        return -1;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < count; ++i) {
        // The same headers C6gate sends, signed alike.
        const QString stamp = C6gate::timestampText(now);
        const QByteArray signature = C6gate::signature(url, "SESSION", stamp, QByteArray(), "secret");
        if (i > 0)
            config.write("next\n");
        config.write(QStringLiteral("silent\nurl = \"%1\"\noutput = \"/dev/null\"\ncacert = \"%2\"\n"
                                    "header = \"Content-Type: application/vnd.wallet.openapi.v1+json\"\n"
                                    "header = \"Accept: application/vnd.wallet.openapi.v1+json\"\n"
                                    "header = \"Accept-Language: en-EN\"\n"
                                    "header = \"Authorization: Bearer SESSION\"\n"
                                    "header = \"X-Wallet-Timestamp: %3\"\n"
                                    "header = \"X-Wallet-Signature: %4\"\n")
                         .arg(url, ca, stamp, QString::fromLatin1(signature))
                         .toUtf8());
    }
    config.close();
    QElapsedTimer timer;
    timer.start();
    QProcess curl;
    curl.start("curl", {"-s", "--tlsv1.2", "-K", config.fileName()});
    if (!curl.waitForFinished(600000) || curl.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? atoi(argv[1]) : 1000;

    TempAppRoot root;
    LocalHttpServer server;
    server.setHandler([](const LocalHttpServer::Request&) {
        return LocalHttpServer::Reply::ok("[{\"CurrencyId\":643,\"AvailableAmount\":1000}]",
                                          "application/vnd.wallet.openapi.v1+json");
    });
    if (!server.listenTls()) {
        fprintf(stderr, "no server: %s\n", qPrintable(server.lastError()));
        return 2;
    }
    using namespace Setting;
    Settings* s = Settings::instance();
    s->setStorageValue(Settings::keyPath<uri>(uri::walletServer), server.url("/").toString());
    s->setStorageValue(Settings::keyPath<uri>(uri::caCertificates), server.certificatePath());
    s->setStorageValue(Settings::keyPath<auth>(auth::walletSecret), "secret");

    C6gate gate;
    gate.setSessionToken("SESSION");
    if (runGate(gate, 50) < 0)   // warm up: connection, certificate
        return 2;
    // The server keeps every request it saw: cleared before each reading,
    // so that the figures are the client's.
    const double first = runGate(gate, count / 2);
    server.clearRequests();
    const long afterFirst = residentKb();
    const double second = runGate(gate, count - count / 2);
    server.clearRequests();
    const long afterSecond = residentKb();
    if (first < 0 || second < 0)
        return 2;
    const double gateSeconds = first + second;

    QTemporaryDir dir;
    const double curlSeconds = runCurl(server.url("/").toString() + Path, server.certificatePath(), count, dir);

    printf("C6gate:            %.0f requests/s (%.3f s for %d)\n", count / gateSeconds, gateSeconds, count);
    if (curlSeconds > 0) {
        printf("curl --cacert:     %.0f requests/s (%.3f s)\n", count / curlSeconds, curlSeconds);
        printf("C6gate / curl:     %.2f times curl's time (goal: at most 1.5)\n", gateSeconds / curlSeconds);
    }
    printf("resident memory:   %ld kB after the first half, %ld kB after the second (%+ld kB)\n", afterFirst,
           afterSecond, afterSecond - afterFirst);
    BenchReport report("bench_c6gate");
    if (curlSeconds > 0)
        report.goal("time against curl", gateSeconds / curlSeconds, 1.5);
    else
        report.note("no curl figure");
    report.goal("memory growth over the second half", afterSecond - afterFirst, 1023, "kB");
    return report.finish();
}
