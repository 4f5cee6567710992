#pragma once

#include <QDate>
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

public slots:
    void setLogPath(QString path);
    bool addStringToLog(QString logfile, QString source, QString text, bool writedatetime);
    bool addStringToLog(QString logfile, QString source, QString text);

private:
    void closeOtherDays(const QString& keep);

    QString m_logPath;
    QMap<QString, QFile*> m_files;
};
