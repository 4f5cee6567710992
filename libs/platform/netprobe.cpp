#include "platform/netprobe.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <atomic>
#include <cstring>

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

quint16 checksum(const unsigned char* data, int size)
{
    quint32 sum = 0;
    for (int i = 0; i + 1 < size; i += 2)
        sum += quint32(data[i] << 8 | data[i + 1]);
    if (size % 2)
        sum += quint32(data[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

// The status codes the monitoring server knows from the kiosks' pings.
int echoStatus(int type, int code)
{
    if (type == ICMP_DEST_UNREACH) {
        switch (code) {
        case ICMP_NET_UNREACH: return 11002;
        case ICMP_HOST_UNREACH: return 11003;
        case ICMP_PROT_UNREACH: return 11004;
        case ICMP_PORT_UNREACH: return 11005;
        default: return 11010 + code;
        }
    }
    if (type == ICMP_TIME_EXCEEDED)
        return 11013;
    return 11050;
}

} // namespace

QString NetProbe::winApiError(const QString& function, int error)
{
    return QStringLiteral("WinApi Error[func: '%1', error: '%2']").arg(function).arg(error);
}

quint32 NetProbe::resolveHost(const QString& host, QString& error)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    const int rc = ::getaddrinfo(host.toLocal8Bit().constData(), nullptr, &hints, &list);
    if (rc != 0) {
        if (rc == EAI_NONAME)
            error = QStringLiteral("Host not found");
#ifdef EAI_NODATA
        else if (rc == EAI_NODATA)
            error = QStringLiteral("No data record found");
#endif
        else
            error = QStringLiteral("Error gethostbyname[error: '%1']").arg(rc);
        return 0;
    }
    quint32 address = 0;
    bool ipv6 = false;
    for (addrinfo* a = list; a; a = a->ai_next) {
        if (a->ai_family == AF_INET) {
            address = reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
            break;
        }
        ipv6 = ipv6 || a->ai_family == AF_INET6;
    }
    ::freeaddrinfo(list);
    if (!address)
        error = ipv6 ? QStringLiteral("Remotehost is an IPv6 address") : QStringLiteral("Unknown error");
    return address;
}

bool NetProbe::icmpPing(const QString& host, QString& error, int timeoutMs)
{
    // An unprivileged echo socket where the system allows it, else a raw one.
    bool raw = false;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw = true;
    }
    if (fd < 0) {
        error = winApiError(QStringLiteral("IcmpCreateFile"), errno);
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const quint32 address = resolveHost(host, error);
    if (!address)
        return false;

    static std::atomic<quint16> sequence{0};
    const quint16 id = quint16(::getpid() & 0xffff);
    const quint16 seq = ++sequence;
    unsigned char packet[8 + 32] = {};
    packet[0] = ICMP_ECHO;
    packet[4] = id >> 8;
    packet[5] = id & 0xff;
    packet[6] = seq >> 8;
    packet[7] = seq & 0xff;
    memcpy(packet + 8, "Data Buffer", 11);
    const quint16 sum = checksum(packet, sizeof packet);
    packet[2] = sum >> 8;
    packet[3] = sum & 0xff;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = address;
    if (::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
        error = winApiError(QStringLiteral("IcmpSendEcho"), errno);
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    forever {
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0) {
            error = winApiError(QStringLiteral("IcmpSendEcho"), ETIMEDOUT);
            return false;
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(left)) <= 0)
            continue;
        unsigned char reply[1500];
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t n = ::recvfrom(fd, reply, sizeof reply, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (n <= 0)
            continue;
        int offset = 0;
        if (raw) {
            offset = (reply[0] & 0x0f) * 4;
            if (from.sin_addr.s_addr != address && reply[offset] == ICMP_ECHOREPLY)
                continue;
        }
        if (n < offset + 8)
            continue;
        const int type = reply[offset];
        const int code = reply[offset + 1];
        if (type == ICMP_ECHO)
            continue; // our own request on the loopback of a raw socket
        if (type == ICMP_ECHOREPLY) {
            // A datagram socket rewrites the id; a raw one sees every reply.
            const quint16 gotSeq = quint16(reply[offset + 6] << 8 | reply[offset + 7]);
            const quint16 gotId = quint16(reply[offset + 4] << 8 | reply[offset + 5]);
            if (gotSeq != seq || (raw && gotId != id))
                continue;
            error = QString();
            return true;
        }
        if (raw) {
            // An error about another packet of this host is not our answer.
            const int inner = offset + 8;
            if (n < inner + 28 || reply[inner + (reply[inner] & 0x0f) * 4] != ICMP_ECHO)
                continue;
        }
        error = QStringLiteral("Ping failed[status: %1]").arg(echoStatus(type, code));
        return false;
    }
}
