#pragma once

#include <qtservice/qtservice.h>

class MainThread;

// The service shell of "Tarvik Gate Daemon".
class GateService : public QtService<QCoreApplication>
{
public:
    GateService(int argc, char** argv);
    ~GateService() override;

protected:
    void start() override;
    void pause() override;
    void resume() override;
    void processCommand(int code) override;

private:
    void storeDefaultSettings();

    MainThread* mainThread;
};
