#pragma once

#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

// A catalogue name that would show red text and load the local picture file
// onto the screen were it taken as HTML.
inline QString markupName(const QString& localFile)
{
    return QStringLiteral("<font color=red>HTML</font><img src=\"%1\">").arg(QUrl::fromLocalFile(localFile).toString());
}

// The pictures a rich-text face would load.
inline QStringList faceImages(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QStringList names;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                names << it.fragment().charFormat().toImageFormat().name();
        }
    }
    return names;
}
