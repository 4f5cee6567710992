// The kiosk core: start-up, state decisions, devices, screens and logs.

#include "corefixture.h"
#include "scriptedprocess.h"
#include "tarvikconstants.h"

#include <interface/abstractforms.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractwgtselect.h>
#include <ipclink/splashscreenserver.h>
#include <dbinterfaces/abstractdbpay.h>
#include <devices/abstractcassettedevice.h>

#include <QLabel>

using namespace TarvikConst;

// Starts the core on a prepared database with fake devices and checks what it decides, shows,
// stores and logs. Settings, provider and validator are put in place before startCore, because
// start-up reads them and picks the first work state from them. Later steps call the validator's
// methods by name through the meta-object system, and where the effect arrives through signals the
// test waits for it before checking. Results are read from the core's members, the hardware status
// rows, the events table and the log files.
class TarvikCoreTest : public CoreFixture
{
    Q_OBJECT

private slots:
    void everyEventWrittenIsInTheVocabulary()
    {
        // The bare numbers are event codes checked on the same terms as the named ones: one row in
        // eventCodes with the expected isSending, and descriptions for three different countries.
        const QList<int> codes = {EventFormPluginNotLoaded, EventSuspendTimeout, EventDeviceInitTimeout, EventSuspendByDevice,
                                  EventPrinterCannotPrint, EventDispenserError, EventInterfaceStarted,
                                  EventInterfaceSuspended, EventWaitReboot, EventDeviceFound, EventMainFormActivated,
                                  EventIgnoreSuspend, 1405, 1406, 1407, 1408, 1409, 1410, 1411};
        for (int code : codes) {
            // Reported like their neighbours; the steps of a payment (3150 to 3157) stay local.
            QCOMPARE(fx->count(QStringLiteral("info.dat"), QStringLiteral("SELECT COUNT(*) FROM eventCodes WHERE eventCode=? AND isSending=?"),
                               {code, code == EventMainFormActivated ? 0 : 1}), 1);
            QCOMPARE(fx->count(QStringLiteral("info.dat"), QStringLiteral("SELECT COUNT(DISTINCT country) FROM eventDescription WHERE eventCode=?"), {code}), 3);
        }
    }

    void entersServiceAndRecordsItsDevices()
    {
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        QCOMPARE(core->workState, int(StatePayment));
        // validatorIsPlug is true when a null device stands in for the validator, as in
        // hangingDeviceIsReplacedAfterTheTimeout; false shows that the plug-in itself was loaded.
        QVERIFY(!core->devices->validatorIsPlug);
        QCOMPARE(fx->eventCount(EventInterfaceStarted), 1);
        QCOMPARE(fx->eventCount(EventMainFormActivated), 1);
        // The validator and the coin plug (the build's printer plug-ins may add theirs).
        const QString found = QStringLiteral("SELECT COUNT(*) FROM events WHERE eventCode=? AND data=?");
        QCOMPARE(fx->count(QStringLiteral("info.dat"), found, {EventDeviceFound, "FakeValidator found: FakeValidator"}), 1);
        QCOMPARE(fx->count(QStringLiteral("info.dat"), found, {EventDeviceFound, "CoinAcceptor found: NullCoinAcceptor"}), 1);
        // The row reads as state code, working flag and text, and other tests pick single values
        // from it by these positions.
        QCOMPARE(fx->hws(QStringLiteral("interface")), QStringList({"Ok", "1", "No error"}));
        QCOMPARE(fx->scalar(QStringLiteral("info.dat"), QStringLiteral("SELECT model FROM deviceInfo WHERE deviceName='fakevalidator'")).toString(),
                 QStringLiteral("FakeValidator"));
        // The validator's stacker is box 1 of the payment database.
        QCOMPARE(fx->scalar(QStringLiteral("base.dat"), QStringLiteral("SELECT boxType FROM noteBox WHERE boxId=1")).toString(),
                 QStringLiteral("ValidatorStacker"));
        QCOMPARE(Settings::instance()->getValue<Setting::version>(Setting::version::interface).toString(),
                 QStringLiteral("2.5.2.0"));
    }

