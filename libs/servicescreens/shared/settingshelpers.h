#pragma once

#include <QString>

class QComboBox;
class QListWidget;

// What both skins' settings editors do alike: the gateway address list kept
// in the store's "gateUrls" array, and keys of the on-screen keyboard posted
// to the field that has the focus.
namespace SettingsHelpers {

// The address the gateway service uses when none is stored.
QString defaultGateUrl();

// Fills the list from the store (the default address alone when the array is
// empty) and gives the rich-text summary, one "n) address" per line.
QString loadGateUrls(QListWidget* list);

// Replaces the stored array by the list's rows, priorities from 0, and
// writes the file (unless the caller saves the store itself afterwards).
void saveGateUrls(const QListWidget* list, bool writeFile = true);

// The interface languages and the currencies, each at its first entry; the
// texts are the editor's own (context "SettingsForm").
void fillLanguages(QComboBox* list);
void fillCurrencies(QComboBox* list);

// Posts a press and a release of the key to the focus widget (queued);
// dropped when no widget has the focus.
void postKeyToFocus(int key, const QString& text);

}
