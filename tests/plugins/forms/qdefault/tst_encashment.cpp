/*
 * Runs the encashment screen under the style sheet compiled in for one layout, and checks the
 * sheet's text, the drawn colours, the sizes, the touch lists and the translations. Forms creates
 * the screen, fake cassettes and hand-made statistics fill it, and the tests then look into its
 * child widgets by type or object name. Layout and popup work arrives through the event loop, so
 * many checks wait or poll instead of reading at once. Style sheet warnings are caught by a
 * message handler that initTestCase installs, and they gather in one list shared by all tests.
 */
#include "screenshot.h"

#include <defaultforms.h>
#include <keyboard.h>
#include <servicescreens/encashment/banknoteviews.h>
#include <servicescreens/encashment/cassetteviews.h>
#include <servicescreens/encashment/newencashmentform.h>

#include <common/casseteoperation.h>
#include <common/user.h>
#include <support/cassettetiles.h>
#include <support/fakecassette.h>
#include <support/tempapproot.h>
#include <translator/translator.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// These constants are built at start-up from layoutSuffix. That is sound because the header
// defines it earlier in the same translation unit, and such objects are initialised in order of
// definition.
const bool small = layoutSuffix == "15";
const QSize screenSize = small ? QSize(1024, 768) : QSize(1280, 1024);
const QString sheetPath = QStringLiteral(":/stylesheet/encashment_style_%1.qs").arg(layoutSuffix);

// The three overrides tie the default forms to the layout under test: the sheet path and the skin
// option both follow the layout suffix, so they cannot disagree.
class Forms : public DefaultForms
{
public:
    QString encashmentStyleSheetPath() override { return sheetPath; }
    bool isOwnResourceFile(QString) override { return false; }
    int skinOption() override { return small ? Default1024x768 : Default1280x1024; }
};

// Style sheet complaints (a rule Qt cannot parse, an image it cannot load).
QStringList complaints;

// The caller owns the cassette, while the form and its groups are handed the raw pointer. Keep the
// returned pointer in a local for as long as the form is being used with it.
std::unique_ptr<FakeCassette> cassette(int id, const QString& title, double nominal, int count,
                                       int kind = ICassette::Stack)
{
    std::unique_ptr<FakeCassette> c(new FakeCassette(kind));
    BanknoteCountList content;
    // A count of 0 leaves the content list empty instead of adding a nominal with zero notes,
    // which is how the tests make an empty cassette.
    if (count)
        content.append(BanknoteCount(Banknote(Banknote::Note, nominal, 643), count));
    c->init(id, title, content);
    return c;
}

// The sampled point is in the middle across but 4 pixels above the bottom edge: a tile 100 pixels
// high is read at row 96. It is meant to hit the tile's background, so a layout that draws
// something there would change the result.
QColor centre(QWidget* w)
{
    return w->grab().toImage().pixelColor(w->width() / 2, w->height() - 4);
}

}

// Qt Test runs the private slots in the order of their declaration, with initTestCase first. The
// application root and the forms factory are shared by all tests, while each test creates its own
// screen from the factory.
class TestEncashment : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheetRulesInOrder();
    void sheetImagesAreTheSkins();
    void screenUnderTheSheet();
    void fitsTheScreen_data();
    void fitsTheScreen();
    void touchedNominalShowsItsText();
    void catalogues();
    void languageChange();

private:
    // Members are destroyed in reverse order, so the factory goes before the application root it
    // was created under.
    QScopedPointer<TempAppRoot> m_root;
    QScopedPointer<Forms> m_forms;
};

void TestEncashment::initTestCase()
{
    // Installing nullptr is a way to get hold of the current handler, since the call returns the
    // one it replaces. The pointer is static because a lambda that captures nothing, the kind that
    // converts to a plain function pointer, can still use a static local.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.contains(QLatin1String("style sheet"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("Could not parse")) || text.contains(QLatin1String("Could not create pixmap")))
            complaints << text;
        // Each message is passed on after the filter, so the test log still shows everything,
        // including the complaints that were collected.
        previous(type, context, text);
    });
    m_root.reset(new TempAppRoot);
    m_root->storeDefaultSettings();
    m_forms.reset(new Forms);
}

