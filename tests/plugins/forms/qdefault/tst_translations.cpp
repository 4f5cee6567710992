/*
 * Checks that the default form screens show their texts in the language chosen through a
 * Translator. The data-driven tests set the language of their row, let the widgets write their
 * texts again through updateTranslation() or a setter, and read the result back from child widgets
 * found by object name. Expected texts are spelled out here, so a changed catalogue entry or a
 * renamed child has to be changed here as well. The Russian row also keeps screenshots of some
 * screens.
 */
#include "screenshot.h"
#include "widgetlookup.h"

#include <keyboard.h>
#include <wgtcashout.h>
#include <wgtchangeprovider.h>
#include <wgtcomplete.h>
#include <wgtpaymentbuttons.h>
#include <wgtpaymentnumber.h>
#include <wgtpaymenttext.h>
#include <wgtpostcheck.h>
#include <wgtprogress.h>
#include <wgtquestion.h>
#include <wgttarvik.h>

#include <translator/translator.h>

#include <QLabel>
#include <QtTest>

namespace {
// Plain ASCII, because the English row turns it into a QString with fromLatin1(); a character
// outside Latin-1 would come out garbled.
const char* const instructions =
    "Insert notes individually. Wait until the amount is displayed. Then select \"Pay\".";
}

// Qt Test runs the private slots in the order of declaration and pairs a test with the slot of the
// same name plus _data, which fills its rows beforehand.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void catalogues();
    void screensFollowTheLanguage_data();
    void screensFollowTheLanguage();
    void cashInTextNamesItsButton_data();
    void cashInTextNamesItsButton();
    // Data slots are found by name, so reusing the three language rows takes a slot of its own
    // that forwards to the other one.
    void sampleCaptionsInTheKiosksLanguage_data() { cashInTextNamesItsButton_data(); }
    void sampleCaptionsInTheKiosksLanguage();
};

void TestTranslations::catalogues()
{
    // Without a catalogue translate() hands back the source text, so checking the resources first
    // tells a missing file from a wrong translation.
    QVERIFY(QFile::exists(":/languages/forms_ru.qm"));
    QVERIFY(QFile::exists(":/languages/forms_pt.qm"));
    Translator t;
    t.setLanguage("ru");
    // Both layouts' contexts, so a plug-in's own cash-in form of either size finds its texts.
    for (const char* context : {"WgtTarvik17", "WgtTarvik15"}) {
        QCOMPARE(QCoreApplication::translate(context, "Test bill"), QStringLiteral("Тестовая\nкупюра"));
        QCOMPARE(QCoreApplication::translate(context, "Pay"), QStringLiteral("К оплате"));
        // Reads the same as its source, which is also what translate() returns when a context has
        // no entry for the text.
        QCOMPARE(QCoreApplication::translate(context, "Form"), QStringLiteral("Form"));
    }
    // The same Translator is switched, not replaced, so the second language has to take the place
    // of the first.
    t.setLanguage("pt");
    QCOMPARE(QCoreApplication::translate("WgtTarvik15", "Test bill"), QStringLiteral("Teste da conta"));
    QCOMPARE(QCoreApplication::translate("WgtPaymentNumber", "Admin zone"), QStringLiteral("Zona do Administrador"));
}

void TestTranslations::screensFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    // Each row lists a sample of the texts, not all of them; what follows the first equals sign is
    // compared whole, line breaks and markup included.
    QTest::addColumn<QStringList>("expected");   // screen/object=text
    QTest::newRow("ru") << "ru"
                        << QStringList{"number/pbNext=Далее", "number/pbDelete=Удалить", "number/lStep=Шаг 2 из 3",
                                       "number/pbDigit_0=Админка", "text/pbBack=Назад",
                                       "buttons/pbNext=Следующая\nстраница", "buttons/lStepText=шаг из",
                                       "buttons/pbBack=Пред. страница", "tarvik/pbNext=К оплате",
                                       "tarvik/lTextAmount=Внесённая сумма:", "tarvik/lTextCommission=<b> Комиссия</b>",
                                       "cashout/pbNext=Оплатить", "check/pbNext=Подтверждаю",
                                       "check/lPayFields=Поставщик услуг", "question/pbNext=Далее",
                                       "progress/lText=Пожалуйста, подождите", "progress/pbCancel=Отмена",
                                       "complete/lThankyou=Спасибо за платеж", "complete/pbBackToMain=На главную",
                                       "change/pbLeave=Оставить как есть", "pad/pb_Clear=Очистить"};
    QTest::newRow("pt") << "pt"
                        << QStringList{"number/pbNext=A seguir", "number/lStep=Etapa 2 de 3", "text/pbDelete=Apagar",
                                       "buttons/lStepText=etapa de", "buttons/pbBack=Página anterior",
                                       "tarvik/lTextToPay=A pagar", "tarvik/pbNext=Pagar", "cashout/pbNext=A seguir",
                                       "check/label=Por favor, confirme a informação inserida",
                                       "check/lPayFields=Nome do provedor", "progress/pbCancel=Cancelar",
                                       "complete/lThankyou=Obrigado", "change/pbChange=Alteração de provedor",
                                       "pad/pb_Cancel=Cancelar"};
    // Runs after the other two rows in the same process, so a language left over from them would
    // show up here as a wrong text.
    QTest::newRow("back to en") << "en"
                                << QStringList{"number/pbNext=Next", "buttons/lStepText=step of",
                                               "tarvik/pbNext=Pay", "cashout/pbNext=Next",
                                               "question/lText=" + QString::fromLatin1(instructions),
                                               "check/lPayFields=Provider name", "pad/pb_Clear=Clear"};
}

