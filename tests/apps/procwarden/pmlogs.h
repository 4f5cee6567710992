#pragma once

#include <support/tempapproot.h>

#include <QDir>
#include <QFile>
#include <QString>

// procwarden's log of a test's installation: whichever day's files its runs
// wrote, in order of their names.
inline QString pmLogText(const TempAppRoot& root)
{
    const QDir folder(root.filePath(QStringLiteral("logs/pm")));
    QString text;
    for (const QString& name : folder.entryList({QStringLiteral("pm_*.log")}, QDir::Files, QDir::Name)) {
        QFile f(folder.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(f.readAll());
    }
    return text;
}
