#pragma once

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>

class QFile;

// Daily log files of one folder. The date is taken for every line, so the
// first line after midnight opens the next day's file; the files of an
// earlier day are closed then, so a long run keeps one file open per name.
class Logs : public QObject
{
    Q_OBJECT

public:
    explicit Logs(QObject* parent = nullptr);
    ~Logs() override;

    QString logPath() const { return m_logPath; }
    int openFileCount() const { return m_files.size(); }

    // "int_yyyy-MM-dd.log" / "dev_yyyy-MM-dd.log" of a date.
    static QString interfaceFileName(const QDate& date);
    static QString deviceFileName(const QDate& date);

    // A line stamped with the given moment; the caller names the file from
    // the same moment, so a line just past midnight is not stamped with the
    // new day in the old day's file.
    bool addStampedLine(const QString& logfile, const QString& source, const QString& text, const QDateTime& when);

public slots:
    void setLogPath(QString path);
    bool addStringToLog(QString logfile, QString source, QString text, bool writedatetime);
    bool addStringToLog(QString logfile, QString source, QString text);

private:
    bool write(const QString& logfile, const QString& line);
    void closeOtherDays(const QString& keep);

    QString m_logPath;
    QMap<QString, QFile*> m_files;
};
