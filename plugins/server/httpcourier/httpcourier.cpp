#include "httpcourier.h"
#include "httpcourierconstants.h"
#include "replytext.h"

#include <common/logtext.h>
#include <curlmulti/curlmulti.h>
#include <curlmulti/curltransfer.h>

#include <QCoreApplication>
#include <QSslCertificate>
#include <QUrl>

using namespace HttpCourierConstants;

namespace {

QString commandName(const Command& command)
{
    return Command::typeName(int(command.type));
}

// The request headers; the bytes counted as sent are their names and the body.
QList<QPair<QByteArray, QByteArray>> requestHeaders()
{
    return {{"Accept-Language", HttpCourier::tr("en").toUtf8()},
            {"Accept", "text/xml"},
            {"Content-Language", HttpCourier::tr("en-US").toUtf8()},
            {"Content-type", "text/xml; charset=utf-8"}};
}

} // namespace

HttpCourier::HttpCourier(QObject* parent)
    : AbstractHttpCourier(parent),
      m_multi(nullptr),
      outstanding(0),
      requestCounter(0),
      m_nextOrder(0),
      m_repliesThisTick(0),
      m_timeoutMs(RequestTimeoutMs),
      m_maxPerHost(MaxRequestsPerServer),
      m_passScheduled(false),
      m_logBodies(true)
{
    m_timer.setInterval(TickIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &HttpCourier::timeToWork);
    m_timer.start();
}

HttpCourier::~HttpCourier()
{
    m_timer.stop();
    for (auto& entry : m_queue)
        detachReply(*entry.second, true);
    delete m_multi;
}

void HttpCourier::SendQuery(Command aCommand, QString url, HttpMethod method)
{
    // The body is sent as it is: no Content-Encoding header.
    auto pending = std::make_shared<PendingRequest>();
    pending->command = aCommand;
    pending->body = aCommand.body;
    pending->url = url;
    pending->method = method == Post ? Post : Get;
    pending->order = m_nextOrder++;
    m_queue.emplace(pending->order, pending);
    addWaiting(pending);

    emit writeToLog(QStringLiteral("commandId=%1").arg(commandName(aCommand)), CcDebug);
    // Only the size: the params may be a server command's, such as the
    // query a custom query relays.
    emit writeToLog(QStringLiteral("param=(%1 characters)").arg(aCommand.params.size()), CcDebug);
}

void HttpCourier::deleteReply(qlonglong requestId)
{
    const auto id = m_byId.find(requestId);
    if (id == m_byId.end())
        return;
    const auto it = m_queue.find(id.value());
    m_byId.erase(id);
    if (it == m_queue.end())
        return;
    RequestPtr request = it->second;
    m_queue.erase(it);
    removeWaiting(request->order);
    // A reply still on its way is cut loose first, so it never reaches a
    // request that is gone; a pass that holds the request skips it.
    const bool wasOnItsWay = request->transfer != nullptr;
    detachReply(*request, true);
    request->deleted = true;
    if (wasOnItsWay)
        scheduleSendPass();
}

void HttpCourier::detachReply(PendingRequest& request, bool abort)
{
    if (!request.transfer)
        return;
    CurlTransfer* transfer = request.transfer.get();
    m_byTransfer.remove(transfer);
    releaseHost(request);
    if (abort && m_multi) {
        m_multi->cancel(transfer);
        --outstanding;
    }
    request.transfer.reset();
}

// Replies come through transferFinished; the slot stays for the callers
// that find the transport's slots by their order.
void HttpCourier::httpRequestFinished(QNetworkReply*)
{
}

void HttpCourier::transferFinished(CurlTransfer* transfer)
{
    const auto found = m_byTransfer.find(transfer);
    if (found == m_byTransfer.end()) {
        emit writeToLog(QStringLiteral("foundInd==-1"), CcDebug);
        return;
    }
    const auto it = m_queue.find(found.value());
    m_byTransfer.erase(found);
    if (it == m_queue.end())
        return;
    // Held here: the reply signal below may delete the request.
    RequestPtr request = it->second;
    --outstanding;
    ++m_repliesThisTick;
    std::unique_ptr<CurlTransfer> own = std::move(request->transfer);
    releaseHost(*request);
    scheduleSendPass();
    report(request, *own);
}

