/*
 * Tests the encashment form and its views from outside: child widgets are found by object name,
 * fed with fake cassettes and statistics, and judged by their texts, states and signals.
 * initTestCase runs first and sets up a temporary application root with default settings, and a
 * keyboard maker that records the pads it makes in a shared list. Tests of the count editor take
 * the newest pad from that list and emit key presses on it. The form reports what the user did
 * through signals, and the test then plays the driver that reacts, for instance by closing an
 * editor.
 */
#include <servicescreens/encashment/banknoteviews.h>
#include <servicescreens/encashment/cassetteviews.h>
#include <servicescreens/encashment/newencashmentform.h>
#include <servicescreens/encashment/statisticviews.h>
#include <servicescreens/keyboardmaker.h>

#include <common/casseteoperation.h>
#include <common/currencyutility.h>
#include <common/settinggroups.h>
#include <common/settings.h>
#include <common/user.h>
#include <support/fakeadminhelper.h>
#include <support/fakecassette.h>
#include <support/fakeforms.h>
#include <support/tempapproot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

#include <memory>

namespace {

// ISO 4217 numeric codes. The form sums in the first; the second is the foreign currency that must
// stay out of its sums.
const int rub = 643;
const int usd = 840;

// Builds cassette content from pairs of nominal and count: {{100, 2}, {50, 1}} is three notes
// worth 250.
BanknoteCountList notes(std::initializer_list<std::pair<double, int>> counts, int currency = rub)
{
    BanknoteCountList list;
    for (const auto& c : counts)
        list.append(BanknoteCount(Banknote(Banknote::Note, c.first, currency), c.second));
    return list;
}

// The test owns the cassette and hands out the raw pointer, so it can destroy the model while the
// views still exist and see how they cope.
std::unique_ptr<FakeCassette> cassette(int id, const QString& title, const BanknoteCountList& content = {})
{
    std::unique_ptr<FakeCassette> c(new FakeCassette);
    c->init(id, title, content);
    return c;
}

// Searches at any depth and gives null when no object has both the name and the type. The default
// type accepts any widget.
template <typename T = QWidget>
T* child(const QObject* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

// Looks for a label first, then for a button. A missing object yields a readable text that fails
// the comparison and names the object, rather than a null pointer.
QString text(const QObject* w, const char* name)
{
    if (auto* l = child<QLabel>(w, name))
        return l->text();
    if (auto* b = child<QAbstractButton>(w, name))
        return b->text();
    return QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// Expected sums go through CurrencyUtility with two decimals, so the tests do not spell out
// separators or currency signs.
QString money(double sum, int currency = rub)
{
    return CurrencyUtility::getCurrencyString(sum, 2, currency, true);
}

// The detail views made so far; the list is empty until a cassette is first made current.
QList<CassetteEditView*> detailViews(const NewEncashmentForm& f)
{
    return f.findChildren<CassetteEditView*>();
}

// A page of the stack is a wrapper, and the editor or detail view is a frame directly inside it.
// The search stays at that level because labels are frames too and would be found deeper down.
// Null when the stack has no page or the wrapper no frame.
QWidget* shownPage(const NewEncashmentForm& f)
{
    QWidget* wrapper = child<QStackedWidget>(&f, "stackedWidget")->currentWidget();
    return wrapper ? wrapper->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly).value(0) : nullptr;
}

// Pads in the order they were made, added by the maker set in initTestCase. The list does not own
// them, so a test takes last() right after making the editor it belongs to.
QList<FakeKeyboard*> keyboards;

}

// The tests share the application root and the list of pads; each builds its own form or view, so
// no widget state passes from one to the next.
class TestEncashmentForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void trees_data();
    void trees();
    void newFormState();
    void detailViewsPerId();
    void detailViewFollowsNewObjectAndForgetsDestroyed();
    void cassetteButtons_data();
    void cassetteButtons();
    void editors();
    void countEditorKeys_data();
    void countEditorKeys();
    void banknoteEditor();
    void actionButtonAndHistory();
    void printOptionsPerTab();
    void totalsPerTab();
    void reportPage_data();
    void reportPage();
    void reportEscapesRecords();
    void sumsFollowCassettesInFormCurrency();
    void rebuildCutsOldCassettes();
    void duplicateIdTakesOverTile();
    void statisticView_data();
    void statisticView();
    void optionsLanguageChange();
    void helperClockAndReports();

private:
    // Lives as long as the test object, so the temporary root stays in place for the whole run.
    QScopedPointer<TempAppRoot> m_root;
};

void TestEncashmentForm::initTestCase()
{
    // A signal spy can record an argument only if its type is known to the meta-type system; the
    // button tests read this enum back from the spy.
    qRegisterMetaType<AbstractNewEncashmentForm::CassetteButton>("AbstractNewEncashmentForm::CassetteButton");
    m_root.reset(new TempAppRoot);
    QVERIFY(m_root->isValid());
    m_root->storeDefaultSettings();
    // From here on a view that asks for a keyboard gets a fake one, on which a test can emit key
    // presses itself.
    ServiceScreens::setKeyboardMaker([](int type) -> AbstractKeyboard* {
        auto* k = new FakeKeyboard(type);
        keyboards << k;
        return k;
    });
}

// --- widget trees ------------------------------------------------------------

void TestEncashmentForm::trees_data()
{
    // Names the class to build, which is also the object name the widget must carry.
    QTest::addColumn<QString>("view");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("texts");   // object=text
    // "lCurrentTime=" has nothing after the equals sign: the clock label is empty until the helper
    // sends a time.
    QTest::newRow("form") << "NewEncashmentForm" << QSize(899, 629)
                          << QStringList{"labelHistoryList=Encashment history", "pbBack=< Back",
                                         "pbEncashment=Register operation", "lCurrentTime="};
    QTest::newRow("count editor") << "NumberEditView" << QSize(720, 426)
                                  << QStringList{"pushButtonDelete=Delete", "pushButtonChange=Load",
                                                 "pushButtonCancel=Cancel"};
    // "TextLabel" is what the title holds before the view is given a cassette.
    QTest::newRow("detail view") << "CassetteEditView" << QSize(1462, 244)
                                 << QStringList{"labelTitle=TextLabel", "pushButtonLoad=Load",
                                                "pushButtonUnload=Unload", "pushButtonEnable=Start fill",
                                                "pushButtonDisable=Stop fill",
                                                "pushButtonChangeNominal=Change banknote"};
    QTest::newRow("group") << "CassetteGroupView" << QSize(238, 93)
                           << QStringList{"labelName=Name", "labelSumm=Summ"};
    QTest::newRow("totals") << "TotalStatisticView" << QSize(628, 137)
                            << QStringList{"labelPaymentAmountTitle=Payment amount:", "labelPaymentAmountSumm=0",
                                           "labelPaymentCommissionTitle=Payment commission:",
                                           "labelPaymentCommissionSumm=0", "labelFromClientsTitle=From customers:",
                                           "labelFromClientsSumm=0", "labelToClientsTitle=To customers:",
                                           "labelToClientsSumm=0", "labelFromIncasatorTitle=From collectors:",
                                           "labelFromIncasatorSumm=0", "labelToIncasatorTitle=To collectors:",
                                           "labelToIncasatorSumm=0"};
    QTest::newRow("cassette statistic")
        << "StatisticOnUserTypeView" << QSize(373, 177)
        << QStringList{"labelClientStackedTitle=From customer", "label=->", "labelClientStackedSumm=TextLabel",
                       "labelClientDispensedSumm=TextLabel", "labelClientDispensedTitle=To customer",
                       "labelIncasatorStackedTitle=From collectors", "labelIncasatorDispensedSumm=TextLabel",
                       "labelSeparator=->", "labelIncasatorDispensedTitle=To collectors"};
    QTest::newRow("options") << "EncashmentEdditionalOptions" << QSize(410, 151)
                             << QStringList{"label=Additional options",
                                            "cbNeedPrintReportCurrent=Print report by providers",
                                            "pbXReport=Print X-report", "cbNeedPrintWithZReport=Print with Z-report",
                                            "pbZReport=Print Z-report"};
}

