#include "logodownloader.h"

#include "necessarydata.h"
#include "paygateconstants.h"
#include "vornyhandler.h"

#include <common/interfaceblocker.h>
#include <common/settings.h>
#include <cryptwrap/hashfunction.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbpay.h>
#include <gatecore/abstracthttpcourier.h>
#include <logofile/logofile.h>
#include <zip/ziper.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace PaygateConstants;

namespace {
const char LogPrefix[] = "LogoDonwloader: ";
}

LogoDownloader::LogoDownloader(VornyHandler* h)
    : HandlerWork(h), total(0), done(0), minPacket(LogoMinPacket), maxPacket(LogoMaxPacket), runNumber(0),
      running(false)
{
    connect(this, &LogoDownloader::packetDownloadFinished, this, &LogoDownloader::onPacketDownloadFinished);
    connect(this, &LogoDownloader::finished, this, &LogoDownloader::onFinished);
}

void LogoDownloader::setLogosPath(const QString& path)
{
    logosPath = path;
    if (!logosPath.endsWith(QLatin1Char('/')))
        logosPath += QLatin1Char('/');
    if (!QDir(logosPath).exists())
        QDir().mkpath(logosPath);
}

QString LogoDownloader::stagingPath() const
{
    return logosPath + QLatin1String(LogoStagingFolder);
}

QString LogoDownloader::logoServer() const
{
    QString base = Settings::instance()->getValue<Setting::uri>(Setting::uri::logoServer).toString();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString LogoDownloader::fileOf(const LogoEntry& entry) const
{
    return logosPath + (entry.isGroup ? QStringLiteral("group_") : QString()) + entry.id + QStringLiteral(".png");
}

QString LogoDownloader::md5OfFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(CryptWrap::HashFunction::calc(f.readAll(), CryptWrap::Md5).toHex());
}

void LogoDownloader::wake()
{
    running = false;
    if (InterfaceBlocker* b = handler->interfaceBlocker())
        b->wakeup(reasonOf(Command::LogoDownload));
}

int LogoDownloader::doCommand(Command& command)
{
    if (command.type != Command::LogoDownload)
        return -1;
    if (AbstractDbMon* mon = dbMon())
        mon->changeCommandState(command.id, CommandDone);
    QList<LogoUrl> logos;
    if (AbstractDbPay* pay = dbPay())
        logos = pay->getLogoUrls();
    requestedUrls.clear();
    logoMap.clear();
    ++runNumber;
    QVector<bool> taken(logos.size(), false);
    for (int i = 0; i < logos.size(); ++i) {
        if (taken.at(i))
            continue;
        const LogoUrl& row = logos.at(i);
        if (row.url.isEmpty() || refusedHashes.contains(row.hash.toLower()))
            continue;   // no logo in the catalogue, or one refused
        // An id that is not a bare name never becomes part of a file name.
        if (!NecessaryData::isBareName(row.id)) {
            log(QLatin1String(LogPrefix) + QStringLiteral("logo id '%1' refused").arg(row.id));
            continue;
        }
        const QUrl url(row.url);
        auto entryOf = [](const LogoUrl& r) {
            LogoEntry e;
            e.id = r.id;
            e.url = r.url;
            e.hash = r.hash.toLower();
            e.isGroup = r.isGroup;
            return e;
        };
        logoMap.insert(url, entryOf(row));
        for (int j = i + 1; j < logos.size(); ++j) {
            if (!taken.at(j) && logos.at(j).hash == row.hash && NecessaryData::isBareName(logos.at(j).id)) {
                logoMap.insert(url, entryOf(logos.at(j)));
                taken[j] = true;
            }
        }
    }
    checkDisk();
    if (logoMap.isEmpty()) {
        wake();
        return 1;
    }
    running = true;
    runTimer.start();
    const QString pointId = Settings::instance()->getValue<Setting::auth>(Setting::auth::pointId).toString();
    int providerLogos = 0;
    for (const QUrl& url : logoMap.uniqueKeys())
        providerLogos += logoMap.value(url).isGroup ? 0 : 1;
    if (providerLogos > maxPacket && !pointId.isEmpty())
        requestPointPacket(pointId);
    else
        requestPacketByList(minPacket, maxPacket);
    return 1;
}

