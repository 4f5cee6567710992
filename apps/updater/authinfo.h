#pragma once

#include <QMetaType>
#include <QString>

// Credentials and proxy of a transfer.
struct AuthInfo
{
    QString login;
    QString password;
    QString proxyHost;
    QString proxyUser;
    QString proxyPassword;
    int proxyPort = 0;
    bool useProxy = false;
};
Q_DECLARE_METATYPE(AuthInfo)

// What a loader can do for one URL scheme.
struct ProtocolSupport
{
    QString name;       // scheme in lower case
    bool download = false;
    bool upload = false;
    bool resume = false;
};
