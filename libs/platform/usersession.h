#pragma once

#include <QProcessEnvironment>
#include <QString>

// The graphical session that sits at the console: logind's active session
// of seat0, its user and the environment a program of that session needs;
// or the caller's own graphical session (its user, display and environment)
// where the login manager reports none.
struct UserSession
{
    QString id;
    QString user;
    uint uid = 0;
    qint64 leader = 0;
    QString display;
    QString xauthority;
    QString runtimeDir;
    bool ownSession = false;

    bool isValid() const { return !id.isEmpty() && !user.isEmpty(); }

    // An invalid session when nobody is logged on graphically; errorCode
    // then holds the errno-style reason.
    static UserSession active(int* errorCode = nullptr);
    // This process's own session: valid only when it has a display (an X
    // session's start script, startx on a bare kiosk).
    static UserSession own();

    // The system environment with the session's user, display and runtime
    // folder.
    QProcessEnvironment environment() const;
};
