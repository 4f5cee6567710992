#include "ucreatequery.h"

#include "paygateconstants.h"
#include "uauthdata.h"

#include <cryptwrap/hashfunction.h>

#include <QDomDocument>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>

using namespace PaygateConstants;

UCreateQuery::UCreateQuery(UAuthData* a) : QObject(nullptr), auth(a), ownsAuth(false)
{
}

UCreateQuery::UCreateQuery(const QString& pointId, const QString& login, const QString& password,
                           int signatureType)
    : QObject(nullptr), auth(new UAuthData), ownsAuth(true)
{
    auth->pointId = pointId;
    auth->login = login;
    auth->password = password;
    auth->setSignatureType(signatureType);
}

UCreateQuery::~UCreateQuery()
{
    if (ownsAuth)
        delete auth;
}

QString UCreateQuery::machineSerial()
{
    QByteArray id = QSysInfo::machineUniqueId();
    if (id.isEmpty())
        id = QSysInfo::machineHostName().toUtf8();
    return QString::fromLatin1(CryptWrap::HashFunction::calc(id, CryptWrap::Md5).toHex().toUpper());
}

QString UCreateQuery::newGuid()
{
    return QUuid::createUuid().toString().toLower().remove(QRegularExpression(QStringLiteral("[{}]")));
}

QString UCreateQuery::amountText(double value)
{
    return QString::number(value, 'f', 2);
}

XmlNode UCreateQuery::createRequest(const QString& typeName, const QString& detailText)
{
    const QString guid = newGuid();
    QString signature;
    QString signType;
    if (auth)
        auth->sign(typeName + detailText + guid, signature, signType);
    XmlNode header(QStringLiteral("header"));
    header.add(XmlNode(QStringLiteral("point"))
                   .attr(QStringLiteral("serial"), machineSerial())
                   .setText(auth ? auth->pointId : QString()));
    header.add(XmlNode(QStringLiteral("login")).setText(auth ? auth->login : QString()));
    header.add(XmlNode(QStringLiteral("password")).setText(auth ? auth->passwordHash() : QString()));
    header.add(XmlNode(QStringLiteral("signature")).attr(QStringLiteral("type"), signType).setText(signature));
    header.add(XmlNode(QStringLiteral("client")).setText(QLatin1String(ClientName)));
    XmlNode request(QStringLiteral("request"));
    request.attr(QStringLiteral("guid"), guid).attr(QStringLiteral("xmlns"), QLatin1String(RequestNamespace));
    request.add(header);
    return request;
}

QString UCreateQuery::finishText(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}

QString UCreateQuery::finish(const QString& typeName, const QString& detailText, const XmlNode* body)
{
    XmlNode request = createRequest(typeName, detailText);
    if (body)
        request.add(*body);
    return finishText(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + request.toString());
}

XmlNode UCreateQuery::paymentElement(const Provider& provider, qlonglong id, bool unsignedId, double amount,
                                     double commission, QString& detail, const XmlNode* receipt)
{
    const QString idText = unsignedId ? QString::number(qulonglong(id)) : QString::number(id);
    XmlNode payment(QStringLiteral("payment"));
    payment.attr(QStringLiteral("id"), idText)
        .attr(QStringLiteral("provider"), provider.id)
        .attr(QStringLiteral("amount"), amountText(amount));
    detail = idText + provider.id + amountText(amount);
    if (amount + commission > 0) {
        payment.attr(QStringLiteral("user_amount"), amountText(amount + commission));
        detail += amountText(amount + commission);
    }
    if (receipt) {
        payment.add(*receipt);
        detail += receipt->attributes.value(0).second;
    }
    for (const Field& f : provider.fields) {
        const QString value = f.userValue.trimmed();
        payment.add(XmlNode(QStringLiteral("field")).attr(QStringLiteral("name"), f.name).setText(value));
        detail += f.name + value;
    }
    return payment;
}

