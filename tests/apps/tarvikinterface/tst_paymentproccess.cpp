// One payment from the provider choice to the receipt, on the real store and
// register, the fake skin and acceptors that report from their own threads.

#include "paymentrig.h"
#include "plugintree.h"

#include "moneyjournal.h"

#include <common/currencyutility.h>
#include <common/settings.h>
#include <moduleloader/moduleloader.h>
#include <support/secretsweep.h>

#include <QtTest>

namespace {

// Suffix of the files handed to the plugin tree, for the source build as well as for the name it
// is copied to.
const QString so = QStringLiteral(".plugin.so");

// Turns step numbers into the variant list that the test plug-in takes through its dynamic
// properties. steps({3}) gives a list with the single value 3, and steps({}) gives an empty list,
// meaning no step of that kind.
QVariantList steps(std::initializer_list<int> list)
{
    QVariantList out;
    for (int s : list)
        out << s;
    return out;
}

// Reads the calls recorded in the bound plug-in's "calls" property. Without a plug-in it returns
// an empty list, so a missing binding shows up as a failed comparison and not as a null
// dereference.
QStringList pluginCalls(PaymentProccess* p)
{
    return p->paymentPlugin() ? p->paymentPlugin()->property("calls").toStringList() : QStringList();
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, not just around each function, so a row
// starts with its own rig. Only the plug-in tree is shared by the whole run. A function ending in
// _data supplies the rows of the function with the same name.
class TestPaymentProccess : public QObject
{
    Q_OBJECT

    static PluginTree* tree;
    // Owns the rig of the current row. Anything a case gets through it (process, forms, log,
    // register) must not be used after cleanup() has reset it.
    std::unique_ptr<PaymentRig> rig;

    void setSetting(const QString& key, const QVariant& value)
    {
        KioskFixture::setSetting(key, value);
    }

private slots:
    void initTestCase()
    {
        // Must come before the first init(), as the cases load their plug-ins from this tree. A
        // failed check in initTestCase() makes Qt Test skip the cases, so they need not test the
        // pointer.
        tree = new PluginTree;
        QVERIFY(tree->isValid());
        QVERIFY(tree->copy(QStringLiteral("sqlstore") + so, QStringLiteral("sqlstore") + so));
        // One build of the test plug-in under every name the cases look for;
        // a file that is no payment plug-in stands for a broken one.
        for (const QString name : {QStringLiteral("pid"), QStringLiteral("scheme_b"), QStringLiteral("scheme_c")})
            QVERIFY(tree->copy(QStringLiteral("test/teststeps") + so, QStringLiteral("payment/") + name + so));
        QVERIFY(tree->copy(QStringLiteral("test/testsplash") + so, QStringLiteral("payment/broken") + so));
    }
    // Runs after the last cleanup(), so no rig is alive when the tree goes away.
    void cleanupTestCase() { delete tree; }
    void init()
    {
        // The queue case puts a failing store in front of the register.
        const bool flaky = qstrcmp(QTest::currentTestFunction(), "arrivalsDuringARegisterCallAreQueued") == 0;
        // The failing store is chosen by comparing the function name as text. If that test is
        // renamed, the string above must follow, or rig->flaky will not be there for its failure
        // count.
        rig.reset(new PaymentRig(flaky));
        QVERIFY(rig->ready());
    }
    // Runs even when a case left early through a failed check or a return, so a half-finished
    // payment does not reach the next row.
    void cleanup() { rig.reset(); }

    // ---- provider set-up and plug-in binding -------------------------------

    void pluginSearch_data()
    {
        // The rows cover the order of the search: a file named after the id first, then the
        // schemes in list order. "default" accepts the provider without a plug-in, and with
        // neither a file nor "default" the provider is refused.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("schemes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("file");   // loaded plug-in, empty for none
        QTest::newRow("id file wins over schemes") << "pid" << QStringList{"scheme_b"} << true << "payment/pid";
        // payment/broken exists but is no payment plug-in, and nothing is named "brok". The search
        // therefore passes over the first scheme and takes scheme_c, although scheme_b further
        // down the list would load too.
        QTest::newRow("broken id falls back in list order")
            << "brok" << QStringList{"broken", "scheme_c", "scheme_b"} << true << "payment/scheme_c";
        // "  Scheme_B " has to become "scheme_b" before the file name is built, since file names
        // are case-sensitive on many systems.
        QTest::newRow("scheme lower-cased and trimmed") << "p1" << QStringList{"  Scheme_B "} << true << "payment/scheme_b";
        QTest::newRow("default in any case runs without") << "p1" << QStringList{"DeFault"} << true << "";
        QTest::newRow("no plug-in, no default") << "p1" << QStringList{"other"} << false << "";
        QTest::newRow("no schemes") << "p1" << QStringList{} << false << "";
        // With the path part accepted, "../scheme_b" would lead out of the payment folder. The
        // entry is passed over and the search goes on to "default", which is why the provider is
        // still accepted.
        QTest::newRow("path in a scheme is skipped") << "p1" << QStringList{"../scheme_b", "default"} << true << "";
    }
    void pluginSearch()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, schemes);
        QFETCH(bool, accepted);
        QFETCH(QString, file);
        ProviderRow row;
        row.id = id;
        row.schemes = schemes;
        rig->addProvider(row);
        PaymentProccess* p = rig->make();
        // The return value tells whether the provider can be used at all. It is true with no
        // plug-in bound when "default" is listed, so the pointer is checked separately below.
        QCOMPARE(p->setProvider(id), accepted);
        QCOMPARE(p->pluginFilePath(), file.isEmpty() ? QString() : tree->path() + file + ".plugin.dll");
        QCOMPARE(p->paymentPlugin() != nullptr, !file.isEmpty());
        // The log lines belong to single rows, picked by their tag. The text must stay equal to
        // the row's name in pluginSearch_data(), otherwise the check is silently left out.
        if (QTest::currentDataTag() == QLatin1String("broken id falls back in list order"))
            QVERIFY(rig->logged("Instance error!"));
        if (QTest::currentDataTag() == QLatin1String("path in a scheme is skipped"))
            QVERIFY(rig->logged("Payment plugin name '../scheme_b' skipped"));
    }

