// The energy bill plug-in in the kiosk's payment process: the real register
// and store in a temp root, the fake skin and acceptors, rows read back with
// the sqlite3 tool. The service list is the plug-in's own widget, reached by
// its slots and its rows' check boxes.

#include "paymentrig.h"

#include <support/sqlitecli.h>

#include <common/currencyutility.h>
#include <common/paymentdata.h>
#include <common/paymentstate.h>
#include <paymentbase/paymentbase.h>

#include <QCheckBox>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Expected texts go through the currency utility with 643, the same currency that addProvider()
// stores, so the tests do not spell out its format.
QString money(double amount, int precision = 2)
{
    return CurrencyUtility::getCurrencyString(amount, precision, 643, false);
}

} // namespace

// Every test writes a provider into the rig's database, starts the plug-in on it and walks the
// screens in order: account, amount, service list, post check where there is one, cash-in. The
// helpers each cover one part of that walk and expect the process to stand at its beginning. The
// plug-in's own methods are called by name through the meta object. Results come from the process
// data, the register and the payment rows in base.dat.
class TestPowerbills : public QObject
{
    Q_OBJECT

    std::unique_ptr<PaymentRig> rig;
    // Not owned here. It belongs to the process of the current rig, so init() clears it whenever a
    // new rig is made.
    PaymentBase* plugin = nullptr;

