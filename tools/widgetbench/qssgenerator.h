#pragma once

#include "uiparser.h"

#include <QList>
#include <QSize>
#include <QString>

// Turns the design geometry of a form into one style sheet per target screen
// size: each rule places a widget by its object name, and plain QWidget
// containers get their size fixed as well.
class QssGenerator
{
public:
    QssGenerator() {}

    void setOutputDirPath(const QString& path) { m_outputDirPath = path; }
    void setFileName(const QString& name) { m_fileName = name; }
    void addResolution(int width, int height) { m_resolutions.append(QSize(width, height)); }

    QList<QSize> resolutions() const { return m_resolutions; }
    QString outputDirPath() const { return m_outputDirPath; }
    QString fileName() const { return m_fileName; }

    void generate(const QList<UiParser::WidgetInfo>& widgets);
    // Writes "<output dir>/<file name>_<w>x<h>.qss"; the first record is the
    // design size the others are scaled from.
    void generateForResolution(const QList<UiParser::WidgetInfo>& widgets, QSize resolution);
    void saveToFile(const QString& path, const QString& text) const;

    // The style sheet text for one size; empty when there is nothing to place.
    static QString styleSheetFor(const QList<UiParser::WidgetInfo>& widgets, QSize resolution);

private:
    QList<QSize> m_resolutions;
    QString m_outputDirPath;
    QString m_fileName;
};
