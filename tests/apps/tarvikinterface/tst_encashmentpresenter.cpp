// The encashment presenter on a recording screen, the real store and the
// service helper, with fake devices whose cassettes signal from the devices'
// own threads; every movement is booked through the cassette change register.

#include "registerfixture.h"

#include "adminhelper.h"
#include "cassettechangeregister.h"
#include "encashmentpresenter.h"
#include "incasatorstatisticupdater.h"

#include <support/fakebillvalidator.h>
#include <support/fakecassette.h>
#include <support/fakecoinacceptor.h>
#include <support/fakedevices.h>
#include <support/fakedispenser.h>
#include <support/fakeforms.h>
#include <support/fakerecycler.h>
#include <support/recordingprinter.h>

#include <servicescreens/encashment/cassetteviews.h>
#include <servicescreens/encashment/newencashmentform.h>

#include <common/cassettedescription.h>
#include <common/currencyutility.h>
#include <common/statisticoncassetteid.h>
#include <dbinterfaces/abstractdbenc.h>

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QWebFrame>
#include <QWebView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// These are the box ids the store and the fakes share, so they also appear as digits in the
// expected strings below, such as "5:0:1:40" for Cassette2. Rig derives cassette numbers from them
// by subtracting Reject, so Reject, Cassette1 and Cassette2 must stay consecutive.
const int Stacker = 1;
const int CoinBox = 2;
const int Reject = 3;
const int Cassette1 = 4;
const int Cassette2 = 5;
const int Recycle1 = 6;
const int Recycle2 = 7;

// Notes in currency 643 only. Coins and lists that need Banknote::Coin are built in place by the
// tests.
BanknoteCountList rub(double nominal, int count)
{
    return BanknoteCountList(Banknote::Note, nominal, 643, count);
}

// The caller gets a bare pointer: Rig hands it on to a fake device, while UpdaterTest keeps it in
// a unique_ptr. The number is the cassette's place in its device and the id its box in the store;
// device calls are checked by number, bookings by id.
FakeCassette* cassette(int kind, int number, int id, const QString& title, const BanknoteCountList& content = {})
{
    auto* c = new FakeCassette(kind, number);
    c->init(id, title, content);
    return c;
}

}  // namespace

// The kiosk's service side for one encashment screen.
struct Rig
{
    // Dispenser fits a separate validator and dispenser, Recycler puts one device in both places,
    // and Nothing leaves the devices present but without a single cassette.
    enum Layout { Dispenser, Recycler, Nothing };

    RegisterFixture fx;
    CassetteChangeRegister reg;
    FakeDevices devices;
    FakeBillValidator validator;
    FakeCoinAcceptor coins;
    FakeDispenser dispenser;
    FakeRecycler recycler;
    RecordingPrinter printer;
    AdminHelper helper;
    FakeEncashment form;
    // The presenter is given pointers to the form, the devices, the store and the helper. Members
    // are destroyed in reverse order, so it has to stay declared after them to go first.
    std::unique_ptr<EncashmentPresenter> presenter;
    // Collects the messages of the helper and the presenter as "sender: text", in the order they
    // arrive.
    QStringList log;
    Collector collector;

    // The cassette list counts only in the Dispenser layout, where a non-empty one replaces the
    // usual three dispenser cassettes. The mask and nominal tests use this to examine a single
    // cassette of a chosen kind.
    explicit Rig(Layout layout = Dispenser, const QList<ICassette*>& dispenserCassettes = {})
    {
        // Qt can queue a signal argument between threads only if its type is registered, and the
        // cassettes signal from the devices' threads. Without this line those signals would be
        // dropped.
        qRegisterMetaType<BanknoteCountList>("BanknoteCountList");
        if (fx.pay)
            reg.setDb(fx.pay);
        devices.billValidator = &validator;
        devices.coinAcceptor = &coins;
        devices.dispenser = &dispenser;
        devices.printer = &printer;
        devices.recycler = nullptr;
        helper.setDb(fx.root);
        helper.setDevices(&devices);
        // Reject is registered as number 1 of the rejector group. The other two take id - Reject:
        // box 4 becomes number 1 and box 5 number 2, the same numbers the fake cassettes get
        // further down.
        for (int id : {Reject, Cassette1, Cassette2})
            box(id, id == Reject ? CassetteDescription::DispenserRejector : CassetteDescription::DispenserCassette,
                id == Reject ? 1 : id - Reject, id == Reject ? CassetteDescription::Rejector : CassetteDescription::Dispenser);
        // The recycler's boxes are registered in every layout, even when no recycler is fitted,
        // and they belong to the Dispenser group like the ordinary cassettes.
        box(Recycle1, CassetteDescription::RecyclerCassette, 1, CassetteDescription::Dispenser);
        box(Recycle2, CassetteDescription::RecyclerCassette, 2, CassetteDescription::Dispenser);
        if (layout != Nothing) {
            coins.addCassette(cassette(ICassette::Stack, 1, CoinBox, QStringLiteral("Coins")));
            if (layout == Recycler) {
                // One fake takes three roles, so the separate validator and dispenser stay without
                // cassettes in this layout. A test that checks bill or dispenser calls here must
                // look at recycler.calls.
                devices.recycler = &recycler;
                devices.billValidator = &recycler;
                devices.dispenser = &recycler;
                recycler.addCassette(cassette(ICassette::Stack, 0, Stacker, QStringLiteral("Recycler stacker")));
                recycler.addCassette(cassette(ICassette::Recycle, 1, Recycle1, QStringLiteral("Recycle 1")));
                recycler.addCassette(cassette(ICassette::Recycle, 2, Recycle2, QStringLiteral("Recycle 2")));
            } else {
                validator.addCassette(cassette(ICassette::Stack, 1, Stacker, QStringLiteral("Stacker")));
                // The usual set gives Cassette 1 twenty notes of 100, so its banknote is known
                // from the start. Cassette 2 is empty and has no banknote until a test chooses
                // one.
                if (dispenserCassettes.isEmpty()) {
                    dispenser.addCassette(cassette(ICassette::Reject, 1, Reject, QStringLiteral("Reject")));
                    dispenser.addCassette(cassette(ICassette::Dispense, 1, Cassette1, QStringLiteral("Cassette 1"),
                                                   rub(100, 20)));
                    dispenser.addCassette(cassette(ICassette::Dispense, 2, Cassette2, QStringLiteral("Cassette 2")));
                } else {
                    for (ICassette* c : dispenserCassettes)
                        dispenser.addCassette(c);
                }
            }
        }
        collector.name = QStringLiteral("Ivan");
        collector.password = QStringLiteral("1234");
        collector.phone = QStringLiteral("9001");
        helper.addCollector(collector);
        helper.setActiveCollector(collector.id);
        QObject::connect(&helper, &AdminHelper::toLog,
                         [this](const QString& s, const QString& t) { log << s + QStringLiteral(": ") + t; });
    }

