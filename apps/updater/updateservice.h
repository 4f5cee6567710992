#pragma once

#include <qtservice/qtservice.h>

#include <QCoreApplication>

class UpdaterThread;

// The updater as the service "Tarvik Updater Daemon": its start, pause,
// resume and stop act on the worker thread.
class UpdateService : public QtService<QCoreApplication>
{
public:
    static const char* const ServiceName;
    // How long stop waits for the loop to return: procwarden's limit.
    static constexpr int StopWaitMs = 30000;

    UpdateService(int argc, char** argv);
    ~UpdateService() override;

protected:
    void start() override;
    void stop() override;
    void pause() override;
    void resume() override;
    void processCommand(int code) override;

private:
    UpdaterThread* m_thread = nullptr;
};
