#pragma once

#include <devices/prndevice.h>

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The spooler printer's pure parts: the mark-up as HTML, the page size by
// printer name, and the printer and paper states from a CUPS queue.
namespace SpoolerMarkup {

// "&", "<" and ">" as entities, so no value can add elements; "<br>" stays
// a line break.
QByteArray escapeText(QByteArray text);
// The tags up to the bar codes (steps before them, in order).
QByteArray tagsToHtml(QByteArray text);
// The page around the body.
QByteArray wrapPage(const QByteArray& body);

// Width and height in millimetres: EPSON 60 x 297; CUSTOM, VKP and any other
// name the paper width x 10 (80 while none was given); CITIZEN, 1000 and CBM
// 80 x 10.
QSizeF pageSizeFor(const QString& printerName, int paperWidth);

struct States {
    PrnDevice::PrinterPaperState paper = PrnDevice::PaperPresent;
    PrnDevice::PrinterErrorState error = PrnDevice::NoError;
};
// printer-state and printer-state-reasons (any suffix) as the kiosk's states.
States statesFor(int printerState, const QStringList& reasons);

} // namespace SpoolerMarkup
