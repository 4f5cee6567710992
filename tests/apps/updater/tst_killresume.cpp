/*
 * Kills an engine process in the middle of a download and checks that a second engine finishes the
 * file from what was left on disk. The same executable plays both parts: with UPDATER_KILL_CHILD
 * set, main() runs UpdateManager, otherwise the test. StallServer sends part of the file to the
 * first request and then holds still, which caps what the killed engine can have written, and
 * serves the second request from the offset it names. The checks compare that offset with the size
 * found on disk.
 */
#include <updatemanager.h>

#include "engineharness.h"

#include <support/childoutput.h>
#include <support/signalwaiter.h>
#include <support/testdatabases.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

const char* const kChildMode = "UPDATER_KILL_CHILD";
const QByteArray kContent = UpdaterFixture::bytes(3 * 1024 * 1024, 11);
// More than the loader buffers before it writes, and not a whole KiB.
const int kSentBeforeStall = 1536 * 1024 + 517;

// The engine as the service runs it: a check, then the download, for ever.
int runEngine(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    UpdateManager engine;
    // Connected before loadInfo() is called, so that the end of the check starts the download; the
    // process then runs until the test kills it.
    QObject::connect(&engine, &UpdateManager::loadInfoComplite, &engine, [&engine] { engine.loadFiles(); });
    engine.loadInfo();
    return app.exec();
}

// Sends part of the file and then stalls on the first request; later ones
// get what they ask for ("Range: bytes=N-").
class StallServer : public QTcpServer
{
public:
    QList<QByteArray> ranges;

    StallServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            }
        });
    }

private:
    void answer(QTcpSocket* socket)
    {
        // A request can arrive in pieces, so it is gathered per socket until the blank line that
        // ends its header.
        m_buffer[socket] += socket->readAll();
        if (!m_buffer[socket].contains("\r\n\r\n"))
            return;
        const QByteArray request = m_buffer.take(socket);
        // Splitting at \n leaves a \r on each line; trimmed() removes it with the space after the
        // colon.
        QByteArray range;
        for (const QByteArray& line : request.split('\n'))
            if (line.toLower().startsWith("range:"))
                range = line.mid(6).trimmed();
        ranges << range;
        if (ranges.size() == 1) {
            // The full length is announced, so the client keeps waiting for the rest instead of
            // taking the part as the end.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                          + QByteArray::number(kContent.size()) + "\r\n\r\n");
            socket->write(kContent.left(kSentBeforeStall));
            return;   // and never more
        }
        const qint64 from = range.startsWith("bytes=") ? range.mid(6, range.indexOf('-') - 6).toLongLong() : 0;
        QByteArray head = from > 0 ? "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + QByteArray::number(from) + "-"
                                         + QByteArray::number(kContent.size() - 1) + "/"
                                         + QByteArray::number(kContent.size()) + "\r\n"
                                   : QByteArray("HTTP/1.1 200 OK\r\n");
        // The length counts only what follows the offset: from 1572864 that is 3145728 - 1572864 =
        // 1572864 bytes.
        head += "Content-Length: " + QByteArray::number(kContent.size() - from) + "\r\nConnection: close\r\n\r\n";
        socket->write(head + kContent.mid(int(from)));
        socket->disconnectFromHost();
    }

    QHash<QTcpSocket*, QByteArray> m_buffer;
};

} // namespace

class TestKillResume : public QObject
{
    Q_OBJECT
private slots:
    void killedDownloadResumesFromWholeBlock();
};

void TestKillResume::killedDownloadResumesFromWholeBlock()
{
    QTemporaryDir databases;
    QVERIFY(createCurrentDatabases(databases.path()));
    EngineSite site(databases.path());
    QVERIFY(site.ok);
    StallServer stall;
    QVERIFY(stall.listen(QHostAddress::LocalHost));
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(kContent, QCryptographicHash::Md5).toHex());
    const QString url = QString("http://127.0.0.1:%1/files/big.bin").arg(stall.serverPort());
    const QByteArray doc = QString("<update><files><file name=\"big.bin\" size=\"%1\" group_id=\"0\"><ftp_path>%2</ftp_path>"
                                   "<checksum>%3</checksum><save_as>data/big.bin</save_as></file></files><!--%4--></update>")
                               .arg(kContent.size())
                               .arg(url, md5, QString(200, 'p'))
                               .toUtf8();
    site.http.setHandler([doc](const LocalHttpServer::Request& r) {
        return r.path() == "/update.xml" ? LocalHttpServer::Reply::ok(doc) : LocalHttpServer::Reply::withStatus(404, "none");
    });
    site.fixture.setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateMirror), "");
    // The child is a separate process and sees the settings only once they are saved.
    Settings::instance()->save();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildMode, "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ChildOutput::watch(child);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY2(child.waitForStarted(), qPrintable(ChildOutput::ending(child, QStringLiteral("the engine"))));

    // Wait until the stalled copy is on disk, then kill the engine hard.
    const QString updateFolder = ApplicationPaths::getInstance()->updatePath();
    QString partial;
    // A crash of the child also ends the wait, so that the next check reports it at once instead
    // of after 60 seconds.
    QVERIFY(SignalWaiter::waitFor(
        [&] {
            QDirIterator it(updateFolder, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo f(it.next());
                // 1 MiB is less than the 1573381 bytes sent, as the last part may still be in the
                // loader's buffer.
                if (f.size() >= 1024 * 1024 && !f.path().endsWith("description")) {
                    partial = f.absoluteFilePath();
                    return true;
                }
            }
            return ChildOutput::crashed(child);
        },
        60000));
    QVERIFY2(!ChildOutput::crashed(child), qPrintable(ChildOutput::ending(child, QStringLiteral("the engine"))));
    // On Unix this is SIGKILL: the engine cannot flush or tidy up, and Qt reports the end as
    // CrashExit.
    child.kill();
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // What reached the disk before the kill; whatever it is, no more than was sent.
    const qint64 onDisk = QFileInfo(partial).size();
    QVERIFY(onDisk > 0 && onDisk <= kSentBeforeStall);

    // A new engine finds the copy, resumes it from its last whole KiB and
    // takes it only with the right checksum.
    EngineHarness harness;
    harness.call("loadInfo");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.infoComplete.isEmpty(); }, 60000));
    QCOMPARE(harness.infoComplete.first().at(1).toInt(), 1);
    harness.call("loadFiles");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.filesComplete.isEmpty(); }, 60000));
    QCOMPARE(harness.filesComplete.first(), QVariantList({true, 1, 0, QStringList()}));
    // One request from the killed engine and one from the new; a third would mean that the file
    // was fetched again.
    QCOMPARE(stall.ranges.size(), 2);
    // If all 1573381 bytes sent were written, 1573381 / 1024 is 1536 and the range is
    // bytes=1572864-, so the odd 517 bytes are fetched again.
    QCOMPARE(stall.ranges.last(), QByteArray("bytes=") + QByteArray::number(onDisk / 1024 * 1024) + "-");
    QFile copy(partial);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(QCryptographicHash::hash(copy.readAll(), QCryptographicHash::Md5).toHex(), md5.toLatin1());
}

// The mode is tested first because each branch makes its own QCoreApplication, and a process may
// have only one.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kChildMode))
        return runEngine(argc, argv);
    QCoreApplication app(argc, argv);
    TestKillResume test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killresume.moc"