void TestEncashment::sheetRulesInOrder()
{
    QFile file(sheetPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromLatin1(file.readAll());
    QStringList selectors;
    // Cuts each line at its first " {", so "#CassetteView { color: red; }" would give
    // "#CassetteView". A line without that separator is kept whole. A selector is therefore
    // recognised only if it starts its line and has one space before the brace.
    for (const QString& line : sheet.split('\n', Qt::SkipEmptyParts))
        selectors << line.section(QLatin1String(" {"), 0, 0);
    // The first selector of each rule group, in the order the sheet must keep.
    const QStringList order{"#BanknoteCountView QLabel", "#BanknoteEditView QComboBox",
                            "#CassetteEditView #labelTitle", "#CassetteGroupView", "#CassetteGroupView #frameHeader",
                            "#CassetteGroupView #frameCassetteList", "#CassetteView",
                            "#EncashmentEdditionalOptions", "#EncashmentEdditionalOptions QCheckBox, QAbstractItemView::item",
                            "#EncashmentEdditionalOptions QCheckBox::indicator", "#NewEncashmentForm QWidget",
                            "#NewEncashmentForm", "#NewEncashmentForm #lCurrentTime",
                            "#NewEncashmentForm #widgetCasseteGroupList", "#NewEncashmentForm #widgetInfo",
                            "#NewEncashmentForm #wButtons", "#NewEncashmentForm #pbBack",
                            "#NewEncashmentForm #pbEncashment", "#NumberEditView QLineEdit",
                            "#StatisticOnUserTypeView QLabel", "#TotalStatisticView QLabel", "QTabBar::tab",
                            "QTabWidget#tabWidget, QTabWidget#tabWidget::pane",
                            "QWidget#tabCurrent, QWidget#tabHistory", "QListWidget", "#labelHistoryList",
                            "QScrollBar:vertical"};
    // Positions must rise strictly. A missing selector gives -1, which is never greater than the
    // last position, so absence fails in the same check as a wrong order. Order matters because,
    // between rules of equal specificity, Qt lets the later one win.
    int at = -1;
    for (const QString& s : order) {
        const int next = selectors.indexOf(s);
        QVERIFY2(next > at, qPrintable(s));
        at = next;
    }
    QVERIFY(sheet.contains(QStringLiteral("#CassetteView QLabel[selected=\"true\"] { color: white; }")));
}

void TestEncashment::sheetImagesAreTheSkins()
{
    QFile file(sheetPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromLatin1(file.readAll());
    const QString folder = small ? QStringLiteral(":/icons/small/") : QStringLiteral(":/icons/big/");
    // Captures what stands between the parentheses: url(:/icons/big/a.png) would yield
    // ":/icons/big/a.png". A quoted path would keep its quotes and fail the folder check.
    QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
    int images = 0;
    for (auto it = url.globalMatch(sheet); it.hasNext(); ++images) {
        const QString path = it.next().captured(1);
        QVERIFY2(path.startsWith(folder), qPrintable(path));
        // Loading the image proves that the resource is compiled in and can be decoded, which the
        // path alone does not show.
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    }
    // Without a lower bound the loop would also pass on a sheet where the expression finds
    // nothing.
    QVERIFY(images > 20);
}

void TestEncashment::screenUnderTheSheet()
{
    // The list outlives each test, so it is emptied here to hold this screen's complaints alone.
    complaints.clear();
    std::unique_ptr<AbstractNewEncashmentForm> made(m_forms->createNewEncashmentForm());
    auto* f = qobject_cast<NewEncashmentForm*>(made.get());
    QVERIFY(f);
    QVERIFY(!f->styleSheet().isEmpty());
    // One cassette with 7 notes of 100, one empty and one with 4 of 500, so the screen shows
    // filled and empty tiles together.
    auto stacker = cassette(1, "Stacker", 100, 7);
    auto coins = cassette(2, "Coins", 5, 0);
    auto drum = cassette(3, "Drum 1", 500, 4);
    f->setCassetteGroups({CassetteGroup("Bill validator", CassetteList({stacker.get(), coins.get()})),
                          CassetteGroup("Dispenser", CassetteList({drum.get()}))});
    f->setCurrentCassette(stacker.get());
    f->setCassetteButtonsVisible(stacker.get(), AbstractNewEncashmentForm::Unload);
    StatisticOnUserType s;
    s.add(User::Customer, CasseteOperation::In, BanknoteCount(Banknote(Banknote::Note, 100, 643), 7));
    f->setCassetteStatistic(stacker.get(), s);
    f->setAdditionalOptions(true, 1);
    f->setEncashmentAllowed(true);
    f->updateCurrentTime(QDateTime(QDate(2026, 12, 27), QTime(5, 30)));
    // Two dispenses a restart cut short wait for the collector's count.
    const QString cut = QStringLiteral("Dispense not confirmed, session 123456: 150000.00 (Dispeneser cassette 1: "
                                       "20\u00a0x\u00a05000, Dispeneser cassette 2: 50\u00a0x\u00a01000)");
    f->setUnconfirmedDispenses({cut, cut});
    f->resize(screenSize);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QVERIFY(saveScreenshot(f, "encashment_current"));
    // Checked after the window has been exposed and grabbed, because Qt parses sheets and loads
    // their images as widgets are styled and painted.
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join('\n')));

    QCOMPARE(f->findChild<QWidget*>("wButtons")->height(), small ? 144 : 180);
    // 297 pixels inside a 10-pixel margin on each side.
    QCOMPARE(f->findChild<QWidget*>("pbBack")->width(), small ? 238 + 16 : 297 + 20);
    QCOMPARE(f->maximumSize(), screenSize);

    // The current tile is drawn dark; its labels turn white where they carry the property.
    CassetteView* tile = nullptr;
    // The tiles are told apart by the cassette they show, as they share one class.
    for (CassetteView* t : f->findChildren<CassetteView*>())
        if (t->cassette() == stacker.get())
            tile = t;
    QVERIFY(tile && tile->isSelected());
    QCOMPARE(centre(tile), QColor("#505050"));
    auto* name = tile->findChild<QLabel*>("labelName");
    QCOMPARE(name->palette().color(QPalette::WindowText), QColor(Qt::white));
    // Qt does not apply property selectors again when a dynamic property changes. Unpolish
    // followed by polish makes the style match the rules anew; without the pair the label would
    // keep its white text and the next check would fail.
    name->setProperty("selected", false);
    name->style()->unpolish(name);
    name->style()->polish(name);
    QVERIFY(name->palette().color(QPalette::WindowText) != QColor(Qt::white));
    for (CassetteView* t : f->findChildren<CassetteView*>())
        if (t != tile)
            QCOMPARE(centre(t), QColor("#e5e5e5"));

    // The editor is found by its type once the load dialog has been asked for, and its keypad is
    // searched inside it, so that another keyboard in the form cannot be taken by mistake.
    f->showLoadDialog(0);
    auto* pad = qobject_cast<Keyboard*>(f->findChild<NumberEditView*>()->findChild<Keyboard*>());
    QVERIFY(pad);
    QCOMPARE(pad->keyboardType(), 3);
    QVERIFY(saveScreenshot(f, "encashment_load"));
    f->showChangeBanknoteDialog({{643, {50, 100, 500, 1000}}}, 643, 100);
    QVERIFY(saveScreenshot(f, "encashment_banknote"));
    f->closeChangeBanknoteDialog();

    ServiceOperationEntry e;
    e.serviceId = 4;
    e.startDate = QDateTime(QDate(2026, 12, 26), QTime(9, 0));
    e.endDate = QDateTime(QDate(2026, 12, 27), QTime(5, 0));
    e.collector.name = QStringLiteral("Collector");
    // Passing false turns to the history tab. The list of visits is set before the statistic,
    // which belongs to the one visit in that list.
    f->setCurrentStateTab(false);
    f->setServiceOperationList({e});
    StatisticOnCassetteId st;
    st.add(1, User::Customer, CasseteOperation::In, BanknoteCount(Banknote(Banknote::Note, 100, 643), 7));
    f->setServiceOperationStatistic(e, st, StatisticOnTransactionType(), BanknoteCountList(Banknote(Banknote::Note, 100, 643), 7));
    // Gives the event loop a moment to run the pending layouts and paints before the picture is
    // taken.
    QTest::qWait(50);
    QVERIFY(saveScreenshot(f, "encashment_history"));
    // The list was not cleared after the first check, so this one covers the load and banknote
    // editors and the history page as well.
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join('\n')));
}

