#pragma once

#include <QList>
#include <QString>
#include <QHash>
#include <QStringList>

// What an upload command's params ask to send.
struct UploadPackage
{
    QString reportName;
    QString message;
    bool archive = true;
    int splitSize = 0;     // below 1: no split
    QStringList files;     // absolute, forward slashes; a path may repeat
    QStringList refused;   // named paths outside the installation or never sent
    QHash<QString, QString> entryNames; // a packed copy: the archive name of the file it stands for
};

// One file of an upload run.
struct UploadFile
{
    QString fileName;
    qint64 size = 0;       // when the entry was made; 0 when missing
    bool sended = false;
};

typedef QList<UploadFile> UploadFileList;
