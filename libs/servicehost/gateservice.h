#pragma once

#include <qtservice/qtservice.h>

#include <QString>

#include <functional>

class ServiceWorker;
class Settings;

// What a service program names of itself; the rest is GateService's.
struct ServiceProgram
{
    QString name;        // the service name, also the application name
    QString description;
    QString versionKey;  // the settings key that gets "2.5.2.0"
    QString logFolder;   // below the logs folder, created at the start
    // The defaults the program stores at every start (the settings editor
    // shows them); the store is saved after.
    std::function<void(Settings*)> storeDefaults;
    std::function<ServiceWorker*()> createWorker;
    // The unit of "-i" restarts the program after a failure (procwarden's;
    // the services it watches leave restarting to it).
    bool restartOnFailure = false;
    // Stopping the program leaves what it started running (procwarden's).
    bool leavesStartedPrograms = false;
};

// The service shell of every service program: the application's names and
// folders, the version and default settings, and a worker that receives the
// service's start, pause, resume and stop.
class GateService : public QtService<QCoreApplication>
{
public:
    GateService(int argc, char** argv, ServiceProgram program);
    ~GateService() override;

    // The four groups every service stores: general, timeouts, uri, proxy.
    static void storeCommonDefaults(Settings* settings);

protected:
    void start() override;
    void stop() override;
    void pause() override;
    void resume() override;
    void processCommand(int code) override;

private:
    ServiceProgram m_program;
    ServiceWorker* m_worker = nullptr;
};
