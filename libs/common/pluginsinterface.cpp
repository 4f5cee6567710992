/*
 * Turns a plug-in type number into its fixed, untranslated name through one switch.
 */
#include "pluginsinterface.h"

// Takes an int, as pluginType() returns one, so numbers outside the enum can arrive.
QString PluginsInterface::typeName(int type)
{
    switch (type) {
    case Database: return QStringLiteral("Database");
    case BillValidator: return QStringLiteral("BillValidator");
    case Printer: return QStringLiteral("Printer");
    case Modem: return QStringLiteral("Modem");
    case Watchdog: return QStringLiteral("Watchdog");
    case BarScanner: return QStringLiteral("BarScanner");
    case GateHandler: return QStringLiteral("GateHandler");
    case MonitoringHandler: return QStringLiteral("MonitoringHandler");
    case HttpTransport: return QStringLiteral("HttpTransport");
    case Payment: return QStringLiteral("Payment");
    case ProviderGroup: return QStringLiteral("ProviderGroup");
    case CoinAcceptor: return QStringLiteral("CoinAcceptor");
    case Forms: return QStringLiteral("Forms");
    case SplashScreen: return QStringLiteral("SplashScreen");
    case Dispenser: return QStringLiteral("Dispenser");
    case Recycler: return QStringLiteral("Recycler");
    // Covers NoPlugin (26) itself and every number without a case, such as 0 or 27; a new type
    // needs its own case to get a name.
    default: return QStringLiteral("NoPlugin");
    }
}