void TestEncashmentForm::trees()
{
    QFETCH(QString, view);
    QFETCH(QSize, size);
    QFETCH(QStringList, texts);
    // Held through the base class, so one body can check the seven kinds of widget.
    std::unique_ptr<QWidget> w;
    if (view == "NewEncashmentForm")
        w.reset(new NewEncashmentForm);
    else if (view == "NumberEditView")
        w.reset(new NumberEditView);
    else if (view == "CassetteEditView")
        w.reset(new CassetteEditView);
    else if (view == "CassetteGroupView")
        w.reset(new CassetteGroupView);
    else if (view == "TotalStatisticView")
        w.reset(new TotalStatisticView);
    else if (view == "StatisticOnUserTypeView")
        w.reset(new StatisticOnUserTypeView);
    else
        w.reset(new EncashmentEdditionalOptions);
    // A mistyped view name in the data would end in the last branch above and be caught here by
    // the differing object name.
    QCOMPARE(w->objectName(), view);
    QCOMPARE(w->size(), size);
    for (const QString& pair : texts) {
        // Only the part before the first equals sign is the name: "label=->" checks that the
        // object "label" shows "->".
        const QString name = pair.section('=', 0, 0);
        // Comparing the whole pair puts the object name into the failure message.
        QCOMPARE(name + '=' + text(w.get(), name.toLatin1().constData()), pair);
    }
}

void TestEncashmentForm::newFormState()
{
    NewEncashmentForm f;
    auto* tabs = child<QTabWidget>(&f, "tabWidget");
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Current state"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("History"));
    QVERIFY(f.isCurrentStateTab());
    QCOMPARE(child<QWebView>(&f, "wvHistory")->url(), QUrl(QStringLiteral("about:blank")));
    // The report page runs nothing.
    QVERIFY(!child<QWebView>(&f, "wvHistory")->settings()->testAttribute(QWebSettings::JavascriptEnabled));
    QVERIFY(!child<QWebView>(&f, "wvHistory")->settings()->testAttribute(QWebSettings::PluginsEnabled));
    // With links delegated, a click in the report emits a signal instead of loading another page.
    QCOMPARE(child<QWebView>(&f, "wvHistory")->page()->linkDelegationPolicy(), QWebPage::DelegateAllLinks);
    QVERIFY(child<QStackedWidget>(&f, "stackedWidget")->currentWidget() == nullptr);
    // The cast gives both sides of the compare the same type, which the macro needs.
    QCOMPARE(f.currentCassette(), static_cast<ICassette*>(nullptr));
    // The group list keeps the width it asks for, the editor area takes what is left.
    auto* row = child<QWidget>(&f, "widgetCassetteGroupListAndStackedWidget");
    auto* box = qobject_cast<QBoxLayout*>(row->layout());
    QCOMPARE(box->stretch(0), 0);
    QCOMPARE(box->stretch(1), 1);
    QVERIFY(child<QWidget>(&f, "widgetCasseteGroupList")->findChild<CassetteGroupListView*>());
    // The note of dispenses cut short lies under the editor area, out of the
    // list's column, hidden while there is none.
    auto* note = child<QLabel>(&f, "lUnconfirmedDispenses");
    // isHidden() looks at the label's own flag. The form is not shown here, so isVisible() would
    // be false for the other widgets as well.
    QVERIFY(note->isHidden());
    QVERIFY(!child<QWidget>(&f, "widgetCasseteGroupList")->isAncestorOf(note));
    // The second item of the row is a layout of its own, with the scrolled editor area first and
    // the note below it. The null check comes first because the cast fails if the item is not a
    // box layout.
    auto* editor = qobject_cast<QBoxLayout*>(box->itemAt(1)->layout());
    QVERIFY(editor && editor->indexOf(note) == 1 && editor->indexOf(child<QWidget>(&f, "scrollStackedWidget")) == 0);
    QVERIFY(child<QWidget>(&f, "widgetInfo")->findChild<TotalStatisticView*>());
    QVERIFY(child<QWidget>(&f, "widgetInfo")->findChild<EncashmentEdditionalOptions*>());
}

// --- detail views ------------------------------------------------------------

