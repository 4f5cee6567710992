#pragma once

// What the showcase's screen tests share: screenshots, pixel probes, style
// sheet warnings and children by name.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

namespace ShowcaseTest {

// Style-sheet warnings collected while installed as the message handler.
inline QStringList& styleWarnings()
{
    static QStringList warnings;
    return warnings;
}

inline void collectStyleWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg
        && (text.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("style sheet"), Qt::CaseInsensitive)))
        styleWarnings() << text;
}

// Keeps a grab of the widget under SHOWCASE_SCREENSHOTS, when that is set.
inline bool keepScreenshot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("SHOWCASE_SCREENSHOTS");
    if (folder.isEmpty())
        return true;
    QDir().mkpath(folder);
    return w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A plain image of the size at the path (a logo or header image).
inline QString writeImage(const QString& path, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(30, 120, 200));
    image.save(path);
    return path;
}

// The colour at a point of a widget as it is drawn inside its window.
inline QColor pixel(QWidget* w, QPoint at)
{
    return w->grab().toImage().pixelColor(at);
}

inline bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

template <class T>
T* find(QWidget* root, const char* name)
{
    return root->findChild<T*>(QLatin1String(name));
}

}