    void box(int id, CassetteDescription::BoxType type, int number, CassetteDescription::Group group)
    {
        fx.pay->registerCassette(id, number, MoneyTransfer::NoTarget, type, group, true, true, true, true);
    }

    // Builds a presenter on the given screen, or on the rig's own form when null is passed. The
    // rig owns the result, and a further call destroys the previous presenter, so pointers from an
    // earlier call must not be used afterwards.
    EncashmentPresenter* make(AbstractNewEncashmentForm* screen = nullptr)
    {
        presenter.reset(new EncashmentPresenter(screen ? screen : &form, &devices, fx.pay, enc(), &helper));
        QObject::connect(presenter.get(), &EncashmentPresenter::toLog,
                         [this](const QString& s, const QString& t) { log << s + QStringLiteral(": ") + t; });
        // As the service zone wires it: the collector's movements to the register.
        QObject::connect(presenter.get(), &EncashmentPresenter::addBanknotes, &reg, &CassetteChangeRegister::onAddBanknotes);
        QObject::connect(presenter.get(), &EncashmentPresenter::removeBanknotes, &reg,
                         &CassetteChangeRegister::onRemoveBanknotes);
        return presenter.get();
    }

    // Reaches the encashment interface by a cast across from the store's common one. A
    // dynamic_cast that does not fit gives null, so the presenter would receive null and not a
    // wrong pointer.
    AbstractDbEnc* enc() { return dynamic_cast<AbstractDbEnc*>(dynamic_cast<AbstractDbAccess*>(fx.root)); }

    // Searches all four fakes whatever the layout, since devices that are not in use simply hold
    // no cassettes. That lets Stacker be found in the validator or in the recycler alike. An id
    // that is not fitted gives null, which the callers here do not expect.
    ICassette* find(int id)
    {
        for (AbstractCassetteDevice* d : QList<AbstractCassetteDevice*>{&validator, &coins, &dispenser, &recycler})
            for (ICassette* c : d->cassettes())
                if (c->id() == id)
                    return c;
        return nullptr;
    }

    // What the collector does on the screen.
    void click(int id, AbstractNewEncashmentForm::CassetteButton button)
    {
        // The cassette is made current first, as on a real screen, and the button press follows on
        // the same cassette. The id must be one the layout fits.
        ICassette* c = find(id);
        emit form.cassetteClicked(c);
        emit form.cassetteButtonClicked(c, button);
    }
    // Only a count is passed, because the nominal is the one the cassette already knows. Cassette
    // 1 starts with notes of 100; for Cassette 2 a test has to emit changeBanknoteFinished first.
    void load(int id, int count)
    {
        click(id, AbstractNewEncashmentForm::Load);
        emit form.loadFinished(count);
    }

    // noteOperations rows as "box:session:toBox:count".
    QString operations(qlonglong after = 0)
    {
        // The inner query drops rows up to the given noid and sorts the rest before they are
        // joined, so a test can skip what it booked as preparation.
        return fx.value(QStringLiteral("SELECT group_concat(boxid || ':' || sesid || ':' || toBox || ':' || count, ' ') "
                                       "FROM (SELECT * FROM noteOperations WHERE noid > ? ORDER BY noid)"),
                        {after}).toString();
    }
    // Matches a whole "sender: text" entry, not a part of one. For a fragment use filter() on the
    // log, as secondStart does.
    bool logged(const QString& line) const { return log.contains(line); }
};

class EncashmentPresenterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<BanknoteCountList>("BanknoteCountList"); }

    void groupsPerDevice_data()
    {
        // The figure in brackets is the number of cassettes in a group: Dispenser(3) is the reject
        // box and two cassettes, Recycler(3) the stacker and two recycling ones. The coin group
        // stands first, which is why "Coins" is the cassette selected on start.
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<QString>("current");
        QTest::newRow("validator and dispenser")
            << int(Rig::Dispenser) << "setCassetteGroups:Coin acceptor(1),Bill validator(1),Dispenser(3)" << "Coins";
        QTest::newRow("a recycler replaces both") << int(Rig::Recycler)
                                                  << "setCassetteGroups:Coin acceptor(1),Recycler(3)" << "Coins";
        // Without cassettes the form must get no setCassetteGroups call at all, not one with an
        // empty list.
        QTest::newRow("no cassettes at all") << int(Rig::Nothing) << "" << "";
    }

    void groupsPerDevice()
    {
        QFETCH(int, layout);
        QFETCH(QString, groups);
        QFETCH(QString, current);
        Rig r{Rig::Layout(layout)};
        QVERIFY(r.fx.ready());
        r.make()->start();
        const QStringList shown = r.form.calls.filter(QStringLiteral("setCassetteGroups:"));
        // All such calls are joined, so a second call during one start would fail the comparison
        // as well.
        QCOMPARE(shown.join(QLatin1Char('|')), groups);
        // A null QString equals an empty one, which lets the row without cassettes expect "".
        QCOMPARE(r.form.current ? r.form.current->title() : QString(), current);
        // The updater is started only when there is some cassette to watch.
        QCOMPARE(r.logged(QStringLiteral("IncasatorStatisticUpdater: Start")), !groups.isEmpty());
        // Statistics, history and both screen buttons come whatever the devices.
        for (const QString call : {"setTransactionStatistics", "setUserTypeStatistics", "setServiceOperationList:0",
                                    "setCurrentStateTab:1"})
            QVERIFY2(r.form.calls.contains(call), qPrintable(call));
        // Nothing has moved yet, so there is nothing to register and nothing to keep the collector
        // from leaving.
        QVERIFY(!r.form.registerEnabled);
        QVERIFY(r.form.backEnabled);
    }

    // The masks by kind, known banknote, content and filling.
    void buttonMasks_data()
    {
        // Both masks are compared as plain sums of button bits, and in each row the enabled bits
        // are a part of the visible ones. Visible depends on the kind, 19 for dispense and 21 for
        // recycle, and becomes 25 while a recycle cassette is filling.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");       // notes of 100 in the cassette
        QTest::addColumn<bool>("choose");     // a banknote chosen by Change nominal
        QTest::addColumn<bool>("fill");
        QTest::addColumn<int>("visible");
        QTest::addColumn<int>("enabled");
        QTest::newRow("stack empty") << int(ICassette::Stack) << 0 << false << false << 1 << 0;
        QTest::newRow("stack holding") << int(ICassette::Stack) << 3 << false << false << 1 << 1;
        QTest::newRow("reject holding") << int(ICassette::Reject) << 2 << false << false << 1 << 1;
        // For an empty dispense cassette, knowing the banknote is what makes the difference:
        // enabled goes from 16 to 18 once one is chosen. With notes inside it falls to 1, however
        // the banknote became known.
        QTest::newRow("dispense, no banknote") << int(ICassette::Dispense) << 0 << false << false << 19 << 16;
        QTest::newRow("dispense, chosen, empty") << int(ICassette::Dispense) << 0 << true << false << 19 << 18;
        QTest::newRow("dispense holding") << int(ICassette::Dispense) << 5 << false << false << 19 << 1;
        QTest::newRow("recycle, no banknote") << int(ICassette::Recycle) << 0 << false << false << 21 << 16;
        QTest::newRow("recycle, chosen, empty") << int(ICassette::Recycle) << 0 << true << false << 21 << 20;
        // Unlike a dispense cassette, a recycling one keeps a second button while it holds notes:
        // 5 is 4 + 1, against 1 in the dispense row.
        QTest::newRow("recycle holding") << int(ICassette::Recycle) << 5 << false << false << 21 << 5;
        // During a fill the content no longer matters: five notes or none, 8 is all that stays
        // enabled.
        QTest::newRow("recycle filling") << int(ICassette::Recycle) << 5 << false << true << 25 << 8;
        QTest::newRow("recycle filling, empty") << int(ICassette::Recycle) << 0 << true << true << 25 << 8;
    }

    void buttonMasks()
    {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(bool, choose);
        QFETCH(bool, fill);
        QFETCH(int, visible);
        QFETCH(int, enabled);
        // Whatever its kind, the cassette sits in the dispenser under the id Cassette1, so the
        // masks differ by kind and content and not by device.
        FakeCassette* c = cassette(kind, 1, Cassette1, QStringLiteral("Box"), count ? rub(100, count) : BanknoteCountList());
        Rig r(Rig::Dispenser, {c});
        QVERIFY(r.fx.ready());
        r.make()->start();
        // Start selects the coin box, so the cassette under test has to be clicked before its
        // masks are of interest.
        QCOMPARE(r.form.current, static_cast<ICassette*>(r.find(CoinBox)));
        emit r.form.cassetteClicked(c);
        QCOMPARE(r.form.current, static_cast<ICassette*>(c));
        // This makes the banknote known without adding a note, which is the "chosen, empty" state
        // of the table.
        if (choose)
            emit r.form.changeBanknoteFinished(643, 100);
        if (fill)
            emit r.form.cassetteButtonClicked(c, AbstractNewEncashmentForm::EnableFill);
        QCOMPARE(r.form.visible.value(c), visible);
        QCOMPARE(r.form.enabledMask.value(c), enabled);
    }

    // Rule A (register) and rule B (back) through the collector's actions.
    void screenButtons_data()
    {
        // Read together, the rows give the rules: registering needs a finished movement and no
        // load dialog or fill in progress; leaving is blocked by those two and also by an unload
        // that is not registered yet.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("registerOn");
        QTest::addColumn<bool>("backOn");
        QTest::newRow("nothing done") << "" << false << true;
        QTest::newRow("loaded") << "load" << true << true;
        QTest::newRow("unloaded") << "unload" << true << false;
        QTest::newRow("load dialog open") << "loading" << false << false;
        QTest::newRow("load canceled") << "cancel" << false << true;
        QTest::newRow("filling") << "fill" << false << false;
        // No bill came in during the fill, so stopping it returns to the state where nothing was
        // done.
        QTest::newRow("fill stopped") << "unfill" << false << true;
    }

    void screenButtons()
    {
        QFETCH(QString, action);
        QFETCH(bool, registerOn);
        QFETCH(bool, backOn);
        Rig r(Rig::Recycler);
        QVERIFY(r.fx.ready());
        r.make()->start();
        // Done for every row, because a fill needs a known banknote. The "nothing done" row
        // thereby also shows that choosing a nominal is not a movement and does not enable
        // registration.
        emit r.form.cassetteClicked(r.find(Recycle1));
        emit r.form.changeBanknoteFinished(643, 100);
        if (action == QLatin1String("load") || action == QLatin1String("loading") || action == QLatin1String("cancel")) {
            // Loading belongs to dispense cassettes; the coin box takes it all the same.
            r.click(CoinBox, AbstractNewEncashmentForm::Load);
            // The load stays open until the form reports loadFinished or loadCanceled; the
            // "loading" row stops here and is checked with the dialog still up.
            QVERIFY(r.presenter->isLoading() == true);
            QVERIFY(!r.form.listEnabled);
            if (action == QLatin1String("load"))
                emit r.form.loadFinished(3);
            else if (action == QLatin1String("cancel"))
                emit r.form.loadCanceled();
        } else if (action == QLatin1String("unload")) {
            // Puts two notes in the stacker so that the unload has something to move.
            r.find(Stacker)->load(rub(100, 2));
            r.click(Stacker, AbstractNewEncashmentForm::Unload);
        } else if (action.contains(QLatin1String("fill"))) {
            // The condition above matches both "fill" and "unfill", as the second has to start a
            // fill before it can stop one. The empty action matches no branch.
            r.click(Recycle1, AbstractNewEncashmentForm::EnableFill);
            if (action == QLatin1String("unfill"))
                emit r.form.cassetteButtonClicked(r.find(Recycle1), AbstractNewEncashmentForm::DisableFill);
        }
        QCOMPARE(r.form.registerEnabled, registerOn);
        QCOMPARE(r.form.backEnabled, backOn);
        // The cassette list is locked only while a dialog or a fill is open, so the current
        // cassette cannot change under it. An unload leaves the list usable although it blocks
        // leaving.
        QCOMPARE(r.form.listEnabled, !(action == QLatin1String("loading") || action == QLatin1String("fill")));
    }

    // Unload the stacker, load a dispenser cassette, and the notes customers
    // and devices move meanwhile: each booked once with session 0, the
    // statistic following the cassettes' own signals from the device threads.
    void unloadAndLoad()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        // The customer's notes belong to a real session, unlike the collector's movements, which
        // are booked with session 0.
        const qlonglong session = qlonglong(r.fx.pay->getNewSession());
        // Booked by hand, since no presenter exists yet and the stack on the next line changes
        // only the fake cassette. This row comes first in noteOperations, and operations(1) below
        // leaves it out.
        QVERIFY(r.fx.pay->registerInsertedNotes(Stacker, rub(500, 2), session) >= 0);
        r.find(Stacker)->stack(rub(500, 2));
        EncashmentPresenter* p = r.make();
        // The spies are in place before start, so a movement signalled by start itself would be
        // counted too.
        QSignalSpy removed(p, &EncashmentPresenter::removeBanknotes);
        QSignalSpy added(p, &EncashmentPresenter::addBanknotes);
        p->start();
        // The notes arrived before there was a presenter to hear of them, so start has to pick up
        // what customers paid in earlier.
        QCOMPARE(p->currentStatistic().cassetteStatistic.totalPayerStacked().countBanknotes(), 2);

        r.click(Stacker, AbstractNewEncashmentForm::Unload);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).toInt(), Stacker);
        QCOMPARE(removed.at(0).at(2).toInt(), 0);
        QVERIFY(r.find(Stacker)->banknotes().isEmpty());
        QVERIFY(r.logged(QStringLiteral("EncashmentPresenter: Click [Unload] button for cassette \"Stacker\"")));

        // A stacker's unload is nothing to the dispenser; each change of its
        // cassettes has it check its notes again, so the next cash-out knows
        // them at once.
        QVERIFY(r.dispenser.calls.isEmpty());
        emit r.form.cassetteClicked(r.find(Cassette2));
        emit r.form.changeBanknoteFinished(643, 50);
        // Choosing a nominal already counts as a change of the dispenser's cassettes. The total
        // goes 1 here, 2 after the load and 3 after the unload at the end, while the stacker's
        // unload added none.
        QCOMPARE(r.dispenser.calls, QStringList{"checkCassettesContent"});
        r.load(Cassette2, 40);
        QCOMPARE(r.dispenser.calls.count(QStringLiteral("checkCassettesContent")), 2);
        QCOMPARE(added.count(), 1);
        // The first row is the stacker's unload: box 1, session 0, toBox 0, two notes. The second
        // is the load: box 5, session 0, toBox 1, forty notes. An extra row from double booking
        // would show up in this string.
        QCOMPARE(r.operations(1), QStringLiteral("1:0:0:2 5:0:1:40"));
        QVERIFY(r.logged(QStringLiteral("EncashmentPresenter: Load finished banknote=50 643 Note x 40 for cassette \"Cassette 2\"")));
        QCOMPARE(r.find(Cassette2)->banknotes().countOf(Banknote(Banknote::Note, 50, 643)), 40);

        // A dispense the device reports from its thread reaches the statistic
        // as well: the updater counts whatever the cassettes report.
        r.dispenser.inDeviceThread([&] { r.find(Cassette1)->dispense(rub(100, 3)); });
        // A reference and not a copy: the count changes later, when the device thread's signal is
        // delivered, and the waiting comparison has to see it change.
        const StatisticOnCassetteId& s = p->currentStatistic().cassetteStatistic;
        // The signal crosses from another thread, so it arrives only once the event loop runs;
        // QTRY_COMPARE runs it while waiting.
        QTRY_COMPARE(s.incasatorDispensed(Cassette1).countBanknotes(), 3);
        // Two notes of 500 from the unload. The later dispense from Cassette 1 must not leak into
        // another cassette's figures.
        QCOMPARE(s.incasatorDispensed(Stacker).countBanknotes(), 2);
        QCOMPARE(s.incasatorStacked(Cassette2).countBanknotes(), 40);
        QVERIFY(r.form.calls.contains(QStringLiteral("setCassetteStatistic:Cassette 1")));
        QVERIFY(r.logged(QStringLiteral("IncasatorStatisticUpdater: Incassator dispensed 500 643 Note x 2 from cassette \"Stacker\"")));

        r.click(Cassette2, AbstractNewEncashmentForm::Unload);
        QCOMPARE(r.dispenser.calls.count(QStringLiteral("checkCassettesContent")), 3);
    }

    // Filling a recycling cassette through the bill validator: only its
    // nominal accepted, every escrowed bill stacked.
    void fillThroughValidator()
    {
        // The recycler is the bill validator here too, so enabling, escrow and stacking are all
        // seen in recycler.calls.
        Rig r(Rig::Recycler);
        QVERIFY(r.fx.ready());
        EncashmentPresenter* p = r.make();
        p->start();
        emit r.form.cassetteClicked(r.find(Recycle2));
        emit r.form.changeBanknoteFinished(643, 1000);
        // The device is told the cassette's number, 2, and not its box id, 7.
        QVERIFY(r.recycler.calls.contains(QStringLiteral("setCassetteBanknote:2:1000 643 Note")));
        emit r.form.cassetteButtonClicked(r.find(Recycle2), AbstractNewEncashmentForm::EnableFill);
        // The filter keeps the calls with "bill" in their name, leaving out setCassetteBanknote. A
        // single entry shows that nothing switched the validator on before the fill was asked for.
        QCOMPARE(r.recycler.calls.filter(QStringLiteral("bill")), QStringList{"billEnable"});
        QVERIFY(p->isFilling());
        // The escrow is reported from the device's thread, so the presenter's answer has to be
        // waited for.
        r.recycler.sendEscrow(1000);
        QTRY_VERIFY(r.recycler.calls.contains(QStringLiteral("billStack")));
        QVERIFY(r.logged(QStringLiteral("EncashmentPresenter: onBillValidatorEscrow nominal=1000")));
        // billStack is only recorded by the fake. The note's arrival in the cassette is played
        // separately, and it is this signal that the statistic counts.
        r.recycler.inDeviceThread([&] { r.find(Recycle2)->stack(BanknoteCountList(Banknote::Note, 1000, 643, 1)); });
        QTRY_COMPARE(p->currentStatistic().cassetteStatistic.incasatorStacked(Recycle2).countBanknotes(), 1);
        emit r.form.cassetteButtonClicked(r.find(Recycle2), AbstractNewEncashmentForm::DisableFill);
        QVERIFY(!p->isFilling());
        // The whole sequence in order: one enable, one stack for the one escrowed bill, one
        // disable.
        QCOMPARE(r.recycler.calls.filter(QStringLiteral("bill")), (QStringList{"billEnable", "billStack", "billDisable"}));
        // The cassette now holds a note, so it gets the same 5 as the "recycle holding" row of
        // buttonMasks.
        QCOMPARE(r.form.enabledMask.value(r.find(Recycle2)), 5);
    }

    // Change nominal offers every currency, or the known banknote's own.
    void nominalChange_data()
    {
        // The dialog call reads as currency and nominal, with 643 and 0 when no banknote is known.
        // The last column is how many currencies the form is offered.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("currencies");
        QTest::newRow("dispense, nothing known") << int(ICassette::Dispense) << 0 << "showChangeBanknoteDialog:643:0"
                                                 << CurrencyUtility::currencyIdList().size();
        QTest::newRow("dispense, known") << int(ICassette::Dispense) << 2 << "showChangeBanknoteDialog:643:100"
                                         << CurrencyUtility::currencyIdList().size();
        // A recycling cassette with a known banknote is limited to one currency, while a dispense
        // cassette in the same state may still change to any.
        QTest::newRow("recycle, known") << int(ICassette::Recycle) << 2 << "showChangeBanknoteDialog:643:100" << 1;
        QTest::newRow("recycle, nothing known") << int(ICassette::Recycle) << 0 << "showChangeBanknoteDialog:643:0"
                                                << CurrencyUtility::currencyIdList().size();
        // A stack cassette still opens the dialog but is offered no currency.
        QTest::newRow("stack") << int(ICassette::Stack) << 0 << "showChangeBanknoteDialog:643:0" << 0;
    }

    void nominalChange()
    {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(QString, dialog);
        QFETCH(int, currencies);
        FakeCassette* c = cassette(kind, 1, Cassette1, QStringLiteral("Box"), count ? rub(100, count) : BanknoteCountList());
        Rig r(Rig::Dispenser, {c});
        QVERIFY(r.fx.ready());
        r.make()->start();
        r.click(Cassette1, AbstractNewEncashmentForm::ChangeNominal);
        QCOMPARE(r.form.calls.last(), dialog);
        QCOMPARE(r.form.offered.size(), currencies);
        // The stack row has no entry for 643, so the notes are compared only where something was
        // offered.
        if (currencies)
            QCOMPARE(r.form.offered.value(643), CurrencyUtility::getDefaultAvailableNotes(643));
        emit r.form.changeBanknoteCanceled();
        // Being the last call also shows that canceling changes nothing else on the form after the
        // dialog is closed.
        QCOMPARE(r.form.calls.last(), QStringLiteral("closeChangeBanknoteDialog"));
        QVERIFY(r.logged(QStringLiteral("EncashmentPresenter: Change banknote canceled")));
    }

    // Registration refused while a stack cassette holds money after an
    // unload from one; without such an unload it goes ahead.
    void registrationRefusal()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        // Both stack cassettes hold money before the visit: one note in the stacker, four coins in
        // the coin box. Emptying just the first sets up the refusal.
        r.find(Stacker)->stack(rub(100, 1));
        r.find(CoinBox)->stack(BanknoteCountList(Banknote::Coin, 5, 643, 4));
        EncashmentPresenter* p = r.make();
        QSignalSpy refused(p, &EncashmentPresenter::cassetteNotEmpty);
        QSignalSpy done(&r.helper, &AdminHelper::encashmentCompleted);
        p->start();
        r.click(Stacker, AbstractNewEncashmentForm::Unload);
        emit r.form.encashmentClicked();
        QCOMPARE(refused.count(), 1);
        // The signal carries the id of the cassette that is still full, here 2 for the coin box,
        // and not that of the one just unloaded.
        QCOMPARE(refused.at(0).at(0).toInt(), CoinBox);
        QVERIFY(r.logged(QStringLiteral("EncashmentPresenter: Stacker cassette with id = 2 is not empty")));
        QCOMPARE(done.count(), 0);

        // With both stack cassettes empty the same press goes through, so the refusal left the
        // visit open and lost nothing of it.
        r.click(CoinBox, AbstractNewEncashmentForm::Unload);
        // The options are set before the press, since the presenter takes them from the form when
        // it registers.
        r.form.options = AbstractNewEncashmentForm::PrintProviderReport | AbstractNewEncashmentForm::PrintWithZReport;
        emit r.form.encashmentClicked();
        QCOMPARE(done.count(), 1);
        // Not fiscal: no Z report whatever the option; the option itself is kept.
        QVERIFY(!r.printer.calls.contains(QStringLiteral("zReport")));
        QVERIFY(r.helper.isProviderReportEnabled());
        // The next visit starts at once on the same screen.
        QVERIFY(p->currentStatistic().cassetteStatistic.isEmpty());
        QCOMPARE(r.form.history.size(), 1);
        // The buttons are back to the "nothing done" state: the unload that blocked leaving
        // belongs to the registered visit and not to the new one.
        QVERIFY(!r.form.registerEnabled);
        QVERIFY(r.form.backEnabled);
    }

    // Money left in stack cassettes does not block a visit that unloaded none.
    void registrationWithFullStackers()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        r.find(Stacker)->stack(rub(100, 1));
        EncashmentPresenter* p = r.make();
        QSignalSpy done(&r.helper, &AdminHelper::encashmentCompleted);
        p->start();
        // A load is enough to make the visit registrable, and it takes no money out of a stack
        // cassette, so the note left in the stacker is no obstacle.
        r.load(Cassette1, 5);
        emit r.form.encashmentClicked();
        QCOMPARE(done.count(), 1);
        QCOMPARE(r.fx.rows(QStringLiteral("SELECT count(*) FROM service")), 1);
    }

    // A registration the store refuses leaves the buttons to the rules, and a
    // second press registers the visit. A dispense a restart cut short shows
    // until the collector's count registers.
    void failedRegistration()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        EncashmentPresenter* p = r.make();
        // Shared by the two callbacks below: the first returns it for display, the second empties
        // it, as a settled dispense would disappear from the store.
        QStringList cut{QStringLiteral("Dispense not confirmed, session 5: 1500.00")};
        // Asked and settled for the cassettes the screen lists.
        QSet<int> asked, counted;
        // The first callback supplies the lines to show, the second is told that the count has
        // been registered. Both get the ids of the cassettes on the screen, and the sets are kept
        // to compare them at the end.
        p->setUnconfirmedDispenses([&](const QSet<int>& listed) { asked = listed; return cut; },
                                   [&](const QSet<int>& listed) { counted = listed; cut.clear(); });
        p->start();
        QCOMPARE(r.form.unconfirmed, cut);
        for (int id : {Reject, Cassette1, Cassette2})
            QVERIFY(asked.contains(id));
        r.load(Cassette1, 5);
        // The trigger aborts the insert of the visit inside the database, so the failure comes
        // from the store itself and passes through the helper to the presenter.
        QVERIFY(r.fx.exec(QStringLiteral("base.dat"),
                          QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON service BEGIN SELECT RAISE(ABORT, 'no'); END")));
        QSignalSpy done(&r.helper, &AdminHelper::encashmentCompleted);
        QSignalSpy refused(p, &EncashmentPresenter::registrationRefused);
        emit r.form.encashmentClicked();
        QCOMPARE(done.count(), 0);
        QCOMPARE(refused.count(), 1);
        QVERIFY(r.logged(QStringLiteral("AdminHelper: New Encashment: Database insert error!")));
        QVERIFY(r.logged(QStringLiteral("EncashmentPresenter: Registration was not completed")));
        // The load is still unregistered, so registering stays possible; nothing was unloaded, so
        // leaving does too.
        QVERIFY(r.form.registerEnabled);
        QVERIFY(r.form.backEnabled);
        // No receipt may come out for a visit the store did not take.
        QVERIFY(r.printer.calls.isEmpty());
        // The unconfirmed dispense must stay on the screen, because the count that would settle it
        // was not registered.
        QCOMPARE(r.form.unconfirmed.size(), 1);

        QVERIFY(r.fx.exec(QStringLiteral("base.dat"), QStringLiteral("DROP TRIGGER refuse")));
        emit r.form.encashmentClicked();
        QCOMPARE(done.count(), 1);
        QCOMPARE(refused.count(), 1);
        // Exactly one row: the refused attempt left nothing behind and the second press did not
        // register the visit twice.
        QCOMPARE(r.fx.rows(QStringLiteral("SELECT count(*) FROM service")), 1);
        QVERIFY(r.form.unconfirmed.isEmpty());
        // What is settled must be the same set that was asked about; a wider one would clear
        // dispenses the collector never saw.
        QCOMPARE(counted, asked);
    }

    void back_data()
    {
        // The middle column is the id of a cassette the devices report as opened, with 0 for none.
        // An opened one keeps the collector on the screen; an unfinished fill or load does not.
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("opened");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("idle") << "" << 0 << true;
        QTest::newRow("cassette opened") << "fill" << 4 << false;
        QTest::newRow("while filling") << "fill" << 0 << true;
        QTest::newRow("while loading") << "load" << 0 << true;
    }

    void back()
    {
        QFETCH(QString, state);
        QFETCH(int, opened);
        QFETCH(bool, leaves);
        Rig r(Rig::Recycler);
        QVERIFY(r.fx.ready());
        EncashmentPresenter* p = r.make();
        QSignalSpy stopped(p, &EncashmentPresenter::stoped);
        QSignalSpy alert(p, &EncashmentPresenter::cassetteOpened);
        p->start();
        emit r.form.cassetteClicked(r.find(Recycle1));
        emit r.form.changeBanknoteFinished(643, 100);
        if (state == QLatin1String("fill"))
            emit r.form.cassetteButtonClicked(r.find(Recycle1), AbstractNewEncashmentForm::EnableFill);
        if (state == QLatin1String("load"))
            emit r.form.cassetteButtonClicked(r.find(Recycle1), AbstractNewEncashmentForm::Load);
        // Set just before the press, so the fill or load above was started with nothing reported
        // as opened.
        r.devices.opened = opened;
        emit r.form.backClicked();
        QCOMPARE(stopped.count(), leaves ? 1 : 0);
        QCOMPARE(alert.count(), leaves ? 0 : 1);
        if (!leaves) {
            QCOMPARE(alert.at(0).at(0).toInt(), opened);
            QVERIFY(r.logged(QStringLiteral("EncashmentPresenter: Cassette with id = 4 is not empty")));
            // A refused exit must leave everything running, the fill included. None of the checks
            // for a stopped presenter below apply then, hence the return.
            QVERIFY(p->isFilling());
            return;
        }
        QVERIFY(!p->isFilling() && !p->isLoading());
        // Leaving ends what was in progress, and only that: billDisable is sent just for a fill,
        // and the load dialog is closed just for a load.
        QCOMPARE(r.recycler.calls.contains(QStringLiteral("billDisable")), state == QLatin1String("fill"));
        QCOMPARE(r.form.calls.contains(QStringLiteral("closeLoadDialog")), state == QLatin1String("load"));
        QVERIFY(r.logged(QStringLiteral("IncasatorStatisticUpdater: Stop")));
        // Stopped: the cassettes no longer reach the statistic.
        r.find(Recycle1)->stack(rub(100, 1));
        // Delivers whatever may be queued, so that an empty statistic means the signal is
        // disconnected and not merely late.
        QCoreApplication::processEvents();
        QVERIFY(p->currentStatistic().cassetteStatistic.isEmpty());
    }

    // The recycler unloads a cassette itself; the screen waits for its
    // report, or for the time limit when the report never comes.
    void recyclerUnload_data()
    {
        QTest::addColumn<bool>("reports");
        QTest::newRow("reported") << true;
        QTest::newRow("never reported") << false;
    }

    void recyclerUnload()
    {
        QFETCH(bool, reports);
        Rig r(Rig::Recycler);
        QVERIFY(r.fx.ready());
        // Seven notes of 100, which gives both the count in "unload:1:7" and the sum of 700 in the
        // device's report.
        r.find(Recycle1)->load(rub(100, 7));
        EncashmentPresenter* p = r.make();
        // In the "never reported" row the screen comes back only when these limits run out, so
        // they are kept small.
        p->setUnloadTimeouts(100, 10);
        QSignalSpy removed(p, &EncashmentPresenter::removeBanknotes);
        p->start();
        r.click(Recycle1, AbstractNewEncashmentForm::Unload);
        QVERIFY(r.recycler.calls.contains(QStringLiteral("unload:1:7")));
        // The whole form is locked while the recycler works, not single buttons, so no other
        // action can start in the meantime.
        QVERIFY(!r.form.isEnabled());
        QCOMPARE(removed.count(), 0);   // the device books its own movement
        if (reports)
            r.recycler.sendUnloadComplete(700);
        // The screen is enabled again in both rows, so this wait alone does not tell the report
        // from the time limit. The two log checks after it do, as exactly one of the lines may
        // appear.
        QTRY_VERIFY_WITH_TIMEOUT(r.form.isEnabled(), 20000);
        QCOMPARE(r.logged(QStringLiteral("EncashmentPresenter: onRecycleUnloadComplete summ=700")), reports);
        QCOMPARE(r.logged(QStringLiteral("EncashmentPresenter: Recycler did not report the end of the unload: "
                                         "the screen is enabled again")),
                 !reports);
        if (!reports) {
            // A late report acts as usual.
            r.recycler.sendUnloadComplete(700);
            // The handler is still connected after the time limit, and a late report must not lock
            // the screen again.
            QTRY_VERIFY(r.logged(QStringLiteral("EncashmentPresenter: onRecycleUnloadComplete summ=700")));
            QVERIFY(r.form.isEnabled());
        }
    }

    // History: the newest visit is shown on start, and prints again.
    void historyAndReprint()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        EncashmentPresenter* p = r.make();
        p->start();
        r.load(Cassette1, 4);
        emit r.form.encashmentClicked();
        // The visit appears in the history as soon as it is registered, without another start.
        QCOMPARE(r.form.history.size(), 1);
        const qlonglong id = r.form.history.first().serviceId;
        QVERIFY(id > 0);
        QCOMPARE(r.form.shownService.serviceId, id);
        QVERIFY(r.form.calls.contains(QStringLiteral("setServiceOperationStatistic:%1").arg(id)));
        // Just the four loaded notes, not 24: the twenty that Cassette 1 starts with were placed
        // in the fake and never booked in the store.
        QCOMPARE(r.form.shownAfter.countBanknotes(), 4);
        // Clears what the registration itself printed, so the six calls below belong to the
        // reprint.
        r.printer.calls.clear();
        emit r.form.printClicked(id);
        QCOMPARE(r.printer.calls.size(), 6);
        QVERIFY(r.printer.calls.first().startsWith(QStringLiteral("printString:")));
        QVERIFY(r.logged(QStringLiteral("Adminka: Print receipt for encashment with number %1...").arg(id)));
    }

    // On the default skin's encashment screen: its two buttons follow the
    // rules, and its register button registers the visit.
    void skinScreen()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        // A real widget in place of the recording form, so this test checks what its buttons do
        // and not only which calls the presenter makes.
        NewEncashmentForm screen;
        screen.resize(1280, 1024);
        EncashmentPresenter* p = r.make(&screen);
        p->start();
        // Widgets are looked up by object name. A renamed one gives null, so the pointers are
        // verified before use.
        auto* back = screen.findChild<QPushButton*>(QStringLiteral("pbBack"));
        auto* registration = screen.findChild<QPushButton*>(QStringLiteral("pbEncashment"));
        QVERIFY(back && registration);
        QVERIFY(back->isEnabled());
        QVERIFY(!registration->isEnabled());
        QCOMPARE(screen.currentCassette(), r.find(CoinBox));
        // Every tile shows its cassette's money; a press on one makes it current.
        const QList<CassetteView*> tiles = screen.findChildren<CassetteView*>();
        QVERIFY(!tiles.isEmpty());
        CassetteView* cassette1 = nullptr;
        for (CassetteView* t : tiles) {
            QVERIFY(t->cassette());
            // The label is compared with the currency helper's own formatting of the cassette's
            // content, so the test does not fix a format.
            QCOMPARE(t->findChild<QLabel*>(QStringLiteral("labelSumm"))->text(),
                     CurrencyUtility::getCurrencyString(t->cassette()->banknotes().summBanknotes(643), 2, 643, true));
            if (t->cassette() == r.find(Cassette1))
                cassette1 = t;
        }
        QVERIFY(cassette1);
        QTest::mouseClick(cassette1, Qt::LeftButton);
        QCOMPARE(screen.currentCassette(), r.find(Cassette1));
        QVERIFY(cassette1->isSelected());
        // The load is driven through the screen's signals and not through its dialog. From here on
        // the presenter behaves as with the fake form.
        emit screen.cassetteButtonClicked(r.find(Cassette1), AbstractNewEncashmentForm::Load);
        emit screen.loadFinished(6);
        QVERIFY(registration->isEnabled());
        // The stacker gets a note and is unloaded, which is the case where the visit must be
        // registered before leaving. The back button is checked for that after the unload.
        r.find(Stacker)->stack(rub(100, 1));
        emit screen.cassetteClicked(r.find(Stacker));
        emit screen.cassetteButtonClicked(r.find(Stacker), AbstractNewEncashmentForm::Unload);
        QVERIFY(!back->isEnabled());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // Screenshots are optional: with the variable unset the path is empty and nothing is
        // written. The same variable serves lostDispenserNamedNotListed.
        const QString shots = QString::fromLocal8Bit(qgetenv("ENCASHMENT_SCREENSHOTS"));
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            QVERIFY(screen.grab().save(shots + QStringLiteral("/encashment_after_unload.png")));
        }
        QSignalSpy done(&r.helper, &AdminHelper::encashmentCompleted);
        // A real mouse press, so this also covers the connection from the button to the screen's
        // signal.
        QTest::mouseClick(registration, Qt::LeftButton);
        QCOMPARE(done.count(), 1);
        QCOMPARE(r.fx.rows(QStringLiteral("SELECT count(*) FROM service")), 1);
        QVERIFY(back->isEnabled());
        QVERIFY(!registration->isEnabled());
        // The visit is in the history with its report page, and prints again.
        screen.setCurrentStateTab(false);
        auto* history = screen.findChild<QListWidget*>(QStringLiteral("lwHistory"));
        QCOMPARE(history->count(), 1);
        // The page may be rendered only after the event loop has run, so its text is polled.
        QTRY_VERIFY(screen.findChild<QWebView*>(QStringLiteral("wvHistory"))->page()->mainFrame()->toPlainText()
                        .contains(QStringLiteral("Encashment from")));
        // The register button was disabled for the new visit, but on the history tab it is usable,
        // since there it prints the shown visit again.
        QVERIFY(registration->isEnabled());
        r.printer.calls.clear();
        QTest::mouseClick(registration, Qt::LeftButton);
        QVERIFY(!r.printer.calls.isEmpty());
        if (!shots.isEmpty())
            QVERIFY(screen.grab().save(shots + QStringLiteral("/encashment_history.png")));
        // Returns to the state tab before pressing back, which closes the test as a collector
        // would leave.
        screen.setCurrentStateTab(true);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(r.logged(QStringLiteral("EncashmentPresenter: Back clicked")));
    }

    // A dispenser that does not answer is not listed with counts it may no
    // longer hold: the default skin's screen names it, in the kiosk's language.
    void lostDispenserNamedNotListed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notice");
        // An empty language installs no translator, so the source text itself is expected.
        QTest::newRow("en") << "" << "Dispenser: the device does not answer";
        QTest::newRow("ru") << "ru" << "Диспенсер: устройство не отвечает";
        QTest::newRow("pt") << "pt" << "Dispensador: o dispositivo não responde";
    }
    void lostDispenserNamedNotListed()
    {
        QFETCH(QString, language);
        QFETCH(QString, notice);
        // Forces the translation resources to be registered; when they are linked from a static
        // library the linker may otherwise leave them out and load() would not find the file.
        Q_INIT_RESOURCE(tarvik_languages);
        QTranslator translator;
        if (!language.isEmpty()) {
            QVERIFY(translator.load(QStringLiteral(":/languages/tarvik_%1.qm").arg(language)));
            // Must come before the screen is built and the presenter started, as texts are
            // translated at the moment they are made.
            QCoreApplication::installTranslator(&translator);
        }
        Rig r;
        QVERIFY(r.fx.ready());
        // Marked as lost before start, which is when the presenter decides what to list.
        r.devices.lost.insert(&r.dispenser);
        NewEncashmentForm screen;
        screen.resize(1280, 1024);
        r.make(&screen)->start();
        // The notice has been made by now and keeps its language. Removing the translator here
        // keeps it from affecting later checks and tests; without one installed the call does
        // nothing.
        QCoreApplication::removeTranslator(&translator);
        // None of the tiles may belong to the dispenser's cassettes checked here; on failure the
        // title of the offending one is printed.
        for (CassetteView* t : screen.findChildren<CassetteView*>())
            QVERIFY2(t->cassette() != r.find(Cassette1) && t->cassette() != r.find(Reject), qPrintable(t->cassette()->title()));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The label for unconfirmed dispenses also carries the notice about a device that does not
        // answer.
        auto* note = screen.findChild<QLabel*>(QStringLiteral("lUnconfirmedDispenses"));
        QVERIFY(note);
        QTRY_VERIFY(note->isVisible());
        QCOMPARE(note->text(), notice);
        const QString shots = QString::fromLocal8Bit(qgetenv("ENCASHMENT_SCREENSHOTS"));
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            QVERIFY(screen.grab().save(shots + QStringLiteral("/encashment_lost_dispenser_%1.png")
                                                   .arg(language.isEmpty() ? QStringLiteral("en") : language)));
        }
        // Back, it is listed again at the next visit.
        r.devices.lost.clear();
        // A new presenter on a recording form plays the next visit, so the groups can be compared
        // as text. All three are back and no notice is left.
        FakeEncashment again;
        r.make(&again)->start();
        QCOMPARE(again.calls.filter(QStringLiteral("setCassetteGroups:")).join(QLatin1Char('|')),
                 QStringLiteral("setCassetteGroups:Coin acceptor(1),Bill validator(1),Dispenser(3)"));
        QVERIFY(again.notices.isEmpty());
    }

    // A second start replaces the updater and connects nothing twice.
    void secondStart()
    {
        Rig r(Rig::Recycler);
        QVERIFY(r.fx.ready());
        EncashmentPresenter* p = r.make();
        p->start();
        IncasatorStatisticUpdater* first = p->updater();
        p->start();
        QVERIFY(p->updater() != first);
        QCOMPARE(r.form.current, r.find(CoinBox));
        // Touching the current cassette again changes nothing; start forces it.
        const int selections = r.log.filter(QStringLiteral("Current cassete is")).size();
        emit r.form.cassetteClicked(r.find(CoinBox));
        // Two selections in all, one from each start; the click on the already current coin box
        // adds none.
        QCOMPARE(r.log.filter(QStringLiteral("Current cassete is")).size(), selections);
        QCOMPARE(selections, 2);
        r.recycler.sendEscrow(100);
        // The bill is stacked although no fill is running. One call and not two shows that the
        // second start did not connect the validator again.
        QTRY_VERIFY(r.recycler.calls.contains(QStringLiteral("billStack")));
        // Lets a possible second answer arrive before the calls are counted.
        QCoreApplication::processEvents();
        QCOMPARE(r.recycler.calls.count(QStringLiteral("billStack")), 1);
        r.find(Recycle1)->stack(rub(100, 1));
        // Compared without waiting, as the stack was done in the test's own thread. A count of 2
        // would mean the first updater was still listening.
        QCOMPARE(p->currentStatistic().cassetteStatistic.incasatorStacked(Recycle1).countBanknotes(), 1);
    }
};

