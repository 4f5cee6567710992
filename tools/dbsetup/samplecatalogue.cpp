/*
 * Builds a demonstration catalogue in memory, stores it through the pay-database interface and
 * writes the files that go with it: logos, an advert strip, an offer text and a payment page. The
 * field helpers shape the rows that providers() returns, with those of pluginProviders() at the
 * end. Both write() and writeFiles() ask for these rows afresh, so stored ids and file names
 * cannot drift apart. write() expects a store already connected, while writeFiles() needs only the
 * application paths and a QGuiApplication for drawing text. Each returns false on failure with a
 * reason in *error, so error must point to a string.
 */
#include "samplecatalogue.h"

#include <common/applicationpaths.h>
#include <common/commission.h>
#include <common/group.h>
#include <common/provider.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbpay.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

// One row of the group table. The store gets the id, parent and name; the colour is used only to
// paint logos.
struct SampleGroup
{
    // Must be unique: providers refer to it, and it becomes part of the group logo's file name.
    qint64 id;
    // The id of the enclosing group: 11 has the parent 1, so "Prepaid cards" sits inside "Mobile
    // phones".
    qint64 parent;
    const char* name;
    // A plain value that needs no running application, so the table can be built before main()
    // starts.
    QColor colour;
};

// Providers name these groups by bare number and nothing checks the match. A provider with an
// unknown number would still go to the store, and its logo would be gray.
const SampleGroup groups[] = {
    {1, 0, "Mobile phones", QColor("#d83a3a")},
    {2, 0, "Utilities", QColor("#2f7fc1")},
    {3, 0, "Internet & TV", QColor("#6a4fb3")},
    {4, 0, "Transport", QColor("#2e9e5b")},
    {5, 0, "Taxes & fines", QColor("#b07a1c")},
    {6, 0, "Cash & wallet", QColor("#1f8f8a")},
    {11, 1, "Prepaid cards", QColor("#e2763a")},
};

// Rows are filled by position, so moving or inserting a member changes the meaning of each row
// below. The schema stays last because rows may leave it out.
struct SampleProvider
{
    // Also the logo's file name. A commission carries its own copy of the id, so the two must be
    // changed together.
    const char* id;
    const char* name;
    qint64 group;
    // The position in this list becomes the field's order in toProvider().
    QList<Field> fields;
    double min;
    double max;
    // An empty commission means that write() stores none for this provider.
    Commission commission;
    // The pay schema that picks the provider's payment plug-in.
    const char* schema = "default";
};

// The base of the typed-in fields: required, with both length limits inclusive in intent, so equal
// limits ask for one exact length. The name is read as Latin-1 and the caption as UTF-8, so keep
// names to plain ASCII.
Field textField(const char* name, const char* caption, int minLength, int maxLength)
{
    Field f;
    f.name = QLatin1String(name);
    f.caption = QString::fromUtf8(caption);
    f.type = QStringLiteral("text");
    f.required = true;
    f.minLength = minLength;
    f.maxLength = maxLength;
    return f;
}

// The type stays "text"; only the number flag sets it apart from textField().
Field numberField(const char* name, const char* caption, int minLength, int maxLength)
{
    Field f = textField(name, caption, minLength, maxLength);
    f.number = true;
    return f;
}

// No lengths are set here, since the customer picks a value instead of typing one. Each value
// pairs a code with its text, such as 1 with "Basic".
Field listField(const char* name, const char* caption, const QList<VarValue>& values)
{
    Field f;
    f.name = QLatin1String(name);
    f.caption = QString::fromUtf8(caption);
    f.type = QStringLiteral("list");
    f.required = true;
    f.values = values;
    return f;
}

// The mask's 3 + 3 + 2 + 2 digit places make the 10 digits that both limits ask for; change them
// together. The name is a parameter because the wallet's row needs the same field as "login".
Field phoneField(const char* name = "phone")
{
    Field f = numberField(name, "Phone number", 10, 10);
    f.mask = QStringLiteral("999 999-99-99;0;_");
    return f;
}

Field accountField()
{
    return numberField("account", "Account number", 6, 12);
}

