// The service list of the energy bill plug-in: keys into the rows, the
// length and maximum limits, ticking, the total line, on each of the three
// variants; screenshots of the three.

#include "orenenergoservicelistitem.h"
#include "orenenergoservicelists.h"

#include <support/fakeforms.h>
#include <support/placeholderfit.h>
#include <support/windowfit.h>

#include <common/currencyutility.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Maker = std::function<AbstractOrenEnergoServiceList*(AbstractKeyboard*)>;

// Names the three classes in one place. The data functions loop over this list or reuse one that
// does, so a variant added here runs through all the tests. It also needs a look at screenshots(),
// which expects 1280 by 800 for any name but 1024x640.
QList<QPair<QString, Maker>> variants()
{
    return {{"1280x800", [](AbstractKeyboard* k) { return new OrenEnergoServiceList1280x800(k); }},
            {"1024x640", [](AbstractKeyboard* k) { return new OrenEnergoServiceList1024x640(k); }},
            {"market", [](AbstractKeyboard* k) { return new OrenEnergoServiceListMarket(k); }}};
}

// The defaults give an unticked service without an amount. An enabled one with amount 0 leaves its
// field empty, which placeholderWhole() depends on.
OrenEnergoService service(const QString& id, const QString& name, double max, bool enabled = false, double amount = 0)
{
    OrenEnergoService s;
    s.id = id;
    s.name = name;
    s.maxAmount = max;
    s.enabled = enabled;
    s.amount = amount;
    return s;
}

} // namespace

// Each test builds one variant with make(), fills it with setServices() and then acts as the
// customer would, through the check box and the keyboard's signals. Results are read from the
// rows, the total and the emitted signals. Child widgets are looked up by object name, so the
// three variants have to share those names.
class TestOrenEnergoServiceList : public QObject
{
    Q_OBJECT

    FakeKeyboard* keyboard = nullptr;
    std::unique_ptr<AbstractOrenEnergoServiceList> list;

    void make(const QString& variant, int currency = 643)
    {
        keyboard = new FakeKeyboard(4);
        keyboard->resize(300, 400);
        // The variant has to be one of the names in variants(), since nothing else sets the list
        // before it is used below.
        for (const auto& v : variants())
            if (v.first == variant)
                list.reset(v.second(keyboard));
        list->setCurrencyId(currency);
    }
    QLineEdit* edit(int row) const { return list->rows().at(row)->findChild<QLineEdit*>(QStringLiteral("lineEdit")); }
    QCheckBox* box(int row) const { return list->rows().at(row)->findChild<QCheckBox*>(QStringLiteral("checkBox")); }
    QString total() const { return list->findChild<QLabel*>(QStringLiteral("lbTotalAmount"))->text(); }

private slots:
    // QSignalSpy stores signal arguments as QVariant, so the type is registered before
    // serviceChanged is spied on.
    void init() { qRegisterMetaType<OrenEnergoService>(); }
    // Destroys the list after every data row, so no widget of one variant lives on into the next.
    void cleanup() { list.reset(); }

