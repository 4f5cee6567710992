// The utility account plug-in in the kiosk's payment process: the real
// register and store in a temp root, the fake skin and acceptors, rows read
// back with the sqlite3 tool.

#include "paymentrig.h"

#include <support/sqlitecli.h>

#include <common/paymentdata.h>
#include <common/paymentstate.h>
#include <paymentbase/paymentbase.h>

#include <common/currencyutility.h>

#include <translator/translator.h>

#include <QTranslator>
#include <QtTest>

#include <memory>

// Plays a customer at the utility account plug-in and checks the screens, sums, receipts and
// stored rows that follow. A test describes the provider's pay fields as FieldRow lists,
// addProvider() writes them to static.dat and begin() starts the plug-in on them. From there act()
// performs one customer action on the screen now shown, and screen() reduces the result to a short
// code for comparing. toCashIn() chains such actions up to the cash-in, where the fake validator
// delivers notes. Everything the plug-in is to find, such as commissions, session variables and
// the receipt template, is set up before it starts.
struct FieldRow
{
    // The name doubles as pf_id and as caption, which is why screen() can report a number screen
    // by its field name. It comes first so that {"account"} alone makes a complete row.
    QString name;
    QString type = QStringLiteral("text");
    // True by default because the walk goes on only over number fields; the row with a "list"
    // field and false here shows the walk staying where it is.
    bool number = true;
    bool required = false;
    // Matters only for a required field whose question is answered "no"; see ignoredValues().
    QString defaultValue;
};

// Expected sums are built with the kiosk's own formatter, two decimals and currency 643, the id
// addProvider() stores. A change of separators or padding there therefore does not break the
// comparisons.
static QString money(double amount)
{
    return CurrencyUtility::getCurrencyString(amount, 2, 643, false);
}

// The order is the order of the walk, as addProvider() turns the list index into tab_order.
// Several traces rely on "peni" standing before "counter_1", and on "counter_2" following it.
static QList<FieldRow> standardFields()
{
    return {{"account"}, {"cs"}, {"peni"}, {"counter_1"}, {"counter_2"}};
}

// Lets QList<FieldRow> travel through QVariant, which addColumn() and QFETCH in fieldWalk() need.
// It has to stand at namespace scope, after the complete struct and before its first use.
Q_DECLARE_METATYPE(FieldRow)

class TestEnergypay : public QObject
{
    Q_OBJECT

    std::unique_ptr<PaymentRig> rig;
    // Not owned here. It belongs to the process inside the rig, so init() clears it whenever the
    // rig is replaced.
    PaymentBase* plugin = nullptr;

