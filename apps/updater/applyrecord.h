#pragma once

#include "programfiles.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// What an update (or a restore) under way has to finish: its phase, the
// files it puts in place and the programs its start phase starts. Written
// whole beside the replacement's journal before each phase and removed once
// the programs run again, so that a start after a crash knows what a cut
// run stopped.
class ApplyRecord
{
public:
    enum class Kind { Update, Restore };
    enum class Phase { Backup, Stop, Copy, Start };

    struct File
    {
        QString target;
        QString source;   // the new content
        QString md5;      // the new content's MD5
    };

    // The record of the work folder; isValid() is false when none is there.
    static ApplyRecord read(const QString& workFolder);
    static QString fileName(const QString& workFolder);

    bool write(const QString& workFolder) const;
    static void remove(const QString& workFolder);

    bool isValid() const { return m_valid; }
    Kind kind = Kind::Update;
    Phase phase = Phase::Backup;
    QList<File> files;
    // The start phase's queue: each program with its action.
    QList<QPair<ProgramFiles, ProgramFiles::ActionType>> programs;
    // The command queue's last row before the run queued anything for
    // procwarden; -1 unknown.
    qint64 commandMark = -1;

    static QString phaseName(Phase phase);

private:
    bool m_valid = false;
};

// The programs of the files an update backed up, kept in its backup folder
// so that a restore stops and starts what the update did around them.
namespace BackupPrograms {

// Adds the targets' programs to the folder's list.
bool add(const QString& folder, const QList<QPair<QString, QList<ProgramFiles>>>& targets);
// Takes the last count entries off the folder's list (a run that replaced
// nothing); a list left empty goes.
void dropLast(const QString& folder, int count);
// Target (lower case) -> its programs; empty for a folder without a list.
QMap<QString, QList<ProgramFiles>> read(const QString& folder);
QString fileName(const QString& folder);

} // namespace BackupPrograms
