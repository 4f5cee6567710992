#include "moduleloader.h"

#include <common/applicationpaths.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonObject>
#include <QMutexLocker>
#include <QPluginLoader>

namespace {
const QString kSettingsSuffix = QStringLiteral(".plugin.dll");
const QString kDiskSuffix = QStringLiteral(".plugin.so");
const QString kSettingsFolder = QStringLiteral("plugins/");
const QString kTestFolder = QStringLiteral("test/");

QString pluginRoot()
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    const QString root = paths ? paths->pluginPath()
                               : QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/");
    const QString canonical = QFileInfo(root).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + '/';
}
}

ModuleLoader::ModuleLoader(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<CcMsgType>("CcMsgType");
}

ModuleLoader* ModuleLoader::instance()
{
    static ModuleLoader* loader = new ModuleLoader;
    return loader;
}

QString ModuleLoader::toDiskName(const QString& fileName)
{
    if (fileName.endsWith(kSettingsSuffix, Qt::CaseInsensitive))
        return fileName.left(fileName.size() - kSettingsSuffix.size()) + kDiskSuffix;
    return fileName;
}

QString ModuleLoader::toSettingsName(const QString& fileName)
{
    if (fileName.endsWith(kDiskSuffix))
        return fileName.left(fileName.size() - kDiskSuffix.size()) + kSettingsSuffix;
    return fileName;
}

QString ModuleLoader::resolve(const QString& file, QString* why) const
{
    QString dummy;
    QString& reason = why ? *why : dummy;
    const QString root = pluginRoot();
    if (root.isEmpty()) {
        reason = QStringLiteral("no plug-ins folder");
        return QString();
    }
    // Settings written on Windows separate folders with "\\".
    QString text = file.trimmed();
    text.replace('\\', '/');
    if (text.isEmpty()) {
        reason = QStringLiteral("empty file name");
        return QString();
    }
    // ".." is refused before anything is resolved, so no text climbs out.
    if (text.split('/').contains(QStringLiteral(".."))) {
        reason = QStringLiteral("\"..\" in the file name");
        return QString();
    }
    text = toDiskName(text);
    QString path;
    if (QDir::isAbsolutePath(text)) {
        path = text;
    } else {
        if (text.startsWith(QLatin1String("./")))
            text = text.mid(2);
        if (text.startsWith(kSettingsFolder))
            text = text.mid(kSettingsFolder.size());
        path = root + text;
    }
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty()) {
        // An absolute path must lie under the folder whether or not it exists.
        const QString clean = QDir::cleanPath(path);
        reason = clean.startsWith(root) ? QStringLiteral("no such file") : QStringLiteral("outside the plug-ins folder");
        return QString();
    }
    if (!canonical.startsWith(root)) {
        reason = QStringLiteral("outside the plug-ins folder");
        return QString();
    }
    if (!QFileInfo(canonical).isFile()) {
        reason = QStringLiteral("not a file");
        return QString();
    }
    return canonical;
}

QString ModuleLoader::loadPluginFile(const QString& file)
{
    QMutexLocker lock(&m_mutex);
    QString why;
    const QString path = resolve(file, &why);
    if (path.isEmpty()) {
        emit writeToLog(QStringLiteral("Plugin file refused: %1 (%2)").arg(file, why), CcWarning);
        return file;
    }
    auto it = m_loaded.find(path);
    if (it == m_loaded.end()) {
        Loaded entry;
        entry.loader = new QPluginLoader(path, this);
        it = m_loaded.insert(path, entry);
    }
    if (!it->root) {
        // A fresh root after a caller deleted the old one: the plug-in's
        // instance function makes a new object when its last one is gone.
        it->root = it->loader->instance();
        if (!it->root) {
            emit writeToLog(QStringLiteral("Plugin load error: %1 (%2)").arg(file, it->loader->errorString()),
                            CcWarning);
            delete it->loader;
            m_loaded.erase(it);
            return path;
        }
        emit writeToLog(QStringLiteral("Plugin loaded: %1").arg(path), CcDebug);
    }
    return path;
}

