#pragma once

#include "cmdwrkinterface.h"

class QDomDocument;

// Settings commands (kind 3): reads and writes of the settings store by key
// text. The programs to run and the suspenders are not changed remotely.
class CmdSettings : public CmdWrkInterface
{
    Q_OBJECT
public:
    explicit CmdSettings(QCommandExecuter* owner) : CmdWrkInterface(owner) {}

    static bool isProtectedKey(const QString& key);
    // What a report and a stored command show for a secret's value.
    static QString maskedValue();
    // Replaces the content of every param element that names a secret key
    // by maskedValue(); true when one was masked.
    static bool maskSecrets(QDomDocument& doc);

public slots:
    qint32 doWork() override;

public:
    void execute(Command& cmd);

protected:
    void runCommand(Command& cmd) override { execute(cmd); }
};
