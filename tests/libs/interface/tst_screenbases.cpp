/*
 * Tests what the screen base classes work out for themselves: rows of payment data, formatted
 * amounts, paging, search order, countdowns, log packages and the link to the admin helper. Fake
 * screens store what the base tells them to show, and the tests compare those stored values. Input
 * goes in through the public setters, button clicks or direct calls to the handlers, and results
 * come back as signals or as the fake's fields. Tests that touch logos, logs or adverts first
 * create a temporary application root, so that the paths they use lead into it.
 */
#include <support/fakeadminhelper.h>
#include <support/fakeforms.h>

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <support/largepng.h>
#include <support/tempapproot.h>

#include <QtTest>

namespace {
// Groups come before providers in the list, and the group ids start at 101: entries(4, 2) gives g1
// and g2 with ids 101 and 102, then p1 to p4.
QList<OnePrvGrp> entries(int providers, int groups)
{
    QList<OnePrvGrp> list;
    for (int i = 1; i <= groups; ++i)
        list << OnePrvGrp(QString::number(100 + i), QString("g%1").arg(i), true);
    for (int i = 1; i <= providers; ++i)
        list << OnePrvGrp(QString("p%1").arg(i), QString("p%1").arg(i), false);
    return list;
}

QList<Group> groups(int count)
{
    QList<Group> list;
    for (int i = 1; i <= count; ++i) {
        Group g;
        g.id = i;
        g.name = QString("G%1").arg(i);
        list << g;
    }
    return list;
}

// The object must be a button, as the cast is not checked. click() also works on a hidden button,
// which lets the tests press keys that have no entry and expect silence.
void click(QObject* button)
{
    qobject_cast<QAbstractButton*>(button)->click();
}
}

class TestScreenBases : public QObject
{
    Q_OBJECT
private slots:
    void paymentDataRowsFromFieldsAndAttributes();
    void paymentDataRowsKeepAttributesMarkupOnly();
    void tarvikFormatsAmountsInItsCurrency();
    void cashInRows_data();
    void cashInRows();
    void selectPagesGroupsAndSelects();
    void providerGroupPagesAndSelects();
    void paymentButtonsPageAndChoose();
    void providerSearchMatches_data();
    void providerSearchMatches();
    void noWorkCombination_data();
    void noWorkCombination();
    void progressCountsDown();
    void cashoutMessageGoesOnByItself();
    void mainFormLogoAndAdvert();
    void logsFormPreparesAndSaves();
    void helperIsBoundAndUnbound();
    void settingActions_data();
    void settingActions();
};

void TestScreenBases::paymentDataRowsFromFieldsAndAttributes()
{
    TempAppRoot root;
    Provider p;
    p.id = "prv1";
    p.name = "Power";
    Field account;
    account.caption = "Account";
    account.userValue = "123";
    Field tariff;
    tariff.caption = "Tariff";
    tariff.type = "list";
    tariff.userValue = "b";
    // For a list field the row shows the text that belongs to the entered key: "b" appears as
    // "Night".
    tariff.values = {VarValue("a", "Day"), VarValue("b", "Night")};
    Field unmatched = tariff;
    unmatched.caption = "None";
    // "z" is no key of the list, so this field must give no row at all.
    unmatched.userValue = "z";
    p.fields = FieldList({account, tariff, unmatched});

    PaymentAttributeList attributes;
    attributes << PaymentAttribute::getTextAttributeForShow("Debt", "10.00")
               << PaymentAttribute::getTextAttributeForPrint("Receipt only", "x");
    PaymentAttribute object("Json", "{}", PaymentAttribute::Object);
    // Marked for showing, but it is an object and not a text, so it is left out just like the
    // print-only attribute.
    object.addAction(PaymentAttribute::Show);
    attributes << object;

    FakePostCheck check;
    check.setPaymentData(p, attributes);
    QCOMPARE(check.providerName, QString("Power"));
    QCOMPARE(check.iconPath, QString(":/logos/no_picture.png"));
    const PaymentDataRows expected = {qMakePair(QString("Account"), QString("123")),
                                      qMakePair(QString("Tariff"), QString("Night")),
                                      qMakePair(QString("Debt"), QString("10.00"))};
    QCOMPARE(check.rows, expected);

    // Once a logo named after the provider id exists, its path replaces the placeholder; the rows
    // do not change.
    QFile logo(ApplicationPaths::getInstance()->logosPath() + "prv1.png");
    QVERIFY(QDir().mkpath(QFileInfo(logo).absolutePath()) && logo.open(QIODevice::WriteOnly));
    logo.write(goodLogo());
    logo.close();
    FakeTarvik tarvik;
    // A different screen is given the same data and must arrive at the same rows.
    tarvik.setPaymentData(p, attributes);
    QCOMPARE(tarvik.iconPath, logo.fileName());
    QCOMPARE(tarvik.rows, expected);
}

