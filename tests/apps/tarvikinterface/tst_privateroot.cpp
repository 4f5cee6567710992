// A kiosk's data kept from the machine's other accounts, whatever umask its
// installer had. Under umask 022 the README's first-start dbsetup command,
// the demo's set-up (with its own log in the root) and the demo kiosk
// program run on a fresh root, and the demo payment is walked by touch on
// the kiosk core in a process that starts as the kiosk program does; then
// nobody (setpriv) opens no file or folder of the root. A root left open by
// an older version (files 0644, folders 0755) is narrowed by dbsetup, which
// says how many it changed and changes nothing else, and the kiosk then
// comes up on it and stores a payment. The kiosk program run as the kiosk
// user (nobody) names a validator port of a group it is not in with the
// system's reason, and uses it once in that group; and a program folder that
// is its own data root stays runnable for an account of neither its owner
// nor its group. Killed while it holds the validator's port, the kiosk
// user's kiosk finds the port free at its next start.

#include "demopayment.h"
#include "kioskfixture.h"
#include "kioskprogram.h"

#include <support/installationrun.h>
#include <support/otheraccount.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>

#include "devices.h"
#include "tarvik.h"

#include <common/applicationpaths.h>
#include <common/rootaccess.h>
#include <dbinterfaces/abstractdbpay.h>

#include <QApplication>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const int LongWaitMs = 60000;

// The demo's devices as scripts/run-demo.sh sets them, given to dbsetup:
// billnet on the simulator's port, a printer that never prints.
QStringList demoDevices(const QString& port)
{
    return {QStringLiteral("general/skin=default"), QStringLiteral("general/screenWidth=1280"),
            QStringLiteral("general/screenHeight=1024"), QStringLiteral("plugins/splashScreen="),
            QStringLiteral("plugins/billValidator=plugins/billnet.plugin.dll"),
            QStringLiteral("devices/validatorPort=") + port,
            QStringLiteral("plugins/printer=") + KioskFixture::testPlugin(QStringLiteral("fakeprinter")),
            QStringLiteral("devices/printerPort=fake:offline")};
}

QString shellQuoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

// Runs a shell script in the test's environment; its output, and false
// when it did not end with 0.
bool shell(const QString& script, QByteArray* output)
{
    QProcess sh;
    sh.setProcessChannelMode(QProcess::MergedChannels);
    sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    const bool finished = sh.waitForFinished(2 * LongWaitMs);
    *output = sh.readAll();
    return finished && sh.exitStatus() == QProcess::NormalExit && sh.exitCode() == 0;
}

// The root and every file and folder below it, links not followed.
QStringList entries(const QString& root)
{
    QStringList all{root};
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        all << it.next();
    return all;
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : mode_t(0);
}

// The files and folders that give other accounts any access.
QStringList openToOthers(const QString& root)
{
    QStringList open;
    for (const QString& path : entries(root)) {
        const mode_t mode = modeOf(path);
        if (!S_ISLNK(mode) && (mode & S_IRWXO) != 0)
            open << QStringLiteral("%1 %2").arg(path).arg(mode & 07777, 4, 8, QLatin1Char('0'));
    }
    return open;
}

// What nobody, without groups, opens for reading of paths; "<setpriv failed>"
// when it could not be run.
QStringList openedByNobody(const QStringList& paths)
{
    QProcess p;
    p.start(QStringLiteral("setpriv"),
            QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                        QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("for f; do (exec <\"$f\") 2>/dev/null && echo \"$f\"; done; echo end"),
                        QStringLiteral("sh")}
                + paths);
    if (!p.waitForFinished(LongWaitMs) || p.exitCode() != 0)
        return {QStringLiteral("<setpriv failed>")};
    QStringList opened = QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (opened.isEmpty() || opened.takeLast() != QLatin1String("end"))
        return {QStringLiteral("<setpriv failed>")};
    return opened;
}

// The kiosk user, played by nobody; the group of Debian's serial ports.
const uint KioskUid = 65534;
const uint DialoutGid = 20;

// The kiosk program of the folder as the kiosk user, in that user's groups,
// as setpriv starts it.
void startAsKioskUser(QProcess& kiosk, const QString& program, const QString& groups)
{
    kiosk.setProcessChannelMode(QProcess::MergedChannels);
    kiosk.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=%1").arg(KioskUid), QStringLiteral("--regid=%1").arg(KioskUid),
                 groups.isEmpty() ? QStringLiteral("--clear-groups") : QStringLiteral("--groups=") + groups,
                 QStringLiteral("--"), program});
}

