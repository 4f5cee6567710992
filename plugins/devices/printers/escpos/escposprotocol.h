#pragma once

#include <devices/prndevice.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// The wire facts of the ESC/POS family as pure functions: reply decoding,
// character-count tables, the mark-up orders and the write split.
namespace EscPos {

// Of a status reply only the first byte counts; -1 when there is none.
inline int firstByte(const QByteArray& reply) { return reply.isEmpty() ? -1 : quint8(reply.at(0)); }

// A DLE EOT status byte: bits 1 and 4 always set, bits 0 and 7 always
// clear. Silence, an echo of the query (0x10) or line noise rarely pass.
inline bool isStatusByte(int byte) { return byte >= 0 && (byte & 0x93) == 0x12; }

// DLE EOT 1: no reply or the off-line bit (0x08) is not ready.
PrnDevice::PrinterState offlineState(const QByteArray& reply);
// DLE EOT 4: both paper-end sensors with their near-end bits (0x5A) is no
// paper, the near-end bits (0x1A) paper near its end; no reply: no paper.
PrnDevice::PrinterPaperState paperState(const QByteArray& reply);

// The three steps of the error chain; Continue asks the next query.
const int Continue = -1;
int causeStep(const QByteArray& reply);   // DLE EOT 2
int offlineStep(const QByteArray& reply); // DLE EOT 1
int errorStep(const QByteArray& reply);   // DLE EOT 3

// Characters per line of the big and the small font for a paper width.
struct CharCounts {
    int width;
    int big;
    int small;
};
// The row of the width, or the fallback for widths the table lacks.
CharCounts countsFor(const QList<CharCounts>& table, int width, CharCounts fallback = {0, 48, 64});

// The reply up to its first NUL, as ASCII.
QString asciiUpToNul(const QByteArray& reply);

// The orders in which the members turn the mark-up into bytes.
enum MarkupOrder {
    OrderE, // drops and "[tab]" first, then the passes, then the style bytes
    OrderP, // the passes first, then every tag in the table's order
    OrderL, // the passes, then only underline and "[tab]"
    OrderI  // as L, with the underline bytes placed before the drops
};
// The four passes of the printer, in their fixed order.
using Passes = std::function<void(QByteArray&)>;
QByteArray renderMarkup(QByteArray text, MarkupOrder order, const Passes& passes);

// Consecutive pieces of at most size bytes.
QList<QByteArray> pieces(const QByteArray& data, int size);

} // namespace EscPos
