/*
 * Starts a device thread from initDevice, lets that thread report its initialisation unless the
 * port says to hang, and keeps it in an event loop until stopDevice. The port is read as run
 * begins, so a changed setting counts from the next start of the thread. Bill commands do nothing
 * and dispensing is refused, which leaves initComplete as the one signal this class emits itself.
 */
#pragma once

#include <common/pluginsinterface.h>
#include <devices/abstractrecyclerdevice.h>

#include <QThread>

#include <atomic>

// A bill-to-bill recycler plug-in for tests, reporting from its own thread.
// The validator port setting picks its behaviour: "fake:ok" reports its
// initialisation, "fake:hang" never does.
class FakeRecycler : public QThread, public AbstractRecyclerDevice, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "fakerecycler.json")
    Q_INTERFACES(PluginsInterface AbstractDevice AbstractCassetteDevice AbstractBillValidator AbstractDispenserDevice
                 AbstractRecyclerDevice)

public:
    // A QThread must not be destroyed while it runs, so the thread is ended here, before the base
    // destructors.
    ~FakeRecycler() override { stopDevice(); }

    int pluginType() override { return PluginsInterface::Recycler; }
    void run() override
    {
        QObject worker;
        m_worker = &worker;
        // Emitted from the device thread before its event loop starts; receivers living in another
        // thread get it queued under the default connection type.
        if (configuredPort() != QLatin1String("fake:hang"))
            emit initComplete();
        exec();
        m_worker = nullptr;
    }
    bool isPlug() override { return false; }
    bool startDevice() override { return true; }
    void initDevice() override
    {
        // A call while the thread runs does nothing, so initComplete comes at most once per start.
        if (!isRunning())
            start();
    }
    void stopDevice() override
    {
        if (isRunning()) {
            // quit only asks the event loop to end; wait blocks until run has returned, so this
            // must be called from another thread.
            quit();
            wait();
        }
    }
    QString model() override { return QStringLiteral("FakeRecycler"); }

    void LoopOfCommands() override {}
    void billDisable() override {}
    void billEnable() override {}
    void billReset() override {}
    void billTerminateLoop() override {}
    void billStack() override {}
    void billReturn() override {}
    bool initDispenser() override { return true; }
    bool purge() override { return true; }
    // Both overloads refuse and zero their output arguments, so the caller reads 0 and not what
    // the variable held before.
    bool dispense(int, double, double& available, bool) override { available = 0; return false; }
    bool dispense(int, int, int& available, int& other, bool) override { available = other = 0; return false; }
    void abortDispense() override {}
    bool testDispense(int, int& rejected) override { rejected = 0; return false; }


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
    void stateChanged() override;
    void noteStateChanged() override;
    void dispenseComplete(double amount) override;
    void unloadComplete(double amount) override;

private:
    std::atomic<QObject*> m_worker{nullptr};
};
