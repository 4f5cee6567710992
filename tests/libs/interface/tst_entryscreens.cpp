/*
 * Tests the screens on which a customer types an account number or text, with fakes standing in
 * for the visible widgets. A field is handed over with setPaymentField, its value is edited
 * through the fake's line edit, and the base class decides whether the next key is enabled,
 * whether a number opens the service zone and whether the value is passed on. A second group of
 * tests writes help and logo files under a temporary application root and checks which of them is
 * picked. Those tests need the root to exist before the paths are asked for.
 */
#include <support/fakeforms.h>

#include <common/applicationpaths.h>
#include <support/largepng.h>
#include <support/tempapproot.h>

#include <QtTest>

namespace {
// Accepts numbers of 3 to 10 digits: "999" passes, "12" is too short and "12a45" is no number.
// Tests that type longer entries raise maxLength themselves.
Field numberField(const QString& userValue = QString(), const QString& defaultValue = QString())
{
    Field f;
    f.name = "account";
    f.caption = "Account";
    f.required = true;
    f.minLength = 3;
    f.maxLength = 10;
    f.number = true;
    f.userValue = userValue;
    f.defaultValue = defaultValue;
    return f;
}

void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed check marks the test as failed but returns from this helper only; the calling test
    // carries on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
}

// Logs the order in which the bases call the screen.
class OrderedNumber : public FakePaymentNumber
{
    Q_OBJECT
public:
    // Each override notes its call before handing on to the fake, so calls that the fake sets off
    // in turn are listed after it.
    void setFieldCaption(QString c) override { add("caption"); FakePaymentNumber::setFieldCaption(c); }
    void setStep(qint32 n, qint32 c) override { add("step"); FakePaymentNumber::setStep(n, c); }
    void setFieldLimits(QString mask, int length) override
    {
        // An empty mask is logged as "limits " with its trailing blank, which the expected list
        // has to repeat.
        add("limits " + mask);
        FakePaymentNumber::setFieldLimits(mask, length);
    }
    void setFieldText(QString text) override
    {
        // The line's own change signal is left out: only the bases' calls count.
        const QSignalBlocker quiet(edit);
        add("text " + text);
        FakePaymentNumber::setFieldText(text);
    }
    void setTextInfo(QString name, QString logo, QString text) override
    {
        add("help");
        FakePaymentNumber::setTextInfo(name, logo, text);
    }
    void onFieldChanged() override
    {
        add("changed");
        FakePaymentNumber::onFieldChanged();
    }
};

class TestEntryScreens : public QObject
{
    Q_OBJECT
private slots:
    void loadingShowsUserOrDefaultValue_data();
    void loadingShowsUserOrDefaultValue();
    void nextStoresTheValueOnlyWhenItPasses();
    void adminNumberOpensTheServiceZone();
    void noAdminNumbersNeverChangeTheKey();
    void emptyCollectorPhoneIsNoAdminNumber();
    void takingOverAFieldInOrder();
    void maskFlagResetPerField();
    void helpCandidatesInOrder_data();
    void helpCandidatesInOrder();
    void helpPrefersHtmlOverText();
    void helpWithoutFilesShowsNameAndLogo();
    void helpAndLogoOnlyByBareNames();
};

void TestEntryScreens::loadingShowsUserOrDefaultValue_data()
{
    QTest::addColumn<QString>("userValue");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("nextEnabled");
    QTest::newRow("user value") << "12345" << "999" << "12345" << true;
    // Three digits are exactly minLength, so the lower limit itself is allowed.
    QTest::newRow("default value") << "" << "999" << "999" << true;
    QTest::newRow("too short default") << "" << "12" << "12" << false;
    QTest::newRow("not a number") << "12a45" << "" << "12a45" << false;
}

void TestEntryScreens::loadingShowsUserOrDefaultValue()
{
    QFETCH(QString, userValue);
    QFETCH(QString, defaultValue);
    QFETCH(QString, shown);
    QFETCH(bool, nextEnabled);
    FakePaymentText w;
    w.setPaymentField(numberField(userValue, defaultValue), 2, 3);
    QCOMPARE(w.caption, QString("Account"));
    QCOMPARE(w.step, QString("2/3"));
    QCOMPARE(w.getFieldText(), shown);
    QCOMPARE(w.nextEnabled, nextEnabled);
}

void TestEntryScreens::nextStoresTheValueOnlyWhenItPasses()
{
    FakePaymentText w;
    QSignalSpy changed(&w, &AbstractWgtPaymentText::paymentFieldChanged);
    QSignalSpy next(&w, &AbstractWgtPaymentText::nextClicked);
    w.setPaymentField(numberField(), 1, 1);
    w.edit->setText("12");
    QVERIFY(!w.nextEnabled);
    // The handler is called directly, past the disabled key, so it has to check the value itself
    // and emit neither signal.
    w.onNextClick();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(next.count(), 0);

    w.edit->setText("1234");
    QVERIFY(w.nextEnabled);
    w.onNextClick();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<Field>().userValue, QString("1234"));
    QCOMPARE(next.count(), 1);
    // The screen keeps the accepted value in its own field as well as sending it out.
    QCOMPARE(w.currentField().userValue, QString("1234"));
}

