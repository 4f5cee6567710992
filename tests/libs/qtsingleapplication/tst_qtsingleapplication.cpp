#include <common/applicationpaths.h>
#include <qtsingleapplication/qtsingleapplication.h>
#include <qtsingleapplication/qtsinglecoreapplication.h>
#include <support/signalwaiter.h>

#include <QtTest>

#include <csignal>

// This program is the first instance of itself under a temporary root; the
// cases start it again as a second process ("--probe" or "--hold").
namespace {
QString g_root;

// A second instance: prints "running" or "alone", sends its message if any.
int probe(int argc, char** argv, const QByteArray& message, bool hold)
{
    QtSingleApplication app(argc, argv, true);
    fputs(app.isRunning() ? "running\n" : "alone\n", stdout);
    fflush(stdout);
    if (!message.isEmpty() && !app.sendMessage(QString::fromUtf8(message), 5000))
        return 2;
    if (hold)
        return app.exec();   // until killed
    return 0;
}

QString runProbe(const QStringList& args, const QString& root = g_root)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVIK_ROOT", root);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), QStringList{"--probe"} + args);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("failed");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
}

class TestQtSingleApplication : public QObject
{
    Q_OBJECT
private slots:
    void firstInstanceIsNotRunning();
    void secondInstanceSeesTheFirst();
    void secondInstanceHandsOverAMessage();
    void anotherRootIsAnotherInstallation();
    void lockOfADeadInstanceIsTakenOver();
    void namelessLockOfAKilledStartIsTakenOver();
    void lockNamingAReusedPidIsTakenOver();
};

void TestQtSingleApplication::firstInstanceIsNotRunning()
{
    auto* app = qobject_cast<QtSingleApplication*>(qApp);
    QVERIFY(app);
    QVERIFY(!app->isRunning());
    QVERIFY(app->id().startsWith("tst_qtsingleapplication-"));
}

void TestQtSingleApplication::secondInstanceSeesTheFirst()
{
    QCOMPARE(runProbe({}), QString("running"));
}

void TestQtSingleApplication::secondInstanceHandsOverAMessage()
{
    auto* app = qobject_cast<QtSingleApplication*>(qApp);
    SignalWaiter received(app, &QtSingleApplication::messageReceived);
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {"--probe", "--message", QString::fromUtf8("показать")});
    QVERIFY(received.wait());
    QCOMPARE(received.last().at(0).toString(), QString::fromUtf8("показать"));
    QVERIFY(p.state() == QProcess::NotRunning || p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
}

void TestQtSingleApplication::anotherRootIsAnotherInstallation()
{
    QTemporaryDir other;
    QCOMPARE(runProbe({}, other.path()), QString("alone"));
}

void TestQtSingleApplication::lockOfADeadInstanceIsTakenOver()
{
    QTemporaryDir other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVIK_ROOT", other.path());
    QProcess holder;
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(), {"--probe", "--hold"});
    QVERIFY(holder.waitForReadyRead(20000));
    QCOMPARE(QString::fromUtf8(holder.readLine()).trimmed(), QString("alone"));
    QCOMPARE(runProbe({}, other.path()), QString("running"));
    ::kill(pid_t(holder.processId()), SIGKILL);   // no chance to remove its lock
    QVERIFY(holder.waitForFinished(20000));
    QCOMPARE(runProbe({}, other.path()), QString("alone"));
}

// A kill between the lock file's making and its owner's name in it leaves
// the file empty: the next start is alone all the same.
void TestQtSingleApplication::namelessLockOfAKilledStartIsTakenOver()
{
    QTemporaryDir other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVIK_ROOT", other.path());
    QProcess holder;
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(), {"--probe", "--hold"});
    QVERIFY(holder.waitForReadyRead(20000));
    QCOMPARE(QString::fromUtf8(holder.readLine()).trimmed(), QString("alone"));
    holder.kill();
    QVERIFY(holder.waitForFinished(20000));
    QDirIterator it(other.path(), {"*.lock"}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(it.hasNext());
    QFile lock(it.next());
    QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.close();
    QCOMPARE(lock.size(), qint64(0));
    QCOMPARE(runProbe({}, other.path()), QString("alone"));
    // A live owner's lock stays its own.
    QCOMPARE(runProbe({}), QString("running"));
}

// A busy machine soon gives a dead owner's pid to another process, maybe
// one of the same program (of another installation): the lock file then
// names a live process of the program's name that does not hold it. The
// next start is alone all the same.
void TestQtSingleApplication::lockNamingAReusedPidIsTakenOver()
{
    QTemporaryDir dead;
    QTemporaryDir elsewhere;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QProcess holder;
    QProcess namesake;
    for (QProcess* p : {&holder, &namesake}) {
        env.insert("TARVIK_ROOT", p == &holder ? dead.path() : elsewhere.path());
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {"--probe", "--hold"});
        QVERIFY(p->waitForReadyRead(20000));
        QCOMPARE(QString::fromUtf8(p->readLine()).trimmed(), QString("alone"));
    }
    holder.kill();
    QVERIFY(holder.waitForFinished(20000));
    QDirIterator it(dead.path(), {"*.lock"}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(it.hasNext());
    QFile lock(it.next());
    QVERIFY(lock.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = lock.readAll().split('\n');
    lock.close();
    QVERIFY(lines.size() >= 3);
    lines[0] = QByteArray::number(namesake.processId());
    QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(lines.join('\n'));
    lock.close();
    QCOMPARE(runProbe({}, dead.path()), QString("alone"));
    // The namesake's own lock stays its own.
    QCOMPARE(runProbe({}, elsewhere.path()), QString("running"));
    namesake.kill();
    QVERIFY(namesake.waitForFinished(20000));
}

int main(int argc, char** argv)
{
    const QByteArrayList args = [&] {
        QByteArrayList l;
        for (int i = 1; i < argc; ++i)
            l.append(argv[i]);
        return l;
    }();
    if (args.value(0) == "--probe") {
        const int m = args.indexOf("--message");
        return probe(argc, argv, m >= 0 ? args.value(m + 1) : QByteArray(), args.contains("--hold"));
    }
    QTemporaryDir root;
    g_root = root.path();
    qputenv("TARVIK_ROOT", root.path().toUtf8());
    QtSingleApplication app(argc, argv, true);
    TestQtSingleApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtsingleapplication.moc"