    // Fills three tables of static.dat: the provider, its fields and the link to the "energypay"
    // schema. The defaults of 10 and 15000 keep a 100 note clear of both limits, so only tests
    // about the limits pass their own values.
    void addProvider(const QList<FieldRow>& fields, double minAmount = 10, double maxAmount = 15000,
                     const QString& id = QStringLiteral("e1"))
    {
        rig->exec(QStringLiteral("static.dat"),
                  QStringLiteral("INSERT INTO provider (provider_id, name, active, currency_id, min_amount, max_amount) "
                                 "VALUES (?, 'Power', 1, 643, ?, ?)"),
                  {id, minAmount, maxAmount});
        for (int i = 0; i < fields.size(); ++i) {
            const FieldRow& f = fields.at(i);
            // Lengths from 0 to 20 leave the typed values of these tests unrestricted. The column
            // name default is in brackets because it is a keyword in SQL.
            rig->exec(QStringLiteral("static.dat"),
                      QStringLiteral("INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, "
                                     "type, min_length, max_length, [default]) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 20, ?)"),
                      {f.name, id, f.name, f.required ? 1 : 0, f.number ? 1 : 0, i, f.type, f.defaultValue});
        }
        // This row ties the provider to the plug-in by schema name, the same string
        // paymentSchemaName() returns.
        rig->exec(QStringLiteral("static.dat"),
                  QStringLiteral("INSERT INTO providerPaySchemas (provider_id, paySchema, tab_order) VALUES (?, 'energypay', 0)"),
                  {id});
    }
    // The process up to the plug-in's first screen.
    bool begin(const QString& id = QStringLiteral("e1"))
    {
        plugin = rig->startPlugin(id);
        // A null plug-in and a start on another step both give false. A walk that is complete
        // before it starts therefore cannot use begin(), and fieldWalk() calls startPlugin()
        // itself.
        return plugin && rig->process->currentPaymentStep() == PAYMENT_STEP_ENTERDATA;
    }
    // Reads the process's data anew on each call, so value() and currentName() see what the last
    // action stored and not a list kept from before it.
    FieldList fields() const { return rig->process->data().provider.fields; }
    QString value(const QString& name) const { return fields().atByName(name).userValue; }
    QString currentName() const
    {
        // The plug-in is asked by method name through the meta-object, so its class need not be
        // known here. If the call fails, index stays -1 and the name comes out empty instead of
        // reading past the list.
        int index = -1;
        QMetaObject::invokeMethod(plugin, "currentFieldIndex", Q_RETURN_ARG(int, index));
        return index >= 0 && index < fields().size() ? fields().at(index).name : QString();
    }
    // What the customer sees now.
    QString screen() const
    {
        // The step is checked before the widget, since outside ENTERDATA the current widget is no
        // screen of the walk. Leaving the walk forward shows as "step:8", and backing out of its
        // first field as "step:0".
        if (rig->process->currentPaymentStep() != PAYMENT_STEP_ENTERDATA)
            return QStringLiteral("step:%1").arg(rig->process->currentPaymentStep());
        QWidget* w = rig->current();
        if (auto* n = qobject_cast<FakePaymentNumber*>(w))
            return QStringLiteral("N:") + n->caption;
        // One widget serves more than one yes/no question, so the code takes the field's name from
        // the plug-in and adds the value held at that moment: "Q:peni=" means asked and still
        // empty.
        if (qobject_cast<FakeChangeProvider*>(w))
            return QStringLiteral("Q:%1=%2").arg(currentName(), value(currentName()));
        // Only the text before the first '|' is kept; the parts after it describe the buttons.
        if (auto* q = qobject_cast<FakeQuestion*>(w))
            return QStringLiteral("E:") + q->question.section('|', 0, 0);
        return QStringLiteral("?");
    }
    // Understands "v:<text>", "yes", "no", "correct" and "back"; anything else fails the test. A
    // failed check in here returns from this helper alone, so a caller that must not go on has to
    // ask QTest::currentTestFailed().
    void act(const QString& action)
    {
        QWidget* w = rig->current();
        if (action.startsWith(QLatin1String("v:"))) {
            auto* n = qobject_cast<FakePaymentNumber*>(w);
            QVERIFY2(n, qPrintable(action));
            // mid(2) drops the "v:" prefix, so "v:45" types 45 and presses next. A bare "v:" would
            // enter an empty value.
            n->setFieldText(action.mid(2));
            n->onNextClick();
        } else if (action == QLatin1String("yes") || action == QLatin1String("no")) {
            auto* c = qobject_cast<FakeChangeProvider*>(w);
            QVERIFY2(c, qPrintable(action));
            // The widget's signals are named for another use: here leaveClicked carries the "yes"
            // and changeClicked the "no".
            if (action == QLatin1String("yes"))
                emit c->leaveClicked();
            else
                emit c->changeClicked();
        } else if (action == QLatin1String("correct")) {
            // The error screen for a wrong check number offers its way back to the account through
            // noClicked.
            auto* q = qobject_cast<FakeQuestion*>(w);
            QVERIFY2(q, qPrintable(action));
            emit q->noClicked();
        } else if (action == QLatin1String("back")) {
            // The widget decides first and the step only afterwards, because the confirmation is a
            // form of the kiosk and not a screen of the plug-in.
            if (auto* n = qobject_cast<FakePaymentNumber*>(w))
                emit n->backClicked();
            else if (auto* c = qobject_cast<FakeChangeProvider*>(w))
                emit c->backClicked();
            else if (rig->process->currentPaymentStep() == PAYMENT_STEP_POSTCHECK)
                emit rig->forms.wgtPostCheck->backClicked();
            else
                QFAIL("no back here");
        } else {
            QFAIL(qPrintable(action));
        }
    }
    // Replaces the receipt template with a small one, so that the expected receipt can be written
    // out in full. The file is flushed and closed when f leaves scope.
    void writeTemplate(const QByteArray& text)
    {
        QDir().mkpath(ApplicationPaths::getInstance()->templatesPath());
        QFile f(ApplicationPaths::getInstance()->templatesPath() + QStringLiteral("check_payment.tmp"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Gives null when the process is on another step, so comparing the result with a known screen
    // checks the step and the widget at once.
    FakeTarvik* cashIn() const
    {
        return rig->process->currentPaymentStep() == PAYMENT_STEP_PAY ? qobject_cast<FakeTarvik*>(rig->current()) : nullptr;
    }
    // Keeps only the first half of each table row, in display order, as the tests care about which
    // fields are listed and in which order.
    QStringList rowNames(FakeTarvik* t) const
    {
        QStringList names;
        for (const auto& row : t->rows)
            names << row.first;
        return names;
    }
    // Through the walk and the kiosk's own confirmation to the cash-in screen.
    FakeTarvik* toCashIn(const QStringList& actions)
    {
        for (const QString& a : actions)
            act(a);
        // The confirmation is passed only if the actions led to it. If they stopped earlier,
        // nothing is pressed and the result is null, which the callers catch with QVERIFY.
        if (rig->process->currentPaymentStep() == PAYMENT_STEP_POSTCHECK)
            emit rig->forms.wgtPostCheck->nextClicked();
        return rig->process->currentPaymentStep() == PAYMENT_STEP_PAY ? qobject_cast<FakeTarvik*>(rig->current()) : nullptr;
    }

private slots:
    // Runs before every data row as well as every plain test, so no row sees the money,
    // transactions or provider rows of another.
    void init()
    {
        rig.reset(new PaymentRig);
        plugin = nullptr;
    }
    void cleanup() { rig.reset(); }

    // Checks what the kiosk relies on to bind the plug-in: its interface type, schema name, the
    // steps it takes over and the factory for its number screen, and then its translations.
    void bindsAsPaymentPlugin()
    {
        addProvider(standardFields());
        QVERIFY(begin());
        // qt_metacast() answers by class name, which confirms the plug-in's class without
        // including its header.
        QVERIFY(plugin->qt_metacast("Energo"));
        QCOMPARE(qobject_cast<PluginsInterface*>(plugin)->pluginType(), 19);
        QCOMPARE(plugin->paymentSchemaName(), QStringLiteral("energypay"));
        // The plug-in takes over data entry and cash-in but not the confirmation between them,
        // which is why toCashIn() has to press next on the kiosk's own form.
        QCOMPARE(plugin->overlappedSteps(), QList<PaymentStep>({PAYMENT_STEP_ENTERDATA, PAYMENT_STEP_PAY}));
        QVERIFY(plugin->overlappedPreSteps().isEmpty());
        QVERIFY(plugin->overlappedPostSteps().isEmpty());
        QVERIFY(rig->forms.factories.contains("createWgtPaymentNumber"));
        QCOMPARE(screen(), QStringLiteral("N:account"));
        for (const QString& lang : {"ru", "pt"})
            QVERIFY(QFile::exists(":/languages/energypay_" + lang + ".qm"));
        QTranslator russian;
        QVERIFY(russian.load(":/languages/energypay_ru.qm"));
        QCOMPARE(russian.translate("Energo", "Have you peni?"), QString::fromUtf8("Начислена ли Вам пеня?"));
        // translate() only looks the text up, so %1 and %2 are still in place on both sides.
        QCOMPARE(russian.translate("Energo", "Attention!\nThe minimal amount value is %1 (your amount is %2)"),
                 QString::fromUtf8("Внимание!\nМинимальная сумма платежа составляет %1 (сумма вашего платежа %2)"));
        QTranslator portuguese;
        QVERIFY(portuguese.load(":/languages/energypay_pt.qm"));
        QCOMPARE(portuguese.translate("Energo", "No, I have`t a meter reading"), QString::fromUtf8("Não, não tenho credelec"));
        // The translation files are resources that come with the plug-in: present while it is
        // loaded and gone once the process has been cleaned up. Both translators have to be loaded
        // before this call.
        rig->cleanupProcess();
        QVERIFY(!QFile::exists(":/languages/energypay_ru.qm"));
    }

    // The questions in the kiosk's language after a switch.
    void questionsAfterALanguageSwitch_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("peni");
        QTest::addColumn<QString>("meters");
        QTest::newRow("ru") << "ru" << QString::fromUtf8("Начислена ли Вам пеня?|Да, у меня есть пеня|Нет, у меня нет пени")
                            << QString::fromUtf8("Есть ли у Вас показания счетчиков?|Да, ввести показания|Нет, у меня нет показаний");
        QTest::newRow("pt") << "pt" << QString::fromUtf8("Você tem cêntimos?|Sim, tenho cêntimos|Não, não tenho cêntimos")
                            << QString::fromUtf8("Deseja inserir o credelec?|Sim, eu tenho credelec|Não, não tenho credelec");
        // "default" stands for the untranslated source strings, so their spelling must match the
        // plug-in's literally.
        QTest::newRow("en") << "default" << "Have you peni?|Yes, I have peni|No, I have`t peni"
                            << "Want to enter meter readings?|Yes, I have a meter reading|No, I have`t a meter reading";
    }
    void questionsAfterALanguageSwitch()
    {
        QFETCH(QString, language);
        QFETCH(QString, peni);
        QFETCH(QString, meters);
        addProvider(standardFields());
        QVERIFY(begin());
        Translator translator;
        // The language changes when the plug-in is already running but before the first question,
        // so a text prepared at the start would show up here in the wrong language.
        translator.setLanguage(language);
        act("v:123456");
        act("v:45");
        // The same widget puts both questions, so the pointer taken at the penalty's question is
        // still good after "no" has moved on to the meters. Its custom text holds question, yes
        // and no, separated by '|'.
        auto* accept = qobject_cast<FakeChangeProvider*>(rig->current());
        QVERIFY(accept);
        QCOMPARE(accept->custom, peni);
        act("no");
        QCOMPARE(accept->custom, meters);
    }

    void checkNumbers_data()
    {
        QTest::addColumn<qlonglong>("account");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("check");
        // This is the pair the other tests type in: account 123456 goes with check number 45,
        // which is why "v:45" passes and "v:44" raises the error screen.
        QTest::newRow("123456") << 123456LL << "e1" << 45;
        QTest::newRow("123456 for qelt") << 123456LL << "qelt" << 75;
        // The same 75 as in lower case: the case of the provider id makes no difference.
        QTest::newRow("provider in capitals") << 123456LL << "QELT" << 75;
        QTest::newRow("one digit, no reduction") << 7LL << "e1" << 71;
        QTest::newRow("empty account") << 0LL << "e1" << 63;
        QTest::newRow("empty account, qelt") << 0LL << "qelt" << 73;
    }
    void checkNumbers()
    {
        QFETCH(qlonglong, account);
        QFETCH(QString, provider);
        QFETCH(int, check);
        addProvider(standardFields());
        QVERIFY(begin());
        int got = -1;
        // The provider id is handed over as an argument, so "qelt" needs no row in static.dat. The
        // argument types must match the method's signature exactly, or the call is not found.
        QVERIFY(QMetaObject::invokeMethod(plugin, "checkNumberOf", Q_RETURN_ARG(int, got), Q_ARG(qlonglong, account),
                                          Q_ARG(QString, provider)));
        QCOMPARE(got, check);
    }

    // "No" on the penalty's question: "0" for a field named exactly "peni",
    // else the default value of a required field.
    void ignoredValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("defaultValue");
        QTest::addColumn<QString>("expected");
        QTest::newRow("peni") << "peni" << false << "" << "0";
        QTest::newRow("peni, required with a default") << "peni" << true << "7" << "0";
        // "Peni" still gets the yes/no question but not the fixed "0". So the question ignores
        // case while the zero does not, and the value falls back to the default, 7.
        QTest::newRow("Peni, required with a default") << "Peni" << true << "7" << "7";
        QTest::newRow("Peni, not required") << "Peni" << false << "7" << "";
    }
    void ignoredValues()
    {
        QFETCH(QString, name);
        QFETCH(bool, required);
        QFETCH(QString, defaultValue);
        QFETCH(QString, expected);
        // Without "cs" there is no check number to match, so any account, such as 1, leads
        // straight to the question.
        addProvider({{"account"}, {name, "text", true, required, defaultValue}});
        QVERIFY(begin());
        act("v:1");
        QCOMPARE(screen(), "Q:" + name + "=");
        act("no");
        QCOMPARE(screen(), QStringLiteral("step:8"));
        QCOMPARE(value(name), expected);
    }

    // The cash-in screen: the penalty row, the amount without it, no fee row
    // without a commission; the table without "cs", skipped fields or a zero
    // penalty; then the payment, its row and its receipt.
    void cashInAndReceipt_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<double>("peni");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("receipt");
        // Skipped fields stay on the receipt, empty; the penalty comes last, as money.
        const QString head = QStringLiteral("account: [jb]123456\r\ncs: [jb]45\r\n");
        // 100 is paid in and 12 is the penalty, so 88 is left to pay. "No" to the meters leaves
        // both counters empty: no rows on the screen, but two empty lines on the receipt.
        QTest::newRow("penalty, no meters") << QStringList({"v:123456", "v:45", "yes", "v:12", "no"}) << 12.0
                                            << QStringList({"account", "peni"})
                                            << head + "counter_1: [jb]\r\ncounter_2: [jb]\r\npeni: [jb]" + money(12)
                                                   + "\r\n|toPay=" + money(88);
        // Saying "no" to the penalty stores "0", which hides its row on the screen but is still
        // printed on the receipt as a zero amount.
        QTest::newRow("no penalty, meters") << QStringList({"v:123456", "v:45", "no", "yes", "v:5", "v:6"}) << 0.0
                                            << QStringList({"account", "counter_1", "counter_2"})
                                            << head + "counter_1: [jb]5\r\ncounter_2: [jb]6\r\npeni: [jb]" + money(0)
                                                   + "\r\n|toPay=" + money(100);
        // 100 minus 500 would be negative, so the amount to pay is held at zero.
        QTest::newRow("penalty above the money") << QStringList({"v:123456", "v:45", "yes", "v:500", "no"}) << 500.0
                                                 << QStringList({"account", "peni"})
                                                 << head + "counter_1: [jb]\r\ncounter_2: [jb]\r\npeni: [jb]" + money(500)
                                                        + "\r\n|toPay=" + money(0);
    }
    void cashInAndReceipt()
    {
        QFETCH(QStringList, actions);
        QFETCH(double, peni);
        QFETCH(QStringList, rows);
        QFETCH(QString, receipt);
        writeTemplate("%%fieldList%%|toPay=%%toPay%%");
        addProvider(standardFields());
        QVERIFY(begin());
        FakeTarvik* t = toCashIn(actions);
        QVERIFY(t);
        // The penalty and the amount to pay are set as soon as the screen opens, before any note.
        // "Fee" is absent because no commission is stored; commissionRow() covers the other case.
        QCOMPARE(t->custom.keys(), QStringList({"ToPay", "peni"}));
        QCOMPARE(rowNames(t), rows);
        rig->validator.sendStacked(1, 100);
        // The note reaches the register and the screen by way of events, so settle() has to run
        // before any sum is read.
        rig->settle();
        QCOMPARE(rig->reg->paymentMoney(), 100.0);
        QCOMPARE(t->custom.value("peni"), money(peni));
        QCOMPARE(t->custom.value("ToPay"), money(qMax(0.0, 100 - peni)));
        emit t->nextClicked();
        QVERIFY(rig->process->currentPaymentStep() > PAYMENT_STEP_PAY);
        const QString file = plugin->saveReceipt();
        QFile saved(file);
        QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(file));
        QCOMPARE(QString::fromUtf8(saved.readAll()), receipt);
        // The payment's row as the gateway will read it.
        QCOMPARE(sqliteCli(rig->dbPath() + "base.dat", "SELECT amount || ' ' || state_id FROM payTransaction WHERE onlyCheck='false'"),
                 "100.0 " + PaymentState::getStateName(PaymentState::ServerOk));
        const QString data = sqliteCli(rig->dbPath() + "base.dat", "SELECT data FROM payTransaction WHERE onlyCheck='false'");
        QVERIFY2(data.contains("123456") && data.contains("45"), qPrintable(data));
        // The saved text stays the receipt.
        QCOMPARE(plugin->saveReceipt(), file);
    }

    void commissionRow()
    {
        addProvider(standardFields());
        // Five percent from the first unit on, with no fixed part. It has to be in the database
        // before begin().
        rig->exec(QStringLiteral("static.dat"),
                  QStringLiteral("INSERT INTO commission (provider_id, min, percent, fix) VALUES ('e1', 0, 5, 0)"));
        QVERIFY(begin());
        FakeTarvik* t = toCashIn({"v:123456", "v:45", "no", "no"});
        QVERIFY(t);
        QCOMPARE(t->custom.keys(), QStringList({"Fee", "ToPay", "peni"}));
    }

    // A note is stacked while the sum after commission stays below the maximum.
    void escrowBelowTheMaximum_data()
    {
        QTest::addColumn<double>("nominal");
        QTest::addColumn<QString>("answer");
        // 100 is already held and the maximum is 150. 40 more makes 140 and is stacked, 50 makes
        // exactly 150 and is returned, so the limit itself is already too much.
        QTest::newRow("below") << 40.0 << "billStack";
        QTest::newRow("reaching the maximum") << 50.0 << "billReturn";
        QTest::newRow("over") << 100.0 << "billReturn";
    }
    void escrowBelowTheMaximum()
    {
        QFETCH(double, nominal);
        QFETCH(QString, answer);
        addProvider(standardFields(), 10, 150);
        QVERIFY(begin());
        QVERIFY(toCashIn({"v:123456", "v:45", "no", "no"}));
        rig->validator.sendStacked(1, 100);
        rig->settle();
        // Forgets what the validator was told for the first note, so that the answer found below
        // belongs to the note in escrow.
        rig->validator.calls.clear();
        rig->validator.sendEscrow(nominal);
        rig->settle();
        QVERIFY2(rig->validator.calls.contains(answer), qPrintable(rig->validator.calls.join(',')));
    }

    void minimumQuestion_data()
    {
        QTest::addColumn<double>("minAmount");
        QTest::addColumn<bool>("asks");
        // 50 is paid in. A minimum of 50 is met by exactly that sum, while 50.01 brings up the
        // question.
        QTest::newRow("equal passes") << 50.0 << false;
        QTest::newRow("a cent below asks") << 50.01 << true;
    }
    void minimumQuestion()
    {
        QFETCH(double, minAmount);
        QFETCH(bool, asks);
        addProvider(standardFields(), minAmount);
        QVERIFY(begin());
        FakeTarvik* t = toCashIn({"v:123456", "v:45", "no", "no"});
        QVERIFY(t);
        rig->validator.sendStacked(1, 50);
        rig->settle();
        emit t->nextClicked();
        if (!asks) {
            QVERIFY(rig->process->currentPaymentStep() > PAYMENT_STEP_PAY);
            return;
        }
        // The question takes the place of the cash-in screen while the money stays held. Its first
        // button, "Add money", is the one reported by noClicked.
        auto* q = qobject_cast<FakeQuestion*>(rig->current());
        QVERIFY(q);
        QCOMPARE(q->question, QStringLiteral("Attention!\nThe minimal amount value is %1 (your amount is %2)|< Add money:1|Force proceed >:1")
                                  .arg(money(minAmount), money(50)));
        // A note the device finishes stacking now is still the customer's.
        rig->validator.sendStacked(1, 10);
        rig->settle();
        QCOMPARE(rig->reg->money(), 60.0);
        emit q->noClicked();
        QCOMPARE(rig->current(), static_cast<QWidget*>(t));   // back to the cash-in with money held
        emit t->nextClicked();   // 60 passes now
        QVERIFY(rig->process->currentPaymentStep() > PAYMENT_STEP_PAY);
        QCOMPARE(sqliteCli(rig->dbPath() + "base.dat", "SELECT amount FROM payTransaction WHERE onlyCheck='false'"), "60.0");
    }

    // A note the device finishes stacking after Pay switched the receivers
    // off is still the customer's money: booked once, as money left over.
    void noteAfterPayIsKept()
    {
        addProvider(standardFields());
        QVERIFY(begin());
        FakeTarvik* t = toCashIn({"v:123456", "v:45", "no", "no"});
        QVERIFY(t);
        rig->validator.sendStacked(1, 100);
        rig->settle();
        emit t->nextClicked();
        QVERIFY(rig->process->currentPaymentStep() > PAYMENT_STEP_PAY);
        rig->validator.sendStacked(1, 10);
        rig->settle();
        // The payment has taken its 100, so the register holds just the late 10.
        QCOMPARE(rig->reg->money(), 10.0);
        QCOMPARE(rig->core.booked, 0);   // the plug-in took the report
        // The session's totals are written on closing, so the queries come after it: two notes in
        // the box, 10 left over and the payment still at 100.
        rig->reg->close(1000);
        QCOMPARE(sqliteCli(rig->dbPath() + "base.dat", "SELECT sum(count) FROM noteOperations WHERE toBox=1"), QStringLiteral("2"));
        QCOMPARE(sqliteCli(rig->dbPath() + "base.dat", "SELECT sum(remains) FROM session"), QStringLiteral("10.0"));
        QCOMPARE(sqliteCli(rig->dbPath() + "base.dat", "SELECT amount FROM payTransaction WHERE onlyCheck='false'"),
                 QStringLiteral("100.0"));
    }

    // Time-out at the cash-in: the money goes to the account, below the minimum too.
    void timeoutPaysAndCloses()
    {
        // A minimum of 500 against a single note of 50 would raise the question if the customer
        // pressed next. On time-out nobody is there to answer it, so the payment goes through
        // without asking.
        addProvider(standardFields(), 500);
        QVERIFY(begin());
        QVERIFY(toCashIn({"v:123456", "v:45", "no", "no"}));
        rig->validator.sendStacked(1, 50);
        rig->settle();
        QVERIFY(plugin->timeout());
        QVERIFY(!rig->reg->isOpened());
        QCOMPARE(sqliteCli(rig->dbPath() + "base.dat", "SELECT amount || ' ' || state_id FROM payTransaction WHERE onlyCheck='false'"),
                 "50.0 " + PaymentState::getStateName(PaymentState::ServerOk));
    }

    // Back without money leaves PAY for the confirmation; with money it stays.
    void backFromTheCashIn()
    {
        addProvider(standardFields());
        QVERIFY(begin());
        FakeTarvik* t = toCashIn({"v:123456", "v:45", "no", "no"});
        QVERIFY(t);
        emit t->backClicked();
        QCOMPARE(rig->process->currentPaymentStep(), PAYMENT_STEP_POSTCHECK);
        emit rig->forms.wgtPostCheck->nextClicked();
        // Coming forward again shows the very same widget, so t stays valid for the second half.
        QCOMPARE(cashIn(), t);
        rig->validator.sendStacked(1, 10);
        rig->settle();
        emit t->backClicked();
        QCOMPARE(cashIn(), t);
    }

    // The field walk: after each action, what the customer sees.
    void fieldWalk_data()
    {
        // Each trace entry is the screen after the action at the same position, so both lists are
        // equally long. The opening screen is not part of the trace.
        QTest::addColumn<QList<FieldRow>>("fieldRows");
        QTest::addColumn<QStringList>("vars");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("trace");
        const QList<FieldRow> all = standardFields();
        QTest::newRow("every field") << all << QStringList()
            << QStringList({"v:123456", "v:45", "yes", "v:12", "yes", "v:100", "v:200"})
            << QStringList({"N:cs", "Q:peni=", "N:peni", "Q:counter_1=", "N:counter_1", "N:counter_2", "step:8"});
        // One "no" at "counter_1" covers "counter_2" as well, which is why four actions finish
        // five fields.
        QTest::newRow("no to both questions") << all << QStringList() << QStringList({"v:123456", "v:45", "no", "no"})
                                              << QStringList({"N:cs", "Q:peni=", "Q:counter_1=", "step:8"});
        // Going back from the confirmation passes over the skipped penalty and meters without
        // asking again and lands on "cs", the last field that was typed.
        QTest::newRow("skipped both ways, back from the confirmation") << all << QStringList()
            << QStringList({"v:123456", "v:45", "no", "no", "back", "back", "back"})
            << QStringList({"N:cs", "Q:peni=", "Q:counter_1=", "step:8", "N:cs", "N:account", "step:0"});
        // The error leads back to the account and not to the check number, so both are entered
        // again.
        QTest::newRow("wrong check number") << all << QStringList()
            << QStringList({"v:123456", "v:44", "correct", "v:123456", "v:45"})
            << QStringList({"N:cs", "E:Error check account number <b>123456</b>", "N:account", "N:cs", "Q:peni="});
        // Since 7 was entered, back from the meters' question opens the penalty's number screen.
        // Going back further and forward again puts the question anew with nothing after the
        // equals sign: the 7 is gone.
        QTest::newRow("peni asked again, emptied") << all << QStringList()
            << QStringList({"v:123456", "v:45", "yes", "v:7", "back", "back", "v:45"})
            << QStringList({"N:cs", "Q:peni=", "N:peni", "Q:counter_1=", "N:peni", "N:cs", "Q:peni="});
        QTest::newRow("back from a question") << all << QStringList() << QStringList({"v:123456", "v:45", "back", "back", "back"})
                                              << QStringList({"N:cs", "Q:peni=", "N:cs", "N:account", "step:0"});
        // Fields filled from the session are not shown, so the walk opens on the penalty's
        // question and its first action is already the "no".
        QTest::newRow("session variables passed") << all << QStringList({"account=123456", "cs=45"}) << QStringList({"no"})
                                                  << QStringList({"Q:counter_1="});
        QTest::newRow("all from session variables") << all
            << QStringList({"account=123456", "cs=45", "peni=3", "counter_1=1", "counter_2=2"}) << QStringList()
            << QStringList();
        // The meters' question hangs on "counter_1". Placed before it, "counter_2" gets a plain
        // number screen, and the "no" that follows leaves its value alone.
        QTest::newRow("a meter field before counter_1 is ordinary")
            << QList<FieldRow>({{"account"}, {"counter_2"}, {"counter_1"}}) << QStringList()
            << QStringList({"v:1", "v:2", "no"}) << QStringList({"N:counter_2", "Q:counter_1=", "step:8"});
        QTest::newRow("not a number field: the walk stays")
            << QList<FieldRow>({{"account"}, {"kind", "list", false}}) << QStringList() << QStringList({"v:1", "back"})
            << QStringList({"N:account", "step:0"});
    }
    void fieldWalk()
    {
        QFETCH(QList<FieldRow>, fieldRows);
        QFETCH(QStringList, vars);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, trace);
        addProvider(fieldRows);
        // Splits at the first '=' only, so a value could contain further ones. The variables must
        // be in place before the plug-in starts, as that is when the walk skips the fields they
        // fill.
        for (const QString& v : vars)
            rig->vars.add(v.section('=', 0, 0), v.section('=', 1));
        plugin = rig->startPlugin(QStringLiteral("e1"));
        QVERIFY(plugin);
        // True only for the row that supplies a variable for each field. With nothing left to ask,
        // the process is already at the confirmation and there are no actions to play.
        if (vars.size() == fieldRows.size()) {
            QCOMPARE(screen(), QStringLiteral("step:8"));   // no screen of the walk at all
            QCOMPARE(value("peni"), QStringLiteral("3"));
            return;
        }
        if (vars.isEmpty())
            QCOMPARE(screen(), QStringLiteral("N:account"));
        QStringList got;
        for (const QString& a : actions) {
            act(a);
            // Ends the walk at the action that failed; otherwise the next one would be played on
            // the wrong screen and bury the first message.
            if (QTest::currentTestFailed())
                return;
            got << screen();
        }
        QCOMPARE(got, trace);
    }
};

// The class with Q_OBJECT is defined in this source file, so moc's output is included after it.
QTEST_MAIN(TestEnergypay)
#include "tst_energypay.moc"
