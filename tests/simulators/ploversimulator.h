#pragma once

#include <support/ptypair.h>

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <memory>

// A bar-code scanner with the commands ESC A 0 CR (enable) and ESC A 1 CR
// (disable), each acknowledged by ACK, on the master side of a
// pseudo-terminal.
class PloverSimulator
{
public:
    PloverSimulator();
    ~PloverSimulator();

    bool isValid() const { return m_pty.isValid(); }
    QString portName() const { return m_pty.slavePath(); }

    void setSilent(bool silent);
    bool send(const QByteArray& bytes);
    bool enabled() const;
    // The commands received: "enable", "disable".
    QStringList commands() const;
    bool waitForCommands(int count, int ms) const;

private:
    QByteArray handle(QByteArray& pending);

    PtyPair m_pty;
    std::unique_ptr<PtyResponder> m_responder;
    mutable QMutex m_mutex;
    QStringList m_commands;
    bool m_enabled = false;
    bool m_silent = false;
};