    // Follows one plug-in through binding, replacement by another provider's plug-in and release
    // with the process, then checks that the rejections were saved.
    void bindingReleaseAndRejectionCounts()
    {
        ProviderRow a;
        a.id = QStringLiteral("pid");
        rig->addProvider(a);
        ProviderRow b;
        b.id = QStringLiteral("p2");
        b.schemes = QStringList{QStringLiteral("scheme_b")};
        rig->addProvider(b);
        PaymentProccess* p = rig->make();
        QList<ProviderRange> ranges{ProviderRange(QStringLiteral("x"), 1, 2)};
        p->setRangesCache(ranges);   // before any plug-in: only kept
        QVERIFY(p->setProvider(QStringLiteral("pid")));
        QStringList bound;
        // Keeps what follows the first ": " of each matching line, so a line ending in ": Init
        // plugin" gives "Init plugin". The result is compared as a list, which fixes the order
        // too: initialisation first, the data next, the start last.
        for (const QString& l : rig->log)
            if (l.startsWith(QLatin1String("Payment plugin [teststeps]")))
                bound << l.mid(l.indexOf(": ") + 2);
        QCOMPARE(bound, QStringList({"Init plugin", "Set payment data", "Set payment register", "Set payment settings",
                                     "Prepare to start"}));
        QVERIFY(ModuleLoader::instance()->loadedPlugins().join(' ').contains("payment/pid"));

        // Emptied so that the positions found below come from the switch to p2 and not from the
        // first binding.
        rig->log.clear();
        QVERIFY(p->setProvider(QStringLiteral("p2")));
        const int released = rig->log.indexOf(QStringLiteral("Payment process: Release payment plugin..."));
        // A list search with a regular expression has to match the entry as a whole, hence the
        // ".*" at both ends. The plain string search above likewise wants the complete line.
        const int loaded = rig->log.indexOf(QRegularExpression(".*Loading payment plugin .*scheme_b.*"));
        // The old plug-in has to be released before the new one is loaded. The first part of the
        // condition matters because a missing line gives -1, which would pass as "earlier".
        QVERIFY(released >= 0 && released < loaded);
        QVERIFY(!ModuleLoader::instance()->loadedPlugins().join(' ').contains("payment/pid"));

        // The same rejection twice, so that counting is tested and not just recording. The query
        // after the delete takes the sum, which is 2 whether the store keeps one row with 2 or two
        // rows with 1.
        p->bvReject(VRejectionError::TypeError(2));
        p->bvReject(VRejectionError::TypeError(2));
        // Nothing releases the second plug-in explicitly here: destroying the process alone must
        // take scheme_b out of the loader.
        delete p;
        QVERIFY(!ModuleLoader::instance()->loadedPlugins().join(' ').contains("payment/scheme_b"));
        QCOMPARE(rig->scalar("info.dat", "SELECT sum(errorCount) FROM rejectionerrorstatistics").toInt(), 2);
    }

    // ---- step tables ----------------------------------------------------------

    // Walks without a plug-in: each action and the step it leads to.
    void stepTable_data()
    {
        // A walk entry is an action, "=", and the step number expected right after it. "start" and
        // "next" move forward, "prev" moves back, "yes" and "no" answer the question on the
        // screen.
        QTest::addColumn<bool>("printer");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("walk");   // "next"/"prev"/"yes"/"no" = step number after it
        // The provider has two fields, and both are shown under step 3. So "start=3" is the first
        // field, "next=3" the second, 8 the confirmation and 9 the cash-in. Going back from 9
        // returns to 8 and leaves the payment alive.
        QTest::newRow("printer: fields, confirm, pay, receipt")
            << true << QStringList{} << QStringList{"start=3", "next=3", "next=8", "next=9", "prev=8", "next=9"};
        QTest::newRow("no printer asks first; no cancels")
            << false << QStringList{} << QStringList{"start=1", "no=0"};
        QTest::newRow("no printer, yes goes to the fields")
            << false << QStringList{} << QStringList{"start=1", "yes=3"};
        // The way back passes the fields in reverse: 8 to the second field, then to the first,
        // both with number 3. One more "prev" from the first field ends at 0, which must also
        // cancel the payment.
        QTest::newRow("back from the confirmation to the last field")
            << true << QStringList{} << QStringList{"start=3", "next=3", "next=8", "prev=3", "prev=3", "prev=0"};
        QTest::newRow("wait for final, no printer: complete")
            << false << QStringList{"wait_for_final"}
            << QStringList{"start=1", "yes=3", "next=3", "next=8", "next=9", "next=10"};
    }
    void stepTable()
    {
        QFETCH(bool, printer);
        QFETCH(QStringList, tags);
        QFETCH(QStringList, walk);
        ProviderRow row;
        row.fields = 2;
        row.tags = tags;
        rig->addProvider(row);
        // The spy is attached as soon as the process exists, before a provider is set, so that no
        // cancellation can slip past it. rig->process is the object that make() has just returned.
        QSignalSpy cancelled(rig->make(printer), &AbstractPaymentProcess::paymentCancel);
        PaymentProccess* p = rig->process;
        QVERIFY(p->setProvider("p1"));
        for (const QString& w : walk) {
            const QString action = w.section('=', 0, 0);
            const int expected = w.section('=', 1).toInt();
            // "next" goes through rig->enter() on each screen, also where no field is shown. The
            // void cast gives both arms of the conditional the same type, which the language
            // requires here.
            if (action == "start" || action == "next")
                action == "next" ? rig->enter("12345") : void(p->goToNextStep());
            else if (action == "prev")
                p->goToPrevStep();
            else if (action == "yes")
                p->questionYesClicked();
            else
                p->questionNoClicked();
            // One row checks several steps, so the message names the action and the step really
            // reached. Without it a failure would not tell where in the walk it happened.
            QVERIFY2(int(p->currentPaymentStep()) == expected, qPrintable(w + " got " + QString::number(p->currentPaymentStep())));
        }
        // A walk that ends at 0 must have reported the cancellation exactly once; a second signal
        // would be as wrong as none.
        if (walk.last().endsWith("=0"))
            QCOMPARE(cancelled.count(), 1);
    }

