#pragma once

#include <common/ccmsgtype.h>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>

class QTimer;

// The daily tasks of the settings array "task": reboot, software restart,
// monitor on and off, each once a day from ten minutes before its time.
class QNightlyWork : public QObject
{
    Q_OBJECT
public:
    enum NightlyCommand { Reboot = 0, SoftwareRestart = 1, MonitorOn = 2, MonitorOff = 3, Unsupported = 4 };

    // Writes the default task (a reboot at 02:00:00, last run now) into an
    // empty array.
    explicit QNightlyWork(QObject* parent = nullptr);

    void startChecking();
    // Runs the due tasks of those kinds (at once, or delayMs later) and
    // answers their codes in task order.
    QList<int> runDueTasks(const QList<int>& kinds, int delayMs);
    QList<int> runDueTasks(const QList<int>& kinds, int delayMs, const QDateTime& now);

    static int commandCode(const QString& name);
    // Due when now's time plus 600 s (wrapping at midnight) is not before
    // runTime and now's date is after last's; invalid values count as
    // midnight and yesterday, and so does a last run more than a day after
    // now (the clock was set back): the task is due again from now.
    static bool isDue(const QTime& runTime, const QDateTime& last, const QDateTime& now);

    // The programs and services a software restart starts, and where.
    void setApplicationFolder(const QString& folder) { m_appFolder = folder; }
    int timerInterval() const;

signals:
    void writeToLog(QString text, CcMsgType type);
    void writeToLog(QString text);

private slots:
    void onTimeout();
    void nightlyReboot();
    void nightlySoftwareRestart();
    void monitorOff();
    void monitorOn();

private:
    void log(const QString& text, CcMsgType type = CcDebug);
    void runAction(int code, int delayMs);

    QTimer* m_timer;
    QString m_appFolder;
    QSet<QString> m_aheadLogged;   // "position lastExeced" of the tasks already logged as ahead of the clock
};