void TestEntryScreens::adminNumberOpensTheServiceZone()
{
    TempAppRoot root;
    FakePaymentNumber w;
    QSignalSpy admin(&w, &AbstractWgtPaymentNumber::needGoToAdmin);
    w.setAdminNumber({"0501234567"});
    Field f = numberField();
    // The eleven-digit entry below has to fit, and numberField() allows only ten.
    f.maxLength = 12;
    w.setPaymentField(f, QString(), QString(), 1, 1);
    QVERIFY(!w.adminButton);
    w.edit->setText("0501234567");
    QVERIFY(w.adminButton);
    QCOMPARE(w.recognisedAdminNumber(), QString("0501234567"));
    // One digit more than the known number: the match is on the whole entry, not on its beginning.
    w.edit->setText("05012345678");
    QVERIFY(!w.adminButton);
    QVERIFY(w.recognisedAdminNumber().isEmpty());
    w.edit->setText("0501234567");
    w.onAdminButtonClick();
    QCOMPARE(admin.count(), 1);
    QCOMPARE(admin.first().first().toString(), QString("0501234567"));
    // One digit fewer does not match either.
    QVERIFY(!w.isAdminNumber("050123456"));
}

void TestEntryScreens::noAdminNumbersNeverChangeTheKey()
{
    TempAppRoot root;
    FakePaymentNumber w;
    // Set beforehand, so that any call hiding the key would be noticed; with no admin numbers set,
    // none may come.
    w.adminButton = true;   // whatever the pad shows stays
    w.setPaymentField(numberField(), "p1", "Provider", 1, 1);
    w.edit->setText("0501234567");
    QVERIFY(w.adminButton);
}

void TestEntryScreens::emptyCollectorPhoneIsNoAdminNumber()
{
    // A built-in collector without a phone gives an empty number, which every
    // fresh entry equals: no customer may see the service zone for it.
    TempAppRoot root;
    FakePaymentNumber w;
    w.adminButton = true;
    w.setAdminNumber({QString(), "0501234567"});
    Field f = numberField();
    f.maxLength = 12;
    w.setPaymentField(f, "p1", "Provider", 1, 1);
    // The key was preset to shown, so the screen must have hidden it actively although its entry
    // equals the empty number in the list.
    QVERIFY(!w.adminButton);
    QVERIFY(!w.isAdminNumber(QString()));
    w.edit->setText("0501234567");
    QVERIFY(w.adminButton);
    // Clearing brings back the empty entry after a real match, and the key has to go again.
    w.edit->clear();
    QVERIFY(!w.adminButton);
    QVERIFY(w.recognisedAdminNumber().isEmpty());
}

void TestEntryScreens::takingOverAFieldInOrder()
{
    TempAppRoot root;
    OrderedNumber w;
    w.setPaymentField(numberField("12345", "999"), "p1", "Provider", 1, 2);
    // Limits come before the text, so the value is put in under the new field's mask and length,
    // and the change handler runs last, when there is a text to judge.
    QCOMPARE(w.calls, QStringList({"help", "caption", "step", "limits ", "text 12345", "changed"}));
    QVERIFY(w.nextEnabled);
}

void TestEntryScreens::maskFlagResetPerField()
{
    // The first mask keeps its literals; the second says nothing of them, so
    // the collector's number is read without them.
    TempAppRoot root;
    FakePaymentNumber w;
    w.setAdminNumber({"123456"});
    Field literal = numberField();
    literal.mask = "999-999;1;_";
    w.setPaymentField(literal, "p1", "P", 1, 1);
    Field plain = numberField();
    plain.mask = "999-999";
    w.setPaymentField(plain, "p1", "P", 1, 1);
    // If the first mask's flag were still in force, the entry would be read as "123-456" and would
    // not equal the collector's number.
    w.edit->setText("123456");
    QVERIFY2(w.adminButton, qPrintable(w.getFieldText()));
}

