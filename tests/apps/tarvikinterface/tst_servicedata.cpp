// The default skin's information and payment search screens on real data:
// databases made by the schema updater, rows written through sqlstore.plugin,
// the service helper between them; what the screens show is what the sqlite3
// tool reads from the files.

#include "registerfixture.h"

#include "adminhelper.h"

#include <service/admininfoform.h>
#include <service/paysearchform.h>

#include <common/paymentstate.h>
#include <common/responsepaymentstatus.h>
#include <support/fakedevices.h>
#include <support/recordingprinter.h>
#include <support/adminsamples.h>
#include <support/sqlitecli.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace {

// Gives one string per model row with the cells joined by bars, so a test can compare a whole row
// or cut out a column by its position.
QStringList rowTexts(QTableView* t)
{
    QStringList out;
    const QAbstractItemModel* m = t->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) {
            // Some cells are drawn by a label set on the index and leave the model's own text out
            // of sight, so the label is preferred and the model's data used where there is none.
            if (auto* l = qobject_cast<QLabel*>(t->indexWidget(m->index(r, c))))
                cells << l->text();
            else
                cells << m->index(r, c).data().toString();
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace

class ServiceDataTest : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // The fixture comes first and the helper last: members are destroyed in reverse order, so
        // the helper goes while the store, the devices and the printer it was given still exist.
        RegisterFixture fx;
        FakeDevices devices;
        RecordingPrinter printer;
        AdminHelper helper;

        // Provider p1 and its one field must be in static.dat before pay() is called, as pay()
        // loads the provider from the store and fills the fields it finds there.
        Rig()
        {
            devices.printer = &printer;
            helper.setDb(fx.root);
            helper.setDevices(&devices);
            // The kiosk hands its language on: one description per event.
            helper.setLanguage(QStringLiteral("en"));
            fx.exec(QStringLiteral("static.dat"),
                    QStringLiteral("INSERT INTO provider (provider_id, name, active, currency_id) VALUES ('p1', 'City power', 1, 643)"));
            fx.exec(QStringLiteral("static.dat"),
                    QStringLiteral("INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, type, "
                                   "min_length, max_length) VALUES ('account', 'p1', 'Account', 1, 1, 0, 'text', 1, 20)"));
        }

        // A payment of p1 written the way the kiosk writes it, then moved to a state.
        qlonglong pay(const QString& account, double amount, double fee, int state, const QString& code = QString())
        {
            // The account goes into whatever fields the provider has; p1 has one, which the search
            // later shows as "account:5550003;".
            Provider p = fx.pay->getProvider(QStringLiteral("p1"));
            for (Field& f : p.fields)
                f.userValue = account;
            const qulonglong session = fx.pay->getNewSession();
            const qlonglong id = qlonglong(fx.pay->addPayment(p, amount, fee, session, false));
            // Sets the state directly, so a test can have a payment in any state without a gateway
            // taking part.
            fx.pay->changePaymentState(id, state);
            // Without a code no gateway answer is stored at all. With one, the description is
            // built from it, so code "1" reads "gateway says 1" on the screen.
            if (!code.isEmpty()) {
                ResponsePaymentStatus s;
                s.setResponseResultCode(code);
                s.setResponseResultDescr(QStringLiteral("gateway says ") + code);
                fx.pay->setResponsePaymentStatus(id, s);
            }
            return id;
        }

        QString base() const { return fx.dbPath() + QStringLiteral("base.dat"); }
    };