    // Fields "account" (a number) and "type" (the services), in that order.
    void addProvider(const QList<QPair<QString, QString>>& services, double maxAmount = 10000, bool withServices = true)
    {
        rig->exec(QStringLiteral("static.dat"),
                  QStringLiteral("INSERT INTO provider (provider_id, name, active, currency_id, min_amount, max_amount) "
                                 "VALUES ('b1', 'Energy', 1, 643, 1, ?)"),
                  {maxAmount});
        rig->exec(QStringLiteral("static.dat"),
                  QStringLiteral("INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, type, "
                                 "min_length, max_length) VALUES ('account', 'b1', 'Account', 1, 1, 0, 'text', 1, 12)"));
        // Without services the whole field is left out, not just its variants; the plug-in reports
        // that case as an error.
        if (withServices) {
            rig->exec(QStringLiteral("static.dat"),
                      QStringLiteral("INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, type, "
                                     "min_length, max_length) VALUES ('type', 'b1', 'Services', 0, 0, 1, 'list', 0, 0)"));
            for (const auto& s : services)
                rig->exec(QStringLiteral("static.dat"),
                          QStringLiteral("INSERT INTO payFieldVariant (provider_id, pf_id, [key], [value]) VALUES ('b1', 'type', ?, ?)"),
                          {s.first, s.second});
        }
        // This row ties the provider to the plug-in, by the same name that paymentSchemaName()
        // returns.
        rig->exec(QStringLiteral("static.dat"),
                  QStringLiteral("INSERT INTO providerPaySchemas (provider_id, paySchema, tab_order) VALUES ('b1', 'powerbills', 0)"));
    }
    QList<QPair<QString, QString>> standardServices() const
    {
        // The ids are sorted as text, so the rows stand as 1, 10, 2, 3: Electricity, Repairs,
        // Advance payment, Heating. The positions given to choose() count in that order, not in
        // the order written here.
        return {{"1", "Electricity"}, {"2", "Advance payment"}, {"3", "Heating"}, {"10", "Repairs"}};
    }
    bool begin()
    {
        plugin = rig->startPlugin(QStringLiteral("b1"));
        return plugin != nullptr;
    }
    // The account and an amount typed, the list reached with these services chosen.
    void toServices(const QList<QPair<int, QString>>& rows)
    {
        // QVERIFY returns from the function it stands in without a value, so helpers that use it
        // are void. begin() returns a bool instead and leaves the check to its caller.
        QVERIFY(begin());
        enterNumber("123");
        enterNumber("999");
        choose(rows);
    }
    QWidget* list() const
    {
        // Rows of an earlier showing go by deleteLater.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* w = nullptr;
        // If the call fails, the pointer stays null and the comparisons with the current screen
        // fail.
        QMetaObject::invokeMethod(plugin, "serviceScreen", Q_RETURN_ARG(QWidget*, w));
        return w;
    }
    void enterNumber(const QString& text)
    {
        auto* n = qobject_cast<FakePaymentNumber*>(rig->current());
        QVERIFY2(n, "not on the number screen");
        n->setFieldText(text);
        n->onNextClick();
    }
    // Ticks the service rows at these positions (id order) and types their amounts.
    void choose(const QList<QPair<int, QString>>& rows)
    {
        QWidget* l = list();
        QCOMPARE(rig->current(), l);
        // Boxes are picked by position, so rows left from an earlier showing would shift the
        // count. list() has already removed them.
        const QList<QCheckBox*> boxes = l->findChildren<QCheckBox*>(QStringLiteral("checkBox"));
        for (const auto& r : rows) {
            boxes.at(r.first)->click();
            // Typed characters go to the row ticked last, so each row is ticked and filled before
            // the next one is touched.
            for (const QChar c : r.second)
                QVERIFY(QMetaObject::invokeMethod(l, "onKeyboardKeyClicked", Q_ARG(QString, QString(c))));
        }
        QVERIFY(QMetaObject::invokeMethod(l, "nextClicked"));
    }
    double required() const
    {
        // A failed call leaves -1, which no expected amount equals.
        double r = -1;
        QMetaObject::invokeMethod(plugin, "required", Q_RETURN_ARG(double, r));
        return r;
    }
    QStringList attributes() const
    {
        // Flattened to "name=value" in the stored order, so comparing the lists checks the order
        // too.
        QStringList l;
        for (const PaymentAttribute& a : rig->process->data().attributes)
            l << a.name() + "=" + a.value();
        return l;
    }
    FakeTarvik* toCashIn()
    {
        // The post check is passed only if the process stopped there. The result is null when the
        // cash-in step was not reached, and the tests verify that before using it.
        if (rig->process->currentPaymentStep() == PAYMENT_STEP_POSTCHECK)
            emit rig->forms.wgtPostCheck->nextClicked();
        return rig->process->currentPaymentStep() == PAYMENT_STEP_PAY ? qobject_cast<FakeTarvik*>(rig->current()) : nullptr;
    }
    QString rows() const
    {
        // The inner query fixes the order by ptId before the rows are joined into one text, and
        // rows that were only checks are left out. Two payments read like "300.0:state
        // 100.0:state".
        return sqliteCli(rig->dbPath() + "base.dat",
                         "SELECT group_concat(amount || ':' || state_id, ' ') FROM (SELECT amount, state_id FROM payTransaction "
                         "WHERE onlyCheck='false' ORDER BY ptId)");
    }

private slots:
    void init()
    {
        // The new rig is built before reset() would drop an old one, so cleanup() has to empty the
        // pointer first to keep two rigs from existing together.
        rig.reset(new PaymentRig);
        plugin = nullptr;
    }
    void cleanup() { rig.reset(); }

