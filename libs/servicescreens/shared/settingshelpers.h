#pragma once

#include <interface/abstractkeyboard.h>

#include <QString>

class AbstractAdminHelper;
class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMovie;
class QObject;
class QWidget;

// What both skins' settings editors do alike: the gateway address list kept
// in the store's "gateUrls" array, keys of the on-screen keyboard posted to
// the field that has the focus, the device tabs, the connection check and
// the file choosers.
namespace SettingsHelpers {

// The address the gateway service uses when none is stored.
QString defaultGateUrl();

// Fills the list from the store (the default address alone when the array is
// empty) and gives the rich-text summary, one "n) address" per line.
QString loadGateUrls(QListWidget* list);

// Replaces the stored array by the list's rows, priorities from 0, and
// writes the file (unless the caller saves the store itself afterwards).
void saveGateUrls(const QListWidget* list, bool writeFile = true);
// Save's part: the list is written only when its rows differ from those the
// last load showed, so that the default address shown for an empty array
// stays unstored until someone edits the list.
void saveEditedGateUrls(const QListWidget* list);

// The address editor's Add (a non-empty text, unchecked, as the last row;
// the field is cleared) and Delete (the current row, if any).
void addGateUrl(QLineEdit* field, QListWidget* list);
void deleteCurrentRow(QListWidget* list);

// The interface languages and the currencies, each at its first entry; the
// texts are the editor's own (context "SettingsForm").
void fillLanguages(QComboBox* list);
void fillCurrencies(QComboBox* list);
// The language entry a stored language names, in any letter case; "default"
// is English, as the kiosk takes it. -1 when none does.
int languageIndex(const QComboBox* list, const QString& stored);

// Posts a press and a release of the key to the focus widget (queued);
// dropped when no widget has the focus.
void postKeyToFocus(int key, const QString& text);

// Backspace and Tab of the keyboard, Shift released first; the other action
// buttons are the keyboard's own.
void postKeyboardAction(AbstractKeyboard* keyboard, AbstractKeyboard::ActionButtonType type);

// The bill validator tab (Enable on, Disable off) when the helper has a money
// acceptor; the dispenser tab when it has a dispenser with cassettes, the
// count asked only of a valid one.
void enableDeviceTabs(AbstractAdminHelper* helper, QWidget* billTab, QWidget* billEnable, QWidget* billDisable,
                      QWidget* dispenserTab);

// Starts a check: the skin's ":/wait.gif" in the label (made on first use,
// owned by movieParent, which may be none), or "Checking..." when it does
// not load; the button stays disabled until the result.
void startConnectionCheck(QMovie*& movie, QObject* movieParent, QLabel* result, QAbstractButton* button,
                          AbstractAdminHelper* helper);
// The result replaces the animation and frees the button.
void showConnectionResult(QMovie* movie, QLabel* result, QAbstractButton* button, const QString& text);

// Qt's open-file dialog, starting in the folder of the file startField
// names (relative to the working folder), else in fallbackFolder; the chosen
// path goes into target, a cancel leaves it as it was.
void chooseFile(QWidget* parent, const QString& title, const QString& filter, const QLineEdit* startField,
                const QString& fallbackFolder, QLineEdit* target);
// The shared "keys" folder the key choosers start in.
QString keysFolder();

}
