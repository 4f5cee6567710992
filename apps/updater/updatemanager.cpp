#include "updatemanager.h"

#include "dbmanager.h"
#include "fileinfoparser.h"
#include "loadmanager.h"
#include "programcontroller.h"
#include "updaterconstants.h"

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

namespace {

const QLatin1String kOrganisation("vorny");
const QLatin1String kOrganisationDomain("vorny.example");
const QLatin1String kApplication("tarvikUpdater");
const QLatin1String kVersion("3.3.3.0");
const QLatin1String kLogPrefix("/updater_log_");
const QLatin1String kLogStampFormat("yyyy_MM_dd_hh_mm");
const QLatin1String kLogLineFormat("yyyy.MM.dd  hh:mm:ss:zzz");
const QLatin1String kLogCodec("Windows-1251");

QString slashed(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

UpdateManager::UpdateManager(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<EventCodes>("EventCodes");
    qRegisterMetaType<QStringList>("QStringList");

    QCoreApplication::setOrganizationName(kOrganisation);
    QCoreApplication::setOrganizationDomain(kOrganisationDomain);
    QCoreApplication::setApplicationName(kApplication);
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
    m_translator.setLanguage(settings->getValue<Setting::general>(Setting::general::language).toString());

    const QString plus86(86, QLatin1Char('+'));
    qDebug() << QStringLiteral("\n%1\n%2   Programm %3 %4    %5\n%1")
                    .arg(plus86, QString(22, QLatin1Char('+')), QCoreApplication::applicationName(),
                         QCoreApplication::applicationVersion(), QString(18, QLatin1Char('+')));

    copyToForUpdate();

    m_programController = new ProgramController(m_dbManager);
    connect(m_programController, &ProgramController::allOperationComplite, this, &UpdateManager::programQueuedEmpty,
            Qt::QueuedConnection);
    connect(m_programController, &ProgramController::needReboot, this, &UpdateManager::prepareToReboot,
            Qt::QueuedConnection);
    connect(m_programController, &ProgramController::sendEvent, m_dbManager, &DBManager::addEvent,
            Qt::QueuedConnection);
    m_programController->start(QThread::InheritPriority);

    openNewLog();
    connect(this, &UpdateManager::myCurrentWork, this, &UpdateManager::writeToLog);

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
    m_downloadAuth = proxy;
    m_downloadAuth.login = settings->getValue<Setting::auth>(Setting::auth::downloadLogin).toString();
    m_downloadAuth.password = settings->getValue<Setting::auth>(Setting::auth::downloadPassword).toString();
    m_uploadAuth = proxy;
    m_uploadAuth.login = settings->getValue<Setting::auth>(Setting::auth::uploadLogin).toString();
    m_uploadAuth.password = settings->getValue<Setting::auth>(Setting::auth::uploadPassword).toString();

    m_loadManager = new LoadManager(this);
    connect(m_loadManager, &LoadManager::message, this, &UpdateManager::myCurrentWork);
    connect(m_loadManager, &LoadManager::loadProgress, this, &UpdateManager::progressDownloadFile);

    m_parser = new FileInfoParser(this);
    connect(m_parser, &FileInfoParser::myCurrentWork, this, &UpdateManager::myCurrentWork);
    connect(m_parser, &FileInfoParser::setHWStatus, this, &UpdateManager::setHWStatus);

    emit setHWStatus(QStringLiteral("CREATE_COMPLITE"), true, tr("Service is ready to work."));
}

UpdateManager::~UpdateManager()
{
    // The controller's thread and the connections would outlive a second run
    // of the worker's loop and clash with its new ones: both go with the engine.
    delete m_programController;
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
    if (last.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        server.chop(last.size());
    settings->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::updateServer), server);

    settings->saveDefaultValues<Setting::proxy>();
    settings->saveDefaultValues<Setting::auth>();
    settings->saveDefaultValues<Setting::email>();
    settings->saveDefaultValues<Setting::updater>();
    settings->saveDefaultValues<Setting::programms>();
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
    m_logStamp = QDateTime::currentDateTime().toString(kLogStampFormat);
    m_logFileName = QDir(folder).absolutePath() + kLogPrefix + m_logStamp + QLatin1String(".log");
}

void UpdateManager::removeOldLogs()
{
    const QDir folder(updaterLogDir());
    if (!folder.exists())
        return;
    const int months = Settings::instance()->getValue<Setting::updater>(Setting::updater::runLogAgeMonths).toInt();
    const QDateTime limit = QDateTime::currentDateTime().addMonths(-months);
    // Only the run logs: the debug log shares the folder.
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("updater_log_*.log")}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        QDateTime created = file.birthTime();
        if (!created.isValid())
            created = file.metadataChangeTime();
        if (created <= limit)
            QFile::remove(file.absoluteFilePath());
    }
}

void UpdateManager::writeToLog(QString text)
{
    if (Settings::instance()->getValue<Setting::updater>(Setting::updater::runLog).toInt() == 0)
        return;
    QFile file(m_logFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString line = QDateTime::currentDateTime().toString(kLogLineFormat) + QStringLiteral(" - ") + text
                         + QLatin1Char('\n');
    file.write(QTextCodec::codecForName(kLogCodec.data())->fromUnicode(line));
    file.close();
    qDebug() << text;
}

QString UpdateManager::sizeToText(qint64 bytes)
{
    const double x = double(bytes);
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
    if (url.contains(pair.first, Qt::CaseInsensitive))
        return result.replace(pair.first, pair.second, Qt::CaseInsensitive);
    if (url.contains(pair.second, Qt::CaseInsensitive))
        return result.replace(pair.second, pair.first, Qt::CaseInsensitive);
    return url;
}

QString UpdateManager::mirrorUrl(const QString& url) const
{
    for (const MirrorPair& pair : qAsConst(*m_mirrors)) {
        const QString candidate = applyMirror(pair, url);
        if (candidate.toLower() != url.toLower())
            return candidate;
    }
    return url;
}

void UpdateManager::startRestore(QDateTime date)
{
    Q_UNUSED(date)
    emit restoreComplite(false, 0);
}

void UpdateManager::copyToForUpdate()
{
}

void UpdateManager::programQueuedEmpty()
{
}

void UpdateManager::prepareToReboot()
{
}
