#pragma once

#include "cmdwrkinterface.h"

#include <QElapsedTimer>
#include <QList>

class ProcWarden;

// One program of the watch: an "app" runs in the user's session, a "daemon"
// is a service of this installation, known by its process.
struct WatchedApp
{
    QString type;
    QString program;
    QString dname;
};

// The program watch: about every 15 s it starts the services, the kiosk
// program and the watchedApps that do not run, and stops the killApps.
class CmdWatch : public CmdWrkInterface
{
    Q_OBJECT
public:
    static constexpr int PassIntervalSecs = 15;

    explicit CmdWatch(QCommandExecuter* owner);

    // The watch list of a pass: the fixed entries, then watchedApps.
    QList<WatchedApp> buildWatchList();
    QList<WatchedApp> buildKillList() const;
    void execProcess();
    void removeCapFromWatchedApps();
    bool rebootRequested() const { return m_rebootRequested; }

public slots:
    qint32 doWork() override;

signals:
    void processStarted(QString name);

protected:
    // Starts a program in the user's session; the pid, or -1 with error set.
    virtual qint64 runApp(const QString& program, const QString& workDir, int& error);
    ProcWarden* m_warden;
    // Since the last pass, by a clock that a wall clock set back or forward
    // does not move; invalid before the first pass.
    QElapsedTimer m_sinceLastPass;

private:
    void requestReboot();

    bool m_rebootRequested = false;
    int m_capIndex = -1;
};
