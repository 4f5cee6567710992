// A collection on the demo's bill validator, by touch: the kiosk core on the
// default skin with billnet.plugin on the validatorsim program (the CCNET
// simulator on a pseudo-terminal, as scripts/run-demo.sh starts it). The demo
// payment's note reaches the stacker; the collector logs in with 7002, finds
// the stacker with that note, unloads it and registers the visit, told on the
// screen that no receipt was printed; base.dat holds the visit with the note,
// and the next visit starts with nothing to collect.
#include "corefixture.h"
#include "demopayment.h"

#include <support/sqlitecli.h>

#include <common/currencyutility.h>
#include <common/settinggroups.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractforms.h>
#include <interface/abstractnewencashmentform.h>
#include <interface/abstractwgtquestion.h>

#include <QAbstractButton>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>

namespace {

const int Rub = 643;
const int Stacker = 1;
const int LongWaitMs = 60000;

QString money(double sum)
{
    return CurrencyUtility::getCurrencyString(sum, 2, Rub, true);
}

template <typename T = QWidget>
T* named(QObject* parent, const char* name)
{
    return parent ? parent->findChild<T*>(QLatin1String(name)) : nullptr;
}

}  // namespace

class CollectionTest : public CoreFixture
{
    Q_OBJECT

    QProcess m_validator;

    QString sql(const QString& query) const { return sqliteCli(fx->dbPath() + QStringLiteral("base.dat"), query); }
    QWidget* form() { return core->forms->newEncashmentForm; }
    // A picture of the screen the collector sees (COLLECTION_SCREENSHOTS).
    bool save(const QString& name)
    {
        const QString folder = qEnvironmentVariable("COLLECTION_SCREENSHOTS", QDir::tempPath() + "/collection");
        QDir().mkpath(folder);
        return saveScreenPicture(core->forms->getCurrentWidget()->window(), QSize(1280, 1024),
                                 folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // The validator program as the demo starts it; the port it prints first.
    QString startValidator() { return KioskFixture::startDemoValidator(m_validator); }

    QWidget* tile(const QString& title)
    {
        for (QWidget* w : form()->findChildren<QWidget*>()) {
            if (qstrcmp(w->metaObject()->className(), "CassetteView") == 0
                && named<QLabel>(w, "labelName")->text() == title)
                return w;
        }
        return nullptr;
    }
    QWidget* page() { return named<QStackedWidget>(form(), "stackedWidget")->currentWidget(); }

    static void click(QWidget* parent, const char* name)
    {
        auto* b = named<QAbstractButton>(parent, name);
        QVERIFY2(b && b->isVisible() && b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }

private slots:
    void cleanup()
    {
        core.reset();
        if (m_validator.state() != QProcess::NotRunning) {
            m_validator.kill();
            m_validator.waitForFinished(LongWaitMs);
        }
        fx.reset();
    }

    void collectionByTouch()
    {
        QByteArray setupOutput;
        // The demo's set-up: its catalogue and the service zone's passwords.
        QVERIFY2(KioskFixture::writeSampleCatalogue(&setupOutput), setupOutput.constData());
        const QString port = startValidator();
        QVERIFY2(port.startsWith(QStringLiteral("/dev/")), qPrintable(port));
        KioskFixture::useDemoDevices(port);
        QVERIFY(startCore());
        QVERIFY2(core->devices->takesNotes(), qPrintable(readLog(fx->root())));
        core->demo = true;
        core->dbPay->setDemoMode(true);
        AbstractForms* f = core->forms;

        // The demo payment: the validator's own note of 10 goes to the stacker.
        DemoPayment::walk(core.get(), [](DemoPayment::Step, QWidget*) { return true; });
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY2(SignalWaiter::waitFor([this] {
                     return sql(QStringLiteral("SELECT count(*) FROM noteOperations WHERE sesid > 0 AND toBox = 1 "
                                               "AND boxId = %1").arg(Stacker)) == QLatin1String("1");
                 }, LongWaitMs),
                 qPrintable(sql(QStringLiteral("SELECT * FROM noteOperations"))));
        QVERIFY(!readLog(fx->root()).contains(QStringLiteral("Initializing demo mode: add 10")));

        // The collector's way in: the service key's password screen, 7002.
        core->onNeedGoToAdminPass(QString());
        QWidget* pass = f->adminPassForm;
        QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), pass, LongWaitMs);
        QVERIFY(OnScreenKeys::type(pass, QStringLiteral("7002")));
        QVERIFY(OnScreenKeys::press(pass, "pbNext"));
        QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), form(), LongWaitMs);
        QVERIFY(!QTest::currentTestFailed());

        // The stacker with the payment's note; registration waits for an unload.
        QWidget* stacker = tile(QStringLiteral("Validator stacker"));
        QVERIFY(stacker);
        QCOMPARE(named<QLabel>(stacker, "labelSumm")->text(), money(10));
        QVERIFY(save(QStringLiteral("1_stacker")));
        auto* registration = named<QAbstractButton>(form(), "pbEncashment");
        QVERIFY(!registration->isEnabled());
        QTest::mouseClick(stacker, Qt::LeftButton);
        click(page(), "pushButtonUnload");
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(named<QLabel>(stacker, "labelSumm")->text(), money(0));
        QVERIFY(registration->isEnabled());
        QVERIFY(save(QStringLiteral("2_unloaded")));
        QTest::mouseClick(registration, Qt::LeftButton);

        // No printer: the screen says so, and Back returns to the encashment screen.
        QWidget* question = f->wgtQuestion;
        QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), question, LongWaitMs);
        QVERIFY(DemoPayment::showsText(question, QStringLiteral("No receipt was printed!")));
        QVERIFY(save(QStringLiteral("3_no_receipt")));
        click(question, "pbBack");
        QVERIFY(!QTest::currentTestFailed());
        QTRY_COMPARE_WITH_TIMEOUT(f->getCurrentWidget(), form(), LongWaitMs);

        // base.dat: one visit with the note the customer inserted and the collector took out.
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM service")), QStringLiteral("1"));
        const QString serviceId = sql(QStringLiteral("SELECT serviceId FROM service"));
        QCOMPARE(sql(QStringLiteral("SELECT group_concat(n.nominal || ':' || s.clientInserted || ':' || "
                                    "s.collectorDispensed) FROM serviceNotes s JOIN notes n ON n.noteid = s.noteId "
                                    "WHERE s.serviceId = %1 AND (s.clientInserted > 0 OR s.collectorDispensed > 0)")
                         .arg(serviceId)),
                 QStringLiteral("10.0:1:1"));
        QCOMPARE(sql(QStringLiteral("SELECT e.amount FROM encashment e JOIN service s ON s.encId = e.ecId")),
                 QStringLiteral("10.0"));

        // A second collection right after: nothing in the stacker, nothing to register.
        stacker = tile(QStringLiteral("Validator stacker"));
        QVERIFY(stacker);
        QCOMPARE(named<QLabel>(stacker, "labelSumm")->text(), money(0));
        QTest::mouseClick(stacker, Qt::LeftButton);
        QVERIFY(!named<QAbstractButton>(page(), "pushButtonUnload")->isEnabled());
        QVERIFY(!registration->isEnabled());
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM noteOperations WHERE noid > (SELECT endOpId FROM service)")),
                 QStringLiteral("0"));
    }
};

QTEST_MAIN(CollectionTest)
#include "tst_collection.moc"
