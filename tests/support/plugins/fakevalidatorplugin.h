#pragma once

#include <support/fakebillvalidator.h>
#include <support/fakecassette.h>

#include <common/pluginsinterface.h>

// The fake bill validator as a plug-in file for the kiosk. The validator port
// setting picks its behaviour: "fake:ok" reports its initialisation,
// "fake:hang" never does, "fake:fail" does not start, "fake:opened" reports
// its stacker opened after its initialisation (a collector's visit).
class FakeValidatorPlugin : public FakeBillValidator, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "fakevalidator.json")
    Q_INTERFACES(PluginsInterface)

public:
    FakeValidatorPlugin() { setName(QStringLiteral("FakeValidator")); }

    int pluginType() override { return PluginsInterface::BillValidator; }
    bool isPlug() override { return false; }
    bool startDevice() override { return mode() != QLatin1String("fail"); }
    void initDevice() override
    {
        qDeleteAll(cassetteList);
        cassetteList.clear();
        addCassette(new FakeCassette(ICassette::Stack));
        if (mode() != QLatin1String("hang"))
            sendInit();
        if (mode() == QLatin1String("opened"))
            sendCassetteOpened(1, true);
    }
    void stopDevice() override { stopThread(); }
    QString model() override { return QStringLiteral("FakeValidator"); }
    QString romVersion() override { return QStringLiteral("1.0"); }
    QList<Attribute> paramsInfo() override { return {Attribute(QStringLiteral("mode"), mode())}; }
};
