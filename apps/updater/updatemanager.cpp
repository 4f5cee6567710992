/*
 * Runs the update engine as a chain of steps numbered in m_workState: fetch the descriptions,
 * download the files, stop programs, replace files, start programs, with a restore following the
 * same stop, copy and start path. The loader's and the program controller's signals arrive queued
 * and move the chain on, in loadingFileComplite() and programQueuedEmpty(). An ApplyRecord on disk
 * notes the phase of a run, so the constructor can finish a run that was cut short. The file
 * queue, mirrors, groups and programs come from the parser through pointers. Uploads keep a list
 * and state of their own but share the loader with the downloads.
 */
#include "updatemanager.h"

#include "debuglog.h"

#include "dbmanager.h"
#include "diskspace.h"
#include "filereplacer.h"
#include "fileinfoparser.h"
#include "loadmanager.h"
#include "programcontroller.h"
#include "updaterconstants.h"
#include "updatepaths.h"
#include "updaterthread.h"
#include "xmlvalue.h"

#include <common/applicationpaths.h>
#include <common/command.h>
#include <common/logtext.h>
#include <common/settings.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QDomDocument>
#include <limits>
#include <QUrl>
#include <QTimer>
#include <QTextCodec>

#include <unistd.h>

#include <zip/ziper.h>

namespace {

// A loader's error text may name the address with the login and password it
// was fetched with; neither the run log nor the events may carry them.
QString withoutCredentials(QString text)
{
    // The part before the @ may hold no slash, so "user:pw@host/f" after the scheme becomes
    // "host/f", while an @ further down the path, as in "host/a@b", is left alone.
    static const QRegularExpression userInfo(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/@\\s]+@"));
    return text.replace(userInfo, QStringLiteral("\\1"));
}

} // namespace

namespace {

const QLatin1String kOrganisation("vorny");
const QLatin1String kOrganisationDomain("vorny.example");
const QLatin1String kApplication("tarvikUpdater");
const QLatin1String kVersion("3.3.3.0");
const QLatin1String kLogPrefix("/updater_log_");
// Also the name of a backup folder, which planRestore() parses back with this format. With another
// format the folders already on disk would no longer be recognised as backups.
const QLatin1String kLogStampFormat("yyyy_MM_dd_hh_mm");
const QLatin1String kLogLineFormat("yyyy.MM.dd  hh:mm:ss:zzz");
const QLatin1String kLogCodec("Windows-1251");
// How often a download that found the loader busy asks again.
const int kLoaderWaitMs = 100;
// The restore's own ids for the programs of its files, above a description's.
const int kRestoreProgramIds = 1000000;
// The ids of programs started again after a dead run's stops, below those.
const int kCarriedOutProgramIds = 500000;

// A new file where the programs are is one of them: runnable by all.
const QFileDevice::Permissions kProgramPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner | QFileDevice::ReadUser
                                                     | QFileDevice::WriteUser | QFileDevice::ExeUser
                                                     | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                     | QFileDevice::ReadOther | QFileDevice::ExeOther;

// A new file beside the programs (a plug-in, its resources) is read by the
// accounts that run them, whatever the updater's file-creation mask.
const QFileDevice::Permissions kSharedPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadUser | QFileDevice::WriteUser
                                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther;

QString slashed(QString text)
{
    // Addresses in the settings may be written with backslashes; comparisons and the search for
    // the last path segment rely on forward slashes.
    return text.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

// The catalogues live in the static engine library: registered by hand, as
// nothing else of the object file that holds them is referenced.
static void initUpdaterLanguages()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function stands outside
    // the anonymous ones.
    Q_INIT_RESOURCE(updater_languages);
}

// The order of the steps counts. Interrupted work is repaired before the controller thread starts,
// and a cut run is resumed before m_loadManager and m_parser exist, so nothing that resumeCutRun()
// calls directly may use those two. The end of the phase it starts arrives through a queued
// connection, after the constructor has returned.
UpdateManager::UpdateManager(QObject* parent)
    : QObject(parent)
{
    // The controller's sendEvent signal crosses threads by queued connections, which need its
    // argument types registered by name.
    qRegisterMetaType<EventCodes>("EventCodes");
    qRegisterMetaType<QStringList>("QStringList");

    QCoreApplication::setOrganizationName(kOrganisation);
    QCoreApplication::setOrganizationDomain(kOrganisationDomain);
    QCoreApplication::setApplicationName(kApplication);
    // Must precede storeSettingsDefaults(), which writes this version into the settings.
    QCoreApplication::setApplicationVersion(kVersion);
    // The folders come from ApplicationPaths: the program made it at start
    // with its own folder, a test with its temporary root.
    if (!ApplicationPaths::getInstance())
        ApplicationPaths::Create(QCoreApplication::applicationDirPath());

    storeSettingsDefaults();

    m_dbManager = new DBManager(ApplicationPaths::getInstance()->dbPath());
    connect(this, &UpdateManager::setHWStatus, m_dbManager, &DBManager::setHWStatus);
    m_dbManager->connectDatabases();

    Settings* settings = Settings::instance();
    initUpdaterLanguages();
    m_translator.setLanguage(settings->getValue<Setting::general>(Setting::general::language).toString());

    const QString plus86(86, QLatin1Char('+'));
    qDebug() << QStringLiteral("\n%1\n%2   Programm %3 %4    %5\n%1")
                    .arg(plus86, QString(22, QLatin1Char('+')), QCoreApplication::applicationName(),
                         QCoreApplication::applicationVersion(), QString(18, QLatin1Char('+')));

    // A replacement cut short by a crash ends before anything else looks at
    // the files: the old set or the new one, never a mix.
    int cutFiles = 0;
    const FileReplacer::Recovery recovery = FileReplacer(FileInfoParser::updateFolder()).recover(&cutFiles);
    removeUnfinishedBackups();
    copyToForUpdate();

    m_programController = new ProgramController(m_dbManager);
    // The controller emits from its own thread. Queued delivery runs the next step in this
    // object's thread, one after another with the loader's completions.
    connect(m_programController, &ProgramController::allOperationComplite, this, &UpdateManager::programQueuedEmpty,
            Qt::QueuedConnection);
    connect(m_programController, &ProgramController::needReboot, this, &UpdateManager::prepareToReboot,
            Qt::QueuedConnection);
    connect(m_programController, &ProgramController::sendEvent, m_dbManager, &DBManager::addEvent,
            Qt::QueuedConnection);
    connect(m_programController, &ProgramController::sendEvent, this, &UpdateManager::logProgramEvent,
            Qt::QueuedConnection);
    connect(m_programController, &ProgramController::phaseLog, this, &UpdateManager::myCurrentWork);
    m_programController->start(QThread::InheritPriority);

    // Chooses the log file before writeToLog() is connected below; a line arriving earlier would
    // have no file to go to.
    openNewLog();
    connect(this, &UpdateManager::myCurrentWork, this, &UpdateManager::writeToLog);
    // A valid record means that an earlier run ended between its first saved phase and the end of
    // its start phase. Without one, -1 is passed as the command mark.
    const ApplyRecord cut = ApplyRecord::read(FileInfoParser::updateFolder());
    // No updater runs yet: what an earlier one left queued for procwarden
    // belongs to a run that died and must not stop the programs later.
    QList<DBManager::ProgramCommand> carriedOut;
    const int withdrawn = m_dbManager->withdrawProgramCommands(
        UpdaterThread::report({{QStringLiteral("info"),
                                QStringLiteral("Withdrawn at the start of the updater: the run that queued it ended "
                                               "before it started its programs again")}}),
        cut.isValid() ? cut.commandMark : -1, &carriedOut);
    if (withdrawn > 0)
        qDebug() << QStringLiteral("Withdrew %1 program commands an updater that ended left for procwarden").arg(withdrawn);
    // carriedOut holds the commands of the dead run that had already taken effect, so
    // resumeCutRun() can start those programs again.
    if (cut.isValid())
        resumeCutRun(cut, recovery, carriedOut);
    else
        logRecovery(recovery, cutFiles);

    // The configured server and its mirror form one pair. mirrorUrl() exchanges one side for the
    // other, in whichever direction the address needs.
    m_ownMirrors.append({slashed(settings->getValue<Setting::uri>(Setting::uri::updateServer).toString()),
                         slashed(settings->getValue<Setting::uri>(Setting::uri::updateMirror).toString())});
    for (const MirrorPair& pair : qAsConst(m_ownMirrors))
        emit myCurrentWork(QStringLiteral("Add url mirror: ") + pair.first + QStringLiteral(" = ") + pair.second);

    AuthInfo proxy;
    proxy.proxyHost = settings->getValue<Setting::proxy>(Setting::proxy::host).toString();
    proxy.proxyUser = settings->getValue<Setting::proxy>(Setting::proxy::user).toString();
    proxy.proxyPassword = settings->getValue<Setting::proxy>(Setting::proxy::password).toString();
    proxy.proxyPort = settings->getValue<Setting::proxy>(Setting::proxy::port).toInt();
    proxy.useProxy = settings->getValue<Setting::proxy>(Setting::proxy::useProxy).toInt() != 0;
    // Downloads and uploads share the proxy settings but log in with different accounts, so the
    // proxy part is copied first and the login filled in afterwards.
    m_downloadAuth = proxy;
    m_downloadAuth.login = settings->getValue<Setting::auth>(Setting::auth::downloadLogin).toString();
    m_downloadAuth.password = settings->getValue<Setting::auth>(Setting::auth::downloadPassword).toString();
    m_uploadAuth = proxy;
    m_uploadAuth.login = settings->getValue<Setting::auth>(Setting::auth::uploadLogin).toString();
    m_uploadAuth.password = settings->getValue<Setting::auth>(Setting::auth::uploadPassword).toString();

    m_loadManager = new LoadManager(this);
    // Queued: a loader may report a failed start inside the call that began it.
    connect(m_loadManager, &LoadManager::downloadingComplite, this, &UpdateManager::loadingFileComplite,
            Qt::QueuedConnection);
    connect(m_loadManager, &LoadManager::uploadingComplite, this, &UpdateManager::uploadingFileComplite,
            Qt::QueuedConnection);
    connect(m_loadManager, &LoadManager::message, this, &UpdateManager::myCurrentWork);
    connect(m_loadManager, &LoadManager::loadProgress, this, &UpdateManager::progressDownloadFile);

    m_parser = new FileInfoParser(this);
    connect(m_parser, &FileInfoParser::myCurrentWork, this, &UpdateManager::myCurrentWork);
    connect(m_parser, &FileInfoParser::setHWStatus, this, &UpdateManager::setHWStatus);

    emit setHWStatus(QStringLiteral("CREATE_COMPLITE"), true, tr("Service is ready to work."));
}

UpdateManager::~UpdateManager()
{
    qDeleteAll(m_descriptions);
    // The controller's thread and the connections would outlive a second run
    // of the worker's loop and clash with its new ones: both go with the engine.
    delete m_programController;
    // The controller was given this object and its thread works with it, so it has to be gone
    // first.
    delete m_dbManager;
}

void UpdateManager::storeSettingsDefaults()
{
    Settings* settings = Settings::instance();
    settings->save();
    settings->saveDefaultValues<Setting::timeouts>();
    settings->saveDefaultValues<Setting::uri>();

    // An address of the description document becomes the address of its folder.
    QString server = slashed(settings->getValue<Setting::uri>(Setting::uri::updateServer).toString());
    const QString last = server.split(QLatin1Char('/')).last();
    // "host/upd/update.xml" loses its last 10 characters and becomes "host/upd/", slash included;
    // an address that does not end in ".xml" stays as it is.
    if (last.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        server.chop(last.size());
    // Stored even when nothing was cut off, so that the setting holds forward slashes from here
    // on.
    settings->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::updateServer), server);

    settings->saveDefaultValues<Setting::proxy>();
    settings->saveDefaultValues<Setting::auth>();
    settings->saveDefaultValues<Setting::email>();
    settings->saveDefaultValues<Setting::updater>();
    settings->saveDefaultValues<Setting::programms>();
    // uploadFile() reads this value back for the version list it sends along.
    settings->setStorageValue(Settings::keyPath<Setting::version>(Setting::version::updater),
                              QCoreApplication::applicationVersion());
    settings->save();
}

QString UpdateManager::updaterLogDir()
{
    return ApplicationPaths::getInstance()->logsPath() + UpdaterConstants::kLogFolder;
}

void UpdateManager::openNewLog()
{
    removeOldLogs();
    const QString folder = updaterLogDir();
    QDir().mkpath(folder);
    // Minute precision. backupFolder() is built from the same stamp, so a new log also means a new
    // backup folder, and two runs within one minute share both.
    m_logStamp = QDateTime::currentDateTime().toString(kLogStampFormat);
    m_logFileName = QDir(folder).absolutePath() + kLogPrefix + m_logStamp + QLatin1String(".log");
}

void UpdateManager::removeOldLogs()
{
    const QDir folder(updaterLogDir());
    if (!folder.exists())
        return;
    const int months = Settings::instance()->getValue<Setting::updater>(Setting::updater::runLogAgeMonths).toInt();
    // With an age of 0 months the limit is the present moment, so the run logs already there are
    // removed.
    const QDateTime limit = QDateTime::currentDateTime().addMonths(-months);
    // Only the run logs: the debug log shares the folder.
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("updater_log_*.log")}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        QDateTime created = file.birthTime();
        // Not every file system records a creation time; the time of the last metadata change
        // stands in for it.
        if (!created.isValid())
            created = file.metadataChangeTime();
        if (created <= limit)
            QFile::remove(file.absoluteFilePath());
    }
}

