#pragma once

#include <servicehost/gateservice.h>
#include <servicehost/serviceworker.h>
#include <translator/translator.h>

class QPMThread;
class QThread;

// procwarden's part of the shared service shell: its log, banner and
// language, and the controller in a thread of its own.
class ProcWardenShell : public ServiceWorker
{
    Q_OBJECT
public:
    explicit ProcWardenShell(Translator* translator, QObject* parent = nullptr);
    ~ProcWardenShell() override;

    void start() override;

    QPMThread* controller() const { return m_controller; }

    // "Process Manager Daemon 2.5.2.0 (hash: ..., build date: ...)" between
    // two lines of 69 stars.
    static QStringList banner();
    // General key 2, "default" in any case being "en".
    static QString language();

private:
    Translator* m_translator;
    QPMThread* m_controller = nullptr;
    QThread* m_thread = nullptr;
};

class InteractiveService : public GateService
{
public:
    static const char ServiceName[];

    InteractiveService(int argc, char** argv);
    ~InteractiveService() override;

    static ServiceProgram program(Translator* translator);

private:
    Translator m_translator;
};
