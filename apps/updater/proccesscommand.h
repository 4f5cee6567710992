#pragma once

#include <QObject>
#include <QString>

class ProcWarden;

// The updater's view of processes, services, the console session and the
// desktop, over the platform layer. Results: 1 success, -1 failure unless
// said otherwise; every step worth knowing goes out as a writeToLog line.
class ProccessCommand : public QObject
{
    Q_OBJECT
public:
    explicit ProccessCommand(QObject* parent = nullptr);
    ~ProccessCommand() override;

    bool isProcessRunning(const QString& name);
    bool isServiceRunning(const QString& serviceName);
    // 1 killed, -1 not killed (none found included).
    int killProcess(const QString& name);
    // 1 when the service exists (its stop or start was asked), -1 otherwise.
    int stopService(const QString& serviceName);
    int startService(const QString& serviceName);
    // Starts the program by argument list as the console session's user.
    int runInActiveSession(const QString& program, const QString& args, const QString& workingFolder);
    // The reboot or power-off through the system's service manager: 1 asked.
    int shutdown(bool reboot, bool force);
    // The process id of the first process of that name, 0 when none.
    qint64 findProcessId(const QString& name);

    // Not used by the update itself.
    int isInMemory(const QString& name);
    int stopProcess(const QString& name);
    int checkProccesAndRun(const QString& name, const QString& pathToRun);
    int setWalpaper(const QString& bmpPath);
    int logRegistryValues(const QString& subKey);
    int setRegistryValue(const QString& subKey, const QString& name, const QString& value, int type);
    int setDisplayResolution(int width, int ignored, int height);
    void disableScreensaver();
    void disablePowerOffActive();
    void monitorOff();
    void monitorOn();

signals:
    void writeToLog(QString text);

private:
    ProcWarden* m_warden;
};
