/*
 * Checks PaymentBase through TestPlugin: its step names and binary layout, its default operations,
 * the path of money from the acceptors, the rejection counts, and the texts for screen and
 * receipt. The fakes are members of the test class and shared by its test functions; init()
 * empties their records before each one, and wire() connects a fresh plug-in to them. Device
 * signals are emitted from another thread and arrive as queued calls, so tests run
 * sendPostedEvents before they look at the result. Many expected values are built with the same
 * currency and commission helpers, which ties the tests to how the parts combine and not to number
 * formatting.
 */
#include "fakes.h"

#include <paymentbase/rejectionerrorstatistics.h>

#include <support/tempapproot.h>
#include <translator/translator.h>

#include <common/commission.h>
#include <common/icommisioncalculator.h>
#include <common/currencyutility.h>
#include <common/paymentdata.h>
#include <common/settings.h>

#include <QCoreApplication>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Collects a plug-in's log signal as text. The connection keeps a pointer to this object, so it
// must stay in place for as long as the plug-in can log.
struct LogLines
{
    QStringList lines;   // "who|text"
    void attach(PaymentBase* plugin)
    {
        QObject::connect(plugin, &PaymentBase::logMessage,
                         [this](const QString& who, const QString& text) { lines << who + '|' + text; });
    }
    QStringList texts() const
    {
        QStringList out;
        // Drops the sender and keeps everything after the first separator, so "Payment plugin
        // []|Init plugin" gives "Init plugin" and a further '|' inside the text survives.
        for (const QString& l : lines)
            out << l.section('|', 1);
        return out;
    }
};

} // namespace

class TestPaymentBase : public QObject
{
    Q_OBJECT

private:
    // Declared first and therefore destroyed last, after the fakes below.
    std::unique_ptr<TempAppRoot> root;
    FakeDb db;
    FakeDevices devices;
    FakeBillValidator validator;
    FakeCoinAcceptor coins;
    RecordingPrinter printer;

    // Passes a null forms object, so a test that shows a form must call init itself, as showForm
    // does.
    void wire(PaymentBase* plugin, bool demo = false)
    {
        plugin->init(&db, nullptr, &devices, demo);
    }

private slots:
    void initTestCase()
    {
        root.reset(new TempAppRoot);
        // The device set holds plain pointers to members of this class, so one setup serves all
        // the tests.
        devices.billValidator = &validator;
        devices.coinAcceptor = &coins;
        devices.printer = &printer;
    }

    // Qt Test calls this before every test function and again for every data row. Provider
    // nominals, the nominals held by the acceptors and the printer's fiscal flag are not reset
    // here and carry over.
    void init()
    {
        db.events.clear();
        db.savedRejections.clear();
        validator.calls.clear();
        coins.calls.clear();
    }

