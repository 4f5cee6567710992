#include "programcontroller.h"

#include "dbmanager.h"
#include "proccesscommand.h"
#include "updatepaths.h"
#include "xmlvalue.h"

#include <common/applicationpaths.h>
#include <common/command.h>
#include <common/settings.h>
#include <qtservice/qtservice.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

const char* const kPackage[] = {"tarvik gate daemon", "tarvik monitoring daemon", "tarvikinterface.exe"};
const char* const kMonitoringService = "Tarvik Monitoring Daemon";
const char* const kGateService = "Tarvik Gate Daemon";
const char* const kKiosk = "tarvikinterface.exe";
const char* const kCap = "cap.exe";
// The head program as a session's start script runs it (procwarden -e),
// where it is no registered service.
const char* const kProcessManagerService = "Tarvik Process Manager Daemon";
const char* const kProcessManagerProgram = "procwarden";
const char* const kForeground = "-e";
const int kSleepSliceMs = 50;

QList<QString> prog(const QString& name)
{
    return {QStringLiteral("prog"), name};
}

} // namespace

ProgramController::ProgramController(DBManager* db)
    : QThread(nullptr)
    , m_command(new ProccessCommand)
    , m_db(db)
{
    qRegisterMetaType<EventCodes>("EventCodes");
    connect(m_command, &ProccessCommand::writeToLog, this, &ProgramController::toLog);
    addPackageProgram(m_packagePrograms, m_headProgramName, m_headIsService);
    m_dbConnected = m_db && m_db->isConnected();
    m_direct = m_dbConnected ? 0 : 1;
    qDebug() << (m_dbConnected ? QStringLiteral("Programs queue controlled from DB")
                               : QStringLiteral("Programs queue controlled from ProgramController"));
}

ProgramController::~ProgramController()
{
    finish();
    wait();
    qDeleteAll(m_queue);
    delete m_command;
}

void ProgramController::finish()
{
    m_finish.storeRelease(1);
}

void ProgramController::pause(int ms)
{
    for (int slept = 0; slept < ms && !m_finish.loadAcquire(); slept += kSleepSliceMs)
        msleep(qMin(kSleepSliceMs, ms - slept));
}

QString ProgramController::fileNamePart(const QString& path)
{
    return QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
}

void ProgramController::addPackageProgram(QStringList& programs, QString& headProgramName, bool& headIsService)
{
    Settings* settings = Settings::instance();
    QSettings* storage = settings->getStorage();
    storage->sync();   // entries other programs wrote meanwhile
    programs.clear();
    for (const char* name : kPackage)
        programs << QString::fromLatin1(name);

    const int count = storage->beginReadArray(QStringLiteral("watchedApps"));
    for (int i = 0; i < count; ++i) {
        storage->setArrayIndex(i);
        const QString type = storage->value(QStringLiteral("type"), QStringLiteral("app")).toString().toLower();
        const QString name = type == QLatin1String("app") ? fileNamePart(storage->value(QStringLiteral("program")).toString())
                                                          : storage->value(QStringLiteral("dname")).toString();
        if (!programs.contains(name, Qt::CaseInsensitive))
            programs << name;
    }
    storage->endArray();
    for (const QString& name : qAsConst(programs))
        qDebug() << QStringLiteral("Add package program: ") + name;

    headProgramName = settings->getValue<Setting::programms>(Setting::programms::headProgram).toString();
    headIsService = settings->getValue<Setting::programms>(Setting::programms::headIsService).toInt() != 0;
    qDebug() << "headProgramName:" << headProgramName << "is service:" << (headIsService ? "true" : "false");
    programs.removeDuplicates();
}

QList<ProgramQueueEntry> ProgramController::sortedQueue() const
{
    QList<ProgramQueueEntry> list;
    for (int id : m_sortedKeys)
        if (m_queue.contains(id))
            list << *m_queue.value(id);
    return list;
}

QString ProgramController::refusal(const ProgramQueueEntry& entry) const
{
    if (entry.isService) {
        if (entry.program.compare(m_headProgramName, Qt::CaseInsensitive) == 0
            || QtServiceController(entry.program).isInstalled())
            return QString();
        return QStringLiteral("no service of this installation");
    }
    if (entry.program.compare(m_headProgramName, Qt::CaseInsensitive) == 0)
        return QString();
    const QString path = UpdatePaths::canonical(UpdatePaths::resolve(entry.program));
    for (const QString& root : UpdatePaths::installRoots())
        if (UpdatePaths::contains(root, path))
            return QString();
    return QStringLiteral("a program outside the installation");
}

