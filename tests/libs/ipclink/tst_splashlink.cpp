/*
 * Runs the splash screen client and server against each other over a local socket. A Recorder
 * turns the server's signals into lines of text, so a test can compare a whole conversation, order
 * included, with an expected list. The tests cover a full exchange, a server that is absent,
 * silent or late, a leftover socket file, and a worker's trip through JSON. Each test that uses
 * the link creates its TempAppRoot before any server or client.
 */
#include <ipclink/splashscreenclient.h>
#include <ipclink/splashscreenserver.h>
#include <ipclink/splashprotocol.h>
#include <support/tempapproot.h>
#include <utils/logger.h>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtTest>

// Everything the server emitted, in order, as text.
class Recorder : public QObject
{
    Q_OBJECT
public:
    explicit Recorder(SplashScreenServer* server)
    {
        // With this as context, a connection ends with the Recorder, and a signal emitted in
        // another thread is queued to the Recorder's thread.
        connect(server, &SplashScreenServer::needInit, this, [this](int n) { add(QString("init %1").arg(n)); });
        connect(server, &SplashScreenServer::needShow, this, [this]() { add("show"); });
        connect(server, &SplashScreenServer::needHide, this, [this]() { add("hide"); });
        connect(server, &SplashScreenServer::needRegisterWorker, this, [this](Worker w) {
            // The event text holds only the id, so the whole Worker is kept for comparison with
            // the one the client sent.
            workers << w;
            add("register " + w.id());
        });
        connect(server, &SplashScreenServer::needFinish, this, [this](QString id) { add("finish " + id); });
        connect(server, &SplashScreenServer::needSetStep, this,
                [this](QString w, QString s) { add(QString("step %1 %2").arg(w, s)); });
        connect(server, &SplashScreenServer::needCompleteStep, this, [this](QString w, QString s, bool ok, QString t) {
            // A bool prints as 1 or 0: a successful step gives "complete tarvik init_db 1 Готово".
            add(QString("complete %1 %2 %3 %4").arg(w, s).arg(ok).arg(t));
        });
        connect(server, &SplashScreenServer::needLog, this,
                [this](QString w, QString t) { add(QString("log %1 %2").arg(w, t)); });
    }
    void add(const QString& s)
    {
        // On a wrong thread this fails the test and returns before the append, so events is
        // changed by one thread only.
        QVERIFY(QThread::currentThread() == thread());
        events << s;
    }
    bool waitFor(int count)
    {
        // qWait() runs the event loop, which lets queued signals arrive between checks. More
        // events than count also pass, so callers still compare the contents.
        QElapsedTimer t;
        t.start();
        while (events.size() < count && t.elapsed() < 5000)
            QTest::qWait(10);
        return events.size() >= count;
    }

    QStringList events;
    QList<Worker> workers;
};

class TestSplashLink : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip();
    void callsReturnQuicklyWithoutServer();
    void callsReturnWithinTimeOutWhenServerIsMute();
    void pingWaitsForALateServer();
    void staleSocketIsTakenOverButLiveOneIsNot();
    void workerSteps();
};

void TestSplashLink::roundTrip()
{
    TempAppRoot root;
    QTemporaryDir logs;
    Logger::InitInstance()->openFile(logs.filePath("splash.log"));
    SplashScreenServer server;
    server.setLogger(Logger::InitInstance());
    // Connected before start(), so no early signal is missed.
    Recorder rec(&server);
    QVERIFY(server.start());

    QVERIFY(SplashScreenClient::ping(2000));
    QVERIFY(SplashScreenClient::init(3));
    QVERIFY(SplashScreenClient::show());
    SplashScreenClient client;
    const Worker tarvik("tarvik", QStringLiteral("Интерфейс"),
                        {WorkerStep("init_db", "Database"), WorkerStep("init_forms", "Forms")});
    QVERIFY(client.registration(tarvik));
    QVERIFY(client.setStep("init_db"));
    QVERIFY(client.completeStep("init_db", true, QStringLiteral("Готово")));
    for (int i = 0; i < 20; ++i)
        QVERIFY(client.log(QString("line %1").arg(i), 1000));
    // Ends another worker by its id, while finish() below ends the client's own, tarvik.
    QVERIFY(client.finishWorker("detector"));
    QVERIFY(client.finish());
    QVERIFY(SplashScreenClient::hide());

    // Five events up to "complete", 20 log lines, two finishes and "hide" make 28; the ping leaves
    // no event.
    QVERIFY(rec.waitFor(28));
    QStringList expected = {"init 3", "show", "register tarvik", "step tarvik init_db",
                            QStringLiteral("complete tarvik init_db 1 Готово")};
    for (int i = 0; i < 20; ++i)
        expected << QString("log tarvik line %1").arg(i);
    expected << "finish detector" << "finish tarvik" << "hide";
    QCOMPARE(rec.events, expected);
    QCOMPARE(rec.workers.first(), tarvik);

    QFile log(Logger::InitInstance()->fileName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Register Worker tarvik \"Интерфейс\"")));

    // A server that went away and came back is found again by the same client.
    server.stop();
    QVERIFY(!client.log("lost", 300));
    QVERIFY(server.start());
    // The client still logs as tarvik without registering again; this line is event 29.
    QVERIFY(client.log("back"));
    QVERIFY(rec.waitFor(29));
    QCOMPARE(rec.events.last(), QString("log tarvik back"));
}

