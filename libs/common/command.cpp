#include "command.h"

#include "enumnames.h"

#include <QUuid>

Command::Command()
    : type(Unknown), runOrder(0), status(0)
{
}

QString Command::typeName(int type)
{
    return EnumNames::key<CommandId>(type);
}

Command::CommandId Command::typeFromName(const QString& name)
{
    return static_cast<CommandId>(EnumNames::valueOrLast<CommandId>(name));
}

QString Command::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