void UpdateManager::writeToLog(QString text)
{
    // With the run log off the line is dropped altogether, the debug output at the end included.
    if (Settings::instance()->getValue<Setting::updater>(Setting::updater::runLog).toInt() == 0)
        return;
    // Lines carry what the update server's documents and the network layer
    // say: bounded, and no URL with its user and password.
    text = LogText::head(LogText::withoutCredentials(text), UpdaterConstants::kLogLineChars);
    {
        // The braces give the lock back before qDebug() is called. Held across that call, it would
        // block a message handler that takes the same lock.
        QMutexLocker locker(&DebugLog::writeLock());
        // Opened anew for each line, so a change of m_logFileName by openNewLog() takes effect
        // with the next line and no handle stays open between lines.
        QFile file(m_logFileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QString line = QDateTime::currentDateTime().toString(kLogLineFormat) + QStringLiteral(" - ") + text
                             + QLatin1Char('\n');
        // The log is written in a single-byte code page; a character it lacks comes out as a
        // question mark.
        file.write(QTextCodec::codecForName(kLogCodec.data())->fromUnicode(line));
    }
    qDebug() << text;
}

QString UpdateManager::sizeToText(qint64 bytes)
{
    const double x = double(bytes);
    // 1023 gives "1023.00 bytes", 1536 gives "1.50 Kb" and 1048576 gives "1.00 Mb".
    if (bytes < 1024)
        return QString::number(x, 'f', 2) + QStringLiteral(" bytes");
    if (bytes < 1048576)
        return QString::number(x / 1024, 'f', 2) + QStringLiteral(" Kb");
    return QString::number(x / 1048576, 'f', 2) + QStringLiteral(" Mb");
}

QString UpdateManager::applyMirror(const MirrorPair& pair, const QString& url)
{
    // An empty side would match everywhere, or cut the address down to nothing.
    if (pair.first.isEmpty() || pair.second.isEmpty())
        return url;
    QString result = url;
    // Works both ways: with the pair "A/" and "B/", "A/x" becomes "B/x" and "B/x" becomes "A/x".
    // The first side is tried first, so an address holding both has the first one replaced.
    if (url.contains(pair.first, Qt::CaseInsensitive))
        return result.replace(pair.first, pair.second, Qt::CaseInsensitive);
    if (url.contains(pair.second, Qt::CaseInsensitive))
        return result.replace(pair.second, pair.first, Qt::CaseInsensitive);
    return url;
}

QString UpdateManager::mirrorUrl(const QString& url) const
{
    // The first pair that changes the address wins. If none does, the address comes back
    // unchanged, and a retry then goes to the same place. Applied twice with the same pair, this
    // usually leads back to the start, which loadNextDescription() makes use of.
    for (const MirrorPair& pair : qAsConst(*m_mirrors)) {
        const QString candidate = applyMirror(pair, url);
        if (candidate.toLower() != url.toLower())
            return candidate;
    }
    return url;
}

QString UpdateManager::forUpdateFolder()
{
    return guiFolder() + QStringLiteral("/forUpdate");
}

QString UpdateManager::rebootMarker()
{
    // Written by prepareToReboot() and consumed by copyToForUpdate() at the next start. It lies
    // under the program's own folder even when dirGui points elsewhere.
    return QDir(ApplicationPaths::getInstance()->appPath()).absolutePath() + QStringLiteral("/forUpdate/afterReboot.txt");
}

QString UpdateManager::guiFolder()
{
    const QString gui = Settings::instance()->getValue<Setting::programms>(Setting::programms::dirGui).toString();
    return gui.isEmpty() ? UpdatePaths::appRoot() : UpdatePaths::resolve(gui);
}

QString UpdateManager::backupFolder() const
{
    // Named after the current log's stamp, so openNewLog() must not run between backupFiles() and
    // the copy or discard that looks for these backups.
    return QDir(ApplicationPaths::getInstance()->backupsPath()).absolutePath() + QLatin1Char('/') + m_logStamp;
}

bool UpdateManager::takesPart(const QueueFile& file) const
{
    // Group 0 stands for files outside any group, which take part regardless. Other files depend
    // on m_updateGroups, filled from groupsToUpdate() at the end of a check or a download cycle.
    return file.groupId == 0 || m_updateGroups.contains(file.groupId);
}

// The one test for what an update touches. The room check, the record, the backup, the stop list
// and the copy use it, so they agree on the set of files; a change here changes all of these steps
// together. m_inPlace comes from toReplace(), which therefore has to have run before.
bool UpdateManager::replaces(const QueueFile& file, bool afterCopy) const
{
    const bool state = file.state == fsLoaded || (afterCopy && file.state == fsMoved);
    return state && takesPart(file) && !m_inPlace.contains(file.id);
}

void UpdateManager::logProgramEvent(EventCodes code, const QStringList& params)
{
    // Event parameters are a flat list of keys and values: in {"prog", "gate"} the key stands at 0
    // and the name at 1. A missing key or value gives an empty name.
    const int at = params.indexOf(QStringLiteral("prog"));
    const QString name = at >= 0 && at + 1 < params.size() ? params.at(at + 1) : QString();
    switch (code) {
    case ProgramStopped: emit myCurrentWork(tr("Program \"%1\" stopped").arg(name)); break;
    case ProgramStarted: emit myCurrentWork(tr("Program \"%1\" started").arg(name)); break;
    case ProgramNotStopped: emit myCurrentWork(tr("Program \"%1\" is not stopped yet").arg(name)); break;
    case ProgramNotStarted: emit myCurrentWork(tr("Program \"%1\" is not started yet").arg(name)); break;
    default: break;
    }
}

void UpdateManager::updateFiles()
{
    Settings::instance()->save();
    emit myCurrentWork(tr("Start update process"));
    QString url;
    // Asked before the work state, the record or any program is touched, so a full disk leaves the
    // installation running as it was.
    const QString noRoom = roomForUpdate(&url);
    if (!noRoom.isEmpty()) {
        // Nothing is stopped, backed up or replaced; the downloads stay for
        // a later check.
        emit myCurrentWork(tr("Files not replaced: %1").arg(noRoom));
        m_dbManager->addEvent(FileDownloadFailed, {QStringLiteral("url"), url, QStringLiteral("error"), noRoom});
        m_updateReport.clear();
        // Set before the signals go out, so that a receiver which starts the next action from its
        // slot finds this update finished.
        m_workState = 8;
        emit updateFilesComplite(m_updateReport);
        emit setHWStatus(QStringLiteral("UPDATE_COMPLITE"), true,
                         tr("Files not replaced for lack of space. Waiting for next command."));
        return;
    }
    m_workState = 5;
    // What the start phase is to start, known before anything is stopped.
    m_record = ApplyRecord();
    m_record.kind = ApplyRecord::Kind::Update;
    // The last command row before this run adds its own. After a crash the constructor hands this
    // mark to the withdrawal of left-over commands.
    m_record.commandMark = m_dbManager->lastCommandRow();
    recordAfterUpdatePrograms();
    // The programs of the files about to be put in place: the cycle's own
    // list of loaded files is empty by now.
    QStringList needStop;
    for (const QueueFile& file : files()) {
        if (!replaces(file))
            continue;
        // Target, downloaded copy and checksum: after a crash filesInPlace() compares the target
        // with that checksum to tell whether the new file arrived.
        m_record.files << ApplyRecord::File{UpdatePaths::resolve(file.saveAs), file.uploadName, file.checkSum};
        for (const ProgramFiles& program : programsOf(file)) {
            m_record.programs << qMakePair(program, ProgramFiles::Start);
            const QString name = program.processName();
            // The names go into the event below. A program shared by several files is named there
            // once, while the record receives it for each file.
            if (!needStop.contains(name)) {
                needStop << name;
            }
        }
    }
    QStringList params;
    for (const QString& name : qAsConst(needStop))
        params << QStringLiteral("needStop") << name;
    m_dbManager->addEvent(UpdateStarted, params);
    // A phase is written down before its step begins, so after a crash the record never claims
    // less than may already have happened.
    saveRecord(ApplyRecord::Phase::Backup);
    backupFiles();
    saveRecord(ApplyRecord::Phase::Stop);
    // Returns as soon as the stop phase has been started; the update goes on in
    // programQueuedEmpty() with work state 5.
    programsBeforeUpdate();
}

QList<ProgramFiles> UpdateManager::programsOf(const QueueFile& file) const
{
    QList<ProgramFiles> own;
    // Ids that the description's table does not hold are passed over, so the result may be shorter
    // than the file's own list.
    for (int id : file.programms)
        if (m_programs && m_programs->contains(id))
            own << m_programs->value(id);
    return own;
}

void UpdateManager::recordAfterUpdatePrograms()
{
    if (!m_programs)
        return;
    // Taken down before anything is stopped, with the action as it stands now, because after a
    // crash the parsed description is gone and the record is what the start phase works from.
    for (const ProgramFiles& program : qAsConst(*m_programs))
        if (program.afterUpdate != ProgramFiles::NoAction)
            m_record.programs << qMakePair(program, program.afterUpdate);
}

void UpdateManager::saveRecord(ApplyRecord::Phase phase)
{
    m_record.phase = phase;
    // A record that cannot be written is logged and the run goes on; what is lost is the ability
    // to resume from this phase.
    if (!m_record.write(FileInfoParser::updateFolder()))
        qDebug() << QStringLiteral("The record of the update under way could not be written");
}

int UpdateManager::filesInPlace(const ApplyRecord& record)
{
    int inPlace = 0;
    // Reads each target through for its MD5. A missing target counts as not in place, so the
    // result equals the number of recorded files exactly when the copy was completed.
    for (const ApplyRecord::File& f : record.files)
        if (QFileInfo(f.target).isFile() && FileInfoParser::md5OfFile(f.target).compare(f.md5, Qt::CaseInsensitive) == 0)
            ++inPlace;
    return inPlace;
}

QString UpdateManager::restoreItemsOf(const ApplyRecord& cut)
{
    // Refills m_restoreItems from the record, checking that each backup copy still has its
    // recorded checksum. The first copy that fails ends the loop with a reason, and the list is
    // then incomplete; an empty result means that the list is whole and may be used.
    m_restoreItems.clear();
    for (const ApplyRecord::File& f : cut.files) {
        if (!QFileInfo(f.source).isFile() || FileInfoParser::md5OfFile(f.source).compare(f.md5, Qt::CaseInsensitive) != 0)
            return tr("the backup copy \"%1\" is gone").arg(f.source);
        FileReplacer::Item item;
        item.source = f.source;
        item.target = f.target;
        item.permissions = backupPermissions(f.source);
        m_restoreItems << item;
    }
    return QString();
}

QString UpdateManager::finishCutRestore(const ApplyRecord& cut)
{
    const QString missing = restoreItemsOf(cut);
    if (!missing.isEmpty())
        return missing;
    // restoreFilesToDate() adds to this count instead of setting it.
    m_restoredCount = 0;
    restoreFilesToDate();
    // Still empty after a success, because the caller cleared it before this call.
    return m_restoreError;
}

// Adds to m_record a start for programs that the dead run's commands had stopped and that do not
// run now. It must come after m_record was taken from the cut run, and before saveRecord() and
// programsAfterUpdate() use the list.
void UpdateManager::startAgainWhatWasCarriedOut(const ApplyRecord& cut, const QList<DBManager::ProgramCommand>& carriedOut)
{
    for (const DBManager::ProgramCommand& command : carriedOut) {
        if (command.type == Command::typeName(Command::KillAll)) {
            // procwarden ended the kiosk, both services and itself.
            m_programController->startHeadToo();
            continue;
        }
        QDomDocument doc;
        // The parameters are XML such as <command process_name="gate">stop</command>. Text that
        // does not parse, a missing element and an action other than "stop" leave nothing to start
        // again.
        if (!doc.setContent(command.params))
            continue;
        const QDomElement e = doc.elementsByTagName(QStringLiteral("command")).at(0).toElement();
        if (e.text() != QLatin1String("stop"))
            continue;
        const bool service = command.type == Command::typeName(Command::Service);
        const QString name = e.attribute(service ? QStringLiteral("serviceName") : QStringLiteral("process_name"));
        if (name.isEmpty())
            continue;
        bool known = false;
        // Already listed for a start in the new record: a second entry would start the program
        // twice.
        for (const auto& p : qAsConst(m_record.programs))
            known = known || (p.second == ProgramFiles::Start && p.first.isService == service
                              && p.first.processName().compare(name, Qt::CaseInsensitive) == 0);
        // Next the dead run's own list, which gives the full entry with path and parameters. The
        // first match settles the matter, whether the program has to be started or runs already.
        for (const auto& p : cut.programs) {
            if (known || p.first.isService != service || p.first.processName().compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // What runs again already is not started twice.
            if (!m_programController->runs(p.first))
                m_record.programs << qMakePair(p.first, ProgramFiles::Start);
            known = true;
        }
        if (known)
            continue;
        // A stop the record names no start for: a service by its name, a
        // program of the installation's own folder.
        ProgramFiles program;
        // The list grows with each entry added, so the size gives each added program an id of its
        // own: with 3 entries present the next id is 500003. Equal ids would share one place in
        // the controller's queue.
        program.id = kCarriedOutProgramIds + m_record.programs.size();
        program.isService = service;
        program.name = service ? name : ApplicationPaths::getInstance()->appPath() + name;
        if ((service || QFileInfo(program.name).isExecutable()) && !m_programController->runs(program))
            m_record.programs << qMakePair(program, ProgramFiles::Start);
    }
}

void UpdateManager::resumeCutRun(const ApplyRecord& cut, FileReplacer::Recovery recovery,
                                 const QList<DBManager::ProgramCommand>& carriedOut)
{
    const bool restore = cut.kind == ApplyRecord::Kind::Restore;
    // True when each recorded target holds the recorded bytes. A record without files counts as
    // not fresh, so an empty list is not taken for a completed copy.
    bool fresh = !cut.files.isEmpty() && filesInPlace(cut) == cut.files.size();
    m_restoreError.clear();
    // The last condition does more than test: restoreItemsOf() fills m_restoreItems, which the
    // copy step uses once the programs have stopped. It stands last so that this happens for a
    // restore cut before its copy phase.
    if (restore && !fresh && cut.phase <= ApplyRecord::Phase::Stop && restoreItemsOf(cut).isEmpty()) {
        // Cut before its copy: the restore runs again from its stop phase.
        emit myCurrentWork(tr("Restore cut short found in its %1 phase (%2 files): the files are as they were before "
                              "the restore; it is carried out again")
                               .arg(ApplyRecord::phaseName(cut.phase)).arg(cut.files.size()));
        m_record = cut;
        startAgainWhatWasCarriedOut(cut, carriedOut);
        // programsBeforeUpdate() takes the programs to stop during a restore from this list, so it
        // is rebuilt from the starts in the record.
        m_restorePrograms.clear();
        for (const auto& program : qAsConst(m_record.programs))
            if (program.second == ProgramFiles::Start)
                m_restorePrograms << program.first;
        m_restoredCount = 0;
        // State 9 makes programsBeforeUpdate() and the following programQueuedEmpty() take the
        // restore's path.
        m_workState = 9;
        saveRecord(ApplyRecord::Phase::Stop);
        programsBeforeUpdate();
        return;
    }
    // A restore cut short is finished from its backup copies.
    QString notRestored;
    // The copy phase had been reached, or the earlier branch found a backup copy missing: the
    // restore is tried again here at once, without a stop phase.
    const bool finishing = restore && !fresh && !cut.files.isEmpty();
    if (finishing) {
        notRestored = finishCutRestore(cut);
        m_restoreError = notRestored;
        // Measured again after the attempt, as the value from the top describes the files before
        // it.
        fresh = notRestored.isEmpty() && filesInPlace(cut) == cut.files.size();
    } else if (restore) {
        // The files were in place before this start, so the number comes from the record; the
        // final restoreComplite signal reports it.
        m_restoredCount = cut.files.size();
    }
    QString done;
    if (recovery == FileReplacer::Recovery::Finished)
        done = tr("the copy was finished, ");
    else if (recovery == FileReplacer::Recovery::RolledBack)
        done = tr("the copy was undone, ");
    else if (recovery == FileReplacer::Recovery::StagingRemoved)
        done = tr("the files staged for the copy were removed, ");
    if (restore && finishing)
        done += fresh ? tr("the restore was finished, the restored files are in place")
                      : tr("the files are as they were before the restore: %1").arg(notRestored);
    else if (restore)
        done += fresh ? tr("the restored files are in place") : tr("the files are as they were before the restore");
    else
        done += fresh ? tr("the new files are in place")
                      : tr("the old files are in place and the update is applied again at the next check");
    const QString found = restore ? tr("Restore cut short found in its %1 phase (%2 files): %3; %4")
                                  : tr("Update cut short found in its %1 phase (%2 files): %3; %4");
    // Both texts go into one arg() call. Done may contain a path with a percent sign, and a
    // separate later arg() could take that for a placeholder.
    emit myCurrentWork(found.arg(ApplyRecord::phaseName(cut.phase)).arg(cut.files.size()).arg(done,
                                 tr("the programs it stopped are started again")));
    // Copies the update put in place are not needed for its next check.
    if (fresh && !restore) {
        // The trailing slash keeps a neighbour such as "/upd2/f" from passing as a file of "/upd".
        const QString folder = QDir(FileInfoParser::updateFolder()).absolutePath() + QLatin1Char('/');
        for (const ApplyRecord::File& f : cut.files)
            if (QFileInfo(f.source).absoluteFilePath().startsWith(folder))
                QFile::remove(f.source);
    }
    // The whole record is taken over, command mark included, before its program list is rebuilt; a
    // further crash can then still find the commands of the first run.
    m_record = cut;
    // A start of what still runs (the cut came before its stop) would run it twice.
    m_record.programs.clear();
    for (const auto& program : cut.programs)
        if (program.second != ProgramFiles::Start || !m_programController->runs(program.first))
            m_record.programs << program;
    startAgainWhatWasCarriedOut(cut, carriedOut);
    // From here a new crash resumes at the start phase. The record is removed once that phase has
    // ended.
    saveRecord(ApplyRecord::Phase::Start);
    // 7 and 11 are the start phases of an update and of a restore; programsAfterUpdate() and
    // programQueuedEmpty() tell the two apart by them.
    m_workState = restore ? 11 : 7;
    programsAfterUpdate();
}

// Used when no run record was found, so the state of the copy itself is what can be reported, and
// no programs are started again.
void UpdateManager::logRecovery(FileReplacer::Recovery recovery, int files)
{
    // The downloaded copies stay in the update folder: the next check finds
    // them loaded and applies the update again.
    switch (recovery) {
    case FileReplacer::Recovery::Nothing:
        break;
    case FileReplacer::Recovery::Finished:
        emit myCurrentWork(tr("Interrupted copy of new files found (%1 files): the files were put in place").arg(files));
        break;
    case FileReplacer::Recovery::RolledBack:
        emit myCurrentWork(tr("Interrupted copy of new files found (%1 files): the old files were put back, "
                              "the update is applied again").arg(files));
        break;
    case FileReplacer::Recovery::StagingRemoved:
        emit myCurrentWork(tr("Interrupted copy of new files found (%1 files staged): the staged files were removed, "
                              "the update is applied again").arg(files));
        break;
    }
}

namespace {

// The file beside a backup's info file that keeps the mode of its target:
// hidden, so that no backup copy of the same mark (x.mode) is ever named so.
QString modeFileOf(const QString& infoFile)
{
    const QFileInfo info(infoFile);
    const QString name = info.fileName();
    // "/b/gate.info" leads to "/b/.gate.mode".
    return info.path() + QStringLiteral("/.") + name.left(name.size() - int(qstrlen(".info"))) + QStringLiteral(".mode");
}

} // namespace

QPair<QString, QString> UpdateManager::backupNames(const QString& folder, const QString& target) const
{
    const QString name = UpdatePaths::fileName(target);
    // Cut at the first dot: "libcore.so.5" is kept as "libcore.so.5" with "libcore.info" and, when
    // those are taken, as "libcore(1).so.5" with "libcore(1).info". The base must hold no dot,
    // because backupInfoFile() finds the info file by cutting at the first one. A name without a
    // dot gets a trailing one, "updater.", and the readers rebuild it in the same way.
    const int dot = name.indexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1);
    // Two runs in one minute share the folder, and x.exe and x.dll share a
    // base name: a name already there takes the next mark, so nothing is
    // written over.
    for (int k = 0;; ++k) {
        const QString mark = k == 0 ? QString() : QStringLiteral("(%1)").arg(k);
        const QString copy = folder + QLatin1Char('/') + base + mark + QLatin1Char('.') + suffix;
        const QString info = folder + QLatin1Char('/') + base + mark + QStringLiteral(".info");
        const QString mode = modeFileOf(info);
        if (copy != mode && !QFile::exists(copy) && !QFile::exists(info) && !QFile::exists(mode))
            return qMakePair(copy, info);
    }
}

namespace {

// Backup copies are written here, below their run's folder, and renamed into
// it once whole: what a kill cuts short never lies among the backups.
const QLatin1String kUnfinishedBackups(".unfinished");

// What other accounts may do with a file.
const QFileDevice::Permissions kOtherPermissions = QFileDevice::ReadOther | QFileDevice::WriteOther
                                                   | QFileDevice::ExeOther;

// An info file holds the target's path alone, as other tools read it; the
// mode the target had is kept apart, in octal in a file of its own beside
// it: the copy itself lies in the data root, which gives other accounts
// nothing, so its own mode is no record of the file's.
QByteArray infoText(const QString& target)
{
    // One byte for each character in Latin-1, which is how readInfo() decodes it.
    QByteArray text;
    for (const QChar c : target)
        text += c.unicode() < 256 ? char(c.unicode()) : '?';
    return text;
}

QByteArray modeText(QFileDevice::Permissions permissions)
{
    // Qt keeps a hex digit each for owner, user, group and others. The user digit is left out:
    // 0x7755 becomes 7, 5, 5 and the text "0755".
    const uint p = uint(permissions);
    const uint mode = (((p >> 12) & 7) << 6) | (((p >> 4) & 7) << 3) | (p & 7);
    return QByteArray::number(mode, 8).rightJustified(4, '0');
}

// No permissions for a text that is no mode.
QFileDevice::Permissions permissionsOf(const QByteArray& text)
{
    bool ok = false;
    const uint mode = text.trimmed().toUInt(&ok, 8);
    // Bits above 0777 are accepted but not carried over into the result.
    if (!ok || mode > 07777)
        return QFileDevice::Permissions();
    const uint owner = (mode >> 6) & 7;
    // The owner digit fills both the owner and the user place, so "0755" comes back as 0x7755.
    return QFileDevice::Permissions(int((owner << 12) | (owner << 8) | (((mode >> 3) & 7) << 4) | (mode & 7)));
}

// The target an info file names and the mode kept for it: from the mode
// file beside it, else after a zero byte in the info file itself (as an
// earlier updater wrote it); no permissions for a backup that kept only the
// path.
QString readInfo(const QString& infoFile, QFileDevice::Permissions* permissions = nullptr)
{
    QFile f(infoFile);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray raw = f.readAll();
    const int zero = raw.indexOf('\0');
    if (permissions) {
        QFile mode(modeFileOf(infoFile));
        *permissions = mode.open(QIODevice::ReadOnly) ? permissionsOf(mode.readAll()) : QFileDevice::Permissions();
        // Empty permissions also stand for an unreadable mode file or text; the older form inside
        // the info file is then tried.
        if (*permissions == QFileDevice::Permissions() && zero >= 0)
            *permissions = permissionsOf(raw.mid(zero + 1));
    }
    return QString::fromLatin1(zero < 0 ? raw : raw.left(zero));
}

// The mode an info file kept, else the copy's own (an older updater's backup).
QFileDevice::Permissions keptOrOwn(QFileDevice::Permissions kept, const QString& copy)
{
    return kept != QFileDevice::Permissions() ? kept : QFileInfo(copy).permissions();
}

} // namespace

QString UpdateManager::backupInfoFile(const QString& copy)
{
    const QFileInfo info(copy);
    const QString name = info.fileName();
    // The reverse of backupNames(): "/b/libcore(1).so.5" leads to "/b/libcore(1).info". The mark
    // stays, since it stands before the first dot.
    return info.absolutePath() + QLatin1Char('/') + name.left(name.indexOf(QLatin1Char('.')))
           + QStringLiteral(".info");
}

QFileDevice::Permissions UpdateManager::backupPermissions(const QString& copy)
{
    QFileDevice::Permissions kept;
    readInfo(backupInfoFile(copy), &kept);
    return keptOrOwn(kept, copy);
}

// Makes copy, mode and info in the scratch folder, then renames them into the run's folder. On
// failure it removes what it made and returns false. The names must come fresh from backupNames():
// QFile::rename() does not replace an existing file, and the clean-up deletes whatever bears these
// names.
bool UpdateManager::writeBackup(const QString& target, const QPair<QString, QString>& names, bool withInfo,
                                QString* error)
{
    QString ignored;
    // A caller may pass no error pointer; the reference then points at a local string, and the
    // code below needs no test for it.
    QString& why = error ? *error : ignored;
    const QString scratch = QFileInfo(names.first).absolutePath() + QLatin1Char('/') + kUnfinishedBackups;
    const QString copy = scratch + QLatin1Char('/') + QFileInfo(names.first).fileName();
    const QString info = scratch + QLatin1Char('/') + QFileInfo(names.second).fileName();
    const QString mode = modeFileOf(info);
    QDir().mkpath(scratch);
    // The copy first, the info file last: an info file names only a whole
    // copy whose mode is kept.
    const QList<QPair<QString, QString>> moves{{copy, names.first}, {mode, modeFileOf(names.second)}, {info, names.second}};
    // Without an info file the names of mode and info were not written by this call, so just the
    // copy is removed from the run's folder. The scratch folder goes if it is empty.
    const auto takeBack = [&] {
        for (const auto& move : moves) {
            QFile::remove(move.first);
            if (withInfo || move.first == copy)
                QFile::remove(move.second);
        }
        QDir().rmdir(scratch);
    };
    // Left-overs of an earlier attempt under the same names would get in the way of the new files.
    for (const auto& move : moves)
        QFile::remove(move.first);
    if (!FileReplacer::copyFlushed(target, copy, &why)) {
        takeBack();
        return false;
    }
    const QFileDevice::Permissions permissions = QFileInfo(target).permissions();
    // A target of mode 0755 gets a copy of 0750. The full mode is not lost: it goes into the mode
    // file, or for a copy without one it is not needed after the run.
    QFile::setPermissions(copy, permissions & ~kOtherPermissions);
    if (withInfo
        && (!FileReplacer::writeFlushed(mode, modeText(permissions), &why)
            || !FileReplacer::writeFlushed(info, infoText(target), &why))) {
        takeBack();
        return false;
    }
    // The renames run in the order of the list. A crash after the first leaves a copy without its
    // info file, which removeUnfinishedBackups() completes at the next start.
    for (const auto& move : moves) {
        if ((withInfo || move.first == copy) && !QFile::rename(move.first, move.second)) {
            why = tr("the backup copy could not be put in its folder");
            takeBack();
            return false;
        }
    }
    QDir().rmdir(scratch);
    return true;
}

// Runs at the start, before a new run can write backups. It first rescues info files whose copy
// already reached the run's folder, then deletes the scratch folder with what is left in it.
void UpdateManager::removeUnfinishedBackups()
{
    const QDir backups(ApplicationPaths::getInstance()->backupsPath());
    for (const QFileInfo& run : backups.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir scratch(run.absoluteFilePath() + QLatin1Char('/') + kUnfinishedBackups);
        if (!scratch.exists())
            continue;
        // A kill between a backup's renames left its whole copy in the run's
        // folder and its info file here: the info (and its mode) is put
        // beside it.
        for (const QString& name : scratch.entryList({QStringLiteral("*.info")}, QDir::Files | QDir::Hidden)) {
            QFile info(scratch.filePath(name));
            const QString target = UpdatePaths::fileName(readInfo(info.fileName()));
            const int dot = target.indexOf(QLatin1Char('.'));
            // The name of the copy is put together from the info file's base, less the 5
            // characters of ".info", and the target's suffix: "libcore(1).info" naming a target
            // "libcore.so.5" gives "libcore(1).so.5".
            const QString copy = run.absoluteFilePath() + QLatin1Char('/') + name.left(name.size() - 5)
                                 + QLatin1Char('.') + (dot < 0 ? QString() : target.mid(dot + 1));
            const QString placed = run.absoluteFilePath() + QLatin1Char('/') + name;
            // Without a whole copy the info file has nothing to describe, and one already in place
            // is not replaced; both kinds go with the scratch folder.
            if (target.isEmpty() || !QFileInfo(copy).isFile() || QFile::exists(placed))
                continue;
            // The mode goes ahead of the info file here too, so an info file in place still
            // implies that its mode is kept.
            if (QFile::exists(modeFileOf(info.fileName())) && !QFile::exists(modeFileOf(placed)))
                QFile::rename(modeFileOf(info.fileName()), modeFileOf(placed));
            if (QFile::rename(info.fileName(), placed))
                qDebug() << QStringLiteral("Backup %1 cut short before its info file: the info file was put beside it")
                                .arg(copy);
        }
        const int cut = scratch.entryList(QDir::Files | QDir::Hidden).size();
        scratch.removeRecursively();
        if (cut > 0)
            qDebug() << QStringLiteral("Removed %1 backup files cut short in %2").arg(cut).arg(run.absoluteFilePath());
    }
}

void UpdateManager::backupFiles()
{
    emit myCurrentWork(tr("Start backup files"));
    emit setHWStatus(QStringLiteral("UPDATE_STEP_3"), true, tr("Backing up existing files"));
    // Maps a target to its backup copy for the current run. copyNewFiles() reads it, and
    // discardBackups() deletes the copies named in it.
    m_backups.clear();
    const QString folder = backupFolder();
    // The programs of each file beside its backup, for a later restore.
    QList<QPair<QString, QList<ProgramFiles>>> programs;
    for (const QueueFile& file : files()) {
        const QString target = UpdatePaths::resolve(file.saveAs);
        if (!replaces(file) || file.saveAs.isEmpty() || !QFileInfo(target).isFile())
            continue;
        const QList<ProgramFiles> own = programsOf(file);
        if (!own.isEmpty())
            programs << qMakePair(target, own);
    }
    // Noted before any copy: a folder a kill cuts short still names the
    // programs of the copies it holds, for a later restore.
    m_notedPrograms = 0;
    // The number noted is remembered so that discardBackups() can take back exactly these entries;
    // another run of the same minute may have written to the same folder. If the note fails the
    // count stays 0 and the backup goes on.
    if (!programs.isEmpty() && !BackupPrograms::add(folder, programs))
        qDebug() << QStringLiteral("The programs of the backed-up files could not be noted in %1").arg(folder);
    else
        m_notedPrograms = programs.size();
    for (const QueueFile& file : files()) {
        const QString target = UpdatePaths::resolve(file.saveAs);
        // Only what this update puts in place: a file not loaded keeps its place.
        if (!replaces(file) || file.saveAs.isEmpty() || !QFileInfo(target).isFile())
            continue;
        // Made when there is a file to copy, so an update consisting of new files leaves no empty
        // folder from this step.
        QDir().mkpath(folder);
        const QPair<QString, QString> names = backupNames(folder, target);
        QString error;
        if (!writeBackup(target, names, true, &error)) {
            emit myCurrentWork(tr("Error backup file \"%1\" to file \"%2\": %3").arg(target, names.first, error));
            // The target stays out of m_backups. copyNewFiles() sees that and refuses the whole
            // replacement, so one failed copy here stops the update without changing a file.
            continue;
        }
        m_backups.insert(target, names.first);
        emit myCurrentWork(tr("Backup file \"%1\" to file \"%2\"").arg(target, names.first));
    }
    emit myCurrentWork(tr("Backup files complite"));
}

// Called after a replacement that did not take place: the installed files are the old ones, and
// their copies would offer a restore of an update that never happened.
void UpdateManager::discardBackups()
{
    const QString folder = backupFolder();
    for (const QString& copy : qAsConst(m_backups)) {
        const QString info = backupInfoFile(copy);
        QFile::remove(copy);
        QFile::remove(modeFileOf(info));
        QFile::remove(info);
    }
    m_backups.clear();
    BackupPrograms::dropLast(folder, m_notedPrograms);
    m_notedPrograms = 0;
    QDir().rmdir(folder + QLatin1Char('/') + kUnfinishedBackups);
    // Only when empty: an earlier run of the same minute keeps its backups.
    QDir().rmdir(folder);
}

// Adds up the space the update will need at its various places and returns the reason if it does
// not fit, else an empty text. url receives the address of the first file that fails to fit, for
// the event.
QString UpdateManager::roomForUpdate(QString* url) const
{
    DiskSpace::Plan plan;
    const QString folder = backupFolder();
    const QString work = FileInfoParser::updateFolder();
    bool first = true;
    for (const QueueFile& file : files()) {
        if (!replaces(file))
            continue;
        const QString name = UpdatePaths::fileName(file.saveAs);
        const QString target = UpdatePaths::resolve(file.saveAs);
        bool fits = true;
        if (first) {
            // The replacement's staging list and journal, and the run's record.
            for (int k = 0; k < 3; ++k)
                fits = plan.add(work, 0, name) && fits;
            first = false;
        }
        // An existing target costs a backup and two small files beside it as well as the new copy;
        // a new target costs the copy alone.
        const QFileInfo old(target);
        if (!file.saveAs.isEmpty() && old.isFile()) {
            // add() stands before the && so that it is also called after an earlier failure. The
            // other way round, a false fits would skip it and the plan would miss that need.
            fits = plan.add(folder, old.size(), name) && fits;   // the backup copy
            fits = plan.add(folder, 0, name) && fits;            // its info file
            fits = plan.add(folder, 0, name) && fits;            // its mode file
        }
        // The new copy, written beside its target before it is renamed over it.
        fits = plan.add(target, QFileInfo(file.uploadName).size(), name) && fits;
        if (!fits && url && url->isEmpty())
            *url = file.url;
    }
    return plan.shortfall();
}

void UpdateManager::programsBeforeUpdate()
{
    // The caller sets the state beforehand: 9 for a restore, 5 for an update.
    const bool restore = m_workState == 9;
    const QString state = restore ? QStringLiteral("RESTORE_STEP_1") : QStringLiteral("UPDATE_STEP_3");
    emit myCurrentWork(restore ? tr("Start operation with program before restore")
                               : tr("Start operation with program before update"));
    emit setHWStatus(state, true, restore ? tr("Actions with the programs before restore files.")
                                          : tr("Actions with the programs before upgrade files."));
    if (m_programs) {
        // What the description wants done around an update happens for a restore as well, with the
        // action it names, which may also be a start.
        for (const ProgramFiles& program : qAsConst(*m_programs))
            if (program.beforeUpdate != ProgramFiles::NoAction)
                m_programController->addProgramQueue(&program, program.beforeUpdate);
        for (const QueueFile& file : files()) {
            // During a restore the file queue belongs to the last check and says nothing about the
            // files put back; their programs come from m_restorePrograms.
            if (restore || !replaces(file))
                continue;
            for (const ProgramFiles& program : programsOf(file))
                m_programController->addProgramQueue(&program, ProgramFiles::Stop);
        }
    }
    if (restore)
        for (const ProgramFiles& program : qAsConst(m_restorePrograms))
            m_programController->addProgramQueue(&program, ProgramFiles::Stop);
    emit setHWStatus(state, true, restore ? tr("Waiting for stop programs to restore files.")
                                          : tr("Waiting for stop programs to update files."));
    // Nothing may be queued after this call, because the queue is filled while no phase runs. Its
    // end comes back as programQueuedEmpty().
    m_programController->startCheckQueue(true);
}

// The turning point of a run: the controller reports the end of a phase and m_workState tells
// which one it was. 5 and 9 end the stop phase of an update or a restore and lead to the copy and
// the start phase; 7 and 11 end the start phase and close the run. The signal is ignored in other
// states.
void UpdateManager::programQueuedEmpty()
{
    switch (m_workState) {
    case 5:
        m_workState = 6;
        emit myCurrentWork(tr("All operation with program before update complite"));
        saveRecord(ApplyRecord::Phase::Copy);
        // copyNewFiles() leaves the state at 7, whether the files were replaced or not, so the
        // stopped programs are started again after a failed copy too.
        copyNewFiles();
        saveRecord(ApplyRecord::Phase::Start);
        programsAfterUpdate();
        break;
    case 7:
        // Removed after the start phase has ended and not sooner: a crash before this point must
        // still find out which programs to start.
        ApplyRecord::remove(FileInfoParser::updateFolder());
        m_workState = 8;
        emit myCurrentWork(tr("All operation with program after update complite"));
        emit myCurrentWork(tr("Update files complite"));
        emit updateFilesComplite(m_updateReport);
        emit setHWStatus(QStringLiteral("UPDATE_COMPLITE"), true, tr("Update files complite. Waiting for next command."));
        qDebug() << QString(90, QLatin1Char('='));
        break;
    case 9:
        m_workState = 10;
        emit myCurrentWork(tr("All operation with program before restore complite"));
        saveRecord(ApplyRecord::Phase::Copy);
        // Leaves the state at 11, on failure as well, which is how programsAfterUpdate() knows
        // that it works for a restore.
        restoreFilesToDate();
        saveRecord(ApplyRecord::Phase::Start);
        programsAfterUpdate();
        break;
    case 11:
        ApplyRecord::remove(FileInfoParser::updateFolder());
        m_workState = 12;
        emit myCurrentWork(tr("All operation with program after restore complite"));
        // A failed restore gets here too, after its programs have been started; the stored reason
        // decides which result is reported.
        if (m_restoreError.isEmpty()) {
            emit myCurrentWork(tr("Restore complite"));
            emit restoreComplite(true, m_restoredCount);
            emit setHWStatus(QStringLiteral("RESTORE_COMPLITE"), true,
                             tr("Restore files complite. Waiting for next command."));
        } else {
            emit myCurrentWork(tr("Restore not complite: %1").arg(m_restoreError));
            emit restoreComplite(false, 0);
            emit setHWStatus(QStringLiteral("RESTORE_COMPLITE"), true,
                             tr("Files not restored. Waiting for next command."));
        }
        qDebug() << QString(90, QLatin1Char('='));
        break;
    default:
        break;
    }
}

// Hands the files to FileReplacer as one set, so they are replaced together or not at all, then
// records the result for each file, in the event and in the report. ids, items and prefixes are
// filled side by side and belong together by index.
void UpdateManager::copyNewFiles()
{
    m_updateReport.clear();
    emit myCurrentWork(tr("Copy new files and rewrite old files"));
    emit setHWStatus(QStringLiteral("UPDATE_STEP_3"), true, tr("Copy new files and rewrite old files"));

    QList<int> ids;
    QList<FileReplacer::Item> items;
    QStringList prefixes;
    bool backupsWhole = true;
    for (const QueueFile& file : files()) {
        if (!replaces(file))
            continue;
        FileReplacer::Item item;
        item.source = file.uploadName;
        item.target = UpdatePaths::resolve(file.saveAs);
        // Asked before the replacement, after which each target would exist; it decides about the
        // backup, the permissions and the wording of the log line.
        const bool exists = QFileInfo::exists(item.target);
        if (exists) {
            item.backup = m_backups.value(item.target);
            // A file that has no whole backup could never be put back.
            backupsWhole = backupsWhole && !item.backup.isEmpty();
        } else if (UpdatePaths::isProgramPlace(item.target)) {
            item.permissions = kProgramPermissions;
        } else if (!UpdatePaths::contains(UpdatePaths::canonical(UpdatePaths::dataRoot()),
                                          UpdatePaths::canonical(item.target))) {
            item.permissions = kSharedPermissions;
        }
        prefixes << (exists ? tr("Rewrite ") : tr("Create "));
        ids << file.id;
        items << item;
    }

    QString error;
    // replace() is not reached when there is nothing to do or when an existing target lacks its
    // backup, since a failure half-way could then not be undone.
    const bool replaced = !items.isEmpty() && backupsWhole && FileReplacer(FileInfoParser::updateFolder()).replace(items, &error);
    if (!backupsWhole)
        error = tr("the backup of the files is not whole");
    if (!items.isEmpty() && !replaced) {
        emit myCurrentWork(tr("Files not replaced: %1").arg(error));
        discardBackups();
    }

    QStringList done;
    QStringList failed;
    QString lines;
    for (int k = 0; k < ids.size(); ++k) {
        // The entry in the parser's queue itself is changed, so that cleanUpdateFolder() and later
        // checks of the state see it.
        QueueFile& file = (*m_files)[ids.at(k)];
        const QString target = items.at(k).target;
        if (replaced) {
            done << QStringLiteral("file") << target;
            // Marks the downloaded copy as used up; cleanUpdateFolder() deletes copies in this
            // state.
            file.setState(fsMoved);
            lines += QStringLiteral("\t<file md5=\"%1\">%2</file>\n")
                         .arg(xmlValue(FileInfoParser::md5OfFile(target)), xmlValue(target));
        } else {
            failed << QStringLiteral("file") << target;
        }
        emit myCurrentWork(prefixes.at(k) + tr("file \"%1\" %2").arg(target, replaced ? tr("is Ok") : tr("no make")));
    }
    if (!done.isEmpty()) {
        // Two entries for each file: 3 files make 6, and the key just added makes 7, which integer
        // division also halves to 3.
        done << QStringLiteral("updatedCount") << QString::number(done.size() / 2);
        m_dbManager->addEvent(UpdateDone, done);
    }
    if (!failed.isEmpty()) {
        failed << QStringLiteral("errorCount") << QString::number(failed.size() / 2);
        m_dbManager->addEvent(UpdateFailed, failed);
    }
    if (!lines.isEmpty())
        m_updateReport = QStringLiteral("<report name=\"updatedFiles\" dateTime=\"%1\">\n")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                         + lines + QStringLiteral("</report>");
    cleanUpdateFolder();
    emit myCurrentWork(tr("Copy new files complite"));
    m_workState = 7;
}

void UpdateManager::cleanUpdateFolder()
{
    const QDir folder(FileInfoParser::updateFolder());
    // Deletes copies that were installed. Copies of files that were not moved stay for a later
    // check, and files that the queue does not know are not touched.
    for (const QFileInfo& listed : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        for (const QueueFile& file : files()) {
            if (file.uploadName.compare(listed.absoluteFilePath(), Qt::CaseInsensitive) != 0)
                continue;
            if (file.state == fsMoved)
                QFile::remove(listed.absoluteFilePath());
            // The first queue entry naming this file decides; the search ends whether or not the
            // copy was deleted.
            break;
        }
    }
}

void UpdateManager::programsAfterUpdate()
{
    // The state has to be 7 or 11 by now; the copy steps and resumeCutRun() see to that.
    const bool restore = m_workState == 11;
    const QString state = restore ? QStringLiteral("RESTORE_STEP_3") : QStringLiteral("UPDATE_STEP_3");
    emit myCurrentWork(restore ? tr("Start operation with program after restore")
                               : tr("Start operation with program after update"));
    emit setHWStatus(state, true, restore ? tr("Actions with the programs after restore files.")
                                          : tr("Actions with the programs after upgrade files."));
    // The queue the run recorded before it stopped anything: the same after a
    // crash as in the run itself.
    for (const auto& program : qAsConst(m_record.programs))
        m_programController->addProgramQueue(&program.first, program.second);
    emit setHWStatus(state, true, restore ? tr("Waiting for run programs after restore files.")
                                          : tr("Waiting for run programs after update files."));
    m_programController->startCheckQueue(false);
}

// Plans the restore, writes its record and starts the stop phase. A refusal is answered with
// restoreComplite(false, 0), so the caller gets a result either way.
void UpdateManager::startRestore(QDateTime date)
{
    // Off by default; and never in the middle of another step, whose files
    // and programs it would cross.
    const bool idle = m_workState == 0 || m_workState == 2 || m_workState == 8 || m_workState == 12;
    // Idle covers the states before the first check, after a finished check, after an update and
    // after a restore. State 4 is not among them: an update may be about to start from it.
    if (Settings::instance()->getValue<Setting::updater>(Setting::updater::restoreByDate).toInt() != 1 || !idle) {
        emit restoreComplite(false, 0);
        return;
    }
    m_restoreDate = date;
    m_restoredCount = 0;
    // The restore's lines in an update log of its own, beside the checks'.
    openNewLog();
    emit myCurrentWork(tr("Start restore files to date") + QStringLiteral(": ")
                       + m_restoreDate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // Must precede the record, which is built from the lists of items and programs that the plan
    // fills.
    planRestore();
    // Stopped and started as an update does: the programs of the files put
    // back, and those the description asks for around every update.
    m_record = ApplyRecord();
    m_record.kind = ApplyRecord::Kind::Restore;
    m_record.commandMark = m_dbManager->lastCommandRow();
    m_restoreError.clear();
    recordAfterUpdatePrograms();
    for (const ProgramFiles& program : qAsConst(m_restorePrograms))
        m_record.programs << qMakePair(program, ProgramFiles::Start);
    // The backup copy's checksum lets a restart tell whether the target was already restored, and
    // whether the copy is still sound enough to finish with.
    for (const FileReplacer::Item& item : qAsConst(m_restoreItems))
        m_record.files << ApplyRecord::File{item.target, item.source, FileInfoParser::md5OfFile(item.source)};
    m_workState = 9;
    // A restore has no backup phase of its own in the record: the present files are copied during
    // its copy phase.
    saveRecord(ApplyRecord::Phase::Stop);
    programsBeforeUpdate();
}

// Chooses one backup copy for each target, so that the files become what they were at
// m_restoreDate, and collects the programs that have to stop for it. It changes nothing on disk.
void UpdateManager::planRestore()
{
    m_restoreItems.clear();
    m_restorePrograms.clear();
    const QDir backups(ApplicationPaths::getInstance()->backupsPath());
    const QFileInfoList folders = backups.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time);
    QList<QPair<QDateTime, QString>> kept;
    for (const QFileInfo& f : folders) {
        // Folders whose name is no stamp are passed over; among them are the "_restore" folders,
        // which hold the state before a restore.
        const QDateTime stamp = QDateTime::fromString(f.fileName(), kLogStampFormat);
        // The date is cut down to its minute, as the folder names have no seconds: for 10:30:45 a
        // folder stamped 10:30 still counts.
        if (stamp.isValid() && stamp >= m_restoreDate.addSecs(-m_restoreDate.time().second())
                                            .addMSecs(-m_restoreDate.time().msec()))
            kept << qMakePair(stamp, f.absoluteFilePath());
    }
    // Newest first: the oldest folder since the date speaks last for a file.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const QPair<QDateTime, QString>& a, const QPair<QDateTime, QString>& b) { return a.first > b.first; });
    QMap<QString, QString> chosen;   // target (lower case) -> backup copy
    QMap<QString, QString> targets;  // target (lower case) -> target
    QMap<QString, QFileDevice::Permissions> modes;   // target (lower case) -> its mode when backed up
    QMap<QString, QList<ProgramFiles>> programs;   // target (lower case) -> the programs of its update
    const QString settingsFile = QFileInfo(ApplicationPaths::getInstance()->settingsFile()).absoluteFilePath();
    const QString config = QDir::current().absoluteFilePath(QStringLiteral("config.conf"));
    // Later inserts replace earlier ones. With a date of 09:30 and copies of one file from 10:00
    // and 11:00, the 11:00 copy is entered first and the 10:00 copy takes its place; that one
    // holds the file as it was before the first update after the date.
    for (const auto& folder : qAsConst(kept)) {
        const QMap<QString, QList<ProgramFiles>> folderPrograms = BackupPrograms::read(folder.second);
        const QFileInfoList infos = QDir(folder.second).entryInfoList({QStringLiteral("*.info")}, QDir::Files, QDir::Time);
        for (const QFileInfo& info : infos) {
            QFileDevice::Permissions kept;
            const QString target = readInfo(info.absoluteFilePath(), &kept);
            if (target.isEmpty())
                continue;
            // The settings files keep their present content, so a restore does not turn back the
            // configuration.
            if (target.compare(config, Qt::CaseInsensitive) == 0 || target.compare(settingsFile, Qt::CaseInsensitive) == 0)
                continue;
            // Only what an update may write: the info file is data.
            if (!UpdatePaths::refuseTarget(target).isEmpty()) {
                emit myCurrentWork(tr("Restore of \"%1\" refused").arg(target));
                continue;
            }
            // The target's suffix and the info file's base, mark included, give the name of the
            // copy, as backupNames() made it.
            const QString name = UpdatePaths::fileName(target);
            const int dot = name.indexOf(QLatin1Char('.'));
            const QString infoName = info.fileName();
            const QString copy = info.absolutePath() + QLatin1Char('/') + infoName.left(infoName.indexOf(QLatin1Char('.')))
                                 + QLatin1Char('.') + (dot < 0 ? QString() : name.mid(dot + 1));
            if (!QFileInfo(copy).isFile())
                continue;
            // Keys are in lower case, so paths that differ in letter case alone count as one
            // target; the spelling to write to comes from targets.
            chosen.insert(target.toLower(), copy);
            modes.insert(target.toLower(), keptOrOwn(kept, copy));
            targets.insert(target.toLower(), target);
            // Replaced even by an empty list, so that the programs belong to the same backup as
            // the chosen copy.
            programs.insert(target.toLower(), folderPrograms.value(target.toLower()));
        }
    }
    for (auto it = chosen.constBegin(); it != chosen.constEnd(); ++it) {
        FileReplacer::Item item;
        item.source = it.value();
        item.target = targets.value(it.key());
        item.permissions = modes.value(it.key());
        m_restoreItems << item;
        for (ProgramFiles program : programs.value(it.key())) {
            // Several files may name the same program. Ids from different descriptions cannot be
            // compared, so type, name and parameters decide.
            bool known = false;
            for (const ProgramFiles& p : qAsConst(m_restorePrograms))
                known = known || (p.isService == program.isService && p.name == program.name && p.param == program.param);
            if (known)
                continue;
            // Ids of several updates' descriptions may meet: the controller
            // keeps one entry per id.
            program.id = kRestoreProgramIds + m_restorePrograms.size();
            m_restorePrograms << program;
        }
    }
}

// Runs once the programs have stopped, or straight from finishCutRestore(). It leaves its result
// in m_restoredCount or m_restoreError and sets the state for the start phase in both cases.
void UpdateManager::restoreFilesToDate()
{
    emit setHWStatus(QStringLiteral("RESTORE_STEP_2"), true, tr("Start restore files."));
    // The files as they are now go to a backup of this run first, so that a
    // failed rename can put them back; then all are put in place together.
    const QString own = backupFolder() + QStringLiteral("_restore");
    QList<FileReplacer::Item> items;
    bool whole = true;
    // Each item is a copy of its own here, so m_restoreItems stays without backup paths.
    for (FileReplacer::Item item : qAsConst(m_restoreItems)) {
        if (QFileInfo(item.target).isFile()) {
            QDir().mkpath(own);
            const QPair<QString, QString> names = backupNames(own, item.target);
            QString error;
            // No info file is written: the copy serves to undo this replacement, and planRestore()
            // does not read the folder.
            if (!writeBackup(item.target, names, false, &error)) {
                emit myCurrentWork(tr("Error backup file \"%1\" to file \"%2\": %3").arg(item.target, names.first, error));
                // The loop goes on in order to log the remaining files, but one missing copy is
                // enough to prevent the replacement.
                whole = false;
            }
            item.backup = names.first;
        }
        emit myCurrentWork(tr("Restore \"%1\" to \"%2\"").arg(item.source, item.target));
        items << item;
    }
    QString error;
    if (whole && FileReplacer(FileInfoParser::updateFolder()).replace(items, &error)) {
        m_restoredCount += items.size();
    } else {
        m_restoreError = whole ? error : tr("the backup of the files is not whole");
        emit myCurrentWork(tr("Files not restored: %1").arg(m_restoreError));
        // The files are as they were: their copies would only take room.
        for (const FileReplacer::Item& item : qAsConst(items))
            if (!item.backup.isEmpty())
                QFile::remove(item.backup);
        // rmdir() removes empty folders and nothing else, so copies of another restore under the
        // same stamp are kept.
        QDir().rmdir(own + QLatin1Char('/') + kUnfinishedBackups);
        QDir().rmdir(own);
    }
    m_workState = 11;
}

// Replaces the copy in the folder without losing the old one. QFile::copy() refuses an existing
// target, so the old file is moved to ".bak" first; if the copy fails, it is moved back over
// whatever was half written.
void UpdateManager::copyIntoForUpdate(const QString& source, const QString& folder)
{
    const QString target = folder + QLatin1Char('/') + QFileInfo(source).fileName();
    const QString bak = target + QStringLiteral(".bak");
    if (QFile::exists(target)) {
        // A left-over ".bak" would make the following rename fail, because QFile::rename() does
        // not overwrite.
        QFile::remove(bak);
        QFile::rename(target, bak);
    }
    const bool copied = QFile::copy(source, target);
    if (QFile::exists(bak)) {
        if (copied) {
            QFile::remove(bak);
        } else {
            QFile::remove(target);
            QFile::rename(bak, target);
        }
    }
    if (copied)
        qDebug() << QStringLiteral("\"%1 %2\"").arg(QFileInfo(source).absoluteFilePath(), tr("copied to forUpdate"));
}

void UpdateManager::copyToForUpdate()
{
    if (QFile::exists(rebootMarker())) {
        // The marker counts once: the start right after the reboot leaves the folder as it is, the
        // next start fills it again.
        QFile::remove(rebootMarker());
        return;
    }
    const QString gui = guiFolder();
    const QString target = forUpdateFolder();
    QDir().mkpath(target);
    auto isLibrary = [](const QString& name) {
        const QString lower = name.toLower();
        // Versioned names count too: "libcore.so.5" contains ".so." although it does not end in
        // ".so".
        return lower.endsWith(QLatin1String(".so")) || lower.contains(QLatin1String(".so."));
    };
    for (const QFileInfo& f : QDir(gui).entryInfoList(QDir::Files)) {
        const QString lower = f.fileName().toLower();
        const bool plugin = lower.endsWith(QLatin1String(".plugin.so"));
        // The updater itself and the libraries beside it are taken, while plug-ins of the
        // interface, "x.plugin.so", are left out.
        if (lower == QLatin1String("updater") || (isLibrary(lower) && !plugin))
            copyIntoForUpdate(f.absoluteFilePath(), target);
    }
    for (const QString& sub : {QStringLiteral("sqldrivers"), QStringLiteral("plugins/sqldrivers")}) {
        const QDir source(gui + QLatin1Char('/') + sub);
        if (!source.exists())
            continue;
        // The sub-folder is kept, so the database drivers lie in the same relative place as in the
        // source.
        const QString into = target + QLatin1Char('/') + sub;
        QDir().mkpath(into);
        for (const QFileInfo& f : source.entryInfoList(QDir::Files))
            if (isLibrary(f.fileName()))
                copyIntoForUpdate(f.absoluteFilePath(), into);
    }
}

void UpdateManager::prepareToReboot()
{
    emit myCurrentWork(tr("Program is not running. Need reboot PC !!!"));
    const QString manager =
        Settings::instance()->getValue<Setting::programms>(Setting::programms::headProgram).toString().toLower();
    // With any other head program the reboot goes as a command through the database. For this one
    // the updater enters a program into the manager's list and reboots by itself.
    if (manager != QLatin1String("tarvik process manager daemon")) {
        m_dbManager->addNeedRebootCommand();
        return;
    }
    QSettings* storage = Settings::instance()->getStorage();
    storage->sync();
    // The entry is appended: with 2 entries in the array, n is 2, the new one gets index 2 and the
    // size becomes 3. Existing entries are not written again.
    const int n = storage->beginReadArray(QStringLiteral("watchedApps"));
    storage->endArray();
    storage->beginWriteArray(QStringLiteral("watchedApps"), n + 1);
    storage->setArrayIndex(n);
    storage->setValue(QStringLiteral("type"), QStringLiteral("app"));
    storage->setValue(QStringLiteral("program"),
                      QDir(ApplicationPaths::getInstance()->appPath()).absolutePath() + QStringLiteral("/forUpdate/cap.exe"));
    storage->setValue(QStringLiteral("dname"), QString());
    storage->endArray();
    // Written out before the reboot is asked for, so that the entry is not lost with the process.
    storage->sync();
    QDir().mkpath(QFileInfo(rebootMarker()).absolutePath());
    QFile marker(rebootMarker());
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        marker.write("This file created, before rebooting in Updater.exe");
        marker.close();
    }
    m_programController->reboot();
}

