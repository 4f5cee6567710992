#include "support/tempapproot.h"

#include <common/applicationpaths.h>

#include <QCoreApplication>
#include <QDir>

TempAppRoot::TempAppRoot()
{
    qputenv("TARVIK_ROOT", m_dir.path().toUtf8());
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
}

TempAppRoot::~TempAppRoot()
{
    qunsetenv("TARVIK_ROOT");
}

QString TempAppRoot::path() const
{
    return m_dir.path() + '/';
}

QString TempAppRoot::filePath(const QString& name) const
{
    return m_dir.filePath(name);
}
