// The cash-out plug-in in the kiosk's payment process. The gateway's
// answers are written into the store with the sqlite3 tool.

#include "cashoutrig.h"
#include "moneyjournal.h"

#include <QPluginLoader>
#include <common/settings.h>
#include <QtTest>

#include <memory>

// Runs the cash-out plug-in through payments on a rig that joins a simulated dispenser, a scripted
// wallet, a recording printer and the payment register. A test drives the dialogue by typing into
// entries and emitting the signals of the shown widgets, then plays the gateway by moving a stored
// transaction to a new state. PsChecked on the check opens the pay-out, and PsOk or PsPayError on
// the later pay transaction lets the payment finish. Database rows, wallet scripts and session
// variables a case depends on go in before the step that uses them. Results are read from screens,
// wallet calls, events, receipts and the note counts.
class TestCashout : public QObject
{
    Q_OBJECT

    std::unique_ptr<CashoutRig> rig;

    // One joined string lets a test look for text anywhere in the log, and also prove that a
    // secret is nowhere in it. It stands outside the slots section, so Qt Test does not run it as
    // a test.
    QString logText() const { return rig->log.join('\n'); }

private slots:
    // Qt Test calls this before every test function and every data row, so each row has its own
    // rig. If a check fails here, the test itself is not run.
    void init()
    {
        rig.reset(new CashoutRig);
        QVERIFY(rig->ready());
        QVERIFY(rig->disp.bringUp(30, 30));
        AbstractDispenserDevice* d = rig->disp.disp();
        // The device counts its cassettes after a pay-out: a test note to the reject box.
        int rejected = 0;
        d->testDispense(1, rejected);
        // Taken after the test note has gone, so that note is not mistaken for part of a pay-out.
        // Later checks subtract only what the customer was given.
        rig->startNotes = rig->disp.sim.notes(0) + rig->disp.sim.notes(1);
        // Readiness alone is not enough: the cassette errors must have cleared too. On a timeout
        // the message shows the state, error and note state the device was stuck in.
        QVERIFY2(DispenserRig::waitFor([d]() { return d->isReady() && !d->haveErrorInCassettes(); }),
                 qPrintable(QString("state %1 error %2 notes %3").arg(d->getState()).arg(d->getError()).arg(d->getNoteState())));
    }

    // Runs after each test, failed ones included. The reset in init builds the new rig before it
    // deletes the old one, so without this step two rigs would exist at once.
    void cleanup()
    {
        rig.reset();
    }

    void loadsAsCashout()
    {
        QVERIFY(rig->begin());
        // The cast gives null when the plug-in does not offer this interface, hence the check
        // before the first use.
        auto* info = qobject_cast<PluginsInterface*>(rig->plugin.data());
        QVERIFY(info);
        QCOMPARE(info->pluginType(), 19);
        QCOMPARE(rig->plugin->paymentSchemaName(), QStringLiteral("cashout"));
        QCOMPARE(rig->plugin->overlappedSteps().size(), 10);
        QCOMPARE(rig->plugin->overlappedSteps().first(), PAYMENT_STEP_ENTERDATA);
        // Other steps and going back change nothing.
        QVERIFY(rig->plugin->goToStep(PAYMENT_STEP_PAY, true));
        // ENTERDATA is a step the plug-in overlaps, yet called with false it only has to answer
        // true.
        QVERIFY(rig->plugin->goToStep(PAYMENT_STEP_ENTERDATA, false));
        for (const QString& lang : {"ru", "pt"})
            QVERIFY(QFile::exists(":/languages/cashout_" + lang + ".qm"));
        // The translator is loaded but not installed, so the look-ups leave the application's
        // language alone. The first argument of translate is the context, and a text is found only
        // under its own context.
        QTranslator ru;
        QVERIFY(ru.load(":/languages/cashout_ru.qm"));
        QCOMPARE(ru.translate("C6OpenApi", "Amount on hold (pending)"), QString::fromUtf8("Блокировка суммы для выдачи"));
        // The locale code is itself a translatable text, so the language file decides which code
        // is used.
        QCOMPARE(ru.translate("C6gate", "en-EN"), QStringLiteral("ru-RU"));
        QCOMPARE(ru.translate("Interview", "Next question"), QString::fromUtf8("Следующий вопрос"));
    }

