/*
 * Renders queued files and their zip parts as text for the logs, and moves a file and its parts to
 * a common state.
 */
#include "queuefile.h"

#include <QStringList>

QString fileStateName(int state)
{
    switch (state) {
    case fsNone: return QStringLiteral("fsNone");
    case fsPartLoaded: return QStringLiteral("fsPartLoaded");
    case fsToThread: return QStringLiteral("fsToThread");
    case fsLoaded: return QStringLiteral("fsLoaded");
    default: return QStringLiteral("fsMoved");
    }
}

QString ZipPart::toString(const QString& prefix) const
{
    return prefix
        + QStringLiteral("id=%1, url='%2', saveAs='%3', checkSum='%4', size=%5 byte, state=%6, countError=%7\n")
              .arg(id).arg(url, saveAs, checkSum).arg(size).arg(fileStateName(state)).arg(countError);
}

// Overwrites the parts' states as well, so a merged or installed file has no part left that looks
// unfetched; a plain assignment to state leaves the parts alone. Error counts are not touched.
void QueueFile::setState(FileState s)
{
    state = s;
    for (ZipPart& part : parts)
        part.state = s;
}

QString QueueFile::toString(const QString& prefix, bool brief) const
{
    if (brief) {
        return prefix
            + QStringLiteral("%1) '%2'(%3 byte) --> '%4'. State=[%5] zip=%6\n")
                  .arg(id).arg(url).arg(size).arg(uploadName, fileStateName(state)).arg(parts.size());
    }
    QStringList ids;
    for (int p : programms)
        ids << QString::number(p);
    QString text = prefix
        + QStringLiteral("id=%1, url='%2', saveAs='%3', uploadName='%4', checkSum='%5', size=%6 byte,\n")
              .arg(id).arg(url, saveAs, uploadName, checkSum).arg(size)
        + prefix
        + QStringLiteral("   state=%1, countError=%2, groupId=%3, programms=[%4]\n")
              .arg(fileStateName(state)).arg(countError).arg(groupId).arg(ids.join(QLatin1Char(',')));
    // The prefix goes in front of each line. A part's line gets it twice, here and inside
    // ZipPart::toString(), so with a two-space prefix the parts stand four spaces in.
    if (!parts.isEmpty()) {
        text += prefix + QStringLiteral("   Zip parts:\n");
        for (const ZipPart& part : parts)
            text += prefix + part.toString(prefix);
    }
    return text;
}