    void bindsWithTheAmountFieldSecond()
    {
        addProvider(standardServices());
        QVERIFY(begin());
        // qt_metacast finds the class by its name, so the test does not need the plug-in's header.
        QVERIFY(plugin->qt_metacast("Energo2"));
        QCOMPARE(qobject_cast<PluginsInterface*>(plugin)->pluginType(), 19);
        QCOMPARE(plugin->paymentSchemaName(), QStringLiteral("powerbills"));
        QCOMPARE(plugin->overlappedSteps(), QList<PaymentStep>({PAYMENT_STEP_ENTERDATA, PAYMENT_STEP_PAY}));
        QCOMPARE(list()->metaObject()->className(), "OrenEnergoServiceList1280x800");
        QCOMPARE(qobject_cast<FakePaymentNumber*>(rig->current())->caption, QStringLiteral("Account"));
        enterNumber("123");
        // The amount field, inserted at index 1; its expression takes ten digits.
        auto* amount = qobject_cast<FakePaymentNumber*>(rig->current());
        QVERIFY(amount);
        QCOMPARE(amount->caption, QStringLiteral("Amount"));
        // Three steps: the account, the amount and the service list. Only the first and last are
        // in the database; the plug-in adds the amount between them.
        QCOMPARE(amount->step, QStringLiteral("2/3"));
        enterNumber("1234567890");
        QCOMPARE(rig->current(), list());
        QTranslator russian;
        QVERIFY(russian.load(":/languages/powerbills_ru.qm"));
        // The source text is the lookup key, so it has to match the plug-in's spelling letter for
        // letter.
        QCOMPARE(russian.translate("Energo2", "Requered"), QString::fromUtf8("Итого к оплате"));
        QCOMPARE(russian.translate("OrenEnergoServiceListMarket", "Next >"), QString::fromUtf8("Далее >"));
        QTranslator portuguese;
        QVERIFY(portuguese.load(":/languages/powerbills_pt.qm"));
        QCOMPARE(portuguese.translate("OrenEnergoServiceList1024x640", "Total amount"), QStringLiteral("Valor Total"));
        rig->cleanupProcess();
        // The translations are resources of the plug-in and exist only while it is loaded, so the
        // missing file shows that cleanupProcess() unloaded it.
        QVERIFY(!QFile::exists(":/languages/powerbills_ru.qm"));
    }

    void withoutServicesFieldEntryIsCancelled()
    {
        addProvider({}, 10000, false);
        QVERIFY(begin());
        QVERIFY(rig->process->currentPaymentStep() != PAYMENT_STEP_ENTERDATA);
        QVERIFY(rig->logged("Error. Field with services not found"));
    }

    // No service chosen: the typed amount, at most the provider's maximum,
    // goes to the advance service.
    void amountToTheAdvanceService()
    {
        addProvider(standardServices(), 10000);
        QVERIFY(begin());
        enterNumber("123");
        enterNumber("12345");
        choose({});
        // The typed 12345 is above the provider's maximum of 10000 and is lowered to it; with no
        // service ticked, the whole sum is required.
        QCOMPARE(required(), 10000.0);
        QCOMPARE(attributes(), QStringList({"Advance payment=" + money(10000), "Total=" + money(10000)}));
    }

    // Services 1 and 3 chosen: the escrow rule against the required 500, a
    // payment per service in id order ("10" before "2"), lowered to the money
    // held, each with its own transaction; three receipt lines each.
    void paymentPerService()
    {
        addProvider(standardServices(), 10000);
        QVERIFY(begin());
        enterNumber("123");
        enterNumber("999");
        choose({{1, "300"}, {2, "200"}});   // rows in id order: 1, 10, 2, 3
        // Once services are ticked, their sum replaces the typed amount: 300 and 200 give 500, and
        // the 999 no longer counts.
        QCOMPARE(required(), 500.0);
        QCOMPARE(attributes(), QStringList({"Repairs=" + money(300), "Advance payment=" + money(200), "Total=" + money(500)}));
        FakeTarvik* t = toCashIn();
        QVERIFY(t);
        rig->validator.sendStacked(1, 300);
        rig->settle();
        QCOMPARE(t->amounts, QStringList({money(300), money(0), money(0)}));
        rig->validator.calls.clear();
        rig->validator.sendEscrow(1000);   // 300 held is not above 500
        rig->settle();
        QVERIFY(rig->validator.calls.contains("billStack"));
        rig->validator.sendStacked(1, 100);
        rig->settle();
        // The 1000 was only offered in escrow and never stacked, so the register holds 300 and
        // 100.
        QCOMPARE(rig->reg->money(), 400.0);
        emit t->nextClicked();
        QVERIFY(rig->process->currentPaymentStep() > PAYMENT_STEP_PAY);
        // The 400 is dealt out in row order. Repairs gets its full 300, and Advance payment gets
        // the 100 that is left of its 200.
        QCOMPARE(rows(), "300.0:" + PaymentState::getStateName(PaymentState::ServerOk) + " 100.0:"
                             + PaymentState::getStateName(PaymentState::ServerOk));
        // The two payments are separate rows but share one session.
        QCOMPARE(sqliteCli(rig->dbPath() + "base.dat", "SELECT count(DISTINCT sesid) FROM payTransaction WHERE onlyCheck='false'"),
                 QStringLiteral("1"));
        const QStringList a = attributes();
        // Each paid service takes three attributes: a heading, its amount and its transaction. Two
        // services make six, with the transactions at 2 and 5.
        QCOMPARE(a.size(), 6);
        QCOMPARE(a.at(0), QStringLiteral("Repairs="));
        QCOMPARE(a.at(1), "    Amount=" + money(300));
        QVERIFY(a.at(2).startsWith("    Transaction="));
        QCOMPARE(a.at(3), QStringLiteral("Advance payment="));
        QCOMPARE(a.at(4), "    Amount=" + money(100));
        QVERIFY(a.at(2) != a.at(5));
        const QString receipt = plugin->saveReceipt();
        // Asking again has to return the same text, so a repeated call must not build a different
        // receipt.
        QCOMPARE(plugin->saveReceipt(), receipt);
        // The payments used up all 400, so nothing keeps the register open.
        QVERIFY(!rig->reg->isOpened());
    }

