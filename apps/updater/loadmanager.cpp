#include "loadmanager.h"

#include "loadercurl.h"
#include "loadernetworkaccessmanager.h"
#include "loaderqftp.h"
#include "smtp.h"

#include <QUrl>

LoadManager::LoadManager(QObject* parent)
    : LoadManager(QList<AbstractLoader*>({new LoaderCURL, new LoaderQFtp, new LoaderNetworkAccessManager}), parent)
{
}

LoadManager::LoadManager(const QList<AbstractLoader*>& loaders, QObject* parent)
    : QObject(parent)
{
    for (AbstractLoader* loader : loaders)
        adopt(loader);
}

LoadManager::~LoadManager()
{
    delete m_smtp;
    for (LoaderStats& stats : m_loaders) {
        stats.loader->disconnect();
        delete stats.loader;
    }
}

void LoadManager::adopt(AbstractLoader* loader)
{
    LoaderStats stats;
    stats.loader = loader;
    m_loaders.append(stats);
    connect(loader, &AbstractLoader::downloadingComplite, this, &LoadManager::slotDownloadComplite);
    connect(loader, &AbstractLoader::uploadingComplite, this, &LoadManager::slotUploadComplite);
    connect(loader, &AbstractLoader::loadProgress, this, &LoadManager::slotProgress);
    connect(loader, &AbstractLoader::message, this, &LoadManager::message);
}

int LoadManager::choose(const QString& url, bool upload, bool needResume)
{
    QString& last = upload ? m_lastUploadUrl : m_lastDownloadUrl;
    QList<int>& tried = upload ? m_triedUpload : m_triedDownload;
    if (url.toLower() != last.toLower())
        tried.clear();
    const QString scheme = QUrl(url).scheme().toLower();

    int best = -1;
    for (int i = 0; i < m_loaders.size(); ++i) {
        if (tried.contains(i))
            continue;
        bool qualifies = false;
        for (const ProtocolSupport& row : m_loaders.at(i).loader->supportedProtocols()) {
            if (row.name.toLower() != scheme)
                continue;
            qualifies = upload ? row.upload : (row.download && (!needResume || row.resume));
            break;
        }
        if (!qualifies)
            continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const LoaderStats& a = m_loaders.at(i);
        const LoaderStats& b = m_loaders.at(best);
        const int okA = upload ? a.uploadOk : a.downloadOk, okB = upload ? b.uploadOk : b.downloadOk;
        const int badA = upload ? a.uploadFailed : a.downloadFailed, badB = upload ? b.uploadFailed : b.downloadFailed;
        // More successes win; on equal successes the one that failed more.
        if (okA > okB || (okA == okB && badA > badB))
            best = i;
    }
    if (best < 0) {
        if (tried.isEmpty() || scheme.isEmpty())
            return -1;
        best = tried.last();
    }
    last = url;
    if (!tried.contains(best))
        tried.append(best);
    return best;
}

bool LoadManager::download(QString url, QString saveAs, int id, int timeoutMs, AuthInfo auth, bool needResume)
{
    if (m_busy)
        return false;
    m_currentId = id;
    const int index = choose(url, false, needResume);
    if (index < 0)
        return false;
    m_busy = true;
    m_currentIndex = index;
    if (!m_loaders.at(index).loader->download(url, saveAs, timeoutMs, auth, needResume)) {
        m_busy = false;
        return false;
    }
    return true;
}

bool LoadManager::upload(QString url, QString fileName, int id, int timeoutMs, AuthInfo auth)
{
    if (m_busy)
        return false;
    m_currentId = id;
    const int index = choose(url, true, false);
    if (index < 0)
        return false;
    m_busy = true;
    m_currentIndex = index;
    if (!m_loaders.at(index).loader->upload(url, fileName, timeoutMs, auth)) {
        m_busy = false;
        return false;
    }
    return true;
}

bool LoadManager::sendEmail(AuthInfo auth, QStringList to, QString subject, QString body, QStringList files,
                            int timeoutMs, int id, QString smtpHost, int smtpPort)
{
    m_emailId = id;
    m_smtp = new Smtp(smtpHost, smtpPort, auth.useProxy, auth.proxyHost, quint16(auth.proxyPort), auth.proxyUser,
                      auth.proxyPassword);
    connect(m_smtp, &Smtp::complite, this, &LoadManager::smtpDone);
    connect(m_smtp, &Smtp::status, this, &LoadManager::message);
    m_smtp->sendMail(auth.login, auth.password, to, subject, body, files, timeoutMs);
    return true;
}

void LoadManager::smtpDone(bool error, QString text)
{
    if (m_smtp)
        m_smtp->deleteLater();
    m_smtp = nullptr;
    if (error)
        sendMessage(QStringLiteral("ERROR Upload send email. Message: %1").arg(text));
    else
        sendMessage(QStringLiteral("Send email complite."));
    emit loadProgress(0, QString(), 0, 1);
    emit uploadingComplite(m_emailId, error, text);
}

void LoadManager::resetStatistics()
{
    for (LoaderStats& stats : m_loaders) {
        stats.downloadOk = 0;
        stats.uploadOk = 0;
        stats.downloadFailed = 0;
        stats.uploadFailed = 0;
    }
    m_lastDownloadUrl.clear();
    m_lastUploadUrl.clear();
    m_triedDownload.clear();
    m_triedUpload.clear();
}

void LoadManager::slotDownloadComplite(bool error, QString text)
{
    // Only the loader serving the running transfer may end it.
    if (!m_busy || sender() != m_loaders.value(m_currentIndex).loader)
        return;
    LoaderStats& stats = m_loaders[m_currentIndex];
    ++(error ? stats.downloadFailed : stats.downloadOk);
    m_busy = false;
    emit downloadingComplite(m_currentId, error, text);
}

void LoadManager::slotUploadComplite(bool error, QString text)
{
    if (!m_busy || sender() != m_loaders.value(m_currentIndex).loader)
        return;
    LoaderStats& stats = m_loaders[m_currentIndex];
    ++(error ? stats.uploadFailed : stats.uploadOk);
    m_busy = false;
    emit uploadingComplite(m_currentId, error, text);
}

void LoadManager::slotProgress(QString fileName, qint64 done, qint64 total)
{
    emit loadProgress(m_currentId, fileName, done, total);
}

void LoadManager::sendMessage(QString text)
{
    emit message(QStringLiteral("[Loader] ") + text);
}