void ProgramController::addProgramQueue(const ProgramFiles* program, ProgramFiles::ActionType action)
{
    if (!program || action == ProgramFiles::NoAction)
        return;
    auto* entry = new ProgramQueueEntry;
    entry->id = program->id;
    entry->isService = program->isService;
    entry->program = program->name;
    entry->param = program->param;
    entry->priority = program->priority;
    entry->action = action;
    const QString refused = refusal(*entry);
    if (!refused.isEmpty()) {
        qDebug() << QStringLiteral("Refused '%1' for the programmController queue: %2").arg(entry->program, refused);
        delete entry;
        return;
    }
    bool merged = false;
    for (ProgramQueueEntry* e : qAsConst(m_queue)) {
        if (e->isService == entry->isService && e->program == entry->program && e->param == entry->param
            && e->action == entry->action) {
            e->priority = qMin(e->priority, entry->priority);
            merged = true;
        }
    }
    if (merged) {
        delete entry;
        return;
    }
    if (ProgramQueueEntry* old = m_queue.value(entry->id)) {
        qDebug() << QStringLiteral("Entry %1 '%2' replaced in the programmController queue").arg(old->id).arg(old->program);
        delete old;
    }
    m_queue.insert(entry->id, entry);
    qDebug() << QStringLiteral("Add %1 '%2' to programmController queue for %3")
                    .arg(entry->isService ? QStringLiteral("service") : QStringLiteral("programm"), entry->program,
                         action == ProgramFiles::Start ? QStringLiteral("start") : QStringLiteral("stop"));
}

bool ProgramController::programRunning(const QString& name, bool isService)
{
    return isService ? m_command->isServiceRunning(name) : m_command->isProcessRunning(name);
}

bool ProgramController::headRunning()
{
    if (m_headProgramName.isEmpty())
        return false;
    return m_headIsService ? m_command->isServiceRunning(m_headProgramName)
                           : m_command->isProcessRunning(fileNamePart(m_headProgramName));
}

void ProgramController::startCheckQueue(bool beforeUpdate)
{
    m_afterUpdate = !beforeUpdate;
    prepareQueue();
    m_takeover = false;
    m_directStarted = QDateTime();
    m_queueStarted = QDateTime::currentDateTime();
    m_working.storeRelease(1);
}

void ProgramController::prepareQueue()
{
    addPackageProgram(m_packagePrograms, m_headProgramName, m_headIsService);
    const bool head = headRunning();
    m_direct = (!m_dbConnected || !head) ? 1 : 0;
    qDebug() << QStringLiteral("Process manager is %1running and DB %2exist")
                    .arg(head ? QString() : QStringLiteral("not "), m_dbConnected ? QString() : QStringLiteral("not "));

    bool startsCap = false;
    int startPriority = INT_MAX;
    int stopPriority = INT_MAX;
    bool removedStart = false;
    bool removedStop = false;
    const QList<int> ids = m_queue.keys();
    for (int id : ids) {
        ProgramQueueEntry* e = m_queue.value(id);
        const QString name = e->processName().toLower();
        const bool package = m_packagePrograms.contains(name);
        if (m_direct == 1) {
            if (package && e->action == ProgramFiles::Start) {
                startPriority = qMin(startPriority, e->priority);
                removedStart = true;
                delete m_queue.take(id);
            } else if (name == QLatin1String(kCap) && e->action == ProgramFiles::Start) {
                startsCap = true;
            }
            continue;
        }
        if (package) {
            if (e->action == ProgramFiles::Start) {
                startPriority = qMin(startPriority, e->priority);
                removedStart = true;
            } else {
                stopPriority = qMin(stopPriority, e->priority);
                removedStop = true;
            }
            delete m_queue.take(id);
        } else if (name == QLatin1String(kCap)) {
            if (e->action == ProgramFiles::Start)
                startsCap = true;
            else if (!m_command->isProcessRunning(QLatin1String(kCap)))
                delete m_queue.take(id);
        }
    }
    auto headEntry = [this](int id, ProgramFiles::ActionType action, int priority) {
        auto* e = new ProgramQueueEntry;
        e->id = id;
        e->isService = m_headIsService;
        e->program = m_headProgramName;
        e->action = action;
        e->priority = priority;
        delete m_queue.take(id);
        m_queue.insert(id, e);
    };
    if ((removedStart || (m_headStartAsked && m_afterUpdate)) && !startsCap)
        headEntry(ProgramQueueEntry::StartHeadId, ProgramFiles::Start, startPriority);
    if (m_direct == 0 && removedStop)
        headEntry(ProgramQueueEntry::StopHeadId, ProgramFiles::Stop, stopPriority);
    if (m_afterUpdate)
        m_headStartAsked = false;

    // Priority order; equal priorities keep the ids' order.
    QList<ProgramQueueEntry*> order = m_queue.values();
    std::stable_sort(order.begin(), order.end(),
                     [](const ProgramQueueEntry* a, const ProgramQueueEntry* b) { return a->priority < b->priority; });
    m_sortedKeys.clear();
    qDebug() << "Sorted program queue:";
    int priority = 0;
    for (ProgramQueueEntry* e : qAsConst(order)) {
        m_sortedKeys << e->id;
        e->priority = ++priority;
        e->commandId.clear();
        e->done = false;
        if (m_direct == 0 && !(e->program == m_headProgramName && e->action == ProgramFiles::Start))
            sendCommand(e);
        qDebug() << QStringLiteral("\t %1 '%2' for %3")
                        .arg(e->isService ? QStringLiteral("service") : QStringLiteral("programm"), e->program,
                             e->action == ProgramFiles::Start ? QStringLiteral("start") : QStringLiteral("stop"));
        emit phaseLog(phaseLine(*e));
    }
}