QString UpdateManager::descriptionFolder()
{
    return FileInfoParser::updateFolder() + QLatin1Char('/') + UpdaterConstants::kDescriptionFolder + QLatin1Char('/');
}

QString UpdateManager::descriptionName()
{
    const QString name =
        Settings::instance()->getValue<Setting::uri>(Setting::uri::updateDescription).toString().trimmed();
    return name.isEmpty() ? QString(UpdaterConstants::kDefaultDescription) : name;
}

const FileQueue& UpdateManager::files() const
{
    // Gives callers a valid empty queue as long as no check has supplied one, so they can loop
    // without testing the pointer.
    static const FileQueue none;
    return m_files ? *m_files : none;
}

const GroupTable& UpdateManager::groups() const
{
    static const GroupTable none;
    return m_groups ? *m_groups : none;
}

// Starts a check: clears the last one, lists the description documents to fetch and begins with
// the first. The rest follows from the loader's signal through descriptionLoaded() and
// loadNextDescription() to endOfCheck().
void UpdateManager::loadInfo()
{
    Settings* settings = Settings::instance();
    settings->save();
    m_parser->reset();
    m_parser->setKnownIds(m_dbManager->providerAndGroupIds());
    qDeleteAll(m_descriptions);
    m_descriptions.clear();
    // A new stamp for each check, hence a log and a backup folder of its own unless two fall in
    // the same minute.
    openNewLog();
    m_updateReport.clear();

    const QString folder = descriptionFolder();
    QDir dir(folder);
    if (dir.exists()) {
        // Old documents are removed, so that a failed download cannot leave one behind that looks
        // freshly loaded.
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            dir.remove(name);
    } else {
        QDir().mkpath(folder);
    }

    QString base = slashed(settings->getValue<Setting::uri>(Setting::uri::updateServer).toString());
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString document = descriptionName();
    const QString dealer = settings->getValue<Setting::auth>(Setting::auth::dealerId).toString();
    const QString point = settings->getValue<Setting::auth>(Setting::auth::pointId).toString();
    const QString user = settings->getValue<Setting::auth>(Setting::auth::userId).toString();
    // The levels nest: dealer 7, point 12 and user 3 give "dealer_7/", "dealer_7/point_12/" and
    // "dealer_7/point_12/user_3/". A level without an id adds no document.
    const QString dealerPath = dealer.isEmpty() ? QString() : QStringLiteral("dealer_") + dealer + QLatin1Char('/');
    const QString pointPath = point.isEmpty() ? QString() : dealerPath + QStringLiteral("point_") + point + QLatin1Char('/');
    const QString userPath = user.isEmpty() ? QString() : pointPath + QStringLiteral("user_") + user + QLatin1Char('/');
    auto add = [this, &base, &document](const QString& path, const QString& prefix, bool reportFailure) {
        auto* entry = new DescriptionEntry;
        entry->address = base + path + document;
        entry->name = prefix + document;
        entry->platform = QStringLiteral("all");
        entry->reportFailure = reportFailure;
        entry->zipFirst = true;
        m_descriptions.append(entry);
        return entry;
    };
    if (!dealer.isEmpty())
        add(dealerPath, QStringLiteral("dealer_"), false);
    if (!point.isEmpty())
        add(pointPath, QStringLiteral("point_"), false);
    if (!user.isEmpty())
        add(userPath, QStringLiteral("user_"), false);
    // The general document comes last and is the one whose failure is reported as an event; the
    // documents of the dealer, point and user may be absent.
    m_generalEntry = add(QString(), QString(), true);

    const QString stars(32, QLatin1Char('*'));
    emit myCurrentWork(stars);
    emit myCurrentWork(QStringLiteral("* ") + QCoreApplication::applicationName() + QLatin1Char(' ')
                       + QCoreApplication::applicationVersion());
    emit myCurrentWork(stars);
    emit myCurrentWork(QStringLiteral("Start load files info"));

    m_workState = 1;
    // -1 means that no description is under way, so the call below goes straight to the search for
    // a waiting one.
    m_currentDescription = -1;
    loadNextDescription(false);
}