void TestSplashLink::callsReturnQuicklyWithoutServer()
{
    TempAppRoot root;
    SplashScreenClient client;
    QElapsedTimer t;
    t.start();
    // Time-outs far beyond what a loaded machine takes: none is waited out.
    const int ms = 30000;
    // All eight calls share one stopwatch, and its limit is a single time-out, so even one call
    // that waited its time out would fail the check.
    QVERIFY(!SplashScreenClient::init(2, ms));
    QVERIFY(!SplashScreenClient::show(ms));
    QVERIFY(!client.registration(Worker("gate", "Gate"), ms));
    QVERIFY(!client.setStep("init", ms));
    QVERIFY(!client.completeStep("init", false, "x", ms));
    QVERIFY(!client.log("x", ms));
    QVERIFY(!client.finish(ms));
    QVERIFY(!client.finishWorker("detector", ms));
    QVERIFY2(t.elapsed() < ms, qPrintable(QString::number(t.elapsed())));
    // The client keeps the worker's id although the registration did not get through.
    QCOMPARE(client.workerId(), QString("gate"));

    t.restart();
    // Unlike the calls above, ping() keeps trying until its time is up. The lower bound is 250
    // rather than 300 to allow for timer inaccuracy.
    QVERIFY(!SplashScreenClient::ping(300));
    QVERIFY(t.elapsed() >= 250 && t.elapsed() < 30000);
}

void TestSplashLink::callsReturnWithinTimeOutWhenServerIsMute()
{
    TempAppRoot root;
    // Accepts connections but never answers.
    QLocalServer mute;
    QVERIFY(mute.listen(SplashProtocol::serverName()));
    SplashScreenClient client;
    QElapsedTimer t;
    t.start();
    QVERIFY(!client.log("x", 300));
    QVERIFY(!SplashScreenClient::show(300));
    QVERIFY(!SplashScreenClient::ping(300));
    // Its time-outs, not the ping's default minute.
    QVERIFY2(t.elapsed() < 30000, qPrintable(QString::number(t.elapsed())));
}

void TestSplashLink::pingWaitsForALateServer()
{
    TempAppRoot root;
    SplashScreenServer server;
    // Fires only once the qWait() loop below runs this thread's events.
    QTimer::singleShot(300, &server, [&server]() { server.start(); });
    QElapsedTimer t;
    t.start();
    // The ping blocks its thread while this one runs the timer.
    bool answered = false;
    QScopedPointer<QThread> pinger(QThread::create([&answered]() { answered = SplashScreenClient::ping(5000); }));
    pinger->start();
    // answered is read only after the thread has finished. The thread must also have ended before
    // QScopedPointer deletes it, as destroying a running QThread aborts the program.
    while (!pinger->isFinished())
        QTest::qWait(20);
    QVERIFY(answered);
    QVERIFY(t.elapsed() >= 250);
}

void TestSplashLink::staleSocketIsTakenOverButLiveOneIsNot()
{
    TempAppRoot root;
    {
        SplashScreenServer first;
        QVERIFY(first.start());
        SplashScreenServer second;
        // A second server under the same name must give way, and the ping shows that its attempt
        // left the first one reachable.
        QVERIFY(!second.start());
        QVERIFY(SplashScreenClient::ping(1000));
    }
    // A socket file that nobody listens on any more.
    {
        QLocalServer old;
        QVERIFY(old.listen(SplashProtocol::serverName()));
        const QString path = old.fullServerName();
        old.setSocketOptions(QLocalServer::NoOptions);
        QFile copy(path);
        QVERIFY(copy.exists());
        // Leave the file behind as a crashed program would.
        QVERIFY(QFile::rename(path, path + ".keep"));
        // close() removes the socket file by its path. With the file renamed it finds nothing to
        // remove, and renaming it back leaves a file without a listener.
        old.close();
        QVERIFY(QFile::rename(path + ".keep", path));
    }
    SplashScreenServer server;
    QVERIFY(server.start());
    QVERIFY(SplashScreenClient::ping(1000));
}

void TestSplashLink::workerSteps()
{
    const WorkerStepList steps = {WorkerStep("a", "A"), WorkerStep("b", "B")};
    QCOMPARE(steps.find("b").name(), QString("B"));
    // An unknown id yields an empty step.
    QVERIFY(steps.find("c").isEmpty());
    const Worker w("pm", "Process Manager", steps);
    QCOMPARE(SplashProtocol::workerFromJson(SplashProtocol::workerToJson(w)), w);
    QVERIFY(w.toDebug().contains("pm"));
    // type() returns 0 for an unregistered name; a queued signal can carry a Worker only if the
    // type is registered.
    QVERIFY(QMetaType::type("Worker") != 0);
}

QTEST_GUILESS_MAIN(TestSplashLink)
#include "tst_splashlink.moc"