    // The kind column selects the preparation in refusedStart. The text column is compared
    // exactly, so the trailing space in the first row matters.
    void refusedStart_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("text");
        QTest::newRow("dispenser without hardware") << 0
            << "dispenser plugin is cap plugin, available summ=0, field is correct=yes, use short scheme=no"
            << "Sorry. Cashout is currently unavailable. ";
        QTest::newRow("no check field") << 1 << "field is correct=no"
                                        << "Sorry. Cashout is currently unavailable. Please try later.";
        QTest::newRow("short scheme, nothing to pay") << 2
            << "use short scheme=yes, user balance=0, amount prepared to dispense=0"
            << "Sorry. Market research currently unavailable. Please try later.";
    }

    // Each kind breaks one condition of the start. The plug-in must then log the reason, show a
    // question from which only cancelling is tried, and leave the wallet uncalled.
    void refusedStart()
    {
        QFETCH(int, kind);
        QFETCH(QString, warning);
        QFETCH(QString, text);
        // Constructing the loader does not load the library; that happens at instance(), which
        // only kind 0 calls. The loader's destructor does not unload it, so the device object
        // outlives this variable.
        QPluginLoader nulldisp(QDir(qEnvironmentVariable("TARVIK_PLUGINS")).filePath("nulldisp.plugin.so"));
        if (kind == 0) {
            QObject* root = nulldisp.instance();
            QVERIFY(root);
            // Takes the place of the rig's simulated dispenser before begin. The plug flag is a
            // separate field, so it has to be set along with the pointer.
            rig->devices.dispenser = qobject_cast<AbstractDispenserDevice*>(root);
            rig->devices.dispenserIsPlug = rig->devices.dispenser->isPlug();
        }
        if (kind == 1)
            rig->exec("static.dat", "DELETE FROM payField WHERE pf_id='checkptid'");
        // These two variables select the short scheme. No balance is given with them, which is why
        // the warning reports a user balance of 0.
        if (kind == 2) {
            rig->vars.add("UserId", "79001234567", "c6cashout");
            rig->vars.add("redemptionuserid", "dealer-1", "c6cashout");
        }
        QVERIFY(rig->begin());
        // value(0) gives an empty string when no line matches, so a missing warning fails the next
        // check instead of reading past the list. The search text has to keep the spelling of the
        // log.
        const QString line = rig->log.filter("Warning! Can`t cahout: dispenser plugin is ").value(0);
        QVERIFY2(line.contains(warning), qPrintable(line));
        QCOMPARE(rig->question()->question, text + "|< Back:1|Next >:0");
        QCOMPARE(rig->question()->icon, 0);
        QCOMPARE(rig->state(), 1);
        // The question's "no" signal stands for its Back button here, and it must cancel the
        // payment once.
        emit rig->question()->noClicked();
        QCOMPARE(rig->cancelled, 1);
        QVERIFY(rig->wallet.calls().isEmpty());
        // The process is cleaned up while the dispenser pointer is still set, and the pointer is
        // cleared afterwards.
        rig->cleanupProcess();
        rig->devices.dispenser = nullptr;
    }

    // The variable names are written in a different letter case than in the other tests and must
    // still be found.
    void sessionVariablesPickTheScheme()
    {
        rig->vars.add("userid", "79001234567", "c6cashout");
        rig->vars.add("RedemptionUserId", "dealer-1", "c6cashout");
        rig->vars.add("balance", "1000", "c6cashout");
        QVERIFY(rig->begin());
        QCOMPARE(rig->state(), 0);   // the questionnaire
        QVERIFY(logText().contains("This is short schema"));
        // The user id is logged with its last four digits only: 79001234567 becomes ****4567. The
        // last check of this test makes sure the full number is nowhere in the log.
        QVERIFY(logText().contains("Apply session var userid=****4567"));
        QVERIFY(logText().contains("Set userBalance=1000"));
        // The notes are 1000 and 500: the largest sum they make, whole units.
        QVERIFY(logText().contains("Set amount=1000 commission=0"));
        QVERIFY(!logText().contains("79001234567"));
    }

    // With the user already known from the session there is no phone entry: the questionnaire
    // comes first, then the one-time password, the hold, the check and the pay-out.
    void shortSchemeCashOut()
    {
        // Serves the questionnaire. The session's 1000 lies inside the range of its single rule, 1
        // to 5000.
        LocalHttpServer rules;
        QVERIFY(rules.listen());
        rules.setHandler([](const LocalHttpServer::Request&) {
            return LocalHttpServer::Reply::ok("<doc><rules><rule from=\"1\" to=\"5000\">1</rule></rules><questions>"
                                              "<question id=\"7\" text=\"Q7\"><a>yes</a><b>no</b></question>"
                                              "</questions></doc>");
        });
        // The server's address is known only once it listens, and it has to be in the settings
        // before begin.
        Settings::instance()->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::cashoutQuestionsServer),
                                              rules.url("/").toString());
        // The text "research" appears only in this template, so finding it on the receipt proves
        // which template the short scheme used.
        rig->writeTemplate("marketresearch_check_cashout.tmp", "research %%amount%%");
        rig->vars.add("userid", "79001234567", "c6cashout");
        rig->vars.add("redemptionuserid", "dealer-1", "c6cashout");
        rig->vars.add("balance", "1000", "c6cashout");
        rig->vars.add("phone", "79001234567");
        QVERIFY(rig->begin());
        QVERIFY(rig->waitShown([](QWidget* w) { return qobject_cast<FakePaymentButtons*>(w); }));
        // Next is pressed without an answer being picked, and the payment still goes on.
        emit lastShown<FakePaymentButtons>(rig->forms.shown)->nextClicked();
        QVERIFY(rig->type("Enter one time password", "4711"));
        // No amount entry and no fee question: the hold follows the session.
        QVERIFY(SignalWaiter::waitFor([&]() { return rig->checkId() > 0; }));
        // The balance comes from the session variable, so unlike in fullCashOut no balance request
        // stands between the session and the hold.
        QCOMPARE(rig->wallet.calls(), QStringList({"POST OpenApi/password/otp", "POST OpenApi/sessions",
                                                   "POST OpenApi/balance/hold"}));
        for (const FakeWallet::Seen& seen : rig->wallet.seen())
            QCOMPARE(seen.credentials, QStringLiteral("short"));
        QVERIFY(rig->wallet.seen().last().body.contains("'Amount': 1000.0000"));
        // Plays the gateway's good answer to the check, which lets the pay-out begin.
        rig->moveState(rig->checkId(), "PsChecked");
        QVERIFY(rig->waitMessage("Delivery of participation fee successful"));
        rig->cashout()->onNextClicked();
        // The short scheme's pay wait is one tick: no gateway answer awaited.
        QVERIFY(SignalWaiter::waitFor([&]() { return rig->finished == 1; }));
        const QString printed = rig->printer.calls.filter("printString:").join('\n');
        QVERIFY2(printed.contains("research " + money(1000)), qPrintable(printed));
        // Both kinds of variable must be gone at the end, those added with c6cashout and the plain
        // one, so the next customer does not inherit them.
        QVERIFY(!rig->vars.contains("userid") && !rig->vars.contains("phone"));
    }

    // The scheme with login and amount entry, followed to the printed and saved receipt. Its
    // stages depend on each other: hold, pay-out, pay transaction, final state.
    void fullCashOut()
    {
        QVERIFY(rig->toAmount());
        QCOMPARE(rig->wallet.calls(),
                 QStringList({"POST OpenApi/password/otp", "POST OpenApi/sessions", "GET OpenApi/balance/643"}));
        QVERIFY(rig->toDispense(1500));
        const FakeWallet::Seen hold = rig->wallet.seen().last();
        QCOMPARE(rig->wallet.calls().last(), QStringLiteral("POST OpenApi/balance/hold"));
        // The hold id: dealer user, four token characters, minute and second.
        QVERIFY2(QRegularExpression("'ClientExternalId': 'TarvikHold_" + rig->wallet.sessionToken.mid(9, 4) + "_\\d{1,4}'")
                     .match(QString::fromUtf8(hold.body)).hasMatch(), hold.body.constData());
        QVERIFY(hold.body.contains("'Amount': 1500.0000"));

        QVERIFY(rig->waitMessage("Amount dispensed"));
        // 1500 is paid as one note of 1000 and one of 500, so two notes are missing.
        QCOMPARE(rig->disp.sim.notes(0) + rig->disp.sim.notes(1), rig->startNotes - 2);
        // Adds up the values reported for the removed notes, so the money is checked apart from
        // the number of notes.
        double out = 0;
        for (const auto& r : rig->removed)
            out += r.second;
        QCOMPARE(out, 1500.0);
        QVERIFY(!rig->sessions.isEmpty());
        QCOMPARE(qint64(rig->sessions.first()), rig->reg->sessionId());
        // The event must be there exactly once: a repeat would report a second pay-out.
        QCOMPARE(rig->eventData(3163).count("Pay-out started"), 1);
        QVERIFY(rig->eventData(3163).contains("amount 1500"));

        // Next on the pay-out screen leads to the pay transaction, whose id the test needs before
        // it can play the gateway's answer.
        rig->cashout()->onNextClicked();
        QVERIFY(SignalWaiter::waitFor([&]() { return rig->reg->lastSale().transactionId() > 0; }));
        const qint64 pay = rig->reg->lastSale().transactionId();
        QVERIFY(rig->eventData(3164).contains("paid 1500"));
        for (int code : {3163, 3164})
            QCOMPARE(rig->scalar("info.dat", "SELECT eventType || isSending FROM eventCodes WHERE eventCode=?", {code})
                         .toString(), QStringLiteral("Information1"));
        rig->moveState(pay, "PsOk");
        QVERIFY(SignalWaiter::waitFor([&]() { return rig->finished == 1; }));

        // The receipt: saved, printed, with the transfer id and without the hidden fields.
        const QString printed = rig->printer.calls.filter("printString:").join('\n');
        QVERIFY2(printed.contains("Wallet"), qPrintable(printed));
        QVERIFY(printed.contains("Transfer ID"));
        QVERIFY(printed.contains("E-77"));
        QVERIFY(!printed.contains("second"));
        QVERIFY(printed.contains("Phone"));
        QVERIFY(printed.contains("holdid"));
        QVERIFY(!printed.contains("checkptid") && !printed.contains("token"));
        // Both numbers must be those of the pay transaction, not of the check that came before it.
        QVERIFY(printed.contains("tx=" + QString::number(pay) + " session=" + QString::number(rig->reg->lastSale().sessionId())));
        QVERIFY(QRegularExpression("at=\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d").match(printed).hasMatch());
        QVERIFY(printed.contains(QString::fromUtf8("person=Иван inn=")));
        QVERIFY(printed.contains("phone= end"));   // unknown placeholders go
        QVERIFY(!printed.contains("%%"));
        QVERIFY(printed.contains("total=" + money(1500)));
        QVERIFY(printed.contains("amount=" + money(1500)));
        // The folder name holds the month without a leading zero, so March gives 3 and not 03.
        const QString folder = ApplicationPaths::getInstance()->checksPath() + "payment/"
                               + QDate::currentDate().toString("yyyy M") + "/";
        // The transaction id stands in brackets in the file name, and exactly one file may carry
        // it: the receipt is saved once.
        QCOMPARE(QDir(folder).entryList({"*(" + QString::number(pay) + ").check.txt"}).size(), 1);
        // The tool reads the database from its own process, so it sees only what the kiosk has
        // committed.
        QVERIFY(sqliteCli(rig->base(), QStringLiteral("SELECT data FROM payTransaction WHERE ptId=%1").arg(pay))
                    .contains("1500.00"));
        QVERIFY(rig->wallet.faults().isEmpty());
        // Neither the session token nor the one-time password may reach the log.
        QVERIFY(!logText().contains(rig->wallet.sessionToken));
        QVERIFY(!logText().contains("4711"));
    }

    // The taken column is a case selector, not a count of notes. The paid column is the sum the
    // receipt must show. In the partial row the 1000 of 1500 fails and the 500 comes out.
    void payouts_data()
    {
        QTest::addColumn<int>("taken");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("message");
        QTest::newRow("partial") << 0 << 500.0
                                 << "The full amount could not be provided.\nTo receive the balance amount,\nplease try again.";
        QTest::newRow("none") << -2 << 0.0 << "The amount could not be provided.\nPlease try again.";
        // Without its started event no note may move: a kill would leave them unaccounted for.
        QTest::newRow("started event refused") << -3 << 0.0 << "The amount could not be provided.\nPlease try again.";
        // Nor without its journal entry: a kill would leave them unbooked.
        QTest::newRow("dispense not journalled") << -4 << 0.0 << "The amount could not be provided.\nPlease try again.";
    }

    // Each case spoils the pay-out at a different point. The customer must see the matching
    // message, and the payment must still run to its end with a receipt for the sum really paid.
    void payouts()
    {
        QFETCH(int, taken);
        QFETCH(double, paid);
        QFETCH(QString, message);
        QVERIFY(rig->toAmount());
        if (taken == -2) {
            // The lower cassette gone empty after the amount was accepted: the trial refuses.
            QVERIFY(rig->type("amount", "1500") && rig->waitQuestion(" Do you want"));
            rig->disp.disp()->cassettes();
            for (ICassette* c : rig->disp.disp()->cassettes())
                if (c->id() == DispenserRig::kLowerId)
                    c->init(DispenserRig::kLowerId, "Lower", BanknoteCountList());
            emit rig->question()->yesClicked();
            QVERIFY(SignalWaiter::waitFor([&]() { return rig->checkId() > 0; }));
            rig->moveState(rig->checkId(), "PsChecked");
            QVERIFY(rig->waitShown([](QWidget* w) { return qobject_cast<FakeCashout*>(w); }));
        } else if (taken == -3) {
            // The trigger aborts only inserts with code 3163, so other events are still stored.
            QVERIFY(rig->exec("info.dat", "CREATE TRIGGER refuseStart BEFORE INSERT ON events WHEN NEW.eventCode = 3163 "
                                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
            QVERIFY(rig->toDispense(1500));
        } else if (taken == -4) {
            // The journal's place taken by a folder: no entry can be written.
            QFile::remove(MoneyJournal::defaultPath());
            QVERIFY(QDir().mkpath(MoneyJournal::defaultPath()));
            QVERIFY(rig->toDispense(1500));
        } else {
            // The upper cassette's note goes to the reject box at every attempt.
            LcdmSimulator::Pack upper;
            // No note reaches the customer and one is rejected. Three such packs are queued so
            // that retries meet the same fault as the first attempt.
            upper.exited = 0;
            upper.rejected = 1;
            for (int i = 0; i < 3; ++i)
                rig->disp.sim.queuePack(0, upper);
            QVERIFY(rig->toDispense(1500));
        }
        QVERIFY2(rig->waitMessage(message), qPrintable(rig->cashout() ? rig->cashout()->text : QString()));
        // The folder is removed before Next, so the rest of the payment finds the journal's place
        // free again.
        if (taken == -4)
            QVERIFY(QDir(MoneyJournal::defaultPath()).removeRecursively());
        rig->cashout()->onNextClicked();
        QVERIFY(SignalWaiter::waitFor([&]() { return rig->reg->lastSale().transactionId() > 0; }));
        const qint64 pay = rig->reg->lastSale().transactionId();
        // The gateway refuses the pay transaction, yet the payment must finish and print.
        rig->moveState(pay, "PsPayError");
        QVERIFY(SignalWaiter::waitFor([&]() { return rig->finished == 1; }));
        QVERIFY(logText().contains("Pay transaction in error state!"));
        const QString printed = rig->printer.calls.filter("printString:").join('\n');
        QVERIFY2(printed.contains("amount=" + money(paid)), qPrintable(printed));
        // The started event is missing only where the trial refused or the store rejected it. In
        // the journal case it is present, which fixes the order: event first, journal entry
        // second, notes last.
        QCOMPARE(rig->eventData(3163).isEmpty(), paid == 0 && (taken == -2 || taken == -3));
        if (taken <= -3)
            QCOMPARE(rig->disp.sim.notesOut(0) + rig->disp.sim.notesOut(1), 0);
        if (taken == -3)
            QVERIFY(logText().contains("Error! Pay-out started event not stored: no dispense"));
        if (taken == -4)
            QVERIFY(logText().contains("Error! Dispense not journalled: no dispense"));
    }

    // A path mixes two kinds of words. "fee", "poor", "balancefails" and "holdfails" prepare the
    // rig before the login; the others are played in the order written.
    void dialogue_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("request");
        // Steps after the amount entry: "amount:<value>", "back", "no", "yes", "holdfails".
        QTest::newRow("too high by the fee") << "fee;amount:4990" << 5 << "Amount too high.\nPlease choose a smaller amount" << "";
        QTest::newRow("above the maximum") << "amount:6000" << 5 << "Amount too high." << "";
        // 750 lies between the sums that notes of 500 and 1000 can make.
        QTest::newRow("notes cannot make it") << "amount:750" << 5 << "Available notes cannot provide for that value." << "";
        QTest::newRow("limit, back: amount again") << "amount:750;back" << 4 << "entry:amount" << "";
        QTest::newRow("no at the fee question") << "amount:500;no" << 4 << "entry:amount" << "";
        QTest::newRow("amount entry, back: login") << "back" << 1 << "entry:Phone" << "";
        QTest::newRow("failed hold: error screen") << "holdfails;amount:500;yes" << 7
            << "The request can not be  processed. Please try again later." << "POST OpenApi/balance/hold";
        QTest::newRow("failed hold, back cancels it") << "holdfails;amount:500;yes;back" << 7
            << "The request can not be  processed." << "POST OpenApi/balance/hold/cancel";
        QTest::newRow("failed hold, second back") << "holdfails;amount:500;yes;back;back" << 4 << "entry:amount"
                                                  << "POST OpenApi/balance/hold/cancel";
        QTest::newRow("balance below the minimum") << "poor" << 3 << "Account balance is insufficient." << "";
        QTest::newRow("balance failed") << "balancefails" << 3 << "The request can not be  processed." << "";
    }

    // Every path ends before a successful hold, so at the end there must be no check transaction
    // and no note may have moved.
    void dialogue()
    {
        QFETCH(QString, path);
        QFETCH(int, state);
        QFETCH(QString, screen);
        QFETCH(QString, request);
        const QStringList steps = path.split(';');
        // The commission has to be in the database before the payment begins.
        if (steps.contains("fee"))
            rig->exec("static.dat", "INSERT INTO commission (provider_id, min, percent) VALUES ('c1', 20, 0)");
        if (steps.contains("poor"))
            rig->wallet.balances = "[{\"CurrencyId\":643,\"AvailableAmount\":50}]";
        if (steps.contains("balancefails"))
            rig->wallet.script("GET OpenApi/balance/643", {LocalHttpServer::Reply::withStatus(500, "{\"Error\":\"Down\"}")});
        if (steps.contains("holdfails"))
            rig->wallet.script("POST OpenApi/balance/hold", {LocalHttpServer::Reply::withStatus(409, "{\"Error\":\"No\"}")});
        // These two cases stop at a question right after the login. toAmount would wait for an
        // entry that does not come, so the login is typed here.
        if (steps.contains("poor") || steps.contains("balancefails")) {
            QVERIFY(rig->begin() && rig->type("Phone", "79001234567") && rig->type("Enter one time password", "4711"));
            QVERIFY(rig->waitQuestion(screen));
        } else {
            QVERIFY(rig->toAmount());
        }
        // Preparation words match no branch below and are passed over.
        for (const QString& step : steps) {
            if (step.startsWith("amount:")) {
                // Cuts off the seven characters of "amount:", so "amount:750" types 750.
                QVERIFY(rig->type("amount", step.mid(7)));
            } else if (step == "back") {
                // Going back is a different signal on an entry than on a question, so the widget
                // shown at that moment decides which one is sent.
                if (auto* t = qobject_cast<AbstractWgtPaymentText*>(rig->current()))
                    emit t->backClicked();
                else
                    emit rig->question()->noClicked();
            } else if (step == "no") {
                QVERIFY(rig->waitQuestion(" Do you want"));
                emit rig->question()->noClicked();
            } else if (step == "yes") {
                QVERIFY(rig->waitQuestion(" Do you want"));
                emit rig->question()->yesClicked();
                // Both the request and the error screen are awaited, so that a following "back"
                // meets the error screen and not the wait for the hold.
                QVERIFY(rig->wallet.waitFor("POST OpenApi/balance/hold"));
                QVERIFY(rig->waitQuestion("The request can not be"));
            }
        }
        if (!request.isEmpty())
            QVERIFY(rig->wallet.waitFor(request));
        if (screen.startsWith("entry:")) {
            QVERIFY(rig->waitShown([&](QWidget* w) {
                auto* t = qobject_cast<AbstractWgtPaymentText*>(w);
                // The part after the six characters of "entry:" is the caption of the expected
                // field.
                return t && t->currentField().caption == screen.mid(6);
            }));
        } else {
            QVERIFY2(rig->waitQuestion(screen), qPrintable(rig->question()->question));
        }
        QCOMPARE(rig->state(), state);
        // The && is evaluated before the ?:, so the expected number is 1 when a failed hold was
        // followed by at least one "back", and otherwise 0. Two backs still send a single cancel.
        QCOMPARE(rig->wallet.count("POST OpenApi/balance/hold/cancel"), path.count("back") && steps.contains("holdfails") ? 1 : 0);
        QCOMPARE(rig->checkId(), qint64(0));
        QCOMPARE(rig->disp.sim.notes(0) + rig->disp.sim.notes(1), rig->startNotes);
    }

    // The at column is the state in which the timer fires, and answer is what timeout must return.
    // False means that requests are still to be sent and the cancellation follows later; true
    // means that nothing is left to wait for.
    void deadTimer_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("payTransaction");
        QTest::newRow("login entry") << 1 << true << "" << false;
        QTest::newRow("amount entry") << 4 << false << "DELETE OpenApi/sessions/current" << false;
        QTest::newRow("fee question") << 6 << false << "DELETE OpenApi/sessions/current" << false;
        QTest::newRow("hold awaited") << 7 << false << "POST OpenApi/balance/hold/cancel" << false;
        QTest::newRow("check awaited") << 8 << true << "" << true;
    }

    // Brings the payment to the wanted state, fires the timer by hand and checks what is closed
    // behind the customer.
    void deadTimer()
    {
        QFETCH(int, at);
        QFETCH(bool, answer);
        QFETCH(QString, request);
        QFETCH(bool, payTransaction);
        // The hold's answer is held back for 400 ms, so the payment is still in state 7 when the
        // timer fires. The lambda is called on the spot, only to build the reply.
        if (at == 7)
            rig->wallet.script("POST OpenApi/balance/hold", {[]() {
                                   auto r = LocalHttpServer::Reply::ok("{}");
                                   r.delayMs = 400;
                                   return r;
                               }()});
        if (at == 1) {
            QVERIFY(rig->begin());
        } else {
            QVERIFY(rig->toAmount());
            // The stages build on each other: 4 stops at the amount entry, 6 at the fee question,
            // 7 after yes, and 8 once the check has its id.
            if (at >= 6) {
                QVERIFY(rig->type("amount", "500") && rig->waitQuestion(" Do you want"));
                if (at >= 7)
                    emit rig->question()->yesClicked();
                if (at == 8)
                    QVERIFY(SignalWaiter::waitFor([&]() { return rig->checkId() > 0; }));
            }
        }
        QCOMPARE(rig->state(), at);
        // Counted before the timer fires, so that the rows without a request can show that none
        // was added.
        const int before = rig->wallet.calls().size();
        QCOMPARE(rig->process->timeout(), answer);
        if (!request.isEmpty()) {
            QVERIFY(rig->wallet.waitFor(request));
            if (at == 7)   // the cancel's answer closes the session
                QVERIFY(rig->wallet.waitFor("DELETE OpenApi/sessions/current"));
            QVERIFY(SignalWaiter::waitFor([&]() { return rig->cancelled == 1; }));
        } else {
            // A request sent by mistake would arrive a little later, so the count is compared
            // after a short wait.
            QTest::qWait(100);
            QCOMPARE(rig->wallet.calls().size(), before);
        }
        QCOMPARE(rig->reg->lastSale().transactionId() > 0, payTransaction);
        if (at == 8) {
            // Ended: a late "done" pays nothing out.
            rig->moveState(rig->checkId(), "PsChecked");
            QTest::qWait(300);
            QCOMPARE(rig->disp.sim.notes(0) + rig->disp.sim.notes(1), rig->startNotes);
        }
    }

    // The timer fires from within the dispenser's callback, while notes are being paid out. It
    // must not break off the pay-out or lose the sum already given.
    void deadTimerMidPayout()
    {
        QVERIFY(rig->toAmount());
        bool once = false;
        // Starts as true, so the check for false can pass only if the callback really ran and
        // stored an answer.
        bool answer = true;
        rig->disp.onDispensed = [&]() {
            // The callback can come again for further notes; only the first call fires the timer.
            if (once)
                return;
            once = true;
            answer = rig->process->timeout();
        };
        QVERIFY(rig->toDispense(1500));
        QVERIFY(SignalWaiter::waitFor([&]() { return once; }, 8000));
        QVERIFY(!answer);
        // The pay-out ends, then the payment goes on as Next does.
        QVERIFY(SignalWaiter::waitFor([&]() { return rig->reg->lastSale().transactionId() > 0; }, 8000));
        const qint64 pay = rig->reg->lastSale().transactionId();
        const int left = rig->disp.sim.notes(0) + rig->disp.sim.notes(1);
        QVERIFY(left < rig->startNotes);
        // The sum is taken from the notes reported as removed, not assumed to be 1500. The stored
        // transaction and the receipt must both show that same sum.
        double out = 0;
        for (const auto& r : rig->removed)
            out += r.second;
        QVERIFY(sqliteCli(rig->base(), QStringLiteral("SELECT data FROM payTransaction WHERE ptId=%1").arg(pay))
                    .contains(QString::number(out, 'f', 2)));
        rig->moveState(pay, "PsOk");
        QVERIFY(SignalWaiter::waitFor([&]() { return rig->finished == 1; }));
        QVERIFY(rig->printer.calls.filter("printString:").join('\n').contains("amount=" + money(out)));
        // The timer and the normal end both lead to the finish, and still the event may be stored
        // only once.
        QCOMPARE(rig->eventData(3164).count("Pay-out finished"), 1);
    }

    // The receipt column holds a text that only the expected template prints, which tells the
    // templates apart.
    void providerTemplates_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<bool>("shipped");   // the base template dbsetup puts into a new root
        QTest::newRow("its own template") << "c1" << "own" << false;
        QTest::newRow("not a bare name: the base template") << "c/1" << "amount=" << false;
        QTest::newRow("the shipped base template") << "c/1" << "Paid out[jb]" + money(500) << true;
    }

    // A provider's id becomes part of its template's file name. With "c/1" the slash would lead
    // into another folder, so such an id must fall back to the base template.
    void providerTemplates()
    {
        QFETCH(QString, provider);
        QFETCH(QString, receipt);
        QFETCH(bool, shipped);
        // Only ids other than "c1" have to be added to the rig.
        if (provider != "c1")
            rig->addProvider(provider);
        rig->provider = provider;
        rig->writeTemplate("c1_check_cashout.tmp", "own %%amount%%");
        // A decoy at the place the slash would lead to. Its word "outside" must not turn up on the
        // receipt.
        rig->writeTemplate("c/1_check_cashout.tmp", "outside %%amount%%");
        if (shipped) {
            // Read from the source tree and written over the rig's own base template, so the
            // receipt tests the file that is really delivered.
            QFile base(qEnvironmentVariable("TARVIK_SOURCE_DIR") + "/tools/dbsetup/templates/check_cashout.tmp");
            QVERIFY(base.open(QIODevice::ReadOnly));
            rig->writeTemplate("check_cashout.tmp", base.readAll());
        }
        QVERIFY(rig->toAmount());
        QVERIFY(rig->toDispense(500));
        QVERIFY(rig->waitMessage("Amount dispensed"));
        rig->cashout()->onNextClicked();
        QVERIFY(SignalWaiter::waitFor([&]() { return rig->reg->lastSale().transactionId() > 0; }));
        rig->moveState(rig->reg->lastSale().transactionId(), "PsOk");
        QVERIFY(SignalWaiter::waitFor([&]() { return rig->finished == 1; }));
        const QString printed = rig->printer.calls.filter("printString:").join('\n');
        QVERIFY2(printed.contains(receipt), qPrintable(printed));
        QVERIFY(!printed.contains("outside"));
        // A placeholder that the plug-in neither fills nor clears would show up here, in the
        // shipped template too.
        QVERIFY2(!printed.contains("%%"), qPrintable(printed));
    }

    // The pay transaction exists but gets no answer from the gateway. The customer has the money
    // by then, so the timer must still produce the receipt.
    void deadTimerWhilePayWaitPrints()
    {
        QVERIFY(rig->toAmount());
        QVERIFY(rig->toDispense(500));
        QVERIFY(rig->waitMessage("Amount dispensed"));
        rig->cashout()->onNextClicked();
        QVERIFY(SignalWaiter::waitFor([&]() { return rig->reg->lastSale().transactionId() > 0; }));
        QCOMPARE(rig->state(), 10);
        // The receipt is looked for directly after the call, without a wait, so it has to be
        // printed by the time timeout returns. The finished signal stays out, since the timer's
        // caller has its answer from the return value.
        QVERIFY(rig->process->timeout());
        QVERIFY(rig->printer.calls.filter("printString:").join('\n').contains("amount=" + money(500)));
        QCOMPARE(rig->finished, 0);
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestCashout)
#include "tst_cashout.moc"
