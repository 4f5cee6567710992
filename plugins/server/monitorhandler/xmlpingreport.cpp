#include "xmlpingreport.h"

#include "monitorconstants.h"

#include <common/paymentstate.h>

#include <QDomElement>
#include <QXmlStreamWriter>

using namespace MonitorConstants;

XmlPingReport::XmlPingReport(QObject* parent) : XMLCommon(parent)
{
}

int XmlPingReport::createXml(QString& body, const Payment& payment, const BanknoteCountList& stacker,
                             const BanknoteCountList& dispenser, const BanknoteCountList& rejects)
{
    return writeRequest(body, [&](QXmlStreamWriter& w) {
        w.writeStartElement(QLatin1String(PingElement));
        appendModules(w);
        writeBoxesAndPayment(w, payment, stacker, dispenser, rejects);
        w.writeEndElement();
    });
}

int XmlPingReport::createXml(QString& body, const Payment& payment, const BanknoteCountList& stacker,
                             const BanknoteCountList& dispenser, const BanknoteCountList& rejects, qlonglong sessionId)
{
    return writeRequest(body, [&](QXmlStreamWriter& w) {
        w.writeStartElement(QLatin1String(PingElement));
        w.writeTextElement(QStringLiteral("SessionId"), QString::number(sessionId));
        writeBoxesAndPayment(w, payment, stacker, dispenser, rejects);
        w.writeEndElement();
    });
}

int XmlPingReport::createXml(QString& body, qlonglong sessionId)
{
    return writeRequest(body, [&](QXmlStreamWriter& w) {
        w.writeStartElement(QLatin1String(PingElement));
        w.writeTextElement(QStringLiteral("SessionId"), QString::number(sessionId));
        w.writeEndElement();
    });
}

void XmlPingReport::writeBoxesAndPayment(QXmlStreamWriter& w, const Payment& payment, const BanknoteCountList& stacker,
                                         const BanknoteCountList& dispenser, const BanknoteCountList& rejects)
{
    writeBills(w, QStringLiteral("Bills"), stacker);
    writeBills(w, QStringLiteral("DispenserBills"), dispenser);
    writeBills(w, QStringLiteral("RejectedBills"), rejects);
    if (payment.id != 0 && payment.monitoringSent != 1)
        writePayment(w, payment);
}

void XmlPingReport::writePayment(QXmlStreamWriter& w, const Payment& payment)
{
    w.writeStartElement(QStringLiteral("Payment"));
    w.writeAttribute(QStringLiteral("Id"), QString::number(payment.id));
    writeAttribute(w, QStringLiteral("ProviderId"), payment.provider.id);
    w.writeAttribute(QStringLiteral("UserAmount"), amountText(payment.amount + payment.commission));
    w.writeAttribute(QStringLiteral("Commission"), amountText(payment.commission));
    w.writeAttribute(QStringLiteral("PostDate"), dateText(payment.postDate));
    w.writeAttribute(QStringLiteral("StateId"), PaymentState::getStateName(payment.state));
    w.writeStartElement(QStringLiteral("Fields"));
    for (const Field& field : payment.provider.fields) {
        w.writeStartElement(QStringLiteral("Field"));
        writeAttribute(w, QStringLiteral("Name"), field.name);
        w.writeCharacters(xmlText(field.userValue));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
}

int XmlPingReport::parseXml(const QString& answer, qlonglong& sessionId, QList<Command>& commands)
{
    const QDomElement root = replyRoot(answer);
    const QDomElement error = firstBelow(root, QLatin1String(ErrorResult));
    if (!error.isNull() && error.hasAttribute(QStringLiteral("Code"))
        && error.attribute(QStringLiteral("Code")).toInt() == SessionErrorCode)
        return SessionError;
    if (firstBelow(root, QLatin1String(PingResult)).isNull())
        return NoResult;

    const QDomElement session = firstBelow(root, QStringLiteral("SessionId"));
    if (!session.isNull())
        sessionId = session.text().toLongLong();

    const QDomNodeList nodes = root.elementsByTagName(QStringLiteral("Command"));
    for (int i = 0; i < nodes.count(); ++i) {
        const QDomElement e = nodes.at(i).toElement();
        Command c;
        c.id = e.attribute(QStringLiteral("Id"));
        c.type = Command::typeFromName(e.attribute(QStringLiteral("Type")));
        const QDomNode value = firstBelow(e, QStringLiteral("Value")).firstChild();
        // Empty, not null, when there is no section: the row gets '' rather than NULL.
        c.params = value.isCDATASection() ? value.toCDATASection().data() : QString(QLatin1String(""));
        c.runOrder = 0;
        c.who = QLatin1String(ServerSender);
        c.whom = e.hasAttribute(QStringLiteral("Whom")) ? e.attribute(QStringLiteral("Whom"))
                                                          : QLatin1String(DefaultReceiver);
        c.status = CommandNew;
        commands.append(c);
    }
    return Accepted;
}
