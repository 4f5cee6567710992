#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh application root in a temporary folder: sets TARVIK_ROOT for this
// process (and the programs it starts) and creates the ApplicationPaths of a
// one-folder installation (its programs in the root too). A program started
// from the build tree works on the root but finds its programs beside itself.
class TempAppRoot
{
public:
    TempAppRoot();
    ~TempAppRoot();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const;                       // with closing separator
    QString filePath(const QString& name) const;

    // A copy of a program in the root under its own file name (or the name
    // given), executable: the installation's program of that name. Its path,
    // empty when it could not be copied.
    QString installProgram(const QString& source, const QString& name = QString()) const;

    // Stores the default of every settings key of every group and saves,
    // as a program does at its first start.
    void storeDefaultSettings();

private:
    QTemporaryDir m_dir;
};
