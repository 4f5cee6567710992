// The showcase settings editor's own pages on a settings file in a temp root:
// the device tests, the denominations and favourites, the plug-in, style,
// port and keyboard choices, and what Save leaves alone.
#include "settingsform.h"
#include "ui_SettingsForm.h"

#include <support/fakeadminhelper.h>
#include <support/fakecassette.h>
#include <support/tempapproot.h>

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <common/settings.h>

#include <QFile>
#include <QGridLayout>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using namespace Setting;

// G appears only in a nested name, so it can't be deduced: callers name the group, as in
// key<general>(general::language). In return the key has to belong to that group, or the call
// doesn't compile.
template <typename G>
QString key(typename SettingDetail::Traits<G>::Key k)
{
    return Settings::keyPath<G>(k);
}

// Puts a raw value under a path and writes the file at once, so a later open() fills from it and
// fileValue() can compare the file with it. Tests call it before open(), as a filled form doesn't
// pick the value up by itself.
void store(const QString& path, const QVariant& value)
{
    Settings::instance()->setStorageValue(path, value);
    Settings::instance()->save();
}

// The store's file as "group/key=value" lines, read from disk.
QStringList fileLines()
{
    QFile f(ApplicationPaths::getInstance()->settingsFile());
    // An unreadable file gives an empty list, which makes fileValue() answer "<absent>" instead of
    // failing here.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n');
}

// Looks a path up in the file itself, not through Settings, so a test sees what Save really wrote.
// An empty value comes back as "", a missing key as "<absent>", and the two must stay apart:
// saveDetails() expects an empty keyboard list that is still written.
QString fileValue(const QString& path)
{
    // The path is cut at its first slash: "a/b/c" would be looked for as the name "b/c" below the
    // header "[a]".
    const QString group = path.section('/', 0, 0);
    const QString name = path.section('/', 1);
    QString current;
    for (const QString& raw : fileLines()) {
        // Trimming drops a carriage return at the line's end, which would otherwise stay in the
        // value or keep the closing bracket from being the last character of a header.
        const QString line = raw.trimmed();
        if (line.startsWith('['))
            current = line.mid(1, line.size() - 2);
        else if (current == group && line.section('=', 0, 0) == name)
            return line.section('=', 1);
    }
    return "<absent>";
}

// Item texts in display order, so one QCOMPARE covers the number, the order and the wording of the
// entries.
QStringList items(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// The same for a list widget.
QStringList rows(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// Keeps a picture of the editor (SHOWCASE_SCREENSHOTS names the folder).
bool screenshot(QWidget* w, const QString& name)
{
    // Without the variable the result is true, so the QVERIFY around the call passes on a plain
    // run; with it, a picture that can't be written fails the test.
    const QString folder = qEnvironmentVariable("SHOWCASE_SCREENSHOTS");
    if (folder.isEmpty())
        return true;
    QDir().mkpath(folder);
    return w->grab().save(folder + "/settings_" + name + ".png");
}

// Builds a choice whose path follows from the stem: "alpha" becomes "plugins/alpha.plugin.dll".
// The stored values in the tests are spelled by the same pattern, so they match or miss on
// purpose.
PluginChoice plugin(const QString& stem, bool preferred = false)
{
    PluginChoice c;
    c.path = "plugins/" + stem + ".plugin.dll";
    c.name = stem;
    c.preferred = preferred;
    return c;
}

// Display names differ from the ids ("p1" is shown as "Provider p1"), so a test can tell whether
// an id or a name was used.
PaymentAttributeList providers(const QStringList& ids)
{
    PaymentAttributeList out;
    for (const QString& id : ids)
        out << PaymentAttribute(id, "Provider " + id);
    return out;
}

// The helper with a dispenser of the test's cassettes; each device call
// notes whether the dispenser frame was enabled while it ran.
class Helper : public FakeAdminHelper
{
public:
    bool isMoneyAcceptorValid() override { return true; }
    bool isDispenserValid() override { return dispenserValid; }
    int dispenserCassetteCount() override { return dispenserCassettes.size(); }
    void dispenserPurge() override { record("purge"); }
    void dispenserTestDispense(int c) override { record(QString("testDispense:%1").arg(c)); }
    void dispenserDispenseBanknote(int c) override { record(QString("dispense:%1").arg(c)); }
    void applySettingsChanges() override
    {
        // The file is read before the base class handles the call. saveDetails() uses this copy to
        // prove that the settings were already on disk when the actions started.
        fileAtApply = fileLines();
        FakeAdminHelper::applySettingsChanges();
    }

    // Adds a suffix to the call's name if the frame is enabled at that moment. The tests compare
    // against bare names, so a device call made with the frame still enabled fails the comparison.
    // With no frame set, the name is kept as it is.
    void record(const QString& call)
    {
        calls << call + (frame && frame->isEnabled() ? " (frame enabled)" : "");
    }

    bool dispenserValid = true;
    // Not owned; init() points it at the form's dispenser frame once the form exists.
    QWidget* frame = nullptr;
    QStringList fileAtApply;
};

// Gives the protected members a test reads.
class Form : public SettingsForm
{
public:
    // The style file the form holds as its current skin; styles() expects it to equal the data of
    // the selected entry.
    QString skin() const { return currentSkin; }
    // Seconds the printer's clock is behind the computer's: a printer one hour late gives 3600.
    int clockOffset() const { return printerClockOffset; }
};

}

// Lets QTest::addColumn and QFETCH carry the list in a QVariant. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace and before the first use of the
// column.
Q_DECLARE_METATYPE(QList<PluginChoice>)

class TestSettingsPages : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase() once, and init() and cleanup() around each test function and
    // each of its data rows, so every row starts with a fresh root, helper and form.
    void initTestCase();
    void init();
    void cleanup();

    void dispenserPage_data();
    void dispenserPage();
    void dispenserUnavailable_data();
    void dispenserUnavailable();
    void deviceCallsAndBillTest();
    void leavingStopsTheTest();
    void languagesAndCurrencies();
    void nominals_data();
    void nominals();
    void favourites();
    void pluginChoice_data();
    void pluginChoice();
    void printerButtons();
    void styles_data();
    void styles();
    void portsAndKeyboardLayouts();
    void printerClock();
    void unnamedEntriesKeepTheirKeys();
    void secondFillRestores();
    void saveDetails();

private:
    // Fills the form from the store and the current layouts file. Calling it again on the same
    // form is how the tests check that a second fill replaces the first.
    void open() { m_form->setSettings(m_layouts); }

    // Lives as long as the test object, unlike the temp root, so files put here last from one test
    // to the next unless a test removes them.
    QTemporaryDir m_plugins;
    // A member and not a constant, because portsAndKeyboardLayouts() points it at a missing file
    // for a while; init() sets it back.
    QString m_layouts;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<Helper> m_helper;
    std::unique_ptr<Form> m_form;
    // Owned by m_form: it is valid from init() until cleanup() destroys the form, and the next
    // init() sets it anew.
    Ui::SettingsForm* ui = nullptr;
};