// The statistic updater on its own: the store decides the operation type.
class UpdaterTest : public QObject
{
    Q_OBJECT

private slots:
    void types_data()
    {
        // The cassette signals the same way in the plain and the transfer rows. What turns type 1
        // into 3 and type 2 into 4 is a transfer already booked in the store for the box.
        QTest::addColumn<QString>("booked");   // what the store holds for box 4 before the signal
        QTest::addColumn<bool>("in");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("line");
        QTest::newRow("nothing stored, in") << "" << true << 1 << "Incassator stacked 100 643 Note x 2 to cassette \"Box\"";
        QTest::newRow("nothing stored, out") << "" << false << 2
                                             << "Incassator dispensed 100 643 Note x 2 from cassette \"Box\"";
        QTest::newRow("transfer in") << "transfer-in" << true << 3
                                     << "Incassator transfer FROM other cassette 100 643 Note x 2 to cassette \"Box\"";
        QTest::newRow("transfer out") << "transfer-out" << false << 4
                                      << "Incassator transfer TO other cassette 100 643 Note x 2 from cassette \"Box\"";
    }

    void types()
    {
        QFETCH(QString, booked);
        QFETCH(bool, in);
        QFETCH(int, type);
        QFETCH(QString, line);
        RegisterFixture fx;
        QVERIFY(fx.ready());
        // Both ends of a transfer have to be known boxes: 4 is the one watched and 3 the other
        // side.
        for (int id : {3, 4})
            fx.pay->registerCassette(id, id, MoneyTransfer::NoTarget, CassetteDescription::DispenserCassette,
                                     CassetteDescription::Dispenser, true, true, true, true);
        // Booked before the signal, with the same two notes of 100 that the cassette will report,
        // since the updater looks into the store when the signal arrives.
        if (booked == QLatin1String("transfer-in"))
            QVERIFY(fx.pay->registerNoteTransfer(3, 4, rub(100, 2), 0));
        if (booked == QLatin1String("transfer-out"))
            QVERIFY(fx.pay->registerNoteTransfer(4, 3, rub(100, 2), 0));
        AbstractDbEnc* enc = dynamic_cast<AbstractDbEnc*>(dynamic_cast<AbstractDbAccess*>(fx.root));
        StatisticOnCassetteId statistic;
        // The updater writes into the statistic it is given and does not own it, so the statistic
        // is declared first and outlives it.
        IncasatorStatisticUpdater u(&statistic, enc);
        QStringList lines;
        connect(&u, &IncasatorStatisticUpdater::toLog, [&](const QString& s, const QString& t) {
            // A failing QCOMPARE returns from the lambda only. The test is marked as failed all
            // the same, and the line is then missing from the list compared below.
            QCOMPARE(s, QStringLiteral("IncasatorStatisticUpdater"));
            lines << t;
        });
        QSignalSpy updated(&u, &IncasatorStatisticUpdater::updated);
        // Five notes to begin with, so the rows that take two out have enough to take from.
        std::unique_ptr<FakeCassette> box(cassette(ICassette::Dispense, 1, 4, QStringLiteral("Box"), rub(100, 5)));
        u.addCassettes({box.get()});
        u.start();
        u.start();   // twice: still counted once
        if (in)
            box->load(rub(100, 2));
        else
            box->unload(rub(100, 2));
        QCOMPARE(updated.count(), 1);
        // The entries are compared whole, down to the two trailing spaces of the first. "Start"
        // appears twice for the two calls, but the movement once.
        QCOMPARE(lines, (QStringList{"Add cassettes: \"Box\"  ", "Start", "Start", line}));
        QCOMPARE(statistic.statisticOnUserType(4).notes(User::Collector, type).countBanknotes(), 2);
    }

