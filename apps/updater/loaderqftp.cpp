/*
 * Transfers files over ftp by filling an FtpClient's command queue and waiting for its signals.
 * makeClient() queues the connection and login, download() or upload() adds the transfer commands,
 * and writeToFile() stores arriving data in m_file. The client's done signal, the timer and a
 * failed write meet in ftpDone(), which takes down the client and reports the result. m_busy makes
 * the first of these ends count and the later ones return without effect.
 */
#include "loaderqftp.h"

#include "diskspace.h"

#include "ftpclient.h"

#include <common/logtext.h>

#include <QDir>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QUrl>

#include <cerrno>

namespace {
const quint16 kFtpPort = 21;
const char kAnonymousUser[] = "anonymous";
const char kAnonymousPassword[] = "anonymous@";

// The folder and the file name of the URL's path.
QPair<QString, QString> remotePlace(const QUrl& url)
{
    // "/pub/win/setup.exe" gives "/pub/win" and "setup.exe", while "/setup.exe" gives an empty
    // folder, so no change of folder is queued. Doubled slashes vanish, and a path without a name
    // gives two empty strings.
    QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    const QString name = parts.takeLast();
    return {parts.isEmpty() ? QString() : QStringLiteral("/") + parts.join(QLatin1Char('/')), name};
}
}

LoaderQFtp::LoaderQFtp(QObject* parent)
    : AbstractLoader(QStringLiteral("[LoaderQFtp] "), parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LoaderQFtp::timeout);
}

LoaderQFtp::~LoaderQFtp()
{
    // The client is created without a parent, so one still running must be deleted here.
    delete m_ftp;
}

QList<ProtocolSupport> LoaderQFtp::supportedProtocols() const
{
    return {{QStringLiteral("ftp"), true, true, true}};
}

void LoaderQFtp::sendMessage(QString text)
{
    log(text);
}

// Returns a client with connection and login already queued; further commands run after them in
// the order they are added. The flag decides what an empty login means on a host that may get
// credentials: download() passes true and becomes anonymous, upload() passes false and sends the
// empty login. Other hosts get the anonymous login in both cases.
FtpClient* LoaderQFtp::makeClient(const QUrl& url, const AuthInfo& auth, bool anonymousWhenEmpty)
{
    auto* ftp = new FtpClient;
    connect(ftp, &FtpClient::done, this, &LoaderQFtp::ftpDone);
    connect(ftp, &FtpClient::dataTransferProgress, this, &LoaderQFtp::slotProgress);
    // The login goes to the update server and its mirror only.
    const bool credentials = mayGetCredentials(url);
    const QString login = credentials ? auth.login : QString();
    sendMessage(QStringLiteral("login=%1 host=%2").arg(login, url.host()));
    if (auth.useProxy) {
        ftp->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, auth.proxyHost, quint16(auth.proxyPort), auth.proxyUser,
                                    auth.proxyPassword));
    }
    // The URL's port, 21 when it names none.
    ftp->connectToHost(url.host(), quint16(url.port(kFtpPort)));
    if (login.isEmpty() && (anonymousWhenEmpty || !credentials))
        ftp->login(QString::fromLatin1(kAnonymousUser), QString::fromLatin1(kAnonymousPassword));
    else
        ftp->login(login, credentials ? auth.password : QString());
    return ftp;
}

bool LoaderQFtp::download(QString url, QString saveAs, int timeoutMs, AuthInfo auth, bool needResume)
{
    if (!accepts(url, false))
        return false;
    const QUrl parsed(url);
    m_isUpload = false;
    QDir().mkpath(QFileInfo(saveAs).absolutePath());
    m_file.setFileName(saveAs);
    m_writeError.clear();
    const qint64 from = preparePartialFile(saveAs, needResume);
    qint64 size = 0;
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate;
    // Without a partial file on disk the size stays 0, no REST is sent and the file is written
    // from the start.
    if (needResume && m_file.exists()) {
        size = from;
        mode = QIODevice::WriteOnly | QIODevice::Append;
    }
    const int transfer = beginTransfer(false, saveAs);
    if (!m_file.open(mode)) {
        // Ends through the usual completion, so the caller counts it once.
        const QString text = QStringLiteral("ERROR: Cannot open local file \"%1\": %2").arg(saveAs, m_file.errorString());
        sendMessage(text);
        // No client exists yet at this point, so the completion is done here instead of in
        // ftpDone(). It is queued to arrive after the caller has its true.
        QTimer::singleShot(0, this, [this, transfer, text]() {
            if (transfer == currentTransfer() && m_busy) {
                m_busy = false;
                emit loadProgress(QString(), 0, 1);
                complete(transfer, true, text);
            }
        });
        return true;
    }
    m_ftp = makeClient(parsed, auth, true);
    connect(m_ftp, &FtpClient::readyRead, this, &LoaderQFtp::writeToFile);
    const auto place = remotePlace(parsed);
    if (!place.first.isEmpty())
        m_ftp->cd(place.first);
    m_ftp->rawCommand(QStringLiteral("PORT"));
    // Binary mode comes before SIZE and REST, because both count bytes and text mode may change
    // line endings.
    m_ftp->rawCommand(QStringLiteral("TYPE I"));
    m_ftp->rawCommand(QStringLiteral("SIZE ") + place.second);
    // REST has to stand directly before RETR, to which it applies. With 1000 bytes on disk "REST
    // 1000" makes the server send from there, matching the append mode of the file.
    if (size > 0)
        m_ftp->rawCommand(QStringLiteral("REST ") + QString::number(size));
    m_ftp->rawCommand(QStringLiteral("RETR ") + place.second);
    // Queued last, so the connection ends after the transfer commands before it have run.
    m_ftp->close();
    sendMessage(QStringLiteral("%1 %2").arg(place.second).arg(size));
    m_timer.start(timeoutMs);
    return true;
}