    // A plug-in's pre, overlapped and post steps around the process's own.
    void pluginInterleaving_data()
    {
        // The three lists say at which steps the plug-in takes part: before the process's own
        // screen, instead of it, or after it. Step 3 is the field entry in all rows.
        QTest::addColumn<QVariantList>("pre");
        QTest::addColumn<QVariantList>("overlapped");
        QTest::addColumn<QVariantList>("post");
        QTest::addColumn<QString>("signal");   // what the plug-in emits after the first call
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("fieldShown");
        // The plug-in's pre-step holds the screen back. The step is 3 already, but the field
        // appears only when preStepComplete arrives.
        QTest::newRow("pre ENTERDATA: screen only after completion")
            << steps({3}) << steps({}) << steps({}) << "preStepComplete" << QStringList{"pre:3:1"} << 3 << true;
        // An overlapped step replaces the process's own, so the number field is never shown and
        // stepComplete leads from 3 straight to 8.
        QTest::newRow("overlapped ENTERDATA: on to the confirmation")
            << steps({}) << steps({3}) << steps({}) << "stepComplete" << QStringList{"step:3:1"} << 8 << false;
        QTest::newRow("pre cancelled goes back to INIT")
            << steps({3}) << steps({}) << steps({}) << "preStepCanceled" << QStringList{"pre:3:1"} << 0 << false;
        // Here the field comes first, and Next hands over to the plug-in. No signal is sent, so
        // the payment stays at 3 with the post-step still open.
        QTest::newRow("post ENTERDATA runs after the own field")
            << steps({}) << steps({}) << steps({3}) << "" << QStringList{"post:3:1"} << 3 << true;
    }
    void pluginInterleaving()
    {
        QFETCH(QVariantList, pre);
        QFETCH(QVariantList, overlapped);
        QFETCH(QVariantList, post);
        QFETCH(QString, signal);
        QFETCH(QStringList, calls);
        QFETCH(int, step);
        QFETCH(bool, fieldShown);
        ProviderRow row;
        row.id = QStringLiteral("pid");
        rig->addProvider(row);
        PaymentProccess* p = rig->make();
        QVERIFY(p->setProvider("pid"));
        PaymentBase* plugin = p->paymentPlugin();
        QVERIFY(plugin);
        // Set after setProvider(), because the plug-in object exists only from then on, and before
        // the first goToNextStep(), because the walk starts there.
        plugin->setProperty("pre", pre);
        plugin->setProperty("overlapped", overlapped);
        plugin->setProperty("post", post);
        p->goToNextStep();
        if (!post.isEmpty()) {
            QCOMPARE(rig->current(), static_cast<QWidget*>(rig->forms.wgtPaymentNumber));
            p->goToNextStep();   // Next on the field: the plug-in's post-step first
        }
        if (!signal.isEmpty()) {
            // Proves that the plug-in really held the step. Without this check, a field shown too
            // early would look the same at the end of the first row.
            QVERIFY(!rig->forms.shown.contains(rig->forms.wgtPaymentNumber));
            const QByteArray sig = signal.toLatin1();
            // Emits the signal by name, so one test body serves all rows. The results are compared
            // on the next lines without waiting, which relies on a direct call: the plug-in has to
            // live in the test's thread.
            QMetaObject::invokeMethod(plugin, sig.constData(), Q_ARG(PaymentStep, p->currentPaymentStep()));
        }
        QCOMPARE(pluginCalls(p), calls);
        QCOMPARE(int(p->currentPaymentStep()), step);
        QCOMPARE(rig->forms.shown.contains(rig->forms.wgtPaymentNumber), fieldShown);
    }

    // ---- field entry --------------------------------------------------------------

    void sessionVariablesAndBarcodes()
    {
        // Two fields filled from session variables, one from a bar code and one from a menu, show
        // the difference in how long such values last. The second half covers a code scanned while
        // a field is on the screen.
        ProviderRow row;
        row.fields = 2;
        rig->addProvider(row);
        rig->vars.add("f0", "9161234567", QString(), "barcode");
        rig->vars.add("f1", "77", QString(), "menu");
        PaymentProccess* p = rig->start();
        // Both fields came from variables: straight to the confirmation.
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_POSTCHECK);
        QCOMPARE(p->data().provider.fields.at(0).userValue, QStringLiteral("9161234567"));
        QVERIFY(!rig->vars.contains("f0"));   // a bar code's is used once
        QVERIFY(rig->vars.contains("f1"));    // others stay until COMPLETE
        // The log may show only the last four digits: 9161234567 becomes six asterisks and 4567.
        // The next check looks for the full number in the whole log, so no other line may carry it
        // either.
        QVERIFY(rig->logged("find value '******4567'"));
        QVERIFY(!rig->log.join('\n').contains("9161234567"));

