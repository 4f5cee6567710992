#pragma once

#include <common/ccmsgtype.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSet>

class QSettings;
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
    // clockJumped: the clock was set forward since the last check; a task
    // due now then counts as run today instead of as a missed night.
    QList<int> runDueTasks(const QList<int>& kinds, int delayMs, const QDateTime& now, bool clockJumped);

    static int commandCode(const QString& name);
    // Due when now's time plus 600 s (wrapping at midnight) is not before
    // runTime and now's date is after last's; invalid values count as
    // midnight and yesterday. A last run on a later day than now's (the
    // clock was set back) counts as run today: next at its time tomorrow.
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
    static void writeLastExeced(QSettings* storage, int position, const QDateTime& when);

    QTimer* m_timer;
    QString m_appFolder;
    QDateTime m_lastCheck;            // wall clock at the last timed check
    QElapsedTimer m_sinceCheck;       // monotonic time since then
    QSet<QString> m_aheadLogged;   // "position lastExeced" of the tasks already logged as moved by the clock
};
