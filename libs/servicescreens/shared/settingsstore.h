#pragma once

#include <common/settings.h>
#include <interface/abstractsettingsform.h>

#include <QVariant>

// How both skins' settings editors read a key and write one back: the rule
// of Save, that a key is written only when its value changed, and the change
// action that a written key leaves pending in the service helper.
namespace SettingsStore {

// The stored value, or the key's default when the store lacks it.
template <typename Key>
QVariant current(Key key)
{
    return Settings::instance()->getValue<Key>(key);
}

// Variant equality with the stored value on the left. The file gives
// booleans back as the texts "true" and "false", which stand for 1 and 0.
bool sameValue(const QVariant& stored, const QVariant& value);

// Writes the value under the key text unless it equals what the store holds
// there (the default when it lacks the key); true when it wrote.
bool writeIfChanged(const QString& path, const QVariant& defaultValue, const QVariant& value);

// An editor's saveSetting: a changed key is written and its change action
// added to the helper's pending set; an unchanged one does neither.
template <typename Key>
bool saveSetting(AbstractAdminHelper* helper, const Key& key, const QVariant& value)
{
    if (!writeIfChanged(Settings::keyPath<Key>(key), Settings::getDefaultValue<Key>(key), value))
        return false;
    if (helper)
        helper->setSettingsChangeAction(AbstractSettingsForm::getActionForSetting<Key>(key, value), true);
    return true;
}

// Whether Save leaves a key alone because another program changed it while
// the editor was open (the store now differs from what the fill found) and
// the user did not edit its field (the value is what the fill showed).
inline bool changedElsewhere(const QVariant& loaded, const QVariant& shown, const QVariant& now,
                             const QVariant& value)
{
    return shown.isValid() && value == shown && !(now == loaded);
}

// The keys whose field may show what the key stands for rather than its
// text: the folders in use for the unset paths, English for "default", the
// skin plug-in a skin name stands for.
bool mayShowStandIn(const QString& path);

// Whether Save leaves such a key alone: its field still shows the stand-in
// the fill put there (the user did not change it), so the key keeps its
// text, unset or written by hand.
inline bool untouchedStandIn(const QString& path, const QVariant& loaded, const QVariant& shown, const QVariant& value)
{
    return shown.isValid() && value == shown && !sameValue(loaded, shown) && mayShowStandIn(path);
}

// A flag: an int, set when not 0 (no number counts as 0); "true" and
// "false" as another program's booleans read.
bool flag(const QVariant& value);

// The value as UTF-8 bytes decoded, up to the first zero byte.
QString utf8Text(const QVariant& value);

// A number field's value: the text in base 10, 0 when it is no number.
int number(const QString& text);

// What a number field gives for its key: its number, but an empty field
// over a key that holds an empty text (a key without a number by default)
// gives that back, so that a Save without edits writes no 0 there.
template <typename Key>
QVariant number(Key key, const QString& text)
{
    const QVariant stored = current(key);
    if (text.trimmed().isEmpty() && stored.toString().isEmpty())
        return stored;
    return number(text);
}

}
