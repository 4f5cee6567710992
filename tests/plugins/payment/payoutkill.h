#pragma once

// The kiosk side of the pay-out kill tests: a copy of the test program that
// opens the store, the real register with its journal (recovered as the
// kiosk does at start) and the cassette bookings, brings notedrop up on the
// simulator's port with the cassettes the test names (and, when the test
// names a fourth port, validex as the bill validator there), says
// "started", waits for a line and then walks scripted payments until it is
// killed.

#include <support/fakebillvalidator.h>
#include <support/fakecoinacceptor.h>
#include <support/fakedevices.h>
#include <support/recordingprinter.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>

#include <simulators/lcdmsimulator.h>

#include "cassettechangeregister.h"
#include "defaultpaymentregister.h"

#include <common/applicationpaths.h>
#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractdispenserdevice.h>
#include <common/icassette.h>
#include <moduleloader/moduleloader.h>

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QProcess>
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
    }, 60000);
    return started;
}

// One round: a copy started on the simulator's counts (and the bill
// validator's port, if any); once what its predecessor paid out is booked
// (but for a pay-out of at most inFlight on its way at the kill) it goes, and
// is killed after ms. An empty answer is a round done, otherwise what went
// wrong.
inline QString killRound(QProcess& child, LcdmSimulator& sim, const QString& base, double inFlight, int ms,
                         const QString& validatorPort = QString())
{
    QStringList args{"--run", sim.portName(), QString::number(sim.notes(0)), QString::number(sim.notes(1))};
    if (!validatorPort.isEmpty())
        args << validatorPort;
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!waitStarted(child))
        return QStringLiteral("not started: exit %1").arg(child.exitCode());
    const double outValue = 1000.0 * sim.notesOut(0) + 500.0 * sim.notesOut(1);
    const bool booked = SignalWaiter::waitFor([&] {
        return sqliteCli(base, "SELECT coalesce(sum(o.count * n.nominal), 0) FROM noteOperations o JOIN notes n "
                               "ON n.noteid = o.noteId WHERE o.toBox=0 AND o.boxid IN (11, 12)")
                   .toDouble()
               >= outValue - inFlight;
    }, 10000);
    if (!booked)
        return QStringLiteral("notes paid out before the kill not booked");
    child.write("go\n");
    QTest::qWait(ms);
    if (child.state() != QProcess::Running)
        return QStringLiteral("the kiosk ended by itself");
    child.kill();
    if (!child.waitForFinished(10000))
        return QStringLiteral("not killed");
    return QString();
}

} // namespace PayoutKill
