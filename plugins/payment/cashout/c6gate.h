#pragma once

#include "c6types.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class CurlMulti;
class CurlTransfer;

// The signed HTTPS client of the wallet service's open API. It turns a
// command, a path and a body into one request signed with the selected
// credential set, and reports every request once through commandFinish: the
// HTTP status (0 when no HTTP reply came, also after the time-out) and the
// raw body. It measures the offset of the kiosk's clock from the service's.
class C6gate : public QObject
{
    Q_OBJECT
public:
    typedef std::function<QDateTime()> Clock;

    explicit C6gate(QObject* parent = nullptr);
    ~C6gate() override;

    // "tessaro" (any case) picks the short credential set, any other word the
    // full one; either way the session ends. The settings are read again.
    void selectCredentials(const QString& word);

    QString sessionToken() const { return m_sessionToken; }
    void setSessionToken(const QString& token) { m_sessionToken = token; }
    // Local clock minus the service's, in seconds, from the last reply that
    // carried the service's timestamp.
    qint64 timeOffset() const { return m_timeOffset; }

    // The current time in UTC; a test sets the clock.
    QDateTime currentUtc() const;
    void setClock(const Clock& clock) { m_clock = clock; }
    // A request without an answer within this time fails with status 0.
    void setRequestTimeout(int ms) { m_timeoutMs = ms; }
    int pendingCount() const { return m_pending.size(); }

    // The parts of a request, for the owner and the tests.
    static QString timestampText(const QDateTime& utc);
    static QByteArray signature(const QString& url, const QString& token, const QString& timestamp,
                                const QByteArray& body, const QString& secret);

public slots:
    void sendGet(C6CommandType command, QString path, bool useAppToken);
    void sendPost(C6CommandType command, QString path, QByteArray body, bool useAppToken);
    void sendDelete(C6CommandType command, QString path, bool useAppToken);

signals:
    void commandFinish(C6CommandType command, int status, QByteArray body);

private slots:
    void replyFinished(CurlTransfer* transfer);

private:
    struct Pending;

    void send(C6CommandType command, const QByteArray& method, const QString& path, const QByteArray& body,
              bool useAppToken);
    bool canSend(C6CommandType command, bool useAppToken);
    static size_t headerLine(char* data, size_t size, size_t count, void* pending);
    void logRequest(const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers,
                    const QByteArray& body) const;
    void logReply(const Pending& pending, int status, int error, const QByteArray& body) const;

    CurlMulti* m_multi;
    QHash<CurlTransfer*, Pending*> m_pending;
    QString m_baseUrl;
    QString m_caFile;
    QString m_secret;
    QString m_appToken;
    QString m_sessionToken;
    qint64 m_timeOffset = 0;
    int m_timeoutMs;
    Clock m_clock;
};
