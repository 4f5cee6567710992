// The payment lookup on the default skin's own entry and confirmation
// screens, driven by their keys; a picture of each step is kept.

#include "registerfixture.h"

#include <support/fakeforms.h>

#include "paymentinfo.h"

#include <wgtpaymentnumber.h>
#include <wgtpostcheck.h>

#include <common/paymentstate.h>
#include <common/settings.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The test skin, with the default skin's two screens the lookup uses.
class SkinForms : public FakeForms
{
public:
    // The casts to WgtPaymentNumber and WgtPostCheck in the test below are right only because of
    // these two overrides.
    AbstractWgtPaymentNumber* createWgtPaymentNumber() override { return add(new WgtPaymentNumber); }
    AbstractWgtPostCheck* createWgtPostCheck() override { return add(new WgtPostCheck); }
};

// Without PAYMENTINFO_SCREENSHOTS in the environment nothing is written, so an ordinary run leaves
// no files. A failed save marks the test as failed, but QVERIFY returns only from this function
// and the test goes on.
void screenshot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("PAYMENTINFO_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Finds a child at any depth by its object name, which ties the test to the names in the skin's
// forms. A missing one gives null, and the warning tells which name it was.
template <typename T = QWidget>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qWarning("no child %s", name);
    return c;
}

} // namespace

// Walks one lookup through the real screens, with keys sent to the keyboard's slot and mouse
// clicks on the buttons. Unlike the test on fake widgets, it reads what the skin's labels and
// buttons really show.
class PaymentInfoSkinTest : public QObject
{
    Q_OBJECT

    void type(PaymentInfo& info, const QString& digits)
    {
        auto* n = static_cast<WgtPaymentNumber*>(info.numberWidget());
        // The field is shared by the steps and may still hold digits, such as the collector's
        // phone typed before the first call; the new ones would be added to them.
        child<QLineEdit>(n, "leField")->clear();
        for (const QChar c : digits)
            n->onKeyboardKeyClicked(QString(c));
        // A real click rather than a call of the slot, so a disabled or unconnected Next would
        // leave the lookup on its step.
        QTest::mouseClick(child<QPushButton>(n, "pbNext"), Qt::LeftButton);
    }

private slots:
    void threeStepsAndTheResultPage()
    {
        RegisterFixture fx;
        QVERIFY(fx.ready());
        KioskFixture::setSetting(Settings::keyPath<Setting::auth>(Setting::auth::pointId), QStringLiteral("1234"));
        KioskFixture::setSetting(Settings::keyPath<Setting::auth>(Setting::auth::userId), QStringLiteral("56789"));
        fx.exec(QStringLiteral("base.dat"), QStringLiteral("INSERT INTO collectors (name, basePassword, phone) VALUES ('c', 'x', '9001112233')"));
        const qint64 paid = qint64(fx.pay->addPayment(testProvider(), 100, 0, 1, false));
        fx.pay->changePaymentStateAndAmount(paid, PaymentState::PsOk, 100, 0);
        // The order of these locals matters: they are destroyed in reverse, so the lookup goes
        // first, then the skin that lists its widgets, then the store.
        SkinForms forms;
        forms.init();
        PaymentInfo info(&forms, fx.root);
        auto* number = static_cast<WgtPaymentNumber*>(info.numberWidget());
        auto* result = static_cast<WgtPostCheck*>(info.resultWidget());
        QSignalSpy admin(&info, &PaymentInfo::gotoAdminForm);

        info.start();
        QVERIFY(number->isVisible());
        QCOMPARE(child<QLabel>(number, "lFieldCaption")->text(), QStringLiteral("Point ID"));
        QVERIFY(child<QLabel>(number, "lStep")->text().contains(QLatin1Char('1')));
        screenshot(number, QStringLiteral("paymentinfo_point"));
        // A collector's phone typed here offers the way to the service menu.
        for (const QChar c : QStringLiteral("9001112233"))
            number->onKeyboardKeyClicked(QString(c));
        // The service menu key arrives through the same slot as the digits, told apart by its
        // text.
        number->onKeyboardKeyClicked(QStringLiteral("Admin zone"));
        QCOMPARE(admin.count(), 1);
        QCOMPARE(admin.first().first().toString(), QStringLiteral("9001112233"));

        type(info, QStringLiteral("1234"));
        QCOMPARE(child<QLabel>(number, "lFieldCaption")->text(), QStringLiteral("User ID"));
        screenshot(number, QStringLiteral("paymentinfo_user"));
        type(info, QStringLiteral("56789"));
        QCOMPARE(child<QLabel>(number, "lFieldCaption")->text(), QStringLiteral("Transaction ID"));
        // Typed with two leading zeros, and still the stored payment has to be found: with id 7
        // the entry is "007" and the status below is that of PsOk.
        type(info, QStringLiteral("00") + QString::number(paid));
        QCOMPARE(info.step(), 3);
        QVERIFY(result->isVisible());
        QCOMPARE(child<QLabel>(result, "label")->text(), QStringLiteral("Payment info"));
        const QString page = child<QLabel>(result, "lPayFields")->text();
        // The label's text() returns the HTML it was given, so whole table cells can be searched
        // for. The point and user entries appear joined by a colon.
        QVERIFY(page.contains(QStringLiteral("<td width=\"60%\">1234:56789</td>")));
        QVERIFY(page.contains("<td width=\"60%\">" + PaymentState::getStateTitle(PaymentState::PsOk) + "</td>"));
        QCOMPARE(child<QPushButton>(result, "pbBack")->text(), QStringLiteral("New payment info"));
        QCOMPARE(child<QPushButton>(result, "pbNext")->text(), QStringLiteral("Finish"));
        // isVisibleTo() asks whether the button itself is hidden, whatever the state of the page
        // around it.
        QVERIFY(!child<QPushButton>(result, "pbBackToMain")->isVisibleTo(result));
        screenshot(result, QStringLiteral("paymentinfo_result_page"));

        // New payment info starts again with empty entries.
        QTest::mouseClick(child<QPushButton>(result, "pbBack"), Qt::LeftButton);
        // Back on the first entry, with the widget from before: the pointer taken at the start is
        // still the one in use.
        QCOMPARE(info.step(), 0);
        QCOMPARE(child<QLineEdit>(number, "leField")->text(), QString());
    }
};

QTEST_MAIN(PaymentInfoSkinTest)
#include "tst_paymentinfoskin.moc"
