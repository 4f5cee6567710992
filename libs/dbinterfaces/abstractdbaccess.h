#pragma once

#include <common/ccmsgtype.h>

#include <QString>

// Shared virtual base of the database interfaces: every controller of the
// database plug-in reports through the one writeToLog of its root object.
class AbstractDbAccess
{
public:
    virtual ~AbstractDbAccess() {}
    virtual void writeToLog(const QString& text, CcMsgType type) = 0;
};
