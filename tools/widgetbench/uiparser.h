#pragma once

#include <QList>
#include <QRect>
#include <QString>

// Reads the design geometry of the widgets of a designer form text.
class UiParser
{
public:
    struct WidgetInfo
    {
        QString name;
        QString className;
        QRect rect;   // as written in the file: relative to the parent widget
    };

    UiParser() {}

    // One record per widget with a complete geometry of its own, in document
    // order; empty when the text is no XML. Troubles go to debug messages.
    QList<WidgetInfo> parseWidgetGeometry(const QString& uiText);
};