    void mainMenuGetsTheGroupsOnEntering()
    {
        // Has to be set before startCore, since the groups are handed to the menu while the core
        // enters service.
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::extraProviderGroups), 1);
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        QCOMPARE(core->workState, int(StatePayment));
        QVERIFY(core->forms && core->forms->wgtSelect);
        QVERIFY(core->providerGroups.size() >= 8);
        // Compares the screen with the core's own list instead of a fixed number, so the test
        // holds however many groups there are beyond eight.
        QCOMPARE(core->forms->wgtSelect->property("groupTotal").toInt(), core->providerGroups.size());
    }

    // An empty billvalidatorRow means that the row is not checked. "no money acceptor" and "no
    // bill validator setting" have the same input columns; they differ by the setting that the
    // test adds for the latter.
    void decidesItsState_data()
    {
        QTest::addColumn<bool>("provider");
        QTest::addColumn<QString>("validator");   // empty: no plug-in
        QTest::addColumn<bool>("noBv");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("billvalidatorRow");
        QTest::addColumn<QString>("interfaceRow");
        QTest::newRow("payment") << true << "ok" << false << int(StatePayment) << "" << "Ok";
        QTest::newRow("empty catalogue") << false << "ok" << false << int(StateNoWork) << "" << "INTERFACE_NO_ACTIVE_PROVIDER";
        QTest::newRow("no money acceptor") << true << "" << false << int(StateNoWork) << "MONEY_ACCEPTOR_NOT_FOUND" << "Ok";
        QTest::newRow("no bill validator mode") << true << "" << true << int(StatePayment) << "OK" << "Ok";
        QTest::newRow("no bill validator setting") << true << "" << false << int(StatePayment) << "OK" << "Ok";
    }
    void decidesItsState()
    {
        QFETCH(bool, provider);
        QFETCH(QString, validator);
        QFETCH(bool, noBv);
        QFETCH(int, state);
        QFETCH(QString, billvalidatorRow);
        QFETCH(QString, interfaceRow);
        if (provider)
            fx->addProvider();
        // The row is recognised by its name, so renaming it in the data function would drop the
        // setting and the case would end in StateNoWork like "no money acceptor".
        if (QByteArray(QTest::currentDataTag()) == "no bill validator setting")
            KioskFixture::setSetting(Settings::keyPath<Setting::devices>(Setting::devices::noBillValidator), true);
        // Without a validator the plug-in setting is cleared explicitly, so that no path left in
        // the settings can load one.
        if (!validator.isEmpty())
            useFakeValidator(validator);
        else
            KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::billValidator), QString());
        QVERIFY(startCore(noBv));
        QCOMPARE(core->workState, state);
        if (!billvalidatorRow.isEmpty())
            QCOMPARE(fx->hws(QStringLiteral("billvalidator")).value(0), billvalidatorRow);
        QCOMPARE(fx->hws(QStringLiteral("interface")).value(0), interfaceRow);
        if (state == StateNoWork)
            QCOMPARE(core->noWorkMessage, QStringLiteral("Service temporarily unavailable"));
    }

    void fatalValidatorErrorStopsServiceOnce()
    {
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        // Counts the reports that reach the core's side, so the checks below run after both errors
        // were handled. Without it a single event could just mean that the second error had not
        // arrived yet.
        QSignalSpy rows(core->devices, SIGNAL(billValidatorError(QString,QString,qint32)));
        QMetaObject::invokeMethod(validator(), "sendError", Q_ARG(QString, "JAM"), Q_ARG(QString, "Jammed"), Q_ARG(int, 1));
        QMetaObject::invokeMethod(validator(), "sendError", Q_ARG(QString, "JAM"), Q_ARG(QString, "Jammed"), Q_ARG(int, 1));
        QVERIFY(SignalWaiter::waitFor([&] { return rows.count() == 2; }));
        QCOMPARE(core->workState, int(StateNoWork));
        QCOMPARE(fx->hws(QStringLiteral("billvalidator")), QStringList({"JAM", "0", "Jammed"}));
        // The second JAM finds the kiosk already out of service, so two reports leave one event.
        QCOMPARE(fx->eventCount(EventSuspendByDevice), 1);
        // Closing a cassette clears the fault.
        QMetaObject::invokeMethod(validator(), "sendCassetteOpened", Q_ARG(int, 1), Q_ARG(bool, false));
        QVERIFY(SignalWaiter::waitFor([&] { return core->workState == StatePayment; }));
    }

    // The two broken rows differ only in fiscalMode: with 1 the fault gives StateNoWork and one
    // event, with 0 the kiosk stays in StatePayment and writes none.
    void fiscalPrinter_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("fiscalMode");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<int>("events1104");
        QTest::newRow("ready") << "ready" << 1 << int(StatePayment) << "No error" << 0;
        QTest::newRow("broken, fiscal mode") << "broken" << 1 << int(StateNoWork) << "Suspend by bill printer error" << 1;
        // Without fiscal mode the fault neither stops service nor is written as its cause.
        QTest::newRow("broken, no fiscal mode") << "broken" << 0 << int(StatePayment) << "No error" << 0;
    }
    void fiscalPrinter()
    {
        QFETCH(QString, printer);
        QFETCH(int, fiscalMode);
        QFETCH(int, state);
        QFETCH(QString, cause);
        QFETCH(int, events1104);
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::printer),
                                 KioskFixture::testPlugin(QStringLiteral("fakeprinter")));
        // The fake printer takes its behaviour from the port name, here "fake:ready" or
        // "fake:broken".
        KioskFixture::setSetting(Settings::keyPath<Setting::devices>(Setting::devices::printerPort), QStringLiteral("fake:") + printer);
        KioskFixture::setSetting(Settings::keyPath<Setting::kkm>(Setting::kkm::fiscalMode), fiscalMode);
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        QCOMPARE(core->workState, state);
        QCOMPARE(fx->hws(QStringLiteral("interface")).value(2), cause);
        QCOMPARE(fx->eventCount(EventSuspendByDevice), events1104);
        // The printer's own row shows the fault in both modes; fiscal mode only decides whether it
        // counts against the whole kiosk.
        QCOMPARE(fx->hws(QStringLiteral("printer")).value(1), QString(printer == "ready" ? "1" : "0"));
    }

    void hangingDeviceIsReplacedAfterTheTimeout()
    {
        fx->addProvider();
        useFakeValidator(QStringLiteral("hang"));
        // The first argument is the no bill validator mode. With it the null validator that
        // replaces the hanging one does not keep the kiosk out of service, so StatePayment can be
        // expected below.
        QVERIFY(startCore(true, 300));
        QVERIFY(core->devices->validatorIsPlug);
        QCOMPARE(core->devices->billValidator->model(), QStringLiteral("NullBillValidator"));
        QCOMPARE(fx->eventCount(EventDeviceInitTimeout), 1);
        QCOMPARE(core->workState, int(StatePayment));
    }

    void rejectionLimitTakesTheKioskOut()
    {
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        // Made-up times keep the run independent of the clock. The 16 rejections are 61 apart,
        // from 1000000 to 1000000 + 15 * 61 = 1000915.
        const unsigned t0 = 1000000;
        for (unsigned i = 0; i < 16; ++i)
            core->rejectCounter.addRejection(VRejectionError::Optic, t0 + i * 61);
        // No checkWorkState is called before this line: reaching the limit takes the kiosk out by
        // itself.
        QCOMPARE(core->workState, int(StateNoWork));
        // An accepted bill forgets the run.
        QMetaObject::invokeMethod(validator(), "sendEscrow", Q_ARG(double, 100));
        // The wait watches the counter alone, so the state is decided again explicitly afterwards.
        // The variable r is there because the call hands the reason back through it.
        QVERIFY(SignalWaiter::waitFor([&] {
            VRejectionError::TypeError r;
            return !core->rejectCounter.limitReachedReason(r);
        }));
        core->checkWorkState();
        QCOMPARE(core->workState, int(StatePayment));
    }

    void reportsStartUpToTheSplashScreen()
    {
        // The server and its spies have to exist before startCore, or the first messages of
        // start-up would be missed.
        SplashScreenServer server;
        QVERIFY(server.start());
        QSignalSpy registered(&server, &SplashScreenServer::needRegisterWorker);
        QSignalSpy set(&server, &SplashScreenServer::needSetStep);
        QSignalSpy completed(&server, &SplashScreenServer::needCompleteStep);
        QSignalSpy finished(&server, &SplashScreenServer::needFinish);
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        // Finishing is the last thing reported, so the other spies are read only after it.
        QVERIFY(SignalWaiter::waitFor([&] { return finished.count() == 1; }));
        QCOMPARE(registered.count(), 1);
        const Worker worker = registered.at(0).at(0).value<Worker>();
        QCOMPARE(worker.id(), QStringLiteral("tarvik"));
        QStringList ids;
        for (const WorkerStep& step : worker.steps())
            ids << step.id();
        QCOMPARE(ids, QStringList({"init_db", "init_forms", "init_devices"}));
        // In both signals the step id is the second argument; a completed step also carries its
        // success as the third. Comparing whole lists checks the order too, and that no step is
        // reported twice.
        QStringList setIds, doneIds;
        for (const QList<QVariant>& args : set)
            setIds << args.at(1).toString();
        for (const QList<QVariant>& args : completed) {
            doneIds << args.at(1).toString();
            QVERIFY(args.at(2).toBool());
        }
        QCOMPARE(setIds, ids);
        QCOMPARE(doneIds, ids);
    }

    void showsTheOutOfServiceScreen()
    {
        // No provider is added here, and that alone puts the kiosk out of service.
        useFakeValidator();
        QVERIFY(startCore());
        QCOMPARE(core->workState, int(StateNoWork));
        AbstractNoWorkForm* form = core->forms->noWorkForm;
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("message"))->text(), QStringLiteral("Service temporarily unavailable"));
        QVERIFY(form->findChild<QLabel*>(QStringLiteral("message"))->property("error").toBool());
        // The state text has one line per device, made of its name, a tab and its code.
        QVERIFY(form->findChild<QLabel*>(QStringLiteral("state"))->text().contains(QLatin1String("interface:\tINTERFACE_NO_ACTIVE_PROVIDER\n")));
        QCOMPARE(form->property("version").toString(), QStringLiteral("2.5.2.0"));
    }

    void missingSkinStopsStartUp()
    {
        // With the default skin present init would succeed by falling back, so the failure could
        // not be seen.
        if (QFile::exists(qEnvironmentVariable("TARVIK_PLUGINS") + QStringLiteral("/forms/qdefault.plugin.so")))
            QSKIP("the default skin is built: a missing skin falls back to it");
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::skin), QStringLiteral("nosuchskin"));
        // The core is built by hand because init is expected to return false.
        core.reset(new Tarvik);
        QVERIFY(!core->init());
        QCOMPARE(fx->eventCount(EventFormPluginNotLoaded), 1);
    }

    void cassetteOpenedDuringAPaymentWaitsForItsEnd()
    {
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        FakePaymentRegister money;
        // Money in the register together with a process makes this a payment under way when the
        // cassette opens.
        money.held = 50;
        core->paymentRegister = &money;
        core->paymentProcess = new ScriptedProcess;
        QMetaObject::invokeMethod(validator(), "sendCassetteOpened", Q_ARG(int, 1), Q_ARG(bool, true));
        // The log is checked only once the core has noted cassette 1; earlier, the missing line
        // would prove nothing.
        QVERIFY(SignalWaiter::waitFor([&] { return core->deferredOpenedCassette == 1; }));
        QVERIFY(!readLog(fx->root()).contains(QLatin1String("Go to admin pass form...")));
        // The process is released and the register emptied before onPaymentFinished, so that
        // nothing of the payment is left when the core turns to the deferred cassette.
        core->releasePaymentProcess();
        money.held = 0;
        core->onPaymentFinished();
        QVERIFY(readLog(fx->root()).contains(QLatin1String("Go to admin pass form...")));
        QCOMPARE(core->deferredOpenedCassette, 0);
        // The register lives on this function's stack and the core outlives it, so the pointer is
        // cleared before the function returns.
        core->paymentRegister = nullptr;
    }

    void cassetteStillOpenAtThePaymentEndIsNotForgotten()
    {
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        FakePaymentRegister money;
        money.held = 50;
        core->paymentRegister = &money;
        core->paymentProcess = new ScriptedProcess;
        // Two cassettes opened during the payment; the later one is closed again before its end.
        QMetaObject::invokeMethod(validator(), "sendCassetteOpened", Q_ARG(int, 1), Q_ARG(bool, true));
        QMetaObject::invokeMethod(validator(), "sendCassetteOpened", Q_ARG(int, 2), Q_ARG(bool, true));
        QMetaObject::invokeMethod(validator(), "sendCassetteOpened", Q_ARG(int, 2), Q_ARG(bool, false));
        // The size is checked as well because value(2) is also false for a cassette never
        // reported. With both entries present and 2 closed, cassette 1 is the one still open.
        QVERIFY(SignalWaiter::waitFor([&] { return core->devices->openedCassettes.size() == 2
                                                   && !core->devices->openedCassettes.value(2); }));
        core->releasePaymentProcess();
        money.held = 0;
        core->onPaymentFinished();
        // Closing cassette 2 must not wipe out the earlier opening of cassette 1, so the password
        // form is still due.
        QVERIFY(readLog(fx->root()).contains(QLatin1String("Go to admin pass form...")));
        core->paymentRegister = nullptr;
    }

    void cassetteContentComesFromTheBoxState()
    {
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        AbstractDbPay* pay = core->dbPay;
        const qulonglong session = pay->getNewSession();
        // The notes go straight into the payment database, past the validator, so the loaded
        // device can learn of them only from the stored box. A result of 0 means success.
        QCOMPARE(pay->registerInsertedNotes(1, BanknoteCountList(Banknote::Note, 100, 643, 2), qlonglong(session)), 0);
        restart();
        QVERIFY(readLog(fx->root()).contains(QLatin1String("\tCassette 'Validator stacker' contains ")));
        // Fetched after restart, since the validator from before it may no longer exist.
        const QList<ICassette*> cassettes = dynamic_cast<AbstractCassetteDevice*>(core->devices->billValidator)->cassettes();
        QCOMPARE(cassettes.size(), 1);
        QCOMPARE(cassettes.first()->id(), 1);
        // Counts notes, not their value: two notes of 100 give 2, not 200.
        QCOMPARE(cassettes.first()->banknotes().countBanknotes(), 2);
    }

    void cassetteCorrectionsAreLogged()
    {
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        BanknoteCountList notes;
        // The sign sets the direction: -2 notes of 100 are logged as dispensed from the cassette,
        // 3 notes of 50 as stacked into it.
        notes << BanknoteCount(Banknote(Banknote::Note, 100, 643), -2) << BanknoteCount(Banknote(Banknote::Note, 50, 643), 3);
        // The last argument is the other cassette. With -1 there is none and the dispense and
        // stack lines are written; with 4 the same notes are logged as a transfer.
        core->onCorrectCassetteContent(1, notes, -1);
        core->onCorrectCassetteContent(1, notes, 4);
        const QString log = readLog(fx->root());
        QVERIFY(log.contains(QLatin1String("Correct cassette content: from cassette 'Validator stacker' dispense ")));
        QVERIFY(log.contains(QLatin1String("Correct cassette content: to cassette 'Validator stacker' stack ")));
        QVERIFY(log.contains(QLatin1String("Correct cassette content: transfer from cassette 'Validator stacker' to cassette 'Dispeneser cassette 1'  ")));
        QVERIFY(log.contains(QLatin1String("State cassettes for device FAKEVALIDATOR:")));
        QVERIFY(log.contains(QLatin1String("\tUse FakeValidator: FakeValidator (1.0), mode: ok")));
    }

    void writesBothDailyLogs()
    {
        fx->addProvider();
        useFakeValidator();
        QVERIFY(startCore());
        // The flag marks a debug line: the first line must reach the device log, the second must
        // not.
        QMetaObject::invokeMethod(validator(), "sendLog", Q_ARG(QString, "hello"), Q_ARG(bool, false));
        QMetaObject::invokeMethod(validator(), "sendLog", Q_ARG(QString, "debug line"), Q_ARG(bool, true));
        const QString dev = fx->root() + QStringLiteral("logs/devices/") + Logs::deviceFileName(QDate::currentDate());
        // Opens and reads the file anew at each call, so the wait below sees lines added in the
        // meantime.
        auto devText = [&] {
            QFile f(dev);
            f.open(QIODevice::ReadOnly);
            return QString::fromUtf8(f.readAll());
        };
        QVERIFY(SignalWaiter::waitFor([&] { return devText().contains(QLatin1String("-> FakeValidator: hello")); }));
        QVERIFY(!devText().contains(QLatin1String("debug line")));
        QFile in(fx->root() + QStringLiteral("logs/interface/") + Logs::interfaceFileName(QDate::currentDate()));
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(in.readAll());
        QVERIFY(text.startsWith(QString(78, '*') + '\n' + "*Tarvik interface 2.5.2.0 ("));
        // The header names the build in brackets after the version as 40 hexadecimal digits,
        // matched by form because the value changes with the build.
        QVERIFY(QRegularExpression(QStringLiteral("2\\.5\\.2\\.0 \\([0-9a-f]{40}\\) {26}\\*\\n")).match(text).hasMatch());
        QVERIFY(text.contains(QLatin1String("] -> Tarvik: Starting...")));
        // The validator's debug line is held back, yet the database's debug lines do go into the
        // same device log.
        QVERIFY(devText().contains(QLatin1String("-> DataBase (Debug): ")));
    }
};

QTEST_MAIN(TarvikCoreTest)
#include "tst_tarvikcore.moc"
