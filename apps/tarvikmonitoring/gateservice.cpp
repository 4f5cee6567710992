#include "gateservice.h"
#include "workingthread.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <servicehost/servicehost.h>

#include <QDir>
#include <QTextCodec>

namespace {
const char ServiceName[] = "Tarvik Monitoring Daemon";
const char ServiceDescription[] = "Vorny monitoring service";
}

GateService::GateService(int argc, char** argv)
    : QtService<QCoreApplication>(argc, argv, QLatin1String(ServiceName)), workingThread(nullptr)
{
    setServiceDescription(QLatin1String(ServiceDescription));
    // Pause and resume change nothing here; the flag is the services' common one.
    setServiceFlags(CanBeSuspended);
    QCoreApplication::setApplicationVersion(QLatin1String(ServiceHost::Version));
}

GateService::~GateService()
{
    delete workingThread;
    workingThread = nullptr;
}

void GateService::start()
{
    QCoreApplication::setOrganizationName(QLatin1String(ServiceHost::OrganizationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(ServiceHost::OrganizationDomain));
    QCoreApplication::setApplicationName(QLatin1String(ServiceName));
    QCoreApplication::setApplicationVersion(QLatin1String(ServiceHost::Version));
    if (QDir::currentPath() != QCoreApplication::applicationDirPath())
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));

    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    storeDefaultSettings();
    // Key 2 is the monitoring service's version, the one the updater reads
    // for it; key 0 belongs to the gateway service.
    Settings* settings = Settings::instance();
    settings->setStorageValue(Settings::keyPath<Setting::version>(Setting::version::monitoring),
                              ServiceHost::versionText());
    settings->save();

    QDir().mkpath(ApplicationPaths::getInstance()->logsPath() + QStringLiteral("mon/"));
    delete workingThread;
    workingThread = new WorkingThread();
    workingThread->tryStartWorking();
}

void GateService::stop()
{
    if (workingThread)
        workingThread->stopMonitoring();
}

void GateService::pause()
{
}

void GateService::resume()
{
}

void GateService::processCommand(int)
{
}

void GateService::storeDefaultSettings()
{
    Settings* settings = Settings::instance();
    settings->saveDefaultValues<Setting::auth>();
    settings->saveDefaultValues<Setting::general>();
    settings->saveDefaultValues<Setting::timeouts>();
    settings->saveDefaultValues<Setting::modemConnection>();
    settings->saveDefaultValues<Setting::uri>();
    settings->saveDefaultValues<Setting::proxy>();
}
