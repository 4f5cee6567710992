#include "xmlparseresponse.h"

#include <common/logtext.h>
#include <common/paymentstate.h>

#include <QDomDocument>

namespace {
QDomElement first(const QDomElement& parent, const char* name)
{
    return parent.elementsByTagName(QLatin1String(name)).item(0).toElement();
}

quint64 toU64(const QString& text)
{
    bool ok = false;
    const quint64 v = text.trimmed().toULongLong(&ok, 10);
    return ok ? v : 0;
}

double toDouble(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

QList<qint64> idList(const QDomElement& e)
{
    QList<qint64> ids;
    if (!e.hasAttribute(QStringLiteral("group")))
        return ids;
    for (const QString& part : e.attribute(QStringLiteral("group")).split(QLatin1Char(' ')))
        ids.append(qint64(toU64(part)));
    return ids;
}
}

bool XmlParseResponse::parseResultElement(const QDomNode& node, QString& code, QString& fatal, QString& desc)
{
    if (!node.isElement()) {
        emit writeToLog(QStringLiteral("Error parse response result!"), CcDebug);
        return false;
    }
    const QDomElement e = node.toElement();
    code = e.attribute(QStringLiteral("code"));
    fatal = e.attribute(QStringLiteral("fatal"));
    desc = e.text();
    return true;
}

bool XmlParseResponse::readResult(const QString& reply, QDomDocument& doc, ReplyResult& result)
{
    doc.setContent(reply);
    return parseResultElement(first(doc.documentElement(), "result"), result.code, result.fatal, result.desc);
}

bool XmlParseResponse::parseResponseResult(const QString& reply, ReplyResult& out)
{
    QDomDocument doc;
    return readResult(reply, doc, out);
}

bool XmlParseResponse::parseBalanceQuery(const QString& reply, DealerBalance& out, ReplyResult& result)
{
    QDomDocument doc;
    if (!readResult(reply, doc, result))
        return false;
    out = DealerBalance();
    const QDomElement balance = doc.documentElement().firstChildElement(QStringLiteral("balance"));
    if (balance.isNull())
        return false;
    out.balance = toDouble(balance.text());
    const bool haveOver = balance.hasAttribute(QStringLiteral("over"));
    const bool haveCurrency = balance.hasAttribute(QStringLiteral("currency_id"));
    if (haveOver)
        out.overdraft = toDouble(balance.attribute(QStringLiteral("over")));
    if (haveCurrency)
        out.currencyId = balance.attribute(QStringLiteral("currency_id")).trimmed().toInt();
    return haveOver && haveCurrency;
}

qint8 XmlParseResponse::parseUpdateInit(const QString& reply, InitData& out, ReplyResult& result)
{
    QDomDocument doc;
    if (!readResult(reply, doc, result))
        return -1;
    const QDomElement init = first(doc.documentElement(), "init");
    if (init.isNull())
        return -2;
    const QDomElement agent = first(init, "agent");
    if (!agent.isNull())
        out.agentName = agent.attribute(QStringLiteral("name"));
    const QDomElement person = first(init, "person");
    if (!person.isNull()) {
        out.personId = person.attribute(QStringLiteral("id"));
        out.personName = person.attribute(QStringLiteral("name"));
        const QDomElement point = first(person, "point");
        if (!point.isNull())
            out.point = point.text();
        const QDomElement contacts = first(person, "contacts");
        if (!contacts.isNull()) {
            out.phone = contacts.attribute(QStringLiteral("phone"));
            out.email = contacts.attribute(QStringLiteral("email"));
        }
        const QDomElement maxId = first(person, "maxId");
        if (!maxId.isNull()) {
            // A bound that is no number or that a double cannot hold exactly is refused.
            out.maxIdText = maxId.text();
            bool ok = false;
            const quint64 v = out.maxIdText.trimmed().toULongLong(&ok, 10);
            out.maxIdValid = ok && v <= (quint64(1) << 53);
            out.maxId = out.maxIdValid ? v : 0;
        }
    }
    const QDomElement balance = first(init, "balance");
    if (!balance.isNull()) {
        out.balance.balance = toDouble(balance.text());
        out.balance.overdraft = toDouble(balance.attribute(QStringLiteral("over")));
        out.balance.currencyId = qint64(toU64(balance.attribute(QStringLiteral("currency_id"))));
    }
    return 0;
}

bool XmlParseResponse::parseCommissionsQuery(const QString& reply, QList<Commission>& out, ReplyResult& result)
{
    QDomDocument doc;
    if (!readResult(reply, doc, result))
        return false;
    const QDomNodeList list = doc.documentElement().elementsByTagName(QStringLiteral("commission"));
    for (int i = 0; i < list.count(); ++i) {
        const QDomElement e = list.item(i).toElement();
        if (e.isNull()) {
            emit writeToLog(QStringLiteral("commissionElem.isNull()==null"), CcWarning);
            continue;
        }
        out.append(Commission(e.attribute(QStringLiteral("provider")), toDouble(e.attribute(QStringLiteral("min"))),
                              toDouble(e.attribute(QStringLiteral("percent"))),
                              toDouble(e.attribute(QStringLiteral("fix")))));
    }
    return true;
}

qint8 XmlParseResponse::parseUpdateChangeRate(const QString& reply, QList<ChangeRate>& out, ReplyResult& result)
{
    QDomDocument doc;
    if (!readResult(reply, doc, result))
        return -1;
    const QDomElement rates = first(doc.documentElement(), "rates");
    if (rates.isNull())
        return -2;
    const QDomNodeList list = rates.elementsByTagName(QStringLiteral("provider"));
    for (int i = 0; i < list.count(); ++i) {
        const QDomElement e = list.item(i).toElement();
        if (e.isNull()) {
            emit writeToLog(QStringLiteral("providerElem.isNull()==null"), CcWarning);
            return -2;
        }
        ChangeRate rate;
        rate.providerId = e.attribute(QStringLiteral("id"));
        rate.currencyId = qint64(toU64(e.attribute(QStringLiteral("currency_id"))));
        const QDomElement pr = first(e, "provider_rate");
        if (!pr.isNull()) {
            rate.prCurrencyId = qint64(toU64(pr.attribute(QStringLiteral("currency_id"))));
            rate.prValue = toDouble(pr.text());
        }
        const QDomElement dr = first(e, "dealer_rate");
        if (!dr.isNull()) {
            rate.drCurrencyId = qint64(toU64(dr.attribute(QStringLiteral("currency_id"))));
            rate.drValue = toDouble(dr.text());
        }
        out.append(rate);
    }
    return 0;
}

bool XmlParseResponse::parsePaymentState(const QDomNode& node, int& stateId, QString& type, QString& desc)
{
    if (!node.isElement()) {
        emit writeToLog(QStringLiteral("Error parse state of payment"), CcDebug);
        return false;
    }
    const QDomElement e = node.toElement();
    stateId = PaymentState::getStateId(e.attribute(QStringLiteral("code")));
    type = e.attribute(QStringLiteral("type"));
    desc = e.text();
    emit writeToLog(QStringLiteral("desc=") + LogText::head(desc), CcDebug);
    return true;
}

bool XmlParseResponse::parsePaymentElement(const QDomNode& node, PaymentTag& out)
{
    if (!node.isElement()) {
        emit writeToLog(QStringLiteral("paymentElem.isNull"), CcDebug);
        return false;
    }
    const QDomElement e = node.toElement();
    if (!e.hasAttribute(QStringLiteral("id")))
        return false;
    out.id = toU64(e.attribute(QStringLiteral("id")));
    if (!parseResultElement(first(e, "result"), out.resultCode, out.resultFatal, out.resultDesc))
        return false;
    out.ptId = toU64(first(e, "pt_id").text());
    out.postDate = QDateTime::fromString(first(e, "post_date").text().trimmed(), Qt::ISODate);
    const QDomElement state = first(e, "state");
    if (!state.isNull() && !parsePaymentState(state, out.stateId, out.stateType, out.stateDesc))
        return false;
    const QDomElement parameters = first(e, "parameters");
    out.parameters.clear();
    if (!parameters.isNull()) {
        QDomDocument alone;
        alone.appendChild(alone.importNode(parameters, true));
        out.parameters = alone.toString(1);
    }
    return true;
}

bool XmlParseResponse::parsePaymentsQuery(const QString& reply, QList<PaymentTag>& out, ReplyResult& result)
{
    QDomDocument doc;
    doc.setContent(reply);
    const QDomElement root = doc.documentElement();
    const QDomNode resultNode = root.tagName() == QLatin1String("response") ? root.firstChild() : QDomNode();
    if (!parseResultElement(resultNode, result.code, result.fatal, result.desc))
        return false;
    const QDomNodeList list = root.elementsByTagName(QStringLiteral("payment"));
    for (int i = 0; i < list.count(); ++i) {
        PaymentTag tag;
        tag.stateId = PaymentState::Unknown;
        if (parsePaymentElement(list.item(i), tag))
            out.append(tag);
        else
            emit writeToLog(QStringLiteral("Error parse payment information!"), CcDebug);
    }
    return true;
}

bool XmlParseResponse::parsePinNominalsQuery(const QString& reply, ProviderPins& out, ReplyResult& result)
{
    out.vouchers.clear();
    QDomDocument doc;
    if (!readResult(reply, doc, result))
        return false;
    const QDomElement vouchers = first(doc.documentElement(), "vouchers");
    if (vouchers.isNull())
        return true;
    out.providerId = vouchers.attribute(QStringLiteral("provider"));
    const QDomNodeList list = vouchers.elementsByTagName(QStringLiteral("voucher"));
    for (int i = 0; i < list.count(); ++i) {
        const QDomElement e = list.item(i).toElement();
        if (e.isNull()) {
            emit writeToLog(QStringLiteral("nominalElem.isNull()==null"), CcWarning);
            continue;
        }
        out.vouchers.append(qMakePair(e.attribute(QStringLiteral("airtime")), e.attribute(QStringLiteral("face"))));
    }
    return true;
}

Group XmlParseResponse::parseGroup(const QDomElement& e)
{
    Group g;
    g.id = qint64(toU64(e.attribute(QStringLiteral("id"))));
    g.name = e.attribute(QStringLiteral("title"));
    g.parentIds = idList(e);
    const QDomElement logo = first(e, "logo");
    if (!logo.isNull()) {
        g.logoUrl = logo.attribute(QStringLiteral("url"));
        g.logoHash = logo.attribute(QStringLiteral("hash"));
    }
    return g;
}

Provider XmlParseResponse::parseProvider(const QDomElement& e)
{
    Provider p;
    p.id = e.attribute(QStringLiteral("id"));
    p.name = e.attribute(QStringLiteral("title"));
    p.groupIds = idList(e);
    p.currencyId = qint64(toU64(e.attribute(QStringLiteral("currency"))));
    p.minAmount = toDouble(e.attribute(QStringLiteral("min")));
    p.maxAmount = toDouble(e.attribute(QStringLiteral("max")));
    p.paySchemes = e.attribute(QStringLiteral("schema"), QStringLiteral("default")).split(QLatin1Char(' '));
    if (e.hasAttribute(QStringLiteral("tags"))) {
        for (const QString& part : e.attribute(QStringLiteral("tags")).split(QLatin1Char(' '))) {
            ProviderTag tag;
            const QStringList pieces = part.split(QLatin1Char(':'));
            if (pieces.size() > 1) {
                tag.paySchema = pieces.at(0);
                tag.flag = pieces.at(1);
            } else {
                tag.flag = part;
            }
            p.tags.append(tag);
        }
    }
    p.active = true;
    int position = 0;
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling(), ++position) {
        if (!n.isElement())
            continue;
        const QDomElement fe = n.toElement();
        const QString kind = fe.tagName().toLower();
        if (kind != QLatin1String("text") && kind != QLatin1String("number") && kind != QLatin1String("list"))
            continue;
        Field f;
        f.name = fe.attribute(QStringLiteral("id"));
        f.caption = fe.attribute(QStringLiteral("title"));
        f.required = fe.attribute(QStringLiteral("optional"), QStringLiteral("false")).toLower()
                     == QLatin1String("false");
        f.order = position;
        f.soundFileName.clear();
        if (kind == QLatin1String("list")) {
            f.minLength = 0;
            f.maxLength = 0;
            f.number = false;
            f.type = QStringLiteral("list");
            for (QDomNode v = fe.firstChild(); !v.isNull(); v = v.nextSibling()) {
                const QDomElement ve = v.toElement();
                f.values.append(VarValue(ve.attribute(QStringLiteral("key")), v.toElement().text()));
            }
            f.defaultValue = f.values.isEmpty() ? QString() : f.values.first().key;
        } else {
            f.minLength = fe.attribute(QStringLiteral("min"), QStringLiteral("0")).trimmed().toInt();
            f.maxLength = fe.attribute(QStringLiteral("max"), QStringLiteral("0")).trimmed().toInt();
            f.regexp = fe.attribute(QStringLiteral("regex"));
            f.mask = fe.attribute(QStringLiteral("format"));
            f.number = kind == QLatin1String("number");
            f.type = QStringLiteral("text");
            f.defaultValue.clear();
        }
        p.fields.append(f);
    }
    const QDomElement logo = first(e, "logo");
    if (!logo.isNull()) {
        p.logoUrl = logo.attribute(QStringLiteral("url"));
        p.logoHash = logo.attribute(QStringLiteral("hash"));
    }
    return p;
}

bool XmlParseResponse::parseProvidersList(const QString& reply, QList<Provider>& providers, QList<Group>& groups,
                                          ReplyResult& result)
{
    QDomDocument doc;
    if (!readResult(reply, doc, result))
        return false;
    groups.clear();
    providers.clear();
    const QDomElement list = first(doc.documentElement(), "provlist");
    for (QDomNode n = list.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement())
            continue;
        const QDomElement e = n.toElement();
        const QString kind = e.tagName().toLower();
        if (kind == QLatin1String("group"))
            groups.append(parseGroup(e));
        else if (kind == QLatin1String("provider"))
            providers.append(parseProvider(e));
    }
    return true;
}
