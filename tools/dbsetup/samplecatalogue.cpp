#include "samplecatalogue.h"

#include <common/applicationpaths.h>
#include <common/commission.h>
#include <common/group.h>
#include <common/provider.h>
#include <dbinterfaces/abstractdbpay.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

struct SampleGroup
{
    qint64 id;
    qint64 parent;
    const char* name;
    QColor colour;
};

const SampleGroup groups[] = {
    {1, 0, "Mobile phones", QColor("#d83a3a")},
    {2, 0, "Utilities", QColor("#2f7fc1")},
    {3, 0, "Internet & TV", QColor("#6a4fb3")},
    {4, 0, "Transport", QColor("#2e9e5b")},
    {5, 0, "Taxes & fines", QColor("#b07a1c")},
    {11, 1, "Prepaid cards", QColor("#e2763a")},
};

// Kinds of payment field a sample provider asks for.
enum Kind { Phone, Account, Plate, Tariff };

struct SampleProvider
{
    const char* id;
    const char* name;
    qint64 group;
    QList<Kind> fields;
    double min;
    double max;
    Commission commission;
};

Field phoneField()
{
    Field f;
    f.name = QStringLiteral("phone");
    f.caption = QStringLiteral("Phone number");
    f.type = QStringLiteral("text");
    f.mask = QStringLiteral("999 999-99-99;0;_");
    f.required = true;
    f.number = true;
    f.minLength = 10;
    f.maxLength = 10;
    return f;
}

Field accountField()
{
    Field f;
    f.name = QStringLiteral("account");
    f.caption = QStringLiteral("Account number");
    f.type = QStringLiteral("text");
    f.required = true;
    f.number = true;
    f.minLength = 6;
    f.maxLength = 12;
    return f;
}

Field plateField()
{
    Field f;
    f.name = QStringLiteral("plate");
    f.caption = QStringLiteral("Number plate");
    f.type = QStringLiteral("text");
    f.required = true;
    f.minLength = 4;
    f.maxLength = 10;
    return f;
}

Field tariffField()
{
    Field f;
    f.name = QStringLiteral("tariff");
    f.caption = QStringLiteral("Tariff");
    f.type = QStringLiteral("list");
    f.required = true;
    f.values = {VarValue(QStringLiteral("1"), QStringLiteral("Basic")),
                VarValue(QStringLiteral("2"), QStringLiteral("Family")),
                VarValue(QStringLiteral("3"), QStringLiteral("Premium"))};
    return f;
}

QList<SampleProvider> providers()
{
    const Commission none;
    QList<SampleProvider> list;
    // The mobile group: nine operators and the sub-group, more than a page.
    const char* mobiles[][2] = {{"1001", "Telra Mobile"}, {"1002", "Nordline"}, {"1003", "Kestrel GSM"},
                                {"1004", "Volna Telecom"}, {"1005", "Sigma Mobile (regional)"},
                                {"1006", "Aurora Cellular"}, {"1007", "Mobi Plus"}, {"1008", "Lynx Mobile"},
                                {"1009", "Horizon Wireless Communications Group"}};
    for (const auto& m : mobiles) {
        const QString id = QLatin1String(m[0]);
        list << SampleProvider{m[0], m[1], 1, {Phone}, 1, 15000, Commission(id, 0, 2.5, 0)};
    }
    // The smallest payment with its commission stays within 10.
    list.first().commission = Commission(QStringLiteral("1001"), 0, 0, 1);
    list << SampleProvider{"1101", "Starcard vouchers", 11, {Tariff, Phone}, 5, 500, none};
    list << SampleProvider{"1102", "Game top-up", 11, {Account}, 5, 300, none};
    list << SampleProvider{"2001", "City Water", 2, {Account}, 10, 30000, Commission(QStringLiteral("2001"), 5, 1, 0)};
    list << SampleProvider{"2002", "Power & Light", 2, {Account}, 10, 30000, none};
    list << SampleProvider{"2003", "Gas Supply", 2, {Account}, 10, 30000, none};
    list << SampleProvider{"3001", "Fibrenet", 3, {Account, Tariff}, 50, 10000, none};
    list << SampleProvider{"3002", "Cable TV", 3, {Account}, 50, 10000, none};
    list << SampleProvider{"4001", "Metro card", 4, {Account}, 20, 3000, none};
    list << SampleProvider{"4002", "Parking", 4, {Plate}, 5, 1000, Commission(QStringLiteral("4002"), 0, 0, 2)};
    list << SampleProvider{"5001", "Traffic fines", 5, {Plate}, 100, 50000, none};
    return list;
}

Provider toProvider(const SampleProvider& s)
{
    Provider p;
    p.id = QLatin1String(s.id);
    p.name = QString::fromUtf8(s.name);
    p.active = true;
    p.currencyId = 0;
    p.minAmount = s.min;
    p.maxAmount = s.max;
    p.paySchemes = QStringList{QStringLiteral("default")};
    p.groupIds = {s.group};
    int order = 0;
    for (Kind k : s.fields) {
        Field f = k == Phone ? phoneField() : k == Account ? accountField() : k == Plate ? plateField() : tariffField();
        f.order = order++;
        p.fields << f;
    }
    return p;
}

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
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, colour.lighter(125));
    g.setColorAt(1, colour.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 14, 14);
    QString initials;
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.at(0).isLetter() && initials.size() < 2)
            initials += word.at(0).toUpper();
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(size.height() / 2);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, initials);
    return image;
}

}

namespace SampleCatalogue {

const char* const stripPage = "strip.html";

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
    for (const SampleProvider& s : providers()) {
        providerList << toProvider(s);
        if (!s.commission.isEmpty())
            commissions << s.commission;
    }
    if (store->updateGroup(groupList) != 0 || store->updateProvider(providerList) != 0
        || store->updateCommission(commissions) != 0) {
        *error = QStringLiteral("the store refused the sample catalogue");
        return false;
    }
    store->setFavoriteProvider({QStringLiteral("1001"), QStringLiteral("2001"), QStringLiteral("3001"),
                                QStringLiteral("4002")});
    return true;
}

bool writeFiles(QString* error)
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    const QString logos = paths->logosPath();
    QDir().mkpath(logos);
    for (const SampleProvider& s : providers()) {
        if (!logo(QString::fromUtf8(s.name), groupColour(s.group), QSize(180, 100))
                 .save(logos + QLatin1String(s.id) + QStringLiteral(".png"))) {
            *error = QStringLiteral("cannot write the logos in ") + logos;
            return false;
        }
    }
    for (const SampleGroup& g : groups)
        logo(QString::fromUtf8(g.name), g.colour, QSize(110, 100))
            .save(logos + QStringLiteral("group_%1.png").arg(g.id));
    // The start page's advert strip (settings key uri/advertPage).
    const QString adverts = paths->advertPath();
    QDir().mkpath(adverts);
    QFile strip(adverts + QLatin1String(stripPage));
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
    QFile offer(offers + QStringLiteral("/1001.txt"));
    if (!offer.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write the offer in ") + offers;
        return false;
    }
    offer.write("By paying you accept the operator's terms of service. The amount is credited to the "
                "number entered within a few minutes. Keep your receipt until the payment shows on your "
                "account.\n");
    return true;
}

}