// Not a number field, because plates hold letters too.
Field plateField()
{
    return textField("plate", "Number plate", 4, 10);
}

Field tariffField()
{
    return listField("tariff", "Tariff",
                     {VarValue(QStringLiteral("1"), QStringLiteral("Basic")),
                      VarValue(QStringLiteral("2"), QStringLiteral("Family")),
                      VarValue(QStringLiteral("3"), QStringLiteral("Premium"))});
}

// A field the plug-in fills itself; the customer never sees it.
Field innerField(const char* name)
{
    // The name doubles as the caption, as no one is meant to read it.
    Field f = textField(name, name, 0, 0);
    // textField() has switched this on. A field the customer never sees cannot be demanded of
    // them.
    f.required = false;
    return f;
}

// The providers of the payment plug-ins: each with the fields that bring
// its screens, named as the plug-in reads them.
QList<SampleProvider> pluginProviders()
{
    // A default-built commission, shared by the rows that charge nothing extra.
    const Commission none;
    QList<SampleProvider> list;
    // The penalty and the meter readings each open with a Yes/No question;
    // the check number is that of the account (123456 has 45).
    Field penalty = numberField("peni", "Penalty amount", 1, 6);
    Field day = numberField("counter_1", "Day meter reading", 1, 8);
    Field night = numberField("counter_2", "Night meter reading", 1, 8);
    // The last member picks the plug-in, here "energypay". The account field is spelled out
    // instead of taken from accountField() because its upper limit is 10 digits, not 12.
    list << SampleProvider{"2004", "Regional Energy accounts", 2,
                           {numberField("account", "Account number", 6, 10), numberField("cs", "Check number", 2, 2),
                            penalty, day, night},
                           1, 30000, Commission(QStringLiteral("2004"), 0, 2, 0), "energypay"};
    // The bill's services; "2" is the advance payment the plain amount goes to.
    list << SampleProvider{"2005", "Grid energy bills", 2,
                           {accountField(),
                            listField("type", "Services",
                                      {VarValue(QStringLiteral("1"), QStringLiteral("Electricity")),
                                       VarValue(QStringLiteral("2"), QStringLiteral("Advance payment")),
                                       VarValue(QStringLiteral("3"), QStringLiteral("Meter service")),
                                       VarValue(QStringLiteral("4"), QStringLiteral("Network maintenance"))})},
                           10, 30000, none, "powerbills"};
    list << SampleProvider{"2006", "Prepaid meter", 2, {numberField("meter", "Meter number", 11, 11)}, 10, 5000,
                           none, "meterpay"};
    // Asks for the same 11-digit meter number as 2006; the schema is what sends it to a different
    // plug-in.
    list << SampleProvider{"2007", "Electricity tokens", 2, {numberField("meter", "Meter number", 11, 11)}, 5, 5000,
                           Commission(QStringLiteral("2007"), 0, 0, 1), "tokenvend"};
    list << SampleProvider{"2008", "Housing contract", 2, {numberField("contract", "Contract number", 6, 10)}, 1,
                           30000, none, "contractpay"};
    // "Option" and "ProductKey" are names the plug-in reads, so their capitals must stay although
    // other rows use lower case.
    list << SampleProvider{"3003", "SkyView subscription", 3,
                           {accountField(),
                            listField("Option", "What to pay",
                                      {VarValue(QStringLiteral("Normal"), QStringLiteral("Renew my product")),
                                       VarValue(QStringLiteral("Upgrade"), QStringLiteral("Upgrade my product"))}),
                            innerField("ProductKey")},
                           10, 10000, none, "accountpay"};
    // The bill number comes from the fine the customer picks off the check's list.
    Field birth = textField("birth_date", "Date of birth", 10, 10);
    // Eight digit places and two dots make up the 10 characters of the field's limits, unlike the
    // phone mask, whose separators are not counted.
    birth.mask = QStringLiteral("99.99.9999;1;_");
    list << SampleProvider{"5002", "State traffic fines", 5,
                           {listField("doc_type", "Document",
                                      {VarValue(QStringLiteral("1"), QStringLiteral("Driving licence")),
                                       VarValue(QStringLiteral("2"), QStringLiteral("Vehicle registration"))}),
                            textField("doc_number", "Document number", 6, 12), innerField("bill_number"),
                            textField("fio", "Full name", 3, 60), birth},
                           1, 50000, none, "statefines"};
    // Its page is payhelp/5003.html.
    list << SampleProvider{"5003", "City services portal", 5, {}, 1, 15000, none, "html"};
    // Group 11 is the sub-group, so this provider is reached through "Mobile phones".
    list << SampleProvider{"1103", "Airtime vouchers", 11, {phoneField()}, 5, 1000, none, "pin"};
    list << SampleProvider{"1104", "Virtual prepaid card", 11, {phoneField()}, 5, 15000,
                           Commission(QStringLiteral("1104"), 0, 5, 0), "cardoffer"};
    // The attract screen's wallet button selects "c6"; the wallet's login is
    // the customer's phone.
    list << SampleProvider{"c6", "Wallet cash-out", 6,
                           {phoneField("login"), innerField("token"), innerField("holdid"), innerField("amount"),
                            innerField("commission"), innerField("checkptid")},
                           10, 15000, none, "cashout"};
    list << SampleProvider{"6001", "Token cash-out", 6, {numberField("barcode", "Token number", 12, 12)}, 10, 5000,
                           none, "quendal_cashout"};
    // No fields at all, as with 5003: toProvider() then has nothing to number and the list stays
    // empty.
    list << SampleProvider{"6002", "Credit tokens", 6, {}, 5, 5000, Commission(QStringLiteral("6002"), 0, 0, 1),
                           "quendal_purchase"};
    return list;
}

