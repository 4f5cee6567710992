// The split-buy cash-in screens, one variant per process (the two default
// skin files own the same resource paths): the designer form's geometry,
// sizes, names, style and texts, the operations, the logo fitting, the
// translations and offscreen screenshots in <QUENDAL_SCREENSHOTS>/<variant>/.
#include "wgttarvikdefault15.h"
#include "wgttarvikdefault17.h"
#include "wgttarvikmarket.h"

#include "ui_wgttarvik15.h"
#include "ui_wgttarvik17.h"
#include "ui_wgttarvikmarket.h"

#include <support/catalogueedges.h>
#include <support/tempapproot.h>

#include <common/currencyutility.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPluginLoader>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// The variant is fixed when the test is built. Any value other than "market" and "17" is treated
// as the 15 form. Variant must stay above the two flags, since globals in one source file are
// initialised from top to bottom.
const QString Variant = QStringLiteral(SCREEN_VARIANT);
const bool Market = Variant == QLatin1String("market");
const bool Big = Variant == QLatin1String("17");

// Uses the same 643 that the tests hand to setCurrencyId(), so expected and shown amounts are
// formatted for one currency.
QString money(double amount)
{
    return CurrencyUtility::getCurrencyString(amount, 2, 643, false);
}

// The caller owns the returned screen; init() puts it straight into the unique_ptr.
SplitBuyScreen* makeScreen()
{
    if (Market)
        return new WgtTarvikMarket;
    if (Big)
        return new WgtTarvikDefault17;
    return new WgtTarvikDefault15;
}

// Returns the path of a freshly written PNG, blue with a yellow middle: for 120x60 the yellow part
// is 60x30 starting at (30, 15). The variant is part of the file name, so variants running side by
// side do not overwrite each other's logos.
QString writeLogo(const QString& name, int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn on it.
    img.fill(QColor(30, 90, 200));
    QPainter p(&img);
    p.fillRect(QRect(w / 4, h / 4, w / 2, h / 2), Qt::yellow);
    p.end();
    const QString path = QDir::temp().filePath(QStringLiteral("quendal_%1_%2.png").arg(name, Variant));
    img.save(path);
    return path;
}
}

// Every test and every data row gets its own screen from init(), so no row depends on what an
// earlier one set. What initTestCase() loads, by contrast, is shared by the whole run: skin
// images, catalogues and fonts.
class TestQuendalScreens : public QObject
{
    Q_OBJECT

private:
    // Stands before the screen so that it is destroyed after it.
    TempAppRoot root;
    std::unique_ptr<SplitBuyScreen> screen;

