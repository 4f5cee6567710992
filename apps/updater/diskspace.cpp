#include "diskspace.h"

#include <common/settings.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

namespace DiskSpace {

namespace {
const qint64 kMegabyte = 1024 * 1024;
const QLatin1String kMark("no space for ");

QString megabytes(qint64 bytes)
{
    return QString::number(double(qMax<qint64>(0, bytes)) / kMegabyte, 'f', 1) + QStringLiteral(" MB");
}

QString existingFolder(const QString& path)
{
    QString folder = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo(folder).isDir() && folder != QDir::rootPath())
        folder = QFileInfo(folder).absolutePath();
    return folder;
}

qint64 reserve()
{
    return qMax<qint64>(0, Settings::instance()->getValue<Setting::updater>(Setting::updater::diskReserve).toLongLong())
           * kMegabyte;
}
}

qint64 beyondReserve(const QString& path)
{
    return QStorageInfo(existingFolder(path)).bytesAvailable() - reserve();
}

QString noSpace(const QString& name, qint64 needed, qint64 free)
{
    return kMark + QStringLiteral("%1: %2 needed, %3 free beyond the reserve").arg(name, megabytes(needed), megabytes(free));
}

QString diskFull(const QString& name, int error)
{
    return kMark + QStringLiteral("%1: %2").arg(name, systemError(error));
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString writeFailure(const QString& name, int error)
{
    return isNoSpaceError(error) ? diskFull(name, error) : QStringLiteral("Error writing: ") + systemError(error);
}

QString writeFailure(const QFile& file, int error)
{
    return error != 0 ? writeFailure(QFileInfo(file.fileName()).fileName(), error)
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

bool Plan::add(const QString& path, qint64 bytes, const QString& name)
{
    const QStorageInfo storage(existingFolder(path));
    const QString root = storage.rootPath();
    if (!m_disks.contains(root)) {
        Disk disk;
        disk.free = storage.bytesAvailable() - reserve();
        disk.block = qMax(1, storage.blockSize());
        m_disks.insert(root, disk);
        m_order << root;
    }
    Disk& disk = m_disks[root];
    // Even an empty file takes a block of its disk.
    disk.needed += qMax<qint64>(1, (bytes + disk.block - 1) / disk.block) * disk.block;
    if (disk.needed <= disk.free)
        return true;
    if (disk.first.isEmpty())
        disk.first = name;
    return false;
}

QString Plan::shortfall() const
{
    for (const QString& root : m_order) {
        const Disk& disk = m_disks.value(root);
        if (!disk.first.isEmpty())
            return noSpace(disk.first, disk.needed, disk.free);
    }
    return QString();
}

} // namespace DiskSpace
