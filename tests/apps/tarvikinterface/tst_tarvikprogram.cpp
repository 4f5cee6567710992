// The kiosk program itself, started as the process manager starts it.

#include "kioskfixture.h"
#include "kioskprogram.h"

#include <support/signalwaiter.h>

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QSettings>
#include <QtTest>

// Starts the real kiosk program as a child process and judges it from outside, by its log, exit
// code and settings file. Each test creates the fixture first and then prepares settings or data,
// because the program reads them while starting. The child works at its own pace, so its log is
// polled with a time limit instead of being read once.
class TarvikProgramTest : public QObject
{
    Q_OBJECT

private:
    // Waits for the state decision of the run now going.
    static QString decidedState(const QString& root, int ms = 8000)
    {
        // Stays empty if no decision comes in time, so the caller's comparison fails and shows an
        // empty state.
        QString state;
        SignalWaiter::waitFor([&] {
            const QString run = KioskProgram::lastRun(root);
            // Takes the first decision of the run, where later ones could already reflect other
            // events.
            const int at = run.indexOf(QLatin1String("-> Tarvik: Now state "));
            if (at < 0)
                return false;
            // 21 is the length of "-> Tarvik: Now state ", so the result is the rest of that line,
            // for example "payment.", without the newline.
            state = run.mid(at + 21, run.indexOf(QLatin1Char('\n'), at) - at - 21);
            return true;
        }, ms);
        return state;
    }

private slots:
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("state");
        QTest::newRow("none") << QStringList() << "no work. Bill validator error";
        // Capitals differ between this row and the nobv used in other tests, which shows that case
        // does not matter.
        QTest::newRow("NOBV") << QStringList({"NOBV"}) << "payment.";
        QTest::newRow("Demo") << QStringList({"Demo"}) << "payment.";
        // The leading dash makes it an unknown word, so the kiosk starts as if without arguments.
        QTest::newRow("-demo is no switch") << QStringList({"-demo"}) << "no work. Bill validator error";
        // A valid start that must not hide the missing validator.
        QTest::newRow("showcursor") << QStringList({"showcursor"}) << "no work. Bill validator error";
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, state);
        KioskFixture fx;
        QVERIFY(fx.isValid());
        fx.addProvider();
        KioskProgram program;
        program.start(arguments);
        QVERIFY(program.waitStarted());
        QCOMPARE(decidedState(fx.root()), state);
    }

    void secondStartEndsAtOnce()
    {
        KioskFixture fx;
        QVERIFY(fx.isValid());
        KioskProgram first;
        first.start();
        // The first kiosk must have begun its log before the second starts; otherwise either could
        // win.
        QVERIFY(SignalWaiter::waitFor([&] { return !KioskProgram::lastRun(fx.root()).isEmpty(); }));
        KioskProgram second;
        second.start();
        QVERIFY(second.waitFinished(5000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        // Finding another kiosk running is a normal end with 0, not a failed start, and the first
        // one must keep running.
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.process().state(), QProcess::Running);
    }

    void storesMissingDefaults()
    {
        KioskFixture fx;
        QVERIFY(fx.isValid());
        const QString timeKey = Settings::keyPath<Setting::kkm>(Setting::kkm::zReportTime);
        // One value is set beforehand to tell filling gaps from overwriting what is there.
        KioskFixture::setSetting(timeKey, QStringLiteral("23:30"));
        KioskProgram program;
        program.start({QStringLiteral("nobv")});
        QVERIFY(program.waitStarted());
        // Waits until start-up is past its settings; read earlier, the file could lack some
        // defaults.
        QVERIFY(!decidedState(fx.root()).isEmpty());
        // Reads the child's file directly, not through this process's own Settings object.
        QSettings stored(ApplicationPaths::getInstance()->settingsFile(), QSettings::IniFormat);
        QCOMPARE(stored.value(timeKey).toString(), QStringLiteral("23:30"));
        QCOMPARE(stored.value(Settings::keyPath<Setting::devices>(Setting::devices::paperWidth)).toInt(), 80);
        // Goes through the key lists, so a newly added key is covered too; only its presence is
        // checked, not its value.
        for (const auto& k : Settings::keyList<Setting::proxy>())
            QVERIFY2(stored.contains(QStringLiteral("proxy/") + k.second), qPrintable(k.second));
        for (const auto& k : Settings::keyList<Setting::kkm>())
            QVERIFY2(stored.contains(QStringLiteral("kkm/") + k.second), qPrintable(k.second));
        // A literal that has to be changed together with the interface version.
        QCOMPARE(stored.value(Settings::keyPath<Setting::version>(Setting::version::interface)).toString(), QStringLiteral("2.5.2.0"));
    }

    // A settings file the kiosk cannot read: its log names it right after
    // "Load settings...", where the start goes on with the defaults.
    void unreadableSettingsAreSaid()
    {
        KioskFixture fx;
        QVERIFY(fx.isValid());
        const QString file = ApplicationPaths::getInstance()->settingsFile();
        QVERIFY(!QFile::exists(file) || QFile::remove(file));
        // A folder under the settings file's name cannot be read as a file by any user, whatever
        // the permissions.
        QVERIFY(QDir().mkpath(file));
        KioskProgram program;
        program.start({QStringLiteral("nobv")});
        QVERIFY(program.waitStarted());
        const QString line = QStringLiteral("\tSettings file ") + file
                             + QStringLiteral(" cannot be read (a folder, not a file): the built-in defaults are used");
        QVERIFY2(SignalWaiter::waitFor([&] { return KioskProgram::lastRun(fx.root()).contains(line); }, 30000),
                 qPrintable(KioskProgram::lastRun(fx.root())));
        const QString run = KioskProgram::lastRun(fx.root());
        QVERIFY(run.indexOf(QLatin1String("Load settings...")) < run.indexOf(line));
        // The message must appear once, not again at each later access to the settings.
        QCOMPARE(run.count(QLatin1String("Settings file ")), 1);
    }

    void failedDatabaseEndsWithOne()
    {
        KioskFixture fx;
        QVERIFY(fx.isValid());
        // A bill validator plug-in stands in the database setting, so a plug-in of the wrong kind
        // is found where the database is expected.
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::database),
                                 KioskFixture::testPlugin(QStringLiteral("fakevalidator")));
        KioskProgram program;
        program.start();
        QVERIFY(program.waitFinished(10000));
        // 1 marks a failed start, as against the 0 of a second kiosk that ends at once.
        QCOMPARE(program.exitCode(), 1);
        QVERIFY(KioskProgram::lastRun(fx.root()).contains(QLatin1String("Plugin not valid")));
    }
};

QTEST_MAIN(TarvikProgramTest)
#include "tst_tarvikprogram.moc"
