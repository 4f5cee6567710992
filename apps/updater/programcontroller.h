#pragma once

#include "eventcodes.h"
#include "programfiles.h"
#include "programqueueentry.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QThread>

class DBManager;
class ProccessCommand;

// Stops and starts the programs that hold the files of an update, through
// procwarden's command queue while procwarden runs, else by itself. Its own
// thread works a phase's queue, a check pass at a time; the engine fills the
// queue and starts the phase only while no phase runs.
class ProgramController : public QThread
{
    Q_OBJECT
public:
    explicit ProgramController(DBManager* db);
    ~ProgramController() override;

    // The system's own programs (lower case), the head program and whether it
    // is a service, as the settings name them now.
    void addPackageProgram(QStringList& programs, QString& headProgramName, bool& headIsService);

    bool isDirect() const { return m_direct == 1; }
    bool isWorking() const { return m_working.loadAcquire() != 0; }
    QStringList packagePrograms() const { return m_packagePrograms; }
    QString headProgramName() const { return m_headProgramName; }
    bool headIsService() const { return m_headIsService; }
    // Whether the program or service runs now (asked while no phase works).
    bool runs(const ProgramFiles& program) { return programRunning(program.processName(), program.isService); }
    // The current phase's entries in working order (read while not working).
    QList<ProgramQueueEntry> sortedQueue() const;

    // The next start phase starts the head even when no package program of
    // its queue asks for it (a stop-all carried out for a run that died).
    void startHeadToo() { m_headStartAsked = true; }

    // Ends the thread's loop; the destructor waits for it.
    void finish();

    // Waits a test may shorten: procwarden's time for a command and the
    // take-over's time before a reboot (s), the stop phase's time once it
    // handles programs itself (s), the pause between passes, after a command
    // procwarden finished, after each program the stop-head stops, and
    // before a reboot (ms).
    int commandTimeoutSecs = 600;
    int stopTimeoutSecs = 600;
    int passPauseMs = 5000;
    int commandDonePauseMs = 2000;
    int stopSettleMs = 1000;
    int rebootPauseMs = 2000;
    // How long the start of the head program is waited for (ms).
    int headStartWaitMs = 10000;

signals:
    void allOperationComplite();
    void needReboot();
    void sendEvent(EventCodes code, QStringList params);
    // A line for the update log: what the phase is to stop or start.
    void phaseLog(QString text);

public slots:
    void addProgramQueue(const ProgramFiles* program, ProgramFiles::ActionType action);
    void startCheckQueue(bool beforeUpdate);
    void reboot();

protected:
    void run() override;

private slots:
    void toLog(QString text);

private:
    bool headRunning();
    void prepareQueue();
    void sendCommand(ProgramQueueEntry* entry);
    QString phaseLine(const ProgramQueueEntry& entry) const;
    void checkProgramQueue();
    void handleEntry(ProgramQueueEntry* entry);
    void handleStopHead(ProgramQueueEntry* entry);
    // Stops one program or service the stop-head names; false while it runs.
    bool stopAndTest(const QString& name, bool isService);
    bool programRunning(const QString& name, bool isService);
    void reportTimeout(const QString& commandId);
    void completePhase();
    // Starts the head program: a registered service by its registration, an
    // unregistered process manager by its program in this session.
    bool startHead(const ProgramQueueEntry& head);
    bool headEntryRunning(const ProgramQueueEntry& head);
    // Whether the entry names something this installation may touch.
    QString refusal(const ProgramQueueEntry& entry) const;
    static QString fileNamePart(const QString& path);
    void pause(int ms);

    QDateTime m_queueStarted;
    QDateTime m_takeoverStarted;
    QDateTime m_directStarted;
    int m_direct = 1;
    bool m_dbConnected = false;
    bool m_takeover = false;
    ProccessCommand* m_command;
    DBManager* m_db;
    QMap<int, ProgramQueueEntry*> m_queue;
    QList<int> m_sortedKeys;
    QStringList m_packagePrograms;
    QString m_headProgramName;
    bool m_headIsService = false;
    QAtomicInt m_working {0};
    bool m_afterUpdate = false;
    bool m_headStartAsked = false;
    QAtomicInt m_finish {0};
};