void TestSettingsPages::initTestCase()
{
    QVERIFY(QDir(m_plugins.path()).mkpath("forms/resources"));
    // Set once for the whole run, before any form is built; the style files that styles() creates
    // go below this folder.
    qputenv("TARVIK_PLUGINS", m_plugins.path().toUtf8());
    QFile ini(m_plugins.filePath("layouts.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The groups are written out of alphabetical order on purpose: portsAndKeyboardLayouts()
    // expects EN, PT, RU, which shows that the rows follow the reader and not the file.
    ini.write("[RU]\nk=1\n[EN]\nk=1\n[PT]\nk=1\n");
}

void TestSettingsPages::init()
{
    // Set again for every test, since portsAndKeyboardLayouts() leaves the variable with an empty
    // port list.
    qputenv("TARVIK_COM_PORTS", "COM1,COM2");
    m_layouts = m_plugins.filePath("layouts.ini");
    // The temp root comes first, so the helper and the form are created with it in place.
    m_root = std::make_unique<TempAppRoot>();
    m_helper = std::make_unique<Helper>();
    m_form = std::make_unique<Form>();
    ui = m_form->form();
    // Needs the finished form, and comes before the first open(), so that record() can check the
    // frame from the first device call on.
    m_helper->frame = ui->fDispenser;
    m_form->setAdminHelper(m_helper.get());
    m_form->setKeyboards(":/keyboard.ini", {"EN"});
}

void TestSettingsPages::cleanup()
{
    // Torn down in the reverse order of init(): the form was given a bare pointer to the helper,
    // so it goes first, and the temp root outlives both.
    m_form.reset();
    m_helper.reset();
    m_root.reset();
}

// A radio button a cassette but the reject one, the first checked; the
// contents label by its rule, refreshed when a cassette changes.
void TestSettingsPages::dispenserPage_data()
{
    QTest::addColumn<bool>("recycler");
    // The reject box moves to the front of the cassette list, where code that took the first
    // cassette in the list as the default would pick it.
    QTest::addColumn<bool>("rejectFirst");
    QTest::newRow("dispenser") << false << false;
    QTest::newRow("recycler") << true << false;
    QTest::newRow("reject box first") << false << true;
}

void TestSettingsPages::dispenserPage()
{
    QFETCH(bool, recycler);
    QFETCH(bool, rejectFirst);
    FakeCassette reject(ICassette::Reject, 9), first(ICassette::Dispense, 1), second(ICassette::Recycle, 2);
    // The note has currency 0, and the label is expected to show it as "money_note" instead of an
    // amount with a currency.
    reject.init(90, "Reject", BanknoteCountList(Banknote(Banknote::Note, 50, 0), 2));
    BanknoteCountList two(Banknote(Banknote::Note, 100, 643), 5);
    // A note with a count of zero must still get its own line in the label, as firstText below
    // expects.
    two << BanknoteCount(Banknote(Banknote::Note, 200, 643), 0);
    first.init(10, "Cassette 1", two);
    second.init(20, "Cassette 2", BanknoteCountList(Banknote(Banknote::Note, 5000, 643), 3));
    m_helper->dispenserCassettes =
        rejectFirst ? CassetteList({&reject, &first, &second}) : CassetteList({&first, &second, &reject});
    m_helper->recycler = recycler;
    // The fraction checks that the entry reads "0.5" and is not rounded to a whole number.
    m_helper->acceptedNotes = {50, 100, 1000, 0.5};
    open();
    QVERIFY(ui->tabDispenser->isEnabled());
    QCOMPARE(ui->dispenserActions->currentWidget(), recycler ? ui->pageRecycler : ui->pageDispenser);
    QCOMPARE(items(ui->cbCassetteNominals), QStringList({"50", "100", "1000", "0.5"}));
    const QList<QRadioButton*> radios = ui->gbDispenserCassettes->findChildren<QRadioButton*>();
    // Three cassettes, two buttons: the reject box gets none, wherever it stands in the list.
    QCOMPARE(radios.size(), 2);
    QCOMPARE(radios[0]->text(), QString("Cassette 1"));
    QVERIFY(radios[0]->isChecked());
    QCOMPARE(radios[1]->property("cassetteNumber").toInt(), 2);
    QCOMPARE(m_form->selectedCassette(), 1);
    // Cassette 1 starts with a note of 100, which is entry 1 of the accepted notes, so that entry
    // is chosen and not simply the first.
    QCOMPARE(ui->cbCassetteNominals->currentText(), QString("100"));

    const QString firstText = CurrencyUtility::getCurrencyString(100, 2, 643, false) + ":  5\n"
                              + CurrencyUtility::getCurrencyString(200, 2, 643, false) + ":  0\n\n";
    QVERIFY2(ui->lDispNoteState->text().contains("Cassette 1:\n" + firstText), qPrintable(ui->lDispNoteState->text()));
    QVERIFY(ui->lDispNoteState->text().contains("Reject:\nmoney_note:  2\n\n"));
    // The reject box has no button but refreshes the label.
    reject.load(BanknoteCountList(Banknote(Banknote::Note, 50, 0), 1));
    QVERIFY(ui->lDispNoteState->text().contains("Reject:\nmoney_note:  3\n\n"));

    // A cassette whose note is not accepted picks entry 0.
    ui->cbCassetteNominals->setCurrentIndex(2);
    radios[1]->setChecked(true);
    QCOMPARE(m_form->selectedCassette(), 2);
    QCOMPARE(ui->cbCassetteNominals->currentIndex(), 0);

    // A new fill rebuilds the buttons instead of adding to them.
    open();
    // findChildren() would also count old buttons that still wait for a deferred deletion as
    // children of the box, so the earlier two must be gone by the time the fill returns.
    QCOMPARE(ui->gbDispenserCassettes->findChildren<QRadioButton*>().size(), 2);
    ui->tbSettings->setCurrentWidget(ui->tbDevices);
    ui->twDevices->setCurrentWidget(ui->tabDispenser);
    m_form->show();
    // The row's name becomes part of the file name with its blanks replaced: "reject box first" is
    // saved as settings_dispenser_reject_box_first.png.
    QVERIFY(screenshot(m_form.get(), QString("dispenser_" + QString(QTest::currentDataTag()).replace(' ', '_'))));
}

void TestSettingsPages::dispenserUnavailable_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("withCassettes");
    QTest::newRow("no dispenser") << false << false;
    // The cassette is there, so the validity flag alone has to close the tab; in the row below it
    // is the other way round, a valid dispenser with a count of 0.
    QTest::newRow("not valid") << false << true;
    QTest::newRow("no cassettes") << true << false;
}

void TestSettingsPages::dispenserUnavailable()
{
    QFETCH(bool, valid);
    QFETCH(bool, withCassettes);
    FakeCassette c(ICassette::Dispense, 1);
    c.init(1, "Cassette 1", BanknoteCountList());
    if (withCassettes)
        m_helper->dispenserCassettes = CassetteList({&c});
    m_helper->dispenserValid = valid;
    // The helper claims a recycler in every row, yet the plain dispenser page is expected: an
    // unusable dispenser does not bring up the recycler's actions.
    m_helper->recycler = true;
    open();
    QVERIFY(!ui->tabDispenser->isEnabled());
    QCOMPARE(ui->dispenserActions->currentWidget(), ui->pageDispenser);
}

// The frame is disabled while a call runs; a running bill test stops before
// the recycler actions; the test's lines land at the bottom, in view.
void TestSettingsPages::deviceCallsAndBillTest()
{
    FakeCassette a(ICassette::Recycle, 1), b(ICassette::Recycle, 2);
    a.init(1, "Cassette 1", BanknoteCountList());
    b.init(2, "Cassette 2", BanknoteCountList());
    m_helper->dispenserCassettes = CassetteList({&a, &b});
    m_helper->recycler = true;
    m_helper->acceptedNotes = {100, 500};
    open();
    // Picks the second cassette, so the ":2" in the recorded calls shows that the number comes
    // from the selection and not from the default.
    ui->gbDispenserCassettes->findChildren<QRadioButton*>().at(1)->setChecked(true);
    ui->bPurge->click();
    ui->bTestDispense->click();
    // After the calls the frame is enabled again; that it was disabled during them is checked
    // through the recorded names at the end.
    QVERIFY(ui->fDispenser->isEnabled());

    ui->tbSettings->setCurrentWidget(ui->tbDevices);
    ui->twDevices->setCurrentWidget(ui->tabTestBillValidator);
    m_form->show();
    // The log needs a real size before its scroll bar has a range, so the window must be on screen
    // before the lines arrive.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    ui->pbBillEnable->click();
    QVERIFY(!ui->pbBillEnable->isEnabled() && ui->pbBillDisable->isEnabled());
    for (int i = 0; i < 60; ++i)
        emit m_helper->billLog(QString("line %1").arg(i));
    const QStringList lines = ui->teBillLog->toPlainText().split('\n');
    QCOMPARE(lines.size(), 61);
    QVERIFY2(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d - line 59$").match(lines.at(59)).hasMatch(), qPrintable(lines.at(59)));
    QCOMPARE(ui->teBillLog->verticalScrollBar()->value(), ui->teBillLog->verticalScrollBar()->maximum());
    // Without this the comparison above would also hold for a log that fits the view, where value
    // and maximum are both 0.
    QVERIFY(ui->teBillLog->verticalScrollBar()->maximum() > 0);

    QVERIFY(screenshot(m_form.get(), "bill_test"));
    // Entry 1 is 500, which appears as the last part of "setNominal:2:500".
    ui->cbCassetteNominals->setCurrentIndex(1);
    ui->bSetCassetteNominal->click();
    QVERIFY(ui->pbBillEnable->isEnabled() && !ui->pbBillDisable->isEnabled());
    ui->bDispenseFromCassette->click();
    // The exact list fixes the order too: "billDisable" stands before both "setNominal" and
    // "dispense", the second time even though the test had already stopped. Purge, testDispense
    // and dispense carry no " (frame enabled)", so the frame was disabled while they ran.
    QCOMPARE(m_helper->calls, QStringList({"purge", "testDispense:2", "billEnable", "billDisable", "setNominal:2:500",
                                           "billDisable", "dispense:2"}));
    // The lines stay after a stop before a device action; log lines after it
    // no longer arrive.
    QVERIFY(ui->teBillLog->toPlainText().contains("line 59"));
    emit m_helper->billLog("late");
    QVERIFY(!ui->teBillLog->toPlainText().contains("late"));
}

void TestSettingsPages::leavingStopsTheTest()
{
    FakeCassette a(ICassette::Dispense, 1);
    a.init(1, "Cassette 1", BanknoteCountList(Banknote(Banknote::Note, 100, 643), 1));
    m_helper->dispenserCassettes = CassetteList({&a});
    open();
    QSignalSpy back(m_form.get(), &AbstractSettingsForm::backClicked);
    // Stands in for an old log: going back with no bill test running must neither clear it nor
    // send "billDisable".
    ui->teBillLog->setPlainText("kept");
    ui->pbBack->click();
    QCOMPARE(ui->teBillLog->toPlainText(), QString("kept"));
    QVERIFY(!m_helper->calls.contains("billDisable"));
    ui->pbBillEnable->click();
    emit m_helper->billLog("accepted");
    ui->pbBack->click();
    // The last two calls are compared, so nothing else may come between the start of the test and
    // the stop that leaving causes, nor after it.
    QCOMPARE(m_helper->calls.mid(m_helper->calls.size() - 2), QStringList({"billEnable", "billDisable"}));
    QVERIFY(ui->teBillLog->toPlainText().isEmpty());
    QVERIFY(ui->pbBillEnable->isEnabled());
    QCOMPARE(back.count(), 2);
    // The cassettes are let go: a change no longer reaches the label.
    const QString label = ui->lDispNoteState->text();
    a.load(BanknoteCountList(Banknote(Banknote::Note, 100, 643), 4));
    QCOMPARE(ui->lDispNoteState->text(), label);
}

// The fixed items with their data; a fill only chooses among them, a new
// language refills them at their first entry.
void TestSettingsPages::languagesAndCurrencies()
{
    // Joins text and data as "Russian=ru", so a text paired with the wrong code shows up in a
    // plain list comparison.
    const auto entries = [](const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i) + "=" + c->itemData(i).toString();
        return out;
    };
    const QStringList languages = {"English=en", "Portuguese=pt", "Russian=ru"};
    const QStringList currencies = {"Rubles=643", "Rands=710", "KZT=398", "USD=840",
                                    "EUR=978",    "UAH=980",   "ZMK=967", "MZN=943"};
    // Checked before the first open(): the entries belong to the form itself and don't depend on a
    // fill.
    QCOMPARE(entries(ui->cbLanguages), languages);
    QCOMPARE(entries(ui->cbCurrency), currencies);
    // Entry 6 is "ZMK=967". Its text form would look the same for a number or a string, so the
    // type is checked on its own.
    QCOMPARE(ui->cbCurrency->itemData(6).userType(), int(QMetaType::Int));
    store(key<general>(general::language), "ru");
    store(key<general>(general::currencyId), 967);
    open();
    QCOMPARE(entries(ui->cbLanguages), languages);
    QCOMPARE(ui->cbLanguages->currentText() + " " + ui->cbCurrency->currentText(), QString("Russian ZMK"));
    // Before this call the selection is at entry 2 for the language and entry 6 for the currency;
    // the refill takes both back to 0 and keeps the entries as they were.
    m_form->updateTranslation();
    QCOMPARE(entries(ui->cbCurrency), currencies);
    QCOMPARE(ui->cbLanguages->currentIndex() + ui->cbCurrency->currentIndex(), 0);
}

// The two columns: the first holds n / 2 + 1 boxes.
void TestSettingsPages::nominals_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("cells");   // row * 10 + column, in creation order
    // 7 / 2 + 1 = 4, so four boxes go down column 0 (cells 0, 10, 20, 30) and the other three down
    // column 1 (1, 11, 21).
    QTest::newRow("seven") << 7 << QList<int>({0, 10, 20, 30, 1, 11, 21});
    QTest::newRow("six") << 6 << QList<int>({0, 10, 20, 30, 1, 11});
    // 2 / 2 + 1 = 2: both boxes fit the first column and the second stays empty.
    QTest::newRow("two") << 2 << QList<int>({0, 10});
    QTest::newRow("one") << 1 << QList<int>({0});
    QTest::newRow("none") << 0 << QList<int>();
}

