#pragma once

#include <common/pluginsinterface.h>
#include <devices/abstractbarscanner.h>

#include <QByteArray>

// A serial scanner with two plain commands, enable and disable, each
// acknowledged by ACK; codes end with CR LF.
class Plover : public AbstractBarScanner, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "plover.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE Plover();
    ~Plover() override;

    void run() override;
    int pluginType() override { return PluginsInterface::BarScanner; }
    QString model() override { return QStringLiteral("Plover"); }
    QString romVersion() override { return QString(); }

public slots:
    void enable() override;
    void disable() override;
    bool IsItYou() override;

private:
    // Emits every complete code of the buffer and keeps the rest.
    void process();

    QByteArray m_buffer;
};