// Decides what to fetch after a result. An entry gets up to four tries: the zip at its address,
// the zip at the mirror, the xml at that same mirror and the xml back at the first address. Then
// it is marked as failed and the next waiting entry begins.
void UpdateManager::loadNextDescription(bool failed)
{
    if (m_currentDescription >= 0) {
        DescriptionEntry* entry = m_descriptions.at(m_currentDescription);
        if (failed) {
            ++entry->attempts;
            // A first failure in either form changes the server. The second one finds attempts at
            // 2 and falls through to the change of form.
            if (entry->attempts == 1) {
                entry->address = mirrorUrl(entry->address);
                descriptionTry();
                return;
            }
            if (entry->zipFirst) {
                // The count starts again for the xml form. With zipFirst now false, two more
                // failures end the entry.
                entry->attempts = 0;
                entry->zipFirst = false;
                entry->name = descriptionFolder() + QFileInfo(entry->name).completeBaseName() + QLatin1String(".xml");
                entry->address.replace(QLatin1String(".zip"), QLatin1String(".xml"), Qt::CaseInsensitive);
                descriptionTry();
                return;
            }
            entry->state = dsFailed;
        } else {
            entry->state = dsDone;
        }
        m_currentDescription = -1;
    }

    for (int i = 0; i < m_descriptions.size(); ++i) {
        DescriptionEntry* entry = m_descriptions.at(i);
        if (entry->state != dsWaiting)
            continue;
        m_currentDescription = i;
        entry->state = dsFetching;
        entry->zipFirst = true;
        // The local name and the address both change to the zip form here; until then the entry
        // carries the document's own name.
        entry->name = descriptionFolder() + QFileInfo(entry->name).completeBaseName() + QLatin1String(".zip");
        entry->address.replace(QLatin1String(".xml"), QLatin1String(".zip"), Qt::CaseInsensitive);
        descriptionTry();
        return;
    }
    // No entry is waiting and the current index is -1, which descriptionLoaded() takes as the end
    // of the check.
    descriptionLoaded(false);
}

