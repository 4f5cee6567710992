#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The ccTalk wire format as the coin acceptor speaks it: host address 1,
// acceptor address 2, an additive checksum; the link may echo the request.
namespace CcTalk {

const quint8 kHost = 1;
const quint8 kAcceptor = 2;

enum Header : quint8 {
    Reset = 1,
    CoinId = 184,
    ReadEvents = 229,
    SetInhibits = 231,
    SoftwareRevision = 241,
    SerialNumber = 242,
    EquipmentCategory = 245,
    Manufacturer = 246
};

// Destination, count, source, header, data, checksum.
QByteArray frame(quint8 header, const QByteArray& data = QByteArray());

struct Reply
{
    bool valid = false;
    quint8 header = 255; // 0 ACK, 5 NAK, 6 busy
    QByteArray data;
    QString problem;     // "No Response" or "CheckSum Error" when not valid
};
// The reply in the bytes received, after the echo of the request when the
// link sent one back.
Reply parse(const QByteArray& received, const QByteArray& request);
// Bytes still missing for a whole reply (and the echo before it); 0 when
// complete or beyond repair.
int missing(const QByteArray& received, const QByteArray& request);
QString acknowledgement(quint8 header);

// The value part of a coin id ("RU050A": 0.5; "1K0": 10); 0 when none.
double coinValue(const QByteArray& coinId);
QString errorText(int code);
// Result B codes reported as fatal.
bool isReported(int code);
// The values of a MicroCoin acceptor that sent no coin table.
double builtInValue(int currency, const QString& revision, int position);

// New events of a read-events reply against the counter stored before:
// the counter runs 1 to 255 and then 1 again; 0 (after a reset or a
// power-up) is a baseline that brings none. Oldest first; at most the five
// the reply holds, missed the count beyond them.
struct Event
{
    quint8 a = 0; // coin position, or 0
    quint8 b = 0; // error code
};
QList<Event> newEvents(quint8 stored, const QByteArray& data, int* missed);

} // namespace CcTalk
