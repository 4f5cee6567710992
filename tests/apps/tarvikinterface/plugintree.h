#pragma once

// A plug-ins folder of the test's own (TARVIK_PLUGINS), holding copies of the
// build's plug-ins: files the kiosk must find under names of its own (a skin
// named qdefault, group 3) are real files, as the loader takes no links.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class PluginTree
{
public:
    PluginTree()
        : m_build(qEnvironmentVariable("TARVIK_PLUGINS"))
    {
        if (m_dir.isValid())
            qputenv("TARVIK_PLUGINS", m_dir.path().toUtf8());
    }
    ~PluginTree() { qputenv("TARVIK_PLUGINS", m_build.toUtf8()); }

    bool isValid() const { return m_dir.isValid() && !m_build.isEmpty(); }
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

    // Copies a file of the build's plug-ins folder ("test/testgroup3.plugin.so")
    // to a path below this one ("group/3.plugin.so").
    bool copy(const QString& from, const QString& to) const { return copyFile(m_build + QLatin1Char('/') + from, to); }
    bool copyFile(const QString& source, const QString& to) const
    {
        const QString target = path() + to;
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        return QFile::copy(source, target);
    }
    void remove(const QString& file) const { QFile::remove(path() + file); }

private:
    QString m_build;
    QTemporaryDir m_dir;
};
