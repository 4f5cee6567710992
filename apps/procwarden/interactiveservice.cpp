#include "interactiveservice.h"

#include "qpmthread.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <platform/rootowner.h>
#include <servicehost/servicehost.h>
#include <utils/logger.h>

#include <QCoreApplication>
#include <QThread>

#ifndef PROCWARDEN_BUILD_DATE
#define PROCWARDEN_BUILD_DATE "2017-06-30"
#endif

const char InteractiveService::ServiceName[] = "Tarvik Process Manager Daemon";

ProcWardenShell::ProcWardenShell(Translator* translator, QObject* parent)
    : ServiceWorker(QStringLiteral("pm"), QStringLiteral("pm"), parent)
    , m_translator(translator)
{
}

ProcWardenShell::~ProcWardenShell()
{
    // The controller and its timers go in their own thread, as it ends (see
    // start()): a delete posted from here would be taken by the
    // processEvents() of a command pass still running there, and free the
    // workers under that pass.
    if (m_thread) {
        m_thread->quit();
        if (!m_thread->wait(30000))
            return;
        delete m_thread;
    } else {
        delete m_controller;
    }
}

QStringList ProcWardenShell::banner()
{
    const QString stars(69, QLatin1Char('*'));
    return {stars,
            QStringLiteral("Process Manager Daemon %1.%2 (hash: %3, build date: %4)")
                .arg(QLatin1String(ServiceHost::Version), QLatin1String(ServiceHost::Revision), ServiceHost::buildId(),
                     QLatin1String(PROCWARDEN_BUILD_DATE)),
            stars};
}

QString ProcWardenShell::language()
{
    const QString code = Settings::instance()->getValue<Setting::general>(Setting::general::language).toString();
    return code.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0 ? QStringLiteral("en") : code;
}

void ProcWardenShell::start()
{
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));
    if (logger)
        RootOwner::apply(logger->fileName());
    RootOwner::apply(ApplicationPaths::getInstance()->settingsFile());
    for (const QString& line : banner())
        writeToLog(line, CcDebug);
    logSettingsProblem();
    if (m_translator)
        m_translator->setLanguage(language());

    m_controller = new QPMThread;
    m_controller->setLogger(logger);
    m_thread = new QThread;
    m_controller->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_controller, &QPMThread::start);
    // Emitted in the thread itself once its loop has ended; the thread then
    // runs the deferred deletes before it stops.
    connect(m_thread, &QThread::finished, m_controller, &QObject::deleteLater, Qt::DirectConnection);
    if (m_translator)
        connect(m_controller, &QPMThread::updateTranslate, m_translator, &Translator::updateTranslate);
    // Ends the program from the main thread's loop.
    connect(m_controller, &QPMThread::exitRequested, this, [](int code) { QCoreApplication::exit(code); },
            Qt::QueuedConnection);
    m_thread->start(QThread::InheritPriority);
}

InteractiveService::InteractiveService(int argc, char** argv)
    : GateService(argc, argv, program(&m_translator))
{
}

InteractiveService::~InteractiveService() = default;

ServiceProgram InteractiveService::program(Translator* translator)
{
    ServiceProgram p;
    p.name = QLatin1String(ServiceName);
    p.description = QStringLiteral("Vorny process manager service");
    p.versionKey = Settings::keyPath<Setting::version>(Setting::version::processManager);
    p.logFolder = QStringLiteral("pm");
    // procwarden fills in only the uri group; the others keep their own.
    p.storeDefaults = [](Settings* settings) { settings->saveDefaultValues<Setting::uri>(); };
    p.createWorker = [translator] { return new ProcWardenShell(translator); };
    p.restartOnFailure = true;
    p.leavesStartedPrograms = true;
    return p;
}