void UpdateManager::descriptionTry()
{
    // While a timer is pending this call has nothing to do; the timer calls the step again.
    if (m_waitingForLoader || waitForLoader(&UpdateManager::descriptionTry))
        return;
    DescriptionEntry* entry = m_descriptions.at(m_currentDescription);
    const QString fileName = QFileInfo(entry->name).fileName();
    emit setHWStatus(QStringLiteral("UPDATE_STEP_1"), true,
                     tr("Start load description file - %1 (attempt %2/%3)").arg(fileName).arg(entry->attempts).arg(2));
    emit myCurrentWork(QStringLiteral("Start load file info - \"%1\" in \"%2\"").arg(fileName, entry->address));
    if (!m_loadManager->download(entry->address, entry->name, 0, descriptionTimeoutMs, m_downloadAuth, false)) {
        // A refused request is a failed try like any other.
        descriptionFailed(QStringLiteral("Error: request refused"));
        // Leads through loadNextDescription() back to this method, at most as often as the entries
        // have tries left.
        descriptionLoaded(true);
    }
}

void UpdateManager::descriptionFailed(const QString& error)
{
    DescriptionEntry* entry = m_descriptions.at(m_currentDescription);
    entry->error = error;
    // An event is written for the general document alone; the reason is kept in the entry for the
    // others as well.
    if (entry->reportFailure)
        m_dbManager->addEvent(FileDownloadFailed, {QStringLiteral("url"), entry->address, QStringLiteral("error"), error});
}

