/*
 * Drives libcurl from Qt's event loop. Through two callbacks curl tells which sockets and what
 * time-out it wants; the notifiers and the timer then call curl_multi_socket_action, and
 * collectDone() picks up what finished. A started transfer sits in m_running until curl is done
 * with it, then in m_done until its signal is due, and its m_multi points here all that time.
 */
#include "curlmulti/curlmulti.h"
#include "curlmulti/curltransfer.h"

#include <QSocketNotifier>

#include <mutex>

namespace {
// As many as Qt's network layer opened to one server.
const long DefaultHostConnections = 6;
}

// One watched socket, owned by m_watches; curl holds the same pointer and gives it back in later
// callbacks for that socket.
struct CurlMulti::Watch
{
    curl_socket_t socket;
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
};

CurlMulti::CurlMulti(QObject* parent)
    : QObject(parent)
{
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlMulti::socketCallback);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlMulti::timerCallback);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, DefaultHostConnections);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CurlMulti::timeout);
}

CurlMulti::~CurlMulti()
{
    m_timer.stop();
    // Clearing m_multi keeps a transfer that outlives this object from calling cancel() on it in
    // its destructor.
    for (auto it = m_running.begin(); it != m_running.end(); ++it) {
        curl_multi_remove_handle(m_multi, it.key()->handle());
        it.key()->m_multi = nullptr;
    }
    m_running.clear();
    for (CurlTransfer* transfer : qAsConst(m_done))
        transfer->m_multi = nullptr;
    // curl may still call back about cached connections while cleaning up, so the remaining
    // watches are deleted only afterwards.
    curl_multi_cleanup(m_multi);
    for (Watch* w : qAsConst(m_watches)) {
        delete w->read;
        delete w->write;
        delete w;
    }
}

void CurlMulti::setMaxHostConnections(int count)
{
    curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, long(count));
}

bool CurlMulti::start(CurlTransfer* transfer)
{
    // m_multi is set while a transfer runs or awaits its report, so it cannot be started twice.
    if (transfer->m_multi || curl_multi_add_handle(m_multi, transfer->handle()) != CURLM_OK)
        return false;
    transfer->m_multi = this;
    m_running.insert(transfer, true);
    return true;
}

void CurlMulti::cancel(CurlTransfer* transfer)
{
    if (transfer->m_multi != this)
        return;
    // A done transfer has already left curl, so the handle is removed only if it was still
    // running.
    if (m_running.remove(transfer))
        curl_multi_remove_handle(m_multi, transfer->handle());
    m_done.removeAll(transfer);
    transfer->m_multi = nullptr;
}

int CurlMulti::socketCallback(CURL*, curl_socket_t socket, int what, void* self, void* watch)
{
    static_cast<CurlMulti*>(self)->watchSocket(socket, what, static_cast<Watch*>(watch));
    return 0;
}

int CurlMulti::timerCallback(CURLM*, long timeoutMs, void* self)
{
    auto* multi = static_cast<CurlMulti*>(self);
    // -1 means no time-out is wanted; 0 asks for a call at once, which the timer makes from the
    // event loop, since curl must not be re-entered from its own callback.
    if (timeoutMs < 0)
        multi->m_timer.stop();
    else
        multi->m_timer.start(int(timeoutMs));
    return 0;
}

void CurlMulti::watchSocket(curl_socket_t socket, int what, Watch* watch)
{
    if (what == CURL_POLL_REMOVE) {
        if (watch) {
            // Called inside curl, perhaps from one of these notifiers.
            for (QSocketNotifier* n : {watch->read, watch->write}) {
                if (n) {
                    // Silenced at once because the socket may be closed, or its number reused,
                    // before the deferred deletion.
                    n->setEnabled(false);
                    n->deleteLater();
                }
            }
            m_watches.remove(socket);
            delete watch;
        }
        return;
    }
    // watch is null on curl's first report of a socket; curl_multi_assign makes later calls bring
    // it.
    if (!watch) {
        watch = new Watch;
        watch->socket = socket;
        watch->read = new QSocketNotifier(socket, QSocketNotifier::Read, this);
        watch->write = new QSocketNotifier(socket, QSocketNotifier::Write, this);
        connect(watch->read, &QSocketNotifier::activated, this,
                [this, socket] { socketReady(socket, CURL_CSELECT_IN); });
        connect(watch->write, &QSocketNotifier::activated, this,
                [this, socket] { socketReady(socket, CURL_CSELECT_OUT); });
        m_watches.insert(socket, watch);
        curl_multi_assign(m_multi, socket, watch);
    }
    watch->read->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    watch->write->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
}

void CurlMulti::socketReady(curl_socket_t socket, int events)
{
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
    collectDone();
}

void CurlMulti::timeout()
{
    int running = 0;
    curl_multi_socket_action(m_multi, CURL_SOCKET_TIMEOUT, 0, &running);
    collectDone();
}

void CurlMulti::collectDone()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CurlTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
        // Copied first, because removing the handle invalidates message.
        const CURLcode code = message->data.result;
        curl_multi_remove_handle(m_multi, message->easy_handle);
        if (transfer && m_running.remove(transfer)) {
            transfer->setResult(code);
            m_done.append(transfer);
        }
    }
    // A receiver may delete another done transfer (cancel() takes it off
    // this list) or run the event loop, which reports into the same list.
    while (!m_done.isEmpty()) {
        CurlTransfer* transfer = m_done.takeFirst();
        // Cleared before the signal, so the receiver may start the transfer again or delete it;
        // the transfer is not touched afterwards.
        transfer->m_multi = nullptr;
        emit finished(transfer);
    }
}
