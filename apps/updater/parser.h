#pragma once

#include "uploadpackage.h"

#include <QDate>
#include <QFileInfo>
#include <QObject>
#include <QStringList>

// Builds upload packages from the upload commands' params: the files to
// send, the developer package's extra files, the archive and its parts in
// the temp folder.
//
// Only what lies inside the application root is packed, and never the
// settings file or a key file.
class Parser : public QObject
{
    Q_OBJECT
public:
    explicit Parser(QObject* parent = nullptr);

    void parseParams(const QString& params, UploadPackage& package, bool writeMessage);
    QList<UploadFile> prepareFiles(UploadPackage package);
    // Recursive, links not followed; from == to means no date window.
    void findFiles(const QString& dir, QStringList& files, const QDate& from, const QDate& to,
                   const QStringList& skip);
    void findFilesForPeriod(const QString& dir, QStringList& files, const QStringList& skip, int days);
    void writeCheckSumList(const QString& fileName, const QStringList& skip);
    void clearTemp();

    static QString tempFolder();
    static QString checkSumListPath();
    static QString settingsDumpPath();
    // The keys the settings dump writes empty.
    static QStringList secretKeys();

private:
    void addDeveloperFiles(const class QDomElement& element, UploadPackage& package, QString& checkSumList);
    void writeSettingsDump(const QString& path);
    static bool isDatabaseCompanion(const QFileInfo& file, const QList<QFileInfo>& folder);
    // What a package carries of a file of the database folder: a database's
    // copy (empty when none could be made), any other file itself.
    QString packedDatabase(const QFileInfo& file, UploadPackage& package);
    // The canonical path when it lies inside the application root, else empty.
    QString contained(const QString& path) const;
    // Whether a named path lies outside the application root, judged by its
    // nearest existing folder when it does not exist, so that the answer
    // tells nothing of what exists out there.
    bool outsideRoot(const QString& path) const;
    bool neverPacked(const QString& path) const;
    void log(const QString& text);
};