    // More money than the services: what is left stays free and the register open.
    void leftoverStaysFree()
    {
        addProvider(standardServices(), 10000);
        // Positions 0 and 3 are Electricity and Heating.
        toServices({{0, "300"}, {3, "200"}});
        FakeTarvik* t = toCashIn();
        QVERIFY(t);
        rig->validator.sendStacked(1, 1000);
        rig->settle();
        rig->validator.sendStacked(1, 300);
        rig->settle();
        rig->validator.calls.clear();
        rig->validator.sendEscrow(100);   // 1300 held is above 500
        rig->settle();
        QVERIFY(rig->validator.calls.contains("billReturn"));
        emit t->nextClicked();
        QCOMPARE(rows(), "300.0:" + PaymentState::getStateName(PaymentState::ServerOk) + " 200.0:"
                             + PaymentState::getStateName(PaymentState::ServerOk));
        // 1300 held less the 500 paid leaves 800. Each payment stops at its service's amount, so
        // the surplus is not spread over them.
        QCOMPARE(rig->reg->freeMoney(), 800.0);
        QVERIFY(rig->reg->isOpened());
    }

    // Back from the cash-in shows the list with its amounts; forward onto it clears them.
    void backKeepsForwardClears()
    {
        addProvider(standardServices(), 10000);
        toServices({{0, "300"}});
        QVERIFY(toCashIn());
        emit rig->tarvik()->backClicked();
        FakeTarvik* t = qobject_cast<FakeTarvik*>(rig->current());
        // Going back from the cash-in may first reach another screen of the same type. Then back
        // is pressed once more, so both routes end at the post check.
        if (t)
            emit t->backClicked();
        QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_POSTCHECK);
        emit rig->forms.wgtPostCheck->backClicked();
        QCOMPARE(rig->current(), list());
        QCOMPARE(list()->findChildren<QLineEdit*>(QStringLiteral("lineEdit")).first()->text(), QStringLiteral("300"));
        QVERIFY(QMetaObject::invokeMethod(list(), "backClicked"));
        // Leaving the list backwards shows the amount screen again, and confirming it enters the
        // list from the front, which is the case that empties the rows.
        enterNumber("999");
        QCOMPARE(rig->current(), list());
        QCOMPARE(list()->findChildren<QLineEdit*>(QStringLiteral("lineEdit")).first()->text(), QString());
    }

    void timeoutPaysAndCloses()
    {
        addProvider(standardServices(), 10000);
        toServices({{0, "300"}});
        QVERIFY(toCashIn());
        rig->validator.sendStacked(1, 100);
        rig->settle();
        // Only 100 of the required 300 is held when the time runs out. That 100 is paid to the
        // chosen service, and with nothing left over the register closes.
        QVERIFY(plugin->timeout());
        QCOMPARE(rows(), "100.0:" + PaymentState::getStateName(PaymentState::ServerOk));
        QVERIFY(!rig->reg->isOpened());
    }
};

QTEST_MAIN(TestPowerbills)
#include "tst_powerbills.moc"