    // Actions on one row: "tick", "untick", "k:<key>", "bs" (backspace key),
    // "clear" (the keyboard's clear key), "tab". Every key on a ticked row
    // within its maximum reports the service, an ignored one too.
    void keysIntoARow_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<double>("maxAmount");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("amount");
        // Counts serviceChanged signals: one for each click on the box, plus those for keys.
        QTest::addColumn<int>("changes");
        // Kept apart from the amount because the total counts ticked rows only; the two differ in
        // the unticked case below.
        QTest::addColumn<double>("totalAmount");
        // Above any eight-digit number, so in these rows the maximum never stops a key and only
        // the other rules act.
        const double big = 1e9;
        for (const auto& v : variants()) {
            const QString n = v.first + ": ";
            // The tick and four keys make five reports. The shown text is grouped by thousands
            // with a space, while the amount is the bare number.
            QTest::newRow(qPrintable(n + "1234")) << v.first << big << QStringList({"tick", "k:1", "k:2", "k:3", "k:4"}) << "1 234"
                                      << 1234.0 << 5 << 1234.0;
            QTest::newRow(qPrintable(n + "12340")) << v.first << big << QStringList({"tick", "k:1", "k:2", "k:3", "k:4", "k:0"})
                                       << "12 340" << 12340.0 << 6 << 12340.0;
            // The first zero is dropped because the field is empty, the later one is kept after
            // the 5. The dropped key still reports, so the tick and three keys give four.
            QTest::newRow(qPrintable(n + "no leading zero")) << v.first << big << QStringList({"tick", "k:0", "k:5", "k:0"}) << "50"
                                                 << 50.0 << 4 << 50.0;
            // Without a tick the keys change nothing and report nothing.
            QTest::newRow(qPrintable(n + "row not ticked")) << v.first << big << QStringList({"k:1", "k:2"}) << "" << 0.0 << 0 << 0.0;
            // Three nines make 999; a fourth would make 9999, above 1000, so it is refused and the
            // text stays. Unlike other ignored keys it does not report: one tick and three keys
            // give four.
            QTest::newRow(qPrintable(n + "over the maximum")) << v.first << 1000.0 << QStringList({"tick", "k:9", "k:9", "k:9", "k:9"})
                                                  << "999" << 999.0 << 4 << 999.0;
            // The ninth digit would make 123456789, still below the maximum of 1e9, so it is the
            // length limit that drops it. It reports all the same: one tick and nine keys give
            // ten.
            QTest::newRow(qPrintable(n + "eight digits at most")) << v.first << big
                << QStringList({"tick", "k:1", "k:2", "k:3", "k:4", "k:5", "k:6", "k:7", "k:8", "k:9"}) << "12 345 678"
                << 12345678.0 << 10 << 12345678.0;
            // Removing the 4 leaves 123, and the grouping space goes with it. Backspace reports
            // like a digit, hence six.
            QTest::newRow(qPrintable(n + "backspace")) << v.first << big << QStringList({"tick", "k:1", "k:2", "k:3", "k:4", "bs"})
                                           << "123" << 123.0 << 6 << 123.0;
            // Only the tick is counted, as clearing an empty field sends no report.
            QTest::newRow(qPrintable(n + "clear on empty")) << v.first << big << QStringList({"tick", "clear"}) << "" << 0.0 << 1 << 0.0;
            // Unticking reports once more, after the tick and three digits, and takes the 500 out
            // of the total without erasing it from the row.
            QTest::newRow(qPrintable(n + "unticked keeps its amount")) << v.first << big
                << QStringList({"tick", "k:5", "k:0", "k:0", "untick"}) << "500" << 500.0 << 5 << 0.0;
            // Neither key leaves any text, yet both report, which with the tick makes three.
            QTest::newRow(qPrintable(n + "&& and tab ignored")) << v.first << big << QStringList({"tick", "k:&&", "tab"}) << "" << 0.0
                                                    << 3 << 0.0;
            QTest::newRow(qPrintable(n + "not a number")) << v.first << big << QStringList({"tick", "k:a", "k:1"}) << "1" << 1.0 << 3
                                              << 1.0;
        }
    }
    void keysIntoARow()
    {
        QFETCH(QString, variant);
        QFETCH(double, maxAmount);
        QFETCH(QStringList, actions);
        QFETCH(QString, shown);
        QFETCH(double, amount);
        QFETCH(int, changes);
        QFETCH(double, totalAmount);
        make(variant);
        list->setServices({service("1", "Electricity", maxAmount), service("3", "Heating", maxAmount)});
        QSignalSpy changed(list.get(), &AbstractOrenEnergoServiceList::serviceChanged);
        QSignalSpy timer(list.get(), &AbstractOrenEnergoServiceList::resetFormTimeout);
        for (const QString& a : actions) {
            // Both words are the same click, which toggles the box. The row starts unticked, so
            // the order of the actions decides its state.
            if (a == QLatin1String("tick") || a == QLatin1String("untick"))
                box(0)->click();
            else if (a.startsWith(QLatin1String("k:")))
                emit keyboard->keyboardKeyClicked(a.mid(2));
            else if (a == QLatin1String("bs"))
                emit keyboard->actionButtonClicked(AbstractKeyboard::Backspace);
            else if (a == QLatin1String("clear"))
                emit keyboard->clearClicked();
            else if (a == QLatin1String("tab"))
                emit keyboard->actionButtonClicked(AbstractKeyboard::Tab);
        }
        QCOMPARE(edit(0)->text(), shown);
        QCOMPARE(list->rows().at(0)->amount(), amount);
        QCOMPARE(changed.count(), changes);
        // last() needs at least one recorded signal, so rows that expect none skip this. The final
        // report has to carry the amount the row ends with, even after an untick.
        if (changes > 0) {
            const auto last = changed.last().first().value<OrenEnergoService>();
            QCOMPARE(last.id, QStringLiteral("1"));
            QCOMPARE(last.amount, amount);
        }
        QCOMPARE(list->totalAmount(), totalAmount);
        // The field can be edited exactly while its box is ticked.
        QCOMPARE(edit(0)->isEnabled(), box(0)->isChecked());
        if (actions.contains("clear"))
            QCOMPARE(timer.last().first().toInt(), 120000);
        QCOMPARE(edit(1)->text(), QString());   // the other row took no key
    }

    void totalLine_data()
    {
        QTest::addColumn<QString>("variant");
        for (const auto& v : variants())
            QTest::newRow(qPrintable(v.first)) << v.first;
    }
    void totalLine()
    {
        QFETCH(QString, variant);
        make(variant, 643);
        list->setServices({service("1", "Electricity", 1e6, true, 1000), service("3", "<b>Heating</b>", 1e6, true, 500),
                           service("4", "Water", 1e6, false, 700)});
        // The ticked 1000 and 500 are added; the 700 of the unticked service stays out although it
        // was given an amount.
        QCOMPARE(list->totalAmount(), 1500.0);
        QCOMPARE(total(), QStringLiteral("Total amount: %1 1 500 %2")
                              .arg(CurrencyUtility::getCurrencyPrefix(643), CurrencyUtility::getCurrencySuffix(643)));
        // Names are plain text.
        QCOMPARE(list->rows().at(1)->findChild<QLabel*>(QStringLiteral("nameLabel"))->textFormat(), Qt::PlainText);
        // Shown again: new rows, the old ones gone.
        list->setServices({service("1", "Electricity", 1e6)});
        // A second setServices() replaces the rows instead of adding to them, and the total drops
        // to 0 because the new row is unticked.
        QCOMPARE(list->rows().size(), 1);
        QCOMPARE(list->totalAmount(), 0.0);
    }

    // Every row's amount field shows its placeholder whole, as it draws it
    // with room to spare, and the names beside it stay whole too.
    void placeholderWhole_data() { totalLine_data(); }
    void placeholderWhole()
    {
        QFETCH(QString, variant);
        make(variant);
        list->setServices({service("1", "Electricity", 1e6, true), service("2", "Advance payment", 1e6),
                           service("3", "Heating", 1e6, true)});
        list->show();
        // Sizes are measured only once the window is exposed, when its layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        QWidget* window = list.get();
        const QRect screen(QPoint(0, 0), window->size());
        // The three checks are joined into one list, so a failure names every misplaced widget at
        // once.
        const QStringList wrong = WindowFit::cutCaptions(window) + WindowFit::cutPictures(window, screen)
                                  + WindowFit::crossingFrames(window);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
        auto* area = list->findChild<QScrollArea*>(QStringLiteral("scrollAreaServices"));
        QVERIFY(area);
        for (int row = 0; row < list->rows().size(); ++row) {
            QLineEdit* e = edit(row);
            // A placeholder is drawn only in an empty field, so the check below would mean nothing
            // with text in it.
            QVERIFY(e->text().isEmpty());
            QCOMPARE(e->placeholderText(), QStringLiteral("Enter amount or leave it blank"));
            QVERIFY2(PlaceholderFit::drawnWhole(e), qPrintable(QStringLiteral("row %1, %2 pixels").arg(row).arg(e->width())));
            // Within the list's width: no row scrolls sideways.
            QVERIFY(e->mapTo(area->viewport(), QPoint(e->width(), 0)).x() <= area->viewport()->width());
            QLabel* name = list->rows().at(row)->findChild<QLabel*>(QStringLiteral("nameLabel"));
            QVERIFY2(name->fontMetrics().horizontalAdvance(name->text()) <= name->contentsRect().width(),
                     qPrintable(name->text()));
        }
        // Saving an image does not create missing folders.
        QDir().mkpath(QStringLiteral(TARVIK_SCREENSHOTS));
        QVERIFY(window->grab().save(QStringLiteral(TARVIK_SCREENSHOTS "/placeholders_%1.png").arg(variant)));
    }

    void screenshots_data() { totalLine_data(); }
    void screenshots()
    {
        QFETCH(QString, variant);
        make(variant);
        list->setServices({service("1", "Electricity", 1e6, true, 1234), service("2", "Advance payment", 1e6),
                           service("3", "Heating", 1e6, true, 500), service("10", "Repairs", 1e6)});
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        const QImage image = list->grab().toImage();
        QVERIFY(!image.isNull());
        // The market variant shares the 1280 by 800 size. grab() returns device pixels, so these
        // numbers hold at a scale factor of 1.
        QCOMPARE(image.size(), variant == "1024x640" ? QSize(1024, 640) : QSize(1280, 800));
        QDir().mkpath(QStringLiteral(TARVIK_SCREENSHOTS));
        QVERIFY(image.save(QStringLiteral(TARVIK_SCREENSHOTS "/servicelist_%1.png").arg(variant)));
    }
};

QTEST_MAIN(TestOrenEnergoServiceList)
#include "tst_orenenergoservicelist.moc"
