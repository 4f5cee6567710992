/*
 * Runs one blocking libcurl transfer per call and reports its end later from the event loop.
 * download() and upload() share one path: prepare() opens the local file and sets the curl
 * options, perform() runs the transfer, closeStream() flushes the file, and scheduleDone() queues
 * done(), which hands the result to complete(). While curl runs, it calls back into writeData() or
 * readData(), which reach the open stream through the object pointer. The outcome travels in
 * m_errorText, where an empty text means success, while m_writeError holds a local disk failure
 * that replaces curl's more general message.
 */
#include "loadercurl.h"

#include "diskspace.h"

#include <common/logtext.h>
#include <common/settings.h>

#include <curl/curl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <unistd.h>

namespace {
const int kDoneDelayMs = 100;
// Added to the transfer's own limit, so curl's timeout is due first: 30000 ms gives curl 30000 and
// the guard 31000.
const int kGuardExtraMs = 1000;
const char kUserAgent[] = "tarvikUpdater";
const char kSystemCaPath[] = "/etc/ssl/certs";
const long kHttpErrorFrom = 400;
const size_t kStreamBuffer = 1024 * 1024;
const long kTransferBuffer = 512 * 1024;
}

LoaderCURL::LoaderCURL(QObject* parent)
    : AbstractLoader(QStringLiteral("[LoaderCURL] "), parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LoaderCURL::timeout);
    // Paired with curl_global_cleanup() in the destructor, which must come after the easy handle
    // is freed. If curl_easy_init() yields null, download() and upload() refuse to start.
    curl_global_init(CURL_GLOBAL_ALL);
    m_handle = curl_easy_init();
}

LoaderCURL::~LoaderCURL()
{
    closeStream();
    if (m_handle)
        curl_easy_cleanup(m_handle);
    curl_global_cleanup();
}

QList<ProtocolSupport> LoaderCURL::supportedProtocols() const
{
    return {{QStringLiteral("ftp"), true, true, true},
            {QStringLiteral("http"), true, true, true},
            {QStringLiteral("https"), true, true, true}};
}

// Returns false only when nothing was started, and then no completion follows. After true the
// result comes through done(), even when the local file could not be opened.
bool LoaderCURL::download(QString url, QString saveAs, int timeoutMs, AuthInfo auth, bool needResume)
{
    if (!m_handle) {
        log(QStringLiteral("This loader is not work: curl has not been initialized"));
        return false;
    }
    if (!accepts(url, false))
        return false;
    const QFileInfo info(saveAs);
    QDir().mkpath(info.absolutePath());
    beginTransfer(false, saveAs);
    m_resumeFrom = preparePartialFile(m_currentFile, needResume);
    log(QStringLiteral("Start download \"%1\" from \"%2\". Timeout=%3 msec")
            .arg(info.fileName(), LogText::withoutCredentials(url))
            .arg(timeoutMs));
    m_timer.start(timeoutMs + kGuardExtraMs);
    if (prepare(url, timeoutMs, auth, needResume))
        perform(url);
    // Closing comes before the check of m_writeError because fclose() writes out the last buffered
    // bytes and can itself fail. A full disk may show up only here, after curl has reported
    // success.
    closeStream();
    if (!m_writeError.isEmpty())
        m_errorText = QStringLiteral("Error: ") + m_writeError;
    scheduleDone();
    return true;
}

bool LoaderCURL::upload(QString url, QString fileName, int timeoutMs, AuthInfo auth)
{
    if (!m_handle) {
        log(QStringLiteral("This loader is not work: curl has not been initialized"));
        return false;
    }
    if (!accepts(url, true))
        return false;
    beginTransfer(true, fileName);
    m_resumeFrom = 0;
    log(QStringLiteral("Start upload \"%1\" to \"%2\". Timeout=%3 msec")
            .arg(QFileInfo(fileName).fileName(), LogText::withoutCredentials(url))
            .arg(timeoutMs));
    m_timer.start(timeoutMs + kGuardExtraMs);
    if (prepare(url, timeoutMs, auth, false))
        perform(url);
    closeStream();
    scheduleDone();
    return true;
}

