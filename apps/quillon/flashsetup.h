#pragma once

#include <QString>

#include <cstdio>

// One run of the setup: the installer beside the program is started, then
// the program's folder is appended to the trust file of the Flash Player's
// global trust folder.
class FlashSetup
{
public:
    // appFolder without a closing separator.
    explicit FlashSetup(const QString& appFolder);

    // 0 after a normal run, 1 when the console or the trust file failed.
    int run();

    // The installer's file and the command line shown for it.
    QString installerPath() const;
    QString commandLine() const;
    // TARVIK_FLASH_TRUST when set, else the system's trust folder.
    static QString trustFolder();
    static QString trustFile();
    // The two waits, shortened by TARVIK_QUILLON_WAIT_MS.
    static int waitMs(int standardMs);

private:
    bool writeLine(const QString& line);
    int fail(const QString& what);

    QString m_folder;
};
