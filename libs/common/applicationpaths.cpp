#include "applicationpaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace {
ApplicationPaths* g_paths = nullptr;

QString withSeparator(QString path)
{
    path = QDir::cleanPath(QDir(path).absolutePath());
    if (!path.endsWith('/'))
        path += '/';
    return path;
}
}

ApplicationPaths::ApplicationPaths(const QString& root, const QString& programs, const QString& plugins)
    : m_root(root), m_programs(programs), m_plugins(plugins)
{
}

ApplicationPaths* ApplicationPaths::Create(const QString& appFolder)
{
    QString root = qEnvironmentVariable("TARVIK_ROOT");
    if (root.isEmpty())
        root = appFolder;
    QString plugins = qEnvironmentVariable("TARVIK_PLUGINS");
    if (plugins.isEmpty())
        plugins = withSeparator(appFolder) + QStringLiteral("plugins");
    delete g_paths;
    g_paths = new ApplicationPaths(withSeparator(root), withSeparator(appFolder), withSeparator(plugins));
    return g_paths;
}

ApplicationPaths* ApplicationPaths::getInstance()
{
    return g_paths;
}

QString ApplicationPaths::sub(const QString& name) const
{
    return m_root + name + '/';
}

QString ApplicationPaths::languageSub(const QString& name) const
{
    const QString base = sub(name);
    if (!m_language.isEmpty() && QFileInfo(base + m_language).isDir())
        return base + m_language + '/';
    return base;
}

QString ApplicationPaths::rootPath() const { return m_root; }
QString ApplicationPaths::appPath() const { return m_programs; }
QString ApplicationPaths::logsPath() const { return sub(QStringLiteral("logs")); }
QString ApplicationPaths::checksPath() const { return sub(QStringLiteral("checks")); }
QString ApplicationPaths::templatesPath() const { return languageSub(QStringLiteral("templates")); }
QString ApplicationPaths::soundsPath() const { return sub(QStringLiteral("sounds")); }
QString ApplicationPaths::sharedPath() const { return sub(QStringLiteral("shared")); }
QString ApplicationPaths::updatePath() const { return sub(QStringLiteral("update")); }
QString ApplicationPaths::backupsPath() const { return sub(QStringLiteral("backups")); }
QString ApplicationPaths::advertPath() const { return languageSub(QStringLiteral("adverts")); }
QString ApplicationPaths::offertsPath() const { return m_root + QStringLiteral("offers"); }
QString ApplicationPaths::payHelpPath() const { return languageSub(QStringLiteral("payhelp")); }
QString ApplicationPaths::logosPath() const { return sub(QStringLiteral("logos")); }
QString ApplicationPaths::logoPaySystemPath() const { return sub(QStringLiteral("logos/paysystem")); }
QString ApplicationPaths::webcashePath() const { return sub(QStringLiteral("webcache")); }
QString ApplicationPaths::settingsFile() const { return m_root + QStringLiteral("settings.ini"); }
QString ApplicationPaths::runtimePath() const { return sub(QStringLiteral("run")); }

QString ApplicationPaths::pluginPath(const QString& subFolder) const
{
    if (subFolder.isEmpty())
        return m_plugins;
    QString s = QDir::fromNativeSeparators(subFolder);
    while (s.startsWith('/'))
        s.remove(0, 1);
    // The settings name plug-in files relative to the program folder.
    if (s.startsWith(QLatin1String("plugins/")))
        s.remove(0, 8);
    // A plug-in file ("forms/qdefault.plugin.dll") stays a file name.
    if (s.endsWith(QLatin1String(".plugin.dll"), Qt::CaseInsensitive) || s.endsWith(QLatin1String(".plugin.so")))
        return m_plugins + s;
    if (!s.endsWith('/'))
        s += '/';
    return m_plugins + s;
}

QString ApplicationPaths::instanceName(const QString& base) const
{
    const QByteArray h = QCryptographicHash::hash(m_root.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return base + '-' + QString::fromLatin1(h);
}

void ApplicationPaths::setCurrentLanguage(const QString& lang)
{
    m_language = lang == QLatin1String("default") ? QStringLiteral("en") : lang;
}

QString ApplicationPaths::currentLanguage() const { return m_language; }

QString ApplicationPaths::dbPath() const
{
    // The settings' database folder (uri key 0) wins; see settings.cpp.
    extern QString tarvikConfiguredDbPath();
    const QString configured = tarvikConfiguredDbPath();
    if (!configured.isEmpty())
        return withSeparator(configured);
    return sub(QStringLiteral("database"));
}
