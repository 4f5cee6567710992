#pragma once

#include <QString>

class QFile;

// How much of its disk an update may take: a download never eats into the
// reserve (updater/diskReserve) that keeps the payment store writing.
namespace DiskSpace {

// The bytes the disk of path (or of its nearest existing folder) has free
// for this account, less the reserve; below 0 when the reserve is eaten into.
qint64 beyondReserve(const QString& path);
// The one line of a file that does not fit: "no space for big.bin: 5.0 MB
// needed, 0.3 MB free beyond the reserve".
QString noSpace(const QString& name, qint64 needed, qint64 free);
// The line of a write that failed for lack of space.
QString diskFull(const QString& name);
// Why a write into file failed, from its errno: the disk full, or the
// file's error.
QString writeFailure(const QFile& file, int error);
// Whether a write's errno is a lack of space.
bool isNoSpaceError(int error);
// Whether a loader's failure text says the disk had no space.
bool isNoSpace(const QString& text);

} // namespace DiskSpace