bool LoaderQFtp::upload(QString url, QString fileName, int timeoutMs, AuthInfo auth)
{
    if (!accepts(url, true))
        return false;
    const QUrl parsed(url);
    beginTransfer(true, fileName);
    m_file.setFileName(fileName);
    m_ftp = makeClient(parsed, auth, false);
    const auto place = remotePlace(parsed);
    // Into the URL's folder, where the other loaders store it too.
    if (!place.first.isEmpty())
        m_ftp->cd(place.first);
    m_ftp->rawCommand(QStringLiteral("TYPE I"));
    m_ftp->put(&m_file, place.second);
    m_ftp->close();
    m_timer.start(timeoutMs);
    return true;
}

// Called for each readyRead and once more from ftpDone() for the data still buffered in the
// client. The first failed write sets m_writeError, which blocks all further writing.
void LoaderQFtp::writeToFile()
{
    if (!m_ftp || !m_file.isOpen() || m_isUpload || !m_writeError.isEmpty())
        return;
    const QByteArray data = m_ftp->readAll();
    errno = 0;
    if (m_file.write(data) == data.size() && m_file.flush())
        return;
    // A copy cut by a write is never reported whole.
    m_writeError = DiskSpace::writeFailure(m_file, errno);
    const int transfer = currentTransfer();
    // Queued because ftpDone() takes down the client whose signal may be running now. If ftpDone()
    // made this call itself, it finishes first and the queued one returns on m_busy.
    QTimer::singleShot(0, this, [this, transfer]() {
        if (transfer == currentTransfer())
            ftpDone(true);
    });
}

void LoaderQFtp::slotProgress(qint64 done, qint64 total)
{
    emit loadProgress(m_file.fileName(), done, total);
}

void LoaderQFtp::timeout()
{
    if (!m_busy)
        return;
    sendMessage(QStringLiteral("TIMEOUT! Timed for operations with the file"));
    ftpDone(true);
}

void LoaderQFtp::ftpDone(bool error)
{
    if (!m_busy)
        return;
    m_timer.stop();
    // Buffered data is saved before the file is closed and the client dropped, as abort() ends the
    // connections.
    if (!m_isUpload)
        writeToFile();
    m_file.close();
    QString text;
    int code = 0;
    if (m_ftp) {
        // Error text and code are read while the client still exists. It is disconnected before
        // abort(), and its deletion is deferred because this slot may have been called by its
        // signal.
        text = m_ftp->errorString();
        code = int(m_ftp->error());
        m_ftp->disconnect(this);
        m_ftp->abort();
        m_ftp->deleteLater();
        m_ftp = nullptr;
    }
    // A failed write turns even a successful ftp session into an error, and its text replaces the
    // client's.
    if (!m_isUpload && !m_writeError.isEmpty()) {
        error = true;
        text = m_writeError;
    }
    // Covers a timeout, where the client may have no error text of its own.
    if (text.isEmpty() && error)
        text = QStringLiteral("Timed for operations with the file");
    const QString direction = m_isUpload ? QStringLiteral("Upload") : QStringLiteral("Download");
    if (error)
        sendMessage(QStringLiteral("ERROR %1 file \"%2\". Message(%3): %4")
                        .arg(direction, m_file.fileName())
                        .arg(code)
                        .arg(LogText::head(text)));
    else
        sendMessage(QStringLiteral("%1 file \"%2\" complite.").arg(direction, m_file.fileName()));
    // Cleared before the signals, so whatever they start finds the loader free.
    m_busy = false;
    emit loadProgress(QString(), 0, 1);
    complete(currentTransfer(), error, text);
}