// Makes a new list on each call. Operator 1001 must stay first, because its commission is replaced
// through list.first() after the loop.
QList<SampleProvider> providers()
{
    const Commission none;
    QList<SampleProvider> list;
    // The mobile group: nine operators and the sub-group, more than a page.
    const char* mobiles[][2] = {{"1001", "Telra Mobile"}, {"1002", "Nordline"}, {"1003", "Kestrel GSM"},
                                {"1004", "Volna Telecom"}, {"1005", "Sigma Mobile (regional)"},
                                {"1006", "Aurora Cellular"}, {"1007", "Mobi Plus"}, {"1008", "Lynx Mobile"},
                                {"1009", "Horizon Wireless Communications Group"}};
    // The rows keep these char pointers after the local array is gone. That works because they
    // point at string literals, which live as long as the program.
    for (const auto& m : mobiles) {
        const QString id = QLatin1String(m[0]);
        list << SampleProvider{m[0], m[1], 1, {phoneField()}, 1, 15000, Commission(id, 0, 2.5, 0)};
    }
    // The smallest payment with its commission stays within 10.
    list.first().commission = Commission(QStringLiteral("1001"), 0, 0, 1);
    // From here on the rows end at the commission, so the schema falls back to "default", as it
    // does for the mobile operators.
    list << SampleProvider{"1101", "Starcard vouchers", 11, {tariffField(), phoneField()}, 5, 500, none};
    list << SampleProvider{"1102", "Game top-up", 11, {accountField()}, 5, 300, none};
    list << SampleProvider{"2001", "City Water", 2, {accountField()}, 10, 30000,
                           Commission(QStringLiteral("2001"), 5, 1, 0)};
    list << SampleProvider{"2002", "Power & Light", 2, {accountField()}, 10, 30000, none};
    list << SampleProvider{"2003", "Gas Supply", 2, {accountField()}, 10, 30000, none};
    list << SampleProvider{"3001", "Fibrenet", 3, {accountField(), tariffField()}, 50, 10000, none};
    list << SampleProvider{"3002", "Cable TV", 3, {accountField()}, 50, 10000, none};
    list << SampleProvider{"4001", "Metro card", 4, {accountField()}, 20, 3000, none};
    list << SampleProvider{"4002", "Parking", 4, {plateField()}, 5, 1000, Commission(QStringLiteral("4002"), 0, 0, 2)};
    list << SampleProvider{"5001", "Traffic fines", 5, {plateField()}, 100, 50000, none};
    // Plug-in providers come last, whatever their group, so the list is not sorted by id.
    return list + pluginProviders();
}

