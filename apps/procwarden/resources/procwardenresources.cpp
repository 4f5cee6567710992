#include "procwardenresources.h"

#include <QtGlobal>

void initProcwardenResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(schemascripts);
        Q_INIT_RESOURCE(languages);
        return true;
    }();
    Q_UNUSED(registered);
}