        // A scanned code fills the shown field and does not advance.
        p->goToPrevStep();
        // Back from the confirmation to a field, which gives the scanner a screen to fill.
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_ENTERDATA);
        p->processBarcode("5551234");
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_ENTERDATA);
        // The value must reach both the process's data and the form. Checking just one would miss
        // a screen that shows something other than what will be paid.
        QCOMPARE(p->getCurrentField().userValue, QStringLiteral("5551234"));
        QCOMPARE(rig->forms.wgtPaymentNumber->currentField().userValue, QStringLiteral("5551234"));
        // The scanner is on while a field waits for input and is switched off when the payment
        // moves on, so a late scan cannot change a field already left.
        QCOMPARE(rig->scanner.calls.last(), QStringLiteral("enable"));
        p->goToNextStep();
        QCOMPARE(rig->scanner.calls.last(), QStringLiteral("disable"));
    }

    void validationPause()
    {
        // A pause of one second between fields, during which the progress form takes the place of
        // the entry form.
        setSetting(Settings::keyPath<Setting::general>(Setting::general::fieldValidationPause), 1);
        ProviderRow row;
        row.fields = 3;
        rig->addProvider(row);
        PaymentProccess* p = rig->start();
        QCOMPARE(rig->current(), static_cast<QWidget*>(rig->forms.wgtPaymentNumber));   // none before the first
        QElapsedTimer clock;
        clock.start();
        // The clock starts before the entry, so the measured time includes the whole pause.
        rig->enter("1");
        QCOMPARE(rig->current(), static_cast<QWidget*>(rig->forms.wgtProgress));
        QVERIFY(rig->progress()->information.startsWith("Validating input data."));
        QTRY_COMPARE_WITH_TIMEOUT(rig->current(), static_cast<QWidget*>(rig->forms.wgtPaymentNumber), 5000);
        // The limit lies below the full 1000 ms because Qt's default timers may fire a little
        // early. It still tells a real pause from an immediate change.
        QVERIFY(clock.elapsed() >= 900);
        QCOMPARE(p->getCurrentField().name, QStringLiteral("f1"));
        // Repeated for the second field, since the pause must come between all fields and not just
        // once. This time the arrival of f2 is awaited.
        rig->enter("2");
        QCOMPARE(rig->current(), static_cast<QWidget*>(rig->forms.wgtProgress));
        QTRY_COMPARE_WITH_TIMEOUT(p->getCurrentField().name, QStringLiteral("f2"), 5000);
        // Back to no pause. Other cases enter a field and compare the next step at once, which a
        // pause left on would break.
        setSetting(Settings::keyPath<Setting::general>(Setting::general::fieldValidationPause), 0);
    }

    void soundsInFallbackOrder()
    {
        ProviderRow row;
        rig->addProvider(row);
        // Opening a temporary file for writing creates it, and the end of the statement closes it.
        // The files stay empty, as only the names played are compared.
        QFile(ApplicationPaths::getInstance()->soundsPath() + "f0.mp3").open(QIODevice::WriteOnly);
        QFile(ApplicationPaths::getInstance()->soundsPath() + "tarvik_p1.mp3").open(QIODevice::WriteOnly);
        // The most general sound is there as well, so the last check shows that the one for
        // provider p1 is preferred over it.
        QFile(ApplicationPaths::getInstance()->soundsPath() + "tarvik.mp3").open(QIODevice::WriteOnly);
        rig->start();
        QTRY_COMPARE(rig->played(), QStringList({"f0.mp3"}));   // not "f0_p1.mp3", which is missing
        rig->enter("5");
        rig->process->goToNextStep();
        QTRY_COMPARE(rig->played(), QStringList({"f0.mp3", "tarvik_p1.mp3"}));
    }

    void rangeCheckAndProviderChange()
    {
        ProviderRow a;
        a.groups = {1};
        rig->addProvider(a);
        ProviderRow b;
        b.id = "p2";
        rig->addProvider(b);
        PaymentProccess* p = rig->make();
        QVERIFY(p->setProvider("p1"));
        // The number entered below lies between 9160000000 and 9169999999, a range of p2, while p1
        // is being paid. That mismatch brings up the question. The suffix keeps the limits in 64
        // bits, as they do not fit into 32.
        p->setRangesCache({ProviderRange("p2", 9160000000ull, 9169999999ull)});
        p->goToNextStep();
        rig->enter("9161234567");
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_RANGECHECK);
        QCOMPARE(static_cast<FakeChangeProvider*>(rig->forms.wgtChangeProvider)->providers, QStringLiteral("p1|p2"));
        p->changeProviderClicked();
        QCOMPARE(p->data().provider.id, QStringLiteral("p2"));
        // The number typed for p1 must move to the first field of p2. The customer is not asked
        // for it again and lands directly on the confirmation.
        QCOMPARE(p->data().provider.fields.at(0).userValue, QStringLiteral("9161234567"));
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_POSTCHECK);

        // A range of its own among the matches: no question.
        rig->cleanupProcess();
        p = rig->make();
        QVERIFY(p->setProvider("p1"));
        // 9161234567 now falls into both ranges: the wide one of p2 and the narrower 9161000000 to
        // 9161999999 of p1. A match for the chosen provider settles it, whatever else matches.
        p->setRangesCache({ProviderRange("p2", 9160000000ull, 9169999999ull),
                           ProviderRange("p1", 9161000000ull, 9161999999ull)});
        p->goToNextStep();
        rig->enter("9161234567");
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_POSTCHECK);
    }

    void offerShownOrSkippedWhenUnreadable()
    {
        rig->addProvider(ProviderRow());
        // An offer is found by the provider's id, here p1.txt. It is shown before the first field,
        // and refusing it ends the payment.
        const QString offers = ApplicationPaths::getInstance()->offertsPath();
        QDir().mkpath(offers);
        QFile f(offers + "/p1.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Terms of the offer");
        f.close();
        PaymentProccess* p = rig->start();
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_OFFERT);
        QCOMPARE(static_cast<FakeOffer*>(rig->forms.wgtOffer)->text, QStringLiteral("Pay attention!|Terms of the offer"));
        p->questionNoClicked();
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_INIT);

        // Listed, gone before it opens: the first field, with its time-out.
        rig->cleanupProcess();
        p = rig->make();
        // Removes the file in the short time between the decision to show the offer and its
        // opening. This works because a connection without a receiver object runs directly inside
        // the emit, so the file is gone before the process goes on.
        QObject::connect(p, &AbstractPaymentProcess::logMessage, [&](QString, QString text) {
            if (text == QLatin1String("Offert exist. Showing..."))
                QFile::remove(offers + "/p1.txt");
        });
        QVERIFY(p->setProvider("p1"));
        // Cleared so that the last timer checked below must have been set on the way to the field,
        // not left from the set-up.
        rig->timers.clear();
        p->goToNextStep();
        QVERIFY(rig->logged("Open file error"));
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_ENTERDATA);
        QCOMPARE(rig->current(), static_cast<QWidget*>(rig->forms.wgtPaymentNumber));
        QCOMPARE(rig->timers.last(), 60000);
    }

    // ---- checking and the final state ----------------------------------------------

    void checkingOnRowsMovedByTheGateway_data()
    {
        // An empty state stands for a gateway that never answers. The row then lets the progress
        // time out and does not touch the store.
        QTest::addColumn<QString>("state");   // written by sqlite3; empty: the progress runs out
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("question");
        QTest::newRow("checked") << "PsChecked" << 8 << "";
        // In the expected text the figure after each button tells whether it is offered. A refusal
        // leaves only Cancel, while a missing answer lets the customer go on at his own risk.
        QTest::newRow("refused: cancel only") << "PsPayError" << 6 << "Unable to confirm data|Cancel:1|Procceed:0";
        QTest::newRow("no answer: proceed or cancel")
            << "" << 6 << "Unable to confirm data. Do you want to procceed anyway?|Cancel:1|Procceed:1";
    }
    void checkingOnRowsMovedByTheGateway()
    {
        QFETCH(QString, state);
        QFETCH(int, step);
        QFETCH(QString, question);
        ProviderRow row;
        row.tags = QStringList{"check"};
        rig->addProvider(row);
        PaymentProccess* p = rig->start();
        rig->enter("9161234567");
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_CHECKING);
        const qint64 id = p->data().checkTransactionId;
        QVERIFY(id > 0);
        QCOMPARE(rig->progress()->timers, QStringList({"120/5 Left %t"}));
        if (!state.isEmpty()) {
            // The row is changed by a separate program and not through the process's own
            // connection, as a gateway would do it. The process can learn of the change only by
            // reading the store again.
            sqliteCli(rig->dbPath() + "base.dat",
                      QStringLiteral("UPDATE payTransaction SET state_id='%1', attributes='' WHERE ptId=%2").arg(state).arg(id));
            // Stands in for a tick of the progress form, so the store is looked at now and the
            // test need not wait for a real timer.
            emit rig->forms.wgtProgress->timeChanged(100);
        } else {
            emit rig->forms.wgtProgress->timeout();
        }
        QCOMPARE(int(p->currentPaymentStep()), step);
        if (!question.isEmpty())
            QCOMPARE(rig->question()->question, question);
        // Cancel at this question does not drop the payment but returns to the field, where the
        // number can be corrected.
        if (step == 6) {
            p->questionNoClicked();
            QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_ENTERDATA);
        }
    }

    void finalState_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("notes");   // attribute texts added
        // The notes are the complete list of attribute texts expected, in order. An extra text
        // fails the row just like a missing one.
        QTest::newRow("paid") << "default" << "PsOk" << QStringList{};
        QTest::newRow("failed without description") << "default" << "PsPayError" << QStringList{"Error of payment!"};
        QTest::newRow("mts notes on failure") << "mts" << "PsCheckError"
                                              << QStringList{"Error of payment!", "Payment is accepted without MTS acceptance",
                                                             "Payment can be credited to the account with a delay"};
        // The scheme is compared with its case here, unlike in the plug-in search: "MTS" gets the
        // general error only, "mts" gets two more notes.
        QTest::newRow("MTS in capitals: none") << "MTS" << "PsPayError" << QStringList{"Error of payment!"};
    }
    void finalState()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, state);
        QFETCH(QStringList, notes);
        ProviderRow row;
        // "default" lets the provider run without a plug-in, so the second scheme can be a name
        // for which no plug-in file was copied.
        row.schemes = QStringList{"default", scheme};
        row.tags = QStringList{"wait_for_final"};
        rig->addProvider(row);
        PaymentProccess* p = rig->start();
        rig->enter("9161234567");
        p->goToNextStep();   // to PAY
        rig->coins.sendStacked(1, 50);
        rig->settle();
        // The coin is reported from the acceptor's own thread, so the amount is awaited and not
        // read once.
        QTRY_COMPARE(rig->reg->money(), 50.0);
        p->goToNextStep();
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_PAYCHECKING);
        // The sale exists only after Next on the cash-in has paid it, so its id can be read no
        // earlier than here.
        const qint64 id = qint64(rig->reg->lastSale().transactionId());
        sqliteCli(rig->dbPath() + "base.dat",
                  QStringLiteral("UPDATE payTransaction SET state_id='%1' WHERE ptId=%2").arg(state).arg(id));
        emit rig->forms.wgtProgress->timeChanged(100);
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_BILLOUTQUESTION);
        QStringList added;
        for (const PaymentAttribute& a : p->data().attributes)
            added << a.value();
        QCOMPARE(added, notes);
    }

    // ---- receipt ----------------------------------------------------------------------

    void receipt_data()
    {
        // The printed list is the exact sequence of printer calls. "printString:*" stands for the
        // text, which is checked on its own further down.
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<QString>("plainList");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<bool>("paperOut");   // the roll ends during the receipt
        const QStringList plain{"printString:*", "feed", "feed", "feed", "cut", "dispense"};
        QTest::newRow("plain printer") << false << "" << plain << false;
        // A fiscal register gets the sale itself besides the text. One note of 100 and one coin of
        // 20 make the 120.00 in both the sale and the closing.
        QTest::newRow("fiscal register")
            << true << "" << QStringList{"openBill", "printString:*", "sell:Provider p1:120.00", "closeBill:120.00"}
            << false;
        // The setting holds provider ids separated by semicolons. With p1 in it, a fiscal printer
        // is driven like a plain one, without opening or closing a bill.
        QTest::newRow("fiscal, provider listed as plain") << true << "x;p1" << plain << false;
        // Without a template nothing reaches the paper.
        QTest::newRow("no template") << false << "" << QStringList() << false;
        QTest::newRow("paper runs out") << false << "" << plain << true;
    }
    void receipt()
    {
        QFETCH(bool, fiscal);
        QFETCH(QString, plainList);
        QFETCH(QStringList, printed);
        QFETCH(bool, paperOut);
        setSetting(Settings::keyPath<Setting::kkm>(Setting::kkm::plainReceiptProviders), plainList);
        rig->printer.fiscal = fiscal;
        rig->printer.paper = paperOut ? PrnDevice::PaperOut : PrnDevice::PaperPresent;
        QDir().mkpath(ApplicationPaths::getInstance()->templatesPath());
        QFile t(ApplicationPaths::getInstance()->templatesPath() + (fiscal ? "check_payment_kkm.tmp" : "check_payment.tmp"));
        // The row without a template needs the file to be absent, so one that may lie there is
        // removed.
        if (printed.isEmpty()) {
            t.remove();
        } else {
            QVERIFY(t.open(QIODevice::WriteOnly));
            // "left over.x" is a placeholder for which no value is supplied. It must vanish from
            // the receipt and not be printed with its percent signs.
            t.write("P:%%providerName%% A:%%amount%% T:%%toPay%% D:%%person%% X:%%left over.x%% Y:%%transactionID%%");
            t.close();
        }
        // Dealer texts stored as UTF-8 bytes one character each.
        rig->person = QString::fromLatin1(QStringLiteral("Дилер").toUtf8());
        ProviderRow row;
        rig->addProvider(row);
        PaymentProccess* p = rig->start();
        rig->enter("9161234567");
        p->goToNextStep();
        rig->validator.sendStacked(1, 100);
        rig->coins.sendStacked(1, 20);
        // The two acceptors report from different threads in no fixed order, so only the sum is
        // awaited.
        QTRY_COMPARE(rig->reg->money(), 120.0);
        p->goToNextStep();
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_BILLOUTQUESTION);
        QCOMPARE(rig->question()->question, QStringLiteral("Do you want a receipt?|No:1|Yes:1"));
        p->questionYesClicked();
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_COMPLETE);
        // A copy, as the text entry is replaced below before the comparison.
        QStringList calls = rig->printer.calls;
        if (printed.isEmpty()) {
            // No "Bill printed" event, and the log tells the failure, not a print.
            QVERIFY2(calls.filter(QRegularExpression("^printString:")).isEmpty(), qPrintable(calls.join('|')));
            // With nothing printed there must be no event either, or the records would claim a
            // receipt the customer never got.
            QCOMPARE(rig->eventData(3156), QString());
            QVERIFY(rig->logged("Error printing check: nothing was printed"));
            QVERIFY(!rig->logged("Print complete."));
            return;
        }
        if (paperOut) {
            // The full sequence is still sent to the printer. The end of the roll shows only in
            // its state, so the success message and the event have to depend on that state and not
            // on the calls having been made.
            QCOMPARE(calls.size(), printed.size());
            QVERIFY(rig->logged("Error printing check: receipt not finished, printer PAPER_OUT, paper PAPER_OUT"));
            QVERIFY(!rig->logged("Print complete."));
            QCOMPARE(rig->eventData(3156), QString());
            return;
        }
        QVERIFY(rig->logged("Print complete."));
        const int text = calls.indexOf(QRegularExpression("printString:.*"));
        QVERIFY(text >= 0);
        // "printString:" is 12 characters long; the rest is the receipt text. The entry is then
        // set to the placeholder, so the whole sequence can be compared with the row in one go.
        const QString receiptText = calls.at(text).mid(12);
        calls[text] = "printString:*";
        QCOMPARE(calls, printed);
        const qint64 id = qint64(rig->reg->lastSale().transactionId());
        // The amount is compared only up to "120", which leaves the format of the decimals open.
        QVERIFY2(receiptText.startsWith(QStringLiteral("P:Provider p1 A:120")), qPrintable(receiptText));
        QVERIFY(receiptText.contains(QStringLiteral("D:Дилер X: Y:%1").arg(id)));
        QCOMPARE(rig->eventData(3156), QStringLiteral("Bill printed"));
        // Restores the empty list. The rows that returned earlier had set an empty one themselves,
        // so they leave nothing behind.
        setSetting(Settings::keyPath<Setting::kkm>(Setting::kkm::plainReceiptProviders), QString());
    }

    // ---- form time-outs ---------------------------------------------------------------

    void timeoutAtEachStep_data()
    {
        // "ends" is what timeout() must return: true lets the payment be closed, false means that
        // it moved on to another step and goes on living.
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<int>("steps");    // goToNextStep calls after the start (with entry)
        QTest::addColumn<bool>("money");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<int>("after");    // step after the time-out
        QTest::newRow("field entry") << QStringList{} << 0 << false << true << 3;
        QTest::newRow("confirmation") << QStringList{} << 1 << false << true << 8;
        QTest::newRow("checking goes to the question") << QStringList{"check"} << 1 << false << false << 6;
        // With money inside, the time-out must not lose it. The sale is made and the register
        // closed, while the step number stays at 9.
        QTest::newRow("pay with money pays and closes") << QStringList{} << 2 << true << true << 9;
        // Three moves: the entry, on to the cash-in where the note goes in, and on to the final
        // check. The time-out there leads to the next step and does not end the payment.
        QTest::newRow("final check moves on once") << QStringList{"wait_for_final"} << 3 << true << false << 11;
    }
    void timeoutAtEachStep()
    {
        QFETCH(QStringList, tags);
        QFETCH(int, steps);
        QFETCH(bool, money);
        QFETCH(bool, ends);
        QFETCH(int, after);
        ProviderRow row;
        row.tags = tags;
        rig->addProvider(row);
        PaymentProccess* p = rig->start();
        for (int i = 0; i < steps; ++i) {
            if (i == 0)
                rig->enter("9161234567");
            else
                p->goToNextStep();
            // Money goes in only while the cash-in step is active. In the longest row that is the
            // second pass, so the third already moves on with 100 in the register.
            if (p->currentPaymentStep() == PAYMENT_STEP_PAY && money) {
                rig->validator.sendStacked(1, 100);
                QTRY_COMPARE(rig->reg->money(), 100.0);
            }
        }
        QCOMPARE(p->timeout(), ends);
        QCOMPARE(int(p->currentPaymentStep()), after);
        if (money) {
            // Exactly one sale of 100: none would mean lost money, two a double payment. Rows that
            // are checks only are left out of the count.
            QCOMPARE(rig->rows("SELECT count(*) FROM payTransaction WHERE onlyCheck='false' AND amount=100"), 1);
            if (ends)
                QVERIFY(!rig->reg->isOpened());
        }
    }

    // ---- cash-in --------------------------------------------------------------------

    void escrowStackedAndButtons()
    {
        // Follows the notes through the cash-in: when one is taken or given back, what the buttons
        // allow, and who reports the cassette.
        ProviderRow row;
        row.maxAmount = 1000;
        rig->addProvider(row);
        PaymentProccess* p = rig->start();
        rig->enter("9161234567");
        QSignalSpy cassette(p, &AbstractPaymentProcess::addBanknotes);

        // Acceptance off at the confirmation: the note goes back.
        p->bvEscrow(100);
        QCOMPARE(rig->validator.calls.last(), QStringLiteral("billReturn"));
        QVERIFY(rig->logged("Stacking was not enabled for now!"));

        p->goToNextStep();
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_PAY);
        QCOMPARE(rig->devices.refreshes, 1);
        QVERIFY(rig->validator.calls.contains("enableNominal"));
        QCOMPARE(rig->validator.calls.last(), QStringLiteral("billEnable"));
        // The pair holds the state of the back and the next button. Once money is inside they
        // swap, as the customer can then no longer step back but can pay.
        QCOMPARE(rig->tarvik()->states.last(), qMakePair(true, false));   // no money: back only
        rig->validator.sendStacked(1, 500);
        rig->validator.sendStacked(1, 400);
        QTRY_COMPARE(rig->reg->money(), 900.0);
        QVERIFY(rig->reg->isPaymentCreated());
        QCOMPARE(rig->tarvik()->states.last(), qMakePair(false, true));
        QCOMPARE(rig->tarvik()->amounts.first(), QStringLiteral("900.00"));
        QCOMPARE(cassette.count(), 2);
        // The third argument of the signal is the register's session, which ties the note in the
        // cassette to the money booked.
        QCOMPARE(cassette.at(0).at(2).toInt(), int(rig->reg->sessionId()));
        // The payment took both notes itself, so the core must not have booked them as well.
        QCOMPARE(rig->core.booked, 0);

        // 900 + 100 equals the maximum: refused; 50 stays below it.
        rig->validator.sendEscrow(100);
        QTRY_COMPARE(rig->validator.calls.last(), QStringLiteral("billReturn"));
        // 900 + 50 = 950 stays under 1000, so the note is drawn in. The limit itself is already
        // excluded, as the 100 before has shown.
        rig->validator.sendEscrow(50);
        QTRY_COMPARE(rig->validator.calls.last(), QStringLiteral("billStack"));
        QCOMPARE(rig->tarvik()->states.last(), qMakePair(false, false));   // until the note is reported

        // An empty report refreshes the buttons all the same.
        const int before = rig->tarvik()->states.size();
        // Emitted from the device's thread, like a real report, so it takes the same way across
        // threads. An empty report that left the buttons off would trap the customer's 900 at this
        // screen.
        rig->validator.inDeviceThread([&] { emit rig->validator.stacked(1, BanknoteCountList()); });
        QTRY_VERIFY(rig->tarvik()->states.size() > before);
        QCOMPARE(rig->tarvik()->states.last(), qMakePair(false, true));
    }

    void minimumQuestion()
    {
        ProviderRow row;
        // 50 is below the minimum and brings up the question; 50 more makes exactly 100, which
        // passes without one.
        row.minAmount = 100;
        rig->addProvider(row);
        PaymentProccess* p = rig->start();
        rig->enter("9161234567");
        p->goToNextStep();
        rig->coins.sendStacked(1, 50);
        QTRY_COMPARE(rig->reg->money(), 50.0);
        emit rig->forms.wgtTarvik->nextClicked();
        QVERIFY(rig->question()->question.startsWith("Attention!\nThe minimal amount value is"));
        QVERIFY(rig->question()->question.endsWith("|< Add money:1|Force proceed >:1"));
        // The left button, "< Add money", returns to the cash-in with the first coin still
        // counted.
        rig->question()->noClicked();
        QCOMPARE(rig->current(), static_cast<QWidget*>(rig->forms.wgtTarvik));
        rig->coins.sendStacked(1, 50);
        QTRY_COMPARE(rig->reg->money(), 100.0);
        emit rig->forms.wgtTarvik->nextClicked();   // exactly the minimum passes
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_BILLOUTQUESTION);
    }

    void coinsPastTheMaximumLeaveChange()
    {
        ProviderRow row;
        row.maxAmount = 100;
        rig->addProvider(row);
        // Started without a printer, so the first screen is the question whether to go on without
        // a receipt, answered on the next line.
        PaymentProccess* p = rig->start(QStringLiteral("p1"), false);
        p->questionYesClicked();
        rig->enter("9161234567");
        p->goToNextStep();
        rig->coins.sendStacked(1, 60);
        // Coins cannot be given back the way a note in escrow can, so the second one passes the
        // maximum: 60 + 60 = 120 against 100. The sale takes 100 and 20 stays free.
        rig->coins.sendStacked(1, 60);
        QTRY_COMPARE(rig->reg->money(), 120.0);
        QSignalSpy complete(p, &AbstractPaymentProcess::paymentComplete);
        p->goToNextStep();
        QCOMPARE(rig->rows("SELECT count(*) FROM payTransaction WHERE onlyCheck='false' AND amount=100"), 1);
        QCOMPARE(rig->reg->freeMoney(), 20.0);
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_COMPLETE);
        // Completion must wait until the customer has seen the balance; reported at once, it could
        // close the payment with the change unexplained.
        QVERIFY(complete.isEmpty());   // the change screen first
        QVERIFY(rig->current() != rig->forms.wgtPostCheck);
        QVERIFY(static_cast<FakePostCheck*>(rig->current())->detail.contains("Your balance: "));
    }

    void demoAddsTenAtPay()
    {
        rig->addProvider(ProviderRow());
        PaymentProccess* p = rig->make(true, true);
        QSignalSpy cassette(p, &AbstractPaymentProcess::addBanknotes);
        QVERIFY(p->setProvider("p1"));
        p->goToNextStep();
        rig->enter("9161234567");
        p->goToNextStep();
        // No acceptor takes part, so the 10 must be there as soon as the step is reached, with no
        // waiting.
        QCOMPARE(rig->reg->money(), 10.0);
        QVERIFY(rig->logged("Initializing demo mode: add 10 ..."));
        QVERIFY(cassette.isEmpty());   // the test note is no cassette's
    }

    // A demo payment with every secret of the settings set: none of them in
    // its log, its receipt or any file of the installation but the store.
    void demoPaymentKeepsTheSecretsHome()
    {
        // Must come before the payment is made, so that the process works with the secrets in
        // place.
        SecretSweep::setSecrets();
        QDir().mkpath(ApplicationPaths::getInstance()->templatesPath());
        QFile t(ApplicationPaths::getInstance()->templatesPath() + "check_payment.tmp");
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("P:%%providerName%% A:%%amount%% D:%%person%% Y:%%transactionID%%");
        t.close();
        rig->addProvider(ProviderRow());
        PaymentProccess* p = rig->make(true, true);
        QVERIFY(p->setProvider("p1"));
        p->goToNextStep();
        rig->enter("9161234567");
        p->goToNextStep();
        QCOMPARE(rig->reg->money(), 10.0);
        p->goToNextStep();
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_BILLOUTQUESTION);
        p->questionYesClicked();
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_COMPLETE);
        QVERIFY(rig->printer.calls.filter(QRegularExpression("^printString:P:Provider p1")).size() == 1);
        // Shows that the secrets were really stored. Without it the two empty results below would
        // prove nothing.
        QVERIFY(SecretSweep::storeHoldsSecrets());
        QCOMPARE(SecretSweep::secretsIn((rig->log + rig->printer.calls).join('\n').toUtf8()), QStringList());
        QCOMPARE(SecretSweep::secretsFound(rig->KioskFixture::root()), QStringList());
    }

    // Each stacked report is credited once, whoever takes it and whenever the
    // payment is let go.
    void stackedBookedOnce_data()
    {
        QTest::addColumn<bool>("payPlugin");
        QTest::addColumn<QString>("when");
        // Two ways of paying times four moments of release give eight rows. The moment is passed
        // as a short word and the tag is only for reading.
        for (bool plugin : {false, true}) {
            const QString w = plugin ? " (pay plug-in)" : "";
            QTest::newRow(qPrintable("taken before the release" + w)) << plugin << "before";
            QTest::newRow(qPrintable("in flight at the release" + w)) << plugin << "inflight";
            QTest::newRow(qPrintable("after the release" + w)) << plugin << "after";
            QTest::newRow(qPrintable("before a new payment's pay step" + w)) << plugin << "newprocess";
        }
    }
    void stackedBookedOnce()
    {
        QFETCH(bool, payPlugin);
        QFETCH(QString, when);
        ProviderRow row;
        row.id = payPlugin ? "pid" : "p1";
        rig->addProvider(row);
        PaymentProccess* p = rig->start(row.id);
        // Step 9 is handed to the plug-in, so it and not the process's own cash-in screen is
        // active when the note arrives.
        if (payPlugin)
            p->paymentPlugin()->setProperty("overlapped", steps({9}));
        // Connected before the payment's own slot: it runs after the core
        // left the report to the payment and before the payment sees it.
        bool armed = false;
        QObject::connect(&rig->validator, &FakeBillValidator::stacked, &rig->core, [&] {
            if (armed) {
                p->setReleased();
                rig->core.process = nullptr;
            }
        }, Qt::QueuedConnection);
        rig->enter("9161234567");
        p->goToNextStep();
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_PAY);
        rig->settle();   // the stacked connection is taken over

        // Lets the payment go as the core does: the process is told, and the core forgets it, so
        // later notes become the core's own business.
        const auto release = [&] {
            p->setReleased();
            rig->core.process = nullptr;
        };
        if (when == "before") {
            rig->validator.sendStacked(1, 100);
            rig->settle();
            release();
        } else if (when == "inflight") {
            armed = true;
            rig->validator.sendStacked(1, 100);
            rig->settle();
        } else if (when == "after") {
            release();
            rig->validator.sendStacked(1, 100);
            rig->settle();
        } else {
            release();
            delete p;
            PaymentProccess* next = rig->start(row.id);
            // The new payment exists but is still at the field entry, not at the cash-in. It must
            // leave the note to the core and not take it.
            QCOMPARE(next->currentPaymentStep(), PAYMENT_STEP_ENTERDATA);
            rig->validator.sendStacked(1, 100);
            rig->settle();
        }
        rig->settle();
        // The one check for all rows: 0 would be a lost note, 200 one credited twice.
        QCOMPARE(rig->reg->money(), 100.0);
        // The core books only when no payment was taking notes at the time of the report. In the
        // in-flight row the report had already been left to the payment, so that one books it
        // although released.
        const bool coreBooks = when == "after" || when == "newprocess";
        QCOMPARE(rig->core.booked, coreBooks ? 1 : 0);
    }

    // The register's tries process events: what arrives meanwhile waits for
    // the call to end and then runs in order; a form time-out is put off.
    void arrivalsDuringARegisterCallAreQueued()
    {
        rig->addProvider(ProviderRow());
        PaymentProccess* p = rig->start();
        rig->enter("9161234567");
        p->goToNextStep();
        QCOMPARE(p->currentPaymentStep(), PAYMENT_STEP_PAY);
        rig->settle();
        // The first note opens the register: its session write fails a few
        // times, 200 ms apart.
        rig->flaky->failCount.insert("getNewSession", 3);
        // Starts as true so that the final check also fails if the timer function never ran.
        bool timeoutResult = true;
        bool journalledAtOnce = false;
        QTimer::singleShot(100, [&] {
            rig->validator.sendStacked(1, 50);
            QCoreApplication::processEvents();   // the note's report arrives before the click
            // A kill now, with the session write still retrying, keeps the note.
            MoneyJournal journal;
            // Loaded anew from the disk, as a restarted program would see it. The search is for
            // 50, the second note, as the first one of 100 could not prove anything about an
            // arrival during the call.
            journal.load();
            for (const QJsonObject& e : journal.entries())
                journalledAtOnce = journalledAtOnce || (e.value("kind").toString() == MoneyJournal::KindStacked
                                                        && MoneyJournal::notesFromJson(e.value("notes")).summBanknotes() == 50);
            emit rig->forms.wgtTarvik->nextClicked();
            rig->timers.clear();
            // The time-out comes while the register is busy and must be refused. The timers were
            // cleared just before, so the first one found later is the new attempt after 500 ms.
            timeoutResult = p->timeout();
        });
        rig->validator.sendStacked(1, 100);
        QTRY_COMPARE_WITH_TIMEOUT(p->currentPaymentStep(), PAYMENT_STEP_BILLOUTQUESTION, 10000);
        QVERIFY(!timeoutResult);
        QVERIFY(journalledAtOnce);
        QCOMPARE(rig->timers.first(), 500);
        // Both notes in the payment, then Next paid it.
        QCOMPARE(rig->reg->lastSale().amount(), 150.0);
        // The log confirms the order in which the waiting calls ran: the note first, then the
        // click, just as they arrived.
        const int note = rig->log.indexOf(QRegularExpression(".*Running queued stacked notes"));
        const int next = rig->log.indexOf(QRegularExpression(".*Running queued next on cash-in"));
        QVERIFY(note >= 0 && note < next);
        QCOMPARE(rig->core.booked, 0);
    }
};

// Storage for the static member; null until initTestCase() fills it.
PluginTree* TestPaymentProccess::tree = nullptr;

// Supplies main() with the application object and event loop that the forms, timers and queued
// signals need. The moc file is included below because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_MAIN(TestPaymentProccess)
#include "tst_paymentproccess.moc"
