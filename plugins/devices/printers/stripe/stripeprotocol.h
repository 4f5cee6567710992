#pragma once

#include <QByteArray>

// The Shtrih-M register's frames: STX, length, command and data, and the
// LRC (XOR of the length byte, the command and the data).
namespace Stripe {

const char STX = 0x02;
const char ENQ = 0x05;
const char ACK = 0x06;
const char NAK = 0x15;

char lrc(const QByteArray& bytes);
QByteArray buildFrame(const QByteArray& command);
// The reply from its error code on: the command code and the LRC dropped.
QByteArray replyBody(const QByteArray& reply);
// The operator password of the settings: 8 hexadecimal digits, sent in the
// order written; empty when malformed.
QByteArray operatorPassword(const QString& text);

} // namespace Stripe
