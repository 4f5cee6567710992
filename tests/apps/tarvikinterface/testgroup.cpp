/*
 * Copies the group's state into properties on each showGroup() call, whether showing or hiding,
 * then emits a log message and resetTimer(30000).
 */
#include "testgroup.h"

void TestGroup::showGroup(bool show)
{
    QStringList ids;
    for (const OnePrvGrp& entry : qAsConst(providerList))
        ids << entry.id;
    setProperty("providers", ids);
    setProperty("shownName", groupName);
    setProperty("shown", show);
    setProperty("hasForms", forms != nullptr);
    emit logMessage(QStringLiteral("Group %1").arg(groupId), QStringLiteral("Group shown: ") + groupName);
    emit resetTimer(30000);
}
