#pragma once

#include <QString>

// Log message type shared by every logger of the system.
enum CcMsgType {
    CcDebug = 0,
    CcWarning = 1,
    CcFatal = 2,
    CcSuccess = 3
};

// "(Debug)", "(Warning)", "(Fatal)", "(Success)", any other "(Unknown)".
inline QString ccMsgTypeTag(int type)
{
    switch (type) {
    case CcDebug: return QStringLiteral("(Debug)");
    case CcWarning: return QStringLiteral("(Warning)");
    case CcFatal: return QStringLiteral("(Fatal)");
    case CcSuccess: return QStringLiteral("(Success)");
    default: return QStringLiteral("(Unknown)");
    }
}
