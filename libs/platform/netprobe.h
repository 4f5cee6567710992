#pragma once

#include <QString>

// Host lookup and one ICMP echo, for the connection watcher. Failures are
// answered as text, nothing is logged.
class NetProbe
{
public:
    static constexpr int EchoTimeoutMs = 5000;

    // The first IPv4 address of host in network byte order; 0 with error set
    // (a name without an IPv4 address: "Remotehost is an IPv6 address").
    static quint32 resolveHost(const QString& host, QString& error);
    // True when host answered one echo request (32 bytes, "Data Buffer" and
    // zeros) within timeoutMs; error is then a null string.
    static bool icmpPing(const QString& host, QString& error, int timeoutMs = EchoTimeoutMs);
    // "WinApi Error[func: '%1', error: '%2']" with the errno.
    static QString winApiError(const QString& function, int error);
};