    // Matches name and type together, so a child that has the name but another class is reported
    // as missing too. The default type suits the labels, which are asked for most.
    template <class T = QLabel>
    T* child(const char* name) const
    {
        T* c = screen->findChild<T*>(QLatin1String(name));
        if (!c)
            qWarning("no child %s", name);
        return c;
    }
    QString text(const char* name) const { return child(name)->text(); }
    // Sets the state that translation() reads back after the language change: 350 inserted, no
    // fee, 350 to pay, split offered, only the forward buttons enabled. Values changed here must
    // be changed there as well.
    void fill()
    {
        screen->setCurrencyId(643);
        screen->setPaymentDescription(QStringLiteral("No fee!<br>Min amount <b>100.00</b>"));
        screen->setButtonsText(QStringLiteral("< Back"), QStringLiteral("Proceed >"));
        screen->setHowToPayText(
            QStringLiteral("Insert notes individually. Wait until the amount is displayed. Then select \"Proceed\"."));
        screen->setPaymentData(QStringLiteral("Credit tokens"), writeLogo("logo", 120, 60), {});
        screen->setAmounts(350, 0, 350);
        screen->setTokenPrices(350, true);
        screen->setButtonsState(false, true);
    }
    // Does nothing unless the environment variable names a folder. A failing QVERIFY in here
    // returns from this helper only; the failure is recorded, but the calling test runs on.
    void shot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("QUENDAL_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder + QLatin1Char('/') + Variant);
        // The default forms have a fixed size of their own; the market form does not, so it is
        // given its full size for the picture.
        if (Market)
            screen->resize(1280, 1024);
        screen->show();
        // Lets the pending layout and paint events run before the widget is grabbed.
        QCoreApplication::processEvents();
        QVERIFY(screen->grab().save(folder + QLatin1Char('/') + Variant + QLatin1Char('/') + name + ".png"));
    }

private slots:
    // A failure in here makes QtTest skip all the other tests, which could not find their images
    // or fonts anyway.
    void initTestCase()
    {
        // The default skin's images and catalogues come with its file (the
        // market form gets the Russian catalogue too, to show it keeps its
        // English); the market skin's font comes from fonts-roboto.
        auto* skin = new QPluginLoader(
            QDir(qEnvironmentVariable("TARVIK_PLUGINS")).filePath(Big || Market ? "forms/qdefault.plugin.so" : "forms/q1024x768.plugin.so"),
            this);
        QVERIFY2(skin->load(), qPrintable(skin->errorString()));
        // The market form shares the skin file of the 17 form, so both look under icons/big.
        QVERIFY(QFile::exists(Big || Market ? ":/icons/big/red_frame_background.png" : ":/icons/small/red_frame_background.png"));
        if (Market) {
            const QDir fonts(QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"));
            // A missing folder just gives an empty list; it is the family check after the loop
            // that turns this into a failure.
            for (const QString& f : fonts.entryList({QStringLiteral("Roboto-*.ttf")}))
                QFontDatabase::addApplicationFont(fonts.filePath(f));
            QVERIFY(QFontDatabase().families().contains(QStringLiteral("Roboto")));
        }
        // Registers the resources by hand, as is needed when they are linked in from a static
        // library, where the linker may drop their own registration.
        Q_INIT_RESOURCE(quendal_purchase);
    }
    void init() { screen.reset(makeScreen()); }
    void cleanup() { screen.reset(); }

    void form()
    {
        const QString name = Market ? "WgtTarvikMarket" : Big ? "WgtTarvik17" : "WgtTarvik15";
        QCOMPARE(screen->objectName(), name);
        // The generated setupUi() names a widget only if it has no name yet. The screen above
        // started without one and took the form's; this one must keep "mine".
        QWidget named;
        named.setObjectName(QStringLiteral("mine"));
        if (Market)
            Ui_WgtTarvikMarket().setupUi(&named);
        else if (Big)
            Ui_WgtTarvik17().setupUi(&named);
        else
            Ui_WgtTarvik15().setupUi(&named);
        QCOMPARE(named.objectName(), QStringLiteral("mine"));

        // The designer's placeholders are still there because setTokenPrices() has not been
        // called.
        for (const char* l : {"l1Price", "l2Price", "l1Description", "l2Description"})
            QCOMPARE(text(l), QStringLiteral("TextLabel"));
        for (const char* b : {"b1Token", "b2Token"})
            QVERIFY(child<QPushButton>(b)->text().isEmpty());
        QVERIFY(!child<QPushButton>("pbTest")->isEnabled());
        QVERIFY(child<QPushButton>("pbTest")->isHidden());
        // The screen is never shown in this test, so isVisible() would be false for every child.
        // isHidden() tells whether the widget itself was hidden.
        QVERIFY(!child<QWidget>("wTokens")->isHidden());
        QCOMPARE(text("lTextAmount"), QStringLiteral("Inserted amount:"));
        QCOMPARE(text("lTextToPay"), QStringLiteral("To pay"));
        QCOMPARE(text("lTextCommission"), QStringLiteral("<b> Cash Handling Fee</b>"));
        QCOMPARE(child<QPushButton>("pbBack")->text(), Market ? QStringLiteral("< Back") : QStringLiteral("Back"));
        QCOMPARE(child<QPushButton>("pbNext")->text(), Market ? QStringLiteral("Pay >") : QStringLiteral("Pay"));
        for (const char* l : {"lAmount", "lAmountDescription", "lCommission", "lToPay", "lProviderName"})
            QVERIFY(text(l).isEmpty());
        for (const char* b : {"pbBack", "pbNext", "pbTest", "b1Token", "b2Token"})
            QCOMPARE(child<QPushButton>(b)->focusPolicy(), Qt::NoFocus);

        const QString style = screen->styleSheet();
        QVERIFY(style.contains("url(:/logo/solo.png)") && style.contains("url(:/logo/split.png)"));
        QVERIFY(style.contains("border: 3px solid grey; border-radius: 10px;"));
        if (Market) {
            // The family named here is the one initTestCase() registers for the market variant.
            QVERIFY(style.contains("font-family: \"Roboto\"") && style.contains("#E8291A"));
            QVERIFY(screen->windowTitle().isEmpty());
            QCOMPARE(screen->size(), QSize(1280, 1024));
            QCOMPARE(child<QWidget>("widgetProviderIconAndName")->size(), QSize(180, 150));
            // Equal minimum and maximum keep this row 100 high however the layouts share out the
            // rest.
            QCOMPARE(child<QWidget>("widget")->minimumHeight(), 100);
            QCOMPARE(child<QWidget>("widget")->maximumHeight(), 100);
            QCOMPARE(child<QWidget>("widget")->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
            QVERIFY(!child<QLabel>("lHowToPay")->wordWrap());
            QVERIFY(!child<QLabel>("lAmountDescription")->wordWrap());
            QCOMPARE(child<QLabel>("lProviderName")->alignment(), Qt::AlignCenter);
        } else {
            const QString images = Big ? ":/icons/big/" : ":/icons/small/";
            for (const char* img : {"red_frame_background.png", "grey_frame_background.png", "back.png",
                                    "back_pressed.png", "back_blocked.png", "next.png", "next_pressed.png",
                                    "next_blocked.png", "bottom_button.png", "bottom_button_pressed.png",
                                    "bottom_button_blocked.png"}) {
                // A style sheet with a wrong image path still applies, merely without the picture,
                // so the name in the style and the file in the resources are checked separately.
                QVERIFY2(style.contains("url(" + images + img + ")"), img);
                QVERIFY2(QFile::exists(images + img), img);
            }
            // Small enough for "Внесённая сумма:" and "Montante inserido:" beside the amount.
            QVERIFY(style.contains(Big ? "#lTextAmount { color: white; font: bold 34pt \"Arial\""
                                       : "#lTextAmount { color: white; font: bold 26pt \"Arial\""));
            QCOMPARE(screen->windowTitle(), QStringLiteral("Form"));
            // With minimum equal to maximum the form cannot be resized, which lets screenshot()
            // use minimumSize() as its full size.
            const QSize size = Big ? QSize(1280, 800) : QSize(1024, 640);
            QCOMPARE(screen->minimumSize(), size);
            QCOMPARE(screen->maximumSize(), size);
            QCOMPARE(screen->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
            QCOMPARE(screen->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
            QVERIFY(child<QLabel>("lHowToPay")->wordWrap());
            QCOMPARE(child<QLabel>("lHowToPay")->alignment(), Qt::AlignLeft | Qt::AlignTop);
        }
    }

    void geometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        if (Market)
            return;
        // The rectangles are relative to each widget's parent, not to the screen. In each row the
        // first belongs to the 17 form and the second to the 15 form.
        const bool b = Big;
        QTest::newRow("fFrame") << "fFrame" << (b ? QRect(157, 10, 966, 289) : QRect(129, 10, 765, 229));
        QTest::newRow("lTextAmount") << "lTextAmount" << (b ? QRect(40, 20, 436, 84) : QRect(20, 20, 341, 61));
        QTest::newRow("lHowToPay") << "lHowToPay" << (b ? QRect(40, 140, 400, 130) : QRect(10, 90, 371, 111));
        QTest::newRow("widget") << "widget" << (b ? QRect(480, 23, 421, 261) : QRect(370, 20, 371, 201));
        QTest::newRow("pbBack") << "pbBack" << (b ? QRect(23, 623, 297, 158) : QRect(24, 500, 238, 126));
        QTest::newRow("pbNext") << "pbNext" << (b ? QRect(959, 623, 297, 158) : QRect(762, 500, 238, 126));
        QTest::newRow("fFramePaymentData") << "fFramePaymentData" << (b ? QRect(57, 315, 1191, 289) : QRect(129, 246, 765, 229));
        QTest::newRow("lProviderIcon") << "lProviderIcon" << (b ? QRect(100, 70, 180, 100) : QRect(83, 30, 135, 75));
        QTest::newRow("lProviderName") << "lProviderName" << (b ? QRect(40, 180, 300, 60) : QRect(20, 130, 261, 71));
        QTest::newRow("wTokens") << "wTokens" << (b ? QRect(430, 0, 751, 281) : QRect(290, 0, 461, 221));
        QTest::newRow("pbTest") << "pbTest" << (b ? QRect(510, 620, 297, 158) : QRect(390, 500, 235, 125));
    }
    void geometry()
    {
        // Must come before QFETCH, since geometry_data() adds no rows for the market form and
        // there would be nothing to fetch.
        if (Market)
            QSKIP("the market form follows its layouts");
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QCOMPARE(screen->findChild<QWidget*>(name)->geometry(), rect);
        QCOMPARE(child<QFrame>("fFrame")->minimumSize(), child<QFrame>("fFrame")->maximumSize());
        // The minimum is not the laid-out size on the 17 form: 966 wide against 1191 in the table.
        // On the 15 form both are 765.
        QCOMPARE(child<QFrame>("fFramePaymentData")->minimumSize(), Big ? QSize(966, 289) : QSize(765, 229));
    }

    void tokenPrices_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::newRow("split offered") << true;
        QTest::newRow("one token only") << false;
    }
    // The price passed in is that of a single token, and the split halves it: 100 becomes 50 + 50.
    // The texts are expected even when the offer is hidden, so the flag must affect visibility
    // alone.
    void tokenPrices()
    {
        QFETCH(bool, visible);
        screen->setCurrencyId(643);
        screen->setTokenPrices(100.0, visible);
        QCOMPARE(text("l1Price"), money(100));
        QCOMPARE(text("l2Price"), money(50) + " + " + money(50));
        QCOMPARE(text("l1Description"), "1 token: 1 x " + money(100));
        QCOMPARE(text("l2Description"), "Split buy: 2 x " + money(50));
        QCOMPARE(child<QWidget>("wTokens")->isHidden(), !visible);
    }

    // The two flags differ in each row, so swapped arguments would be noticed.
    void buttons_data()
    {
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("next");
        QTest::newRow("back only") << true << false;
        QTest::newRow("next only") << false << true;
    }
    void buttons()
    {
        QFETCH(bool, back);
        QFETCH(bool, next);
        screen->setButtonsState(back, next);
        QCOMPARE(child<QPushButton>("pbBack")->isEnabled(), back);
        // All three ways to buy follow the one "next" flag.
        for (const char* b : {"pbNext", "b1Token", "b2Token"})
            QCOMPARE(child<QPushButton>(b)->isEnabled(), next);
    }

    void clicks()
    {
        QSignalSpy next(screen.get(), &AbstractWgtTarvik::nextClicked);
        QSignalSpy back(screen.get(), &AbstractWgtTarvik::backClicked);
        // The signal is looked up by name at run time. A renamed signal still compiles here and
        // shows up as a count of 0 below.
        QSignalSpy split(screen.get(), SIGNAL(splitBuyClicked()));
        QSignalSpy test(screen.get(), &AbstractWgtTarvik::testBill);
        // The one-token button is a second way to proceed, so together with pbNext it makes two
        // nextClicked signals.
        child<QPushButton>("b1Token")->click();
        child<QPushButton>("pbNext")->click();
        QCOMPARE(next.size(), 2);
        child<QPushButton>("b2Token")->click();
        QCOMPARE(split.size(), 1);
        // The split buy has its own signal and must not send nextClicked too, or one press would
        // count as both kinds of purchase.
        QCOMPARE(next.size(), 2);
        child<QPushButton>("pbBack")->click();
        QCOMPARE(back.size(), 1);
        // click() has no effect on a disabled button, and pbTest starts out disabled, so no signal
        // may arrive.
        child<QPushButton>("pbTest")->click();
        QCOMPARE(test.size(), 0);
    }

    void amountsAndToPay()
    {
        screen->setCurrencyId(643);
        // Three different letters, so that mixed-up labels are noticed. This call sets the
        // commission in bold, while setCommission() further down leaves it plain.
        screen->setAmounts(QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("t"));
        QCOMPARE(text("lAmount"), QStringLiteral("a"));
        QCOMPARE(text("lCommission"), QStringLiteral("<b>c</b>"));
        QCOMPARE(text("lToPay"), QStringLiteral("t"));
        screen->setTokenPrices(100, true);
        screen->setToPay(QStringLiteral("Due"), QStringLiteral("12"), true);
        QCOMPARE(text("lTextToPay"), QStringLiteral("Due"));
        QCOMPARE(text("lToPay"), QStringLiteral("12"));
        // The market form puts the token offer away for a to-pay row.
        QCOMPARE(child<QWidget>("wTokens")->isHidden(), Market);
        // The market form also resets the price to 0, while the default forms keep 100 and go on
        // offering the tokens.
        QCOMPARE(text("l1Price"), money(Market ? 0 : 100));
        // The last argument hides the value and its caption together; the text is still updated
        // while hidden.
        screen->setCommission(QStringLiteral("Fee"), QStringLiteral("3"), false);
        QVERIFY(child("lCommission")->isHidden() && child("lTextCommission")->isHidden());
        QCOMPARE(text("lCommission"), QStringLiteral("3"));
    }

    void customAmounts()
    {
        screen->setCurrencyId(643);
        screen->addCustomAmount(QStringLiteral("fee"), QStringLiteral("Fee"));
        // A second add with the same id is ignored: there is still one row, and it keeps its first
        // caption "Fee".
        screen->addCustomAmount(QStringLiteral("fee"), QStringLiteral("Other"));
        QCOMPARE(screen->findChildren<QLabel*>(QStringLiteral("customAmount")).size(), 1);
        QCOMPARE(child("customAmountText")->text(), QStringLiteral("Fee"));
        // No row has the id "none". The value read next must be the 2.5 set for "fee", not this 9.
        screen->updateCustomAmount(QStringLiteral("none"), QStringLiteral("9"));
        screen->setCustomAmount(QStringLiteral("fee"), 2.5);
        QCOMPARE(child("customAmount")->text(), money(2.5));
        // The new row stands first, before the commission row or column.
        auto* rows = child<QWidget>(Market ? "widgetCommissionAndToPay" : "widget_2")->layout();
        // layout() is null for an item that holds a widget or a spacer, so this proves that the
        // first item is a nested row before it is opened.
        QVERIFY(rows->itemAt(0)->layout());
        // The amount comes first within the nested layout on the market form and second on the
        // default ones. The cast gives QCOMPARE two operands of the same type.
        QCOMPARE(rows->itemAt(0)->layout()->itemAt(Market ? 0 : 1)->widget(), static_cast<QWidget*>(child("customAmount")));
    }

    void logo_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<QSize>("shown");
        if (Market) {
            // 162 wide, 132 high less the spacing and the name's line.
            const int line = QLabel(QStringLiteral("Tokens")).sizeHint().height();
            QTest::newRow("large") << QSize(400, 400) << 6 << QSize(126 - line, 126 - line);
            // An image that already fits is not enlarged.
            QTest::newRow("small") << QSize(100, 50) << 6 << QSize(100, 50);
            // A name longer than the box fills it, ending visibly, in place of the logo.
            QTest::newRow("no room") << QSize(400, 400) << 600 << QSize();
        } else {
            // Shrunk into the label (180x100, 135x75 on the smaller screen) keeping its proportions.
            QTest::newRow("large") << QSize(400, 400) << 6 << (Big ? QSize(100, 100) : QSize(75, 75));
            QTest::newRow("small") << QSize(100, 50) << 6 << QSize(100, 50);
        }
    }
    void logo()
    {
        QFETCH(QSize, image);
        QFETCH(int, nameLength);
        QFETCH(QSize, shown);
        // The long name is 85 repeats of 7 characters, 595 in all, since 600 / 7 rounds down.
        const QString name = nameLength == 6 ? QStringLiteral("Tokens") : QStringLiteral("Tokens ").repeated(nameLength / 7);
        screen->setPaymentData(name, writeLogo(QString::number(image.width()), image.width(), image.height()),
                               {qMakePair(QStringLiteral("Account"), QStringLiteral("42"))});
        if (shown.isValid())
            QCOMPARE(text("lProviderName"), name);
        else
            QVERIFY2(endsVisibly(text("lProviderName"), name), qPrintable(text("lProviderName")));
        const QPixmap* shownLogo = child("lProviderIcon")->pixmap();
        // A label without a logo may return a null pointer or a null pixmap. Both are mapped to
        // QSize(), because the size of a null pixmap is 0x0 and would not equal the invalid size
        // in the table.
        QCOMPARE(shownLogo && !shownLogo->isNull() ? shownLogo->size() : QSize(), shown);
        // The payment rows are not shown.
        for (QLabel* l : screen->findChildren<QLabel*>())
            QVERIFY(!l->text().contains("Account"));
    }

    // A new language's texts, and what the plug-in put on the screen again.
    void translation()
    {
        fill();
        shot(QStringLiteral("english"));
        QTranslator skin;
        // This catalogue is found only because initTestCase() loaded the skin file that carries
        // it.
        QVERIFY(skin.load(QStringLiteral(":/languages/forms_ru.qm")));
        qApp->installTranslator(&skin);
        screen->updateTranslation();
        // No catalogue holds the market form's context.
        if (Market)
            QCOMPARE(text("lTextAmount"), QStringLiteral("Inserted amount:"));
        else
            QCOMPARE(text("lTextAmount"), QString::fromUtf8("Внесённая сумма:"));
        // From here on the values of fill() are checked. They must survive the change of language,
        // though they are in no catalogue.
        QCOMPARE(text("lAmount"), money(350));
        QCOMPARE(text("lToPay"), money(350));
        QCOMPARE(text("lCommission"), "<b>" + money(0) + "</b>");
        QCOMPARE(text("l1Price"), money(350));
        QCOMPARE(text("lProviderName"), QStringLiteral("Credit tokens"));
        QVERIFY(text("lAmountDescription").startsWith("No fee!"));
        // The form's own text here is "Pay" or "Pay >", so this shows that the text given to
        // setButtonsText() wins over the form's after a translation.
        QCOMPARE(child<QPushButton>("pbNext")->text(), QStringLiteral("Proceed >"));
        QVERIFY(!child<QWidget>("wTokens")->isHidden());
        shot(QStringLiteral("russian"));
        // Taken out before the English texts are checked again. If a check above returns early,
        // the QTranslator destructor removes it from the application, so later tests still start
        // in English.
        qApp->removeTranslator(&skin);
        screen->updateTranslation();
        QCOMPARE(text("lTextAmount"), QStringLiteral("Inserted amount:"));

        // The opposite state of fill() for the third picture: no split offer, and only the back
        // button enabled.
        screen->setTokenPrices(150, false);
        screen->setButtonsState(true, false);
        shot(QStringLiteral("one_token"));
    }

    // The screenshot in its colours: the skin's red frame (the market's red
    // band) behind the amount and the token images on their buttons.
    void screenshot()
    {
        fill();
        screen->resize(Market ? QSize(1280, 1024) : screen->minimumSize());
        screen->show();
        QCoreApplication::processEvents();
        const QImage shot = screen->grab().toImage();
        const QRect frameRect = child<QWidget>("fFrame")->geometry();
        // A point 8 pixels inside the left edge, at half height. The frame's geometry is used
        // directly as a position in the picture, which holds only while fFrame is a direct child
        // of the screen.
        const QPoint inFrame(frameRect.left() + 8, frameRect.center().y());
        const QColor frame = shot.pixelColor(inFrame);
        // The limits leave room for different shades of red: #E8291A has red 232 and green 41 and
        // passes, while white or a light grey fails on green.
        QVERIFY2(frame.red() > 150 && frame.green() < 110, qPrintable(frame.name()));
        auto* token = child<QPushButton>("b1Token");
        const QImage face = token->grab().toImage();
        int green = 0;
        // Counts pixels with strong green and limited red. White has both at 255, so it is left
        // out and cannot stand in for the token image.
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                green += face.pixelColor(x, y).green() > 150 && face.pixelColor(x, y).red() < 180 ? 1 : 0;
        // On failure the message gives the number of pixels found.
        QVERIFY2(green > 500, qPrintable(QString::number(green)));
    }
};

int main(int argc, char** argv)
{
    // The application must exist before any widget, pixmap or font is made. Being declared first,
    // it is also destroyed last, after the test object and its screen.
    QApplication app(argc, argv);
    TestQuendalScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quendalscreens.moc"