void TestSettingsPages::nominals()
{
    QFETCH(int, count);
    QFETCH(QList<int>, cells);
    // Three boxes from a first fill; any that survived the second one would raise the count
    // checked below.
    m_helper->nominals = {{"1", true}, {"2", false}, {"5", true}};
    open();
    m_helper->nominals.clear();
    // Values 10, 20, 30 and so on, checked in turn starting with the first, so both states go
    // through the fill and the save.
    for (int i = 0; i < count; ++i)
        m_helper->nominals << qMakePair(QString::number(10 * (i + 1)), i % 2 == 0);
    open();   // a second fill replaces the boxes
    auto* grid = qobject_cast<QGridLayout*>(ui->wAvailableNominals->layout());
    QVERIFY(grid);
    QCOMPARE(grid->contentsMargins(), QMargins());
    const QList<QCheckBox*> boxes =
        ui->wAvailableNominals->findChildren<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(boxes.size(), count);
    QList<int> found;
    for (QCheckBox* box : boxes) {
        int row, column, rs, cs;
        // Asks the layout for each box's cell: row 2 in column 1 is noted as 21, the form used in
        // the data table.
        grid->getItemPosition(grid->indexOf(box), &row, &column, &rs, &cs);
        found << row * 10 + column;
    }
    QCOMPARE(found, cells);
    // Flips the last box so that the save has to read the widgets. With seven, the last one starts
    // checked and is saved unchecked.
    if (count > 0)
        boxes.last()->setChecked(!boxes.last()->isChecked());
    ui->pbNext->click();
    // One list for one save, also when there are no nominals: then the saved list is empty.
    QCOMPARE(m_helper->savedNominals.size(), 1);
    QList<QPair<QString, bool>> expected = m_helper->nominals;
    if (count > 0)
        expected.last().second = !expected.last().second;
    QCOMPARE(m_helper->savedNominals.first(), expected);
}

