#pragma once

#include <QStandardPaths>
#include <QString>

#include <unistd.h>

// Tests that play another account run a program as nobody through setpriv.
namespace OtherAccount {

// Why that cannot be done here; null when it can.
inline const char* unavailable()
{
    if (::geteuid() != 0)
        return "another account is played by nobody, which needs root";
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return "setpriv is not installed";
    return nullptr;
}

} // namespace OtherAccount
