#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>

#include <curl/curl.h>

class CurlTransfer;
class QSocketNotifier;

// A libcurl multi handle run by the Qt event loop of the thread that owns
// it: curl's sockets are watched with socket notifiers and its time-outs
// with a timer, so transfers need no thread of their own. Connections are
// kept and reused between transfers, at most maxHostConnections to a host
// (the others wait inside curl).
class CurlMulti : public QObject
{
    Q_OBJECT
public:
    explicit CurlMulti(QObject* parent = nullptr);
    // Transfers still running are taken out; they report nothing.
    ~CurlMulti() override;

    void setMaxHostConnections(int count);

    // Starts the transfer; finished() reports it once. False when curl
    // refused it (it is not running then).
    bool start(CurlTransfer* transfer);
    // Takes a running transfer out without a report (also one whose report
    // is still to come).
    void cancel(CurlTransfer* transfer);
    int runningCount() const { return m_running.size(); }

signals:
    // Emitted from the event loop once the transfer is out of curl; the
    // receiver may delete it.
    void finished(CurlTransfer* transfer);

private:
    struct Watch;

    static int socketCallback(CURL* easy, curl_socket_t socket, int what, void* self, void* watch);
    static int timerCallback(CURLM* multi, long timeoutMs, void* self);
    void watchSocket(curl_socket_t socket, int what, Watch* watch);
    void socketReady(curl_socket_t socket, int events);
    void timeout();
    void collectDone();

    CURLM* m_multi;
    QTimer m_timer;
    QHash<CurlTransfer*, bool> m_running;
    QList<CurlTransfer*> m_done;
    QHash<curl_socket_t, Watch*> m_watches;
};
