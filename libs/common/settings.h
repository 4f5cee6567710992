#pragma once

#include <common/settinggroups.h>

#include <QList>
#include <QMetaEnum>
#include <QPair>
#include <QRecursiveMutex>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <type_traits>

namespace SettingDetail {
// A group is named either by its class (Setting::uri) or by its key type
// (Setting::uri::key); both forms reach the same meta-enum "key".
template <typename T, bool = std::is_enum<T>::value>
struct Traits
{
    using Key = typename T::key;
};
template <typename T>
struct Traits<T, true>
{
    using Key = T;
};
}

// The settings store of the process: one INI file under the application root,
// shared by every program of the kiosk.
//
// Several processes read and write the file. A write is kept in memory and seen
// at once by this process; save() (and Qt's own deferred sync) merges the
// changed keys into the file under a lock file and replaces the file
// atomically, so two processes that change different keys lose neither. A read
// first takes in the file again when another process has changed it.
//
// The file is INI text in UTF-8 in a format of the store's own (Qt's INI
// format loses the letter case of a group "general"): read and write it only
// through Settings or getStorage(), never with a QSettings of IniFormat.
//
// One object per process; it follows ApplicationPaths when the root changes
// (tests give every case a root of its own).
class Settings
{
public:
    static Settings* instance();

    bool haveKey(const QString& key);
    QVariant getStorageValue(const QString& key);
    void setStorageValue(const QString& key, const QVariant& value);
    void save();

    // The raw store, for arrays (gateUrls, watchedApps, killApps, task),
    // listing, removing and syncing keys. Callers from several threads must
    // not use it at the same time.
    QSettings* getStorage();

    // Why the settings file of the current root cannot be read ("Settings
    // file <path> cannot be read (<reason>)"), empty when it can or when
    // there is none yet. Such a store holds only the built-in defaults and
    // writes nothing, so a program says it once at its start.
    QString readProblem();
    // The line a program logs for readProblem(): the problem and that the
    // defaults stand in; empty when there is none.
    QString readProblemLine();

    // "<stem>.plugin.dll", the settings' form of a plug-in file; the loader maps
    // it to the file on disk. A stem of "%1" or "*" stays as it is.
    static QString getPluginFileName(const QString& stem);

    // The group part of a key text: the class name after its last "::".
    static QString groupName(const QMetaEnum& e);

    // The keys whose values are secrets (passwords, keys, tokens): never
    // logged, blanked in copies that leave the kiosk, never read remotely.
    static QStringList secretKeys();
    // Whether key names one of them, in any letter case, with or without
    // leading slashes and surrounding blanks.
    static bool isSecretKey(const QString& key);

    template <typename G>
    static QString keyPath(typename SettingDetail::Traits<G>::Key k)
    {
        const QMetaEnum e = QMetaEnum::fromType<typename SettingDetail::Traits<G>::Key>();
        return groupName(e) + '/' + QString::fromLatin1(e.valueToKey(int(k)));
    }
    template <typename G>
    static QString keyName(typename SettingDetail::Traits<G>::Key k) { return keyPath<G>(k); }

    template <typename G>
    static QVariant getDefaultValue(typename SettingDetail::Traits<G>::Key k) { return defaultValue(k); }

    // The stored value, else the default.
    template <typename G>
    QVariant getValue(typename SettingDetail::Traits<G>::Key k)
    {
        const QString path = keyPath<G>(k);
        return haveKey(path) ? getStorageValue(path) : getDefaultValue<G>(k);
    }

    // (value, name) of every key of the group, in enumerator order.
    template <typename G>
    static QList<QPair<int, QString>> keyList()
    {
        const QMetaEnum e = QMetaEnum::fromType<typename SettingDetail::Traits<G>::Key>();
        QList<QPair<int, QString>> list;
        for (int i = 0; i < e.keyCount(); ++i)
            list.append(qMakePair(e.value(i), QString::fromLatin1(e.key(i))));
        return list;
    }

    // Stores the default of every key the store lacks, in enumerator order.
    // Never overwrites, never saves.
    template <typename G>
    void saveDefaultValues()
    {
        using Key = typename SettingDetail::Traits<G>::Key;
        for (const auto& entry : keyList<G>()) {
            const Key k = static_cast<Key>(entry.first);
            const QString path = keyPath<G>(k);
            if (!haveKey(path))
                setStorageValue(path, getDefaultValue<G>(k));
        }
    }
    template <typename G>
    void storeDefaults() { saveDefaultValues<G>(); }

    // One default function per group.
    static QVariant defaultValue(Setting::general::key k);
    static QVariant defaultValue(Setting::kkm::key k);
    static QVariant defaultValue(Setting::devices::key k);
    static QVariant defaultValue(Setting::plugins::key k);
    static QVariant defaultValue(Setting::auth::key k);
    static QVariant defaultValue(Setting::uri::key k);
    static QVariant defaultValue(Setting::proxy::key k);
    static QVariant defaultValue(Setting::modemConnection::key k);
    static QVariant defaultValue(Setting::email::key k);
    static QVariant defaultValue(Setting::updater::key k);
    static QVariant defaultValue(Setting::version::key k);
    static QVariant defaultValue(Setting::timeouts::key k);
    static QVariant defaultValue(Setting::programms::key k);

    ~Settings();

private:
    Settings() = default;
    void follow();            // opens the file of the current root
    void refresh();           // takes in changes of other processes

    QRecursiveMutex m_mutex;
    QString m_file;
    std::unique_ptr<QSettings> m_storage;
    qint64 m_seenSize = -1;
    qint64 m_seenTime = -1;
};
