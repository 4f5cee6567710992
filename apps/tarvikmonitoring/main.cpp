#include "workingthread.h"

#include <servicehost/gateservice.h>

#include <common/rootaccess.h>
#include <common/settings.h>

int main(int argc, char** argv)
{
    RootAccess::restrictNewFiles();
    ServiceProgram program;
    program.name = QLatin1String(WorkingThread::ServiceName);
    program.description = QStringLiteral("Vorny monitoring service");
    // Key 2 is the monitoring service's version, the one the updater reads
    // for it; key 0 belongs to the gateway service.
    program.versionKey = Settings::keyPath<Setting::version>(Setting::version::monitoring);
    program.logFolder = QStringLiteral("mon");
    program.storeDefaults = [](Settings* settings) {
        GateService::storeCommonDefaults(settings);
        settings->saveDefaultValues<Setting::auth>();
        settings->saveDefaultValues<Setting::modemConnection>();
    };
    // Pause and resume change nothing here; the flag is the services' common one.
    program.createWorker = [] { return new WorkingThread; };
    GateService service(argc, argv, program);
    return service.exec();
}
