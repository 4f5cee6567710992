// The kiosk core on the default skin (offscreen), validex.plugin on the
// ID-003 simulator, is walked through payments by a copy of this test
// program and killed (SIGKILL) at random instants, a third of the time while
// the sqlite3 tool holds base.dat. The simulator lives in the test, so its
// log of stacked and returned notes outlives each kill. After each restart,
// read by sqlite3: every note booked once under its session, the sessions'
// payments and remains equal their notes, no returned note booked, every
// stacked note booked but at most the one on the line at the kill, no
// payment done twice, no row moved to 9 set back, the interrupted payment and
// its money in the service screens' lists, the file intact.

#include "kioskfixture.h"
#include "killledger.h"

#include <simulators/id003simulator.h>
#include <support/childoutput.h>
#include <support/keptfiles.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>

#include "devices.h"
#include "tarvik.h"
#include "tarvikconstants.h"

#include <common/applicationpaths.h>
#include <common/provider.h>
#include <common/paymenttransaction.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbpay.h>
#include <devices/abstractbillvalidator.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgttarvik.h>
#include <paymentbase/ipaymentregister.h>

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

const int Rounds = 51;
const int HoldMs = 1500;
const double TimeScale = 0.2;   // the validator's polls and pauses
const int ProgressMs = 60000;   // a round's wait for the cash-in, generous for loaded machines
const char* const Provider1 = "1001";
const quint8 Codes[] = {0x63, 0x64, 0x65};   // 10, 50, 100

// ---- the kiosk under test ---------------------------------------------------

// Walks payments until killed: the provider, the screens up to the cash-in,
// a note or two, Next.
[[noreturn]] void walk(Tarvik& core)
{
    AbstractForms* f = core.forms;
    QRandomGenerator* random = QRandomGenerator::global();
    for (;;) {
        core.goToMainForm();
        core.onProviderSelected(QString::fromLatin1(Provider1), false, false);
        if (f->getCurrentWidget() == static_cast<QWidget*>(f->wgtQuestion))
            emit f->wgtQuestion->yesClicked();
        if (f->getCurrentWidget() == static_cast<QWidget*>(f->wgtOffer))
            emit f->wgtOffer->nextClicked();
        if (f->getCurrentWidget() == static_cast<QWidget*>(f->wgtPaymentNumber)) {
            Field phone = f->wgtPaymentNumber->currentField();
            phone.userValue = QStringLiteral("9001234567");
            f->wgtPaymentNumber->setFieldText(phone.userValue);
            emit f->wgtPaymentNumber->paymentFieldChanged(phone);
            emit f->wgtPaymentNumber->nextClicked();
        }
        if (f->getCurrentWidget() == static_cast<QWidget*>(f->wgtPostCheck))
            emit f->wgtPostCheck->nextClicked();
        if (f->getCurrentWidget() != static_cast<QWidget*>(f->wgtTarvik)) {
            std::fprintf(stderr, "not at the cash-in\n");
            QTest::qWait(100);
            continue;
        }
        const double wanted = 10 * random->bounded(1, 3);
        SignalWaiter::waitFor([&] { return core.paymentRegister->money() >= wanted; }, 3000);
        if (core.paymentRegister->money() > 0)
            emit f->wgtTarvik->nextClicked();
        else
            emit f->wgtTarvik->backClicked();
        QTest::qWait(int(random->bounded(0, 50)));
    }
}

int runChild()
{
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    Tarvik core;
    core.startDelay = 10;
    if (!core.init()) {
        std::fprintf(stderr, "the kiosk's init failed\n");
        return 2;
    }
    // The device is loaded but its loop not yet started: it reads its time
    // scale as it starts.
    if (QObject* v = core.devices->billValidator ? core.devices->billValidator->asQObject() : nullptr)
        v->setProperty("timeScale", TimeScale);
    if (!SignalWaiter::waitFor([&] { return core.started(); }, 60000)) {
        std::fprintf(stderr, "the kiosk did not start within 60 s\n");
        return 2;
    }
    // What the service screens would list over the whole cash history, as
    // the restart left it.
    const qlonglong last = killSqlite(QStringLiteral("SELECT coalesce(max(noid), 0) FROM noteOperations")).toLongLong();
    for (const PaymentTransactionAdditional& t : core.dbPay->getNotComplitePaymentTransactonList(1, last))
        std::printf("unsent %lld %lld %.2f %.2f\n", qlonglong(t.id()), qlonglong(t.sessionId()),
                    t.banknotes().summBanknotes(), t.amount());
    std::printf("remains %.2f\n", core.dbPay->getSessionRemainsSum(1, last));
    std::printf("started\n");
    std::fflush(stdout);
    // The test reads the restart's outcome first.
    std::string go;
    std::getline(std::cin, go);
    walk(core);
}

