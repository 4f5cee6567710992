#pragma once

#include <devices/prndevice.h>

#include <QByteArray>
#include <QString>

// The Atol register's link facts: framing, DLE stuffing, the check byte,
// the model tables, money packing and the state byte of reply 45. Pure
// functions, so that the device class only sequences the exchanges.
namespace Atol {

const char STX = 0x02;
const char ETX = 0x03;
const char EOT = 0x04;
const char ENQ = 0x05;
const char ACK = 0x06;
const char DLE = 0x10;
const char NAK = 0x15;

// DLE becomes DLE DLE and ETX becomes DLE ETX, in one pass.
QByteArray stuff(const QByteArray& body);
// The reverse, in one left-to-right pass: DLE x is x.
QByteArray unstuff(const QByteArray& stuffed);
// XOR of every byte.
char checkByte(const QByteArray& bytes);
// STX, the stuffed prefix and command, ETX, the check byte over the stuffed
// bytes and the ETX (never stuffed itself).
QByteArray buildFrame(const QByteArray& prefix, const QByteArray& command);
// The length of the frame that data starts with (STX ... ETX check), found
// in one pass that skips stuffed bytes; -1 while it is not complete.
int frameLength(const QByteArray& data);
// True when the frame's last byte is the XOR of the bytes after STX up to
// and including ETX.
bool checkFrame(const QByteArray& frame);
// The reply bytes followed by the closing ETX: STX and check byte dropped,
// the rest unstuffed. Empty for an empty frame.
QByteArray unwrapReply(const QByteArray& frame);

// How long to wait for the ENQ that opens the reply to a command.
int replyTimeout(quint8 commandCode);
// Characters per printed line of a model; command4C picks the default.
int lineWidth(const QString& modelName, bool command4C);
// Whether the model wants the access password ahead of every command.
bool needsPassword(const QString& modelName);
// The model name of reply bytes, in the register's code page (IBM 866),
// cut at the first zero byte.
QString decodeText(const QByteArray& bytes);

// The amount text in hundredths, rounded; false for a text that is no
// number, a negative one, or one of more than ten digits.
bool moneyHundredths(const QString& text, qint64* hundredths);
// Packed decimal, two digits a byte, in 5 bytes.
QByteArray packMoney(qint64 hundredths);

// A password of the settings: hexadecimal digits, two a byte, in the order
// written; empty when the text is not exactly 2 * bytes hex digits.
QByteArray hexPassword(const QString& text, int bytes);

struct States {
    PrnDevice::PrinterState printer = PrnDevice::PrinterNotReady;
    PrnDevice::PrinterPaperState paper = PrnDevice::PaperOut;
    PrnDevice::PrinterErrorState error = PrnDevice::NotAvailable;
};
// The states of a reply to 45; an empty or short reply is a silent register.
States statesOf(const QByteArray& reply);

// Two hexadecimal digits of a packed byte read as a decimal number.
int packedValue(char byte);

} // namespace Atol
