#include "gateservice.h"
#include "mainthread.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <gatecore/gatewayconstants.h>
#include <servicehost/servicehost.h>

#include <QDir>
#include <QTextCodec>

namespace {
const char ServiceName[] = "Tarvik Gate Daemon";
const char ServiceDescription[] = "Vorny payment service";
}

GateService::GateService(int argc, char** argv)
    : QtService<QCoreApplication>(argc, argv, QLatin1String(ServiceName)), mainThread(nullptr)
{
    setServiceDescription(QLatin1String(ServiceDescription));
    setServiceFlags(CanBeSuspended);
    QCoreApplication::setApplicationVersion(QLatin1String(ServiceHost::Version));
}

GateService::~GateService()
{
    delete mainThread;
    mainThread = nullptr;
}

void GateService::start()
{
    QCoreApplication::setOrganizationName(QLatin1String(ServiceHost::OrganizationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(ServiceHost::OrganizationDomain));
    QCoreApplication::setApplicationName(QLatin1String(ServiceName));
    QCoreApplication::setApplicationVersion(QLatin1String(ServiceHost::Version));
    if (QDir::currentPath() != QCoreApplication::applicationDirPath())
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    // 8-bit texts of this program are UTF-8.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));

    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    Settings* settings = Settings::instance();
    settings->setStorageValue(Settings::keyPath<Setting::version>(Setting::version::gate), ServiceHost::versionText());
    storeDefaultSettings();
    settings->save();

    QDir().mkpath(ApplicationPaths::getInstance()->logsPath() + QStringLiteral("gate/"));
    mainThread = new MainThread();
    mainThread->tunePlugins();
}

void GateService::pause()
{
    if (mainThread)
        mainThread->pause();
}

void GateService::resume()
{
    if (mainThread)
        mainThread->resume();
}

void GateService::processCommand(int)
{
}

void GateService::storeDefaultSettings()
{
    Settings* settings = Settings::instance();
    settings->saveDefaultValues<Setting::general>();
    settings->saveDefaultValues<Setting::timeouts>();
    settings->saveDefaultValues<Setting::uri>();
    settings->saveDefaultValues<Setting::proxy>();

    // An empty array stays empty: only a store without one gets the defaults.
    QSettings* storage = settings->getStorage();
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
