#include "procwardenresources.h"

#include <QtGlobal>

void initProcwardenResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(schemascripts);
        return true;
    }();
    Q_UNUSED(registered);
}
