// Posts N queued requests (10 000 by default) through the transport plug-in
// to a local HTTP server running on its own thread, and the same bodies with
// curl in the same run; reports requests per second (with the transport's
// six requests per server at a time and with one), the transport's own
// overhead and CPU time per request, and the memory before and after the run.
//
//   bench_httpcourier [count]
//
// Exit code 1 when the memory did not return to its level before the run.
//
// The server delays its ACKs (Linux does, about 40 ms): a client that sends a
// POST's header and body as two segments without TCP_NODELAY waits for that
// ACK on every request, which the wall-clock rate shows and the CPU time per
// request does not.

#include "scriptedhttpserver.h"

#include <gatecore/abstracthttpcourier.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPluginLoader>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include "../common/benchreport.h"

namespace {

const int WarmUp = 500;

long residentKb()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

double cpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QByteArray bodyFor(int i)
{
    return QStringLiteral("<request><header><point>1001</point><password>x</password></header>"
                          "<payment id=\"%1\" account=\"9161234567\" amount=\"100.00\" provider=\"12\"/></request>")
        .arg(i)
        .toUtf8();
}

// Sends count requests and waits for every reply; answers the seconds taken.
double runCourier(AbstractHttpCourier* courier, QObject* object, int count, int first)
{
    int replies = 0;
    QEventLoop loop;
    QMetaObject::Connection c = QObject::connect(
        courier, &AbstractHttpCourier::queryReplyRecived, courier,
        [&](Command, QString, qint32 id, quint16 status) {
            if (status != 200)
                fprintf(stderr, "request %d: status %d\n", id, status);
            courier->deleteReply(id);
            if (++replies % 1000 == 0)
                fprintf(stderr, "%d replies\n", replies);
            if (replies == count)
                loop.quit();
        });
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        Command command;
        command.id = Command::newId();
        command.type = Command::Payment;
        command.body = QString::fromUtf8(bodyFor(first + i));
        courier->SendQuery(command);
    }
    QMetaObject::invokeMethod(object, "timeToWork");
    if (replies < count)
        loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    QObject::disconnect(c);
    return seconds;
}

double runCurl(const QString& url, int count, int parallel, const QTemporaryDir& dir)
{
    QFile config(dir.filePath("curl.cfg"));
    if (!config.open(QIODevice::WriteOnly))
        return -1;
    for (int i = 0; i < count; ++i) {
        const QString file = dir.filePath(QStringLiteral("b%1.xml").arg(i % 100));
        if (i < 100) {
            QFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write(bodyFor(i));
        }
        // "next" ends one transfer's options: curl would otherwise join all
        // bodies and headers into every request.
        if (i > 0)
            config.write("next\n");
        config.write(QStringLiteral("silent\nurl = \"%1\"\noutput = \"/dev/null\"\ndata-binary = \"@%2\"\n"
                                    "header = \"Content-type: text/xml; charset=utf-8\"\n")
                         .arg(url, file)
                         .toUtf8());
    }
    config.close();
    QStringList args{"-s", "-K", config.fileName()};
    if (parallel > 1)
        args << "--parallel" << "--parallel-max" << QString::number(parallel);
    QElapsedTimer timer;
    timer.start();
    QProcess curl;
    curl.start("curl", args);
    if (!curl.waitForFinished(600000) || curl.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? atoi(argv[1]) : 10000;
    qputenv("QT_LOGGING_RULES", "*.debug=false");

    QThread serverThread;
    ScriptedHttpServer* server = new ScriptedHttpServer;
    server->setRecording(false);
    server->moveToThread(&serverThread);
    serverThread.start();
    bool started = false;
    QMetaObject::invokeMethod(server, [&] { started = server->start(); }, Qt::BlockingQueuedConnection);
    if (!started) {
        fprintf(stderr, "server did not start\n");
        return 2;
    }
    const QString url = server->url("/gate");

    QString pluginDir = qEnvironmentVariable("TARVIK_PLUGINS", TARVIK_PLUGIN_DIR);
    QPluginLoader loader(pluginDir + "/httpcourier.plugin.so");
    QObject* object = loader.instance();
    auto* courier = qobject_cast<AbstractHttpCourier*>(object);
    if (!courier) {
        fprintf(stderr, "%s\n", qPrintable(loader.errorString()));
        return 2;
    }
    courier->addUrl(url);
    QObject::connect(courier, &AbstractHttpCourier::writeToLog, courier, [](QString text, CcMsgType type) {
        if (type == CcFatal || type == CcWarning)
            fprintf(stderr, "%s\n", qPrintable(text));
    });

    runCourier(courier, object, WarmUp, 0);
    const long before = residentKb();
    const double cpuBefore = cpuSeconds();
    const double courierSeconds = runCourier(courier, object, count, WarmUp);
    const double cpu = cpuSeconds() - cpuBefore;
    const long after = residentKb();
    const int perServer = object->property("maxPerServer").toInt();
    object->setProperty("maxPerServer", 1);
    const double singleSeconds = runCourier(courier, object, count, WarmUp + count);
    object->setProperty("maxPerServer", perServer);

    QTemporaryDir dir;
    const double curlSerial = runCurl(url, count, 1, dir);
    const double curlParallel = runCurl(url, count, 6, dir);

    BenchReport report("bench_httpcourier");
    printf("requests:                 %d\n", count);
    printf("transport:                %.0f requests/s (%.3f s)\n", count / courierSeconds, courierSeconds);
    printf("transport, one at a time: %.0f requests/s (%.3f s)\n", count / singleSeconds, singleSeconds);
    if (curlSerial > 0) {
        printf("curl, one connection:     %.0f requests/s (%.3f s)\n", count / curlSerial, curlSerial);
        printf("one at a time / curl:     %.2f (goal: at least 0.67)\n", curlSerial / singleSeconds);
        report.check("one at a time / curl", curlSerial / singleSeconds >= 0.67,
                     BenchReport::figure(curlSerial / singleSeconds, "x") + " >= 0.67x");
    }
    if (curlParallel > 0) {
        printf("curl, six connections:    %.0f requests/s (%.3f s)\n", count / curlParallel, curlParallel);
        printf("transport overhead:       %.1f us per request against curl with six connections\n",
               (courierSeconds - curlParallel) * 1e6 / count);
    }
    printf("transport CPU time:       %.1f us per request (this process, server thread included)\n",
           cpu * 1e6 / count);
    printf("resident memory:          %ld KB before, %ld KB after (%+.1f bytes per request)\n", before, after,
           (after - before) * 1024.0 / count);

    QMetaObject::invokeMethod(server, [&] { server->kill(); delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    // Allow for allocator noise, not for growth per request.
    const bool returned = after - before <= 2048;
    printf("memory:                   %s\n", returned ? "returned to its level" : "GREW");
    report.goal("memory growth", double(after - before), 2048, "KB");
    report.finish();
    return returned ? 0 : 1;
}