// By popularity or in the custom order; only a moved custom order is saved.
void TestSettingsPages::favourites()
{
    m_helper->favouritesByPopularity = providers({"p2", "p3", "p1"});
    m_helper->favouritesInOrder = providers({"p1", "p2", "p3"});
    // 1 sorts by popularity and 0 stands for the custom order, which the last check of this test
    // finds in the file.
    store(key<general>(general::favouriteProviders), 1);
    open();
    QCOMPARE(rows(ui->lwFavProviders), QStringList({"Provider p2", "Provider p3", "Provider p1"}));
    QCOMPARE(ui->lwFavProviders->item(0)->data(Qt::UserRole).toString(), QString("p2"));
    // Row 2 is p1; moving it up puts it between p2 and p3.
    ui->lwFavProviders->setCurrentRow(2);
    ui->bFavPrvUp->click();
    QCOMPARE(rows(ui->lwFavProviders), QStringList({"Provider p2", "Provider p1", "Provider p3"}));
    ui->pbNext->click();   // moved, but sorted automatically: nothing stored
    QVERIFY(m_helper->favouriteOrders.isEmpty());

    open();
    ui->rbFavProvCustomSort->setChecked(true);   // reloads in the custom order
    QCOMPARE(rows(ui->lwFavProviders), QStringList({"Provider p1", "Provider p2", "Provider p3"}));
    ui->pbNext->click();   // not moved: nothing stored
    QVERIFY(m_helper->favouriteOrders.isEmpty());

    // This fill reads what the last Save stored, so the custom order is now chosen without a
    // click.
    open();
    QVERIFY(ui->rbFavProvCustomSort->isChecked());
    ui->lwFavProviders->setCurrentRow(0);
    ui->bFavPrvUp->click();   // no move from the top
    ui->pbNext->click();
    QVERIFY(m_helper->favouriteOrders.isEmpty());
    open();
    ui->lwFavProviders->setCurrentRow(0);
    ui->bFavPrvDown->click();
    ui->pbNext->click();
    // The one order saved in the whole test: the moves and saves before it must not have added
    // any. Moving p1 down from the top gives p2, p1, p3.
    QCOMPARE(m_helper->favouriteOrders, QList<QStringList>({{"p2", "p1", "p3"}}));
    QCOMPARE(fileValue(key<general>(general::favouriteProviders)), QString("0"));
}