private slots:
    void initTestCase()
    {
        // Registered by name so that Qt can carry the type as an argument in queued calls and
        // calls by name.
        qRegisterMetaType<BanknoteCountList>("BanknoteCountList");
    }

    void searchShowsTheStoredPayments()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        // Three payments in three states: the first filter must find them all, and the other two
        // must find one each.
        const qlonglong ok = r.pay(QStringLiteral("5550001"), 100, 2, PaymentState::PsOk, QStringLiteral("0"));
        const qlonglong failed = r.pay(QStringLiteral("5550002"), 50, 0, PaymentState::PsPayError);
        const qlonglong pending = r.pay(QStringLiteral("5550003"), 70, 1, PaymentState::PsPaid, QStringLiteral("1"));
        QVERIFY(ok > 0 && failed > 0 && pending > 0);

        PaySearchForm form;
        form.setAdminHelper(&r.helper);
        auto* table = form.findChild<QTableView*>(QStringLiteral("twSearched"));
        auto* filter = form.findChild<QComboBox*>(QStringLiteral("cbFilter"));
        auto* search = form.findChild<QPushButton*>(QStringLiteral("pbSearch"));

        // Pairs an index of the filter box with the SQL condition that should pick the same rows;
        // index 0 sets no condition on the state.
        const QList<QPair<int, QString>> filters = {
            {0, QStringLiteral("1=1")}, {1, QStringLiteral("state_id = 'PsPayError'")},
            {2, QStringLiteral("state_id = 'PsPaid'")}};
        for (const auto& f : filters) {
            filter->setCurrentIndex(f.first);
            QTest::mouseClick(search, Qt::LeftButton);
            // The expected ids are read from the file by a separate program, so the form's own
            // query is not checked against itself. Rows that are mere checks are left out.
            const QString ids = sqliteCli(r.base(), QStringLiteral("SELECT group_concat(ptId, ' ') FROM (SELECT ptId FROM "
                                                                   "payTransaction WHERE onlyCheck = 'false' AND %1 ORDER BY ptId)")
                                                        .arg(f.second));
            QStringList shown;
            for (int row = 0; row < AdminSamples::rows(table); ++row)
                shown << AdminSamples::cells(table, row).first();
            // Both lists are sorted as text, so this compares which payments are shown and leaves
            // their order on the screen open.
            shown.sort();
            // When nothing matches, the tool returns an empty string; skipping empty parts turns
            // it into an empty list instead of a list with one empty id.
            QStringList expected = ids.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            expected.sort();
            QCOMPARE(shown, expected);
        }

        // The loop left the box on its last filter; back to index 0, so that the search text alone
        // narrows the result.
        filter->setCurrentIndex(0);
        form.findChild<QLineEdit*>(QStringLiteral("leSearchString"))->setText(QStringLiteral("5550003"));
        QTest::mouseClick(search, Qt::LeftButton);
        QCOMPARE(AdminSamples::rows(table), 1);
        const QString stored = sqliteCli(r.base(), QStringLiteral("SELECT ptId || '|' || providerId || '|' || state_id FROM "
                                                                  "payTransaction WHERE ptId = %1").arg(pending));
        const QStringList row = rowTexts(table).first().split(QLatin1Char('|'));
        // Columns 0, 1 and 3 are put together in the order of the query, id, provider and state,
        // so one comparison covers all three.
        QCOMPARE(QStringList({row[0], row[1], row[3]}).join(QLatin1Char('|')), stored);
        QCOMPARE(row[5], QStringLiteral("account:5550003;"));
        const QString details = form.findChild<QLabel*>(QStringLiteral("lPaymentInfo"))->text();
        QVERIFY2(details.contains(QStringLiteral("<b>Provider</b></td><td>City power (p1)")), qPrintable(details));
        QVERIFY(details.contains(QStringLiteral("<b>Account</b></td><td>5550003")));
        QVERIFY(details.contains(QStringLiteral("<b>1</b></td><td>gateway says 1")));
        // The amount shown includes the fee: 70 + 1 = 71. The "<" that follows keeps 710 or 71.5
        // from passing.
        QVERIFY(details.contains(QStringLiteral("<b>Amount</b></td><td>71<")));

        // Retrying the pending payment at once: the gate service's back-off is reset in its row.
        r.fx.exec(QStringLiteral("base.dat"),
                  QStringLiteral("UPDATE payTransaction SET repeatCount = 4, lastRepeat = DATETIME() WHERE ptId = ?"),
                  {pending});
        AdminSamples::choose(table, 0, 0);
        auto* action = form.findChild<QPushButton*>(QStringLiteral("pbAction"));
        // The form is never shown, so isVisible() would be false for any child; isHidden() tells
        // whether the button itself was hidden.
        QVERIFY(!action->isHidden());
        QCOMPARE(action->text(), QStringLiteral("Update state"));
        QTest::mouseClick(action, Qt::LeftButton);
        // The row was given a count of 4 behind the form's back, so a 0 in the file can come only
        // from the button.
        QCOMPARE(sqliteCli(r.base(), QStringLiteral("SELECT repeatCount FROM payTransaction WHERE ptId = %1").arg(pending)),
                 QStringLiteral("0"));

        // Print: the current row's receipt reaches the printer.
        QVERIFY(r.printer.calls.isEmpty());
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("pbPrint")), Qt::LeftButton);
        // The list was empty just before the click, so what it holds now comes from this print.
        QVERIFY(!r.printer.calls.isEmpty());
        QVERIFY2(r.printer.calls.first().startsWith(QStringLiteral("printString:")), qPrintable(r.printer.calls.join('\n')));
        QVERIFY(r.printer.calls.contains(QStringLiteral("cut")));
    }

    void dealerLimitTurnsIntoError()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        // The gateway code given here makes the same button offer another action than for the
        // pending payment in the test above.
        const qlonglong id = r.pay(QStringLiteral("5550009"), 30, 0, PaymentState::PsChecked,
                                   QStringLiteral("DealerBalanceLimit"));
        PaySearchForm form;
        form.setAdminHelper(&r.helper);
        form.findChild<QLineEdit*>(QStringLiteral("leSearchString"))->setText(QStringLiteral("5550009"));
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("pbSearch")), Qt::LeftButton);
        auto* action = form.findChild<QPushButton*>(QStringLiteral("pbAction"));
        // No row is chosen first: the search alone has already set the button for the found
        // payment.
        QCOMPARE(action->text(), QStringLiteral("Turn into error"));
        QTest::mouseClick(action, Qt::LeftButton);
        // Read from the file again, so the change must have reached the store and not just the
        // screen.
        QCOMPARE(sqliteCli(r.base(), QStringLiteral("SELECT state_id FROM payTransaction WHERE ptId = %1").arg(id)),
                 PaymentState::getStateName(2));
    }

    void eventsAndRejections()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        QVERIFY(r.fx.hw->addEvent(3105, QStringLiteral("collector 7"), esInterface) >= 0);
        // An event with an empty text must be stored and listed like the other.
        QVERIFY(r.fx.hw->addEvent(3103, QStringLiteral(""), esInterface) >= 0);
        // Two reports of the same reason on one day, 2 and 1, which the statistic must show as a
        // single row of 3.
        r.fx.hw->addRejectionErrors({{QStringLiteral("Jam"), 2}});
        r.fx.hw->addRejectionErrors({{QStringLiteral("Jam"), 1}});

        PaySearchForm form;
        form.setAdminHelper(&r.helper);
        auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("twMain"));
        // The current tab decides what the shared search button looks for: 1 is the events, 2 the
        // rejections.
        tabs->setCurrentIndex(1);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("pbSearch")), Qt::LeftButton);
        const QStringList events = rowTexts(form.findChild<QTableWidget*>(QStringLiteral("twEvents")));
        // Newest first; the row id settles the order of events that carry the same creation time,
        // as two written in quick succession may.
        const QString codes = sqliteCli(r.fx.dbPath() + QStringLiteral("info.dat"),
                                        QStringLiteral("SELECT group_concat(eventCode, ' ') FROM (SELECT eventCode FROM "
                                                       "events ORDER BY creationDate DESC, rowid DESC)"));
        QStringList shownCodes;
        // Section 2 counted from 0 is the third column, the event code.
        for (const QString& e : events)
            shownCodes << e.section(QLatin1Char('|'), 2, 2);
        QCOMPARE(shownCodes.join(QLatin1Char(' ')), codes);
        // The bars on both sides make this match a whole cell, not digits inside another number.
        QVERIFY2(events.join(QLatin1Char('\n')).contains(QStringLiteral("|3105|")), qPrintable(events.join('\n')));
        QVERIFY(events.join(QLatin1Char('\n')).contains(QStringLiteral("collector 7")));

        tabs->setCurrentIndex(2);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("pbSearch")), Qt::LeftButton);
        const QStringList rejections = rowTexts(form.findChild<QTableWidget*>(QStringLiteral("twRejectionStatistic")));
        QCOMPARE(rejections.size(), 1);
        // The row begins with today's date as the screen writes it, then the reason, then the
        // summed count 2 + 1 = 3.
        QVERIFY2(rejections.first().startsWith(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))
                                               + QStringLiteral("|Jam|3|")), qPrintable(rejections.first()));
    }

    void informationFromTheHardwareRows()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        // The printer gets a fault with an advice and the validator a good state, so the screen is
        // tried with both kinds of row.
        QVERIFY(r.fx.hw->setHwsStatus(QStringLiteral("printer"), QStringLiteral("Paper out"), false,
                                      QStringLiteral("Replace the roll"), QString(), true));
        QVERIFY(r.fx.hw->setHwsStatus(QStringLiteral("billvalidator"), QStringLiteral("Ready"), true,
                                      QStringLiteral("Validex"), QString(), true));
        AdminInfoForm form;
        // What the zone controller hands the screen: the store's rows.
        form.setHwStates(r.fx.hw->getHwsStaus());
        form.setPaymentCount(1, 2);
        const QString stored = sqliteCli(r.fx.dbPath() + QStringLiteral("info.dat"),
                                         QStringLiteral("SELECT error || '|' || description FROM hwstatus WHERE hwid = 'printer'"));
        // The two labels are joined with a bar exactly as the query joins the two columns, so one
        // comparison proves both texts.
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("lPrinter"))->text() + QLatin1Char('|')
                     + form.findChild<QLabel*>(QStringLiteral("lPrinterDescription"))->text(),
                 stored);
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("lBillValidator"))->text(), QStringLiteral("Ready"));
        // A label without a picture returns a null pointer here, so this proves that an icon was
        // set.
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("lPrinterIcon"))->pixmap());
    }
};

// The forms are widgets, so the generated main() has to create a full QApplication; the widget
// headers included above bring that about.
QTEST_MAIN(ServiceDataTest)
#include "tst_servicedata.moc"
