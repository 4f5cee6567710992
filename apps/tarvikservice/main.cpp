#include "mainthread.h"

#include <gatecore/gatewayconstants.h>
#include <servicehost/gateservice.h>

#include <common/rootaccess.h>
#include <common/settings.h>

namespace {

// An empty array stays empty: only a store without one gets the defaults.
void storeGateUrls(QSettings* storage)
{
    if (storage->contains(QStringLiteral("gateUrls/size")))
        return;
    storage->beginWriteArray(QStringLiteral("gateUrls"));
    storage->setArrayIndex(0);
    storage->setValue(QStringLiteral("url"), QStringLiteral("https://%1").arg(QLatin1String(GatewayConstants::GatewayHost)));
    storage->setValue(QStringLiteral("priority"), 0);
    storage->setArrayIndex(1);
    storage->setValue(QStringLiteral("url"), QStringLiteral("http://%1").arg(QLatin1String(GatewayConstants::GatewayHost)));
    storage->setValue(QStringLiteral("priority"), 1);
    storage->endArray();
}

} // namespace

int main(int argc, char** argv)
{
    RootAccess::restrictNewFiles();
    ServiceProgram program;
    program.name = QLatin1String(MainThread::ServiceName);
    program.description = QStringLiteral("Vorny payment service");
    program.versionKey = Settings::keyPath<Setting::version>(Setting::version::gate);
    program.logFolder = QStringLiteral("gate");
    program.storeDefaults = [](Settings* settings) {
        GateService::storeCommonDefaults(settings);
        storeGateUrls(settings->getStorage());
    };
    program.createWorker = [] { return new MainThread; };
    GateService service(argc, argv, program);
    return service.exec();
}