void TestEncashmentForm::detailViewsPerId()
{
    // Detail views are made on demand, one per cassette id, and used again when the same cassette
    // returns. The form is not shown, so visibility is asked relative to the parent view.
    NewEncashmentForm f;
    auto a = cassette(1, "A", notes({{100, 2}}));
    auto b = cassette(2, "B");
    f.setCassetteGroups({CassetteGroup("G", CassetteList({a.get(), b.get()}))});
    auto* list = f.findChild<CassetteGroupListView*>();

    // Before the cassette was shown once, its masks and statistic reach nothing.
    f.setCassetteButtonsVisible(a.get(), 0);
    f.setCassetteStatistic(a.get(), StatisticOnUserType());
    QVERIFY(detailViews(f).isEmpty());

    f.setCurrentCassette(a.get());
    // The repeated call must find the view just made and not add a second one.
    f.setCurrentCassette(a.get());
    QCOMPARE(detailViews(f).size(), 1);
    CassetteEditView* first = detailViews(f).first();
    QCOMPARE(shownPage(f), first);
    QVERIFY(list->isCassetteSelected(a.get()));
    // Two notes of 100 make 200.
    QCOMPARE(text(first, "labelTitle"), money(200));

    f.setCurrentCassette(b.get());
    // The view of the first cassette stays in the stack while the second is shown.
    QCOMPARE(detailViews(f).size(), 2);
    QVERIFY(!list->isCassetteSelected(a.get()));
    QVERIFY(list->isCassetteSelected(b.get()));
    QCOMPARE(text(shownPage(f), "labelTitle"), QStringLiteral("Cassette is empty"));

    f.setCurrentCassette(a.get());
    QCOMPARE(detailViews(f).size(), 2);
    // Going back shows the very same object, not a new view with equal content.
    QCOMPARE(shownPage(f), first);
    QCOMPARE(f.currentCassette(), a.get());

    // Masks: a set bit shows or enables, a clear one hides or disables.
    f.setCassetteButtonsVisible(a.get(), AbstractNewEncashmentForm::Load | AbstractNewEncashmentForm::ChangeNominal);
    // Of the two visible buttons only Load is in this mask, which leaves ChangeNominal visible but
    // disabled.
    f.setCassetteButtonsEnabled(a.get(), AbstractNewEncashmentForm::Load);
    const struct { const char* name; bool visible, enabled; } buttons[] = {
        {"pushButtonUnload", false, false}, {"pushButtonLoad", true, true}, {"pushButtonEnable", false, false},
        {"pushButtonDisable", false, false}, {"pushButtonChangeNominal", true, false}};
    for (const auto& b_ : buttons) {
        auto* button = child<QPushButton>(first, b_.name);
        // Tells whether the button would be seen if the view were, as nothing is on screen in this
        // test.
        QVERIFY2(button->isVisibleTo(first) == b_.visible, b_.name);
        QVERIFY2(button->isEnabled() == b_.enabled, b_.name);
    }

    // A null cassette is ignored.
    f.setCurrentCassette(nullptr);
    // 31 is the sum of the five button bits 1, 2, 4, 8 and 16; without a cassette there is no view
    // to apply it to.
    f.setCassetteButtonsVisible(nullptr, 31);
    QCOMPARE(f.currentCassette(), a.get());
}

void TestEncashmentForm::detailViewFollowsNewObjectAndForgetsDestroyed()
{
    // A view is found by cassette id but has to follow the object last given under that id, and
    // let go of it when it is destroyed.
    NewEncashmentForm f;
    QSignalSpy clicks(&f, &AbstractNewEncashmentForm::cassetteButtonClicked);
    auto old = cassette(5, "Recycler", notes({{50, 1}}));
    f.setCurrentCassette(old.get());
    CassetteEditView* view = detailViews(f).first();

    // The device made its cassette model anew under the same id.
    auto renewed = cassette(5, "Recycler", notes({{50, 4}}));
    f.setCurrentCassette(renewed.get());
    // The same id leads to the existing view, so no second one appears for the new object.
    QCOMPARE(detailViews(f).size(), 1);
    QCOMPARE(view->cassette(), renewed.get());
    // Four notes of 50 in the new object, against one in the old.
    QCOMPARE(text(view, "labelTitle"), money(200));
    old->load(notes({{50, 10}}));   // the old object no longer drives the view
    QCOMPARE(text(view, "labelTitle"), money(200));
    child<QPushButton>(view, "pushButtonUnload")->click();
    QCOMPARE(clicks.size(), 1);
    // The click must carry the new object, since a receiver would otherwise work on the replaced
    // one.
    QCOMPARE(clicks.last().at(0).value<ICassette*>(), renewed.get());

    // Destroys the model while the form lives on. The view stays, but both it and the form must
    // drop the pointer.
    renewed.reset();
    QCOMPARE(view->cassette(), static_cast<ICassette*>(nullptr));
    QCOMPARE(f.currentCassette(), static_cast<ICassette*>(nullptr));
    child<QPushButton>(view, "pushButtonUnload")->click();
    // Without a cassette the click is swallowed, so the count stays at 1.
    QCOMPARE(clicks.size(), 1);
}

void TestEncashmentForm::cassetteButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("value");
    // The values are single bits, as the visible and enabled masks combine them; the numbers are
    // pinned here because those masks may be passed as plain integers.
    QTest::newRow("unload") << "pushButtonUnload" << 1;
    QTest::newRow("load") << "pushButtonLoad" << 2;
    QTest::newRow("start fill") << "pushButtonEnable" << 4;
    QTest::newRow("stop fill") << "pushButtonDisable" << 8;
    QTest::newRow("change banknote") << "pushButtonChangeNominal" << 16;
}

void TestEncashmentForm::cassetteButtons()
{
    QFETCH(QString, button);
    QFETCH(int, value);
    NewEncashmentForm f;
    auto a = cassette(1, "A");
    f.setCurrentCassette(a.get());
    QSignalSpy clicks(&f, &AbstractNewEncashmentForm::cassetteButtonClicked);
    // Clicks the button in the detail view, yet listens on the form, so the way from view to form
    // is covered too.
    detailViews(f).first()->findChild<QPushButton*>(button)->click();
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.first().at(0).value<ICassette*>(), a.get());
    QCOMPARE(int(clicks.first().at(1).value<AbstractNewEncashmentForm::CassetteButton>()), value);
}

// --- editors -----------------------------------------------------------------

