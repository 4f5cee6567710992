#pragma once

#include <QByteArray>
#include <QList>

// The counter protocol: frames 0x55, 1, command; replies 0x55, a count,
// the reply code and the data; per-denomination coin counters.
namespace Nightjar {

const quint8 kSync = 0x55;

enum Command : quint8 {
    Reset = 0xA2,
    Identify = 0xA3,
    Version = 0xA4,
    Enable = 0xA7,
    ReadCounters = 0xA8,
    Disable = 0xA9
};

QByteArray frame(quint8 command);

// The first reply in the bytes read: a second frame that follows (a
// repeated reply) is cut off. Empty when shorter than three bytes.
QByteArray firstReply(const QByteArray& bytes);

// Coin value of a counter index (currency 643); 0 beyond the table.
double valueOf(int index);

// Coins counted since the stored counters: per index, the signed
// difference when above 0. A reply with fewer counters than stored is
// malformed (valid false) and counts nothing.
struct Count
{
    bool valid = true;
    QList<int> coins;     // per index
    bool wentBack = false; // some counter decreased: the device restarted them
};
Count count(const QByteArray& stored, const QByteArray& reported);

} // namespace Nightjar