void TestScreenBases::paymentDataRowsKeepAttributesMarkupOnly()
{
    TempAppRoot root;
    Provider p;
    p.id = "../prv1";   // names another folder: the placeholder logo
    Field typed;
    typed.caption = "<b>Account</b>";
    // Field captions, typed values and list texts are escaped, so the tags and the "&" appear as
    // typed; the attribute below keeps its bold tags.
    typed.userValue = "<b>1&2</b>";
    Field list;
    list.caption = "Tariff";
    list.type = "list";
    list.userValue = "n";
    list.values = {VarValue("n", "<i>Night</i>")};
    p.fields = FieldList({typed, list});
    PaymentAttributeList attributes;
    attributes << PaymentAttribute::getTextAttributeForShow("Debt", "<b>10.00</b>");

    // Puts a real file outside the logo folder, so the placeholder is not merely the answer to a
    // missing one.
    QFile outside(root.filePath("prv1.png"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.close();
    QCOMPARE(Interface::providerLogoPath(p.id), QString(":/logos/no_picture.png"));
    const PaymentDataRows expected = {qMakePair(QString("&lt;b&gt;Account&lt;/b&gt;"),
                                                QString("&lt;b&gt;1&amp;2&lt;/b&gt;")),
                                      qMakePair(QString("Tariff"), QString("&lt;i&gt;Night&lt;/i&gt;")),
                                      qMakePair(QString("Debt"), QString("<b>10.00</b>"))};
    QCOMPARE(Interface::paymentDataRows(p, attributes), expected);
}

void TestScreenBases::tarvikFormatsAmountsInItsCurrency()
{
    FakeTarvik w;
    w.setAmounts(100, 5, 95);
    // Before a currency is set, the amounts are formatted with currency id 0.
    QCOMPARE(w.amounts, QStringList({CurrencyUtility::getCurrencyString(100, 2, 0, false),
                                     CurrencyUtility::getCurrencyString(5, 2, 0, false),
                                     CurrencyUtility::getCurrencyString(95, 2, 0, false)}));
    w.setCurrencyId(643);
    w.setAmounts(100, 2.5, 97.5);
    QCOMPARE(w.amounts, QStringList({CurrencyUtility::getCurrencyString(100, 2, 643, false),
                                     CurrencyUtility::getCurrencyString(2.5, 2, 643, false),
                                     CurrencyUtility::getCurrencyString(97.5, 2, 643, false)}));
    w.addCustomAmount("bonus", "Bonus");
    w.setCustomAmount("bonus", 5);
    // An id that was never added is ignored; it must not create an entry of its own.
    w.setCustomAmount("unknown", 5);
    QCOMPARE(w.custom.value("bonus"), CurrencyUtility::getCurrencyString(5, 2, 643, false));
    QVERIFY(!w.custom.contains("unknown"));
}

void TestScreenBases::cashInRows_data()
{
    // One field (type, entered value) or one attribute, and the rows it gives.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("rows");   // "caption=value"
    QTest::newRow("list, no match") << "list" << "3" << QStringList();
    QTest::newRow("list, one match") << "list" << "2" << QStringList{"Tariff=Two"};
    // Key "1" occurs twice in the values, and each match gives a row, in the order of the list.
    QTest::newRow("list, two matches") << "list" << "1" << QStringList{"Tariff=One", "Tariff=Uno"};
    // The type is compared with its case, so "List" is treated as plain text and shows the entered
    // "2" instead of "Two".
    QTest::newRow("List is a text field") << "List" << "2" << QStringList{"Tariff=2"};
    // An empty text field still gives a row, unlike a list field without a match.
    QTest::newRow("empty text field") << "text" << "" << QStringList{"Tariff="};
}

void TestScreenBases::cashInRows()
{
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QStringList, rows);
    Field f;
    f.caption = "Tariff";
    f.type = type;
    f.userValue = value;
    f.values = {VarValue("1", "One"), VarValue("2", "Two"), VarValue("1", "Uno")};
    Provider p;
    p.fields = FieldList({f});
    // Only text attributes to be shown come, after the fields.
    PaymentAttributeList attributes;
    attributes << PaymentAttribute::getTextAttributeForPrint("Printed", "x");
    PaymentAttribute object("Object", "{}", PaymentAttribute::Object);
    object.addAction(PaymentAttribute::Show);
    attributes << object << PaymentAttribute::getTextAttributeForShow("Debt", "10.00");
    // Added to every case: the attribute row comes last whatever the field gave, and the two
    // attributes placed before it must not appear.
    rows << "Debt=10.00";
    QStringList got;
    for (const auto& row : Interface::paymentDataRows(p, attributes))
        got << row.first + "=" + row.second;
    QCOMPARE(got, rows);
}

void TestScreenBases::selectPagesGroupsAndSelects()
{
    TempAppRoot root;
    FakeSelect w;
    QSignalSpy provider(&w, &AbstractWgtSelect::providerSelected);
    QSignalSpy group(&w, &AbstractWgtSelect::groupSelected);

    PaymentAttributeList favorites;
    favorites << PaymentAttribute("prv7", "Seven");
    w.setFavoriteProviders(favorites);
    // One favourite for at least two buttons: the second button is hidden, and pressing it must
    // emit nothing.
    QVERIFY(!static_cast<QWidget*>(w.favorites[1])->isVisibleTo(&w));
    click(w.favorites[0]);
    click(w.favorites[1]);
    QCOMPARE(provider.count(), 1);
    QCOMPARE(provider.first(), QVariantList({"prv7", false, false}));

    w.setProviderGroups(groups(7));
    // Three groups fit on a page, so seven make the pages 1-3, 4-6 and 7-7.
    QCOMPARE(w.pageInfo, QString("1-3/7"));
    QVERIFY(!w.prevEnabled);
    QVERIFY(w.nextEnabled);
    QVERIFY(w.pagingVisible);
    w.onNextPageClick();
    w.onNextPageClick();
    QCOMPARE(w.pageInfo, QString("7-7/7"));
    QVERIFY(!w.nextEnabled);
    QVERIFY(!static_cast<QWidget*>(w.groups[1])->isVisibleTo(&w));
    click(w.groups[0]);
    click(w.groups[1]);
    // The second button showed a group on the earlier pages; its old entry must not be sent from
    // the last page, where it is empty.
    QCOMPARE(group.count(), 1);
    QCOMPARE(group.first().first().toInt(), 7);
    w.onNextPageClick();   // no page beyond the last
    QCOMPARE(w.pageInfo, QString("7-7/7"));
    // Returns to the first page with the same groups still loaded.
    w.reset();
    QCOMPARE(w.pageInfo, QString("1-3/7"));

    w.setProviderGroups({});
    // Without groups the range is 0-0 rather than 1-0, and the paging keys disappear.
    QCOMPARE(w.pageInfo, QString("0-0/0"));
    QVERIFY(!w.nextEnabled && !w.prevEnabled && !w.pagingVisible);
}

void TestScreenBases::providerGroupPagesAndSelects()
{
    TempAppRoot root;
    FakeProviderGroup w;
    QSignalSpy provider(&w, &AbstractWgtProviderGroup::providerSelected);
    QSignalSpy subgroup(&w, &AbstractWgtProviderGroup::groupSelected2);
    QSignalSpy back(&w, &AbstractWgtProviderGroup::backClicked);
    QSignalSpy main(&w, &AbstractWgtProviderGroup::backToMainClicked);

    w.setProviders(5, entries(4, 2), "Utilities", 1);
    QCOMPARE(w.groupName, QString("Utilities"));
    // Six entries at four to a page make two pages, with groups and providers counted together.
    QCOMPARE(w.pageInfo, QString("1/2"));
    QCOMPARE(w.shown(), QStringList({"G:g1", "G:g2", "P:p1", "P:p2"}));
    click(w.buttons[1]);
    QCOMPARE(subgroup.count(), 1);
    // The signal carries the subgroup's id 102, the id 5 of the group on show and the page 1.
    QCOMPARE(subgroup.first(), QVariantList({102, 5, 1}));

    w.onNextPage();
    QCOMPARE(w.pageInfo, QString("2/2"));
    QCOMPARE(w.shown(), QStringList({"P:p3", "P:p4", "", ""}));
    click(w.buttons[0]);
    QCOMPARE(provider.first(), QVariantList({"p3", true, false}));
    w.onPrevPage();
    QCOMPARE(w.pageInfo, QString("1/2"));
    // Going from page 2 to page 1 is paging; the next press, on page 1, leaves the group instead.
    QCOMPARE(back.count(), 0);
    w.onPrevPage();
    QCOMPARE(back.count(), 1);
    w.onMainMenu();
    QCOMPARE(main.count(), 1);

    // A page beyond the last is brought into range; an empty group has no pages.
    w.setProviders(5, entries(4, 2), "Utilities", 9);
    // Page 9 of 2 becomes page 2.
    QCOMPARE(w.pageInfo, QString("2/2"));
    w.setProviders(6, {}, "Empty", 1);
    QCOMPARE(w.pageInfo, QString("0/0"));
    // The buttons still hold entries from the previous group, so an empty group has to blank them.
    QCOMPARE(w.shown(), QStringList({"", "", "", ""}));
}

void TestScreenBases::paymentButtonsPageAndChoose()
{
    FakePaymentButtons w;
    QSignalSpy changed(&w, &AbstractWgtPaymentButtons::paymentFieldChanged);
    QSignalSpy next(&w, &AbstractWgtPaymentButtons::nextClicked);
    QSignalSpy back(&w, &AbstractWgtPaymentButtons::backClicked);
    Field f;
    f.type = "list";
    for (int i = 1; i <= 4; ++i)
        f.values << VarValue(QString("k%1").arg(i), QString("v%1").arg(i));

    w.setPaymentField(f, 1, 2, true);
    // Four values at three to a page leave a single one for the second page.
    QCOMPARE(w.shown(), QStringList({"v1", "v2", "v3"}));
    QVERIFY(w.nextVisible);
    // The key means leaving the screen on the first page and turning back a page on the second.
    QVERIFY(w.backIsBack);
    w.onNextPage();
    QCOMPARE(w.shown(), QStringList({"v4", "", ""}));
    QVERIFY(!w.nextVisible);
    QVERIFY(!w.backIsBack);
    click(w.buttons[1]);
    QCOMPARE(changed.count(), 0);
    click(w.buttons[0]);
    QCOMPARE(changed.count(), 1);
    // What is stored is the key "k4", not the text "v4" on the button, and the same click also
    // moves on to the next screen.
    QCOMPARE(changed.first().first().value<Field>().userValue, QString("k4"));
    QCOMPARE(next.count(), 1);
    w.onPrevPage();
    QCOMPARE(back.count(), 0);
    w.onPrevPage();
    QCOMPARE(back.count(), 1);

    // The same field again keeps the page unless told to start over.
    w.onNextPage();
    w.setPaymentField(f, 1, 2, false);
    QCOMPARE(w.currentPage(), 1);
    w.setPaymentField(f, 1, 2, true);
    QCOMPARE(w.currentPage(), 0);
}

void TestScreenBases::providerSearchMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    // "Energo city" begins with the text and so comes before "Green energy", which merely contains
    // it, although the providers were given the other way round.
    QTest::newRow("begins before contains") << "ener" << QStringList({"e2", "e1"});
    QTest::newRow("case ignored, Cyrillic") << "МОСЭН" << QStringList({"m1"});
    // "light" is in neither name; it is found in the extra text, which is tied to the provider by
    // the id e2.
    QTest::newRow("extra text") << "light" << QStringList({"e2"});
    QTest::newRow("nothing found") << "zzz" << QStringList({"<empty>"});
    // Blank text lists nothing, which differs from the "<empty>" entry shown when a real search
    // finds nothing.
    QTest::newRow("empty text") << "  " << QStringList();
}

