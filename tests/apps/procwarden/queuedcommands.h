#pragma once

#include "cmdprocess.h"
#include "cmdwatch.h"
#include "qcommandexecuter.h"

#include <common/applicationpaths.h>
#include <dbinterfaces/abstractdbutil.h>
#include <moduleloader/moduleloader.h>

// procwarden's executer over the installation of the test's root takes the
// queued commands, as the running procwarden would; the watch and the
// process workers stay off, so nothing is started or killed.
inline bool runQueuedCommands()
{
    QObject* db =
        ModuleLoader::instance()->rootObject(ModuleLoader::instance()->loadPluginFile("plugins/sqlstore.plugin.dll"));
    if (!db || qobject_cast<AbstractDbUtil*>(db)->connectDb(ApplicationPaths::getInstance()->dbPath()) != 1)
        return false;
    QCommandExecuter exec(db, nullptr);
    exec.createWorkers();
    for (CmdWrkInterface* w : exec.workers()) {
        if (qobject_cast<CmdWatch*>(w) || qobject_cast<CmdProcess*>(w))
            w->stopWork();
    }
    exec.emitDoWork();
    exec.emitDoWork();
    return true;
}
