// The payment lookup on the test skin's widgets and the real store: its
// three entry steps, the result page and the way to the service menu.

#include "registerfixture.h"

#include <support/fakeforms.h>

#include "paymentinfo.h"

#include <common/paymentstate.h>
#include <common/settings.h>
#include <translator/translator.h>

#include <QSignalSpy>
#include <QtTest>

namespace {

// The terminal's own point and user numbers. init() stores them in the settings, so a lookup typed
// with exactly these two passes as the kiosk's own, and the foreign rows of resultPage differ from
// them by one character or a leading zero.
const QString OwnPoint = QStringLiteral("1234");
const QString OwnUser = QStringLiteral("56789");

// The whole result page as it has to be, built apart from PaymentInfo. resultPage compares it for
// equality, so a change to the page's markup, row order or labels has to be made here too. The
// state's title and description come from PaymentState, so rewording them there doesn't break this
// test.
QString page(const QString& terminal, const QString& id, int state)
{
    auto row = [](const QString& label, const QString& value) {
        // The two-argument arg() fills both places in one pass, so a percent sign in a label or
        // value isn't taken for a place marker.
        return QStringLiteral("<tr><td width=\"40%\">%1: </td><td width=\"1%\"></td><td width=\"60%\">%2</td></tr>").arg(label, value);
    };
    return QStringLiteral("<html><head><style type=\"text/css\"> th, td { font-family: Arial; font-weight: normal; "
                          "font-size: 28px;} </style></head><body style=\"-moz-user-select: none; -khtml-user-select: "
                          "none; user-select: none; -webkit-user-select: none;\" ondragstart=\"return false\"><center>"
                          "<table width=\"80%\" align=\"center\">")
        + row("Terminal number", terminal) + row("Transaction ID", id) + row("Status", PaymentState::getStateTitle(state))
        + row("Details", PaymentState::getStateDescription(state)) + QStringLiteral("</table></center></body></html>");
}

} // namespace

// Drives PaymentInfo through the test skin's widgets: enter() plays a customer's Next, the emitted
// signals play Back and Finish, and the checks read what the widgets were given. Qt Test runs
// init() and cleanup() around each test and each data row, so every lookup starts with a fresh
// store, one paid payment and a new PaymentInfo.
class PaymentInfoTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<RegisterFixture> fx;
    std::unique_ptr<FakeForms> forms;
    std::unique_ptr<PaymentInfo> info;
    qint64 paid = 0;

    // One widget serves all three entry steps, so its field, step and info texts change under the
    // same pointer. The cast is unchecked and holds because init() gives the PaymentInfo a
    // FakeForms; it needs a live info.
    FakePaymentNumber* number() { return static_cast<FakePaymentNumber*>(info->numberWidget()); }
    FakePostCheck* result() { return static_cast<FakePostCheck*>(info->resultWidget()); }

    // Types the text on the number pad and presses Next.
    void enter(const QString& text)
    {
        // Replaces whatever the step filled in, so the caller needn't clear the entry first.
        number()->edit->setText(text);
        number()->onNextClick();
    }

