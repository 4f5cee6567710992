#pragma once

#include <common/ccmsgtype.h>
#include <dbinterfaces/abstractdbhw.h>

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>

class CmdWrkInterface;
class InterfaceBlocker;

// Owner of procwarden's command workers; every doWork() lets each worker,
// in creation order, take one command of its kinds.
class QCommandExecuter : public QObject
{
    Q_OBJECT
public:
    QCommandExecuter(QObject* db, InterfaceBlocker* blocker, QObject* parent = nullptr);
    ~QCommandExecuter() override;

    virtual void createWorkers();
    void emitDoWork() { emit doWork(); }
    int doWorkCount() const { return m_doWorkCount; }

    QObject* dbRoot() const { return m_db; }
    InterfaceBlocker* blocker() const { return m_blocker; }
    const QList<CmdWrkInterface*>& workers() const { return m_workers; }
    // The command kinds the workers take.
    static QList<int> takenKinds();

    // Programs an update stopped stay stopped until its start phase starts
    // them: the watch leaves a held program alone. A hold ends at the
    // program's start, once the program runs, or after HoldLimitSecs (an
    // update that never came to its start phase).
    static constexpr int HoldLimitSecs = 3600;
    // The sender of an update's commands.
    static constexpr const char* UpdaterSender = "updater";
    void holdProgram(const QString& name);
    void releaseProgram(const QString& name);
    bool isHeld(const QString& name);
    // The hardware status row that names the programs held, which the
    // monitoring server receives with the others.
    static constexpr const char* HoldStatusId = "procwarden";
    static constexpr const char* HoldStatusError = "PROGRAMS_HELD_FOR_UPDATE";

signals:
    void doWork();
    void processStarted(QString name);
    void writeToLog(QString text, CcMsgType type);
    void addEvent(qlonglong code, QString data, EventSender sender);

public slots:
    void deleteWorker();
    void slotStopAll();
    void slotStartAll();

protected:
    // Appends a worker, announced by line, and wires it to the executer.
    void addWorker(CmdWrkInterface* worker, const QString& line);
    void connectStoppers();

    QObject* m_db;
    InterfaceBlocker* m_blocker;
    QList<CmdWrkInterface*> m_workers;
    int m_doWorkCount = 0;

private:
    // One pass over the workers. A worker processes events, so a tick that
    // falls due inside a pass would nest another; it is dropped instead.
    void runPass();
    // Closes one row for procwarden of a kind no worker takes with status 4.
    void closeUnsupported();
    // Writes the hold's row: the held programs, or none (a row left by an
    // earlier run is cleared, none is added).
    void reportHolds();
    bool m_inPass = false;
    QHash<QString, QElapsedTimer> m_held;   // normalised process name -> since, whatever the wall clock does
};
