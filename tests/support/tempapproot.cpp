#include "support/tempapproot.h"

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

TempAppRoot::TempAppRoot()
{
    qputenv("TARVIK_ROOT", m_dir.path().toUtf8());
    // The spooler printer of the default settings asks CUPS: a scheduler that
    // is not there, never the machine's own (whose queue it may purge).
    qputenv("CUPS_SERVER", m_dir.filePath(QStringLiteral("no-cups.sock")).toUtf8());
    // The logs screens offer the volumes mounted below the root's media
    // folder, never the machine's own.
    qputenv("TARVIK_MEDIA_ROOTS", m_dir.filePath(QStringLiteral("media")).toUtf8());
    // A one-folder installation: what a test places in the root are the
    // installation's programs.
    ApplicationPaths::Create(m_dir.path());
}

TempAppRoot::~TempAppRoot()
{
    qunsetenv("TARVIK_ROOT");
    qunsetenv("CUPS_SERVER");
    qunsetenv("TARVIK_MEDIA_ROOTS");
}

QString TempAppRoot::path() const
{
    return m_dir.path() + '/';
}

QString TempAppRoot::filePath(const QString& name) const
{
    return m_dir.filePath(name);
}

QString TempAppRoot::installProgram(const QString& source, const QString& name) const
{
    const QString path = filePath(name.isEmpty() ? QFileInfo(source).fileName() : name);
    QFile::remove(path);
    if (!QFile::copy(source, path))
        return QString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return path;
}

void TempAppRoot::storeDefaultSettings()
{
    Settings* s = Settings::instance();
    s->saveDefaultValues<Setting::general>();
    s->saveDefaultValues<Setting::kkm>();
    s->saveDefaultValues<Setting::devices>();
    s->saveDefaultValues<Setting::plugins>();
    s->saveDefaultValues<Setting::auth>();
    s->saveDefaultValues<Setting::uri>();
    s->saveDefaultValues<Setting::proxy>();
    s->saveDefaultValues<Setting::modemConnection>();
    s->saveDefaultValues<Setting::email>();
    s->saveDefaultValues<Setting::updater>();
    s->saveDefaultValues<Setting::version>();
    s->saveDefaultValues<Setting::timeouts>();
    s->saveDefaultValues<Setting::programms>();
    s->save();
}
