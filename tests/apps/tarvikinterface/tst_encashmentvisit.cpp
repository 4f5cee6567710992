// A collector's visit end to end, in process: the kiosk core with the default
// skin of one size (VISIT_SIZE) offscreen, the fake validator, dispenser and
// printer plug-ins reporting from their own threads, and base.dat made by the
// schema updater holding the customers' cash booked through the payment
// store. The collector opens the validator, logs in, unloads the stacker and
// a dispenser cassette, reloads it, gives the empty cassette a banknote and
// loads it, registers the visit, reads it in the history and prints it
// again; an earlier visit comes first in the same way. What the screen shows
// is checked against the store as the sqlite3 tool reads it; a screenshot is
// kept at each step (VISIT_SCREENSHOTS) and the screen never outgrows the
// kiosk's.
#include "corefixture.h"

#include <support/sqlitecli.h>

#include <common/currencyutility.h>
#include <common/provider.h>
#include <common/settinggroups.h>
#include <dbinterfaces/abstractdbpay.h>
#include <devices/prndevice.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractforms.h>
#include <interface/abstractnewencashmentform.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWebFrame>
#include <QWebView>

namespace {

const QString size = QStringLiteral(VISIT_SIZE);
const bool small = size == QLatin1String("1024x768");
const QSize screen = small ? QSize(1024, 768) : QSize(1280, 1024);
const int Rub = 643;

enum Box { Stacker = 1, Reject = 3, Cassette1 = 4, Cassette2 = 5 };

template <typename T = QWidget>
T* named(QObject* parent, const char* name)
{
    return parent ? parent->findChild<T*>(QLatin1String(name)) : nullptr;
}

BanknoteCountList rub(double nominal, int count)
{
    return BanknoteCountList(Banknote::Note, nominal, Rub, count);
}

QString money(double sum)
{
    return CurrencyUtility::getCurrencyString(sum, 2, Rub, true);
}

}  // namespace

class EncashmentVisitTest : public CoreFixture
{
    Q_OBJECT

    QString base() const { return fx->dbPath() + QStringLiteral("base.dat"); }
    QString sql(const QString& query) const { return sqliteCli(base(), query); }

    // What a box holds now, in roubles, as the store keeps it.
    double boxSum(int box) const
    {
        return sql(QStringLiteral("SELECT coalesce(sum(n.nominal * b.count), 0) FROM noteBoxState b JOIN notes n "
                                  "ON n.noteid = b.noteid WHERE b.boxId = %1 AND b.encashmentId = 0 AND b.count > 0")
                       .arg(box))
            .toDouble();
    }

    // Notes moved by customers (session above 0) or collectors, in or out, since the last visit.
    double moved(bool customers, bool in) const
    {
        return sql(QStringLiteral("SELECT coalesce(sum(n.nominal * o.count), 0) FROM noteOperations o JOIN notes n "
                                  "ON n.noteid = o.noteId WHERE o.sesid %1 0 AND o.toBox = %2 AND o.noid > "
                                  "(SELECT coalesce(max(endOpId), 0) FROM service)")
                       .arg(customers ? QStringLiteral(">") : QStringLiteral("="))
                       .arg(in ? 1 : 0))
            .toDouble();
    }