void TestEncashmentForm::editors()
{
    // Walks through both editors as a driver would: open, let the user act, close. The editors
    // report through signals and leave the page as it is; the close calls bring the detail view
    // back.
    NewEncashmentForm f;
    auto a = cassette(1, "A");
    f.setCassetteGroups({CassetteGroup("G", CassetteList({a.get()}))});
    f.setCurrentCassette(a.get());
    auto* list = f.findChild<CassetteGroupListView*>();

    // Switched off by the test itself, so that the check after closeLoadDialog() shows the list
    // being switched on again.
    f.setCassetteListEnabled(false);
    f.showLoadDialog(0);
    auto* count = f.findChild<NumberEditView*>();
    QCOMPARE(shownPage(f), count);
    QCOMPARE(child<QLineEdit>(count, "lineEdit")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLineEdit>(count, "lineEdit")->placeholderText(), QStringLiteral("Enter count banknote"));
    QCOMPARE(keyboards.last()->keyboardType(), 3);
    QSignalSpy loaded(&f, &AbstractNewEncashmentForm::loadFinished);
    QSignalSpy canceled(&f, &AbstractNewEncashmentForm::loadCanceled);
    // The digit replaces the lone zero, so the field holds 7 and not 07.
    emit keyboards.last()->keyboardKeyClicked(QStringLiteral("7"));
    child<QPushButton>(count, "pushButtonChange")->click();
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first().at(0).toInt(), 7);
    child<QPushButton>(count, "pushButtonCancel")->click();
    QCOMPARE(canceled.size(), 1);
    QCOMPARE(shownPage(f), count);   // the driver closes the editor

    f.closeLoadDialog();
    QCOMPARE(shownPage(f), detailViews(f).first());
    QVERIFY(list->isEnabled());
    f.showLoadDialog(3);
    // The editor is kept between openings, so the pointer taken above is still the one in use and
    // shows the new start value.
    QCOMPARE(f.findChildren<NumberEditView*>().size(), 1);
    QCOMPARE(child<QLineEdit>(count, "lineEdit")->text(), QStringLiteral("3"));

    // Maps a currency id to the nominals offered in it.
    QHash<int, QList<double>> nominals{{rub, {50, 100, 500}}};
    f.showChangeBanknoteDialog(nominals, rub, 100);
    auto* banknote = f.findChild<BanknoteEditView*>();
    QCOMPARE(shownPage(f), banknote);
    // Unlike in the load case above, the test did not disable the list; opening this editor did.
    QVERIFY(!list->isEnabled());
    QSignalSpy changed(&f, &AbstractNewEncashmentForm::changeBanknoteFinished);
    QSignalSpy changeCanceled(&f, &AbstractNewEncashmentForm::changeBanknoteCanceled);
    // Index 2 is 500. The offered note of 100 is at index 1, and choosing it again would leave the
    // change button disabled.
    child<QComboBox>(banknote, "comboBoxNominal")->setCurrentIndex(2);
    child<QPushButton>(banknote, "pushButtonChange")->click();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toInt(), rub);
    QCOMPARE(changed.first().at(1).toDouble(), 500.0);
    f.closeChangeBanknoteDialog();
    QVERIFY(list->isEnabled());
    QCOMPARE(shownPage(f), detailViews(f).first());

    // Made once; disables the list again even when it exists.
    f.showChangeBanknoteDialog(nominals, rub, 50);
    QCOMPARE(f.findChildren<BanknoteEditView*>().size(), 1);
    QVERIFY(!list->isEnabled());
    child<QPushButton>(banknote, "pushButtonCancel")->click();
    // Cancelling reports the wish and keeps the editor on screen, the same as in the count editor.
    QCOMPARE(changeCanceled.size(), 1);
    QCOMPARE(shownPage(f), banknote);
}

void TestEncashmentForm::countEditorKeys_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<QStringList>("keys");   // "del" presses Delete, "load" Load
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("loadEnabled");
    QTest::addColumn<bool>("deleteEnabled");
    QTest::newRow("digits replace a lone zero") << 0 << QStringList{"1", "2", "3"} << "123" << true << true;
    // Load is enabled for a value that differs from the initial one, so an untouched field offers
    // nothing to load.
    QTest::newRow("the initial value cannot be loaded") << 5 << QStringList{} << "5" << false << true;
    QTest::newRow("typed back to the initial value") << 5 << QStringList{"del", "5"} << "5" << false << true;
    // The field holds six digits; the seventh 9 changes nothing.
    QTest::newRow("seventh digit ignored") << 0 << QStringList{"9", "9", "9", "9", "9", "9", "9"} << "999999"
                                           << true << true;
    // An emptied field falls back to 0, and 0 differs from the initial 7, so it can be loaded.
    QTest::newRow("delete of the last digit leaves 0") << 7 << QStringList{"del"} << "0" << true << true;
    // A second zero is appended, unlike other digits, which replace a lone zero. "00" counts as 0,
    // which differs from 3.
    QTest::newRow("zero on zero gives 00") << 3 << QStringList{"del", "0"} << "00" << true << true;
    // The comparison goes by number and not by text, so "00" equals the initial 0.
    QTest::newRow("00 is the value 0") << 0 << QStringList{"0"} << "00" << false << true;
    // After the press 4 is the new initial value, yet the button is still enabled, because nothing
    // has changed since.
    QTest::newRow("loaded value becomes the initial one") << 0 << QStringList{"4", "load"} << "4" << true << true;
}

void TestEncashmentForm::countEditorKeys()
{
    QFETCH(int, initial);
    QFETCH(QStringList, keys);
    QFETCH(QString, shown);
    QFETCH(bool, loadEnabled);
    QFETCH(bool, deleteEnabled);
    NumberEditView v;
    // The editor asks the maker for its pad while it is constructed, so the newest entry belongs
    // to it.
    FakeKeyboard* pad = keyboards.last();
    // Sets both the text shown and the initial value that later input is compared with.
    v.setValue(initial);
    QSignalSpy finished(&v, &NumberEditView::editFinished);
    for (const QString& k : keys) {
        if (k == "del")
            child<QPushButton>(&v, "pushButtonDelete")->click();
        else if (k == "load")
            child<QPushButton>(&v, "pushButtonChange")->click();
        else
            emit pad->keyboardKeyClicked(k);
    }
    QCOMPARE(child<QLineEdit>(&v, "lineEdit")->text(), shown);
    // "Load" keeps its state after a press; it is judged on the next change.
    QCOMPARE(child<QPushButton>(&v, "pushButtonChange")->isEnabled(), loadEnabled);
    QCOMPARE(child<QPushButton>(&v, "pushButtonDelete")->isEnabled(), deleteEnabled);
    if (keys.contains("load")) {
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(0).toInt(), shown.toInt());
        // Typing 0 makes 40, the empty key adds nothing, and Delete leads back to 4. Load is then
        // disabled, which proves that 4 has replaced 0 as the initial value.
        emit pad->keyboardKeyClicked(QStringLiteral("0"));
        emit pad->keyboardKeyClicked(QString());
        child<QPushButton>(&v, "pushButtonDelete")->click();
        QVERIFY(!child<QPushButton>(&v, "pushButtonChange")->isEnabled());
    }
}

