#include "debuglog.h"

#include "updaterconstants.h"

#include <common/applicationpaths.h>
#include <common/logtext.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextCodec>

#include <cstdlib>

namespace DebugLog {

QString path()
{
    const ApplicationPaths* paths = ApplicationPaths::getInstance();
    const QString logs = paths ? paths->logsPath() : QDir::currentPath() + QStringLiteral("/logs/");
    return logs + UpdaterConstants::kLogFolder + QStringLiteral("/updater_debug.log");
}

QMutex& writeLock()
{
    static QMutex lock;
    return lock;
}

void write(const QString& text)
{
    const QString file = path();
    QMutexLocker locker(&writeLock());
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile log(file);
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    mode |= log.size() > SizeLimit ? QIODevice::Truncate : QIODevice::Append;
    if (!log.open(mode))
        return;
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                         + QStringLiteral("     ") + text + QLatin1Char('\n');
    static QTextCodec* const codec = QTextCodec::codecForName("Windows-1251");
    log.write(codec ? codec->fromUnicode(line) : line.toLocal8Bit());
}

} // namespace DebugLog

void updaterMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    switch (type) {
    case QtDebugMsg:
        // The debug output names the documents' values and the network's texts.
        DebugLog::write(LogText::head(LogText::withoutCredentials(message), UpdaterConstants::kLogLineChars));
        break;
    case QtFatalMsg:
        std::abort();
    default:
        break;
    }
}
