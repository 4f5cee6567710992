#pragma once

#include <common/abstractcassette.h>
#include <common/pluginsinterface.h>
#include <devices/abstractbillvalidator.h>

#include <QThread>

#include <atomic>
#include <functional>

// A stack cassette for the fake validator.
class FakeStackCassette : public AbstractCassette
{
    Q_OBJECT
public:
    using AbstractCassette::AbstractCassette;
    int type() const override { return ICassette::Stack; }
};

// A bill validator plug-in for tests that reports from its own thread like a
// real one. The validator port setting picks its behaviour: "fake:ok" reports
// its initialisation, "fake:hang" never does, "fake:fail" does not start.
// The test drives it through the invokable methods, which emit from the
// device thread.
class FakeValidator : public QThread, public AbstractBillValidator, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "fakevalidator.json")
    Q_INTERFACES(PluginsInterface AbstractDevice AbstractCassetteDevice AbstractBillValidator)

public:
    FakeValidator();
    ~FakeValidator() override;

    int pluginType() override { return PluginsInterface::BillValidator; }
    void run() override;

    void LoopOfCommands() override {}
    void billDisable() override {}
    void billEnable() override {}
    void billReset() override {}
    void billTerminateLoop() override {}
    void billStack() override {}
    void billReturn() override {}
    bool isPlug() override { return false; }
    bool startDevice() override;
    void initDevice() override;
    void stopDevice() override;
    QString model() override { return QStringLiteral("FakeValidator"); }
    QString romVersion() override { return QStringLiteral("1.0"); }
    QList<Attribute> paramsInfo() override { return {Attribute(QStringLiteral("mode"), mode())}; }

    QString mode();

    Q_INVOKABLE void sendReject(int reason);
    Q_INVOKABLE void sendEscrow(double nominal);
    Q_INVOKABLE void sendError(QString code, QString description, int fatal);
    Q_INVOKABLE void sendCassetteOpened(int cassette, bool opened);
    Q_INVOKABLE void sendInit();
    Q_INVOKABLE void sendLog(QString text, bool debug);

signals:
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;
    void stacked(int toCassetteId, BanknoteCountList banknotes) override;
    void dispensed(int fromCassetteId, BanknoteCountList banknotes) override;
    void transfered(int fromCassetteId, int toCassetteId, BanknoteCountList banknotes) override;
    void correctCassetteContent(int cassetteIdSource, BanknoteCountList banknotes, int cassetteIdTo = -1) override;
    void cassetteOpened(int cassetteId, bool isOpened) override;
    void billEscrow(double nominal) override;
    void billError2(QString err, QString desc, qint32 fatal = 0) override;
    void billReject(VRejectionError::TypeError error) override;

private:
    // Runs f in the device thread.
    void inThread(std::function<void()> f);

    std::atomic<QObject*> m_worker{nullptr};
};
