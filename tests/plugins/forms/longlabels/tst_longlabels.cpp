// Every customer-screen label that shows a catalogue text (a field's
// caption, a provider's name, a list value) or the pay system's name, given
// texts of 300 characters, in each language: each text whole or its start
// followed by the ellipsis, every label of the screen drawn inside itself,
// every widget inside the screen, and each text of the screen still shown.
#include <wgtcomplete.h>
#include <wgtpaymentbuttons.h>
#include <wgtpaymentnumber.h>
#include <wgtpaymenttext.h>
#include <wgtpostcheck.h>
#include <wgttarvik.h>
#ifdef LONGLABELS_SHOWCASE
#include <showcaselook.h>
#endif

#include <interface/paymentdatarows.h>
#include <support/catalogueedges.h>
#include <support/tempapproot.h>
#include <support/windowfit.h>
#include <translator/translator.h>

#include <QDir>
#include <QLabel>
#include <QTextDocument>
#include <QtTest>

#include <functional>

namespace {

#ifdef LONGLABELS_SHOWCASE
const QString skinName = QStringLiteral("showcase");
// The room a screen has in the showcase's main window.
const QSize screenSize(1280, 810);
#elif QDEFAULT_LAYOUT == 15
const QString skinName = QStringLiteral("qdefault15");
const QSize screenSize(1024, 640);
#else
const QString skinName = QStringLiteral("qdefault17");
const QSize screenSize(1280, 800);
#endif

// The 300-character texts of a catalogue in the language: its provider's
// name, two field captions and a list value.
struct LongTexts {
    QString name;
    QString caption;
    QString secondCaption;
    QString listValue;
};

LongTexts longTexts(const QString& language)
{
    if (language == QLatin1String("ru"))
        return {longCatalogueName(QStringLiteral("Водоснабжение и ежегодная поверка счётчиков Эшфордхэма ")),
                longCatalogueName(QStringLiteral("Номер лицевого счёта за воду электричество газ отопление ")),
                longCatalogueName(QStringLiteral("Период оплаты за воду электричество газ отопление ")),
                longCatalogueName(QStringLiteral("Семейный тариф с ночным электричеством и газом "))};
    if (language == QLatin1String("pt"))
        return {longCatalogueName(QStringLiteral("Água e inspeção anual de contadores de Ashfordham ")),
                longCatalogueName(QStringLiteral("Número da conta de água eletricidade gás aquecimento ")),
                longCatalogueName(QStringLiteral("Período de pagamento de água eletricidade gás ")),
                longCatalogueName(QStringLiteral("Tarifa familiar com eletricidade noturna e gás "))};
    return {longCatalogueName(),
            longCatalogueName(QStringLiteral("Account number for Water Electricity Gas Heating Contract ")),
            longCatalogueName(QStringLiteral("Payment period for Water Electricity Gas Heating ")),
            longCatalogueName(QStringLiteral("Family tariff with night electricity and gas "))};
}

Field textField(const QString& caption)
{
    Field f;
    f.name = QStringLiteral("account");
    f.caption = caption;
    f.type = QStringLiteral("text");
    f.maxLength = 10;
    return f;
}

Field listField(const LongTexts& t)
{
    Field f;
    f.name = QStringLiteral("tariff");
    f.caption = t.caption;
    f.type = QStringLiteral("list");
    f.values = {VarValue(QStringLiteral("1"), t.listValue), VarValue(QStringLiteral("2"), QStringLiteral("Night"))};
    f.userValue = QStringLiteral("1");
    return f;
}

// The sample provider with two fields: an account typed and a list value chosen.
Provider longProvider(const LongTexts& t)
{
    Provider p;
    p.id = QStringLiteral("101");
    p.name = t.name;
    Field account = textField(t.secondCaption);
    account.userValue = QStringLiteral("4005123456");
    p.fields << listField(t) << account;
    return p;
}

// A screen filled with the texts as the kiosk fills it, and the label
// under test.
struct Case {
    const char* name;
    const char* label;
    std::function<QWidget*(const LongTexts&)> make;
    std::function<QStringList(const LongTexts&)> texts;
};

QWidget* numberEntry(const LongTexts& t)
{
    auto* w = new WgtPaymentNumber;
    w->setPaymentField(textField(t.caption), QStringLiteral("101"), t.name, 1, 3);
    return w;
}

QWidget* cashIn(const LongTexts& t)
{
    auto* w = new WgtTarvik;
    w->setPaymentData(longProvider(t), PaymentAttributeList());
    w->setAmounts(200, 4, 196);
    return w;
}

QWidget* confirmation(const LongTexts& t)
{
    auto* w = new WgtPostCheck;
    w->setPaymentData(longProvider(t), PaymentAttributeList());
    return w;
}

const QList<Case>& cases()
{
    static const QList<Case> all = {
        {"number entry caption", "lFieldCaption", numberEntry,
         [](const LongTexts& t) { return QStringList{t.caption}; }},
        {"number entry provider panel", "lInfo", numberEntry, [](const LongTexts& t) { return QStringList{t.name}; }},
        {"text entry caption", "lFieldCaption",
         [](const LongTexts& t) {
             auto* w = new WgtPaymentText;
             static_cast<AbstractWgtPaymentText*>(w)->setPaymentField(textField(t.caption), 2, 3);
             return w;
         },
         [](const LongTexts& t) { return QStringList{t.caption}; }},
        {"list step caption", "lFieldCaption",
         [](const LongTexts& t) {
             auto* w = new WgtPaymentButtons;
             w->setPaymentField(listField(t), 1, 3, true);
             return w;
         },
         [](const LongTexts& t) { return QStringList{t.caption}; }},
        {"cash-in provider name", "lProviderName", cashIn, [](const LongTexts& t) { return QStringList{t.name}; }},
        {"cash-in fields", "lPayFields", cashIn,
         [](const LongTexts& t) { return QStringList{t.caption, t.listValue, t.secondCaption}; }},
#ifdef LONGLABELS_SHOWCASE
        {"confirmation provider name", "lProviderName", confirmation,
         [](const LongTexts& t) { return QStringList{t.name}; }},
#endif
        {"confirmation fields", "lPayFields", confirmation,
         [](const LongTexts& t) { return QStringList{t.name, t.caption, t.listValue, t.secondCaption}; }},
        {"thank-you", "lThankyou",
         [](const LongTexts& t) {
             auto* w = new WgtComplete;
             w->setThankYouText(QStringLiteral("Thank you for using \"%1\"\npayment service").arg(t.name));
             return w;
         },
         [](const LongTexts& t) { return QStringList{t.name}; }},
    };
    return all;
}

// The label's text as it reads, line breaks as spaces.
QString shownText(QLabel* label)
{
    QString text = label->text();
    if (label->textFormat() != Qt::PlainText && Qt::mightBeRichText(text)) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    return text.replace(QChar::LineSeparator, QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .simplified();
}

// Empty when the shown text holds the whole text, or a start of it that
// ends with the ellipsis; else what it shows of it.
QString misshown(const QString& shown, const QString& whole)
{
    const QString text = whole.simplified();
    if (shown.contains(text))
        return QString();
    // The start is a few words long at the least.
    const int at = shown.indexOf(text.left(8));
    if (at < 0)
        return QStringLiteral("no start of it");
    const int end = shown.indexOf(QChar(0x2026), at);
    const QString part = shown.mid(at, end < 0 ? -1 : end - at + 1);
    return endsVisibly(part, text) ? QString() : part;
}

}

class TestLongLabels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void labelsEndVisibly_data();
    void labelsEndVisibly();

private:
    QScopedPointer<TempAppRoot> m_root;
    Translator m_translator;
};

