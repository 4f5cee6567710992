// The showcase's payment search screen driven by the kiosk's service helper
// on the real store in a temp root: the table as sqlite3 reads the rows, the
// action changing the row, Print reaching the recording printer, the events.
// A screenshot is kept at each step (SHOWCASE_SCREENSHOTS).
#include "registerfixture.h"

#include "adminhelper.h"

#include <paysearchform.h>
#include <showcaselook.h>

#include <support/fakedevices.h>
#include <support/adminsamples.h>
#include <support/recordingprinter.h>
#include <support/sqlitecli.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

// Each test builds its own Rig, so the payments, events and printer calls of one test are not seen
// by another.
class ShowcaseSearchTest : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // Members are destroyed in reverse order: the helper goes first, while the devices, the
        // printer and the store it was given still exist. Keep fx first and helper last.
        RegisterFixture fx;
        FakeDevices devices;
        RecordingPrinter printer;
        AdminHelper helper;

        Rig()
        {
            helper.setDb(fx.root);
            helper.setDevices(&devices);
            devices.printer = &printer;
        }
        // Adds a payment in a session of its own, then writes the wanted state straight into its
        // row, so no payment has to be processed to reach it. The repeat count starts at 3 so that
        // a later reset to 0 shows.
        qlonglong payment(const QString& state)
        {
            const qlonglong session = qlonglong(fx.pay->getNewSession());
            const qlonglong id = qlonglong(fx.pay->addPayment(testProvider(), 10, 0, session, false));
            fx.exec(QStringLiteral("base.dat"), QStringLiteral("UPDATE payTransaction SET state_id=?, repeatCount=3 "
                                                               "WHERE ptId=?"),
                    {state, id});
            return id;
        }
        QString sql(const QString& command) { return sqliteCli(fx.dbPath() + QStringLiteral("base.dat"), command); }
    };

    // Saves the widget as store_<name>.png, or does nothing when the variable is unset or empty. A
    // failed save marks the test failed but returns only from here; the caller runs on.
    static void keep(QWidget* w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("SHOWCASE_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        // Lets pending layout and paint events run first, so the picture shows the state just
        // checked.
        QCoreApplication::processEvents();
        QVERIFY(w->grab().save(folder + QStringLiteral("/store_") + name + QStringLiteral(".png")));
    }

private slots:
    // If the fonts fail to load here, Qt Test runs none of the tests.
    void initTestCase() { QVERIFY(ShowcaseLook::loadFonts()); }

    void searchOnTheStore()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        const qlonglong done = r.payment(QStringLiteral("PsOk"));
        const qlonglong pending = r.payment(QStringLiteral("PsPaid"));
        const qlonglong failed = r.payment(QStringLiteral("PsPayError"));
        PaySearchForm form;
        form.setKeyboards(QStringLiteral(":/keyboard.ini"), {QStringLiteral("EN")});
        form.setWindowFlags(Qt::FramelessWindowHint);
        form.resize(1280, 1024);
        form.show();
        // The isVisible() checks below need a shown form: a child of a hidden window reports
        // false.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Nothing is typed or clicked before the table is read: setting the helper is enough to
        // fill it.
        form.setAdminHelper(&r.helper);
        auto* table = form.findChild<QTableView*>(QStringLiteral("twSearched"));
        QStringList ids;
        // Collects the first cell of every row, so a surplus row or another order fails the
        // comparison too, not just a missing payment.
        for (int row = 0; row < AdminSamples::rows(table); ++row)
            ids << AdminSamples::cells(table, row).first();
        QCOMPARE(ids.join(QLatin1Char('\n')), r.sql(QStringLiteral("SELECT ptId FROM payTransaction WHERE ptId IN "
                                                                   "(%1, %2, %3) ORDER BY ptId")
                                                      .arg(done).arg(pending).arg(failed)));
        // Rows ascend by ptId, so the payment made second, the pending one, is row 1 and the
        // finished one row 0.
        QCOMPARE(AdminSamples::cells(table, 1).at(3), QStringLiteral("PsPaid"));
        keep(&form, QStringLiteral("1_search"));

        // The pending payment offers a retry, which resets its repeats in the store.
        table->setFocus();
        AdminSamples::choose(table, 1, 0);
        auto* action = form.findChild<QPushButton*>(QStringLiteral("pbAction"));
        QVERIFY(action->isVisible());
        QCOMPARE(action->text(), QStringLiteral("Update state"));
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("lPaymentInfo"))->text().contains(QString::number(pending)));
        keep(&form, QStringLiteral("2_details"));
        QTest::mouseClick(action, Qt::LeftButton);
        QCOMPARE(r.sql(QStringLiteral("SELECT repeatCount FROM payTransaction WHERE ptId=%1").arg(pending)),
                 QStringLiteral("0"));
        // The finished payment keeps its 3: the action touched the chosen row only.
        QCOMPARE(r.sql(QStringLiteral("SELECT repeatCount FROM payTransaction WHERE ptId=%1").arg(done)),
                 QStringLiteral("3"));
        QVERIFY(!action->isVisible());

        // The finished one offers nothing; Print reaches the printer with its receipt.
        AdminSamples::choose(table, 0, 0);
        // The button was already hidden after the retry; this shows that choosing a finished
        // payment does not bring it back.
        QVERIFY(!action->isVisible());
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("pbPrint")), Qt::LeftButton);
        // Must come before first(), which may not be called on an empty list.
        QVERIFY(!r.printer.calls.isEmpty());
        QVERIFY(r.printer.calls.first().startsWith(QStringLiteral("printString:")));

        // The events tab reads the store's newest events.
        QCOMPARE(r.fx.hw->addEvent(3105, QStringLiteral("Ann"), esInterface), 0);
        form.findChild<QTabWidget*>(QStringLiteral("twMain"))->setCurrentIndex(1);
        auto* events = form.findChild<QTableWidget*>(QStringLiteral("twEvents"));
        // At least one, not exactly one, as earlier steps may have left events as well. The check
        // also guards item(), which returns null for a row that does not exist.
        QVERIFY(events->rowCount() >= 1);
        // Row 0 is the event added just above, so the newest comes first.
        QCOMPARE(events->item(0, 2)->text(), QStringLiteral("3105"));
        QCOMPARE(events->item(0, 4)->text(), QStringLiteral("Ann"));
        keep(&form, QStringLiteral("3_events"));
    }
};

QTEST_MAIN(ShowcaseSearchTest)
#include "tst_showcasesearch.moc"
