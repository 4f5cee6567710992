#pragma once

#include <QString>

class AbstractDbPay;

// A small provider catalogue for trying the kiosk out: groups (one with a
// sub-group and more than a page of entries), providers with number, text
// and list fields, commissions, favourites, drawn logos and an offer. It
// goes in through the store's catalogue updates, as the gateway service's
// replies do. The providers of schema "default" complete their payments
// without a server; each payment plug-in has a provider of its schema,
// some of which wait for the gateway's check or answer.
namespace SampleCatalogue {
// The advert strip page of the start page, in the advert folder.
extern const char* const stripPage;
// Writes the catalogue into the store; false with the reason in error.
bool write(AbstractDbPay* store, QString* error);
// Draws the logos, writes the offer text and the HTML page plug-in's page
// into the root's folders.
bool writeFiles(QString* error);
}
