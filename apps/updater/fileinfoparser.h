#pragma once

#include "descriptionentry.h"
#include "filegroup.h"
#include "mirrorpair.h"
#include "programfiles.h"
#include "queuefile.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QStringList>

#include <memory>

class QDomElement;
namespace UpdatePaths {
class TargetGuard;
}

// Reads the description documents of an update check into one model (the
// download queue, mirrors, groups and programs), admits the files whose
// installed copy differs, and matches the queue against the update folder.
//
// The four containers are the parser's and shared with the update manager by
// pointer; they live as long as the parser.
class FileInfoParser : public QObject
{
    Q_OBJECT
public:
    explicit FileInfoParser(QObject* parent = nullptr);
    ~FileInfoParser() override;

    // Empties the model for a new check.
    void reset();
    void setKnownIds(const QStringList& ids);

    // Reads one document; description entries it names are appended to the
    // list (the caller owns them). A document that cannot be opened or is not
    // well-formed adds nothing and says nothing.
    void parseInfoFile(const QString& path, QList<DescriptionEntry*>* descriptions);

    // Matches the queue against the update folder, names the local copies,
    // sums up what is left and applies the size limit.
    void totalQueue(QDateTime& date);

    FileQueue* getFiles() { return &m_files; }
    MirrorList* getMirrors() { return &m_mirrors; }
    GroupTable* getGroups() { return &m_groups; }
    ProgramTable* getPrograms() { return &m_programs; }

    qint64 getPartsBytes() const { return m_partsBytes; }
    qint64 getPartsBytesPresent() const { return m_partsBytesPresent; }
    qint64 getFilesBytes() const { return m_filesBytes; }
    qint64 getFilesBytesPresent() const { return m_filesBytesPresent; }

    static QString updateFolder();
    static QString zipPartsFolder();
    // Lower-case hexadecimal MD5 of the whole file; a null text when it
    // cannot be read.
    static QString md5OfFile(const QString& path);
    static bool isValidChecksum(const QString& checkSum);

    QString expandMacros(const QString& path) const;
    int translateGroupId(int documentId) const;
    int translateProgramId(int documentId) const;

    void admitFile(QueueFile file);
    bool isWantedFile(const QString& path) const;

    // The first later duplicate of a failed file takes its place; the others
    // follow it. Returns the new file's number, 0 when it had no duplicate.
    static int promoteDuplicate(FileQueue* files, int failedId);
    // Gives every duplicate of the file its error count, local copy and state.
    static void handToDuplicates(FileQueue* files, int id);
    // Rebuilds the file's local copy from its complete zip parts.
    bool mergeParts(const QueueFile& file);

signals:
    void myCurrentWork(QString text);
    void setHWStatus(QString state, bool ready, QString description);

private:
    void readDescriptions(const QDomElement& section, QList<DescriptionEntry*>* descriptions);
    void readMirrors(const QDomElement& section);
    void readPrefixes(const QDomElement& section);
    void readPrograms(const QDomElement& section);
    void readGroups(const QDomElement& section);
    void readFiles(const QDomElement& section);

    void matchLocalFiles();
    void applySizeLimit();
    void deleteStrays(const QStringList& strays);
    int firstWithChecksum(const QString& checkSum);
    QString prefixValue(const QString& name) const;
    void handOn(int id, const QHash<int, QList<int>>& duplicates);

    QDateTime m_updateDate;
    qint64 m_filesBytes = 0;
    qint64 m_partsBytes = 0;
    qint64 m_filesBytesPresent = 0;
    qint64 m_partsBytesPresent = 0;
    QStringList m_queuedTargets;
    FileQueue m_files;
    MirrorList m_mirrors;
    QMap<QString, QString> m_macros;
    QStringList m_knownIds;
    GroupTable m_groups;
    ProgramTable m_programs;
    QList<QPair<int, int>> m_programIdMap;
    QList<QPair<int, int>> m_groupIdMap;

    // Look-ups that keep a check of thousands of files linear.
    QSet<QString> m_targetIndex;             // queuedTargets in lower case
    QSet<QString> m_knownIdIndex;
    QHash<QString, int> m_firstByChecksum;   // checksum -> first file that is no duplicate
    std::unique_ptr<UpdatePaths::TargetGuard> m_guard;   // taken anew for every document
};