// The selection rule of a plug-in choice.
void TestSettingsPages::pluginChoice_data()
{
    QTest::addColumn<QList<PluginChoice>>("plugins");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("expected");   // item texts
    QTest::addColumn<int>("current");
    // With no preferred plug-in the list starts with an empty entry, which is current when the
    // stored path matches nothing.
    const QList<PluginChoice> plain = {plugin("alpha"), plugin("beta")};
    // With preferred plug-ins there is no empty entry. Two are flagged, so the rows show which one
    // wins without a match: gamma at 2, the later one.
    const QList<PluginChoice> flagged = {plugin("alpha", true), plugin("beta"), plugin("gamma", true)};
    QTest::newRow("none installed") << QList<PluginChoice>() << "plugins/alpha.plugin.dll" << QStringList({""}) << 0;
    QTest::newRow("no flag, no match") << plain << "plugins/gone.plugin.dll" << QStringList({"", "alpha", "beta"}) << 0;
    QTest::newRow("no flag, empty") << plain << "" << QStringList({"", "alpha", "beta"}) << 0;
    // The path is matched without regard to case, and the index is 2 because the empty entry takes
    // place 0.
    QTest::newRow("no flag, other case") << plain << "PLUGINS/Beta.plugin.dll" << QStringList({"", "alpha", "beta"})
                                         << 2;
    QTest::newRow("flags, no match") << flagged << "plugins/gone.plugin.dll"
                                     << QStringList({"alpha", "beta", "gamma"}) << 2;
    QTest::newRow("flags, empty") << flagged << "" << QStringList({"alpha", "beta", "gamma"}) << 2;
    // A stored path that matches wins over the preferred ones, even though beta is not flagged.
    QTest::newRow("flags, match") << flagged << "plugins/beta.plugin.dll" << QStringList({"alpha", "beta", "gamma"})
                                  << 1;
}

void TestSettingsPages::pluginChoice()
{
    QFETCH(QList<PluginChoice>, plugins);
    QFETCH(QString, stored);
    QFETCH(QStringList, expected);
    QFETCH(int, current);
    m_helper->plugins[PluginsInterface::Modem] = plugins;
    // Calls the fill directly instead of open(), so the stored value comes from the row and the
    // settings file plays no part.
    m_form->fillPluginList(ui->cbModemPlugin, PluginsInterface::Modem, stored);
    QCOMPARE(items(ui->cbModemPlugin), expected);
    QCOMPARE(ui->cbModemPlugin->currentIndex(), current);
    for (int i = 0; i < ui->cbModemPlugin->count(); ++i) {
        const QFont font = ui->cbModemPlugin->itemData(i, Qt::FontRole).value<QFont>();
        const bool marked = ui->cbModemPlugin->itemData(i, Qt::FontRole).isValid();
        bool preferred = false;
        // Entries are paired with plug-ins by their text. The empty entry pairs with none, so it
        // is expected to carry no font.
        for (const PluginChoice& p : plugins)
            preferred = preferred || (p.name == expected.at(i) && p.preferred);
        QCOMPARE(marked, preferred);
        if (marked)
            QVERIFY(font.italic() && font.weight() == QFont::Bold);
    }
    if (!expected.first().isEmpty())
        return;
    // Reached when the list starts with the empty entry: choosing it stands for no plug-in, so its
    // data is an empty path.
    QCOMPARE(ui->cbModemPlugin->itemData(0).toString(), QString(""));
}

