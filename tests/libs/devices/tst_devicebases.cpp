/*
 * Exercises the device base classes through fake devices, with the real PrnDevice and real port
 * controllers where the line itself matters. A typical slot builds a device on the stack, gives it
 * a port made with new, drives the public calls and checks getters, signals and the port's state.
 * Serial traffic runs over a pseudo-terminal pair: the controller opens the slave path, and a
 * PtyResponder, where one is started, plays the hardware. The slots share no members; the slots
 * that call startDevice first set up a TempAppRoot for the settings behind it.
 */
#include <devices/abstractbarscanner.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractcoinacceptor.h>
#include <devices/abstractdispenserdevice.h>
#include <devices/abstractmodemdevice.h>
#include <devices/abstractrecyclerdevice.h>
#include <devices/comportcontroller.h>
#include <devices/nullport.h>

#include <devices/prndevice.h>
#include <devices/printercomboport.h>

#include <common/abstractcassette.h>
#include <common/pluginsinterface.h>
#include <common/settings.h>

#include <support/fakebarscanner.h>
#include <support/fakebillvalidator.h>
#include <support/fakecassette.h>
#include <support/fakecoinacceptor.h>
#include <support/fakedispenser.h>
#include <support/fakemodem.h>
#include <support/fakerecycler.h>
#include <support/ptypair.h>
#include <support/tempapproot.h>

#include <QPointer>
#include <QtTest>



// QTest runs the private slots as test functions, and a slot ending in _data supplies the rows for
// the slot of the same name without the ending. There is no init or cleanup slot, so each body
// does its own set-up and scope does the tear-down.
class TestDeviceBases : public QObject
{
    Q_OBJECT

private slots:
    void namesByType_data();
    void namesByType();
    void validatorDefaults();
    void metaCastAnswersTheInterfaces();
    void lastQueuedCommandWins();
    void defaultInitEmitsInitComplete();
    void portIsOwned();
    void rejectionCrossesThreads();
    void tryConnectGoesThroughSettings();
    void tryConnectFailsWithoutAnswerOrPort();
    void startDeviceOpensConfiguredPort();
    void startDeviceTakesThePortFromTheSettings();
    void dispenserGetters();
    void recyclerSharesOneCassetteList();
    void scannerThread();
    void modemQueries();
};

void TestDeviceBases::namesByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "Printer";
    QTest::newRow("1") << 1 << "BillValidator";
    QTest::newRow("2") << 2 << "Dispenser";
    QTest::newRow("3") << 3 << "Recycler";
    QTest::newRow("4") << 4 << "CoinAcceptor";
    QTest::newRow("5") << 5 << "Modem";
    QTest::newRow("6") << 6 << "BarScanner";
    QTest::newRow("7") << 7 << "Watchdog";
    // Code 8, one past Watchdog, still yields a readable name and not an empty string.
    QTest::newRow("8") << 8 << "UnknownDevice";
}

void TestDeviceBases::namesByType()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(AbstractDevice::nameByType(type), name);
}

void TestDeviceBases::validatorDefaults()
{
    FakeBillValidator validator;
    QCOMPARE(validator.type(), AbstractDevice::BillValidator);
    QCOMPARE(validator.getCurrency(), 643);
    QVERIFY(validator.isPlug()); // a NullPort until the plug-in sets a port
    QVERIFY(validator.port());
    QCOMPARE(validator.name(), QStringLiteral("BillValidator"));
    // The signal spies in other slots attach through asQObject(), so it has to return the QObject
    // part of this very object.
    QCOMPARE(validator.asQObject(), static_cast<QObject*>(&validator));
    validator.billCurrency(978);
    QCOMPARE(validator.getCurrency(), 978);
    validator.enableNominal({10, 50, 100});
    QCOMPARE(validator.enabledList(), QList<double>({10, 50, 100}));

    FakeCoinAcceptor coins;
    QCOMPARE(coins.type(), AbstractDevice::CoinAcceptor);
    QCOMPARE(coins.getCurrency(), 643);
    coins.coinCurrency(840);
    QCOMPARE(coins.getCurrency(), 840);
}

