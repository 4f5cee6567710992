#pragma once

#include <common/ccmsgtype.h>
#include <dbinterfaces/abstractdbhw.h>
#include <schemaupdater/databaseupdater.h>

#include <QObject>
#include <QStringList>

class ArchLogs;
class InterfaceBlocker;
class InternetWatcher;
class Logger;
class ProcWarden;
class QCommandExecuter;
class QNightlyWork;
class QTimer;
class SplashScreenClient;

// procwarden's controller: runs the start-up once in its own thread and then
// drives the command workers every 5000 ms.
class QPMThread : public QObject
{
    Q_OBJECT
public:
    // The waits of the start-up; tests shorten them.
    struct Waits
    {
        int rebootDelayMs = 5000;
        int splashAttempts = 5;
        int splashPingMs = 60000;
        int splashCallMs = 2000;
        qint64 portprobeLimitMs = 600000;
        int portprobePollMs = 1000;
        // The updater service is given this long to end before an update.
        int updaterStopMs = 30000;
        int workIntervalMs = 5000;
    };

    explicit QPMThread(QObject* parent = nullptr);
    ~QPMThread() override;

    void setLogger(Logger* logger);
    void setWaits(const Waits& waits) { m_waits = waits; }

    static const char* const WatchedPrograms[3];

    bool workStarted() const { return m_workStarted; }
    QObject* databasePlugin() const { return dbPlugin; }

public slots:
    void start();

signals:
    void updateTranslate();
    // The start-up cannot go on: the program ends with this code.
    void exitRequested(int code);
    // The start-up has run to its end (or stopped for a due reboot).
    void startupFinished();

private slots:
    void writeToLog(QString text, CcMsgType type);
    void writeToLog(QString text);
    void onDeviceLog(QString text);
    void logToSplash(QString text);
    void addEvent(qlonglong code, QString data, EventSender sender);
    void onInternetWatcherStateChanged(bool connected);
    void onInternetWatcherNeedReboot();
    void onCommandExecuterProcessStarted(QString name);
    void onTimerTimeout();

private:
    void tuneDisplay();
    void tuneRegistry();
    void createFlashTrustFile();
    void transferConfig();
    bool startSplashScreen();
    bool startPortprobeAndWaitStop();
    // False with the reason when the update failed or could not run.
    bool initDatabases(QString* error);
    // While the programs run only missing files are made, before anything connects.
    void restoreMissingDatabases();
    bool runDatabaseUpdate(QString* error);
    void startAfterConnected();
    void requestExit(int code);
    QObject* loadPlugin(const QString& file);
    template <typename T> T* dbInterface(const char* iid) const
    {
        return dbPlugin ? static_cast<T*>(dbPlugin->qt_metacast(iid)) : nullptr;
    }

    Logger* logger = nullptr;
    QObject* dbPlugin = nullptr;
    QObject* modemPlugin = nullptr;
    QObject* watchdogPlugin = nullptr;
    QTimer* workTimer = nullptr;
    QCommandExecuter* commandExecuter = nullptr;
    QNightlyWork* nightlyWork = nullptr;
    InternetWatcher* internetWatcher = nullptr;
    SplashScreenClient* splashClient = nullptr;
    ProcWarden* procWarden = nullptr;
    DatabaseTools::DatabaseUpdater databaseUpdater;
    InterfaceBlocker* blocker = nullptr;
    bool m_workStarted = false;
    bool rebootRequested = false;
    QStringList m_running;
    Waits m_waits;
};