QString UCreateQuery::paymentQuery(const Payment& payment, double commission)
{
    XmlNode receipt(QStringLiteral("receipt"));
    receipt.attr(QStringLiteral("date"), payment.postDate.toString(QLatin1String(DateTimeFormat)));
    QString detail;
    XmlNode body(QStringLiteral("tarvik"));
    body.add(paymentElement(payment.provider, payment.id, true, payment.amount, commission, detail, &receipt));
    return finish(QStringLiteral("Tarvik"), detail, &body);
}

QString UCreateQuery::checkQuery(const Provider& provider, qlonglong transactionId, double amount,
                                 double commission)
{
    QString detail;
    XmlNode body(QStringLiteral("check"));
    body.attr(QStringLiteral("timeout"), QLatin1String(CheckTimeout));
    body.add(paymentElement(provider, transactionId, false, amount, commission, detail, nullptr));
    emit writeToLog(detail, CcDebug);
    return finish(QStringLiteral("Check"), detail, &body);
}

QString UCreateQuery::statusQuery(qlonglong transactionId)
{
    const QString id = QString::number(transactionId);
    XmlNode body(QStringLiteral("status"));
    body.add(XmlNode(QStringLiteral("payment")).attr(QStringLiteral("id"), id));
    return finish(QStringLiteral("Status"), id + QLatin1Char('0'), &body);
}

QString UCreateQuery::vouchersQuery(const QString& providerId)
{
    XmlNode body(QStringLiteral("vouchers"));
    body.attr(QStringLiteral("provider"), providerId);
    return finish(QStringLiteral("Vouchers"), providerId, &body);
}

QString UCreateQuery::initQuery()
{
    const XmlNode body(QStringLiteral("init"));
    return finish(QStringLiteral("Init"), QString(), &body);
}

QString UCreateQuery::ratesQuery()
{
    const XmlNode body(QStringLiteral("rates"));
    return finish(QStringLiteral("Rates"), QString(), &body);
}

QString UCreateQuery::commissionsQuery()
{
    const XmlNode body(QStringLiteral("commissions"));
    return finish(QStringLiteral("Commissions"), QString(), &body);
}

QString UCreateQuery::providerListQuery(int logoSize)
{
    const QString size = logoSize == 0 ? QStringLiteral("small")
                         : logoSize == 1 ? QStringLiteral("normal") : QString();
    XmlNode body(QStringLiteral("provlist"));
    body.attr(QStringLiteral("logos"), size);
    return finish(QStringLiteral("Provlist") + size, QString(), &body);
}

QString UCreateQuery::balanceQuery()
{
    const XmlNode body(QStringLiteral("balance"));
    return finish(QStringLiteral("Balance"), QString(), &body);
}

QString UCreateQuery::getMaxIdQuery()
{
    const XmlNode body(QStringLiteral("getMaxId"));
    return finish(QStringLiteral("GetMaxId"), QString(), &body);
}

QString UCreateQuery::attributesQuery()
{
    const XmlNode body(QStringLiteral("attributes"));
    return finish(QStringLiteral("Attributes"), QString(), &body);
}

QString UCreateQuery::payQuery(qlonglong id, qlonglong ptId, bool async)
{
    XmlNode body(QStringLiteral("pay"));
    body.attr(QStringLiteral("async"), async ? QStringLiteral("true") : QStringLiteral("false"));
    body.add(XmlNode(QStringLiteral("payment"))
                 .attr(QStringLiteral("id"), QString::number(id))
                 .attr(QStringLiteral("pt_id"), QString::number(ptId)));
    return finish(async ? QStringLiteral("AsyncPay") : QStringLiteral("Pay"),
                  QString::number(id) + QString::number(ptId), &body);
}

QString UCreateQuery::sessionQuery(const QString& sessionXml)
{
    QDomDocument doc;
    doc.setContent(sessionXml);
    const QDomElement session = doc.elementsByTagName(QStringLiteral("session")).item(0).toElement();
    if (session.isNull())
        return finish(QStringLiteral("Session"), QString(), nullptr);
    const XmlNode body = XmlNode::fromDom(session);
    return finish(QStringLiteral("Session") + session.attribute(QStringLiteral("client"))
                      + session.attribute(QStringLiteral("scope")),
                  QString(), &body);
}
