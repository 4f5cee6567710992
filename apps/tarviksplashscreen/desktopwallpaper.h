#pragma once

#include <QString>
#include <QStringList>

class Logger;

// Sets the desktop background from an embedded image: the image is written to
// logos/temp.bmp, handed to the desktop tool and removed again.
class DesktopWallpaper
{
public:
    // The tool and its arguments before the image path.
    static QString program();
    static QStringList arguments();

    static bool setWallpaper(const QString& resourcePath, Logger* logger);
};
