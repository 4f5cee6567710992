/*
 * Carries one worker through the life of a service. start() prepares the application's names,
 * folders and settings, then creates and starts the worker; stop, pause and resume are passed on
 * to it. What differs between programs comes from the ServiceProgram handed to the constructor.
 */
#include "servicehost/gateservice.h"

#include "servicehost/servicehost.h"
#include "servicehost/serviceworker.h"

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QDir>
#include <QTextCodec>

// The base class is initialised before m_program, so program.name is read before the move; the
// body must use m_program.
GateService::GateService(int argc, char** argv, ServiceProgram program)
    : QtService<QCoreApplication>(argc, argv, program.name)
    , m_program(std::move(program))
{
    setServiceDescription(m_program.description);
    setServiceFlags(CanBeSuspended);
    setRestartOnFailure(m_program.restartOnFailure);
    setLeavesStartedPrograms(m_program.leavesStartedPrograms);
    QCoreApplication::setApplicationVersion(QLatin1String(ServiceHost::Version));
}

GateService::~GateService()
{
    delete m_worker;
    m_worker = nullptr;
}

void GateService::storeCommonDefaults(Settings* settings)
{
    settings->saveDefaultValues<Setting::general>();
    settings->saveDefaultValues<Setting::timeouts>();
    settings->saveDefaultValues<Setting::uri>();
    settings->saveDefaultValues<Setting::proxy>();
}

void GateService::start()
{
    QCoreApplication::setOrganizationName(QLatin1String(ServiceHost::OrganizationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(ServiceHost::OrganizationDomain));
    QCoreApplication::setApplicationName(m_program.name);
    QCoreApplication::setApplicationVersion(QLatin1String(ServiceHost::Version));
    if (QDir::currentPath() != QCoreApplication::applicationDirPath())
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    // 8-bit texts of these programs are UTF-8.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));

    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    Settings* settings = Settings::instance();
    settings->setStorageValue(m_program.versionKey, ServiceHost::versionText());
    if (m_program.storeDefaults)
        m_program.storeDefaults(settings);
    // Saved before the worker is created, so the stored version and defaults are in place when it
    // starts.
    settings->save();

    QDir().mkpath(ApplicationPaths::getInstance()->logsPath() + m_program.logFolder + QLatin1Char('/'));
    // stop() leaves the worker object in place, so a second start replaces it here. createWorker
    // must be set, unlike storeDefaults, but may return null; the other handlers then do nothing.
    delete m_worker;
    m_worker = m_program.createWorker();
    if (m_worker)
        m_worker->start();
}

void GateService::stop()
{
    if (m_worker)
        m_worker->stop();
}

void GateService::pause()
{
    if (m_worker)
        m_worker->pause();
}

void GateService::resume()
{
    if (m_worker)
        m_worker->resume();
}

void GateService::processCommand(int)
{
}