QString ProgramController::phaseLine(const ProgramQueueEntry& e) const
{
    const QString via = m_direct == 0 ? QStringLiteral(" through procwarden") : QString();
    if (e.id == ProgramQueueEntry::StopHeadId)
        return QStringLiteral("Stop the process manager \"%1\" and what it started (%2, %3, %4)%5")
            .arg(e.program, QLatin1String(kMonitoringService), QLatin1String(kGateService), QLatin1String(kKiosk), via);
    if (e.id == ProgramQueueEntry::StartHeadId)
        return QStringLiteral("Start the process manager \"%1\", which starts the system's programs").arg(e.program);
    return QStringLiteral("%1 %2 \"%3\"%4")
        .arg(e.action == ProgramFiles::Start ? QStringLiteral("Start") : QStringLiteral("Stop"),
             e.isService ? QStringLiteral("service") : QStringLiteral("program"), e.program, via);
}

void ProgramController::sendCommand(ProgramQueueEntry* e)
{
    if (e->id == ProgramQueueEntry::StartHeadId)
        return;
    QString type;
    QString params = QStringLiteral("");   // stored as an empty text, not NULL
    const QString what = e->action == ProgramFiles::Start ? QStringLiteral("start") : QStringLiteral("stop");
    const QString xml = QStringLiteral("<xml><command %1=\"%2\" %3>%4</command></xml>");
    if (e->id == ProgramQueueEntry::StopHeadId) {
        type = Command::typeName(Command::KillAll);
    } else if (e->isService) {
        type = Command::typeName(Command::Service);
        params = xml.arg(QStringLiteral("serviceName"), xmlValue(e->processName()), QString(), what);
    } else {
        type = Command::typeName(Command::Program);
        params = e->action == ProgramFiles::Start
                     ? xml.arg(QStringLiteral("path_to_run"), xmlValue(e->program),
                               QStringLiteral(" argum=\"%1\" ").arg(xmlValue(e->param)), what)
                     : xml.arg(QStringLiteral("process_name"), xmlValue(e->processName()), QString(), what);
    }
    e->commandId = m_db ? m_db->addCommand(params, type, QString::number(e->priority), QStringLiteral("procwarden"))
                        : QString();
    e->done = false;
    e->attempts = 0;
}

void ProgramController::reboot()
{
    emit sendEvent(RebootingTerminal, QStringList());
    qDebug() << "Rebooting ....";
    msleep(ulong(rebootPauseMs));
    m_command->shutdown(true, true);
}

void ProgramController::toLog(QString text)
{
    qDebug() << QStringLiteral("\t") + text;
}

void ProgramController::run()
{
    while (!m_finish.loadAcquire()) {
        if (m_working.loadAcquire())
            checkProgramQueue();
        // Read at every slice: a shortened pace takes effect at once.
        for (int slept = 0; slept < passPauseMs && !m_finish.loadAcquire(); slept += kSleepSliceMs)
            msleep(kSleepSliceMs);
    }
}