void TestLongLabels::initTestCase()
{
    m_root.reset(new TempAppRoot);
#ifdef LONGLABELS_SHOWCASE
    QVERIFY(ShowcaseLook::loadFonts());
#endif
}

void TestLongLabels::labelsEndVisibly_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("index");
    for (const char* language : {"en", "ru", "pt"}) {
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(language, cases().at(i).name)))
                << QString::fromLatin1(language) << i;
    }
}

void TestLongLabels::labelsEndVisibly()
{
    QFETCH(QString, language);
    QFETCH(int, index);
    const Case& c = cases().at(index);
    m_translator.setLanguage(language);
    const LongTexts texts = longTexts(language);
    QScopedPointer<QWidget> screen(c.make(texts));
    screen->resize(screenSize);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.data()));
    auto* label = screen->findChild<QLabel*>(QLatin1String(c.label));
    QVERIFY(label);
    QVERIFY(label->isVisible());
    const QString folder = qEnvironmentVariable("LONGLABELS_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        screen->grab().save(QStringLiteral("%1/%2_%3.png").arg(folder, QString::fromLatin1(c.name).replace(' ', '_'),
                                                                language));
    }
    // A cut text settles within a few passes of the screen's layout, which
    // gives a shorter text other room: it does not take room back and forth.
    int passes = 0;
    for (QString last; label->text() != last && passes < 20; ++passes) {
        last = label->text();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QVERIFY2(passes < 20, qPrintable(label->text()));
    const QString shown = shownText(label);
    for (const QString& whole : c.texts(texts)) {
        const QString wrong = misshown(shown, whole);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 shows \"%2\" of \"%3\"").arg(c.label, wrong, whole)));
    }
    // The screen keeps its size, and nothing on it is pushed out or cut.
    QCOMPARE(screen->size(), screenSize);
    const QStringList outside
        = WindowFit::widgetsOutside(screen.data(), QRect(screen->mapToGlobal(QPoint()), screenSize));
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
    QStringList cut = WindowFit::cutLabels(screen.data());
    // A label squeezed to nothing hides its text too.
    for (QLabel* other : screen->findChildren<QLabel*>()) {
        if (other->isVisible() && !other->text().isEmpty() && (other->width() <= 0 || other->height() <= 0))
            cut << other->objectName() + QStringLiteral(" has no room");
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestLongLabels)
#include "tst_longlabels.moc"
