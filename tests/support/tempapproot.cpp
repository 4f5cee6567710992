#include "support/tempapproot.h"

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QCoreApplication>
#include <QDir>

TempAppRoot::TempAppRoot()
{
    qputenv("TARVIK_ROOT", m_dir.path().toUtf8());
    // The spooler printer of the default settings asks CUPS: a scheduler that
    // is not there, never the machine's own (whose queue it may purge).
    qputenv("CUPS_SERVER", m_dir.filePath(QStringLiteral("no-cups.sock")).toUtf8());
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
}

TempAppRoot::~TempAppRoot()
{
    qunsetenv("TARVIK_ROOT");
    qunsetenv("CUPS_SERVER");
}

QString TempAppRoot::path() const
{
    return m_dir.path() + '/';
}

QString TempAppRoot::filePath(const QString& name) const
{
    return m_dir.filePath(name);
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