void ProgramController::reportTimeout(const QString& commandId)
{
    if (!m_db)
        return;
    m_db->setCommandStatus(commandId, 4,
                           QStringLiteral("<report><param name='updater_version'>") + QCoreApplication::applicationVersion()
                               + QStringLiteral("</param><param name='info'>Timed out waiting for a command complite using "
                                                "ProcWarden. The program will be stopped / started the program "
                                                "Updater.</param></report>"));
}

void ProgramController::checkProgramQueue()
{
    qDebug() << "Check program queue";
    const bool head = headRunning();
    const QDateTime now = QDateTime::currentDateTime();
    const bool timedOut = m_queueStarted.secsTo(now) > commandTimeoutSecs;
    if ((timedOut || !head) && m_afterUpdate && !m_takeover) {
        qDebug() << "Start handing run application";
        m_takeover = true;
        m_takeoverStarted = now;
    }
    for (int id : qAsConst(m_sortedKeys)) {
        if (m_finish.loadAcquire())
            return;
        ProgramQueueEntry* e = m_queue.value(id);
        if (!e || e->done)
            continue;
        if (timedOut || !head) {
            // A command procwarden finished keeps its report (its stop-all
            // ends procwarden itself, so the head is gone right after).
            if (!e->commandId.isEmpty()) {
                if (!m_db || !m_db->isCommandDone(e->commandId))
                    reportTimeout(e->commandId);
                e->commandId.clear();
            }
            handleEntry(e);
        } else if (e->commandId.isEmpty()) {
            handleEntry(e);
        } else if (m_db && m_db->isCommandDone(e->commandId)) {
            e->commandId.clear();
            pause(commandDonePauseMs);
            handleEntry(e);
        }
    }
    bool complete = true;
    for (int id : qAsConst(m_sortedKeys)) {
        const ProgramQueueEntry* e = m_queue.value(id);
        if (e && id != ProgramQueueEntry::StartHeadId && !e->done)
            complete = false;
    }
    if (!complete) {
        qDebug() << "Program queued have not complited program";
        if (m_takeover && m_takeoverStarted.secsTo(QDateTime::currentDateTime()) > commandTimeoutSecs) {
            qDebug() << "Timeout to handing running application";
            m_working.storeRelease(0);
            emit needReboot();
            return;
        }
        // A program that cannot be stopped must not keep the kiosk down for
        // good: the stop phase ends its time after its direct handling began.
        if (!m_afterUpdate && m_directStarted.isValid()
            && m_directStarted.secsTo(QDateTime::currentDateTime()) > stopTimeoutSecs) {
            qDebug() << "Timeout to stop programs before update";
            for (int id : qAsConst(m_sortedKeys)) {
                const ProgramQueueEntry* e = m_queue.value(id);
                if (e && !e->done && e->action == ProgramFiles::Stop)
                    emit sendEvent(ProgramNotStopped, prog(e->processName()));
            }
            completePhase();
        }
        return;
    }
    completePhase();
}

bool ProgramController::startHead(const ProgramQueueEntry& head)
{
    if (!head.isService)
        return m_command->runInActiveSession(QDir::toNativeSeparators(head.program), head.param,
                                             QDir::toNativeSeparators(QFileInfo(head.program).absolutePath()))
               == 1;
    const QString name = head.processName();
    const bool processManager = name.compare(QLatin1String(kProcessManagerService), Qt::CaseInsensitive) == 0;
    // A registered service starts with the root and plug-ins of its registration.
    if (QtServiceController(name).isInstalled() || !processManager)
        return m_command->startService(name) == 1;
    // Started by the session's start script, procwarden has no registration:
    // it comes back as the script ran it, in the updater's own session (its
    // display) and root.
    const QString folder = ApplicationPaths::getInstance()->appPath();
    qDebug() << QStringLiteral("Service %1 is not registered: its program is started in the session").arg(name);
    const QString program = folder + QLatin1String(kProcessManagerProgram);
    return m_command->runInActiveSession(program, QLatin1String(kForeground), folder) == 1;
}

bool ProgramController::headEntryRunning(const ProgramQueueEntry& head)
{
    return programRunning(head.isService ? head.processName() : fileNamePart(head.program), head.isService);
}

void ProgramController::completePhase()
{
    if (m_direct == 0) {
        // The head that procwarden's own start may have brought up already.
        if (ProgramQueueEntry* head = m_queue.value(ProgramQueueEntry::StartHeadId)) {
            if (!headEntryRunning(*head))
                startHead(*head);
            head->done = true;
        }
    }
    qDeleteAll(m_queue);
    m_queue.clear();
    m_sortedKeys.clear();
    qDebug() << "Program queued is empty";
    m_takeover = false;
    m_working.storeRelease(0);
    emit sendEvent(AllProgramsDone, QStringList());
    emit allOperationComplite();
}