// SIGTERM, on which the kiosk ends cleanly; false when it did not end.
bool stopKiosk(QProcess& kiosk)
{
    if (kiosk.state() == QProcess::NotRunning || kiosk.processId() <= 0)
        return kiosk.waitForFinished(LongWaitMs) || kiosk.state() == QProcess::NotRunning;
    ::kill(pid_t(kiosk.processId()), SIGTERM);
    if (kiosk.waitForFinished(LongWaitMs))
        return true;
    kiosk.kill();
    kiosk.waitForFinished(LongWaitMs);
    return false;
}

QString payments(const QString& root)
{
    return sqliteCli(root + QStringLiteral("/database/base.dat"),
                     QStringLiteral("SELECT count(*) FROM payTransaction WHERE onlyCheck='false'"));
}

// The customer's process: the kiosk core started as the kiosk program
// starts it, the demo payment walked by touch to its thank-you screen.
class Customer : public QObject
{
    Q_OBJECT

private slots:
    void demoPayment()
    {
        RootAccess::restrictNewFiles();
        ApplicationPaths::Create(QCoreApplication::applicationDirPath());
        Tarvik core;
        DemoPayment::startCore(core, LongWaitMs);
        QVERIFY(!QTest::currentTestFailed());
        core.demo = true;
        core.dbPay->setDemoMode(true);
        DemoPayment::walk(&core, [](DemoPayment::Step, QWidget*) { return true; });
        QVERIFY(!QTest::currentTestFailed());
        const QString root = ApplicationPaths::getInstance()->rootPath();
        QVERIFY2(SignalWaiter::waitFor([&] { return payments(root) == QLatin1String("1"); }, LongWaitMs),
                 qPrintable(payments(root)));
    }
};

} // namespace

class PrivateRootTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_base;
    QString m_root;
    QProcess m_validator;
    mode_t m_umask = 0;

    // The customer's payment in a process of its own; false when it failed.
    bool payByTouch()
    {
        QProcess customer;
        customer.setProcessChannelMode(QProcess::ForwardedChannels);
        customer.start(QCoreApplication::applicationFilePath(), {QLatin1String(DemoPayment::customerArgument)});
        return customer.waitForFinished(4 * LongWaitMs) && customer.exitStatus() == QProcess::NormalExit
               && customer.exitCode() == 0;
    }

    // The demo's set-up as scripts/run-demo.sh does it, its output in the
    // root's dbsetup.log, with the devices given.
    bool demoSetUp(const QStringList& settings, QByteArray* output)
    {
        QString script = QStringLiteral("mkdir -p ") + shellQuoted(m_root) + QStringLiteral(" && ")
                         + shellQuoted(qEnvironmentVariable("TARVIK_BIN") + QStringLiteral("/dbsetup"))
                         + QStringLiteral(" --sample-catalogue --demo");
        for (const QString& s : settings)
            script += QLatin1Char(' ') + shellQuoted(s);
        script += QStringLiteral(" > ") + shellQuoted(m_root + QStringLiteral("/dbsetup.log"));
        const bool ok = shell(script, output);
        QFile log(m_root + QStringLiteral("/dbsetup.log"));
        if (log.open(QIODevice::ReadOnly))
            *output += log.readAll();
        return ok;
    }

    // The demo's set-up on a root that is the kiosk user's, the validator's
    // port as Debian makes its serial ports (root:dialout 0660); the port.
    QString setUpForKioskUser()
    {
        const QString port = m_validator.property("port").toString();
        [&] {
            QByteArray output;
            QVERIFY2(demoSetUp(demoDevices(port), &output), output.constData());
            QVERIFY2(shell(QStringLiteral("chown -R %1:%1 ").arg(KioskUid) + shellQuoted(m_root), &output),
                     output.constData());
            QVERIFY(::chown(QFile::encodeName(port).constData(), 0, DialoutGid) == 0);
            QVERIFY(::chmod(QFile::encodeName(port).constData(), 0660) == 0);
        }();
        return port;
    }