void TestScreenBases::providerSearchMatches()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    TempAppRoot root;
    QList<Provider> providers;
    const QStringList ids = {"e1", "e2", "m1"};
    const QStringList names = {"Green energy", "Energo city", QStringLiteral("Мосэнерго")};
    for (int i = 0; i < ids.size(); ++i) {
        Provider p;
        p.id = ids[i];
        p.name = names[i];
        providers << p;
    }
    PaymentAttributeList extra;
    extra << PaymentAttribute("e2", "Electric light");
    FakeProviderSearch w;
    w.setProviders(providers, extra);
    w.text = text;
    w.onSearchFieldChanged();
    QCOMPARE(w.items, items);
    w.clearSearch();
    QVERIFY(w.items.isEmpty());
}

void TestScreenBases::noWorkCombination_data()
{
    QTest::addColumn<QString>("combination");
    QTest::addColumn<QString>("presses");
    QTest::addColumn<int>("emitted");
    QTest::newRow("exact") << "1234" << "1234" << 1;
    // The stray 4, 4 are passed over, then 1, 2, 3, 4 completes twice, so the signal comes twice
    // without a reset in between.
    QTest::newRow("after stray presses") << "1234" << "4412341234" << 2;
    QTest::newRow("wrong order") << "1234" << "1243" << 0;
    // The commas drop out, leaving the presses 1, 1, 4.
    QTest::newRow("separators ignored") << "1,1,4" << "114" << 1;
    QTest::newRow("empty never matches") << "" << "1234" << 0;
    // The form has keys 1 to 4, so a combination of other digits can't be entered.
    QTest::newRow("no button numbers") << "5678" << "1234" << 0;
}

