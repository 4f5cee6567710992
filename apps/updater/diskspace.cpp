#include "diskspace.h"

#include <common/settings.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

namespace DiskSpace {

namespace {
const qint64 kMegabyte = 1024 * 1024;
const QLatin1String kMark("no space for ");

QString megabytes(qint64 bytes)
{
    return QString::number(double(qMax<qint64>(0, bytes)) / kMegabyte, 'f', 1) + QStringLiteral(" MB");
}
}

qint64 beyondReserve(const QString& path)
{
    QString folder = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo(folder).isDir() && folder != QDir::rootPath())
        folder = QFileInfo(folder).absolutePath();
    const qint64 reserve =
        qMax<qint64>(0, Settings::instance()->getValue<Setting::updater>(Setting::updater::diskReserve).toLongLong())
        * kMegabyte;
    return QStorageInfo(folder).bytesAvailable() - reserve;
}

QString noSpace(const QString& name, qint64 needed, qint64 free)
{
    return kMark + QStringLiteral("%1: %2 needed, %3 free beyond the reserve").arg(name, megabytes(needed), megabytes(free));
}

QString diskFull(const QString& name)
{
    return kMark + QStringLiteral("%1: the disk is full").arg(name);
}

QString writeFailure(const QFile& file, int error)
{
    return isNoSpaceError(error) ? diskFull(QFileInfo(file.fileName()).fileName())
                                 : QStringLiteral("Error writing: ") + file.errorString();
}

bool isNoSpaceError(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

bool isNoSpace(const QString& text)
{
    return text.contains(kMark);
}

} // namespace DiskSpace
