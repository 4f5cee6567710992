#pragma once

#include <devices/prndevice.h>

#include <QByteArray>
#include <QString>

// The roll printer's own wire facts: its status bits, model ids and bar-code
// systems.
namespace Rollprint {

const QByteArray kQueryFullStatus("\x10\x04\x14", 3); // DLE EOT 20
const QByteArray kQueryFirmware("\x1d\x49\x03", 3);    // GS I 3
const QByteArray kDispense("\x1d\x65\x03\x1e", 4);     // GS e 3 30
const QByteArray kClearDispenser("\x1d\x65\x05", 3);   // GS e 5
const QByteArray kBigSize("\x1d\x21\x22", 3);          // GS ! 0x22
const QByteArray kNormalSize("\x1d\x21\x00", 3);       // GS ! 0
const int kIdTimeoutMs = 200;

// DLE EOT 4: no reply counts as paper present.
PrnDevice::PrinterPaperState paperState(const QByteArray& reply);
// The six-byte full status.
PrnDevice::PrinterErrorState errorState(const QByteArray& reply);
// The model of a printer id; empty for ids the table lacks.
QString modelName(int id);
// The bar-code system byte of GS k; 0 for unknown types.
int barcodeSystem(const QString& type);

} // namespace Rollprint