// A device inherits from QObject and from interfaces, whose parts can lie at different addresses
// in one object. Each cast is therefore compared with the static_cast of the same object: an
// answer that only reinterpreted the QObject address would be wrong wherever the offsets differ.
void TestDeviceBases::metaCastAnswersTheInterfaces()
{
    FakeBillValidator validator;
    QObject* root = &validator;
    QCOMPARE(qobject_cast<AbstractBillValidator*>(root), static_cast<AbstractBillValidator*>(&validator));
    // qt_metacast returns void*, so the expected pointer is cast to the interface first and to
    // void* second. Going straight from &validator to void* would give the start of the whole
    // object instead of the interface part.
    QCOMPARE(root->qt_metacast("AbstractBillValidator"), static_cast<void*>(static_cast<AbstractBillValidator*>(&validator)));
    QCOMPARE(qobject_cast<AbstractCassetteDevice*>(root), static_cast<AbstractCassetteDevice*>(&validator));
    // An interface the device lacks must give null, which lets a caller ask with the cast what a
    // device can do.
    QVERIFY(!qobject_cast<AbstractRecyclerDevice*>(root));

    FakeRecycler recycler;
    root = &recycler;
    AbstractRecyclerDevice* asRecycler = qobject_cast<AbstractRecyclerDevice*>(root);
    QCOMPARE(asRecycler, static_cast<AbstractRecyclerDevice*>(&recycler));
    // dynamic_cast gives null when the target base is ambiguous, so equality also shows that the
    // validator side and the dispenser side of a recycler share a single AbstractDevice.
    QCOMPARE(dynamic_cast<AbstractDevice*>(root), static_cast<AbstractDevice*>(asRecycler));
}

void TestDeviceBases::lastQueuedCommandWins()
{
    FakeBillValidator validator;
    validator.billStack();
    validator.billStack();
    validator.billReturn();
    // Commands do not pile up: after stack, stack, return only the return is left. Reading it also
    // clears it, so the second pending() finds CommandNone.
    QCOMPARE(validator.pending(), int(AbstractBillValidator::CommandReturn));
    QCOMPARE(validator.pending(), int(AbstractBillValidator::CommandNone));
}

void TestDeviceBases::defaultInitEmitsInitComplete()
{
    FakeBillValidator validator;
    // The spy is given a plain QObject, so the signal is named by its text and looked up at run
    // time. A mistyped signature would still compile and simply leave the count at 0.
    QSignalSpy spy(validator.asQObject(), SIGNAL(initComplete()));
    validator.initDevice();
    QCOMPARE(spy.count(), 1);
}

void TestDeviceBases::portIsOwned()
{
    // A QPointer turns null when its object is destroyed, so the test can watch ports die without
    // touching freed memory.
    QPointer<AbstractPortController> first;
    QPointer<AbstractPortController> second;
    {
        FakeBillValidator validator;
        // No port has been set yet, so this is the validator's own default one; setPort below has
        // to delete it.
        first = validator.port();
        // Made with new and not deleted here, because setPort takes ownership. A controller on the
        // stack would be destroyed twice.
        auto* com = new ComPortController(wwserialEnum::PortSetting{9600, 8, 0, 1, 0});
        validator.setPort(com);
        QVERIFY(first.isNull());
        QCOMPARE(validator.port(), com);
        QVERIFY(!validator.isPlug());
        second = com;
        validator.setPort(nullptr); // never null: a NullPort takes its place
        QVERIFY(second.isNull());
        QVERIFY(qobject_cast<NullPort*>(validator.port()));
        // Now follows the replacement port, whose end is checked after the block, once the
        // validator's destructor has run.
        second = validator.port();
    }
    QVERIFY(second.isNull());
}