void HttpCourier::report(const RequestPtr& request, CurlTransfer& transfer)
{
    UrlEntry* entry = nullptr;
    for (UrlEntry& u : urls) {
        if (u.url == request->url) {
            entry = &u;
            break;
        }
    }
    if (entry)
        --entry->inFlight;

    const quint16 status = request->timedOut ? 0 : quint16(transfer.httpStatus());
    const QByteArray bytes = request->timedOut ? QByteArray() : transfer.body();
    const QString contentType = transfer.contentType();
    const QString body = ReplyText::decode(bytes, contentType);
    const Command command = request->command;
    const qint64 id = request->id;

    const bool failed = request->timedOut || transfer.code() != CURLE_OK || status >= 400;
    if (failed) {
        request->state = Failed;
        if (entry)
            ++entry->failCount;
        if (!request->timedOut && transfer.isTlsFailure())
            emit writeToLog(QStringLiteral("SSL error %1").arg(transfer.errorText()), CcDebug);
        QString reason;
        int code = 0;
        if (request->timedOut) {
            reason = QStringLiteral("no reply within %1 ms").arg(m_timeoutMs);
            code = int(CURLE_OPERATION_TIMEDOUT);
        } else if (transfer.code() != CURLE_OK) {
            reason = transfer.errorText();
            code = int(transfer.code());
        } else {
            reason = QStringLiteral("server replied with status %1").arg(status);
            code = status;
        }
        emit writeToLog(QStringLiteral("HTTP Download failed: %1. Error code %2").arg(reason).arg(code), CcFatal);
        emit transportLevelError(tr("Download failed: %1. Error code %2").arg(reason).arg(code));
        emit queryReplyRecived(command, body, qint32(id), status);
        return;
    }

    if (entry)
        ++entry->okCount;
    emit writeToLog(QStringLiteral("ReqId=%1 Command %2 reply size=%3").arg(id).arg(commandName(command)).arg(bytes.size()),
                    CcDebug);
    request->state = Done;
    emit queryReplyRecived(command, body, qint32(id), status);
    // A bounded head: the reply may be as large as the server makes it, and
    // a monitoring reply carries the commands' parameters in CDATA sections.
    if (ReplyText::isText(contentType))
        emit writeToLog(QStringLiteral("Reply:") + LogText::xmlHead(body)
                            + (body.size() > LogText::HeadChars ? QStringLiteral(", status %1").arg(status) : QString()),
                        CcSuccess);
    emit bytesTransferred(0, qulonglong(bytes.size()));
}

void HttpCourier::releaseHost(PendingRequest& request)
{
    if (request.host.isEmpty())
        return;
    auto it = m_inFlightPerHost.find(request.host);
    if (it != m_inFlightPerHost.end() && --it.value() <= 0)
        m_inFlightPerHost.erase(it);
    request.host.clear();
}

void HttpCourier::slotAuthenticationRequired(QString, quint16, QAuthenticator*)
{
    emit writeToLog(QStringLiteral("authRequired"), CcDebug);
}

void HttpCourier::setProxy(QString pHost, int pPort, QString pUser, QString pPwd)
{
    proxyHost = pHost;
    proxyPort = pPort;
    proxyUser = pUser;
    proxyPassword = pPwd;
    proxySet = true;
    // Requests sent from now on go through it.
    emit writeToLog(QStringLiteral("IP %1 port %2").arg(pHost).arg(pPort), CcDebug);
}