// ---- the test ---------------------------------------------------------------

QMap<double, int> byNominal(const QList<double>& notes)
{
    QMap<double, int> m;
    for (double n : notes)
        ++m[n];
    return m;
}

QMap<double, int> bookedByNominal()
{
    QMap<double, int> m;
    const QString rows = killSqlite("SELECT n.nominal || ' ' || sum(o.count) FROM noteOperations o JOIN notes n ON n.noteid = o.noteId "
                                    "WHERE o.toBox=1 AND o.noid IN (SELECT noid " + killInserts() + ") GROUP BY n.nominal");
    for (const QString& row : rows.split('\n', Qt::SkipEmptyParts))
        m[row.section(' ', 0, 0).toDouble()] = row.section(' ', 1, 1).toInt();
    return m;
}

// The kiosk's and the validator's own account of the notes, for a round
// that lost more than the note on the line: the last lines of their logs
// about escrows, stacking and booking.
QString noteLogTail()
{
    QStringList files;
    QDirIterator it(ApplicationPaths::getInstance()->logsPath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    QStringList lines;
    for (const QString& name : qAsConst(files)) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QByteArray l = line.toLower();
            if (l.contains("escrow") || l.contains("stack") || l.contains("vend") || l.contains("journal"))
                lines << QFileInfo(name).fileName() + QStringLiteral(": ") + QString::fromUtf8(line.trimmed());
        }
    }
    return lines.mid(qMax(0, lines.size() - 60)).join('\n');
}

} // namespace

class PaymentKillTest : public QObject
{
    Q_OBJECT

    // The restart's "started", past whatever else it prints; the lists it
    // read before into m_lists.
    bool waitStarted(QProcess& child)
    {
        bool started = false;
        m_lists.clear();
        if (!child.waitForStarted(30000))
            return false;
        SignalWaiter::waitFor([&] {
            while (!started && child.canReadLine()) {
                const QByteArray line = child.readLine().trimmed();
                started = line.startsWith("started");
                if (line.startsWith("unsent ") || line.startsWith("remains "))
                    m_lists << QString::fromLatin1(line);
            }
            return started || child.state() != QProcess::Running;
        }, 90000);
        return started;
    }

    // The interrupted payment and its money as the service screens list
    // them: every session with notes whose money is not confirmed by the
    // gateway is listed once per unconfirmed payment, or as a payment-less
    // session, with all its notes; the remains are the sessions' own.
    void checkServiceLists(int round)
    {
        const QString r = QStringLiteral("round %1: ").arg(round);
        const QString notes = QStringLiteral("(SELECT printf('%.2f', sum(o.count * n.nominal)) FROM noteOperations o "
                                             "JOIN notes n ON n.noteid = o.noteId WHERE o.sesid = %1)");
        const QString withNotes = QStringLiteral("(SELECT sesid FROM noteOperations WHERE sesid > 0)");
        QStringList expected = killSqlite(
            "SELECT 'unsent ' || t.ptId || ' ' || t.sesid || ' ' || " + notes.arg("t.sesid")
            + " || ' ' || printf('%.2f', t.amount) FROM payTransaction t WHERE t.onlyCheck = 'false' "
            "AND coalesce(t.serverId, 0) = 0 AND lower(t.state_id) <> 'psok' AND t.sesid IN " + withNotes
            + " UNION ALL SELECT 'unsent 0 ' || s.sesid || ' ' || " + notes.arg("s.sesid") + " || ' ' || "
            + notes.arg("s.sesid") + " FROM session s WHERE s.sesid IN " + withNotes
            + " AND s.sesid NOT IN (SELECT sesid FROM payTransaction)").split('\n', Qt::SkipEmptyParts);
        expected << "remains " + killSqlite("SELECT printf('%.2f', coalesce(sum(remains), 0)) FROM session WHERE sesid IN "
                                            + withNotes);
        QStringList listed = m_lists;
        expected.sort();
        listed.sort();
        QVERIFY2(listed == expected, qPrintable(r + "listed\n" + listed.join('\n') + "\nexpected\n" + expected.join('\n')));
        // The newest session with notes is the one the kill cut short (or
        // the last one done): unless the gateway confirmed it, it is there
        // with its money.
        const QString newest = killSqlite("SELECT max(sesid) FROM noteOperations WHERE sesid > 0");
        if (!newest.isEmpty() && killSqlite("SELECT count(*) FROM payTransaction WHERE lower(state_id) = 'psok' AND sesid = "
                                            + newest) == QLatin1String("0")) {
            const QString money = killSqlite("SELECT " + notes.arg(newest));
            bool found = false;
            for (const QString& line : qAsConst(listed))
                found = found || (line.section(' ', 2, 2) == newest && line.section(' ', 3, 3) == money);
            QVERIFY2(found, qPrintable(r + "session " + newest + " with " + money + " not listed"));
        }
    }