// Turns a row into the store's type. The commission is left behind here: write() collects it into
// a list of its own.
Provider toProvider(const SampleProvider& s)
{
    Provider p;
    p.id = QLatin1String(s.id);
    p.name = QString::fromUtf8(s.name);
    p.active = true;
    // The kiosk's own currency: the cash-outs pay only notes of the provider's.
    p.currencyId = Settings::instance()->getValue<Setting::general>(Setting::general::currencyId).toInt();
    p.minAmount = s.min;
    p.maxAmount = s.max;
    // The store takes lists of schemas and groups; each sample provider has exactly one of both.
    p.paySchemes = QStringList{QLatin1String(s.schema)};
    p.groupIds = {s.group};
    p.fields = FieldList(s.fields);
    // Numbers the fields from 0 as they stand in the row. For 2004 that gives account 0, cs 1,
    // peni 2, counter_1 3 and counter_2 4.
    for (int i = 0; i < p.fields.size(); ++i)
        p.fields[i].order = i;
    return p;
}

// An id missing from the table gives gray, so a logo can be drawn in any case.
QColor groupColour(qint64 id)
{
    for (const SampleGroup& g : groups) {
        if (g.id == id)
            return g.colour;
    }
    return Qt::gray;
}

// A logo: a rounded tile in the colour of its group with the name's initials.
QImage logo(const QString& name, QColor colour, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without this the corners outside the rounded tile would
    // show garbage.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Both ends share x = 0, so the shade runs straight down, from lighter at the top to darker at
    // the bottom.
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, colour.lighter(125));
    g.setColorAt(1, colour.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The inset of 2 keeps the smoothed edge inside the picture: an image of 180x100 gets a tile
    // of 176x96.
    p.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 14, 14);
    QString initials;
    // Takes at most two words that begin with a letter: "Power & Light" gives PL, and "Sigma
    // Mobile (regional)" gives SM. Skipping empty parts matters, since word.at(0) needs at least
    // one character.
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.at(0).isLetter() && initials.size() < 2)
            initials += word.at(0).toUpper();
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Sized in pixels, so the result does not depend on the screen's resolution: a logo 100 high
    // gets letters of size 50.
    font.setPixelSize(size.height() / 2);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, initials);
    return image;
}

}

