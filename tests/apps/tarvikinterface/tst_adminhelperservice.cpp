// The service helper's device tests, connection check and receipt reprint
// on the real store in a temp root, fake devices signalling from their own
// threads and a recording printer.

#include "registerfixture.h"

#include <support/fakebillvalidator.h>
#include <support/fakecoinacceptor.h>
#include <support/fakedevices.h>
#include <support/fakedispenser.h>
#include <support/fakerecycler.h>
#include <support/recordingprinter.h>
#include <support/signalwaiter.h>

#include "adminhelper.h"

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <common/payment.h>
#include <common/settinggroups.h>
#include <common/settings.h>
#include <devices/comportcontroller.h>

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Gives the stored path of a key of the general group, the form KioskFixture::setSetting takes, so
// a test can name a setting by its enum value.
QString generalKey(Setting::general::key k)
{
    return Settings::keyPath<Setting::general>(k);
}

// Makes the missing folders first and replaces an existing file. QVERIFY returns from this helper
// alone: after a failed open the calling test is marked failed but runs on. The text goes out as
// UTF-8 without newline translation, so a \r\n in it stays as it is.
void writeFile(const QString& path, const QString& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content.toUtf8());
}

QString templates()
{
    // The callers append a file name directly, so the path has to end in a separator.
    return ApplicationPaths::getInstance()->templatesPath();
}

QString monthFolder(const QDate& local)
{
    // The month has no leading zero: 14 May 2026 gives "payment/2026 5/". The date has to be the
    // local one, since the copies are filed by local month.
    return ApplicationPaths::getInstance()->checksPath() + QStringLiteral("payment/")
           + local.toString(QStringLiteral("yyyy M")) + QLatin1Char('/');
}

}  // namespace

// The test slots build a Rig of their own on the stack, so recorded calls, log and lines start
// empty in each test.
class AdminHelperServiceTest : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // The order of these members matters. fx stands first because the constructor hands its
        // root to the helper. helper stands after the fakes and devices because members are
        // destroyed in reverse: it goes while the objects it points to still exist.
        RegisterFixture fx;
        FakeDevices devices;
        FakeBillValidator bv;
        FakeCoinAcceptor coins;
        FakeDispenser dispenser;
        RecordingPrinter printer;
        AdminHelper helper;
        // The text of the toLog signals; their first argument is dropped.
        QStringList log;
        // The billLog lines alone. moneyAcceptorTest shows that they reach toLog as well.
        QStringList lines;

        Rig()
        {
            // The helper gets the address of devices, not of the single fakes. A test can
            // therefore add or clear a device later and the next helper call sees it, as
            // dispenserTests does with the recycler.
            devices.billValidator = &bv;
            devices.coinAcceptor = &coins;
            devices.dispenser = &dispenser;
            devices.printer = &printer;
            helper.setDb(fx.root);
            helper.setDevices(&devices);
            // No receiver object is given, so the lambda runs directly at the emit. What a helper
            // call logs is in the list when the call returns.
            QObject::connect(&helper, &AdminHelper::toLog,
                             [this](const QString&, const QString& text) { log << text; });
            QObject::connect(&helper, &AdminHelper::billLog, [this](const QString& text) { lines << text; });
        }
        // Plays the other side of the command queue by writing an answer into the row. In
        // connectionCheck 1 is a command not yet taken, 2 one taken, 3 done and 4 an error.
        bool setCommand(const QString& id, int status, const QString& report = QString())
        {
            return fx.exec(QStringLiteral("command.dat"), QStringLiteral("UPDATE commandQueue SET status=?, report=? WHERE id=?"),
                           {status, report, id});
        }
        QString lastCheckId()
        {
            // The highest rowid is the newest command, which tells a second check from the first.
            // The conditions also hold the helper to the right type, sender and receiver: a
            // command that differs is not found and the id comes back empty.
            return fx.scalar(QStringLiteral("command.dat"),
                             QStringLiteral("SELECT id FROM commandQueue WHERE type='GetDealerBalance' AND who='settings' "
                                            "AND whom='tarvikgate' ORDER BY rowid DESC LIMIT 1"))
                .toString();
        }
        // A payment in the store, with its post time set (UTC).
        qlonglong payment(const QDateTime& postUtc = QDateTime())
        {
            const qlonglong session = qlonglong(fx.pay->getNewSession());
            const qlonglong id = qlonglong(fx.pay->addPayment(testProvider(), 10, 0, session, false));
            // Without a date the row keeps what addPayment wrote. A given date must be in UTC
            // already, because it is stored as plain text without a zone.
            if (postUtc.isValid())
                fx.exec(QStringLiteral("base.dat"), QStringLiteral("UPDATE payTransaction SET post_date=? WHERE ptId=?"),
                        {postUtc.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), id});
            return id;
        }
    };