void HttpCourier::addUrl(QString url, int priority)
{
    const QString shown = LogText::withoutCredentials(url);
    emit writeToLog(QStringLiteral("add Url to list ") + shown, CcDebug);
    if (url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        emit writeToLog(QStringLiteral("Plain http address without transport security: ") + shown, CcWarning);
    UrlEntry entry;
    entry.url = url;
    entry.priority = priority;
    urls.append(entry);
}

bool HttpCourier::setCaCertificatesFile(QString path)
{
    if (!path.isEmpty()) {
        const QList<QSslCertificate> own = QSslCertificate::fromPath(path, QSsl::Pem);
        if (own.isEmpty()) {
            emit writeToLog(QStringLiteral("No CA certificate read from ") + path, CcFatal);
            return false;
        }
        emit writeToLog(QStringLiteral("Trusted CA certificates from %1: %2").arg(path).arg(own.size()), CcDebug);
    }
    // Beside the system's. A connection made with other trust is not reused
    // for the requests sent from now on.
    m_caFile = path;
    return true;
}

void HttpCourier::makeNetworkManager()
{
    // Transfers of the old one are cut loose before anything is sent again,
    // so none of them can reach a request later.
    for (auto& entry : m_queue) {
        PendingRequest& request = *entry.second;
        if (request.state == Sent) {
            detachReply(request, true);
            request.state = New;
            addWaiting(entry.second);
        }
    }
    outstanding = 1;
    emit writeToLog(QStringLiteral("**************************"), CcWarning);
    emit writeToLog(QStringLiteral("* Initializing QHttp     *"), CcWarning);
    emit writeToLog(QStringLiteral("**************************"), CcWarning);
    delete m_multi;
    m_multi = new CurlMulti(this);
    connect(m_multi, &CurlMulti::finished, this, &HttpCourier::transferFinished);
}

QList<HttpCourier::RequestPtr> HttpCourier::snapshot(RequestState state) const
{
    QList<RequestPtr> list;
    for (const auto& entry : m_queue) {
        if (entry.second->state == state)
            list.append(entry.second);
    }
    return list;
}

void HttpCourier::timeToWork()
{
    const bool stalled = outstanding > MaxOutstanding && m_repliesThisTick == 0;
    m_repliesThisTick = 0;
    if (!m_multi || stalled)
        makeNetworkManager();

    abortTimedOut();
    sendPass();
    QCoreApplication::processEvents();
}

void HttpCourier::sendPass()
{
    m_passScheduled = false;
    if (!m_multi)
        return;
    // The pass holds each request while it is on it: one deleted meanwhile
    // stays alive until the pass has left it, and the walk goes on by order.
    // Requests for which the transport chooses the URL all go to the same
    // server in one pass: once it is full, the pass passes them by.
    QSet<QString> full;
    bool chosenFull = false;
    quint64 nextOwn = 0;
    quint64 nextChosen = 0;
    for (;;) {
        const auto own = m_waitingOwn.lower_bound(nextOwn);
        const auto chosen = chosenFull ? m_waitingChosen.end() : m_waitingChosen.lower_bound(nextChosen);
        if (own == m_waitingOwn.end() && chosen == m_waitingChosen.end())
            break;
        const bool takeOwn = chosen == m_waitingChosen.end() || (own != m_waitingOwn.end() && own->first < chosen->first);
        RequestPtr request;
        if (takeOwn) {
            nextOwn = own->first + 1;
            request = own->second;
        } else {
            nextChosen = chosen->first + 1;
            request = chosen->second;
        }
        if (request->deleted || request->state != New)
            continue;
        if (!send(*request, full) && !takeOwn)
            chosenFull = true;
    }
}

void HttpCourier::addWaiting(const RequestPtr& request)
{
    if (request->method == Post && request->url.isEmpty())
        m_waitingChosen.emplace(request->order, request);
    else
        m_waitingOwn.emplace(request->order, request);
}

void HttpCourier::removeWaiting(quint64 order)
{
    m_waitingOwn.erase(order);
    m_waitingChosen.erase(order);
}

void HttpCourier::scheduleSendPass()
{
    // A freed place is filled at once rather than on the next tick; from the
    // event loop, so that no pass runs inside a reply signal.
    if (m_passScheduled)
        return;
    m_passScheduled = true;
    QTimer::singleShot(0, this, &HttpCourier::sendPass);
}

QString HttpCourier::hostOf(const QString& url)
{
    // Parsed once per address: a pass asks for every waiting request.
    auto it = m_hosts.constFind(url);
    if (it != m_hosts.constEnd())
        return it.value();
    const QUrl u(url);
    const QString host = u.scheme() + QLatin1Char(':') + u.host() + QLatin1Char(':') + QString::number(u.port());
    if (m_hosts.size() > 1000)
        m_hosts.clear();
    m_hosts.insert(url, host);
    return host;
}

void HttpCourier::abortTimedOut()
{
    for (const RequestPtr& request : snapshot(Sent)) {
        if (request->deleted || request->state != Sent || !request->transfer)
            continue;
        if (request->sentAt.isValid() && request->sentAt.elapsed() >= m_timeoutMs) {
            request->timedOut = true;
            std::unique_ptr<CurlTransfer> transfer = std::move(request->transfer);
            m_byTransfer.remove(transfer.get());
            m_multi->cancel(transfer.get());
            --outstanding;
            releaseHost(*request);
            scheduleSendPass();
            report(request, *transfer);
        }
    }
}

void HttpCourier::reorderUrls()
{
    for (int i = 0; i < urls.size(); ++i) {
        for (int j = i; j < urls.size(); ++j) {
            const UrlEntry& a = urls.at(i);
            const UrlEntry& b = urls.at(j);
            if (b.okCount >= a.okCount && b.failCount <= a.failCount && b.inFlight >= a.inFlight)
                std::swap(urls[i], urls[j]);
        }
    }
}

bool HttpCourier::send(PendingRequest& request, QSet<QString>& fullHosts)
{
    QString url = request.url;
    if (request.method == Post) {
        if (urls.isEmpty())
            addUrl(QString::fromLatin1(DefaultGatewayUrl), 0);
        if (url.isEmpty() && fullHosts.contains(hostOf(urls.first().url)))
            return false;
        reorderUrls();
        if (url.isEmpty())
            url = urls.first().url;
    }
    // No more requests with a server than the network manager works on at
    // once: the rest wait here, so that their time-out only runs once they
    // are on their way.
    const QString host = url.isEmpty() ? QString() : hostOf(url);
    if (!host.isEmpty() && m_inFlightPerHost.value(host) >= m_maxPerHost) {
        fullHosts.insert(host);
        return false;
    }

    request.state = Sent;
    removeWaiting(request.order);
    ++requestCounter;
    ++outstanding;
    if (request.id)
        m_byId.remove(request.id);
    request.id = qint64(requestCounter);
    m_byId.insert(request.id, request.order);
    request.timedOut = false;
    if (request.method == Post && request.url.isEmpty()) {
        request.url = url;
        ++urls.first().inFlight;
    }

    if (request.url.isEmpty()) {
        request.state = Failed;
        --outstanding;
        emit queryReplyRecived(request.command, QString(), qint32(request.id), 404);
        return true;
    }

    const QByteArray data = request.body.toUtf8();
    auto transfer = std::make_unique<CurlTransfer>();
    transfer->setUrl(request.url);
    QList<QByteArray> headers;
    qulonglong sent = qulonglong(data.size());
    for (const auto& header : requestHeaders()) {
        headers << header.first + ": " + header.second;
        sent += qulonglong(header.first.size());
    }
    // The body goes with the header, without waiting for a "100 Continue".
    headers << "Expect:";
    transfer->setHeaders(headers);
    if (request.method == Post)
        transfer->setPost(data);
    if (proxySet)
        transfer->setProxy(proxyHost, proxyPort, proxyUser, proxyPassword);
    transfer->setCaFile(m_caFile);
    request.host = host;
    ++m_inFlightPerHost[host];
    request.sentAt.start();
    CurlTransfer* started = transfer.get();
    request.transfer = std::move(transfer);
    m_byTransfer.insert(started, request.order);
    if (!m_multi->start(started)) {
        started->setResult(CURLE_FAILED_INIT);
        transferFinished(started);
        return true;
    }
    emit bytesTransferred(sent, 0);
    if (request.command.type == Command::CustomQuery)
        // Its address and body are a server command's parameters.
        emit writeToLog(QStringLiteral("reqId=%1 url=%2 body=(%3 characters)")
                            .arg(request.id)
                            .arg(QUrl(request.url).adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                                                            | QUrl::RemoveFragment)
                                     .toString())
                            .arg(request.body.size()),
                        CcSuccess);
    else if (m_logBodies)
        emit writeToLog(QStringLiteral("reqId=%1 url=%2 body=%3")
                            .arg(request.id)
                            .arg(LogText::withoutCredentials(request.url), ReplyText::maskSecrets(request.body)),
                        CcSuccess);
    else
        emit writeToLog(QStringLiteral("reqId=%1 url=%2").arg(request.id).arg(LogText::withoutCredentials(request.url)),
                        CcSuccess);
    return true;
}

void HttpCourier::slotError(QNetworkReply::NetworkError errorCode)
{
    switch (int(errorCode)) {
    case 200: case 301: case 302: case 303: case 307:
        return;
    default:
        emit writeToLog(QStringLiteral("HTTP Download failed: Status code %2").arg(int(errorCode)), CcFatal);
        emit writeToLog(QStringLiteral("http aborted"), CcFatal);
    }
}

void HttpCourier::SslErrors(QNetworkReply*, QList<QSslError> errors)
{
    QStringList texts;
    for (const QSslError& e : errors)
        texts << e.errorString();
    emit writeToLog(QStringLiteral("SSL error %1").arg(texts.join(QStringLiteral(", "))), CcDebug);
}
