/*
 * Runs the quillon program as a process of its own and checks its console lines, its exit code and
 * what it leaves in tarvik_flash.cfg. QtTest calls init before each test, so every test gets a new
 * copy of the program in an empty folder, with no installer and no trust file left from the test
 * before. run hands the trust folder over in the environment, and trustLines reads the file back
 * from that same folder.
 */
#include <support/signalwaiter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The setup tool as a program copied into a folder with blanks in its name.
class TestQuillon : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void startsTheInstallerBesideItAndAppendsItsFolder();
    void withoutInstallerTheSameRun();
    void trustFolderThatCannotBeMade();

private:
    struct Run
    {
        // Stays -1 when the program outlasts the wait or crashes; the tests expect 0 or 1, so
        // either case fails them.
        int exitCode = -1;
        QStringList lines;
        QString errors;
    };
    Run run(const QString& trustFolder);
    QString trustLines(const QString& trustFolder) const;

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_folder;
};

void TestQuillon::init()
{
    // The old QTemporaryDir goes with this reset and removes its folder from the disk.
    m_root.reset(new QTemporaryDir);
    QVERIFY(m_root->isValid());
    m_folder = m_root->filePath("kiosk tools/flash setup");
    QVERIFY(QDir().mkpath(m_folder));
    // QFile::copy refuses to overwrite, which the new folder rules out, and carries the execute
    // permission over.
    QVERIFY(QFile::copy(QStringLiteral(QUILLON), m_folder + "/quillon"));
}

TestQuillon::Run TestQuillon::run(const QString& trustFolder)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVIK_FLASH_TRUST", trustFolder);
    env.insert("TARVIK_QUILLON_WAIT_MS", "20");
    p.setProcessEnvironment(env);
    // An argument is ignored.
    p.start(m_folder + "/quillon", {"anything"});
    Run r;
    // After 20 seconds the untouched Run is returned, and p's destructor kills the program.
    if (!p.waitForFinished(20000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Output that ends in a newline gives a last empty entry: four printed lines make five
    // entries.
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    r.errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString TestQuillon::trustLines(const QString& trustFolder) const
{
    QFile file(trustFolder + "/tarvik_flash.cfg");
    if (!file.open(QIODevice::ReadOnly))
        return "<none>";
    return QString::fromUtf8(file.readAll());
}

void TestQuillon::startsTheInstallerBesideItAndAppendsItsFolder()
{
    // The installer notes its arguments, then stays a while: the tool does not wait for it.
    const QString installer = m_folder + "/flash_player_install";
    QFile script(installer);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Each argument is written with a bar after it, so a lone -install gives "-install|" and a
    // second argument would show.
    script.write("#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/args.txt\"\nsleep 4\n"
                 "echo ended >> \"$(dirname \"$0\")/args.txt\"\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));

    // The whole folder chain is made.
    const QString trust = m_root->filePath("etc/adobe/FlashPlayerTrust");
    const Run first = run(trust);
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(first.lines, QStringList({"===== Setup flash player ===============",
                                       QString("\"%1\" -install").arg(installer),
                                       "===== Create CFG file for palyer =======", "===== Waiting =====", ""}));
    // The shell creates args.txt before printf fills it, so the wait is for its size, not for its
    // existence.
    QVERIFY(SignalWaiter::waitFor([&] { return QFileInfo(m_folder + "/args.txt").size() > 0; }, 5000));
    QFile args(m_folder + "/args.txt");
    QVERIFY(args.open(QIODevice::ReadOnly));
    // Had the tool waited for the script, "ended" would follow here.
    QCOMPARE(args.readAll(), QByteArray("-install|"));
    QCOMPARE(trustLines(trust), m_folder + "\n");

    // A second run appends the same line again.
    QCOMPARE(run(trust).exitCode, 0);
    QCOMPARE(trustLines(trust), m_folder + "\n" + m_folder + "\n");
}

void TestQuillon::withoutInstallerTheSameRun()
{
    const QString trust = m_root->filePath("trust");
    const Run r = run(trust);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.lines.size(), 5);
    QCOMPARE(r.lines.at(1), QString("\"%1/flash_player_install\" -install").arg(m_folder));
    QCOMPARE(r.lines.at(3), QString("===== Waiting ====="));
    QVERIFY(r.errors.isEmpty());
    QCOMPARE(trustLines(trust), m_folder + "\n");
}

void TestQuillon::trustFolderThatCannotBeMade()
{
    // A plain file in the path stops the folder from being made even for root, whom permissions
    // would not stop.
    QFile blocker(m_root->filePath("plain"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString trust = m_root->filePath("plain/FlashPlayerTrust");
    const Run r = run(trust);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.errors.contains(trust + "/tarvik_flash.cfg"), qPrintable(r.errors));
    // The "Waiting" line is absent: the run ends at the file it cannot write, after the installer
    // step.
    QCOMPARE(r.lines, QStringList({"===== Setup flash player ===============",
                                   QString("\"%1/flash_player_install\" -install").arg(m_folder),
                                   "===== Create CFG file for palyer =======", ""}));
}

QTEST_GUILESS_MAIN(TestQuillon)
#include "tst_quillon.moc"
