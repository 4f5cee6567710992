#pragma once

#include <QByteArray>
#include <QList>

// The PRIM register's frames: STX, the access password, the sequence
// number, the two-character command, FS, the fields each ended by FS, ETX
// and the 16-bit byte sum as four hex digits sent low byte first.
namespace Prim {

const char STX = 0x02;
const char ETX = 0x03;
const char FS = 0x1C;

// The number after current: 0x21 ... 0xFF, then 0x20 again.
quint8 nextSequence(quint8 current);
// The four checksum characters of the bytes (STX through ETX).
QByteArray checksum(const QByteArray& bytes);
QByteArray buildFrame(const QByteArray& password, quint8 sequence, const QByteArray& command,
                      const QList<QByteArray>& fields);
// A reply is complete when the fifth byte from its end is ETX.
bool replyComplete(const QByteArray& reply);

struct Reply {
    bool valid = false;
    quint8 sequence = 0;
    QByteArray code; // the two digits, "00" for success
    QList<QByteArray> fields;
};
// The parts of a complete reply; not valid for a short or incomplete one.
Reply parseReply(const QByteArray& reply);

// The access password of the settings: exactly 4 printable ASCII
// characters; empty otherwise.
QByteArray accessPassword(const QString& text);

} // namespace Prim