private slots:
    // A queued signal from a fake's thread can carry this type only once it is registered by name.
    // Otherwise Qt drops the signal with a warning and the waits below run out.
    void initTestCase() { qRegisterMetaType<BanknoteCountList>("BanknoteCountList"); }

    // --- device tests ------------------------------------------------------------

    void moneyAcceptorTest()
    {
        Rig r;
        // Written after the rig is built, so billEnable has to read the nominals when it is
        // called. Out of the one list 100 and 500 go to the notes and 5 to the coins.
        KioskFixture::setSetting(generalKey(Setting::general::acceptedNominals), QStringLiteral("100;500;5"));
        r.helper.billEnable();
        QCOMPARE(r.lines, QStringList({"Accepted notes: '100, 500'", "Accepted coins: '5'"}));
        QCOMPARE(r.bv.enabledList(), QList<double>({100, 500}));
        QVERIFY(r.bv.calls.contains(QStringLiteral("billEnable")));
        QCOMPARE(r.coins.calls.last(), QStringLiteral("coinEnable"));

        // An offered bill is stacked; each stacked note or coin gives a line.
        r.lines.clear();
        // The fake signals from its own thread, so the line is waited for and not expected right
        // after the call.
        r.bv.sendEscrow(100);
        QVERIFY(SignalWaiter::waitFor([&] { return r.lines.size() == 1; }, 3000));
        QCOMPARE(r.lines.first(), QStringLiteral("Escrow ") + CurrencyUtility::getCurrencyString(100, 2, 643, false));
        // The test itself did not ask for the stacking; the helper does it in answer to the
        // escrow.
        QVERIFY(r.bv.calls.contains(QStringLiteral("billStack")));
        r.bv.sendStacked(1, 100);
        r.coins.sendStacked(2, 5);
        QVERIFY(SignalWaiter::waitFor([&] { return r.lines.size() == 3; }, 3000));
        QCOMPARE(r.lines.at(1), QStringLiteral("Stacked ") + BanknoteCount(Banknote::Note, 100, 643, 1).toText());
        QCOMPARE(r.lines.at(2), QStringLiteral("Stacked ") + BanknoteCount(Banknote::Coin, 5, 643, 1).toText());
        // The same three lines went to toLog, in the same order and as its last entries.
        QCOMPARE(r.log.mid(r.log.size() - 3), r.lines);

        // Started twice, every line comes twice; the stop removes both.
        r.helper.billEnable();
        // The second start writes its own two "Accepted" lines. They are dropped here, so the two
        // lines counted below both come from the one stacked note.
        r.lines.clear();
        r.bv.sendStacked(1, 100);
        QVERIFY(SignalWaiter::waitFor([&] { return r.lines.size() == 2; }, 3000));
        r.helper.billDisable();
        QVERIFY(r.bv.calls.contains(QStringLiteral("billDisable")));
        QCOMPARE(r.coins.calls.last(), QStringLiteral("coinDisable"));
        r.lines.clear();
        r.bv.sendStacked(1, 100);
        r.coins.sendStacked(2, 5);
        // Nothing should come, so there is no condition to wait for. The 50 ms let the event loop
        // deliver a signal that is still connected.
        QTest::qWait(50);
        QCOMPARE(r.lines, QStringList());
    }

    void moneyAcceptorTestWithoutNotes()
    {
        Rig r;
        KioskFixture::setSetting(generalKey(Setting::general::acceptedNominals), QStringLiteral("1;2"));
        r.helper.billEnable();
        // Both nominals count as coins. The notes line is still written, with empty quotes, and
        // the validator is left with an empty list, while the coin acceptor is switched on as
        // usual.
        QCOMPARE(r.lines, QStringList({"Accepted notes: ''", "Accepted coins: '1, 2'"}));
        QCOMPARE(r.bv.enabledList(), QList<double>());
        QCOMPARE(r.coins.calls.last(), QStringLiteral("coinEnable"));
    }

    void presence_data()
    {
        // The first three columns say which fake gets a port, the last two what the helper must
        // answer. The validator or the coin acceptor alone is enough for a money acceptor.
        QTest::addColumn<bool>("bvReal");
        QTest::addColumn<bool>("coinsReal");
        QTest::addColumn<bool>("dispenserReal");
        QTest::addColumn<bool>("acceptor");
        QTest::addColumn<bool>("dispenser");
        QTest::newRow("all plugs") << false << false << false << false << false;
        QTest::newRow("bill validator") << true << false << false << true << false;
        QTest::newRow("coin acceptor only") << false << true << false << true << false;
        QTest::newRow("dispenser") << false << false << true << false << true;
    }
    void presence()
    {
        QFETCH(bool, bvReal);
        QFETCH(bool, coinsReal);
        QFETCH(bool, dispenserReal);
        QFETCH(bool, acceptor);
        QFETCH(bool, dispenser);
        Rig r;
        // A port makes a fake count as a real device here; without one it is taken for a plug.
        if (bvReal)
            r.bv.setPort(new ComPortController);
        if (coinsReal)
            r.coins.setPort(new ComPortController);
        if (dispenserReal)
            r.dispenser.setPort(new ComPortController);
        // The dispenser's plug state is also a flag of devices, so it is set to agree with the
        // port.
        r.devices.dispenserIsPlug = !dispenserReal;
        QCOMPARE(r.helper.isMoneyAcceptorValid(), acceptor);
        QCOMPARE(r.helper.isDispenserValid(), dispenser);
        // Without devices both answers are no; the helper must not follow the null pointer.
        r.helper.setDevices(nullptr);
        QVERIFY(!r.helper.isMoneyAcceptorValid());
        QVERIFY(!r.helper.isDispenserValid());
    }

    void dispenserTests()
    {
        Rig r;
        r.helper.dispenserPurge();
        r.helper.dispenserTestDispense(2);
        r.helper.dispenserDispenseBanknote(3);
        // Three calls leave four lines: one for the purge, a start and an end with the rejected
        // count for the test dispense, and one for the single banknote.
        QCOMPARE(r.log, QStringList({"Dispenser purge", "Start \"Test dispenser\". Cassette=2",
                                     "End \"Test dispenser\". Cassette=2 rejected=0",
                                     "Start Dispense 1 banknote clicked for dispenser\\recycler cassette by number 3"}));

        // Without a recycler nothing; with one the cassette gets its note.
        r.helper.setRecyclerCassetteNominal(1, 100);
        FakeRecycler recycler;
        r.devices.recycler = &recycler;
        r.log.clear();
        r.helper.setRecyclerCassetteNominal(2, 500);
        // The call names just a cassette and a nominal, so the expected text takes its currency
        // from the recycler.
        QCOMPARE(r.log, QStringList({QStringLiteral("Set current banknote %1 for \"Recycler Cassette 2\"")
                                         .arg(Banknote(Banknote::Note, 500, recycler.getCurrency()).toText())}));
    }

    // --- connection check --------------------------------------------------------

    void connectionCheck_data()
    {
        // Status 3 and 4 end a check; 1 and 2 do not, so their rows run into the time-out. The
        // failure text is a fixed start with two blanks at its end, followed by the report, so an
        // error without a report keeps the blanks.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::newRow("done") << 3 << "" << true << "Connection succesful";
        QTest::newRow("error") << 4 << "" << false << "Connection not succesful !!!  ";
        QTest::newRow("error with a report") << 4 << "HTTP 502" << false << "Connection not succesful !!!  HTTP 502";
        QTest::newRow("never taken") << 1 << "" << false << "Connection not succesful !!!  connection timeout";
        QTest::newRow("taken, no answer") << 2 << "" << false << "Connection not succesful !!!  connection timeout";
    }
    void connectionCheck()
    {
        QFETCH(int, status);
        QFETCH(QString, report);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        Rig r;
        // A poll every 20 ms and a time-out of 200 ms keep the last two rows short, far below the
        // 3000 ms waited for the result.
        r.helper.setConnectionCheckTiming(20, 200);
        QSignalSpy result(&r.helper, &AdminHelper::checkConnectionResult);
        r.helper.checkConnection();
        // The command is in the queue when checkConnection returns, so its id can be read at once.
        // The answer is written before result.wait lets the event loop run.
        const QString id = r.lastCheckId();
        QVERIFY(!id.isEmpty());
        QVERIFY(r.setCommand(id, status, report));
        QVERIFY(result.wait(3000));
        QCOMPARE(result.count(), 1);
        QCOMPARE(result.at(0).at(0).toBool(), ok);
        QCOMPARE(result.at(0).at(1).toString(), text);
        // Three more poll periods pass to show that the check ended with its result and does not
        // report twice.
        QTest::qWait(60);
        QCOMPARE(result.count(), 1);
    }

    // An answer that came by the last poll is reported, not taken for a time-out.
    void answerAtTheLastPoll()
    {
        Rig r;
        // Poll period and time-out are equal, so the first poll is also the last. The status must
        // be read before the time is judged; the other way round this ends in "connection
        // timeout".
        r.helper.setConnectionCheckTiming(20, 20);
        QSignalSpy result(&r.helper, &AdminHelper::checkConnectionResult);
        r.helper.checkConnection();
        QVERIFY(r.setCommand(r.lastCheckId(), 3));
        QVERIFY(result.wait(3000));
        QCOMPARE(result.at(0).at(1).toString(), QStringLiteral("Connection succesful"));
    }

    void stopAndRestart()
    {
        Rig r;
        // The time-out lies beyond the waits of this test, so a result comes from a stop or an
        // answer and not from time running out.
        r.helper.setConnectionCheckTiming(50, 5000);
        QSignalSpy result(&r.helper, &AdminHelper::checkConnectionResult);
        r.helper.stopCheckConnection();   // nothing runs: nothing to say
        QCOMPARE(result.count(), 0);

        r.helper.checkConnection();
        const QString first = r.lastCheckId();
        // The stop reports at once, with the text of a time-out, and leaves the command row in the
        // queue, where it is counted below.
        r.helper.stopCheckConnection();
        QCOMPARE(result.count(), 1);
        QCOMPARE(result.at(0).at(1).toString(), QStringLiteral("Connection not succesful !!!  connection timeout"));
        QCOMPARE(r.fx.count(QStringLiteral("command.dat"), QStringLiteral("SELECT count(*) FROM commandQueue WHERE id=?"),
                            {first}),
                 1);

        // A second check replaces the first: its answer alone counts.
        result.clear();
        r.helper.checkConnection();
        const QString a = r.lastCheckId();
        r.helper.checkConnection();
        const QString b = r.lastCheckId();
        QVERIFY(a != b);
        // An error for the replaced command. Three polls of 50 ms pass without a result, which
        // also shows that the second start did not report the first check as failed.
        QVERIFY(r.setCommand(a, 4));
        QTest::qWait(150);
        QCOMPARE(result.count(), 0);
        QVERIFY(r.setCommand(b, 3));
        QVERIFY(result.wait(3000));
        QCOMPARE(result.count(), 1);
        QVERIFY(result.at(0).at(0).toBool());
    }

    void commandLost()
    {
        Rig r;
        r.helper.setConnectionCheckTiming(20, 5000);
        QSignalSpy result(&r.helper, &AdminHelper::checkConnectionResult);
        r.helper.checkConnection();
        // A missing row ends the check at a poll and not at the 5000 ms time-out, which
        // result.wait(3000) would not live to see. The result has an empty report; the reason
        // stands in the log.
        QVERIFY(r.fx.exec(QStringLiteral("command.dat"), QStringLiteral("DELETE FROM commandQueue")));
        QVERIFY(result.wait(3000));
        QCOMPARE(result.at(0).at(1).toString(), QStringLiteral("Connection not succesful !!!  "));
        QVERIFY(r.log.contains(QStringLiteral("Check connection command not found")));
    }

    // --- reprint -----------------------------------------------------------------

    void savedCopy_data()
    {
        // folderMonthOffset moves the folder of the copy against the month of the post date; found
        // says whether the copy must still be picked up.
        QTest::addColumn<QDateTime>("postLocal");
        QTest::addColumn<int>("folderMonthOffset");
        QTest::addColumn<bool>("found");
        const QDateTime midMonth(QDate(2026, 5, 14), QTime(12, 0), Qt::LocalTime);
        // Two seconds before June. With offset 1 the copy lies in "2026 6" though the payment is
        // of May, so the month after the post date has to be searched too.
        const QDateTime lastSecond(QDate(2026, 5, 31), QTime(23, 59, 58), Qt::LocalTime);
        QTest::newRow("month of the post date") << midMonth << 0 << true;
        // Still April in UTC: the copy lies under the local date.
        QTest::newRow("first hour of the 1st") << QDateTime(QDate(2026, 5, 1), QTime(0, 30), Qt::LocalTime) << 0 << true;
        QTest::newRow("saved just after midnight on the 1st") << lastSecond << 1 << true;
        // The search does not go backwards: a copy in "2026 4" for a payment of May is passed over
        // and the template is used.
        QTest::newRow("a month before") << midMonth << -1 << false;
    }
    void savedCopy()
    {
        QFETCH(QDateTime, postLocal);
        QFETCH(int, folderMonthOffset);
        QFETCH(bool, found);
        Rig r;
        // The template is there in all rows, so a copy that is missed shows as "from template"
        // with the payment's id.
        writeFile(templates() + QStringLiteral("check_payment.tmp"), QStringLiteral("from template %%transactionID%%"));
        const qlonglong id = r.payment(postLocal.toUTC());
        // Year and month alone make the folder: 31 May plus one month is 30 June in Qt, which
        // gives the same folder as 1 June.
        const QString folder = monthFolder(postLocal.date().addMonths(folderMonthOffset));
        // Markup, a placeholder, characters beyond ASCII and a \r\n have to reach the printer
        // unchanged: a saved copy is not filled again.
        const QString copy = QStringLiteral("Saved receipt [b]%%amount%%[/b] \xd0\xa0\r\n");
        // The date in the name is the same in all rows, whatever the post date, so the copy has to
        // be found by the id in brackets.
        writeFile(folder + QStringLiteral("14.05.2026 12-00-01 (%1).check.txt").arg(id), copy);
        // Another payment whose id ends in this one's.
        writeFile(folder + QStringLiteral("14.05.2026 12-00-02 (5%1).check.txt").arg(id), QStringLiteral("other"));
        r.helper.printPaymentCheck(id);
        const QString printed = found ? copy : QStringLiteral("from template %1").arg(id);
        QCOMPARE(r.printer.calls, QStringList({"printString:" + printed, "feed", "feed", "feed", "cut", "dispense"}));
    }

    void wildcardAnchored()
    {
        Rig r;
        const qlonglong id = r.payment();
        const QDate today = QDateTime::currentDateTime().date();
        // For id 7 this is "x (57).check.txt", which ends in "7).check.txt". The search has to
        // include the opening bracket, or payment 7 would print the receipt of payment 57.
        writeFile(monthFolder(today) + QStringLiteral("x (5%1).check.txt").arg(id), QStringLiteral("other"));
        r.helper.printPaymentCheck(id);
        // With neither a copy nor a template the text is empty, and it is still sent to the
        // printer.
        QCOMPARE(r.printer.calls.first(), QStringLiteral("printString:"));
    }

    void fiscalPrintsTextOnly()
    {
        Rig r;
        // The fiscal flag picks the template with _kkm in its name and leaves out the feeds, the
        // cut and the dispense.
        r.printer.fiscal = true;
        writeFile(templates() + QStringLiteral("check_payment_kkm.tmp"), QStringLiteral("kkm"));
        r.helper.printPaymentCheck(r.payment());
        QCOMPARE(r.printer.calls, QStringList({"printString:kkm"}));
        // No printer object: nothing at all.
        r.devices.printer = nullptr;
        // There are no calls to compare; it is enough that this returns.
        r.helper.printPaymentCheck(1);
    }

    void templateChoice_data()
    {
        // A provider's own template wins over the general one, and the fiscal flag picks the _kkm
        // file in both cases.
        QTest::addColumn<QString>("providerId");
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<QString>("text");
        QTest::newRow("provider's own") << "p1" << false << "own";
        QTest::newRow("provider's own, fiscal") << "p1" << true << "own kkm";
        QTest::newRow("general") << "p2" << false << "general";
        QTest::newRow("general, fiscal") << "p2" << true << "general kkm";
        // Put in front of "_check_payment.tmp" this id would name a file in the parent folder, so
        // an id with path parts gets the general template.
        QTest::newRow("not a bare id") << "../p1" << false << "general";
    }
    void templateChoice()
    {
        QFETCH(QString, providerId);
        QFETCH(bool, fiscal);
        QFETCH(QString, text);
        Rig r;
        r.printer.fiscal = fiscal;
        writeFile(templates() + QStringLiteral("p1_check_payment.tmp"), QStringLiteral("own"));
        writeFile(templates() + QStringLiteral("p1_check_payment_kkm.tmp"), QStringLiteral("own kkm"));
        writeFile(templates() + QStringLiteral("check_payment.tmp"), QStringLiteral("general"));
        writeFile(templates() + QStringLiteral("check_payment_kkm.tmp"), QStringLiteral("general kkm"));
        // A file a crafted id would reach.
        writeFile(templates() + QStringLiteral("../p1_check_payment.tmp"), QStringLiteral("outside"));
        Payment p;
        p.provider.id = providerId;
        QCOMPARE(r.helper.paymentCheckText(p), text);
    }

    void placeholders_data()
    {
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<QString>("expected");
        // %1 is the separator between label and value: with markup for the receipt printer, plain
        // for the fiscal one. The two expected texts differ in nothing else.
        const QString fields = QStringLiteral("Account%1%%phone%%\r\nTariff%1Gold\r\nZone%1Meter%1North\r\nSouth\r\n");
        QTest::newRow("receipt printer") << false << fields.arg(QStringLiteral(": [jb]"));
        QTest::newRow("fiscal") << true << fields.arg(QStringLiteral(": "));
    }
    void placeholders()
    {
        QFETCH(bool, fiscal);
        QFETCH(QString, expected);
        Rig r;
        r.printer.fiscal = fiscal;
        // The values all differ, so two placeholders filled the wrong way round show in the
        // compared text.
        const QList<QPair<QString, QString>> settings = {
            {Settings::keyPath<Setting::auth>(Setting::auth::pointId), "4711"},
            {Settings::keyPath<Setting::auth>(Setting::auth::userId), "77"},
            {generalKey(Setting::general::paySystemName), "PaySys"},
            {generalKey(Setting::general::dealerPerson), "Person"},
            {generalKey(Setting::general::dealerInn), "INN1"},
            {generalKey(Setting::general::dealerTpin), "TPIN1"},
            {generalKey(Setting::general::dealerOffice), "Office"},
            {generalKey(Setting::general::dealerAddress), "Street 1"},
            {generalKey(Setting::general::supportPhone), "+7 900"}};
        for (const auto& s : settings)
            KioskFixture::setSetting(s.first, s.second);
        const QString suffix = fiscal ? QStringLiteral("_kkm") : QString();
        writeFile(templates() + QStringLiteral("check_payment%1.tmp").arg(suffix),
                  QStringLiteral("%%providerName%%|%%amount%%|%%commission%%|%%toPay%%|%%pointID%%|%%userID%%|"
                                 "%%transactionID%%|%%sessionID%%|%%dateTime%%|%%paySystem%%|%%person%%|%%INN%%|"
                                 "%%tpin%%|%%officeAddress%%|%%address%%|%%phone%%|%%barcode%%\n%%fieldList%%"));
        Payment p;
        p.id = 123;
        // %%amount%% is the sum with the commission, 10 + 1.5 = "11.50", while %%toPay%% is the 10
        // without it.
        p.amount = 10;
        p.commission = 1.5;
        p.postDate = QDateTime(QDate(2026, 5, 14), QTime(9, 30), Qt::UTC);
        // The provider has no name yet, so %%providerName%% falls back to this id.
        p.provider.id = QStringLiteral("p2");
        // The caption becomes the label. Tariff below has none, so its name is used.
        Field account;
        account.name = QStringLiteral("account");
        account.caption = QStringLiteral("Account");
        account.userValue = QStringLiteral("%%phone%%");   // a value is never filled again
        Field tariff;
        tariff.name = QStringLiteral("Tariff");
        tariff.type = QStringLiteral("list");
        tariff.values = {VarValue("1", "Silver"), VarValue("2", "Gold")};
        // For a list the stored value is looked up among the variants and the variant's text is
        // printed: "2" gives "Gold".
        tariff.userValue = QStringLiteral("2");
        Field zone;   // matches no variant: the next label follows on its line
        zone.name = QStringLiteral("Zone");
        zone.type = QStringLiteral("list");
        zone.values = {VarValue("n", "North")};
        zone.userValue = QStringLiteral("x");
        Field meter;  // matches two variants: both, each on its line
        meter.name = QStringLiteral("Meter");
        meter.type = QStringLiteral("list");
        meter.values = {VarValue("m", "North"), VarValue("m", "South")};
        meter.userValue = QStringLiteral("m");
        p.provider.fields << account << tariff << zone << meter;

        // The empty place after 123 is the session, which this payment has not got. The date is
        // set in UTC and printed in local time. Nothing fills %%barcode%%, so it stays.
        const QString head = QStringLiteral("p2|11.50|1.50|10|4711|77|123||%1|PaySys|Person|INN1|TPIN1|Office|Street 1|"
                                            "+7 900|%%barcode%%\n")
                                 .arg(p.postDate.toLocalTime().toString(Qt::TextDate));
        QCOMPARE(r.helper.paymentCheckText(p), head + expected);
        QCOMPARE(r.log, QStringList({"Generate payment receipt...", "Prepare bill..."}));

        // A provider's name wins over its id; no readable template gives nothing.
        p.provider.name = QStringLiteral("Telra");
        QVERIFY(r.helper.paymentCheckText(p).startsWith(QStringLiteral("Telra|")));
        QFile::remove(templates() + QStringLiteral("check_payment%1.tmp").arg(suffix));
        QCOMPARE(r.helper.paymentCheckText(p), QString());
    }
};

// The Q_OBJECT class stands in this .cpp, so its moc output is included below; without it the test
// does not link.
QTEST_MAIN(AdminHelperServiceTest)
#include "tst_adminhelperservice.moc"
