#pragma once

#include <ipclink/splashscreenserver.h>
#include <ipclink/worker.h>

#include <QList>
#include <QObject>
#include <QStringList>

// The splash screen server of a test, with what the clients asked of it:
// "register <worker>", "set <worker> <step>", "complete <worker> <step>
// ok|fail" in arrival order, the log texts and the workers registered. It
// listens on a thread of its own, so a client on the test's thread may
// block in its calls; the records come in through the test's event loop.
class SplashRecorder : public QObject
{
public:
    SplashRecorder()
    {
        connect(&server, &SplashScreenServer::needRegisterWorker, this, [this](Worker w) {
            workers << w;
            calls << QStringLiteral("register ") + w.id();
        });
        connect(&server, &SplashScreenServer::needSetStep, this,
                [this](QString w, QString s) { calls << QStringLiteral("set %1 %2").arg(w, s); });
        connect(&server, &SplashScreenServer::needCompleteStep, this, [this](QString w, QString s, bool ok, QString) {
            calls << QStringLiteral("complete %1 %2 %3").arg(w, s, ok ? "ok" : "fail");
        });
        connect(&server, &SplashScreenServer::needLog, this, [this](QString, QString text) { logs << text; });
        listening = server.start();
    }

    SplashScreenServer server;
    bool listening = false;
    QStringList calls;
    QStringList logs;
    QList<Worker> workers;
};
