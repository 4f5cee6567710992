#pragma once

#include <QList>
#include <QMap>
#include <QString>

// State of a queued file or of one of its zip parts.
enum FileState {
    fsNone = 0,        // nothing present locally
    fsPartLoaded = 1,  // a shorter local copy exists; the download resumes
    fsToThread = 2,    // handed to a loader
    fsLoaded = 3,      // a complete local copy is in the update folder
    fsMoved = 4        // installed at its target
};

// The state's name as the logs print it; anything beyond 0-3 is "fsMoved".
QString fileStateName(int state);

// One piece of a zip archive split into byte slices.
struct ZipPart
{
    int id = 0;           // 1, 2, 3 ... within its file
    int fileId = 0;
    int countError = 0;
    QString url;
    QString name;         // last segment of url
    QString saveAs;       // local file in the zip_parts folder
    QString checkSum;
    qint64 size = 0;
    FileState state = fsNone;

    QString toString(const QString& prefix) const;
};

// One file of an update.
struct QueueFile
{
    QString name;
    QString saveAs;       // target path, macro expanded
    QString uploadName;   // local copy in the update folder
    QString pathTag;      // five hex digits of the MD5 of saveAs
    QString url;
    QString checkSum;
    int groupId = 0;
    int id = 0;
    int countError = 0;
    int duplicateOf = 0;
    QList<int> programms;
    QMap<int, ZipPart> parts;
    qint64 size = 0;
    qint64 bytesToLoad = 0;
    FileState state = fsNone;
    // Why the file can never be fetched (a checksum that cannot pass, a target
    // outside the installation); empty for a normal file. Such a file stays in
    // the queue so that it counts as not loaded, but nothing fetches it and it
    // is nobody's duplicate.
    QString refusal;

    bool isRefused() const { return !refusal.isEmpty(); }
    // Sets the state of the file and of every part.
    void setState(FileState s);
    QString toString(const QString& prefix, bool brief) const;
};

using FileQueue = QMap<int, QueueFile>;