void TestEncashmentForm::banknoteEditor()
{
    // The change button follows one rule through this test: it is enabled when the note picked in
    // the two boxes differs from the one set by setBanknote().
    BanknoteEditView v;
    auto* currency = child<QComboBox>(&v, "comboBoxCurrency");
    auto* nominal = child<QComboBox>(&v, "comboBoxNominal");
    auto* change = child<QPushButton>(&v, "pushButtonChange");

    // An empty table clears both boxes and leaves nothing that could be changed to.
    v.setAvailableBanknotes({});
    QCOMPARE(currency->count(), 0);
    QCOMPARE(nominal->count(), 0);
    QVERIFY(!change->isEnabled());

    v.setAvailableBanknotes({{rub, {50, 100, 500}}});
    // The box shows a country code, while the currency id is kept as the item's data.
    QCOMPARE(currency->itemText(0), CurrencyUtility::currencyIdToCountryCode(rub));
    QCOMPARE(nominal->count(), 3);
    QCOMPARE(nominal->itemText(1), QStringLiteral("100"));

    // A pick of -1 leaves the selection alone, so the first step checks what setBanknote() chose.
    const struct { const char* step; int pick; bool enabled; } steps[] = {
        {"offered banknote preselected", -1, false}, {"another nominal", 2, true}, {"back to it", 1, false}};
    // 100 is at index 1, where the last step returns to.
    v.setBanknote(Banknote(Banknote::Note, 100, rub));
    for (const auto& s : steps) {
        if (s.pick >= 0)
            nominal->setCurrentIndex(s.pick);
        QVERIFY2(change->isEnabled() == s.enabled, s.step);
    }
    QCOMPARE(nominal->currentIndex(), 1);

    // A currency the table lacks: the current one stays, the first nominal is picked.
    v.setBanknote(Banknote(Banknote::Note, 20, usd));
    QCOMPARE(currency->currentData().toInt(), rub);
    QCOMPARE(nominal->currentIndex(), 0);
    QVERIFY(change->isEnabled());
    QSignalSpy finished(&v, &BanknoteEditView::editFinished);
    change->click();
    QCOMPARE(finished.size(), 1);
    // The signal carries the note picked in the boxes, not the one that was set.
    QCOMPARE(finished.first().at(0).value<Banknote>(), Banknote(Banknote::Note, 50, rub));
    QVERIFY(!change->isEnabled());

    // Two currencies: picking one refills the nominals.
    v.setAvailableBanknotes({{rub, {50, 100}}, {usd, {1, 5, 20}}});
    v.setBanknote(Banknote(Banknote::Note, 20, usd));
    QCOMPARE(currency->currentData().toInt(), usd);
    QCOMPARE(nominal->currentData().toDouble(), 20.0);
    QVERIFY(!change->isEnabled());
    // Looked up by data, so the test does not depend on the order of the currencies. The nominals
    // go from three to two, and none of them is the 20 that was set.
    currency->setCurrentIndex(currency->findData(rub));
    QCOMPARE(nominal->count(), 2);
    QVERIFY(change->isEnabled());
}

// --- action button, history, options, totals --------------------------------

void TestEncashmentForm::actionButtonAndHistory()
{
    // One button serves both tabs: it registers the operation on the current state tab and prints
    // the chosen entry on the history tab. The spies show that a click reaches just the signal of
    // its tab.
    NewEncashmentForm f;
    auto* action = child<QPushButton>(&f, "pbEncashment");
    auto* history = child<QListWidget>(&f, "lwHistory");
    QSignalSpy info(&f, &AbstractNewEncashmentForm::needServiceInfo);
    QSignalSpy print(&f, &AbstractNewEncashmentForm::printClicked);
    QSignalSpy encashment(&f, &AbstractNewEncashmentForm::encashmentClicked);

    f.setEncashmentAllowed(true);
    QVERIFY(action->isEnabled());
    f.setEncashmentAllowed(false);
    QVERIFY(!action->isEnabled());
    // Left allowed for the rest of the test, so the disabled states seen on the history tab come
    // from the list and not from this flag.
    f.setEncashmentAllowed(true);
    action->click();
    QCOMPARE(encashment.size(), 1);

    f.setCurrentStateTab(false);
    QVERIFY(!f.isCurrentStateTab());
    QCOMPARE(action->text(), QStringLiteral("Print"));
    // Printing needs a chosen entry, and the list is still empty.
    QVERIFY(!action->isEnabled());

    QList<ServiceOperationEntry> entries;
    // Ids 30, 20 and 10 get the 3rd, 2nd and 1st of January as end dates, so a row can be
    // recognised by its date.
    for (qint64 id : {30, 20, 10}) {
        ServiceOperationEntry e;
        e.serviceId = id;
        e.endDate = QDateTime(QDate(2026, 1, int(id / 10)), QTime(9, 5), Qt::LocalTime);
        entries << e;
    }
    f.setServiceOperationList(entries);
    // Filling the list selects its first row, which asks once for the details of entry 30.
    QCOMPARE(info.size(), 1);
    QCOMPARE(info.first().at(0).toLongLong(), 30LL);
    QCOMPARE(history->count(), 3);
    // Row 1 is entry 20, hence the second day of the month.
    QCOMPARE(history->item(1)->text(), QStringLiteral("02.01.2026 09:05"));
    // Mended: "Print" follows the refilled list at once.
    QVERIFY(action->isEnabled());
    history->setCurrentRow(2);
    // Choosing another row asks for that entry's details, and printing below uses the same id.
    QCOMPARE(info.last().at(0).toLongLong(), 10LL);
    action->click();
    QCOMPARE(print.size(), 1);
    QCOMPARE(print.first().at(0).toLongLong(), 10LL);
    // The click on the history tab must not register an encashment, so the count is still 1.
    QCOMPARE(encashment.size(), 1);

    f.setServiceOperationList({});
    // An emptied list has no entry to ask about: the two requests are those for 30 and 10. The old
    // report is cleared from the page as well.
    QCOMPARE(info.size(), 2);
    QVERIFY(!action->isEnabled());
    QCOMPARE(child<QWebView>(&f, "wvHistory")->page()->mainFrame()->toPlainText(), QString());

    f.setCurrentStateTab(true);
    QCOMPARE(action->text(), QStringLiteral("Register operation"));
    // The permission given before the tab change still holds after the return.
    QVERIFY(action->isEnabled());
}

void TestEncashmentForm::printOptionsPerTab()
{
    NewEncashmentForm f;
    // The checks below use isVisible(), which is true only for a widget whose window is shown.
    f.show();
    auto* options = f.findChild<EncashmentEdditionalOptions*>();
    auto shown = [&](const char* name) { return child<QWidget>(options, name)->isVisible(); };
    // The value 3 sets both check boxes.
    f.setAdditionalOptions(true, 3);
    QCOMPARE(f.additionalOptions(), 3);
    QVERIFY(child<QCheckBox>(options, "cbNeedPrintReportCurrent")->isChecked());
    QVERIFY(child<QCheckBox>(options, "cbNeedPrintWithZReport")->isChecked());
    for (const char* name : {"cbNeedPrintWithZReport", "pbXReport", "pbZReport", "cbNeedPrintReportCurrent", "label"})
        QVERIFY2(shown(name), name);
    f.setCurrentStateTab(false);
    // Only the choice of the report by providers and its heading remain on the history tab.
    for (const char* name : {"cbNeedPrintWithZReport", "pbXReport", "pbZReport"})
        QVERIFY2(!shown(name), name);
    QVERIFY(shown("cbNeedPrintReportCurrent"));
    QVERIFY(shown("label"));
    // A hidden check box keeps its state and still counts in the result.
    QCOMPARE(f.additionalOptions(), 3);
    f.setCurrentStateTab(true);
    QVERIFY(shown("pbXReport"));
    // The first argument hides the extra controls on the current state tab too, while the options
    // value is still stored and read back.
    f.setAdditionalOptions(false, 2);
    QCOMPARE(f.additionalOptions(), 2);
    QVERIFY(!shown("pbXReport"));
}