void TestEntryScreens::helpCandidatesInOrder_data()
{
    // Files in the help folder ("name=content"), the provider id, what shows.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("shown");
    // The fake's text form is "text:name|logo|help"; here the help part is empty and the logo is
    // the placeholder.
    const QString noText = "text:Name|:/logos/no_picture.png|";
    // The candidates run from id and field joined by "_", through both joined directly, to the id
    // alone; the first that exists wins.
    QTest::newRow("id_field first") << QStringList{"mgf_account.html=a", "mgf.html=b"} << "mgf" << "html:a";
    QTest::newRow("joined name") << QStringList{"mgfaccount.html=j", "mgf.html=b"} << "mgf" << "html:j";
    QTest::newRow("id alone") << QStringList{"mgf.html=b"} << "mgf" << "html:b";
    QTest::newRow("trimmed before the blank id") << QStringList{"mgf_account.html=t", "mgf _account.html=r"}
                                                 << "mgf " << "html:t";
    QTest::newRow("blank id when trimmed is missing") << QStringList{"mgf _account.html=r"} << "mgf " << "html:r";
    // The empty file counts as found, so "mgf.html" is not tried; with nothing to show, the screen
    // falls back to name and logo.
    QTest::newRow("an empty html ends the search") << QStringList{"mgf_account.html=", "mgf.html=b"} << "mgf"
                                                   << noText;
    QTest::newRow("html of any candidate before text") << QStringList{"mgf_account.txt=t", "mgf.html=b"} << "mgf"
                                                       << "html:b";
    QTest::newRow("text route in the same order") << QStringList{"mgfaccount.txt=j", "mgf.txt=b"} << "mgf"
                                                  << noText + "j";
    QTest::newRow("nothing") << QStringList() << "mgf" << noText;
}

void TestEntryScreens::helpCandidatesInOrder()
{
    QFETCH(QStringList, files);
    QFETCH(QString, id);
    QFETCH(QString, shown);
    TempAppRoot root;
    const QString help = ApplicationPaths::getInstance()->payHelpPath();
    QVERIFY(QDir().mkpath(help));
    // The name is what stands before the first "=", and the rest is the content, so
    // "mgf_account.html=" creates an empty file.
    for (const QString& file : files)
        writeFile(help + file.section('=', 0, 0), file.section('=', 1).toUtf8());
    FakePaymentNumber w;
    w.setProviderInfo(id, "Name", "account");
    QCOMPARE(w.info, shown);
}

void TestEntryScreens::helpPrefersHtmlOverText()
{
    TempAppRoot root;
    const QString help = ApplicationPaths::getInstance()->payHelpPath();
    writeFile(help + "prv1_account.txt", "text help");
    writeFile(help + "prv1.html", QStringLiteral("<b>Справка</b>").toUtf8());
    FakePaymentNumber w;
    w.setPaymentField(numberField(), "prv1", "Provider", 1, 1);
    // The HTML file is named after the id alone, the last candidate, yet beats the text file that
    // matches id and field.
    QCOMPARE(w.info, QStringLiteral("html:<b>Справка</b>"));

    // The trimmed id is tried first, and ".txt" only when no ".html" exists.
    writeFile(help + "prv2account.txt", "joined");
    FakePaymentNumber w2;
    w2.setProviderInfo(" prv2 ", "Second", "account");
    QVERIFY2(w2.info.endsWith("|joined"), qPrintable(w2.info));
}

void TestEntryScreens::helpWithoutFilesShowsNameAndLogo()
{
    TempAppRoot root;
    FakePaymentNumber w;
    w.setProviderInfo("prv9", "Ninth", "account");
    // With no logo file either, the name is shown beside the built-in placeholder.
    QCOMPARE(w.info, QString("text:Ninth|:/logos/no_picture.png|"));

    const QString logo = ApplicationPaths::getInstance()->logosPath() + "prv9.png";
    writeFile(logo, goodLogo());
    w.setProviderInfo("prv9", "Ninth", "account");
    QCOMPARE(w.info, QString("text:Ninth|%1|").arg(logo));

    w.setProviderInfo("", "No id", "password");
    // An empty id gives an empty logo path, not even the placeholder.
    QCOMPARE(w.info, QString("text:No id||"));
}

void TestEntryScreens::helpAndLogoOnlyByBareNames()
{
    TempAppRoot root;
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    // Files beside the help and logo folders, which an id with folders would reach.
    QVERIFY(QDir().mkpath(paths->payHelpPath()) && QDir().mkpath(paths->logosPath()));
    // The help folder was created just above because opening a path through ".." generally needs
    // the folder before it to exist.
    writeFile(paths->payHelpPath() + "../outside.html", "outside");
    writeFile(paths->payHelpPath() + "../outside.txt", "outside");
    writeFile(paths->logosPath() + "../outside.png", "png");
    FakePaymentNumber w;
    w.setProviderInfo("../outside", "Outside", "");
    QCOMPARE(w.info, QString("text:Outside|:/logos/no_picture.png|"));
    // Here the id is plain and the field name carries the folders, so the joined name has to be
    // checked and not just the id.
    w.setProviderInfo("prv1", "Field with folders", "/../../outside");
    QCOMPARE(w.info, QString("text:Field with folders|:/logos/no_picture.png|"));
}

QTEST_MAIN(TestEntryScreens)
#include "tst_entryscreens.moc"
