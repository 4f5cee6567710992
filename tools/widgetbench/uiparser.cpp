#include "uiparser.h"

#include <QDebug>
#include <QDomDocument>

namespace {

// The widget's own geometry: only its direct property elements count, so a
// widget without one never takes the rectangle of a widget nested in it.
QDomElement ownGeometry(const QDomElement& widget)
{
    for (QDomElement p = widget.firstChildElement(QStringLiteral("property")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("property"))) {
        if (p.attribute(QStringLiteral("name")) == QLatin1String("geometry"))
            return p;
    }
    return QDomElement();
}

}

QList<UiParser::WidgetInfo> UiParser::parseWidgetGeometry(const QString& uiText)
{
    QList<WidgetInfo> result;
    QDomDocument doc;
    QString error;
    // QDom resolves no external entities and fetches nothing.
    if (!doc.setContent(uiText, false, &error)) {
        qDebug().noquote() << QStringLiteral("Error set content: \"%1\"").arg(error);
        return result;
    }

    static const char* const coordinates[] = {"x", "y", "width", "height"};
    const QDomNodeList widgets = doc.elementsByTagName(QStringLiteral("widget"));
    for (int i = 0; i < widgets.count(); ++i) {
        qDebug() << i;
        const QDomElement widget = widgets.at(i).toElement();
        const QDomElement geometry = ownGeometry(widget);
        if (geometry.isNull()) {
            qDebug("Not found geometry");
            continue;
        }
        const QDomElement rect = geometry.firstChildElement(QStringLiteral("rect"));
        if (rect.isNull()) {
            qDebug("Not found rect element");
            continue;
        }
        int values[4];
        bool complete = true;
        for (int c = 0; c < 4; ++c) {
            const QDomElement e = rect.firstChildElement(QLatin1String(coordinates[c]));
            if (e.isNull()) {
                qDebug("Not found %s", coordinates[c]);
                complete = false;
                break;
            }
            values[c] = e.text().toInt();
        }
        if (!complete)
            continue;
        if (!widget.hasAttribute(QStringLiteral("class")) || !widget.hasAttribute(QStringLiteral("name")))
            continue;
        WidgetInfo info;
        info.className = widget.attribute(QStringLiteral("class"));
        info.name = widget.attribute(QStringLiteral("name"));
        info.rect = QRect(values[0], values[1], values[2], values[3]);
        result.append(info);
    }
    return result;
}