void TestEncashmentForm::totalsPerTab()
{
    NewEncashmentForm f;
    auto* totals = f.findChild<TotalStatisticView*>();
    // Three notes of 100 from a customer and two of 50 to a collector make 300 and 100. The nine
    // foreign notes must not change the customer's sum.
    StatisticOnCassetteId current;
    current.add(1, User::Customer, CasseteOperation::In, BanknoteCount(Banknote(Banknote::Note, 100, rub), 3));
    current.add(1, User::Customer, CasseteOperation::In, BanknoteCount(Banknote(Banknote::Note, 10, usd), 9));
    current.add(2, User::Collector, CasseteOperation::Out, BanknoteCount(Banknote(Banknote::Note, 50, rub), 2));
    StatisticOnTransactionType payments;
    // Amount 280 and commission 20 appear in labels of their own and are not added together.
    payments.add(0, 280, 20);
    f.setUserTypeStatistics(current);
    f.setTransactionStatistics(payments);
    QCOMPARE(text(totals, "labelFromClientsSumm"), money(300));
    QCOMPARE(text(totals, "labelToIncasatorSumm"), money(100));
    QCOMPARE(text(totals, "labelToClientsSumm"), money(0));
    QCOMPARE(text(totals, "labelPaymentAmountSumm"), money(280));
    QCOMPARE(text(totals, "labelPaymentCommissionSumm"), money(20));
    f.setCurrentStateTab(false);   // no history chosen yet: zero sums
    QCOMPARE(text(totals, "labelFromClientsSumm"), money(0));
    QCOMPARE(text(totals, "labelPaymentAmountSumm"), money(0));
    f.setCurrentStateTab(true);
    // The current figures were kept while the history tab was shown and come back without being
    // set again.
    QCOMPARE(text(totals, "labelFromClientsSumm"), money(300));
}

// --- report page ---------------------------------------------------------------

void TestEncashmentForm::reportPage_data()
{
    QTest::addColumn<bool>("movements");
    QTest::addColumn<bool>("contents");
    // The two flags empty the table of movements and the list of contents separately, so each part
    // of the report is seen without its data.
    QTest::newRow("movements and contents") << true << true;
    QTest::newRow("no movements") << false << true;
    QTest::newRow("no cassette contents") << true << false;
}

void TestEncashmentForm::reportPage()
{
    QFETCH(bool, movements);
    QFETCH(bool, contents);
    ServiceOperationEntry e;
    e.serviceId = 7;
    e.startDate = QDateTime(QDate(2026, 3, 1), QTime(8, 0, 1), Qt::LocalTime);
    e.endDate = QDateTime(QDate(2026, 3, 2), QTime(18, 30, 2), Qt::LocalTime);
    e.collector.name = QStringLiteral("Ivan");
    StatisticOnCassetteId s;
    if (movements) {
        // Three notes of 100 come in from the customer and leave with the collector; one note of
        // 50 goes out to the customer.
        s.add(1, User::Customer, CasseteOperation::In, BanknoteCount(Banknote(Banknote::Note, 100, rub), 3));
        s.add(1, User::Collector, CasseteOperation::Out, BanknoteCount(Banknote(Banknote::Note, 100, rub), 3));
        s.add(2, User::Customer, CasseteOperation::Out, BanknoteCount(Banknote(Banknote::Note, 50, rub), 1));
    }
    // Four notes of 50 and two of 1000: six notes worth 2200, the totals expected further down.
    const BanknoteCountList after = contents ? notes({{50, 4}, {1000, 2}}) : BanknoteCountList();

    NewEncashmentForm f;
    f.setServiceOperationStatistic(e, s, StatisticOnTransactionType(), after);
    // The markup serves to check bold text and rules. The plain text serves for the table, where a
    // tab separates the cells of a row.
    const QString page = child<QWebView>(&f, "wvHistory")->page()->mainFrame()->toHtml();
    const QString plain = child<QWebView>(&f, "wvHistory")->page()->mainFrame()->toPlainText();
    QVERIFY2(plain.contains(QStringLiteral("Encashment from 01.03.2026 08:00:01 to 02.03.2026 18:30:02. Collector Ivan")),
             qPrintable(plain));
    QVERIFY(page.contains(QStringLiteral("<b>Ivan</b>")));
    for (const char* head : {"Banknotes", "Customer", "Collector", "inserted", "dispensed", "Count banknotes:",
                             "Cassettes state after encashment"})
        QVERIFY2(plain.contains(QLatin1String(head)), head);
    // The part with the cassette contents brings a second rule.
    QCOMPARE(page.count(QStringLiteral("<hr>")), contents ? 2 : 1);
    // Row order of the banknotes is the summary's own; the totals row is fixed.
    const QString totals = movements ? QStringLiteral("Count banknotes:\t3\t1\t0\t3")
                                     : QStringLiteral("Count banknotes:\t0\t0\t0\t0");
    // The four figures are customer inserted, customer dispensed, collector inserted and collector
    // dispensed: 3, 1, 0 and 3.
    QVERIFY2(plain.contains(totals), qPrintable(plain));
    if (movements) {
        // The same columns for one nominal: the 100 notes came from the customer and went to the
        // collector.
        QVERIFY(plain.contains(CurrencyUtility::getCurrencyString(100, 2, rub, false) + "\t3\t0\t0\t3"));
        // The single 50 note appears only under dispensed to the customer.
        QVERIFY(plain.contains(CurrencyUtility::getCurrencyString(50, 2, rub, false) + "\t0\t1\t0\t0"));
    }
    if (contents) {
        QVERIFY(!plain.contains(QStringLiteral("All cassettes is empty")));
        // A content row pairs the nominal with its number of notes, here two of 1000.
        QVERIFY(plain.contains(CurrencyUtility::getCurrencyString(1000, 2, rub, true) + "\t2"));
        QVERIFY(plain.contains(QStringLiteral("Total count\t6")));
        QVERIFY(plain.contains(QStringLiteral("Total summ\t") + CurrencyUtility::numberToStr(2200, true, 'f', 2)));
    } else {
        QVERIFY(plain.contains(QStringLiteral("All cassettes is empty")));
        QVERIFY(!plain.contains(QStringLiteral("Total count")));
    }
}