void TestDeviceBases::rejectionCrossesThreads()
{
    FakeBillValidator validator;
    QObject receiver;
    VRejectionError::TypeError got = VRejectionError::NoError;
    // Queued, so the lambda runs later on the thread of receiver, which is the test thread, and
    // got is written without a race. The error value is copied into an event on the way, which
    // needs its type to be known to QMetaType.
    QObject::connect(&validator, &FakeBillValidator::billReject, &receiver,
                     [&got](VRejectionError::TypeError error) { got = error; }, Qt::QueuedConnection);
    QSignalSpy spy(validator.asQObject(), SIGNAL(billReject(VRejectionError::TypeError)));
    QThread* emitter = nullptr;
    // Direct, so the lambda runs on whichever thread emits, and currentThread() names that thread.
    QObject::connect(&validator, &FakeBillValidator::billReject, &receiver,
                     [&emitter] { emitter = QThread::currentThread(); }, Qt::DirectConnection);
    // The emitter is compared right afterwards without waiting, so sendReject may return only
    // after the signal has been emitted.
    validator.sendReject(VRejectionError::Optic);
    QCOMPARE(emitter, static_cast<QThread*>(&validator)); // the device thread, as a plug-in emits
    // The queued call is delivered only by the event loop, which QTRY_COMPARE keeps turning until
    // the value arrives or its time is up.
    QTRY_COMPARE(got, VRejectionError::Optic);
    QCOMPARE(spy.count(), 1);
}

void TestDeviceBases::tryConnectGoesThroughSettings()
{
    PtyPair pty;
    PtyResponder device(&pty);
    // Answers only at 19200 baud, as a device set to that speed would.
    device.setHandler([&pty](QByteArray& pending) {
        // The comma expression empties the buffer and then returns an empty reply, so bytes that
        // are no probe cannot stay in front of the next request.
        if (!pending.startsWith("ID?"))
            return pending.clear(), QByteArray();
        pending.remove(0, 3);
        // The speed is read from the pty at the moment of the request, so the reply depends on
        // what the controller really applied to the line.
        return pty.baudRate() == 19200 ? QByteArray("VAL") : QByteArray();
    });
    device.start();

    FakeBillValidator validator;
    validator.probe = "ID?";
    validator.expected = "VAL";
    // The controller starts at 9600 with 19200 as its variant. The probe at 9600 meets silence,
    // the one at 19200 gets VAL, and the port has to stay open at the setting that worked.
    auto* com = new ComPortController(wwserialEnum::PortSetting{9600, 8, 0, 1, 0});
    com->addSettingVariant(wwserialEnum::PortSetting{19200, 8, 0, 1, 0});
    validator.setPort(com);
    QVERIFY(validator.tryConnect(pty.slavePath()));
    QVERIFY(com->isOpen());
    QCOMPARE(com->portName(), pty.slavePath());
    QCOMPARE(com->currentSetting().baud, 19200);
    QVERIFY(validator.checkConnection());
    validator.stopDevice();
    // The controller belongs to the validator, so com is still valid after stopDevice, which
    // closes the port but does not delete it.
    QVERIFY(!com->isOpen());
}

void TestDeviceBases::tryConnectFailsWithoutAnswerOrPort()
{
    PtyPair pty;
    FakeBillValidator validator;
    validator.probe = "ID?";
    validator.expected = "VAL";
    auto* com = new ComPortController(wwserialEnum::PortSetting{9600, 8, 0, 1, 0});
    com->addSettingVariant(wwserialEnum::PortSetting{19200, 8, 0, 1, 0});
    validator.setPort(com);
    // No responder is attached to the pty, so the probe goes unanswered at both settings and
    // tryConnect has to close the port again.
    QVERIFY(!validator.tryConnect(pty.slavePath()));
    QVERIFY(!com->isOpen());
    // After the last variant fails, the controller is back at its first setting and not left at
    // 19200.
    QCOMPARE(com->currentSetting().baud, 9600);
    QVERIFY(!validator.tryConnect(QStringLiteral("/dev/tarvik-no-such-port")));
}

void TestDeviceBases::startDeviceOpensConfiguredPort()
{
    // Declared first and so destroyed last: the settings root outlives the devices that use it.
    TempAppRoot root;
    PtyPair pty;
    FakeBillValidator validator;
    validator.setPort(new ComPortController);
    QSignalSpy log(validator.asQObject(), SIGNAL(toLog(QString)));
    // With no port configured the start fails and gives its reason in a single toLog signal.
    QVERIFY(!validator.startDevice());
    QCOMPARE(log.count(), 1);
    validator.setConfiguredPort(pty.slavePath());
    QVERIFY(validator.startDevice());
    QVERIFY(validator.port()->isOpen());

    FakeBillValidator plug; // a NullPort needs no port name
    QVERIFY(plug.startDevice());
}

