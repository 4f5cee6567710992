/*
 * Runs downloads and uploads asynchronously on Qt's network classes, with the reply's signals
 * driving the transfer. The starting call stores the login data, builds a new manager and request,
 * opens the local file and returns; incoming data then passes through writeReady() into m_file. A
 * finished reply, the timer and a failed local write all end in finish(), which closes the file,
 * drops the reply and manager and reports once. The transfer number and m_busy let queued
 * callbacks notice that their transfer is already over.
 */
#include "loadernetworkaccessmanager.h"

#include "diskspace.h"

#include <common/logtext.h>
#include <common/settings.h>

#include <QAuthenticator>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <cerrno>

namespace {
const int kHttpErrorFrom = 400;
}

LoaderNetworkAccessManager::LoaderNetworkAccessManager(QObject* parent)
    : AbstractLoader(QStringLiteral("[LoaderNetworkAccessManager] "), parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LoaderNetworkAccessManager::timeout);
}

QList<ProtocolSupport> LoaderNetworkAccessManager::supportedProtocols() const
{
    // The ftp row is the one that is not all true; download() reads the row's resume field and
    // fetches the file whole where resuming is not offered.
    return {{QStringLiteral("ftp"), true, true, false},
            {QStringLiteral("http"), true, true, true},
            {QStringLiteral("https"), true, true, true}};
}

// The table is built once and keyed by the numeric values of QNetworkReply::NetworkError. A code
// it lacks keeps its number: 401 becomes "401(UnknownError)".
QString LoaderNetworkAccessManager::errorName(int code)
{
    static const QHash<int, QString> names = {
        {0, "NoError"}, {1, "ConnectionRefusedError"}, {2, "RemoteHostClosedError"}, {3, "HostNotFoundError"},
        {4, "TimeoutError"}, {5, "OperationCanceledError"}, {6, "SslHandshakeFailedError"},
        {99, "UnknownNetworkError"}, {101, "ProxyConnectionRefusedError"}, {102, "ProxyConnectionClosedError"},
        {103, "ProxyNotFoundError"}, {104, "ProxyTimeoutError"}, {105, "ProxyAuthenticationRequiredError"},
        {199, "UnknownProxyError"}, {201, "ContentAccessDenied"}, {202, "ContentOperationNotPermittedError"},
        {203, "ContentNotFoundError"}, {204, "AuthenticationRequiredError"}, {205, "ContentReSendError"},
        {299, "UnknownContentError"}, {301, "ProtocolUnknownError"}, {302, "ProtocolInvalidOperationError"},
        {399, "ProtocolFailure"}};
    return QStringLiteral("%1(%2)").arg(code).arg(names.value(code, QStringLiteral("UnknownError")));
}

// Reads m_auth, so the caller must store the new transfer's login data first. A new manager also
// starts without the credentials and connections an earlier one had cached.
void LoaderNetworkAccessManager::makeAccessManager()
{
    if (m_accessManager)
        m_accessManager->deleteLater();
    m_accessManager = new QNetworkAccessManager(this);
    connect(m_accessManager, &QNetworkAccessManager::authenticationRequired, this,
            &LoaderNetworkAccessManager::slotAuthenticationRequired);
    connect(m_accessManager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &LoaderNetworkAccessManager::slotProxyAuthenticationRequired);
    // The transfer's own proxy, never the application's.
    if (m_auth.useProxy) {
        m_accessManager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, m_auth.proxyHost, quint16(m_auth.proxyPort),
                                                m_auth.proxyUser, m_auth.proxyPassword));
    } else {
        m_accessManager->setProxy(QNetworkProxy::NoProxy);
    }
}

QNetworkRequest LoaderNetworkAccessManager::makeRequest(const QUrl& url)
{
    // Over http the login goes by the authenticator the server's challenge
    // asks (slotAuthenticationRequired), never in the URL, which the network
    // layer's error texts carry. The FTP client logs in only with the URL's
    // user; its texts are cleaned before they are shown (done()).
    m_credentials = mayGetCredentials(url);
    QUrl target = url;
    if (m_credentials && url.scheme().compare(QLatin1String("ftp"), Qt::CaseInsensitive) == 0) {
        target.setUserName(m_auth.login);
        target.setPassword(m_auth.password);
    }
    QNetworkRequest request(target);
    // A cached copy is neither used nor stored, so the file comes from the network each time.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    if (url.scheme().toLower() == QLatin1String("https")) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // The configured file adds to the system's certificates and does not replace them. The
        // list is completed before setCaCertificates(), which overwrites whatever the default
        // configuration held.
        QList<QSslCertificate> cas = QSslConfiguration::systemCaCertificates();
        const QString caFile = Settings::instance()->getValue<Setting::uri>(Setting::uri::caCertificates).toString();
        if (!caFile.isEmpty())
            cas += QSslCertificate::fromPath(caFile, QSsl::Pem);
        ssl.setCaCertificates(cas);
        ssl.setProtocol(QSsl::TlsV1_2OrLater);
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(ssl);
    }
    return request;
}

