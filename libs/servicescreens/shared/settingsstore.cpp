/*
 * Reads settings values into comparable forms and writes a key only when its value really differs.
 * writeIfChanged takes the stored value or the default, lets sameValue judge it and touches the
 * store only on a difference. sameValue and flag share asFlagText, so both read the texts "true"
 * and "false" alike.
 */
#include "settingsstore.h"

namespace SettingsStore {

namespace {

// "true" and "false" as 1 and 0; anything else stays.
QVariant asFlagText(const QVariant& value)
{
    if (value.userType() != QMetaType::QString)
        return value;
    const QString t = value.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return 1;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0;
    return value;
}

}

bool sameValue(const QVariant& stored, const QVariant& value)
{
    if (stored == value)
        return true;
    // The flag texts are tried only for a stored text against a value that is not text: stored
    // "true" equals 1 here, but not the text "1".
    if (stored.userType() != QMetaType::QString || value.userType() == QMetaType::QString)
        return false;
    const QVariant flagValue = asFlagText(stored);
    // A text that asFlagText left alone, such as "yes", is still a string and must not match: its
    // toInt() gives 0 and would pass for an unset flag.
    return flagValue.userType() != QMetaType::QString && flagValue.toInt() == value.toInt();
}

bool writeIfChanged(const QString& path, const QVariant& defaultValue, const QVariant& value)
{
    Settings* store = Settings::instance();
    const QVariant stored = store->haveKey(path) ? store->getStorageValue(path) : defaultValue;
    if (sameValue(stored, value))
        return false;
    store->setStorageValue(path, value);
    return true;
}

bool mayShowStandIn(const QString& path)
{
    using namespace Setting;
    static const QStringList keys = {Settings::keyPath<general>(general::skin),
                                     Settings::keyPath<general>(general::language),
                                     Settings::keyPath<uri>(uri::dbPath), Settings::keyPath<uri>(uri::logPath)};
    return keys.contains(path);
}

bool flag(const QVariant& value)
{
    return asFlagText(value).toInt() != 0;
}

QString utf8Text(const QVariant& value)
{
    QByteArray bytes = value.toByteArray();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

int number(const QString& text)
{
    return text.toInt(nullptr, 10);
}

}