    QStringList m_lists;

private slots:
    void killedAtRandomInstants()
    {
        KioskFixture fx;
        QVERIFY(fx.isValid());
        QByteArray setupOutput;
        QVERIFY2(KioskFixture::writeSampleCatalogue(&setupOutput), setupOutput.constData());

        Id003Simulator sim;
        sim.start();
        QVERIFY(sim.isValid());
        using namespace Setting;
        KioskFixture::setSetting(Settings::keyPath<general>(general::skin), QStringLiteral("default"));
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenWidth), 1280);
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenHeight), 1024);
        KioskFixture::setSetting(Settings::keyPath<plugins>(plugins::billValidator), QStringLiteral("plugins/validex.plugin.dll"));
        KioskFixture::setSetting(Settings::keyPath<devices>(devices::validatorPort), sim.portName());

        // The customer: a note fed in whenever the device has none waiting.
        QRandomGenerator random(20261227);
        QTimer feeder;
        QObject::connect(&feeder, &QTimer::timeout, [&] {
            if (sim.notesWaiting() == 0)
                sim.insertNote(Codes[random.bounded(3)]);
        });
        feeder.start(20);

        KillLedger ledger;
        int lost = 0;       // stacked notes the kiosk never heard of
        int locked = 0;
        qint64 restartMs = 0;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ChildOutput::watch(child);
        child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run")});
        QVERIFY2(waitStarted(child), qPrintable(ChildOutput::ending(child, QStringLiteral("the kiosk"))));
        child.write("go\n");
        for (int round = 0; round < Rounds; ++round) {
            // However loaded the machine, each round gets as far as the
            // cash-in before its random instant: an escrow (even rounds) or
            // a stacked note (odd rounds) of its own.
            const int escrows = sim.moments().count(QStringLiteral("escrow"));
            const int stackedBefore = sim.stackedLog().size();
            QVERIFY2(SignalWaiter::waitFor([&] {
                         return round % 2 ? sim.stackedLog().size() > stackedBefore
                                          : sim.moments().count(QStringLiteral("escrow")) > escrows;
                     }, ProgressMs),
                     qPrintable(QStringLiteral("round %1: the kiosk never reached the cash-in").arg(round)));
            QProcess holder;
            const bool lock = round % 3 == 2;
            if (lock) {
                holder.start(QStringLiteral("sqlite3"), {killBasePath()});
                QVERIFY(holder.waitForStarted());
                holder.write(QStringLiteral("BEGIN EXCLUSIVE;\n.shell sleep %1\nROLLBACK;\n").arg(HoldMs / 1000.0).toUtf8());
                holder.closeWriteChannel();
            }
            const int killMs = int(random.bounded(lock ? 200 : 0, lock ? 1300 : 900));
            QTest::qWait(killMs);
            if (lock && holder.state() == QProcess::Running)
                ++locked;
            QVERIFY2(child.state() == QProcess::Running,
                     qPrintable(QStringLiteral("round %1: ").arg(round) + ChildOutput::ending(child, QStringLiteral("the kiosk"))));
            child.kill();
            QVERIFY(child.waitForFinished(10000));
            if (lock)
                QVERIFY(holder.waitForFinished(10000));

            // The restart recovers; the test reads before it walks on. A
            // failed round leaves its files for the reader.
            const KeepFilesOnFailure keep(QFileInfo(killBasePath()).path(), QStringLiteral("round-%1").arg(round));
            const QString logs = ApplicationPaths::getInstance()->logsPath();
            const KeepFilesOnFailure keepLog(logs + QLatin1String(TarvikConst::InterfaceLogFolder),
                                             QStringLiteral("round-%1-interface-log").arg(round));
            const KeepFilesOnFailure keepDeviceLog(logs + QLatin1String(TarvikConst::DeviceLogFolder),
                                                   QStringLiteral("round-%1-device-log").arg(round));
            QElapsedTimer restart;
            restart.start();
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run")});
            QVERIFY2(waitStarted(child), qPrintable(QStringLiteral("round %1: ").arg(round) + ChildOutput::ending(child)));
            restartMs += restart.elapsed();
            const QMap<double, int> stacked = byNominal(sim.stackedLog());
            const QMap<double, int> booked = bookedByNominal();
            int stackedTotal = 0;
            int bookedTotal = 0;
            for (auto it = stacked.cbegin(); it != stacked.cend(); ++it) {
                stackedTotal += it.value();
                bookedTotal += booked.value(it.key());
            }
            // A nominal booked more often than stacked is a note booked twice
            // or a returned one booked.
            for (auto it = booked.cbegin(); it != booked.cend(); ++it)
                QVERIFY2(it.value() <= stacked.value(it.key()),
                         qPrintable(QStringLiteral("round %1, killed at %5 ms: %2 booked %3 times, stacked %4").arg(round)
                                        .arg(it.key()).arg(it.value()).arg(stacked.value(it.key())).arg(killMs)));
            const int newlyLost = stackedTotal - bookedTotal - lost;
            if (newlyLost != 0 && newlyLost != 1)
                qInfo("round %d: sim stacked %s\n%s", round,
                      qPrintable(QString::number(sim.stackedLog().size())), qPrintable(noteLogTail()));
            QVERIFY2(newlyLost == 0 || newlyLost == 1,
                     qPrintable(QStringLiteral("round %1, killed at %2 ms%3: %4 stacked notes not booked (%5 stacked, "
                                               "%6 booked, %7 lost before); rows: %8")
                                    .arg(round).arg(killMs).arg(lock ? " under a lock" : "").arg(newlyLost)
                                    .arg(stackedTotal).arg(bookedTotal).arg(lost)
                                    .arg(killSqlite("SELECT group_concat(o.noid || ': ' || o.count || ' x ' || n.nominal "
                                                    "|| ' session ' || o.sesid, '; ') FROM noteOperations o JOIN notes n "
                                                    "ON n.noteid = o.noteId"))));
            if (newlyLost)
                qInfo("round %d: the note on the line at the kill was not booked", round);
            lost += newlyLost;
            checkServiceLists(round);
            ledger.check(round, bookedTotal, bookedTotal);
            if (QTest::currentTestFailed())
                break;
            child.write("go\n");
        }
        child.kill();
        child.waitForFinished(10000);
        qInfo("%d notes stacked, %d returned, %d lost on the line; %s sessions, %d payments done; %d kills under a lock; "
              "restarts %lld ms on average",
              int(sim.stackedLog().size()), int(sim.returnedLog().size()), lost,
              qPrintable(killSqlite(QStringLiteral("SELECT count(*) FROM session"))), ledger.paid(), locked,
              restartMs / Rounds);
        QVERIFY(locked >= Rounds / 3 - 2);
        QVERIFY(sim.stackedLog().size() >= Rounds / 2);
        QVERIFY(ledger.paid() > 0);
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--run") == 0) {
        QApplication app(argc, argv);
        return runChild();
    }
    QApplication app(argc, argv);
    PaymentKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paymentkill.moc"
