#include "abstractloader.h"

#include <common/settings.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>

AbstractLoader::AbstractLoader(const QString& tag, QObject* parent)
    : QObject(parent)
    , m_tag(tag)
{
    qRegisterMetaType<AuthInfo>();
}

void AbstractLoader::log(const QString& text)
{
    emit message(m_tag + text);
}

qint64 AbstractLoader::preparePartialFile(const QString& path, bool needResume)
{
    if (!needResume) {
        QFile::remove(path);
        return 0;
    }
    QFile file(path);
    if (!file.exists())
        return 0;
    const qint64 size = file.size();
    const qint64 whole = size - size % kResumeBlock;
    // Cut in place: a copy of a large partial file would cost its whole size.
    if (whole != size && !file.resize(whole))
        return size;
    return whole;
}

bool AbstractLoader::mayGetCredentials(const QUrl& url)
{
    Settings* settings = Settings::instance();
    const QString host = url.host();
    for (auto key : {Setting::uri::updateServer, Setting::uri::updateMirror}) {
        QString server = settings->getValue<Setting::uri>(key).toString();
        server.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QUrl serverUrl(server);
        if (!host.isEmpty() && serverUrl.host().compare(host, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool AbstractLoader::accepts(const QString& url, bool upload)
{
    if (m_busy) {
        log(QStringLiteral("No free space in the queue"));
        return false;
    }
    const QUrl parsed(url);
    const QString scheme = parsed.scheme();
    bool allowed = false;
    for (const ProtocolSupport& row : supportedProtocols()) {
        if (row.name == scheme.toLower()) {
            allowed = upload ? row.upload : row.download;
            break;
        }
    }
    if (!allowed) {
        log(QStringLiteral("This loader not support %1 from %2 protocol")
                .arg(upload ? QStringLiteral("upload") : QStringLiteral("download"), scheme));
        return false;
    }
    // A CR or LF in a path would become a command of its own on an FTP line.
    const QString decoded = parsed.host(QUrl::FullyDecoded) + parsed.path(QUrl::FullyDecoded);
    for (const QChar c : decoded) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            log(QStringLiteral("Address with control characters refused"));
            return false;
        }
    }
    return true;
}

int AbstractLoader::beginTransfer(bool upload, const QString& file)
{
    m_isUpload = upload;
    m_busy = true;
    m_currentFile = QFileInfo(file).absoluteFilePath();
    m_completed = false;
    return ++m_transfer;
}

bool AbstractLoader::complete(int transfer, bool error, const QString& text)
{
    if (transfer != m_transfer || m_completed)
        return false;
    m_completed = true;
    m_busy = false;
    if (m_isUpload)
        emit uploadingComplite(error, text);
    else
        emit downloadingComplite(error, text);
    return true;
}