void TestScreenBases::noWorkCombination()
{
    QFETCH(QString, combination);
    QFETCH(QString, presses);
    QFETCH(int, emitted);
    FakeNoWork w;
    QSignalSpy spy(&w, &AbstractNoWorkForm::needGoToAdmin);
    w.setAdminCombination(combination);
    for (const QChar c : presses) {
        switch (c.toLatin1()) {
        case '1': w.onButton1Click(); break;
        case '2': w.onButton2Click(); break;
        case '3': w.onButton3Click(); break;
        case '4': w.onButton4Click(); break;
        }
    }
    QCOMPARE(spy.count(), emitted);
}

void TestScreenBases::progressCountsDown()
{
    FakeProgress w;
    QSignalSpy changed(&w, &AbstractWgtProgress::timeChanged);
    QSignalSpy timeout(&w, &AbstractWgtProgress::timeout);
    // The count starts at 3 and falls by 2: the first step announces 1, the second passes zero and
    // ends in the timeout without another change signal.
    w.startTimer(3, 2, "Left %t");
    // "%t" in the text is replaced by the remaining count.
    QCOMPARE(w.bar, QString("0..3 @3 1 Left 3"));
    QVERIFY(timeout.wait(5000));
    QCOMPARE(timeout.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 1);
    QVERIFY(!w.isCounting());

    w.startTimer(30, 5, "%t");
    QVERIFY(w.isCounting());
    w.stopTimer(true);
    QVERIFY(!w.isCounting());
    // Stopping with true also clears the bar and puts back "%p%", the usual text format of a
    // progress bar.
    QCOMPARE(w.bar, QString("0..0 @0 0 %p%"));
    QTest::qWait(1200);
    QCOMPARE(timeout.count(), 1);
}

