#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

// Zip archives for backups, log packing, logo packets and updates, read and
// written through libzip.
//
// Every operation reports failure by its result (false, an empty list or an
// empty path) and the reason by lastError(); nothing is thrown.
class Ziper : public QObject
{
    Q_OBJECT
public:
    explicit Ziper(QObject* parent = nullptr);

    // Packs the files, each under its own file name, into a new archive at
    // zipPath (an existing one is replaced only once the new one is complete).
    bool zipFiles(QStringList files, QString zipPath);
    // The same, each file under its path relative to rootFolder when it lies
    // below it (so files of several folders may share a name).
    bool zipFiles(QStringList files, QString zipPath, QString rootFolder);
    // The same; a file named in entryNames (by its absolute path) goes in
    // under that name instead, as a copy stands for the file it was made of.
    bool zipFiles(QStringList files, QString zipPath, QString rootFolder, const QHash<QString, QString>& entryNames);

    // Extracts the archive into the folder that holds it and returns the
    // absolute paths of the extracted files in archive order. An archive with
    // any entry that would land outside that folder, any symbolic-link entry,
    // or entries declaring more than kMaxUnpackedBytes in all is refused as a
    // whole.
    QStringList unzip(QString zipPath);
    // The same into the given folder (made when missing).
    QStringList unzip(QString zipPath, QString folder);

    static const qint64 kMaxUnpackedBytes = 2147483647;

    // Cuts the file into consecutive byte slices of partSize bytes named
    // zip + ".001", ".002", ... and returns their paths in order.
    QStringList dividedZip(QString zip, int partSize);

    // Joins the parts in the given order into one file and returns its path:
    // the first part's path without its ".NNN" suffix, else with ".zip" added.
    // With removeParts the parts are deleted after a successful join.
    QString mergeZips(QStringList parts, bool removeParts);

    QString lastError() const { return m_lastError; }

    // The archives zipFiles writes take the ZIP64 form (APPNOTE 4.5) only
    // where an entry, an offset or the directory needs it; when set, every
    // entry's local header takes it, as one past 4 GB does, so that a small
    // archive shows the form.
    void setZip64Always(bool always) { m_zip64Always = always; }
    // zlib's level for the archives zipFiles writes: 1 (fastest) to 9
    // (smallest), -1 zlib's default (6); another value counts as -1.
    void setCompressionLevel(int level) { m_level = level >= 1 && level <= 9 ? level : -1; }

private:
    bool fail(const QString& text);

    QString m_lastError;
    bool m_zip64Always = false;
    int m_level = -1;
};
