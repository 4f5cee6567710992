/*
 * Scales the rectangles of a parsed form to each registered resolution and writes one style sheet
 * file per size. generate walks the resolutions, and generateForResolution passes the text from
 * styleSheetFor to saveToFile unless it is empty. Folder, file name and resolutions have to be set
 * before generate is called; styleSheetFor is static and depends on none of them.
 */
#include "qssgenerator.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

void QssGenerator::generate(const QList<UiParser::WidgetInfo>& widgets)
{
    for (const QSize& resolution : qAsConst(m_resolutions))
        generateForResolution(widgets, resolution);
}

QString QssGenerator::styleSheetFor(const QList<UiParser::WidgetInfo>& widgets, QSize resolution)
{
    QString text;
    if (widgets.isEmpty())
        return text;
    const QRect design = widgets.first().rect;
    if (design.width() == 0 || design.height() == 0) {
        // The factors would not be finite numbers.
        qDebug().noquote() << QStringLiteral("Design size of %1 is empty").arg(widgets.first().name);
        return text;
    }
    // The cast keeps the fraction: 1024 / 1280 is 0 in whole numbers but 0.8 here.
    const double xFactor = double(resolution.width()) / design.width();
    const double yFactor = double(resolution.height()) / design.height();
    for (const UiParser::WidgetInfo& w : widgets) {
        // int() drops the fraction, so x = 101 at factor 0.8 gives 80.8 and is written as 80.
        const int x = int(w.rect.x() * xFactor);
        const int y = int(w.rect.y() * yFactor);
        const int width = int(w.rect.width() * xFactor);
        const int height = int(w.rect.height() * yFactor);
        // One pass of arg(), so that a name holding "%3" stays as it is.
        const QString ws = QString::number(width);
        const QString hs = QString::number(height);
        text += QStringLiteral("%1#%2 {qproperty-geometry:rect(%3 %4 %5 %6);}\n")
                    .arg(w.className, w.name, QString::number(x), QString::number(y), ws, hs);
        // Compares the exact class name, so subclasses of QWidget get the geometry rule alone.
        // Equal minimum and maximum pin the size.
        if (w.className == QLatin1String("QWidget")) {
            text += QStringLiteral("%1#%2 {min-width:%3px; max-width:%4px; min-height:%5px; max-height:%6px;}\n")
                        .arg(w.className, w.name, ws, ws, hs, hs);
        }
    }
    return text;
}

void QssGenerator::generateForResolution(const QList<UiParser::WidgetInfo>& widgets, QSize resolution)
{
    const QString text = styleSheetFor(widgets, resolution);
    if (text.isEmpty())
        return;
    saveToFile(QStringLiteral("%1/%2_%3x%4.qss").arg(m_outputDirPath, m_fileName,
                                                      QString::number(resolution.width()),
                                                      QString::number(resolution.height())),
               text);
}

void QssGenerator::saveToFile(const QString& path, const QString& text) const
{
    QFile file(path);
    // A file that cannot be opened is logged and skipped, and generate goes on with the next size.
    // An existing file is replaced.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qDebug().noquote() << QStringLiteral("Error open file: \"%1\"").arg(file.errorString());
        return;
    }
    // Declared after the file, the stream is destroyed first and flushes its buffer while the file
    // is still open.
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << text;
}
