#include "g3.h"

#include <interface/abstractforms.h>
#include <interface/abstractwgtprovidergroup.h>

#include <QRegExp>

G3::G3()
    : AbstractGroup(3)
{
}

void G3::showGroup(bool)
{
    if (!forms || !forms->wgtProviderGroup)
        return;
    // Whole words only: hk011 or xhk01 stay.
    const QRegExp rx(QStringLiteral("\\b(hk01|hk02)\\b"), Qt::CaseSensitive, QRegExp::RegExp);
    for (int i = 0; i < providerList.size();) {
        if (providerList.at(i).id.indexOf(rx, 0) >= 0) {
            providerList.removeAt(i);
            continue;
        }
        if (providerList.at(i).id.indexOf(QLatin1String("hkrc"), 0, Qt::CaseSensitive) >= 0)
            providerList[i].name = tr("Payment in 3 steps");
        ++i;
    }
    forms->wgtProviderGroup->setProviders(groupId, providerList, groupName, 1);
    forms->setAndShowCentralWidget(forms->wgtProviderGroup);
    emit resetTimer(30000);
}
