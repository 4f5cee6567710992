#include "desktopwallpaper.h"

#include <common/applicationpaths.h>
#include <utils/logger.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {
const char* const kTempName = "temp.bmp";
// The tool draws and exits at once; this bounds a hung display.
const int kToolTimeoutMs = 30000;

void write(Logger* logger, const QString& text)
{
    if (logger)
        logger->writeMessage(text, CcMsgType(0));
}

// Runs the tool; 0 on success, else its exit status (or 1 when it complained
// only on its error output, which is how it reports an unreadable image).
int runTool(const QString& image)
{
    QProcess tool;
    tool.start(DesktopWallpaper::program(), DesktopWallpaper::arguments() << image);
    if (!tool.waitForStarted(kToolTimeoutMs))
        return 2;
    if (!tool.waitForFinished(kToolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished(1000);
        return 1460;
    }
    if (tool.exitStatus() != QProcess::NormalExit)
        return 1;
    if (tool.exitCode() != 0)
        return tool.exitCode();
    return tool.readAllStandardError().trimmed().isEmpty() ? 0 : 1;
}
}

QString DesktopWallpaper::program()
{
    return QStringLiteral("hsetroot");
}

QStringList DesktopWallpaper::arguments()
{
    return QStringList{QStringLiteral("-fill")};
}

bool DesktopWallpaper::setWallpaper(const QString& resourcePath, Logger* logger)
{
    QFile source(resourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        write(logger, QStringLiteral("Error set wallpaper: error open '%1': %2").arg(resourcePath, source.errorString()));
        return false;
    }
    const QByteArray data = source.readAll();
    source.close();
    if (data.isEmpty()) {
        write(logger, QStringLiteral("Error set wallpaper: file '%1' is empty").arg(resourcePath));
        return false;
    }
    const QString tempPath = ApplicationPaths::getInstance()->logosPath() + QLatin1String(kTempName);
    QDir().mkpath(ApplicationPaths::getInstance()->logosPath());
    QFile temp(tempPath);
    if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        write(logger, QStringLiteral("Error set wallpaper '%1': error open 'temp.bmp': %2")
                          .arg(resourcePath, temp.errorString()));
        return false;
    }
    temp.write(data);
    temp.close();

    const int code = runTool(tempPath);
    if (code == 0)
        write(logger, QStringLiteral("Success set wallpaper '%1'").arg(resourcePath));
    else
        write(logger, QStringLiteral("Error set wallpaper '%1': winapi error code '%2'").arg(resourcePath).arg(code));
    QFile::remove(tempPath);
    return code == 0;
}
