#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// Packs the kiosk's logs for a service person: the log files of the last
// days (every file that lies below the logs folder) and an optional comment go into
// one zip archive in the runtime folder, which can then be copied to a drive.
//
// The report is a map: "shortName" (the archive's file name), "size" (its
// size as text), "fullName" (where it is now) and "files" (how many log
// files it holds). An empty map means nothing was collected.
class ReportBuilder : public QObject
{
    Q_OBJECT
public:
    explicit ReportBuilder(QObject* parent = nullptr) : QObject(parent) {}

    // days: the files changed in the last days days; 0 for all of them.
    // skipped, when given, gets the logs (relative to the logs folder) that
    // could not be read and were left out of the report; leftOutLinks, when
    // given, the symbolic links left out as their targets lie outside the
    // logs folder (a link to a log of the folder packs its bytes under the
    // link's name).
    static QMap<QString, QString> makeReport(int days, QString comment, QStringList* skipped = nullptr,
                                             QStringList* leftOutLinks = nullptr);
    // Copies the archive into the folder path (an existing file of that name
    // is replaced only once the copy is complete).
    static bool saveReport(QMap<QString, QString> report, QString path);
    // Deletes the archive and empties the map.
    static void removeReport(QMap<QString, QString>& report);

    static QString sizeText(qint64 bytes);
};
