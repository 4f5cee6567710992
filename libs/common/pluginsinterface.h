/*
 * Defines what a plug-in's root object implements beside QObject: pluginType() is required, while
 * pluginInfo() has a default text.
 */
#pragma once

#include <QString>
#include <QtPlugin>

// Secondary base of every plug-in's root object.
class PluginsInterface
{
public:
    enum _PluginType {
        Database = 10,
        BillValidator = 11,
        Printer = 12,
        Modem = 13,
        Watchdog = 14,
        BarScanner = 15,
        GateHandler = 16,
        MonitoringHandler = 17,
        HttpTransport = 18,
        Payment = 19,
        ProviderGroup = 20,
        CoinAcceptor = 21,
        Forms = 22,
        SplashScreen = 23,
        Dispenser = 24,
        Recycler = 25,
        NoPlugin = 26
    };

    // Virtual, so deleting a plug-in through this interface runs the destructor of the real
    // object.
    virtual ~PluginsInterface() {}
    virtual int pluginType() = 0;
    virtual QString pluginInfo() { return QStringLiteral("NotImplement"); }

    static QString typeName(int type);
};

// qobject_cast compares this text, so plug-in and host must be built with the same one.
#define PluginsInterface_iid "Vorny.PluginsInterface/2.0"
Q_DECLARE_INTERFACE(PluginsInterface, PluginsInterface_iid)