void TestScreenBases::cashoutMessageGoesOnByItself()
{
    FakeCashout w;
    QSignalSpy next(&w, &AbstractWgtCashout::nextClicked);
    w.init("Next", false, 300, 643);
    QVERIFY(!w.nextEnabled);
    QVERIFY(!w.messageFrame);
    QCOMPARE(w.nextText, QString("Next"));
    w.dispense(100, false);
    w.dispense(50, false);
    // Amounts are added up over the calls: 100 + 50 = 150 of the 300 wanted.
    QCOMPARE(w.dispensed(), 150.0);
    QCOMPARE(w.info, CurrencyUtility::getCurrencyString(300, 2, 643, false) + "|"
                         + CurrencyUtility::getCurrencyString(150, 2, 643, false));

    w.showMessage("Dispensing", false, 0);
    QCOMPARE(w.text, QString("Dispensing"));
    // A time of 0 means that the message stays; a little waiting shows that no automatic step
    // follows.
    QTest::qWait(50);
    QCOMPARE(next.count(), 0);

    w.showMessage("Amount dispensed", true, 1500);
    QVERIFY(w.nextEnabled);
    // 1500 ms is counted in whole seconds, rounded up, so the countdown starts at 2.
    QCOMPARE(w.ticks.last(), 2);
    QVERIFY(next.wait(4000));
    QCOMPARE(next.count(), 1);
    // The last tick shows 0, reached when the screen goes on by itself.
    QCOMPARE(w.ticks.last(), 0);
}

