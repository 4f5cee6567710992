#pragma once

#include <QByteArray>
#include <QString>

// The ID-003 wire format: frames, their CRC, and what a status means. Pure
// functions, no port.
namespace Id003 {

enum Command : quint8 {
    StatusRequest = 0x11,
    Reset = 0x40,
    Stack = 0x41,
    Return = 0x43,
    Ack = 0x50,
    Version = 0x88,
    EnableTypes = 0xC0,
    Inhibit = 0xC3,
    Direction = 0xC4
};

enum Status : quint8 {
    Idling = 0x11,
    Accepting = 0x12,
    Escrow = 0x13,
    Stacking = 0x14,
    VendValid = 0x15,
    Stacked = 0x16,
    Rejecting = 0x17,
    Returning = 0x18,
    Disabled0A = 0x0A,
    Disabled = 0x1A,
    Initialize = 0x1B,
    PowerUp = 0x40,
    PowerUpAcceptor = 0x41,
    PowerUpStacker = 0x42,
    StackerFull = 0x43,
    StackerOpen = 0x44,
    JamAcceptor = 0x45,
    JamStacker = 0x46,
    Pause = 0x47,
    Cheated = 0x48,
    Failure = 0x49,
    CommError = 0x4A,
    InvalidCommand = 0x4B,
    VersionReply = 0x88,
    Unknown = 0xFF
};

const quint8 kSync = 0xFC;
const int kMinFrame = 5;

// CRC-16/KERMIT: polynomial 0x1021 reflected, initial 0, no final XOR.
quint16 crc(const QByteArray& bytes);
// Sync, length, code, data, CRC low byte first.
QByteArray frame(quint8 code, const QByteArray& data = QByteArray());

// A device reply taken out of the bytes read: the first whole frame with a
// good sync byte, length and CRC. Anything before it or after it is
// dropped; why tells what was wrong when none was found.
struct Reply
{
    bool valid = false;
    QByteArray raw;   // the whole frame
    quint8 code = 0;  // status code
    QByteArray data;  // between code and CRC
};
Reply parse(const QByteArray& bytes, QString* why = nullptr);
// Bytes still missing for the frame that starts the buffer (0: complete or
// beyond repair), so a reader can wait for exactly them.
int missing(const QByteArray& bytes);

// The device state (VStateCommon) of a status; 0 for a status of no
// known meaning.
int stateOf(quint8 status);
// Error class the plug-in keeps for a status; -1 leaves it as it was.
int errorClassOf(quint8 status, quint8 data);
// Reject code to VRejectionError::TypeError.
int rejectionOf(quint8 code);
QString failureText(quint8 code);
// Escrow code to nominal for a currency; 0 for an unknown code or currency.
double nominalOf(int currency, quint8 code);
// The version text of a version reply, empty when none is in it.
QString versionOf(const QByteArray& raw);

} // namespace Id003