// Whatever page the collector opens, the dialog never needs more than the
// screen: the layouts' minimum sizes under the sheet stay inside it.
void TestEncashment::fitsTheScreen_data()
{
    QTest::addColumn<bool>("recycler");
    QTest::newRow("validator and dispenser") << false;
    QTest::newRow("recycler") << true;
}

void TestEncashment::fitsTheScreen()
{
    QFETCH(bool, recycler);
    std::unique_ptr<AbstractNewEncashmentForm> made(m_forms->createNewEncashmentForm());
    auto* f = qobject_cast<NewEncashmentForm*>(made.get());
    QVERIFY(f);
    using F = AbstractNewEncashmentForm;
    // The kiosk's biggest sets, three groups of five boxes or a recycler's,
    // each box with the most the count editor takes of the largest note.
    const int most = 999999;
    // Owns the fake cassettes for the whole test, while groups and pages hold raw pointers to
    // them. The vector may move its unique_ptrs as it grows, but the cassettes themselves stay
    // where they are, so those pointers remain valid.
    std::vector<std::unique_ptr<FakeCassette>> boxes;
    QList<CassetteGroup> groups;
    QList<QPair<ICassette*, int>> pages;   // each box with the buttons the driver shows on it
    // Registers a box in three places at once: its owner, its group's list and the pages to visit.
    // The list must be complete before it goes into a CassetteGroup, which is why each
    // groups.append follows the adds.
    auto add = [&](CassetteList& list, int id, const char* title, int kind, int buttons) {
        boxes.push_back(cassette(id, title, 5000, most, kind));
        list.append(boxes.back().get());
        pages.append({boxes.back().get(), buttons});
    };
    CassetteList coins, bills, out;
    add(coins, 2, "Coinacceptor stacker", ICassette::Stack, F::Unload);
    groups.append(CassetteGroup("Coin acceptor", coins));
    if (recycler) {
        add(bills, 10, "Recycler stacker", ICassette::Stack, F::Unload);
        // Gives ids 11, 12 and 13. With the coin box and the recycler's stacker that makes five
        // boxes, as many as in the other arrangement.
        for (int n = 1; n <= 3; ++n)
            add(bills, 10 + n, "Recycler cassette", ICassette::Recycle, F::Unload | F::EnableFill | F::ChangeNominal);
        groups.append(CassetteGroup("Recycler", bills));
    } else {
        add(bills, 1, "Validator stacker", ICassette::Stack, F::Unload);
        add(out, 3, "Dispeneser rejector", ICassette::Reject, F::Unload);
        add(out, 4, "Dispeneser cassette 1", ICassette::Dispense, F::Unload | F::Load | F::ChangeNominal);
        add(out, 5, "Dispeneser cassette 2", ICassette::Dispense, F::Unload | F::Load | F::ChangeNominal);
        groups.append(CassetteGroup("Bill validator", bills));
        groups.append(CassetteGroup("Dispenser", out));
    }
    f->setCassetteGroups(groups);
    StatisticOnUserType s;
    // Two users times two directions fill all four sums of the movements, each with 999999 notes
    // of 5000, that is 4,999,995,000: about the widest text these labels have to take.
    for (int user : {User::Customer, User::Collector})
        for (int op : {CasseteOperation::In, CasseteOperation::Out})
            s.add(user, op, BanknoteCount(Banknote(Banknote::Note, 5000, 643), most));
    StatisticOnCassetteId totals;
    // Totals of millions: tens of billions wrap every title under the tabs.
    for (const auto& p : pages)
        totals.add(p.first->id(), User::Customer, CasseteOperation::In, BanknoteCount(Banknote(Banknote::Note, 5000, 643), 1234));
    // Each of the five boxes brings 1234 x 5000 = 6,170,000, so the total comes to 30,850,000.
    f->setUserTypeStatistics(totals);
    f->setAdditionalOptions(true, 1);
    f->setEncashmentAllowed(true);
    f->updateCurrentTime(QDateTime(QDate(2026, 12, 27), QTime(5, 30)));
    // Three dispenses a restart cut short wait for the collector's count.
    const QString cut = QStringLiteral("Dispense not confirmed, session 123456: 150000.00 (Dispeneser cassette 1: "
                                       "20\u00a0x\u00a05000, Dispeneser cassette 2: 50\u00a0x\u00a01000)");
    f->setUnconfirmedDispenses({cut, cut, cut});
    f->resize(screenSize);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));

    // The dialog keeps the screen's size (nothing sizes a kiosk's window
    // again once it is shown), and none of its parts is squeezed below what
    // it needs (the wrapping titles at the width they get); the scrolling
    // columns scroll up and down only. Each layout level asks its parent
    // anew through a posted event: the check waits for them to settle.
    auto settled = [&](QString& problem) {
        // Three sizes have to agree: the form's minimum must fit the screen, and its actual size
        // must equal the screen's. A layout that needs more would push the window beyond it, so
        // the size is compared exactly.
        const QSize need = f->minimumSizeHint();
        if (need.width() > screenSize.width() || need.height() > screenSize.height() || f->size() != screenSize) {
            problem = QStringLiteral("needs %1x%2, is %3x%4").arg(need.width()).arg(need.height()).arg(f->width())
                          .arg(f->height());
            return false;
        }
        const QStringList misplaced = CassetteTiles::misplacedSums(f);
        if (!misplaced.isEmpty()) {
            problem = misplaced.join(QStringLiteral("; "));
            return false;
        }
        // Parts are looked up by object name and used without a null check, so renaming one of
        // these widgets in the form means changing this list too.
        for (const char* name : {"tabWidget", "widgetInfo", "wButtons", "TotalStatisticView",
                                 "EncashmentEdditionalOptions", "scrollCassetteGroupList", "scrollStackedWidget",
                                 "lUnconfirmedDispenses"}) {
            auto* w = f->findChild<QWidget*>(QLatin1String(name));
            const QRect inForm(w->mapTo(f, QPoint(0, 0)), w->size());
            // A wrapping label needs more height the narrower it is, and its minimum size hint
            // does not know the width it was given. Such widgets are asked for the height at their
            // current width, the others for their minimum.
            const int height = w->hasHeightForWidth() ? w->heightForWidth(w->width()) : w->minimumSizeHint().height();
            // For a scroll area the content must also be no wider than the viewport, otherwise
            // part of it could be reached only by scrolling sideways. For other widgets the cast
            // gives null and this test is skipped.
            auto* column = qobject_cast<QScrollArea*>(w);
            if (!f->rect().contains(inForm) || w->width() < w->minimumSizeHint().width() || w->height() < height
                || (column && column->widget()->width() > column->viewport()->width())) {
                problem = QStringLiteral("%1 is %2x%3 at %4,%5, needs %6x%7").arg(QLatin1String(name)).arg(w->width())
                              .arg(w->height()).arg(inForm.x()).arg(inForm.y()).arg(w->minimumSizeHint().width())
                              .arg(height);
                return false;
            }
        }
        return true;
    };
    // Polls until the layout holds: a good state returns at once, a bad one is tried again every
    // 20 ms for about 3 seconds. The wait runs the event loop, which is what lets the posted
    // layout requests through. On giving up, the last problem found is logged with the page's
    // name.
    auto fits = [&](const QString& page) {
        QString problem;
        QElapsedTimer waited;
        waited.start();
        while (!settled(problem)) {
            if (waited.elapsed() > 3000) {
                qWarning("%s: %s", qPrintable(page), qPrintable(problem));
                return false;
            }
            QTest::qWait(20);
        }
        return true;
    };
    // Follows the order used on the screen: the box is made current first, then gets its movements
    // and its own set of buttons, so each combination of buttons is measured with the widest sums.
    for (const auto& p : pages) {
        f->setCurrentCassette(p.first);
        f->setCassetteStatistic(p.first, s);
        f->setCassetteButtonsVisible(p.first, F::CassetteButtons(p.second));
        QVERIFY2(fits(p.first->title()), qPrintable(p.first->title()));
    }
    QVERIFY(saveScreenshot(f, recycler ? "encashment_fit_recycler" : "encashment_fit_dispenser"));
    f->showLoadDialog(1234);
    QVERIFY(fits("load"));
    // The count editor's line, keys, Load and Cancel lie whole in the editor
    // area as it first shows them: the collector scrolls nothing to finish.
    auto* area = f->findChild<QScrollArea*>(QStringLiteral("scrollStackedWidget"));
    auto* count = f->findChild<NumberEditView*>();
    QVERIFY(area && count);
    // Polls because the editor's page may become visible only after events have been handled. The
    // geometry below means nothing before that.
    QTRY_VERIFY(count->isVisible());
    // The note of cut dispenses leaves the editor's pad the area's height;
    // the nested layouts follow before the collector sees the page.
    QVERIFY(!f->findChild<QWidget*>(QStringLiteral("lUnconfirmedDispenses"))->isVisible());
    // One round delivers the layout requests pending for all objects, and a handled request can
    // post another for the level above. Several rounds let a change climb through the nested
    // layouts without waiting on the event loop.
    for (int level = 0; level < 4; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<QAbstractButton*> keys = count->findChildren<QAbstractButton*>();
    // Guards the loop below: if the keypad were missing, there would be few or no keys to check
    // and the test would pass for nothing.
    QVERIFY(keys.size() >= 13);
    for (QWidget* w : QList<QWidget*>{count->findChild<QLineEdit*>()} + QList<QWidget*>(keys.begin(), keys.end())) {
        // Coordinates are taken relative to the viewport, so a key scrolled out of sight falls
        // outside its rectangle. In a viewport 500 high, a key 60 high at y 480 would end at 540
        // and fail.
        const QRect inArea(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        auto* key = qobject_cast<QAbstractButton*>(w);
        QVERIFY2(area->viewport()->rect().contains(inArea),
                 qPrintable(QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 in %7x%8").arg(w->objectName())
                                .arg(key ? key->text() : QString())
                                .arg(inArea.x()).arg(inArea.y()).arg(inArea.width()).arg(inArea.height())
                                .arg(area->viewport()->width()).arg(area->viewport()->height())));
    }
    QVERIFY(saveScreenshot(f, recycler ? "encashment_fit_load_recycler" : "encashment_fit_load"));
    f->showChangeBanknoteDialog({{643, {50, 100, 500, 1000, 5000}}, {840, {1, 5, 10, 20, 50, 100}}}, 643, 5000);
    QVERIFY(fits("banknote"));
    f->closeChangeBanknoteDialog();
    // A page left before its layout ran (a new cassette's view, its mask
    // set, the banknote editor opened at once) keeps no size of its first
    // state with every button shown.
    auto late = cassette(9, "Dispeneser cassette 6", 5000, 0, ICassette::Dispense);
    // No event is processed between these three calls, so the page is covered by the banknote
    // editor before its first layout has run. A wait added here would remove the case being
    // tested.
    f->setCurrentCassette(late.get());
    f->setCassetteButtonsVisible(late.get(), F::Unload | F::Load | F::ChangeNominal);
    f->showChangeBanknoteDialog({{643, {50, 100, 500, 1000, 5000}}}, 643, 5000);
    QVERIFY(fits("banknote over a new page"));
    f->closeChangeBanknoteDialog();
    // A pair whose name and sum do not fit side by side in the list's
    // width puts its sum under its name (every page above checked that only
    // such a pair does: on the big screen's larger type these sums do not),
    // and all are beside them again once the boxes are emptied.
    if (!small)
        QVERIFY(CassetteTiles::sumsUnderNames(f) > 0);
    // Takes out exactly what each box holds, so all sums shrink to those of empty boxes while the
    // form is open.
    for (const auto& box : boxes)
        box->unload(box->banknotes());
    // The tiles move their sums back through later layout passes, hence the polling instead of a
    // single comparison.
    QTRY_COMPARE(CassetteTiles::sumsUnderNames(f), 0);
    QVERIFY(fits("emptied"));
    QList<ServiceOperationEntry> visits;
    // Forty visits, newest first: ids fall from 40 to 1 and the end dates go back a day at a time
    // from 27 December to 18 November. The long list must scroll and not stretch the form.
    for (int i = 0; i < 40; ++i) {
        ServiceOperationEntry e;
        e.serviceId = 40 - i;
        e.endDate = QDateTime(QDate(2026, 12, 27), QTime(5, 0)).addDays(-i);
        visits << e;
    }
    f->setCurrentStateTab(false);
    f->setServiceOperationList(visits);
    QVERIFY(fits("history"));
    QVERIFY(saveScreenshot(f, recycler ? "encashment_fit_history" : "encashment_fit_history_dispenser"));
}

// The banknote editor's lists: the entry under the finger, drawn as the
// current one, shows its text (enough points of ink against its background).
void TestEncashment::touchedNominalShowsItsText()
{
    std::unique_ptr<AbstractNewEncashmentForm> made(m_forms->createNewEncashmentForm());
    auto* f = qobject_cast<NewEncashmentForm*>(made.get());
    auto drum = cassette(4, "Dispeneser cassette 1", 500, 0, ICassette::Dispense);
    f->setCassetteGroups({CassetteGroup("Dispenser", CassetteList({drum.get()}))});
    f->setCurrentCassette(drum.get());
    f->resize(screenSize);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    f->showChangeBanknoteDialog({{643, {10, 50, 100, 500, 1000}}}, 643, 10);
    for (const char* name : {"comboBoxNominal", "comboBoxCurrency"}) {
        auto* combo = f->findChild<QComboBox*>(QLatin1String(name));
        QVERIFY2(combo && combo->isVisible(), name);
        // The popup is a window of its own, so it has to be exposed separately before its entries
        // have a usable position on the screen.
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        // Prefers the second entry, so that the touch has to move the highlight off the first. A
        // list with a single entry falls back to row 0.
        const int row = qMin(1, combo->count() - 1);
        const QModelIndex entry = view->model()->index(row, combo->modelColumn(), view->rootIndex());
        // Clipped to the viewport, because an entry may be partly out of view and the pointer must
        // land on a point that can be seen.
        const QRect rect = view->visualRect(entry) & view->viewport()->rect();
        QTest::mouseMove(view->viewport(), rect.center());
        // The highlight follows the pointer through events, so the picture may be taken only after
        // the view has made this entry current.
        QTRY_COMPARE(view->currentIndex(), entry);
        // Inside the entry's frame, which a highlight may draw around it.
        const QImage shot = view->viewport()->grab(rect.adjusted(3, 3, -3, -3)).toImage();
        // Counts how often each colour occurs, with the alpha byte masked off. The most frequent
        // one is taken as the background, so the check needs no knowledge of the sheet's highlight
        // colours.
        QHash<QRgb, int> counts;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                ++counts[shot.pixel(x, y) & 0xffffff];
        QRgb background = counts.constBegin().key();
        for (auto c = counts.cbegin(); c != counts.cend(); ++c)
            if (c.value() > counts.value(background))
                background = c.key();
        int ink = 0;
        // A pixel is ink if its grey value differs from the background's by more than 96 of 255.
        // White text on #505050 differs by 255 - 80 = 175 and counts, while faint edge smoothing
        // does not. Text in nearly the background's colour leaves the sum close to 0.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                ink += qAbs(qGray(shot.pixel(x, y)) - qGray(background)) > 96;
        // Saved before the check on ink, so the picture is there to look at when that check fails.
        QVERIFY(saveScreenshot(view->window(), QStringLiteral("encashment_%1_list").arg(QLatin1String(name))));
        combo->hidePopup();
        QVERIFY2(ink >= 40, qPrintable(QStringLiteral("%1: \"%2\" shows %3 points of ink")
                                           .arg(QLatin1String(name), entry.data().toString()).arg(ink)));
    }
}

void TestEncashment::catalogues()
{
    Translator t;
    const struct { const char* language; const char* context; const char* source; const char* text; } rows[] = {
        {"ru", "NewEncashmentForm", "Register operation", "Зарегистрировать"},
        {"ru", "NewEncashmentForm", "All cassettes is empty", "Все кассеты пусты"},
        {"ru", "CassetteEditView", "Cassette is empty", "Кассета пуста"},
        {"ru", "EncashmentEdditionalOptions", "Print Z-report", "Печать Z-отчёта"},
        {"pt", "NewEncashmentForm", "History", "Histórico"},
        {"pt", "NumberEditView", "Load", "Carregar"},
        {"pt", "TotalStatisticView", "From customers:", "Dos clientes:"},
    };
    // The texts are looked up by context and source, without building any form. A missing entry
    // would come back as the English source and fail the comparison.
    for (const auto& r : rows) {
        t.setLanguage(r.language);
        QCOMPARE(QCoreApplication::translate(r.context, r.source), QString::fromUtf8(r.text));
    }
}

// A language change reaches every part of the screen that exists: its own
// texts, the cassette's actions and movements, the totals, the editors
// opened once; the sums stay.
void TestEncashment::languageChange()
{
    // English is set before the form is created, so the change to Russian below has to replace
    // texts that are already on the screen.
    Translator t;
    t.setLanguage(QStringLiteral("en"));
    std::unique_ptr<AbstractNewEncashmentForm> made(m_forms->createNewEncashmentForm());
    auto* f = qobject_cast<NewEncashmentForm*>(made.get());
    auto stacker = cassette(1, "Stacker", 100, 7);
    f->setCassetteGroups({CassetteGroup("Bill validator", CassetteList({stacker.get()}))});
    f->setCurrentCassette(stacker.get());
    f->setCassetteButtonsVisible(stacker.get(), AbstractNewEncashmentForm::Unload);
    StatisticOnUserType s;
    s.add(User::Collector, CasseteOperation::In, BanknoteCount(Banknote(Banknote::Note, 100, 643), 2));
    f->setCassetteStatistic(stacker.get(), s);
    StatisticOnTransactionType payments;
    f->setTransactionStatistics(payments);
    // Both editors are opened once so that they exist when the language changes; further down they
    // are fetched by type and must not be null.
    f->showLoadDialog(0);
    f->showChangeBanknoteDialog({{643, {50, 100}}}, 643, 100);
    f->closeChangeBanknoteDialog();
    f->resize(screenSize);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    // Reads a button's or label's text by object name, within a given part if one is passed. Both
    // editors have a pushButtonChange, "Загрузить" in one and "Сменить" in the other, so the name
    // alone would be ambiguous. A missing widget yields "<no name>" with its name filled in, which
    // makes the failure message speak for itself.
    auto text = [f](const char* name, QWidget* in = nullptr) {
        auto* w = (in ? in : f)->findChild<QWidget*>(QLatin1String(name));
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        auto* l = qobject_cast<QLabel*>(w);
        return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    };
    // Kept for the comparison at the end: seven notes of 100 must show as 700.00, and the new
    // language may change titles but neither of these two texts.
    const QString sum = text("labelIncasatorStackedSumm");
    const QString content = text("labelTitle");
    QVERIFY(content.startsWith(QStringLiteral("700.00")));

    t.setLanguage(QStringLiteral("ru"));
    f->updateTranslation();
    QWidget* count = f->findChild<NumberEditView*>();
    QWidget* banknote = f->findChild<BanknoteEditView*>();
    QVERIFY(count && banknote);
    const struct { const char* widget; QWidget* in; const char* text; } rows[] = {
        {"pushButtonUnload", nullptr, "Выгрузить"},
        {"labelIncasatorStackedTitle", nullptr, "От инкассаторов"},
        {"labelFromClientsTitle", nullptr, "От клиентов:"},
        {"labelPaymentAmountTitle", nullptr, "Сумма платежей:"},
        {"pbBack", nullptr, "< Назад"},
        {"pushButtonChange", count, "Загрузить"},
        {"pushButtonCancel", count, "Отмена"},
        {"pushButtonChange", banknote, "Сменить"},
    };
    // Each text is polled for up to 10 seconds, so parts that change their texts through later
    // events pass too.
    for (const auto& r : rows)
        QTRY_COMPARE_WITH_TIMEOUT(text(r.widget, r.in), QString::fromUtf8(r.text), 10000);
    QCOMPARE(f->findChild<QTabWidget*>("tabWidget")->tabText(0), QStringLiteral("Текущее состояние"));
    QCOMPARE(text("labelIncasatorStackedSumm"), sum);
    QCOMPARE(text("labelTitle"), content);
    QVERIFY(saveScreenshot(f, "encashment_language_changed"));
    t.setLanguage(QStringLiteral("en"));
}

QTEST_MAIN(TestEncashment)
#include "tst_encashment.moc"
