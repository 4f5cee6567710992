/*
 * Prepares one curl easy handle, feeds it the request body and collects the answer. The setters
 * belong before CurlMulti::start(); during the transfer curl calls readBody, seekBody and, unless
 * setWriter() replaced it, writeBody, with this object as their user pointer. CurlMulti then
 * stores the result code, after which status, content type and error text can be read.
 */
#include "curlmulti/curltransfer.h"
#include "curlmulti/curlmulti.h"

#include <cstring>

namespace {
const char SystemCaFolder[] = "/etc/ssl/certs";
}

CurlTransfer::CurlTransfer()
    : m_easy(curl_easy_init())
{
    // An empty text means no detail; errorText() tests this byte.
    m_error[0] = 0;
    // Leads CurlMulti::collectDone() from a finished easy handle back to this object, which
    // therefore must stay at its address.
    curl_easy_setopt(m_easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_error);
    curl_easy_setopt(m_easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(m_easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // No proxy from the environment: only the one the settings name.
    curl_easy_setopt(m_easy, CURLOPT_PROXY, "");
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::writeBody);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
}

CurlTransfer::~CurlTransfer()
{
    // The handle must leave the multi before it is cleaned up; the header list goes last, since
    // curl only points to it.
    if (m_multi)
        m_multi->cancel(this);
    curl_easy_cleanup(m_easy);
    curl_slist_free_all(m_headers);
}

void CurlTransfer::setUrl(const QString& url)
{
    m_url = url.toUtf8();
    curl_easy_setopt(m_easy, CURLOPT_URL, m_url.constData());
}

void CurlTransfer::setHeaders(const QList<QByteArray>& headers)
{
    curl_slist_free_all(m_headers);
    m_headers = nullptr;
    for (const QByteArray& h : headers)
        m_headers = curl_slist_append(m_headers, h.constData());
    // curl keeps the pointer rather than a copy, hence m_headers. An empty list gives null, which
    // drops earlier custom headers.
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
}

void CurlTransfer::setPost(const QByteArray& body)
{
    m_request = body;
    m_sent = 0;
    m_handedOver = false;
    curl_easy_setopt(m_easy, CURLOPT_POST, 1L);
    // Tells curl the length beforehand, as a body from a read callback has no size of its own.
    curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(m_easy, CURLOPT_READFUNCTION, &CurlTransfer::readBody);
    curl_easy_setopt(m_easy, CURLOPT_READDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_SEEKFUNCTION, &CurlTransfer::seekBody);
    curl_easy_setopt(m_easy, CURLOPT_SEEKDATA, this);
}

void CurlTransfer::setProxy(const QString& host, int port, const QString& user, const QString& password)
{
    if (host.isEmpty()) {
        curl_easy_setopt(m_easy, CURLOPT_PROXY, "");
        return;
    }
    m_proxy = QStringLiteral("http://%1:%2").arg(host).arg(port).toUtf8();
    m_proxyUser = user.toUtf8();
    m_proxyPassword = password.toUtf8();
    curl_easy_setopt(m_easy, CURLOPT_PROXY, m_proxy.constData());
    curl_easy_setopt(m_easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    if (!m_proxyUser.isEmpty()) {
        // Basic only, given with the first request: a challenge would make
        // curl send the body a second time.
        curl_easy_setopt(m_easy, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(m_easy, CURLOPT_PROXYUSERNAME, m_proxyUser.constData());
        curl_easy_setopt(m_easy, CURLOPT_PROXYPASSWORD, m_proxyPassword.constData());
    }
}

void CurlTransfer::setCaFile(const QString& path)
{
    if (path.isEmpty())
        return;
    m_caFile = path.toLocal8Bit();
    curl_easy_setopt(m_easy, CURLOPT_CAINFO, m_caFile.constData());
    // CAINFO replaces curl's default bundle, so the system folder is named beside it to keep those
    // certificates accepted.
    curl_easy_setopt(m_easy, CURLOPT_CAPATH, SystemCaFolder);
}

void CurlTransfer::setWriter(size_t (*writer)(char*, size_t, size_t, void*), void* data)
{
    // body() gets nothing then. The writer must return size * count, or curl ends the transfer
    // with a write error.
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, writer);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, data);
}

long CurlTransfer::httpStatus() const
{
    // Stays 0 when no response arrived, for instance after a failed connection.
    long status = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

QString CurlTransfer::contentType() const
{
    const char* type = nullptr;
    curl_easy_getinfo(m_easy, CURLINFO_CONTENT_TYPE, &type);
    return type ? QString::fromLatin1(type) : QString();
}

QString CurlTransfer::errorText() const
{
    const QString text = QString::fromUtf8(curl_easy_strerror(m_code));
    if (m_error[0] == 0)
        return text;
    return text + QStringLiteral(": ") + QString::fromUtf8(m_error).trimmed();
}

bool CurlTransfer::isTlsFailure() const
{
    switch (m_code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return true;
    default:
        return false;
    }
}

size_t CurlTransfer::readBody(char* buffer, size_t size, size_t count, void* self)
{
    auto* t = static_cast<CurlTransfer*>(self);
    t->m_handedOver = true;
    // With a 100-byte body and room for 64, successive calls copy 64, 36 and 0 bytes; 0 tells curl
    // the body has ended.
    const qint64 left = t->m_request.size() - t->m_sent;
    const size_t n = size_t(qMin<qint64>(left, qint64(size * count)));
    if (n > 0)
        std::memcpy(buffer, t->m_request.constData() + t->m_sent, n);
    t->m_sent += qint64(n);
    return n;
}

// curl calls this to rewind the body. Until readBody has run m_sent is still 0, so a seek to the
// start needs no work; a later one fails the transfer.
int CurlTransfer::seekBody(void* self, curl_off_t offset, int origin)
{
    auto* t = static_cast<CurlTransfer*>(self);
    // Going back means sending the body again: once curl had it, never.
    if (t->m_handedOver || offset != 0 || origin != SEEK_SET)
        return CURL_SEEKFUNC_FAIL;
    return CURL_SEEKFUNC_OK;
}

size_t CurlTransfer::writeBody(char* data, size_t size, size_t count, void* self)
{
    static_cast<CurlTransfer*>(self)->m_response.append(data, int(size * count));
    // A count other than the one offered would make curl stop with a write error.
    return size * count;
}
