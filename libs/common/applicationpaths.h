#pragma once

#include <QString>

// The folders of one installation: its programs and its data.
//
// The program folder is the folder given to Create() (where the programs are
// installed). The data root is the same folder unless the environment
// variable TARVIK_ROOT names another one; tests point it at a temporary
// folder so that nothing is written elsewhere. Plug-in files are read from
// TARVIK_PLUGINS when set (the build tree), else from <program
// folder>/plugins/. Every folder but offertsPath() ends with '/'.
class ApplicationPaths
{
public:
    static ApplicationPaths* Create(const QString& appFolder);
    static ApplicationPaths* getInstance();

    QString rootPath() const;        // the data root, with separator
    QString appPath() const;         // the program folder, with separator
    QString dbPath() const;          // uri key 0 when set, else <root>/database/
    QString logsPath() const;
    QString checksPath() const;
    QString templatesPath() const;   // follows the current language
    QString soundsPath() const;
    // A folder below the plug-ins folder, or a plug-in file there
    // ("forms/qdefault.plugin.dll", also in the settings' "plugins/..." form).
    QString pluginPath(const QString& sub = QString()) const;
    QString sharedPath() const;
    QString updatePath() const;
    QString backupsPath() const;
    QString advertPath() const;      // follows the current language
    QString offertsPath() const;     // no closing separator: callers join with "/"
    QString payHelpPath() const;     // follows the current language
    QString logosPath() const;
    QString logoPaySystemPath() const;
    QString webcashePath() const;

    // Files and names every program keeps beside itself, derived from the root
    // so that installations (and tests) side by side never meet.
    QString settingsFile() const;
    QString runtimePath() const;                       // locks, sockets: <root>/run/
    QString instanceName(const QString& base) const;   // base + short hash of the root

    void setCurrentLanguage(const QString& lang);
    QString currentLanguage() const;

private:
    ApplicationPaths(const QString& root, const QString& programs, const QString& plugins);
    QString sub(const QString& name) const;
    QString languageSub(const QString& name) const;

    QString m_root;
    QString m_programs;
    QString m_plugins;
    QString m_language;
};
