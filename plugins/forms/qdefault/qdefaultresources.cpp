/*
 * Puts on and takes off the one Qt resource block that QDEFAULT_LAYOUT selects at compile time;
 * the QDefault functions forward to global helpers.
 */
#include "qdefaultresources.h"
#include "qdefaultlayout.h"

#include <QtGlobal>

// Outside any namespace: the resource functions are global.
static void cleanupMain()
{
#if QDEFAULT_LAYOUT == 15
    Q_CLEANUP_RESOURCE(forms15_main);
#else
    Q_CLEANUP_RESOURCE(forms17_main);
#endif
}

static void initMain()
{
#if QDEFAULT_LAYOUT == 15
    Q_INIT_RESOURCE(forms15_main);
#else
    Q_INIT_RESOURCE(forms17_main);
#endif
}

namespace QDefault {

void unregisterMainResources()
{
    cleanupMain();
}

void registerMainResources()
{
    initMain();
}

}