namespace SampleCatalogue {

// The bare file name. writeFiles() joins it to the advert folder without a separator, so that path
// has to end with one.
const char* const stripPage = "strip.html";

// Fills three lists first and touches the store only afterwards. The store's updates return 0 for
// success.
bool write(AbstractDbPay* store, QString* error)
{
    QList<Group> groupList;
    for (const SampleGroup& s : groups) {
        Group g;
        g.id = s.id;
        g.name = QString::fromUtf8(s.name);
        // A group of the main menu has the parent 0.
        g.parentIds = {s.parent};
        groupList << g;
    }
    QList<Provider> providerList;
    QList<Commission> commissions;
    // A commission goes into its own list only when it is not empty, so that list is shorter than
    // the provider list.
    for (const SampleProvider& s : providers()) {
        providerList << toProvider(s);
        if (!s.commission.isEmpty())
            commissions << s.commission;
    }
    // Groups go first, then providers, then commissions. The first refusal skips the remaining
    // updates, but what was stored before it is not taken back here.
    if (store->updateGroup(groupList) != 0 || store->updateProvider(providerList) != 0
        || store->updateCommission(commissions) != 0) {
        *error = QStringLiteral("the store refused the sample catalogue");
        return false;
    }
    // Reached only when all three updates succeeded. These ids must exist in providers(), so
    // renaming one there means changing it here.
    store->setFavoriteProvider({QStringLiteral("1001"), QStringLiteral("2001"), QStringLiteral("3001"),
                                QStringLiteral("4002")});
    return true;
}

// Stops at the first failure it reports and leaves the files written so far in place. A repeated
// run overwrites the files of the same names.
bool writeFiles(QString* error)
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    const QString logos = paths->logosPath();
    // Succeeds also when the folder is already there, so a second run passes.
    QDir().mkpath(logos);
    for (const SampleProvider& s : providers()) {
        // The image format follows from the .png suffix. Provider 2001 gets 2001.png, 180x100, in
        // the colour of group 2.
        if (!logo(QString::fromUtf8(s.name), groupColour(s.group), QSize(180, 100))
                 .save(logos + QLatin1String(s.id) + QStringLiteral(".png"))) {
            *error = QStringLiteral("cannot write the logos in ") + logos;
            return false;
        }
    }
    // The prefix keeps group logos apart from provider logos in the same folder: group 11 becomes
    // group_11.png.
    for (const SampleGroup& g : groups)
        logo(QString::fromUtf8(g.name), g.colour, QSize(110, 100))
            .save(logos + QStringLiteral("group_%1.png").arg(g.id));
    // The start page's advert strip (settings key uri/advertPage).
    const QString adverts = paths->advertPath();
    QDir().mkpath(adverts);
    QFile strip(adverts + QLatin1String(stripPage));
    // WriteOnly empties an existing file, so a longer old page leaves no tail behind the new one.
    if (!strip.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write the advert strip in ") + adverts;
        return false;
    }
    // Small enough for the 1024x768 strip, 94 pixels high.
    strip.write("<html><body style=\"margin: 0; font-family: Arial, 'DejaVu Sans', sans-serif; color: #b3161c;\">"
                "<div style=\"margin: 14px 24px 6px; font-size: 34px; font-weight: bold;\">Pay here, day and night</div>"
                "<div style=\"margin: 0 24px; font-size: 20px; color: #727272;\">Mobile, utilities, internet, "
                "transport: no queue, a receipt for every payment.</div></body></html>");
    strip.close();
    // The offer the customer agrees to before paying the first operator.
    const QString offers = paths->offertsPath();
    QDir().mkpath(offers);
    // The file is named after the provider's id. Here the slash is written out, unlike in the
    // other paths of this function.
    QFile offer(offers + QStringLiteral("/1001.txt"));
    if (!offer.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write the offer in ") + offers;
        return false;
    }
    offer.write("By paying you accept the operator's terms of service. The amount is credited to the "
                "number entered within a few minutes. Keep your receipt until the payment shows on your "
                "account.\n");
    offer.close();
    // The HTML page plug-in's page of provider 5003: it talks to the kiosk
    // through the page's "formExtractor" object.
    const QString help = paths->payHelpPath();
    QDir().mkpath(help);
    // The number must stay that of the provider with the "html" schema in pluginProviders().
    QFile page(help + QStringLiteral("5003.html"));
    if (!page.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write the payment page in ") + help;
        return false;
    }
    // The buttons only call backClicked() and finish() on "formExtractor". The page does not
    // define that object, so in an ordinary browser a click raises a script error and nothing else
    // happens.
    page.write("<html><head><meta charset=\"utf-8\"><style>"
               "body { margin: 0; font-family: Arial, 'DejaVu Sans', sans-serif; background: #f4f4f4; color: #333; }"
               "h1 { margin: 60px 60px 20px; font-size: 44px; color: #b07a1c; }"
               "p { margin: 0 60px 24px; font-size: 26px; }"
               "button { margin: 30px 0 0 60px; padding: 20px 50px; font-size: 28px; border: 0; border-radius: 10px;"
               " color: white; background: #b07a1c; }"
               "</style></head><body>"
               "<h1>City services portal</h1>"
               "<p>The city's services are paid on their own web page, shown by the kiosk in place of its "
               "payment screens.</p>"
               "<p>This demo page takes no money: Finish ends the visit, Back or Close leaves it.</p>"
               "<button id=\"back\" onclick=\"formExtractor.backClicked()\">Back</button>"
               "<button id=\"finish\" onclick=\"formExtractor.finish()\">Finish</button>"
               "</body></html>");
    return true;
}

}