// The loader's one completion signal serves descriptions and files. State 3 means a file of the
// queue, state 1 the current description; a completion in another state is ignored.
void UpdateManager::loadingFileComplite(int fileNumber, bool haveError, QString errorStr)
{
    errorStr = withoutCredentials(errorStr);
    if (m_workState == 3) {
        // The queue may have changed since the transfer began; a number it no longer holds is
        // dropped.
        if (!m_files || !m_files->contains(fileNumber))
            return;
        QueueFile& file = (*m_files)[fileNumber];
        if (haveError && DiskSpace::isNoSpace(errorStr)) {
            // The cut copy goes, so that the disk is as free as before it.
            const QString local = m_currentPartId != 0 ? file.parts.value(m_currentPartId).saveAs : file.uploadName;
            QFile::remove(local);
            // Told by the file's name, not by its copy's.
            const QString name = UpdatePaths::fileName(file.saveAs);
            outOfSpace(file, QStringLiteral("Error loading file \"%1\" from \"%2\": %3")
                                 .arg(name, file.url, QString(errorStr).replace(UpdatePaths::fileName(local), name)));
            // outOfSpace() has closed this file for the check, so the call goes on to the next
            // one, which may be small enough.
            loadFiles();
            return;
        }
        if (m_currentPartId != 0)
            partCompleted(file, haveError, errorStr);
        else
            fileCompleted(file, haveError, errorStr);
        // Both completion methods go on to loadFiles() themselves.
        return;
    }
    if (m_workState != 1 || m_currentDescription < 0 || m_currentDescription >= m_descriptions.size())
        return;
    DescriptionEntry* entry = m_descriptions.at(m_currentDescription);
    if (haveError) {
        descriptionFailed(errorStr);
        descriptionLoaded(true);
        return;
    }
    const QFileInfo local(entry->name);
    // A missing file counts as size 0. The size test applies to plain "http:" addresses; "https:"
    // does not contain that text.
    const qint64 size = local.exists() ? local.size() : 0;
    // A web server's error page stands in for a missing document.
    if (size <= 199 && entry->address.contains(QLatin1String("http:"), Qt::CaseInsensitive)) {
        descriptionFailed(QStringLiteral("Error: 404 not found"));
        descriptionLoaded(true);
        return;
    }
    m_dbManager->addEvent(FileDownloaded, {QStringLiteral("url"), entry->address, QStringLiteral("size"), QString::number(size)});
    entry->error.clear();
    descriptionLoaded(false);
}

// Unpacks the document if need be, checks that it is readable XML, gives it to the parser and asks
// for the next. A failure on the way counts as a failed try, so the other server or form is used.
void UpdateManager::descriptionLoaded(bool failed)
{
    if (m_currentDescription < 0) {
        endOfCheck();
        return;
    }
    DescriptionEntry* entry = m_descriptions.at(m_currentDescription);
    const QString fileName = QFileInfo(entry->name).fileName();
    emit myCurrentWork(QStringLiteral("Loading file info - \"%1\" complite. %2")
                           .arg(fileName, failed ? QStringLiteral("No load file. (%1/2)").arg(entry->attempts + 1)
                                                 : QString()));
    if (failed) {
        loadNextDescription(true);
        return;
    }
    if (QFileInfo(entry->name).suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0) {
        Ziper ziper;
        const QStringList unpacked = ziper.unzip(entry->name);
        if (unpacked.isEmpty()) {
            descriptionFailed(QStringLiteral("Error: archive unpacks to nothing"));
            loadNextDescription(true);
            return;
        }
        const QFileInfo archive(entry->name);
        QFile::remove(entry->name);
        // The unpacked file takes the archive's base name: "dealer_update.zip" holding
        // "update.xml" gives "dealer_update.xml". Documents of different levels would otherwise
        // overwrite each other in the folder.
        const QString target = archive.absolutePath() + QLatin1Char('/') + archive.completeBaseName() + QLatin1Char('.')
                               + QFileInfo(unpacked.first()).suffix();
        if (unpacked.first() != target) {
            QFile::remove(target);
            QFile::rename(unpacked.first(), target);
        }
        entry->name = target;
    }
    // A document that cannot be read is a failed try: the next form may be sound.
    QFile document(entry->name);
    QDomDocument dom;
    // The content is parsed here to find out whether it can be read; the parser below opens the
    // file again by its name.
    if (!document.open(QIODevice::ReadOnly) || !dom.setContent(&document)) {
        document.close();
        descriptionFailed(QStringLiteral("Error: description not readable"));
        loadNextDescription(true);
        return;
    }
    document.close();
    m_parser->parseInfoFile(entry->name, &m_descriptions);
    loadNextDescription(false);
}

// Takes over the parser's merged result, counts what has to be fetched and announces it. If
// nothing is left to fetch, it also settles whether an update can start from copies that an
// earlier check loaded.
void UpdateManager::endOfCheck()
{
    m_parser->totalQueue(m_descriptionDate);
    m_files = m_parser->getFiles();
    m_mirrors = m_parser->getMirrors();
    Settings* settings = Settings::instance();
    const MirrorPair own {slashed(settings->getValue<Setting::uri>(Setting::uri::updateServer).toString()),
                         slashed(settings->getValue<Setting::uri>(Setting::uri::updateMirror).toString())};
    const bool known = std::any_of(m_mirrors->cbegin(), m_mirrors->cend(), [&own](const MirrorPair& pair) {
        return pair.first.compare(own.first, Qt::CaseInsensitive) == 0
               && pair.second.compare(own.second, Qt::CaseInsensitive) == 0;
    });
    // The configured pair is added unless a description named it already, so mirrorUrl() can also
    // use it for files.
    if (!known) {
        m_mirrors->append(own);
        emit myCurrentWork(QStringLiteral("Add url mirror: ") + own.first + QStringLiteral(" = ") + own.second);
    }
    m_groups = m_parser->getGroups();
    m_programs = m_parser->getPrograms();
    m_inPlace.clear();
    // Before the counting, so that refused files appear neither in the totals nor in the announced
    // size.
    dropRefused();
    m_workState = 2;
    m_currentPartId = 0;
    m_needLoadCount = 0;
    m_loadedCount = 0;
    m_loadedBytes = 0;
    m_loadedFiles.clear();

    int toLoad = 0;
    int partsToLoad = 0;
    int duplicates = 0;
    qint64 bytes = 0;
    for (const QueueFile& file : qAsConst(*m_files)) {
        if (file.duplicateOf != 0)
            ++duplicates;
        if (file.state == fsLoaded)
            continue;
        // toLoad counts files, duplicates included, while m_needLoadCount counts transfers. A file
        // of 4 parts with 1 loaded adds 1 to the first and 3 to the second; a duplicate adds
        // nothing to the second, as its bytes come with the file it repeats.
        ++toLoad;
        for (const ZipPart& part : file.parts) {
            if (part.state != fsLoaded)
                ++partsToLoad;
        }
        if (file.duplicateOf != 0)
            continue;
        if (file.parts.isEmpty()) {
            ++m_needLoadCount;
            bytes += file.size;
        } else {
            for (const ZipPart& part : file.parts) {
                if (part.state != fsLoaded) {
                    ++m_needLoadCount;
                    bytes += part.size;
                }
            }
        }
    }
    // The base of the percentage that completionTail() shows.
    m_bytesToLoad = bytes;
    m_loadManager->resetStatistics();
    emit myCurrentWork(QStringLiteral("To update prepared %1 files. Need load %2 files (%3 zip parts). Total size to download = %4")
                           .arg(m_files->size())
                           .arg(toLoad)
                           .arg(QStringLiteral("Actual count files to load = %1 them %2").arg(m_needLoadCount).arg(partsToLoad))
                           .arg(sizeToText(bytes)));
    m_dbManager->addEvent(UpdatesAnalysed, {QStringLiteral("needLoadFiles"), QString::number(m_needLoadCount),
                                            QStringLiteral("size"), QString::number(bytes)});
    qDebug() << QStringLiteral("Queue contains %1 files: %2 dublicates").arg(m_files->size()).arg(duplicates);

    // Nothing read at all is no update with nothing to do.
    const bool generalMissing = m_files->isEmpty() && m_generalEntry && m_generalEntry->state == dsFailed;
    emit setHWStatus(QStringLiteral("UPDATE_STEP_1"), true,
                     generalMissing ? tr("Loading description files failed. Waiting for next command.")
                                    : tr("Loading description files complite. Waiting for next command."));
    emit loadInfoComplite(m_files->size(), toLoad, bytes);
    // The service starts the download cycle from that signal, whose end may
    // already have started the update: the check goes on no further.
    if (m_workState != 2 || toLoad > 0)
        return;
    if (m_files->isEmpty()) {
        // Set before the signals, so that a receiver finds the check finished. A missing general
        // description is not reported as an update with nothing to do.
        m_workState = 8;
        if (!generalMissing) {
            emit myCurrentWork(QStringLiteral("No files to update. Update complite."));
            m_dbManager->addEvent(UpdateDone, {QStringLiteral("updatedCount"), QStringLiteral("0")});
        }
        emit updateFilesComplite(m_updateReport);
        return;
    }
    // Every file was loaded by an earlier check.
    m_workState = 4;
    QList<int> missing = m_refusedGroups;
    for (const QueueFile& file : qAsConst(*m_files)) {
        if (file.state != fsLoaded && file.groupId != 0 && !missing.contains(file.groupId))
            missing << file.groupId;
    }
    // Must precede toReplace(), which asks takesPart() and so depends on the groups chosen here.
    m_updateGroups = groupsToUpdate(missing);
    emit myCurrentWork(QStringLiteral("No files to downloading. Downloading files complite."));
    m_dbManager->addEvent(NewFilesDownloaded, {QStringLiteral("loadedCount"), QStringLiteral("0"),
                                               QStringLiteral("loadedBytes"), QStringLiteral("0")});
    // Something must remain that takes part and differs from its installed target; otherwise
    // programs would be stopped for nothing.
    const bool canUpdate = !m_updateGroups.isEmpty() && !toReplace().isEmpty();
    emit loadFilesComplite(canUpdate, 0, 0, QStringList());
    if (canUpdate)
        return;
    m_workState = 8;
    emit myCurrentWork(QStringLiteral("No files to update. Update complite."));
    emit updateFilesComplite(m_updateReport);
}

// Takes refused files out of the queue and remembers their groups, because a group that lacks one
// of its files is not updated at all.
void UpdateManager::dropRefused()
{
    m_refusedGroups.clear();
    if (!m_files)
        return;
    for (auto it = m_files->begin(); it != m_files->end();) {
        if (!it->isRefused()) {
            ++it;
            continue;
        }
        // The parser's line in the update log and this event tell it; nothing
        // of it is fetched, backed up or replaced.
        m_dbManager->addEvent(UpdateFailed, {QStringLiteral("file"), it->saveAs, QStringLiteral("error"), it->refusal,
                                             QStringLiteral("errorCount"), QStringLiteral("1")});
        if (it->groupId != 0 && !m_refusedGroups.contains(it->groupId))
            m_refusedGroups << it->groupId;
        // erase() returns the entry after the removed one, so the loop does not step forward
        // itself in this branch.
        it = m_files->erase(it);
    }
}

// Returns the groups that can be installed whole. A failed group blocks its ancestors and the
// groups below a blocked one. If group 2 fails and groups 2 and 3 have parent 1, then 1, 2 and 3
// are out, while an unrelated group 4 and the files of group 0 remain.
QList<int> UpdateManager::groupsToUpdate(const QList<int>& failedGroups) const
{
    static const GroupTable noGroups;
    const GroupTable& groups = m_groups ? *m_groups : noGroups;
    QList<int> blocked = failedGroups;
    // The list grows while it is walked, so a parent added here has its own parent looked up in
    // turn; the contains test ends the climb if parents form a ring.
    for (int i = 0; i < blocked.size(); ++i) {
        const int parent = groups.value(blocked.at(i)).parent;
        // 0 means no parent. In the blocked list it would block each group that has no parent.
        if (parent != 0 && !blocked.contains(parent))
            blocked << parent;
    }
    QList<int> result;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (failedGroups.isEmpty()) {
            result << it.key();
        } else if (blocked.contains(it.key()) || blocked.contains(it->parent)) {
            blocked << it.key();
        } else {
            result << it.key();
        }
    }
    result << 0;
    // Groups without files in the queue are dropped, so an empty result tells the callers that
    // there is nothing to install.
    QSet<int> used;
    for (const QueueFile& file : files())
        used.insert(file.groupId);
    QList<int> kept;
    for (int id : qAsConst(result)) {
        if (used.contains(id))
            kept << id;
    }
    return kept;
}