bool LoaderCURL::prepare(const QString& url, int timeoutMs, const AuthInfo& auth, bool resume)
{
    log(QStringLiteral("Save %1 to %2").arg(LogText::withoutCredentials(url), m_currentFile));
    const QByteArray path = QFile::encodeName(m_currentFile);
    // Append keeps the bytes a resumed download already has. Without a resume, or with no file
    // there, "wb" starts an empty one.
    const char* mode = m_isUpload ? "rb" : (resume && QFileInfo::exists(m_currentFile) ? "ab" : "wb");
    m_stream = fopen(path.constData(), mode);
    // The handle is reset first in every case, so a failed open never leaves
    // an earlier transfer's options behind.
    curl_easy_reset(m_handle);
    if (!m_stream) {
        m_errorText = QStringLiteral("File %1 can`t open: %2").arg(m_currentFile, DiskSpace::systemError(errno));
        log(m_errorText);
        return false;
    }
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    m_http = scheme != QLatin1String("ftp");
    // Large blocks, as the curl tool uses: a 100 MB file in few writes.
    setvbuf(m_stream, nullptr, _IOFBF, kStreamBuffer);
    curl_easy_setopt(m_handle, CURLOPT_BUFFERSIZE, kTransferBuffer);
    curl_easy_setopt(m_handle, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(m_handle, CURLOPT_HEADER, 0L);
    if (auth.useProxy) {
        // These byte arrays may go out of scope before the transfer runs, since libcurl copies
        // string options when they are set.
        const QByteArray proxy = (auth.proxyHost + QLatin1Char(':') + QString::number(auth.proxyPort)).toLocal8Bit();
        const QByteArray proxyAuth = (auth.proxyUser + QLatin1Char(':') + auth.proxyPassword).toLocal8Bit();
        curl_easy_setopt(m_handle, CURLOPT_PROXY, proxy.constData());
        curl_easy_setopt(m_handle, CURLOPT_PROXYUSERPWD, proxyAuth.constData());
    }
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT, 0L);
    // Limits the whole transfer, connecting included, not the time between two blocks of data.
    curl_easy_setopt(m_handle, CURLOPT_TIMEOUT_MS, long(timeoutMs));
    if (scheme == QLatin1String("ftp")) {
        curl_easy_setopt(m_handle, CURLOPT_FTP_USE_EPSV, 0L);
        // In whole seconds, one less than the total limit: 30000 ms gives 29, so a silent server
        // is reported before the overall timeout ends the transfer.
        curl_easy_setopt(m_handle, CURLOPT_FTP_RESPONSE_TIMEOUT, long(timeoutMs / 1000 - 1));
        // An empty login is an anonymous one.
        if (!auth.login.isEmpty() && mayGetCredentials(parsed)) {
            const QByteArray userPwd = (auth.login + QLatin1Char(':') + auth.password).toLocal8Bit();
            curl_easy_setopt(m_handle, CURLOPT_USERPWD, userPwd.constData());
        }
    } else {
        // Curl therefore treats a 404 as a successful transfer. The status is checked in two other
        // places: writeData() drops the body and perform() turns the status into an error.
        curl_easy_setopt(m_handle, CURLOPT_FAILONERROR, 0L);
        curl_easy_setopt(m_handle, CURLOPT_FOLLOWLOCATION, 1L);
        // A redirect may lead to http or https only.
        curl_easy_setopt(m_handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    if (scheme == QLatin1String("https")) {
        m_caFile = QFile::encodeName(
            Settings::instance()->getValue<Setting::uri>(Setting::uri::caCertificates).toString());
        // With no file configured, curl's built-in certificate locations stay in force. With one,
        // the system directory is named as well, so public certificates are still accepted next to
        // the configured ones.
        if (!m_caFile.isEmpty()) {
            curl_easy_setopt(m_handle, CURLOPT_CAINFO, m_caFile.constData());
            curl_easy_setopt(m_handle, CURLOPT_CAPATH, kSystemCaPath);
        }
        // Sets the lowest accepted version; later TLS versions can still be negotiated.
        curl_easy_setopt(m_handle, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 requires the certificate to match the host name, in addition to the chain
        // check above.
        curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYHOST, 2L);
    }
    m_url8 = url.toLocal8Bit();
    curl_easy_setopt(m_handle, CURLOPT_URL, m_url8.constData());
    if (m_isUpload) {
        curl_easy_setopt(m_handle, CURLOPT_UPLOAD, 1L);
        // Announces the length up front, so the server knows it before readData() supplies the
        // first block.
        curl_easy_setopt(m_handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(QFileInfo(m_currentFile).size()));
        curl_easy_setopt(m_handle, CURLOPT_READFUNCTION, &LoaderCURL::readData);
        curl_easy_setopt(m_handle, CURLOPT_READDATA, this);
    } else {
        // Over http a range, so that a server ignoring it (a 200 with the
        // whole file) starts the file again instead of failing the resume.
        if (resume && m_http && m_resumeFrom > 0) {
            // With 1000 bytes on disk this gives "1000-". A 206 reply is appended after them,
            // while a 200 makes writeData() empty the file first.
            m_range = QByteArray::number(m_resumeFrom) + '-';
            curl_easy_setopt(m_handle, CURLOPT_RANGE, m_range.constData());
        } else if (resume) {
            // Reached by a resumed ftp download, and by http when there is nothing to continue. An
            // offset of 0 means from the start.
            curl_easy_setopt(m_handle, CURLOPT_RESUME_FROM_LARGE, curl_off_t(m_resumeFrom));
        }
        curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &LoaderCURL::writeData);
        curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, this);
    }
    m_bodyStarted = false;
    m_writeError.clear();
    return true;
}