void ProgramController::handleEntry(ProgramQueueEntry* e)
{
    if (!m_directStarted.isValid())
        m_directStarted = QDateTime::currentDateTime();
    ++e->attempts;
    if (e->id == ProgramQueueEntry::StopHeadId) {
        handleStopHead(e);
        return;
    }
    if (e->id == ProgramQueueEntry::StartHeadId) {
        // A service's start waits until it runs; a program started is given
        // its time to come up.
        if (!headEntryRunning(*e) && startHead(*e)) {
            for (int waited = 0; waited < headStartWaitMs && !headEntryRunning(*e) && !m_finish.loadAcquire();
                 waited += kSleepSliceMs)
                msleep(kSleepSliceMs);
        }
        e->done = headEntryRunning(*e);
        const QString name = e->isService ? e->processName() : fileNamePart(e->program);
        if (e->done)
            emit sendEvent(ProgramStarted, prog(name));
        else if (e->attempts % 5 == 0)
            emit sendEvent(ProgramNotStarted, prog(name));
        return;
    }
    const QString name = e->processName();
    const bool running = programRunning(name, e->isService);
    if (e->action == ProgramFiles::Start) {
        if (running) {
            e->done = true;
        } else if (e->isService) {
            m_command->startService(name);
        } else {
            const QString program = QDir::toNativeSeparators(e->program);
            m_command->runInActiveSession(program, e->param,
                                          QDir::toNativeSeparators(QFileInfo(e->program).absolutePath()));
        }
    } else if (e->action == ProgramFiles::Stop) {
        if (!running)
            e->done = true;
        else if (e->isService)
            m_command->stopService(name);
        else
            m_command->killProcess(name);
    } else {
        e->done = true;
    }
    if (e->done)
        emit sendEvent(e->action == ProgramFiles::Stop ? ProgramStopped : ProgramStarted, prog(name));
    else if (e->attempts % 5 == 0)
        emit sendEvent(e->action == ProgramFiles::Stop ? ProgramNotStopped : ProgramNotStarted, prog(name));
}

bool ProgramController::stopAndTest(const QString& name, bool isService)
{
    if (!programRunning(name, isService))
        return true;
    if (isService)
        m_command->stopService(name);
    else
        m_command->killProcess(name);
    pause(stopSettleMs);
    const bool stopped = !programRunning(name, isService);
    emit sendEvent(stopped ? ProgramStopped : ProgramNotStopped, prog(name));
    return stopped;
}

void ProgramController::handleStopHead(ProgramQueueEntry* e)
{
    if (m_headIsService)
        m_command->stopService(m_headProgramName);
    else
        m_command->killProcess(fileNamePart(m_headProgramName));
    bool allStopped = true;
    QStringList handled;
    const QList<QPair<QString, bool>> fixed{{QLatin1String(kMonitoringService), true},
                                            {QLatin1String(kGateService), true},
                                            {QLatin1String(kKiosk), false}};
    for (const auto& f : fixed) {
        handled << f.first;
        allStopped = stopAndTest(f.first, f.second) && allStopped;
    }
    QSettings* storage = Settings::instance()->getStorage();
    storage->sync();
    QList<QPair<QString, bool>> watched;
    const int count = storage->beginReadArray(QStringLiteral("watchedApps"));
    for (int i = 0; i < count; ++i) {
        storage->setArrayIndex(i);
        const bool app = storage->value(QStringLiteral("type"), QStringLiteral("app")).toString().toLower()
                         == QLatin1String("app");
        watched << qMakePair(app ? fileNamePart(storage->value(QStringLiteral("program")).toString())
                                 : storage->value(QStringLiteral("dname")).toString(),
                             !app);
    }
    storage->endArray();
    for (const auto& w : qAsConst(watched)) {
        if (w.first.isEmpty() || handled.contains(w.first, Qt::CaseInsensitive))
            continue;
        allStopped = stopAndTest(w.first, w.second) && allStopped;
    }
    pause(stopSettleMs);
    const QString head = m_headIsService ? m_headProgramName : fileNamePart(m_headProgramName);
    const bool headStopped = !programRunning(head, m_headIsService);
    emit sendEvent(headStopped ? ProgramStopped : ProgramNotStopped, prog(head));
    e->done = allStopped && headStopped;
}
