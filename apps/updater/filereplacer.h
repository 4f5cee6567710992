#pragma once

#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>

// Puts a set of files in place all together or not at all. Each new file is
// written and flushed beside its target under a temporary name; once all are
// there, a journal of the renames is flushed into the work folder and the
// files renamed over their targets (a running program keeps its old copy).
// A failed write replaces nothing; a failed rename puts back from the
// backups what was already replaced. After a crash, recover() finishes a
// journal left behind or removes the staged files of a set that has none:
// the targets are then all old or all new.
class FileReplacer
{
public:
    struct Item
    {
        QString source;   // the new content
        QString target;
        QString backup;   // the target's previous content; empty: the target is new
        // The permissions the target gets; none: those of the file it
        // replaces, or the source's for a new file.
        QFileDevice::Permissions permissions;
    };

    // What recover() found of a replacement cut short, and what it did.
    enum class Recovery { Nothing, Finished, RolledBack, StagingRemoved };

    explicit FileReplacer(const QString& workFolder);

    // True when every target holds its source's content.
    bool replace(const QList<Item>& items, QString* error = nullptr);
    // The outcome, with the number of files of the cut set.
    Recovery recover(int* files = nullptr);

    // Writes a flushed copy of source at target (replacing nothing that is
    // there: false when target exists).
    static bool copyFlushed(const QString& source, const QString& target, QString* error = nullptr);
    // Writes data to file (created or truncated) and flushes it to the disk;
    // false with the system's reason, the file removed.
    static bool writeFlushed(const QString& file, const QByteArray& data, QString* error = nullptr);
    static QString stagedName(const QString& target);

    QString journalFile() const;
    QString manifestFile() const;

private:
    bool writeJson(const QString& file, const QByteArray& json, QString* error = nullptr);
    bool writeJournal(const QString& mode, const QList<Item>& items, QString* error = nullptr);
    void rollBack(const QList<Item>& items);
    void clear(const QList<Item>& items);
    static QList<Item> readItems(const QByteArray& json, QString* mode);

    QString m_folder;
};