// False means the URL was refused and no completion follows. Once a transfer has begun the result
// is true, and even a local file that cannot be opened is reported through finish().
bool LoaderNetworkAccessManager::download(QString url, QString saveAs, int timeoutMs, AuthInfo auth, bool needResume)
{
    if (!accepts(url, false))
        return false;
    const QUrl parsed(url);
    const QString scheme = parsed.scheme();
    bool canResume = false;
    for (const ProtocolSupport& row : supportedProtocols()) {
        if (row.name == scheme.toLower())
            canResume = row.resume;
    }
    QDir().mkpath(QFileInfo(saveAs).absolutePath());
    // Must precede makeAccessManager() and makeRequest(), which both read the proxy and login from
    // it.
    m_auth = auth;
    makeAccessManager();
    const int transfer = beginTransfer(false, saveAs);
    m_file.setFileName(saveAs);
    m_writeError.clear();
    m_resumeFrom = 0;
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate;
    if (needResume && canResume) {
        m_resumeFrom = preparePartialFile(saveAs, true);
        // Append mode is chosen only if the partial file is still there after
        // preparePartialFile(). Otherwise the truncating mode set above stays and the download
        // starts from zero.
        if (QFileInfo::exists(saveAs)) {
            mode = QIODevice::WriteOnly | QIODevice::Append;
        } else {
            log(QStringLiteral("File %1 not exists").arg(saveAs));
        }
    } else {
        if (needResume)
            log(QStringLiteral("This loader not support resume download from %1 protocol").arg(scheme));
        preparePartialFile(saveAs, false);
    }
    if (!m_file.open(mode)) {
        // Ends through the usual completion, so the caller counts it once.
        const QString text =
            QStringLiteral("File not \"%1\" opened with Write mode: %2").arg(saveAs, m_file.errorString());
        log(text);
        // Queued, so the caller gets its true before the completion arrives. By then another
        // transfer may be current, hence the check of the number.
        QTimer::singleShot(0, this, [this, transfer, text]() {
            if (transfer == currentTransfer() && m_busy)
                finish(true, QStringLiteral("File"), text);
        });
        return true;
    }
    m_request = makeRequest(parsed);
    if (m_resumeFrom > 0) {
        // A partial file of 1000 bytes gives "bytes=1000-", and the reply is appended from there.
        const QByteArray range = "bytes=" + QByteArray::number(m_file.size()) + '-';
        m_request.setRawHeader("Range", range);
        qDebug() << "++++++ " << m_file.size() << range;
    }
    m_bodyStarted = false;
    // Connecting after get() loses nothing, since the reply's signals come later from the event
    // loop.
    m_reply = m_accessManager->get(m_request);
    connect(m_reply, &QNetworkReply::readyRead, this, &LoaderNetworkAccessManager::downloadReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &LoaderNetworkAccessManager::slotProgress);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &LoaderNetworkAccessManager::replyError);
    connect(m_reply, &QNetworkReply::finished, this, &LoaderNetworkAccessManager::done);
    log(QStringLiteral("Start download \"%1\" from \"%2\". Timeout=%3 msec")
            .arg(QFileInfo(saveAs).fileName(), LogText::withoutCredentials(url))
            .arg(timeoutMs));
    // Limits the whole transfer; arriving data does not restart it.
    m_timer.start(timeoutMs);
    return true;
}

bool LoaderNetworkAccessManager::upload(QString url, QString fileName, int timeoutMs, AuthInfo auth)
{
    if (!accepts(url, true))
        return false;
    m_auth = auth;
    makeAccessManager();
    beginTransfer(true, fileName);
    m_file.setFileName(fileName);
    m_file.open(QIODevice::ReadOnly);
    // The URL keeps its own port.
    m_request = makeRequest(QUrl(url));
    // The reply reads from m_file while it sends, so the file is a member and is closed only in
    // finish().
    m_reply = m_accessManager->put(m_request, &m_file);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &LoaderNetworkAccessManager::slotProgress);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &LoaderNetworkAccessManager::replyError);
    connect(m_reply, &QNetworkReply::finished, this, &LoaderNetworkAccessManager::done);
    log(QStringLiteral("Start upload \"%1\" to \"%2\". Timeout=%3 msec")
            .arg(fileName, LogText::withoutCredentials(url))
            .arg(timeoutMs));
    log(QStringLiteral("reply error = %1, file is open=%2").arg(int(m_reply->error())).arg(m_file.isOpen() ? 1 : 0));
    m_timer.start(timeoutMs);
    return true;
}