    bool save(QWidget* w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("VISIT_SCREENSHOTS", QDir::tempPath() + QStringLiteral("/visit"))
                               + QLatin1Char('/') + size;
        QDir().mkpath(folder);
        // The offscreen screen is not the kiosk's: show the screen at the kiosk's
        // size, which the encashment screen never outgrows.
        QTest::qWait(20);
        const QSize target = w == form() ? screen : w->size();
        const bool fits = SignalWaiter::waitFor([w, target] {
            if (w->size() == target)
                return true;
            w->setWindowState(w->windowState() & ~Qt::WindowFullScreen);
            w->resize(target);
            return false;
        }, 2000);
        if (!fits)
            qWarning("%s: %dx%d on a screen of %dx%d", qPrintable(name), w->width(), w->height(), target.width(),
                     target.height());
        QCoreApplication::processEvents();
        return fits && w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QWidget* form() { return core->forms->newEncashmentForm; }

    // The tiles by the titles the kiosk gives its boxes.
    QHash<QString, QWidget*> tiles()
    {
        QHash<QString, QWidget*> out;
        for (QWidget* w : form()->findChildren<QWidget*>())
            if (qstrcmp(w->metaObject()->className(), "CassetteView") == 0)
                out.insert(named<QLabel>(w, "labelName")->text(), w);
        return out;
    }
    QString tileSum(const QString& title) { return named<QLabel>(tiles().value(title), "labelSumm")->text(); }

    // The page the editor area shows now.
    QWidget* page() { return named<QStackedWidget>(form(), "stackedWidget")->currentWidget(); }

    bool press(QWidget* parent, const char* button)
    {
        auto* b = named<QAbstractButton>(parent, button);
        if (!b || !b->isVisible() || !b->isEnabled()) {
            qWarning("%s is not there to press", button);
            return false;
        }
        b->click();
        return true;
    }

    // A tap on a tile shows that box's page, whose title is its sum.
    bool open(const QString& title)
    {
        QWidget* tile = tiles().value(title);
        if (!tile)
            return false;
        QTest::mouseClick(tile, Qt::LeftButton);
        auto* label = named<QLabel>(page(), "labelTitle");
        const QString sum = named<QLabel>(tile, "labelSumm")->text();
        return tile->property("selected").toBool() && label
               && (label->text() == sum || (sum == money(0) && label->text() == QLatin1String("Cassette is empty")));
    }

    // Types a count on the number pad of the count editor.
    bool typeCount(const QString& digits)
    {
        QWidget* pad = named(page(), "frameKeyboard");
        if (!pad)
            return false;
        for (QChar digit : digits) {
            QAbstractButton* key = nullptr;
            for (QAbstractButton* b : pad->findChildren<QAbstractButton*>())
                if (b->text() == QString(digit))
                    key = b;
            if (!key)
                return false;
            key->click();
        }
        return named<QLineEdit>(page(), "lineEdit")->text() == digits;
    }

    QStringList printed()
    {
        QStringList calls;
        QMetaObject::invokeMethod(core->devices->printer->asQObject(), "recorded", Q_RETURN_ARG(QStringList, calls));
        return calls;
    }

    void openValidator(bool opened)
    {
        QVERIFY(QMetaObject::invokeMethod(validator(), "sendCassetteOpened", Q_ARG(int, Stacker), Q_ARG(bool, opened)));
    }

    // The collector opens the validator, which reports it from its thread;
    // the kiosk asks for the password and the collector's leads to the screen.
    void enterZone()
    {
        AbstractForms* f = core->forms;
        openValidator(true);
        QVERIFY(SignalWaiter::waitFor([f] { return f->getCurrentWidget() == f->adminPassForm; }, 5000));
        named<QLineEdit>(f->adminPassForm, "leField")->setText(QStringLiteral("60518"));
        QVERIFY(press(f->adminPassForm, "pbNext"));
        QVERIFY(SignalWaiter::waitFor([&] { return f->getCurrentWidget() == form(); }, 5000));
        QCOMPARE(form()->metaObject()->className(), "NewEncashmentForm");
    }
    void closeValidator()
    {
        openValidator(false);
        QTRY_COMPARE(core->devices->openedCassette(), 0);
    }
    void leaveZone()
    {
        closeValidator();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(press(form(), "pbBack"));
        QVERIFY(SignalWaiter::waitFor([this] { return core->forms->getCurrentWidget() != form(); }, 5000));
    }

private slots:
    void visit()
    {
        using namespace Setting;
        fx->addProvider();
        useFakeValidator();
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::dispenser),
                                 KioskFixture::testPlugin(QStringLiteral("fakedispenser")));
        KioskFixture::setSetting(Settings::keyPath<devices>(devices::dispenserPort), QStringLiteral("fake:ok"));
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::printer),
                                 KioskFixture::testPlugin(QStringLiteral("fakeprinter")));
        KioskFixture::setSetting(Settings::keyPath<devices>(devices::printerPort), QStringLiteral("fake:ready"));
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::splashScreen), QString());
        KioskFixture::setSetting(Settings::keyPath<general>(general::skin), QStringLiteral("default"));
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenWidth), screen.width());
        KioskFixture::setSetting(Settings::keyPath<general>(general::screenHeight), screen.height());
        KioskFixture::setSetting(Settings::keyPath<general>(general::currencyId), Rub);
        KioskFixture::setSetting(Settings::keyPath<general>(general::adminPassword), QStringLiteral("60517"));
        KioskFixture::setSetting(Settings::keyPath<general>(general::collectorPassword), QStringLiteral("60518"));

        // The first run registers the boxes. A collector loaded cassette 1
        // and registered that visit; since then customers paid into the
        // stacker and took change out of cassette 1, all booked through the store.
        QVERIFY(startCore());
        QVERIFY(core->dbPay->registerInsertedNotes(Cassette1, rub(100, 20), 0) >= 0);
        restart();
        AbstractForms* f = core->forms;
        QVERIFY(readLog(fx->root()).contains(small ? QStringLiteral("forms/q1024x768.plugin")
                                                   : QStringLiteral("forms/qdefault.plugin")));
        enterZone();
        QVERIFY(!QTest::currentTestFailed());
        auto* registration = named<QAbstractButton>(form(), "pbEncashment");
        QVERIFY(registration->isEnabled());
        registration->click();
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM service")), QStringLiteral("1"));
        leaveZone();
        QVERIFY(!QTest::currentTestFailed());

        AbstractDbPay* pay = core->dbPay;
        const qlonglong s1 = qlonglong(pay->getNewSession());
        QVERIFY(pay->registerInsertedNotes(Stacker, rub(500, 2) + rub(100, 3), s1) >= 0);
        QVERIFY(pay->addPayment(pay->getProvider(QStringLiteral("p1")), 1250, 50, s1, false) > 0);
        QVERIFY(pay->closeSession(s1, 0));
        const qlonglong s2 = qlonglong(pay->getNewSession());
        QVERIFY(pay->registerInsertedNotes(Stacker, rub(1000, 1), s2) >= 0);
        QVERIFY(pay->registerDispensedNotes(Cassette1, rub(100, 2), s2) >= 0);
        QVERIFY(pay->addPayment(pay->getProvider(QStringLiteral("p1")), 800, 0, s2, false) > 0);
        QVERIFY(pay->closeSession(s2, 0));
        restart();
        f = core->forms;
        QCOMPARE(boxSum(Stacker), 2300.0);
        QCOMPARE(boxSum(Cassette1), 1800.0);

        // The collector opens the validator and logs in.
        enterZone();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(save(form(), QStringLiteral("1_current")));

        // Every tile and total as the store holds it.
        const QList<QPair<QString, int>> boxes = {{QStringLiteral("Validator stacker"), Stacker},
                                                  {QStringLiteral("Dispeneser rejector"), Reject},
                                                  {QStringLiteral("Dispeneser cassette 1"), Cassette1},
                                                  {QStringLiteral("Dispeneser cassette 2"), Cassette2}};
        auto checkSums = [&] {
            QCOMPARE(tiles().size(), boxes.size());
            for (const auto& b : boxes)
                QCOMPARE(tileSum(b.first), money(boxSum(b.second)));
            const struct { const char* label; bool customers; bool in; } totals[] = {
                {"labelFromClientsSumm", true, true}, {"labelToClientsSumm", true, false},
                {"labelFromIncasatorSumm", false, true}, {"labelToIncasatorSumm", false, false}};
            for (const auto& t : totals)
                QCOMPARE(named<QLabel>(form(), t.label)->text(), money(moved(t.customers, t.in)));
        };
        checkSums();
        QCOMPARE(tileSum(QStringLiteral("Validator stacker")), money(2300));
        QCOMPARE(named<QLabel>(form(), "labelPaymentAmountSumm")->text(), money(2050));
        registration = named<QAbstractButton>(form(), "pbEncashment");
        QVERIFY(!registration->isEnabled());

        // Unload the stacker; the kiosk stays in the zone while it is open.
        QVERIFY(open(QStringLiteral("Validator stacker")));
        QVERIFY(press(page(), "pushButtonUnload"));
        QCOMPARE(boxSum(Stacker), 0.0);
        QVERIFY(!named<QAbstractButton>(form(), "pbBack")->isEnabled());
        checkSums();
        QVERIFY(save(form(), QStringLiteral("2_stacker_unloaded")));
        closeValidator();
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(f->getCurrentWidget(), form());

        // Cassette 1: its notes out, 25 of its banknote in.
        QVERIFY(open(QStringLiteral("Dispeneser cassette 1")));
        QVERIFY(press(page(), "pushButtonUnload"));
        QCOMPARE(boxSum(Cassette1), 0.0);
        QVERIFY(press(page(), "pushButtonLoad"));
        QVERIFY(typeCount(QStringLiteral("25")));
        QVERIFY(save(form(), QStringLiteral("3_load")));
        QVERIFY(press(page(), "pushButtonChange"));
        QCOMPARE(boxSum(Cassette1), 2500.0);
        checkSums();

        // Cassette 2 knows no banknote yet: 500 first, then 10 of them.
        QVERIFY(open(QStringLiteral("Dispeneser cassette 2")));
        QVERIFY(!named<QAbstractButton>(page(), "pushButtonLoad")->isEnabled());
        QVERIFY(press(page(), "pushButtonChangeNominal"));
        auto* nominal = named<QComboBox>(page(), "comboBoxNominal");
        QVERIFY(nominal);
        const int at = nominal->findText(QStringLiteral("500"), Qt::MatchStartsWith);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("nominals offered: %1").arg(nominal->count())));
        nominal->setCurrentIndex(at);
        QVERIFY(save(form(), QStringLiteral("4_banknote")));
        QVERIFY(press(page(), "pushButtonChange"));
        QVERIFY(open(QStringLiteral("Dispeneser cassette 2")));
        QVERIFY(press(page(), "pushButtonLoad"));
        QVERIFY(typeCount(QStringLiteral("10")));
        QVERIFY(press(page(), "pushButtonChange"));
        QCOMPARE(boxSum(Cassette2), 5000.0);
        checkSums();
        QVERIFY(save(form(), QStringLiteral("5_loaded")));

        // Registration: one visit in the store, its receipt on the printer.
        QVERIFY(registration->isEnabled());
        const int before = printed().size();
        registration->click();
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM service")), QStringLiteral("2"));
        QVERIFY(printed().size() > before);
        QVERIFY(!registration->isEnabled());
        QCOMPARE(named<QLabel>(form(), "labelFromIncasatorSumm")->text(), money(0));
        const QString serviceId = sql(QStringLiteral("SELECT max(serviceId) FROM service"));

        // The history, newest first: the visit with its page, its notes as the store sums them.
        named<QTabWidget>(form(), "tabWidget")->setCurrentIndex(1);
        auto* history = named<QListWidget>(form(), "lwHistory");
        QCOMPARE(history->count(), 2);
        QCOMPARE(history->item(0)->data(Qt::UserRole).toString(), serviceId);
        auto* web = named<QWebView>(form(), "wvHistory");
        QVERIFY(SignalWaiter::waitFor([web] {
            return web->page()->mainFrame()->toPlainText().contains(QStringLiteral("Encashment from"));
        }, 5000));
        const QString report = web->page()->mainFrame()->toPlainText();
        QVERIFY(report.contains(QStringLiteral("Default collector")));
        const QString counts = sql(QStringLiteral("SELECT sum(clientInserted) || ' ' || sum(clientDispensed) || ' ' || "
                                                  "sum(collectorInserted) || ' ' || sum(collectorDispensed) FROM "
                                                  "serviceNotes WHERE serviceId = %1").arg(serviceId));
        QCOMPARE(counts, QStringLiteral("6 2 35 24"));
        QVERIFY2(report.simplified().contains(QStringLiteral("Count banknotes: ") + counts), qPrintable(report));
        QCOMPARE(named<QLabel>(form(), "labelFromIncasatorSumm")->text(), money(7500));
        QCOMPARE(named<QLabel>(form(), "labelToIncasatorSumm")->text(), money(4100));
        QVERIFY(save(form(), QStringLiteral("6_history")));

        // Print it again.
        QVERIFY(registration->isEnabled());
        const int printedBefore = printed().size();
        registration->click();
        QVERIFY(printed().size() > printedBefore);
        QVERIFY(readLog(fx->root()).contains(QStringLiteral("Print receipt for encashment with number %1").arg(serviceId)));

        // Back leads out of the zone.
        leaveZone();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(save(f->getCurrentWidget(), QStringLiteral("7_after_back")));
    }
};

QTEST_MAIN(EncashmentVisitTest)
#include "tst_encashmentvisit.moc"
