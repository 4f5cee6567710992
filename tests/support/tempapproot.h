#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh application root in a temporary folder: sets TARVIK_ROOT for this
// process (and the programs it starts) and creates the ApplicationPaths.
class TempAppRoot
{
public:
    TempAppRoot();
    ~TempAppRoot();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const;                       // with closing separator
    QString filePath(const QString& name) const;

    // Stores the default of every settings key of every group and saves,
    // as a program does at its first start.
    void storeDefaultSettings();

private:
    QTemporaryDir m_dir;
};
