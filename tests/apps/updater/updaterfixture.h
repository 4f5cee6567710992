#pragma once

#include <support/tempapproot.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

// A temporary installation for the update engine's tests, with the shell
// tools that make their fixtures (md5sum, zip, split, ls).
class UpdaterFixture
{
public:
    UpdaterFixture();

    QString root() const;                      // without closing separator
    QString path(const QString& relative) const;
    // Writes the file (folders made) and returns its absolute path.
    QString write(const QString& relative, const QByteArray& data) const;
    void setSetting(const QString& key, const QVariant& value) const;

    // Output of a program run in the given folder; empty on failure.
    static QByteArray run(const QString& program, const QStringList& args, const QString& folder = QString());
    static QString md5sum(const QString& file);
    // `ls -1A` of the folder, one name an item, in byte order.
    static QStringList ls(const QString& folder);
    // Deterministic bytes.
    static QByteArray bytes(int size, int seed);

    TempAppRoot appRoot;
};

// Collects the debug output of the process while it lives.
class DebugCapture
{
public:
    DebugCapture();
    ~DebugCapture();
    QStringList lines() const;
};
