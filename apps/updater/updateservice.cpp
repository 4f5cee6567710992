#include "updateservice.h"

#include "updaterthread.h"

const char* const UpdateService::ServiceName = "Tarvik Updater Daemon";

UpdateService::UpdateService(int argc, char** argv)
    : QtService<QCoreApplication>(argc, argv, QLatin1String(ServiceName))
{
    setServiceDescription(QStringLiteral("Vorny service for autoupdate files"));
    setServiceFlags(CanBeSuspended);
    setStartupType(QtServiceController::AutoStartup);
    // After an update it starts the process manager again, which must
    // outlive a stop of the updater's own unit.
    setLeavesStartedPrograms(true);
    // Nothing else starts it again: a crash would leave the kiosk without
    // updates, and a cut update's programs stopped, until someone comes.
    setRestartOnFailure(true);
}

UpdateService::~UpdateService()
{
    // A loop that did not return within the stop's wait is left to the end of
    // the process: deleting a running thread would abort it.
    if (m_thread && m_thread->isFinished())
        delete m_thread;
}

void UpdateService::start()
{
    m_thread = new UpdaterThread;
    m_thread->setStarted();
    m_thread->start(QThread::InheritPriority);
}

void UpdateService::stop()
{
    if (!m_thread)
        return;
    m_thread->setStopped();
    // A replacement of program files under way is let finish; what a longer
    // run leaves is finished or rolled back at the next start.
    if (m_thread->wait(StopWaitMs)) {
        m_thread->deleteLater();
        m_thread = nullptr;
    }
}

void UpdateService::pause()
{
    if (m_thread)
        m_thread->setStopped();
}

void UpdateService::resume()
{
    if (!m_thread)
        return;
    // A loop still on its way out (it leaves within a tick of the pause) is
    // let go first: set running again, it would never return and the resume
    // would be lost. Then it runs from the start.
    m_thread->wait(StopWaitMs);
    m_thread->setStarted();
    m_thread->start(QThread::InheritPriority);
}

void UpdateService::processCommand(int)
{
}