void TestEncashmentForm::reportEscapesRecords()
{
    ServiceOperationEntry e;
    // A name that contains markup must appear in the report as the text it is. The script would
    // change the page title, which makes its running visible.
    e.collector.name = QStringLiteral("<a href='http://x/'>Eve</a><script>document.title='run'</script>");
    // Checks the report text itself first; the page that displays it comes afterwards.
    const QString html = NewEncashmentForm::serviceOperationReport(e, StatisticSummaryOnUser(), {});
    QVERIFY(!html.contains(QStringLiteral("<script>")));
    QVERIFY(html.contains(QStringLiteral("&lt;a href=")));
    NewEncashmentForm f;
    f.setServiceOperationStatistic(e, StatisticOnCassetteId(), StatisticOnTransactionType(), {});
    auto* frame = child<QWebView>(&f, "wvHistory")->page()->mainFrame();
    // The tags are readable in the plain text, so they were shown as characters and not taken as a
    // link.
    QVERIFY(frame->toPlainText().contains(QStringLiteral("<a href='http://x/'>Eve</a>")));
    QVERIFY(frame->title() != QStringLiteral("run"));
}

// --- cassette views ----------------------------------------------------------

void TestEncashmentForm::sumsFollowCassettesInFormCurrency()
{
    // Cassettes are changed behind the form's back here: a test loads notes into the model, and
    // tile, group and detail view have to follow without a call to the form.
    NewEncashmentForm f;
    auto a = cassette(1, "Stacker", notes({{100, 2}}));
    auto b = cassette(2, "Coins", notes({{5, 3}}, usd));
    auto empty = cassette(3, "Empty");
    // The middle group has no cassettes and must show a sum of zero.
    f.setCassetteGroups({CassetteGroup("Validator", CassetteList({a.get(), b.get()})),
                         CassetteGroup("Nothing"), CassetteGroup("Third", CassetteList({empty.get()}))});
    auto groups = f.findChildren<CassetteGroupView*>();
    QCOMPARE(groups.size(), 3);
    QCOMPARE(text(groups[0], "labelName"), QStringLiteral("Validator"));
    QCOMPARE(text(groups[0], "labelSumm"), money(200));   // dollars add nothing
    QCOMPARE(text(groups[1], "labelSumm"), money(0));
    auto tiles = groups[0]->findChildren<CassetteView*>();
    QCOMPARE(tiles.size(), 2);
    QCOMPARE(text(tiles[1], "labelName"), QStringLiteral("Coins"));
    // The tile of a cassette with foreign notes shows zero, by the same rule as the group's sum.
    QCOMPARE(text(tiles[1], "labelSumm"), money(0));

    f.setCurrentCassette(a.get());
    CassetteEditView* detail = detailViews(f).first();
    // Loading adds to the content: 200 and one note of 500 make 700.
    a->load(notes({{500, 1}}));
    QCOMPARE(text(tiles[0], "labelSumm"), money(700));
    QCOMPARE(text(groups[0], "labelSumm"), money(700));
    QCOMPARE(text(detail, "labelTitle"), money(700));
    // One row for each nominal held, 100 and 500.
    QCOMPARE(detail->findChildren<BanknoteCountView*>().size(), 2);

    f.setCurrentCassette(empty.get());
    // Takes whichever of the two views is not the first cassette's, so the order in which they are
    // found does not matter.
    CassetteEditView* emptyView = detailViews(f).last() == detail ? detailViews(f).first() : detailViews(f).last();
    QCOMPARE(text(emptyView, "labelTitle"), QStringLiteral("Cassette is empty"));
    QVERIFY(!emptyView->findChild<BanknoteCountListView*>()->isVisibleTo(emptyView));
    // The first notes turn the title from the empty notice into a sum and bring the hidden list of
    // notes into view.
    empty->load(notes({{50, 2}}));
    QCOMPARE(text(emptyView, "labelTitle"), money(100));
    QVERIFY(emptyView->findChild<BanknoteCountListView*>()->isVisibleTo(emptyView));

    // Marked only in the first group that shows it.
    f.setCassetteGroups({CassetteGroup("One", CassetteList({a.get()})), CassetteGroup("Two", CassetteList({a.get()}))});
    f.setCurrentCassette(a.get());
    groups = f.findChildren<CassetteGroupView*>();
    QVERIFY(groups[0]->isCassetteSelected(a.get()));
    QVERIFY(!groups[1]->isCassetteSelected(a.get()));
    auto* tile = groups[0]->findChild<CassetteView*>();
    QVERIFY(tile->property("selected").toBool());
    // A style rule matches a widget by its own properties, so the label carries the mark as well
    // as the tile.
    QVERIFY(child<QLabel>(tile, "labelName")->property("selected").toBool());

    // A press on the name label counts as a press on the tile.
    QSignalSpy clicked(&f, &AbstractNewEncashmentForm::cassetteClicked);
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, child<QLabel>(tile, "labelName")->geometry().center());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().at(0).value<ICassette*>(), a.get());
}

void TestEncashmentForm::rebuildCutsOldCassettes()
{
    // Giving a group a new set of cassettes must cut its ties to the old ones, both in the sum and
    // in the signal connections.
    CassetteGroupView g;
    auto a = cassette(1, "A", notes({{100, 1}}));
    auto b = cassette(2, "B", notes({{10, 1}}));
    g.setCurrencyId(rub);
    g.setCassetteGroup(CassetteGroup("G", CassetteList({a.get()})));
    QCOMPARE(text(&g, "labelSumm"), money(100));
    g.setCassetteGroup(CassetteGroup("G", CassetteList({b.get()})));
    QCOMPARE(text(&g, "labelSumm"), money(10));
    QVERIFY(!g.containsCassette(a.get()));
    // If the old cassette still counted, this would raise the sum by its notes of 100.
    a->load(notes({{100, 5}}));
    QCOMPARE(text(&g, "labelSumm"), money(10));
    // disconnect() returns false when there is nothing to cut. The sum alone might not show a
    // leftover connection, since a recount over the new cassettes would give 10 as well.
    QVERIFY(QObject::disconnect(a.get(), SIGNAL(changed()), &g, SLOT(updateSumm())) == false);
}

void TestEncashmentForm::duplicateIdTakesOverTile()
{
    CassetteGroupView g;
    g.setCurrencyId(rub);
    auto first = cassette(4, "Early", notes({{100, 1}}));
    auto second = cassette(4, "Late", notes({{50, 1}}));
    // Two cassettes with the same id around a null entry: the null is skipped and the later
    // cassette takes the tile.
    g.setCassetteGroup(CassetteGroup("G", CassetteList({first.get(), nullptr, second.get()})));
    const auto tiles = g.findChildren<CassetteView*>();
    QCOMPARE(tiles.size(), 1);
    QCOMPARE(tiles.first()->cassette(), second.get());
    // 50 and not 150, as the replaced cassette no longer counts.
    QCOMPARE(text(&g, "labelSumm"), money(50));
    // Nor may a later change in the replaced cassette reach the sum.
    first->load(notes({{100, 1}}));
    QCOMPARE(text(&g, "labelSumm"), money(50));
    g.setCassetteSelected(second.get(), true);
    QVERIFY(g.isCassetteSelected(first.get()));   // by id
}