void TestSettingsPages::printerButtons()
{
    open();
    // isHidden() and not isVisible(): the window is never shown in this test, so no child would
    // count as visible, whatever the fill did.
    QVERIFY(ui->pbCustomPrinterSettings->isHidden());
    ui->pbBigCharsDefault->click();
    ui->pbSmallCharsDefault->click();
    // The helper has no printer figures yet, and both buttons then put 0 in their fields.
    QCOMPARE(ui->leBigCharCount->text() + " " + ui->leSmallCharCount->text(), QString("0 0"));
    m_helper->bigChars = 42;
    m_helper->smallChars = 56;
    m_helper->printerCustomSettings = true;
    open();
    QVERIFY(!ui->pbCustomPrinterSettings->isHidden());
    ui->pbBigCharsDefault->click();
    ui->pbSmallCharsDefault->click();
    QCOMPARE(ui->leBigCharCount->text() + " " + ui->leSmallCharCount->text(), QString("42 56"));
    ui->pbCustomPrinterSettings->click();
    // The exact list also shows that the two default buttons and both fills add no call of their
    // own.
    QCOMPARE(m_helper->calls, QStringList({"showPrinterCustomSettings"}));
}

// The style list from the resource files and the skin plug-ins.
void TestSettingsPages::styles_data()
{
    QTest::addColumn<QStringList>("files");   // under the plug-ins folder
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("current");     // the current entry's file, also the skin kept
    // The rows built on this list expect no entry for the qdefault plug-in: that skin has a
    // default style among the resource files, and the style is listed in its place. The plug-ins
    // without one are listed by name.
    const QStringList two = {"forms/resources/qdefault_default_blue.rcc", "forms/resources/qdefault_green.rcc",
                             "forms/qdefault.plugin.so", "forms/q1024x768.plugin.so", "forms/showcase.plugin.so"};
    QTest::newRow("styles and plug-ins") << two << "Default_Blue"
                                         << QStringList({"default_blue", "default_green", "q1024x768", "showcase"})
                                         << "qdefault_default_blue.rcc";
    // "qdefault_green.rcc" is shown as "default_green", and its last part alone is enough for the
    // stored value to find it.
    QTest::newRow("last part alone") << two << "green"
                                     << QStringList({"default_blue", "default_green", "q1024x768", "showcase"})
                                     << "qdefault_green.rcc";
    // The entry's data ends in ".dll" although the file in the folder ends in ".so", so the kept
    // name is built from the plug-in's name and not copied from the file.
    QTest::newRow("plug-in in capitals") << two << "SHOWCASE"
                                         << QStringList({"default_blue", "default_green", "q1024x768", "showcase"})
                                         << "showcase.plugin.dll";
    // The style of another skin is not listed itself, yet it takes its own plug-in off the list.
    // So "showcase" matches nothing, and the current entry and the kept skin are empty.
    QTest::newRow("another skin's default style")
        << QStringList({"forms/resources/showcase_default_red.rcc", "forms/showcase.plugin.so",
                        "forms/qdefault.plugin.so"})
        << "showcase" << QStringList({"qdefault"}) << "";
    // Two of these names give no entry: one has "x" where "default" is needed, the other has a
    // part too many. "Default_sky" counts in spite of its capital and is shown in lower case,
    // while the data keeps the file's spelling.
    QTest::newRow("no entry of odd names")
        << QStringList({"forms/resources/qdefault_x_blue.rcc", "forms/resources/qdefault_default_blue_night.rcc",
                        "forms/resources/qdefault_Default_sky.rcc", "forms/showcase.plugin.so"})
        << "default_sky" << QStringList({"default_sky", "showcase"}) << "qdefault_Default_sky.rcc";
    // Two files of one style both match: the later one in the folder's order.
    QTest::newRow("two match") << QStringList({"forms/resources/qdefault_blue.rcc",
                                               "forms/resources/qdefault_default_blue.rcc"})
                               << "blue" << QStringList({"default_blue", "default_blue"}) << "<last>";
}

void TestSettingsPages::styles()
{
    QFETCH(QStringList, files);
    QFETCH(QString, stored);
    QFETCH(QStringList, entries);
    QFETCH(QString, current);
    // Clears what an earlier row may have left, since a leftover file would add an entry.
    QDir(m_plugins.filePath("forms")).removeRecursively();
    QVERIFY(QDir(m_plugins.path()).mkpath("forms/resources"));
    for (const QString& file : files) {
        QFile f(m_plugins.filePath(file));
        // Opening for writing creates an empty file, which is enough: the list is built from the
        // names.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    store(key<general>(general::skin), stored);
    open();
    QStringList shown = items(ui->cbStyle);
    // Each group in the order the folder lists it.
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, entries);
    // The folder's order isn't known in advance, so the expected file is taken from the last entry
    // of the filled list.
    if (current == "<last>")
        current = ui->cbStyle->itemData(ui->cbStyle->count() - 1).toString();
    QCOMPARE(ui->cbStyle->currentIndex() < 0 ? QString() : ui->cbStyle->currentData().toString(), current);
    QCOMPARE(m_form->skin(), current);
    // With one entry or none there is nothing to choose, so the box is disabled.
    QCOMPARE(ui->cbStyle->isEnabled(), entries.size() > 1);
    QDir(m_plugins.filePath("forms")).removeRecursively();
}