void LogoDownloader::checkDisk()
{
    for (const QUrl& url : logoMap.uniqueKeys()) {
        const QList<LogoEntry> entries = logoMap.values(url);   // the one added last first
        const LogoEntry* good = nullptr;
        for (const LogoEntry& e : entries) {
            if (QFileInfo::exists(fileOf(e)) && md5OfFile(fileOf(e)) == e.hash) {
                good = &e;
                break;
            }
        }
        if (!good)
            continue;
        for (const LogoEntry& e : entries) {
            if (fileOf(e) == fileOf(*good))
                continue;
            QFile::remove(fileOf(e));
            QFile::copy(fileOf(*good), fileOf(e));
        }
        logoMap.remove(url);
    }
    if (!logoMap.isEmpty())
        log(QLatin1String(LogPrefix) + QStringLiteral("Missing logos(%1):").arg(logoMap.uniqueKeys().size()));
}

void LogoDownloader::sendGet(Command::CommandId type, const QString& url, const QString& file)
{
    Command command;
    command.type = type;
    command.params = file;
    command.who = QLatin1String(HandlerName);
    command.whom = QLatin1String(HandlerName);
    command.runOrder = runNumber;
    if (AbstractHttpCourier* c = handler->httpCourier())
        c->SendQuery(command, url, Get);
}

void LogoDownloader::requestPointPacket(const QString& pointId)
{
    const QString url = logoServer() + QStringLiteral("/logos/point/")
                        + QString::fromLatin1(QUrl::toPercentEncoding(pointId)) + QStringLiteral("?type=normal");
    log(QLatin1String(LogPrefix) + QStringLiteral("Start download packet by poind id. Url %1").arg(url));
    sendGet(Command::LogoPacket, url, stagingPath() + QLatin1String(LogoPacketFile));
}

void LogoDownloader::requestPacketByList(int smallest, int largest)
{
    QString url = logoServer() + QStringLiteral("/logos/logo?type=normal");
    int count = 0;
    if (!logoMap.isEmpty() && largest >= 1) {
        for (const QUrl& key : logoMap.uniqueKeys()) {
            if (count >= largest)
                break;
            const LogoEntry e = logoMap.value(key);
            if (e.isGroup || requestedUrls.contains(key))
                continue;
            url += QStringLiteral("&p=") + QString::fromLatin1(QUrl::toPercentEncoding(e.id));
            requestedUrls.append(key);
            ++count;
        }
    }
    if (count == 0) {
        log(QLatin1String(LogPrefix) + QStringLiteral("No logos for packet download"));
        emit packetDownloadFinished();
        return;
    }
    if (count >= smallest) {
        log(QLatin1String(LogPrefix) + QStringLiteral("Start download packet from %1 files. Url %2").arg(count).arg(url));
        sendGet(Command::LogoPacket, url, stagingPath() + QLatin1String(LogoPacketFile));
        return;
    }
    log(QLatin1String(LogPrefix)
        + QStringLiteral("Ignore packed download. Limit by min logos number. Current: %1, min: %2").arg(count).arg(smallest));
    emit packetDownloadFinished();
}

void LogoDownloader::parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status)
{
    Q_UNUSED(requestId)
    Q_UNUSED(status)
    // Replies of a run that a newer one replaced change nothing.
    if (command.runOrder != runNumber || !running)
        return;
    if (command.type == Command::LogoPacket)
        onPacketDownloadReplyFinished(command.params, reply.toLatin1());
    else if (command.type == Command::LogoFile)
        onIterateDownloadReplyFinished(command.params, reply.toLatin1());
}

QString LogoDownloader::saveToFile(const QString& file, const QByteArray& data)
{
    if (data.isEmpty())
        return QStringLiteral("Data reply is empty");
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("Error open file '%1'. %2").arg(file, f.errorString());
    const qint64 written = f.write(data);
    f.close();
    if (written <= 0)
        return QStringLiteral("Error write to file '%1'. %2").arg(file, f.errorString());
    return QString();
}