    void stepNames_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("name");
        // The position in this array is the expected numeric value of the step, so the order must
        // follow the enum.
        const char* names[] = {"INIT",         "PAYNOBILLQUESTION", "OFFERT",     "ENTERDATA",    "RANGECHECK",
                               "CHECKING",     "CHECKERROR",        "CHECKTIMEOUT", "POSTCHECK",  "PAY",
                               "PAYCHECKING",  "BILLOUTQUESTION",   "COMPLETE",   "ADVERT"};
        // The bound equals the number of names. A new step needs a name above, a higher bound here
        // and a new value in the "past the end" row.
        for (int i = 0; i < 14; ++i)
            QTest::newRow(names[i]) << i << QStringLiteral("PAYMENT_STEP_") + QLatin1String(names[i]);
        QTest::newRow("past the end") << 14 << QString();
        // Values outside the enum on either side must give an empty name and not read beyond a
        // table.
        QTest::newRow("negative") << -1 << QString();
    }

    void stepNames()
    {
        QFETCH(int, step);
        QFETCH(QString, name);
        QCOMPARE(PaymentBase::paymentStepToStr(PaymentStep(step)), name);
    }

    void metaObject()
    {
        TestPlugin plugin;
        PaymentBase* base = &plugin;
        // A cast to the class itself must return the same address.
        QCOMPARE(base->qt_metacast("PaymentBase"), static_cast<void*>(base));
        // The interface is a separate base, so its address may differ from that of the object. The
        // inner static_cast applies that shift before the comparison; a metacast without it would
        // hand out a wrong pointer.
        QCOMPARE(base->qt_metacast("ICassetteChanger"), static_cast<void*>(static_cast<ICassetteChanger*>(base)));

        // Signals and slots in the order the kiosk's plug-ins were built against.
        const QMetaObject& meta = PaymentBase::staticMetaObject;
        QStringList methods;
        // Starting at methodOffset leaves out the methods inherited from QObject. moc lists
        // signals before slots, and a method with default arguments appears once more for each
        // shorter form, so adding a default also changes this list.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            methods << QString::fromLatin1(meta.method(i).name());
        QCOMPARE(methods,
                 QStringList({"logMessage", "resetDeadTimer", "preStepCanceled", "preStepComplete", "stepCanceled",
                              "stepComplete", "postStepCanceled", "postStepComplete", "finished", "cancel",
                              "needGoToAdminZone", "addBanknotes", "removeBanknotes", "transferBanknotes",
                              "onMoneyReceiversStacked", "onMoneyReceiversEscrow", "onMoneyReceiversReject",
                              "overlappedPreSteps", "overlappedSteps", "overlappedPostSteps", "goToPreStep",
                              "goToStep", "goToPostStep", "timeout", "testBill", "onStackedReport"}));
    }

    // Plug-ins are built apart from the kiosk: the virtual operations keep
    // their places in the table, one after the other in the agreed order.
    void virtualTableOrder()
    {
        // Turns a member pointer into its place in the virtual table. In this layout a virtual
        // member is stored as its byte offset plus 1: with 8-byte pointers a raw value of 17 gives
        // (17 - 1) / 8 = place 2. A non-virtual member holds an even function address and gives
        // -1.
        auto place = [](auto member) {
            struct { quintptr ptr; qptrdiff adj; } raw;
            static_assert(sizeof(member) == sizeof(raw), "Itanium member pointer");
            // The language has no cast from a member pointer to an integer, so the bytes are
            // copied. The assertion above makes sure both sides have the same size.
            std::memcpy(&raw, &member, sizeof raw);
            return raw.ptr & 1 ? qint64(raw.ptr - 1) / qint64(sizeof(void*)) : -1;
        };
        using P = PaymentBase;
        // The order of this list is the contract. The casts pick one overload each of saveReceipt
        // and printReceipt, which occur twice at different places; the protected slots come in
        // through TestPlugin's constants, since an override keeps the place of the base function.
        const QList<qint64> places = {
            place(&P::initAcceptedNominals), place(&P::enableMoneyReceivers), place(&P::disableMoneyReceivers),
            place(&P::testDemoModeAndStack10), place(&P::updateTarvikButtons), place(&P::log), place(&P::showForm),
            place(static_cast<QString (P::*)(const Sale&, const QMap<QString, QString>&) const>(&P::saveReceipt)),
            place(static_cast<void (P::*)(QString, bool, QString, double)>(&P::printReceipt)),
            place(TestPlugin::callStacked), place(TestPlugin::callEscrow), place(TestPlugin::callReject),
            place(&P::paymentSchemaName), place(&P::init), place(&P::setPaymentData), place(&P::setPaymentSettings),
            place(&P::setSessionVarManager), place(&P::setRangesCache), place(&P::setPaymentRegister),
            place(&P::prepareToStart), place(&P::commissionText), place(&P::tarvikText), place(&P::loadCheckTemplate),
            place(&P::fieldsCheck), place(&P::attributesCheck),
            place(static_cast<QString (P::*)() const>(&P::saveReceipt)),
            place(static_cast<void (P::*)(bool)>(&P::printReceipt)), place(&P::processBarCode),
            place(&P::setValueForCurrentFieldForm), place(&P::addBanknotes), place(&P::removeBanknotes),
            place(&P::transferBanknotes), place(&P::overlappedPreSteps), place(&P::overlappedSteps),
            place(&P::overlappedPostSteps), place(&P::goToPreStep), place(&P::goToStep), place(&P::goToPostStep),
            place(&P::timeout), place(&P::testBill)};
        // Catches an entry dropped from or added to the list; the loop below would not notice one
        // missing at the end.
        QCOMPARE(places.size(), 40);
        // Rules out -1, the mark of a non-virtual function, and place 0, as the virtual functions
        // of QObject come earlier in the table.
        QVERIFY(places.first() > 0);
        // Each entry must sit exactly one place after the one before, so the last is at first +
        // 39. A virtual function inserted in between, or two swapped, breaks the run at that
        // point.
        for (int i = 1; i < places.size(); ++i)
            QCOMPARE(places.at(i), places.first() + i);
    }

    void defaultsOfAPlugin()
    {
        TestPlugin plugin;
        LogLines log;
        // Attached before wire so that the "Init plugin" line is caught.
        log.attach(&plugin);
        wire(&plugin);
        // A plug-in must accept null for the payment data, the register and the session variables
        // without failing.
        plugin.setPaymentData(nullptr);
        plugin.setPaymentRegister(nullptr);
        plugin.setSessionVarManager(nullptr);
        plugin.setPaymentSettings(PaymentSettings());
        plugin.setRangesCache(QList<ProviderRange>());
        plugin.prepareToStart();

        QVERIFY(plugin.overlappedPreSteps().isEmpty());
        QVERIFY(plugin.overlappedSteps().isEmpty());
        QVERIFY(plugin.overlappedPostSteps().isEmpty());
        // The default step handlers agree to any step in either direction and only log its name.
        QVERIFY(plugin.goToPreStep(PAYMENT_STEP_OFFERT, true));
        QVERIFY(plugin.goToStep(PAYMENT_STEP_PAY, false));
        QVERIFY(plugin.goToPostStep(PAYMENT_STEP_COMPLETE, true));
        QVERIFY(plugin.timeout());
        QCOMPARE(plugin.processBarCode(QStringLiteral("4600000000001")), QStringLiteral("4600000000001"));
        QVERIFY(!plugin.receiversEnabled());

        // The whole log is compared, so silence is checked too: setting the session variable
        // manager, asking for overlapped steps and processing a bar code add no line.
        QCOMPARE(log.texts(), QStringList({"Init plugin", "Set payment data", "Set payment register",
                                           "Set payment settings", "Set ranges cache", "Prepare to start",
                                           "Go to pre payment step PAYMENT_STEP_OFFERT",
                                           "Go to payment step PAYMENT_STEP_PAY",
                                           "Go to post payment step PAYMENT_STEP_COMPLETE", "Timeout. Do nothing."}));
        // Without a schema name the brackets in the sender stay empty.
        QVERIFY(log.lines.first().startsWith(QStringLiteral("Payment plugin []|")));

        // Logging works on a plug-in that was never initialised, and the schema name appears
        // between the brackets.
        TestPlugin named(QStringLiteral("alpha"));
        LogLines namedLog;
        namedLog.attach(&named);
        named.prepareToStart();
        QCOMPARE(namedLog.lines, QStringList({"Payment plugin [alpha]|Prepare to start"}));
    }

    void showForm()
    {
        TestPlugin plugin;
        FakeForms forms;
        plugin.init(&db, &forms, &devices, false);
        QSignalSpy timer(&plugin, &PaymentBase::resetDeadTimer);
        QWidget screen;
        bool pendingRan = false;
        // A probe in the event queue: it runs only if showForm itself lets pending events through.
        QMetaObject::invokeMethod(&plugin, [&] { pendingRan = true; }, Qt::QueuedConnection);

        // With a timeout of 0 and the last argument false, the form is shown, the dead timer is
        // left alone and the probe stays queued.
        plugin.showForm(&screen, 0, false);
        QCOMPARE(forms.shown, QList<QWidget*>({&screen}));
        QVERIFY(timer.isEmpty());
        QVERIFY(!pendingRan);

        // Now the probe must have run by the time the call returns, and the timeout of 30000 must
        // arrive unchanged in the timer signal.
        plugin.showForm(&screen, 30000, true);
        QVERIFY(pendingRan);
        QCOMPARE(timer.count(), 1);
        QCOMPARE(timer.first().first().toInt(), 30000);
    }

    // The interface's functions are implemented by signals of the plug-in, so calling them through
    // ICassetteChanger has to emit. Plug-in code can therefore move notes without knowing who
    // listens.
    void cassetteChangerEmits()
    {
        TestPlugin plugin;
        QSignalSpy added(&plugin, &PaymentBase::addBanknotes);
        QSignalSpy removed(&plugin, &PaymentBase::removeBanknotes);
        QSignalSpy moved(&plugin, &PaymentBase::transferBanknotes);
        ICassetteChanger* changer = qobject_cast<ICassetteChanger*>(&plugin);
        QVERIFY(changer);
        const BanknoteCountList notes(Banknote::Note, 100, 643, 2);
        changer->addBanknotes(1, notes, 7);
        changer->removeBanknotes(4, notes, 7);
        changer->transferBanknotes(4, 3, notes, 7);
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.at(0).at(0).toInt(), 1);
        QCOMPARE(added.at(0).at(1).value<BanknoteCountList>(), notes);
        QCOMPARE(removed.count(), 1);
        // The second argument is 3, which shows that the two cassette numbers of a transfer are
        // not swapped.
        QCOMPARE(moved.at(0).at(1).toInt(), 3);
    }

    void demoModeAddsATestBill_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::newRow("demo") << true;
        QTest::newRow("not demo") << false;
    }

    void demoModeAddsATestBill()
    {
        QFETCH(bool, demo);
        TestPlugin plugin;
        wire(&plugin, demo);
        PaymentSettings settings;
        // A currency other than the 643 used elsewhere, so the test shows that the bill takes its
        // currency from the settings.
        settings.currencyId = 710;
        plugin.setPaymentSettings(settings);
        // Attached after the setup calls, so the log begins with the demo lines.
        LogLines log;
        log.attach(&plugin);
        plugin.testDemoModeAndStack10();
        // Outside demo mode the call must leave no trace, neither a log line nor a note.
        if (!demo) {
            QVERIFY(log.lines.isEmpty());
            QVERIFY(plugin.stacked.isEmpty());
            return;
        }
        QCOMPARE(log.texts().mid(0, 2), QStringList({"Setup demo mode: add 10 ...", "Test bill activate"}));
        // The test bill goes through the same virtual slot as a real note: one note of 10 in
        // cassette 0.
        QCOMPARE(plugin.stacked.size(), 1);
        QCOMPARE(plugin.stacked.at(0).cassette, 0);
        QCOMPARE(plugin.stacked.at(0).notes, BanknoteCountList(Banknote::Note, 10.0, 710, 1));
        // Only the start is compared, which leaves the wording of the nominal open.
        QVERIFY(log.texts().at(2).startsWith(QStringLiteral("Stack signal received. Cassette 0, Nominal: ")));
    }

    // The acceptors run their own threads; the notes they report must reach the
    // plug-in once per note, however often the plug-in enabled them.
    void stackedNotesAreCreditedOnce()
    {
        TestPlugin plugin;
        wire(&plugin);
        plugin.enableMoneyReceivers();
        // The second call is the point of the test: it repeats the device commands, as the call
        // lists show, but must not connect the signals a second time.
        plugin.enableMoneyReceivers();
        QVERIFY(plugin.receiversEnabled());
        QCOMPARE(validator.calls, QStringList({"enableNominal", "billEnable", "enableNominal", "billEnable"}));
        QCOMPARE(coins.calls, QStringList({"enableNominal", "coinEnable", "enableNominal", "coinEnable"}));

        const QThread* guiThread = QThread::currentThread();
        // Emitted from the fake device's own thread, the way a real acceptor reports.
        validator.inDeviceThread([&] {
            emit validator.billEscrow(50);
            emit validator.stacked(1, BanknoteCountList(Banknote::Note, 50, 643, 1));
        });
        coins.sendStacked(2, 5);
        QVERIFY(plugin.stacked.isEmpty());   // queued into the GUI thread, not run in the device's
        QCoreApplication::sendPostedEvents();
        QCOMPARE(QThread::currentThread(), guiThread);
        QCOMPARE(plugin.escrows, QList<double>({50}));
        // One note and one coin make two entries; a doubled connection would give four. Queued
        // calls are delivered in the order they were posted, so the note from cassette 1 comes
        // before the coin from cassette 2.
        QCOMPARE(plugin.stacked.size(), 2);
        QCOMPARE(plugin.stacked.at(0).cassette, 1);
        QCOMPARE(plugin.stacked.at(1).cassette, 2);
    }

    void noteStackedAfterDisableStillReachesThePlugin()
    {
        TestPlugin plugin;
        wire(&plugin);
        plugin.enableMoneyReceivers();
        plugin.disableMoneyReceivers();
        QVERIFY(!plugin.receiversEnabled());
        // Skips the two calls made by enabling, leaving only what disabling sent.
        QCOMPARE(validator.calls.mid(2), QStringList({"billDisable"}));
        QCOMPARE(coins.calls.mid(2), QStringList({"coinDisable"}));

        // All three signals arrive after disabling, and only the stacked one may take effect. A
        // note already in the cassette is money taken and must be credited, while a late escrow or
        // reject is dropped.
        validator.inDeviceThread([&] {
            emit validator.billEscrow(100);
            emit validator.billReject(VRejectionError::TypeError(1));
            emit validator.stacked(1, BanknoteCountList(Banknote::Note, 100, 643, 1));
        });
        QCoreApplication::sendPostedEvents();
        QVERIFY(plugin.escrows.isEmpty());
        // The late reject is not counted either.
        QVERIFY(plugin.statistics()->counts().isEmpty());
        QCOMPARE(plugin.stacked.size(), 1);

        // Enabling again does not add a second road for the same note.
        plugin.enableMoneyReceivers();
        validator.inDeviceThread([&] { emit validator.stacked(1, BanknoteCountList(Banknote::Note, 100, 643, 1)); });
        QCoreApplication::sendPostedEvents();
        // One entry from before plus one now. A count of 3 would mean that enabling had connected
        // the stacked signal again while the first connection was still in place.
        QCOMPARE(plugin.stacked.size(), 2);
    }

    void acceptedNominals()
    {
        TestPlugin plugin;
        wire(&plugin);
        PaymentData data;
        data.provider.id = QStringLiteral("42");
        // The plug-in receives a pointer, so the data must outlive its use of it.
        plugin.setPaymentData(&data);
        PaymentSettings settings;
        settings.currencyId = 643;
        plugin.setPaymentSettings(settings);
        // Stored under the provider id set above, which is how the plug-in finds these nominals.
        db.providerNotes.insert(QStringLiteral("42"), {100, 500});
        // Settings is one object for the whole program, so the value is set explicitly here and
        // stays set for later tests.
        Settings::instance()->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::acceptedNominals),
                                              QString());
        LogLines log;
        log.attach(&plugin);

        plugin.initAcceptedNominals();
        QList<double> notes, coinList;
        // The expected lists come from the same helper, so the test checks that the plug-in passes
        // it the provider's nominals, the setting and the currency, not how the helper splits
        // notes from coins.
        CurrencyUtility::acceptedNominals({100, 500}, QString(), 643, notes, coinList);
        QCOMPARE(plugin.notes(), notes);
        QCOMPARE(plugin.coins(), coinList);
        QCOMPARE(log.texts().first(), QStringLiteral("Init accepted nominals..."));
        QCOMPARE(log.texts().at(1), QStringLiteral("Accepted notes: '100, 500'"));

        plugin.initAcceptedNominals();   // again: the same lists, not twice as long
        QCOMPARE(plugin.notes(), notes);
        QCOMPARE(plugin.coins(), coinList);

        plugin.enableMoneyReceivers();
        // Enabling hands each acceptor its own list, notes to the validator and coins to the coin
        // acceptor.
        QCOMPARE(validator.nominals, notes);
        QCOMPARE(coins.nominals, coinList);
        plugin.disableMoneyReceivers();
    }

    // Rejections are counted in memory while the plug-in works and written as one summary, not one
    // by one.
    void rejectionsReachTheDatabaseOnceAtTheEnd()
    {
        {
            // The inner block ends the plug-in's life before the final checks, so anything its
            // destructor saves is included.
            TestPlugin plugin;
            wire(&plugin);
            plugin.enableMoneyReceivers();
            LogLines log;
            log.attach(&plugin);
            validator.inDeviceThread([&] {
                emit validator.billReject(VRejectionError::TypeError(1));
                emit validator.billReject(VRejectionError::TypeError(1));
            });
            QCoreApplication::sendPostedEvents();
            const QString name = VRejectionError::errorName(VRejectionError::TypeError(1));
            QCOMPARE(log.texts(), QStringList({"Reject signal received '" + name + "'",
                                               "Reject signal received '" + name + "'"}));
            // Both rejects have been handled by now, yet nothing has been written.
            QVERIFY(db.savedRejections.isEmpty());
            plugin.disableMoneyReceivers();
        }
        // Disabling and destroying the plug-in together produce a single save, in which the two
        // equal errors add up to a count of 2.
        QCOMPARE(db.savedRejections.size(), 1);
        QCOMPARE(db.savedRejections.first(),
                 (QHash<QString, int>{{VRejectionError::errorName(VRejectionError::TypeError(1)), 2}}));
    }

    // Counts are kept per error name and saved as a whole: a, a, b, a gives 3 for a and 1 for b.
    void rejectionStatistics()
    {
        RejectionErrorStatistics stats(&db);
        const auto a = VRejectionError::TypeError(1);
        const auto b = VRejectionError::TypeError(2);
        stats.addError(a);
        stats.addError(a);
        stats.addError(b);
        stats.addError(a);
        stats.save();
        // Saving does not reset the counts, so the second save writes the same numbers again.
        stats.save();
        const QHash<QString, int> expected{{VRejectionError::errorName(a), 3}, {VRejectionError::errorName(b), 1}};
        // The outer parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(db.savedRejections, (QList<QHash<QString, int>>{expected, expected}));
        stats.clear();
        // After clear the save still happens but writes an empty set, which becomes the third
        // entry.
        stats.save();
        QVERIFY(db.savedRejections.last().isEmpty());

        // Without a database counting works as usual and save does nothing, so the number of saved
        // entries stays at 3.
        RejectionErrorStatistics withoutDb(nullptr);
        withoutDb.addError(a);
        QCOMPARE(withoutDb.counts().value(VRejectionError::errorName(a)), 1);
        withoutDb.save();
        QCOMPARE(db.savedRejections.size(), 3);
    }

    // A signal emitted without its last argument must still reach listeners with that argument
    // filled in by its default: -1 for the cassette signal and 0 for the validator error.
    void shortSignalFormsGetTheirDefaults()
    {
        QSignalSpy spy(&devices, &AbstractDevices::correctCassetteContent);
        QSignalSpy errors(&devices, &AbstractDevices::billValidatorError);
        emit devices.correctCassetteContent(1, BanknoteCountList());
        emit devices.billValidatorError(QStringLiteral("e"), QStringLiteral("d"));
        QCOMPARE(spy.at(0).at(2).toInt(), -1);
        QCOMPARE(errors.at(0).at(2).toInt(), 0);
    }

    // ---- texts

    void commissionTexts_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("fix");
        QTest::addColumn<QString>("text");
        // Built with the currency helper, so the rows do not depend on how amounts are formatted.
        const QString ten = CurrencyUtility::getCurrencyString(10, 2, 643, false);
        const QString five = CurrencyUtility::getCurrencyString(5, 2, 643, false);
        // Only when all three parts are zero does the text say that there is no fee.
        QTest::newRow("empty") << 0.0 << 0.0 << 0.0 << "No fee!";
        QTest::newRow("all parts") << 2.5 << 10.0 << 5.0 << "Fee of 2.5%. Minimum " + ten + "<br>Fix " + five;
        // The percentage is cut to six significant digits, so 33.333333 reads 33.3333. A minimum
        // or fixed part of zero is left out.
        QTest::newRow("six digits") << 33.333333 << 0.0 << 0.0 << "Fee of 33.3333%.";
        // A fixed fee alone still prints the percentage, as 0%.
        QTest::newRow("fixed only") << 0.0 << 0.0 << 5.0 << "Fee of 0%.<br>Fix " + five;
    }

    void commissionTexts()
    {
        QFETCH(double, percent);
        QFETCH(double, minimum);
        QFETCH(double, fix);
        QFETCH(QString, text);
        Commission commission;
        commission.percent = percent;
        commission.min = minimum;
        commission.fix = fix;
        QCOMPARE(PaymentBase::commissionTextDefault(commission, 643), text);
    }

    void cashInText()
    {
        TestPlugin plugin;
        wire(&plugin);
        PaymentData data;
        PaymentSettings settings;
        settings.currencyId = 643;
        plugin.setPaymentSettings(settings);
        plugin.setPaymentData(&data);
        QCOMPARE(plugin.tarvikText(), QStringLiteral("No fee!"));

        // The data is changed after it was handed over. The plug-in must see the new values
        // through its pointer, without another call to setPaymentData.
        data.provider.minAmount = 100;
        data.commission.percent = 10;
        data.calculator.reset(new LowerCommissionCalculator(0, 10, 0));
        // The minimum shown is what the customer has to insert: the provider's 100 plus the
        // commission that comes on top of it.
        const double onMinimum = UpperCommissionCalculator(*data.calculator).commission(100);
        // Guards the comparison below; with a commission of zero it could not tell whether the
        // commission was added.
        QVERIFY(onMinimum > 0);
        QCOMPARE(plugin.tarvikText(), PaymentBase::commissionTextDefault(data.commission, 643)
                                          + "<br>Min amount <b>" + plugin.currency(100 + onMinimum, 2) + "</b>");
    }

    // Rows for the two buttons, with a provider minimum of 50. Going back is possible only while
    // nothing has been inserted in this payment; going on needs money that passes the checks
    // switched on in the row.
    void cashInButtons_data()
    {
        QTest::addColumn<double>("payment");
        QTest::addColumn<double>("free");
        QTest::addColumn<bool>("checkMin");
        QTest::addColumn<bool>("checkCommission");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("next");
        QTest::newRow("no money") << 0.0 << 0.0 << true << true << true << false;
        // With nothing inserted but 20 left over, going on is allowed although 20 is below the
        // minimum of 50.
        QTest::newRow("left from earlier payment") << 0.0 << 20.0 << true << true << true << true;
        QTest::newRow("inserted, below minimum") << 40.0 << 0.0 << true << false << false << false;
        // The rest counts towards the minimum: 40 + 20 = 60 reaches 50, while 40 alone in the row
        // above does not.
        QTest::newRow("inserted, with rest reaches minimum") << 40.0 << 20.0 << true << false << false << true;
        QTest::newRow("inserted, commission eats it") << 1.0 << 0.0 << false << true << false << false;
        // The same sum of 1 as in the row above passes once the commission check is off.
        QTest::newRow("inserted, plain") << 1.0 << 0.0 << false << false << false << true;
    }

    void cashInButtons()
    {
        QFETCH(double, payment);
        QFETCH(double, free);
        QFETCH(bool, checkMin);
        QFETCH(bool, checkCommission);
        QFETCH(bool, back);
        QFETCH(bool, next);

        TestPlugin plugin;
        wire(&plugin);
        FakePaymentRegister reg;
        // Fixed answers for the inserted sum and the rest, so no payment has to be booked.
        reg.fixedPayment = payment;
        reg.fixedFree = free;
        plugin.setPaymentRegister(&reg);
        PaymentData data;
        data.provider.minAmount = 50;
        data.calculator.reset(new LowerCommissionCalculator(0, 0, 2));   // a sum of 1 leaves nothing to pay
        plugin.setPaymentData(&data);

        FakeTarvik widget;
        plugin.updateTarvikButtons(&widget, checkMin, checkCommission);
        // Exactly one update per call, with both button states set together.
        QCOMPARE(widget.states.size(), 1);
        QCOMPARE(widget.states.first(), qMakePair(back, next));

        plugin.updateTarvikButtons(nullptr, checkMin, checkCommission);   // nothing happens
    }

    // Caption and value are joined differently by printer kind: the "[jb]" mark goes only to a
    // printer that is not a fiscal register.
    void receiptBlocks_data()
    {
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<QString>("separator");
        QTest::newRow("plain printer") << false << ": [jb]";
        QTest::newRow("fiscal register") << true << ": ";
    }

    void receiptBlocks()
    {
        QFETCH(bool, fiscal);
        QFETCH(QString, separator);

        FieldList fields;
        Field account;
        account.caption = QStringLiteral("Account");
        account.userValue = QStringLiteral("12345");
        fields << account;
        Field tariff;
        tariff.caption = QStringLiteral("Tariff");
        // For a list field the receipt shows the title of the chosen value and not its id, so "2"
        // prints as "Gold".
        tariff.type = QStringLiteral("list");
        tariff.values << VarValue{QStringLiteral("1"), QStringLiteral("Basic")}
                      << VarValue{QStringLiteral("2"), QStringLiteral("Gold")};
        tariff.userValue = QStringLiteral("2");
        fields << tariff;
        Field unknown = tariff;
        unknown.caption = QStringLiteral("Other");
        // An id that is not in the list: the line stays, with the caption and an empty value.
        unknown.userValue = QStringLiteral("9");
        fields << unknown;
        QCOMPARE(PaymentBase::fieldsCheckDefault(fiscal, fields),
                 "Account" + separator + "12345\r\nTariff" + separator + "Gold\r\nOther" + separator + "\r\n");

        PaymentAttributeList attributes;
        attributes << PaymentAttribute::getTextAttributeForPrint(QStringLiteral("Code"), QStringLiteral("777"));
        // An attribute meant only for the screen must not appear on the receipt.
        attributes << PaymentAttribute::getTextAttributeForShow(QStringLiteral("Hidden"), QStringLiteral("x"));
        // With an empty caption the separator is dropped too, and the value stands alone on its
        // line.
        attributes << PaymentAttribute::getTextAttributeForShowAndPrint(QString(), QStringLiteral("Thank you"));
        QCOMPARE(PaymentBase::attributesCheckDefault(fiscal, attributes),
                 "Code" + separator + "777\r\nThank you\r\n");

        printer.fiscal = fiscal;
        TestPlugin plugin;
        wire(&plugin);
        // The plug-in must find out the printer kind from its device set and then give the same
        // text as the static function.
        QCOMPARE(plugin.fieldsCheck(fields), PaymentBase::fieldsCheckDefault(fiscal, fields));
        // The printer is shared, so the flag is put back for the tests that follow.
        printer.fiscal = false;
    }

    // The source texts are lookup keys and must match the code letter for letter, including
    // trailing spaces as in "Fee of ".
    void translations_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        QTest::newRow("ru fee") << "ru" << "Fee of " << QStringLiteral("Комиссия ");
        QTest::newRow("ru minimum") << "ru" << "Minimum " << QStringLiteral("но не менее ");
        QTest::newRow("ru rest") << "ru" << "The rest of means" << QStringLiteral("Остаток средств");
        QTest::newRow("pt min amount") << "pt" << "Min amount " << QStringLiteral("Quantidade mínima ");
        QTest::newRow("pt no fee") << "pt" << "No fee!" << QStringLiteral("Sem taxa!");
        QTest::newRow("pt fix") << "pt" << "Fix " << QStringLiteral("Consertar ");
    }

    // The catalogues are embedded under /languages and switched by the
    // program's Translator like those of every other module.
    void translations()
    {
        QFETCH(QString, language);
        QFETCH(QString, source);
        QFETCH(QString, translation);
        Translator translator;
        translator.setLanguage(language);
        // Checks that the catalogue was really installed, so a missing file is reported apart from
        // a missing translation.
        QVERIFY(translator.installedFiles().contains(QStringLiteral(":/languages/paymentbase_") + language
                                                     + QStringLiteral(".qm")));
        QCOMPARE(PaymentBase::tr(source.toUtf8().constData()), translation);
        // This text is complete on its own, so it can also be checked through the function that
        // produces it.
        if (source == QLatin1String("No fee!"))
            QCOMPARE(PaymentBase::commissionTextDefault(Commission(), 643), translation);
        // Switching back to English must bring the source text back, which the tests comparing
        // English texts depend on.
        translator.setLanguage(QStringLiteral("en"));
        QCOMPARE(PaymentBase::tr(source.toUtf8().constData()), source);
    }
};

// Starts a full GUI application, which the QWidget in showForm needs.
QTEST_MAIN(TestPaymentBase)
#include "tst_paymentbase.moc"
