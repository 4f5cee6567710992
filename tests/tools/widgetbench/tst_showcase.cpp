/*
 * Puts the showcase's number and text screens under a Tester and checks which views it offers,
 * which methods it lists and that edits in the field form reach the screen. The setup slot
 * prepares a temporary application root and loads the fonts before a screen is built. The test
 * slots then build a fresh screen and Tester per row or pass, so no log or field carries over. The
 * last slot also saves pictures of both windows.
 */
#include "testerprobe.h"

#include <widgetbench/paymentfieldview.h>

#include <ui_paymentfieldview.h>

#include <showcaselook.h>
#include <wgtpaymentnumber.h>
#include <wgtpaymenttext.h>

#include <support/tempapproot.h>

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Whether a label of the screen shows the text (the showcase names its
// labels its own way; the bench only needs to see what reached the screen).
bool showsText(QWidget* screen, const QString& text, bool whole)
{
    // The search is recursive and doesn't ask for visibility, so text on a hidden label counts
    // too.
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        if (whole ? label->text() == text : label->text().contains(text))
            return true;
    }
    return false;
}

}

class TestShowcase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void views_data();
    void views();
    void fieldsReachTheNumberEntry_data();
    void fieldsReachTheNumberEntry();
    void screenshots();

private:
    // Held by the test object, so the temporary root stays in place through all slots.
    QScopedPointer<TempAppRoot> m_root;
};

void TestShowcase::initTestCase()
{
    m_root.reset(new TempAppRoot);
    QVERIFY(m_root->isValid());
    QVERIFY(ShowcaseLook::loadFonts());
}

void TestShowcase::views_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("showProperties");
    QTest::addColumn<QStringList>("row");

    const QStringList all = {"PaymentFieldView:0", "PropertiesView:0", "MethodsView:0", "QssView:0"};
    QTest::newRow("number entry") << false << true << all;
    QTest::newRow("number entry, no properties") << false << false
                                                 << QStringList({"PaymentFieldView:0", "MethodsView:0", "QssView:0"});
    QTest::newRow("text entry") << true << true << all;
}

void TestShowcase::views()
{
    QFETCH(bool, text);
    QFETCH(bool, showProperties);
    QFETCH(QStringList, row);

    // Both branches meet in a WgtPaymentNumber pointer, which works because WgtPaymentText derives
    // from it here. The tester is declared after the screen and so is destroyed first.
    QScopedPointer<WgtPaymentNumber> screen(text ? new WgtPaymentText : new WgtPaymentNumber);
    Tester tester(screen.data(), &AbstractWgtPaymentNumber::staticMetaObject, showProperties);
    QCOMPARE(rowOf(tester), row);
    QCOMPARE(methodTitles(tester), numberEntryMethods());
}

void TestShowcase::fieldsReachTheNumberEntry_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<QString>("userValue");

    QTest::newRow("number entry") << false << "9031234567";
    // The text entry is a number entry too: the five-argument form reaches it.
    QTest::newRow("text entry") << true << "Ivanov";
}

void TestShowcase::fieldsReachTheNumberEntry()
{
    QFETCH(bool, text);
    QFETCH(QString, userValue);

    QScopedPointer<WgtPaymentNumber> screen(text ? new WgtPaymentText : new WgtPaymentNumber);
    // The text entry's interface is passed for the number screen as well, so one path serves both
    // rows.
    Tester tester(screen.data(), &AbstractWgtPaymentText::staticMetaObject, false);
    // Checked before any edit, so that finding "Test" further down proves the edits brought it.
    QVERIFY(!showsText(screen.data(), "Test", false));
    Ui::PaymentFieldView* ui = tester.paymentFieldView()->form();
    type(ui->lineEditCaption, "Номер телефона");
    type(ui->lineEditUserValue, userValue);
    QVERIFY(showsText(screen.data(), "Номер телефона", true));
    QVERIFY(showsText(screen.data(), "Test", false));   // the help panel of provider "Test"
    QCOMPARE(screen->getFieldText(), userValue);
    QCOMPARE(screen->currentField(), tester.paymentFieldView()->field());
}

void TestShowcase::screenshots()
{
    for (bool text : {false, true}) {
        QScopedPointer<WgtPaymentNumber> screen(text ? new WgtPaymentText : new WgtPaymentNumber);
        screen->setKeyboards(":/keyboard.ini", {"EN"});
        screen->show();
        Tester tester(screen.data(), &AbstractWgtPaymentNumber::staticMetaObject, true);
        tester.resize(1600, 900);
        tester.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tester));
        Ui::PaymentFieldView* ui = tester.paymentFieldView()->form();
        type(ui->lineEditCaption, text ? "Фамилия плательщика" : "Номер телефона");
        if (!text)
            type(ui->lineEditMask, "(000) 000-00-00;0;_");
        type(ui->lineEditUserValue, text ? "Иванов" : "9031234567");
        invokeFromPanel(tester, "onAdminButtonClick()");
        // The whole log is compared, so the field edits above must leave no line of their own; the
        // one line comes from the invoked method.
        QCOMPARE(logLines(tester), QStringList({"needGoToAdmin(QString)"}));
        const QString name = text ? "showcase_wgtpaymenttext" : "showcase_wgtpaymentnumber";
        saveScreenshot(&tester, "tester_" + name);
        saveScreenshot(screen.data(), name);
    }
}

QTEST_MAIN(TestShowcase)
#include "tst_showcase.moc"
