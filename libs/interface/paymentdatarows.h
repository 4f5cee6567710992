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
// The provider's logo file, or the built-in placeholder when it has none.
QString providerLogoPath(const QString& providerId);
QString groupLogoPath(const QString& groupId);
// The rows (caption, value) a confirmation or cash-in screen shows: every
// field with its entered value (a list field with the caption of its chosen
// entries), then the text attributes to be shown. Typed values are escaped
// for the rich-text tables; list texts and attributes are the catalogue's
// and the plug-ins' own mark-up.
PaymentDataRows paymentDataRows(const Provider& provider, const PaymentAttributeList& attributes);
// The caption an entry screen shows for a field: the skin's catalogues carry
// the sample catalogue's captions in the kiosk's language; any other caption
// is shown as the catalogue has it.
QString fieldCaption(const QString& caption);
}
