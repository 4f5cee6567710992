#pragma once

#include <common/paymentattribute.h>
#include <common/provider.h>

#include <QList>
#include <QPair>
#include <QString>

typedef QList<QPair<QString, QString>> PaymentDataRows;

namespace Interface {
// A file name without folders: ids and field names that name help and logo
// files must be one, so that no outside text reaches another folder.
bool isBareName(const QString& name);
// The provider's logo file, or the built-in placeholder when it has none or
// its file cannot be drawn (larger than a screen draws, or no picture that
// decodes; logged once a file).
QString providerLogoPath(const QString& providerId);
QString groupLogoPath(const QString& groupId);
// Whether a screen may draw the picture file: no more than the logo limits a
// side and in bytes, and it decodes (a refused one is logged once). The
// verdict is kept per path, size and modification time, so asking again
// reads nothing but the file's status; false for no path.
bool drawableLogo(const QString& path);
// A regular file's size and modification time (in nanoseconds) from one
// status read; false for no such file.
bool logoStamp(const QString& path, qint64& size, qint64& modified);
// The rows (caption, value) a confirmation or cash-in screen shows: every
// field with its entered value (a list field with the caption of its chosen
// entries), then the text attributes to be shown. Typed values are escaped
// for the rich-text tables, and so are the catalogue's captions and list
// texts; the attributes are the plug-ins' own mark-up.
PaymentDataRows paymentDataRows(const Provider& provider, const PaymentAttributeList& attributes);
// The caption an entry screen shows for a field: the skin's catalogues carry
// the sample catalogue's captions in the kiosk's language; any other caption
// is shown as the catalogue has it, as text.
QString fieldCaption(const QString& caption);
// A name, caption or list text of the catalogue as a screen shows it: plain
// text without control characters and without the bidirectional controls
// that would reorder a label (line breaks and tabs become spaces).
QString plainName(const QString& text);
// The same, escaped for a rich-text face: "A & B <Ltd>" reads as sent.
QString htmlName(const QString& text);
}