QObject* ModuleLoader::rootObject(const QString& name)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_loaded.constFind(name);
    return it == m_loaded.constEnd() ? nullptr : it->root.data();
}

void ModuleLoader::unloadPlugin(const QString& file)
{
    QMutexLocker lock(&m_mutex);
    QString path = m_loaded.contains(file) ? file : resolve(file);
    auto it = m_loaded.find(path);
    if (it == m_loaded.end())
        return;
    QPluginLoader* loader = it->loader;
    m_loaded.erase(it);
    // QPluginLoader::unload deletes the root object with the library.
    if (!loader->unload())
        emit writeToLog(QStringLiteral("Plugin unload: %1 (%2)").arg(path, loader->errorString()), CcDebug);
    delete loader;
    emit writeToLog(QStringLiteral("Plugin unloaded: %1").arg(path), CcDebug);
}

QStringList ModuleLoader::loadedPlugins() const
{
    QMutexLocker lock(&m_mutex);
    return m_loaded.keys();
}

bool ModuleLoader::readInfo(const QString& path, const QString& relative, PluginInfo& info)
{
    const QFileInfo fi(path);
    Cached& cached = m_cache[path];
    if (cached.size == fi.size() && cached.modified == fi.lastModified()) {
        info = cached.info;
        return cached.valid;
    }
    cached.size = fi.size();
    cached.modified = fi.lastModified();
    // Reads the metadata from the file without loading it.
    const QJsonObject all = QPluginLoader(path).metaData();
    cached.valid = all.value(QStringLiteral("IID")).toString() == QLatin1String(PluginsInterface_iid);
    const QJsonObject meta = all.value(QStringLiteral("MetaData")).toObject();
    cached.info = PluginInfo(meta.value(QStringLiteral("caption")).toString(), toSettingsName(relative),
                             meta.value(QStringLiteral("options")).toString(),
                             meta.value(QStringLiteral("type")).toInt(PluginsInterface::NoPlugin),
                             meta.value(QStringLiteral("preferred")).toBool(),
                             meta.value(QStringLiteral("noProbe")).toBool());
    if (cached.info.caption.isEmpty())
        cached.info.caption = QFileInfo(cached.info.fileName).fileName().section('.', 0, 0);
    info = cached.info;
    return cached.valid;
}

QList<PluginInfo> ModuleLoader::getPluginsInfo()
{
    QMutexLocker lock(&m_mutex);
    QList<PluginInfo> list;
    const QString root = pluginRoot();
    if (root.isEmpty())
        return list;
    QStringList relatives;
    QDirIterator it(root, {QStringLiteral("*") + kDiskSuffix}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = it.next().mid(root.size());
        // The test plug-ins of the build tree are never offered.
        if (!rel.startsWith(kTestFolder))
            relatives.append(rel);
    }
    relatives.sort();
    for (const QString& rel : relatives) {
        // Links that lead out of the folder are not offered.
        const QString path = resolve(rel);
        if (path.isEmpty())
            continue;
        PluginInfo info;
        if (readInfo(path, rel, info))
            list.append(info);
    }
    return list;
}

QList<PluginInfo> ModuleLoader::getPluginsInfoByType(PluginsInterface::_PluginType type)
{
    QList<PluginInfo> list;
    for (const PluginInfo& info : getPluginsInfo())
        if (info.type == type)
            list.append(info);
    return list;
}

QStringList ModuleLoader::pluginFiles(const QString& folder, const QString& pattern)
{
    QStringList names;
    const QStringList found = QDir(folder).entryList({toDiskName(pattern)}, QDir::Files, QDir::Name);
    for (const QString& f : found)
        names.append(toSettingsName(f));
    return names;
}
