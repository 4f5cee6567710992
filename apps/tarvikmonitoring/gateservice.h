#pragma once

#include <qtservice/qtservice.h>

class WorkingThread;

// The service shell of "Tarvik Monitoring Daemon".
class GateService : public QtService<QCoreApplication>
{
public:
    GateService(int argc, char** argv);
    ~GateService() override;

protected:
    void start() override;
    void stop() override;
    void pause() override;
    void resume() override;
    void processCommand(int code) override;

private:
    void storeDefaultSettings();

    WorkingThread* workingThread;
};