    void sendersAndStop()
    {
        StatisticOnCassetteId statistic;
        // No store is given: no movement with notes in it gets as far as being counted in this
        // test.
        IncasatorStatisticUpdater u(&statistic, nullptr);
        QSignalSpy updated(&u, &IncasatorStatisticUpdater::updated);
        std::unique_ptr<FakeCassette> watched(cassette(ICassette::Stack, 1, 1, QStringLiteral("A")));
        std::unique_ptr<FakeCassette> other(cassette(ICassette::Stack, 2, 2, QStringLiteral("B")));
        u.addCassettes({watched.get()});
        u.start();
        // Called directly and not through a signal, so sender() is null and the updater cannot
        // tell which cassette moved. It has to ignore the call.
        u.stack(rub(100, 1));   // no sender
        // Connected by hand to give a real cassette as the sender that was never passed to
        // addCassettes. Being connected is not enough to be counted.
        connect(other.get(), &AbstractCassette::stacked, &u, &IncasatorStatisticUpdater::stack);
        other->stack(rub(100, 1));   // not a watched cassette
        QCOMPARE(updated.count(), 0);
        QVERIFY(statistic.isEmpty());

        watched->stack(BanknoteCountList());   // an empty list still tells the screen
        // One update for the watched cassette, while the two calls above gave none.
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.at(0).at(0).value<ICassette*>(), static_cast<ICassette*>(watched.get()));
        // Stopping ends the listening but keeps the list of cassettes, which the size check at the
        // end confirms.
        u.stop();
        watched->stack(rub(100, 1));
        QCOMPARE(updated.count(), 1);
        QVERIFY(statistic.isEmpty());
        QCOMPARE(u.cassettes().size(), 1);
    }
};

// A hand-written main, because two test classes run in one program.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Lets the spies record cassette pointers as signal arguments and give them back through
    // value<ICassette*>().
    qRegisterMetaType<ICassette*>("ICassette*");
    int rc = 0;
    {
        EncashmentPresenterTest t;
        // qExec returns the number of failures. Combining the results by OR keeps the exit code
        // non-zero if either class fails, and the second one runs even after a failure in the
        // first.
        rc |= QTest::qExec(&t, argc, argv);
    }
    {
        UpdaterTest t;
        rc |= QTest::qExec(&t, argc, argv);
    }
    return rc;
}

#include "tst_encashmentpresenter.moc"
