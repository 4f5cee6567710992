#pragma once

#include <servicehost/serviceworker.h>
#include <translator/translator.h>

class AbstractMonHandler;
class SplashScreenClient;

// Wires the database, transport and monitoring handler plug-ins together on
// the main thread and keeps the service's log.
class WorkingThread : public ServiceWorker
{
    Q_OBJECT
public:
    static constexpr const char* ServiceName = "Tarvik Monitoring Daemon";

    WorkingThread();
    ~WorkingThread() override;

    void start() override { tryStartWorking(); }
    void stop() override { stopMonitoring(); }
    void tryStartWorking();
    void runMonitoring();
    void stopMonitoring();

public slots:
    void addEvent(qlonglong eventCode, QString data, EventSender source) override;

private:
    void startWorking();
    bool loadPlugins();
    void splashLog(const QString& text);

    Translator translator;
    SplashScreenClient* splash;
    AbstractMonHandler* handler;
};
