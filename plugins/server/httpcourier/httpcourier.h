#pragma once

#include "pendingrequest.h"

#include <common/pluginsinterface.h>
#include <gatecore/abstracthttpcourier.h>

#include <QHash>
#include <QList>
#include <QSet>
#include <QSslError>
#include <QTimer>

#include <map>
#include <memory>

class CurlMulti;
class CurlTransfer;
class QAuthenticator;

// The HTTP transport of both service programs, on libcurl driven by the
// event loop. Requests are queued and go out on the next tick; every request
// comes back as exactly one queryReplyRecived, a reply or a failure, and
// stays queued until deleteReply. A POST leaves once: a dropped connection
// is its failure, and the handler decides what follows. Everything runs on
// the thread that loaded the plug-in.
class HttpCourier : public AbstractHttpCourier, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "httpcourier.json")
    Q_INTERFACES(PluginsInterface)
    // The reply time-out; tests shorten it.
    Q_PROPERTY(int requestTimeout READ requestTimeout WRITE setRequestTimeout)
    // Requests on their way to one server at a time; tests raise it.
    Q_PROPERTY(int maxPerServer READ maxPerServer WRITE setMaxPerServer)
    Q_PROPERTY(int queuedCount READ queuedCount)
    // Whether the log shows request bodies (masked); the monitoring service's
    // reports carry its password, so it logs none.
    Q_PROPERTY(bool logRequestBodies READ logRequestBodies WRITE setLogRequestBodies)
public:
    explicit HttpCourier(QObject* parent = nullptr);
    ~HttpCourier() override;

    int pluginType() override { return PluginsInterface::HttpTransport; }

    int queuedCount() const { return int(m_queue.size()); }
    int requestTimeout() const { return m_timeoutMs; }
    void setRequestTimeout(int ms) { m_timeoutMs = ms; }
    bool logRequestBodies() const { return m_logBodies; }
    void setLogRequestBodies(bool on) { m_logBodies = on; }
    int maxPerServer() const { return m_maxPerHost; }
    void setMaxPerServer(int count) { m_maxPerHost = count; }

public slots:
    void SendQuery(Command aCommand, QString url = QString(), HttpMethod method = Post) override;
    void deleteReply(qlonglong requestId) override;
    void httpRequestFinished(QNetworkReply* replay) override;
    void slotAuthenticationRequired(QString, quint16, QAuthenticator*);
    void setProxy(QString pHost, int pPort, QString pUser, QString pPwd) override;
    void addUrl(QString url, int priority = 0) override;
    void timeToWork();
    void slotError(QNetworkReply::NetworkError errorCode);
    void SslErrors(QNetworkReply*, QList<QSslError> errors);
    bool setCaCertificatesFile(QString path) override;

private:
    void transferFinished(CurlTransfer* transfer);
    typedef std::shared_ptr<PendingRequest> RequestPtr;

    void makeNetworkManager();
    void detachReply(PendingRequest& request, bool abort);
    // False when the request's server is full and it stays waiting.
    bool send(PendingRequest& request, QSet<QString>& fullHosts);
    void addWaiting(const RequestPtr& request);
    void removeWaiting(quint64 order);
    void sendPass();
    void scheduleSendPass();
    void releaseHost(PendingRequest& request);
    QString hostOf(const QString& url);
    void reorderUrls();
    void abortTimedOut();
    QList<RequestPtr> snapshot(RequestState state) const;
    // The outcome of a request that was on its way: reply or failure.
    void report(const RequestPtr& request, CurlTransfer& transfer);

    CurlMulti* m_multi;
    std::map<quint64, RequestPtr> m_queue;          // in the order of SendQuery
    // The New ones among them: with their own URL (or a Get), and Posts for
    // which the transport chooses the URL.
    std::map<quint64, RequestPtr> m_waitingOwn;
    std::map<quint64, RequestPtr> m_waitingChosen;
    QHash<QString, QString> m_hosts;                // server of each address
    QHash<qint64, quint64> m_byId;
    QHash<CurlTransfer*, quint64> m_byTransfer;
    QTimer m_timer;
    int outstanding;
    quint64 requestCounter;
    quint64 m_nextOrder;
    int m_repliesThisTick;
    int m_timeoutMs;
    int m_maxPerHost;
    bool m_passScheduled;
    bool m_logBodies;
    QHash<QString, int> m_inFlightPerHost;
    QString m_caFile;
};
