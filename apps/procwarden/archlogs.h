#pragma once

#include <common/ccmsgtype.h>

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

// Once per start: packs old daily logs into one archive per folder and day,
// merges past months' daily archives into month archives, deletes old
// archives and receipt copies and keeps the backups of the three newest days.
class ArchLogs : public QThread
{
    Q_OBJECT
public:
    explicit ArchLogs(QObject* parent = nullptr);
    ~ArchLogs() override;

    void setLogsFolder(const QString& folder) { m_logsFolder = folder; }
    void setChecksFolder(const QString& folder) { m_checksFolder = folder; }
    void setBackupsFolder(const QString& folder) { m_backupsFolder = folder; }
    // The day the pass takes as today; the clock's when not set.
    void setToday(const QDate& today) { m_today = today; }

    // The pass, in the calling thread.
    void runPass();

    void zipDailyLogs(const QString& folder, int days);
    void packMonthly(const QString& folder);
    void deleteOldArchives(const QString& folder, int months);
    void deleteOldReceipts(const QString& folder, int days);
    void pruneBackups(const QString& folder, int keep);
    static void removeFolderTree(const QString& path);

    // The first match of the pattern (year, month, day or day, month,
    // year), invalid when there is none.
    static QDate dayDate(const QString& name);
    static QDate underscoreDate(const QString& name);
    static QDate dottedDate(const QString& name);
    static QDate monthDate(const QString& name);

signals:
    void done();
    void writeToLog(QString text, CcMsgType type);
    void writeToLog(QString text);

protected:
    void run() override;

private:
    QDate today() const;
    static QStringList files(const QString& folder, const QStringList& patterns);
    static QStringList subfolders(const QString& folder);
    static QString ownName(const QString& folder);

    QString m_logsFolder;
    QString m_checksFolder;
    QString m_backupsFolder;
    QDate m_today;
};