namespace {

// A copy shorter than the file and not too small to be worth resuming stays.
const qint64 kKeepPartialBytes = 20480;
// The tests ask for more than 3, so a file or a part is given up at its fourth failure.
const int kMaxErrors = 3;
// Above kMaxErrors, so that loadFiles() does not choose an abandoned part again.
const int kAbandonedPart = 5;

// Keeps or removes the local copy after a failure; true when it stays.
bool keepPartial(const QString& path, qint64 declared)
{
    const QFileInfo local(path);
    const qint64 size = local.exists() ? local.size() : 0;
    // Of a file declared as 1000000 bytes, a copy of 300000 stays for resuming and one of 10000 is
    // deleted. One of 1000000 that failed is deleted too: it is complete and wrong, and resuming
    // could not mend it.
    if (size >= kKeepPartialBytes && size < declared)
        return true;
    QFile::remove(path);
    return false;
}

bool checksumMatches(const QString& path, const QString& checkSum)
{
    // An empty or malformed checksum never passes, whatever was written.
    return FileInfoParser::isValidChecksum(checkSum) && FileInfoParser::md5OfFile(path) == checkSum;
}

// The log's reason for a copy whose checksum did not match: what was
// expected and what the copy has.
QString checksumMismatch(const QString& path, const QString& expected)
{
    const QString got = FileInfoParser::md5OfFile(path);
    return QStringLiteral("Error checksumm: expected %1, got %2")
        .arg(expected.isEmpty() ? QStringLiteral("none") : expected,
             got.isEmpty() ? QStringLiteral("no file") : got);
}

// The transfer's error, and the checksum's when a copy of the whole length
// arrived all the same.
QString failureText(const QString& path, const QString& expected, qint64 declared, bool haveError,
                    const QString& errorStr)
{
    if (!haveError)
        return checksumMismatch(path, expected);
    const qint64 size = QFileInfo(path).size();
    // A full-length copy that still failed has a wrong checksum, which is worth telling beside the
    // transfer's error; for a short copy it would be obvious.
    return size > 0 && size >= declared ? errorStr + QStringLiteral("; ") + checksumMismatch(path, expected) : errorStr;
}

QString baseOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

void UpdateManager::downloadFailed(const QString& error)
{
    // m_lastUrl is the address actually asked, which may be the mirror's and not the one stored in
    // the file.
    m_dbManager->addEvent(FileDownloadFailed, {QStringLiteral("url"), m_lastUrl, QStringLiteral("error"), error});
}

int UpdateManager::downloadTimeout(qint64 size) const
{
    // One millisecond for each byte and a minute on top: 1000000 bytes give 1060000 ms before the
    // bounds are applied. The upper bound is also what makes the conversion to int possible.
    const qint64 timeout = size + 60000;
    return int(qBound(qint64(minDownloadTimeoutMs), timeout, qint64(maxDownloadTimeoutMs)));
}

// Returns true when the caller must leave because an upload holds the loader; step is then called
// again after 100 ms. Callers test m_waitingForLoader first, so that a second call does not set up
// a second timer.
bool UpdateManager::waitForLoader(void (UpdateManager::*step)())
{
    if (!m_loadManager->isBusy()) {
        m_toldLoaderWait = false;
        return false;
    }
    if (!m_toldLoaderWait)
        emit myCurrentWork(tr("The loader is busy with an upload: the download waits for it"));
    // One line in the log for each wait, however often the question is repeated.
    m_toldLoaderWait = true;
    m_waitingForLoader = true;
    QTimer::singleShot(kLoaderWaitMs, this, [this, step] {
        // Cleared before the step runs, which would otherwise return at once and end the chain.
        m_waitingForLoader = false;
        (this->*step)();
    });
    return true;
}

// Starts one transfer and returns. Each completion calls it again, and when no file is left to
// choose it closes the cycle. Files that failed come round again, as their state goes back to none
// or partly loaded, until their error count is used up.
void UpdateManager::loadFiles()
{
    if (m_waitingForLoader || waitForLoader(&UpdateManager::loadFiles))
        return;
    static FileQueue none;
    FileQueue& queue = m_files ? *m_files : none;
    QueueFile* chosen = nullptr;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        // Duplicates get their copy from the file they repeat. States above fsPartLoaded are files
        // in transfer, loaded or installed.
        if (it->duplicateOf != 0 || it->state > fsPartLoaded || it->countError > kMaxErrors || it->isRefused())
            continue;
        chosen = &it.value();
        break;
    }
    if (!chosen) {
        endOfCycle();
        return;
    }
    QueueFile& file = *chosen;
    m_workState = 3;
    m_currentPartId = 0;
    QString url;
    QString local;
    qint64 size = 0;
    int attempts = 0;
    // Parts are fetched while no copy of the whole file exists. Once there is one, even an
    // incomplete one, the file itself is fetched or resumed.
    if (!file.parts.isEmpty() && !QFileInfo::exists(file.uploadName)) {
        file.state = fsToThread;
        for (auto part = file.parts.begin(); part != file.parts.end(); ++part) {
            if ((part->state == fsNone || part->state == fsPartLoaded) && part->countError <= kMaxErrors) {
                m_currentPartId = part.key();
                part->state = fsToThread;
                url = part->url;
                local = part->saveAs;
                size = part->size;
                attempts = part->countError;
                break;
            }
        }
    }
    // No part was chosen: the file has none, its parts were abandoned, or a copy of the whole is
    // present.
    if (m_currentPartId == 0) {
        file.state = fsToThread;
        url = file.url;
        local = file.uploadName;
        size = file.size;
        attempts = file.countError;
    }
    // The first two tries go to the mirror and later ones to the address as given, which stays
    // unchanged in the file. Without a matching pair both are the same.
    if (attempts <= 1)
        url = mirrorUrl(url);
    const bool sameUrl = url == m_lastUrl;
    m_lastUrl = url;
    const QFileInfo present(local);
    const bool resume = present.exists();
    // What is still to come must fit beside the reserve; a partial copy
    // counts in whole blocks, as the loader resumes it.
    const qint64 needed =
        size - (resume ? present.size() - present.size() % AbstractLoader::kResumeBlock : 0);
    const qint64 free = DiskSpace::beyondReserve(local);
    // A size of 0 means that it is not known, and the room is then not tested.
    if (size > 0 && needed > free) {
        outOfSpace(file, DiskSpace::noSpace(baseOf(file.saveAs), needed, free));
        loadFiles();
        return;
    }
    emit myCurrentWork(QStringLiteral("Start load file \"%1\" %2 (%3)%4")
                           .arg(baseOf(local),
                                file.countError == 0 ? QString()
                                                     : QStringLiteral("(%1 attempt)").arg(file.countError + 1),
                                sizeToText(size),
                                resume ? QStringLiteral(" resume from %1 byte").arg(present.size()) : QString()));
    const int timeout = downloadTimeout(size);
    // Successive tries at the same address are announced by one event, at the first of them.
    if (!sameUrl)
        m_dbManager->addEvent(FileDownloadStarted, {QStringLiteral("url"), url, QStringLiteral("size"),
                                                    QString::number(size), QStringLiteral("timeout"),
                                                    QString::number(timeout)});
    if (!m_loadManager->download(url, local, file.id, timeout, m_downloadAuth, resume)) {
        // A refused request is a failed attempt; the cycle goes on from the
        // event loop as after any completion.
        const int id = file.id;
        QMetaObject::invokeMethod(this, [this, id] { loadingFileComplite(id, true, QStringLiteral("Error: download refused")); },
                                  Qt::QueuedConnection);
    }
}

// Closes a file for the rest of this check. m_lastUrl names the address in the event, so it must
// already be set for this file.
void UpdateManager::outOfSpace(QueueFile& file, const QString& why)
{
    m_dbManager->addEvent(FileDownloadFailed, {QStringLiteral("url"), m_lastUrl, QStringLiteral("error"), why});
    emit myCurrentWork(why);
    // Not tried again in this check: each attempt would fill the disk anew.
    abandonParts(file);
    // After abandonParts(), which sets this count to 0. The value 4 keeps loadFiles() from
    // choosing the file again.
    file.countError = kMaxErrors + 1;
    // The duplicates wait for this file's copy, so they have to learn that it will not come.
    FileInfoParser::handToDuplicates(m_files, file.id);
}

// Gives up loading by parts. The file's own count returns to 0, so that the whole file gets its
// full number of tries, while the parts' count of 5 keeps them from being chosen.
void UpdateManager::abandonParts(QueueFile& file)
{
    for (ZipPart& part : file.parts) {
        part.countError = kAbandonedPart;
        part.state = fsNone;
    }
    file.state = fsNone;
    file.countError = 0;
}

// Handles the end of one part: checks it, counts a failure or, with the last part, merges the
// pieces and checks the result. It ends with loadFiles(), which picks the next part or file.
void UpdateManager::partCompleted(QueueFile& file, bool haveError, const QString& errorStr)
{
    ZipPart& part = file.parts[m_currentPartId];
    bool someLoaded = false;
    // Looks for parts finished earlier; the current one is still marked as handed to the loader
    // and does not count.
    for (const ZipPart& other : qAsConst(file.parts))
        someLoaded = someLoaded || other.state == fsLoaded;
    bool verifyWhole = false;
    QString failure;
    if (haveError) {
        downloadFailed(errorStr);
        failure = errorStr;
    } else if (!checksumMatches(part.saveAs, part.checkSum)) {
        downloadFailed(QStringLiteral("Error checksumm"));
        failure = checksumMismatch(part.saveAs, part.checkSum);
        haveError = true;
    }
    if (haveError) {
        part.state = keepPartial(part.saveAs, part.size) ? fsPartLoaded : fsNone;
        ++part.countError;
        // The file has to leave fsToThread, or loadFiles() would pass it over; which of the two
        // states it gets depends on the parts already there.
        file.state = someLoaded ? fsPartLoaded : fsNone;
        emit myCurrentWork(QStringLiteral("Error loading file \"%1\" from \"%2\": %3").arg(baseOf(part.saveAs), part.url, failure));
        // Four failures of one part end the loading by parts; the whole file is then fetched from
        // its own address.
        if (part.countError > kMaxErrors)
            abandonParts(file);
        else
            file.countError = part.countError;
    } else {
        m_dbManager->addEvent(FileDownloaded, {QStringLiteral("url"), m_lastUrl, QStringLiteral("size"),
                                               QString::number(QFileInfo(part.saveAs).size())});
        m_loadedFiles.append({file.id, part.id});
        ++m_loadedCount;
        m_loadedBytes += part.size;
        part.countError = 0;
        part.state = fsLoaded;
        bool all = true;
        for (const ZipPart& other : qAsConst(file.parts))
            all = all && other.state == fsLoaded;
        bool merged = false;
        if (all) {
            merged = m_parser->mergeParts(file);
            if (merged) {
                file.setState(fsLoaded);
                qDebug() << QStringLiteral("Merge zip parts and unzip from file \"%1\"").arg(file.name);
            }
        } else {
            file.state = fsPartLoaded;
        }
        emit myCurrentWork(QStringLiteral("Loading file \"%1\" complite. [%2 / %3]")
                               .arg(baseOf(part.saveAs)).arg(m_loadedCount).arg(m_needLoadCount));
        // The parts were right one by one but could not be put together, so the file is fetched
        // whole instead.
        if (all && !merged) {
            abandonParts(file);
        } else {
            file.countError = part.countError;
            verifyWhole = merged;
        }
    }
    // The merged file has a checksum of its own. If it fails, the parts are set back together with
    // the file, so they are fetched again unless a partial whole copy was kept.
    if (verifyWhole && !checksumMatches(file.uploadName, file.checkSum)) {
        downloadFailed(QStringLiteral("Error checksumm"));
        const QString failure = checksumMismatch(file.uploadName, file.checkSum);
        file.setState(keepPartial(file.uploadName, file.size) ? fsPartLoaded : fsNone);
        ++file.countError;
        emit myCurrentWork(QStringLiteral("Error loading file \"%1\" from \"%2\": %3").arg(baseOf(file.saveAs), file.url, failure));
    }
    completionTail(file, haveError, errorStr);
    loadFiles();
}

// Common end of a part or a file: passes the result to the duplicates, shows the progress and logs
// a line for each duplicate. The caller goes on to loadFiles().
void UpdateManager::completionTail(const QueueFile& file, bool haveError, const QString& errorStr)
{
    const int id = file.id;
    const QString saveAs = file.saveAs;
    FileInfoParser::handToDuplicates(m_files, id);
    // Failed whole-file tries add their size too, so the sum can pass the total: 300 of 200 bytes
    // would be 150 percent and is shown as 100. With nothing to load it stays at 0.
    const int percent = m_bytesToLoad > 0 ? int(qMin<qint64>(100, m_loadedBytes * 100 / m_bytesToLoad)) : 0;
    emit setHWStatus(QStringLiteral("UPDATE_STEP_2"), true,
                     tr("Loading files. %1% complite (%2/%3)").arg(percent).arg(m_loadedCount).arg(m_needLoadCount));
    for (const QueueFile& other : qAsConst(*m_files)) {
        if (other.duplicateOf != id)
            continue;
        emit myCurrentWork(haveError ? QStringLiteral("Error loading file \"%1\" from \"%2\"(dublicate from \"%3\"): %4")
                                           .arg(baseOf(other.saveAs), other.url, baseOf(saveAs), errorStr)
                                     : QStringLiteral("Loading file \"%1\" complite. (dublicate from \"%2\") [%3 / %4]")
                                           .arg(baseOf(other.saveAs), baseOf(saveAs))
                                           .arg(m_loadedCount)
                                           .arg(m_needLoadCount));
    }
}

// The checksum decides, not the transfer's own result: a wrong copy is a failure even if the
// transfer reported none. A file that has used up its tries hands its place to a duplicate.
void UpdateManager::fileCompleted(QueueFile& file, bool haveError, const QString& errorStr)
{
    if (!checksumMatches(file.uploadName, file.checkSum)) {
        downloadFailed(haveError ? errorStr : QStringLiteral("Error checksumm"));
        // Read before a copy that is no use is deleted.
        const QString failure = failureText(file.uploadName, file.checkSum, file.size, haveError, errorStr);
        file.setState(keepPartial(file.uploadName, file.size) ? fsPartLoaded : fsNone);
        ++file.countError;
        emit myCurrentWork(QStringLiteral("Error loading file \"%1\" from \"%2\": %3").arg(baseOf(file.saveAs), file.url, failure));
    } else {
        // A complete copy with the right checksum is loaded, whatever the
        // transfer said of its end; the error still goes on record.
        if (haveError)
            downloadFailed(errorStr);
        ++m_loadedCount;
        m_dbManager->addEvent(FileDownloaded, {QStringLiteral("url"), m_lastUrl, QStringLiteral("size"),
                                               QString::number(QFileInfo(file.uploadName).size())});
        m_loadedFiles.append({file.id, 0});
        file.countError = 0;
        file.setState(fsLoaded);
        emit myCurrentWork(QStringLiteral("Loading file \"%1\" complite. [%2 / %3]")
                               .arg(baseOf(file.saveAs)).arg(m_loadedCount).arg(m_needLoadCount));
    }
    m_loadedBytes += file.size;
    // Read before completionTail(), together with id and name, because the calls that follow
    // change the queue.
    const bool exhausted = file.countError > kMaxErrors;
    const int id = file.id;
    const QString name = file.name;
    completionTail(file, haveError, errorStr);
    if (exhausted) {
        // A duplicate has an address of its own, so one of them can be loaded in place of the
        // exhausted file; the result is its id, or not above 0 if there is none.
        const int promoted = FileInfoParser::promoteDuplicate(m_files, id);
        if (promoted > 0)
            emit myCurrentWork(QStringLiteral("File %1 replaced to load dublicate %2.").arg(name, m_files->value(promoted).name));
    }
    loadFiles();
}

// Names the processes an update would stop, for the signal at the end of the download. It stops
// nothing.
QStringList UpdateManager::processesToStop(const QList<int>& programIds)
{
    QStringList result;
    QStringList package;
    QString head;
    bool headIsService = false;
    m_programController->addPackageProgram(package, head, headIsService);
    bool inPackage = false;
    for (int id : programIds) {
        if (!m_programs || !m_programs->contains(id))
            continue;
        const QString name = m_programs->value(id).processName();
        inPackage = inPackage || package.contains(name, Qt::CaseInsensitive);
        result << name;
    }
    // One program of the installation's own set is enough to add the whole set and its head
    // program, since they are stopped together.
    if (inPackage && !head.isEmpty())
        result << package << head;
    result.removeDuplicates();
    return result;
}

