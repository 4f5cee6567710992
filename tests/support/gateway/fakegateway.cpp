#include "fakegateway.h"

#include <cryptwrap/hashfunction.h>
#include <cryptwrap/rsakey.h>

#include <QDomDocument>

namespace {
QString amountPart(const QDomElement& payment)
{
    QString s = payment.attribute("id") + payment.attribute("provider") + payment.attribute("amount");
    if (payment.hasAttribute("user_amount"))
        s += payment.attribute("user_amount");
    return s;
}

QString fieldsPart(const QDomElement& payment)
{
    QString s;
    for (QDomElement f = payment.firstChildElement("field"); !f.isNull(); f = f.nextSiblingElement("field"))
        s += f.attribute("name") + f.text();
    return s;
}

// The signed text a gateway rebuilds from the document: type name, detail, guid.
QString signedText(const QDomElement& body, const QString& guid)
{
    const QString kind = body.tagName();
    const QDomElement payment = body.firstChildElement("payment");
    if (kind == "tarvik")
        return "Tarvik" + amountPart(payment) + payment.firstChildElement("receipt").attribute("date")
               + fieldsPart(payment) + guid;
    if (kind == "check")
        return "Check" + amountPart(payment) + fieldsPart(payment) + guid;
    if (kind == "status")
        return "Status" + payment.attribute("id") + "0" + guid;
    if (kind == "vouchers")
        return "Vouchers" + body.attribute("provider") + guid;
    if (kind == "provlist")
        return "Provlist" + body.attribute("logos") + guid;
    QString name = kind;
    name[0] = name[0].toUpper();
    return name + guid;
}

const char Catalogue[] =
    "<response><result code=\"Success\">catalogue</result><provlist>"
    "<group id=\"1\" title=\"Mobile\"/>"
    "<provider id=\"7\" title=\"Operator\" group=\"1\" currency=\"643\" min=\"1\" max=\"15000\">"
    "<text id=\"account\" title=\"Account\" min=\"10\" max=\"10\"/></provider>"
    "</provlist></response>";
}

FakeGateway::FakeGateway()
{
    m_kinds.insert("provlist", xml(Catalogue));
    m_kinds.insert("commissions", xml("<response><result code=\"Success\"/>"
                                      "<commission provider=\"7\" min=\"0\" percent=\"1\" fix=\"0\"/></response>"));
    m_kinds.insert("rates", xml("<response><result code=\"Success\"/><rates/></response>"));
    m_kinds.insert("init", xml("<response><result code=\"Success\"/><init><person id=\"77\"><contacts email=\"k@x.y\"/>"
                               "<maxId>0</maxId></person><balance over=\"0\" currency_id=\"643\">1000</balance></init>"
                               "</response>"));
    m_kinds.insert("balance", xml("<response><result code=\"Success\"/><balance over=\"0\" currency_id=\"643\">1</balance>"
                                  "</response>"));
}

FakeGateway::~FakeGateway() = default;

bool FakeGateway::start(const QString& publicKeyPath, const QString& password)
{
    m_key.reset(CryptWrap::RsaKey::load(publicKeyPath));
    m_passwordHash = QString::fromLatin1(
        CryptWrap::HashFunction::calc(CryptWrap::RsaKey::toWin1251(password), CryptWrap::Sha1).toBase64());
    m_server.setHandler([this](const LocalHttpServer::Request& r) { return answer(r); });
    return m_key && m_server.listen();
}

QString FakeGateway::url() const
{
    return m_server.url("/gate").toString();
}

void FakeGateway::script(qint64 paymentId, const QList<LocalHttpServer::Reply>& replies)
{
    QMutexLocker lock(&m_mutex);
    m_payments.insert(paymentId, replies);
}

void FakeGateway::scriptKind(const QString& kind, const LocalHttpServer::Reply& reply)
{
    QMutexLocker lock(&m_mutex);
    m_kinds.insert(kind, reply);
}

QStringList FakeGateway::faults() const
{
    QMutexLocker lock(&m_mutex);
    return m_faults;
}

QStringList FakeGateway::kinds() const
{
    QMutexLocker lock(&m_mutex);
    return m_seen;
}

int FakeGateway::countOf(const QString& kind) const
{
    return kinds().count(kind);
}

LocalHttpServer::Reply FakeGateway::xml(const QString& body, int status)
{
    LocalHttpServer::Reply r = LocalHttpServer::Reply::ok(body.toUtf8(), "text/xml; charset=utf-8");
    r.status = status;
    return r;
}

QString FakeGateway::parametersElement(const Parameters& parameters)
{
    QString text = "<parameters><group>";
    for (const auto& p : parameters)
        text += QString("<parameter name=\"%1\">%2</parameter>").arg(p.first.toHtmlEscaped(), p.second.toHtmlEscaped());
    return text + "</group></parameters>";
}

LocalHttpServer::Reply FakeGateway::paymentReply(qint64 id, const QString& code, const QString& stateName,
                                                 const QString& replyCode, const Parameters& parameters)
{
    QString payment = QString("<payment id=\"%1\"><result code=\"%2\" fatal=\"false\">answer</result><pt_id>900</pt_id>")
                          .arg(id)
                          .arg(code);
    if (!stateName.isEmpty())
        payment += QString("<state code=\"%1\" type=\"t\">state text</state>").arg(stateName);
    if (!parameters.isEmpty())
        payment += parametersElement(parameters);
    payment += "</payment>";
    return xml(QString("<response><result code=\"%1\">reply</result>%2</response>").arg(replyCode, payment));
}

LocalHttpServer::Reply FakeGateway::answer(const LocalHttpServer::Request& request)
{
    QDomDocument doc;
    const QString text = QString::fromUtf8(request.body);
    QMutexLocker lock(&m_mutex);
    if (request.method != "POST" || !doc.setContent(text) || doc.documentElement().tagName() != "request") {
        m_faults << "not a request document: " + text.left(200);
        return xml("<response><result code=\"XmlParseError\"/></response>");
    }
    const QDomElement root = doc.documentElement();
    const QDomElement header = root.firstChildElement("header");
    const QDomElement body = header.nextSiblingElement();
    m_seen << body.tagName();
    const QDomElement signature = header.firstChildElement("signature");
    const QByteArray raw = QByteArray::fromBase64(signature.text().toLatin1());
    const QString signedBy = signedText(body, root.attribute("guid"));
    if (signature.attribute("type") != "rsa_sha512_base64"
        || !m_key->verify(CryptWrap::RsaKey::toWin1251(signedBy), raw, CryptWrap::Sha512)) {
        m_faults << "bad signature over " + signedBy;
        return xml("<response><result code=\"EdsError\"/></response>");
    }
    if (header.firstChildElement("password").text() != m_passwordHash
        || header.firstChildElement("point").text() != "4711" || header.firstChildElement("client").text() != "tarvik2") {
        m_faults << "bad header " + text.left(400);
        return xml("<response><result code=\"AuthError\"/></response>");
    }
    const QString kind = body.tagName();
    if (kind == "tarvik" || kind == "check" || kind == "status") {
        const qint64 id = body.firstChildElement("payment").attribute("id").toLongLong();
        QList<LocalHttpServer::Reply>& queue = m_payments[id];
        if (queue.isEmpty()) {
            m_faults << QString("unscripted payment %1").arg(id);
            return xml("<response><result code=\"InternalError\"/></response>");
        }
        return queue.size() > 1 ? queue.takeFirst() : queue.first();
    }
    return m_kinds.value(kind, xml("<response><result code=\"Denied\"/></response>"));
}