void TestDeviceBases::startDeviceTakesThePortFromTheSettings()
{
    TempAppRoot root;
    // Two separate lines, so that a mix-up of the two configured ports would show: each device has
    // to turn up on its own pty.
    PtyPair validatorPty;
    PtyPair printerPty;
    Settings* settings = Settings::instance();
    settings->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::validatorPort), validatorPty.slavePath());
    settings->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::printerPort), printerPty.slavePath());
    settings->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::printerPortSpeed), 19200);

    FakeBillValidator validator;
    validator.setPort(new ComPortController);
    QCOMPARE(validator.configuredPort(), validatorPty.slavePath());
    QVERIFY(validator.startDevice());
    QCOMPARE(validator.port()->portName(), validatorPty.slavePath());
    // No speed is stored for the validator in this test, and its line ends up at 9600.
    QCOMPARE(validatorPty.baudRate(), 9600);

    PrnDevice printer;
    printer.setPort(new PrinterComboPort);
    QVERIFY(printer.startDevice());
    // Reading the speed from the pty proves that the stored 19200 reached the line itself and not
    // just the controller.
    QCOMPARE(printerPty.baudRate(), 19200);
}

void TestDeviceBases::dispenserGetters()
{
    FakeDispenser dispenser;
    QCOMPARE(dispenser.type(), AbstractDevice::Dispenser);
    auto* upper = new FakeCassette(ICassette::Dispense, 1);
    upper->init(3, QStringLiteral("upper"), BanknoteCountList(BillType(0), 100, 643, 10));
    auto* lower = new FakeCassette(ICassette::Dispense, 2);
    lower->init(4, QStringLiteral("lower"), BanknoteCountList(BillType(0), 500, 643, 2));
    auto* reject = new FakeCassette(ICassette::Reject, 0);
    reject->init(5, QStringLiteral("reject"), BanknoteCountList(BillType(0), 100, 643, 7));
    dispenser.addCassette(upper);
    dispenser.addCassette(lower);
    dispenser.addCassette(reject);

    QCOMPARE(dispenser.cassetteCount(), 2);
    // 100 x 10 from upper and 500 x 2 from lower make 2000; with the 7 notes in reject it would be
    // 2700.
    QCOMPARE(dispenser.summNote(643), 2000.0); // the reject box does not count
    QCOMPARE(dispenser.summNote(840), 0.0);
    QCOMPARE(dispenser.findCassette(ICassette::Reject, 0), static_cast<ICassette*>(reject));
    QVERIFY(!dispenser.findCassette(ICassette::Stack, 0));
    QVERIFY(dispenser.isReady());
    QVERIFY(!dispenser.haveErrorInCassettes());
    QCOMPARE(dispenser.getStateDescription(), QStringLiteral("Ready"));

    // Taking both notes leaves lower with 2 - 2 = 0, and a single empty cassette is enough for an
    // error, although upper is still full.
    lower->dispense(BanknoteCountList(BillType(0), 500, 643, 2));
    QVERIFY(dispenser.haveErrorInCassettes());

    // The codes pick texts by number: state 2, note state 1 and error 7. The empty string means
    // the device has no wording of its own, so the table's text is used.
    dispenser.setStates(2, 1, 7, QString());
    QVERIFY(!dispenser.isReady());
    QCOMPARE(dispenser.getStateDescription(), QStringLiteral("In error"));
    QCOMPARE(dispenser.getNoteStateDescription(), QStringLiteral("Low notes in cassette"));
    QCOMPARE(dispenser.getErrorDescription(), QStringLiteral("No notes in cassette"));
    // A text supplied by the device takes precedence over the table's text for error 9.
    dispenser.setStates(2, 0, 9, QStringLiteral("Cassette 1: note stuck"));
    QCOMPARE(dispenser.getErrorDescription(), QStringLiteral("Cassette 1: note stuck"));

    QCOMPARE(dispenser.getPackForDispenseSize(), 20);
    dispenser.setPackForDispenseSize(5);
    QCOMPARE(dispenser.getPackForDispenseSize(), 5);
    // Zero is not kept as a size; it brings back the default of 20.
    dispenser.setPackForDispenseSize(0);
    QCOMPARE(dispenser.getPackForDispenseSize(), 20);
}