// --- statistic views ---------------------------------------------------------

void TestEncashmentForm::statisticView_data()
{
    QTest::addColumn<int>("user");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("summ");
    // Each row names a user, two operations that are set against each other, and the widget and
    // label where the result must appear.
    QTest::newRow("from customer") << int(User::Customer) << int(CasseteOperation::In)
                                   << int(CasseteOperation::TransferIn) << "widgetFromClient"
                                   << "labelClientStackedSumm";
    QTest::newRow("to customer") << int(User::Customer) << int(CasseteOperation::Out)
                                 << int(CasseteOperation::TransferOut) << "widgetToClient"
                                 << "labelClientDispensedSumm";
    QTest::newRow("from collectors") << int(User::Collector) << int(CasseteOperation::In)
                                     << int(CasseteOperation::TransferIn) << "widgetFromIncasator"
                                     << "labelIncasatorStackedSumm";
    QTest::newRow("to collectors") << int(User::Collector) << int(CasseteOperation::Out)
                                   << int(CasseteOperation::TransferOut) << "widgetToIncasator"
                                   << "labelIncasatorDispensedSumm";
}

void TestEncashmentForm::statisticView()
{
    QFETCH(int, user);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, row);
    QFETCH(QString, summ);
    StatisticOnUserTypeView v;
    const QStringList rows{"widgetFromClient", "widgetToClient", "widgetFromIncasator", "widgetToIncasator"};
    // The smaller sum is taken from the larger and shown without a sign: 500 and 200 give 300, and
    // so do 200 and 500.
    const struct { int firstSum, secondSum; double shown; } cases[] = {{500, 200, 300}, {200, 500, 300}};
    for (const auto& c : cases) {
        StatisticOnUserType s;
        s.add(user, first, BanknoteCount(Banknote(Banknote::Note, c.firstSum, rub), 1));
        s.add(user, second, BanknoteCount(Banknote(Banknote::Note, c.secondSum, usd), 1));
        v.setStatistic(s);
        QCOMPARE(v.findChild<QLabel*>(summ)->text(), CurrencyUtility::numberToStr(c.shown, true, 'f', 2));
        // Only the row of this user and direction may show; the other three stay hidden for lack
        // of movement.
        for (const QString& r : rows)
            QCOMPARE(v.findChild<QWidget*>(r)->isVisibleTo(&v), r == row);
    }
    // In the detail view an empty statistic hides the whole view.
    CassetteEditView detail;
    auto* inner = detail.findChild<StatisticOnUserTypeView*>();
    // An empty statistic first and one with a note after it, so the view is seen both going and
    // coming back.
    detail.setStatistic(StatisticOnUserType());
    QVERIFY(!inner->isVisibleTo(&detail));
    StatisticOnUserType s;
    s.add(user, first, BanknoteCount(Banknote(Banknote::Note, 10, rub), 1));
    detail.setStatistic(s);
    QVERIFY(inner->isVisibleTo(&detail));
}

void TestEncashmentForm::optionsLanguageChange()
{
    class Upper : public QTranslator
    {
    public:
        // A translator without a loaded file counts as empty, and the application would then not
        // announce a language change.
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            // Translates only the texts of this one view. A null string for other contexts makes
            // Qt fall back to the source text.
            return QLatin1String(context) == QLatin1String("EncashmentEdditionalOptions")
                       ? QString::fromUtf8(source).toUpper()
                       : QString();
        }
    } upper;
    EncashmentEdditionalOptions v;
    QSignalSpy x(&v, &EncashmentEdditionalOptions::makeXReport);
    QSignalSpy z(&v, &EncashmentEdditionalOptions::makeZReport);
    qApp->installTranslator(&upper);
    // The application posts the language change to its top-level widgets, so the view gets it when
    // posted events are delivered.
    QCoreApplication::sendPostedEvents();
    // The texts are copied while the translator is installed, as its removal announces another
    // language change.
    const QStringList shown{text(&v, "label"), text(&v, "cbNeedPrintReportCurrent"), text(&v, "pbXReport"),
                            text(&v, "cbNeedPrintWithZReport"), text(&v, "pbZReport"), v.windowTitle()};
    qApp->removeTranslator(&upper);
    // The extra parentheses keep the macro from taking the commas in the list as separate
    // arguments.
    QCOMPARE(shown, (QStringList{"ADDITIONAL OPTIONS", "PRINT REPORT BY PROVIDERS", "PRINT X-REPORT",
                                 "PRINT WITH Z-REPORT", "PRINT Z-REPORT", "FORM"}));
    child<QPushButton>(&v, "pbXReport")->click();
    child<QPushButton>(&v, "pbZReport")->click();
    QCOMPARE(x.size(), 1);
    QCOMPARE(z.size(), 1);
}

void TestEncashmentForm::helperClockAndReports()
{
    // receivers() is protected in QObject, so a subclass has to pass the number on.
    class Helper : public FakeAdminHelper
    {
    public:
        int clockReceivers() const { return receivers(SIGNAL(currentTimeChanged(QDateTime))); }
    } helper;
    // On the heap, so that the form can be destroyed in the middle of the test while the helper
    // lives on.
    auto* f = new NewEncashmentForm;
    f->setAdminHelper(&helper);
    emit helper.currentTimeChanged(QDateTime(QDate(2026, 12, 27), QTime(5, 6, 7)));
    // Date and time are separate lines, joined by markup in the label's text.
    QCOMPARE(text(f, "lCurrentTime"), QStringLiteral("Current date:<br/>27.12.2026<br/>05:06:07"));
    auto* options = f->findChild<EncashmentEdditionalOptions*>();
    child<QPushButton>(options, "pbXReport")->click();
    child<QPushButton>(options, "pbZReport")->click();
    // Two clicks on one button and one on the other, so swapped connections would show in the
    // counts.
    child<QPushButton>(options, "pbZReport")->click();
    QCOMPARE(helper.xReports, 1);
    QCOMPARE(helper.zReports, 2);
    delete f;
    // The destroyed form has to be gone from the helper's receivers; the signal after it then has
    // nobody to reach.
    QCOMPARE(helper.clockReceivers(), 0);
    emit helper.currentTimeChanged(QDateTime::currentDateTime());
}

// Widgets need a full GUI application, which this macro creates before the tests run.
QTEST_MAIN(TestEncashmentForm)
#include "tst_encashmentform.moc"
