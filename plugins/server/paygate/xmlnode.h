#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QDomElement;

// A small element tree for request documents: attributes keep the order they
// were added in, so a document's text is the same on every run.
struct XmlNode
{
    explicit XmlNode(const QString& n = QString()) : name(n) {}

    XmlNode& attr(const QString& key, const QString& value);
    XmlNode& add(const XmlNode& child);
    XmlNode& setText(const QString& t);
    static XmlNode fromDom(const QDomElement& element);

    // One space of indentation a level, an element without content as an
    // empty-element tag, markup characters escaped.
    QString toString(int level = 0) const;

    QString name;
    QList<QPair<QString, QString>> attributes;
    QString text;
    QList<XmlNode> children;
};
