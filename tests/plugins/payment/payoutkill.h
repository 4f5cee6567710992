#pragma once

// The kiosk side of the pay-out kill tests: a copy of the test program that
// opens the store, the real register with its journal (recovered as the
// kiosk does at start) and the cassette bookings, brings notedrop up on the
// simulator's port with the cassettes the test names (and, when the test
// names a fourth port, validex as the bill validator there), says
// "started", waits for a line and then walks scripted payments until it is
// killed. Then the helpers of the tests that kill a payment at chosen
// moments of its dispense.

#include <support/childoutput.h>
#include <support/fakebillvalidator.h>
#include <support/fakecoinacceptor.h>
#include <support/fakedevices.h>
#include <support/fakeforms.h>
#include <support/recordingprinter.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>

#include <simulators/lcdmsimulator.h>

#include "cassettechangeregister.h"
#include "defaultpaymentregister.h"
#include "moneyjournal.h"
#include "paymentproccess.h"

#include <common/applicationpaths.h>
#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractdispenserdevice.h>
#include <common/icassette.h>
#include <common/sessionvarmanager.h>
#include <moduleloader/moduleloader.h>
#include <paymentbase/paymentbase.h>

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

namespace PayoutKill {

const int UpperId = 11, LowerId = 12, RejectId = 19, StackerId = 3;

using Walk = std::function<void(QObject* db, AbstractDevices& devices, IPaymentRegister& reg,
                                CassetteChangeRegister& bookings)>;

// The validex plug-in up on its simulator's port, stacking into StackerId;
// null when it cannot be brought up.
inline AbstractBillValidator* startValidator(QPluginLoader& loader, const QString& port)
{
    loader.setFileName(QDir(qEnvironmentVariable("TARVIK_PLUGINS")).filePath("validex.plugin.so"));
    QObject* root = loader.instance();
    auto* validator = qobject_cast<AbstractBillValidator*>(root);
    auto* device = qobject_cast<AbstractDevice*>(root);
    if (!validator || !device)
        return nullptr;
    root->setProperty("timeScale", 0.2);
    QSignalSpy inited(root, SIGNAL(initComplete()));
    device->setConfiguredPort(port);
    if (!device->startDevice())
        return nullptr;
    validator->billCurrency(643);
    device->initDevice();
    if (!SignalWaiter::waitFor([&] { return inited.count() > 0 && validator->cassettes().value(0); }, 30000))
        return nullptr;
    validator->cassettes().value(0)->init(StackerId, "Stacker", BanknoteCountList());
    return validator;
}

// args: the simulator's port, the upper and the lower cassette's notes, the
// bill validator's port (none: a fake validator).
inline int runChild(const QStringList& args, const Walk& walk)
{
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    const QString name = ModuleLoader::instance()->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll"));
    QObject* root = ModuleLoader::instance()->rootObject(name);
    auto* pay = dynamic_cast<AbstractDbPay*>(root ? dynamic_cast<AbstractDbAccess*>(root) : nullptr);
    auto* util = dynamic_cast<AbstractDbUtil*>(pay);
    if (!pay || !util || util->connectDb(ApplicationPaths::getInstance()->dbPath()) != 1)
        return 2;
    util->setBusyTimeout(QStringLiteral("base.dat"), 3000);
    util->setBusyTimeout(QStringLiteral("info.dat"), 3000);
    DefaultPaymentRegister reg(pay, dynamic_cast<AbstractDbHW*>(pay));
    reg.recover();
    CassetteChangeRegister bookings;
    bookings.setDb(dynamic_cast<AbstractDbAccess*>(root));
    bookings.setJournal(reg.journal());
    bookings.bookPending();

    QPluginLoader loader(QDir(qEnvironmentVariable("TARVIK_PLUGINS")).filePath("notedrop.plugin.so"));
    QObject* device = loader.instance();
    auto* disp = qobject_cast<AbstractDispenserDevice*>(device);
    if (!disp)
        return 3;
    device->setProperty("timeScale", 0.05);
    if (!disp->tryConnect(args.value(0)))
        return 4;
    disp->initDevice();
    for (ICassette* c : disp->cassettes()) {
        if (c->type() == ICassette::Reject)
            c->init(RejectId, "Reject", BanknoteCountList());
        else if (c->number() == 1)
            c->init(UpperId, "Upper", BanknoteCountList(Banknote(Banknote::Note, 1000, 643), args.value(1).toInt()));
        else
            c->init(LowerId, "Lower", BanknoteCountList(Banknote(Banknote::Note, 500, 643), args.value(2).toInt()));
    }
    int rejected = 0;
    disp->testDispense(1, rejected);   // the device counts its cassettes
    FakeDevices devices;
    FakeBillValidator validator;
    FakeCoinAcceptor coins;
    RecordingPrinter printer;
    devices.billValidator = &validator;
    QPluginLoader acceptor;
    if (!args.value(3).isEmpty() && !(devices.billValidator = startValidator(acceptor, args.value(3))))
        return 6;
    devices.coinAcceptor = &coins;
    devices.printer = &printer;
    devices.dispenser = disp;
    devices.dispenserIsPlug = false;
    if (!SignalWaiter::waitFor([&]() { return disp->isReady() && !disp->haveErrorInCassettes(); }))
        return 5;
    // A booking the store refused at the start is tried again on its timer,
    // before the test reads them.
    SignalWaiter::waitFor([&] { return bookings.pendingCount() == 0; }, 120000);
    std::printf("started\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    walk(root, devices, reg, bookings);
    return 0;
}


// Waits for the copy's "started" line.
inline bool waitStarted(QProcess& child)
{
    bool started = false;
    if (!child.waitForStarted(30000))
        return false;
    SignalWaiter::waitFor([&] {
        while (!started && child.canReadLine())
            started = child.readLine().startsWith("started");
        return started || child.state() != QProcess::Running;
    }, 120000);
    return started;
}

// The pay-outs the events tell of, by the transaction both the started and
// the finished event name (key: "check transaction" or "pay transaction").
struct Payouts
{
    QMap<QString, double> started;   // transaction: amount asked
    QSet<QString> finished;

    // The started ones without an end: a kill cut them short.
    QSet<QString> interrupted() const
    {
        QSet<QString> keys;
        for (auto it = started.cbegin(); it != started.cend(); ++it)
            if (!finished.contains(it.key()))
                keys << it.key();
        return keys;
    }
    double asked(const QSet<QString>& keys) const
    {
        double sum = 0;
        for (const QString& k : keys)
            sum += started.value(k);
        return sum;
    }
    QString describe() const
    {
        QStringList parts;
        for (auto it = started.cbegin(); it != started.cend(); ++it)
            parts << QStringLiteral("%1 asked %2%3").arg(it.key()).arg(it.value())
                         .arg(finished.contains(it.key()) ? QString() : QStringLiteral(" (interrupted)"));
        return parts.join(QStringLiteral(", "));
    }
};

inline Payouts payouts(const QString& info, const QString& key)
{
    Payouts p;
    const QRegularExpression started(key + QStringLiteral(" (\\d+).*amount ([0-9.]+)"));
    const QRegularExpression finished(key + QStringLiteral(" (\\d+)"));
    const QString rows = sqliteCli(info, QStringLiteral("SELECT eventCode || ' ' || data FROM events WHERE eventCode IN "
                                                        "(3163, 3164) ORDER BY rowid"));
    for (const QString& row : rows.split('\n', Qt::SkipEmptyParts)) {
        if (row.startsWith(QLatin1String("3163 "))) {
            const QRegularExpressionMatch m = started.match(row);
            if (m.hasMatch())
                p.started[m.captured(1)] += m.captured(2).toDouble();
        } else {
            const QRegularExpressionMatch m = finished.match(row);
            if (m.hasMatch())
                p.finished << m.captured(1);
        }
    }
    return p;
}

// The value of the notes booked out of the dispenser's cassettes.
inline double bookedOut(const QString& base)
{
    return sqliteCli(base, "SELECT coalesce(sum(o.count * n.nominal), 0) FROM noteOperations o JOIN notes n "
                           "ON n.noteid = o.noteId WHERE o.toBox=0 AND o.boxid IN (11, 12)").toDouble();
}

// What the rounds so far left: the instant (ms after "go") of the last kill,
// the value counted out that no booking covers and the pay-outs cut short.
struct Ledger
{
    int lastKillMs = -1;
    double unbooked = 0;
    QSet<QString> interrupted;
    double cutAsked = 0;   // what the pay-outs cut short so far asked
};

inline Ledger& ledger()
{
    static Ledger l;
    return l;
}

inline int lastKillMs() { return ledger().lastKillMs; }

// One round: a copy started on the simulator's counts (and the bill
// validator's port, if any); once what its predecessor paid out is booked it
// goes, and is killed after ms. Only the pay-outs the last kill cut short may
// leave notes unbooked (on their way to their booking at the kill; their
// started events account for them), and no more than they asked. An empty
// answer is a round done, otherwise what went wrong, with the pay-outs, the
// notes counted out, the bookings found and the instant of the kill. With
// cutBooked the plug-in journals its dispenses: the restart books every note
// that left, and no more than the cut pay-outs asked beyond them.
inline QString killRound(QProcess& child, LcdmSimulator& sim, const QString& base, const QString& info,
                         const QString& key, int ms, const QString& validatorPort = QString(), bool cutBooked = false)
{
    Ledger& l = ledger();
    QStringList args{"--run", sim.portName(), QString::number(sim.notes(0)), QString::number(sim.notes(1))};
    if (!validatorPort.isEmpty())
        args << validatorPort;
    ChildOutput::watch(child);
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!waitStarted(child))
        return ChildOutput::ending(child);
    const double outValue = 1000.0 * sim.notesOut(0) + 500.0 * sim.notesOut(1);
    const Payouts p = payouts(info, key);
    const QSet<QString> cut = p.interrupted() - l.interrupted;
    const double allowed = cutBooked ? 0.0 : l.unbooked + p.asked(cut);
    l.cutAsked += p.asked(cut);
    const bool booked = SignalWaiter::waitFor([&] { return bookedOut(base) >= outValue - allowed; }, 60000);
    const double found = bookedOut(base);
    if (!booked) {
        const QString rows = sqliteCli(base, "SELECT group_concat(o.noid || ': box ' || o.boxid || ' ' || o.count || ' x ' "
                                             "|| n.nominal || ' session ' || o.sesid, '; ') FROM noteOperations o JOIN "
                                             "notes n ON n.noteid = o.noteId WHERE o.toBox=0 AND o.boxid IN (11, 12)");
        return QStringLiteral("notes paid out before the kill at %1 ms not booked: counted out %2 x 1000 + %3 x 500 = "
                              "%4, booked %5, unbooked before the kill %6, the kill cut short %7 asking %8; pay-outs "
                              "by %9: %10; rows: %11")
            .arg(l.lastKillMs).arg(sim.notesOut(0)).arg(sim.notesOut(1)).arg(outValue).arg(found).arg(l.unbooked)
            .arg(QStringList(cut.values()).join(' ')).arg(p.asked(cut)).arg(key, p.describe(), rows);
    }
    if (cutBooked && found > outValue + l.cutAsked + 0.001)
        return QStringLiteral("booked %1 out of the cassettes, counted out %2, the pay-outs cut short asked %3")
            .arg(found).arg(outValue).arg(l.cutAsked);
    if (outValue - found > l.unbooked)
        qInfo("the kill at %d ms left %.0f counted out unbooked, the pay-outs it cut short (%s) asked %.0f", l.lastKillMs,
              outValue - found - l.unbooked, qPrintable(QStringList(cut.values()).join(' ')), p.asked(cut));
    l.unbooked = qMax(0.0, outValue - found);
    l.interrupted = p.interrupted();
    child.write("go\n");
    QTest::qWait(ms);
    l.lastKillMs = ms;
    if (child.state() != QProcess::Running)
        return ChildOutput::ending(child, QStringLiteral("the kiosk"));
    child.kill();
    if (!child.waitForFinished(30000))
        return QStringLiteral("not killed");
    return QString();
}

// Walks one payment's screens until done is set (or gives up).
using Drive = std::function<void(PaymentProccess& process, FakeForms& forms, const bool& done)>;

// One payment of provider in the kiosk's payment process, on the fake skin,
// its note movements booked as the kiosk books them.
inline void payOnce(QObject* db, AbstractDevices& devices, IPaymentRegister& reg, CassetteChangeRegister& bookings,
                    SessionVarManager& vars, const QString& provider, const Drive& drive)
{
    FakeForms forms;
    forms.init();
    PaymentProccess process(db, &devices, &forms);
    PaymentSettings settings;
    settings.currencyId = 643;
    settings.printerAvailable = true;
    process.setPaymentSettings(settings, &vars);
    process.setPaymentRegister(&reg);
    QObject::connect(&process, &AbstractPaymentProcess::addBanknotes, &bookings, &CassetteChangeRegister::onAddBanknotes);
    QObject::connect(&process, &AbstractPaymentProcess::removeBanknotes, &bookings,
                     &CassetteChangeRegister::onRemoveBanknotes);
    QObject::connect(&process, &AbstractPaymentProcess::transferBanknotes, &bookings,
                     &CassetteChangeRegister::onTransferBanknotes);
    if (!process.setProvider(provider) || !process.paymentPlugin()) {
        std::fprintf(stderr, "no plug-in\n");
        QTest::qWait(200);
        return;
    }
    QPointer<PaymentBase> plugin = process.paymentPlugin();
    plugin->setProperty("timeScale", 0.02);
    bool done = false;
    QObject::connect(plugin, &PaymentBase::cancel, [&]() { done = true; });
    QObject::connect(&process, &AbstractPaymentProcess::paymentComplete, [&]() { done = true; });
    QObject::connect(&process, &AbstractPaymentProcess::paymentCancel, [&]() { done = true; });
    process.goToNextStep();
    drive(process, forms, done);
}

// The kiosk of the tests that kill one cash-out: the cash-out, "done", then
// it idles until it is killed.
inline void payOnceThenIdle(const std::function<void()>& pay)
{
    pay();
    std::printf("done\n");
    std::fflush(stdout);
    for (;;)
        QTest::qWait(1000);
}

// The moments of a dispense a test kills the kiosk at: "dead" once the
// dispense command is asked, the device never carrying it out; "lost" while
// the notes leave, the device's reply lost; "done" after the plug-in heard the
// dispenser's report (the pay-out's finished event).
inline void armCut(LcdmSimulator& sim, const QString& moment)
{
    if (moment == QLatin1String("dead"))
        sim.queueAckFault(LcdmSimulator::AckDead, 10, "V");
    else if (moment == QLatin1String("lost"))
        sim.queueReplyFault(LcdmSimulator::ReplyLost, 1, "V");
}

inline bool cutReached(LcdmSimulator& sim, const QString& info, const QString& moment)
{
    if (moment == QLatin1String("dead")) {
        for (const QByteArray& f : sim.hostFrames())
            if (f.at(3) == 'V')
                return true;
        return false;
    }
    if (moment == QLatin1String("lost"))
        return sim.packsPaid() == 1;
    return sqliteCli(info, "SELECT count(*) FROM events WHERE eventCode=3164").toInt() > 0;
}

// The kiosk started with "--once" on the simulator's counts, its one
// cash-out killed at moment; empty when done, otherwise what went wrong.
inline QString killOnceAt(QProcess& child, LcdmSimulator& sim, const QString& info, const QString& moment)
{
    ChildOutput::watch(child);
    child.start(QCoreApplication::applicationFilePath(),
                {"--once", sim.portName(), QString::number(sim.notes(0)), QString::number(sim.notes(1))});
    if (!waitStarted(child))
        return ChildOutput::ending(child);
    child.write("go\n");
    if (!SignalWaiter::waitFor([&] { return cutReached(sim, info, moment); }, 60000))
        return ChildOutput::ending(child, QStringLiteral("the kiosk before the moment ") + moment);
    child.kill();
    return child.waitForFinished(30000) ? QString() : QStringLiteral("not killed");
}

// A start (its recovery done) and a kill; empty when done.
inline QString restartOnce(QProcess& child, LcdmSimulator& sim)
{
    child.start(QCoreApplication::applicationFilePath(),
                {"--once", sim.portName(), QString::number(sim.notes(0)), QString::number(sim.notes(1))});
    if (!waitStarted(child))
        return ChildOutput::ending(child);
    child.kill();
    return child.waitForFinished(30000) ? QString() : QStringLiteral("not killed");
}

// The dispenses the journal keeps open or for the collector to check, as
// "kind amount".
inline QStringList journalledDispenses()
{
    MoneyJournal journal;
    journal.load();
    QStringList out;
    for (const QJsonObject& e : journal.entries()) {
        const QString kind = e.value(QStringLiteral("kind")).toString();
        if (kind.startsWith(QLatin1String(MoneyJournal::KindDispense)))
            out << kind + ' ' + QString::number(e.value(QStringLiteral("amount")).toDouble());
    }
    return out;
}

// A cash-out of 1500 (a note of 1000 and one of 500) killed at moment on a
// simulator of 100 notes a cassette, then started twice: each start leaves
// the 1500 booked out of the cassettes once, no pack paid again and the
// journal's dispenses as unconfirmed says. A failure fails the test.
inline void checkDispenseCut(const QString& base, const QString& info, const QString& moment, int notesOut,
                             const QStringList& unconfirmed)
{
    LcdmSimulator sim('T');
    sim.start();
    QVERIFY(sim.isValid());
    sim.setNotes(0, 100);
    sim.setNotes(1, 100);
    armCut(sim, moment);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString killed = killOnceAt(child, sim, info, moment);
    QVERIFY2(killed.isEmpty(), qPrintable(killed));
    QCOMPARE(sim.notesOut(0) + sim.notesOut(1), notesOut);
    const int packs = sim.packsPaid();
    for (int run = 0; run < 2; ++run) {
        const QString restarted = restartOnce(child, sim);
        QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
        QCOMPARE(bookedOut(base), 1500.0);
        QCOMPARE(sim.packsPaid(), packs);
        QCOMPARE(journalledDispenses(), unconfirmed);
    }
}

} // namespace PayoutKill
