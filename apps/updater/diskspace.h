#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QFile;

// How much of its disk an update may take: neither a download nor the
// backup and the copy of an update eat into the reserve
// (updater/diskReserve) that keeps the payment store writing.
namespace DiskSpace {

// The bytes the disk of path (or of its nearest existing folder) has free
// for this account, less the reserve; below 0 when the reserve is eaten into.
qint64 beyondReserve(const QString& path);
// The one line of a file that does not fit: "no space for big.bin: 5.0 MB
// needed, 0.3 MB free beyond the reserve".
QString noSpace(const QString& name, qint64 needed, qint64 free);
// The line of a write that failed for lack of space, with the system's
// reason: "no space for big.bin: No space left on device".
QString diskFull(const QString& name, int error);
// The system's text of an errno.
QString systemError(int error);
// Why a write into file failed, from its errno: the disk full, or the
// system's reason (the file's own error where there is no errno).
QString writeFailure(const QFile& file, int error);
QString writeFailure(const QString& name, int error);
// Whether a write's errno is a lack of space.
bool isNoSpaceError(int error);
// Whether a loader's failure text says the disk had no space.
bool isNoSpace(const QString& text);

// What a set of writes takes of the disks it writes to, each file in whole
// blocks of its disk.
class Plan
{
public:
    // A file of bytes written at path (to the disk of its nearest existing
    // folder), named in the line of a disk it does not fit on; false when
    // its disk has no room left for it.
    bool add(const QString& path, qint64 bytes, const QString& name);
    // Empty when every disk keeps its reserve after all the writes; else the
    // line of the first file that does not fit, with all the disk's bytes.
    QString shortfall() const;

private:
    struct Disk
    {
        qint64 needed = 0;
        qint64 free = 0;
        qint64 block = 4096;
        QString first;   // the first file that does not fit
    };
    QMap<QString, Disk> m_disks;   // by the disk's root
    QStringList m_order;
};

} // namespace DiskSpace
