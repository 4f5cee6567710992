// A program that opened a simulator's port as the kiosk does (QSerialPort,
// exclusively) and is killed leaves the port to an account without root;
// while it lives, that account is refused.

#include <support/otheraccount.h>
#include <support/ptypair.h>
#include <support/signalwaiter.h>

#include <QProcess>
#include <QScopeGuard>
#include <QSerialPort>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const int LongWaitMs = 60000;
const char* const HoldArgument = "--hold";

// The child: holds the port until it is killed.
int holdPort(const QString& port)
{
    // QSerialPort puts the terminal in exclusive mode, after which the kernel refuses further
    // opens, except those of a privileged process.
    QSerialPort serial(port);
    if (!serial.open(QIODevice::ReadWrite)) {
        std::printf("refused: %s\n", qPrintable(serial.errorString()));
        return 1;
    }
    std::printf("held\n");
    // Stdout is a pipe here and so fully buffered. Without the flush the line would stay in this
    // process, and the parent would wait its whole time for it.
    std::fflush(stdout);
    // pause() returns after a handled signal, hence the loop. The port is never closed by the
    // destructor, only by the kernel when the process is killed.
    forever
        ::pause();
}

// nobody, without groups, opens the port for reading and writing; what the
// shell said when it could not.
bool openedByNobody(const QString& port, QString* error)
{
    QProcess p;
    // The shell's complaint comes on stderr; merging lets readAll() return it.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The port is passed as the script's $0, so its path needs no quoting. A failed redirection on
    // exec ends the shell with a non-zero status.
    p.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                        QStringLiteral("--clear-groups"), QStringLiteral("--"), QStringLiteral("sh"),
                                        QStringLiteral("-c"), QStringLiteral("exec 3<>\"$0\""), port});
    const bool ended = p.waitForFinished(LongWaitMs);
    *error = QString::fromLocal8Bit(p.readAll()).trimmed();
    // False also covers a timeout or a setpriv that did not start, so a caller expecting a refusal
    // has to look at the error text too.
    return ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class TestSimulatorPorts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const char* why = OtherAccount::unavailable())
            QSKIP(why);
    }

    void killedHolderLeavesThePortFree_data()
    {
        QTest::addColumn<QString>("tool"); // empty: a simulator of this process
        QTest::newRow("validatorsim") << QStringLiteral("validatorsim");
        QTest::newRow("dispensersim") << QStringLiteral("dispensersim");
        QTest::newRow("responder in the test") << QString();
    }
    void killedHolderLeavesThePortFree()
    {
        QFETCH(QString, tool);
        QProcess simulator;
        PtyPair pty;
        PtyResponder responder(&pty);
        QString port;
        if (tool.isEmpty()) {
            QVERIFY(pty.isValid());
            responder.start();
            port = pty.slavePath();
        } else {
            simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            simulator.start(qEnvironmentVariable("TARVIK_BIN") + QLatin1Char('/') + tool, QStringList());
            QVERIFY(simulator.waitForStarted(LongWaitMs));
            // Waits for the whole line, as a partial read would give a cut path.
            QVERIFY(SignalWaiter::waitFor([&] { return simulator.canReadLine(); }, LongWaitMs));
            port = QString::fromLocal8Bit(simulator.readLine()).trimmed();
        }
        // A failed check returns from the test at once; the guard ends the simulator on those ways
        // out as well.
        auto stop = qScopeGuard([&] {
            simulator.kill();
            simulator.waitForFinished(LongWaitMs);
        });
        QVERIFY2(port.startsWith(QLatin1String("/dev/")), qPrintable(port));
        // With the mode open to all, file permissions cannot be what refuses nobody below.
        QVERIFY(::chmod(QFile::encodeName(port).constData(), 0666) == 0);
        QString error;
        QVERIFY2(openedByNobody(port, &error), qPrintable(error));

        // The second round shows that a port freed by a kill can be held exclusively again, and
        // freed again.
        for (int round = 0; round < 2; ++round) {
            QProcess holder;
            holder.start(QCoreApplication::applicationFilePath(), {QLatin1String(HoldArgument), port});
            QVERIFY(holder.waitForStarted(LongWaitMs));
            // A child that ends early also ends the wait; its "refused" line then shows up in the
            // comparison.
            QVERIFY(SignalWaiter::waitFor([&] { return holder.canReadLine() || holder.state() != QProcess::Running; },
                                          LongWaitMs));
            QCOMPARE(QString::fromLocal8Bit(holder.readLine()).trimmed(), QStringLiteral("held"));
            QVERIFY(!openedByNobody(port, &error));
            QVERIFY2(error.contains(QLatin1String("Device or resource busy")), qPrintable(error));

            ::kill(pid_t(holder.processId()), SIGKILL);
            QVERIFY(holder.waitForFinished(LongWaitMs));
            QVERIFY2(SignalWaiter::waitFor([&] { return openedByNobody(port, &error); }, LongWaitMs),
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(error)));
        }
        if (!tool.isEmpty())
            QCOMPARE(simulator.state(), QProcess::Running);
    }
};

int main(int argc, char** argv)
{
    // Has to come before qExec, which would take --hold for an unknown option of its own.
    if (argc == 3 && qstrcmp(argv[1], HoldArgument) == 0) {
        QCoreApplication app(argc, argv);
        return holdPort(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestSimulatorPorts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_simulatorports.moc"