void TestScreenBases::mainFormLogoAndAdvert()
{
    TempAppRoot root;
    FakeWgtMainForm w;
    w.setLogo("/logo.png");
    QCOMPARE(w.logoShown, QString("/logo.png"));
    w.setVisibleLogo(false);
    QCOMPARE(w.logoShown, QString());
    w.setLogo("/other.png");
    // A logo set while hidden is remembered but not shown; turning visibility on brings out the
    // newest path, not the first.
    QCOMPARE(w.logoShown, QString());
    w.setVisibleLogo(true);
    QCOMPARE(w.logoShown, QString("/other.png"));

    w.setAdvertPath(root.filePath("missing.html"));
    QVERIFY(w.page.isEmpty());
    // The capital extension checks that the kind of file is recognised whatever its case.
    const QString image = root.filePath("advert.PNG");
    const QString page = root.filePath("advert.html");
    for (const QString& path : {image, page}) {
        QFile f(path);
        // Empty files are enough here: the choice between page and image follows the file name,
        // and the file has to exist.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    w.setAdvertPath(page);
    QCOMPARE(w.page, page + " page");
    w.setAdvertPath(image);
    QCOMPARE(w.page, image + " image");
}

void TestScreenBases::logsFormPreparesAndSaves()
{
    TempAppRoot root;
    // Plays the part of a plugged-in drive and is deleted with its contents when the test ends.
    QTemporaryDir drive;
    FakeLogs w;
    QSignalSpy back(&w, &AbstractLogsForm::backClicked);
    w.init();
    for (const QString& d : w.drives)
        QVERIFY(d.startsWith('/'));

    // Nothing to pack yet, and nothing to save.
    w.onSendClick();
    QCOMPARE(w.state, QString("prepare error"));
    w.onSaveClick();
    QCOMPARE(w.state, QString("save error"));

    // A file in a subfolder of the log folder is enough to give the package something to hold.
    const QString log = ApplicationPaths::getInstance()->logsPath() + "interface/today.log";
    QVERIFY(QDir().mkpath(QFileInfo(log).absolutePath()));
    QFile f(log);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("log line\n");
    f.close();

    w.comment = "paper jam";
    w.onSendClick();
    QVERIFY2(w.state.startsWith("prepared "), qPrintable(w.state));
    // Once a package is ready, the send key gives way to the save key.
    QVERIFY(w.saveVisible && !w.sendVisible);
    // The path is kept in a local variable because going back empties the report, and the file's
    // removal is checked after that.
    const QString package = w.currentReport().value("fullName");
    QVERIFY(QFile::exists(package));

    w.onSaveClick();   // no drive chosen
    // A ready package alone is not enough: saving without a drive fails, but the package stays and
    // can be saved on the next try.
    QCOMPARE(w.state, QString("save error"));
    w.drive = drive.path();
    w.onSaveClick();
    QCOMPARE(w.state, QString("saved"));
    QVERIFY(QFile::exists(drive.filePath(w.currentReport().value("shortName"))));

    w.onBackClick();
    QCOMPARE(back.count(), 1);
    // Leaving the screen deletes the prepared package; the copy on the drive was checked before.
    QVERIFY(!QFile::exists(package));
    QVERIFY(w.currentReport().isEmpty());
}

void TestScreenBases::helperIsBoundAndUnbound()
{
    // Both helpers are declared before the forms, so they outlive them and can still emit after a
    // form has gone.
    FakeAdminHelper helper;
    FakeAdminHelper other;
    const QDateTime now(QDate(2026, 1, 2), QTime(3, 4, 5));
    {
        FakeEncashment form;
        form.setAdminHelper(&helper);
        emit helper.currentTimeChanged(now);
        // Signals run both ways: the helper's time reaches the form, and the form's report
        // requests reach the helper.
        QCOMPARE(form.shownTime, now);
        emit form.makeXReport();
        emit form.makeZReport();
        emit form.makeZReport();
        QCOMPARE(helper.xReports, 1);
        QCOMPARE(helper.zReports, 2);

        form.setAdminHelper(&other);
        emit form.makeXReport();
        // Binding a second helper cuts the first one off: its count stays at 1 while the new one
        // gets the request.
        QCOMPARE(helper.xReports, 1);
        QCOMPARE(other.xReports, 1);
    }
    emit other.currentTimeChanged(now);   // the destroyed form is no longer reached

    FakeSettings settings;
    settings.setAdminHelper(&helper);
    emit helper.currentTimeChanged(now);
    emit helper.checkConnectionResult(true, "ok");
    QCOMPARE(settings.shownTime, now);
    QCOMPARE(settings.checkResult, QString("1 ok"));
    // Null unbinds without a replacement, so the later result "gone" must not overwrite the one
    // already shown.
    settings.setAdminHelper(nullptr);
    emit helper.checkConnectionResult(false, "gone");
    QCOMPARE(settings.checkResult, QString("1 ok"));
}

void TestScreenBases::settingActions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("expected");
    using namespace Setting;
    // The action is worked out here, while the rows are built, and stored as int beside the
    // expected value; the test itself then just compares the two numbers.
    QTest::newRow("dealer data") << int(AbstractSettingsForm::getActionForSetting(general::dealerInn, "1"))
                                 << int(AbstractAdminHelper::ChangeDealerData);
    QTest::newRow("sound") << int(AbstractSettingsForm::getActionForSetting(general::soundEnabled, 1))
                           << int(AbstractAdminHelper::ChangeSoundEnabled);
    QTest::newRow("skin") << int(AbstractSettingsForm::getActionForSetting(general::skin, "x"))
                          << int(AbstractAdminHelper::NeedRestartInterface);
    // 0 means that changing this setting calls for no action.
    QTest::newRow("language") << int(AbstractSettingsForm::getActionForSetting(general::language, "ru")) << 0;
    // Settings of one group need not share an answer: among the devices, paper width, debug log
    // and printer port lead to three different actions.
    QTest::newRow("paper width") << int(AbstractSettingsForm::getActionForSetting(devices::paperWidth, 80))
                                 << int(AbstractAdminHelper::UpdatePrinterSettings);
    QTest::newRow("device debug") << int(AbstractSettingsForm::getActionForSetting(devices::devicesDebugLog, true))
                                  << int(AbstractAdminHelper::ReadDeviceSettings);
    QTest::newRow("printer port") << int(AbstractSettingsForm::getActionForSetting(devices::printerPort, "ttyS0"))
                                  << int(AbstractAdminHelper::NeedRestartInterface);
    // A gateway plug-in needs a restart of everything, while the printer plug-in below is
    // satisfied with the interface alone.
    QTest::newRow("gateway plug-in") << int(AbstractSettingsForm::getActionForSetting(plugins::gateHandler, "p"))
                                     << int(AbstractAdminHelper::NeedRestartAll);
    QTest::newRow("printer plug-in") << int(AbstractSettingsForm::getActionForSetting(plugins::printer, "p"))
                                     << int(AbstractAdminHelper::NeedRestartInterface);
    QTest::newRow("advert") << int(AbstractSettingsForm::getActionForSetting(uri::advertPage, "a"))
                            << int(AbstractAdminHelper::NeedRestartInterface);
    QTest::newRow("monitoring") << int(AbstractSettingsForm::getActionForSetting(uri::monitoringServer, "m"))
                                << int(AbstractAdminHelper::NeedRestartAll);
    QTest::newRow("proxy") << int(AbstractSettingsForm::getActionForSetting(proxy::host, "h"))
                           << int(AbstractAdminHelper::NeedRestartAll);
    QTest::newRow("plain receipts") << int(AbstractSettingsForm::getActionForSetting(kkm::plainReceiptProviders, ""))
                                    << 0;
}

void TestScreenBases::settingActions()
{
    QFETCH(int, action);
    QFETCH(int, expected);
    QCOMPARE(action, expected);
}

QTEST_MAIN(TestScreenBases)
#include "tst_screenbases.moc"