// Ports through the test's list (COM1, COM2); keyboard rows of the layouts
// file selected without regard to case.
void TestSettingsPages::portsAndKeyboardLayouts()
{
    // Three cases of a stored port: COM9 is not in the list and shows the first port, an empty
    // value shows no entry at all, and COM2 is found.
    store(key<devices>(devices::validatorPort), "COM9");
    store(key<devices>(devices::printerPort), "");
    store(key<devices>(devices::modemPort), "COM2");
    // Lower case against the file's upper case, and in another order than the rows.
    store(key<general>(general::keyboardLanguages), "ru,en");
    open();
    QCOMPARE(items(ui->cbBillValidatorPort), QStringList({"COM1", "COM2"}));
    QCOMPARE(ui->cbBillValidatorPort->currentText(), QString("COM1"));
    QCOMPARE(ui->cbPrinterPort->currentIndex(), -1);
    QCOMPARE(ui->cbModemPort->currentText(), QString("COM2"));
    // In the reader's order.
    QCOMPARE(rows(ui->lwKeyboardLayouts), QStringList({"EN", "PT", "RU"}));
    QStringList selected;
    for (QListWidgetItem* item : ui->lwKeyboardLayouts->selectedItems())
        selected << item->text();
    // selectedItems() promises no particular order, so the texts are sorted before the comparison.
    selected.sort();
    QCOMPARE(selected, QStringList({"EN", "RU"}));

    qputenv("TARVIK_COM_PORTS", ",");   // no ports at all
    store(key<general>(general::keyboardLanguages), "");
    // With a layouts file that doesn't exist the list is emptied, so the rows of the fill before
    // must not stay.
    m_layouts = m_plugins.filePath("missing.ini");
    open();
    QCOMPARE(ui->cbBillValidatorPort->count(), 0);
    QCOMPARE(ui->lwKeyboardLayouts->count(), 0);
    m_layouts = m_plugins.filePath("layouts.ini");
    // The rows are back, but the stored language list is empty, so none of them is selected.
    open();
    QVERIFY(ui->lwKeyboardLayouts->selectedItems().isEmpty());
}

void TestSettingsPages::printerClock()
{
    open();
    // No printer time has been set on the helper, and the offset then stays 0.
    QCOMPARE(m_form->clockOffset(), 0);
    const QDateTime now = QDateTime::currentDateTime();
    m_helper->printerTime = now.addSecs(-3600);
    open();
    // The form reads the clock a little later than this test did, so a difference of one second is
    // allowed.
    QVERIFY(qAbs(m_form->clockOffset() - 3600) <= 1);
    m_form->updateTime(now);
    const QString text = ui->lkkmCurrentTime->text();
    // The label shows the computer's time and, at its end, the printer's, reckoned as now minus
    // the offset: at 12:00:00 with 3600 it ends in 11:00:00.
    QVERIFY2(text.contains(now.toString("hh:mm:ss") + " ") && text.endsWith(now.addSecs(-m_form->clockOffset()).toString("hh:mm:ss")),
             qPrintable(text));
}

// Stored values that name no entry: the fill shows what the rules give,
// and Save leaves those keys, with no action, until the user picks.
void TestSettingsPages::unnamedEntriesKeepTheirKeys()
{
    // The printer has a preferred plug-in to fall back on and the modem has none, so one list
    // shows a real entry and the other the empty one, and neither may be saved over the stored
    // path.
    m_helper->plugins[PluginsInterface::Printer] = {plugin("rollprint", true), plugin("tmseries")};
    m_helper->plugins[PluginsInterface::Modem] = {plugin("gsmlink")};
    const QList<QPair<QString, QString>> kept = {
        {key<general>(general::skin), "gone"},
        {key<general>(general::language), "default"},
        {key<general>(general::currencyId), "999"},
        {key<auth>(auth::signatureType), "unknown"},
        {key<devices>(devices::printerPortSpeed), "9601"},
        {key<devices>(devices::validatorPort), "COM9"},
        {key<plugins>(plugins::printer), "plugins/gone.plugin.dll"},
        {key<plugins>(plugins::modem), "plugins/gone.plugin.dll"}};
    for (const auto& k : kept)
        store(k.first, k.second);
    QSignalSpy language(m_form.get(), &AbstractSettingsForm::languageChanged);
    open();
    QCOMPARE(ui->cbPrinterPlugin->currentText(), QString("rollprint"));   // preferred
    QCOMPARE(ui->cbModemPlugin->currentIndex(), 0);                       // the empty entry
    QCOMPARE(ui->cbBillValidatorPort->currentText(), QString("COM1"));
    QCOMPARE(ui->cbLanguages->currentData().toString(), QString("en"));   // "default" is English
    // These four have no fallback: a stored value they don't know leaves them without a current
    // entry.
    for (QComboBox* none : {ui->cbStyle, ui->cbCurrency, ui->cbSignType, ui->cbPrinterPortSpeed})
        QVERIFY2(none->currentIndex() < 0, qPrintable(none->objectName()));
    ui->pbNext->click();
    for (const auto& k : kept)
        QCOMPARE(fileValue(k.first), k.second);
    QCOMPARE(language.count(), 0);
    // Masks out the restart bits and expects nothing else: the save asked for no other action.
    QCOMPARE(m_helper->applied.last() & ~int(AbstractAdminHelper::NeedRestartAll), 0);

    // An empty stored plug-in takes the preferred one, which Save writes.
    store(key<plugins>(plugins::printer), "");
    open();
    ui->pbNext->click();
    QCOMPARE(fileValue(key<plugins>(plugins::printer)), QString("plugins/rollprint.plugin.dll"));

    // A pick writes the entry, even the one the fill showed.
    open();
    // activated() comes from a user's pick and not from setCurrentIndex(), so the test emits it.
    // Port 0 is already shown, which makes this the case of confirming the displayed entry.
    emit ui->cbBillValidatorPort->activated(0);
    ui->cbLanguages->setCurrentIndex(1);
    emit ui->cbLanguages->activated(1);
    ui->pbNext->click();
    QCOMPARE(fileValue(key<devices>(devices::validatorPort)), QString("COM1"));
    QCOMPARE(fileValue(key<general>(general::language)), QString("pt"));
    // The spy has counted since before the first save, so this is the total of all three: the
    // signal came with the picked language alone.
    QCOMPARE(language.count(), 1);
}

