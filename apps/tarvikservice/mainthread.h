#pragma once

#include <servicehost/serviceworker.h>
#include <translator/translator.h>

class AbstractGateHandler;

// Wires the database, transport and gateway handler plug-ins together on
// the main thread (it starts no thread, whatever its name) and keeps the
// service's log.
class MainThread : public ServiceWorker
{
    Q_OBJECT
public:
    static constexpr const char* ServiceName = "Tarvik Gate Daemon";

    explicit MainThread(QObject* parent = nullptr);
    ~MainThread() override;

    // The start sequence; a plug-in that does not load ends the program with
    // a non-zero exit code and nothing after it runs.
    void start() override { tunePlugins(); }
    void tunePlugins();
    void pause() override;
    void resume() override;

public slots:
    bool initPlugins();
    void httpTransportLevelError(QString errorMsg);

protected:
    void storeWritableChanged(bool writable) override;

private:
    Translator translator;
    AbstractGateHandler* handler;
};
