#pragma once

#include <common/ccmsgtype.h>
#include <common/pluginsinterface.h>
#include <moduleloader/plugininfo.h>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QStringList>

class QPluginLoader;

// The one plug-in loader of the process. Plug-in files are named as the
// settings keep them ("<stem>.plugin.dll"); the files on disk end in
// ".plugin.so". Every file must lie under ApplicationPaths::pluginPath().
//
// A load returns a name; the root object is then taken from the loader's table
// by that name (rootObject), null when the file did not load. Root objects
// belong to the loader, except that a caller may delete one: a later load of
// the same file yields a new root object.
class ModuleLoader : public QObject
{
    Q_OBJECT
public:
    static ModuleLoader* instance();

    // file: a settings text ("plugins/sqlstore.plugin.dll", relative to the
    // program folder), a text relative to the plug-ins folder as
    // PluginInfo::fullFileName() gives it ("forms/qdefault.plugin.dll"), or an
    // absolute path under the plug-ins folder. Returns the name under which the
    // root object is kept: the canonical path of the file on disk, or the text
    // itself when it names no loadable file under the plug-ins folder.
    QString loadPluginFile(const QString& file);

    // The root object kept under a name that loadPluginFile returned; null when
    // the load failed or the file was unloaded.
    QObject* rootObject(const QString& name);

    // Releases a file loaded before (the same text as given to loadPluginFile,
    // or the returned name); its root object is deleted.
    void unloadPlugin(const QString& file);

    // The names of the files loaded now.
    QStringList loadedPlugins() const;

    // The installed plug-ins of a type, from their metadata and without
    // loading them, ordered by their file name below the plug-ins folder. The
    // folder "test/" (the test plug-ins of the build tree) is left out.
    QList<PluginInfo> getPluginsInfoByType(PluginsInterface::_PluginType type);
    // Every installed plug-in, in the same order.
    QList<PluginInfo> getPluginsInfo();

    // The plug-in files in a folder that match a pattern in the settings' form
    // ("*.plugin.dll", or Settings::getPluginFileName("*")), as the settings
    // name them: "<stem>.plugin.dll", sorted by name.
    static QStringList pluginFiles(const QString& folder,
                                   const QString& pattern = QStringLiteral("*.plugin.dll"));

    // The file on disk of a name in the settings' form, and back.
    static QString toDiskName(const QString& fileName);
    static QString toSettingsName(const QString& fileName);

    // The canonical path of the file on disk that a text names, or an empty
    // text when it lies outside the plug-ins folder or does not exist.
    QString resolve(const QString& file, QString* why = nullptr) const;

signals:
    void writeToLog(QString text, CcMsgType type);

private:
    explicit ModuleLoader(QObject* parent = nullptr);

    struct Loaded
    {
        QPluginLoader* loader = nullptr;
        QPointer<QObject> root;
    };
    struct Cached
    {
        QDateTime modified;
        qint64 size = -1;
        bool valid = false;
        PluginInfo info;
    };

    bool readInfo(const QString& path, const QString& relative, PluginInfo& info);

    mutable QRecursiveMutex m_mutex;
    QMap<QString, Loaded> m_loaded;
    QHash<QString, Cached> m_cache;
};
