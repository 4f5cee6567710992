#pragma once

#include <programcontroller.h>
#include <updatemanager.h>

#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantList>

// Drives the engine as the service does: built in a worker thread of its own,
// its slots invoked there, its signals heard here.
class EngineHarness : public QObject
{
    Q_OBJECT
public:
    EngineHarness()
    {
        m_thread.start();
        QObject context;
        context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(&context, [this] { engine = new UpdateManager; }, Qt::BlockingQueuedConnection);
        connect(engine, &UpdateManager::setHWStatus, this,
                [this](QString state, bool, QString text) { statuses << state + "|" + text; });
        connect(engine, &UpdateManager::loadInfoComplite, this,
                [this](int total, int count, qint64 size) { infoComplete << QVariantList{total, count, size}; });
        connect(engine, &UpdateManager::updateFilesComplite, this, [this](QString report) { updateComplete << report; });
        connect(engine, &UpdateManager::loadFilesComplite, this,
                [this](bool can, int loaded, int notLoaded, QStringList stop) {
                    filesComplete << QVariantList{can, loaded, notLoaded, stop};
                });
    }
    ~EngineHarness() override
    {
        QMetaObject::invokeMethod(engine, [this] { delete engine; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    // The service's chain: a check that found files loads them, a load that
    // may update updates; each check ends with updateFilesComplite.
    void chainAsTheService()
    {
        UpdateManager* e = engine;
        connect(e, &UpdateManager::loadInfoComplite, e, [e](int, int count, qint64) {
            if (count > 0)
                e->loadFiles();
        });
        connect(e, &UpdateManager::loadFilesComplite, e, [e](bool canUpdate, int, int, QStringList) {
            if (canUpdate)
                e->updateFiles();
        });
    }
    template <typename F>
    void inEngine(F f) { QMetaObject::invokeMethod(engine, f, Qt::BlockingQueuedConnection); }
    void call(const char* slot) { QMetaObject::invokeMethod(engine, slot, Qt::QueuedConnection); }
    // The program controller at a test's pace.
    void quickenController(int passPauseMs)
    {
        inEngine([this, passPauseMs] {
            ProgramController* c = engine->programController();
            c->passPauseMs = passPauseMs;
            c->commandDonePauseMs = 100;
            c->stopSettleMs = 100;
        });
    }
    int workState()
    {
        int state = -1;
        QMetaObject::invokeMethod(engine, [this, &state] { state = engine->workState(); }, Qt::BlockingQueuedConnection);
        return state;
    }

    UpdateManager* engine = nullptr;
    QStringList statuses;
    QList<QVariantList> infoComplete;
    QStringList updateComplete;
    QList<QVariantList> filesComplete;

private:
    QThread m_thread;
};


#include "updaterfixture.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <support/localftpserver.h>
#include <support/localhttpserver.h>
#include <support/sqlitecli.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// A kiosk for the engine: an application root with copies of the databases,
// the own update server (http) and its mirror (ftp) in the settings.
class EngineSite
{
public:
    explicit EngineSite(const QString& databases)
    {
        QDir().mkpath(ApplicationPaths::getInstance()->dbPath());
        for (const QString& name : {"info.dat", "command.dat", "static.dat"})
            ok = QFile::copy(QDir(databases).filePath(name), db(name)) && ok;
        ok = http.listen() && ok;
        ok = ftp.start(ftpRoot.path()) && ok;
        fixture.setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateServer), http.url("/").toString().chopped(1));
        fixture.setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateMirror), ftp.url(""));
        fixture.setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateDescription), "update.xml");
        fixture.setSetting(Settings::keyPath<Setting::auth>(Setting::auth::downloadLogin), "user");
        fixture.setSetting(Settings::keyPath<Setting::auth>(Setting::auth::downloadPassword), "secret");
        Settings::instance()->save();
    }

    QString db(const QString& name) const { return QDir(ApplicationPaths::getInstance()->dbPath()).filePath(name); }
    // The engine may be writing its status row meanwhile: the tool waits for the lock.
    QStringList events() const
    {
        QProcess p;
        p.start("sqlite3", {"-cmd", ".timeout 10000", db("info.dat"),
                            "SELECT eventCode||'|'||ifnull(data,'') FROM events ORDER BY rowid"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    QStringList eventsOf(int code) const
    {
        QStringList found;
        for (const QString& e : events())
            if (e.startsWith(QString::number(code) + "|"))
                found << e.mid(5);
        return found;
    }
    QStringList httpPaths() const
    {
        QStringList paths;
        for (const auto& request : http.requests())
            paths << request.path();
        return paths;
    }

    UpdaterFixture fixture;
    LocalHttpServer http;
    QTemporaryDir ftpRoot;
    LocalFtpServer ftp;
    bool ok = true;
};
