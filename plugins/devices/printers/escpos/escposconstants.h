#pragma once

#include <QByteArray>

// Command bytes and time-outs of the ESC/POS printer family.
namespace EscPos {

// Every reply is awaited this long; a drain is one such read, dropped.
const int kReadTimeoutMs = 100;
const int kDrainMs = 100;
const int kPieceSize = 128;

inline QByteArray bytes(const char* data, int size) { return QByteArray(data, size); }

const QByteArray kInit = bytes("\x1b\x40", 2);                       // ESC @
const QByteArray kCodePage866 = bytes("\x1b\x74\x07", 3);            // ESC t 7
const QByteArray kCharacterSet = bytes("\x1b\x74\x11", 3);           // ESC t 17
const QByteArray kLeftMargin = bytes("\x1d\x4c\x0a\x00", 4);         // GS L 10 0
const QByteArray kFontA = bytes("\x1b\x4d\x00", 3);                  // ESC M 0
const QByteArray kCharacterSize = bytes("\x1d\x21\x77", 3);          // GS ! 0x77
const QByteArray kCut = bytes("\x1b\x6d", 2);                        // ESC m
const QByteArray kFeed = bytes("\x0a", 1);                           // LF
const QByteArray kLineEnd = bytes("\x0a\x0d", 2);                    // LF CR

const QByteArray kQueryOffline = bytes("\x10\x04\x01", 3);           // DLE EOT 1
const QByteArray kQueryCause = bytes("\x10\x04\x02", 3);             // DLE EOT 2
const QByteArray kQueryError = bytes("\x10\x04\x03", 3);             // DLE EOT 3
const QByteArray kQueryPaper = bytes("\x10\x04\x04", 3);             // DLE EOT 4
const QByteArray kQueryModel = bytes("\x1d\x49\x01", 3);             // GS I 1
const QByteArray kQueryFirmware = bytes("\x1d\x49\x41", 3);          // GS I A
const QByteArray kQueryPaperSensor = bytes("\x1c\x76", 2);           // FS v

const QByteArray kBarcode = bytes("\x1d\x6b", 2);                    // GS k
const QByteArray kBarcodeCharPos = bytes("\x1d\x48", 2);             // GS H
const QByteArray kBarcodeHeight = bytes("\x1d\x68", 2);              // GS h
const QByteArray kBarcodeWidth = bytes("\x1d\x77", 2);               // GS w

} // namespace EscPos