// Moves what the reply holds into the file. It runs on each readyRead and once more from finish(),
// to collect the last bytes. After a write error it does nothing, so no later block can land
// behind a gap.
void LoaderNetworkAccessManager::writeReady()
{
    if (m_isUpload || !m_reply || !m_file.isOpen() || !m_writeError.isEmpty())
        return;
    // An ftp reply has no such attribute and yields 0, which passes both status checks below.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An error page is not the file.
    if (status >= kHttpErrorFrom) {
        m_reply->readAll();
        return;
    }
    // Waiting for real data keeps a partial file intact when the reply ends without a body.
    if (!m_bodyStarted && m_reply->bytesAvailable() > 0) {
        m_bodyStarted = true;
        // A server that ignores the range sends the whole file again.
        if (status == 200 && m_resumeFrom > 0)
            m_file.resize(0);
        // The server's length, where the description gave none, is checked
        // before the first byte is written.
        const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        const qint64 free = DiskSpace::beyondReserve(m_file.fileName());
        if (length > 0 && length > free) {
            stopWriting(DiskSpace::noSpace(QFileInfo(m_file.fileName()).fileName(), length, free));
            return;
        }
    }
    const QByteArray data = m_reply->readAll();
    errno = 0;
    // The flush matters because write() may only fill QFile's buffer; a full disk would otherwise
    // be noticed too late to name the cause.
    if (m_file.write(data) != data.size() || !m_file.flush()) {
        // A copy cut by a write is never reported whole.
        stopWriting(DiskSpace::writeFailure(m_file, errno));
    }
}

// Ending is queued, because this runs inside the reply's readyRead or inside finish() itself. In
// the second case finish() sees m_writeError straight away and completes, and the queued call then
// finds m_busy false or another transfer and does nothing.
void LoaderNetworkAccessManager::stopWriting(const QString& why)
{
    m_writeError = why;
    const int transfer = currentTransfer();
    QTimer::singleShot(0, this, [this, transfer]() {
        if (transfer == currentTransfer() && m_busy)
            finish(true, QStringLiteral("File"), m_writeError);
    });
}

void LoaderNetworkAccessManager::downloadReadyRead()
{
    writeReady();
}

void LoaderNetworkAccessManager::slotProgress(qint64 done, qint64 total)
{
    emit loadProgress(m_file.fileName(), done, total);
}

// Only logs, since the reply's finished signal follows an error and done() ends the transfer
// there.
void LoaderNetworkAccessManager::replyError(QNetworkReply::NetworkError code)
{
    log(QStringLiteral("error: ") + errorName(int(code)));
}

void LoaderNetworkAccessManager::slotAuthenticationRequired(QNetworkReply*, QAuthenticator* authenticator)
{
    // For a host that may not get the login the authenticator stays empty, and the request fails
    // with an authentication error.
    if (m_credentials) {
        authenticator->setUser(m_auth.login);
        authenticator->setPassword(m_auth.password);
    }
    log(QStringLiteral("authenticationRequired"));
}

void LoaderNetworkAccessManager::slotProxyAuthenticationRequired(const QNetworkProxy&, QAuthenticator* authenticator)
{
    authenticator->setUser(m_auth.proxyUser);
    authenticator->setPassword(m_auth.proxyPassword);
    log(QStringLiteral("ProxyAuthenticationRequired"));
}

void LoaderNetworkAccessManager::done()
{
    // Ignores a finished signal from a reply that is no longer the current one.
    if (!m_reply || sender() != m_reply)
        return;
    const int code = int(m_reply->error());
    finish(code != 0, errorName(code), LogText::head(LogText::withoutCredentials(m_reply->errorString())));
}

void LoaderNetworkAccessManager::timeout()
{
    if (!m_busy)
        return;
    finish(true, QStringLiteral("Time limit"), QStringLiteral("Timed for operations with the file"));
}

// The common end of a started transfer. The remaining data is taken first, while the reply and the
// file are still usable, and only then is the result decided.
void LoaderNetworkAccessManager::finish(bool error, QString name, QString text)
{
    m_timer.stop();
    if (!m_isUpload)
        writeReady();
    // A local write failure outranks the reply's own result: the network may report success while
    // the file on disk is short.
    if (!m_isUpload && !m_writeError.isEmpty()) {
        error = true;
        name = QStringLiteral("File");
        text = m_writeError;
    }
    m_file.close();
    // A late end of this reply must not complete anything.
    if (m_reply) {
        // Disconnected before abort(), which emits finished at once and would lead back into this
        // method. Deletion is deferred because the call may come from one of the reply's own
        // signals.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    if (m_accessManager) {
        m_accessManager->deleteLater();
        m_accessManager = nullptr;
    }
    const QString direction = m_isUpload ? QStringLiteral("Upload") : QStringLiteral("Download");
    const QString file = m_file.fileName();
    if (error)
        log(QStringLiteral("ERROR %1 file \"%2\". Message(%3): %4").arg(direction, file, name, text));
    else
        log(QStringLiteral("%1 file \"%2\" complite.").arg(direction, file));
    // Cleared before the signals go out, so anything they trigger sees this loader as free.
    m_busy = false;
    emit loadProgress(QString(), 0, 1);
    complete(currentTransfer(), error, text);
}
