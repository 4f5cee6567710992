#pragma once

#include <common/banknotecountlist.h>
#include <common/ccmsgtype.h>

#include <QDateTime>
#include <QDomElement>
#include <QObject>
#include <QString>

#include <functional>

class QXmlStreamWriter;

// Base of the monitoring request builders: the frame every request shares
// (declaration, root "Xml", "Auth"), the module versions of the ping, and
// the reading of a reply's root.
//
// Requests are written by a stream writer straight into the body text, so
// that a large report is held once, not again as a document tree.
class XMLCommon : public QObject
{
    Q_OBJECT
public:
    explicit XMLCommon(QObject* parent = nullptr);

    typedef std::function<void(QXmlStreamWriter&)> BodyWriter;

    // Writes the whole request into body: the declaration, "Xml", "Auth",
    // then what writeBody adds, indented by one space per level. Returns 1.
    static int writeRequest(QString& body, const BodyWriter& writeBody);

    // "Auth" with Point, Login and Password from the settings, as stored.
    static void appendAuth(QXmlStreamWriter& w);
    // "Modules" with the five module versions in their fixed order.
    static void appendModules(QXmlStreamWriter& w);

    static QString dateText(const QDateTime& time);
    // The text with every character XML cannot carry replaced by U+FFFD; a
    // control character in a device's text would otherwise spoil the
    // document and keep its report from ever being accepted.
    static QString xmlText(const QString& text);
    static void writeTextElement(QXmlStreamWriter& w, const QString& name, const QString& text);
    static void writeAttribute(QXmlStreamWriter& w, const QString& name, const QString& value);
    // One CDATA section; a "]]>" inside is split across two sections, so the
    // text arrives unchanged and cannot end the section early.
    static void writeCData(QXmlStreamWriter& w, const QString& text);
    // The same section from UTF-8 bytes, for a writer that writes into
    // body: plain ASCII without "]]>" (a large report's usual text) goes
    // into body as it stands, anything else as the decoded text.
    static void writeCData(QXmlStreamWriter& w, QString& body, const QByteArray& utf8);

    // One "Bill" per entry: Denomination %g, Type the note's caption, the
    // count as text. With plainForNonMoney an entry that is not money goes
    // as Type "Note", Denomination "0".
    static void writeBills(QXmlStreamWriter& w, const QString& name, const BanknoteCountList& bills,
                           bool plainForNonMoney = true);
    // The elements of an XML text, as parsed, attributes in their order;
    // false, writing nothing, when the text is not well-formed XML.
    static bool writeParsed(QXmlStreamWriter& w, const QString& text);
    // "Collector" with Login and Pwd as the store holds them.
    static void writeCollector(QXmlStreamWriter& w, const QString& login, const QString& password);
    static QString amountText(double amount);

    // The root element of a reply; empty when the text is not XML.
    static QDomElement replyRoot(const QString& answer);
    // The first element of that name below the element, or a null one.
    static QDomElement firstBelow(const QDomElement& parent, const QString& name);

signals:
    void writeToLog(QString text, CcMsgType type = CcDebug);
};
