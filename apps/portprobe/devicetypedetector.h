#pragma once

#include "devicescanner.h"

#include <common/pluginsinterface.h>
#include <devices/abstractdevice.h>
#include <utils/logger.h>

#include <QMap>
#include <QObject>
#include <QStringList>

// Searches one kind of device: loads the kind's plug-ins, asks each whether
// its device still answers where it was set up, else scans the ports, and
// stores the file of the plug-in that answered.
class DeviceTypeDetector : public QObject
{
    Q_OBJECT

public:
    explicit DeviceTypeDetector(QObject* parent = nullptr);

    // Ends, at once or later, in exactly one deviceTypeDetected(kind, found).
    void detect(AbstractDevice::DeviceType kind);
    static QString typeTitle(int kind);
    static PluginsInterface::_PluginType pluginTypeFor(int kind);
    QStringList ports() const { return m_ports; }
    DeviceScanner* scanner() { return &m_scanner; }

    static constexpr int kTickLimit = 120;
    // How long the unloading waits for probes still inside a plug-in.
    static constexpr int kUnloadWaitMs = 3000;

signals:
    void deviceTypeDetected(AbstractDevice::DeviceType kind, bool found);
    void writeToLog(QString text, CcMsgType type);
    void logToSplash(QString text);

private slots:
    void onScanComplete(AbstractDevice* device);
    void onDeviceLog(QString text);

private:
    void loadPlugins();
    void unloadPlugins();
    void storePluginFile(const QString& file);
    void log(const QString& text, CcMsgType type = CcDebug) { emit writeToLog(text, type); }

    AbstractDevice::DeviceType m_kind = AbstractDevice::NoDevice;
    QStringList m_ports;
    QMap<QString, AbstractDevice*> m_loaded;
    DeviceScanner m_scanner;
};