int LogoDownloader::takeStaged(const QString& folder)
{
    int placed = 0;
    QList<QUrl> refused;
    for (const QUrl& url : logoMap.uniqueKeys()) {
        for (const LogoEntry& e : logoMap.values(url)) {
            const QString staged = folder + QFileInfo(fileOf(e)).fileName();
            if (!QFileInfo(staged).isFile() || md5OfFile(staged) != e.hash)
                continue;
            // Too large, cut or no picture: the screens could not draw it.
            const QString refusal = LogoFile::refusal(staged);
            if (!refusal.isEmpty()) {
                log(QLatin1String(LogPrefix) + QStringLiteral("logo %1 refused: %2").arg(e.id, refusal));
                refusedHashes.insert(e.hash);
                QFile::remove(staged);
                refused << url;
                break;
            }
            QFile::remove(fileOf(e));
            if (QFile::rename(staged, fileOf(e)))
                ++placed;
            break;
        }
    }
    // Its providers show their names as those without a logo do.
    for (const QUrl& url : refused) {
        for (const LogoEntry& e : logoMap.values(url))
            QFile::remove(fileOf(e));
        logoMap.remove(url);
    }
    return placed;
}

void LogoDownloader::onPacketDownloadReplyFinished(QString file, QByteArray data)
{
    log(QLatin1String(LogPrefix) + QStringLiteral("Packet download logos reply finished"));
    const QString staging = QFileInfo(file).absolutePath() + QLatin1Char('/');
    QDir(staging).removeRecursively();
    const QString error = saveToFile(file, data);
    if (!error.isEmpty()) {
        log(QLatin1String(LogPrefix) + QStringLiteral("Error save reply to file %1. %2").arg(file, error));
        requestPacketByList(minPacket, maxPacket);
        return;
    }
    // The archive is unpacked beside itself in the staging folder; Ziper
    // refuses an archive with an entry that would land outside it.
    Ziper ziper(nullptr);
    const QStringList files = ziper.unzip(file);
    log(QLatin1String(LogPrefix) + QStringLiteral("Unziped %1 files from '%2'").arg(files.size()).arg(file));
    if (files.isEmpty() && !ziper.lastError().isEmpty())
        log(QLatin1String(LogPrefix) + ziper.lastError());
    QFile::remove(file);
    if (!files.isEmpty()) {
        takeStaged(staging);
        QDir(staging).removeRecursively();
        checkDisk();
        if (logoMap.isEmpty()) {
            emit packetDownloadFinished();
            return;
        }
    }
    QDir(staging).removeRecursively();
    requestPacketByList(minPacket, maxPacket);
}

void LogoDownloader::onPacketDownloadFinished()
{
    log(QLatin1String(LogPrefix) + QStringLiteral("Packet download logos finished"));
    if (logoMap.isEmpty()) {
        emit finished();
        return;
    }
    const QList<QUrl> urls = logoMap.uniqueKeys();
    total = urls.size();
    done = 0;
    log(QLatin1String(LogPrefix) + QStringLiteral("Start iterate download %1 files").arg(total));
    for (const QUrl& url : urls)
        sendGet(Command::LogoFile, url.toString(), stagingPath() + QFileInfo(fileOf(logoMap.value(url))).fileName());
}

void LogoDownloader::onIterateDownloadReplyFinished(QString file, QByteArray data)
{
    ++done;
    const QString error = saveToFile(file, data);
    if (!error.isEmpty())
        log(QLatin1String(LogPrefix) + QStringLiteral("Error save reply to file %1. %2").arg(file, error));
    else
        takeStaged(QFileInfo(file).absolutePath() + QLatin1Char('/'));
    QFile::remove(file);
    log(QLatin1String(LogPrefix) + QStringLiteral("Progress iterate download logos: %1 of %2").arg(done).arg(total));
    if (done >= total) {
        QDir(stagingPath()).removeRecursively();
        checkDisk();
        emit finished();
    }
}

void LogoDownloader::onFinished()
{
    log(QLatin1String(LogPrefix)
        + QStringLiteral("Finish logo download. Time elapsed %1 miliseconds").arg(runTimer.isValid() ? runTimer.elapsed() : 0));
    wake();
}