// Returns the ids of loaded files whose target differs from the new copy and notes the others in
// m_inPlace, on which replaces() depends. m_updateGroups has to be up to date before the call.
QList<int> UpdateManager::toReplace()
{
    m_inPlace.clear();
    QList<int> ids;
    for (const QueueFile& file : files()) {
        if (file.state != fsLoaded || file.countError > kMaxErrors || !takesPart(file))
            continue;
        // A target that has the new bytes already needs no program stopped.
        const QString target = UpdatePaths::resolve(file.saveAs);
        // This file is left out of the backup, the stop list and the copy alike.
        if (QFileInfo(target).isFile() && FileInfoParser::md5OfFile(target) == file.checkSum)
            m_inPlace.insert(file.id);
        else
            ids << file.id;
    }
    if (!m_inPlace.isEmpty() && ids.isEmpty())
        emit myCurrentWork(QStringLiteral("The files loaded are in place already: nothing to replace."));
    return ids;
}

// Closes the download cycle: reports what was loaded and what is missing, works out which groups
// can be installed and tells the receiver whether an update may start. If it may, the state stays
// at 4 until updateFiles() is called; otherwise the run ends here.
void UpdateManager::endOfCycle()
{
    static FileQueue none;
    const FileQueue& queue = m_files ? *m_files : none;
    qint64 loadedBytes = 0;
    QStringList loadedNames;
    int loadedEntries = 0;
    for (const auto& entry : qAsConst(m_loadedFiles)) {
        ++loadedEntries;
        if (!queue.contains(entry.first))
            continue;
        const QueueFile& file = queue[entry.first];
        // Entries are pairs of file id and part id; part 0 stands for a file loaded whole.
        if (entry.second == 0) {
            loadedBytes += file.size;
            loadedNames << file.name;
        } else {
            loadedBytes += file.parts.value(entry.second).size;
            loadedNames << file.parts.value(entry.second).name;
        }
    }
    QStringList event3506 {QStringLiteral("loadedCount"), QString::number(loadedEntries), QStringLiteral("loadedBytes"),
                           QString::number(loadedBytes)};
    for (const QString& name : qAsConst(loadedNames))
        event3506 << QStringLiteral("file") << name;
    m_dbManager->addEvent(NewFilesDownloaded, event3506);
    m_loadedFiles.clear();
    m_workState = 4;

    // Begins with the groups of refused files: these are no longer in the queue, so the loop below
    // cannot find them.
    QList<int> failedGroups = m_refusedGroups;
    QStringList missingUrls;
    for (const QueueFile& file : queue) {
        if (file.state == fsLoaded && file.countError <= kMaxErrors)
            continue;
        missingUrls << file.url;
        if (file.groupId != 0 && !failedGroups.contains(file.groupId))
            failedGroups << file.groupId;
        qDebug() << missingUrls.size() << QStringLiteral("  -  ") + file.url;
    }
    const int missing = missingUrls.size();
    // Before toReplace(), whose answer depends on the chosen groups.
    m_updateGroups = groupsToUpdate(failedGroups);
    m_needLoadCount = 0;
    m_loadedCount = 0;
    QList<int> programIds;
    const QList<int> replaced = toReplace();
    for (int fileId : replaced)
        for (int id : queue.value(fileId).programms)
            if (!programIds.contains(id))
                programIds << id;
    const QStringList stop = processesToStop(programIds);
    // Nothing loaded, or nothing that differs from its target: the update
    // would stop the programs for no file.
    const bool canUpdate = !m_updateGroups.isEmpty() && !replaced.isEmpty();
    emit myCurrentWork(QStringLiteral("Load files complite. %1 %2")
                           .arg(missing == 0 ? QString() : QStringLiteral("%1 files not loaded.").arg(missing),
                                canUpdate ? QStringLiteral("You can begin to upgrade.")
                                          : QStringLiteral("Can not begin updating.")));
    emit loadFilesComplite(canUpdate, queue.size() - missing, missing, stop);
    qDebug() << "canUpdate =" << (canUpdate ? "true" : "false") << "total files =" << queue.size()
             << "count error files =" << missing;
    emit setHWStatus(QStringLiteral("UPDATE_STEP_2"), true, tr("Loading files complite. Waiting for next command."));
    if (canUpdate)
        return;
    // Set ahead of the signal, so that a receiver may start a new action from its slot.
    m_workState = 8;
    emit updateFilesComplite(m_updateReport);
    emit setHWStatus(QStringLiteral("UPDATE_STEP_3"), true, tr("Update files complite. Waiting for next command."));
    emit myCurrentWork(QStringLiteral("No files to update. Update complite."));
    QStringList event2502 {QStringLiteral("loadedCount"), QString::number(loadedEntries), QStringLiteral("loadedBytes"),
                           QString::number(loadedBytes), QStringLiteral("noLoadedCount"), QString::number(missing)};
    for (const QString& url : qAsConst(missingUrls))
        event2502 << QStringLiteral("file") << url;
    m_dbManager->addEvent(NotAllFilesDownloaded, event2502);
}

QString UpdateManager::kioskTag()
{
    Settings* settings = Settings::instance();
    return QStringLiteral("dealer ") + settings->getValue<Setting::auth>(Setting::auth::dealerId).toString()
           + QStringLiteral(" point ") + settings->getValue<Setting::auth>(Setting::auth::pointId).toString()
           + QStringLiteral(" user ") + settings->getValue<Setting::auth>(Setting::auth::userId).toString();
}

QString UpdateManager::uploadPrefix()
{
    // Dealer 7, point 12 and user 3 give "d7p12u3", built up step by step as each id takes in the
    // prefix before it.
    Settings* settings = Settings::instance();
    QString d = settings->getValue<Setting::auth>(Setting::auth::dealerId).toString();
    QString p = settings->getValue<Setting::auth>(Setting::auth::pointId).toString();
    QString u = settings->getValue<Setting::auth>(Setting::auth::userId).toString();
    if (!d.isEmpty())
        d = QStringLiteral("d") + d;
    if (!p.isEmpty())
        p = d + QStringLiteral("p") + p;
    if (!u.isEmpty())
        u = p + QStringLiteral("u") + u;
    return u;
}

// Replaces the upload list and starts at once, even while an earlier upload is still running; that
// one's late answer is counted as stale and dropped when it comes. It returns true in any case,
// and the outcome arrives by uploadingComplite().
bool UpdateManager::uploadFile(QStringList fileNames, QString message)
{
    Settings* settings = Settings::instance();
    auto general = [settings](Setting::general::key k) { return settings->getValue<Setting::general>(k).toString(); };
    auto version = [settings](Setting::version::key k) { return settings->getValue<Setting::version>(k).toString(); };
    const QString info =
        QStringLiteral("billPerson=%1\nbillOffice=%2\nbillAddress=%3\nbillPhone=%4\n[version]\npmVersion=%5\n"
                       "gateVersion=%6\ninterfaceVersion=%7\nmonVersion=%8\ntarvikUpdater=%9\n")
            .arg(general(Setting::general::dealerPerson), general(Setting::general::dealerOffice),
                 general(Setting::general::dealerAddress), general(Setting::general::supportPhone),
                 version(Setting::version::processManager), version(Setting::version::gate),
                 version(Setting::version::interface), version(Setting::version::monitoring),
                 version(Setting::version::updater));
    // Used as the body of the mail when files go by e-mail; a direct upload does not send it.
    m_uploadText = message + QStringLiteral("\n\n") + info;
    if (m_uploadInFlight) {
        ++m_staleUploads;
        m_uploadInFlight = false;
    }
    // Timers and queued calls set up for the previous list compare this number and do nothing once
    // it has changed.
    ++m_uploadGeneration;
    m_uploadList.clear();
    for (int i = 0; i < fileNames.size(); ++i)
        m_uploadList.append({QFileInfo(fileNames.at(i)).absoluteFilePath(), usWaiting, i});
    // An empty list is answered at once as an error, with no file sent.
    if (m_uploadList.isEmpty())
        emit uploadingComplite(true, QStringList(), QStringLiteral("File not send: size limit."));
    else
        uploadNextFile(QString());
    return true;
}

// Takes the first waiting file and starts its transfer, or reports the end when none is waiting.
// uploadingFileComplite() calls it again after each answer with that file's error text, so the
// final signal carries the text of the last file.
void UpdateManager::uploadNextFile(QString prevErrorMessage)
{
    auto waiting = std::find_if(m_uploadList.begin(), m_uploadList.end(),
                                [](const UploadEntry& e) { return e.state == usWaiting; });
    if (waiting == m_uploadList.end()) {
        QStringList sent;
        for (const UploadEntry& entry : qAsConst(m_uploadList))
            if (entry.state == usSent)
                sent << entry.fileName;
        emit myCurrentWork(tr("Uploading files complite"));
        // An error is reported as soon as one file of the list was not sent; the list of those
        // sent goes along.
        emit uploadingComplite(sent.size() < m_uploadList.size(), sent, prevErrorMessage);
        emit setHWStatus(QStringLiteral("UPLOAD_COMLITE"), true, tr("Upload file complite. Waiting for next command."));
        return;
    }
    if (Settings::instance()->getValue<Setting::updater>(Setting::updater::uploadMethod).toString().toLower()
        == QLatin1String("email")) {
        // The mail takes the whole list in one go and marks its entries as sending, so the next
        // call finds none waiting and reports the end.
        sendUploadEmail();
        return;
    }
    // The one transfer slot is shared with the update's downloads: the upload
    // goes right after the transfer that holds it.
    if (m_loadManager->isBusy() || m_uploadInFlight || m_staleUploads > 0) {
        // The number of the list is held by the timer; if uploadFile() has begun a new list in the
        // meantime, this chain ends by itself.
        const int generation = m_uploadGeneration;
        QTimer::singleShot(100, this, [this, prevErrorMessage, generation] {
            if (generation == m_uploadGeneration)
                uploadNextFile(prevErrorMessage);
        });
        return;
    }
    QString base = Settings::instance()->getValue<Setting::uri>(Setting::uri::updateServer).toString();
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QFileInfo file(waiting->fileName);
    // The name is encoded as one path segment: "d7p12u3_log 1.zip" becomes "d7p12u3_log%201.zip".
    const QString target = base + QString::fromLatin1(QUrl::toPercentEncoding(uploadPrefix() + QLatin1Char('_') + file.fileName()));
    // One millisecond for each byte, at least five minutes; the upper bound keeps the value within
    // an int.
    const int timeout = int(qBound<qint64>(300000, file.size(), std::numeric_limits<int>::max()));
    if (m_loadManager->upload(target, waiting->fileName, waiting->number, timeout, m_uploadAuth)) {
        // uploadingFileComplite() drops an answer while this flag is off. It can be set after the
        // call, because the completion is delivered queued.
        m_uploadInFlight = true;
        emit setHWStatus(QStringLiteral("UPLOADING"), true,
                         tr("Upload file - %1 (%2)...").arg(file.fileName(), sizeToText(file.size())));
        return;
    }
    // No loader takes the address: this file fails, the next one goes on.
    waiting->state = usFailed;
    emit myCurrentWork(tr("%1Uploading file \"%2\" complite.")
                           .arg(QStringLiteral("Error (Error: upload refused) "), waiting->fileName));
    const int generation = m_uploadGeneration;
    // Goes on from the event loop, so a long list of refused files does not nest one call in
    // another.
    QMetaObject::invokeMethod(this, [this, generation] {
        if (generation == m_uploadGeneration)
            uploadNextFile(QStringLiteral("Error: upload refused"));
    }, Qt::QueuedConnection);
}

void UpdateManager::sendUploadEmail()
{
    Settings* settings = Settings::instance();
    AuthInfo auth;
    auth.login = settings->getValue<Setting::email>(Setting::email::sender).toString();
    auth.password = settings->getValue<Setting::email>(Setting::email::password).toString();
    auth.proxyHost = settings->getValue<Setting::proxy>(Setting::proxy::host).toString();
    auth.proxyUser = settings->getValue<Setting::proxy>(Setting::proxy::user).toString();
    auth.proxyPassword = settings->getValue<Setting::proxy>(Setting::proxy::password).toString();
    auth.proxyPort = settings->getValue<Setting::proxy>(Setting::proxy::port).toInt();
    auth.useProxy = settings->getValue<Setting::proxy>(Setting::proxy::useProxy).toInt() != 0;
    const int port = settings->getValue<Setting::email>(Setting::email::port).toInt();
    const QString host = settings->getValue<Setting::email>(Setting::email::server).toString();
    const QString subject = QStringLiteral("Logs from ") + kioskTag();
    const QStringList to {settings->getValue<Setting::email>(Setting::email::contactEmail).toString(),
                          settings->getValue<Setting::email>(Setting::email::feedbackEmail).toString()};
    QStringList files;
    qint64 bytes = 0;
    // Marked before the settings are tested, so the entries are no longer waiting even when the
    // mail cannot be sent.
    for (UploadEntry& entry : m_uploadList) {
        files << entry.fileName;
        bytes += QFileInfo(entry.fileName).size();
        entry.state = usSending;
    }
    const int timeout = int(qBound<qint64>(300000, bytes, std::numeric_limits<int>::max()));
    // Without sender, password or server no transfer is begun; the result is reported here because
    // no completion will follow.
    if (auth.login.isEmpty() || auth.password.isEmpty() || host.isEmpty()) {
        const QString text = tr("Can`t send files to email (empty email setting)");
        emit myCurrentWork(text);
        emit uploadingComplite(true, QStringList(), text);
        return;
    }
    emit myCurrentWork(tr("Start send files to email"));
    // Set before the mail is handed over, so that its answer finds an upload in flight.
    m_uploadInFlight = true;
    // The number -1 stands for the mail as a whole; uploadingFileComplite() applies its result to
    // the entire list.
    m_loadManager->sendEmail(auth, to, subject, m_uploadText, files, timeout, -1, host, port);
    emit setHWStatus(QStringLiteral("UPLOADING"), true, tr("Upload files to email"));
}

// Takes the loader's answer for a file or a mail, notes it in the list and goes on with the next
// file.
void UpdateManager::uploadingFileComplite(int fileNumber, bool haveError, QString errorMsg)
{
    // The answer to an upload of a replaced list: it must not be booked on a file of the new one,
    // whose numbers begin at 0 again. A file upload is not started while such an answer is due, so
    // the two cannot be confused.
    if (m_staleUploads > 0) {
        --m_staleUploads;
        return;
    }
    if (!m_uploadInFlight)
        return;
    m_uploadInFlight = false;
    if (fileNumber < 0) {
        for (UploadEntry& entry : m_uploadList)
            entry.state = haveError ? usFailed : usSent;
    } else if (fileNumber < m_uploadList.size()) {
        // The number is the position in the list, given to the loader by uploadNextFile().
        UploadEntry& entry = m_uploadList[fileNumber];
        entry.state = haveError ? usFailed : usSent;
        emit myCurrentWork(tr("%1Uploading file \"%2\" complite.")
                               .arg(haveError ? QStringLiteral("Error (") + errorMsg + QStringLiteral(") ") : QString(),
                                    entry.fileName));
    }
    uploadNextFile(errorMsg);
}
