#include "xmlnode.h"

#include <QDomElement>
#include <QDomNamedNodeMap>

#include <algorithm>

namespace {
// As the DOM writer does: ">" only where it would close "]]>".
bool closesCdata(const QString& s, int i)
{
    return i >= 2 && s.at(i - 1) == QLatin1Char(']') && s.at(i - 2) == QLatin1Char(']');
}

QString escapeText(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += closesCdata(s, i) ? QLatin1String("&gt;") : QLatin1String(">"); break;
        case '\r': out += QLatin1String("&#xd;"); break;
        default: out += c;
        }
    }
    return out;
}

QString escapeAttribute(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += closesCdata(s, i) ? QLatin1String("&gt;") : QLatin1String(">"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\n': out += QLatin1String("&#xa;"); break;
        case '\r': out += QLatin1String("&#xd;"); break;
        case '\t': out += QLatin1String("&#x9;"); break;
        default: out += c;
        }
    }
    return out;
}
}

XmlNode& XmlNode::attr(const QString& key, const QString& value)
{
    attributes.append(qMakePair(key, value));
    return *this;
}

XmlNode& XmlNode::add(const XmlNode& child)
{
    children.append(child);
    return *this;
}

XmlNode& XmlNode::setText(const QString& t)
{
    text = t;
    return *this;
}

XmlNode XmlNode::fromDom(const QDomElement& element)
{
    XmlNode node(element.tagName());
    // The DOM keeps no attribute order: by name, so the text is always the same.
    const QDomNamedNodeMap attrs = element.attributes();
    for (int i = 0; i < attrs.count(); ++i) {
        const QDomAttr a = attrs.item(i).toAttr();
        node.attr(a.name(), a.value());
    }
    std::sort(node.attributes.begin(), node.attributes.end());
    for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement())
            node.add(fromDom(n.toElement()));
        else if (n.isText())
            node.text += n.toText().data();
    }
    return node;
}

QString XmlNode::toString(int level) const
{
    const QString indent(level, QLatin1Char(' '));
    QString out = indent + QLatin1Char('<') + name;
    for (const auto& a : attributes)
        out += QLatin1Char(' ') + a.first + QLatin1String("=\"") + escapeAttribute(a.second) + QLatin1Char('"');
    if (text.isEmpty() && children.isEmpty())
        return out + QLatin1String("/>\n");
    out += QLatin1Char('>');
    if (children.isEmpty())
        return out + escapeText(text) + QLatin1String("</") + name + QLatin1String(">\n");
    out += escapeText(text) + QLatin1Char('\n');
    for (const XmlNode& c : children)
        out += c.toString(level + 1);
    return out + indent + QLatin1String("</") + name + QLatin1String(">\n");
}
