// The token receipt: the vend reply's attributes, several of them JSON,
// turned into the values of the utility's receipt template.

#include "meterpay.h"

#include <common/paymentdata.h>
#include <paymentbase/ipaymentregister.h>
#include <paymentbase/templatename.h>
#include <utils/jsonparser.h>

#include <QRegularExpression>

namespace {
// One block of the stepped tariff, filled piece by piece because each member arrives as its own
// entry of the reply. All four stay as the reply's text, and a member that never arrives stays
// empty.
struct TariffBlock
{
    QString amount;
    QString costPerUnit;
    QString desc;
    QString units;
};

// Marker inside the names of tariff-block entries. The block's number follows it directly, then a
// dot and the member, as in TariffBlocks2.Amount.
const char TariffBlocksName[] = "TariffBlocks";

// Expects a name already in lower case, as receiptValues passes it. Attributes outside this list
// reach the receipt with their value untouched, without a JSON parse.
bool isStructured(const QString& lowerName)
{
    static const QStringList names = {QStringLiteral("meter"), QStringLiteral("token"), QStringLiteral("debts"),
                                      QStringLiteral("fixedcosts"), QStringLiteral("notes"),
                                      QStringLiteral("error_paid")};
    return names.contains(lowerName);
}

// A 20-character token on two receipt lines, in groups of four, the second
// line centred.
QString splitToken(QString value)
{
    // The insert positions below hold only for exactly 20 characters, so a text of another length
    // is returned as it came.
    if (value.size() != 20)
        return value;
    value.insert(4, QLatin1Char(' '));
    value.insert(9, QLatin1Char(' '));
    // Each position counts the characters inserted before it. After two spaces the first three
    // groups fill 0 to 13, so the break goes in at 14. It is 9 characters long, the fourth group
    // then fills 23 to 26, and the last space belongs at 27. 12345678901234567890 becomes 1234
    // 5678 9012, a line break, then 3456 7890.
    value.insert(14, QStringLiteral(" [br]\n[c]"));
    value.insert(27, QLatin1Char(' '));
    return value;
}

// The first decimal number of the text, read with a dot (a comma reads as 0).
bool firstNumber(const QString& text, double& out)
{
    // Digits are needed on both sides of the separator: "R 114.50" gives 114.5, while a text
    // without such a number returns false and leaves out as it was.
    static const QRegularExpression number(QStringLiteral("(\\d+[.,]\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return false;
    out = m.captured(1).toDouble();
    return true;
}

// Reads one entry of a token; false when a tariff-block entry names no member.
bool readTokenEntry(const PaymentAttribute& entry, PaymentAttribute& out, QMap<int, TariffBlock>& blocks,
                    double& amount, double& tax)
{
    static const QRegularExpression amountName(QStringLiteral("\\s*([Tt]oken.[Aa]mount)\\s*"));
    static const QRegularExpression taxName(QStringLiteral("\\s*([Tt]oken.[Tt]ax)\\s*"));
    const QString name = entry.name();
    // The copy comes first, so an entry that no branch changes still goes back to the caller
    // whole.
    out = entry;
    if (name.endsWith(QLatin1String("token"), Qt::CaseInsensitive)) {
        out.setValue(splitToken(entry.value()));
    } else if (name.endsWith(QLatin1String("tariff"), Qt::CaseInsensitive)) {
        QString v = entry.value();
        // Each @ in the tariff text becomes a line break on the receipt.
        out.setValue(v.replace(QLatin1Char('@'), QLatin1String("[br]\n")));
    } else if (!name.contains(QLatin1String(TariffBlocksName), Qt::CaseInsensitive)) {
        // The amount and the tax are only picked up here for the sums in receiptValues; the entry
        // itself keeps its printed text.
        if (amountName.match(name).hasMatch())
            firstNumber(entry.value(), amount);
        else if (taxName.match(name).hasMatch())
            firstNumber(entry.value(), tax);
    } else {
        const int at = name.indexOf(QLatin1String(TariffBlocksName), 0, Qt::CaseInsensitive);
        // For Token.TariffBlocks2.Amount the rest after the marker is "2.Amount", which splits
        // into block 2 and member Amount.
        const QStringList parts = name.mid(at + int(qstrlen(TariffBlocksName))).split(QLatin1Char('.'));
        if (parts.size() < 2)
            return false;
        // Creates the block on first use, so its members may arrive in any order. The map is
        // shared by all tokens of the reply, so a later token with the same block number
        // overwrites the earlier members.
        TariffBlock& block = blocks[parts.at(0).toInt()];
        const QString member = parts.at(1);
        if (member.compare(QLatin1String("Amount"), Qt::CaseInsensitive) == 0)
            block.amount = entry.value();
        else if (member.compare(QLatin1String("Units"), Qt::CaseInsensitive) == 0)
            block.units = entry.value();
        else if (member.compare(QLatin1String("Desc"), Qt::CaseInsensitive) == 0)
            block.desc = entry.value();
        else if (member.compare(QLatin1String("CostPerUnit"), Qt::CaseInsensitive) == 0)
            block.costPerUnit = entry.value();
    }
    return true;
}
}

PaymentAttributeList Meterpay::parseJsonAttribute(const QString& value, const QString& name)
{
    PaymentAttributeList list;
    // A failed parse may leave some entries behind; clearing them means the caller gets either the
    // whole attribute or an empty list.
    if (!JsonParser::simpleParse(value, list, false, name))
        list.clear();
    return list;
}

QString Meterpay::templatePart(const PaymentAttributeList& reply)
{
    const PaymentAttributeList utility = reply.filterByName({QStringLiteral("Utility")}, true, Qt::CaseInsensitive);
    if (!utility.isEmpty()) {
        const QString v = utility.first().value();
        // The order of the tests matters: a value that contains both words takes this template. A
        // reply without the attribute, or with another value, falls through to the default at the
        // end.
        if (v.contains(QLatin1String("Ekurhuleni"), Qt::CaseInsensitive))
            return QStringLiteral("ekurhuleni");
        if (v.contains(QLatin1String("Water"), Qt::CaseInsensitive))
            return QStringLiteral("water");
    }
    return QStringLiteral("eskom");
}

QString Meterpay::loadCheckTemplate() const
{
    // Without payment data, or with an id that isBareTemplateName rejects, an empty name is passed
    // and the name built from the reply's utility is still there.
    const QString id = paymentData ? paymentData->provider.id.trimmed() : QString();
    return loadCheckTemplateDefault(isFiscalPrinter(), isBareTemplateName(id) ? id : QString(),
                                    QStringLiteral("meterpay_") + templatePart(replyAttributes));
}

// Works in two passes: the loop flattens the reply into entries and collects the token's figures,
// then the map is filled with the computed values first and the entries after them.
QMap<QString, QString> Meterpay::receiptValues(const PaymentAttributeList& reply)
{
    PaymentAttributeList entries;
    QString errorLine;
    QMap<int, TariffBlock> blocks;
    double tokenAmount = 0;
    double tokenTax = 0;
    int tokens = 0;
    for (const PaymentAttribute& a : reply) {
        const QString lower = a.name().toLower();
        if (!isStructured(lower)) {
            entries << a;
            continue;
        }
        PaymentAttributeList parsed = parseJsonAttribute(a.value(), a.name());
        if (lower == QLatin1String("error_paid")) {
            if (!parsed.isEmpty())
                errorLine = QStringLiteral("Error paying: ") + parsed.first().value();
        } else if (lower == QLatin1String("token")) {
            ++tokens;
            // Numbers the tokens in the order of the reply, so that two of them do not share keys:
            // Token.Tax of the second one becomes Token2.Tax and ends up as at.Token2.Tax.
            const QString numbered = QStringLiteral("Token%1.").arg(tokens);
            for (PaymentAttribute& e : parsed) {
                PaymentAttribute read;
                if (!readTokenEntry(e, read, blocks, tokenAmount, tokenTax))
                    continue;
                read.setName(read.name().replace(QLatin1String("Token."), numbered));
                e = read;
            }
        } else if (lower == QLatin1String("notes")) {
            // All notes are folded into one text, each on its own centred line, because the
            // template has a single value for the whole attribute.
            QString joined;
            for (const PaymentAttribute& e : qAsConst(parsed))
                joined += QStringLiteral("[c]") + e.value() + QStringLiteral("[br]");
            parsed.clear();
            parsed << PaymentAttribute(a.name(), joined, PaymentAttribute::Text);
        }
        entries << parsed;
    }

    QMap<QString, QString> values;
    // Inserted even when there was no error, so the template's key always has a value, if an empty
    // one.
    values.insert(QStringLiteral("payAttributes"), errorLine);
    QString tariffs;
    // The map is sorted by block number, so the blocks print in ascending order however the reply
    // listed them. A block with cost 1.50 and amount 75.00 gives its description, then a line
    // reading R1.50/kWh R75.00.
    for (auto it = blocks.constBegin(); it != blocks.constEnd(); ++it) {
        if (!tariffs.isEmpty())
            tariffs += QStringLiteral("[br]\n[c]");
        tariffs += it->desc + QStringLiteral("[br]\n[c]R") + it->costPerUnit + QStringLiteral("/kWh R") + it->amount;
    }
    values.insert(QStringLiteral("at.Token1.TariffBlocksStr"), tariffs);
    values.insert(QStringLiteral("at.Token1.AmtExcl"), QString::number(tokenAmount - tokenTax, 'f', 2));
    values.insert(QStringLiteral("at.Token1.TotalAmount"), QString::number(tokenAmount + tokenTax, 'f', 2));
    // Goes last on purpose: inserting an existing key replaces its value, so a figure sent by the
    // reply wins over the one computed above under the same key.
    for (const PaymentAttribute& e : qAsConst(entries))
        values.insert(QStringLiteral("at.") + e.name(), e.value());
    return values;
}

QString Meterpay::saveTokenReceipt() const
{
    log(QStringLiteral("Saving bill with custom template..."));
    // The values are built afresh from the stored reply on each call. Without a payment register a
    // default Sale is passed.
    return PaymentBase::saveReceipt(paymentRegister ? paymentRegister->lastSale() : Sale(),
                                    receiptValues(replyAttributes));
}