void TestTranslations::screensFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, expected);

    // The screens are built before setLanguage(), so what their constructors wrote predates the
    // row's language and has to be replaced by the updateTranslation() calls further down.
    WgtPaymentNumber number;
    WgtPaymentText text;
    WgtPaymentButtons buttons;
    WgtTarvik tarvik;
    WgtCashout cashout;
    WgtPostCheck check;
    WgtQuestion question;
    WgtProgress progress;
    WgtComplete complete;
    WgtChangeProvider change;
    Keyboard pad(4);
    // The keys are the screen part of the expected entries; an unknown one gives a null pointer,
    // which the loop reports by name.
    const QMap<QString, QWidget*> screens{{"number", &number},   {"text", &text},         {"buttons", &buttons},
                                          {"tarvik", &tarvik},   {"cashout", &cashout},   {"check", &check},
                                          {"question", &question}, {"progress", &progress}, {"complete", &complete},
                                          {"change", &change},   {"pad", &pad}};

    Translator t;
    t.setLanguage(language);
    number.updateTranslation();
    text.updateTranslation();
    buttons.updateTranslation();
    tarvik.updateTranslation();
    cashout.updateTranslation();
    check.updateTranslation();
    question.updateTranslation();
    progress.updateTranslation();
    complete.updateTranslation();
    change.updateTranslation();
    pad.updateTranslation();
    // Callers set their values again after a language change.
    Field f;
    f.caption = "Account";
    number.setAdminNumber({"1"});
    // Step 2 of 3 supplies the numbers in the expected lStep texts, such as "Etapa 2 de 3".
    number.setPaymentField(f, "p1", "Provider", 2, 3);
    number.setFieldText("1");
    buttons.changeBackButtonText(false);
    // The caller supplies this button's text, so it is translated here, in the context whose name
    // layoutSuffix completes.
    cashout.init(QCoreApplication::translate(qPrintable("WgtCashout" + layoutSuffix), "Next"), true, 10, 643);
    check.setPaymentData("Power", ":/logos/no_picture.png", {});

    for (const QString& e : expected) {
        // For "tarvik/lTextCommission=<b> Комиссия</b>" this gives "tarvik", then
        // "lTextCommission", then "<b> Комиссия</b>". The slash in the closing tag does no harm,
        // as the object name ends at the first equals sign and the text is cut from the whole
        // entry.
        const QString screen = e.section('/', 0, 0);
        const QString object = e.section('/', 1).section('=', 0, 0);
        const QString want = e.section('=', 1);
        QWidget* w = screens.value(screen);
        QVERIFY2(w, qPrintable(screen));
        QWidget* c = child(w, qPrintable(object));
        QVERIFY2(c, qPrintable(e));
        // Stays empty for a child that is neither a label nor a button, which then fails the
        // comparison.
        QString shown;
        if (auto* l = qobject_cast<QLabel*>(c))
            shown = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(c))
            shown = b->text();
        // This label holds a whole table of captions and values, so only the caption with its
        // colon is looked for.
        if (object == "lPayFields")
            QVERIFY2(shown.contains(want + ": "), qPrintable(shown));
        else
            QCOMPARE(shown, want);
    }
    if (language == "ru") {
        QVERIFY(saveScreenshot(&tarvik, "ru_wgttarvik"));
        QVERIFY(saveScreenshot(&number, "ru_wgtpaymentnumber"));
        QVERIFY(saveScreenshot(&complete, "ru_wgtcomplete"));
        QVERIFY(saveScreenshot(&change, "ru_wgtchangeprovider"));
        QVERIFY(saveScreenshot(&buttons, "ru_wgtpaymentbuttons"));
    }
}

void TestTranslations::cashInTextNamesItsButton_data()
{
    QTest::addColumn<QString>("language");
    // The language code is both the row's name in the test output and the value fetched.
    for (const char* language : {"en", "ru", "pt"})
        QTest::newRow(language) << language;
}

// The instructions send the customer to the key by the words it shows.
void TestTranslations::cashInTextNamesItsButton()
{
    QFETCH(QString, language);
    Translator t;
    t.setLanguage(language);
    WgtTarvik tarvik;
    tarvik.updateTranslation();
    const QString howTo = qobject_cast<QLabel*>(child(&tarvik, "lHowToPay"))->text();
    const QString key = qobject_cast<QAbstractButton*>(child(&tarvik, "pbNext"))->text();
    // With the key "Pay" the instructions must contain the word together with its double quotes,
    // so the word elsewhere in the sentence is not enough.
    QVERIFY2(howTo.contains(QLatin1Char('"') + key + QLatin1Char('"')), qPrintable(howTo + " | " + key));
}

// The sample catalogue's captions are shown in the kiosk's language, any
// other as the catalogue has it.
void TestTranslations::sampleCaptionsInTheKiosksLanguage()
{
    QFETCH(QString, language);
    Translator t;
    t.setLanguage(language);
    const QMap<QString, QString> captions{{"en", "Phone number"}, {"ru", "Номер телефона"}, {"pt", "Número de telefone"}};
    WgtPaymentNumber number;
    WgtPaymentText text;
    Field f;
    f.caption = "Phone number";
    number.setPaymentField(f, "c6", "Wallet", 1, 3);
    text.setPaymentField(f, 1, 3);
    QCOMPARE(qobject_cast<QLabel*>(child(&number, "lFieldCaption"))->text(), captions.value(language));
    QCOMPARE(qobject_cast<QLabel*>(child(&text, "lFieldCaption"))->text(), captions.value(language));
    // A caption that is in no catalogue has to come through unchanged, whatever the row's
    // language.
    f.caption = "Customer's own";
    number.setPaymentField(f, "c6", "Wallet", 1, 3);
    QCOMPARE(qobject_cast<QLabel*>(child(&number, "lFieldCaption"))->text(), f.caption);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
