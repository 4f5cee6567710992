#pragma once

#include <common/pluginsinterface.h>
#include <devices/abstractbarscanner.h>

// A scanner without hardware: codes are handed in through testInput().
class Testscan : public AbstractBarScanner, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "testscan.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE Testscan();
    ~Testscan() override;

    void run() override {}
    int pluginType() override { return PluginsInterface::BarScanner; }
    QString model() override { return QStringLiteral("BarScannerPlug"); }
    QString romVersion() override { return QString(); }

public slots:
    // Emits the text as a scanned code, in the calling thread.
    void testInput(QString text);
    void enable() override {}
    void disable() override {}
    bool isPlug() override { return true; }
    bool IsItYou() override { return true; }
};
