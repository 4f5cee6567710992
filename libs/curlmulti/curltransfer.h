#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <curl/curl.h>

// One HTTP request on its own easy handle, for CurlMulti. The body of a
// POST is handed to curl once: curl may not send it a second time on its own
// (it would after a reused connection dropped), so such a transfer fails and
// its owner decides what follows. TLS is 1.2 or later and the peer is always
// verified.
class CurlMulti;

class CurlTransfer
{
public:
    CurlTransfer();
    // A transfer still running leaves its CurlMulti first, without a report.
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    void setUrl(const QString& url);
    // Headers as "Name: value".
    void setHeaders(const QList<QByteArray>& headers);
    void setPost(const QByteArray& body);
    // An HTTP proxy with Basic credentials (sent with the first request);
    // loopback addresses go direct. An empty host: no proxy at all.
    void setProxy(const QString& host, int port, const QString& user, const QString& password);
    // CA certificates trusted beside the system's; empty: the system's only.
    void setCaFile(const QString& path);
    // Where the response body goes; the default keeps it in body().
    void setWriter(size_t (*writer)(char*, size_t, size_t, void*), void* data);

    CURL* handle() const { return m_easy; }
    void* userData = nullptr;

    // The outcome, once CurlMulti reported it.
    void setResult(CURLcode code) { m_code = code; }
    CURLcode code() const { return m_code; }
    long httpStatus() const;
    QString contentType() const;
    const QByteArray& body() const { return m_response; }
    // curl's text for the failure, with detail when it has some.
    QString errorText() const;
    bool isTlsFailure() const;

private:
    friend class CurlMulti;

    static size_t readBody(char* buffer, size_t size, size_t count, void* self);
    static int seekBody(void* self, curl_off_t offset, int origin);
    static size_t writeBody(char* data, size_t size, size_t count, void* self);

    CURL* m_easy;
    CurlMulti* m_multi = nullptr;  // while it runs there
    curl_slist* m_headers = nullptr;
    QByteArray m_url;
    QByteArray m_request;
    qint64 m_sent = 0;
    bool m_handedOver = false;
    QByteArray m_response;
    QByteArray m_proxy, m_proxyUser, m_proxyPassword, m_caFile;
    char m_error[CURL_ERROR_SIZE];
    CURLcode m_code = CURLE_OK;
};
