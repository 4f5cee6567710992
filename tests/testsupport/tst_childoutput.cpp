// How a child program that a test starts ended, told with its last output:
// copies of this program that abort, end by a signal or by themselves, or are
// killed.

#include <support/childoutput.h>
#include <support/signalwaiter.h>

#include <QCoreApplication>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// The child's side: it leaves two lines on standard error, then ends as how says. A word not
// tested for here, such as "run", prints started and sleeps until it is killed.
int runChild(const QByteArray& how)
{
    std::fprintf(stderr, "loading the plug-ins\nreplaying the journal\n");
    std::fflush(stderr);
    if (how == "abort")
        std::abort();
    if (how == "term")
        std::raise(SIGTERM);
    if (how == "exit")
        return 3;
    std::printf("started\n");
    // Standard output into a pipe is held in a buffer, and the loop below never ends to empty it:
    // without the flush the parent would not see the line.
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

} // namespace

// Each test starts this same executable with --child and checks what ChildOutput makes of its end.
class ChildOutputTest : public QObject
{
    Q_OBJECT
private slots:
    void endBeforeStarted_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("crashed");
        QTest::addColumn<QString>("ending");
        // The signal's description comes from strsignal here too, as its wording depends on the C
        // library.
        QTest::newRow("abort") << "abort" << true << "the restart ended by signal 6 (" + QString::fromLocal8Bit(strsignal(SIGABRT)) + "): ";
        QTest::newRow("signal") << "term" << true << "the restart ended by signal 15 (" + QString::fromLocal8Bit(strsignal(SIGTERM)) + "): ";
        // An exit code other than zero is not a crash by itself.
        QTest::newRow("exit") << "exit" << false << QStringLiteral("the restart ended with exit code 3: ");
    }
    void endBeforeStarted()
    {
        QFETCH(QString, how);
        QFETCH(bool, crashed);
        QFETCH(QString, ending);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ChildOutput::watch(child);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), how});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(ChildOutput::crashed(child), crashed);
        // The child's last newline is not part of the expected text.
        QCOMPARE(ChildOutput::ending(child), ending + QStringLiteral("loading the plug-ins\nreplaying the journal"));
    }

    // The test's own SIGKILL is no crash; a second start keeps only its own output.
    void killedAndStartedAgain()
    {
        QProcess child;
        ChildOutput::watch(child, false);
        // One QProcess, watched once, runs twice: output kept from the first run would show the
        // two lines again in the second ending.
        for (int run = 0; run < 2; ++run) {
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("run")});
            // Once this line is there, the child has written its standard error and can end only
            // by the kill below.
            QVERIFY(SignalWaiter::waitFor([&] { return child.canReadLine(); }, 60000));
            QCOMPARE(child.readLine(), QByteArray("started\n"));
            QVERIFY(ChildOutput::ending(child).startsWith(QLatin1String("the restart is still running: loading")));
            child.kill();
            QVERIFY(child.waitForFinished(60000));
            QVERIFY(!ChildOutput::crashed(child));
            // The name given here takes the place of "the restart", which stands when none is
            // passed.
            QCOMPARE(ChildOutput::ending(child, QStringLiteral("the run")),
                     "the run ended by signal 9 (" + QString::fromLocal8Bit(strsignal(SIGKILL))
                         + "): loading the plug-ins\nreplaying the journal");
        }
    }
};

int main(int argc, char** argv)
{
    // Decided before qExec, so that a started copy plays the child instead of running the tests
    // again.
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return runChild(argv[2]);
    }
    QCoreApplication app(argc, argv);
    ChildOutputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_childoutput.moc"