void LoaderCURL::perform(const QString& url)
{
    const CURLcode code = curl_easy_perform(m_handle);
    // The transfer is over; the guard only matters while one runs.
    m_timer.stop();
    if (code != CURLE_OK) {
        const QString text = QString::fromLocal8Bit(curl_easy_strerror(code));
        log(QStringLiteral("Error while fetching '%1' : %2").arg(LogText::withoutCredentials(url), text));
        m_errorText = m_isUpload ? text : QStringLiteral("Error: ") + text;
        return;
    }
    // Only http and https are judged by the status, because for ftp this value is an ftp reply
    // code and curl has already reported ftp failures above. A 404 on a download ends as "Error:
    // HTTP 404", on an upload as "HTTP 404".
    long status = 0;
    curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
    const QString scheme = QUrl(url).scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && status >= kHttpErrorFrom) {
        const QString text = QStringLiteral("HTTP %1").arg(status);
        log(QStringLiteral("Error while fetching '%1' : %2").arg(LogText::withoutCredentials(url), text));
        m_errorText = m_isUpload ? text : QStringLiteral("Error: ") + text;
        return;
    }
    m_errorText.clear();
}

// Curl calls this for each block of the body. Any return value other than the number of bytes
// offered stops the transfer with a write error, which is how the failures below end it. Returning
// the full size for an error page lets the transfer finish normally, so perform() can report its
// status.
size_t LoaderCURL::writeData(char* data, size_t size, size_t count, void* loader)
{
    auto* self = static_cast<LoaderCURL*>(loader);
    if (!self->m_stream)
        return size_t(-1);
    long status = 0;
    curl_easy_getinfo(self->m_handle, CURLINFO_RESPONSE_CODE, &status);
    const bool http = self->m_http;
    // An error page is not the file: the partial copy stays as it was.
    if (http && status >= kHttpErrorFrom)
        return size * count;
    if (!self->m_bodyStarted) {
        self->m_bodyStarted = true;
        // A server that ignores the range sends the whole file again.
        if (http && status == 200 && self->m_resumeFrom > 0) {
            // The old bytes go before the free space is measured below, so the room they took can
            // count for the new copy. Emptying the file is enough in append mode too, as writes
            // then land at its new end, offset 0.
            fflush(self->m_stream);
            if (ftruncate(fileno(self->m_stream), 0) != 0)
                return size_t(-1);
            fseek(self->m_stream, 0, SEEK_SET);
        }
        // The server's length, where the description gave none, is checked
        // before the first byte is written.
        curl_off_t length = -1;
        curl_easy_getinfo(self->m_handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        const qint64 free = DiskSpace::beyondReserve(self->m_currentFile);
        // After a 206 the length covers just the remaining part, which is exactly what still has
        // to fit. An unknown length is -1 and skips the check.
        if (length > 0 && length > free) {
            self->m_writeError = DiskSpace::noSpace(QFileInfo(self->m_currentFile).fileName(), length, free);
            return 0;
        }
    }
    // Cleared first, so that a value left by an earlier call is not taken for the reason of a
    // short write.
    errno = 0;
    const size_t written = fwrite(data, size, count, self->m_stream);
    if (written < count && errno != 0)
        self->m_writeError = DiskSpace::writeFailure(QFileInfo(self->m_currentFile).fileName(), errno);
    return written * size;
}

size_t LoaderCURL::readData(char* data, size_t size, size_t count, void* loader)
{
    auto* self = static_cast<LoaderCURL*>(loader);
    if (!self->m_stream)
        return CURL_READFUNC_ABORT;
    // At the end of the file this returns 0, which tells curl that the upload body is complete.
    return fread(data, size, count, self->m_stream);
}

// May be called repeatedly: the pointer is cleared after the close, so the later calls from done()
// and the destructor do nothing. An earlier write error is kept, being closer to the cause.
void LoaderCURL::closeStream()
{
    if (m_stream) {
        // The stream's buffer reaches the disk here last.
        errno = 0;
        if (fclose(m_stream) != 0 && !m_isUpload && errno != 0 && m_writeError.isEmpty())
            m_writeError = DiskSpace::writeFailure(QFileInfo(m_currentFile).fileName(), errno);
        m_stream = nullptr;
    }
}

void LoaderCURL::scheduleDone()
{
    // The number is captured now, so a callback that fires after another transfer has begun is
    // recognised in done() and dropped.
    const int transfer = currentTransfer();
    QTimer::singleShot(kDoneDelayMs, this, [this, transfer]() { done(transfer); });
}

void LoaderCURL::timeout()
{
    m_timer.stop();
    m_errorText = QStringLiteral("Timed for operations with the file");
    closeStream();
    scheduleDone();
}

void LoaderCURL::slotProgress(qint64, qint64)
{
}

void LoaderCURL::done(int transfer)
{
    if (transfer != currentTransfer() || !m_busy)
        return;
    m_timer.stop();
    closeStream();
    // Copied and cleared before complete(), so a transfer started from there does not have its own
    // error text wiped afterwards.
    const QString text = m_errorText;
    m_errorText.clear();
    complete(transfer, !text.isEmpty(), text);
}