private slots:
    void init()
    {
        fx.reset(new RegisterFixture);
        // A failure here ends init(), and Qt Test then skips the test itself but still runs
        // cleanup().
        QVERIFY(fx->ready());
        KioskFixture::setSetting(Settings::keyPath<Setting::auth>(Setting::auth::pointId), OwnPoint);
        KioskFixture::setSetting(Settings::keyPath<Setting::auth>(Setting::auth::userId), OwnUser);
        // The collector whose phone collectorPhoneOpensTheServiceMenu types.
        fx->exec(QStringLiteral("base.dat"), QStringLiteral("INSERT INTO collectors (name, basePassword, phone) VALUES ('c', 'x', '9001112233')"));
        paid = qint64(fx->pay->addPayment(testProvider(), 100, 0, 1, false));
        // PsOk is the state that the -1 rows of resultPage expect to read back.
        fx->pay->changePaymentStateAndAmount(paid, PaymentState::PsOk, 100, 0);
        forms.reset(new FakeForms);
        forms->init();
        // Made last, since it takes the skin by plain pointer and doesn't own it.
        info.reset(new PaymentInfo(forms.get(), fx->root));
    }
    void cleanup()
    {
        // The lookup goes before the skin, because its destruction takes its widgets out of the
        // skin's list; the store it was made on goes last.
        info.reset();
        forms.reset();
        fx.reset();
    }

    void entrySteps()
    {
        // Both spies are set before start(), so the totals at the end cover the whole walk.
        QSignalSpy timeouts(info.get(), &PaymentInfo::resetFormTimeout);
        QSignalSpy main(info.get(), &PaymentInfo::gotoMain);
        QCOMPARE(number()->keyboardType, 2);
        info->start();
        QCOMPARE(forms->shown.last(), static_cast<QWidget*>(number()));
        const Field f = number()->currentField();
        QCOMPARE(f.name, QStringLiteral("point"));
        QCOMPARE(f.caption, QStringLiteral("Point ID"));
        QVERIFY(f.required && f.number && f.minLength == 1 && f.maxLength == 20 && f.type == QLatin1String("text"));
        QCOMPARE(number()->step, QStringLiteral("1/3"));
        // The upper-case blue half shows which part of the terminal number is asked for: the point
        // here, the user on the next step, and no hint at all on the third.
        QCOMPARE(number()->info, QStringLiteral("text:Terminal number (<b><span style=\"color:blue;\">XXXX</span></b>:xxxxx)||"));

        enter(QStringLiteral("0"));
        QCOMPARE(number()->currentField().name, QStringLiteral("user"));
        QCOMPARE(number()->step, QStringLiteral("2/3"));
        QCOMPARE(number()->info, QStringLiteral("text:Terminal number (xxxx:<b><span style=\"color:blue;\">XXXXX</span></b>)||"));
        // A point of "0" comes back as an empty entry.
        emit number()->backClicked();
        // step() counts from 0 while the screen counts from 1: 0 to 2 are the entries shown as 1/3
        // to 3/3, and 3 is the result page.
        QCOMPARE(info->step(), 0);
        QCOMPARE(number()->edit->text(), QString());
        enter(OwnPoint);
        enter(OwnUser);
        QCOMPARE(number()->currentField().caption, QStringLiteral("Transaction ID"));
        QCOMPARE(number()->step, QStringLiteral("3/3"));
        QCOMPARE(number()->info, QStringLiteral("text:||"));
        // Back on the user step keeps the entered point.
        emit number()->backClicked();
        emit number()->backClicked();
        QCOMPARE(number()->edit->text(), OwnPoint);
        enter(OwnPoint);
        enter(OwnUser);
        enter(QString::number(paid));
        QCOMPARE(info->step(), 3);
        QCOMPARE(forms->shown.last(), static_cast<QWidget*>(result()));
        QCOMPARE(result()->title, QStringLiteral("Payment info"));
        QCOMPARE(result()->iconPath, QString());
        QCOMPARE(result()->buttons, QStringLiteral("New payment info:1|Finish:1|:0"));
        // New payment info empties all three entries.
        emit result()->backClicked();
        QCOMPARE(info->step(), 0);
        QCOMPARE(number()->edit->text(), QString());
        // The user entry held a number before the restart, so an empty field on the second step
        // shows that more than the visible entry was cleared.
        enter(QStringLiteral("1"));
        QCOMPARE(number()->edit->text(), QString());
        emit number()->backClicked();
        // The first Back returns from the user step to the point step, and only this one, pressed
        // on the first step, leaves for the main page.
        emit number()->backClicked();
        QCOMPARE(main.count(), 1);
        info->start();
        // The "1" entered before leaving is gone: start() opens with an empty point.
        QCOMPARE(number()->edit->text(), QString());
        enter(OwnPoint);
        enter(OwnUser);
        enter(QString::number(paid));
        emit result()->nextClicked();
        QCOMPARE(main.count(), 2);
        // Every Next and Back asked for another minute.
        QCOMPARE(timeouts.count(), 17);
        for (const QList<QVariant>& t : qAsConst(timeouts))
            QCOMPARE(t.first().toInt(), 60000);
        // Zeroed first, so that only the call from retranslate() is counted.
        result()->translations = 0;
        info->retranslate();
        QCOMPARE(result()->translations, 1);
    }

    // The entry's captions and headings, and the result's state, in the
    // kiosk's language: a customer reads no state identifier.
    void textsInTheKiosksLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("details");
        // The closing "<" makes the text end where its table cell ends, so a longer text wouldn't
        // match. The terminal text stops at the bracket because it is compared as a prefix.
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("Номер точки") << QStringLiteral("Номер терминала (")
                            << QStringLiteral("Номер пользователя") << QStringLiteral("Статус: </td><td width=\"1%\"></td><td width=\"60%\">Данные не совпадают<")
                            << QStringLiteral("Подробности: </td><td width=\"1%\"></td><td width=\"60%\">Данные платежа не совпадают, платёж не отправлен. Проверьте номер терминала и номер транзакции по чеку<");
        QTest::newRow("pt") << QStringLiteral("pt") << QStringLiteral("ID do ponto")
                            << QStringLiteral("Número do terminal (") << QStringLiteral("ID do utilizador")
                            << QStringLiteral(">Dados não coincidem<") << QStringLiteral(">Os dados do pagamento não coincidem, não enviado. Verifique os números do terminal e da transação no recibo<");
    }
    void textsInTheKiosksLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, point);
        QFETCH(QString, terminal);
        QFETCH(QString, user);
        QFETCH(QString, state);
        QFETCH(QString, details);
        Translator translator;
        // The PaymentInfo exists since init(), so its captions have to follow a language chosen
        // after it was made.
        translator.setLanguage(language);
        info->start();
        QCOMPARE(number()->currentField().caption, point);
        QVERIFY2(number()->info.startsWith(QStringLiteral("text:") + terminal), qPrintable(number()->info));
        enter(OwnPoint);
        QCOMPARE(number()->currentField().caption, user);
        QVERIFY2(number()->info.startsWith(QStringLiteral("text:") + terminal), qPrintable(number()->info));
        // A foreign user number: state 13, by its name and description for a customer.
        enter(QStringLiteral("1"));
        enter(QString::number(paid));
        QVERIFY2(result()->detail.contains(state), qPrintable(result()->detail));
        QVERIFY2(result()->detail.contains(details), qPrintable(result()->detail));
        QVERIFY(!result()->detail.contains(PaymentState::getStateName(PaymentState::PsHashError)));
        // resultPage runs next and expects English row labels.
        translator.setLanguage(QStringLiteral("en"));
    }

    void resultPage_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("id");   // "paid": the stored payment's id
        QTest::addColumn<int>("state");    // -1: the stored payment's
        QTest::newRow("own terminal, stored payment") << OwnPoint << OwnUser << "paid" << -1;
        // Zeros before the transaction ID don't matter, while in the last row a zero before the
        // point makes it foreign.
        QTest::newRow("leading zeros") << OwnPoint << OwnUser << "000paid" << -1;
        QTest::newRow("no such payment") << OwnPoint << OwnUser << "999999" << 14;
        QTest::newRow("foreign point") << "1235" << OwnUser << "paid" << 13;
        QTest::newRow("foreign user, one character") << OwnPoint << "56788" << "paid" << 13;
        QTest::newRow("point with a leading zero is another") << "01234" << OwnUser << "paid" << 13;
    }

    void resultPage()
    {
        QFETCH(QString, point);
        QFETCH(QString, user);
        QFETCH(QString, id);
        QFETCH(int, state);
        // The payment's id is known only after init(), so the rows carry a placeholder: with id 7,
        // "000paid" becomes "0007". "999999" has none and stays.
        id.replace(QLatin1String("paid"), QString::number(paid));
        if (state < 0)
            state = PaymentState::PsOk;
        info->start();
        enter(point);
        enter(user);
        enter(id);
        // The terminal and transaction numbers are expected as typed, leading zeros included.
        QCOMPARE(result()->detail, page(point + ':' + user, id, state));
    }

    void collectorPhoneOpensTheServiceMenu()
    {
        QSignalSpy admin(info.get(), &PaymentInfo::gotoAdminForm);
        info->start();
        // The phone is recognised on every entry step. The service menu button sends it on without
        // moving the lookup, so the "1" at the end of each round is what leads to the next step.
        for (int step = 0; step < 3; ++step) {
            number()->edit->setText(QStringLiteral("9001112233"));
            QVERIFY(number()->adminButton);
            number()->onAdminButtonClick();
            QCOMPARE(admin.count(), step + 1);
            QCOMPARE(admin.last().first().toString(), QStringLiteral("9001112233"));
            enter(QStringLiteral("1"));
        }
    }

    void destructionTakesTheWidgetsFromTheSkin()
    {
        // Taken before the reset, as number() goes through info; afterwards the pointer is only
        // compared, not followed.
        QWidget* n = number();
        QVERIFY(forms->widgets().contains(n));
        info.reset();
        QVERIFY(!forms->widgets().contains(n));
    }
};

// Supplies the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(PaymentInfoTest)
#include "tst_paymentinfo.moc"