// A second fill after the user moved around restores every widget and
// brings the Keyboard page and the address summary to the front.
void TestSettingsPages::secondFillRestores()
{
    store(key<general>(general::currencyId), 840);
    store(key<auth>(auth::login), "dealer");
    store(key<devices>(devices::probeLptPorts), 1);
    open();
    // From here to the next open() the pages, fields and choices are moved away from what the fill
    // set, so anything the second fill leaves out shows up below.
    ui->twGeneralAddon->setCurrentWidget(ui->tbNominals);
    ui->swGateUrls->setCurrentWidget(ui->pGateUrlsEdit);
    ui->tbSettings->setCurrentWidget(ui->tbDevices);
    ui->cbCurrency->setCurrentIndex(0);
    ui->leLogin->setText("typed");
    ui->cbScanLPT->setChecked(false);
    ui->cbPrinterPort->setCurrentIndex(1);
    open();
    QCOMPARE(ui->twGeneralAddon->currentWidget(), ui->tbKeyboardLang);
    QCOMPARE(ui->swGateUrls->currentWidget(), ui->pGateUrlsResult);
    // The outer tab is the exception: it stays where the user was, while the inner pages go back.
    QCOMPARE(ui->tbSettings->currentWidget(), ui->tbDevices);
    QCOMPARE(ui->cbCurrency->currentData().toInt(), 840);
    QCOMPARE(ui->leLogin->text(), QString("dealer"));
    QVERIFY(ui->cbScanLPT->isChecked());
    // No printer port is stored in this test, so the second fill has to clear the picked entry,
    // not just keep it.
    QCOMPARE(ui->cbPrinterPort->currentIndex(), -1);
    // Still the two ports: the second fill must not add them again.
    QCOMPARE(ui->cbPrinterPort->count(), 2);
    QVERIFY(ui->wInputCollector->isHidden());
}

// The Z-report pair, the keyboard languages, the language's case, the
// speed and the file written before the actions run.
void TestSettingsPages::saveDetails()
{
    store(key<kkm::key>(kkm::zReportTime), "03:15");
    store(key<kkm::key>(kkm::autoZReport), 1);
    // Upper case, while the entry's data is "en". Picking that entry is then no change: the checks
    // below expect "EN" to stay in the file and no signal.
    store(key<general>(general::language), "EN");
    open();
    ui->cb_kkmAutoZReport->setChecked(false);
    ui->teAutoZReport->setTime(QTime(7, 5));
    ui->cbLanguages->setCurrentIndex(0);   // "en"
    emit ui->cbLanguages->activated(0);
    ui->lwKeyboardLayouts->clearSelection();
    // Row 1 (PT) is selected before row 0 (EN), yet the file is expected to hold "EN,PT": rows are
    // saved in list order, not in the order they were picked.
    ui->lwKeyboardLayouts->item(1)->setSelected(true);
    ui->lwKeyboardLayouts->item(0)->setSelected(true);
    ui->cbPrinterPortSpeed->setCurrentText("115200");
    QSignalSpy language(m_form.get(), &AbstractSettingsForm::languageChanged);
    ui->pbNext->click();
    QCOMPARE(fileValue(key<kkm::key>(kkm::autoZReport)), QString("0"));
    // With the automatic report switched off, the typed 07:05 is dropped and the stored time
    // stays.
    QCOMPARE(fileValue(key<kkm::key>(kkm::zReportTime)), QString("03:15"));
    QCOMPARE(fileValue(key<general>(general::keyboardLanguages)), QString("EN,PT"));
    QCOMPARE(fileValue(key<general>(general::language)), QString("EN"));
    QCOMPARE(language.count(), 0);
    QCOMPARE(fileValue(key<devices>(devices::printerPortSpeed)), QString("115200"));
    // The file holds text either way, so the type is checked in the store: the speed must be saved
    // as a number.
    QCOMPARE(Settings::instance()->getValue<devices>(devices::printerPortSpeed).userType(), int(QMetaType::Int));
    // Uses the copy taken when the actions began, so it fails if the file is written after them.
    QVERIFY(m_helper->fileAtApply.contains("zReportTime=03:15"));
    QVERIFY(m_helper->fileAtApply.contains("keyboardLanguages=EN,PT"));

    open();
    // The same time typed with the report switched on: now it is saved, with leading zeros, as
    // 07:05.
    ui->cb_kkmAutoZReport->setChecked(true);
    ui->teAutoZReport->setTime(QTime(7, 5));
    ui->lwKeyboardLayouts->clearSelection();
    ui->pbNext->click();
    QCOMPARE(fileValue(key<kkm::key>(kkm::autoZReport)), QString("1"));
    QCOMPARE(fileValue(key<kkm::key>(kkm::zReportTime)), QString("07:05"));
    // An empty value and not "<absent>": clearing the selection writes the key instead of removing
    // it or leaving "EN,PT" behind.
    QCOMPARE(fileValue(key<general>(general::keyboardLanguages)), QString(""));
    QVERIFY(m_helper->fileAtApply.contains("zReportTime=07:05"));
}

// Creates the application object that widgets need before the first form is built. The include
// after it is required because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"