private slots:
    void initTestCase()
    {
        if (const char* why = OtherAccount::unavailable())
            QSKIP(why);
        // The installer's umask, which every program started from here inherits.
        m_umask = ::umask(022);
    }

    void init()
    {
        // The root's parent is open to all, as /srv is.
        QVERIFY(m_base.isValid());
        QVERIFY(QFile::setPermissions(m_base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                         | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                         | QFile::ExeOther));
        m_root = m_base.filePath(QString::fromLatin1(QTest::currentTestFunction())
                                 + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        qputenv("TARVIK_ROOT", m_root.toUtf8());
        qputenv("CUPS_SERVER", m_base.filePath(QStringLiteral("no-cups.sock")).toUtf8());
        ApplicationPaths::Create(m_root);
        const QString port = KioskFixture::startDemoValidator(m_validator);
        QVERIFY2(port.startsWith(QStringLiteral("/dev/")), qPrintable(port));
        m_validator.setProperty("port", port);
    }

    void cleanup()
    {
        m_validator.kill();
        m_validator.waitForFinished(10000);
    }

    void cleanupTestCase()
    {
        ::umask(m_umask);
    }

    void firstStartAndPaymentLeaveNothingToOthers()
    {
        // The README's first-start command, on this root and this build's programs.
        QString setUp = InstallationRun::readmeBlock(QStringLiteral("Before the first start the installation sets"), 4);
        QVERIFY2(setUp.contains(QLatin1String("build/bin/dbsetup ")), qPrintable(setUp));
        setUp.replace(QLatin1String("/srv/kiosk"), m_root)
            .replace(QLatin1String("/opt/tarvik/build/bin/plugins"), qEnvironmentVariable("TARVIK_PLUGINS"))
            .replace(QLatin1String("build/bin/dbsetup"), shellQuoted(qEnvironmentVariable("TARVIK_BIN") + QStringLiteral("/dbsetup")));
        QByteArray output;
        QVERIFY2(shell(setUp, &output), output.constData());
        QVERIFY2(demoSetUp(demoDevices(m_validator.property("port").toString()), &output), output.constData());

        // The demo kiosk program comes up in service and is stopped.
        {
            KioskProgram kiosk;
            kiosk.start({QStringLiteral("demo")});
            QVERIFY(kiosk.waitStarted());
            QVERIFY2(SignalWaiter::waitFor([&] {
                         return KioskProgram::lastRun(m_root + QLatin1Char('/')).contains(QLatin1String("Now state payment."));
                     }, 2 * LongWaitMs),
                     qPrintable(KioskProgram::lastRun(m_root + QLatin1Char('/'))));
            ::kill(pid_t(kiosk.process().processId()), SIGTERM);
            QVERIFY(kiosk.waitFinished(LongWaitMs));
        }
        QVERIFY(payByTouch());
        QCOMPARE(payments(m_root), QStringLiteral("1"));

        QCOMPARE(openToOthers(m_root), QStringList());
        const QStringList all = entries(m_root);
        QVERIFY(all.size() > 50);
        QCOMPARE(openedByNobody(all), QStringList());
        // The check itself opens what is open to all.
        QCOMPARE(openedByNobody({m_base.path()}), QStringList{m_base.path()});
    }

    void portOfAnotherGroupIsNamed_data()
    {
        QTest::addColumn<QString>("groups");
        QTest::newRow("kiosk user not in dialout") << QString();
        QTest::newRow("kiosk user in dialout") << QString::number(DialoutGid);
    }
    void portOfAnotherGroupIsNamed()
    {
        QFETCH(QString, groups);
        const QString port = setUpForKioskUser();
        if (QTest::currentTestFailed())
            return;

        QProcess kiosk;
        startAsKioskUser(kiosk, KioskProgram::binary(), groups);
        auto stop = qScopeGuard([&kiosk] { stopKiosk(kiosk); });
        const QString root = m_root + QLatin1Char('/');
        // Out of service for the validator, or the validator in use on its port.
        const QString reason = QStringLiteral("Port %1 cannot be opened: Permission denied").arg(port);
        const QString inUse = QStringLiteral("Use BillValidator: SM-RU1353 (");
        const QString noWork = QStringLiteral("Now state no work. Bill validator error");
        QVERIFY2(SignalWaiter::waitFor([&] {
                     const QString run = KioskProgram::lastRun(root);
                     return groups.isEmpty() ? run.contains(noWork) : run.contains(inUse);
                 }, 2 * LongWaitMs),
                 qPrintable(KioskProgram::lastRun(root).split(QLatin1Char('\n')).filter(QStringLiteral("BillValidator")).join(QLatin1Char('\n'))));
        QVERIFY(stopKiosk(kiosk));
        const QString run = KioskProgram::lastRun(root);
        if (groups.isEmpty()) {
            // The system's reason after the start error, once; the
            // out-of-service reason as before.
            QVERIFY2(run.count(reason) == 1, qPrintable(run.right(3000)));
            QVERIFY(run.indexOf(QLatin1String("BillValidator: Device start error!")) < run.indexOf(reason));
            QVERIFY(!run.contains(inUse));
            QCOMPARE(sqliteCli(root + QStringLiteral("database/info.dat"),
                               QStringLiteral("SELECT error FROM hwstatus WHERE hwid='billvalidator'")),
                     QStringLiteral("MONEY_ACCEPTOR_NOT_FOUND"));
        } else {
            // The same account in the port's group: the validator answers.
            QVERIFY2(!run.contains(QLatin1String("cannot be opened")), qPrintable(run.right(3000)));
        }
    }

    // The kiosk user's kiosk killed while it holds the validator's port (the
    // port's exclusive flag set) and started again as that user: the
    // validator answers it.
    void killedKioskFindsItsPortFree()
    {
        const QString port = setUpForKioskUser();
        if (QTest::currentTestFailed())
            return;
        const QString root = m_root + QLatin1Char('/');
        const QString inUse = QStringLiteral("Use BillValidator: SM-RU1353 (");
        const QString refused = QStringLiteral("Port %1 cannot be opened").arg(port);
        for (int start = 1; start <= 2; ++start) {
            QProcess kiosk;
            startAsKioskUser(kiosk, KioskProgram::binary(), QString::number(DialoutGid));
            auto stop = qScopeGuard([&kiosk] { stopKiosk(kiosk); });
            auto thisRun = [&] {
                return KioskProgram::interfaceLog(root).count(QLatin1String("*Tarvik interface ")) == start
                           ? KioskProgram::lastRun(root)
                           : QString();
            };
            QVERIFY2(SignalWaiter::waitFor([&] {
                         const QString run = thisRun();
                         return run.contains(inUse) || run.contains(refused);
                     }, 2 * LongWaitMs),
                     qPrintable(thisRun().split(QLatin1Char('\n')).filter(QStringLiteral("BillValidator")).join(QLatin1Char('\n'))));
            const QString run = thisRun();
            QVERIFY2(!run.contains(refused), qPrintable(QStringLiteral("start %1: ").arg(start)
                                                          + run.mid(run.indexOf(refused)).section(QLatin1Char('\n'), 0, 0)));
            if (start == 1) {
                ::kill(pid_t(kiosk.processId()), SIGKILL);
                QVERIFY(kiosk.waitForFinished(LongWaitMs));
            }
        }
    }

    // The README's default: no TARVIK_ROOT, the data beside the programs.
    // dbsetup closes the data and leaves the program folder runnable for an
    // account that is neither its owner nor in its group.
    void programFolderAsRootStaysRunnable()
    {
        qunsetenv("TARVIK_ROOT");
        const QByteArray plugins = qgetenv("TARVIK_PLUGINS");
        qunsetenv("TARVIK_PLUGINS");
        auto restore = qScopeGuard([&] {
            qputenv("TARVIK_ROOT", m_root.toUtf8());
            qputenv("TARVIK_PLUGINS", plugins);
        });
        // The installer's copy of the programs, made under umask 022.
        const QString programs = m_root;
        QVERIFY(InstallationRun::mirror(qEnvironmentVariable("TARVIK_BIN"), programs));
        QCOMPARE(modeOf(programs) & 07777, mode_t(0755));
        QByteArray output;
        QString setUp = shellQuoted(programs + QStringLiteral("/dbsetup")) + QStringLiteral(" --demo");
        for (const QString& setting : demoDevices(m_validator.property("port").toString()))
            setUp += QLatin1Char(' ') + shellQuoted(setting);
        QVERIFY2(shell(setUp, &output), output.constData());
        QVERIFY2(QFileInfo::exists(programs + QStringLiteral("/database/base.dat")), output.constData());

        // The data is closed; the folder, programs, libraries and plug-ins are as they were.
        for (const char* data : {"settings.ini", "database", "database/base.dat", "templates"})
            QVERIFY2((modeOf(programs + QLatin1Char('/') + QLatin1String(data)) & S_IRWXO) == 0, data);
        for (const char* installed : {"", "/tarvikinterface", "/libqtsingleapplication.so", "/plugins", "/plugins/billnet.plugin.so"})
            QVERIFY2((modeOf(programs + QLatin1String(installed)) & S_IRWXO) == (S_IROTH | S_IXOTH), installed);

        // The kiosk's account, which the data is given to (its folders for
        // logs and locks made first), runs the kiosk: its libraries load and
        // it reads its settings.
        QVERIFY(QDir().mkpath(programs + QStringLiteral("/logs/interface")));
        QVERIFY(QDir().mkpath(programs + QStringLiteral("/run")));
        const QStringList data = QDir(programs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QString& name : data) {
            const QString path = programs + QLatin1Char('/') + name;
            const mode_t mode = modeOf(path);
            if (name == QLatin1String("plugins") || name.startsWith(QLatin1String("lib"))
                || (S_ISREG(mode) && (mode & S_IXUSR)))
                continue;
            QVERIFY2(shell(QStringLiteral("chown -R %1:%1 ").arg(KioskUid) + shellQuoted(path), &output), output.constData());
        }
        QProcess kiosk;
        startAsKioskUser(kiosk, programs + QStringLiteral("/tarvikinterface"), QString());
        auto stop = qScopeGuard([&kiosk] { stopKiosk(kiosk); });
        const QString root = programs + QLatin1Char('/');
        const QString owner = QStringLiteral("Data root %1 is owned by uid 0, not this account (uid %2)")
                                  .arg(QDir::cleanPath(programs))
                                  .arg(KioskUid);
        QVERIFY2(SignalWaiter::waitFor([&] { return KioskProgram::lastRun(root).contains(owner); }, 2 * LongWaitMs),
                 qPrintable(KioskProgram::lastRun(root) + QString::fromLocal8Bit(kiosk.readAll())));
        QVERIFY(!QString::fromLocal8Bit(kiosk.readAll()).contains(QLatin1String("cannot open shared object file")));
        QVERIFY(stopKiosk(kiosk));
    }

    void openRootIsNarrowed()
    {
        QByteArray output;
        QVERIFY2(demoSetUp(demoDevices(m_validator.property("port").toString()), &output), output.constData());
        // As an older version left it: files 0644, folders 0755.
        QMap<QString, mode_t> before;
        for (const QString& path : entries(m_root)) {
            mode_t mode = modeOf(path);
            if (!S_ISDIR(mode) && !S_ISREG(mode))
                continue;
            mode = (mode & 07777) | (S_ISDIR(mode) ? 0055 : 0044);
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
            before.insert(path, mode);
        }
        QVERIFY(before.size() > 50);
        // A link to a file outside is not followed.
        const QString outside = m_base.filePath(QStringLiteral("outside.pem"));
        QVERIFY(QFile(outside).open(QIODevice::WriteOnly));
        QVERIFY(::chmod(QFile::encodeName(outside).constData(), 0644) == 0);
        QVERIFY(QFile::link(outside, m_root + QStringLiteral("/outside.pem")));

        QVERIFY2(shell(shellQuoted(qEnvironmentVariable("TARVIK_BIN") + QStringLiteral("/dbsetup")), &output),
                 output.constData());
        const QString line = QStringLiteral("(Warning) Data root %1: other accounts' access taken from %2 files and folders\n")
                                 .arg(m_root)
                                 .arg(before.size());
        QVERIFY2(QString::fromUtf8(output).contains(line), output.constData());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2((modeOf(it.key()) & 07777) == (it.value() & ~mode_t(S_IRWXO)), qPrintable(it.key()));
        QCOMPARE(modeOf(outside) & 07777, mode_t(0644));

        QVERIFY(payByTouch());
        QCOMPARE(payments(m_root), QStringLiteral("1"));
        QCOMPARE(openToOthers(m_root), QStringList());
    }
};

int main(int argc, char** argv)
{
    return DemoPayment::mainWithCustomer<PrivateRootTest, Customer>(argc, argv);
}

#include "tst_privateroot.moc"
