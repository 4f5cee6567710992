#include "abstractlogsform.h"

#include <QStorageInfo>

QStringList AbstractLogsForm::removableDrives()
{
    QStringList drives;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        const QString root = s.rootPath();
        if (s.isValid() && s.isReady() && !s.isReadOnly()
                && (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"))
                    || root.startsWith(QLatin1String("/mnt/"))))
            drives << root;
    }
    drives.sort();
    return drives;
}

void AbstractLogsForm::init()
{
    setDrives(removableDrives());
}

// The report packing is not offered yet: say so instead of claiming success.
void AbstractLogsForm::onSendClick()
{
    onPrepareError();
}

void AbstractLogsForm::onSaveClick()
{
    onSaveError();
}
