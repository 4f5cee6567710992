#pragma once

#include <QCoreApplication>
#include <QFlags>
#include <QString>
#include <QStringList>

class QtServiceBasePrivate;

// Controls a service of this installation from another process: the same
// requests that the service program's own command-line verbs make.
class QtServiceController
{
public:
    enum StartupType { AutoStartup = 0, ManualStartup };

    explicit QtServiceController(const QString& name);
    virtual ~QtServiceController();

    bool isInstalled() const;
    bool isRunning() const;
    qint64 processId() const;   // 0 when not running

    QString serviceName() const;
    QString serviceDescription() const;
    StartupType startupType() const;
    QString serviceFilePath() const;

    // Registers the program under the service name it answers to
    // ("<program> -i" does it from the program itself).
    static bool install(const QString& serviceFilePath, const QString& account = QString(),
                        const QString& password = QString());
    bool uninstall();
    // What "-i" writes: the registration and a systemd unit beside it. The
    // unit restarts the program after a failure only when asked: procwarden
    // watches and restarts the other services itself. A program that leaves
    // what it started running when it stops gets KillMode=process: the
    // service manager then ends the program alone.
    static bool registerService(const QString& name, const QString& description, StartupType startupType,
                                const QString& serviceFilePath, bool restartOnFailure = false,
                                bool leavesStartedPrograms = false);

    // Starts the installed program in the background and waits until it runs.
    bool start(const QStringList& arguments);
    bool start();
    // Each waits for the service to answer; stop() also until it has ended.
    bool stop();
    bool pause();
    bool resume();
    bool sendCommand(int code);

    // Folder of the pid locks and service registrations of this installation.
    static QString servicesFolder();
    // "tarvik-gate-daemon" for "Tarvik Gate Daemon".
    static QString serviceKey(const QString& name);

private:
    bool request(const QByteArray& verb, int timeoutMs) const;
    QByteArray ask(const QByteArray& verb, int timeoutMs) const;

    QString m_name;
};

// A program that runs as a service: in the foreground under a service
// manager, or started, stopped, paused and resumed by its command-line verbs
// (see exec()). SIGTERM and SIGINT stop it cleanly; SIGUSR1 pauses and
// SIGUSR2 resumes it.
class QtServiceBase
{
public:
    enum MessageType { Success = 0, Error, Warning, Information };

    enum ServiceFlag {
        Default = 0x00,
        CanBeSuspended = 0x01,
        CannotBeStopped = 0x02,
        NeedsStopOnShutdown = 0x04
    };
    Q_DECLARE_FLAGS(ServiceFlags, ServiceFlag)

    QtServiceBase(int argc, char** argv, const QString& name);
    virtual ~QtServiceBase();

    QString serviceName() const;
    QString serviceDescription() const;
    void setServiceDescription(const QString& description);
    QtServiceController::StartupType startupType() const;
    void setStartupType(QtServiceController::StartupType startupType);
    ServiceFlags serviceFlags() const;
    void setServiceFlags(ServiceFlags flags);
    // The unit that "-i" writes restarts the program when it failed.
    bool restartOnFailure() const;
    void setRestartOnFailure(bool restart);
    // The unit that "-i" writes stops the program alone, not what it started.
    bool leavesStartedPrograms() const;
    void setLeavesStartedPrograms(bool leaves);

    // Runs the command line:
    //   (none), -e, -exec        run the service in the foreground
    //   -s, -start               start the installed service in the background
    //   -t, -terminate           stop the running service
    //   -p, -pause / -r, -resume pause / resume it
    //   -c, -command <code>      send it a user command
    //   -i, -install / -u, -uninstall
    //   -v, -version, -h, -help
    // Answers the service's exit code, or 0 / 1 for a verb's success / failure.
    int exec();

    void logMessage(const QString& message, MessageType type = Success, int id = 0, uint category = 0,
                    const QByteArray& data = QByteArray());

    static QtServiceBase* instance();

protected:
    virtual void start() = 0;
    virtual void stop();
    virtual void pause();
    virtual void resume();
    virtual void processCommand(int code);

    virtual void createApplication(int& argc, char** argv) = 0;
    virtual int executeApplication() = 0;

private:
    friend class QtServiceBasePrivate;
    QtServiceBasePrivate* d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QtServiceBase::ServiceFlags)

template <typename Application>
class QtService : public QtServiceBase
{
public:
    QtService(int argc, char** argv, const QString& name)
        : QtServiceBase(argc, argv, name), app(nullptr)
    {
    }
    ~QtService() override { delete app; }

protected:
    Application* application() const { return app; }

    void createApplication(int& argc, char** argv) override
    {
        app = new Application(argc, argv);
    }

    int executeApplication() override { return Application::exec(); }

private:
    Application* app;
};
