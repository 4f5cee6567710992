#include "cassettedescription.h"

#include "enumnames.h"

CassetteDescription::CassetteDescription()
    : id(0), number(0), name(MoneyTransfer::NoTarget), boxType(UnknownBox), group(NoGroup),
      isLoad(false), isUnload(false), isStack(false), isDispense(false)
{
}

QString CassetteDescription::boxTypeName(int type)
{
    return EnumNames::key<BoxType>(type);
}

QString CassetteDescription::groupName(int group)
{
    return EnumNames::key<Group>(group);
}

CassetteDescription::BoxType CassetteDescription::boxTypeFromName(const QString& name)
{
    return static_cast<BoxType>(EnumNames::valueOrLast<BoxType>(name));
}

CassetteDescription::Group CassetteDescription::groupFromName(const QString& name)
{
    return static_cast<Group>(EnumNames::valueOrLast<Group>(name));
}