void TestDeviceBases::recyclerSharesOneCassetteList()
{
    FakeRecycler recycler;
    QCOMPARE(recycler.type(), AbstractDevice::Recycler);
    recycler.addCassette(new FakeCassette(ICassette::Stack, 0));
    recycler.addCassette(new FakeCassette(ICassette::Dispense, 1));
    AbstractBillValidator* validator = &recycler;
    AbstractDispenserDevice* dispenser = &recycler;
    // The cassettes were added once, through the recycler, and both bases must see the same list.
    // cassetteCount then leaves out the Stack cassette, which makes 1 of 2.
    QCOMPARE(validator->cassettes().size(), 2);
    QCOMPARE(dispenser->cassettes(), validator->cassettes());
    QCOMPARE(dispenser->cassetteCount(), 1);
    QCOMPARE(static_cast<AbstractDevice*>(validator)->type(), AbstractDevice::Recycler);
    QCOMPARE(static_cast<AbstractDevice*>(dispenser)->asQObject(), static_cast<QObject*>(&recycler));
}

void TestDeviceBases::scannerThread()
{
    FakeBarScanner scanner({QStringLiteral("4607001234567")});
    QCOMPARE(scanner.type(), AbstractDevice::BarScanner);
    QSignalSpy init(&scanner, SIGNAL(initComplete()));
    QSignalSpy scanned(&scanner, SIGNAL(scannedString(QString)));
    // On return initComplete has been emitted and the thread is running. The scanned string comes
    // later from that thread, which is why it is awaited with QTRY_COMPARE.
    scanner.initDevice();
    QCOMPARE(init.count(), 1);
    QVERIFY(scanner.isRunning());
    QTRY_COMPARE(scanned.count(), 1);
    QCOMPARE(scanned.first().first().toString(), QStringLiteral("4607001234567"));
    // Has to wait for the thread to end, as isFinished is checked at once; destroying a QThread
    // that still runs aborts the program.
    scanner.cleanupDevice();
    QVERIFY(scanner.isFinished());
}

void TestDeviceBases::modemQueries()
{
    PtyPair pty;
    PtyResponder modem(&pty);
    modem.addReply("AT+CGMM\r", "\r\nSIM800\r\n\r\nOK\r\n");
    modem.addReply("AT+COPS?\r", "\r\n+COPS: 0,0,\"Beeline\"\r\n\r\nOK\r\n");
    // The reply repeats the command before OK, as a modem does while echo is still on, so
    // initModem has to find the OK behind the echo.
    modem.addReply("ATE0\r", "ATE0\r\r\nOK\r\n");
    // Replies arrive in pieces, so one read may hold only part of an answer and the modem code has
    // to go on collecting.
    modem.setChunking(4, 5);
    modem.start();

    FakeModem device;
    QCOMPARE(device.type(), AbstractDevice::Modem);
    device.setPort(new ComPortController(wwserialEnum::PortSetting{115200, 8, 0, 1, 0}));
    QVERIFY(device.port()->open(pty.slavePath()));
    QVERIFY(device.initModem());
    QCOMPARE(device.getModemType(), QStringLiteral("SIM800"));
    QCOMPARE(device.getOperatorName(), QStringLiteral("Beeline"));

    QString answer;
    QElapsedTimer timer;
    timer.start();
    // Nothing was asked, so no OK will come and the call must use up its 150 ms before it fails.
    // The bound of 140 leaves 10 ms for timer granularity.
    QVERIFY(!device.getAnswerBuffer(150, answer, QStringLiteral("OK")));
    QVERIFY(timer.elapsed() >= 140);
}

// Builds main() around a QCoreApplication: no display is needed, yet queued calls and the QTRY
// macros have an event loop. The .moc include must follow because the Q_OBJECT class is declared
// in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDeviceBases)
#include "tst_devicebases.moc"
